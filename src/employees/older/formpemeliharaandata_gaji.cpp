/*
 * Builds the pay page, moves its boxes to and from an AllInOne, and runs the pickers that fill
 * them. payInto() and showPay() mirror each other field by field, so a new field needs a line in
 * both. The choose and pick methods write into the boxes and then set what follows from the
 * choice, such as base pay, next raise date or retirement age; these values stay in the boxes
 * until the window's save reads them. payNumbersRead() has to pass before a save uses payInto(),
 * because num() turns unreadable text into 0.
 */
#include "employees/older/formpemeliharaandata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/browser.h"
#include "employees/familystore.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "platform/common/idnumber.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/typedentries.h"
#include "reference/pickers/pickinto.h"

// Page 3, "Konponen Gaji": the pay data of the master row and its pickers.

namespace vendaro::employees {

using reference::pickers::Holds;
using reference::pickers::pickInto;

namespace {
// A whole number of a box the program fills, or of a typed one that
// payNumbersRead has let pass.
int64_t num(const QLineEdit* e) { return idnum::rupiah(e->text()).value.value_or(0); }
// QString::number() writes no thousands separators, so 1500000 is shown as "1500000".
QString n(int64_t v) { return QString::number(v); }
}  // namespace

// The tab added at the end gets index 2 only because the constructor builds the personal and
// family pages first; showPage() depends on that index. Boxes made read-only here are filled by
// the program, so payNumbersRead() does not have to check them.
void Formpemeliharaandata::buildPayPage() {
    auto* p3 = new QWidget(this);
    nip3_ = box("nip3", 0, true);
    nama3_ = box("nama3", 0, true);
    tmtcapeg_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmtcapeg"), this);
    tmtskmt_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmtskmt"), this);
    tmtberlaku_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmtberlaku"), this);
    tmtkgb_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmtkgb"), this);
    tmtkgbyad_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmtkgbyad"), this);
    tmtstop_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmtstop"), this);
    tmttabel_ = new DateBox(state_, CalendarKind::Month02, QStringLiteral("tmttabel"), this);
    // The dates cannot be typed, only set through their buttons or by the program. The pay table
    // date has its button switched off as well, because chooseGapok() takes it from the scale row
    // it finds.
    for (DateBox* b : {tmtcapeg_, tmtskmt_, tmtberlaku_, tmtkgb_, tmtkgbyad_, tmtstop_, tmttabel_}) b->setReadOnlyText(true);
    tmttabel_->button()->setEnabled(false);
    stawin_ = listBox(QStringLiteral("stawin"), {"TDK KAWIN", "KAWIN", "JD/DUDA"}, this);
    jistri_ = listBox(QStringLiteral("jistri"), {"0", "1"}, this);
    janak_ = listBox(QStringLiteral("janak"), {"0", "1", "2", "3"}, this);
    // Editable, so that a count outside the list, such as 5 children, can be shown and typed. This
    // is also why payNumbersRead() checks the text of both boxes.
    jistri_->setEditable(true);
    janak_->setEditable(true);
    pangkat_ = listBox(QStringLiteral("kdpangkat"), {}, this);
    pangkat_->setEditable(true);
    // Without a connection the list stays empty, but the box is editable and still takes a typed
    // rank.
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
        for (int i = 0; i < rs.rowCount(); ++i) pangkat_->addItem(rs.text(i, QStringLiteral("KDPANGKAT")).trimmed());
    }
    jnstrans_ = listBox(QStringLiteral("kdjnstrans"), {"INDUK", "SUSULAN", "TERUSAN"}, this);
    kdstapeg_ = mbox("kdstapeg");
    nmstapeg_ = box("nmstapeg", 0, true);
    nmpangkat_ = box("nmpangkat", 0, true);
    gapok_ = box("gapok", 0, true);
    masker_ = box("masker", 0, true);
    prsn_ = percentBox(QStringLiteral("prsngapok"), this);
    mkgolt_ = countBox(QStringLiteral("mkgolt"), 3, this);
    blgolt_ = countBox(QStringLiteral("blgolt"), 3, this);
    bup_ = box("bup", 0, true);
    kdeselon_ = mbox("kdeselon");
    nmeselon_ = box("nmeselon", 0, true);
    tjeselon_ = box("tjeselon", 0, true);
    kdfungsi_ = mbox("kdfungsi");
    nmfungsi_ = box("nmfungsi", 0, true);
    tjfungsi_ = box("tjfungsi", 0, true);
    kdguru_ = mbox("kdguru");
    nmguru_ = box("nmguru", 0, true);
    tjguru_ = box("tjguru", 0, true);
    kdtkd_ = box("kdtkd", 2);
    nmtkd_ = box("nmtkd", 0, true);
    tjtkd_ = box("tjtkd", 0, true);
    kdterpencil_ = mbox("kdterpencil");
    nmterpencil_ = box("nmdaerah", 0, true);
    tjterpencil_ = box("tjterpencil", 0, true);
    kdkhusus_ = mbox("kdtjkhusus");
    nmkhusus_ = box("nmkhusus", 0, true);
    tjkhusus_ = box("tjkhusus", 0, true);
    kdhitung_ = mbox("kdhitung");
    nmhitung_ = box("nmhitung", 0, true);
    taperum_ = box("taperum", 0, true);
    psewa_ = amountBox(QStringLiteral("psewa"), 8, this);
    kdkorpri_ = mbox("kdkorpri");
    pkorpri_ = box("pkorpri", 0, true);
    // Read-only unlike most code boxes beside it: this code changes through its picker, which sets
    // the contribution amount at the same time. The same holds for the D.W code below.
    kdkoperasi_ = mbox("kdkoperasi", true);
    pkoperasi_ = box("pkoperasi", 0, true);
    kdirdhata_ = mbox("kdirdhata", true);
    pirdhata_ = box("pirdhata", 0, true);
    kdsatker_ = mbox("kdsatker");
    unitText_ = new QLabel(this);
    unitText_->setObjectName(QStringLiteral("unittext"));
    kdcabang_ = mbox("kdcabwemiro");
    nmcabang_ = box("nmcabang", 0, true);
    kodebyr_ = mbox("kodebyr", true);
    nmbayar_ = box("nmbayar", 0, true);
    norek_ = mbox("norek");
    nodosir_ = mbox("nodosir");
    natura_ = new QRadioButton(QStringLiteral("Natura"), this);
    natura_->setObjectName(QStringLiteral("natura"));
    uang_ = new QRadioButton(QStringLiteral("Uang"), this);
    uang_->setObjectName(QStringLiteral("uang"));
    // baru() reads this pair before it first fills the form, so this choice decides that the first
    // empty record gets the rice code 2.
    uang_->setChecked(true);
    catatan_ = new QPlainTextEdit(this);
    catatan_->setObjectName(QStringLiteral("catatan"));
    auto* stapegBtn = btn("SATUS PEGAWAI", "pilihstatus");
    auto* gapokBtn = btn("GAJI POKOK", "pilihgapok");
    // The object names of the nine rate buttons are picker names. The click handler below passes
    // objectName() to pickRate(), which looks it up in its table, so a renamed button would do
    // nothing.
    auto* fungsiBtn = btn("JABATAN FUNGSI", "vwjabatan");
    auto* eselonBtn = btn("STRUKTURAL", "vweselon");
    auto* guruBtn = btn("TUNJ.DIDIK", "vwkdguru");
    auto* tkdBtn = btn("T K D", "vwtkd");
    auto* terpencilBtn = btn("DRH TERPENCIL", "vwterpencil");
    auto* khususBtn = btn("TJ.FUNGS KHUSUS", "vwjabatankhusus");
    auto* hitungBtn = btn("KODE HITUNG", "pilihhitung");
    auto* korpriBtn = btn("IURAN KORPRI", "vwkorpri");
    auto* koperasiBtn = btn("IURAN KOPERASI", "vwkoperasi");
    auto* dwBtn = btn("IURAN D.W", "vwirdhata");
    auto* satkerBtn = btn("SATKER", "pilihsatker");
    auto* wemiroBtn = btn("WIL.KERJA WEMIRO", "pilihwemiro");
    auto* bayarBtn = btn("KTR BYR GAJI", "pilihbayar");
    auto* skBtn = btn("Perubahan SKEP/Mutasi Pegawai", "form_sk");
    auto* simBtn = btn("Simulasi Gaji", "simulasi");
    {
        auto* v = new QVBoxLayout(p3);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Kepegawaian"), p3));
        // Rows with an empty caption start with a button whose text serves as the caption.
        CaptionGrid r(p3);
        r.line("N I P", {nip3_, nama3_});
        r.line("TMT CPNS", {tmtcapeg_});
        r.line("TMT SKMT", {tmtskmt_});
        r.line("STATUS KAWIN", {stawin_});
        r.line("ISTRI/ANAK", {jistri_, janak_});
        r.line("", {stapegBtn, kdstapeg_, nmstapeg_});
        r.line("PANGKAT/GOL", {pangkat_, nmpangkat_});
        r.line("", {gapokBtn, gapok_, new QLabel(QStringLiteral("TABEL "), p3), tmttabel_, masker_});
        r.line("% ", {prsn_});
        r.line("MASA KERJA/GOL", {new QLabel(QStringLiteral("THN"), p3), mkgolt_,
                                                new QLabel(QStringLiteral("BLN"), p3), blgolt_});
        r.line("TMT GAJI", {tmtberlaku_});
        r.line("TMT KGB", {tmtkgb_});
        r.line("TGL KGB YAD", {tmtkgbyad_});
        r.line("", {eselonBtn, kdeselon_, nmeselon_, tjeselon_});
        r.line("", {fungsiBtn, kdfungsi_, nmfungsi_, tjfungsi_});
        r.line("BUP", {bup_});
        r.line("", {guruBtn, kdguru_, nmguru_, tjguru_});
        r.line("", {tkdBtn, kdtkd_, nmtkd_, tjtkd_});
        r.line("", {terpencilBtn, kdterpencil_, nmterpencil_, tjterpencil_});
        r.line("", {khususBtn, kdkhusus_, nmkhusus_, tjkhusus_});
        r.line("", {hitungBtn, kdhitung_, nmhitung_});
        r.line("TAPERUM", {taperum_});
        r.line("SEWA RUMAH ", {psewa_});
        r.line("", {korpriBtn, kdkorpri_, pkorpri_});
        r.line("", {koperasiBtn, kdkoperasi_, pkoperasi_});
        r.line("", {dwBtn, kdirdhata_, pirdhata_});
        r.line("", {satkerBtn, kdsatker_, unitText_});
        r.line("", {wemiroBtn, kdcabang_, nmcabang_});
        r.line("", {bayarBtn, kodebyr_, nmbayar_});
        r.line("NOMOR REKENING", {norek_});
        r.line("NO DOSIR", {nodosir_});
        r.line("TMT STOP GAJI", {tmtstop_});
        r.line("T.BERAS DIBAYAR", {natura_, uang_});
        r.line("UNTUK PEMBAYARAN GAJI ", {jnstrans_});
        r.line("Catatan Perubahan", {catatan_});
        r.line("", {skBtn, simBtn});
        v->addLayout(r.layout());
    }
    pages_->addTab(p3, QStringLiteral("Konponen Gaji"));

