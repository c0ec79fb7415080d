#include "treasury/orders/rows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "recaps/screens/recapscreen.h"
#include "recaps/screens/screenparts.h"
#include "treasury/orders/orders.h"

namespace vendaro::treasury {

QPushButton* pushButton(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString runFrom(QComboBox* jenis, QComboBox* bulan, QComboBox* tahun, QLineEdit* planned, recaps::Run* run) {
    const int year = tahun->currentIndex() < 0 ? 0 : tahun->currentText().toInt();
    return runRefusal(jenis->currentIndex() + 1, bulan->currentIndex() + 1, year, recaps::RecapScreen::boxDate(planned->text()), run);
}

void fillSkpd(AppState& s, QComboBox* box, bool parentsOnly) {
    recaps::fillSkpdList(s, box,
                         parentsOnly ? QStringLiteral("SELECT v.KDSKPD, v.NMSKPD FROM VWSKPD v WHERE NOT EXISTS "
                                                      "(SELECT 1 FROM UPT u WHERE u.SUBSKPD = v.KDSKPD) ORDER BY v.KDSKPD")
                                     : QString());
}

}  // namespace vendaro::treasury
