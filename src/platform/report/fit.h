#pragma once
// Whether the texts of a rendered document fit the boxes the layout gives
// them. The painter draws a one-line text wider than its box in a smaller
// font and cuts a wrapped text that its box cannot hold; a layout whose texts
// all fit prints every text in the layout's own font, whole.
#include <QFont>
#include <QStringList>

#include "platform/report/pagemodel.h"

namespace vendaro::report {

// The smallest type a sheet is read in, in points: the painters draw a text
// too wide for its box smaller, but never below this size, and a layout's
// own font below it is too small to read.
constexpr double kSmallestReadablePt = 5.0;

// The font a layout's font style prints with.
QFont printFont(const FontStyle& f);

// The width a one-line text takes in millimetres, in its font, as printed.
double textWidthMm(const FontStyle& font, const QString& text);

// The texts that would not print whole and readable in their layout's font:
// one-line texts wider than their box, wrapped texts with a word wider than
// the box or more lines than the box is high, and texts whose font is below
// kSmallestReadablePt. Each as "page N, <item>: <text>".
QStringList textsThatDoNotFit(const Document& doc);

}  // namespace vendaro::report
