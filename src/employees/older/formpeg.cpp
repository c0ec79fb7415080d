/*
 * Shows one employee's salary data in a dialog and saves what the boxes hold. load() fills the
 * boxes and keeps two references: loaded_, the stored row that the save receives for comparison,
 * and shown_, the box contents used to detect unsaved edits. Pickers write their answers into the
 * boxes, partly by way of the shared globals in state_, and boxes() gathers everything again for
 * saving. Both references must be renewed after a successful save or a reload.
 */
#include "employees/older/formpeg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "employees/records/payboxes.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::employees {

using reference::pickers::Holds;
using reference::pickers::pickInto;

namespace {
QString n(int64_t v) { return QString::number(v); }
// Drops commas and points as thousands separators before reading, so "1.250.000" gives 1250000 and
// an empty box gives 0. It suits whole numbers only: "3.5" would become 35.
int64_t num(const QLineEdit* e) { return leadingNumber(e->text().remove(QLatin1Char(',')).remove(QLatin1Char('.'))); }
}  // namespace

// The number is copied from state.MNIP once, so a later change of that global does not move an
// open dialog to another employee.
Formpeg::Formpeg(AppState& state, QWidget* parent) : QDialog(parent), state_(state), nip_(state.MNIP.trimmed()) {
    setObjectName(QStringLiteral("formpeg"));
    setModal(false);
    setWindowFlag(Qt::FramelessWindowHint);
    const auto ro = [this](const char* name) { return textBox(QString::fromLatin1(name), 0, this, true); };
    const auto btn = [this](const char* name) { return makeButton(QStringLiteral("..."), QString::fromLatin1(name), this); };
    const auto date = [&](const char* name) {
        auto* b = new DateBox(state, CalendarKind::Month02, QString::fromLatin1(name), this);
        b->setReadOnlyText(true);
        return b;
    };
    nipBox_ = ro("nip");
    nama_ = ro("nama");
    lahir_ = ro("tgllhr");
    capeg_ = date("tmtcapeg");
    skmt_ = date("tmtskmt");
    kdstapeg_ = ro("kdstapeg");
    nmstapeg_ = ro("nmstapeg");
    stop_ = date("tmtstop");
    pay_ = makePayBoxes(state_, this);
    pangkat_ = new QComboBox(this);
    pangkat_->setObjectName(QStringLiteral("kdpangkat"));
    // Editable, so a stored rank code that is missing from PANGKAT_TBL can still be shown and
    // saved back.
    pangkat_->setEditable(true);
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
        for (int i = 0; i < rs.rowCount(); ++i) pangkat_->addItem(rs.text(i, QStringLiteral("KDPANGKAT")).trimmed());
    }
    nmpangkat_ = ro("nmpangkat");
    gapok_ = amountBox(QStringLiteral("gapok"), 8, this);
    masker_ = countBox(QStringLiteral("masker"), 2, this);
    prsn_ = percentBox(QStringLiteral("prsngapok"), this);
    mkgolt_ = countBox(QStringLiteral("mkgolt"), 2, this);
    blgolt_ = countBox(QStringLiteral("blgolt"), 2, this);
    kgb_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgb"), this);
    kgbyad_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgbyad"), this);
    bup_ = countBox(QStringLiteral("bup"), 2, this);
    tabel_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmttabel"), this);
    berlaku_ = date("peruntukan");
    auto* stapegBtn = btn("pilihstatus");
    auto* gapokBtn = btn("vwgapok");
    auto* simpanBtn = makeButton(QStringLiteral("  Simpan"), QStringLiteral("simpan"), this);
    auto* keluarBtn = makeButton(QStringLiteral("  Keluar"), QStringLiteral("keluar"), this);

    CaptionGrid grid(this);
    const auto line = [&grid](const char* caption, std::initializer_list<QWidget*> ws) { grid.line(caption, ws); };
    line("N I P :", {nipBox_, nama_, lahir_});
    line("TMT Calon Pegawai :", {capeg_});
    line("TMT SPMT :", {skmt_});
    line("Status Pegawai :", {kdstapeg_, nmstapeg_, stapegBtn});
    line("TMT Gaji di Stop :", {stop_});
    line("Status Kawin  :", {pay_.stawin});
    line("Smi/Istri - Anak", {pay_.jistri, pay_.janak});
    line("Pangkat / Golongan  :", {pangkat_, nmpangkat_});
    line("Gaji Pokok :", {gapok_, gapokBtn});
    line("No.Urut Gapok :", {masker_});
    line("(%)  Gapok", {prsn_});
    line("M.K", {mkgolt_, blgolt_});
    line("Tmt Gaji Berkala: :", {kgb_});
    line("TMT KGB yad :", {kgbyad_});
    line("BUP :", {bup_});
    line("Tabel :", {tabel_});
    // Needs the boxes made by makePayBoxes() earlier; the returned buttons are connected below.
    const PayButtons b = addPayRows(pay_, grid, this, {"Jab. Fungs. Khusus :", "vwjabatan", "vweselon"});
    line("Peruntukan Gaji Bulan :", {berlaku_});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(simpanBtn);
    bottom->addWidget(keluarBtn);
    bottom->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Gaji"), this));
    l->addLayout(grid.layout(), 1);
    l->addLayout(bottom);

    connect(stapegBtn, &QPushButton::clicked, this, &Formpeg::chooseStatus);
    connect(gapokBtn, &QPushButton::clicked, this, &Formpeg::chooseGapok);
    // The object name of each button doubles as the picker's name and as the key in pickRate(), so
    // renaming a button without changing that map makes its click do nothing.
    for (QPushButton* p : {b.fungsi, b.eselon, b.khusus, b.tkd, b.terpencil})
        connect(p, &QPushButton::clicked, this, [this, p] { pickRate(p->objectName()); });
    connect(b.hitung, &QPushButton::clicked, this, &Formpeg::pickHitung);
    connect(b.satker, &QPushButton::clicked, this, &Formpeg::chooseUnit);
    // activated fires on a user's choice only, so the text set by display() does not trigger this
    // lookup.
    connect(pangkat_, &QComboBox::activated, this, [this] {
        if (state_.connected()) nmpangkat_->setText(nameOf(state_.conn(), NameOf::Pangkat, pangkat_->currentText()));
    });
    // Removes the connections from this button to its DateBox, so that the handler below alone
    // answers the click and the chosen date goes through chooseCapeg().
    disconnect(capeg_->button(), nullptr, capeg_, nullptr);
    connect(capeg_->button(), &QPushButton::clicked, this, [this] {
        QDate d = capeg_->date();
        calendarInto(state_, CalendarKind::Month02, d, this);
        chooseCapeg(d);
    });
    connect(simpanBtn, &QPushButton::clicked, this, &Formpeg::simpan);
    connect(keluarBtn, &QPushButton::clicked, this, &QDialog::close);
    // Comes last because display() writes into the boxes created above.
    load();
}

