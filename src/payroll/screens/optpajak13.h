#pragma once
// The options of the 13th-salary run: the tax method and the base month.
// Opening sets the global "optpajak" to 1; "Pilih" sets MTGLGAJI to the first
// day of the chosen month and "optpajak" to the chosen method and closes.
// Closed any other way it leaves both as they were.
#include <QDate>
#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

class OptPajak13 : public QDialog {
    Q_OBJECT
public:
    explicit OptPajak13(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

    QRadioButton* option(int n) const { return n == 1 ? opt1_ : opt2_; }
    QComboBox* monthList() const { return month_; }
    QComboBox* yearList() const { return year_; }
    QPushButton* pilihButton() const { return pilih_; }

private:
    void pilih();

    AppState& state_;
    QRadioButton *opt1_, *opt2_;
    QComboBox *month_, *year_;
    QPushButton* pilih_;
};

}  // namespace vendaro::payroll
