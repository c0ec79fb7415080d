/*
 * Shows the arrears case of one employee and one planned payment date, and saves it on request.
 * The NIP box and the tglrencana box identify the case and are read from the screen again whenever
 * a button needs them. Other screens are reached through the shared AppState: a handler writes
 * MNIP, MTGLRENCANA or MTGLBAYAR, opens the screen, and where a result is expected refreshes the
 * boxes from AppState or the database. load or detail fills the period boxes that simpan later
 * passes on.
 */
#include "backpay/arrears/formkekurangan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/arrears/datebox.h"
#include "backpay/arrears/formparts.h"
#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"

namespace vendaro::backpay {

namespace {

// Writes the text that amount() parses back into a number, so the two formats must stay a pair.
QString money(int64_t v) { return idnum::rupiahText(v); }

}  // namespace

// Builds the window from top to bottom; row is the current line of the head grid and row++ stands
// on the last widget of a line. clear() runs last because it writes to the boxes, kinds_ and
// amounts_, and those two pointers have no value until they are created here.
formkekurangan::formkekurangan(AppState& state, QWidget* parent)
    : QDialog(parent), NamedBoxes(this), state_(state) {
    QVBoxLayout* outer = arrearsWindow(state_, this, QStringLiteral("formkekurangan"));
    auto* head = new QGridLayout;
    int row = 0;
    addEmployeeHead(state_, this, boxes_, head, row, QStringLiteral("Cari Nip By Nama"), [this] { load(); });
    QLineEdit* rencana = dateBox(this, QStringLiteral("tglrencana"));
    boxes_.insert(QStringLiteral("tglrencana"), rencana);
    QPushButton* calendarButton = namedButton(this, QString(), QStringLiteral("kalender"));
    QPushButton* pickDate = namedButton(this, QStringLiteral("Cari Tgl Rencana Bayar"), QStringLiteral("caritanggal"));
    QPushButton* browseButton = namedButton(this, QStringLiteral("Browse Data"), QStringLiteral("browse"));
    head->addWidget(new QLabel(QStringLiteral("TGL RENCANA BAYAR"), this), row, 0);
    head->addWidget(rencana, row, 1);
    head->addWidget(calendarButton, row, 2);
    head->addWidget(pickDate, row, 3);
    head->addWidget(browseButton, row++, 4);
    kinds_ = new QComboBox(this);
    kinds_->setObjectName(QStringLiteral("jeniskekurangan"));
    // The user cannot change the kind: it follows the case through showPeriod, or is reset by
    // clear and load.
    kinds_->setEnabled(false);
    // The position in this list stands for the kind, so the ORDER BY matters: it fits as long as
    // the codes run from 1 without gaps.
    const db::ResultSet kinds =
        state_.conn().query(QStringLiteral("SELECT NMKEKURANGAN FROM JENIS_KEKURANGAN_GAJI ORDER BY JENISKEKURANGAN"));
    for (int r = 0; r < kinds.rowCount(); ++r) kinds_->addItem(kinds.text(r, "NMKEKURANGAN"));
    head->addWidget(new QLabel(QStringLiteral("JNS KEKURANGAN GAJI"), this), row, 0);
    head->addWidget(kinds_, row++, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("KEKURANGAN DARI"), this), row, 0);
    head->addWidget(addBox(QStringLiteral("dari"), 0, true), row, 1);
    head->addWidget(new QLabel(QStringLiteral("S/D"), this), row, 2);
    head->addWidget(addBox(QStringLiteral("sampai"), 0, true), row, 3);
    head->addWidget(new QLabel(QStringLiteral(" JML BULAN"), this), row, 4);
    head->addWidget(addBox(QStringLiteral("jmlbulan"), 3, true), row++, 5);
    outer->addLayout(head);

    // Row r of the grid is entry r of sumRows(), and showSums puts entry r of the sum columns
    // there. Labels, lookup in amount() and figures depend on that one order.
    amounts_ = new QTableWidget(kSumRows, 3, this);
    amounts_->setObjectName(QStringLiteral("jumlah"));
    amounts_->setHorizontalHeaderLabels({QStringLiteral("Diterima"), QStringLiteral("Seharusnya"), QStringLiteral("RAPEL")});
    QStringList labels;
    for (const SumRow& r : sumRows()) labels << QString::fromLatin1(r.label);
    amounts_->setVerticalHeaderLabels(labels);
    amounts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(amounts_);

