#pragma once
// The user list the login screen opens.
#include <QDialog>

#include "core/appstate.h"

class QListWidget;

namespace vendaro {

// The user list of the login screen: hands the chosen id back, or nothing.
class Listuser : public QDialog {
    Q_OBJECT
public:
    Listuser(const QStringList& ids, QWidget* parent = nullptr);
    const QString& chosen() const { return chosen_; }
public slots:
    void pilih();

private:
    QListWidget* list_;
    QString chosen_;
};

}  // namespace vendaro
