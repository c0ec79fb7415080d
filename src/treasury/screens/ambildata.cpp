/*
 * Lets a user who has logged in download a payroll run as an Excel or DBF file. koneksi has to
 * come first: it connects, checks the login, sets user_ and fills the lists of SKPDs and kinds.
 * download then turns the list positions and boxes into a DownloadRequest and shows the message
 * that comes back. A non-empty user_ is the sign of a completed login.
 */
#include "treasury/screens/ambildata.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "access/login.h"
#include "core/selectdb.h"
#include "treasury/exchange/softcopy.h"
#include "treasury/screens/exchangeparts.h"
#include "treasury/screens/loginambildata.h"

namespace vendaro::treasury {

ambildata::ambildata(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("ambildata"));
    setWindowTitle(QStringLiteral("Download Data Gaji"));
    // Month and year start with nothing chosen, so the user has to pick the run. The SKPD and kind
    // lists stay empty until koneksi fills them.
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

// Leaves early, with user_ and the lists untouched, when there is no connection or the login is
// cancelled.
void ambildata::koneksi() {
    runSelectDb(state_, SelectDb::Inside, this);
    if (!state_.connected()) return;
    // The download shows payroll data: the user proves who he is as at login.
    // A wrong password asks again, with the id kept, until the login succeeds
    // or is cancelled.
    loginambildata login(this);
    QString id;
    for (;;) {
        if (state_.dialogs->exec(login) != QDialog::Accepted) return;
        id = login.user->text().trimmed();
        if (!id.isEmpty() && checkLogin(state_.conn(), id, login.password->text())) break;
        state_.dialogs->message(this, QStringLiteral("USER ID ATAU PASSWORD SALAH"), QStringLiteral("INFO"), ui::Icon::Warning);
        login.password->clear();
    }
    // Set only after checkLogin accepted the id; from here on loggedIn() is true. muser shares the
    // id with the rest of the program.
    user_ = id;
    state_.muser = id;
    skpd_->clear();
    // Must stay the first entry, because download takes position 0 to mean all SKPDs.
    skpd_->addItem(QStringLiteral("SELURUH SKPD"));
    const db::ResultSet rs = grantedSkpd(state_.conn(), user_);
    for (int r = 0; r < rs.rowCount(); ++r)
        skpd_->addItem(QStringLiteral("%1 %2").arg(rs.text(r, QStringLiteral("KDSKPD")), rs.text(r, QStringLiteral("NMSKPD")).trimmed()));
    // Nothing is preselected, so downloading all SKPDs takes a deliberate choice.
    skpd_->setCurrentIndex(-1);
    fillKinds(state_, jenis_, true);
}

void ambildata::pickFolder() {
    const QString dir = state_.dialogs->folderName(this, QStringLiteral("Simpan ke Dalam Folder"), folder_->text());
    if (!dir.isEmpty()) folder_->setText(dir);
}

void ambildata::download() {
    if (!loggedIn() || !state_.connected()) {
        info(state_, this, QStringLiteral("KONEKSI DATABASE DAN LOGIN HARUS DILAKUKAN DAHULU"));
        return;
    }
    DownloadRequest req;
    // Positions count from 0 and the request from 1; an unchosen list is at -1 and gives 0.
    req.kind = jenis_->currentIndex() + 1;
    req.month = bulan_->currentIndex() + 1;
    req.year = tahun_->currentIndex() >= 0 ? tahun_->currentText().toInt() : 0;
    // Position 0 asks for all SKPDs. A later entry such as "101 DINAS" gives the code "101", its
    // first three characters, so the entries must keep beginning with the code. With nothing
    // chosen, allSkpd is false and skpd is empty.
    req.allSkpd = skpd_->currentIndex() == 0;
    req.skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    req.user = user_;
    req.folder = folder_->text();
    req.name = namaFile_->text();
    req.dbf = dbf_->isChecked();
    const FileResult r = downloadRun(state_.conn(), req);
    info(state_, this, r.message);
}

}  // namespace vendaro::treasury
