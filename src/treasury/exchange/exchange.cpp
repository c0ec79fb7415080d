/*
 * Carries one payroll run of one SKPD from one database to another in a DBF file. On the sending
 * side planExport collects the joined rows and writeExport puts them in the file; on the receiving
 * side readExchangeFile checks the whole file and importExchange replaces the run in the tables.
 * The list in specs() drives both sides: the file layout, the SELECT of the export and the work
 * table of the import. importExchange does not repeat the value checks, so it must be given the
 * result of readExchangeFile.
 */
#include "treasury/exchange/exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <thread>

#include "platform/db/batch.h"
#include "platform/db/transaction.h"
#include "treasury/exchange/columns.h"
#include "core/runkind.h"
#include "platform/common/workers.h"

namespace vendaro::treasury {

namespace {

// The kind decides two things that must agree: the DBF type and width in fieldOf and the work
// table's column type in sqlType. A new kind needs a case in both.
enum class Kind { Text, Code, Rupiah, Percent, Date };

struct FieldSpec {
    const char* field;   // name in the file
    // One alias letter, a point, then the column: fieldsWith takes the letter at index 0 and the
    // column name from index 2, so a longer alias would break it.
    const char* source;  // alias.column: m MSTPEGAWAI, g FGAJI, s SATKER_TBL, k SKPD_TBL
    Kind kind;
    int width;           // text width; 0: the source column's
};

// The file's fields in their order. The unit codes come from the payroll
// line, like the unit names, so a file holds one run of one SKPD.
const std::vector<FieldSpec>& specs() {
    // The order is part of the file format, because layoutRefusal compares field by field. Moving,
    // adding or resizing an entry makes files written before the change unreadable after it. Names
    // stay within the ten characters a DBF field name can hold.
    static const std::vector<FieldSpec> s = {
        {"NIP", "m.NIP", Kind::Text, 18},          {"NAMA", "m.NAMA", Kind::Text, 50},
        {"GLRBELAKAN", "m.GLRBELAKANG", Kind::Text, 30}, {"GLRDEPAN", "m.GLRDEPAN", Kind::Text, 30},
        {"KDJENKEL", "m.KDJENKEL", Kind::Code, 0}, {"TEMPATLHR", "m.TEMPATLHR", Kind::Text, 0},
        {"TGLLHR", "m.TGLLHR", Kind::Date, 0},     {"AGAMA", "m.AGAMA", Kind::Code, 0},
        {"PENDIDIKAN", "m.PENDIDIKAN", Kind::Text, 0}, {"TMTCAPEG", "m.TMTCAPEG", Kind::Date, 0},
        {"TMTSKMT", "m.TMTSKMT", Kind::Date, 0},   {"MKGOLT", "m.MKGOLT", Kind::Code, 0},
        {"BLGOLT", "m.BLGOLT", Kind::Code, 0},     {"TMTKGB", "m.TMTKGB", Kind::Date, 0},
        {"TMTKGBYAD", "m.TMTKGBYAD", Kind::Date, 0}, {"BUP", "m.BUP", Kind::Code, 0},
        {"NODOSIR", "m.NODOSIR", Kind::Text, 10},  {"KDCABWEMIR", "m.KDCABWEMIRO", Kind::Text, 3},
        {"KDSSBP", "g.KDSSBP", Kind::Text, 3},     {"KDSKPD", "g.KDSKPD", Kind::Text, 3},
        {"KDSATKER", "g.KDSATKER", Kind::Text, 20}, {"ALAMAT", "m.ALAMAT", Kind::Text, 0},
        {"KDDATI4", "m.KDDATI4", Kind::Text, 3},   {"KDDATI3", "m.KDDATI3", Kind::Text, 2},
        {"KDDATI2", "m.KDDATI2", Kind::Text, 2},   {"KDDATI1", "m.KDDATI1", Kind::Text, 2},
        {"NOTELP", "m.NOTELP", Kind::Text, 0},     {"NPWP", "m.NPWP", Kind::Text, 20},
        {"NIPLAMA", "m.NIPLAMA", Kind::Text, 9},   {"KODEBYR", "m.KODEBYR", Kind::Text, 10},
        {"NOREK", "m.NOREK", Kind::Text, 40},      {"KDHITUNG", "g.KDHITUNG", Kind::Code, 0},
        {"TMTBERLAKU", "m.TMTBERLAKU", Kind::Date, 0}, {"TAPERUM", "m.TAPERUM", Kind::Rupiah, 0},
        {"TGLGAJI", "g.TGLGAJI", Kind::Date, 0},   {"KDJNSTRANS", "g.KDJNSTRANS", Kind::Code, 0},
        {"JISTRI", "g.JISTRI", Kind::Code, 0},     {"JANAK", "g.JANAK", Kind::Code, 0},
        {"KDSTAPEG", "g.KDSTAPEG", Kind::Code, 0}, {"TMTSTOP", "g.TMTSTOP", Kind::Date, 0},
        {"KDPANGKAT", "g.KDPANGKAT", Kind::Text, 2}, {"MASKER", "g.MASKER", Kind::Code, 0},
        {"PRSNGAPOK", "g.PRSNGAPOK", Kind::Percent, 0}, {"TMTTABEL", "g.TMTTABEL", Kind::Date, 0},
        {"KDESELON", "g.KDESELON", Kind::Text, 2}, {"KDFUNGSI", "g.KDFUNGSI", Kind::Text, 5},
        {"KDGURU", "g.KDGURU", Kind::Text, 3},     {"KDSTRUK", "g.KDSTRUK", Kind::Code, 0},
        {"KDBERAS", "g.KDBERAS", Kind::Code, 0},   {"KDLANGKA", "g.KDLANGKA", Kind::Code, 0},
        {"KDTERPENCI", "g.KDTERPENCIL", Kind::Text, 3}, {"KDTKD", "g.KDTKD", Kind::Code, 0},
        {"KDTJKHUSUS", "g.KDTJKHUSUS", Kind::Text, 5}, {"KDKORPRI", "g.KDKORPRI", Kind::Text, 2},
        {"KDKOPERASI", "g.KDKOPERASI", Kind::Text, 2}, {"KDIRDHATA", "g.KDIRDHATA", Kind::Text, 2},
        {"GAPOK", "g.GAPOK", Kind::Rupiah, 0},     {"TJISTRI", "g.TJISTRI", Kind::Rupiah, 0},
        {"TJANAK", "g.TJANAK", Kind::Rupiah, 0},   {"TJTPP", "g.TJTPP", Kind::Rupiah, 0},
        {"TJESELON", "g.TJESELON", Kind::Rupiah, 0}, {"TJFUNGSI", "g.TJFUNGSI", Kind::Rupiah, 0},
        {"TJSTRUK", "g.TJSTRUK", Kind::Rupiah, 0}, {"TJGURU", "g.TJGURU", Kind::Rupiah, 0},
        {"TJLANGKA", "g.TJLANGKA", Kind::Rupiah, 0}, {"TJTKD", "g.TJTKD", Kind::Rupiah, 0},
        {"TJTERPENCI", "g.TJTERPENCIL", Kind::Rupiah, 0}, {"TJKHUSUS", "g.TJKHUSUS", Kind::Rupiah, 0},
        {"TJBERAS", "g.TJBERAS", Kind::Rupiah, 0}, {"TJPAJAK", "g.TJPAJAK", Kind::Rupiah, 0},
        {"TJASKES", "g.TJASKES", Kind::Rupiah, 0}, {"TJUMUM", "g.TJUMUM", Kind::Rupiah, 0},
        {"TBULAT", "g.TBULAT", Kind::Rupiah, 0},   {"KOTOR", "g.KOTOR", Kind::Rupiah, 0},
        {"PIWP", "g.PIWP", Kind::Rupiah, 0},       {"PASKES", "g.PASKES", Kind::Rupiah, 0},
        {"PPAJAK", "g.PPAJAK", Kind::Rupiah, 0},   {"PBULOG", "g.PBULOG", Kind::Rupiah, 0},
        {"PTAPERUM", "g.PTAPERUM", Kind::Rupiah, 0}, {"PSEWA", "g.PSEWA", Kind::Rupiah, 0},
        {"PHUTANG", "g.PHUTANG", Kind::Rupiah, 0}, {"PKORPRI", "g.PKORPRI", Kind::Rupiah, 0},
        {"PIRDHATA", "g.PIRDHATA", Kind::Rupiah, 0}, {"PKOPERASI", "g.PKOPERASI", Kind::Rupiah, 0},
        {"POTONGAN", "g.POTONGAN", Kind::Rupiah, 0}, {"BERSIH", "g.BERSIH", Kind::Rupiah, 0},
        {"CATATAN", "g.CATATAN", Kind::Text, 50},  {"NU", "g.NU", Kind::Code, 0},
        {"HAL", "g.HAL", Kind::Code, 0},           {"KDSTAWIN", "m.KDSTAWIN", Kind::Code, 0},
        {"NMSATKER", "s.NMSATKER", Kind::Text, 0}, {"NMSKPD", "k.NMSKPD", Kind::Text, 0},
    };
    return s;
}

// Every letter without a case of its own falls to SKPD_TBL, so a new alias in specs() needs a case
// here or its widths would come from the wrong table.
QString tableOfAlias(QChar a) {
    switch (a.unicode()) {
    case 'm': return QStringLiteral("MSTPEGAWAI");
    case 'g': return QStringLiteral("FGAJI");
    case 's': return QStringLiteral("SATKER_TBL");
    default: return QStringLiteral("SKPD_TBL");
    }
}

// File field that feeds a payroll-line column (three names were cut to ten characters).
QString fileFieldOf(const QString& column) {
    // A column whose file field has another name must be listed here. importExchange selects the
    // returned name from the work table, and a name that is not a field there makes the whole
    // import fail.
    if (column == QLatin1String("GLRBELAKANG")) return QStringLiteral("GLRBELAKAN");
    if (column == QLatin1String("KDTERPENCIL")) return QStringLiteral("KDTERPENCI");
    if (column == QLatin1String("TJTERPENCIL")) return QStringLiteral("TJTERPENCI");
    if (column == QLatin1String("KDCABWEMIRO")) return QStringLiteral("KDCABWEMIR");
    return column;
}

// The payroll line's 71 columns in their order.
const QStringList& lineColumns() {
    // NMSATKER and NMSKPD are in the file but not here: they feed the unit tables instead. A
    // column added here also needs its field in specs(), since the import reads it from the work
    // table.
    static const QStringList c = QStringLiteral(
        "TGLGAJI KDJNSTRANS NIP NAMA GLRDEPAN GLRBELAKANG KDJENKEL TGLLHR KDSTAWIN JISTRI JANAK KDSTAPEG TMTSTOP "
        "KDPANGKAT MASKER PRSNGAPOK TMTTABEL KDESELON KDFUNGSI KDGURU KDSTRUK KDBERAS KDLANGKA KDTERPENCIL KDTKD "
        "KDTJKHUSUS KDKORPRI KDKOPERASI KDIRDHATA GAPOK TJISTRI TJANAK TJTPP TJESELON TJFUNGSI TJSTRUK TJGURU "
        "TJLANGKA TJTKD TJTERPENCIL TJKHUSUS TJBERAS TJPAJAK TJASKES TJUMUM TBULAT KOTOR PIWP PASKES PPAJAK PBULOG "
        "PTAPERUM PSEWA PHUTANG PKORPRI PIRDHATA PKOPERASI POTONGAN BERSIH NODOSIR KDSSBP KDSKPD KDSATKER NPWP "
        "NIPLAMA KDHITUNG KODEBYR NOREK CATATAN NU HAL").split(QLatin1Char(' '));
    return c;
}

// Master columns that a file of kind 1 or 7 brings up to date, each with the
// file field it takes (TAPERUM takes the run's deduction).
const std::vector<std::pair<QString, QString>>& masterUpdate() {
    // NIP is left out because it is the key on which file and master are joined. Both the UPDATE
    // of known masters and the INSERT of new ones are built from this list, so a column added here
    // reaches both.
    static const std::vector<std::pair<QString, QString>> u = [] {
        std::vector<std::pair<QString, QString>> out;
        const QStringList cols = QStringLiteral(
            "NAMA GLRDEPAN GLRBELAKANG KDJENKEL TEMPATLHR TGLLHR AGAMA PENDIDIKAN TMTCAPEG TMTSKMT KDSTAWIN JISTRI "
            "JANAK KDSTAPEG TMTSTOP KDPANGKAT MKGOLT BLGOLT GAPOK MASKER PRSNGAPOK TMTTABEL TMTKGB TMTKGBYAD KDESELON "
            "TJESELON KDFUNGSI TJFUNGSI BUP KDSTRUK TJSTRUK KDGURU TJGURU KDBERAS KDLANGKA TJLANGKA KDTKD TJTKD "
            "KDTERPENCIL TJTERPENCIL KDTJKHUSUS TJKHUSUS KDKORPRI PKORPRI KDKOPERASI PKOPERASI KDIRDHATA PIRDHATA "
            "TAPERUM PSEWA NODOSIR KDCABWEMIRO KDSSBP KDSKPD KDSATKER ALAMAT KDDATI4 KDDATI3 KDDATI2 KDDATI1 NOTELP "
            "NPWP NIPLAMA KDHITUNG KODEBYR NOREK TMTBERLAKU CATATAN KDJNSTRANS").split(QLatin1Char(' '));
        for (const QString& c : cols)
            out.emplace_back(c, c == QLatin1String("TAPERUM") ? QStringLiteral("PTAPERUM") : fileFieldOf(c));
        return out;
    }();
    return u;
}

// sourceWidth counts only for text whose spec has width 0; the other kinds have fixed widths. A
// Percent field of width 6 with 2 decimals holds at most 999.99, since the point takes one place,
// and a date takes 8 for yyyymmdd.
dbf::Field fieldOf(const FieldSpec& s, int sourceWidth) {
    dbf::Field f;
    f.name = QString::fromLatin1(s.field);
    switch (s.kind) {
    case Kind::Text: f.type = 'C'; f.width = s.width > 0 ? s.width : std::max(1, sourceWidth); break;
    case Kind::Code: f.type = 'N'; f.width = 6; break;
    case Kind::Rupiah: f.type = 'N'; f.width = 15; break;
    case Kind::Percent: f.type = 'N'; f.width = 6; f.decimals = 2; break;
    case Kind::Date: f.type = 'D'; f.width = 8; break;
    }
    return f;
}

// width is the DBF field's width, so a text column of the work table is as wide as its field.
// BIGINT has room for the 15 digits of a Rupiah field, and DECIMAL(9,2) for the 999.99 of a
// Percent field.
QString sqlType(const FieldSpec& s, int width) {
    switch (s.kind) {
    case Kind::Text: return QStringLiteral("VARCHAR(%1)").arg(std::max(width, 1));
    case Kind::Code:
    case Kind::Rupiah: return QStringLiteral("BIGINT");
    case Kind::Percent: return QStringLiteral("DECIMAL(9,2)");
    case Kind::Date: return QStringLiteral("DATE");
    }
    return QStringLiteral("VARCHAR(255)");
}

// Pads on the left and does not cut: 42 in width 5 becomes three spaces and 42, while a longer
// number keeps all its digits.
QString padded(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char(' ')); }

}  // namespace


