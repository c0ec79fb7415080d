#pragma once
// The screens that manage users, passwords and rights.
#include <QDialog>
#include <vector>

#include "access/rights.h"
#include "core/appstate.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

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
    AppState& state_;
    QTableWidget* users_;
    QLineEdit *id_, *name_;
    QListWidget* units_;
};

// The spending units of the user in cpemakai, ticked and saved together.
class Userhakakses : public QDialog {
    Q_OBJECT
public:
    explicit Userhakakses(AppState& state, QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }
    QCheckBox* allBox() const { return all_; }
    // The local list as the ticks show it.
    std::vector<UnitTick> ticks() const;
public slots:
    void simpan();

private:
    AppState& state_;
    QString user_;
    std::vector<UnitTick> list_;
    QTableWidget* grid_;
    QCheckBox* all_;
};

// The message shown when rights are asked for an id that no user has.
QString unknownUserText();

}  // namespace vendaro
