#pragma once
// formlogin: the older login of the menu-tree window.
#include "access/older/loginbox.h"

namespace vendaro::access::older {

// formlogin: titled "Login"; its answer is state.koneksiuser.
class FormLogin : public LoginBox {
    Q_OBJECT
public:
    explicit FormLogin(AppState& state, QWidget* parent = nullptr);
};

}  // namespace vendaro::access::older
