#pragma once
// caritgl: the birth-date range of the employee browser's search.
#include <QDialog>

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Caritgl : public QDialog {
    Q_OBJECT
public:
    Caritgl(AppState& state, QWidget* parent = nullptr);
    DateBox* dari() const { return dari_; }
    DateBox* sampai() const { return sampai_; }
    void submit();

private:
    AppState& state_;
    DateBox *dari_, *sampai_;
};

}  // namespace vendaro::employees
