#pragma once
// The one picker base. A picker shows the rows of a reference table, lets the
// user choose one and writes the chosen row into named answer variables of the
// application state. The caller presets those variables; only a choice writes
// them, a cancel writes nothing and there is no status result.
//
// PickerLogic holds the rows, the current row, the search text and the
// selected group, date or option, free of widgets; PickerDialog shows it.
// Every picker is a PickerConfig: its query, its columns or list items, its
// buttons and the writes of a choice.
//
// Result sets stay open in state.cursors under the picker's names, replacing
// a set of the same name, positioned (cursorRow) on the highlighted row when
// the picker closes, chosen or not; releaseAll() closes them.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/appstate.h"
#include "platform/db/resultset.h"

namespace vendaro::reference::pickers {

// ---- Answer variables, by name ---------------------------------------------
// MKODE, MURAIAN, MJUMLAH, MNIP, MNAMA, MKDSKPD, MNMSKPD, MKDSATKER and
// MNMSATKER are members of AppState; every other name lives in state.globals.
// The inputs MKDPANGKAT and MKDFUNGSI are read from state.globals, or from the
// pay engine's variables of those names when the caller set no global.
QVariant variable(const AppState& state, const QString& name);
void setVariable(AppState& state, const QString& name, const QVariant& value);

// ---- Result sets left open ---------------------------------------------------
// The highlighted row of an open result set when its picker closed; -1 none.
int cursorRow(const AppState& state, const QString& cursor);
void setCursorRow(AppState& state, const QString& cursor, int row);
// A column of the highlighted row (trailing blanks removed); "" without one.
QString cursorText(const AppState& state, const QString& cursor, const QString& column);

// ---- Shared rules --------------------------------------------------------------
// The bound value of a containment search: the typed text trimmed, with a
// wildcard either side ("%" and "_" typed keep their meaning).
QString containing(const QString& typed);
// The name searches of the list pickers run only over 2 characters.
bool searchLongEnough(const QString& typed);
// A code at its column width, so list items keep fixed decoding positions.
QString padCode(const QString& code, int width);
// 2254600 -> "2,254,600", right-aligned in width characters (0: no padding).
QString thousands(int64_t amount, int width = 0);

// ---- A picker's configuration -----------------------------------------------
enum class Format { Text, Thousands, Plain, Date };
struct Column {
    QString field;
    QString header;
    Format format = Format::Text;
    int width = 0;  // characters of an amount column
};

class PickerLogic;

// What the picker does after a click on one of its own buttons.
enum class AfterClick { StayOpen, Close, Cancel };
// A button of the picker's own, after "PILIH" and the cancel button: its
// objectName, caption and click; dialog is the open picker (the parent of a
// question). A click that stays open shows the rows again.
struct Button {
    QString name;
    QString text;
    std::function<AfterClick(PickerLogic&, QWidget* dialog)> click;
};

// The row that ends a post or allowance ("00000", "00"): its code, an empty
// name, 0 in every other column but those given. Offered last in every list
// not narrowed by a search where the table holds no row of that code (the
// table's own row lists where its queries list it).
struct NoneRow {
    QString table;
    QString codeColumn;
    QString code;
    QString nameColumn;
    std::map<QString, QVariant> values;  // other columns that are not 0
};

struct PickerConfig {
    QString name;               // the screen's name, also the dialog's objectName
    QString title;              // window title (with titleBar) or caption
    bool titleBar = false;
    bool listBox = false;       // a list of text items instead of a grid
    QList<Column> columns;      // grid columns of the rows
    QStringList listHeaders;    // labels above a list box
    QString listLabel;          // label above the list
    std::function<QString(const db::ResultSet&, int)> item;  // a list item of a row
    QString chooseText = QStringLiteral("PILIH");
    QString cancelText = QStringLiteral("BATAL");  // empty: no cancel button
    bool doubleClickChooses = true;
    int doubleClickMinLength = 0;
    std::function<bool(const db::ResultSet&, int)> shaded;  // grid rows shown shaded  // a double click chooses only an item longer than this
    QString cursor;             // result set of the rows; empty: none left open
    std::function<void(PickerLogic&)> open;          // fills the rows at opening
    std::function<bool(PickerLogic&)> choose;        // writes the choice; false keeps the picker open
    QList<Button> buttons;      // the picker's own buttons, in order

    // A search box: label, and whether it runs on every change or on "Cari"/Enter.
    QString searchLabel;
    bool searchOnButton = false;
    QString searchButtonText;
    std::function<void(PickerLogic&, const QString&)> search;

    // A drop-down (group, date) or option buttons (kind) that change the rows.
    QString filterLabel;
    bool filterAsOptions = false;
    std::function<void(PickerLogic&, int)> filter;

    // An upper list or grid (SKPD) whose click or double click fills the rows.
    QList<Column> upperColumns;
    bool upperListBox = false;
    QString upperLabel;
    bool upperOnDoubleClickOnly = false;
    std::function<void(PickerLogic&, int)> upperChosen;
    // Two display boxes that show the clicked codes (tvwsatker).
    bool displayBoxes = false;
    // The no-post row of a post or allowance picker.
    std::optional<NoneRow> noneRow;
};

// The configurations of every picker, by name (nullptr for an unknown name).
const PickerConfig* pickerConfig(const QString& name);
QStringList pickerNames();

// ---- The logic of one open picker -------------------------------------------
class PickerLogic {
public:
    PickerLogic(AppState& state, const PickerConfig& config);

    AppState& state;
    const PickerConfig& config;

    // The rows on show and the current row (-1: none).
    db::ResultSet rows;
    int current = -1;
    QStringList items;  // list items of the rows (list box pickers)
    // The upper list's rows and highlighted row.
    db::ResultSet upper;
    int upperCurrent = -1;
    QStringList upperItems;
    QString upperCursor;  // result set of the upper rows
    // The drop-down's or options' entries and selection; the search text.
    QStringList filterItems;
    int filterIndex = -1;
    QString searchText;
    // Values the picker holds until a choice (the chosen date, the kind).
    QVariant held;
    // Texts of the display boxes.
    QString display1, display2;
    // Set by a choice that closes the picker.
    bool chosen = false;
    // The picker's own result set is open (it has read its rows).
    bool rowsOpen = false;

    // Replaces the rows (and the open result set of the picker's name), with
    // the no-post row where the configuration has one (see NoneRow).
    // A grid starts on its first row, a list box with none selected.
    void setRows(const db::ResultSet& rs, const QString& cursor = QString());
    void setUpper(const db::ResultSet& rs, const QString& cursor);

    // The user's actions.
    void openPicker();
    void typed(const QString& text);
    void runSearch();
    void selectFilter(int index);
    void clickUpper(int row, bool doubleClick);
    // Chooses the current row; true when the picker closes.
    bool choose();
    // The picker closes (chosen or not): the result sets keep the highlighted rows.
    void closed();

    // The current list item, "" without one.
    QString currentItem() const;
    QString upperItem() const;
    // Column of the current row ("" / 0 without one).
    QString text(const QString& col) const { return rows.text(current, col); }
    int64_t integer(const QString& col) const { return rows.integer(current, col); }

    db::Connection* conn();
};

// Opens a picker by name modally through the dialog service.
void openPicker(const QString& name, AppState& state, QWidget* parent = nullptr);
// Opens a picker of a configuration that is not in the catalogue (the pickers
// of a subsystem above this one).
void openPicker(const PickerConfig& config, AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::reference::pickers
