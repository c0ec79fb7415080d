/*
 * Builds the payroll recaps of one run, meaning one pay date and one kind of payment, as rows plus
 * the layout name and variables a report needs. Most recaps describe their sums in a
 * UnitRecapSpec, let buildUnitRecap group the lines on the server and pass the result through
 * fromUnitRecap; the others send their own SQL to FGAJI, IKHTISAR or the recap views. Database
 * errors travel in the result's error field, while codes missing from the unit tables become a
 * warning beside the rows. Two functions fill the pick lists of the screens, and numberWorkUnits
 * hands the run's work units over for SPM numbering, whose numbers rekapPenguji looks up in
 * NOMORSPM.
 */
#include "recaps/recaps.h"

#include <QHash>

#include "platform/db/transaction.h"
#include "reference/numbers.h"
#include "reference/ordernumbers.h"

namespace vendaro::recaps {

namespace {

// Without an expression the sum runs over the payroll column of the same name, with null taken as
// 0. An expression is needed when the result name differs from the column or when columns are
// combined.
SumColumn sum(const QString& name, const QString& expr = QString()) {
    return {name, QStringLiteral("SUM(%1)").arg(expr.isEmpty() ? QStringLiteral("IFNULL(g.%1, 0)").arg(name) : expr)};
}
// A MySQL condition is 1 or 0, so its sum is the number of lines that meet it. The condition "1"
// counts all lines.
SumColumn count(const QString& name, const QString& cond) { return {name, QStringLiteral("SUM(%1)").arg(cond)}; }
// Persons fed by one salary: the employee, the spouses and the children. One spouse and two
// children make 4, and an employee without family makes 1.
const QString kJiwa = QStringLiteral("1 + IFNULL(g.JISTRI, 0) + IFNULL(g.JANAK, 0)");

// The region's settings row as PMD_<column>, for the layouts' signatures.
void putPemda(db::Connection& c, report::Variables& v) {
    // With no PEMDA row the variables still exist, holding null. The loop at the end adds the four
    // signature fields as empty text when the table lacks such a column, so that a layout can
    // refer to them in either case.
    const db::ResultSet p = c.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    for (const QString& col : p.columns())
        v[QStringLiteral("PMD_") + col.toUpper()] = report::Value::fromVariant(p.isEmpty() ? QVariant() : p.value(0, col));
    for (const char* col : {"KOTA", "JABATAN", "NMKEPALA_DPKD", "NIP"})
        if (!v.count(QStringLiteral("PMD_") + QLatin1String(col))) v[QStringLiteral("PMD_") + QLatin1String(col)] = report::Value::text(QString());
}

report::Variables runVariables(db::Connection& c, const Run& run) {
    // Base set of variables for the recaps here. Callers add their own afterwards, often the same
    // value under another name, because the layouts differ in the names they use.
    report::Variables v;
    v[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    v[QStringLiteral("MKDJNSTRANS")] = report::Value::number(static_cast<int64_t>(run.kind));
    v[QStringLiteral("MNAMAPEMDA")] = report::Value::text(regionName(c));
    v[QStringLiteral("NMJENIS")] = report::Value::text(kindName(c, run.kind));
    putPemda(c, v);
    return v;
}

Recap fromUnitRecap(const UnitRecap& u, const QString& cursor, const QString& layout, Unit unit) {
    Recap r;
    r.cursor = cursor;
    r.layout = layout;
    r.rows = u.rows;
    r.error = u.error;
    // Lines of unknown units do not stop the recap; the rows are kept and the codes are named in
    // the warning.
    r.warning = unknownUnitsWarning(unit, u.unknownUnits);
    return r;
}

// A result set with a constant first column (the tick-list recaps' mkey).
db::ResultSet withLeading(const db::ResultSet& rs, const QString& name, const QVariant& value) {
    QStringList cols = rs.columns();
    cols.prepend(name);
    db::ResultSet out(cols);
    for (int r = 0; r < rs.rowCount(); ++r) {
        // The value is added at the front of the row just as its name was added at the front of
        // the columns; the two must stay in the same position.
        QVector<QVariant> row = rs.row(r);
        row.prepend(value);
        out.appendRow(row);
    }
    return out;
}

db::ResultSet keepCodes(const db::ResultSet& rs, const QString& column, const QStringList& codes) {
    // The rows keep their order and the columns survive even if no row does. An empty code list
    // leaves no rows: it does not mean "all".
    db::ResultSet out(rs.columns());
    for (int r = 0; r < rs.rowCount(); ++r)
        if (codes.contains(rs.text(r, column))) out.appendRow(rs.row(r));
    return out;
}

const QStringList& officialColumns() {
    // The code column must stay first, because rekapKulit replaces entry 0 with KDSATKER for the
    // recap per work unit.
    static const QStringList c = {"KDSKPD", "NMSKPD", "KOTA", "NMKEPALA", "NIPKEPALA", "NMBENDAHARA", "NIPBENDAHARA",
                                  "NMPEMBUATDAFTAR", "NIPPEMBUATDAFTAR", "NOREK", "NPWP", "JAB_KEPALA", "JAB_BENDAHARA",
                                  "JAB_PEMBUATDAFTAR"};
    return c;
}

}  // namespace

QString kindName(db::Connection& c, int kind) {
    // An unknown kind gives an empty name, not an error.
    return c.scalar(QStringLiteral("SELECT NMGAJI FROM JENISGAJI_TBL WHERE KDGAJI = ?k"), {{QStringLiteral("k"), kind}}).toString().trimmed();
}

QString regionName(db::Connection& c) {
    return c.scalar(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA LIMIT 1")).toString().trimmed();
}

// ------------------------------------------------------------ cover sheet

Recap rekapKulit(db::Connection& c, const Run& run, CoverMode mode, const QString& from, const QString& to, bool widePaper,
                 const QString& pickedSkpd) {
    // Three modes share this code: per SKPD with sub-units folded, per work unit, and a third that
    // groups by SKPD without the fold, so that a sub-unit keeps a row of its own.
    UnitRecapSpec s;
    const bool perSkpd = mode != CoverMode::Satker;
    s.unit = perSkpd ? Unit::Skpd : Unit::Satker;
    s.codeColumn = perSkpd ? QStringLiteral("KDSKPD") : QStringLiteral("KDSATKER");
    s.foldSubUnits = mode == CoverMode::Skpd;
    s.codeFrom = from;
    s.codeTo = to;
    // Each group gets four columns: employees, spouses, children and persons. A line that fails
    // the group's condition adds 0 to them.
    for (int gr = 1; gr <= 5; ++gr) {
        const QString cond = groupCondition(gr, false);
        s.sums.push_back(count(QStringLiteral("PEG%1").arg(gr), cond));
        s.sums.push_back(sum(QStringLiteral("ISTRI%1").arg(gr), QStringLiteral("IF(%1, IFNULL(g.JISTRI, 0), 0)").arg(cond)));
        s.sums.push_back(sum(QStringLiteral("ANAK%1").arg(gr), QStringLiteral("IF(%1, IFNULL(g.JANAK, 0), 0)").arg(cond)));
        s.sums.push_back(sum(QStringLiteral("JIWA%1").arg(gr), QStringLiteral("IF(%1, %2, 0)").arg(cond, kJiwa)));
    }
    // The totals run over all lines instead of adding up the groups, so a line that falls in none
    // of the five groups is still counted here.
    s.sums.push_back(count(QStringLiteral("TJUMPEG"), QStringLiteral("1")));
    s.sums.push_back(sum(QStringLiteral("TJUMISTRI"), QStringLiteral("IFNULL(g.JISTRI, 0)")));
    s.sums.push_back(sum(QStringLiteral("TJUMANAK"), QStringLiteral("IFNULL(g.JANAK, 0)")));
    s.sums.push_back(sum(QStringLiteral("TJUMJIWA"), kJiwa));
    // The SKPD modes truncate these four amounts line by line before summing.
    auto cut = [perSkpd](const char* col) {
        // TRUNCATE drops the fraction of each line. Two lines of 100.60 give 200 in the SKPD modes
        // but 201.20 per work unit, so the two kinds of recap can differ slightly for the same
        // employees.
        return perSkpd ? QStringLiteral("TRUNCATE(IFNULL(g.%1, 0), 0)").arg(QLatin1String(col)) : QStringLiteral("IFNULL(g.%1, 0)").arg(QLatin1String(col));
    };
    s.sums.push_back(sum(QStringLiteral("GAPOK"), cut("GAPOK")));
    // The result column is called TJISRI while the payroll column is TJISTRI, hence the
    // written-out expression.
    s.sums.push_back(sum(QStringLiteral("TJISRI"), QStringLiteral("IFNULL(g.TJISTRI, 0)")));
    s.sums.push_back(sum(QStringLiteral("TJANAK")));
    s.sums.push_back(sum(QStringLiteral("TJTPP")));
    s.sums.push_back(sum(QStringLiteral("TJUMUM")));
    // The result columns do not match the payroll columns one to one here: TJSTRUK is filled from
    // TJESELON, and TJFUNGSI also takes in TJKHUSUS.
    s.sums.push_back(sum(QStringLiteral("TJSTRUK"), QStringLiteral("IFNULL(g.TJESELON, 0)")));
    s.sums.push_back(sum(QStringLiteral("TJFUNGSI"), QStringLiteral("IFNULL(g.TJFUNGSI, 0) + IFNULL(g.TJKHUSUS, 0)")));
    for (const char* col : {"TJASKES", "TJBERAS", "TJPAJAK", "TJTKD", "TJTERPENCIL"}) s.sums.push_back(sum(QLatin1String(col)));
    s.sums.push_back(sum(QStringLiteral("TJBULAT"), QStringLiteral("IFNULL(g.TBULAT, 0)")));
    s.sums.push_back(sum(QStringLiteral("KOTOR"), cut("KOTOR")));
    for (const char* col : {"PIWP", "PPAJAK", "PASKES", "PBULOG", "PHUTANG", "PTAPERUM", "PSEWA"}) s.sums.push_back(sum(QLatin1String(col)));
    s.sums.push_back(sum(QStringLiteral("POTONGAN"), cut("POTONGAN")));
    s.sums.push_back(sum(QStringLiteral("BERSIH"), cut("BERSIH")));
    s.unitColumns = officialColumns();
    // Keeps the officials' columns in step with s.codeColumn, which is KDSATKER in this mode.
    if (!perSkpd) s.unitColumns.replace(0, QStringLiteral("KDSATKER"));
    s.trailingCode = true;
    UnitRecap u = buildUnitRecap(c, run, s);
    // The choice of an SKPD is applied after the recap is built, and in the work unit mode alone.
    // The code range has already narrowed the rows by then.
    if (!perSkpd && !pickedSkpd.isEmpty() && u.ok()) {
        // The work units with lines of the picked SKPD, known to SATKER_TBL or not.
        db::ExecResult st;
        const db::ResultSet own = c.query(QStringLiteral("SELECT DISTINCT IFNULL(KDSATKER, '') AS KDSATKER FROM FGAJI "
                                                         "WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSKPD = ?skpd"),
                                          {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("skpd"), pickedSkpd}},
                                          &st);
        if (!st.ok) u.error = st.error;
        QStringList codes;
        // Null codes were turned into empty text by the query, so lines without a work unit can be
        // matched too.
        for (int i = 0; i < own.rowCount(); ++i) codes << own.text(i, QStringLiteral("KDSATKER"));
        u.rows = keepCodes(u.rows, s.codeColumn, codes);
        // The warning is narrowed to the same units as the rows. The builder reports a blank code
        // as "(KOSONG)", which has to be turned back into an empty string before it can be found
        // in codes.
        QStringList unknown;
        for (const QString& shown : u.unknownUnits)
            if (codes.contains(shown == QLatin1String("(KOSONG)") ? QString() : shown)) unknown << shown;
        u.unknownUnits = unknown;
    }
    // The paper width changes the layout and nothing else; the rows are the same.
    Recap r = fromUnitRecap(u, QStringLiteral("RKP"), widePaper ? QStringLiteral("REKAPKULIT") : QStringLiteral("REKAPKULIT2"), s.unit);
    r.variables = runVariables(c, run);
    r.variables[QStringLiteral("MJENISGAJI")] = report::Value::text(kindName(c, run.kind));
    return r;
}

// Fills the list from which the range for rekapKulit is picked, so each mode has to offer the
// codes that recap groups by. The entries are the code, a blank and the name.
QStringList coverUnits(db::Connection& c, const Run& run, CoverMode mode, const QString& pickedSkpd, QString* error) {
    QStringList out;
    const db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("skpd"), pickedSkpd}};
    if (mode == CoverMode::Skpd) {
        const auto pairs = uptPairs(c, error);
        const db::ResultSet rs = c.query(QStringLiteral("SELECT DISTINCT KDSKPD FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind"), p);
        QStringList codes;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // Several sub-units can fold to one parent, so a code is taken once. Without the fold
            // the list would offer codes that have no row of their own in the recap.
            const QString code = foldedCode(pairs, rs.text(r, QStringLiteral("KDSKPD")));
            if (!codes.contains(code)) codes << code;
        }
        // Walking SKPD_TBL instead of the collected codes gives the entries their order and names.
        // A code the table does not know is left out of the list.
        const db::ResultSet names = c.query(QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD"));
        for (int r = 0; r < names.rowCount(); ++r)
            if (codes.contains(names.text(r, QStringLiteral("KDSKPD"))))
                out << names.text(r, QStringLiteral("KDSKPD")) + QLatin1Char(' ') + names.text(r, QStringLiteral("NMSKPD"));
    } else if (mode == CoverMode::Satker) {
        // EXISTS yields a work unit once however many lines it has in the run, which a plain join
        // would not.
        const db::ResultSet rs = c.query(
            QStringLiteral("SELECT s.KDSATKER, s.NMSATKER FROM SATKER_TBL s WHERE EXISTS (SELECT 1 FROM FGAJI g WHERE g.TGLGAJI = ?tgl "
                           "AND g.KDJNSTRANS = ?kind AND g.KDSKPD = ?skpd AND g.KDSATKER = s.KDSATKER) ORDER BY s.KDSATKER"),
            p);
        // The code is padded to 15 characters, so the name starts at position 16 whatever the
        // length of the code.
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, QStringLiteral("KDSATKER")).leftJustified(15, QLatin1Char(' ')) + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSATKER"));
    } else {
        // This mode lists the sub-units from UPT without looking at the run, so a unit with no
        // lines in it can appear. The left join keeps those without a name.
        const db::ResultSet rs = c.query(QStringLiteral("SELECT u.SUBSKPD, k.NMSKPD FROM UPT u LEFT JOIN SKPD_TBL k ON k.KDSKPD = u.SUBSKPD"));
        // An empty UPT table is reported as an error, since there is then nothing to choose from.
        if (rs.isEmpty()) {
            if (error) *error = QStringLiteral("DATA SUB SKPD BELUM DI ISI");
            return {};
        }
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, QStringLiteral("SUBSKPD")) + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSKPD"));
    }
    return out;
}