    auto* buttons = new QHBoxLayout;
    QPushButton* detailButton =
        namedButton(this, QStringLiteral("Perhitungan Kekurangan Gaji Click di sini !!!"), QStringLiteral("perhitungan"));
    QPushButton* simpanButton = namedButton(this, QStringLiteral("Simpan"), QStringLiteral("simpan"));
    QPushButton* baru = namedButton(this, QStringLiteral("Data Baru"), QStringLiteral("databaru"));
    QPushButton* verifikasi = namedButton(this, QStringLiteral(" Verifikasi"), QStringLiteral("verifikasi"));
    QPushButton* keluar = namedButton(this, QStringLiteral("Keluar"), QStringLiteral("keluar"));
    for (QPushButton* b : {detailButton, simpanButton, baru, verifikasi}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(keluar);
    outer->addLayout(buttons);

    connect(calendarButton, &QPushButton::clicked, this, [this] {
        // GTANGGAL carries the date both ways: the box's date goes in as the start, and what it
        // holds afterwards goes back to the box.
        state_.GTANGGAL = boxDate(box(QStringLiteral("tglrencana")));
        openCalendar(state_, CalendarKind::Day, state_.GTANGGAL, this);
        setBoxDate(box(QStringLiteral("tglrencana")), state_.GTANGGAL);
    });
    connect(pickDate, &QPushButton::clicked, this, [this] {
        state_.MTGLRENCANA = boxDate(box(QStringLiteral("tglrencana")));
        state_.screens->open(QStringLiteral("vwtglrencanakekurangan"), state_, this);
        setBoxDate(box(QStringLiteral("tglrencana")), state_.MTGLRENCANA);
        // browse() reads the date from the box and not from AppState, so the box has to be filled
        // before this call.
        if (state_.MTGLRENCANA.isValid()) browse();
    });
    connect(browseButton, &QPushButton::clicked, this, &formkekurangan::browse);
    connect(detailButton, &QPushButton::clicked, this, &formkekurangan::detail);
    connect(simpanButton, &QPushButton::clicked, this, &formkekurangan::simpan);
    connect(baru, &QPushButton::clicked, this, &formkekurangan::clear);
    connect(verifikasi, &QPushButton::clicked, this, [this] {
        // The this-> is needed: inside the constructor the plain name is the local line edit,
        // which hides the method.
        const std::optional<QDate> planned = this->rencana();
        if (!planned) return;
        state_.MNIP = box(QStringLiteral("nip"))->text().trimmed();
        state_.MNAMA = box(QStringLiteral("nama"))->text();
        state_.MTGLRENCANA = *planned;
        state_.globals[gv::MTGLLHR] = boxDate(box(QStringLiteral("tgllhr")));
        state_.screens->open(QStringLiteral("validasirapel"), state_, this);
    });
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
    clear();
}

// Callers must tell two cases apart: nullopt means a refusal was already shown, so they just
// return, while an empty box gives an invalid QDate that load and browse answer with their own
// message.
std::optional<QDate> formkekurangan::rencana() {
    // An impossible typed date is refused by name, not taken as none.
    return checkDateBox(*state_.dialogs, this, box(QStringLiteral("tglrencana")), QStringLiteral("Tanggal Rencana Bayar"));
}

// Finds the row by its column name and parses the text of the cell, so the result is what the
// screen shows and not a fresh database value. An unknown column, a missing cell or unreadable
// text gives 0.
int64_t formkekurangan::amount(const QString& column, int side) const {
    for (size_t i = 0; i < sumRows().size(); ++i)
        if (column == QLatin1String(sumRows()[i].column)) {
            const QTableWidgetItem* item = amounts_->item(static_cast<int>(i), side);
            return item ? idnum::rupiah(item->text()).value.value_or(0) : 0;
        }
    return 0;
}

// Puts zeros in the whole grid and empties the period, leaving jmlbulan and the kind to the
// caller.
void formkekurangan::clearFigures() {
    for (int r = 0; r < kSumRows; ++r)
        for (int c = 0; c < 3; ++c) {
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // the grid does not leak.
            auto* item = new QTableWidgetItem(QStringLiteral("0"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            amounts_->setItem(r, c, item);
        }
    box(QStringLiteral("dari"))->clear();
    box(QStringLiteral("sampai"))->clear();
}

// Empties the employee and the figures but keeps the planned date, so the next employee can be
// entered for the same payment.
void formkekurangan::clear() {
    for (const char* name : {"nip", "nama", "tgllhr", "tmtcapeg", "satker", "status", "nmstatus"})
        box(QString::fromLatin1(name))->clear();
    clearFigures();
    kinds_->setCurrentIndex(kinds_->count() > 0 ? 0 : -1);
}

// Reads the sums for the NIP and date now in the boxes, so both must be settled before the call.
void formkekurangan::showSums() {
    const CaseSums s = caseSums(state_.conn(), box(QStringLiteral("nip"))->text().trimmed(),
                                boxDate(box(QStringLiteral("tglrencana"))));
    // The column picks the sum and the row picks the entry: cell (0, 2) shows the first entry of
    // s.rapel.
    const SumColumn* cols[3] = {&s.diterima, &s.seharusnya, &s.rapel};
    for (int r = 0; r < kSumRows; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(money((*cols[c])[static_cast<size_t>(r)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            amounts_->setItem(r, c, item);
        }
}

void formkekurangan::showPeriod(const CasePeriod& p) {
    // Kinds count from 1 and list positions from 0: kind 3 selects position 2, and kind 0 selects
    // nothing.
    kinds_->setCurrentIndex(p.kind - 1);
    box(QStringLiteral("dari"))->setText(dateText(p.dari));
    box(QStringLiteral("sampai"))->setText(dateText(p.sampai));
    box(QStringLiteral("jmlbulan"))->setText(QString::number(p.months));
}

// Shows the employee first and the case after, so a missing or refused date still leaves the
// employee on screen. The steps after the date check need a valid date.
void formkekurangan::load() {
    const QString nip = box(QStringLiteral("nip"))->text().trimmed();
    state_.MNIP = nip;
    const EmployeeFacts f = readEmployee(state_.conn(), nip);
    showEmployeeHead(boxes_, f);
    box(QStringLiteral("status"))->setText(f.kdstapeg ? QString::number(*f.kdstapeg) : QString());
    state_.globals[gv::MJENKEL] = f.kdjenkel ? QVariant(*f.kdjenkel) : QVariant();
    if (!f.found) {
        // The figures of the previous employee must not stand beside an unknown NIP.
        clearFigures();
        kinds_->setCurrentIndex(-1);
        box(QStringLiteral("jmlbulan"))->setText(QStringLiteral("0"));
        state_.dialogs->message(this, QStringLiteral("DATA TIDAK ADA"), QStringLiteral("INFO"));
        return;
    }
    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    const QDate rencana = *typed;
    state_.MTGLRENCANA = rencana;
    if (!rencana.isValid()) {
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI"), QStringLiteral("INFO"));
        return;
    }
    // The marker period is the fallback. It is shown first, and the due period below replaces it
    // when one is found.
    showPeriod(markerPeriod(state_.conn(), nip, rencana));
    showSums();
    const CasePeriod due = duePeriod(state_.conn(), nip, rencana);
    if (due.found) showPeriod(due);
}

// Hands the case to the detail screen through MNIP, MNAMA and MTGLBAYAR.
void formkekurangan::detail() {
    state_.MNIP = box(QStringLiteral("nip"))->text().trimmed();
    state_.MNAMA = box(QStringLiteral("nama"))->text();
    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    const QDate rencana = *typed;
    state_.globals[gv::MTGLBAYAR] = rencana;
    state_.screens->open(QStringLiteral("detilkekurangan"), state_, this);
    // The detail lines may have changed while that screen was open, so the sums and the due period
    // are read again. Without a due period the period already shown stays.
    showSums();
    const CasePeriod due = duePeriod(state_.conn(), state_.MNIP, rencana);
    if (due.found) showPeriod(due);
}

// Needs a planned date, since the list is opened for MTGLRENCANA; the NIP travels both ways in
// MNIP.
void formkekurangan::browse() {
    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    state_.MTGLRENCANA = *typed;
    if (!state_.MTGLRENCANA.isValid()) {
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI DULU"), QStringLiteral("INFO"));
        return;
    }
    state_.MNIP = box(QStringLiteral("nip"))->text().trimmed();
    state_.screens->open(QStringLiteral("vwdisplaykekurangan"), state_, this);
    box(QStringLiteral("nip"))->setText(state_.MNIP);
    // With no NIP after the list closes there is nothing to load, and the figures stay as they
    // are.
    if (!state_.MNIP.isEmpty()) load();
}

// Passes on the key, kind and period from the screen; the sums in the grid are not handed to
// saveCase.
void formkekurangan::simpan() {
    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    SaveInput in;
    // Reverses showPeriod: position 2 becomes kind 3, and no selection becomes kind 0.
    in.kind = kinds_->currentIndex() + 1;
    in.rencana = *typed;
    in.nip = box(QStringLiteral("nip"))->text().trimmed();
    in.dari = boxDate(box(QStringLiteral("dari")));
    in.sampai = boxDate(box(QStringLiteral("sampai")));
    const SaveOutcome o = saveCase(state_, in);
    // saveCase supplies the text for success and refusal alike; just the caption differs.
    state_.dialogs->message(this, o.message, o.saved ? QStringLiteral("Info") : QStringLiteral("INFO"));
}

}  // namespace vendaro::backpay
