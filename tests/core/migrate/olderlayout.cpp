/*
 * Makes a test database look like one left by an earlier build, and reads schema and rows back as
 * plain text that tests can compare. The older layout is reached by subtraction: missing working
 * tables are created first, then the tables, trigger, indexes and columns the migrations bring are
 * taken away where present. The readers ask information_schema about the current database, so the
 * connection must have one selected. A snapshot folds definition, row count and checksum into one
 * string per table, which turns comparing two databases into comparing two maps.
 */
#include "olderlayout.h"

#include <gtest/gtest.h>

#include "platform/db/resultset.h"

namespace vendaro::test {

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// for the whole run.
const QStringList& migrationTables() {
    static const QStringList t = {
        "PHOTOPEG", "FGAJI_KEKURANGAN", "HAK_AKSES", "UPT", "SUBSKPD", "CLOSE_GAJI", "SSBP", "AKUN_TBL",
        "DETIL_KEKURANGAN", "JENIS_KEKURANGAN_GAJI", "STAWIN_TBL", "AGAMA_TBL", "JENIS_DIDIK", "USER_AKSES",
        "NOMOR_TBL", "JENISGAJI_TBL", "AUTOMUT", "NOMORSPM", "NOMORSP2D", "MEMFILE", "AKUNSP2D", "EDISI",
        "PENDIDIKAN_TBL", "HISTORIS_ESELON", "HISTORIS_FUNGSIONAL", "HISTORIS_FUNGSIKHUSUS", "HISTORIS_GAPOK",
        "HISTORIS_JIWA", "HISTORIS_PENDIDIKAN", "HISTORIS_SATKER", "HISTORIS_STAPEG", "SKPP_PEGAWAI"};
    return t;
}

// ASSERT_TRUE leaves only this function, not the caller: after a failed statement the test is
// marked failed but the caller's next statements still run.
void must(db::Connection& c, const QString& sql, const db::Params& params) {
    const db::ExecResult r = c.exec(sql, params);
    ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
}

namespace {
// The name is looked up in lower case although the statements here spell it in upper case, so the
// lookup counts on a server that stores table names in lower case or compares them without case.
bool hasTable(db::Connection& c, const QString& table) {
    return c.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t",
                    {{"t", table.toLower()}})
               .toInt() > 0;
}

// The payroll columns that the working tables repeat, as a build before the
// house rent had them.
const char* const kPayrollColumns =
    "TGLGAJI date NOT NULL DEFAULT '0000-00-00', KDJNSTRANS smallint(1) NOT NULL DEFAULT 1, NIP varchar(18) NOT NULL, "
    "NAMA varchar(50), KDSTAPEG smallint(2), KDPANGKAT varchar(2), JISTRI smallint(1) DEFAULT 0, JANAK smallint(2) DEFAULT 0, "
    "GAPOK int(8) DEFAULT 0, TJISTRI int(8) DEFAULT 0, PTAPERUM int(8) DEFAULT 0, PHUTANG int(8) DEFAULT 0, "
    "POTONGAN int(8) DEFAULT 0, BERSIH int(8) DEFAULT 0, KDSKPD varchar(3), KDSATKER varchar(20), CATATAN varchar(50) DEFAULT ''";
}  // namespace

