#pragma once
// displaydatakeluarga: the read-only view of the family members.
#include "core/appstate.h"
#include "history/views/fullview.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QTableWidget;

namespace vendaro::history {

class DisplayDataKeluarga : public FullView {
    Q_OBJECT
public:
    DisplayDataKeluarga(AppState& state, QWidget* parent = nullptr);
    QTableWidget* memberList() const { return list_; }
    QComboBox* sexList() const { return sex_; }
    QRadioButton* statusOption(int kdtunjang) const;
    // Shows the member of the list line.
    void pickMember(int row);

private:
    QTableWidget* list_ = nullptr;
    QComboBox* sex_ = nullptr;
    QList<QRadioButton*> status_;
    QButtonGroup* statusGroup_ = nullptr;
};

}  // namespace vendaro::history
