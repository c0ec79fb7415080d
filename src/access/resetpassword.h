#pragma once
#include <QDialog>

#include "core/appstate.h"

namespace vendaro {

class UserPanel;

// A user's password set back to the user id.
class Resetpassword : public QDialog {
    Q_OBJECT
public:
    explicit Resetpassword(AppState& state, QWidget* parent = nullptr);
    UserPanel* panel() const { return panel_; }
public slots:
    void reset();

private:
    void openingState();
    AppState& state_;
    UserPanel* panel_;
};

}  // namespace vendaro
