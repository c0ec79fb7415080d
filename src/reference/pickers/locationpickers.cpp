// The level lists vwdati1 to vwdati4 over TBLOKASI and the name search
// vwlokasinama over VWLOKASI. The chooser vwlokasi is locationchooser.h.
#include "reference/pickers/catalogue.h"
#include "core/globalnames.h"

namespace vendaro::reference::pickers {

namespace {

// Reads a code chosen at a higher level, trimmed so that padding does not get into the query's
// comparison.
QString given(PickerLogic& p, int level) {
    return variable(p.state, gv::MKDDATI(level)).toString().trimmed();
}

// The level-N list: one "code - name" line per area, in code order.
PickerConfig levelList(int level) {
    // The lambdas below copy what they need, because they run long after this function has
    // returned.
    PickerConfig c;
    c.name = QStringLiteral("vwdati%1").arg(level);
    c.cursor = QStringLiteral("dati%1").arg(level);
    c.listBox = true;
    c.chooseText = QStringLiteral("Pilih");
    c.cancelText = QStringLiteral("Batal");
    if (level == 1) {
        c.title = QStringLiteral("Display Dati.1");
        c.titleBar = true;
    }
    // These widths match the way the name search cuts KDLOK: three codes of 2 characters and a
    // last one of 3.
    const int width = level == 4 ? 3 : 2;
    const QString code = QStringLiteral("KDDATI%1").arg(level), name = QStringLiteral("NMDATI%1").arg(level);
    // The item text is also the data a choice is decoded from, so its layout must stay in step
    // with c.choose below.
    c.item = [code, name, width](const db::ResultSet& rs, int r) {
        return padCode(rs.text(r, code), width) + QStringLiteral(" - ") + rs.text(r, name);
    };
    QStringList where;
    // Restricts the list to the area already chosen: level 3 gets KDDATI1 = ?c1 AND KDDATI2 = ?c2,
    // level 1 gets no condition.
    for (int l = 1; l < level; ++l) where << QStringLiteral("KDDATI%1 = ?c%1").arg(l);
    // A table row carries the codes of all four levels, so a code of level 1 to 3 can recur in
    // many rows and DISTINCT folds them into one. Level 4 is listed row by row.
    const QString sql = QStringLiteral("SELECT %1%2, %3 FROM TBLOKASI%4 ORDER BY %2")
                            .arg(level == 4 ? QString() : QStringLiteral("DISTINCT "), code, name,
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
    c.open = [sql, level](PickerLogic& p) {
        db::Params ps;
        // The parameter names must match the ?c1, ?c2 placeholders built above. The values are
        // read at opening, so the caller has to set the higher codes first.
        for (int l = 1; l < level; ++l) ps.push_back({QStringLiteral("c%1").arg(l), given(p, l)});
        p.setRows(read(p, sql, ps));
    };
    c.choose = [level, width](PickerLogic& p) {
        const QString item = p.currentItem();
        setVariable(p.state, gv::MKDDATI(level), item.left(width).trimmed());
        // Skips the code and the three characters of " - ": at level 4 the name starts at index 6,
        // at the other levels at 5. At most 30 characters of it are kept.
        setVariable(p.state, gv::MNMDATI(level), item.mid(width + 3, 30));
        return true;
    };
    return c;
}

// vwlokasinama: "Cari" lists the locations whose name contains the text; a
// choice splits KDLOK into the four codes and reads their names.
PickerConfig vwlokasinama() {
    PickerConfig c;
    c.name = QStringLiteral("vwlokasinama");
    c.cursor = QStringLiteral("LOK");
    c.chooseText = QStringLiteral("Pilih");
    c.cancelText = QStringLiteral("Batal");
    c.searchLabel = QStringLiteral("Nama Lokasi :");
    // Typing only stores the text; the query waits for the button or Enter.
    c.searchOnButton = true;
    c.searchButtonText = QStringLiteral("Cari");
    c.columns = {{QStringLiteral("KDLOK"), QStringLiteral("Kode")}, {QStringLiteral("NMLOK"), QStringLiteral("Nama Lokasi")}};
    // No rows are set here, so an open result set named LOK keeps its rows and position until the
    // first search.
    c.open = [](PickerLogic& p) { p.held = false; };
    c.search = [](PickerLogic& p, const QString& text) {
        // Marks that a search has run, even if it finds nothing. Blank text is not refused: it
        // becomes "%%", which matches every name that is not null.
        p.held = true;
        p.setRows(read(p, QStringLiteral("SELECT KDLOK, NMLOK FROM VWLOKASI WHERE NMLOK LIKE ?cari"),
                       {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        // Before any search there is nothing to hand back.
        if (!p.held.toBool()) return false;
        const QString kdlok = p.rows.rawText(p.current, QStringLiteral("KDLOK"));
        // Cuts by position: "110203001" gives "11", "02", "03" and "001". A shorter value leaves
        // the later codes empty.
        const QString codes[4] = {kdlok.mid(0, 2), kdlok.mid(2, 2), kdlok.mid(4, 2), kdlok.mid(6, 3)};
        const db::ResultSet names =
            read(p,
                 QStringLiteral("SELECT NMDATI1, NMDATI2, NMDATI3, NMDATI4 FROM TBLOKASI "
                                "WHERE KDDATI1 = ?c1 AND KDDATI2 = ?c2 AND KDDATI3 = ?c3 AND KDDATI4 = ?c4"),
                 {{QStringLiteral("c1"), codes[0]}, {QStringLiteral("c2"), codes[1]}, {QStringLiteral("c3"), codes[2]},
                  {QStringLiteral("c4"), codes[3]}});
        // The names stay open as a second result set, lok1, placed on its first row, or on -1 if
        // no row has the four codes.
        p.state.cursors[QStringLiteral("lok1")] = names;
        setCursorRow(p.state, QStringLiteral("lok1"), names.isEmpty() ? -1 : 0);
        for (int l = 1; l <= 4; ++l) {
            setVariable(p.state, gv::MKDDATI(l), codes[l - 1]);
            setVariable(p.state, gv::MNMDATI(l), names.text(0, QStringLiteral("NMDATI%1").arg(l)));
        }
        return true;
    };
    return c;
}

}  // namespace

void addLocationPickers(std::vector<PickerConfig>& out) {
    for (int level = 1; level <= 4; ++level) out.push_back(levelList(level));
    out.push_back(vwlokasinama());
}

}  // namespace vendaro::reference::pickers
