/*
 * Enters a personnel decree for one employee and hands it to the store to save or delete. The
 * constructor starts from the employee in the shared state, and cari() switches to another one;
 * both end in showCodes(), which shows the rank, position and salary codes now in force. These
 * boxes are read-only, so new values come in through pick() and pickGapok(), which let picker
 * screens write into them. simpan() gathers the boxes with decree() and saves the result, while
 * hapus() needs just the NIP and the agenda number.
 */
#include "employees/records/form_sk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/records/formkit.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::employees {

namespace pickers = reference::pickers;

FormSk::FormSk(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("form_sk"));
    setWindowTitle(QStringLiteral("Perubahan SK"));
    nip_ = textBox(QStringLiteral("nip"), 18, this);
    nama_ = textBox(QStringLiteral("nama"), 50, this, true);
    lahir_ = textBox(QStringLiteral("tgllhr"), 10, this, true);
    agenda_ = textBox(QStringLiteral("noagenda"), 50, this);
    update_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglupdate"), this);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenissk"));
    jenis_->addItems({"SK Calon Pegawai", "SK Kenaikan Gaji Berkala", "SK Kenaikan Golongan", "SK Perubahan Jabatan"});
    // No type is preselected; until the user chooses one, decree() gives jenissk 0.
    jenis_->setCurrentIndex(-1);
    tglsk_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tanggalskep"), this);
    nomor_ = textBox(QStringLiteral("nomorskep"), 100, this);
    penerbit_ = textBox(QStringLiteral("penerbitskep"), 100, this);
    perihal_ = textBox(QStringLiteral("perihalskep"), 200, this);
    // Width 0 sets no length limit. These boxes are read-only because their codes, names and
    // amounts belong together and are to be changed as a set by the pickers.
    const auto ro = [this](const char* n) { return textBox(QString::fromLatin1(n), 0, this, true); };
    kdpangkat_ = ro("kdpangkat");
    nmpangkat_ = ro("nmpangkat");
    gapok_ = ro("gapok");
    masker_ = ro("masker");
    kdfungsi_ = ro("kdfungsi");
    nmfungsi_ = ro("nmfungsi");
    tjfungsi_ = ro("tjfungsi");
    bup_ = ro("bup");
    kdkhusus_ = ro("kdtjkhusus");
    nmkhusus_ = ro("nmkhusus");
    tjkhusus_ = ro("tjkhusus");
    kdeselon_ = ro("kdeselon");
    nmeselon_ = ro("nmeselon");
    tjeselon_ = ro("tjeselon");
    berlaku_ = new DateBox(state, CalendarKind::Month01, QStringLiteral("tmtberlaku"), this);
    auto* cariBtn = makeButton(QStringLiteral("Cari"), QStringLiteral("Cari"), this);
    auto* gapokBtn = makeButton(QStringLiteral("Cari"), QStringLiteral("carigapok"), this);
    auto* pangkatBtn = makeButton(QStringLiteral("..."), QStringLiteral("vwpangkat"), this);
    auto* jabatanBtn = makeButton(QStringLiteral("..."), QStringLiteral("vwjabatan"), this);
    auto* khususBtn = makeButton(QStringLiteral("..."), QStringLiteral("vwjabatankhusus"), this);
    auto* eselonBtn = makeButton(QStringLiteral("..."), QStringLiteral("vweselon"), this);
    auto* simpanBtn = makeButton(QStringLiteral("Simpan"), QStringLiteral("Simpan"), this);
    auto* hapusBtn = makeButton(QStringLiteral("Hapus"), QStringLiteral("Hapus"), this);
    auto* keluar = makeButton(QStringLiteral("Keluar"), QStringLiteral("Keluar"), this);

    CaptionGrid grid(this);
    const auto line = [&grid](const char* caption, std::initializer_list<QWidget*> ws) { grid.line(caption, ws); };
    line("Nip", {nip_, cariBtn});
    line("Nama", {nama_});
    line("Tgl.Lahir", {lahir_});
    line("Nomor Agenda", {agenda_});
    line("Tanggal Update", {update_});
    line("Jenis SK", {jenis_});
    line("Tanggal SK/SPMT", {tglsk_});
    line("Nomor", {nomor_});
    line("Penerbit SK/SPMT", {penerbit_});
    line("Perihal SK", {perihal_});
    line("Pangkat/Gol", {kdpangkat_, nmpangkat_, pangkatBtn});
    line("Gaji Pokok", {gapok_, masker_, gapokBtn});
    line("Kode Jabatan", {kdfungsi_, nmfungsi_, jabatanBtn});
    line("Tunjangan Jabatan", {tjfungsi_, new QLabel(QStringLiteral("BUP"), this), bup_});
    line("Kode Fungsi Khusus", {kdkhusus_, nmkhusus_, khususBtn});
    line("Tunjangan Fungsi", {tjkhusus_});
    line("Jabatan Struktural", {kdeselon_, nmeselon_, eselonBtn});
    line("Tunjangan Struktural", {tjeselon_});
    line("Tanggal Berlaku", {berlaku_});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(simpanBtn);
    buttons->addWidget(hapusBtn);
    buttons->addWidget(keluar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Perubahan SK / ( Mutasi Pegawai )"), this));
    l->addLayout(grid.layout());
    l->addLayout(buttons);

    // Without a workstation folder there is no file of earlier entries and typed_ stays null, so
    // simpan() has to test both the pointer and isOpen().
    if (!state_.folders.workstation.isEmpty()) {
        typed_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        if (typed_->isOpen()) typed_->attach(penerbit_, QStringLiteral("PENERBITSKEP"));
    }
    // Shows the employee already chosen elsewhere, with name and birth date taken from the shared
    // state instead of a query; cari() reads them from the master.
    nip_->setText(state_.MNIP);
    nama_->setText(state_.MNAMA);
    lahir_->setText(dateText(state_.globals[gv::MTGLLHR].toDate()));
    update_->setDate(QDate::currentDate());
    showCodes(state_.MNIP);

    connect(cariBtn, &QPushButton::clicked, this, &FormSk::cari);
    connect(gapokBtn, &QPushButton::clicked, this, &FormSk::pickGapok);
    // The object name of each button is also the name of the picker it opens. Renaming a button
    // here means changing the names compared in pick() too.
    for (QPushButton* b : {pangkatBtn, jabatanBtn, khususBtn, eselonBtn})
        connect(b, &QPushButton::clicked, this, [this, b] { pick(b->objectName()); });
    connect(simpanBtn, &QPushButton::clicked, this, &FormSk::simpan);
    connect(hapusBtn, &QPushButton::clicked, this, &FormSk::hapus);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

// Puts the employee's current codes and amounts into the boxes, so that a decree changing one of
// them carries the others along unchanged. Without a connection or a NIP the boxes keep what they
// show.
void FormSk::showCodes(const QString& nip) {
    hasGapok_ = false;
    if (!state_.connected() || nip.trimmed().isEmpty()) return;
    const Decree d = currentDecreeCodes(state_.conn(), nip.trimmed());
    kdpangkat_->setText(d.kdpangkat);
    // Amounts are written as bare digits; decree() reads them back with amountOf().
    gapok_->setText(QString::number(d.gapok));
    masker_->setText(QString::number(d.masker));
    kdfungsi_->setText(d.kdfungsi);
    tjfungsi_->setText(QString::number(d.tjfungsi));
    kdkhusus_->setText(d.kdtjkhusus);
    tjkhusus_->setText(QString::number(d.tjkhusus));
    kdeselon_->setText(d.kdeselon);
    tjeselon_->setText(QString::number(d.tjeselon));
}

// Takes over the typed NIP, or lets the user search when it is too short, then refreshes name,
// birth date and codes.
void FormSk::cari() {
    // Eight characters or fewer, an empty box included, open the search, which writes its choice
    // into the NIP box; nine or more are used as typed.
    if (nip_->text().trimmed().size() < 9) pickers::pickInto(state_, QStringLiteral("formsearchnama"), {{gv::MNIP, nip_}}, this);
    // Read from the box after the search, so the shared state follows whichever way the NIP came
    // in.
    state_.MNIP = nip_->text();
    if (!state_.connected()) return;
    const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT NAMA, TGLLHR FROM MSTPEGAWAI WHERE NIP = ?n"),
                                                 {{"n", state_.MNIP.trimmed()}});
    // An unknown NIP empties both boxes, so the previous employee's name cannot stand beside the
    // new number.
    nama_->setText(rs.isEmpty() ? QString() : rs.text(0, "NAMA"));
    lahir_->setText(rs.isEmpty() ? QString() : dateText(rs.date(0, "TGLLHR")));
    showCodes(state_.MNIP);
}

