/*
 * Fills the month and year lists and reads them back as a date, the month from its list position
 * and the year from its text.
 */
#include "payroll/screens/monthyear.h"

#include <QComboBox>

#include "core/wording.h"

namespace vendaro::payroll {

void fillMonthList(QComboBox* box, const QDate& today) {
    box->clear();
    box->addItems(monthNames());
    box->setCurrentIndex(today.month() - 1);
}

void fillYearList(QComboBox* box, const QDate& today) {
    box->clear();
    for (int y = 2005; y <= today.year() + 5; ++y) box->addItem(QString::number(y));
    box->setCurrentIndex(box->findText(QString::number(std::max(today.year(), 2006))));
}

QDate chosenMonth(const QComboBox* months, const QComboBox* years) {
    // Position -1 means nothing is chosen; the null date reports that.
    if (months->currentIndex() < 0 || years->currentIndex() < 0) return {};
    return QDate(years->currentText().toInt(), months->currentIndex() + 1, 1);
}

}  // namespace vendaro::payroll
