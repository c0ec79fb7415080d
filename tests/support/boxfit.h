#pragma once
// Whether an edit box, as laid out now, shows a text whole: the text's width
// fits the room the style leaves for text inside the box's contents rect
// (frame, text margins and the 2 px QLineEdit keeps each side taken off).
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vendaro::test {

inline int textRoom(QLineEdit* box) {
    if (QWidget* top = box->window())
        if (QLayout* l = top->layout()) l->activate();
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins tm = box->textMargins();
    return r.width() - tm.left() - tm.right() - 2 * 2;
}

inline bool showsWhole(QLineEdit* box, const QString& text) {
    return box->fontMetrics().horizontalAdvance(text) <= textRoom(box);
}

}  // namespace vendaro::test
