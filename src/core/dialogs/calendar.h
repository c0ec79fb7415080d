#pragma once
// The calendar dialogs: the day picker calendar and the month pickers
// calendar01 (year box) and calendar02 (year list), all opened through the
// dialog service.
//
// Opened directly (openCalendar) they answer in GTANGGAL: the chosen date after
// "Oke", an empty date after "Reset", GTANGGAL untouched after "Batal".
// The function forms calendar(), calendar01(), calendar02() return the same
// answer instead and leave GTANGGAL alone: after "Batal" they give back the
// date passed, or no value at all when none was passed. The forms taking a
// QDate& update the caller's own variable with that answer.
#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

#include "core/appstate.h"
#include "core/dialogs/calendarmodel.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace vendaro {

class CalendarDialog : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Batal, Oke, Reset };

    // start: empty opens at today. today: the workstation's date.
    CalendarDialog(CalendarKind kind, const QDate& start = QDate(), QWidget* parent = nullptr,
                   const QDate& today = QDate::currentDate());

    Outcome outcome() const { return outcome_; }
    // The date "Oke" answered; empty otherwise.
    QDate answer() const { return answer_; }
    const CalendarModel& model() const { return model_; }

    // Widgets (object names in brackets): the month list [bulan], the year list
    // [tahun] of calendar and calendar02 or the year box [tahun] of calendar01,
    // day buttons 1..42 [tgl01 .. tgl42], [oke], [batal], [reset].
    QComboBox* monthList() const { return month_; }
    QComboBox* yearList() const { return yearList_; }
    QSpinBox* yearBox() const { return yearBox_; }
    QPushButton* dayButton(int i) const { return days_[static_cast<size_t>(i - 1)]; }
    // The shown button carrying that day number, or nullptr.
    QPushButton* buttonOfDay(int day) const;
    QPushButton* okeButton() const { return oke_; }
    QPushButton* batalButton() const { return batal_; }
    QPushButton* resetButton() const { return reset_; }

public slots:
    void oke();
    void batal();
    void resetDate();

private:
    void chooseYearText(const QString& text);
    void refresh();

    CalendarModel model_;
    Outcome outcome_ = Outcome::Batal;
    QDate answer_;
    QComboBox* month_ = nullptr;
    QComboBox* yearList_ = nullptr;
    QSpinBox* yearBox_ = nullptr;
    std::array<QPushButton*, 42> days_{};
    QPushButton *oke_ = nullptr, *batal_ = nullptr, *reset_ = nullptr;
    bool refreshing_ = false;
};

// Opens the dialog at start (today when empty) and writes its answer into GTANGGAL.
void openCalendar(AppState& state, CalendarKind kind, const QDate& start = QDate(), QWidget* parent = nullptr);

// Runs the dialog at d; the answer as the function forms give it.
std::optional<QDate> calendarAnswer(AppState& state, CalendarKind kind, std::optional<QDate> d, QWidget* parent = nullptr);

inline std::optional<QDate> calendar(AppState& s, std::optional<QDate> d = std::nullopt, QWidget* parent = nullptr) {
    return calendarAnswer(s, CalendarKind::Day, d, parent);
}
inline std::optional<QDate> calendar01(AppState& s, std::optional<QDate> d = std::nullopt, QWidget* parent = nullptr) {
    return calendarAnswer(s, CalendarKind::Month01, d, parent);
}
inline std::optional<QDate> calendar02(AppState& s, std::optional<QDate> d = std::nullopt, QWidget* parent = nullptr) {
    return calendarAnswer(s, CalendarKind::Month02, d, parent);
}

// Updates var with the answer; "Batal" leaves it as it was.
void calendarInto(AppState& state, CalendarKind kind, QDate& var, QWidget* parent = nullptr);
inline void calendar(AppState& s, QDate& var, QWidget* parent = nullptr) { calendarInto(s, CalendarKind::Day, var, parent); }
inline void calendar01(AppState& s, QDate& var, QWidget* parent = nullptr) { calendarInto(s, CalendarKind::Month01, var, parent); }
inline void calendar02(AppState& s, QDate& var, QWidget* parent = nullptr) { calendarInto(s, CalendarKind::Month02, var, parent); }

}  // namespace vendaro
