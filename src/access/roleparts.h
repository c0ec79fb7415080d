#pragma once
// Small widget helpers the role screens build their menus from.
#include <QString>
#include <QStyle>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace vendaro {

class ClickLabel;

// A menu entry: its caption as a clickable label by name.
ClickLabel* menuItem(const QString& caption, const QString& name, QWidget* parent);
// A picture that acts as a click on the item it stands for.
ClickLabel* iconFor(ClickLabel* item, QStyle::StandardPixmap pm, int size, const QString& name, QWidget* parent);
// An item's icon followed by its text.
QHBoxLayout* itemRow(ClickLabel* icon, ClickLabel* item);
// The screen's picture beside its title.
QHBoxLayout* titleRow(QLabel* title, QStyle::StandardPixmap pm, QWidget* parent);

}  // namespace vendaro
