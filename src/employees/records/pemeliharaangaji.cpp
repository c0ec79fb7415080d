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
#include "platform/common/idnumber.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/numberbox.h"

namespace vendaro::employees {

namespace {
QString money(int64_t v) { return QString::number(v); }
const QString kPercentBox = QStringLiteral("(%) GAPOK");
}  // namespace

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
    stawin_ = new QComboBox(this);
    stawin_->setObjectName(QStringLiteral("stawin"));
    stawin_->addItems({"Tidak Kawin", "Kawin", "Janda/Duda"});
    jistri_ = new QComboBox(this);
    jistri_->setObjectName(QStringLiteral("jistri"));
    jistri_->addItems({"0", "1"});
    janak_ = new QComboBox(this);
    janak_->setObjectName(QStringLiteral("janak"));
    janak_->addItems({"0", "1", "2", "3"});
    for (QComboBox* c : {stawin_, jistri_, janak_}) c->setEnabled(false);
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
    kdfungsi_ = ro("kdfungsi");
    nmfungsi_ = ro("nmfungsi");
    tjfungsi_ = ro("tjfungsi");
    kdeselon_ = ro("kdeselon");
    nmeselon_ = ro("nmeselon");
    tjeselon_ = ro("tjeselon");
    kdkhusus_ = ro("kdtjkhusus");
    nmkhusus_ = ro("nmkhusus");
    tjkhusus_ = ro("tjkhusus");
    kdtkd_ = ro("kdtkd");
    nmtkd_ = ro("nmtkd");
    tjtkd_ = ro("tjtkd");
    kdterpencil_ = ro("kdterpencil");
    nmterpencil_ = ro("nmdaerah");
    tjterpencil_ = ro("tjterpencil");
    kdhitung_ = ro("kdhitung");
    nmhitung_ = ro("nmhitung");
    beras_ = new QRadioButton(QStringLiteral("Beras"), this);
    uang_ = new QRadioButton(QStringLiteral("Uang"), this);
    beras_->setObjectName(QStringLiteral("beras"));
    uang_->setObjectName(QStringLiteral("uang"));
    kdsatker_ = ro("kdsatker");
    nmskpd_ = ro("nmskpd");
    nmsatker_ = ro("nmsatker");
    norek_ = masterBox(state_, "norek", this);
    catatan_ = new QPlainTextEdit(this);
    catatan_->setObjectName(QStringLiteral("catatan"));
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
    auto* fungsiBtn = btn("historis_fungsional");
    auto* eselonBtn = btn("historis_eselon");
    auto* khususBtn = btn("vwjabatankhusus");
    auto* tkdBtn = btn("vwtkd");
    auto* terpencilBtn = btn("vwterpencil");
    auto* hitungBtn = btn("vwkdhitung");
    auto* satkerBtn = btn("pilihsatker");

    CaptionGrid grid(this);
    const auto line = [&grid](const char* caption, std::initializer_list<QWidget*> ws) { grid.line(caption, ws); };
    line("N I P :", {nipBox_, nama_, lahir_});
    line("Jenis Gaji :", {kdjns_, nmjns_});
    line("Status Pegawai :", {kdstapeg_, nmstapeg_, stapegBtn});
    line("TMT  Stop :", {stop_});
    line("Status Kawin  :", {stawin_, jiwaBtn});
    line("Smi/Istri - Anak", {jistri_, janak_});
    line("Pangkat / Golongan  :", {kdpangkat_, nmpangkat_});
    line("Gaji Pokok :", {gapok_, gapokBtn});
    line("No.Urut Gapok :", {masker_});
    line("(%)  Gapok", {prsn_});
    line("M.K", {mkgolt_, new QLabel(QStringLiteral("Tahun"), this), blgolt_});
    line("Tmt Gaji Berkala yad: :", {kgbyad_});
    line("BUP :", {bup_});
    line("Tabel :", {tabel_});
    line("Jabatan Fungsional :", {kdfungsi_, nmfungsi_, tjfungsi_, fungsiBtn});
    line("Jabatan Struktural :", {kdeselon_, nmeselon_, tjeselon_, eselonBtn});
    line("Jab. Fungsi. Khusus :", {kdkhusus_, nmkhusus_, tjkhusus_, khususBtn});
    line("Tunj. Kemahalan Daerah :", {kdtkd_, nmtkd_, tjtkd_, tkdBtn});
    line("Tunj. Daerah Terpencil :", {kdterpencil_, nmterpencil_, tjterpencil_, terpencilBtn});
    line("Kode Perhitungan Gaji :", {kdhitung_, nmhitung_, hitungBtn});
    line("Tunjangan Beras dibayar :", {beras_, uang_});
    line("S a t k e r :", {kdsatker_, nmskpd_, nmsatker_, satkerBtn});
    line("Nomor Rekening :", {norek_});
    line("Catatan Perubahan Gaji  :", {catatan_});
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

