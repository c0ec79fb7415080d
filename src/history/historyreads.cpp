/*
 * Builds the SELECTs behind the history grids and turns codes into names, running them through the
 * read-only handle the caller passes. Table and column names come from datedTable and
 * positionTable and are spliced into the SQL text, while the NIP and the codes travel as bound
 * parameters. The position kinds share one statement; the other dated kinds and the education rows
 * have their own. Nothing is kept between calls, so they can be made in any order, and a name
 * lookup that finds no row gives an empty string.
 */
#include "history/historyreads.h"

#include <QStringList>

namespace vendaro::history {

namespace {

// The initialisers in positionTable fill these fields by position. They all have the same type, so
// two swapped entries would still compile and only show up as wrong SQL.
struct PositionTable {
    const char* table;   // tariff table
    const char* code;    // its code column
    const char* dated;   // its effective-date column
    const char* name;    // its name column
    const char* column;  // the history's code column
    const char* none;    // the code of the pickers' no-post row (the post ended)
};

// Meant for the position kinds only: the default serves Eselon, but Gapok and Jiwa would land
// there too and get the eselon columns. datedRows returns for those two before it calls this.
PositionTable positionTable(Dated kind) {
    switch (kind) {
    case Dated::Fungsional: return {"JABATAN_TBL", "KDJABATAN", "TMTJABATAN", "NMJABATAN", "KDFUNGSI", "00000"};
    case Dated::FungsiKhusus: return {"JABATANKHUSUS_TBL", "KDJABATAN", "TMTJABATAN", "NMJABATAN", "KDTJKHUSUS", "00000"};
    default: return {"ESELON_TBL", "KDESELON", "TMTESELON", "URAIAN", "KDESELON", "00"};
    }
}

}  // namespace

QString datedTable(Dated kind) {
    switch (kind) {
    case Dated::Gapok: return QStringLiteral("HISTORIS_GAPOK");
    case Dated::Fungsional: return QStringLiteral("HISTORIS_FUNGSIONAL");
    case Dated::Eselon: return QStringLiteral("HISTORIS_ESELON");
    case Dated::FungsiKhusus: return QStringLiteral("HISTORIS_FUNGSIKHUSUS");
    case Dated::Jiwa: return QStringLiteral("HISTORIS_JIWA");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // that check enum switches can point out a kind added without a table.
    return {};
}

db::ResultSet datedRows(const ReadOnlyDb& ro, Dated kind, const QString& nip) {
    const db::Params p{{QStringLiteral("nip"), nip}};
    switch (kind) {
    case Dated::Gapok:
        // Both joins are inner, so a row whose KDSTAPEG or KDPANGKAT has no match in its code
        // table is left out of the result.
        return ro.query(QStringLiteral("SELECT H.*, RTRIM(S.NMSTAPEG) AS NMSTAPEG, P.NMPANGKAT, P.NMGOL "
                                       "FROM HISTORIS_GAPOK H "
                                       "JOIN STAPEG_TBL S ON S.KDSTAPEG = H.KDSTAPEG "
                                       "JOIN PANGKAT_TBL P ON P.KDPANGKAT = H.KDPANGKAT "
                                       "WHERE H.NIP = ?nip ORDER BY H.TMTGAJI DESC"),
                        p);
    case Dated::Jiwa:
        // The left join keeps a row with an unknown KDSTAWIN; only its NMSTAWIN is then null.
        return ro.query(QStringLiteral("SELECT H.*, S.NMSTAWIN FROM HISTORIS_JIWA H "
                                       "LEFT JOIN STAWIN_TBL S ON S.KDSTAWIN = H.KDSTAWIN "
                                       "WHERE H.NIP = ?nip ORDER BY H.TMTGAJI DESC"),
                        p);
    default: break;
    }
    // Rows of codes the table knows, and the rows that ended the post through
    // the pickers' no-post row even where the table has no such row (its name
    // empty, as the picker shows it), so that the ending shows.
    const PositionTable t = positionTable(kind);
    db::Params withNone = p;
    withNone.push_back({QStringLiteral("none"), QString::fromLatin1(t.none)});
    // The name comes from a subquery and the code test from EXISTS, because a plain join would
    // repeat a history row for each tariff row of its code. With three tariff rows for one code,
    // the history row still appears once, named by the row with the latest effective date. For
    // Fungsional, code 00000 passes through ?none even without a tariff row, and NAMA is then
    // null. The multi-argument arg() fills %1 to %6 in the order given: history table, tariff
    // table, name, code, history column, date.
    return ro.query(QStringLiteral("SELECT H.*, (SELECT T.%3 FROM %2 T WHERE T.%4 = H.%5 ORDER BY T.%6 DESC LIMIT 1) AS NAMA "
                                   "FROM %1 H WHERE H.NIP = ?nip "
                                   "AND (H.%5 = ?none OR EXISTS (SELECT 1 FROM %2 T WHERE T.%4 = H.%5)) "
                                   "ORDER BY H.TMTGAJI DESC")
                        .arg(datedTable(kind), QLatin1String(t.table), QLatin1String(t.name), QLatin1String(t.code),
                             QLatin1String(t.column), QLatin1String(t.dated)),
                    withNone);
}

db::ResultSet educationRows(const ReadOnlyDb& ro, const QString& nip) {
    // A level is matched on its code and its kind together. TMTAKHIR IS NULL yields 0 for a dated
    // row and 1 for an undated one, so dated rows sort first and the undated ones follow.
    return ro.query(QStringLiteral("SELECT H.*, T.PENDIDIKAN FROM HISTORIS_PENDIDIKAN H "
                                   "JOIN PENDIDIKAN_TBL T ON T.KDDIDIK = H.KDDIDIK AND T.JNSDIDIK = H.JNSDIDIK "
                                   "WHERE H.NIP = ?nip ORDER BY H.TMTAKHIR IS NULL, H.TMTAKHIR DESC"),
                    {{QStringLiteral("nip"), nip}});
}

QString employeeName(const ReadOnlyDb& ro, const QString& nip) {
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"), {{QStringLiteral("nip"), nip}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("NAMA"));
}

QString statusName(const ReadOnlyDb& ro, const QVariant& kdstapeg) {
    // A blank or null code is answered without a query. The text form serves only this test; the
    // value is bound as it was received.
    if (db::valueText(kdstapeg).trimmed().isEmpty()) return {};
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT NMSTAPEG FROM STAPEG_TBL WHERE KDSTAPEG = ?k"), {{QStringLiteral("k"), kdstapeg}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("NMSTAPEG"));
}

QString rankName(const ReadOnlyDb& ro, const QString& kdpangkat) {
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT NMPANGKAT FROM PANGKAT_TBL WHERE KDPANGKAT = ?k"), {{QStringLiteral("k"), kdpangkat}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("NMPANGKAT"));
}

QString rankPickerName(const ReadOnlyDb& ro, const QString& kdpangkat) {
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT NMPANGKAT, NMGOL FROM PANGKAT_TBL WHERE KDPANGKAT = ?k"), {{QStringLiteral("k"), kdpangkat}});
    if (rs.isEmpty()) return {};
    // Once the rank is found the separator is added whatever the grade holds; only a missing rank
    // gives an entirely empty text.
    return rs.text(0, QStringLiteral("NMPANGKAT")) + QStringLiteral("  / ") + rs.text(0, QStringLiteral("NMGOL"));
}

// Picks the latest tariff row just as the subquery in datedRows does, so a code gets the same name
// here as in the grid. The kind must be a position kind, since positionTable supplies the columns.
QString positionName(const ReadOnlyDb& ro, Dated kind, const QString& code) {
    const PositionTable t = positionTable(kind);
    const db::ResultSet rs =
        ro.query(QStringLiteral("SELECT %2 AS NAMA FROM %1 WHERE %3 = ?k ORDER BY %4 DESC LIMIT 1")
                     .arg(QLatin1String(t.table), QLatin1String(t.name), QLatin1String(t.code), QLatin1String(t.dated)),
                 {{QStringLiteral("k"), code}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("NAMA"));
}

QString educationName(const ReadOnlyDb& ro, int jnsdidik, int kddidik) {
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT PENDIDIKAN FROM PENDIDIKAN_TBL WHERE JNSDIDIK = ?j AND KDDIDIK = ?k"),
                                      {{QStringLiteral("j"), jnsdidik}, {QStringLiteral("k"), kddidik}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("PENDIDIKAN"));
}

QStringList maritalStatuses(const ReadOnlyDb& ro) {
    // Only the names are returned, so an index into the list gives a status's place in code order,
    // not its KDSTAWIN.
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT NMSTAWIN FROM STAWIN_TBL ORDER BY KDSTAWIN"));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, QStringLiteral("NMSTAWIN"));
    return out;
}

}  // namespace vendaro::history
