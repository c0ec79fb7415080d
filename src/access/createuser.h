/*
 * A modal dialog for adding, changing and deleting users: one UserPanel holds the input and the
 * three slots act on it.
 */
#pragma once
#include <QDialog>

#include "core/appstate.h"

namespace vendaro {

class UserPanel;

// Users and their role flags.
class Createuser : public QDialog {
    Q_OBJECT
public:
    explicit Createuser(AppState& state, QWidget* parent = nullptr);
    UserPanel* panel() const { return panel_; }
public slots:
    void tambah();
    void simpan();
    void hapus();

private:
    void openingState();
    AppState& state_;
    UserPanel* panel_;
};

}  // namespace vendaro