    for (QLineEdit* e : {gapok_, masker_, prsn_, mkgolt_, blgolt_, bup_, norek_, psewa_})
        connect(e, &QLineEdit::textEdited, this, &Pemeliharaangaji::markDirty);
    connect(catatan_, &QPlainTextEdit::textChanged, this, [this] {
        if (catatan_->hasFocus()) markDirty();
    });
    for (DateBox* b : {stop_, kgbyad_, tabel_, berlaku_}) {
        connect(b, &DateBox::picked, this, &Pemeliharaangaji::markDirty);
        connect(b->edit(), &QLineEdit::textEdited, this, &Pemeliharaangaji::markDirty);
    }
    connect(beras_, &QRadioButton::clicked, this, &Pemeliharaangaji::markDirty);
    connect(uang_, &QRadioButton::clicked, this, &Pemeliharaangaji::markDirty);
    connect(stapegBtn, &QPushButton::clicked, this, &Pemeliharaangaji::chooseStatus);
    connect(satkerBtn, &QPushButton::clicked, this, &Pemeliharaangaji::chooseUnit);
    for (QPushButton* b : {jiwaBtn, gapokBtn, fungsiBtn, eselonBtn})
        connect(b, &QPushButton::clicked, this, [this, b] { openEditor(b->objectName()); });
    for (QPushButton* b : {khususBtn, tkdBtn, terpencilBtn, hitungBtn})
        connect(b, &QPushButton::clicked, this, [this, b] { pickCode(b->objectName()); });
    connect(simpan_, &QPushButton::clicked, this, [this] { simpan(); });
    connect(preview, &ClickLabel::clicked, this, &Pemeliharaangaji::simulasi);
    opening();
}

void Pemeliharaangaji::opening() {
    const int cut = state_.connected() ? cutOffDay(state_.conn()) : 20;
    const QDate ddate = effectiveMonth(QDate::currentDate(), cut);
    state_.globals[gv::DDATE] = ddate;
    simpan_->setEnabled(state_.connected() && mayEdit(state_));
    displaydata();
    berlaku_->setDate(ddate);
    markClean();
}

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
    stawin_->setCurrentIndex(x.kdstawin - 1);
    jistri_->setCurrentIndex(x.jistri);
    janak_->setCurrentIndex(x.janak);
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
    kdfungsi_->setText(x.kdfungsi);
    nmfungsi_->setText(x.nmjabatan);
    tjfungsi_->setText(money(x.tjfungsi));
    kdeselon_->setText(x.kdeselon);
    nmeselon_->setText(x.nmeselon);
    tjeselon_->setText(money(x.tjeselon));
    kdkhusus_->setText(x.kdtjkhusus);
    nmkhusus_->setText(x.nmkhusus);
    tjkhusus_->setText(money(x.tjkhusus));
    kdtkd_->setText(QString::number(x.kdtkd));
    nmtkd_->setText(x.nmtkd);
    tjtkd_->setText(money(x.tjtkd));
    kdterpencil_->setText(x.kdterpencil);
    nmterpencil_->setText(x.nmdaerah);
    tjterpencil_->setText(money(x.tjterpencil));
    kdhitung_->setText(QString::number(x.kdhitung));
    nmhitung_->setText(x.nmhitung);
    (x.kdberas == 1 ? beras_ : uang_)->setChecked(true);
    kdsatker_->setText(x.kdsatker);
    nmskpd_->setText(x.nmskpd);
    nmsatker_->setText(x.nmsatker);
    norek_->setText(x.norek);
    catatan_->setPlainText(x.catatan);
    psewa_->setText(money(x.psewa));
}

