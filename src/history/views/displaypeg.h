#pragma once
// displaypeg: the read-only view of the bio data.
#include "core/appstate.h"
#include "history/views/fullview.h"

class QComboBox;
class QRadioButton;

namespace vendaro::history {

class DisplayPeg : public FullView {
    Q_OBJECT
public:
    DisplayPeg(AppState& state, QWidget* parent = nullptr);
    QRadioButton* sexOption(int kdjenkel) const;
    QComboBox* religionList() const { return agama_; }

private:
    QRadioButton *male_ = nullptr, *female_ = nullptr;
    QComboBox* agama_ = nullptr;
};

}  // namespace vendaro::history
