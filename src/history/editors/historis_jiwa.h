#pragma once
// historis_jiwa: the history of marital status and the spouses and children
// counted for the family allowance.
#include "history/editors/historyeditor.h"

class QCheckBox;
class QComboBox;

namespace vendaro::history {

class HistorisJiwa : public DatedEditor {
    Q_OBJECT
public:
    HistorisJiwa(AppState& state, QWidget* parent = nullptr);
    void save() override;
    void clearBoxes() override;

    QComboBox* statusList() const { return status_; }
    QComboBox* spouseList() const { return spouses_; }
    QComboBox* childList() const { return children_; }
    QCheckBox* fromFamily() const { return fromFamily_; }

protected:
    void rowPicked(int r) override;

private:
    void fillStatuses();
    void countFromFamily();
    QComboBox *status_ = nullptr, *spouses_ = nullptr, *children_ = nullptr;
    QCheckBox* fromFamily_ = nullptr;
};

}  // namespace vendaro::history
