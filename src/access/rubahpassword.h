#pragma once
#include <QDialog>

#include "core/appstate.h"

class QLineEdit;

namespace vendaro {

// The password change of a user who knows the current password.
class Rubahpassword : public QDialog {
    Q_OBJECT
public:
    explicit Rubahpassword(AppState& state, QWidget* parent = nullptr);
public slots:
    void oke();

private:
    AppState& state_;
    QLineEdit *id_, *old_, *new_, *confirm_;
};

}  // namespace vendaro
