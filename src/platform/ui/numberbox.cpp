#include "platform/ui/numberbox.h"

#include <QLineEdit>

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
    const QString t = box ? box->text().trimmed() : QString();
    if (t.isEmpty() && whenEmpty) return whenEmpty;
    idnum::Problem problem = t.isEmpty() ? idnum::Problem::Empty : idnum::Problem::None;
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString digits = negative ? t.mid(1) : t;
    if (problem == idnum::Problem::None && digits.isEmpty()) problem = idnum::Problem::NotANumber;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) problem = idnum::Problem::NotANumber;
    if (problem == idnum::Problem::None && digits.size() > 15) problem = idnum::Problem::TooLarge;
    if (problem == idnum::Problem::None) {
        int64_t v = 0;
        for (const QChar c : digits) v = v * 10 + (c.unicode() - '0');
        return negative ? -v : v;
    }
    refuse(dialogs, parent, box, idnum::refusal(label, problem));
    return std::nullopt;
}

}  // namespace vendaro::ui
