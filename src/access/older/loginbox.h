#pragma once
// The base of the two older login dialogs, formlogin and login: both check the
// user through olderLogin and close on success.
#include <QDialog>
#include <functional>

#include "access/older/olderlogin.h"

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

}  // namespace vendaro::access::older
