/*
 * Dresses the login box as a titled window with a close button and leaves the whole login sequence
 * to LoginBox.
 */
#include "access/older/formlogin.h"

namespace vendaro::access::older {

FormLogin::FormLogin(AppState& state, QWidget* parent) : LoginBox(state, LoginDialog::FormLogin, parent) {
    setObjectName(QStringLiteral("formlogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

}  // namespace vendaro::access::older
