/*
 * Marks the focused line or text edit of a form with a rounded shape drawn behind it. bindobjects
 * walks the form and installs one event filter on the boxes it finds; focus events then lead to
 * showcurvature and hidecurvature, move and resize events to follow. Boxes directly inside one
 * container share its shape, which also stores the colour and size limits of the box it surrounds.
 * Sharing works because Qt delivers FocusOut to the old box before FocusIn to the new one.
 */
#include "platform/ui/focushighlight.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace vendaro::ui {

namespace {

// The link between container and shape: the constructor sets this name and shapeOf searches for
// it.
const QString kShapeName = QStringLiteral("CurVatureShape");

// Controls built of widgets of their own that get no highlight and whose
// inner widgets are not controls of the form.
bool isCompositeControl(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QCalendarWidget*>(w);
}

void setBorder(QWidget* box, bool on) {
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setFrame(on);
    } else if (auto* f = qobject_cast<QFrame*>(box)) {
        f->setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
        f->setLineWidth(1);
    }
}

void setBackground(QWidget* box, const QColor& c) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
}

}  // namespace

CurvatureShape::CurvatureShape(QWidget* container, int curvature, QColor fill, QColor border)
    : QWidget(container), curvature_(curvature), fill_(std::move(fill)), border_(std::move(border)) {
    setObjectName(kShapeName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(336, 24);
    lower();
    hide();
}

void CurvatureShape::follow() {
    // Box and shape are children of one container, so their coordinates agree. A box at (100, 50)
    // of 200 by 24 gives a shape at (95, 47) of 210 by 28.
    if (box) setGeometry(box->geometry().adjusted(-5, -3, 5, 1));
}

void CurvatureShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, 1));
    p.setBrush(fill_);
    // Half a pixel of inset keeps the 1-pixel outline inside the widget. With curvature 18, a
    // shape of 210 by 28 gets corner radii of about 18.8 and 2.4 pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), curvature_, curvature_, Qt::RelativeSize);
}

CurvatureTextBox::CurvatureTextBox(QObject* parent) : QObject(parent) {}

bool CurvatureTextBox::isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

CurvatureShape* CurvatureTextBox::shapeOf(QWidget* container) {
    if (!container) return nullptr;
    // Direct children only, otherwise the form could be handed the shape of a panel inside it.
    return container->findChild<CurvatureShape*>(kShapeName, Qt::FindDirectChildrenOnly);
}

void CurvatureTextBox::start(QWidget* form) {
    if (!form) return;
    if (!shapeOf(form)) createshape(form);
    bindobjects(form);
}

// The container owns the new shape. Colours and curvature are read here once, so changing them
// later affects only shapes created afterwards.
CurvatureShape* CurvatureTextBox::createshape(QWidget* container) {
    return new CurvatureShape(container, curvature, fillcolor.isValid() ? fillcolor : defaultFill(),
                              bordercolor.isValid() ? bordercolor : defaultBorder());
}

void CurvatureTextBox::bindobjects(QWidget* container) {
    if (!container) return;
    if (!shapeOf(container)) createshape(container);
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (qobject_cast<CurvatureShape*>(w) || qobject_cast<QAbstractItemView*>(w)) continue;  // grids: skipped whole
        // Pages are not direct children of the tab widget, which keeps them in an inner stack, so
        // they are reached by index and each becomes a container with its own shape.
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) bindobjects(tabs->widget(i));
            continue;
        }
        if (isBox(w)) {
            // Binding a box twice does no harm: Qt moves a filter already installed instead of
            // calling it twice.
            w->installEventFilter(this);
            continue;
        }
        if (isCompositeControl(w)) continue;
        if (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) bindobjects(w);
    }
}

void CurvatureTextBox::showcurvature(QWidget* box) {
    if (!box) return;
    CurvatureShape* shape = shapeOf(box->parentWidget());
    if (!shape) return;
    // Colour and limits must be saved before the lines below overwrite them; setFixedHeight
    // changes both the minimum and the maximum.
    shape->SaveColor = box->palette().color(QPalette::Base);
    shape->box = box;
    shape->savedMinimum = box->minimumSize();
    shape->savedMaximum = box->maximumSize();
    box->setFixedHeight(box->height());
    setBorder(box, false);
    setBackground(box, shape->fillColor());
    shape->follow();
    shape->lower();
    shape->show();
}

void CurvatureTextBox::hidecurvature(QWidget* box) {
    if (!box) return;
    CurvatureShape* shape = shapeOf(box->parentWidget());
    if (!shape) return;
    if (shape->SaveColor.isValid()) setBackground(box, shape->SaveColor);
    setBorder(box, true);
    // The saved limits belong to the box the shape surrounds; another box of the container must
    // not receive them.
    if (shape->box == box) {
        box->setMinimumSize(shape->savedMinimum);
        box->setMaximumSize(shape->savedMaximum);
        shape->box = nullptr;
    }
    shape->hide();
}

bool CurvatureTextBox::eventFilter(QObject* watched, QEvent* event) {
    // The box's own focus handling does not touch its border or colours, so
    // the order against it does not matter.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        auto* box = qobject_cast<QWidget*>(watched);
        CurvatureShape* shape = box ? shapeOf(box->parentWidget()) : nullptr;
        if (shape && shape->box == box) shape->follow();
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QWidget*>(watched);
        if (box && isBox(box)) {
            if (event->type() == QEvent::FocusIn)
                showcurvature(box);
            else
                hidecurvature(box);
        }
    }
    return QObject::eventFilter(watched, event);
}

CurvatureTextBox* addCurvature(QWidget* form) {
    auto* c = new CurvatureTextBox(form);
    c->start(form);
    return c;
}

}  // namespace vendaro::ui
