/*
 * Edits the pay components of one employee and saves them as one PayPart. opening() works out the
 * month the change applies to, loads the record through displaydata() and marks the form clean; it
 * runs at construction and again after an editor opened from here returns. On a save, boxes()
 * reads and checks what was typed and simpan() stores it. Statuses, units and allowance codes come
 * from pickers, other values have editors of their own, and askToSave() offers to keep pending
 * edits before such an editor opens.
 */
#include "employees/records/pemeliharaangaji.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/effectivemonth.h"
#include "employees/records/formkit.h"
#include "employees/records/payboxes.h"
#include "reference/pickers/pickinto.h"
#include "platform/common/idnumber.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/numberbox.h"

namespace vendaro::employees {

using reference::pickers::Holds;
using reference::pickers::pickInto;

namespace {
QString money(int64_t v) { return QString::number(v); }
const QString kPercentBox = QStringLiteral("(%) GAPOK");
}  // namespace

// The number is copied from MNIP once. The window is modeless, so other screens can change MNIP
// while it is open; openEditor and simulasi put the copy back before they open a screen.
Pemeliharaangaji::Pemeliharaangaji(AppState& state, QWidget* parent) : QDialog(parent), state_(state), nip_(state.MNIP) {
    setObjectName(QStringLiteral("pemeliharaangaji"));
    setModal(false);
    makeFullScreen(this);
    const auto ro = [this](const char* name, int width = 0) { return textBox(QString::fromLatin1(name), width, this, true); };
    nipBox_ = ro("nip");
    nama_ = ro("nama");
    lahir_ = ro("tgllhr");
    kdjns_ = ro("kdjnstrans");
    nmjns_ = ro("nmgaji");
    kdstapeg_ = ro("kdstapeg");
    nmstapeg_ = ro("nmstapeg");
    stop_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtstop"), this);
    stop_->setReadOnlyText(true);
    pay_ = makePayBoxes(state_, this);
    // These three are for display: the button beside them opens historis_jiwa, and boxes() keeps
    // their loaded values.
    for (QComboBox* c : {pay_.stawin, pay_.jistri, pay_.janak}) c->setEnabled(false);
    kdpangkat_ = ro("kdpangkat");
    nmpangkat_ = ro("nmpangkat");
    gapok_ = amountBox(QStringLiteral("gapok"), 8, this);
    masker_ = countBox(QStringLiteral("masker"), 3, this);
    prsn_ = textBox(QStringLiteral("prsngapok"), 6, this);
    mkgolt_ = countBox(QStringLiteral("mkgolt"), 2, this);
    blgolt_ = countBox(QStringLiteral("blgolt"), 2, this);
    kgbyad_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgbyad"), this);
    bup_ = countBox(QStringLiteral("bup"), 2, this);
    tabel_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tmttabel"), this);
    psewa_ = amountBox(QStringLiteral("psewa"), 8, this);
    berlaku_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("peruntukan"), this);
    berlaku_->setReadOnlyText(true);
    simpan_ = makeButton(QStringLiteral("  Simpan"), QStringLiteral("simpan"), this);
    auto* preview = new ClickLabel(QStringLiteral("Preview Simulasi Gaji"), this);
    preview->setObjectName(QStringLiteral("simulasi"));

    const auto btn = [this](const char* name) { return makeButton(QStringLiteral("..."), QString::fromLatin1(name), this); };
    auto* stapegBtn = btn("pilihstatus");
    auto* jiwaBtn = btn("historis_jiwa");
    auto* gapokBtn = btn("historis_gapok");

