#pragma once
// display_historis_gapok: the read-only view of the rank and basic salary history,
// the guest's twin of its editor: read through a read-only handle, no path that stores.
#include "history/historyform.h"

namespace vendaro::history {

// The rank and base-salary history.
class DisplayHistorisGapok : public HistoryForm {
    Q_OBJECT
public:
    DisplayHistorisGapok(AppState& state, QWidget* parent = nullptr);

protected:
    void rowPicked(int r) override;
};

}  // namespace vendaro::history