PayPart Pemeliharaangaji::boxes() const {
    PayPart p = loaded_;
    p.kdstapeg = kdstapeg_->text().toInt();
    p.tmtstop = stop_->date();
    p.gapok = amountOf(gapok_);
    p.masker = masker_->text().toInt();
    p.prsngapok = percentOf(prsn_);
    p.mkgolt = mkgolt_->text().toInt();
    p.blgolt = blgolt_->text().toInt();
    p.tmtkgbyad = kgbyad_->date();
    p.bup = bup_->text().toInt();
    p.tmttabel = tabel_->date();
    p.kdtjkhusus = kdkhusus_->text();
    p.tjkhusus = amountOf(tjkhusus_);
    p.kdtkd = kdtkd_->text().toInt();
    p.tjtkd = amountOf(tjtkd_);
    p.kdterpencil = kdterpencil_->text();
    p.tjterpencil = amountOf(tjterpencil_);
    p.kdhitung = kdhitung_->text().toInt();
    p.kdberas = beras_->isChecked() ? 1 : 2;
    p.kdsatker = kdsatker_->text();
    p.norek = norek_->text();
    p.catatan = catatan_->toPlainText();
    p.psewa = amountOf(psewa_);
    p.tmtberlaku = berlaku_->date();
    p.kdjnstrans = kdjns_->text().toInt();
    return p;
}

bool Pemeliharaangaji::simpan(bool keepStoredStatus) {
    if (!amountsRead(state_, this, {{gapok_, QStringLiteral("GAJI POKOK")}, {psewa_, QStringLiteral("POT. SEWA RUMAH")}})) return false;
    const std::optional<Decimal> prsn = percentRead(state_, this, prsn_, kPercentBox);
    if (!prsn) return false;
    PayPart p = boxes();
    p.prsngapok = *prsn;
    if (keepStoredStatus || (statusEffect(p.kdstapeg).openDeathRecord && p.kdstapeg != loaded_.kdstapeg)) {
        // Status 27 goes to the master with the death record's own save only.
        p.kdstapeg = loaded_.kdstapeg;
        p.tmtstop = loaded_.tmtstop;
    }
    const Outcome o = savePayPart(state_, p);
    showOutcome(state_, this, o);
    if (!o.ok()) return false;
    markClean();
    state_.globals[gv::RUBAH] = 1;
    displaydata();
    return true;
}

QStringList Pemeliharaangaji::shownValues() const {
    QStringList v;
    for (const QLineEdit* e : findChildren<QLineEdit*>()) v << e->objectName() + QLatin1Char('=') + e->text();
    v << catatan_->toPlainText() << QString::number(beras_->isChecked()) << QString::number(uang_->isChecked());
    return v;
}

void Pemeliharaangaji::markClean() {
    dirty_ = false;
    shownAtLoad_ = shownValues();
}

bool Pemeliharaangaji::dirty() const { return dirty_ && shownValues() != shownAtLoad_; }

