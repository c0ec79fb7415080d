/*
 * Provides helpers that lay out captioned grid lines, create unselected combo boxes and fill a
 * form's employee header.
 */
#include "history/views/viewparts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/appstate.h"
#include "history/historyform.h"
#include "history/historyreads.h"

namespace vendaro::history {

void line(QGridLayout* g, int row, const QString& caption, const QList<QWidget*>& widgets, QWidget* parent) {
    g->addWidget(new QLabel(caption, parent), row, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : widgets) h->addWidget(w);
    h->addStretch();
    g->addLayout(h, row, 1);
}

QComboBox* fixedList(const QString& name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    // Undoes the automatic selection of the first item, so an unloaded list looks empty.
    c->setCurrentIndex(-1);
    return c;
}

void showHeader(HistoryForm& f, AppState& s, const ReadOnlyDb* ro) {
    f.nipBox()->setText(s.MNIP);
    // A null handle means there is no connection: the NIP still appears, but the name is left
    // blank.
    f.namaBox()->setText(ro ? employeeName(*ro, s.MNIP) : QString());
}

}  // namespace vendaro::history
