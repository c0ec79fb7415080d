/*
 * Builds the small pieces the recap screens are put together from: rows of widgets, button groups,
 * titles and the list of SKPDs. Apart from fillSkpdList, which reads the database, these functions
 * only create Qt objects. What they create belongs to the parent or owner passed in, except the
 * bare layout of row, which has no parent until the caller adds it to another layout or sets it on
 * a widget.
 */
#include "recaps/screens/screenparts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "core/appstate.h"

namespace vendaro::recaps {

const QStringList& fixedKinds() {
    static const QStringList k = {"Gaji Induk", "Gaji Susulan", "Gaji 13", "Gaji Rapel"};
    return k;
}

QHBoxLayout* row(std::initializer_list<QWidget*> ws) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : ws) l->addWidget(w);
    l->addStretch();
    return l;
}

QWidget* rowWidget(QWidget* parent, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(parent);
    auto* l = row(ws);
    l->setContentsMargins(0, 0, 0, 0);
    w->setLayout(l);
    return w;
}

QButtonGroup* exclusive(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* g = new QButtonGroup(owner);
    int id = 0;
    // The id is raised before use, so the first button gets 1 and three buttons get 1, 2, 3.
    for (QRadioButton* b : buttons) g->addButton(b, ++id);
    return g;
}

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("judul"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void fillSkpdList(AppState& s, QComboBox* box, const QString& sql) {
    if (!s.connected()) return;
    const db::ResultSet rs =
        s.conn().query(sql.isEmpty() ? QStringLiteral("SELECT KDSKPD, NMSKPD FROM VWSKPD ORDER BY KDSKPD") : sql);
    for (int r = 0; r < rs.rowCount(); ++r)
        box->addItem(rs.text(r, QStringLiteral("KDSKPD")).trimmed() + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSKPD")).trimmed(),
                     rs.text(r, QStringLiteral("KDSKPD")).trimmed());
    // An empty result in an empty box selects -1, no entry.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

}  // namespace vendaro::recaps
