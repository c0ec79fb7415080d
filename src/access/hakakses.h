#pragma once
// hakakses: the rights on functions of one user, with the user picker it opens.
#include <QDialog>
#include <vector>

#include "core/appstate.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace vendaro {

// The rights on functions of one user, one tick box per access code.
class Hakakses : public QDialog {
    Q_OBJECT
public:
    explicit Hakakses(AppState& state, QWidget* parent = nullptr);
    QCheckBox* box(const QString& code) const;
    QLineEdit* idBox() const { return id_; }
    QLineEdit* nameBox() const { return name_; }
public slots:
    void cariUser();

private:
    void tick(QCheckBox* box, const QString& code, bool checked);
    AppState& state_;
    QLineEdit *id_, *name_;
    std::vector<std::pair<QString, QCheckBox*>> boxes_;
};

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
