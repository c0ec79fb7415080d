/*
 * Switches the hover look on as the pointer enters and off as it leaves, passing each change on to
 * the partner label.
 */
#include "access/older/linklabel.h"

#include <QEnterEvent>

namespace vendaro::access::older {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : ClickLabel(text, parent) {}

void LinkLabel::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    setHover(true);
}

void LinkLabel::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    setHover(false);
}

void LinkLabel::setHover(bool on) {
    // Two labels must not be each other's partner, or this call would recurse without end.
    if (partner_) partner_->setHover(on);
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
    if (!hoverColor_.isEmpty())
        setStyleSheet(on ? QStringLiteral("color: %1;").arg(hoverColor_) : QString());
}

}  // namespace vendaro::access::older