// ------------------------------------------------------------ salary summary

Recap ikhtisar(db::Connection& c, const Run& run, const QString& skpd, const QString& kindEntry) {
    // Reads rows already summed per SKPD from IKHTISAR, so neither the recap builder nor the
    // sub-unit fold takes part. An empty skpd means all of them.
    Recap r;
    r.cursor = QStringLiteral("IKHTISAR");
    r.layout = QStringLiteral("IKHTISAR1");
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    QString where = QStringLiteral("i.TGLGAJI = ?tgl AND i.KDJNSTRANS = ?kind");
    if (!skpd.isEmpty()) {
        where += QStringLiteral(" AND i.KDSKPD = ?skpd");
        p.push_back({QStringLiteral("skpd"), skpd});
    }
    db::ExecResult st;
    // The officials come in by a left join, so a row whose SKPD is missing from SKPD_TBL still
    // prints, with blank signatures. CSKPD is the joined table's own key, and a null there marks
    // such a row for the warning below.
    r.rows = c.query(QStringLiteral("SELECT i.*, k.KDSKPD AS CSKPD, k.NMKEPALA, k.NIPKEPALA, k.JAB_KEPALA, k.NMBENDAHARA, "
                                    "k.NIPBENDAHARA, k.JAB_BENDAHARA, k.NMPEMBUATDAFTAR, k.NIPPEMBUATDAFTAR, k.JAB_PEMBUATDAFTAR, "
                                    "k.NOTELP, k.NOREK, k.NPWP, k.KOTA FROM IKHTISAR i LEFT JOIN SKPD_TBL k ON k.KDSKPD = i.KDSKPD "
                                    "WHERE %1 ORDER BY i.KDSKPD")
                         .arg(where),
                     p, &st);
    if (!st.ok) r.error = st.error;
    QStringList unknown;
    for (int row = 0; row < r.rows.rowCount(); ++row)
        if (r.rows.isNull(row, QStringLiteral("CSKPD"))) unknown << r.rows.text(row, QStringLiteral("KDSKPD"));
    r.warning = unknownUnitsWarning(Unit::Skpd, unknown);
    r.variables = runVariables(c, run);
    // Drops the first character of the entry and keeps up to 25 of those that follow: "2ABC" gives
    // "ABC".
    r.variables[QStringLiteral("NAMAGAJI")] = report::Value::text(kindEntry.mid(1, 25));
    return r;
}