    // activated comes only from a choice by the user, so showPay() can set the index without
    // wiping stored counts. Unmarried (index 0) sets spouse and children to 0; widowed or divorced
    // (index 2) sets only the spouse to 0 and keeps the children.
    connect(stawin_, &QComboBox::activated, this, [this](int i) {
        if (i == 0) janak_->setCurrentText(QStringLiteral("0"));
        if (i == 0 || i == 2) jistri_->setCurrentText(QStringLiteral("0"));
    });
    connect(stapegBtn, &QPushButton::clicked, this, &Formpemeliharaandata::chooseStatus);
    // Also bound to activated, so that showing a stored row does not replace its TAPERUM with the
    // amount looked up for the rank.
    connect(pangkat_, &QComboBox::activated, this, [this] { chooseRank(pangkat_->currentText()); });
    connect(gapokBtn, &QPushButton::clicked, this, &Formpemeliharaandata::chooseGapok);
    for (QPushButton* b : {fungsiBtn, eselonBtn, guruBtn, tkdBtn, terpencilBtn, khususBtn, korpriBtn, koperasiBtn, dwBtn})
        connect(b, &QPushButton::clicked, this, [this, b] { pickRate(b->objectName()); });
    // Enter opens the picker only while the code box is blank; a code already there is left alone.
    // The echelon box below works the same way.
    connect(kdfungsi_, &QLineEdit::returnPressed, this, [this] {
        if (kdfungsi_->text().trimmed().isEmpty()) pickRate(QStringLiteral("vwjabatan"));
    });
    connect(kdeselon_, &QLineEdit::returnPressed, this, [this] {
        if (kdeselon_->text().trimmed().isEmpty()) pickRate(QStringLiteral("vweselon"));
    });
    connect(hitungBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickHitung);
    connect(satkerBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickSatker);
    connect(wemiroBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickWemiro);
    connect(bayarBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickBayar);
    // Drops what the date box itself had connected to its button, so that a click runs only the
    // lambda below. The new date must go through chooseKgb(), or the next raise date would not
    // follow it.
    disconnect(tmtkgb_->button(), nullptr, tmtkgb_, nullptr);
    connect(tmtkgb_->button(), &QPushButton::clicked, this, [this] {
        QDate d = tmtkgb_->date();
        calendarInto(state_, CalendarKind::Month02, d, this);
        chooseKgb(d);
    });
    connect(skBtn, &QPushButton::clicked, this, &Formpemeliharaandata::openDecree);
    connect(simBtn, &QPushButton::clicked, this, &Formpemeliharaandata::simulasi);
}

