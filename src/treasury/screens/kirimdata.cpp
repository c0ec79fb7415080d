/*
 * Writes the soft copy of a run, chosen by kind, month and year, to a folder. Choosing an entry in
 * one of the three lists makes renewName propose a file name, which needs the database; proses
 * then passes the selection, folder and name to writeSoftCopy and shows its result. The dialog
 * stays open afterwards, so another run can follow.
 */
#include "treasury/screens/kirimdata.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "treasury/exchange/softcopy.h"
#include "treasury/screens/exchangeparts.h"

namespace vendaro::treasury {

kirimdata::kirimdata(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("kirimdata"));
    setWindowTitle(QStringLiteral("Pengiriman Soft Copy Gaji ke Wemiro"));
    bulan_ = monthList(this, today.month() - 1);
    tahun_ = yearList(this, today, true);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    fillKinds(state_, jenis_, false);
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
    connect(bulan_, &QComboBox::activated, this, [this] { renewName(); });
    connect(tahun_, &QComboBox::activated, this, [this] { renewName(); });
    connect(pilihFolder_, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(proses_, &QPushButton::clicked, this, [this] { proses(); });
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);
}

void kirimdata::renewName() {
    // No name is proposed while no kind is selected. The kind is only a condition here: the name
    // itself is asked for by month and year.
    if (jenis_->currentIndex() < 0) return;
    QString error;
    const QString name = softCopyName(state_.conn(), bulan_->currentIndex() + 1, tahun_->currentText().toInt(), &error);
    // An empty name signals failure, with the reason in error. The box then keeps its previous
    // name; on success its content is replaced.
    if (name.isEmpty()) {
        info(state_, this, QStringLiteral("DATA SSBP TIDAK DAPAT DIBACA: %1").arg(error));
        return;
    }
    namaFile_->setText(name);
}

void kirimdata::pickFolder() {
    const QString dir = state_.dialogs->folderName(this, QStringLiteral("Place to Folder"), folder_->text());
    // Cancelling keeps the folder already entered.
    if (!dir.isEmpty()) folder_->setText(dir);
}

void kirimdata::proses() {
    // Kind and month are list positions plus 1, so entry 0 of the months is sent as 1. The input
    // is not checked here; writeSoftCopy reports the outcome in its result.
    const FileResult r = writeSoftCopy(state_.conn(), jenis_->currentIndex() + 1, bulan_->currentIndex() + 1,
                                       tahun_->currentText().toInt(), folder_->text(), namaFile_->text());
    info(state_, this, r.message);
    // The detail is optional and follows as a second message with a warning icon, after the main
    // one is closed.
    if (!r.detail.isEmpty()) state_.dialogs->message(this, r.detail, QStringLiteral("INFO"), ui::Icon::Warning);
}

}  // namespace vendaro::treasury
