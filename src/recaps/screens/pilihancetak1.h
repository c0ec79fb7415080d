#pragma once
// pilihancetak1: the chooser between the grade-group recap and the head count per grade.
#include <QDialog>

#include "core/appstate.h"

class QRadioButton;

namespace vendaro::recaps {

class pilihancetak1 : public QDialog {
    Q_OBJECT
public:
    explicit pilihancetak1(AppState& state, QWidget* parent = nullptr);
    void next();

private:
    AppState& state_;
    QRadioButton *rekap_, *rincian_;
};

}  // namespace vendaro::recaps