// ------------------------------------------------------------ treasurer's and net-pay recaps

namespace {
UnitRecapSpec perUnitSpec(bool perSatker, const QString& skpd) {
    // Common ground of rekapBendahara and rekapBersih1, which add their own sums. The name column
    // is called NMSKPD even when the rows are work units, so one layout serves both.
    UnitRecapSpec s;
    s.unit = perSatker ? Unit::Satker : Unit::Skpd;
    s.codeColumn = perSatker ? QStringLiteral("KDSATKER") : QStringLiteral("KDSKPD");
    s.nameColumn = QStringLiteral("NMSKPD");
    s.foldSubUnits = !perSatker;
    s.trailingCode = true;
    // Without a picked SKPD the filter becomes a single blank rather than an empty string, which
    // is what specs that cover the whole run leave in this field.
    if (perSatker) s.onlySkpd = skpd.trimmed().isEmpty() ? QStringLiteral(" ") : skpd.trimmed();
    return s;
}
}  // namespace

Recap rekapBendahara(db::Connection& c, const Run& run, bool perSatker, const QString& skpd, const QString& skpdName) {
    UnitRecapSpec s = perUnitSpec(perSatker, skpd);
    // Assigns the whole list, so it has to come before the loop that appends the plain amount
    // columns.
    s.sums = {count(QStringLiteral("PEG"), QStringLiteral("1")), sum(QStringLiteral("JISTRI")), sum(QStringLiteral("JANAK")),
              sum(QStringLiteral("JIWA"), kJiwa)};
    for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJLANGKA",
                            "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT", "KOTOR",
                            "PIWP", "PASKES", "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "POTONGAN", "BERSIH"})
        s.sums.push_back(sum(QLatin1String(col)));
    Recap r = fromUnitRecap(buildUnitRecap(c, run, s), QStringLiteral("bend1"), QStringLiteral("rekapbendaharaskpd"), s.unit);
    r.variables = runVariables(c, run);
    r.variables[QStringLiteral("mnmgaji")] = report::Value::text(kindName(c, run.kind));
    // In the recap per SKPD the rows span many SKPD, so the heading gets a blank instead of one
    // name.
    r.variables[QStringLiteral("MNMSKPD")] = report::Value::text(perSatker ? skpdName : QStringLiteral(" "));
    return r;
}

