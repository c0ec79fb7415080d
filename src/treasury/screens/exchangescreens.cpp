/*
 * Holds the dialogs that exchange payroll data by file: export of one SKPD's run, import of such a
 * file, the soft copy, and the download behind a login. Each dialog gathers its choices from lists
 * and boxes, hands them to the functions of treasury/exchange and shows the message they return.
 * Lists are read by position, with index plus one as the month or kind. AppState carries the
 * connection and also the values passed to and from the calendar and the SKPD picker. The helpers
 * at the top build the widgets for all of them.
 */
#include "treasury/screens/exchangescreens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "access/login.h"
#include "core/datearith.h"
#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "core/selectdb.h"
#include "core/wording.h"
#include "treasury/exchange/exchange.h"
#include "treasury/exchange/softcopy.h"

namespace vendaro::treasury {

namespace {

// The order matters: the position in this list plus one is the month number.
const QStringList& monthNames() {
    static const QStringList m = {"JANUARI", "FEBRUARI", "MARET", "APRIL", "MEI", "JUNI", "JULI",
                                  "AGUSTUS", "SEPTEMBER", "OKTOBER", "NOPEMBER", "DESEMBER"};
    return m;
}

// A chosen of -1 leaves the list without a selection; 0 is JANUARI.
QComboBox* monthList(QWidget* parent, int chosen) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("bulan"));
    b->addItems(monthNames());
    b->setCurrentIndex(chosen);
    return b;
}

// 2010 to 2020, or to five years after today's when that is later.
QComboBox* yearList(QWidget* parent, const QDate& today, bool chooseToday) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("tahun"));
    // In 2024 the list ends at 2029, and for a date before 2015 it still reaches 2020.
    const int last = std::max(2020, today.year() + 5);
    for (int y = 2010; y <= last; ++y) b->addItem(QString::number(y));
    // A year before 2010 is not in the list; findText then gives -1 and nothing is chosen.
    b->setCurrentIndex(chooseToday ? b->findText(QString::number(today.year())) : -1);
    return b;
}

// The kinds of JENISGAJI_TBL in code order; the kind is the item's position.
void fillKinds(AppState& state, QComboBox* box, bool withCode) {
    // Cleared before the connection test, so a lost connection leaves no old kinds behind.
    box->clear();
    if (!state.connected()) return;
    // Callers use position plus one as the kind, so the rows must come in code order, and this
    // matches KDGAJI only while the codes run 1, 2, 3 without a gap.
    const db::ResultSet rs = state.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString name = rs.text(r, QStringLiteral("NMGAJI")).trimmed();
        box->addItem(withCode ? QStringLiteral("%1 %2").arg(rs.integer(r, QStringLiteral("KDGAJI"))).arg(name) : name);
    }
    // Clears the selection that adding the first item made, so the user has to choose the kind.
    box->setCurrentIndex(-1);
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A QDialog makes its push buttons auto-default, and Enter in a text box could then press one.
    // The login dialog names its default button itself.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(const QString& name, QWidget* parent, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets) l->addWidget(w);
    return l;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("judul"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

QDate parseDate(const QString& text) { return typedDate(text); }

void info(AppState& s, QWidget* w, const QString& text) { s.dialogs->message(w, text, QStringLiteral("INFO"), ui::Icon::Information); }

}  // namespace

// ------------------------------------------------------------------ exportgaji