// Kinds that are not planned are dated the first of their month, so month 3 of 2024 gives
// 2024-03-01. A month outside 1 to 12 gives an invalid date, which planExport answers as an empty
// run.
QDate runDateOf(int kind, int month, int year, const QDate& planned) {
    if (plannedKind(kind)) return planned;
    return QDate(year, month, 1);
}

// Kind 1, SKPD 012 and 1 March 2024 give 1_012_20240301.DBF. parseExchangeName cuts this name at
// fixed positions, so a change of the pattern has to be made in both. An empty folder leaves the
// bare name.
QString exchangeFileName(const QString& folder, int kind, const QDate& runDate, const QString& skpd) {
    QString dir = folder.trimmed();
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('/');
    return dir + QStringLiteral("%1_%2_%3.DBF").arg(kind).arg(skpd, runDate.toString(QStringLiteral("yyyyMMdd")));
}

// Only the name is read here, not the file. In 1_012_20240301.DBF the kind is at index 0, the SKPD
// at 2 to 4 and the date at 6 to 13, which holds for a one-digit kind and a three-character SKPD.
// A name of another shape can give kind 0 or an invalid date instead of an error.
NameInfo parseExchangeName(const QString& path) {
    QString name = path;
    const int cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // Without a separator cut is -1, and mid(0) keeps the whole path as the name.
    name = name.mid(cut + 1).left(30);
    NameInfo n;
    n.kind = name.left(1).toInt();
    n.skpd = name.mid(2, 3);
    n.date = QDate(name.mid(6, 4).toInt(), name.mid(10, 2).toInt(), name.mid(12, 2).toInt());
    return n;
}

