#pragma once
// The pay simulation screen: the monthly pay of one employee on one salary
// date, shown in read-only boxes; nothing is stored.
#include <QDialog>
#include <QLineEdit>
#include <QMap>

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

class FormSimulasiGaji : public QDialog {
    Q_OBJECT
public:
    // Computes on opening, for state.MNIP and state.MTGLGAJI.
    FormSimulasiGaji(AppState& state, QWidget* parent = nullptr);
    // The box under a label, by the label's text ("Gaji Pokok", "Pkt/Gol", ...);
    // a label with a code and a name has the name box under label + " nama".
    QLineEdit* box(const QString& label) const { return boxes_.value(label); }

private:
    QLineEdit* addBox(const QString& key, QWidget* parent);
    QMap<QString, QLineEdit*> boxes_;
};

}  // namespace vendaro::payroll
