#pragma once
// Small building blocks of the employee-record screens: a typed date box with
// its calendar button, boxes bound to a column width, and the INFO boxes.
#include <optional>
#include <QDate>
#include <QComboBox>
#include <QGridLayout>
#include <initializer_list>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/dialogs/calendar.h"
#include "core/outcome.h"
#include "employees/debts.h"
#include "platform/common/decimal.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

// dd-MM-yyyy typed, or filled by its calendar button; empty = no date.
class DateBox : public QWidget {
    Q_OBJECT
public:
    DateBox(AppState& state, CalendarKind kind, const QString& name, QWidget* parent);
    QDate date() const;
    void setDate(const QDate& d);
    // The box's date, a null date when empty; for a text that is no date the
    // message naming the box is shown and nullopt returned.
    std::optional<QDate> checked(const QString& label) const;
    QLineEdit* edit() const { return edit_; }
    QPushButton* button() const { return button_; }
    void setReadOnlyText(bool ro) { edit_->setReadOnly(ro); }
    // Opens the calendar on the box's date and takes its answer.
    void pick();
signals:
    void picked();

private:
    AppState& state_;
    CalendarKind kind_;
    QLineEdit* edit_;
    QPushButton* button_;
};

// Rows of a caption and its boxes, one grid row each.
class CaptionGrid {
public:
    explicit CaptionGrid(QWidget* owner);
    void line(const char* caption, std::initializer_list<QWidget*> widgets);
    QGridLayout* layout() const { return grid_; }

private:
    QWidget* owner_;
    QGridLayout* grid_;
    int row_ = 0;
};

// A text box named for tests, limited to its column's width.
QLineEdit* textBox(const QString& name, int width, QWidget* parent, bool readOnly = false);
// The width of an employee-master column as the server reports it (0: not
// connected or not known).
int masterWidth(AppState& state, const QString& column);
// A box [name] for the master column of that name in capitals.
QLineEdit* masterBox(AppState& state, const char* name, QWidget* parent);
// A drop-down list [name] of fixed items.
QComboBox* listBox(const QString& name, const QStringList& items, QWidget* parent);
// A box of a count (years, months, an age, a percentage): digits only.
QLineEdit* countBox(const QString& name, int digits, QWidget* parent);
// A whole-rupiah box of up to `digits` digits, typed the Indonesian way
// ("1.500.000", "1.500.000,00"); nothing typed is dropped silently.
QLineEdit* amountBox(const QString& name, int digits, QWidget* parent);
// A percentage of the base salary with two decimals, shown as "87,50".
QLineEdit* percentBox(const QString& name, QWidget* parent);
QString percentText(const Decimal& v);
// The box's percentage, 0 when it holds none; a save first checks it with
// percentRead: empty, more decimals or above 100 refused naming `caption`,
// the box focused, nullopt.
Decimal percentOf(const QLineEdit* box);
std::optional<Decimal> percentRead(AppState& state, QWidget* parent, QLineEdit* box, const QString& caption);
// The box's amount as the shared reader reads it, 0 when it holds none; a
// save first checks the boxes with amountsRead.
int64_t amountOf(const QLineEdit* box);
// Each box with the caption that names it in a refusal; false, the first
// refusal shown and its box focused, when one holds no whole-rupiah amount.
bool amountsRead(AppState& state, QWidget* parent, std::initializer_list<std::pair<QLineEdit*, QString>> boxes);
// A typed date box, the label that names it in a refusal and the field it fills.
struct DateInto {
    DateBox* box;
    const char* label;
    QDate* into;
};
// Each box's date into its field through the date reader (an empty box gives a
// null date); false at the first box whose text is no date, its message shown.
bool datesRead(std::initializer_list<DateInto> boxes);

// Opens the death record of the employee nip himself (MKDHUBKEL "00", MNIP
// nip), as the status "deceased" of the pay editors does.
void openOwnDeathRecord(AppState& state, const QString& nip, QWidget* parent);

// INFO boxes of the records screens.
void info(AppState& state, QWidget* parent, const QString& text, const QString& title = QStringLiteral("INFO"));
// Shows an outcome: its message, and for a failure the server's reason on the next line.
void showOutcome(AppState& state, QWidget* parent, const Outcome& o);
// Saves a debt (saveDebt), asking on `parent` before a schedule past the pension month.
Outcome saveDebtAsking(AppState& state, QWidget* parent, const Debt& debt,
                       const std::optional<DebtKey>& moveFrom = std::nullopt);
// dd-MM-yyyy, empty for no date.
QString dateText(const QDate& d);

}  // namespace vendaro::employees