// Opens one of four pickers that answer through the same globals, MKODE, MURAIAN and MJUMLAH. The
// picker's name decides which boxes receive them.
void FormSk::pick(const QString& picker) {
    // The starting values serve vwpangkat, the one picker here without an amount box; tj stays
    // null for it and the shorter call below is used.
    QLineEdit *kd = kdpangkat_, *nm = nmpangkat_, *tj = nullptr;
    if (picker == QLatin1String("vwjabatan")) kd = kdfungsi_, nm = nmfungsi_, tj = tjfungsi_;
    else if (picker == QLatin1String("vwjabatankhusus")) kd = kdkhusus_, nm = nmkhusus_, tj = tjkhusus_;
    else if (picker == QLatin1String("vweselon")) kd = kdeselon_, nm = nmeselon_, tj = tjeselon_;
    if (tj) pickers::pickInto(state_, picker, {{gv::MKODE, kd}, {gv::MURAIAN, nm}, {gv::MJUMLAH, tj, pickers::Holds::Amount}}, this);
    else pickers::pickInto(state_, picker, {{gv::MKODE, kd}, {gv::MURAIAN, nm}}, this);
    // Tested with count() first, because operator[] would add an empty MBUP entry to the globals.
    if (picker == QLatin1String("vwjabatan") && state_.globals.count(gv::MBUP))
        bup_->setText(state_.globals[gv::MBUP].toString());
}

