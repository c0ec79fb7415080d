/*
 * Builds the lists, buttons, boxes, rows and titles of the exchange windows, with the object names
 * they are found by. The lists carry meaning by position, so callers read a month or a kind as the
 * index plus one.
 */
#include "treasury/screens/exchangeparts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/appstate.h"
#include "core/wording.h"

namespace vendaro::treasury {

QComboBox* monthList(QWidget* parent, int chosen) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("bulan"));
    b->addItems(monthNames());
    b->setCurrentIndex(chosen);
    return b;
}

QComboBox* yearList(QWidget* parent, const QDate& today, bool chooseToday) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("tahun"));
    // A date in 2024 gives a list up to 2029, one in 2012 still gives 2020.
    const int last = std::max(2020, today.year() + 5);
    for (int y = 2010; y <= last; ++y) b->addItem(QString::number(y));
    // findText gives -1 for a year before 2010, which leaves nothing chosen.
    b->setCurrentIndex(chooseToday ? b->findText(QString::number(today.year())) : -1);
    return b;
}

// Without a connection the list is left empty. Since callers take position plus one as the kind,
// the order by KDGAJI must stay.
void fillKinds(AppState& state, QComboBox* box, bool withCode) {
    box->clear();
    if (!state.connected()) return;
    const db::ResultSet rs = state.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString name = rs.text(r, QStringLiteral("NMGAJI")).trimmed();
        box->addItem(withCode ? QStringLiteral("%1 %2").arg(rs.integer(r, QStringLiteral("KDGAJI"))).arg(name) : name);
    }
    box->setCurrentIndex(-1);
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in a text box could press one of them.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(const QString& name, QWidget* parent, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets) l->addWidget(w);
    return l;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("judul"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

void info(AppState& s, QWidget* w, const QString& text) { s.dialogs->message(w, text, QStringLiteral("INFO"), ui::Icon::Information); }

}  // namespace vendaro::treasury
