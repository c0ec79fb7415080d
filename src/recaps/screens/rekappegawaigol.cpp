/*
 * Counts employees per grade for a month, over the whole or for one SKPD, and shows, prints or
 * exports the result. The choice of an SKPD travels through the shared state: pickSkpd() opens the
 * picker, and cetak() later reads the code and name from there. For a spreadsheet, cetak() builds
 * a separate copy with capital headings; other outputs go through deliver().
 */
#include "recaps/screens/rekappegawaigol.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/screens.h"
#include "core/spreadsheet.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

rekappegawaigol::rekappegawaigol(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("rekappegawaigol"), QStringLiteral("Rincian Jumlah Pegawai Per Golongan"), parent) {
    // Month and year lists are made directly instead of through buildRunControls(), because this
    // recap needs no kind of run or planned date.
    bulan_ = monthList(true);
    tahun_ = yearList(true);
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    exclusive(this, {seluruh_, perSkpd_});
    seluruh_->setChecked(true);
    // clicked is emitted even when the button is already checked, so a second click opens the
    // picker again to choose another SKPD.
    connect(perSkpd_, &QRadioButton::clicked, this, &rekappegawaigol::pickSkpd);
    outputOptions(preview_, printer_, excel_, QStringLiteral("Printer"), true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &rekappegawaigol::cetak);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kondisi Bulan/Tahun"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QString(), rowWidget(this, {seluruh_, perSkpd_}));
    form->addRow(QString(), rowWidget(this, {excel_, preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("REKAPITULASI JUMLAH PEGAWAI ")));
    v->addWidget(heading(this, QStringLiteral("RINCIAN PER GOLONGAN DAN JABATAN")));
    v->addLayout(form);
    v->addWidget(cetak);
}

void rekappegawaigol::pickSkpd() { state_.screens->open(QStringLiteral("tvwskpd2"), state_, this); }

void rekappegawaigol::cetak() {
    if (bulan_->currentIndex() < 0 || tahun_->currentIndex() < 0) return info(QStringLiteral("Bulan Tahun gaji harus diisi"));
    // The recap works on the first of the month: index 0 with 2024 gives 1 January 2024. The check
    // above keeps an index of -1 from becoming month 0.
    const QDate month(tahun_->currentText().toInt(), bulan_->currentIndex() + 1, 1);
    const bool one = perSkpd_->isChecked();
    if (one && state_.MKDSKPD.trimmed().isEmpty()) return info(QStringLiteral("SKPD BELUM DIPILIH"));
    // A name from an earlier pick must not appear on a recap over the whole, so it is blanked
    // before being passed on.
    if (!one) state_.MNMSKPD = QStringLiteral(" ");
    const Recap r = rekapPegawaiGol(state_.conn(), month, one ? state_.MKDSKPD.trimmed() : QString(), state_.MNMSKPD);
    if (!readable(r)) return;
    state_.cursors[QStringLiteral("PMD")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    if (excel_->isChecked()) {
        // Column names in capitals on the first row.
        QStringList upper;
        for (const QString& c : r.rows.columns()) upper << c.toUpper();
        // Only the headings differ in this copy; the rows keep their column order. last_ and the
        // cursor get the recap with its own column names, so lookups by those names still work.
        db::ResultSet sheet(upper);
        for (int i = 0; i < r.rows.rowCount(); ++i) sheet.appendRow(r.rows.row(i));
        last_ = r;
        state_.cursors[r.cursor] = r.rows;
        testexcel(state_, sheet, this);
        return;
    }
    deliver(r, printer_->isChecked(), false, false);
}

}  // namespace vendaro::recaps
