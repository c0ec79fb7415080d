#pragma once
// Small widget helpers the exchange screens build their windows from.
#include <QDate>
#include <QString>
#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::treasury {

// The month list "bulan", the entry at `chosen` chosen (-1: none).
QComboBox* monthList(QWidget* parent, int chosen);
// 2010 to 2020, or to five years after today's when that is later.
QComboBox* yearList(QWidget* parent, const QDate& today, bool chooseToday);
// The kinds of JENISGAJI_TBL in code order; the kind is the item's position.
void fillKinds(AppState& state, QComboBox* box, bool withCode);
// A push button that is not the default button.
QPushButton* button(const QString& text, const QString& name, QWidget* parent);
// A text box by name.
QLineEdit* box(const QString& name, QWidget* parent, bool readOnly = false);
// The widgets side by side.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets);
// The bold, larger title "judul".
QLabel* heading(const QString& text, QWidget* parent);
// The text in an "INFO" box.
void info(AppState& s, QWidget* w, const QString& text);

}  // namespace vendaro::treasury
