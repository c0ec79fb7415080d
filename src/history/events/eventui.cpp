/*
 * Holds the helpers the event dialogs share for choosing a month, filling grids, reading dates and
 * amounts, and printing. A dialog calls fillMonthYear when it is built and chosenMonth when a
 * button is pressed. After its query it shows rows with fillGrid, or combines pemdaVariables and
 * planFor in a call to printRows.
 */
#include "history/events/eventui.h"

#include "platform/common/idnumber.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include "core/datearith.h"
#include "core/reportprint.h"
#include "core/screens.h"
#include "history/events/personnel.h"

namespace vendaro::history {

void fillMonthYear(QComboBox* months, QComboBox* years, const QDate& today) {
    months->addItems(monthEntries());
    // Adding items to an empty combo box selects the first one, so the selection is cleared to
    // make the user choose.
    months->setCurrentIndex(-1);
    years->addItems(yearEntries(today));
    years->setCurrentIndex(-1);
}

QDate chosenMonth(const QComboBox* months, const QComboBox* years) {
    // Without this test an unselected month, -1, would be passed on as month 0.
    if (months->currentIndex() < 0 || years->currentIndex() < 0) return {};
    return payrollMonth(months->currentIndex() + 1, years->currentText().toInt());
}

QTableWidget* makeGrid(QWidget* parent, const QStringList& headers, const char* objectName) {
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    g->setObjectName(QLatin1String(objectName));
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

QDate parseDate(const QString& text) { return typedDate(text); }

void fillGrid(QTableWidget* grid, const db::ResultSet& rs, const QStringList& columns) {
    // Without names the result's own column order is used. Surplus result columns are dropped and
    // surplus grid columns are left untouched, which leaves room for a tick column.
    const QStringList cols = columns.isEmpty() ? rs.columns() : columns;
    grid->setRowCount(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        for (int c = 0; c < cols.size() && c < grid->columnCount(); ++c) {
            const QVariant v = rs.value(r, cols[c]);
            QString text;
            // Dates go through dateText, so an invalid one shows as blank and a time of day is
            // dropped.
            if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                text = dateText(rs.date(r, cols[c]));
            else
                text = rs.text(r, cols[c]);
            grid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

// ok is true for an empty box too. The fallback is returned whenever no value was read, including
// for refused text, so callers must test ok before using the amount.
int64_t parseAmount(const QString& text, bool* ok, int64_t empty) {
    const idnum::ReadAmount a = idnum::rupiah(text);
    *ok = a.ok() || a.empty();
    return a.value.value_or(empty);
}

QString amountRefusal(const QString& field, const QString& text) {
    return idnum::refusal(field.toUpper(), idnum::rupiah(text).problem);
}

bool openPicker(AppState& state, const QString& name, QWidget* parent) {
    // Without a registry this returns false and opens nothing.
    return state.screens && state.screens->open(name, state, parent);
}

report::OutputPlan planFor(Output out, bool pageSetup) {
    report::OutputPlan p;
    // Only Printer selects the printer, so Excel would end up as a preview; callers must branch
    // off to the spreadsheet first.
    p.target = out == Output::Printer ? report::OutputPlan::Target::Printer : report::OutputPlan::Target::Preview;
    p.pageSetup = pageSetup;
    p.printDialog = true;
    return p;
}

bool printRows(AppState& state, const QString& layout, const db::ResultSet& rows, const report::Variables& vars,
               const report::OutputPlan& plan, QWidget* parent) {
    // No rows means a message and false, and the layout is not started.
    if (rows.isEmpty()) {
        state.dialogs->message(parent, kDataTidakAda, QStringLiteral("INFO"));
        return false;
    }
    return printLayout(state, layout, rows, vars, plan, QStringLiteral("MENCETAK"), parent).ok;
}

report::Variables pemdaVariables(db::Connection& c) {
    report::Variables vars;
    const db::ResultSet p = c.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    // Each column name becomes a variable name, so callers add their own values afterwards to let
    // them win.
    for (const QString& col : p.columns()) vars[col] = report::Value::fromVariant(p.value(0, col));
    return vars;
}

}  // namespace vendaro::history
