#pragma once
// otorisator: asks for the signatory of the deposit slips.
#include <QDialog>

#include "core/appstate.h"

class QLineEdit;
class QWidget;

namespace vendaro::treasury {

class otorisator : public QDialog {
    Q_OBJECT
public:
    explicit otorisator(AppState& state, QWidget* parent = nullptr);
    void pilih();
    void oke();

private:
    AppState& state_;
    QLineEdit *jabatan_, *nama_, *nip_;
};

}  // namespace vendaro::treasury