// Creates only what is absent, so a table that already exists keeps its own columns and key, and a
// second call changes nothing.
void ensureWorkingTables(db::Connection& c) {
    const QString cols = QString::fromLatin1(kPayrollColumns);
    // This table gets no key at all, unlike the three below.
    if (!hasTable(c, "FGAJI_SUSULAN"))
        must(c, "CREATE TABLE FGAJI_SUSULAN (" + cols + ", TGLRENCANA date, NU smallint(1)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    // TGLBAYAR is part of the key, so one employee's month can be stored once per payment date; a
    // second row with the same four values is refused.
    for (const char* t : {"FGAJI_LAMA", "FGAJI_BARU"})
        if (!hasTable(c, t))
            must(c, QStringLiteral("CREATE TABLE %1 (%2, TGLBAYAR date NOT NULL DEFAULT '0000-00-00', KDPOSTING smallint(1), "
                                   "PRIMARY KEY (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR)) ENGINE=MyISAM DEFAULT CHARSET=latin1")
                        .arg(QLatin1String(t), cols));
    if (!hasTable(c, "FGAJI_DETIL_UKP"))
        must(c, "CREATE TABLE FGAJI_DETIL_UKP (TGLRENCANA date NOT NULL, TGLGAJI date NOT NULL, KDJNSTRANS smallint(1) NOT NULL, "
                "NIP varchar(18) NOT NULL, GAPOK int(8) DEFAULT 0, PRIMARY KEY (TGLRENCANA, TGLGAJI, KDJNSTRANS, NIP)) "
                "ENGINE=MyISAM DEFAULT CHARSET=latin1");
}

// Destructive: the dropped tables and columns take their rows and values with them, so test data
// has to be inserted afterwards. Running it twice is harmless, because each step checks for its
// target or uses IF EXISTS.
void makeOlderLayout(db::Connection& c) {
    // Comes first so that the engine change and the column drops below also reach the working
    // tables.
    ensureWorkingTables(c);
    // An earlier build kept every table MyISAM.
    for (const char* t : {"FGAJI", "FGAJI_SUSULAN", "FGAJI_LAMA", "FGAJI_BARU", "FGAJI_UANGDUKA", "FGAJI_DETIL_UKP",
                          "MSTPEGAWAI", "KELUARGA", "HUTANG", "JADWAL", "TUSER_TBL", "SKPD_TBL", "SATKER_TBL"})
        if (hasTable(c, t)) must(c, QStringLiteral("ALTER TABLE %1 ENGINE=MyISAM").arg(QLatin1String(t)));
    for (const QString& t : migrationTables()) must(c, "DROP TABLE IF EXISTS " + t);
    must(c, "DROP TRIGGER IF EXISTS deljadwal");
    // Columns to remove per table. The map runs in name order, which has no effect because each
    // table is altered on its own.
    const std::map<QString, QStringList> added = {
        {"SKPD_TBL", {"ALAMAT", "JAB_KEPALA", "JAB_BENDAHARA", "JAB_PEMBUATDAFTAR", "NOTELP"}},
        {"TPARAM_TBL", {"JIWAPTKP", "PTKPWANITA"}},
        {"MSTPEGAWAI", {"NOKARPEG", "PSEWA"}},
        {"FGAJI", {"PSEWA"}},
        {"FGAJI_SUSULAN", {"PSEWA"}},
        {"FGAJI_LAMA", {"NORUT", "PSEWA"}},
        {"FGAJI_BARU", {"NORUT", "PSEWA"}},
        {"PEMDA", {"JAB_BENDAHARA", "JAB_PEMBUATDAFTAR", "NM_PEMBUATDAFTAR", "NIP_PEMBUATDAFTAR", "TGLBATAS"}},
        {"SATKER_TBL", {"SUBSKPD", "NPWP", "JAB_KEPALA", "JAB_BENDAHARA", "JAB_PEMBUATDAFTAR"}},
        {"HUTANG", {"TGLLUNAS", "JMLLUNAS", "TMTGAJI"}},
        {"FGAJI_DETIL_UKP", {"JNSKEKURANGAN"}},
        {"TUSER_TBL", {"USER_ADMIN", "USER_OPERATOR", "USER_MONITOR", "USER_EIS", "NAMAUSER"}},
    };
    // Indexes go before columns: MySQL takes a dropped column out of an index but keeps the index
    // on its remaining columns, so a narrowed one could otherwise stay behind.
    for (const char* t : {"FGAJI_LAMA", "FGAJI_BARU"}) {
        const QStringList keys = keyLines(c, t);
        // Only names starting with lower-case "fgaji" are dropped. A line such as
        // "fgaji_x(NIP,NORUT)" is cut at the bracket to "fgaji_x", while "PRIMARY(TGLGAJI,...)"
        // does not match, and so the older primary key survives.
        for (const QString& k : keys)
            if (k.startsWith("fgaji")) must(c, QStringLiteral("DROP INDEX %1 ON %2").arg(k.section('(', 0, 0), t));
    }
    for (const auto& [table, cols] : added) {
        // Read once per table before any drop. A table that does not exist gives an empty list and
        // is therefore never altered.
        const QStringList present = columnNames(c, table);
        // MySQL rejects dropping an unknown column, so names not present are skipped; a working
        // table created above without PSEWA passes through here untouched.
        for (const QString& col : cols)
            if (present.contains(col, Qt::CaseInsensitive)) must(c, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, col));
    }
}

// Names come back in upper case and in table order; an unknown table gives an empty list.
QStringList columnNames(db::Connection& c, const QString& table) {
    const db::ResultSet rs = c.query("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND TABLE_NAME = ?t ORDER BY ORDINAL_POSITION",
                                     {{"t", table.toLower()}});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "COLUMN_NAME").toUpper();
    return out;
}

