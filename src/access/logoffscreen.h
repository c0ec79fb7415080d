#pragma once
// The log-off chooser the login screen opens.
#include <QDialog>

#include "core/appstate.h"

namespace vendaro {

// The log-off chooser: keluar becomes "1" (Ganti User) or "2" (Keluar), or stays.
class Logoffscreen : public QDialog {
    Q_OBJECT
public:
    explicit Logoffscreen(AppState& state, QWidget* parent = nullptr);
};

}  // namespace vendaro
