/*
 * Lets the user enter, replace, delete and recompute the detail lines of one arrears case in a
 * modal dialog. The constructor fixes employee and payment date from the application state, builds
 * the form and fills it from the master row. From then on the boxes hold one line being edited,
 * while lines_ mirrors the stored lines row for row with the grid. Adding collects the boxes,
 * saves and reloads; clicking a grid row copies that line back into the boxes. Recomputing works
 * on the stored case and closes the dialog when it succeeds.
 */
#include "backpay/arrears/detilkekurangan.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

#include "backpay/arrears/datebox.h"
#include "backpay/arrears/formparts.h"
#include "backpay/arrears/recompute.h"
#include "backpay/monthcompute.h"
#include "core/appstate.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"
#include "platform/ui/gridfit.h"
#include "platform/ui/numberbox.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::backpay {

namespace {

// One table drives both the building of the allowance rows and the captions in refusals. The box
// names in it are the ones the constructor, collect and selectLine look up, so a renamed box must
// change in all of them.
const AllowanceRow kAllowances[] = {{"TUNJ.FUNGSI", "vwjabatan", "kdfungsi", "tjfungsi", 5},
                                 {"STRUKTURAL", "vweselon", "kdeselon", "tjeselon", 2},
                                 {"TJ.FUNGS KHUSUS", "vwjabatankhusus", "kdkhusus", "tjkhusus", 5},
                                 {"T K D", "vwtkd", "kdtkd", "tjtkd", 2},
                                 {"TERPENCIL", "vwterpencil", "kdterpencil", "tjterpencil", 3}};

// The caption of an amount box, as the button beside it reads.
QString amountCaption(const QString& box) {
    for (const AllowanceRow& a : kAllowances)
        if (box == QLatin1String(a.amount)) return QString::fromLatin1(a.caption);
    // The base salary is the one amount box that collect reads outside the table, so it is what
    // remains here.
    return QStringLiteral("GAJI POKOK");
}

// The percentage of the base salary, with the two decimals its column holds ("87,50").
constexpr int kPercentDecimals = 2;


// The rank in the list, so that the list opens on it; a code the list lacks
// stays as typed.
void showRank(QComboBox* ranks, const QString& code) {
    // With setEditText the list's current index stays where it was, so the rank must be read
    // through currentText, as collect and pickBaseSalary do, and not through the index.
    const int at = ranks->findText(code.trimmed());
    if (at >= 0) ranks->setCurrentIndex(at);
    else ranks->setEditText(code);
}

}  // namespace