// Covers the number boxes of this page that a user can type in, apart from the rent and the
// percentage, which typedBoxes() checks itself. It stops at the first box refused, so the user
// hears of one problem at a time; the label is the name given for that box.
bool Formpemeliharaandata::payNumbersRead() {
    const std::pair<QLineEdit*, const char*> typed[] = {
        {jistri_->lineEdit(), "ISTRI"}, {janak_->lineEdit(), "ANAK"}, {kdstapeg_, "STATUS PEGAWAI"},
        {mkgolt_, "MASA KERJA/GOL THN"},  {blgolt_, "MASA KERJA/GOL BLN"}, {kdtkd_, "KODE TKD"},
        {kdhitung_, "KODE HITUNG"}};
    for (const auto& [box, label] : typed)
        if (!ui::readWhole(*state_.dialogs, this, box, QString::fromLatin1(label), 0)) return false;
    return true;
}

// Only reads and never complains, which lets askToSave() compare half-typed input without raising
// messages. The fields of the personal page are left as they are in r.
void Formpemeliharaandata::payInto(AllInOne& r) const {
    r.tmtcapeg = tmtcapeg_->date();
    r.tmtskmt = tmtskmt_->date();
    r.tmtberlaku = tmtberlaku_->date();
    r.tmtkgb = tmtkgb_->date();
    r.tmtkgbyad = tmtkgbyad_->date();
    r.tmtstop = tmtstop_->date();
    r.tmttabel = tmttabel_->date();
    // List positions count from 0 and the stored code from 1, so KAWIN at index 1 gives 2. With
    // nothing selected the index is -1 and the code becomes 0.
    r.kdstawin = stawin_->currentIndex() + 1;
    r.jistri = static_cast<int>(leadingNumber(jistri_->currentText()));
    r.janak = static_cast<int>(leadingNumber(janak_->currentText()));
    r.kdstapeg = static_cast<int>(leadingNumber(kdstapeg_->text()));
    r.kdpangkat = pangkat_->currentText().trimmed();
    r.gapok = num(gapok_);
    r.masker = static_cast<int>(leadingNumber(masker_->text()));
    r.mkgolt = static_cast<int>(num(mkgolt_));
    r.blgolt = static_cast<int>(num(blgolt_));
    r.bup = static_cast<int>(num(bup_));
    // A plain reading, good enough for comparing; for a save, typedBoxes() replaces it with the
    // checked percentage.
    r.prsngapok = percentOf(prsn_);
    r.kdeselon = kdeselon_->text().trimmed();
    r.kdfungsi = kdfungsi_->text().trimmed();
    r.kdguru = kdguru_->text().trimmed();
    r.kdterpencil = kdterpencil_->text().trimmed();
    r.kdtjkhusus = kdkhusus_->text().trimmed();
    r.tjeselon = num(tjeselon_);
    r.tjfungsi = num(tjfungsi_);
    r.tjguru = num(tjguru_);
    r.tjtkd = num(tjtkd_);
    r.tjterpencil = num(tjterpencil_);
    r.tjkhusus = num(tjkhusus_);
    r.kdtkd = static_cast<int>(num(kdtkd_));
    r.kdhitung = static_cast<int>(num(kdhitung_));
    r.kdberas = natura_->isChecked() ? 1 : 2;
    // payrollKindCode() takes a position counted from 1: TERUSAN, at index 2, is passed as 3.
    // showPay() goes the other way with payrollKindPosition() minus 1.
    r.kdjnstrans = payrollKindCode(jnstrans_->currentIndex() + 1);
    r.taperum = num(taperum_);
    r.psewa = amountOf(psewa_);
    r.kdkorpri = kdkorpri_->text().trimmed();
    r.pkorpri = num(pkorpri_);
    r.kdkoperasi = kdkoperasi_->text().trimmed();
    r.pkoperasi = num(pkoperasi_);
    r.kdirdhata = kdirdhata_->text().trimmed();
    r.pirdhata = num(pirdhata_);
    r.kdsatker = kdsatker_->text().trimmed();
    r.kdcabwemiro = kdcabang_->text().trimmed();
    r.kodebyr = kodebyr_->text().trimmed();
    // The account number, the dossier number and the note are taken as typed, without the trimming
    // the codes get.
    r.norek = norek_->text();
    r.nodosir = nodosir_->text();
    r.catatan = catatan_->toPlainText();
}

