#pragma once
// The two older login dialogs: formlogin (menu-tree window) and login (tile
// hub). Both check the user through olderLogin and close on success.
#include <QDialog>
#include <functional>

#include "access/older/olderlogin.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vendaro::access::older {

class LoginBox : public QDialog {
    Q_OBJECT
public:
    LoginBox(AppState& state, LoginDialog kind, QWidget* parent = nullptr);

    // How the login opens its connection (default: the "pelmar" data source).
    void setConnector(Connector c) { connector_ = std::move(c); }
    // The migrations after a successful login (default: the schema migrations).
    void setMigrator(Migrator m) { migrator_ = std::move(m); }
    // Asked after every refused login; true closes the dialog at once (the
    // calling window has counted too many failures).
    void setFailureHandler(std::function<bool()> f) { onFailure_ = std::move(f); }
    // Refused logins since the dialog opened.
    int refusals() const { return refusals_; }

    QLineEdit* userBox() const { return user_; }
    QLineEdit* passwordBox() const { return password_; }
    QPushButton* loginButton() const { return login_; }
    QPushButton* keluarButton() const { return keluar_; }

public slots:
    void tryLogin();

protected:
    AppState& state_;
    LoginDialog kind_;
    Connector connector_;
    Migrator migrator_;
    std::function<bool()> onFailure_;
    QLineEdit *user_, *password_;
    QPushButton *login_, *keluar_;
    int refusals_ = 0;
};

// formlogin: titled "Login"; its answer is state.koneksiuser.
class FormLogin : public LoginBox {
    Q_OBJECT
public:
    explicit FormLogin(AppState& state, QWidget* parent = nullptr);
};

// login: no title bar, balloon tips on its boxes, a "Rubah Password" link;
// it resets the connection flag when it opens, its answer is the global koneksi.
class Login : public LoginBox {
    Q_OBJECT
public:
    explicit Login(AppState& state, QWidget* parent = nullptr);
    // The tip shown while a box has the focus (title, text); empty when none.
    QStringList currentTip() const { return tip_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList tip_;
    QLabel* rubah_ = nullptr;
};

}  // namespace vendaro::access::older
