#include "reference/tables/formkit.h"

#include "platform/common/idnumber.h"

#include <QAbstractItemView>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include "core/appstate.h"
#include "platform/db/columntext.h"

namespace vendaro::reference::kit {

// Supplies the reference screens with uniformly set up widgets, a connection check and the
// conversion of amounts to and from text. Widgets get their parent at creation, which then owns
// them, and an object name by which they can be found. The box widths come from the server through
// columnWidth.
bool connectedOrSay(AppState& state, QWidget* parent) {
    if (state.connected()) return true;
    if (state.dialogs) state.dialogs->message(parent, QStringLiteral("Tidak terhubung ke Database"), QStringLiteral("INFO"), ui::Icon::Warning);
    return false;
}

QLineEdit* box(QWidget* parent, const QString& name, int maxLength) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    // 0, the result of columnWidth for an unknown width, must not reach setMaxLength: it would let
    // nothing be typed.
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

int columnWidth(AppState& state, const QString& table, const QString& column) {
    return state.connected() ? db::columnWidth(state.conn(), table, column) : 0;
}

QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a QDialog push buttons are auto-default, so Enter in a box could otherwise press one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

QTableWidget* grid(QWidget* parent, const QString& name, const QStringList& headers) {
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void setCell(QTableWidget* grid, int row, int col, const QString& text) {
    // The table owns the new item and deletes the one it replaces.
    grid->setItem(row, col, new QTableWidgetItem(text));
}

QString amountText(int64_t v) {
    // The sign is taken off before grouping, otherwise -123456 would become "-.123.456". The loop
    // stops at i = 0, so 123456 gets no leading dot either.
    QString digits = QString::number(v < 0 ? -v : v);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    return v < 0 ? QStringLiteral("-") + digits : digits;
}

bool parseAmount(const QString& text, int64_t* v) {
    // An empty text passes as 0. On failure *v is left untouched, so the caller must test the
    // result first.
    const idnum::ReadAmount a = idnum::rupiah(text);
    if (!a.ok() && !a.empty()) return false;
    *v = a.value.value_or(0);
    return true;
}

QString amountRefusal(const QString& label, const QString& text) {
    return idnum::refusal(label.toUpper(), idnum::rupiah(text).problem);
}

}  // namespace vendaro::reference::kit
