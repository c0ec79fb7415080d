#pragma once
// Small building blocks of the reference screens: named boxes and buttons,
// a read-only grid of whole rows, amounts with thousands separators.
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;

namespace vendaro {
struct AppState;
}

namespace vendaro::reference::kit {

// True when the database is connected; else says so and gives false.
bool connectedOrSay(AppState& state, QWidget* parent);


QLineEdit* box(QWidget* parent, const QString& name, int maxLength = 0);
// The width of a column as the server reports it (db::columnWidth); 0 when
// not connected or not known.
int columnWidth(AppState& state, const QString& table, const QString& column);
QPushButton* button(QWidget* parent, const QString& text, const QString& name);
QLabel* heading(QWidget* parent, const QString& text);
QTableWidget* grid(QWidget* parent, const QString& name, const QStringList& headers);
void setCell(QTableWidget* grid, int row, int col, const QString& text);
// 1.234.567 and back, through the shared Indonesian reader ("1.234.567",
// "1.234.567,00"; empty is 0; false on anything else), and the refusal of a
// text that is no amount, naming the box.
QString amountText(int64_t v);
bool parseAmount(const QString& text, int64_t* v);
QString amountRefusal(const QString& label, const QString& text);

}  // namespace vendaro::reference::kit