// Fills the boxes from the record first and looks up the names last. The amounts shown are those
// stored in the row, not today's rates, so opening an employee does not change the pay data.
void Formpemeliharaandata::showPay(const AllInOne& r) {
    tmtcapeg_->setDate(r.tmtcapeg);
    tmtskmt_->setDate(r.tmtskmt);
    tmtberlaku_->setDate(r.tmtberlaku);
    tmtkgb_->setDate(r.tmtkgb);
    tmtkgbyad_->setDate(r.tmtkgbyad);
    tmtstop_->setDate(r.tmtstop);
    tmttabel_->setDate(r.tmttabel);
    // A code outside 1 to 3 selects nothing instead of a wrong entry: 3 gives index 2, 0 gives -1.
    stawin_->setCurrentIndex(r.kdstawin >= 1 && r.kdstawin <= 3 ? r.kdstawin - 1 : -1);
    jistri_->setCurrentText(n(r.jistri));
    janak_->setCurrentText(n(r.janak));
    kdstapeg_->setText(r.kdstapeg ? QStringLiteral("%1").arg(r.kdstapeg, 2, 10, QLatin1Char('0')) : QString());
    pangkat_->setCurrentText(r.kdpangkat);
    gapok_->setText(n(r.gapok));
    masker_->setText(n(r.masker));
    mkgolt_->setText(n(r.mkgolt));
    blgolt_->setText(n(r.blgolt));
    bup_->setText(n(r.bup));
    prsn_->setText(percentText(r.prsngapok));
    kdeselon_->setText(r.kdeselon);
    kdfungsi_->setText(r.kdfungsi);
    kdguru_->setText(r.kdguru);
    kdterpencil_->setText(r.kdterpencil);
    kdkhusus_->setText(r.kdtjkhusus);
    tjeselon_->setText(n(r.tjeselon));
    tjfungsi_->setText(n(r.tjfungsi));
    tjguru_->setText(n(r.tjguru));
    tjtkd_->setText(n(r.tjtkd));
    tjterpencil_->setText(n(r.tjterpencil));
    tjkhusus_->setText(n(r.tjkhusus));
    kdtkd_->setText(n(r.kdtkd));
    kdhitung_->setText(n(r.kdhitung));
    // Qt does not let the checked button of an exclusive pair be switched off directly; the change
    // comes from the one set to true. Setting both therefore works in either direction. A code
    // other than 1 shows as Uang and is read back as 2.
    natura_->setChecked(r.kdberas == 1);
    uang_->setChecked(r.kdberas != 1);
    jnstrans_->setCurrentIndex(payrollKindPosition(r.kdjnstrans) - 1);
    taperum_->setText(n(r.taperum));
    psewa_->setText(n(r.psewa));
    kdkorpri_->setText(r.kdkorpri);
    pkorpri_->setText(n(r.pkorpri));
    kdkoperasi_->setText(r.kdkoperasi);
    pkoperasi_->setText(n(r.pkoperasi));
    kdirdhata_->setText(r.kdirdhata);
    pirdhata_->setText(n(r.pirdhata));
    kdsatker_->setText(r.kdsatker);
    kdcabang_->setText(r.kdcabwemiro);
    kodebyr_->setText(r.kodebyr);
    norek_->setText(r.norek);
    nodosir_->setText(r.nodosir);
    catatan_->setPlainText(r.catatan);
    // Names beside the codes
    if (!state_.connected()) return;
    db::Connection& c = state_.conn();
    nmstapeg_->setText(nameOf(c, NameOf::Stapeg, n(r.kdstapeg)));
    nmpangkat_->setText(nameOf(c, NameOf::Pangkat, r.kdpangkat));
    nmeselon_->setText(nameOf(c, NameOf::Eselon, r.kdeselon));
    nmfungsi_->setText(nameOf(c, NameOf::Fungsi, r.kdfungsi));
    nmguru_->setText(nameOf(c, NameOf::Guru, r.kdguru));
    nmtkd_->setText(nameOf(c, NameOf::Tkd, n(r.kdtkd)));
    nmterpencil_->setText(nameOf(c, NameOf::Terpencil, r.kdterpencil));
    nmkhusus_->setText(nameOf(c, NameOf::Khusus, r.kdtjkhusus));
    nmhitung_->setText(nameOf(c, NameOf::Hitung, n(r.kdhitung)));
    nmcabang_->setText(nameOf(c, NameOf::Cabang, r.kdcabwemiro));
    nmbayar_->setText(nameOf(c, NameOf::Bayar, r.kodebyr));
    const WorkUnit u = workUnit(c, r.kdsatker);
    showUnit(u.nmskpd, u.nmsatker);
}

