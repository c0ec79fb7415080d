#pragma once
// Small widgets the access screens share: clickable texts and tiles, the
// date-and-time label, and the frame of the full-screen role screens.
#include <QDateTime>
#include <QLabel>
#include <functional>
#include <initializer_list>

class QDialog;
class QLineEdit;
class QPushButton;
class QTimer;
class QTableWidget;

namespace vendaro {
struct AppState;

// A text or picture that acts on a click; highlighted while the pointer is over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);
    // Acts as a click of the pointer: nothing while disabled.
    void click() {
        if (isEnabled()) emit clicked();
    }
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// ".." until the first tick, then the day and time, refreshed every second.
class DayTimeLabel : public QLabel {
    Q_OBJECT
public:
    // clock: where the time comes from (tests give a fixed one).
    explicit DayTimeLabel(QWidget* parent = nullptr, std::function<QDateTime()> clock = {});
    void refresh();
    QTimer* timer() const { return timer_; }

private:
    std::function<QDateTime()> clock_;
    QTimer* timer_;
};

// A heading in large bold letters.
QLabel* makeHeading(const QString& text, QWidget* parent, int extraPoints = 6);

// Role screens open maximised, modal, without a title bar.
void makeFullScreen(QDialog* d);

// "Kembali" with its back arrow; both close the dialog.
QWidget* makeBackLink(QDialog* d);

// A push button that Enter in a box does not press.
QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent);
// A text box, masked for passwords.
QLineEdit* makeBox(const QString& name, QWidget* parent, bool masked = false);

// A read-only grid that selects whole rows.
QTableWidget* makeGrid(const QStringList& headers, QWidget* parent);
// A cell showing a read-only tick.
void setTickCell(QTableWidget* grid, int row, int col, bool ticked);
void setTextCell(QTableWidget* grid, int row, int col, const QString& text);

// An editor's save and delete buttons as it opens: disabled, and enabled
// only when the logged-in user holds the editing right "111".
void applyEditingRight(AppState& state, std::initializer_list<QWidget*> buttons);

}  // namespace vendaro