exportgaji::exportgaji(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("exportgaji"));
    setWindowTitle(QStringLiteral("Pengiriman Data"));
    // Months count from 1 and positions from 0: in March the preset index is 2.
    bulan_ = monthList(this, today.month() - 1);
    tahun_ = yearList(this, today, true);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    fillKinds(state_, jenis_, false);
    tglRencana_ = box(QStringLiteral("tglrencana"), this);
    // Ten characters hold a date such as 05-03-2024, the form pickDate writes.
    tglRencana_->setMaxLength(10);
    kalender_ = button(QStringLiteral("..."), QStringLiteral("kalender"), this);
    kdSkpd_ = box(QStringLiteral("kdskpd"), this);
    kdSkpd_->setMaxLength(3);
    cari_ = button(QStringLiteral("Cari"), QStringLiteral("cari"), this);
    // Folder and file name are read-only, so they change through the buttons and buildName and
    // cannot drift from the selection by typing.
    folder_ = box(QStringLiteral("folder"), this, true);
    pilihFolder_ = button(QStringLiteral("..."), QStringLiteral("pilihfolder"), this);
    namaFile_ = box(QStringLiteral("namafile"), this, true);
    bentukNama_ = button(QStringLiteral("..."), QStringLiteral("bentuknama"), this);
    bentukFile_ = button(QStringLiteral("Bentuk File"), QStringLiteral("bentukfile"), this);
    keluar_ = button(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Daftar"), jenis_);
    form->addRow(QStringLiteral("Tgl Rencana Bayar"), row({tglRencana_, kalender_}));
    form->addRow(QStringLiteral("Kode SKPD"), row({kdSkpd_, cari_}));
    form->addRow(QStringLiteral("Folder"), row({folder_, pilihFolder_}));
    form->addRow(QStringLiteral("Nama File"), row({namaFile_, bentukNama_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading(QStringLiteral("Kirim Data Gaji ke DPPKAD"), this));
    main->addLayout(form);
    main->addLayout(row({bentukFile_, keluar_}));

    // No kind is chosen yet. kindChosen enables these two when the kind goes by a planned date.
    tglRencana_->setEnabled(false);
    kalender_->setEnabled(false);
    // activated fires for the user's choice and not for changes made by code, so filling the list
    // does not call kindChosen.
    connect(jenis_, &QComboBox::activated, this, [this] { kindChosen(); });
    connect(kalender_, &QPushButton::clicked, this, [this] { pickDate(); });
    // Enter in the date box starts the export at once, the same as the Bentuk File button.
    connect(tglRencana_, &QLineEdit::returnPressed, this, [this] { bentukFile(); });
    connect(cari_, &QPushButton::clicked, this, [this] { pickSkpd(); });
    connect(pilihFolder_, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(bentukNama_, &QPushButton::clicked, this, [this] { buildName(); });
    connect(bentukFile_, &QPushButton::clicked, this, [this] { bentukFile(); });
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);
}

// A run is named either by its planned date or by month and year, so just one of the two pairs of
// controls is open at a time.
void exportgaji::kindChosen() {
    const bool planned = kindUsesPlannedDate(jenis_->currentIndex() + 1);
    tglRencana_->setEnabled(planned);
    kalender_->setEnabled(planned);
    bulan_->setEnabled(!planned);
    tahun_->setEnabled(!planned);
}

void exportgaji::pickDate() {
    // GTANGGAL carries the date both ways: it is set to the typed date before the calendar opens
    // and read back afterwards. If it is invalid by then, the date box is emptied.
    state_.GTANGGAL = parseDate(tglRencana_->text());
    openCalendar(state_, CalendarKind::Day, QDate(), this);
    tglRencana_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

void exportgaji::pickSkpd() {
    // MKDSKPD works the same way for the picker: the box's code goes in, and what stands there
    // afterwards goes back into the box.
    state_.MKDSKPD = kdSkpd_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
    kdSkpd_->setText(state_.MKDSKPD.trimmed());
}

void exportgaji::pickFolder() {
    const QString dir = state_.dialogs->folderName(this, QStringLiteral("Folder"), folder_->text());
    folder_->setText(dir);
    // The file name is built from the folder, so a new folder calls for a new name.
    if (!dir.isEmpty()) buildName();
}

// Checks the selection and writes the full file name into its box. It returns false after telling
// the user what is lacking, and the old name then stays in the box.
bool exportgaji::buildName() {
    if (kdSkpd_->text().trimmed().isEmpty()) {
        info(state_, this, QStringLiteral("KODE SKPD HARUS DI ISI"));
        return false;
    }
    const int kind = jenis_->currentIndex() + 1;
    // Both ways of naming a run are passed, and runDateOf works out the run date for the kind.
    const QDate date = runDateOf(kind, bulan_->currentIndex() + 1, tahun_->currentText().toInt(), parseDate(tglRencana_->text()));
    // With no kind chosen the index is -1 and kind is 0. An invalid date covers an unusable
    // planned date too.
    if (kind < 1 || !date.isValid()) {
        info(state_, this, QStringLiteral("DATA GAJI DIMAKSUD KOSONG"));
        return false;
    }
    namaFile_->setText(exchangeFileName(folder_->text(), kind, date, kdSkpd_->text().trimmed()));
    return true;
}

// Goes from check to plan to file: buildName validates the controls, planExport reads the run, and
// writeExport writes it under the name just built. Nothing is written if the plan has an error or
// the user declines.
void exportgaji::bentukFile() {
    // The name always follows the current selection, so the file holds the run its name says.
    if (!buildName()) return;
    // Worked out again from the same controls that buildName has just accepted, so kind and date
    // need no second check.
    const int kind = jenis_->currentIndex() + 1;
    const QDate date = runDateOf(kind, bulan_->currentIndex() + 1, tahun_->currentText().toInt(), parseDate(tglRencana_->text()));
    const ExportPlan plan = planExport(state_.conn(), kind, date, kdSkpd_->text().trimmed());
    if (!plan.error.isEmpty()) {
        info(state_, this, plan.error);
        return;
    }
    // A plan with missing entries is still usable, but only with the user's consent; without
    // missing entries no question is asked.
    if (!plan.missing.empty() && !state_.dialogs->question(this, missingQuestion(plan.missing), QStringLiteral("PERHATIAN"))) return;
    const ExportResult r = writeExport(plan, namaFile_->text());
    info(state_, this, r.message);
}

// ------------------------------------------------------------------ importgaji

importgaji::importgaji(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("importgaji"));
    setWindowTitle(QStringLiteral("Terima Data dari SKPD"));
    namaFile_ = box(QStringLiteral("namafile"), this, true);
    pilihFile_ = button(QStringLiteral("..."), QStringLiteral("pilihfile"), this);
    kdJenis_ = box(QStringLiteral("kdjenis"), this, true);
    nmJenis_ = box(QStringLiteral("nmjenis"), this, true);
    bulanTahun_ = box(QStringLiteral("bulantahun"), this, true);
    nmSkpd_ = new QPlainTextEdit(this);
    nmSkpd_->setObjectName(QStringLiteral("nmskpd"));
    nmSkpd_->setReadOnly(true);
    // Tall enough for about three lines, since an SKPD name may wrap.
    nmSkpd_->setMaximumHeight(fontMetrics().height() * 3);
    // The progress line. It stays hidden except while proses is importing.
    sibuk_ = new QLabel(this);
    sibuk_->setObjectName(QStringLiteral("sibuk"));
    sibuk_->hide();
    proses_ = button(QStringLiteral("Proses"), QStringLiteral("proses"), this);
    keluar_ = button(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nama File"), row({namaFile_, pilihFile_}));
    form->addRow(QStringLiteral("Jenis Gaji"), row({kdJenis_, nmJenis_}));
    form->addRow(QStringLiteral("Bulan/Tahun"), bulanTahun_);
    form->addRow(QStringLiteral("SKPD"), nmSkpd_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading(QStringLiteral("Terima Data dari SKPD"), this));
    main->addLayout(form);
    main->addWidget(sibuk_);
    main->addLayout(row({proses_, keluar_}));
    connect(pilihFile_, &QPushButton::clicked, this, [this] { pickFile(); });
    connect(proses_, &QPushButton::clicked, this, [this] { proses(); });
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows what the chosen file claims to be. Kind, month and SKPD are taken from the file name
// alone; the contents are not read until proses.
void importgaji::pickFile() {
    const QString path = state_.dialogs->openFileName(this, QStringLiteral("Penerimaan Data Gaji SKPD"), QString(),
                                                      QStringLiteral("Pilih File DBF (*.dbf *.DBF)"));
    // A cancelled choice also clears the earlier file name, so proses will refuse until a file is
    // picked again. The other boxes keep their text.
    if (path.isEmpty()) {
        namaFile_->clear();
        info(state_, this, QStringLiteral("NAMA FILE HARUS DIPILIH"));
        return;
    }
    namaFile_->setText(path);
    const NameInfo n = parseExchangeName(path);
    kdJenis_->setText(QString::number(n.kind));
    db::Connection& c = state_.conn();
    // The file name gives just the codes, so the names of kind and SKPD are looked up for the user
    // to compare before importing.
    nmJenis_->setText(c.scalar(QStringLiteral("SELECT NMGAJI FROM JENISGAJI_TBL WHERE KDGAJI = ?k"), {{QStringLiteral("k"), n.kind}})
                          .toString()
                          .trimmed());
    // A file name without a valid date leaves this box empty.
    bulanTahun_->setText(n.date.isValid() ? QStringLiteral("%1 %2").arg(namabulan(n.date.month()).toUpper()).arg(n.date.year()) : QString());
    nmSkpd_->setPlainText(c.scalar(QStringLiteral("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), n.skpd}})
                              .toString()
                              .trimmed());
}

// The file is read completely before the question, so the user is told how many rows will come in.
// A read error or a refusal ends here, before importExchange is called.
void importgaji::proses() {
    if (namaFile_->text().isEmpty()) {
        info(state_, this, QStringLiteral("NAMA FILE HARUS DIPILIH"));
        return;
    }
    const ImportFile file = readExchangeFile(state_.conn(), namaFile_->text());
    if (!file.error.isEmpty()) {
        info(state_, this, file.error);
        return;
    }
    if (!state_.dialogs->question(this, importQuestion(file.rows.rowCount()), QStringLiteral("PERHATIAN"))) return;
    sibuk_->show();
    // importExchange calls back with the rows done and the total, shown for example as "Proses 40
    // / 200".
    const ImportResult r = importExchange(state_.conn(), file, [this](int done, int total) {
        sibuk_->setText(QStringLiteral("Proses %1 / %2").arg(done).arg(total));
        // The import holds the event loop, so a normal update would not be drawn until the end;
        // repaint draws the label at once.
        sibuk_->repaint();
    });
    sibuk_->hide();
    info(state_, this, r.message);
}

// ------------------------------------------------------------------ kirimdata

kirimdata::kirimdata(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("kirimdata"));
    setWindowTitle(QStringLiteral("Pengiriman Soft Copy Gaji ke Wemiro"));
    bulan_ = monthList(this, today.month() - 1);
    tahun_ = yearList(this, today, true);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    fillKinds(state_, jenis_, false);
    // Name and folder can be typed here, unlike in exportgaji. A name typed by hand lasts until
    // kind, month or year is chosen again.
    namaFile_ = box(QStringLiteral("namafile"), this);
    folder_ = box(QStringLiteral("folder"), this);
    pilihFolder_ = button(QStringLiteral("..."), QStringLiteral("pilihfolder"), this);
    proses_ = button(QStringLiteral("Proses"), QStringLiteral("proses"), this);
    keluar_ = button(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("File Name"), namaFile_);
    form->addRow(QStringLiteral("Place to Folder"), row({folder_, pilihFolder_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading(QStringLiteral("Pengiriman Soft Copy Gaji ke Wemiro"), this));
    main->addLayout(form);
    main->addLayout(row({proses_, keluar_}));
    // The name follows kind, month and year, so the file is named after the run it holds.
    connect(jenis_, &QComboBox::activated, this, [this] { renewName(); });
    // As with the kind, activated answers the user's choice alone, so presetting month and year in
    // the constructor asks for no name.
    connect(bulan_, &QComboBox::activated, this, [this] { renewName(); });
    connect(tahun_, &QComboBox::activated, this, [this] { renewName(); });
    connect(pilihFolder_, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(proses_, &QPushButton::clicked, this, [this] { proses(); });
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Waits until a kind is chosen, though the name itself is asked for by month and year only. An
// empty name means that the read failed: the user sees the reason and the box keeps its former
// text.
void kirimdata::renewName() {
    if (jenis_->currentIndex() < 0) return;
    QString error;
    const QString name = softCopyName(state_.conn(), bulan_->currentIndex() + 1, tahun_->currentText().toInt(), &error);
    if (name.isEmpty()) {
        info(state_, this, QStringLiteral("DATA SSBP TIDAK DAPAT DIBACA: %1").arg(error));
        return;
    }
    namaFile_->setText(name);
}

void kirimdata::pickFolder() {
    const QString dir = state_.dialogs->folderName(this, QStringLiteral("Place to Folder"), folder_->text());
    // A cancelled choice returns an empty text and keeps the folder already there.
    if (!dir.isEmpty()) folder_->setText(dir);
}

void kirimdata::proses() {
    // Passes the controls on as they stand; with no kind chosen the kind is 0.
    const FileResult r = writeSoftCopy(state_.conn(), jenis_->currentIndex() + 1, bulan_->currentIndex() + 1,
                                       tahun_->currentText().toInt(), folder_->text(), namaFile_->text());
    info(state_, this, r.message);
    // The detail is optional and follows the result in a second box, as a warning.
    if (!r.detail.isEmpty()) state_.dialogs->message(this, r.detail, QStringLiteral("INFO"), ui::Icon::Warning);
}

// ------------------------------------------------------------------ ambildata

loginambildata::loginambildata(QWidget* parent) : QDialog(parent) {
    // Collects an id and a password and checks neither. Whoever runs the dialog reads the two
    // boxes after it was accepted and does the login check.
    setObjectName(QStringLiteral("loginambildata"));
    setWindowTitle(QStringLiteral("Login"));
    user = box(QStringLiteral("userid"), this);
    user->setMaxLength(20);
    password = box(QStringLiteral("password"), this);
    password->setEchoMode(QLineEdit::Password);
    oke = button(QStringLiteral("Oke"), QStringLiteral("oke"), this);
    batal = button(QStringLiteral("Batal"), QStringLiteral("batal"), this);
    // Needed because button() turns auto-default off; with it, Enter in either box accepts the
    // login.
    oke->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Id"), user);
    form->addRow(QStringLiteral("Password"), password);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(row({oke, batal}));
    connect(oke, &QPushButton::clicked, this, &QDialog::accept);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
}

ambildata::ambildata(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("ambildata"));
    setWindowTitle(QStringLiteral("Download Data Gaji"));
    // No month or year is preset, so the run must be chosen on purpose. The kind and SKPD lists
    // are filled later, by koneksi, because they need the connection.
    bulan_ = monthList(this, -1);
    tahun_ = yearList(this, QDate::currentDate(), false);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    skpd_->setMaxVisibleItems(15);
    koneksi_ = button(QStringLiteral("Koneksi Database"), QStringLiteral("koneksi"), this);
    namaFile_ = box(QStringLiteral("namafile"), this);
    folder_ = box(QStringLiteral("folder"), this);
    pilihFolder_ = button(QStringLiteral("Folder"), QStringLiteral("pilihfolder"), this);
    excel_ = new QRadioButton(QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    dbf_ = new QRadioButton(QStringLiteral("DBF"), this);
    dbf_->setObjectName(QStringLiteral("dbf"));
    // One of the two formats has to be set from the start; download asks about DBF and takes
    // anything else as Excel.
    excel_->setChecked(true);
    download_ = button(QStringLiteral("Download"), QStringLiteral("download"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QString(), koneksi_);
    form->addRow(QStringLiteral("Berikan Nama File Hasil Download"), namaFile_);
    form->addRow(QStringLiteral("Simpan ke Dalam Folder"), row({folder_, pilihFolder_}));
    form->addRow(QStringLiteral("File Dalam bentuk"), row({excel_, dbf_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading(QStringLiteral("Download Data Gaji"), this));
    main->addLayout(form);
    main->addWidget(download_);
    connect(koneksi_, &QPushButton::clicked, this, [this] { koneksi(); });
    connect(pilihFolder_, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(download_, &QPushButton::clicked, this, [this] { download(); });
}

// Has to succeed before download will run. It chooses the database, asks for the login and then
// fills the lists for that user; leaving at either step keeps user_ and the lists as they were.
void ambildata::koneksi() {
    runSelectDb(state_, SelectDb::Inside, this);
    if (!state_.connected()) return;
    // The download shows payroll data: the user proves who he is as at login.
    // A wrong password asks again, with the id kept, until the login succeeds
    // or is cancelled.
    loginambildata login(this);
    QString id;
    // An empty id is refused without asking the database, with the same message as a wrong
    // password.
    for (;;) {
        if (state_.dialogs->exec(login) != QDialog::Accepted) return;
        id = login.user->text().trimmed();
        if (!id.isEmpty() && checkLogin(state_.conn(), id, login.password->text())) break;
        state_.dialogs->message(this, QStringLiteral("USER ID ATAU PASSWORD SALAH"), QStringLiteral("INFO"), ui::Icon::Warning);
        login.password->clear();
    }
    // Reached only through the break after an accepted login, so a filled user_ can stand for
    // being logged in.
    user_ = id;
    state_.muser = id;
    skpd_->clear();
    // This entry has to stay at position 0, where download looks for the choice of all SKPDs. The
    // SKPDs granted to the user follow it.
    skpd_->addItem(QStringLiteral("SELURUH SKPD"));
    const db::ResultSet rs = grantedSkpd(state_.conn(), user_);
    for (int r = 0; r < rs.rowCount(); ++r)
        skpd_->addItem(QStringLiteral("%1 %2").arg(rs.text(r, QStringLiteral("KDSKPD")), rs.text(r, QStringLiteral("NMSKPD")).trimmed()));
    // Takes back the automatic selection of the first entry, which would otherwise ask for all
    // SKPDs unnoticed.
    skpd_->setCurrentIndex(-1);
    fillKinds(state_, jenis_, true);
}

void ambildata::pickFolder() {
    const QString dir = state_.dialogs->folderName(this, QStringLiteral("Simpan ke Dalam Folder"), folder_->text());
    if (!dir.isEmpty()) folder_->setText(dir);
}

// Needs both a login and a live connection, since the connection may be gone after the login
// succeeded.
void ambildata::download() {
    if (!loggedIn() || !state_.connected()) {
        info(state_, this, QStringLiteral("KONEKSI DATABASE DAN LOGIN HARUS DILAKUKAN DAHULU"));
        return;
    }
    DownloadRequest req;
    // An unchosen list has index -1, so kind and month become 0, and the year is set to 0 as well.
    req.kind = jenis_->currentIndex() + 1;
    req.month = bulan_->currentIndex() + 1;
    req.year = tahun_->currentIndex() >= 0 ? tahun_->currentText().toInt() : 0;
    // Three cases by position: 0 asks for all SKPDs, a higher one for the SKPD in that entry, and
    // -1 gives neither, with allSkpd false and an empty code.
    req.allSkpd = skpd_->currentIndex() == 0;
    // The entry begins with its code, so "205 KECAMATAN" gives "205". This relies on codes of
    // three characters.
    req.skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    // The user goes along with the request, so downloadRun knows on whose behalf it runs.
    req.user = user_;
    req.folder = folder_->text();
    req.name = namaFile_->text();
    req.dbf = dbf_->isChecked();
    const FileResult r = downloadRun(state_.conn(), req);
    info(state_, this, r.message);
}

}  // namespace vendaro::treasury
