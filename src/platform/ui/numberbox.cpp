/*
 * Turns the text of an input box into a number through the idnum readers and handles every refusal
 * in one place. A reader takes the text (a null box reads as empty), answers an empty box with
 * whenEmpty when that is set, returns a good value, and otherwise ends in refuse(). A nullopt
 * result therefore means that the user has already been shown a message, so the caller needs none
 * of its own.
 */
#include "platform/ui/numberbox.h"

#include <QLineEdit>

#include "platform/ui/dialogservice.h"

namespace vendaro::ui {

namespace {

// The box gets the focus after the message, with its text selected, so the next typing replaces
// it.
void refuse(DialogService& dialogs, QWidget* parent, QLineEdit* box, const QString& text) {
    dialogs.message(parent, text, QString(), Icon::Warning);
    if (box) {
        box->setFocus();
        box->selectAll();
    }
}

}  // namespace

std::optional<int64_t> readRupiah(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                  const QString& label, std::optional<int64_t> whenEmpty) {
    const idnum::ReadAmount r = idnum::rupiah(box ? box->text() : QString());
    if (r.empty() && whenEmpty) return whenEmpty;
    if (r.ok()) return r.value;
    refuse(dialogs, parent, box, idnum::refusal(label, r.problem));
    return std::nullopt;
}

std::optional<Decimal> readDecimal(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                   const QString& label, int decimals, std::optional<Decimal> whenEmpty) {
    const idnum::ReadRate r = idnum::decimal(box ? box->text() : QString(), decimals);
    if (r.empty() && whenEmpty) return whenEmpty;
    if (r.ok()) return r.value;
    refuse(dialogs, parent, box, idnum::refusal(label, r.problem, true));
    return std::nullopt;
}

std::optional<Decimal> readPercent(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                   const QString& label, int decimals, std::optional<Decimal> whenEmpty) {
    const std::optional<Decimal> v = readDecimal(dialogs, parent, box, label, decimals, whenEmpty);
    // readDecimal has already shown its message, so none is added here.
    if (!v) return std::nullopt;
    // Both ends are allowed: 0 and 100 pass, anything above or below is refused. A whenEmpty value
    // goes through the same test.
    if (*v < Decimal() || Decimal::fromInt(100) < *v) {
        refuse(dialogs, parent, box, label + QStringLiteral(" HARUS ANTARA 0 DAN 100"));
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> readWhole(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                 const QString& label, std::optional<int64_t> whenEmpty) {
    const QString text = box ? box->text().trimmed() : QString();
    idnum::ReadAmount r = idnum::rupiah(text);
    if (r.empty() && whenEmpty) return whenEmpty;
    // Counts, years and codes have no sign; a decimal is as wrong as a letter.
    if (r.ok() && !text.startsWith(QLatin1Char('-')) && !text.startsWith(QLatin1Char('+'))) return r.value;
    // A signed number and a fraction are both reported as NotANumber; other problems, such as an
    // empty box, keep their own wording.
    const idnum::Problem p = r.ok() || r.problem == idnum::Problem::Fraction ? idnum::Problem::NotANumber : r.problem;
    refuse(dialogs, parent, box, idnum::refusal(label, p));
    return std::nullopt;
}

}  // namespace vendaro::ui
