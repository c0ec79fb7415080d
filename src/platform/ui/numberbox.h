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
// A rate with at most `decimals` decimals, likewise.
std::optional<Decimal> readDecimal(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                   const QString& label, int decimals,
                                   std::optional<Decimal> whenEmpty = Decimal());
// A percentage of the base salary: as readDecimal, and above 100 (or below 0)
// refused with "<BOX> HARUS ANTARA 0 DAN 100".
std::optional<Decimal> readPercent(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                   const QString& label, int decimals,
                                   std::optional<Decimal> whenEmpty = Decimal());
// A whole number such as a count, a year or a code typed as digits ("12",
// "1.500" read as 1500); letters ("1O"), a sign or decimals are refused with
// "<BOX> HARUS DIISI ANGKA", an empty box likewise as readRupiah.
std::optional<int64_t> readWhole(DialogService& dialogs, QWidget* parent, QLineEdit* box,
                                 const QString& label, std::optional<int64_t> whenEmpty);

}  // namespace vendaro::ui