Recap rekapBersih1(db::Connection& c, const Run& run, bool perSatker, const QString& skpd, const QString& skpdName) {
    UnitRecapSpec s = perUnitSpec(perSatker, skpd);
    // Four group counts, followed by PEG over all lines. PEG can therefore exceed the sum of the
    // four when a line meets none of the conditions.
    for (int gr = 1; gr <= 4; ++gr) s.sums.push_back(count(QStringLiteral("PEG%1").arg(gr), groupCondition(gr, true)));
    s.sums.push_back(count(QStringLiteral("PEG"), QStringLiteral("1")));
    s.sums.push_back(sum(QStringLiteral("GAPOK")));
    // Allowances are what is left of the gross pay after basic pay and rounding. With 5,000,000
    // gross, 4,000,000 basic and 50 rounding the result is 999,950, so basic pay, allowances and
    // rounding add up to the gross column again.
    s.sums.push_back(sum(QStringLiteral("TUNJANGAN"), QStringLiteral("IFNULL(g.KOTOR, 0) - IFNULL(g.GAPOK, 0) - IFNULL(g.TBULAT, 0)")));
    for (const char* col : {"TBULAT", "KOTOR", "POTONGAN", "BERSIH"}) s.sums.push_back(sum(QLatin1String(col)));
    Recap r = fromUnitRecap(buildUnitRecap(c, run, s), QStringLiteral("brsh"), QStringLiteral("rekapbersih1"), s.unit);
    r.variables = runVariables(c, run);
    r.variables[QStringLiteral("mnmgaji")] = report::Value::text(kindName(c, run.kind));
    r.variables[QStringLiteral("MNMSKPD")] = report::Value::text(perSatker ? skpdName : QStringLiteral(" "));
    return r;
}

// ------------------------------------------------------------ verifier's recap

Numbering numberWorkUnits(db::Connection& c, const Run& run, int waitSeconds) {
    Numbering n;
    // An invalid run returns an empty result with no error text, and no number is drawn.
    if (!run.valid()) return n;
    db::ExecResult st;
    const db::ResultSet units = c.query(QStringLiteral("SELECT DISTINCT KDSATKER FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind "
                                                       "ORDER BY KDSATKER"),
                                        {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}}, &st);
    // Stops before any number is drawn if the work units cannot be read.
    if (!st.ok) {
        n.error = QStringLiteral("NOMOR SPM GAGAL DIBENTUK: %1").arg(st.error);
        return n;
    }
    QStringList codes;
    for (int r = 0; r < units.rowCount(); ++r) codes << units.text(r, QStringLiteral("KDSATKER"));
    // The codes are handed over in ascending order. Today's date goes in as well as the run's own
    // date, so a run numbered on a later day passes that later day.
    const reference::OrderNumbering o =
        reference::numberOrders(c, reference::OrderKind::Spm, run.date, run.kind, codes, QDate::currentDate(), waitSeconds);
    n.drawn = o.drawn;
    n.error = o.error;
    return n;
}

