#pragma once
// What a text box may hand to a column: the tables are latin1 and each text
// column has a width. A refusal names the field, so the user knows what to
// mend; nothing is ever stored as "?" or cut without a word.
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace vendaro::db {

class Connection;

// Empty when `text` fits a latin1 column of `width` characters (width <= 0:
// no width check); otherwise the message to show, naming `field`.
QString textRefusal(const QString& text, int width, const QString& field);

// Empty when a whole amount fits a DECIMAL(precision, 0) column (|v| < 10^precision).
QString amountRefusal(int64_t value, int precision, const QString& field);

// Empty when a whole amount fits a signed INT column (int(8) and the like:
// -2147483648 .. 2147483647); otherwise the message naming `field`.
QString intRefusal(int64_t value, const QString& field);

// ---- Widths as the server reports them ----------------------------------------
// The width of a CHAR/VARCHAR column, the whole digits of a DECIMAL column or
// the digits of an INT column's display width (int(8): 8) in the database the connection is on: every box and every refusal takes
// its width from here, so an installation whose columns are wider or
// narrower is held to its own widths alike on every screen. Read once per
// connection and table; 0 when the table or column is not there (no check).
int columnWidth(Connection& c, const QString& table, const QString& column);

// textRefusal / amountRefusal against the column's width.
QString columnRefusal(Connection& c, const QString& table, const QString& column, const QString& text,
                      const QString& field);
QString columnAmountRefusal(Connection& c, const QString& table, const QString& column, int64_t value,
                            const QString& field);

// A box's text or amount, the column it goes to and the box's name.
struct ColumnText {
    const QString& text;
    const char* column;
    QString field;
};
struct ColumnAmount {
    int64_t value;
    const char* column;
    QString field;
};
// The first refusal among the boxes of one table, in their order; empty when all fit.
QString columnsRefusal(Connection& c, const QString& table, std::initializer_list<ColumnText> texts);
QString columnsRefusal(Connection& c, const QString& table, std::initializer_list<ColumnAmount> amounts);

}  // namespace vendaro::db
