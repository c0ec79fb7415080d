#pragma once
// What a text box may hand to a column: the tables are latin1 and each text
// column has a width. A refusal names the field, so the user knows what to
// mend; nothing is ever stored as "?" or cut without a word.
#include <QString>
#include <cstdint>

class QLineEdit;

namespace vendaro::db {

// Empty when `text` fits a latin1 column of `width` characters (width <= 0:
// no width check); otherwise the message to show, naming `field`.
QString textRefusal(const QString& text, int width, const QString& field);

// Empty when a whole amount fits a DECIMAL(precision, 0) column (|v| < 10^precision).
QString amountRefusal(int64_t value, int precision, const QString& field);

// Empty when a whole amount fits a signed INT column (int(8) and the like:
// -2147483648 .. 2147483647); otherwise the message naming `field`.
QString intRefusal(int64_t value, const QString& field);

}  // namespace vendaro::db