Recap rekapPenguji(db::Connection& c, const Run& run, const QString& skpd) {
    Recap r;
    r.cursor = QStringLiteral("UJI");
    r.layout = QStringLiteral("rekap_penguji");
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    QString where = QStringLiteral("g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind");
    if (!skpd.isEmpty()) {
        where += QStringLiteral(" AND g.KDSKPD = ?skpd");
        p.push_back({QStringLiteral("skpd"), skpd});
    }
    db::ExecResult st;
    // The number is looked up by run date, kind and work unit, and a unit without one keeps its
    // row with an empty date and number. This counts on one NOMORSPM row per unit and run: a
    // second with another number would print the unit twice, each time with its full sums.
    r.rows = c.query(QStringLiteral("SELECT g.KDSATKER, s.NMSATKER, n.TGLSPM, n.NOMORSPM AS NOSPM, s.NOREK, SUM(g.KOTOR) AS KOTOR, "
                                    "SUM(g.POTONGAN) AS POTONGAN, SUM(g.BERSIH) AS BERSIH FROM FGAJI g "
                                    "LEFT JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER LEFT JOIN NOMORSPM n ON n.TGLGAJI = g.TGLGAJI "
                                    "AND n.KDJNSTRANS = g.KDJNSTRANS AND n.KDSATKER = g.KDSATKER WHERE %1 "
                                    "GROUP BY g.KDSATKER, s.NMSATKER, n.TGLSPM, n.NOMORSPM, s.NOREK ORDER BY g.KDSATKER")
                         .arg(where),
                     p, &st);
    if (!st.ok) r.error = st.error;
    // The left join leaves the name null when SATKER_TBL lacks the unit, and that is the test used
    // here.
    QStringList unknown;
    for (int row = 0; row < r.rows.rowCount(); ++row)
        if (r.rows.isNull(row, QStringLiteral("NMSATKER"))) unknown << r.rows.text(row, QStringLiteral("KDSATKER"));
    r.warning = unknownUnitsWarning(Unit::Satker, unknown);
    r.variables = runVariables(c, run);
    QString head, nip, jab, kota, name;
    // The signature depends on the scope: the official from PEMDA signs for all SKPD together, the
    // head from SKPD_TBL for a single one. Both branches fill the same five texts, so the layout
    // need not know which applies.
    if (skpd.isEmpty()) {
        const db::ResultSet pm = c.query(QStringLiteral("SELECT NMKEPALA_DPKD, NIP, JABATAN, KOTA FROM PEMDA LIMIT 1"));
        name = QStringLiteral("SELURUH SKPD");
        head = pm.text(0, QStringLiteral("NMKEPALA_DPKD"));
        nip = pm.text(0, QStringLiteral("NIP"));
        jab = pm.text(0, QStringLiteral("JABATAN"));
        kota = pm.text(0, QStringLiteral("KOTA"));
    } else {
        const db::ResultSet k = c.query(QStringLiteral("SELECT NMSKPD, NMKEPALA, NIPKEPALA, JAB_KEPALA, KOTA FROM SKPD_TBL WHERE KDSKPD = ?k"),
                                        {{QStringLiteral("k"), skpd}});
        name = k.text(0, QStringLiteral("NMSKPD")).trimmed();
        head = k.text(0, QStringLiteral("NMKEPALA"));
        nip = k.text(0, QStringLiteral("NIPKEPALA"));
        jab = k.text(0, QStringLiteral("JAB_KEPALA"));
        kota = k.text(0, QStringLiteral("KOTA"));
    }
    r.variables[QStringLiteral("MNMSKPD")] = report::Value::text(name);
    r.variables[QStringLiteral("MNMKEPALA")] = report::Value::text(head);
    r.variables[QStringLiteral("MNIPKEPALA")] = report::Value::text(nip);
    r.variables[QStringLiteral("MJAB_KEPALA")] = report::Value::text(jab);
    r.variables[QStringLiteral("MKOTA")] = report::Value::text(kota);
    r.variables[QStringLiteral("NMGAJI")] = report::Value::text(kindName(c, run.kind));
    return r;
}

// ------------------------------------------------------------ tick-list recaps

std::vector<TickRow> tickUnits(db::Connection& c, const Run& run, bool perSatker, const QString& pickedSkpd) {
    std::vector<TickRow> out;
    const db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("skpd"), pickedSkpd}};
    // A work unit belongs to the SKPD that SATKER_TBL gives it. If the table does not know the
    // unit, the SKPD on the payroll line decides, so the unit can still be ticked. The codes are
    // those of the lines without the sub-unit fold, and tickRecap compares the ticks with its rows
    // by exact text.
    const db::ResultSet rs =
        perSatker ? c.query(QStringLiteral("SELECT g.KDSATKER AS CODE, MAX(s.NMSATKER) AS NAME FROM FGAJI g LEFT JOIN SATKER_TBL s "
                                           "ON s.KDSATKER = g.KDSATKER WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind "
                                           "AND IFNULL(s.KDSKPD, g.KDSKPD) = ?skpd GROUP BY g.KDSATKER ORDER BY g.KDSATKER"),
                            p)
                  : c.query(QStringLiteral("SELECT g.KDSKPD AS CODE, MAX(k.NMSKPD) AS NAME FROM FGAJI g LEFT JOIN SKPD_TBL k "
                                           "ON k.KDSKPD = g.KDSKPD WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind "
                                           "GROUP BY g.KDSKPD ORDER BY g.KDSKPD"),
                            p);
    // Names are cut to 40 characters, and each row starts unticked.
    for (int r = 0; r < rs.rowCount(); ++r) out.push_back({rs.text(r, QStringLiteral("CODE")), rs.text(r, QStringLiteral("NAME")).left(40), false});
    return out;
}