void Formpemeliharaandata::showUnit(const QString& nmskpd, const QString& nmsatker) {
    unitText_->setText(unitText(nmskpd, nmsatker));
}

void Formpemeliharaandata::chooseStatus() {
    pickInto(state_, QStringLiteral("vwstapeg"), {{gv::MKDSTAPEG, kdstapeg_}, {gv::MNMSTAPEG, nmstapeg_}}, this);
    // The code is read from the box the picker has filled, and statusEffect() decides what follows
    // from it: a new percentage, the death record, both or neither.
    const int code = static_cast<int>(leadingNumber(kdstapeg_->text()));
    const StatusEffect e = statusEffect(code);
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    // Comes last because it can reload the employee, which overwrites the boxes, the percentage
    // set above included.
    if (e.openDeathRecord) deathRecordFromStatus();
    // Other statuses leave the payroll kind as chosen.
}

// The rank's name and its TAPERUM amount follow the rank at once. Base pay does not: it also
// depends on the years of service, which chooseGapok() asks for.
void Formpemeliharaandata::chooseRank(const QString& code) {
    pangkat_->setCurrentText(code.trimmed());
    if (!state_.connected()) return;
    nmpangkat_->setText(nameOf(state_.conn(), NameOf::Pangkat, code));
    taperum_->setText(n(taperumOfRank(state_.conn(), code)));
}

