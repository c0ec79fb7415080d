#pragma once
// The login that ambildata asks for before it connects.
#include <QDialog>

#include "core/appstate.h"

class QLineEdit;
class QPushButton;

namespace vendaro::treasury {

// The user id and password asked after "Koneksi Database" of ambildata.
class loginambildata : public QDialog {
    Q_OBJECT
public:
    explicit loginambildata(QWidget* parent = nullptr);
    QLineEdit *user, *password;
    QPushButton *oke, *batal;
};

}  // namespace vendaro::treasury