    CaptionGrid grid(this);
    const auto line = [&grid](const char* caption, std::initializer_list<QWidget*> ws) { grid.line(caption, ws); };
    line("N I P :", {nipBox_, nama_, lahir_});
    line("Jenis Gaji :", {kdjns_, nmjns_});
    line("Status Pegawai :", {kdstapeg_, nmstapeg_, stapegBtn});
    line("TMT  Stop :", {stop_});
    line("Status Kawin  :", {pay_.stawin, jiwaBtn});
    line("Smi/Istri - Anak", {pay_.jistri, pay_.janak});
    line("Pangkat / Golongan  :", {kdpangkat_, nmpangkat_});
    line("Gaji Pokok :", {gapok_, gapokBtn});
    line("No.Urut Gapok :", {masker_});
    line("(%)  Gapok", {prsn_});
    line("M.K", {mkgolt_, new QLabel(QStringLiteral("Tahun"), this), blgolt_});
    line("Tmt Gaji Berkala yad: :", {kgbyad_});
    line("BUP :", {bup_});
    line("Tabel :", {tabel_});
    const PayButtons b =
        addPayRows(pay_, grid, this, {"Jab. Fungsi. Khusus :", "historis_fungsional", "historis_eselon"});
    line("Pot. Sewa Rumah", {psewa_});
    line("Peruntukan Gaji Bulan :", {berlaku_});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(simpan_);
    bottom->addWidget(preview);
    bottom->addStretch(1);
    bottom->addWidget(makeBackLink(this));
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Komponen Gaji"), this));
    l->addLayout(grid.layout(), 1);
    l->addLayout(bottom);

    // textEdited fires for typing but not for setText, so filling the boxes in displaydata() does
    // not count as a change.
    for (QLineEdit* e : {gapok_, masker_, prsn_, mkgolt_, blgolt_, bup_, pay_.norek, psewa_})
        connect(e, &QLineEdit::textEdited, this, &Pemeliharaangaji::markDirty);
    // This signal also fires when code sets the text, so the focus test tells the user's typing
    // from a load.
    connect(pay_.catatan, &QPlainTextEdit::textChanged, this, [this] {
        if (pay_.catatan->hasFocus()) markDirty();
    });
    for (DateBox* b : {stop_, kgbyad_, tabel_, berlaku_}) {
        connect(b, &DateBox::picked, this, &Pemeliharaangaji::markDirty);
        connect(b->edit(), &QLineEdit::textEdited, this, &Pemeliharaangaji::markDirty);
    }
    connect(pay_.beras, &QRadioButton::clicked, this, &Pemeliharaangaji::markDirty);
    connect(pay_.uang, &QRadioButton::clicked, this, &Pemeliharaangaji::markDirty);
    connect(stapegBtn, &QPushButton::clicked, this, &Pemeliharaangaji::chooseStatus);
    connect(b.satker, &QPushButton::clicked, this, &Pemeliharaangaji::chooseUnit);
    // The object name doubles as the name of the screen to open; the pickers in the next loop work
    // the same way.
    for (QPushButton* p : {jiwaBtn, gapokBtn, b.fungsi, b.eselon})
        connect(p, &QPushButton::clicked, this, [this, p] { openEditor(p->objectName()); });
    for (QPushButton* p : {b.khusus, b.tkd, b.terpencil, b.hitung})
        connect(p, &QPushButton::clicked, this, [this, p] { pickCode(p->objectName()); });
    connect(simpan_, &QPushButton::clicked, this, [this] { simpan(); });
    connect(preview, &ClickLabel::clicked, this, &Pemeliharaangaji::simulasi);
    opening();
}

void Pemeliharaangaji::opening() {
    // Without a connection the cut-off day cannot be read, and 20 is used.
    const int cut = state_.connected() ? cutOffDay(state_.conn()) : 20;
    const QDate ddate = effectiveMonth(QDate::currentDate(), cut);
    state_.globals[gv::DDATE] = ddate;
    simpan_->setEnabled(state_.connected() && mayEdit(state_));
    displaydata();
    // displaydata() does not touch the month box, so it is set here. markClean() comes last
    // because its snapshot must hold both the loaded values and this month.
    berlaku_->setDate(ddate);
    markClean();
}

