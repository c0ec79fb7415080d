// The code-list pickers: status, calculation code, family relation, branch
// office, paying office, rank and education.
#include "reference/pickers/catalogue.h"
#include "core/globalnames.h"

namespace vendaro::reference::pickers {

namespace {

const QString kKode = QStringLiteral("Kode"), kKeterangan = QStringLiteral("Keterangan");

// A grid over a numbered code table: the code as a number, the name.
PickerConfig numberedGrid(const char* name, const char* table, const char* code, const char* label, const char* where,
                          QLatin1String codeVar, QLatin1String nameVar) {
    PickerConfig c;
    c.name = QString::fromLatin1(name);
    c.columns = {{QString::fromLatin1(code), kKode}, {QString::fromLatin1(label), kKeterangan}};
    // The condition is put straight behind the table name, so it must bring its own leading blank:
    // " WHERE KDSTAPEG <> 2" gives "FROM STAPEG_TBL WHERE KDSTAPEG <> 2 ORDER BY KDSTAPEG", and ""
    // lists the whole table.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %1")
                            .arg(QLatin1String(code), QLatin1String(label), QLatin1String(table), QLatin1String(where));
    c.open = [sql](PickerLogic& p) { p.setRows(read(p, sql)); };
    const QString codeCol = QString::fromLatin1(code), nameCol = QString::fromLatin1(label);
    // The lambdas stay in the catalogue long after this function has returned, so they capture
    // strings of their own by value and no reference to a local.
    const QString cv = codeVar, nv = nameVar;
    c.choose = [codeCol, nameCol, cv, nv](PickerLogic& p) {
        setVariable(p.state, cv, QVariant::fromValue<qlonglong>(p.integer(codeCol)));
        setVariable(p.state, nv, p.rows.rawText(p.current, nameCol));
        return true;
    };
    return c;
}

// A list box of "code<sep>name" items, the code padded to its column width;
// the choice reads code and name back by their fixed positions.
PickerConfig codeList(const char* name, const char* title, const char* table, const char* code, const char* label,
                      int width, const char* sep, int nameLength, QLatin1String codeVar, QLatin1String nameVar,
                      bool upperButtons) {
    PickerConfig c;
    c.name = QString::fromLatin1(name);
    c.title = QString::fromLatin1(title);
    c.titleBar = true;
    c.listBox = true;
    c.chooseText = upperButtons ? QStringLiteral("PILIH") : QStringLiteral("Pilih");
    c.cancelText = upperButtons ? QStringLiteral("BATAL") : QStringLiteral("Batal");
    const QString codeCol = QString::fromLatin1(code), nameCol = QString::fromLatin1(label), separator = QString::fromLatin1(sep);
    c.item = [codeCol, nameCol, width, separator](const db::ResultSet& rs, int r) {
        // The padding puts the separator at the same place in each item. The choice depends on
        // that, because it cuts by position and does not look for the separator.
        return padCode(rs.text(r, codeCol), width) + separator + rs.text(r, nameCol);
    };
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(codeCol, nameCol, QLatin1String(table));
    c.open = [sql](PickerLogic& p) { p.setRows(read(p, sql)); };
    // For width 2 and " -- " the name starts at 2 + 4 = 6: "10 -- NAMA" splits into "10" and
    // "NAMA". For width 9 and "--" it starts at 11.
    const int nameFrom = width + static_cast<int>(separator.size());
    const QString cv = codeVar, nv = nameVar;
    c.choose = [width, nameFrom, nameLength, cv, nv](PickerLogic& p) {
        // Code and name are cut from the item's text and not read from the rows, so a change to
        // the item's layout must be made here as well.
        const QString item = p.currentItem();
        QString code = item.left(width);
        while (code.endsWith(QLatin1Char(' '))) code.chop(1);
        // The padding is taken off again, so a code shorter than its column is handed on without
        // trailing blanks.
        setVariable(p.state, cv, code);
        // A name longer than nameLength is cut to it, even though the list shows it whole.
        setVariable(p.state, nv, item.mid(nameFrom, nameLength));
        return true;
    };
    return c;
}

// The rank grid has its own function because it shows three columns and hands back name and grade
// joined in one text.
PickerConfig vwpangkat() {
    PickerConfig c;
    c.name = QStringLiteral("vwpangkat");
    c.columns = {{QStringLiteral("KDPANGKAT"), kKode},
                 {QStringLiteral("NMPANGKAT"), QStringLiteral("Pangkat")},
                 {QStringLiteral("NMGOL"), QStringLiteral("Golongan")}};
    c.open = [](PickerLogic& p) {
        p.setRows(read(p, QStringLiteral("SELECT KDPANGKAT, NMPANGKAT, NMGOL FROM PANGKAT_TBL ORDER BY KDPANGKAT")));
    };
    c.choose = [](PickerLogic& p) {
        // Rank codes such as "3A" carry a letter, so the code goes out as text and not as a number
        // as in numberedGrid.
        setVariable(p.state, gv::MKODE, p.rows.rawText(p.current, QStringLiteral("KDPANGKAT")));
        // "PENATA MUDA" and "III/a" become "PENATA MUDA  / III/a". Only the name is trimmed, so
        // that no padding stands before the separator.
        setVariable(p.state, gv::MURAIAN,
                    p.rows.rawText(p.current, QStringLiteral("NMPANGKAT")).trimmed() + QStringLiteral("  / ") +
                        p.rows.rawText(p.current, QStringLiteral("NMGOL")));
        return true;
    };
    return c;
}

// tvwpendidikan: the levels of the kind selected ("Formal" at opening).
PickerConfig tvwpendidikan() {
    PickerConfig c;
    c.name = QStringLiteral("tvwpendidikan");
    c.title = QStringLiteral("Tabel Pendidikan");
    c.titleBar = true;
    c.chooseText = QStringLiteral("Pilih");
    c.cancelText = QStringLiteral("Batal");
    c.filterLabel = QStringLiteral("Pendidikan");
    c.filterAsOptions = true;
    c.columns = {{QStringLiteral("KDDIDIK"), kKode}, {QStringLiteral("PENDIDIKAN"), QStringLiteral("Nama Pendidikan")}};
    // Loads the levels of one kind and keeps the kind in held. The query does not return JNSDIDIK,
    // so held is the only place from which the choice can learn it.
    auto kindRows = [](PickerLogic& p, int kind) {
        p.held = kind;
        p.setRows(read(p, QStringLiteral("SELECT KDDIDIK, PENDIDIKAN FROM PENDIDIKAN_TBL WHERE JNSDIDIK = ?jenis ORDER BY KDDIDIK"),
                       {{QStringLiteral("jenis"), kind}}));
    };
    c.open = [kindRows](PickerLogic& p) {
        // The selected option and the rows loaded must agree: option 0, "Formal", belongs to kind
        // 1. The order of these items is therefore fixed by the index arithmetic in the filter
        // below.
        p.filterItems = {QStringLiteral("Formal"), QStringLiteral("Informal")};
        p.filterIndex = 0;
        kindRows(p, 1);
    };
    c.filter = [kindRows](PickerLogic& p, int index) {
        // Option 0 loads kind 1 and option 1 loads kind 2. Another index, such as -1 for no
        // selection, leaves rows and kind as they are, so the two still match.
        if (index == 0 || index == 1) kindRows(p, index + 1);
    };
    c.choose = [](PickerLogic& p) {
        // The kind goes out with the level, taken from what was last loaded and not from the
        // option index.
        setVariable(p.state, gv::MJNSDIDIK, p.held.toInt());
        setVariable(p.state, gv::MKDDIDIK, QVariant::fromValue<qlonglong>(p.integer(QStringLiteral("KDDIDIK"))));
        setVariable(p.state, gv::MNMDIDIK, p.rows.rawText(p.current, QStringLiteral("PENDIDIKAN")));
        return true;
    };
    return c;
}

}  // namespace

// The order of these calls has no effect on lookups, since the catalogue sorts by name. In the
// codeList calls the first number is the code's width in the item and the second the most
// characters of the name handed back; the width has to fit the codes of the table, or the cut by
// position goes astray.
void addCodeListPickers(std::vector<PickerConfig>& out) {
    // Status 2 is left out of the list, so it cannot be chosen with this picker.
    out.push_back(numberedGrid("vwstapeg", "STAPEG_TBL", "KDSTAPEG", "NMSTAPEG", " WHERE KDSTAPEG <> 2", gv::MKDSTAPEG, gv::MNMSTAPEG));
    out.push_back(numberedGrid("vwkdhitung", "HITUNG_TBL", "KDHITUNG", "NMHITUNG", "", gv::MKDHITUNG, gv::MNMHITUNG));
    // Items are "code -- name" with a code of 2 characters, so the name is read from position 6.
    out.push_back(codeList("tvw_hubkel", "Referensi Hubungan Keluarga", "HUBKEL_TBL", "KDHUBKEL", "NMHUBKEL", 2, " -- ", 30,
                           gv::MKDHUBKEL, gv::MNMHUBKEL, true));
    // With a code of 3 characters the name is read from position 7.
    out.push_back(codeList("vwwemiro", "Kantor Cabang Wemiro", "CABANG_TBL", "KDCABANG", "NMCABANG", 3, " -- ", 30,
                           gv::MKDCABANG, gv::MNMCABANG, false));
    // This separator has no blanks around it; the 2 in place of 4 characters is already allowed
    // for, as the name's position is computed from the separator's length.
    out.push_back(codeList("vwjurubayar", "Kantor Bayar", "JURUBAYAR", "KODEBYR", "NMBAYAR", 9, "--", 45, gv::MKODEBYR,
                           gv::MNMBAYAR, true));
    out.push_back(vwpangkat());
    out.push_back(tvwpendidikan());
}

}  // namespace vendaro::reference::pickers
