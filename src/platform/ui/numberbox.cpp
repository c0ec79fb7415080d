#include "platform/ui/numberbox.h"

#include <QLineEdit>

#include <algorithm>

#include "platform/ui/dialogservice.h"

namespace vendaro::ui {

namespace {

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

std::optional<int64_t> readWhole(DialogService& dialogs, QWidget* parent, QLineEdit* box, const QString& label,
                                 std::optional<int64_t> whenEmpty) {
    const QString text = box ? box->text().trimmed() : QString();
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // Digits only, so "1.000" or "1,5" is no whole number here.
    const idnum::ReadAmount r = digits ? idnum::rupiah(text) : idnum::ReadAmount{std::nullopt, idnum::Problem::NotANumber};
    if (r.empty() && whenEmpty) return whenEmpty;
    if (r.ok()) return r.value;
    refuse(dialogs, parent, box, idnum::refusal(label, r.problem));
    return std::nullopt;
}

}  // namespace vendaro::ui
