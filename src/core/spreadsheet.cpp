/*
 * Binds the spreadsheet export to the application state: its temp folder, its dialog service and
 * its named result sets. The overloads taking a name look the set up and pass it to the overload
 * that exports.
 */
#include "core/spreadsheet.h"

#include <QFileInfo>

namespace vendaro {

namespace {

// The pointer refers to the entry inside state.cursors, so replacing that entry changes what the
// caller sees. Null means the user has already been told.
const db::ResultSet* namedSet(AppState& state, const QString& cursor, QWidget* parent) {
    auto it = state.cursors.find(cursor);
    if (it != state.cursors.end()) return &it->second;
    state.dialogs->message(parent, QStringLiteral("DATA YANG DIMAKSUD TIDAK ADA"), QStringLiteral("Perhatian"),
                           ui::Icon::Warning);
    return nullptr;
}

}  // namespace

QString crtfile(AppState& state) {
    const QString path = sheet::crtfile(state.folders.temp());
    db::ResultSet cfile(QStringList{QStringLiteral("CFILE")});
    // Drops folder and extension: "TEMP0000001.XLS" is stored as "TEMP0000001".
    cfile.appendRow({QFileInfo(path).completeBaseName()});
    state.cursors[QStringLiteral("CFILE")] = std::move(cfile);
    return path;
}

sheet::ExportResult goexcel(AppState& state, const db::ResultSet& rs, QWidget* parent) {
    // crtfile runs before the export reads rs, so rs must not be the state's own CFILE set.
    return sheet::exportExcel5(rs, crtfile(state), *state.dialogs, parent);
}

sheet::ExportResult goexcel(AppState& state, const QString& cursor, QWidget* parent) {
    // A copy: crtfile replaces the set CFILE, which may be the one exported.
    if (const db::ResultSet* rs = namedSet(state, cursor, parent)) return goexcel(state, db::ResultSet(*rs), parent);
    return {};
}

sheet::ExportResult testexcel(AppState& state, const db::ResultSet& rs, QWidget* parent) {
    return sheet::testexcel(rs, state.folders.temp(), *state.dialogs, parent);
}

sheet::ExportResult testexcel(AppState& state, const QString& cursor, QWidget* parent) {
    if (const db::ResultSet* rs = namedSet(state, cursor, parent)) return testexcel(state, *rs, parent);
    return {};
}

}  // namespace vendaro
