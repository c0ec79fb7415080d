/*
 * Holds the state of one open picker and the rules for reading and writing the named variables it
 * works with. A configuration's callbacks run their queries and pass the result to setRows() or
 * setUpper(), which build the list items, choose the starting row and publish the set in the
 * application state. User actions then move the current row or call back into the configuration,
 * and a choice is whatever its callback writes. closed() has to run last, because only then is the
 * row the user ended on stored for later readers.
 */
#include "reference/pickers/pickerbase.h"

#include <QLocale>

#include <algorithm>

#include "platform/common/idnumber.h"

namespace vendaro::reference::pickers {

namespace {

// Finds the text member behind a variable name, in any letter case, as a pointer into the state
// that can be read or written. Null means the name is kept elsewhere; MJUMLAH is one of these,
// being no QString.
QString* textMember(AppState& s, const QString& name) {
    const QString n = name.toUpper();
    if (n == QLatin1String("MKODE")) return &s.MKODE;
    if (n == QLatin1String("MURAIAN")) return &s.MURAIAN;
    if (n == QLatin1String("MNIP")) return &s.MNIP;
    if (n == QLatin1String("MNAMA")) return &s.MNAMA;
    if (n == QLatin1String("MKDSKPD")) return &s.MKDSKPD;
    if (n == QLatin1String("MNMSKPD")) return &s.MNMSKPD;
    if (n == QLatin1String("MKDSATKER")) return &s.MKDSATKER;
    if (n == QLatin1String("MNMSATKER")) return &s.MNMSATKER;
    return nullptr;
}

// Row positions share the globals map with ordinary variables, so they get a key of their own
// form: "dati2" becomes "RECNO(DATI2)".
QString rowPositionKey(const QString& cursor) { return QStringLiteral("RECNO(%1)").arg(cursor.toUpper()); }

// The rows with the no-post row last, unless they or the table hold its code.
db::ResultSet withNoneRow(PickerLogic& p, const NoneRow& none, const db::ResultSet& rows) {
    // Without a connection the table cannot be asked, and without columns there is no row layout
    // to fill, so the rows go back unchanged.
    if (!p.conn() || rows.columns().isEmpty()) return rows;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.rawText(r, none.codeColumn).trimmed() == none.code) return rows;
    db::ExecResult st;
    const QVariant stored = p.conn()->scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?kode").arg(none.table, none.codeColumn), {{QStringLiteral("kode"), none.code}},
        &st);
    // The row is added only on a definite count of zero. A failed query counts as not knowing, and
    // the list stays as it was.
    if (!st.ok || db::valueText(stored).trimmed() != QLatin1String("0")) return rows;
    // The rows are copied into a new set with the same columns, because the one passed in is
    // const.
    db::ResultSet out(rows.columns());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVector<QVariant> row;
        for (int c = 0; c < rows.columnCount(); ++c) row << rows.value(r, c);
        out.appendRow(row);
    }
    QVector<QVariant> row;
    for (const QString& col : rows.columns()) {
        // A search by hand instead of a map lookup, so that a column name matches whatever its
        // letter case.
        const auto given = std::find_if(none.values.begin(), none.values.end(), [&](const auto& v) {
            return v.first.compare(col, Qt::CaseInsensitive) == 0;
        });
        // The order decides: the code column first, then the name column, then a configured value,
        // and 0 for the rest. A configured value for the code or name column would thus be
        // ignored.
        row << (col.compare(none.codeColumn, Qt::CaseInsensitive) == 0   ? QVariant(none.code)
                : col.compare(none.nameColumn, Qt::CaseInsensitive) == 0 ? QVariant(QString())
                : given != none.values.end()                             ? given->second
                                                                         : QVariant(0));
    }
    out.appendRow(row);
    return out;
}

}  // namespace

QVariant variable(const AppState& state, const QString& name) {
    // The cast only lets textMember() serve reading as well as writing; nothing is changed here.
    auto& s = const_cast<AppState&>(state);
    if (QString* t = textMember(s, name)) return *t;
    const QString n = name.toUpper();
    if (n == QLatin1String("MJUMLAH")) return state.MJUMLAH;
    // A global wins over the pay engine's value below, even if it is empty, because the test is
    // whether it exists.
    auto it = state.globals.find(name);
    if (it != state.globals.end()) return it->second;
    // The rank and the position code fall back on the pay engine's variables.
    if (n == QLatin1String("MKDFUNGSI")) return state.engine.MKDFUNGSI;
    if (n == QLatin1String("MKDPANGKAT")) return state.engine.MKDPANGKAT;
    // An invalid QVariant, which callers see as "" or 0 once they convert it.
    return {};
}

void setVariable(AppState& state, const QString& name, const QVariant& value) {
    if (QString* t = textMember(state, name)) {
        *t = value.toString();
        return;
    }
    const QString n = name.toUpper();
    if (n == QLatin1String("MJUMLAH")) {
        state.MJUMLAH = value;
        return;
    }
    // This also takes MKDFUNGSI and MKDPANGKAT. From then on variable() returns the global and no
    // longer the pay engine's value.
    state.globals[name] = value;
}