QStringList columnLines(db::Connection& c, const QString& table) {
    const db::ResultSet rs = c.query(
        "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t ORDER BY ORDINAL_POSITION",
        {{"t", table.toLower()}});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // For example, KDJNSTRANS declared smallint(1) NOT NULL DEFAULT 1 becomes "KDJNSTRANS
        // smallint(1) NOT NULL DEFAULT 1", provided the server reports the display width.
        QString line = rs.text(r, "COLUMN_NAME").toUpper() + " " + rs.text(r, "COLUMN_TYPE");
        if (rs.text(r, "IS_NULLABLE") == "NO") line += " NOT NULL";
        // Servers differ on a column without a default: MySQL reports SQL NULL, newer MariaDB the
        // word NULL for a nullable column. Both are treated as no default, so the line reads the
        // same on either.
        const QString def = rs.rawText(r, "COLUMN_DEFAULT");
        if (!rs.isNull(r, "COLUMN_DEFAULT") && def != "NULL") line += " DEFAULT " + def;
        // Only the on-update part of EXTRA enters the line; an auto_increment column looks like a
        // plain one here.
        if (rs.text(r, "EXTRA").contains("on update", Qt::CaseInsensitive)) line += " ON UPDATE";
        out << line;
    }
    return out;
}

// STATISTICS has one row per indexed column, so the rows are grouped by index and joined by
// SEQ_IN_INDEX, since column order is part of a key's meaning. The sort term INDEX_NAME <>
// 'PRIMARY' is 0 for the primary key and 1 for others, which puts it first. Whether a key is
// unique is not shown.
QStringList keyLines(db::Connection& c, const QString& table) {
    const db::ResultSet rs = c.query(
        "SELECT INDEX_NAME, GROUP_CONCAT(UPPER(COLUMN_NAME) ORDER BY SEQ_IN_INDEX) AS COLS FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t GROUP BY INDEX_NAME "
        "ORDER BY INDEX_NAME <> 'PRIMARY', INDEX_NAME",
        {{"t", table.toLower()}});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "INDEX_NAME") + "(" + rs.text(r, "COLS") + ")";
    return out;
}

namespace {
// The column name is pasted into the SQL because an identifier cannot be bound as a parameter;
// pass only fixed names from code. An unknown table gives a null string.
QString tableInfo(db::Connection& c, const QString& table, const char* col) {
    const db::ResultSet rs = c.query(QStringLiteral("SELECT %1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                                    "AND TABLE_NAME = ?t").arg(QLatin1String(col)),
                                     {{"t", table.toLower()}});
    return rs.isEmpty() ? QString() : rs.text(0, col);
}
}  // namespace

QString engineOf(db::Connection& c, const QString& table) { return tableInfo(c, table, "ENGINE"); }
QString collationOf(db::Connection& c, const QString& table) { return tableInfo(c, table, "TABLE_COLLATION"); }

// Views are left out. SHOW CREATE TABLE also carries table options such as the engine, so a mere
// engine change makes two snapshots differ.
Snapshot snapshot(db::Connection& c) {
    Snapshot s;
    const db::ResultSet tables = c.query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                         "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
    for (int r = 0; r < tables.rowCount(); ++r) {
        const QString t = tables.text(r, "TABLE_NAME");
        const db::ResultSet create = c.query(QStringLiteral("SHOW CREATE TABLE `%1`").arg(t));
        const QVariant count = c.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t));
        const db::ResultSet sum = c.query(QStringLiteral("CHECKSUM TABLE `%1`").arg(t));
        s.tables[t] = create.rawText(0, "Create Table") + "\nrows " + count.toString() + "\nchecksum " + sum.rawText(0, "Checksum");
    }
    // Each line starts with the trigger's name, so the part before the first bar serves as key.
    // The "trigger " prefix keeps it apart from a table of the same name.
    for (const QString& line : rows(c, "SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_STATEMENT FROM information_schema.TRIGGERS "
                                       "WHERE TRIGGER_SCHEMA = DATABASE() ORDER BY TRIGGER_NAME"))
        s.tables["trigger " + line.section('|', 0, 0)] = line;
    return s;
}

// The first pass finds entries that vanished or changed, the second those that exist only in b.
// The result is empty exactly when the two snapshots are equal.
QStringList differences(const Snapshot& a, const Snapshot& b) {
    QStringList out;
    for (const auto& [k, v] : a.tables) {
        auto it = b.tables.find(k);
        if (it == b.tables.end()) out << k + " (gone)";
        else if (it->second != v) out << k + ":\n" + v + "\n--- became ---\n" + it->second;
    }
    for (const auto& [k, v] : b.tables)
        if (!a.tables.count(k)) out << k + " (new)";
    return out;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed query
// marks the test failed and still returns whatever rows the result set holds.
QStringList rows(db::Connection& c, const QString& sql, const db::Params& params) {
    db::ExecResult st;
    const db::ResultSet rs = c.query(sql, params, &st);
    EXPECT_TRUE(st.ok) << sql.toStdString() << ": " << st.error.toStdString();
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < rs.columnCount(); ++col) {
            const QVariant v = rs.value(r, col);
            // SQL NULL is written as NULL so that it differs from an empty text; a row holding 1
            // and NULL becomes "1|NULL".
            cells << (v.isNull() ? QStringLiteral("NULL") : db::valueText(v));
        }
        out << cells.join('|');
    }
    return out;
}

}  // namespace vendaro::test
