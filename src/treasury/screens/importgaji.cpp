/*
 * Takes in an exchange file from an SKPD in two steps. pickFile stores the path and shows the
 * kind, period and SKPD that the file name stands for; proses then reads the file, asks for
 * confirmation and merges the rows. The two steps share only the path in namaFile_, so the
 * descriptive boxes are for the user to check and are not passed to the import.
 */
#include "treasury/screens/importgaji.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/wording.h"
#include "treasury/exchange/exchange.h"
#include "treasury/screens/exchangeparts.h"

namespace vendaro::treasury {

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
    // Leaves room for about three lines of text, so a long SKPD name can wrap.
    nmSkpd_->setMaximumHeight(fontMetrics().height() * 3);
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

void importgaji::pickFile() {
    const QString path = state_.dialogs->openFileName(this, QStringLiteral("Penerimaan Data Gaji SKPD"), QString(),
                                                      QStringLiteral("Pilih File DBF (*.dbf *.DBF)"));
    if (path.isEmpty()) {
        // A cancelled choice also drops the earlier path, so proses refuses to run until a file is
        // picked again. The descriptive boxes keep their old text.
        namaFile_->clear();
        info(state_, this, QStringLiteral("NAMA FILE HARUS DIPILIH"));
        return;
    }
    namaFile_->setText(path);
    // These details come from the name alone; the content is not opened until proses.
    const NameInfo n = parseExchangeName(path);
    kdJenis_->setText(QString::number(n.kind));
    db::Connection& c = state_.conn();
    // The kind and SKPD codes are bound as parameter k, not pasted into the SQL. A null result
    // turns into empty text, and trimming removes padding around the stored name.
    nmJenis_->setText(c.scalar(QStringLiteral("SELECT NMGAJI FROM JENISGAJI_TBL WHERE KDGAJI = ?k"), {{QStringLiteral("k"), n.kind}})
                          .toString()
                          .trimmed());
    bulanTahun_->setText(n.date.isValid() ? QStringLiteral("%1 %2").arg(namabulan(n.date.month()).toUpper()).arg(n.date.year()) : QString());
    nmSkpd_->setPlainText(c.scalar(QStringLiteral("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), n.skpd}})
                              .toString()
                              .trimmed());
}

void importgaji::proses() {
    if (namaFile_->text().isEmpty()) {
        info(state_, this, QStringLiteral("NAMA FILE HARUS DIPILIH"));
        return;
    }
    // Reading comes before the question because the question states the number of rows found. An
    // unreadable file therefore ends here, before importExchange is called.
    const ImportFile file = readExchangeFile(state_.conn(), namaFile_->text());
    if (!file.error.isEmpty()) {
        info(state_, this, file.error);
        return;
    }
    if (!state_.dialogs->question(this, importQuestion(file.rows.rowCount()), QStringLiteral("PERHATIAN"))) return;
    sibuk_->show();
    // The import runs inside this click handler, so the event loop does not get to paint the
    // label. repaint draws at once, where update would only queue the work; after 3 of 40 the user
    // sees "Proses 3 / 40".
    const ImportResult r = importExchange(state_.conn(), file, [this](int done, int total) {
        sibuk_->setText(QStringLiteral("Proses %1 / %2").arg(done).arg(total));
        sibuk_->repaint();
    });
    sibuk_->hide();
    info(state_, this, r.message);
}

}  // namespace vendaro::treasury
