#pragma once
// The dated tariff tables' row editors, one template described by a table:
// feselon_tbl and the nine older editors. A row is found by its key columns
// (date and code), saved as an update of its value columns or an insert, and
// deleted by its key after a question.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

#include "platform/db/connection.h"
#include "reference/tables/params.h"

namespace vendaro::reference {

enum class EditorKind { Date, Text, Number, Amount };

struct EditorColumn {
    const char* column;
    const char* header;  // grid heading
    const char* label;   // box label; nullptr: shown in the grid only
    EditorKind kind;
    int width;           // characters of a text, digits of a number
};

struct EditorCheck {
    const char* column;
    const char* message;  // shown when the box is empty (or 0 for a number)
};

struct TariffEditorDef {
    const char* screen;
    const char* table;
    const char* title;
    const char* heading;
    std::vector<EditorColumn> columns;  // grid order
    QStringList key;                    // columns a save and a delete look the row up by
    QStringList values;                 // columns an update sets
    QStringList order;                  // grid order
    std::vector<EditorCheck> checks;    // in order; the date is always required, after these unless they name it
    const char* updated = "DATA TELAH DI UPDATE";
    const char* fixedFilter = nullptr;  // rows the editor keeps, e.g. "KDKELOMPOK = 1"
    QStringList insertExtra = {};       // extra "COLUMN=value" pairs a new row gets
    const char* inUseColumn = nullptr;  // MSTPEGAWAI column: a code employees hold cannot be deleted
    const char* inUseMessage = nullptr;
    bool copyOnClick = false;           // a single click copies the row too (else a double click only)
    bool keepBoxesOnSave = false;       // a save reads the grid again and leaves the boxes
    bool keepBoxesOnDelete = false;     // a delete reads the grid again and leaves the boxes
};

const std::vector<TariffEditorDef>& tariffEditors();
const TariffEditorDef* tariffEditor(const QString& screen);

using EditorValues = std::map<QString, QVariant>;

db::ResultSet editorRows(db::Connection& conn, const TariffEditorDef& def);

struct EditorOutcome {
    bool ok = false;
    bool inserted = false;
    qint64 rows = 0;
    QString message;  // the text to show: refusal, server error or the outcome
};
EditorOutcome saveEditorRow(db::Connection& conn, const TariffEditorDef& def, const EditorValues& v);
EditorOutcome deleteEditorRow(db::Connection& conn, const TariffEditorDef& def, const EditorValues& v);

}  // namespace vendaro::reference