namespace {

// The fields with the widths of the source columns, from tables (a table
// not there yet is read and added).
std::vector<dbf::Field> fieldsWith(db::Connection& c, QHash<QString, TableColumns>& tables, QString* error) {
    std::vector<dbf::Field> out;
    for (const FieldSpec& s : specs()) {
        int width = 0;
        if (s.kind == Kind::Text && s.width == 0) {
            const QString src = QString::fromLatin1(s.source);
            const QString table = tableOfAlias(src[0]);
            // A table already in the map is not read again. readExchangeFile fills the map first,
            // so its layout and its value checks rest on the same reading of the columns.
            if (!tables.contains(table)) tables.insert(table, TableColumns::read(c, table, error));
            if (const ColumnInfo* ci = tables[table].find(src.mid(2))) width = ci->length;
            // 254 is the widest character field of a DBF file. A source column that is longer, has
            // no length or was not found gets this width too.
            if (width <= 0 || width > 254) width = 254;
        }
        out.push_back(fieldOf(s, width));
    }
    return out;
}

}  // namespace

// The map lives for this one call, so each call reads the source tables afresh; the export and the
// work table of the import both take their widths from here.
std::vector<dbf::Field> exchangeFields(db::Connection& c, QString* error) {
    QHash<QString, TableColumns> tables;
    return fieldsWith(c, tables, error);
}