void Formpeg::load() {
    const std::optional<SalaryData> d = state_.connected() ? loadSalaryData(state_.conn(), nip_) : std::nullopt;
    loaded_ = state_.connected() ? masterSnapshot(state_.conn(), nip_) : std::nullopt;
    // Without a connection or a matching row the boxes show the defaults of SalaryData.
    display(d ? *d : SalaryData{});
    // Read back from the boxes rather than copied from the loaded data, so that later comparisons
    // set box text against box text and formatting alone does not look like an edit.
    shown_ = boxes();
}

void Formpeg::display(const SalaryData& d) {
    nipBox_->setText(d.nip);
    nama_->setText(d.nama);
    lahir_->setText(dateText(d.tgllhr));
    capeg_->setDate(d.tmtcapeg);
    skmt_->setDate(d.tmtskmt);
    // Code 0 is shown as an empty box, which boxes() reads back as 0.
    kdstapeg_->setText(d.kdstapeg ? n(d.kdstapeg) : QString());
    nmstapeg_->setText(d.nmstapeg);
    stop_->setDate(d.tmtstop);
    showPayBoxes(pay_, d);
    pangkat_->setCurrentText(d.kdpangkat);
    nmpangkat_->setText(d.nmpangkat);
    gapok_->setText(n(d.gapok));
    masker_->setText(n(d.masker));
    prsn_->setText(percentText(d.prsngapok));
    mkgolt_->setText(n(d.mkgolt));
    blgolt_->setText(n(d.blgolt));
    kgb_->setDate(d.tmtkgb);
    kgbyad_->setDate(d.tmtkgbyad);
    bup_->setText(n(d.bup));
    tabel_->setDate(d.tmttabel);
    pay_.nmfungsi->setText(d.nmfungsi);
    berlaku_->setDate(d.tmtberlaku);
}

