/*
 * Puts widgets around a CalendarModel and runs them as a modal dialog. A user action changes the
 * model first, and refresh() then redraws the controls from it, so the model is the single source
 * of what is shown. The buttons oke, batal and reset record an outcome and an answer before
 * closing. The free functions at the end run the dialog and translate that outcome into GTANGGAL,
 * a return value or a caller's variable.
 */
#include "core/dialogs/calendar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vendaro {

CalendarDialog::CalendarDialog(CalendarKind kind, const QDate& start, QWidget* parent, const QDate& today)
    : QDialog(parent), model_(kind, today) {
    setObjectName(calendarName(kind));
    setWindowTitle(QStringLiteral("Calendar"));
    setModal(true);
    // Must run before the year control is built, because open() sets the year range which that
    // control reads.
    model_.open(start);

    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("bulan"));
    month_->addItems(calendarMonthNames());
    // Connected after addItems: filling an empty combo box selects its first entry, and the
    // handler would then set January and refresh widgets that do not exist yet.
    connect(month_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!refreshing_ && i >= 0) {
            model_.setMonth(i + 1);
            refresh();
        }
    });

    QWidget* yearControl = nullptr;
    // Just one of yearBox_ and yearList_ is created; the other stays null, so code using them has
    // to test the pointer.
    if (kind == CalendarKind::Month01) {
        yearBox_ = new QSpinBox(this);
        yearBox_->setObjectName(QStringLiteral("tahun"));
        yearBox_->setRange(model_.firstYear(), model_.lastYear());
        yearBox_->setSingleStep(1);
        connect(yearBox_, &QSpinBox::valueChanged, this, [this](int y) {
            if (!refreshing_) {
                model_.setYear(y);
                refresh();
            }
        });
        yearControl = yearBox_;
    } else {
        yearList_ = new QComboBox(this);
        yearList_->setObjectName(QStringLiteral("tahun"));
        yearList_->addItems(model_.yearList());
        connect(yearList_, &QComboBox::currentTextChanged, this, &CalendarDialog::chooseYearText);
        yearControl = yearList_;
    }

    auto* top = new QHBoxLayout;
    top->addWidget(month_, 2);
    top->addWidget(yearControl, 1);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const char* headings[] = {"M", "S", "S", "R", "K", "J", "S"};
    for (int c = 0; c < 7; ++c) {
        auto* h = new QLabel(QString::fromLatin1(headings[c]), this);
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, c);
    }
    for (int i = 1; i <= 42; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("tgl%1").arg(i, 2, 10, QLatin1Char('0')));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press a day.
        b->setAutoDefault(false);
        b->setFixedWidth(34);
        QSizePolicy sp = b->sizePolicy();
        // Hidden buttons keep their space, so the grid does not shift when a month leaves cells
        // blank.
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
        connect(b, &QPushButton::clicked, this, [this, b] {
            // The button's text is the day number, so refresh() must keep it purely numeric.
            model_.pressDay(b->text().toInt());
            refresh();
        });
        days_[static_cast<size_t>(i - 1)] = b;
        // Row 0 holds the headings. Button 9 lands in row 1+8/7=2, column 8%7=1.
        grid->addWidget(b, 1 + (i - 1) / 7, (i - 1) % 7);
    }

    oke_ = new QPushButton(QStringLiteral("Oke"), this);
    oke_->setObjectName(QStringLiteral("oke"));
    batal_ = new QPushButton(QStringLiteral("Batal"), this);
    batal_->setObjectName(QStringLiteral("batal"));
    reset_ = new QPushButton(QStringLiteral("Reset"), this);
    reset_->setObjectName(QStringLiteral("reset"));
    for (QPushButton* b : {oke_, batal_, reset_}) b->setAutoDefault(false);
    connect(oke_, &QPushButton::clicked, this, &CalendarDialog::oke);
    connect(batal_, &QPushButton::clicked, this, &CalendarDialog::batal);
    connect(reset_, &QPushButton::clicked, this, &CalendarDialog::resetDate);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(oke_);
    buttons->addWidget(batal_);
    buttons->addWidget(reset_);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    refresh();
}

QPushButton* CalendarDialog::buttonOfDay(int day) const {
    const auto cells = model_.grid();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].shown && cells[i].day == day) return days_[i];
    return nullptr;
}

// Text that is not a number leaves the model unchanged.
void CalendarDialog::chooseYearText(const QString& text) {
    if (refreshing_) return;
    bool ok = false;
    const int y = text.toInt(&ok);
    if (!ok) return;
    model_.setYear(y);
    refresh();
}

// Setting the month and year controls emits their change signals. refreshing_ makes the handlers
// ignore these, otherwise a half-finished redraw would write back into the model and start another
// one.
void CalendarDialog::refresh() {
    refreshing_ = true;
    month_->setCurrentIndex(model_.month() - 1);
    // Padded to four digits exactly as yearList() does, or findText would not find the entry.
    const QString year = QStringLiteral("%1").arg(model_.year(), 4, 10, QLatin1Char('0'));
    if (yearList_) yearList_->setCurrentIndex(yearList_->findText(year));
    if (yearBox_) yearBox_->setValue(model_.year());
    const auto cells = model_.grid();
    const int highlightedDay = model_.highlighted().day();
    for (size_t i = 0; i < cells.size(); ++i) {
        QPushButton* b = days_[i];
        b->setVisible(cells[i].shown);
        b->setEnabled(cells[i].shown);
        b->setText(cells[i].shown ? QStringLiteral("%1").arg(cells[i].day, 2, 10, QLatin1Char('0')) : QString());
        QFont f = b->font();
        // Comparing the day number is enough, because the grid is built for the month of the
        // highlighted date.
        const bool bold = cells[i].shown && cells[i].day == highlightedDay;
        f.setBold(bold);
        b->setFont(f);
        if (bold) b->setFocus();
    }
    setWindowTitle(model_.caption());
    refreshing_ = false;
}

// The answer is copied from the model here, so answer() stays empty while the dialog is open.
void CalendarDialog::oke() {
    outcome_ = Outcome::Oke;
    answer_ = model_.answer();
    accept();
}

// Closing with Escape goes straight to reject(), which gives the same result because outcome_
// starts as Batal and answer_ as a null date.
void CalendarDialog::batal() {
    outcome_ = Outcome::Batal;
    answer_ = QDate();
    reject();
}

// Closes with accept() although the answer is empty; callers must look at outcome(), not at the
// dialog's result code.
void CalendarDialog::resetDate() {
    outcome_ = Outcome::Reset;
    answer_ = QDate();
    accept();
}

void openCalendar(AppState& state, CalendarKind kind, const QDate& start, QWidget* parent) {
    CalendarDialog dlg(kind, start, parent);
    state.dialogs->exec(dlg);
    if (dlg.outcome() != CalendarDialog::Outcome::Batal) state.GTANGGAL = dlg.answer();
}

// After Reset the result is an optional that holds a null date, which differs from the nullopt
// returned when Batal is pressed and no date was passed.
std::optional<QDate> calendarAnswer(AppState& state, CalendarKind kind, std::optional<QDate> d, QWidget* parent) {
    CalendarDialog dlg(kind, d.value_or(QDate()), parent);
    state.dialogs->exec(dlg);
    if (dlg.outcome() == CalendarDialog::Outcome::Batal) return d;
    return dlg.answer();
}

// var is always passed in, so Batal returns var's own value and the assignment changes nothing.
void calendarInto(AppState& state, CalendarKind kind, QDate& var, QWidget* parent) {
    if (auto a = calendarAnswer(state, kind, var, parent)) var = *a;
}

}  // namespace vendaro