// Loads the record into loaded_ and from there into the boxes. With no connection or no record a
// default PayPart is shown, still carrying the number. loaded_ then serves as the stored state
// that boxes() starts from and that simpan() and chooseStatus() fall back on.
void Pemeliharaangaji::displaydata() {
    const std::optional<PayPart> p = state_.connected() ? loadPayPart(state_.conn(), nip_) : std::nullopt;
    loaded_ = p ? *p : PayPart{};
    loaded_.nip = nip_;
    const PayPart& x = loaded_;
    nipBox_->setText(x.nip);
    nama_->setText(x.nama);
    lahir_->setText(dateText(x.tgllhr));
    kdjns_->setText(QString::number(x.kdjnstrans));
    nmjns_->setText(x.nmgaji);
    kdstapeg_->setText(QString::number(x.kdstapeg));
    nmstapeg_->setText(x.nmstapeg);
    stop_->setDate(x.tmtstop);
    // The marital list is counted from 1 in the record, so kdstawin 2 selects index 1, "Kawin",
    // while jistri and janak are used as the index directly.
    showPayBoxes(pay_, x);
    kdpangkat_->setText(x.kdpangkat);
    nmpangkat_->setText(x.nmpangkat);
    gapok_->setText(money(x.gapok));
    masker_->setText(QString::number(x.masker));
    prsn_->setText(percentText(x.prsngapok));
    mkgolt_->setText(QString::number(x.mkgolt));
    blgolt_->setText(QString::number(x.blgolt));
    kgbyad_->setDate(x.tmtkgbyad);
    bup_->setText(QString::number(x.bup));
    tabel_->setDate(x.tmttabel);
    pay_.nmfungsi->setText(x.nmjabatan);
    psewa_->setText(money(x.psewa));
}

// Turns the boxes into the record to save, or returns nothing at the first one that cannot be
// read; loaded_ is not changed.
std::optional<PayPart> Pemeliharaangaji::boxes() {
    if (!amountsRead(state_, this, {{gapok_, QStringLiteral("GAJI POKOK")}, {psewa_, QStringLiteral("POT. SEWA RUMAH")}}))
        return std::nullopt;
    const std::optional<Decimal> prsn = percentRead(state_, this, prsn_, kPercentBox);
    if (!prsn) return std::nullopt;
    ui::DialogService& d = *state_.dialogs;
    const auto masker = ui::readWhole(d, this, masker_, QStringLiteral("NO.URUT GAPOK"), 0);
    if (!masker) return std::nullopt;
    const auto mkgolt = ui::readWhole(d, this, mkgolt_, QStringLiteral("M.K TAHUN"), 0);
    if (!mkgolt) return std::nullopt;
    const auto blgolt = ui::readWhole(d, this, blgolt_, QStringLiteral("M.K BULAN"), 0);
    if (!blgolt) return std::nullopt;
    const auto bup = ui::readWhole(d, this, bup_, QStringLiteral("BUP"), 0);
    if (!bup) return std::nullopt;
    // Starting from the loaded record keeps the members with no input here, such as the marital
    // data, the rank and the functional post. The copy must exist before datesRead, which is
    // handed pointers into it for the two dates.
    PayPart p = loaded_;
    if (!datesRead({{kgbyad_, "Tmt Gaji Berkala yad", &p.tmtkgbyad}, {tabel_, "Tabel", &p.tmttabel}})) return std::nullopt;
    p.kdstapeg = kdstapeg_->text().toInt();
    p.tmtstop = stop_->date();
    p.gapok = amountOf(gapok_);
    p.masker = static_cast<int>(*masker);
    p.prsngapok = *prsn;
    p.mkgolt = static_cast<int>(*mkgolt);
    p.blgolt = static_cast<int>(*blgolt);
    p.bup = static_cast<int>(*bup);
    p.kdtjkhusus = pay_.kdkhusus->text();
    p.tjkhusus = amountOf(pay_.tjkhusus);
    p.kdtkd = pay_.kdtkd->text().toInt();
    p.tjtkd = amountOf(pay_.tjtkd);
    p.kdterpencil = pay_.kdterpencil->text();
    p.tjterpencil = amountOf(pay_.tjterpencil);
    p.kdhitung = pay_.kdhitung->text().toInt();
    p.kdberas = pay_.beras->isChecked() ? 1 : 2;
    p.kdsatker = pay_.kdsatker->text();
    p.norek = pay_.norek->text();
    p.catatan = pay_.catatan->toPlainText();
    p.psewa = amountOf(psewa_);
    p.tmtberlaku = berlaku_->date();
    p.kdjnstrans = kdjns_->text().toInt();
    return p;
}