// Collects only what the editor can save: the birth date and the display names of codes are left
// at their defaults. The result should therefore be compared with another result of boxes(), not
// with freshly loaded data.
SalaryData Formpeg::boxes() const {
    SalaryData d;
    d.nip = nip_;
    d.nama = nama_->text();
    d.tmtcapeg = capeg_->date();
    d.tmtskmt = skmt_->date();
    d.tmtstop = stop_->date();
    d.tmtkgb = kgb_->date();
    d.tmtkgbyad = kgbyad_->date();
    d.tmttabel = tabel_->date();
    d.tmtberlaku = berlaku_->date();
    // List positions start at 0 and the codes at 1, so the first entry gives 1; a list with
    // nothing selected has index -1 and gives 0.
    d.kdstawin = pay_.stawin->currentIndex() + 1;
    // Here the position is itself the count, and max() turns the -1 of an empty selection into 0.
    d.jistri = std::max(0, pay_.jistri->currentIndex());
    d.janak = std::max(0, pay_.janak->currentIndex());
    d.kdstapeg = static_cast<int>(leadingNumber(kdstapeg_->text()));
    d.kdpangkat = pangkat_->currentText().trimmed();
    d.gapok = amountOf(gapok_);
    d.masker = static_cast<int>(num(masker_));
    d.prsngapok = percentOf(prsn_);
    d.mkgolt = static_cast<int>(num(mkgolt_));
    d.blgolt = static_cast<int>(num(blgolt_));
    d.bup = static_cast<int>(num(bup_));
    d.kdfungsi = pay_.kdfungsi->text().trimmed();
    d.tjfungsi = num(pay_.tjfungsi);
    d.kdeselon = pay_.kdeselon->text().trimmed();
    d.tjeselon = num(pay_.tjeselon);
    d.kdtjkhusus = pay_.kdkhusus->text().trimmed();
    d.tjkhusus = num(pay_.tjkhusus);
    d.kdtkd = static_cast<int>(num(pay_.kdtkd));
    d.tjtkd = num(pay_.tjtkd);
    d.kdterpencil = pay_.kdterpencil->text().trimmed();
    d.tjterpencil = num(pay_.tjterpencil);
    d.kdhitung = static_cast<int>(num(pay_.kdhitung));
    d.kdberas = pay_.beras->isChecked() ? 1 : 2;
    d.kdsatker = pay_.kdsatker->text().trimmed();
    d.norek = pay_.norek->text();
    d.catatan = pay_.catatan->toPlainText();
    return d;
}

void Formpeg::chooseStatus() {
    pickInto(state_, QStringLiteral("vwstapeg"), {{gv::MKDSTAPEG, kdstapeg_}, {gv::MNMSTAPEG, nmstapeg_}}, this);
    // Worked out from the code in the box once the picker has returned, whether or not that code
    // is new.
    const StatusEffect e = statusEffect(static_cast<int>(leadingNumber(kdstapeg_->text())));
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    if (e.openDeathRecord) {
        // Changes other than the status are offered for saving before the reload gives them up;
        // the status itself waits for the death record.
        SalaryData d = boxes();
        // With the earlier status put back, a status that differs on its own leaves d equal to
        // shown_ and no question is asked.
        d.kdstapeg = shown_.kdstapeg;
        // The tests run from left to right: the question appears only when something differs, and
        // the amount and percentage are checked only after a yes. Whichever way this ends, the
        // death record opens next.
        if (!(d == shown_) &&
            state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")) &&
            amountsRead(state_, this, {{gapok_, QStringLiteral("GAJI POKOK")}}) &&
            percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) {
            const Outcome o = saveSalaryData(state_, d, loaded_);
            if (!o.ok()) showOutcome(state_, this, o);
        }
        openOwnDeathRecord(state_, nip_, this);
        // Fetches the row again, with a new loaded_, because the death record's save can change
        // the master. With the old snapshot the next save here would be refused as changed
        // elsewhere.
        load();
    }
}

