// The employee searches by name: formsearchnama (every employee, any status,
// any SKPD) and the older vwcarinama that also browses by work unit.
#include "reference/pickers/catalogue.h"
#include "core/globalnames.h"

namespace vendaro::reference::pickers {

namespace {

// Here held is a flag that says whether a search has run since opening. It starts false, the
// search sets it, and the choice refuses while it is false.
PickerConfig formsearchnama() {
    PickerConfig c;
    c.name = QStringLiteral("formsearchnama");
    c.title = QStringLiteral("Cari  Nip by Nama");
    c.titleBar = true;
    c.cursor = QStringLiteral("aa");
    c.chooseText = QStringLiteral("Pilih");
    c.cancelText.clear();  // the close box is the only cancel
    c.searchLabel = QStringLiteral("Masukkan Nama");
    c.searchOnButton = true;
    c.searchButtonText = QStringLiteral("Cari");
    c.columns = {{QStringLiteral("NIP"), QStringLiteral("NIP")},
                 {QStringLiteral("NAMA"), QStringLiteral("N A M A")},
                 {QStringLiteral("TGLLHR"), QStringLiteral("TGL.LAHIR"), Format::Date},
                 {QStringLiteral("KDSKPD"), QStringLiteral("KD.SKPD")},
                 {QStringLiteral("NMSKPD"), QStringLiteral("NAMA SKPD")}};
    // No rows are read at opening; the list is filled by the search alone.
    c.open = [](PickerLogic& p) { p.held = false; };
    c.search = [](PickerLogic& p, const QString& text) {
        // A text that is too short leaves the list and the flag untouched, so the result of an
        // earlier search can still be chosen from.
        if (!searchLongEnough(text)) return;
        p.held = true;
        // The outer join keeps employees whose KDSKPD has no row in SKPD_TBL; they appear with an
        // empty SKPD name where an inner join would drop them. The typed text is bound as a
        // parameter and does not become part of the statement.
        p.setRows(read(p,
                       QStringLiteral("SELECT P.NIP, P.NAMA, P.TGLLHR, P.KDSKPD, COALESCE(K.NMSKPD, '') AS NMSKPD "
                                      "FROM MSTPEGAWAI P LEFT JOIN SKPD_TBL K ON K.KDSKPD = P.KDSKPD "
                                      "WHERE P.NAMA LIKE ?cari ORDER BY P.KDSKPD, P.NAMA"),
                       {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        // Before any search there is nobody to hand back.
        if (!p.held.toBool()) return false;
        setVariable(p.state, gv::MNIP, p.text(QStringLiteral("NIP")));
        setVariable(p.state, gv::MNAMA, p.text(QStringLiteral("NAMA")));
        return true;
    };
    return c;
}

// The placeholder takes the condition, either a work unit or a part of the name. Both uses return
// the same three columns, so one grid can show either result.
const QString kEmployees = QStringLiteral("SELECT NIP, NAMA, TGLLHR FROM MSTPEGAWAI WHERE %1 ORDER BY NAMA");

// Two ways lead to the one employee list: picking a work unit in the upper list, or searching by
// name. Each replaces the rows of the other, so the name search covers all units and is not
// narrowed by the unit picked.
PickerConfig vwcarinama() {
    PickerConfig c;
    c.name = QStringLiteral("vwcarinama");
    c.title = QStringLiteral("Pencarian NIP");
    c.titleBar = true;
    c.cursor = QStringLiteral("aa");
    c.chooseText = QStringLiteral("Pilih");
    c.cancelText = QStringLiteral("Batal");
    c.upperListBox = true;
    c.upperLabel = QStringLiteral("Cari Via Satker");
    c.upperOnDoubleClickOnly = true;
    c.searchLabel = QStringLiteral("Cari By Nama");
    c.listLabel = QStringLiteral("Data Pegawai");
    c.columns = {{QStringLiteral("NIP"), QStringLiteral("NIP")},
                 {QStringLiteral("NAMA"), QStringLiteral("NAMA")},
                 {QStringLiteral("TGLLHR"), QStringLiteral("TGL.LAHIR"), Format::Date}};
    c.item = [](const db::ResultSet& rs, int r) {
        return rs.text(r, QStringLiteral("KDSATKER")) + QStringLiteral("--") + rs.text(r, QStringLiteral("NMSATKER"));
    };
    c.open = [](PickerLogic& p) {
        // EXISTS lists a unit once however many employees it has, and leaves out units without
        // any, so a pick from the list leads to employees.
        p.setUpper(read(p, QStringLiteral("SELECT S.KDSATKER, S.NMSATKER FROM SATKER_TBL S WHERE EXISTS "
                                          "(SELECT 1 FROM MSTPEGAWAI P WHERE P.KDSATKER = S.KDSATKER) ORDER BY S.KDSATKER")),
                   QStringLiteral("GSATKER"));
        // An empty set with the grid's three columns stands in the list until a unit is picked or
        // a name searched.
        p.setRows(db::ResultSet({QStringLiteral("NIP"), QStringLiteral("NAMA"), QStringLiteral("TGLLHR")}));
    };
    c.upperChosen = [](PickerLogic& p, int) {
        const QString item = p.upperItem();
        // The code is what stands before the first "--" of the item: "0101--NAMA" gives "0101".
        // This mirrors the item layout above and needs codes that do not contain "--" themselves.
        // For an item without it, indexOf gives -1 and left returns the whole text.
        const QString code = item.left(item.indexOf(QStringLiteral("--")));
        p.setRows(read(p, kEmployees.arg(QStringLiteral("KDSATKER = ?satker")), {{QStringLiteral("satker"), code}}));
    };
    c.search = [](PickerLogic& p, const QString& text) {
        // As in formsearchnama, a text that is too short changes nothing, so the employees of the
        // unit picked before stay listed.
        if (!searchLongEnough(text)) return;
        p.setRows(read(p, kEmployees.arg(QStringLiteral("NAMA LIKE ?cari")), {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        // Only the NIP is handed back, trimmed and cut to 18 characters; unlike formsearchnama,
        // this picker leaves MNAMA as it was.
        setVariable(p.state, gv::MNIP, p.text(QStringLiteral("NIP")).trimmed().left(18));
        return true;
    };
    return c;
}

}  // namespace

void addEmployeePickers(std::vector<PickerConfig>& out) {
    out.push_back(formsearchnama());
    out.push_back(vwcarinama());
}

}  // namespace vendaro::reference::pickers