// Stops at the first obstacle with plan.error set. Payroll lines that lack a master, SATKER or
// SKPD are no error: they go to plan.missing, and the rows hold the remaining lines, so the two
// together account for the run.
ExportPlan planExport(db::Connection& c, int kind, const QDate& runDate, const QString& skpd) {
    ExportPlan plan;
    const QString code = skpd.trimmed();
    if (code.isEmpty()) {
        plan.error = QStringLiteral("KODE SKPD HARUS DI ISI");
        return plan;
    }
    // A code with anything but ASCII letters and digits is answered as not registered without
    // asking the database. This also keeps path separators out of a file name made from an
    // accepted code.
    bool plain = true;
    for (QChar ch : code)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 0x80)) plain = false;
    db::ExecResult st;
    const QVariant known = plain ? c.scalar(QStringLiteral("SELECT COUNT(*) FROM SKPD_TBL WHERE KDSKPD = ?k"),
                                            {{QStringLiteral("k"), code}}, &st)
                                 : QVariant(0);
    // st says something about this query only when it was sent, hence the test of plain first.
    if (plain && !st.ok) {
        plan.error = QStringLiteral("DATA SKPD TIDAK DAPAT DIBACA: %1").arg(st.error);
        return plan;
    }
    if (!plain || known.toLongLong() == 0) {
        plan.error = QStringLiteral("KODE SKPD TIDAK TERDAFTAR");
        return plan;
    }
    const db::Params p = {{QStringLiteral("tgl"), runDate}, {QStringLiteral("kind"), kind}, {QStringLiteral("skpd"), code}};
    // The count is asked only for a kind of at least 1 and a valid date. In this branch st tells a
    // run without lines from a read that failed, and the message follows it.
    if (kind < 1 || !runDate.isValid() ||
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSKPD = ?skpd"), p, &st)
                .toLongLong() == 0) {
        plan.error = st.ok || kind < 1 || !runDate.isValid() ? QStringLiteral("DATA GAJI DIMAKSUD KOSONG")
                                                             : QStringLiteral("DATA GAJI TIDAK DAPAT DIBACA: %1").arg(st.error);
        return plan;
    }
    // Finds the lines that the inner joins of the main query below would drop without a word. Both
    // queries must keep the same three join conditions, or a line could be lost without being
    // listed.
    const db::ResultSet gone = c.query(
        QStringLiteral("SELECT g.NIP, g.NAMA, m.NIP IS NULL AS NOM, s.KDSATKER IS NULL AS NOS, k.KDSKPD IS NULL AS NOK "
                       "FROM FGAJI g LEFT JOIN MSTPEGAWAI m ON m.NIP = g.NIP LEFT JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER "
                       "LEFT JOIN SKPD_TBL k ON k.KDSKPD = g.KDSKPD WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind "
                       "AND g.KDSKPD = ?skpd AND (m.NIP IS NULL OR s.KDSATKER IS NULL OR k.KDSKPD IS NULL) ORDER BY g.NIP"),
        p, &st);
    if (!st.ok) {
        plan.error = QStringLiteral("DATA GAJI TIDAK DAPAT DIBACA: %1").arg(st.error);
        return plan;
    }
    for (int r = 0; r < gone.rowCount(); ++r) {
        QStringList what;
        // One line can lack several partners; without a master and a SATKER it reads TIDAK ADA
        // DATA PEGAWAI, SATKER.
        if (gone.integer(r, QStringLiteral("NOM"))) what << QStringLiteral("DATA PEGAWAI");
        if (gone.integer(r, QStringLiteral("NOS"))) what << QStringLiteral("SATKER");
        if (gone.integer(r, QStringLiteral("NOK"))) what << QStringLiteral("SKPD");
        plan.missing.push_back({gone.text(r, QStringLiteral("NIP")), gone.text(r, QStringLiteral("NAMA")),
                                QStringLiteral("TIDAK ADA ") + what.join(QStringLiteral(", "))});
    }
    QStringList cols;
    // Each source column is renamed to its file field, in the order of specs(), so the result's
    // columns carry the names and order of plan.fields.
    for (const FieldSpec& s : specs()) cols << QStringLiteral("%1 AS %2").arg(QString::fromLatin1(s.source), QString::fromLatin1(s.field));
    plan.rows = db::queryBlocks(
        c,
        QStringLiteral("SELECT %1 FROM FGAJI g JOIN MSTPEGAWAI m ON m.NIP = g.NIP JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER "
                       "JOIN SKPD_TBL k ON k.KDSKPD = g.KDSKPD WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind "
                       "AND g.KDSKPD = ?skpd ORDER BY g.NIP")
            .arg(cols.join(QStringLiteral(", "))),
        p, &st);
    if (!st.ok) {
        plan.error = QStringLiteral("DATA GAJI TIDAK DAPAT DIBACA: %1").arg(st.error);
        return plan;
    }
    // The run has lines, as counted above, so no rows here means that the joins dropped each of
    // them; plan.missing then names them.
    if (plan.rows.isEmpty()) {
        plan.error = QStringLiteral("PEMBENTUKAN DATA KIRIMAN GAGAL...");
        return plan;
    }
    QString ferr;
    plan.fields = exchangeFields(c, &ferr);
    return plan;
}

// One line for each employee left out, then the question. An empty list still gives the question,
// so it makes sense only when something is missing.
QString missingQuestion(const std::vector<MissingPartner>& missing) {
    QStringList lines;
    for (const MissingPartner& m : missing) lines << QStringLiteral("%1  %2  (%3)").arg(m.nip, m.nama, m.what);
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nBARIS INI TIDAK TERKIRIM DAN AKAN HILANG DI DPPKAD. LANJUTKAN ?");
}

// Works from the plan alone and does not go back to the database, so the file holds what
// planExport read. An error in the plan is passed on before the path is looked at, and no file is
// begun.
ExportResult writeExport(const ExportPlan& plan, const QString& path) {
    ExportResult r;
    QString error;
    if (!plan.error.isEmpty()) {
        r.message = plan.error;
        return r;
    }
    if (path.trimmed().isEmpty()) {
        r.message = QStringLiteral("NAMA FILE HARUS DIBENTUK");
        return r;
    }
    if (!dbf::writeTable(path, plan.fields, plan.rows, &error)) {
        r.message = QStringLiteral("PEMBENTUKAN DATA KIRIMAN GAGAL...\n%1").arg(error);
        return r;
    }
    r.ok = true;
    // Counts the rows handed to the file; the lines in plan.missing are not among them.
    r.written = plan.rows.rowCount();
    r.message = QStringLiteral("PROSES PEMBENTUKAN DATA KIRIMAN SELESAI...\nJUMLAH RECORD : %1").arg(padded(r.written, 5));
    return r;
}

// ---------------------------------------------------------------- import

