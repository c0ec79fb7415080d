/*
 * Declares a dialog that pairs the user list with the units of the user clicked; changing those
 * units is handed to another screen through the shared state.
 */
#pragma once
#include <QDialog>

#include "core/appstate.h"

class QLineEdit;
class QListWidget;
class QTableWidget;

namespace vendaro {

// Which spending units each user handles.
class Tugaskerja : public QDialog {
    Q_OBJECT
public:
    explicit Tugaskerja(AppState& state, QWidget* parent = nullptr);
    QTableWidget* users() const { return users_; }
    QListWidget* units() const { return units_; }
public slots:
    void userClicked(int row);
    void setTugasKerja();

private:
    void reloadUsers();
    // Held by reference, so the state must outlive the dialog.
    AppState& state_;
    QTableWidget* users_;
    QLineEdit *id_, *name_;
    QListWidget* units_;
};

}  // namespace vendaro
