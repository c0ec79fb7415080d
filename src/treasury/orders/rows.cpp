/*
 * Helpers for building the order dialogs: making buttons, turning the selection boxes into a run
 * or a refusal message, and filling the SKPD list.
 */
#include "treasury/orders/rows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/datearith.h"
#include "core/runkind.h"
#include "recaps/screens/recapscreen.h"
#include "recaps/screens/screenparts.h"
#include "treasury/orders/orders.h"

namespace vendaro::treasury {

QPushButton* pushButton(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Inside a QDialog a button is auto-default, so Enter in a text box could press it.
    b->setAutoDefault(false);
    return b;
}

QString runFrom(QComboBox* jenis, QComboBox* bulan, QComboBox* tahun, QLineEdit* planned, recaps::Run* run,
                const QString& plannedCaption) {
    const int year = tahun->currentIndex() < 0 ? 0 : tahun->currentText().toInt();
    const int kind = jenis->currentIndex() + 1;
    const BoxDate typed = readBoxDate(planned->text());
    // A bad date stops only kinds that use a planned date; runRefusal is then skipped, so kind and
    // an empty date are set here.
    if (plannedKind(kind) && typed.invalid()) {
        run->kind = kind;
        run->date = {};
        return invalidDateText(plannedCaption, planned->text());
    }
    // Index 0 is month 1; no selection (-1) gives 0, none.
    return runRefusal(kind, bulan->currentIndex() + 1, year, typed.date, run);
}

void fillSkpd(AppState& s, QComboBox* box, bool parentsOnly) {
    // With parentsOnly, codes listed as SUBSKPD in UPT drop out.
    recaps::fillSkpdList(s, box,
                         parentsOnly ? QStringLiteral("SELECT v.KDSKPD, v.NMSKPD FROM VWSKPD v WHERE NOT EXISTS "
                                                      "(SELECT 1 FROM UPT u WHERE u.SUBSKPD = v.KDSKPD) ORDER BY v.KDSKPD")
                                     : QString());
}

}  // namespace vendaro::treasury
