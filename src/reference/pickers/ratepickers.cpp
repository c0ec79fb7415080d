// The rate pickers: each code's newest row of a dated allowance or deduction
// table (future rows too), and the two pickers over the base-salary scale.
#include "reference/pickers/catalogue.h"
#include "core/globalnames.h"
#include "reference/rowchoice.h"

namespace vendaro::reference::pickers {

namespace {

const QString kCode = QStringLiteral("Kode"), kName = QStringLiteral("Uraian"), kAmount = QStringLiteral("Jumlah");

// The table and column names of one picker. The callbacks keep copies of this struct, but a copy
// holds only the pointers, so the strings must be literals that live as long as the program.
struct RateTable {
    const char* picker;
    const char* table;
    const char* code;
    const char* name;
    const char* amount;
    const char* date;
    bool upper;      // "PILIH"/"BATAL" instead of "Pilih"/"Batal"
    bool separators; // amount with thousands separators
};

// SELECT of the code, name and amount (and extra columns) of the rows chosen.
// rowFilter: the rows the choice considers at all (the newest date is taken among them).
// The per-code form: each row looks up its code's newest date by the table's
// key, faster here than grouping the whole table first (above all for a search).
QString rateSelect(const RateTable& t, const RowChoice& choice, const QString& extraColumns = {},
                   const QString& extraWhere = {}, const QString& rowFilter = {}) {
    // rowFilter and extraWhere differ for a code that has moved between groups. With a 2019 row in
    // group 1 and a 2023 row in group 2, a rowFilter on group 1 makes 2019 the newest date and
    // keeps that row; an extraWhere on group 1 applies after 2023 was picked, so the code is not
    // listed.
    DatedColumns cols{QString::fromLatin1(t.table), {QString::fromLatin1(t.code)}, QString::fromLatin1(t.date), rowFilter};
    // This call fills all six marks in one pass, so a percent sign inside an inserted piece is not
    // taken for a mark. For vweselon the text begins SELECT T.KDESELON, T.URAIAN, T.RP_ESELON FROM
    // ESELON_TBL T. extraColumns must bring its own leading comma.
    QString sql = QStringLiteral("SELECT T.%1, T.%2, T.%3%4 FROM %5 T WHERE %6")
                      .arg(QLatin1String(t.code), QLatin1String(t.name), QLatin1String(t.amount), extraColumns,
                           QLatin1String(t.table), choice.condition(cols, QStringLiteral("T"),
                                            RowChoice::Form::PerCode));
    if (!extraWhere.isEmpty()) sql += QStringLiteral(" AND ") + extraWhere;
    return sql;
}

QString orderBy(const char* col) { return QStringLiteral(" ORDER BY T.%1").arg(QLatin1String(col)); }

// Sets only the name, button texts and columns; the caller must still add open and choose, and may
// replace a text, as vwfungsi does with the cancel button.
PickerConfig rateBase(const RateTable& t) {
    PickerConfig c;
    c.name = QString::fromLatin1(t.picker);
    c.chooseText = t.upper ? QStringLiteral("PILIH") : QStringLiteral("Pilih");
    c.cancelText = t.upper ? QStringLiteral("BATAL") : QStringLiteral("Batal");
    c.columns = {{QString::fromLatin1(t.code), kCode},
                 {QString::fromLatin1(t.name), kName},
                 {QString::fromLatin1(t.amount), kAmount, t.separators ? Format::Thousands : Format::Plain, 8}};
    return c;
}

// The triple MKODE, MURAIAN, MJUMLAH of the current row.
void writeTriple(PickerLogic& p, const RateTable& t) {
    setVariable(p.state, gv::MKODE, p.rows.rawText(p.current, QString::fromLatin1(t.code)));
    setVariable(p.state, gv::MURAIAN, p.rows.rawText(p.current, QString::fromLatin1(t.name)));
    // Stored as a 64-bit integer, the type pickInto presets for an amount box, because pickInto
    // takes a change of type for an answer.
    setVariable(p.state, gv::MJUMLAH, QVariant::fromValue<qlonglong>(p.rows.integer(p.current, QString::fromLatin1(t.amount))));
}

PickerConfig plainRate(const RateTable& t, const RowChoice& choice) {
    PickerConfig c = rateBase(t);
    // The condition and its parameters both come from the same choice, so a marker in the SQL
    // finds its value. t and choice are captured by value because the callback runs long after
    // this function has returned.
    c.open = [t, choice](PickerLogic& p) { p.setRows(read(p, rateSelect(t, choice) + orderBy(t.code), choice.params())); };
    c.choose = [t](PickerLogic& p) {
        writeTriple(p, t);
        return true;
    };
    return c;
}

const RateTable kJabatan{"vwjabatan", "JABATAN_TBL", "KDJABATAN", "NMJABATAN", "JML", "TMTJABATAN", false, true};

// vwjabatan: the groups' drop-down, the starting group of the context's
// position code, and the name search over every group.
PickerConfig vwjabatan() {
    PickerConfig c = rateBase(kJabatan);
    // Ending a position gives the ordinary retirement age, which a caller
    // taking MBUP puts in place of the ended position's.
    c.noneRow = NoneRow{QString::fromLatin1(kJabatan.table), QString::fromLatin1(kJabatan.code), QStringLiteral("00000"),
                        QString::fromLatin1(kJabatan.name), {{QStringLiteral("PENSIUN"), 56}}};
    c.filterLabel = QStringLiteral("Kelompok Fungsi :");
    c.searchLabel = QStringLiteral("Search");
    // The queries below all add T.PENSIUN to the usual three columns, because choose copies it
    // into MBUP; a new query for this picker needs it too.
    const RowChoice newest = RowChoice::newest();
    c.open = [newest](PickerLogic& p) {
        // Group 0 is left out of the drop-down; further down, a group of 0 stands for no starting
        // group.
        const db::ResultSet groups =
            read(p, QStringLiteral("SELECT KDFUNGSI, NMFUNGSI FROM JABATAN_FUNGSI WHERE KDFUNGSI <> 0 ORDER BY KDFUNGSI"));
        // The number is padded to two digits because filter reads it back from the first two
        // characters: group 7 gives an item starting with 07-, which is read as 7. The group
        // numbers must therefore fit in two digits.
        for (int r = 0; r < groups.rowCount(); ++r)
            p.filterItems << QStringLiteral("%1-%2")
                                 .arg(groups.integer(r, QStringLiteral("KDFUNGSI")), 2, 10, QLatin1Char('0'))
                                 .arg(groups.text(r, QStringLiteral("NMFUNGSI")));
        p.filterIndex = -1;
        int group = 0;
        // MKDFUNGSI is matched against KDJABATAN, so it must hold a position code here, while the
        // KDFUNGSI that the query returns is the group. A blank code, or 00000 as in the none row,
        // skips the lookup and leaves group at 0, which lists every group.
        const QString code = variable(p.state, gv::MKDFUNGSI).toString();
        if (!code.trimmed().isEmpty() && code != QLatin1String("00000") && p.conn())
            group = p.conn()
                        ->scalar(QStringLiteral("SELECT KDFUNGSI FROM JABATAN_TBL WHERE KDJABATAN = ?kode LIMIT 1"),
                                 {{QStringLiteral("kode"), code}})
                        .toInt();
        if (group != 0) {
            // The newest row of each code among the group's own rows.
            p.setRows(read(p,
                           rateSelect(kJabatan, newest, QStringLiteral(", T.PENSIUN"), {}, QStringLiteral("KDFUNGSI = ?grp")) +
                               orderBy(kJabatan.code),
                           {{QStringLiteral("grp"), group}}));
        } else {
            p.setRows(read(p, rateSelect(kJabatan, newest, QStringLiteral(", T.PENSIUN")) + orderBy(kJabatan.code)));
        }
    };
    // An index outside the list, such as -1 for no selection, leaves the rows as they are. Unlike
    // the opening list, this one picks each code's newest row over the whole table and then keeps
    // those in the group, so a code whose newest row belongs to another group is not listed.
    c.filter = [newest](PickerLogic& p, int index) {
        if (index < 0 || index >= p.filterItems.size()) return;
        const int group = p.filterItems[index].left(2).toInt();
        p.setRows(read(p,
                       rateSelect(kJabatan, newest, QStringLiteral(", T.PENSIUN"), QStringLiteral("T.KDFUNGSI = ?grp")) +
                           orderBy(kJabatan.code),
                       {{QStringLiteral("grp"), group}}));
    };
    // A blank search brings back the full list. Either way the result replaces the rows and
    // ignores the group selected in the drop-down.
    c.search = [newest](PickerLogic& p, const QString& text) {
        if (text.trimmed().isEmpty()) {
            p.setRows(read(p, rateSelect(kJabatan, newest, QStringLiteral(", T.PENSIUN")) + orderBy(kJabatan.code)));
            return;
        }
        // The typed text travels as a bound parameter and not as part of the SQL, so a quote in it
        // cannot break the statement.
        p.setRows(read(p,
                       rateSelect(kJabatan, newest, QStringLiteral(", T.PENSIUN"), QStringLiteral("T.NMJABATAN LIKE ?cari")) +
                           orderBy(kJabatan.code),
                       {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        writeTriple(p, kJabatan);
        setVariable(p.state, gv::MBUP, QVariant::fromValue<qlonglong>(p.integer(QStringLiteral("PENSIUN"))));
        return true;
    };
    return c;
}

// This table is read only with RowChoice::everyRow, so no newest date is looked up for it.
const RateTable kFungsi{"vwfungsi", "FUNGSIONAL_TBL", "KDFUNGSI", "NM_FUNGSI", "RP_FUNGSI", "", true, false};

// vwfungsi: every row, a name search; a heading row (amount 0, code not
// beginning with "0") cannot be chosen.
PickerConfig vwfungsi() {
    PickerConfig c = rateBase(kFungsi);
    c.cancelText = QStringLiteral("KELUAR");
    c.searchLabel = QStringLiteral("Cari");
    // Tests the fourth character of the code: 12304 is shaded, 12340 is not, and a code shorter
    // than four characters never is. Shading does not decide what can be chosen; choose has its
    // own test on the amount.
    c.shaded = [](const db::ResultSet& rs, int r) { return rs.rawText(r, QStringLiteral("KDFUNGSI")).mid(3, 1) == QLatin1String("0"); };
    const RowChoice every = RowChoice::everyRow();
    c.open = [every](PickerLogic& p) { p.setRows(read(p, rateSelect(kFungsi, every))); };
    c.search = [every](PickerLogic& p, const QString& text) {
        p.setRows(read(p, rateSelect(kFungsi, every, {}, QStringLiteral("T.NM_FUNGSI LIKE ?cari")) + orderBy(kFungsi.code),
                       {{QStringLiteral("cari"), containing(text)}}));
    };
    c.choose = [](PickerLogic& p) {
        // With no current row the heading test is skipped, so choosing with nothing highlighted is
        // not refused as a heading.
        const bool hasRow = p.current >= 0 && p.current < p.rows.rowCount();
        const QString code = p.rows.rawText(p.current, QStringLiteral("KDFUNGSI"));
        // Refuses before any variable is written, so a refused row leaves the earlier values in
        // place. With amount 0, code 12000 is refused and 00000 is accepted; with an amount of 500
        // both are accepted.
        if (hasRow && p.integer(QStringLiteral("RP_FUNGSI")) == 0 && !code.startsWith(QLatin1Char('0'))) return false;
        // The code and amount go to MKDFUNGSI and MTJFUNGSI instead of MKODE and MJUMLAH, which is
        // why writeTriple does not fit here.
        setVariable(p.state, gv::MKDFUNGSI, code);
        setVariable(p.state, gv::MURAIAN, p.rows.rawText(p.current, QStringLiteral("NM_FUNGSI")));
        setVariable(p.state, gv::MTJFUNGSI, QVariant::fromValue<qlonglong>(p.integer(QStringLiteral("RP_FUNGSI"))));
        return true;
    };
    return c;
}

// The rank's rows of the scale at its newest date over groups 1 and 2.
db::ResultSet scaleRows(PickerLogic& p) {
    // Both base-salary pickers open with these rows. The rank is taken from MKDPANGKAT, so the
    // caller has to set it before the picker opens.
    const RowChoice choice = RowChoice::scaleNewest();
    return read(p,
                QStringLiteral("SELECT T.KDPANGKAT, T.MASKER, T.NILAI_BAWAH, T.TMT_GAPOK FROM GAPOK_TBL T "
                               "WHERE T.KDPANGKAT = ?pangkat AND %1 ORDER BY T.MASKER")
                    .arg(choice.condition(scaleColumns(), QStringLiteral("T"))),
                [&] {
                    // Starts from the choice's own parameters and adds the rank, because the
                    // condition put in at %1 may have markers of its own.
                    db::Params ps = choice.params();
                    ps.push_back({QStringLiteral("pangkat"), variable(p.state, gv::MKDPANGKAT).toString()});
                    return ps;
                }());
}

// vwgajipokok: the rank's newest rows; a date of the civil servants' scale
// lists that date's rows. The date returned is the chosen row's own.
PickerConfig vwgajipokok() {
    PickerConfig c;
    c.name = QStringLiteral("vwgajipokok");
    c.filterLabel = QStringLiteral("Tmt. Gaji Pokok");
    c.columns = {{QStringLiteral("KDPANGKAT"), QStringLiteral("Pangkat")},
                 {QStringLiteral("MASKER"), QStringLiteral("No.Urut"), Format::Plain, 2},
                 {QStringLiteral("NILAI_BAWAH"), QStringLiteral("Gaji Pokok"), Format::Thousands, 9}};
    c.open = [](PickerLogic& p) {
        const db::ResultSet dates =
            read(p, QStringLiteral("SELECT DISTINCT TMT_GAPOK FROM GAPOK_TBL WHERE KDKELOMPOK = 1 ORDER BY TMT_GAPOK DESC"));
        // held keeps the real dates in step with filterItems, one entry per row even when a date
        // is invalid and its label is empty. filter looks up a date by the index of its label, so
        // skipping an entry in one list alone would shift the others.
        QVariantList held;
        for (int r = 0; r < dates.rowCount(); ++r) {
            const QDate d = dates.date(r, QStringLiteral("TMT_GAPOK"));
            held << d;
            p.filterItems << (d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        }
        p.held = held;
        // Index 0 is the newest date of group 1, as the query sorts downwards. The opening rows
        // come from scaleRows, which looks at groups 1 and 2, so their date need not be the one
        // selected here.
        p.filterIndex = p.filterItems.isEmpty() ? -1 : 0;
        p.setRows(scaleRows(p));
    };
    c.filter = [](PickerLogic& p, int index) {
        const QVariantList dates = p.held.toList();
        if (index < 0 || index >= dates.size()) return;
        // Binds the date kept by open, not the text of the drop-down, so the dd-MM-yyyy label is
        // never parsed back.
        p.setRows(read(p,
                       QStringLiteral("SELECT T.KDPANGKAT, T.MASKER, T.NILAI_BAWAH, T.TMT_GAPOK FROM GAPOK_TBL T "
                                      "WHERE T.KDKELOMPOK = 1 AND T.KDPANGKAT = ?pangkat AND T.TMT_GAPOK = ?tgl "
                                      "ORDER BY T.MASKER"),
                       {{QStringLiteral("pangkat"), variable(p.state, gv::MKDPANGKAT).toString()}, {QStringLiteral("tgl"), dates[index]}}));
    };
    c.choose = [](PickerLogic& p) {
        setVariable(p.state, gv::MKODE, p.text(QStringLiteral("KDPANGKAT")));
        setVariable(p.state, gv::MMASKER, QVariant::fromValue<qlonglong>(p.integer(QStringLiteral("MASKER"))));
        setVariable(p.state, gv::MGAPOK, QVariant::fromValue<qlonglong>(p.integer(QStringLiteral("NILAI_BAWAH"))));
        // Taken from the chosen row and not from the drop-down, since the opening rows may carry
        // another date than the selected one.
        setVariable(p.state, gv::MTMTGAPOK, p.rows.date(p.current, QStringLiteral("TMT_GAPOK")));
        return true;
    };
    return c;
}

// vwgapok: the years of service of the rank's newest scale as list items.
PickerConfig vwgapok() {
    PickerConfig c;
    c.name = QStringLiteral("vwgapok");
    c.listBox = true;
    c.listHeaders = {QStringLiteral("No."), QStringLiteral("Gaji Pokok")};
    c.chooseText = QStringLiteral("Pilih");
    c.cancelText = QStringLiteral("Batal");
    // choose reads the number back out of this text, so the two leading spaces and the two-digit
    // padding must stay as they are.
    c.item = [](const db::ResultSet& rs, int r) {
        return QStringLiteral("  %1  --  %2")
            .arg(rs.integer(r, QStringLiteral("MASKER")), 2, 10, QLatin1Char('0'))
            .arg(thousands(rs.integer(r, QStringLiteral("NILAI_BAWAH")), 10));
    };
    c.open = [](PickerLogic& p) { p.setRows(scaleRows(p)); };
    c.choose = [](PickerLogic& p) {
        // The first four characters are the two spaces and the two digits: for MASKER 5 that is
        // the text 05 after trimming, stored as 5. A MASKER of three digits would not fit. Text
        // that is no number gives 0.
        setVariable(p.state, gv::XMASKER, p.currentItem().left(4).trimmed().toInt());
        return true;
    };
    return c;
}

}  // namespace

void addRatePickers(std::vector<PickerConfig>& out) {
    out.push_back(vwjabatan());
    const RateTable newestTables[] = {
        {"vweselon", "ESELON_TBL", "KDESELON", "URAIAN", "RP_ESELON", "TMTESELON", false, true},
        {"vwjabatankhusus", "JABATANKHUSUS_TBL", "KDJABATAN", "NMJABATAN", "JML", "TMTJABATAN", false, true},
        {"vwkdguru", "GURU_TBL", "KDGURU", "NMGURU", "TJGURU", "TMTBERLAKU", true, false},
        {"vwterpencil", "TERPENCIL_TBL", "KDDAERAH", "NMDAERAH", "TJDAERAH", "TMTBERLAKU", true, true},
        {"vwkorpri", "KORPRI_TBL", "KDKORPRI", "KETER", "NILAI", "TMT", false, true},
        {"vwkoperasi", "KOPERASI_TBL", "KDKOPERASI", "KETER", "NILAI", "TMT", false, true},
        {"vwirdhata", "IRDHATA_TBL", "KDIRDHATA", "KETER", "NILAI", "TMT", false, true},
    };
    // The table entries are local, but plainRate copies each one into its callbacks, so the
    // configurations stay valid after this function returns.
    for (const RateTable& t : newestTables) {
        PickerConfig c = plainRate(t, RowChoice::newest());
        // The eselon and the special function can be ended like a functional position.
        const char* none = c.name == QLatin1String("vweselon") ? "00" : c.name == QLatin1String("vwjabatankhusus") ? "00000" : nullptr;
        // The last field, the extra values, is empty here, unlike in vwjabatan, because these
        // queries read no PENSIUN column.
        if (none)
            c.noneRow = NoneRow{QString::fromLatin1(t.table), QString::fromLatin1(t.code), QString::fromLatin1(none),
                                QString::fromLatin1(t.name), {}};
        out.push_back(c);
    }
    // Lists every row of its table, not just the newest of each code, so a code can appear more
    // than once.
    out.push_back(plainRate({"vwtkd", "TKD_TBL", "KDTKD", "NMTKD", "TKD", "TMT", true, true}, RowChoice::everyRow()));
    out.push_back(vwfungsi());
    out.push_back(vwgajipokok());
    out.push_back(vwgapok());
}

}  // namespace vendaro::reference::pickers
