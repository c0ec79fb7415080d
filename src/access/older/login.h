#pragma once
// login: the older login of the tile hub.
#include "access/older/loginbox.h"

class QLabel;

namespace vendaro::access::older {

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
