#pragma once
// The base of the recap screens: each reads its controls, checks them in
// order, asks its recap of src/recaps and hands it to the layout, the printer
// or a spreadsheet.
#include <QDialog>

#include "core/appstate.h"
#include "recaps/recaps.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendaro::recaps {

// What every recap screen shares: the run selection, the output choice and
// the delivery of a recap.
class RecapScreen : public QDialog {
    Q_OBJECT
public:
    RecapScreen(AppState& state, const QString& name, const QString& title, QWidget* parent);
    const Recap& lastRecap() const { return last_; }
    // The date typed into a date box (day-month-year), null when none.
    static QDate boxDate(const QString& text);

protected:
    // Kind list: "code name" entries (withCode) or names alone.
    QComboBox* kindList(bool withCode, bool preselectFirst);
    QComboBox* monthList(bool preselectToday);
    QComboBox* yearList(bool preselectToday);
    QLineEdit* dateBox(const QString& name);
    // The caption of a date box that takes the month for kinds 1 and 7 and the
    // planned date otherwise: "Bulan Tahun Gaji" or "Tgl Rencana Bayar", following the kind list.
    QLabel* runDateLabel(QComboBox* kinds);
    QPushButton* calendarButton(QLineEdit* box, bool monthPickerFor17, QComboBox* kinds);
    // The month picker into the box, whatever the kind.
    QPushButton* monthCalendarButton(QLineEdit* box);
    QRadioButton* option(const QString& text, const QString& name);
    QPushButton* button(const QString& text, const QString& name);
    // "Preview", the printer and "Excel" as one exclusive group, "Preview" chosen;
    // excelFirst puts "Excel" before the other two.
    void outputOptions(QRadioButton*& preview, QRadioButton*& printer, QRadioButton*& excel,
                       const QString& printerCaption = QStringLiteral("Printer"), bool excelFirst = false);
    // "Preview" and the printer alone as one exclusive group, neither chosen.
    void outputOptions(QRadioButton*& preview, QRadioButton*& printer, const QString& printerCaption);
    // The run of the controls; "" or the first check's message. A planned date
    // that is no date is named as the box's caption reads (plannedCaption).
    QString runOf(QComboBox* kinds, QComboBox* months, QComboBox* years, QLineEdit* planned, Run* run,
                  const QString& plannedCaption = QStringLiteral("Tgl Rencana Bayar")) const;
    // A screen whose one date box is "Bulan Tahun Gaji" for every kind names that box (monthBoxOnly).
    QString runOfDateBox(QComboBox* kinds, QLineEdit* date, Run* run, bool monthBoxOnly = false) const;
    void info(const QString& text);
    // Shows the warning, then the layout (preview or printer) or the spreadsheet.
    void deliver(Recap recap, bool toPrinter, bool toExcel, bool pageSetup);

    AppState& state_;
    Recap last_;
};

}  // namespace vendaro::recaps
