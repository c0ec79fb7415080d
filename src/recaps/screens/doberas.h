#pragma once
// doberas: the rice delivery orders over a range, as a recap or per employee.
#include "recaps/screens/rangescreen.h"

class QPushButton;
class QRadioButton;

namespace vendaro::recaps {

class doberas : public RangeScreen {
    Q_OBJECT
public:
    explicit doberas(AppState& state, QWidget* parent = nullptr);
    void chooseScope(int scope) override;
    void rekapitulasi();
    void nominatif();
    void cetak();

private:
    QPushButton *nominatif_, *cetak_;
    QRadioButton *individu_, *perUnit_;
    QWidget* pilihan_;
};

}  // namespace vendaro::recaps
