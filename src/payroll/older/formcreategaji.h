/*
 * Declares the dialog that collects dates, a kind, a scope and a code for a formation run, and
 * keeps the run's outcome for its caller. The widget accessors hand out the dialog's own controls,
 * so outside code can fill them in and call the public slots as a user would. The tax function and
 * the outcome are members and last only as long as the dialog.
 */
#pragma once
// The older formation screen formcreategaji, "Pembentukan Data Gaji".
#include <QDialog>

#include "payroll/older/formation.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vendaro::payroll::older {

class FormCreateGaji : public QDialog {
    Q_OBJECT
public:
    explicit FormCreateGaji(AppState& state, QWidget* parent = nullptr);

    // For tests: the monthly tax the run asks (default: the held parameter row).
    void setTax(MonthlyTax tax) { tax_ = std::move(tax); }
    // A reference into the dialog: copy the outcome if it is needed after the dialog is gone.
    const FormationOutcome& lastOutcome() const { return outcome_; }

    QDateEdit* dateBox() const { return date_; }
    QDateEdit* baseDateBox() const { return baseDate_; }
    QComboBox* kindList() const { return kind_; }
    // The scope's numeric value is the array index, so it must stay within 0 to 2.
    QRadioButton* scopeOption(FormationScope s) const { return scope_[static_cast<int>(s)]; }
    QLineEdit* codeBox() const { return code_; }
    QLineEdit* nameBox() const { return name_; }
    QPushButton* pickButton() const { return pick_; }
    QPushButton* prosesButton() const { return proses_; }
    QPushButton* keluarButton() const { return keluar_; }
    QLabel* percentLabel() const { return percent_; }
    QProgressBar* progressBar() const { return bar_; }
    QWidget* unitPanel() const { return unitPanel_; }
    QWidget* basePanel() const { return basePanel_; }

public slots:
    void proses();
    void pick();

private:
    void pickDate(QDateEdit* box);
    void showProgress(int position, int total);
    void refreshPanels();
    FormationScope currentScope() const;

    // Held by reference, so the application state must outlive the dialog.
    AppState& state_;
    MonthlyTax tax_;
    FormationOutcome outcome_;
    QDateEdit *date_, *baseDate_;
    QComboBox* kind_;
    QRadioButton* scope_[3];
    QLineEdit *code_, *name_;
    QPushButton *pick_, *proses_, *keluar_;
    QProgressBar* bar_;
    QLabel* percent_;
    QWidget *unitPanel_, *basePanel_;
};

// The percentage label: the percentage right-aligned in four characters and "%".
QString percentText(int position, int total);

}  // namespace vendaro::payroll::older
