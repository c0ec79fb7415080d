#pragma once
// Reading an amount or rate box: the shared Indonesian number reader, and on
// refusal one message naming the box, the focus put back into it.
#include <cstdint>
#include <optional>

#include <QString>

#include "platform/common/idnumber.h"

class QLineEdit;
class QWidget;

namespace vendaro::ui {

class DialogService;

// Whole rupiah of `box`; an empty box gives `whenEmpty` when set, else is
// refused ("<BOX> HARUS DIISI"). On refusal shows the message and returns nullopt.
std::optional<int64_t> readRupiah(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                  const QString& label, std::optional<int64_t> whenEmpty = 0);
// A whole number of `box` (a count, a year, a code); letters are refused
// ("<BOX> HARUS DIISI ANGKA"), an empty box likewise unless `whenEmpty` is set.
std::optional<int64_t> readWhole(DialogService& dialogs, QWidget* parent, QLineEdit* box, const QString& label,
                                 std::optional<int64_t> whenEmpty);
// A rate with at most `decimals` decimals, likewise.
std::optional<Decimal> readDecimal(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                   const QString& label, int decimals,
                                   std::optional<Decimal> whenEmpty = Decimal());

}  // namespace vendaro::ui
