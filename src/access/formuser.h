#pragma once
#include <QDialog>

#include "core/appstate.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace vendaro {

// The older user forms formuser and formuser1 ("Data User").
class Formuser : public QDialog {
    Q_OBJECT
public:
    Formuser(AppState& state, const QString& name, QWidget* parent = nullptr);
public slots:
    void simpan();
    void seleksiSkpd();

private:
    AppState& state_;
    QLineEdit *id_, *password_, *again_;
    QCheckBox* aktif_;
    QListWidget* level_;
};

}  // namespace vendaro