void Formpemeliharaandata::chooseGapok() {
    // Set before the picker opens, so that the picker finds the current rank in the shared state.
    state_.globals[gv::MKDPANGKAT] = pangkat_->currentText().trimmed();
    // A cancelled pick changes nothing.
    if (!pickInto(state_, QStringLiteral("vwgapok"), {{gv::XMASKER, masker_, Holds::Number}}, this,
                  [this](bool) { return state_.connected(); }))
        return;
    const int years = static_cast<int>(leadingNumber(masker_->text()));  // the picker's answer
    // The two year counts differ on purpose: with 12 picked, MASKER stays 12 and is used for the
    // scale lookup, while MKGOLT is set to 15.
    mkgolt_->setText(n(years + 3));
    const std::optional<ScaleAmount> a = newestScaleAmount(state_.conn(), pangkat_->currentText(), years);
    // If the scale has no row for this rank and these years, base pay becomes 0 and the table date
    // empty, so no amount from an earlier choice stays behind.
    gapok_->setText(n(a ? a->gapok : 0));
    tmttabel_->setDate(a ? a->tmt : QDate());
}

// One routine serves nine pickers that answer through the same shared values; the table says which
// boxes receive them. A new rate picker needs an entry here and a button with the same object
// name. An unknown name returns before a picker opens.
void Formpemeliharaandata::pickRate(const QString& picker) {
    struct Boxes {
        QLineEdit *code, *name, *amount;
    };
    const std::map<QString, Boxes> boxes = {
        {"vwjabatan", {kdfungsi_, nmfungsi_, tjfungsi_}},       {"vweselon", {kdeselon_, nmeselon_, tjeselon_}},
        {"vwkdguru", {kdguru_, nmguru_, tjguru_}},               {"vwtkd", {kdtkd_, nmtkd_, tjtkd_}},
        {"vwterpencil", {kdterpencil_, nmterpencil_, tjterpencil_}}, {"vwjabatankhusus", {kdkhusus_, nmkhusus_, tjkhusus_}},
        {"vwkorpri", {kdkorpri_, nullptr, pkorpri_}},           {"vwkoperasi", {kdkoperasi_, nullptr, pkoperasi_}},
        {"vwirdhata", {kdirdhata_, nullptr, pirdhata_}}};
    const auto it = boxes.find(picker);
    if (it == boxes.end()) return;
    const Boxes b = it->second;
    const bool functional = picker == QLatin1String("vwjabatan");
    const auto functionalTaken = [&](bool answered) {
        // A cancelled pick passes without the echelon test, so cancelling never brings up the
        // refusal message.
        if (!answered) return true;
        // Tested against the echelon code now in the box, saved or not. Returning false refuses
        // the chosen functional post.
        if (eselonRefusesFunctional(kdeselon_->text())) {
            state_.dialogs->message(this, functionalRefusedText(), QStringLiteral("INFO"));
            return false;
        }
        return true;
    };
    // The functional picker answers the chosen post's retirement age (that of
    // no post when one is ended) into BUP; a cancel or a refusal keeps the box.
    pickInto(state_, picker,
             {{gv::MKODE, b.code},
              {gv::MURAIAN, b.name},
              {gv::MJUMLAH, b.amount, Holds::Amount},
              {gv::MBUP, functional ? bup_ : nullptr, Holds::Number}},
             this, functional ? std::function<bool(bool)>(functionalTaken) : std::function<bool(bool)>());
    // Has to run after the pick, since it looks at the code the picker left in MKODE. For an
    // echelon that does not qualify, BUP is left as it was.
    if (picker == QLatin1String("vweselon") && eselonSetsBup60(state_.MKODE)) bup_->setText(QStringLiteral("60"));
}