bool Pemeliharaangaji::simpan(bool keepStoredStatus) {
    const std::optional<PayPart> typed = boxes();
    if (!typed) return false;
    PayPart p = *typed;
    // Status and stop date go back together, so the stored status is not saved with a date meant
    // for another. If 3 is stored and 27 was picked, askToSave(true) saves the remaining edits
    // under 3.
    if (keepStoredStatus || deathStatusWaits(p.kdstapeg, loaded_.kdstapeg)) {
        p.kdstapeg = loaded_.kdstapeg;
        p.tmtstop = loaded_.tmtstop;
    }
    const Outcome o = savePayPart(state_, p);
    showOutcome(state_, this, o);
    if (!o.ok()) return false;
    markClean();
    state_.globals[gv::RUBAH] = 1;
    // The reload also renews loaded_, the base of the next save.
    displaydata();
    return true;
}

// A snapshot of the form as text: an entry such as bup=58 for each line edit, then the note and
// both radio states. The three combo boxes are left out; they are disabled here.
QStringList Pemeliharaangaji::shownValues() const {
    QStringList v;
    for (const QLineEdit* e : findChildren<QLineEdit*>()) v << e->objectName() + QLatin1Char('=') + e->text();
    v << pay_.catatan->toPlainText() << QString::number(pay_.beras->isChecked()) << QString::number(pay_.uang->isChecked());
    return v;
}

void Pemeliharaangaji::markClean() {
    dirty_ = false;
    shownAtLoad_ = shownValues();
}

// Needs both an edit by the user and a real difference from the snapshot. Typing 580 and taking it
// back to 58 sets dirty_, but the texts are equal and no question is asked.
bool Pemeliharaangaji::dirty() const { return dirty_ && shownValues() != shownAtLoad_; }