// MNIP and the MTGLBAYAR global must be set before the dialog is created. Both are copied once, so
// the pickers may write other globals later without moving the dialog to another case.
detilkekurangan::detilkekurangan(AppState& state, QWidget* parent)
    : QDialog(parent), NamedBoxes(this), state_(state) {
    setObjectName(QStringLiteral("detilkekurangan"));
    setWindowTitle(QStringLiteral("Detil Perhitungan Kekurangan"));
    setModal(true);
    nip_ = state_.MNIP;
    tglbayar_ = state_.globals[gv::MTGLBAYAR].toDate();
    db::Connection& c = state_.conn();

    kinds_ = new QComboBox(this);
    kinds_->setObjectName(QStringLiteral("jeniskekurangan"));
    // Only the names are loaded, and collect stores the list position plus 1 as the kind. The list
    // therefore has to stay in code order, with the codes running from 1 without a gap.
    const db::ResultSet kinds =
        c.query(QStringLiteral("SELECT NMKEKURANGAN FROM JENIS_KEKURANGAN_GAJI ORDER BY JENISKEKURANGAN"));
    for (int r = 0; r < kinds.rowCount(); ++r) kinds_->addItem(kinds.text(r, "NMKEKURANGAN"));
    const db::ResultSet master = c.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                         {{QStringLiteral("nip"), nip_}});
    // Tested again at the end of the constructor: the whole form is built either way, because the
    // signal connections need the widgets.
    found_ = !master.isEmpty();

    auto* outer = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    QLineEdit* nama = addBox(QStringLiteral("nama"), 0, true);
    QLineEdit* rencana = addBox(QStringLiteral("rencana"), 0, true);
    rencana->setText(dateText(tglbayar_));
    head->addWidget(new QLabel(QStringLiteral("Nama Pegawai"), this), 0, 0);
    head->addWidget(nama, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Rencana Bayar"), this), 0, 2);
    head->addWidget(rencana, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Jenis Kekurangan"), this), 1, 0);
    head->addWidget(kinds_, 1, 1);
    numbers_ = new QComboBox(this);
    numbers_->setObjectName(QStringLiteral("nomorurut"));
    // Shown as 01 to 10. The index plus 1 is the line number, which keeps it within the range
    // lineRefusal accepts.
    for (int i = 1; i <= 10; ++i) numbers_->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    head->addWidget(new QLabel(QStringLiteral("Nomor Urut"), this), 1, 2);
    head->addWidget(numbers_, 1, 3);
    received_ = new QRadioButton(QStringLiteral("Yang telah diterima"), this);
    received_->setObjectName(QStringLiteral("diterima"));
    due_ = new QRadioButton(QStringLiteral("Yang Seharusnya"), this);
    due_->setObjectName(QStringLiteral("seharusnya"));
    // The group makes the two sides exclude each other. Neither is checked at the start, so the
    // user has to choose one before a line can be saved.
    auto* sides = new QButtonGroup(this);
    sides->addButton(received_);
    sides->addButton(due_);
    head->addWidget(received_, 2, 1);
    head->addWidget(due_, 2, 2);
    outer->addLayout(head);

    auto* facts = new QGridLayout;
    int row = 0;
    const auto [dari, sampai, pickDari, pickSampai] =
        addPeriodRow(this, boxes_, facts, row, QStringLiteral("Kekurangan Dari "), QStringLiteral("s/d"));
    // The number of months shares the row of the period, in the columns after it; only the second
    // widget moves on to the next row.
    facts->addWidget(new QLabel(QStringLiteral("Bulan"), this), row, 6);
    facts->addWidget(addBox(QStringLiteral("bulan"), 3), row++, 7);

    // Both status boxes are read-only and change together through the picker, so that code and
    // name stay a pair.
    QLineEdit* status = addBox(QStringLiteral("status"), 2, true);
    QLineEdit* nmstatus = addBox(QStringLiteral("nmstatus"), 0, true);
    QPushButton* pickStatus = namedButton(this, QStringLiteral("..."), QStringLiteral("caristatus"));
    facts->addWidget(new QLabel(QStringLiteral("Status Pegawai"), this), row, 0);
    facts->addWidget(status, row, 1);
    facts->addWidget(pickStatus, row, 2);
    facts->addWidget(nmstatus, row++, 3, 1, 3);

    // In this list and the next, the entries count up from 0, so the index is the number itself.
    // collect and selectLine use the index directly, which means no entry may be inserted or
    // reordered.
    istri_ = namedList(this, QStringLiteral("istri"), {QStringLiteral("0"), QStringLiteral("1")});
    anak_ = namedList(this, QStringLiteral("anak"),
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    pangkat_ = new QComboBox(this);
    pangkat_->setObjectName(QStringLiteral("pangkat"));
    // Has to come before lineEdit() is used, since a combo box that is not editable has no line
    // edit and returns null.
    pangkat_->setEditable(true);
    pangkat_->lineEdit()->setMaxLength(2);
    const db::ResultSet ranks = c.query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
    for (int r = 0; r < ranks.rowCount(); ++r) pangkat_->addItem(ranks.text(r, "KDPANGKAT"));
    facts->addWidget(new QLabel(QStringLiteral("Istri / Suami"), this), row, 0);
    facts->addWidget(istri_, row, 1);
    facts->addWidget(new QLabel(QStringLiteral("Anak :"), this), row, 2);
    facts->addWidget(anak_, row, 3);
    facts->addWidget(new QLabel(QStringLiteral("Pangkat / Gol"), this), row, 4);
    facts->addWidget(pangkat_, row++, 5);

    QPushButton* gapokButton = namedButton(this, QStringLiteral("GAJI POKOK"), QStringLiteral("gajipokok"));
    facts->addWidget(gapokButton, row, 0);
    facts->addWidget(addBox(QStringLiteral("masker"), 2), row, 1);
    QLineEdit* gapok = addBox(QStringLiteral("gapok"), 0);
    ui::amountBoxFor(gapok, kAmountDigits);
    facts->addWidget(gapok, row, 2);
    facts->addWidget(new QLabel(QStringLiteral("(%)"), this), row, 3);
    // Six characters are just enough for 100,00.
    facts->addWidget(addBox(QStringLiteral("prsn"), 6), row, 4);
    facts->addWidget(addBox(QStringLiteral("tmttabel"), 10, true), row++, 5);

    addAllowanceRows(state_, this, boxes_, facts, row, kAllowances, false);
    QPushButton* hitungButton = namedButton(this, QStringLiteral("KODE HITUNG"), QStringLiteral("vwkdhitung"));
    facts->addWidget(hitungButton, row, 0);
    facts->addWidget(addBox(QStringLiteral("kdhitung"), 2), row, 1);
    facts->addWidget(addBox(QStringLiteral("nmhitung"), 0, true), row++, 2, 1, 3);
    beras_ = new QComboBox(this);
    beras_->setObjectName(QStringLiteral("tarifberas"));
    // The highest tariff comes first and is therefore the one selected when the dialog opens.
    const db::ResultSet tariffs = c.query(QStringLiteral("SELECT DISTINCT TBERAS FROM TPARAM_TBL ORDER BY TBERAS DESC"));
    for (int r = 0; r < tariffs.rowCount(); ++r)
        beras_->addItem(QStringLiteral("%1").arg(tariffs.money(r, "TBERAS"), 6, 10, QLatin1Char(' ')));
    facts->addWidget(new QLabel(QStringLiteral("Tarif Beras"), this), row, 0);
    facts->addWidget(beras_, row++, 1);
    outer->addLayout(facts);

    grid_ = new QTableWidget(0, 10, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Keterangan"), QStringLiteral("Dari"),
                                      QStringLiteral("Sampai"), QStringLiteral("Ist"), QStringLiteral("Ank"),
                                      QStringLiteral("Sts"), QStringLiteral("Gol"), QStringLiteral("Gapok"),
                                      QStringLiteral("(%) Gaji")});
    // The grid only displays; a line is changed through the boxes and saved from there.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    outer->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    QPushButton* tambahButton = namedButton(this, QStringLiteral(" Tambah"), QStringLiteral("tambah"));
    QPushButton* hapusButton = namedButton(this, QStringLiteral(" Hapus"), QStringLiteral("hapus"));
    QPushButton* hitung = namedButton(this, QStringLiteral(" Hitung"), QStringLiteral("hitung"));
    QPushButton* keluar = namedButton(this, QStringLiteral("  Keluar"), QStringLiteral("keluar"));
    for (QPushButton* b : {tambahButton, hapusButton, hitung}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(keluar);
    outer->addLayout(buttons);

    connect(pickDari, &QPushButton::clicked, this, [this] { pickPeriod(box(QStringLiteral("dari"))); });
    connect(pickSampai, &QPushButton::clicked, this, [this] { pickPeriod(box(QStringLiteral("sampai"))); });
    // Both dates feed the month count on each change of their text, whether it comes from the
    // calendar or from code such as selectLine.
    connect(dari, &QLineEdit::textChanged, this, &detilkekurangan::updateMonths);
    connect(sampai, &QLineEdit::textChanged, this, &detilkekurangan::updateMonths);
    connect(pickStatus, &QPushButton::clicked, this, &detilkekurangan::pickStatus);
    connect(gapokButton, &QPushButton::clicked, this, &detilkekurangan::pickBaseSalary);
    connect(hitungButton, &QPushButton::clicked, this, &detilkekurangan::pickHitung);
    connect(tambahButton, &QPushButton::clicked, this, &detilkekurangan::tambah);
    connect(hapusButton, &QPushButton::clicked, this, &detilkekurangan::hapus);
    connect(hitung, &QPushButton::clicked, this, &detilkekurangan::hitung);
    // Leaving this way rejects the dialog, while hitung accepts it, so the result of exec tells
    // the caller whether a recompute was done.
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    // cellClicked comes from the mouse alone, so the current cell set by loadGrid does not
    // overwrite what stands in the boxes.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) { selectLine(r); });

    // Without a master row the boxes and the grid stay empty.
    if (!found_) return;
    // The boxes start from the master row.
    nama->setText(master.text(0, "NAMA"));
    status->setText(master.text(0, "KDSTAPEG"));
    // Looks up the name by the code in the box, so the box must be filled first.
    statusName();
    // The list holds just 0 and 1, and the one for children 0 to 3; clamping keeps the index
    // inside them. A master row with 5 children shows 3.
    istri_->setCurrentIndex(std::clamp(static_cast<int>(master.integer(0, "JISTRI")), 0, 1));
    anak_->setCurrentIndex(std::clamp(static_cast<int>(master.integer(0, "JANAK")), 0, 3));
    showRank(pangkat_, master.text(0, "KDPANGKAT"));
    box(QStringLiteral("masker"))->setText(master.text(0, "MASKER"));
    box(QStringLiteral("gapok"))->setText(QString::number(master.money(0, "GAPOK")));
    box(QStringLiteral("prsn"))->setText(idnum::decimalText(master.rate(0, "PRSNGAPOK"), kPercentDecimals));
    box(QStringLiteral("tmttabel"))->setText(dateText(master.date(0, "TMTTABEL")));
    // Box name and master column, for values shown exactly as the column's text. The names do not
    // follow from each other (kdkhusus is filled from KDTJKHUSUS), so each pair is written out.
    // Dates, the percentage and the base salary need formatting and are set above.
    const std::pair<const char*, const char*> pairs[] = {{"kdfungsi", "KDFUNGSI"},   {"tjfungsi", "TJFUNGSI"},
                                                         {"kdeselon", "KDESELON"},   {"tjeselon", "TJESELON"},
                                                         {"kdkhusus", "KDTJKHUSUS"}, {"tjkhusus", "TJKHUSUS"},
                                                         {"kdtkd", "KDTKD"},         {"tjtkd", "TJTKD"},
                                                         {"kdterpencil", "KDTERPENCIL"}, {"tjterpencil", "TJTERPENCIL"},
                                                         {"kdhitung", "KDHITUNG"}};
    for (const auto& [name, col] : pairs)
        box(QString::fromLatin1(name))->setText(master.text(0, QString::fromLatin1(col)));
    // Must follow the loop, which puts the code into the box read here. An empty box is looked up
    // as 0.
    box(QStringLiteral("nmhitung"))
        ->setText(c.scalar(QStringLiteral("SELECT NMHITUNG FROM HITUNG_TBL WHERE KDHITUNG = ?k"),
                           {{QStringLiteral("k"), box(QStringLiteral("kdhitung"))->text().toInt()}})
                      .toString()
                      .trimmed());
    loadGrid();
}

void detilkekurangan::statusName() {
    box(QStringLiteral("nmstatus"))
        ->setText(state_.conn()
                      .scalar(QStringLiteral("SELECT NMSTAPEG FROM STAPEG_TBL WHERE KDSTAPEG = ?k"),
                              {{QStringLiteral("k"), box(QStringLiteral("status"))->text().toInt()}})
                      .toString()
                      .trimmed());
}

// Grid row i is lines_[i]. selectLine and hapus depend on this, so the grid must not be sorted or
// filtered without changing them too.
void detilkekurangan::loadGrid() {
    lines_ = readLines(state_.conn(), nip_, tglbayar_);
    grid_->setRowCount(static_cast<int>(lines_.size()));
    for (size_t i = 0; i < lines_.size(); ++i) {
        const DetailLine& l = lines_[i];
        const QStringList cells = {QString::number(l.norut),
                                   sideText(l.keter),
                                   dateText(l.dari),
                                   dateText(l.sampai),
                                   QString::number(l.jistri),
                                   QString::number(l.janak),
                                   l.kdstapeg ? QString::number(*l.kdstapeg) : QString(),
                                   l.kdpangkat,
                                   QString::number(l.gapok),
                                   idnum::decimalText(l.prsngapok, kPercentDecimals)};
        // Blue marks what was received and red what was due, so the two lines of a number can be
        // told apart.
        const QColor colour = l.keter == Received ? QColor(Qt::blue) : QColor(Qt::red);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setForeground(colour);
            grid_->setItem(static_cast<int>(i), c, item);
        }
    }
    // hapus acts on the current row, so after every reload that is the last line until another is
    // selected.
    if (!lines_.empty()) grid_->setCurrentCell(static_cast<int>(lines_.size()) - 1, 0);
}

void detilkekurangan::updateMonths() {
    const QDate a = boxDate(box(QStringLiteral("dari"))), b = boxDate(box(QStringLiteral("sampai")));
    // A missing, half-typed or reversed period leaves the old count standing. The box can also be
    // typed in; such a number holds until one of the dates changes.
    if (a.isValid() && b.isValid() && b >= a) box(QStringLiteral("bulan"))->setText(QString::number(monthsBetween(a, b)));
}

void detilkekurangan::pickPeriod(QLineEdit* target) {
    // No value means the calendar was left without an answer, and the box keeps its date. An
    // answer holding an invalid date clears the box.
    const std::optional<QDate> d = calendar02(state_, std::optional<QDate>(boxDate(target)), this);
    // Periods run in whole months, so the chosen day is dropped: 17-05-2024 is entered as
    // 01-05-2024.
    if (d) setBoxDate(target, d->isValid() ? QDate(d->year(), d->month(), 1) : QDate());
    // Setting the text the box already shows sends no textChanged. This call covers that case, so
    // choosing the same month again replaces a month count typed by hand.
    updateMonths();
}

void detilkekurangan::pickStatus() {
    // The status's percentage only for an answer, the same status chosen again included.
    reference::pickers::pickInto(state_, QStringLiteral("vwstapeg"),
                                 {{gv::MKDSTAPEG, box(QStringLiteral("status"))}, {gv::MNMSTAPEG, box(QStringLiteral("nmstatus"))}},
                                 this, [this](bool answered) {
                                     // After a cancel the percentage stays, even if it was typed
                                     // by hand.
                                     if (!answered) return true;
                                     const QString code = state_.globals[gv::MKDSTAPEG].toString().trimmed();
                                     // Status 3 sets 80 percent and status 4 sets 100; with any
                                     // other status the percentage stands as it is.
                                     if (code == QLatin1String("3")) box(QStringLiteral("prsn"))->setText(QStringLiteral("80"));
                                     else if (code == QLatin1String("4")) box(QStringLiteral("prsn"))->setText(QStringLiteral("100"));
                                     return true;
                                 });
}

void detilkekurangan::pickBaseSalary() {
    using reference::pickers::Holds;
    // The picker takes the rank and the table date from the globals, so both are set from the
    // boxes before it opens.
    state_.globals[gv::MKDPANGKAT] = pangkat_->currentText();
    state_.globals[gv::MTMTGAPOK] = boxDate(box(QStringLiteral("tmttabel")));
    // A cancel leaves the typed years and amount as they are.
    reference::pickers::pickInto(state_, QStringLiteral("vwgajipokok"),
                                 {{gv::MMASKER, box(QStringLiteral("masker")), Holds::Number},
                                  {gv::MGAPOK, box(QStringLiteral("gapok")), Holds::Amount}},
                                 this, [this](bool answered) {
                                     if (!answered) return true;
                                     // The table date is not among the boxes handed to pickInto,
                                     // so it is copied here from the global.
                                     setBoxDate(box(QStringLiteral("tmttabel")), state_.globals[gv::MTMTGAPOK].toDate());
                                     // A base salary at zero percent would count for nothing, so
                                     // 0,00 becomes 100, while 80 set by the status stays.
                                     if (idnum::decimal(box(QStringLiteral("prsn"))->text(), 2).value.value_or(Decimal()).isZero())
                                         box(QStringLiteral("prsn"))->setText(QStringLiteral("100"));
                                     return true;
                                 });
}

void detilkekurangan::pickHitung() {
    // The code and name go into the globals before the screen opens. If it closes without writing
    // them, the lines after it put the same code and name back into the boxes.
    state_.globals[gv::MKDHITUNG] = box(QStringLiteral("kdhitung"))->text();
    state_.globals[gv::MNMHITUNG] = box(QStringLiteral("nmhitung"))->text();
    state_.screens->open(QStringLiteral("vwkdhitung"), state_, this);
    box(QStringLiteral("kdhitung"))->setText(state_.globals[gv::MKDHITUNG].toString().trimmed());
    box(QStringLiteral("nmhitung"))->setText(state_.globals[gv::MNMHITUNG].toString());
}

// Turns the boxes into a line, stopping at the first box whose text is refused. It works on a
// local line and writes out only at the end, so the caller's line is untouched when it returns
// false. Whether side, period and status are present is left to lineRefusal, which saveLine calls.
bool detilkekurangan::collect(DetailLine* out) {
    DetailLine l;
    // The amounts typed the Indonesian way, an empty box none; a refused one names its box.
    const std::pair<const char*, int64_t DetailLine::*> amounts[] = {
        {"gapok", &DetailLine::gapok},       {"tjfungsi", &DetailLine::tjfungsi}, {"tjeselon", &DetailLine::tjeselon},
        {"tjkhusus", &DetailLine::tjkhusus}, {"tjtkd", &DetailLine::tjtkd},       {"tjterpencil", &DetailLine::tjterpencil}};
    // The table of member pointers sends each box to its field, so a new amount needs one entry
    // here and, if it should have its own caption, one in kAllowances.
    for (const auto& [name, member] : amounts) {
        const std::optional<int64_t> v = ui::readRupiah(*state_.dialogs, this, box(QLatin1String(name)), amountCaption(QLatin1String(name)));
        if (!v) return false;
        l.*member = *v;
    }
    const std::optional<Decimal> prsn =
        ui::readPercent(*state_.dialogs, this, box(QStringLiteral("prsn")), QStringLiteral("(%)"), kPercentDecimals);
    if (!prsn) return false;
    // The typed whole numbers; an empty box is 0.
    const std::tuple<const char*, const char*, int DetailLine::*> wholes[] = {
        {"bulan", "BULAN", &DetailLine::jmlbulan},
        {"masker", "MASA KERJA", &DetailLine::masker},
        {"kdtkd", "KODE T K D", &DetailLine::kdtkd},
        {"kdterpencil", "KODE TERPENCIL", &DetailLine::kdterpencil},
        {"kdhitung", "KODE HITUNG", &DetailLine::kdhitung}};
    for (const auto& [name, label, member] : wholes) {
        const std::optional<int64_t> v =
            ui::readWhole(*state_.dialogs, this, box(QLatin1String(name)), QLatin1String(label), 0);
        if (!v) return false;
        l.*member = static_cast<int>(*v);
    }
    // Follows from the order in which the constructor filled the list: the first entry is kind 1.
    l.kind = kinds_->currentIndex() + 1;
    l.norut = numbers_->currentIndex() + 1;
    // Neither button checked gives 0, which lineRefusal turns into a message.
    l.keter = received_->isChecked() ? Received : due_->isChecked() ? Due : 0;
    l.dari = boxDate(box(QStringLiteral("dari")));
    l.sampai = boxDate(box(QStringLiteral("sampai")));
    l.jistri = istri_->currentIndex();
    l.janak = anak_->currentIndex();
    // ok separates an empty box from a real status 0, as toInt returns 0 for both. An empty box
    // leaves the status unset and the line is then refused.
    bool ok = false;
    const int status = box(QStringLiteral("status"))->text().trimmed().toInt(&ok);
    if (ok) l.kdstapeg = status;
    l.kdpangkat = pangkat_->currentText().trimmed();
    l.prsngapok = *prsn;
    l.kdfungsi = box(QStringLiteral("kdfungsi"))->text();
    l.kdeselon = box(QStringLiteral("kdeselon"))->text();
    l.kdtjkhusus = box(QStringLiteral("kdkhusus"))->text();
    // Drops the padding added when the list was filled. With no tariffs in the list the text is
    // empty and the rate becomes 0.
    l.tarifberas = beras_->currentText().trimmed().toLongLong();
    *out = l;
    return true;
}

// Serves for new and changed lines alike, because saveLine replaces the line of the same number
// and side. The boxes are not cleared afterwards, so the user can switch the side, alter what
// differs and save the counterpart.
void detilkekurangan::tambah() {
    DetailLine l;
    if (!collect(&l)) return;
    const LineOutcome o = saveLine(state_.conn(), nip_, tglbayar_, l);
    // On a refusal or failure the typed values stay in the boxes for correction and the grid is
    // not reloaded.
    if (!o.ok) {
        state_.dialogs->message(this, o.message, QStringLiteral("INFO"));
        return;
    }
    loadGrid();
}

// The reverse of collect for a stored line. The row is checked against lines_ before it is used as
// an index.
void detilkekurangan::selectLine(int row) {
    if (row < 0 || row >= static_cast<int>(lines_.size())) return;
    const DetailLine& l = lines_[static_cast<size_t>(row)];
    // The number and side lists follow the line clicked, so the next save
    // replaces that line.
    numbers_->setCurrentIndex(l.norut - 1);
    (l.keter == Received ? received_ : due_)->setChecked(true);
    // Changing the dates sets off updateMonths, which may put its own count into the month box.
    setBoxDate(box(QStringLiteral("dari")), l.dari);
    setBoxDate(box(QStringLiteral("sampai")), l.sampai);
    // Must come after the two dates: the stored number of months may have been typed by hand, and
    // set any earlier it would be overwritten by the count from the period.
    box(QStringLiteral("bulan"))->setText(QString::number(l.jmlbulan));
    // An unset status empties the box, so that saving the line again asks for one instead of
    // storing 0.
    box(QStringLiteral("status"))->setText(l.kdstapeg ? QString::number(*l.kdstapeg) : QString());
    istri_->setCurrentIndex(std::clamp(l.jistri, 0, 1));
    anak_->setCurrentIndex(std::clamp(l.janak, 0, 3));
    // The rank goes through showRank, so a stored code that the list lacks is still shown and
    // saved back unchanged.
    showRank(pangkat_, l.kdpangkat);
    box(QStringLiteral("masker"))->setText(QString::number(l.masker));
    box(QStringLiteral("gapok"))->setText(QString::number(l.gapok));
    box(QStringLiteral("prsn"))->setText(idnum::decimalText(l.prsngapok, kPercentDecimals));
    box(QStringLiteral("kdfungsi"))->setText(l.kdfungsi);
    box(QStringLiteral("tjfungsi"))->setText(QString::number(l.tjfungsi));
    box(QStringLiteral("kdeselon"))->setText(l.kdeselon);
    box(QStringLiteral("tjeselon"))->setText(QString::number(l.tjeselon));
    box(QStringLiteral("kdkhusus"))->setText(l.kdtjkhusus);
    box(QStringLiteral("tjkhusus"))->setText(QString::number(l.tjkhusus));
    box(QStringLiteral("kdterpencil"))->setText(QString::number(l.kdterpencil));
    box(QStringLiteral("tjterpencil"))->setText(QString::number(l.tjterpencil));
    box(QStringLiteral("kdtkd"))->setText(QString::number(l.kdtkd));
    box(QStringLiteral("tjtkd"))->setText(QString::number(l.tjtkd));
    box(QStringLiteral("kdhitung"))->setText(QString::number(l.kdhitung));
    grid_->setCurrentCell(row, 0);
}

void detilkekurangan::hapus() {
    // With no line selected the current row is -1, and the check below ends the action.
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(lines_.size())) return;
    // The number comes from the selected grid line, not from the number list, which may stand on
    // another number by now.
    const int norut = lines_[static_cast<size_t>(row)].norut;
    // Asked by number because both of its lines go, the received and the due one. Number 3 is
    // shown as 03, as in the list.
    if (!state_.dialogs->question(this, QStringLiteral("Hapus detil nomor urut %1 ?").arg(norut, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Konfirmasi")))
        return;
    const LineOutcome o = deleteLineNumber(state_.conn(), nip_, tglbayar_, norut);
    if (!o.ok) state_.dialogs->message(this, o.message, QStringLiteral("INFO"));
    // Reloaded after a failure too, so the grid shows what the table holds.
    loadGrid();
}

// Only the case's key is passed on, so values typed into the boxes but not yet added take no part
// in the recompute. On a failure the dialog stays open with its lines.
void detilkekurangan::hitung() {
    const RecomputeOutcome o = recomputeCase(state_, nip_, tglbayar_);
    if (!o.ok) {
        state_.dialogs->message(this, o.message, QStringLiteral("INFO"));
        return;
    }
    accept();
}

}  // namespace vendaro::backpay
