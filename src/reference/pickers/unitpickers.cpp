// The SKPD and work-unit pickers. None limits the units to the user's rights:
// the callers do (tvwskpd3 shows the set its caller built).
#include "reference/pickers/catalogue.h"
#include "core/globalnames.h"

namespace vendaro::reference::pickers {

namespace {

// Builds the configurations of the pickers for SKPDs and their work units and appends them to the
// caller's vector. A configuration is data plus callbacks: open fills the list through setRows,
// search refills it, upperChosen fills the lower list from a row of the upper one, and choose
// writes the result into shared variables such as MKDSKPD and MNMSKPD. The callbacks get the
// running PickerLogic as an argument and keep nothing of their own between calls. tvwsatker2 needs
// MKDSKPD set before it opens, while the two pickers with an upper list set it themselves.
const QString kSkpd = QStringLiteral("skpd"), kSatker = QStringLiteral("satker");
const QList<Column> kSkpdColumns = {{QStringLiteral("KDSKPD"), QStringLiteral("KD.SKPD")},
                                    {QStringLiteral("NMSKPD"), QStringLiteral("NAMA SKPD")}};

// GANTISKPD is only ever raised here: with flag false it keeps whatever value it had, it is not
// reset. The name comes from the column NMSKPD, so a query may put another text there through an
// alias.
void writeSkpd(PickerLogic& p, bool flag) {
    if (flag) setVariable(p.state, gv::GANTISKPD, 1);
    setVariable(p.state, gv::MKDSKPD, p.text(QStringLiteral("KDSKPD")));
    setVariable(p.state, gv::MNMSKPD, p.text(QStringLiteral("NMSKPD")));
}

void writeSatker(PickerLogic& p) {
    setVariable(p.state, gv::MKDSATKER, p.text(QStringLiteral("KDSATKER")));
    setVariable(p.state, gv::MNMSATKER, p.text(QStringLiteral("NMSATKER")));
}

// Shared by the plain SKPD grids, which differ in query, flag, cursor and parameters. The query
// must return KDSKPD and NMSKPD, because the columns and writeSkpd both use these names.
PickerConfig skpdGrid(const char* name, const QString& sql, bool flag, const QString& cursor = kSkpd,
                      std::function<db::Params(PickerLogic&)> params = {}) {
    PickerConfig c;
    c.name = QString::fromLatin1(name);
    c.cursor = cursor;
    c.columns = kSkpdColumns;
    // sql and params are captured by value, since the lambda outlives this call. params runs at
    // each opening, so it sees the state of that moment; the test is needed because calling an
    // empty std::function throws.
    c.open = [sql, params](PickerLogic& p) { p.setRows(read(p, sql, params ? params(p) : db::Params{})); };
    c.choose = [flag](PickerLogic& p) {
        writeSkpd(p, flag);
        return true;
    };
    return c;
}

// Items "code--name" of a code padded to its width.
std::function<QString(const db::ResultSet&, int)> codeDashName(const QString& code, const QString& name, int width) {
    // The strings are captured by value because the returned function is kept in a configuration
    // after this call ends. Example: width 3, code 001 and name DINAS give "001--DINAS".
    return [code, name, width](const db::ResultSet& rs, int r) {
        return padCode(rs.text(r, code), width) + QStringLiteral("--") + rs.text(r, name);
    };
}

// Runs no query of its own: the rows must already stand in state.cursors under "TVWSKPD" when the
// picker opens.
PickerConfig tvwskpd3() {
    PickerConfig c;
    c.name = QStringLiteral("tvwskpd3");
    c.cursor = QStringLiteral("TVWSKPD");
    c.columns = kSkpdColumns;
    c.open = [](PickerLogic& p) {
        // find is used instead of operator[], so a lookup does not add an empty cursor to the
        // state. Without the cursor the picker opens with an empty list.
        auto it = p.state.cursors.find(QStringLiteral("TVWSKPD"));
        p.setRows(it == p.state.cursors.end() ? db::ResultSet() : it->second);
    };
    c.choose = [](PickerLogic& p) {
        writeSkpd(p, false);
        return true;
    };
    return c;
}

// The query returns the head's title under the alias NMSKPD. The choose taken over from skpdGrid
// therefore stores that title, not the unit's name, in MNMSKPD.
PickerConfig tvwkepalaskpd() {
    // The SKPD's name besides the head's title, so that units whose head has
    // no title yet can be told apart.
    PickerConfig c = skpdGrid(
        "tvwkepalaskpd",
        QStringLiteral("SELECT KDSKPD, JAB_KEPALA AS NMSKPD, NMSKPD AS NAMASKPD FROM SKPD_TBL ORDER BY KDSKPD"), false);
    // Replaces the two columns set by skpdGrid, because this query returns a third one, NAMASKPD,
    // with the real unit name.
    c.columns = {{QStringLiteral("KDSKPD"), QStringLiteral("KD.SKPD")},
                 {QStringLiteral("NMSKPD"), QStringLiteral("JABATAN KEPALA")},
                 {QStringLiteral("NAMASKPD"), QStringLiteral("NAMA SKPD")}};
    return c;
}

// A list box holds one text per row, so choose cuts code and name out of the item again. The
// widths in item and in choose belong together and must change together.
PickerConfig vwskpd() {
    PickerConfig c;
    c.name = QStringLiteral("vwskpd");
    c.cursor = kSkpd;
    c.listBox = true;
    c.listLabel = QStringLiteral("Data SKPD");
    c.searchLabel = QStringLiteral("By NAMA");
    c.item = codeDashName(QStringLiteral("KDSKPD"), QStringLiteral("NMSKPD"), 3);
    c.open = [](PickerLogic& p) { p.setRows(read(p, QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD"))); };
    c.search = [](PickerLogic& p, const QString& text) {
        // Too short a text leaves the present list as it is; it does not empty it.
        if (!searchLongEnough(text)) return;
        p.setRows(read(p, QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL WHERE NMSKPD LIKE ?cari ORDER BY KDSKPD"),
                       {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        const QString item = p.currentItem();
        // In "001--DINAS" the code takes positions 0 to 2 and the dashes 3 and 4, so the name
        // starts at 5. trimmed drops the padding of a shorter code, and a name is cut after 50
        // characters.
        setVariable(p.state, gv::MKDSKPD, item.left(3).trimmed());
        setVariable(p.state, gv::MNMSKPD, item.mid(5, 50));
        return true;
    };
    return c;
}

// Shared by the three work-unit pickers; each must bind ?skpd.
const QString kSatkerOfSkpd =
    QStringLiteral("SELECT KDSATKER, NMSATKER FROM SATKER_TBL WHERE KDSKPD = ?skpd ORDER BY KDSATKER");

PickerConfig tvwsatker2() {
    PickerConfig c;
    c.name = QStringLiteral("tvwsatker2");
    c.cursor = kSatker;
    c.columns = {{QStringLiteral("KDSATKER"), QStringLiteral("KODE SATKER")},
                 {QStringLiteral("NMSATKER"), QStringLiteral("NAMA SATKER")}};
    // The SKPD is read when the picker opens, so a later change of MKDSKPD does not refresh the
    // list.
    c.open = [](PickerLogic& p) { p.setRows(read(p, kSatkerOfSkpd, {{QStringLiteral("skpd"), p.state.MKDSKPD}})); };
    c.choose = [](PickerLogic& p) {
        // Of the work-unit pickers here this is the one that raises GANTISATKER; the other two
        // leave it alone.
        setVariable(p.state, gv::GANTISATKER, 1);
        writeSatker(p);
        return true;
    };
    return c;
}

// tvwsatker: a click on an SKPD sets MKDSKPD at once and lists its work
// units; before any click the work-unit list (and "satker") is empty.
PickerConfig tvwsatker() {
    PickerConfig c;
    c.name = QStringLiteral("tvwsatker");
    c.cursor = kSatker;
    c.upperColumns = kSkpdColumns;
    c.displayBoxes = true;
    c.columns = {{QStringLiteral("KDSATKER"), QStringLiteral("KD.SATKER")},
                 {QStringLiteral("NMSATKER"), QStringLiteral("NAMA SATKER")}};
    c.open = [](PickerLogic& p) {
        p.setUpper(read(p, QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD")), kSkpd);
        // choose uses upperCurrent as the row of the upper list, so the start value must not point
        // at a real SKPD.
        p.upperCurrent = -1;  // no SKPD clicked yet
        // The empty set still carries both column names, so the lower list has its columns before
        // the first click.
        p.setRows(db::ResultSet({QStringLiteral("KDSATKER"), QStringLiteral("NMSATKER")}));
    };
    c.upperChosen = [](PickerLogic& p, int row) {
        const QString code = p.upper.text(row, QStringLiteral("KDSKPD"));
        setVariable(p.state, gv::MKDSKPD, code);
        // display1 also serves as the mark that an SKPD was clicked: choose gives up while it is
        // empty.
        p.display1 = code;
        p.display2.clear();
        p.setRows(read(p, kSatkerOfSkpd, {{QStringLiteral("skpd"), code}}));
    };
    c.choose = [](PickerLogic& p) {
        // Before an SKPD is clicked there is no work-unit list to choose from.
        if (p.display1.isEmpty()) return false;
        // The click has already stored the SKPD's code, so only its name is left to write. It is
        // taken from the row upperCurrent, which upperChosen does not set itself.
        setVariable(p.state, gv::MNMSKPD, p.upper.text(p.upperCurrent, QStringLiteral("NMSKPD")));
        writeSatker(p);
        return true;
    };
    return c;
}

// vwsatkertbl: a double click on an SKPD sets MKDSKPD at once and lists its
// work units; the name search lists the work units of any SKPD.
PickerConfig vwsatkertbl() {
    PickerConfig c;
    c.name = QStringLiteral("vwsatkertbl");
    c.cursor = kSatker;
    c.listBox = true;
    c.upperListBox = true;
    c.upperLabel = QStringLiteral("Data SKPD");
    c.listLabel = QStringLiteral("Data Satker");
    c.searchLabel = QStringLiteral("By NAMA");
    c.upperOnDoubleClickOnly = true;
    c.doubleClickMinLength = 3;
    // One item rule for both lists: the SKPD code is 3 wide, the work unit's 15.
    c.item = [](const db::ResultSet& rs, int r) {
        // The presence of KDSATKER tells the lists apart, so the upper query must not select a
        // column of that name.
        if (rs.hasColumn(QStringLiteral("KDSATKER")))
            return padCode(rs.text(r, QStringLiteral("KDSATKER")), 15) + QStringLiteral("--") + rs.text(r, QStringLiteral("NMSATKER"));
        return padCode(rs.text(r, QStringLiteral("KDSKPD")), 3) + QStringLiteral("--") + rs.text(r, QStringLiteral("NMSKPD"));
    };
    c.open = [](PickerLogic& p) {
        p.setUpper(read(p, QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD")), kSkpd);
        p.setRows(db::ResultSet({QStringLiteral("KDSATKER"), QStringLiteral("NMSATKER")}));
    };
    c.upperChosen = [](PickerLogic& p, int) {
        // The code is cut from the item's text, not read from the row, and relies on the width 3
        // that item pads to.
        const QString code = p.upperItem().left(3).trimmed();
        setVariable(p.state, gv::MKDSKPD, code);
        p.setRows(read(p, kSatkerOfSkpd, {{QStringLiteral("skpd"), code}}));
    };
    c.search = [](PickerLogic& p, const QString& text) {
        if (!searchLongEnough(text)) return;
        p.setRows(read(p, QStringLiteral("SELECT KDSATKER, NMSATKER FROM SATKER_TBL WHERE NMSATKER LIKE ?cari ORDER BY KDSATKER"),
                       {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        const QString item = p.currentItem();
        // Same cutting as in vwskpd with the wider code: positions 0 to 14 hold it, 15 and 16 the
        // dashes, and the name starts at 17.
        setVariable(p.state, gv::MKDSATKER, item.left(15).trimmed());
        setVariable(p.state, gv::MNMSATKER, item.mid(17, 50));
        return true;
    };
    return c;
}

}  // namespace

// Appends to out and leaves its earlier entries in place. The names are keys for other screens:
// FormAkun opens "tvwskpd2" by its name, so renaming one means changing its callers too.
void addUnitPickers(std::vector<PickerConfig>& out) {
    const QString all = QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD");
    out.push_back(vwskpd());
    out.push_back(skpdGrid("tvwskpd2", all, true));
    out.push_back(tvwskpd3());
    // Leaves out an SKPD that upt lists as a sub-unit (SUBSKPD), so that parents and units without
    // a upt row remain.
    out.push_back(skpdGrid("tvwskpd4",
                           QStringLiteral("SELECT K.KDSKPD, K.NMSKPD FROM SKPD_TBL K "
                                          "WHERE NOT EXISTS (SELECT 1 FROM upt U WHERE U.SUBSKPD = K.KDSKPD) ORDER BY K.KDSKPD"),
                           true));
    // The SKPDs of one run, a sub-unit's lines counted for its parent.
    out.push_back(skpdGrid(
        "tvwskpd5",
        QStringLiteral("SELECT K.KDSKPD, K.NMSKPD FROM SKPD_TBL K WHERE K.KDSKPD IN ("
                       "SELECT COALESCE(U.KDSKPD, F.KDSKPD) FROM (SELECT DISTINCT KDSKPD FROM FGAJI "
                       "WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?jenis) F LEFT JOIN upt U ON U.SUBSKPD = F.KDSKPD) "
                       "AND NOT EXISTS (SELECT 1 FROM upt X WHERE X.SUBSKPD = K.KDSKPD) ORDER BY K.KDSKPD"),
        true, kSkpd, [](PickerLogic& p) {
            // Both values are read at opening and select the run's FGAJI rows. Example: if upt
            // gives sub-unit 012 the parent 001, a row of 012 counts as 001; a unit without a upt
            // row finds NULL in the LEFT JOIN, and COALESCE keeps its own code. The last NOT
            // EXISTS drops codes that are sub-units themselves.
            return db::Params{{QStringLiteral("tgl"), p.state.MTGLGAJI}, {QStringLiteral("jenis"), p.state.MKDJNSTRANS}};
        }));
    // The counterpart of tvwskpd4: only sub-units, and by the inner join only those that have a
    // row in SKPD_TBL.
    out.push_back(skpdGrid("tvwskpdsub",
                           QStringLiteral("SELECT K.KDSKPD, K.NMSKPD FROM upt U JOIN SKPD_TBL K ON K.KDSKPD = U.SUBSKPD "
                                          "ORDER BY K.KDSKPD"),
                           true));
    out.push_back(tvwkepalaskpd());
    out.push_back(tvwsatker());
    out.push_back(tvwsatker2());
    out.push_back(vwsatkertbl());
}

}  // namespace vendaro::reference::pickers