// True means the caller may go on: nothing to save, saving is disabled, the user said no, or the
// save worked. Only a failed simpan() gives false.
bool Pemeliharaangaji::askToSave(bool keepStoredStatus) {
    if (!dirty() || !simpan_->isEnabled()) return true;
    if (!state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")))
        return true;
    return simpan(keepStoredStatus);
}

// Lets the user pick a status and applies its effects to the percentage and the stop date. A
// status that opens the death record takes a longer path: other edits are offered for saving, the
// record is opened, and the form is then read again from the database.
void Pemeliharaangaji::chooseStatus() {
    const QDate defaultStop = firstOfNextMonth(QDate::currentDate());
    const bool changed =
        pickInto(state_, QStringLiteral("vwstapeg"), {{gv::MKDSTAPEG, kdstapeg_}, {gv::MNMSTAPEG, nmstapeg_}}, this);
    // Status 27 is the death record's to store, not this screen's.
    if (changed && !statusEffect(kdstapeg_->text().toInt()).openDeathRecord) markDirty();
    StatusEffect e = statusEffect(kdstapeg_->text().toInt());
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    if (e.clearStop) stop_->setDate({});
    if (e.openDeathRecord) {
        // What else was typed may be saved first, with the stored status.
        if (!askToSave(true)) {
            // The save failed, so the picked status is taken back while the other edits stay on
            // the form.
            kdstapeg_->setText(QString::number(loaded_.kdstapeg));
            nmstapeg_->setText(loaded_.nmstapeg);
            return;
        }
        openOwnDeathRecord(state_, nip_, this);
        displaydata();
        markClean();
        // The reload may have brought a status other than the one picked, so its effects are
        // looked up anew.
        e = statusEffect(kdstapeg_->text().toInt());
        if (kdstapeg_->text().toInt() == 4) stop_->setDate({});
    }
    // The default fills only an empty box; a stop date already there is kept.
    if (e.stopGroup && !stop_->date().isValid()) stop_->setDate(defaultStop);
}

// The unit passes to and from the picker through the shared state, so the current one is put there
// first. The form shows no SKPD code, so that is looked up from the unit.
void Pemeliharaangaji::chooseUnit() {
    state_.MKDSATKER = pay_.kdsatker->text();
    state_.MNMSATKER = pay_.nmsatker->text();
    state_.MNMSKPD = pay_.nmskpd->text();
    if (state_.connected())
        state_.MKDSKPD = state_.conn()
                             .scalar(QStringLiteral("SELECT KDSKPD FROM SATKER_TBL WHERE KDSATKER = ?k"), {{"k", pay_.kdsatker->text()}})
                             .toString();
    if (!reference::pickers::pickWorkUnit(state_, this) || !state_.connected()) return;
    const db::ResultSet rs = state_.conn().query(
        QStringLiteral("SELECT T.KDSKPD, T.NMSATKER, S.NMSKPD FROM SATKER_TBL T LEFT JOIN SKPD_TBL S ON S.KDSKPD = T.KDSKPD "
                       "WHERE T.KDSATKER = ?k"),
        {{"k", state_.MKDSATKER}});
    // A unit not found in the table changes no box. The LEFT JOIN above still finds one whose SKPD
    // row is missing.
    if (rs.isEmpty()) return;
    pay_.kdsatker->setText(state_.MKDSATKER);
    pay_.nmsatker->setText(rs.text(0, "NMSATKER"));
    pay_.nmskpd->setText(rs.text(0, "NMSKPD"));
    markDirty();
}

// The picker's name selects the boxes to fill. vwkdhitung stands apart because it has no amount
// and uses its own globals; a name that none of the tests match fills the khusus boxes.
void Pemeliharaangaji::pickCode(const QString& picker) {
    if (picker == QLatin1String("vwkdhitung")) {
        if (pickInto(state_, picker, {{gv::MKDHITUNG, pay_.kdhitung}, {gv::MNMHITUNG, pay_.nmhitung}}, this)) markDirty();
        return;
    }
    QLineEdit *kd = pay_.kdkhusus, *nm = pay_.nmkhusus, *tj = pay_.tjkhusus;
    if (picker == QLatin1String("vwtkd")) kd = pay_.kdtkd, nm = pay_.nmtkd, tj = pay_.tjtkd;
    else if (picker == QLatin1String("vwterpencil")) kd = pay_.kdterpencil, nm = pay_.nmterpencil, tj = pay_.tjterpencil;
    if (pickInto(state_, picker, {{gv::MKODE, kd}, {gv::MURAIAN, nm}, {gv::MJUMLAH, tj, Holds::Amount}}, this))
        markDirty();
}

// Opens another editor on the same employee. Declining to save does not stop it, and opening()
// then reads the record again, which shows stored changes and drops what was left unsaved.
void Pemeliharaangaji::openEditor(const QString& editor) {
    if (!askToSave()) return;
    state_.MNIP = nip_;
    state_.MNAMA = nama_->text();
    if (editor == QLatin1String("historis_fungsional")) state_.globals[gv::MKDFUNGSI] = pay_.kdfungsi->text();
    state_.screens->open(editor, state_, this);
    opening();
}

// The simulation gets the employee and the month in the box through the shared state; no save is
// offered before it opens.
void Pemeliharaangaji::simulasi() {
    state_.MNIP = nip_;
    state_.MTGLGAJI = berlaku_->date();
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

}  // namespace vendaro::employees
