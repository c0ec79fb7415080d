#pragma once
// The user picker that hakakses opens.
#include <QDialog>

#include "core/appstate.h"

class QTableWidget;

namespace vendaro {

// The user picker of the rights screen: answers cuser and cnamauser when a user is picked.
class Daftaruser : public QDialog {
    Q_OBJECT
public:
    Daftaruser(AppState& state, QString& cuser, QString& cnamauser, QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }
public slots:
    void pilih();

private:
    QString& cuser_;
    QString& cnamauser_;
    QTableWidget* grid_;
};

}  // namespace vendaro