int cursorRow(const AppState& state, const QString& cursor) {
    auto it = state.globals.find(rowPositionKey(cursor));
    return it == state.globals.end() ? -1 : it->second.toInt();
}

void setCursorRow(AppState& state, const QString& cursor, int row) {
    state.globals[rowPositionKey(cursor)] = row;
}

QString cursorText(const AppState& state, const QString& cursor, const QString& column) {
    auto it = state.cursors.find(cursor);
    if (it == state.cursors.end()) return {};
    return it->second.text(cursorRow(state, cursor), column);
}

QString containing(const QString& typed) { return QLatin1Char('%') + typed.trimmed() + QLatin1Char('%'); }

// Counts after trimming, so "ab " is too short and "abc" is enough.
bool searchLongEnough(const QString& typed) { return typed.trimmed().size() > 2; }

// Pads but never cuts: "7" at width 2 becomes "7 ", while a code longer than the width stays whole
// and pushes the following text to the right.
QString padCode(const QString& code, int width) { return code.leftJustified(width, QLatin1Char(' '), false); }

QString thousands(int64_t amount, int width) {
    const QString digits = idnum::rupiahText(amount);
    return width > 0 ? digits.rightJustified(width) : digits;
}

// ---- PickerLogic -------------------------------------------------------------

PickerLogic::PickerLogic(AppState& s, const PickerConfig& c) : state(s), config(c) {}

db::Connection* PickerLogic::conn() { return state.connected() ? &state.conn() : nullptr; }

void PickerLogic::setRows(const db::ResultSet& rs, const QString& cursor) {
    // The extra row is offered only while the search text is blank. It is added before the items
    // are built, so it gets a list item like the others.
    rows = config.noneRow && searchText.trimmed().isEmpty() ? withNoneRow(*this, *config.noneRow, rs) : rs;
    items.clear();
    if (config.item)
        for (int r = 0; r < rows.rowCount(); ++r) items << config.item(rows, r);
    current = (config.listBox || rows.isEmpty()) ? -1 : 0;
    const QString name = cursor.isEmpty() ? config.cursor : cursor;
    if (!name.isEmpty()) {
        state.cursors[name] = rows;
        setCursorRow(state, name, current);
        // Only the configured name counts as the picker's own set; closed() relies on this flag.
        if (name.compare(config.cursor, Qt::CaseInsensitive) == 0) rowsOpen = true;
    }
}

void PickerLogic::setUpper(const db::ResultSet& rs, const QString& cursor) {
    upper = rs;
    upperCursor = cursor;
    upperItems.clear();
    // The upper list uses the same item function as the lower one, so that function must cope with
    // the columns of both sets.
    if (config.upperListBox && config.item)
        for (int r = 0; r < upper.rowCount(); ++r) upperItems << config.item(upper, r);
    upperCurrent = (config.upperListBox || upper.isEmpty()) ? -1 : 0;
    if (!cursor.isEmpty()) {
        state.cursors[cursor] = upper;
        setCursorRow(state, cursor, upperCurrent);
    }
}

void PickerLogic::openPicker() {
    if (config.open) config.open(*this);
}

void PickerLogic::typed(const QString& text) {
    searchText = text;
    // With a search button the text is only remembered, and runSearch() picks it up later.
    if (!config.searchOnButton) runSearch();
}

void PickerLogic::runSearch() {
    if (config.search) config.search(*this, searchText);
}

void PickerLogic::selectFilter(int index) {
    filterIndex = index;
    if (config.filter) config.filter(*this, index);
}

void PickerLogic::clickUpper(int row, bool doubleClick) {
    if (row < 0 || row >= upper.rowCount()) return;
    // The highlight moves even when a single click is then ignored, so closed() stores the row
    // last clicked.
    upperCurrent = row;
    if (config.upperOnDoubleClickOnly && !doubleClick) return;
    if (config.upperChosen) config.upperChosen(*this, row);
}

bool PickerLogic::choose() {
    if (!config.choose) return false;
    // The callback can refuse, for example when nothing has been searched yet; chosen then stays
    // false and the picker remains open.
    if (!config.choose(*this)) return false;
    chosen = true;
    return true;
}

void PickerLogic::closed() {
    const QString name = config.cursor;
    // A set of the same name that this picker did not replace keeps its position.
    if (!name.isEmpty() && rowsOpen && state.hasCursor(name)) setCursorRow(state, name, current);
    if (!upperCursor.isEmpty() && state.hasCursor(upperCursor)) setCursorRow(state, upperCursor, upperCurrent);
}

// The range check also covers pickers without an item function, whose item list is empty whatever
// the current row is.
QString PickerLogic::currentItem() const { return current >= 0 && current < items.size() ? items[current] : QString(); }

QString PickerLogic::upperItem() const {
    return upperCurrent >= 0 && upperCurrent < upperItems.size() ? upperItems[upperCurrent] : QString();
}

}  // namespace vendaro::reference::pickers
