#pragma once
// Small widget helpers the recap screens build their windows from.
#include <QStringList>
#include <initializer_list>
#include "core/runkind.h"

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QObject;
class QRadioButton;
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::recaps {

// "Gaji Induk", "Gaji Susulan", "Gaji 13", "Gaji Rapel": the kinds of the recaps over the views.
const QStringList& fixedKinds();

// The widgets side by side from the left, as a layout or as a widget without margins.
QHBoxLayout* row(std::initializer_list<QWidget*> ws);
QWidget* rowWidget(QWidget* parent, std::initializer_list<QWidget*> ws);
// The buttons as one exclusive group, numbered 1, 2, ... in their order.
QButtonGroup* exclusive(QObject* owner, std::initializer_list<QRadioButton*> buttons);
// The bold title of a screen ("judul").
QLabel* heading(QWidget* parent, const QString& text);
// The "code name" entries of VWSKPD, the code as each entry's data; the first is chosen.
// sql selects KDSKPD and NMSKPD (every SKPD of VWSKPD unless given); nothing
// without a connection.
void fillSkpdList(AppState& s, QComboBox* box, const QString& sql = {});

}  // namespace vendaro::recaps
