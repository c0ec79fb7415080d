/*
 * Builds the input boxes the record dialogs share and reads them back into typed values. DateBox
 * joins a text box with a calendar button, CaptionGrid lays out captioned rows, and small
 * functions create text, count, amount and percent boxes. Reading comes in two kinds: quiet
 * readers give an empty or zero value for text they cannot read, while the checking ones report it
 * and tell the caller to stop. The last functions show messages and results through the dialogs of
 * the shared state.
 */
#include "employees/records/formkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "core/appstate.h"
#include "core/datearith.h"
#include "core/datebox.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/db/columntext.h"
#include "platform/common/idnumber.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/gridfit.h"

namespace vendaro::employees {

DateBox::DateBox(AppState& state, CalendarKind kind, const QString& name, QWidget* parent)
    : QWidget(parent), state_(state), kind_(kind), edit_(new QLineEdit(this)), button_(new QPushButton(QStringLiteral("..."), this)) {
    setObjectName(name);
    edit_->setObjectName(name + QStringLiteral("_box"));
    edit_->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    edit_->setMaxLength(10);
    button_->setObjectName(name + QStringLiteral("_btn"));
    // Otherwise Enter pressed in a dialog could trigger this button and open the calendar.
    button_->setAutoDefault(false);
    button_->setFixedWidth(28);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit_);
    l->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &DateBox::pick);
}

// The quiet reading. Code about to store a date uses checked(), which tells a mistyped date from
// an empty box.
QDate DateBox::date() const { return typedDate(edit_->text()); }

std::optional<QDate> DateBox::checked(const QString& label) const {
    return checkDateBox(*state_.dialogs, parentWidget(), edit_, label);
}

void DateBox::setDate(const QDate& d) { edit_->setText(dateText(d)); }

// Opens the calendar on the date in the box. picked() is emitted after the calendar returns, even
// if the date is the same as before.
void DateBox::pick() {
    QDate d = date();
    calendarInto(state_, kind_, d, this);
    setDate(d);
    emit picked();
}

// The grid starts without a parent; the caller must add layout() to its own layout, which then
// owns it and outlives this helper.
CaptionGrid::CaptionGrid(QWidget* owner) : owner_(owner), grid_(new QGridLayout) {}

void CaptionGrid::line(const char* caption, std::initializer_list<QWidget*> widgets) {
    grid_->addWidget(new QLabel(QString::fromLatin1(caption), owner_), row_, 0);
    int col = 1;
    for (QWidget* w : widgets) grid_->addWidget(w, row_, col++);
    ++row_;
}

// A width of 0 leaves Qt's own length limit in place.
QLineEdit* textBox(const QString& name, int width, QWidget* parent, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0) e->setMaxLength(width);
    e->setReadOnly(readOnly);
    return e;
}

QComboBox* listBox(const QString& name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// Gives 0 without a connection, which textBox() takes as no limit.
int masterWidth(AppState& state, const QString& column) {
    return state.connected() ? db::columnWidth(state.conn(), QStringLiteral("MSTPEGAWAI"), column) : 0;
}

QLineEdit* masterBox(AppState& state, const char* name, QWidget* parent) {
    const QString n = QString::fromLatin1(name);
    return textBox(n, masterWidth(state, n.toUpper()), parent);
}

QLineEdit* countBox(const QString& name, int digits, QWidget* parent) {
    auto* e = textBox(name, digits, parent);
    // For 3 digits the pattern is \d{0,3}, so an empty box is accepted too.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit* amountBox(const QString& name, int digits, QWidget* parent) {
    // Room for the thousands dots and ",00", and as wide as shows it.
    auto* e = textBox(name, 0, parent);
    ui::amountBoxFor(e, digits);
    e->setAlignment(Qt::AlignRight);
    return e;
}

namespace {
constexpr int kPercentPlaces = 2;
}

QLineEdit* percentBox(const QString& name, QWidget* parent) {
    auto* e = textBox(name, 6, parent);  // "100,00"
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString percentText(const Decimal& v) { return idnum::decimalText(v, kPercentPlaces); }

// Unreadable text counts as zero here; percentRead() is the reader that reports it.
Decimal percentOf(const QLineEdit* box) { return idnum::decimal(box->text(), kPercentPlaces).value.value_or(Decimal()); }

std::optional<Decimal> percentRead(AppState& state, QWidget* parent, QLineEdit* box, const QString& caption) {
    return ui::readPercent(*state.dialogs, parent, box, caption, kPercentPlaces, std::nullopt);
}

int64_t amountOf(const QLineEdit* box) { return idnum::rupiah(box->text()).value.value_or(0); }

// Stops at the first box that cannot be read, so the user sees one message at a time. Called
// before amountOf(), it keeps a typing error from passing as 0.
bool amountsRead(AppState& state, QWidget* parent, std::initializer_list<std::pair<QLineEdit*, QString>> boxes) {
    for (const auto& [box, caption] : boxes)
        if (!ui::readRupiah(*state.dialogs, parent, box, caption.toUpper())) return false;
    return true;
}

// Dates before a refused one are already written to their targets, so on false the caller has to
// drop the whole record.
bool datesRead(std::initializer_list<DateInto> boxes) {
    for (const DateInto& b : boxes) {
        const std::optional<QDate> d = b.box->checked(QString::fromLatin1(b.label));
        if (!d) return false;
        *b.into = *d;
    }
    return true;
}

// Code 00 names the employee himself. Both values must be set before the screen opens, and MNIP
// keeps this NIP afterwards.
void openOwnDeathRecord(AppState& state, const QString& nip, QWidget* parent) {
    state.MNIP = nip;
    state.globals[gv::MKDHUBKEL] = QStringLiteral("00");
    if (state.screens) state.screens->open(QStringLiteral("formwafat"), state, parent);
}

void info(AppState& state, QWidget* parent, const QString& text, const QString& title) {
    state.dialogs->message(parent, text, title, ui::Icon::Information);
}

// An outcome without text shows nothing. The server's reason is added on a second line for
// failures only.
void showOutcome(AppState& state, QWidget* parent, const Outcome& o) {
    if (o.text.isEmpty()) return;
    QString text = o.text;
    if (!o.ok() && !o.detail.isEmpty()) text += QLatin1Char('\n') + o.detail;
    state.dialogs->message(parent, text, QStringLiteral("INFO"), o.ok() ? ui::Icon::Information : ui::Icon::Warning);
}

// The callback holds references to this call's arguments, so it must not be kept after saveDebt()
// returns.
Outcome saveDebtAsking(AppState& state, QWidget* parent, const Debt& debt, const std::optional<DebtKey>& moveFrom) {
    return saveDebt(state, debt, moveFrom,
                    [&](const QString& question) { return state.dialogs->question(parent, question, QStringLiteral("INFO")); });
}

// An invalid date becomes an empty text; a valid one takes ten characters, such as 05-03-1970, the
// length limit of a DateBox.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

}  // namespace vendaro::employees
