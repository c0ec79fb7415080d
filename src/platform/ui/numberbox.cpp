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

std::optional<int64_t> readWhole(DialogService& dialogs, QWidget* parent, QLineEdit* box, const QString& label,
                                 std::optional<int64_t> whenEmpty) {
    const idnum::ReadAmount r = idnum::rupiah(box ? box->text() : QString());
    if (r.empty() && whenEmpty) return whenEmpty;
    if (r.ok()) return r.value;
    refuse(dialogs, parent, box, r.empty() ? idnum::refusal(label, r.problem) : label + QStringLiteral(" HARUS DIISI ANGKA"));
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

}  // namespace vendaro::ui
