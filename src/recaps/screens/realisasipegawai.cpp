/*
 * Builds a dialog that prints one of eight regional forms over a span of months, and runs the
 * chosen form on Cetak. The constructor numbers the form buttons from 1, and cetak passes the
 * checked number with two first-of-month dates to regionalForm. The result then sets a few shared
 * globals and goes to deliver, except that an empty result is handled here, because Excel may
 * still open it.
 */
#include "recaps/screens/realisasipegawai.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/spreadsheet.h"
#include "recaps/regionalforms.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

realisasipegawai::realisasipegawai(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("realisasipegawai"), QStringLiteral("Rincian dan Realisasi Pembayaran Gaji Pegawai"), parent) {
    bulan1_ = monthList(false);
    tahun1_ = yearList(false);
    bulan2_ = monthList(false);
    // monthList names its list "bulan", so the second one is renamed to keep the two apart in a
    // lookup by object name; the second year list likewise.
    bulan2_->setObjectName(QStringLiteral("bulan2"));
    tahun2_ = yearList(false);
    tahun2_->setObjectName(QStringLiteral("tahun2"));
    const QStringList captions = {
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk (Form.1)"),
        QStringLiteral("Komposisi Jumlah Pegawai Negeri Sipil Daerah (Form.2/a)"),
        QStringLiteral("Komposisi Jumlah Guru PNSD (Form 2/b)"),
        QStringLiteral("Komposisi Jumlah Tenaga Fungsional Kesehatan (Form 2/c)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan I (Form.3)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan II (Form.4)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan Iii (Form.5)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan IV (Form.6)")};
    forms_ = new QButtonGroup(this);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dari"), rowWidget(this, {bulan1_, tahun1_}));
    form->addRow(QStringLiteral("Sampai dengan"), rowWidget(this, {bulan2_, tahun2_}));
    v->addLayout(form);
    for (int i = 0; i < captions.size(); ++i) {
        QRadioButton* b = option(captions[i], QStringLiteral("form%1").arg(i + 1));
        // Ids start at 1 so that checkedId() is the form number itself: i = 0 gives the button
        // "form1" and id 1.
        forms_->addButton(b, i + 1);
        v->addWidget(b);
    }
    // With no button checked, checkedId() would be -1, which is no form.
    forms_->button(1)->setChecked(true);
    outputOptions(preview_, printer_, excel_, QStringLiteral("Printer"), true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &realisasipegawai::cetak);
    v->addWidget(rowWidget(this, {excel_, preview_, printer_}));
    v->addWidget(cetak);
    if (state_.connected()) state_.cursors[QStringLiteral("PMD")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
}

void realisasipegawai::cetak() {
    for (QComboBox* b : {bulan1_, tahun1_, bulan2_, tahun2_})
        if (b->currentIndex() < 0) return info(QStringLiteral("Bulan Tahun gaji harus diisi"));
    // The lists count from 0 and months from 1: index 2 with 2024 gives 1 March 2024. Both ends
    // are first days, so to names its month, not the month's last day.
    const QDate from(tahun1_->currentText().toInt(), bulan1_->currentIndex() + 1, 1);
    const QDate to(tahun2_->currentText().toInt(), bulan2_->currentIndex() + 1, 1);
    const Recap r = regionalForm(state_.conn(), forms_->checkedId(), from, to);
    if (r.error == QLatin1String("DATA PEMDA BELUM DIISI")) return info(r.error);
    if (!readable(r)) return;
    // A name the result lacks is skipped, and its global keeps the former value.
    for (const char* g : {"MTGLGAJI1", "MTGLGAJI2", "MKDGOL", "MGOL", "MFORM"})
        if (r.variables.count(QLatin1String(g))) {
            const report::Value& v = r.variables.at(QLatin1String(g));
            state_.globals[QLatin1String(g)] = v.date.isValid() ? QVariant(v.date) : QVariant(v.str);
        }
    // deliver would stop at an empty result, so last_ is set here and the choice between
    // spreadsheet and message is made before it.
    if (r.rows.isEmpty()) {
        // A form without a run in the range prints no rows; the spreadsheet holds the names.
        last_ = r;
        if (excel_->isChecked()) testexcel(state_, r.rows, this);
        else info(QStringLiteral("DATA GAJI TIDAK ADA"));
        return;
    }
    deliver(r, printer_->isChecked(), excel_->isChecked(), false);
}

}  // namespace vendaro::recaps
