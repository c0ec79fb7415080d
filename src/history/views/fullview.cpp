/*
 * Sets up a full-screen dialog with a centred heading, and factories that create named text
 * widgets and record them by upper-case name for later lookup.
 */
#include "history/views/fullview.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "access/widgets.h"

namespace vendaro::history {

FullView::FullView(AppState& state, const QString& name, const QString& heading, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(name);
    makeFullScreen(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(heading, this, 8), 0, Qt::AlignHCenter);
}

QLineEdit* FullView::addBox(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // The key is upper-cased because box() upper-cases the name it is given; both sides must do so
    // or the lookup yields null.
    boxes_.insert(name.toUpper(), e);
    return e;
}

QPlainTextEdit* FullView::addArea(const QString& name) {
    auto* e = new QPlainTextEdit(this);
    e->setObjectName(name);
    e->setMaximumHeight(e->fontMetrics().lineSpacing() * 4);
    areas_.insert(name.toUpper(), e);
    return e;
}

}  // namespace vendaro::history