void Formpemeliharaandata::pickHitung() {
    pickInto(state_, QStringLiteral("vwkdhitung"), {{gv::MKDHITUNG, kdhitung_}, {gv::MNMHITUNG, nmhitung_}}, this);
}

void Formpemeliharaandata::pickSatker() {
    pickInto(state_, QStringLiteral("vwsatkertbl"), {{gv::MKDSATKER, kdsatker_}}, this);
    if (!state_.connected()) return;
    // The pick fills only the code box. The two unit names are looked up here with the code held
    // in the shared state afterwards, and showUnit() joins them in one label.
    const WorkUnit u = workUnit(state_.conn(), state_.MKDSATKER);
    showUnit(u.nmskpd, u.nmsatker);
}

void Formpemeliharaandata::pickWemiro() {
    pickInto(state_, QStringLiteral("vwwemiro"), {{gv::MKDCABANG, kdcabang_}, {gv::MNMCABANG, nmcabang_}}, this);
}

void Formpemeliharaandata::pickBayar() {
    pickInto(state_, QStringLiteral("vwjurubayar"), {{gv::MKODEBYR, kodebyr_}, {gv::MNMBAYAR, nmbayar_}}, this);
}

// Keeps the two raise dates in step: the next one is worked out from d through the database.
// Without a connection only the first date changes.
void Formpemeliharaandata::chooseKgb(const QDate& d) {
    tmtkgb_->setDate(d);
    if (state_.connected()) tmtkgbyad_->setDate(nextRaise(state_.conn(), d));
}

void Formpemeliharaandata::openDecree() {
    // Asked first because the reload at the end replaces the boxes with the stored row, so typed
    // changes not saved here are lost. A save that was wanted but refused stops the decree screen
    // from opening; a declined one does not.
    if (!askToSave()) return;
    state_.MNIP = nip_->text().trimmed();
    state_.screens->open(QStringLiteral("form_sk"), state_, this);
    // The decree screen may have changed the row, so boxes, snapshot and shown_ are all renewed
    // from the database.
    loadEmployee(nip_->text().trimmed());
}

void Formpemeliharaandata::simulasi() {
    // The simulation computes the stored row for today.
    state_.MNIP = nip3_->text().trimmed().isEmpty() ? nip_->text().trimmed() : nip3_->text().trimmed();
    state_.MTGLGAJI = QDate::currentDate();
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

}  // namespace vendaro::employees