void Formpeg::chooseGapok() {
    // Puts the rank from the box, saved or not, into the globals before the picker opens.
    state_.globals[gv::MKDPANGKAT] = pangkat_->currentText().trimmed();
    pickInto(state_, QStringLiteral("vwgapok"), {{gv::XMASKER, masker_, Holds::Number}}, this);
    // Also after a cancel: the newest scale for the years in the box.
    if (!state_.connected()) return;
    const std::optional<ScaleAmount> a = newestScaleAmount(state_.conn(), pangkat_->currentText(), static_cast<int>(num(masker_)));
    // With no scale amount for this rank and number, the salary and the table date both stay as
    // they are.
    if (!a) return;
    gapok_->setText(n(a->gapok));
    // Set together with the amount, so that the date shown belongs to the scale the salary came
    // from.
    tabel_->setDate(a->tmt);
}

// Serves five pickers with one routine: the name selects the code, name and amount boxes that
// receive the answer. An unknown name returns without opening anything.
void Formpeg::pickRate(const QString& picker) {
    struct Boxes {
        QLineEdit *code, *name, *amount;
    };
    const std::map<QString, Boxes> boxes = {{"vwjabatan", {pay_.kdfungsi, pay_.nmfungsi, pay_.tjfungsi}},
                                            {"vweselon", {pay_.kdeselon, pay_.nmeselon, pay_.tjeselon}},
                                            {"vwjabatankhusus", {pay_.kdkhusus, pay_.nmkhusus, pay_.tjkhusus}},
                                            {"vwtkd", {pay_.kdtkd, pay_.nmtkd, pay_.tjtkd}},
                                            {"vwterpencil", {pay_.kdterpencil, pay_.nmterpencil, pay_.tjterpencil}}};
    const auto it = boxes.find(picker);
    if (it == boxes.end()) return;
    const Boxes b = it->second;
    // The functional picker answers the chosen post's retirement age (that of
    // no post when one is ended) into BUP; a cancel keeps the box.
    pickInto(state_, picker,
             {{gv::MKODE, b.code},
              {gv::MURAIAN, b.name},
              {gv::MJUMLAH, b.amount, Holds::Amount},
              {gv::MBUP, picker == QLatin1String("vwjabatan") ? bup_ : nullptr, Holds::Number}},
             this);
    // Must follow the picker, since it tests the code left in state_.MKODE. When the rule does not
    // apply, the box keeps its value rather than going back to a default.
    if (picker == QLatin1String("vweselon") && eselonSetsBup60(state_.MKODE)) bup_->setText(QStringLiteral("60"));
}

void Formpeg::pickHitung() {
    pickInto(state_, QStringLiteral("vwkdhitung"), {{gv::MKDHITUNG, pay_.kdhitung}, {gv::MNMHITUNG, pay_.nmhitung}}, this);
}

void Formpeg::chooseUnit() {
    // A false result leaves all three boxes alone; otherwise they change together, so the names
    // match the code. Only the code is read back by boxes().
    if (!reference::pickers::pickWorkUnit(state_, this)) return;
    pay_.kdsatker->setText(state_.MKDSATKER);
    pay_.nmsatker->setText(state_.MNMSATKER);
    pay_.nmskpd->setText(state_.MNMSKPD);
}

void Formpeg::chooseCapeg(const QDate& d) {
    capeg_->setDate(d);
    // Fills an empty TMT SPMT with the same date, for example 2010-01-01 in both; a date already
    // there is kept.
    if (!skmt_->date().isValid()) skmt_->setDate(d);
}

// Returns true only after a completed save. The amount and percentage are checked first, so that
// unreadable text is not passed on as a number, and a refused save leaves the boxes as typed.
bool Formpeg::simpan() {
    if (!state_.connected()) return false;
    if (!amountsRead(state_, this, {{gapok_, QStringLiteral("GAJI POKOK")}})) return false;
    if (!percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) return false;
    const Outcome o = saveSalaryData(state_, boxes(), loaded_);
    if (!o.ok()) {
        showOutcome(state_, this, o);
        return false;
    }
    // The save has changed the row, so the snapshot is taken anew; otherwise a second save from
    // the same dialog would be compared with the row before the first one.
    loaded_ = masterSnapshot(state_.conn(), nip_);
    // From here on the saved values count as unchanged when chooseStatus() looks for unsaved
    // edits.
    shown_ = boxes();
    state_.dialogs->pesanoke(this, o.text);
    return true;
}

}  // namespace vendaro::employees
