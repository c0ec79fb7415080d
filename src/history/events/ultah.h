#pragma once
// ultah, "HBD": employees whose birthday falls on the chosen day, with their age.
#include <QDialog>

#include "core/appstate.h"

class QLineEdit;
class QListWidget;

namespace vendaro::history {

class ultah : public QDialog {
    Q_OBJECT
public:
    explicit ultah(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void pickDate();
    QStringList lines() const;

private:
    void form();

    AppState& state_;
    QLineEdit* tanggal_;
    QListWidget* list_;
};

}  // namespace vendaro::history