namespace {

// Why the file's fields are not the 92 of the exchange file, in their order,
// with their types, widths and decimals; empty when they are.
QString layoutRefusal(const std::vector<dbf::Field>& expected, const std::vector<dbf::Field>& got) {
    // The order of the checks matters: first duplicates, then missing fields, then unknown ones,
    // and only then position, type, width and decimals. The user is thus told that a field is
    // absent rather than that all fields after it are out of place. Field numbers in the messages
    // count from 1.
    const QString head = QStringLiteral("FILE BUKAN DATA KIRIMAN GAJI: ");
    QHash<QString, int> at;
    for (size_t i = 0; i < got.size(); ++i) {
        const QString n = got[i].name.toUpper();
        if (at.contains(n)) return head + QStringLiteral("FIELD %1 ADA DUA KALI (FIELD KE-%2 DAN KE-%3)").arg(n).arg(at[n] + 1).arg(i + 1);
        at.insert(n, static_cast<int>(i));
    }
    for (const dbf::Field& e : expected)
        if (!at.contains(e.name)) return head + QStringLiteral("FIELD %1 TIDAK ADA").arg(e.name);
    QSet<QString> known;
    for (const dbf::Field& e : expected) known.insert(e.name);
    for (const dbf::Field& g : got)
        if (!known.contains(g.name.toUpper())) return head + QStringLiteral("FIELD %1 TIDAK DIKENAL").arg(g.name);
    // With no duplicate, missing or unknown field left, both lists hold the same names and are
    // equally long, so got[i] exists for each i. Moving this loop before the checks above could
    // read past the end of got.
    for (size_t i = 0; i < expected.size(); ++i) {
        const dbf::Field& e = expected[i];
        const dbf::Field& g = got[i];
        if (g.name.toUpper() != e.name)
            return head + QStringLiteral("FIELD KE-%1 ADALAH %2, SEHARUSNYA %3").arg(i + 1).arg(g.name, e.name);
        if (g.type != e.type)
            return head + QStringLiteral("FIELD %1: JENIS %2, SEHARUSNYA %3").arg(e.name, QString(QLatin1Char(g.type)), QString(QLatin1Char(e.type)));
        // A date field is 8 wide by format, and decimals mean something only for type N, so the
        // expected values are set here rather than taken from the field as it stands.
        const int width = e.type == 'D' ? 8 : e.width;
        if (g.width != width) return head + QStringLiteral("FIELD %1: LEBAR %2, SEHARUSNYA %3").arg(e.name).arg(g.width).arg(width);
        const int decimals = e.type == 'N' ? e.decimals : 0;
        if (g.decimals != decimals)
            return head + QStringLiteral("FIELD %1: DESIMAL %2, SEHARUSNYA %3").arg(e.name).arg(g.decimals).arg(decimals);
    }
    return {};
}

// An employee number: 18 digits.
bool isNip(const QString& nip) {
    // Compares with 0 to 9 instead of using QChar::isDigit, which also accepts digits of other
    // scripts.
    return nip.size() == 18 && std::all_of(nip.begin(), nip.end(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
}

}  // namespace

// Checks run from the whole to the detail: table structure, header, run, kind, values and NIPs,
// then lines stored under other SKPDs. A refusal is in f.error, while skpd, kind and date may
// already be set by then. The rows are handed over only at the very end, so a refused file carries
// none.
ImportFile readExchangeFile(db::Connection& c, const QString& path) {
    ImportFile f;
    dbf::Table t;
    QString error;
    // The columns of the tables the file goes into, read once: the widths of
    // the layout and the checks of the values.
    QHash<QString, TableColumns> tables;
    for (const QString& table : {QStringLiteral("FGAJI"), QStringLiteral("MSTPEGAWAI"), QStringLiteral("SATKER_TBL"), QStringLiteral("SKPD_TBL")}) {
        tables.insert(table, TableColumns::read(c, table, &error));
        // An empty column list covers both a failed read and a table that does not exist. Going on
        // would give the default text width and skip the value checks for that table.
        if (tables[table].isEmpty()) {
            f.error = QStringLiteral("STRUKTUR TABEL TIDAK DAPAT DIBACA: %1").arg(error);
            return f;
        }
    }
    const std::vector<dbf::Field> layout = fieldsWith(c, tables, &error);
    // The header is checked against the layout, and the file's size against
    // the header, before any record is read.
    dbf::ReadRules rules;
    // The rule holds layout by reference, so layout has to outlive the call of readTable.
    rules.fields = [&layout](const dbf::Header& h) { return layoutRefusal(layout, h.fields); };
    // A file this system writes holds no deleted record.
    rules.deletedRefused = true;
    rules.maxRecords = kMaxImportRecords;
    if (!dbf::readTable(path, &t, &error, rules)) {
        f.error = error;
        return f;
    }
    const db::ResultSet& rows = t.rows;
    if (rows.isEmpty()) {
        f.error = QStringLiteral("JUMLAH DATA KOSONG PROSES DI BATALKAN");
        return f;
    }
    // One run of one SKPD: each record's SKPD, kind and date, then the same in every record.
    const int kdskpdAt = rows.column(QStringLiteral("KDSKPD")), kindAt = rows.column(QStringLiteral("KDJNSTRANS")),
              dateAt = rows.column(QStringLiteral("TGLGAJI"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVector<QVariant>& v = rows.row(r);
        QString why;
        // The tests build on each other: a null date is caught before its type is looked at, and
        // only a record with all three values is compared with record 1. Equality with record 1 is
        // enough to make all records alike.
        if (db::valueText(v[kdskpdAt]).trimmed().isEmpty()) why = QStringLiteral("KDSKPD KOSONG");
        else if (v[kindAt].isNull()) why = QStringLiteral("KDJNSTRANS KOSONG");
        else if (v[dateAt].isNull()) why = QStringLiteral("TGLGAJI KOSONG");
        else if (v[dateAt].typeId() != QMetaType::QDate)
            why = QStringLiteral("TGLGAJI %1 BUKAN TANGGAL YANG MUNGKIN").arg(db::valueText(v[dateAt]));
        else if (r > 0) {
            const QVector<QVariant>& first = rows.row(0);
            for (int at : {kdskpdAt, kindAt, dateAt}) {
                if (db::valueText(v[at]) == db::valueText(first[at])) continue;
                why = QStringLiteral("%1 %2 TIDAK SAMA DENGAN RECORD 1 (%3); FILE BERISI LEBIH DARI SATU SKPD/JENIS/TANGGAL GAJI")
                          .arg(rows.columns()[at], db::valueText(v[at]), db::valueText(first[at]));
                break;
            }
        }
        if (!why.isEmpty()) {
            f.error = QStringLiteral("RECORD %1 NIP %2: %3").arg(r + 1).arg(rows.text(r, QStringLiteral("NIP")), why);
            return f;
        }
    }
    f.skpd = rows.text(0, QStringLiteral("KDSKPD"));
    const QString kindText = rows.text(0, QStringLiteral("KDJNSTRANS"));
    f.kind = static_cast<int>(rows.integer(0, QStringLiteral("KDJNSTRANS")));
    // The number must print exactly as the file's text. A kind of 1.5 cannot come back as the same
    // text from an int, so it is refused instead of being taken as another kind.
    if (QString::number(f.kind) != kindText) {
        f.error = QStringLiteral("RECORD 1 NIP %1: KDJNSTRANS %2 BUKAN JENIS GAJI").arg(rows.text(0, QStringLiteral("NIP")), kindText);
        return f;
    }
    f.date = rows.date(0, QStringLiteral("TGLGAJI"));
    db::ExecResult st;
    const QVariant kindKnown = c.scalar(QStringLiteral("SELECT COUNT(*) FROM JENISGAJI_TBL WHERE KDGAJI = ?k"),
                                        {{QStringLiteral("k"), f.kind}}, &st);
    if (!st.ok) {
        f.error = QStringLiteral("TABEL JENIS GAJI TIDAK DAPAT DIBACA: %1").arg(st.error);
        return f;
    }
    if (kindKnown.toLongLong() == 0) {
        f.error = QStringLiteral("FILE BERISI JENIS GAJI %1 YANG TIDAK TERDAFTAR").arg(f.kind);
        return f;
    }
    // Each NIP once; every value must fit the column it goes into.
    const TableColumns& line = tables[QStringLiteral("FGAJI")];
    const TableColumns& master = tables[QStringLiteral("MSTPEGAWAI")];
    const TableColumns& satker = tables[QStringLiteral("SATKER_TBL")];
    const TableColumns& skpd = tables[QStringLiteral("SKPD_TBL")];
    // A field can appear in several checks, since the same value may go to the payroll line and to
    // the master, whose columns can differ in width or range.
    struct Check {
        const ColumnInfo* column;
        QString field;
        int at;  // the field's position in the file
    };
    std::vector<Check> checks;
    auto check = [&](const ColumnInfo* ci, const QString& field) {
        // A column the database does not have is passed over here. The position is looked up once,
        // so the loop over the records searches no names.
        if (ci && rows.hasColumn(field)) checks.push_back({ci, field, rows.column(field)});
    };
    for (const QString& col : lineColumns()) check(line.find(col), fileFieldOf(col));
    // Only kinds 1 and 7 write these master columns. The condition has to match updateMasters in
    // importExchange, or values would reach the masters unchecked.
    if (f.kind == 1 || f.kind == 7)
        for (const auto& [col, field] : masterUpdate()) check(master.find(col), field);
    for (const char* col : {"KDSATKER", "NMSATKER"}) check(satker.find(QString::fromLatin1(col)), QString::fromLatin1(col));
    check(skpd.find(QStringLiteral("NMSKPD")), QStringLiteral("NMSKPD"));
    // The values are checked on a few threads, each over a block of records; the
    // refusal reported is the first in record order, NIP problems before values.
    const int total = rows.rowCount();
    // One block for each full 2000 records, at least one and at most workerThreads(), which must
    // not be below 1 for clamp. 7000 records on four threads give 3 blocks of 2334 records rounded
    // up: 0 to 2333, 2334 to 4667 and 4668 to 6999.
    const int blocks = std::clamp(total / 2000, 1, workerThreads());
    const int per = (total + blocks - 1) / blocks;
    // The record number total stands for nothing refused, as no record has it. Each block writes
    // only its own entry and the vector does not change size, so the threads need no lock.
    std::vector<std::pair<int, QString>> refused(static_cast<size_t>(blocks), {total, QString()});  // record, why
    auto checkBlock = [&](int block) {
        for (int r = block * per; r < std::min(total, (block + 1) * per); ++r) {
            const QVector<QVariant>& values = rows.row(r);
            for (const Check& ch : checks) {
                QString why = valueRefusal(*ch.column, values[ch.at], ch.field);
                if (!why.isEmpty()) {
                    refused[static_cast<size_t>(block)] = {r, std::move(why)};
                    // The block ends at its first refusal; later records of the same block could
                    // not come first in the report. Other blocks run on, since one with lower
                    // records may still find an earlier refusal.
                    return;
                }
            }
        }
    };
    // Joined however this ends (std::jthread joins when it goes).
    std::vector<std::jthread> workers;
    // Block 0 is done by the calling thread, so a file with a single block starts no thread.
    // workers is declared after the data checkBlock refers to and is therefore destroyed, and
    // joined, before that data goes.
    for (int block = 1; block < blocks; ++block) workers.emplace_back(checkBlock, block);
    checkBlock(0);
    QHash<QString, int> seen;
    seen.reserve(total);
    // Again total means no problem found, and it also keeps the loop going. After a loop without a
    // refusal seen holds every NIP of the file, which the check against other SKPDs needs.
    int nipRefused = total;
    for (int r = 0; r < total && nipRefused == total; ++r) {
        const QString nip = rows.text(r, QStringLiteral("NIP"));
        if (nip.isEmpty()) {
            f.error = QStringLiteral("NIP KOSONG PADA RECORD %1").arg(r + 1);
            nipRefused = r;
        } else if (!isNip(nip)) {
            f.error = QStringLiteral("NIP %1 PADA RECORD %2 BUKAN 18 ANGKA").arg(nip).arg(r + 1);
            nipRefused = r;
        } else if (seen.contains(nip)) {
            f.error = QStringLiteral("NIP %1 LEBIH DARI SATU KALI DALAM FILE (RECORD %2 DAN %3)").arg(nip).arg(seen[nip] + 1).arg(r + 1);
            nipRefused = r;
        } else {
            seen.insert(nip, r);
        }
    }
    // The entries of refused may be read only once their threads have ended.
    for (std::jthread& w : workers) w.join();
    // Blocks follow the record order, so the first entry with a refusal is the earliest one in the
    // file and the loop can stop there. With a value refused at record 3 and a NIP at record 5,
    // the value's message replaces the NIP's; if both are at record 5, the NIP's message stays.
    for (const auto& [r, why] : refused) {
        if (r >= total) continue;
        if (r < nipRefused) f.error = QStringLiteral("RECORD %1 NIP %2: %3").arg(r + 1).arg(rows.text(r, QStringLiteral("NIP")), why);
        break;
    }
    if (!f.error.isEmpty()) return f;
    // A line of the run stored under another SKPD is never replaced.
    const db::ResultSet other = db::queryBlocks(
        c, QStringLiteral("SELECT NIP, KDSKPD FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSKPD <> ?skpd"),
        {{QStringLiteral("tgl"), f.date}, {QStringLiteral("kind"), f.kind}, {QStringLiteral("skpd"), f.skpd}}, &st);
    if (!st.ok) {
        f.error = QStringLiteral("DATA GAJI TIDAK DAPAT DIBACA: %1").arg(st.error);
        return f;
    }
    // importExchange deletes only the lines of the file's own SKPD. A line of the same run stored
    // for this employee under another SKPD would remain beside the new one, so the file is
    // refused.
    for (int r = 0; r < other.rowCount(); ++r) {
        if (seen.contains(other.text(r, QStringLiteral("NIP")))) {
            f.error = QStringLiteral("NIP %1 SUDAH ADA DI SKPD %2").arg(other.text(r, QStringLiteral("NIP")), other.text(r, QStringLiteral("KDSKPD")));
            return f;
        }
    }
    f.rows = rows;
    return f;
}

QString importQuestion(int records) {
    return QStringLiteral("JUMLAH DATA :%1\nPROSES AKAN DILANJUTKAN ??").arg(padded(records, 7));
}

// Every way out before the commit goes through cancelled, so the caller gets one form of message
// with the reason below it. The work is done in three stages: lock the run, fill the work table,
// then change the real tables in one transaction.
ImportResult importExchange(db::Connection& c, const ImportFile& file, const std::function<void(int, int)>& progress) {
    ImportResult res;
    auto cancelled = [&](const QString& why) {
        res.ok = false;
        res.message = QStringLiteral("PENERIMAAN DATA DIBATALKAN, DATA TIDAK BERUBAH\n%1").arg(why);
        return res;
    };
    if (!file.error.isEmpty() || file.rows.isEmpty()) return cancelled(file.error);
    // The name is made of date and kind without the SKPD, so files of two SKPDs for the same run
    // exclude each other. The lock is declared before the work table's guard and the transaction,
    // and objects go in reverse order, so it is given up after both have ended.
    db::ServerLock lock(c, db::runLockName(file.date, file.kind), 10);
    if (lock.busy()) return cancelled(QStringLiteral("GAJI TANGGAL DAN JENIS INI SEDANG DIPROSES DI KOMPUTER LAIN"));
    if (!lock.held()) return cancelled(lock.error());

    // The records go to a work table of this session, then into the tables
    // with a few statements.
    QString ferr;
    // One field for each entry of specs(), in the same order; the loop below relies on this when
    // it pairs sp[i] with fields[i].
    const std::vector<dbf::Field> fields = exchangeFields(c, &ferr);
    QStringList defs, names;
    const auto& sp = specs();
    for (size_t i = 0; i < sp.size(); ++i) {
        names << QString::fromLatin1(sp[i].field);
        defs << QStringLiteral("%1 %2").arg(names.last(), sqlType(sp[i], fields[i].width));
    }
    // Clears a work table left in this session. TEMPORARY keeps the statement from touching a
    // permanent table of the same name.
    c.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS VENDARO_TERIMA"));
    // A memory table of this session: room for the file's records, none of them logged.
    c.exec(QStringLiteral("SET SESSION max_heap_table_size = ?size"),
           {{QStringLiteral("size"), qMax<qint64>(64LL << 20, qint64(file.rows.rowCount()) * 4096)}});
    // A MEMORY table takes its size limit from the session when it is created, so the limit has to
    // be set before this statement. At 4096 bytes a record the 64 MiB minimum serves up to 16384
    // records; 20000 records raise it to 81920000 bytes.
    db::ExecResult st = c.exec(QStringLiteral("CREATE TEMPORARY TABLE VENDARO_TERIMA (%1) ENGINE=MEMORY DEFAULT CHARSET=latin1")
                                   .arg(defs.join(QStringLiteral(", "))));
    if (!st.ok) return cancelled(st.error);
    // Drops the work table on every return from here on, whether the import succeeds or not, so
    // its memory is not held until the session ends.
    struct DropWork {
        db::Connection& c;
        ~DropWork() { c.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS VENDARO_TERIMA")); }
    } dropWork{c};

    // Load the records in chunks, reporting progress. The work table keeps no
    // transaction, so it is filled before the transaction begins: when the
    // server gives the transaction up and it is sent again, the records are
    // there once, and nothing in it writes to the work table.
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    const QString insertWork = QStringLiteral("INSERT INTO VENDARO_TERIMA (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    std::vector<int> fieldAt;  // each work column's position in the file
    bool sameOrder = file.rows.columnCount() == names.size();  // a file as this system writes it
    for (const QString& n : names) {
        fieldAt.push_back(file.rows.column(n));
        // size() - 1 is the position of the work column just added. sameOrder stays true only
        // while each file position equals it and the column counts agree; the rows can then go to
        // the batch as they are.
        sameOrder = sameOrder && fieldAt.back() == static_cast<int>(fieldAt.size()) - 1;
    }
    const int total = file.rows.rowCount();
    const int chunk = 1000;
    for (int from = 0; from < total; from += chunk) {
        std::vector<QVector<QVariant>> batch;
        for (int r = from; r < std::min(total, from + chunk); ++r) {
            const QVector<QVariant>& values = file.rows.row(r);
            if (sameOrder) {
                batch.push_back(values);
                continue;
            }
            QVector<QVariant> v;
            v.reserve(names.size());
            // Puts the values in the order of the work table's columns; a field the rows do not
            // have becomes null.
            for (int at : fieldAt) v.append(at >= 0 ? values[at] : QVariant());
            batch.push_back(std::move(v));
        }
        const db::BatchResult b = db::execBatch(c, insertWork, batch);
        // Names the chunk and not a single record: a failure in the second chunk of 2500 records
        // reads RECORD 1001 - 2000. The transaction has not begun, so the real tables are still as
        // they were.
        if (!b.ok) return cancelled(QStringLiteral("RECORD %1 - %2: %3").arg(from + 1).arg(std::min(total, from + chunk)).arg(b.error));
        // Progress covers the loading only; it reaches total before the statements on the real
        // tables start.
        if (progress) progress(std::min(total, from + chunk), total);
    }

    db::Transaction tx(c);
    if (!tx.ok()) return cancelled(tx.error());
    // Leaves the result in st, so that after a chain of steps joined by || st is that of the first
    // one that failed.
    auto step = [&](const QString& sql, const db::Params& p = {}) {
        st = c.exec(sql, p);
        return st.ok;
    };
    const db::Params run = {{QStringLiteral("tgl"), file.date}, {QStringLiteral("kind"), file.kind}, {QStringLiteral("skpd"), file.skpd}};

    QStringList lineCols, lineVals;
    for (const QString& col : lineColumns()) {
        lineCols << col;
        // Columns and values are built in the same pass, so the two lists of the INSERT stay in
        // step.
        lineVals << QStringLiteral("t.") + fileFieldOf(col);
    }
    // Masters of kinds 1 and 7 take the file's values; the unit codes only when no
    // later monthly line of the employee is stored here: a file of an earlier month
    // does not move a master back to the SKPD that paid it then.
    auto isUnitCode = [](const QString& col) {
        // These three say where the employee is paid now, which an older file must not decide. The
        // update and the insert of new masters both use this test.
        return col == QLatin1String("KDSSBP") || col == QLatin1String("KDSKPD") || col == QLatin1String("KDSATKER");
    };
    auto fileValue = [](const QString& col, const QString& field) {
        // The kind comes from the checked number in file.kind, not from the work table. Each
        // statement built from these values therefore needs the parameter kind.
        return col == QLatin1String("KDJNSTRANS") ? QStringLiteral("?kind") : QStringLiteral("t.") + field;
    };
    // Who has a later monthly line here, and (with the masters) who is new here:
    // joined where they are needed, so the transaction writes nothing to the work table.
    const QString laterLines = QStringLiteral(
        "LEFT JOIN (SELECT DISTINCT g.NIP FROM FGAJI g WHERE g.TGLGAJI > ?tgl AND g.KDJNSTRANS IN (1, 7)) later ON later.NIP = t.NIP");
    // For new masters only: the UPDATE joins MSTPEGAWAI itself and adds just laterLines.
    const QString mastersAndLater = QStringLiteral("LEFT JOIN MSTPEGAWAI m ON m.NIP = t.NIP ") + laterLines;
    const db::Params kindAndDate = {{QStringLiteral("kind"), file.kind}, {QStringLiteral("tgl"), file.date}};
    QStringList sets;
    for (const auto& [col, field] : masterUpdate()) {
        // later.NIP is null when the employee has no later line of kind 1 or 7. With a March file
        // and an April line stored here it is not null, so the master keeps its own unit code
        // while its other columns take the file's values.
        if (isUnitCode(col)) sets << QStringLiteral("m.%1 = IF(later.NIP IS NULL, t.%2, m.%1)").arg(col, field);
        else sets << QStringLiteral("m.%1 = %2").arg(col, fileValue(col, field));
    }
    sets << QStringLiteral("m.UPDSTAMP = CURRENT_TIMESTAMP");
    // A new master is written whole in one row; with a later line here its unit
    // codes keep the column defaults, as an update of a bare new row would leave them.
    auto insertNewMasters = [&](bool later) {
        // Called once for each value of later, because the two cases insert different columns. The
        // conditions on later.NIP exclude each other, so a new employee is taken by exactly one of
        // the two statements.
        QStringList cols{QStringLiteral("NIP")}, vals{QStringLiteral("t.NIP")};
        for (const auto& [col, field] : masterUpdate()) {
            if (later && isUnitCode(col)) continue;
            cols << col;
            vals << fileValue(col, field);
        }
        cols << QStringLiteral("UPDSTAMP");
        vals << QStringLiteral("CURRENT_TIMESTAMP");
        return QStringLiteral("INSERT INTO MSTPEGAWAI (%1) SELECT %2 FROM VENDARO_TERIMA t %3 WHERE m.NIP IS NULL AND later.NIP IS %4")
            .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), mastersAndLater,
                 later ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
    };
    // For other kinds an existing master is left as it is, and an employee without one gets a row
    // with only the NIP, so the payroll line has a master to join in planExport.
    const bool updateMasters = file.kind == 1 || file.kind == 7;
    // The order counts. The old lines go before the new ones come in, so a file can be received
    // again. Units are added only where the code is not there yet, so stored names stay; MIN picks
    // one name for each code. Masters are updated before new ones are inserted, so the update does
    // not run over rows just written in full. The || chain stops at the first failure.
    if (!step(QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSKPD = ?skpd"), run) ||
        !step(QStringLiteral("INSERT INTO FGAJI (%1) SELECT %2 FROM VENDARO_TERIMA t").arg(lineCols.join(QStringLiteral(", ")), lineVals.join(QStringLiteral(", ")))) ||
        !step(QStringLiteral("INSERT INTO SKPD_TBL (KDSSBP, KDSKPD, NMSKPD) SELECT MIN(t.KDSSBP), t.KDSKPD, MIN(t.NMSKPD) "
                             "FROM VENDARO_TERIMA t LEFT JOIN SKPD_TBL k ON k.KDSKPD = t.KDSKPD WHERE k.KDSKPD IS NULL GROUP BY t.KDSKPD")) ||
        !step(QStringLiteral("INSERT INTO SATKER_TBL (KDSSBP, KDSKPD, KDSATKER, NMSATKER) SELECT MIN(t.KDSSBP), MIN(t.KDSKPD), t.KDSATKER, "
                             "MIN(t.NMSATKER) FROM VENDARO_TERIMA t LEFT JOIN SATKER_TBL s ON s.KDSATKER = t.KDSATKER "
                             "WHERE s.KDSATKER IS NULL AND t.KDSATKER IS NOT NULL GROUP BY t.KDSATKER")) ||
        (updateMasters &&
         (!step(QStringLiteral("UPDATE MSTPEGAWAI m JOIN VENDARO_TERIMA t ON t.NIP = m.NIP %1 SET %2")
                    .arg(laterLines, sets.join(QStringLiteral(", "))),
                kindAndDate) ||
          !step(insertNewMasters(false), kindAndDate) || !step(insertNewMasters(true), kindAndDate))) ||
        (!updateMasters && !step(QStringLiteral("INSERT INTO MSTPEGAWAI (NIP) SELECT t.NIP FROM VENDARO_TERIMA t "
                                                "LEFT JOIN MSTPEGAWAI m ON m.NIP = t.NIP WHERE m.NIP IS NULL")))) {
        // A lost connection gets a plain message of its own instead of the server's text.
        return cancelled(db::isConnectionLost(st) ? QStringLiteral("KONEKSI KE DATABASE TERPUTUS") : st.error);
    }
    // Counts what is stored rather than what the file held, and does so before the commit, so that
    // a failed count still cancels the import.
    const QVariant taken = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSKPD = ?skpd"), run, &st);
    if (!st.ok) return cancelled(st.error);
    // The transaction gives only an error text, so it is wrapped in a failed ExecResult with code
    // 0 for isConnectionLost to judge.
    if (!tx.commit()) return cancelled(db::isConnectionLost({false, 0, tx.error()}) ? QStringLiteral("KONEKSI KE DATABASE TERPUTUS") : tx.error());
    // Success is reported only once the commit has gone through.
    res.ok = true;
    res.taken = static_cast<int>(taken.toLongLong());
    res.message = QStringLiteral("PENERIMAAN DATA SELESAI\nJUMLAH RECORD : %1").arg(padded(res.taken, 7));
    return res;
}

}  // namespace vendaro::treasury