bool Pemeliharaangaji::askToSave(bool keepStoredStatus) {
    if (!dirty() || !simpan_->isEnabled()) return true;
    if (!state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")))
        return true;
    return simpan(keepStoredStatus);
}

void Pemeliharaangaji::chooseStatus() {
    const QDate defaultStop = firstOfNextMonth(QDate::currentDate());
    state_.globals[gv::MKDSTAPEG] = kdstapeg_->text();
    state_.globals[gv::MNMSTAPEG] = nmstapeg_->text();
    state_.screens->open(QStringLiteral("vwstapeg"), state_, this);
    const QString chosen = state_.globals[gv::MKDSTAPEG].toString();
    // Status 27 is the death record's to store, not this screen's.
    if (chosen != kdstapeg_->text() && !statusEffect(chosen.toInt()).openDeathRecord) markDirty();
    kdstapeg_->setText(chosen);
    nmstapeg_->setText(state_.globals[gv::MNMSTAPEG].toString());
    StatusEffect e = statusEffect(kdstapeg_->text().toInt());
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    if (e.clearStop) stop_->setDate({});
    if (e.openDeathRecord) {
        // What else was typed may be saved first, with the stored status.
        if (!askToSave(true)) {
            kdstapeg_->setText(QString::number(loaded_.kdstapeg));
            nmstapeg_->setText(loaded_.nmstapeg);
            return;
        }
        state_.MNIP = nip_;
        state_.globals[gv::MKDHUBKEL] = QStringLiteral("00");
        state_.screens->open(QStringLiteral("formwafat"), state_, this);
        displaydata();
        markClean();
        e = statusEffect(kdstapeg_->text().toInt());
        if (kdstapeg_->text().toInt() == 4) stop_->setDate({});
    }
    if (e.stopGroup && !stop_->date().isValid()) stop_->setDate(defaultStop);
}

void Pemeliharaangaji::chooseUnit() {
    state_.globals[gv::GANTISKPD] = 0;
    state_.globals[gv::GANTISATKER] = 0;
    state_.MKDSATKER = kdsatker_->text();
    state_.MNMSATKER = nmsatker_->text();
    state_.MNMSKPD = nmskpd_->text();
    if (state_.connected())
        state_.MKDSKPD = state_.conn()
                             .scalar(QStringLiteral("SELECT KDSKPD FROM SATKER_TBL WHERE KDSATKER = ?k"), {{"k", kdsatker_->text()}})
                             .toString();
    state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
    if (state_.globals[gv::GANTISKPD].toInt() != 1) return;
    state_.screens->open(QStringLiteral("tvwsatker2"), state_, this);
    if (state_.globals[gv::GANTISATKER].toInt() != 1 || !state_.connected()) return;
    const db::ResultSet rs = state_.conn().query(
        QStringLiteral("SELECT T.KDSKPD, T.NMSATKER, S.NMSKPD FROM SATKER_TBL T LEFT JOIN SKPD_TBL S ON S.KDSKPD = T.KDSKPD "
                       "WHERE T.KDSATKER = ?k"),
        {{"k", state_.MKDSATKER}});
    if (rs.isEmpty()) return;
    kdsatker_->setText(state_.MKDSATKER);
    nmsatker_->setText(rs.text(0, "NMSATKER"));
    nmskpd_->setText(rs.text(0, "NMSKPD"));
    markDirty();
}

void Pemeliharaangaji::pickCode(const QString& picker) {
    if (picker == QLatin1String("vwkdhitung")) {
        state_.globals[gv::MKDHITUNG] = kdhitung_->text();
        state_.globals[gv::MNMHITUNG] = nmhitung_->text();
        state_.screens->open(picker, state_, this);
        if (state_.globals[gv::MKDHITUNG].toString() != kdhitung_->text()) markDirty();
        kdhitung_->setText(state_.globals[gv::MKDHITUNG].toString());
        nmhitung_->setText(state_.globals[gv::MNMHITUNG].toString());
        return;
    }
    QLineEdit *kd = kdkhusus_, *nm = nmkhusus_, *tj = tjkhusus_;
    if (picker == QLatin1String("vwtkd")) kd = kdtkd_, nm = nmtkd_, tj = tjtkd_;
    else if (picker == QLatin1String("vwterpencil")) kd = kdterpencil_, nm = nmterpencil_, tj = tjterpencil_;
    state_.MKODE = kd->text();
    state_.MURAIAN = nm->text();
    state_.MJUMLAH = QVariant::fromValue<qlonglong>(amountOf(tj));
    state_.screens->open(picker, state_, this);
    if (state_.MKODE != kd->text()) markDirty();
    kd->setText(state_.MKODE);
    nm->setText(state_.MURAIAN);
    tj->setText(QString::number(state_.MJUMLAH.toLongLong()));
}

void Pemeliharaangaji::openEditor(const QString& editor) {
    if (!askToSave()) return;
    state_.MNIP = nip_;
    state_.MNAMA = nama_->text();
    if (editor == QLatin1String("historis_fungsional")) state_.globals[gv::MKDFUNGSI] = kdfungsi_->text();
    state_.screens->open(editor, state_, this);
    opening();
}

void Pemeliharaangaji::simulasi() {
    state_.MNIP = nip_;
    state_.MTGLGAJI = berlaku_->date();
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

}  // namespace vendaro::employees
