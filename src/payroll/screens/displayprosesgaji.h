#pragma once
// The re-form dialog of the monthly run: lists the SKPDs whose monthly lines
// of MTGLGAJI exist and asks whether to form the month again. Answers in the
// global "proses": 1 "Proses Gaji", 2 "Batal". Closed with the window's close
// box or Escape it answers 2 as "Batal" does: forming again deletes what was
// formed, so only an explicit "Proses Gaji" does it.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

class DisplayProsesGaji : public QDialog {
    Q_OBJECT
public:
    explicit DisplayProsesGaji(AppState& state, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QLineEdit* monthBox() const { return month_; }
    QPushButton* prosesButton() const { return proses_; }
    QPushButton* batalButton() const { return batal_; }

    void reject() override;

private:
    void answer(int proses);

    AppState& state_;
    QTableWidget* grid_;
    QLineEdit* month_;
    QPushButton* proses_;
    QPushButton* batal_;
};

}  // namespace vendaro::payroll
