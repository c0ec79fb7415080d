#pragma once
// display_historis_pendidikan: the read-only view of the education history, the
// guest's twin of its editor: read through a read-only handle, no path that stores.
#include "history/historyform.h"

class QComboBox;

namespace vendaro::history {

// The education history.
class DisplayHistorisPendidikan : public HistoryForm {
    Q_OBJECT
public:
    DisplayHistorisPendidikan(AppState& state, QWidget* parent = nullptr);
    QComboBox* kindList() const { return kind_; }

protected:
    void rowPicked(int r) override;

private:
    QComboBox* kind_ = nullptr;
};

}  // namespace vendaro::history
