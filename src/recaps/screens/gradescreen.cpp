/*
 * Provides what the recap screens derived from GradeScreen share: the run controls, the check of
 * the run, and the gate for a recap that could not be read. A screen calls buildRunControls first,
 * places the controls with runRows or its own form, and in its print method calls gradeRun before
 * the query and readable after it.
 */
#include "recaps/screens/gradescreen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datearith.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

QString GradeScreen::gradeRun(Run* run) const {
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, run);
    if (check.isEmpty()) return {};
    // A planned date that is no date keeps the message naming the box.
    if (plannedKind(run->kind) && readBoxDate(tglRencana_->text()).invalid()) return check;
    // As the payment orders check it: the month and year first, then the kind.
    if (run->kind < 1)
        return bulan_->currentIndex() < 0 || tahun_->currentIndex() < 0 ? QStringLiteral("Bulan Tahun gaji harus diisi")
                                                                         : QStringLiteral("Jenis gaji harus diisi");
    if (plannedKind(run->kind)) return QStringLiteral("Tgl rencana bayar harus diisi");
    return QStringLiteral("Bulan Tahun gaji harus diisi");
}

void GradeScreen::buildRunControls(bool todayMonth, bool todayYear, bool firstKind, bool hidePlanned) {
    bulan_ = monthList(todayMonth);
    tahun_ = yearList(todayYear);
    // No year is chosen at the start unless the caller wants the current one; index -1 is what
    // gradeRun tests for.
    if (!todayYear) tahun_->setCurrentIndex(-1);
    jenis_ = kindList(true, firstKind);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    kalender_ = calendarButton(tglRencana_, false, jenis_);
    rencanaRow_ = rowWidget(this, {tglRencana_, kalender_});
    rencanaLabel_ = new QLabel(QStringLiteral("Tgl Rencana Bayar"), this);
    if (hidePlanned) {
        rencanaRow_->setVisible(false);
        rencanaLabel_->setVisible(false);
    }
    // The kind is the index plus one: index 3 is kind 4 and shows the row, index 0 is kind 1 and
    // hides it.
    connect(jenis_, &QComboBox::currentIndexChanged, this, [this](int i) {
        rencanaRow_->setVisible(plannedKind(i + 1));
        rencanaLabel_->setVisible(plannedKind(i + 1));
    });
}

QWidget* GradeScreen::runRows(QFormLayout* form, const QString& monthCaption, const QString& kindCaption, const QString& plannedCaption) {
    form->addRow(monthCaption, rowWidget(this, {bulan_, tahun_}));
    form->addRow(kindCaption, jenis_);
    rencanaLabel_->setText(plannedCaption);
    form->addRow(rencanaLabel_, rencanaRow_);
    return rencanaRow_;
}

bool GradeScreen::readable(const Recap& r) {
    if (r.ok()) return true;
    // Keeps the failed recap, error included, as the last result.
    last_ = r;
    info(QStringLiteral("DATA GAGAL DIBACA: %1").arg(r.error));
    return false;
}

void GradeScreen::fillSatkerList(QComboBox* satker, const QString& skpd) {
    satker->clear();
    // This entry has no item data, so its code reads as an empty string. It stands alone when no
    // SKPD is given or there is no connection.
    satker->addItem(QStringLiteral("-- Seluruh Satker"));
    if (!skpd.isEmpty() && state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM VWSATKER WHERE KDSKPD = ?k"), {{QStringLiteral("k"), skpd}});
        for (int r = 0; r < rs.rowCount(); ++r)
            satker->addItem(rs.text(r, QStringLiteral("KDSATKER")).trimmed() + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSATKER")).trimmed(),
                            rs.text(r, QStringLiteral("KDSATKER")).trimmed());
    }
    satker->setCurrentIndex(0);
}

}  // namespace vendaro::recaps
