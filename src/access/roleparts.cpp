/*
 * Builds the label and icon pieces that menus are laid out from. An icon passes its click on to
 * the item it belongs to, so a handler connected to the item alone serves both. Labels get their
 * parent on creation, while rows come back without one and must be added to a layout by the
 * caller.
 */
#include "access/roleparts.h"

#include <QHBoxLayout>
#include <QLabel>

#include "access/widgets.h"

namespace vendaro {

ClickLabel* menuItem(const QString& caption, const QString& name, QWidget* parent) {
    auto* item = new ClickLabel(caption, parent);
    item->setObjectName(name);
    item->setTextFormat(Qt::PlainText);
    // Half a line height keeps the indent in proportion to the parent's font; parent is
    // dereferenced, so it must not be null.
    item->setIndent(parent->fontMetrics().height() / 2);
    return item;
}

ClickLabel* iconFor(ClickLabel* item, QStyle::StandardPixmap pm, int size, const QString& name, QWidget* parent) {
    auto* icon = new ClickLabel(QString(), parent);
    icon->setObjectName(name);
    icon->setPixmap(parent->style()->standardIcon(pm).pixmap(size, size));
    QObject::connect(icon, &ClickLabel::clicked, item, &ClickLabel::click);
    return icon;
}

QHBoxLayout* itemRow(ClickLabel* icon, ClickLabel* item) {
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(item, 1);
    return row;
}

QHBoxLayout* titleRow(QLabel* title, QStyle::StandardPixmap pm, QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("gambarjudul"));
    picture->setPixmap(parent->style()->standardIcon(pm).pixmap(48, 48));
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(title, 1);
    return row;
}

}  // namespace vendaro