Recap tickRecap(db::Connection& c, const Run& run, TickRecap which, int option, const QStringList& ticked) {
    Recap r;
    r.cursor = QStringLiteral("cetakan");
    r.variables = runVariables(c, run);
    // Taken as stored, without the trimming that regionName does.
    r.variables[QStringLiteral("mnamapemda")] = report::Value::text(c.scalar(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA LIMIT 1")).toString());
    // This recap groups by SKPD and work unit together, so it has its own SQL and returns before
    // the builder part below.
    if (which == TickRecap::Penjabaran) {
        r.layout = QStringLiteral("rekap_penjabaran");
        db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
        QStringList sums = {"COUNT(*) AS PEG", "SUM(IFNULL(g.JISTRI, 0)) AS JISTRI", "SUM(IFNULL(g.JANAK, 0)) AS JANAK",
                            "SUM(1 + IFNULL(g.JISTRI, 0) + IFNULL(g.JANAK, 0)) AS JIWA", "SUM(g.GAPOK) AS GAPOK",
                            "SUM(g.TJISTRI) AS TJISTRI", "SUM(g.TJANAK) AS TJANAK", "SUM(g.TJISTRI + g.TJANAK) AS tunkel"};
        for (const char* col : {"TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJLANGKA", "TJTKD", "TJTERPENCIL", "TJKHUSUS",
                                "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT", "KOTOR", "PIWP", "PASKES", "PPAJAK", "PBULOG",
                                "PTAPERUM", "PSEWA", "PHUTANG", "POTONGAN", "BERSIH"})
            sums << QStringLiteral("SUM(g.%1) AS %1").arg(QLatin1String(col));
        db::ExecResult st;
        // The names and officials depend on the group's codes alone. MAX picks that single value,
        // so the columns need not be added to GROUP BY.
        db::ResultSet all = c.query(
            QStringLiteral("SELECT g.KDSKPD, g.KDSATKER, MAX(k.NMSKPD) AS NMSKPD, MAX(s.NMSATKER) AS NMSATKER, %1, "
                           "MAX(k.JAB_KEPALA) AS JAB_KEPALA, MAX(k.NMKEPALA) AS NMKEPALA, MAX(k.NIPKEPALA) AS NIPKEPALA, "
                           "MAX(k.KOTA) AS KOTA FROM FGAJI g LEFT JOIN SKPD_TBL k ON k.KDSKPD = g.KDSKPD "
                           "LEFT JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind "
                           "GROUP BY g.KDSKPD, g.KDSATKER ORDER BY g.KDSKPD, g.KDSATKER")
                .arg(sums.join(QStringLiteral(", "))),
            p, &st);
        if (!st.ok) {
            r.error = st.error;
            return r;
        }
        // Either missing name makes the pair unknown, and both codes are shown because the row
        // stands for a combination. The check covers the whole run, including SKPD that are not
        // ticked.
        QStringList unknown;
        for (int row = 0; row < all.rowCount(); ++row)
            if (all.isNull(row, QStringLiteral("NMSATKER")) || all.isNull(row, QStringLiteral("NMSKPD")))
                unknown << all.text(row, QStringLiteral("KDSKPD")) + QLatin1Char('/') + all.text(row, QStringLiteral("KDSATKER"));
        r.warning = unknownUnitsWarning(Unit::Satker, unknown);
        // "Cetak Total Seluruh": every SKPD of the run; "Cetak Per SKPD": the ticked ones.
        r.rows = option == 1 ? all : keepCodes(all, QStringLiteral("KDSKPD"), ticked);
        return r;
    }
    // Gross and net recap share this part and differ in their sums and layout. Option 2 groups by
    // work unit, any other value by SKPD.
    UnitRecapSpec s;
    s.unit = option == 2 ? Unit::Satker : Unit::Skpd;
    // The code column has this name for SKPD rows too; the tick filter at the end looks it up by
    // the same name.
    s.codeColumn = QStringLiteral("kdsatker1");
    s.nameColumn = QStringLiteral("nmsatker1");
    for (int gr = 1; gr <= 4; ++gr) s.sums.push_back(count(QStringLiteral("peg%1").arg(gr), groupCondition(gr, true)));
    s.sums.push_back(count(QStringLiteral("peg"), QStringLiteral("1")));
    if (which == TickRecap::Kotor) {
        r.layout = QStringLiteral("rekap_kotor");
        s.sums.push_back(sum(QStringLiteral("gapok"), QStringLiteral("IFNULL(g.GAPOK, 0)")));
        // Some printed columns combine two payroll columns: tunkel is the spouse and child
        // allowance, tjfungsi includes TJKHUSUS and tjtkd includes TJTERPENCIL.
        s.sums.push_back(sum(QStringLiteral("tunkel"), QStringLiteral("IFNULL(g.TJISTRI, 0) + IFNULL(g.TJANAK, 0)")));
        s.sums.push_back(sum(QStringLiteral("tjeselon"), QStringLiteral("IFNULL(g.TJESELON, 0)")));
        s.sums.push_back(sum(QStringLiteral("tjfungsi"), QStringLiteral("IFNULL(g.TJFUNGSI, 0) + IFNULL(g.TJKHUSUS, 0)")));
        s.sums.push_back(sum(QStringLiteral("tjumum"), QStringLiteral("IFNULL(g.TJUMUM, 0)")));
        s.sums.push_back(sum(QStringLiteral("tjtkd"), QStringLiteral("IFNULL(g.TJTKD, 0) + IFNULL(g.TJTERPENCIL, 0)")));
        // The results carry lower-case names while the expressions use the upper-case payroll
        // columns, which is why the default expression of sum is not used.
        for (const char* col : {"tjberas", "tjaskes", "tjpajak", "tbulat", "kotor", "potongan", "bersih"})
            s.sums.push_back(sum(QLatin1String(col), QStringLiteral("IFNULL(g.%1, 0)").arg(QString::fromLatin1(col).toUpper())));
        r.variables[QStringLiteral("mkota")] = report::Value::text(c.scalar(QStringLiteral("SELECT KOTA FROM PEMDA LIMIT 1")).toString());
    } else {
        r.layout = QStringLiteral("rekapbersih");
        s.sums.push_back(sum(QStringLiteral("gapok"), QStringLiteral("IFNULL(g.GAPOK, 0)")));
        // The same derivation as in rekapBersih1: gross pay less basic pay and rounding.
        s.sums.push_back(sum(QStringLiteral("tunjangan"), QStringLiteral("IFNULL(g.KOTOR, 0) - IFNULL(g.GAPOK, 0) - IFNULL(g.TBULAT, 0)")));
        for (const char* col : {"tbulat", "kotor", "potongan", "bersih"})
            s.sums.push_back(sum(QLatin1String(col), QStringLiteral("IFNULL(g.%1, 0)").arg(QString::fromLatin1(col).toUpper())));
    }
    // The builder sums all units of the run and the ticks are applied to its rows afterwards, so
    // the warning can name a unit that was not ticked.
    const UnitRecap u = buildUnitRecap(c, run, s);
    r.error = u.error;
    r.warning = unknownUnitsWarning(s.unit, u.unknownUnits);
    // Filtering comes first, then the constant mkey is put in front of each row that is left. With
    // nothing ticked the recap has no rows.
    r.rows = withLeading(keepCodes(u.rows, QStringLiteral("kdsatker1"), ticked), QStringLiteral("mkey"), QStringLiteral("1"));
    return r;
}

}  // namespace vendaro::recaps

namespace vendaro::recaps {

namespace {
// These are column names of VW_REKAP_PER_SATKER_GOL and have to match the view exactly; ambilData
// puts them into the SQL as they stand.
const char* kViewSums[] = {"PEG1", "PEG2", "PEG3", "PEG4", "PEG", "JISTRI", "JANAK", "GAPOK", "TJISTRI", "TJANAK", "TJTPP",
                           "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJTKD", "TJTERPENCIL", "TJBERAS", "TJPAJAK", "TJASKES",
                           "TJUMUM", "TBULAT", "KOTOR", "PIWP", "PASKES", "PPAJAK", "PBULOG", "PTAPERUM", "SEWARUMAH", "PHUTANG",
                           "POTONGAN", "BERSIH"};
}  // namespace

ViewRecap ambilData(db::Connection& c, const Run& run, int basis, const QString& kindText) {
    ViewRecap out;
    QStringList sums;
    // Result names are cut to ten characters. In this list that changes one of them: TJTERPENCIL
    // comes back as TJTERPENCI, and readers of the rows must use the short form.
    for (const char* s : kViewSums) sums << QStringLiteral("SUM(v.%1) AS %2").arg(QLatin1String(s), QString::fromLatin1(s).left(10));
    const QString sumText = sums.join(QStringLiteral(", "));
    const db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    QString sql;
    // Basis 1 sums the whole region into one row, 2 gives a row per SKPD, and any other value a
    // row per pair of work unit and SKPD. The GROUP BY in the first case looks redundant but
    // matters: without it a run with no data would return one row of nulls, and the test for an
    // empty result below would miss it.
    if (basis == 1)
        sql = QStringLiteral("SELECT (SELECT KODE_PEMDA FROM PEMDA LIMIT 1) AS NMSATKER, '0000' AS KDSATKER, v.KDJNSTRANS, v.TGLGAJI, "
                             "'000' AS KDSKPD, %1 FROM VW_REKAP_PER_SATKER_GOL v WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind "
                             "GROUP BY v.KDJNSTRANS, v.TGLGAJI");
    else if (basis == 2)
        sql = QStringLiteral("SELECT IFNULL(MAX(k.NMSKPD), '') AS NMSATKER, v.KDSKPD, v.KDJNSTRANS, v.TGLGAJI, %1 FROM VW_REKAP_PER_SATKER_GOL v "
                             "LEFT JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind "
                             "GROUP BY v.KDSKPD, v.KDJNSTRANS, v.TGLGAJI ORDER BY v.KDSKPD");
    else
        sql = QStringLiteral("SELECT IFNULL(MAX(s.NMSATKER), '') AS NMSATKER, v.KDSATKER, v.KDJNSTRANS, v.TGLGAJI, v.KDSKPD, %1 "
                             "FROM VW_REKAP_PER_SATKER_GOL v LEFT JOIN SATKER_TBL s ON s.KDSATKER = v.KDSATKER "
                             "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind GROUP BY v.KDSATKER, v.KDSKPD, v.KDJNSTRANS, v.TGLGAJI "
                             "ORDER BY v.KDSATKER, v.KDSKPD");
    db::ExecResult st;
    out.rows = c.query(sql.arg(sumText), p, &st);
    const QString none = QStringLiteral("Tidak Ada Rekap\nUntuk %1 %2").arg(kindText, run.date.toString(QStringLiteral("dd-MM-yyyy")));
    // A failed query and an empty result show the same text. The failed flag is what lets a caller
    // tell them apart.
    if (!st.ok) {
        out.failed = true;
        out.message = none;
    } else if (out.rows.isEmpty()) {
        out.message = none;
    }
    return out;
}

ViewRecap daftarUnit(db::Connection& c, int basis, const QString& skpd, const QString& satker) {
    ViewRecap out;
    QString where;
    db::Params p;
    // Basis 2 narrows the list to one SKPD and basis 3 to one work unit. With any other value
    // there is no condition and the whole view is returned.
    if (basis == 2) {
        where = QStringLiteral(" WHERE KDSKPD = ?k");
        p.push_back({QStringLiteral("k"), skpd});
    } else if (basis == 3) {
        where = QStringLiteral(" WHERE KDSATKER = ?k");
        p.push_back({QStringLiteral("k"), satker});
    }
    db::ExecResult st;
    out.rows = c.query(QStringLiteral("SELECT * FROM VWSATKER%1 ORDER BY KDSATKER, KDSKPD, KDSSBP").arg(where), p, &st);
    // As in ambilData, failed marks a database error, while an empty list sets the message alone.
    if (!st.ok) {
        out.failed = true;
        out.message = QStringLiteral("Tidak Ada Data Satker");
    } else if (out.rows.isEmpty()) {
        out.message = QStringLiteral("Tidak Ada Data ");
    }
    return out;
}

Recap printShell(db::Connection& c, const Run& run, Shell shell, int unitOption, const QString& satker) {
    // Each shell picks a layout and a query on one of the recap views. Unlike the recaps above,
    // this one sets no warning about unknown units.
    Recap r;
    r.cursor = QStringLiteral("JML");
    r.variables = runVariables(c, run);
    r.variables[QStringLiteral("TGLPREMI")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("mnamapemda")] = report::Value::text(regionName(c));
    r.variables[QStringLiteral("MKDSATKER")] = report::Value::text(satker);
    // Both variables carry the satker argument, this one without its surrounding blanks.
    r.variables[QStringLiteral("MKDSKPD")] = report::Value::text(satker.trimmed());
    // The region's own name wherever a fixed town name would have stood.
    r.variables[QStringLiteral("MNAPEMDA")] = report::Value::text(regionName(c));
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    // Each query below names its view v, so that this one condition fits them all.
    const QString run_ = QStringLiteral("v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind");
    QString sql;
    switch (shell) {
    case Shell::Benda:
        // The inner join leaves out rows whose SKPD is not in SKPD_TBL. The SKPD's name is
        // returned as NMSATKER, the name column the other unit queries here use as well.
        r.layout = QStringLiteral("ctk_benda");
        sql = QStringLiteral("SELECT v.*, k.NMSKPD AS NMSATKER FROM VW_REKAP_GOLONGAN v JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD WHERE %1 "
                             "ORDER BY v.KDSKPD, v.KDSATKER").arg(run_);
        break;
    case Shell::Pg1:
    case Shell::Pajak: {
        // Both shells share the unit choice. Pg1 reads VW_REKAP_GOLONGAN for each of them, while
        // Pajak has a separate view per work unit, per SKPD and for the whole region.
        const bool pg1 = shell == Shell::Pg1;
        r.layout = pg1 ? QStringLiteral("ctk_pg1") : QStringLiteral("ctk_pajak");
        // Option 2 prints one work unit and is the one case that adds a third parameter. Its left
        // join keeps the row even if the unit has no name on file.
        if (unitOption == 2) {
            p.push_back({QStringLiteral("satker"), satker.trimmed()});
            sql = QStringLiteral("SELECT v.*, s.NMSATKER FROM %1 v LEFT JOIN SATKER_TBL s ON s.KDSATKER = v.KDSATKER WHERE %2 "
                                 "AND v.KDSATKER = ?satker")
                      .arg(pg1 ? QStringLiteral("VW_REKAP_GOLONGAN") : QStringLiteral("VW_REKAP_IWP_PERSATKER"), run_);
        } else if (unitOption == 3) {
            sql = QStringLiteral("SELECT v.*, k.NMSKPD AS NMSATKER FROM %1 v JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD WHERE %2 ORDER BY v.KDSKPD")
                      .arg(pg1 ? QStringLiteral("VW_REKAP_GOLONGAN") : QStringLiteral("VW_REKAP_IWP_PERSKPD"), run_);
        } else {
            // Any other option prints the view's rows for the run without a unit filter, each
            // labelled with the region's name.
            sql = QStringLiteral("SELECT v.*, (SELECT KODE_PEMDA FROM PEMDA LIMIT 1) AS NMSATKER FROM %1 v WHERE %2")
                      .arg(pg1 ? QStringLiteral("VW_REKAP_GOLONGAN") : QStringLiteral("VW_REKAP_IWP_SELURUH"), run_);
        }
        break;
    }
    // Two shell values lead to the same layout and query.
    case Shell::Gab:
    case Shell::Gabungan:
        r.layout = QStringLiteral("ctk_gab");
        sql = QStringLiteral("SELECT v.* FROM VW_REKAP_GOL_JABATAN v WHERE %1 ORDER BY v.GOL DESC").arg(run_);
        break;
    case Shell::Uji:
    case Shell::Jabar: {
        // One row per SKPD, the SKPD's work units summed.
        r.layout = shell == Shell::Uji ? QStringLiteral("ctk_uji") : QStringLiteral("ctk_jabar");
        // The view has finer rows than one per SKPD, so its amounts are summed again. A column the
        // layout needs must be in this list, since v.* cannot be used with the grouping.
        QStringList sums;
        for (const char* s : {"PEG", "JISTRI", "JANAK", "GAPOK", "TJISTRI", "TJANAK", "TJESELON", "TJFUNGSI", "TJUMUM", "TJTPP", "TJTKD",
                              "TJTERPENCIL", "TJPAJAK", "TBULAT", "TJASKES", "TJBERAS", "KOTOR", "PBULOG", "PIWP", "SEWARUMAH",
                              "PHUTANG", "PPAJAK", "PKORPRI", "PTAPERUM", "PASKES", "POTONGAN", "BERSIH"})
            sums << QStringLiteral("SUM(v.%1) AS %1").arg(QLatin1String(s));
        sql = QStringLiteral("SELECT v.TGLGAJI, v.KDJNSTRANS, v.KDSKPD, MAX(k.NMSKPD) AS NMSATKER, %1 FROM VW_REKAP_GOLONGAN v "
                             "JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD WHERE %2 GROUP BY v.TGLGAJI, v.KDJNSTRANS, v.KDSKPD ORDER BY v.KDSKPD")
                  .arg(sums.join(QStringLiteral(", ")), run_);
        break;
    }
    }
    db::ExecResult st;
    r.rows = c.query(sql, p, &st);
    // On failure the layout and variables are still filled in, so callers have to look at the
    // error before printing.
    if (!st.ok) r.error = st.error;
    return r;
}

}  // namespace vendaro::recaps