// Lets the user choose the base salary together with its masker value, so the two boxes change in
// one step.
void FormSk::pickGapok() {
    // The rank in the box, which may differ from the stored one, must be in the globals before the
    // salary picker opens.
    state_.globals[gv::MKDPANGKAT] = kdpangkat_->text();
    const QString before = gapok_->text() + QLatin1Char('/') + masker_->text();
    pickers::pickInto(state_, QStringLiteral("vwgajipokok"),
             {{gv::MGAPOK, gapok_, pickers::Holds::Amount}, {gv::MMASKER, masker_, pickers::Holds::Number}}, this);
    hasGapok_ = hasGapok_ || before != gapok_->text() + QLatin1Char('/') + masker_->text();
}

// Collects the boxes into one Decree without asking or showing anything. The NIP is trimmed here,
// while the texts go in as typed.
Decree FormSk::decree() const {
    Decree d;
    d.nip = nip_->text().trimmed();
    d.noagenda = agenda_->text();
    // The list counts from 0 and the types from 1: SK Kenaikan Gaji Berkala at index 1 becomes 2.
    d.jenissk = jenis_->currentIndex() + 1;
    d.tanggalskep = tglsk_->date();
    d.tglupdate = update_->date();
    d.tmtberlaku = berlaku_->date();
    d.nomorskep = nomor_->text();
    d.penerbitskep = penerbit_->text();
    d.perihalskep = perihal_->text();
    d.kdpangkat = kdpangkat_->text();
    d.kdeselon = kdeselon_->text();
    d.kdfungsi = kdfungsi_->text();
    d.kdtjkhusus = kdkhusus_->text();
    // An amount box that is empty or cannot be read gives 0, and so does toInt() for masker below.
    d.tjeselon = amountOf(tjeselon_);
    d.tjfungsi = amountOf(tjfungsi_);
    d.tjkhusus = amountOf(tjkhusus_);
    d.gapok = amountOf(gapok_);
    d.masker = masker_->text().toInt();
    d.hasGapok = true;  // the boxes show the master's amount unless one was chosen
    return d;
}

void FormSk::simpan() {
    const Outcome o = saveDecree(state_, decree());
    // The issuer is remembered after a successful save only, so the text of a refused decree is
    // not offered later.
    if (o.ok() && typed_ && typed_->isOpen()) typed_->remember(QStringLiteral("PENERBITSKEP"), penerbit_->text());
    // Success has its own title; a refusal goes through showOutcome(), which adds the reason and a
    // warning icon.
    if (o.ok()) info(state_, this, o.text, QStringLiteral("INFORMASI"));
    else showOutcome(state_, this, o);
}

// The decree is named by NIP and agenda number alone. A refusal is shown; a success brings up no
// message, and the boxes keep their contents.
void FormSk::hapus() {
    const Outcome o = deleteDecree(state_, nip_->text().trimmed(), agenda_->text());
    if (!o.ok()) showOutcome(state_, this, o);
}

}  // namespace vendaro::employees
