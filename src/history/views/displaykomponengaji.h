#pragma once
// displaykomponengaji: the read-only view of the pay part, with the pay simulation.
#include <QMap>

#include "core/appstate.h"
#include "history/views/fullview.h"

class QComboBox;
class QRadioButton;

namespace vendaro {
class ClickLabel;
}

namespace vendaro::history {

class DisplayKomponenGaji : public FullView {
    Q_OBJECT
public:
    DisplayKomponenGaji(AppState& state, QWidget* parent = nullptr);
    ClickLabel* simulationLink() const { return simulation_; }
    QComboBox* list(const QString& name) const;
    QRadioButton* riceOption(int kdberas) const;
    // Opens the pay simulation for the employee shown, at the first day of this month.
    void openSimulation();

private:
    QString nip_;
    ClickLabel* simulation_ = nullptr;
    QMap<QString, QComboBox*> lists_;
    QRadioButton *rice_ = nullptr, *money_ = nullptr;
};

}  // namespace vendaro::history
