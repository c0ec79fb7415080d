/*
 * Produces the rows and variables that the salary, tax, insurance and rice recaps hand to their
 * layouts. Most recaps describe their sums as SQL text in a UnitRecapSpec, let buildUnitRecap
 * group the payroll lines, pass the result through finish() and, where the layout wants other
 * columns, through shape(). The rest query the tables or recap views directly. The SQL fragments
 * share one convention: g is the payroll line. Failures travel in the error of the returned Recap,
 * and baseVariables supplies the common variables, to which a recap adds its own afterwards.
 */
#include "recaps/graderecaps.h"

#include <QHash>
#include <algorithm>
#include <functional>

#include "platform/db/transaction.h"

namespace vendaro::recaps {

namespace {

using report::Value;

// The helpers here nest into one another: total("PEG1", when(cond, "1")) becomes SUM(IF(cond, 1,
// 0)), which counts the lines that meet cond, and with col("GAPOK") in place of "1" it adds up
// their basic pay.
SumColumn total(const QString& name, const QString& expr) { return {name, QStringLiteral("SUM(%1)").arg(expr)}; }
// NULL is read as 0 because one NULL would make a whole addition such as GAPOK + TJISTRI + TJANAK
// NULL and lose the line from the sum.
QString col(const char* name) { return QStringLiteral("IFNULL(g.%1, 0)").arg(QLatin1String(name)); }
QString when(const QString& cond, const QString& expr) { return QStringLiteral("IF(%1, %2, 0)").arg(cond, expr); }
// The employee and the dependants: JISTRI 1 and JANAK 2 give 4. The text has no brackets of its
// own, so a use inside a product must add them, as the rice recaps do.
const QString kSouls = QStringLiteral("1 + IFNULL(g.JISTRI, 0) + IFNULL(g.JANAK, 0)");

// The first SSBP_TBL code in key order ("" when there is none).
QString firstSsbp(db::Connection& c, QString* name = nullptr) {
    // KDSSBP orders the rows, so repeated calls agree on the same code. When the table is empty,
    // name is left as the caller set it.
    const db::ResultSet rs = c.query(QStringLiteral("SELECT KDSSBP, NMSSBP FROM SSBP_TBL ORDER BY KDSSBP LIMIT 1"));
    if (rs.isEmpty()) return {};
    if (name) *name = rs.text(0, QStringLiteral("NMSSBP"));
    return rs.text(0, QStringLiteral("KDSSBP"));
}

db::ResultSet pemdaRow(db::Connection& c) { return c.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1")); }
// Reads the first row of whatever result it is given; rekapGajiBaru also uses it on SKPD and
// work-unit rows. A missing row or column gives an empty text, which is still a valid QVariant, so
// shape() takes it as an answer and does not look further.
QVariant pemda(const db::ResultSet& p, const char* column) {
    const QString name = QLatin1String(column);
    return p.isEmpty() || !p.hasColumn(name) ? QVariant(QString()) : p.value(0, name);
}

// The run's and the region's variables every recap of this file hands over,
// with the region's row as PMD_<column>.
report::Variables baseVariables(db::Connection& c, const Run& run) {
    // Callers assign the result to r.variables, which replaces what was there, so their own
    // variables have to be set after this call. MKOTA is trimmed here, MNAMAPEMDA is passed on as
    // stored.
    report::Variables v;
    const db::ResultSet p = pemdaRow(c);
    for (const QString& column : p.columns()) v[QStringLiteral("PMD_") + column.toUpper()] = Value::fromVariant(p.value(0, column));
    v[QStringLiteral("MTGLGAJI")] = Value::fromDate(run.date);
    v[QStringLiteral("MKDJNSTRANS")] = Value::number(static_cast<int64_t>(run.kind));
    v[QStringLiteral("MJENISGAJI")] = Value::text(kindName(c, run.kind));
    v[QStringLiteral("MNAMAPEMDA")] = Value::text(pemda(p, "KODE_PEMDA").toString());
    v[QStringLiteral("MKOTA")] = Value::text(pemda(p, "KOTA").toString().trimmed());
    return v;
}

// A result set with the given columns in order: those of `in` copied, the
// others from `value` (row, column).
db::ResultSet shape(const db::ResultSet& in, const QStringList& columns, const std::function<QVariant(int, const QString&)>& value = {}) {
    // value is asked first for each cell, and an invalid QVariant means that it has no answer. The
    // cell is then copied from the column of the same name in the input, or stays invalid if there
    // is none. A callback can thus name just the columns it changes; to force a blank it must
    // return an empty text instead.
    db::ResultSet out(columns);
    for (int r = 0; r < in.rowCount(); ++r) {
        QVector<QVariant> row;
        for (const QString& c : columns) row << (value ? value(r, c) : QVariant()).value<QVariant>();
        for (int i = 0; i < columns.size(); ++i)
            if (!row[i].isValid() && in.hasColumn(columns[i])) row[i] = in.value(r, columns[i]);
        out.appendRow(row);
    }
    return out;
}

// Moves the outcome of buildUnitRecap into a Recap and names its cursor and layout. The warning is
// worded from the units and lines counted as unknown. An error is carried over as well, so callers
// that go on to reshape rows test ok() first.
Recap finish(const UnitRecap& u, const QString& cursor, const QString& layout, Unit unit) {
    Recap r;
    r.cursor = cursor;
    r.layout = layout;
    r.rows = u.rows;
    r.error = u.error;
    r.warning = leftOutWarning(unit, u.unknownUnits, u.unknownLines);
    return r;
}

// The SSBP code of a line, a blank or missing one standing for `first`.
QString ssbpOrFirst() { return QStringLiteral("IF(TRIM(IFNULL(g.KDSSBP, '')) = '', ?firstssbp, g.KDSSBP)"); }

}  // namespace

// ------------------------------------------------------------ salary recap by grade group

SsbpFill fillBlankSsbp(db::Connection& c) {
    // Gives payroll lines and employees with a blank SSBP code the first code of SSBP_TBL. NULL
    // codes are left alone. The count on FGAJI decides whether anything happens: with no blank
    // line there, MSTPEGAWAI is not touched either.
    SsbpFill f;
    db::ExecResult st;
    const qint64 blank = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE KDSSBP IS NOT NULL AND TRIM(KDSSBP) = ''"), {}, &st).toLongLong();
    if (!st.ok) {
        f.error = st.error;
        return f;
    }
    if (blank == 0) return f;
    const QString code = firstSsbp(c);
    // With no usable code there is nothing to fill in; this is returned as no change, not as an
    // error.
    if (code.trimmed().isEmpty()) return f;
    // Both tables change together or not at all, since an error return leaves this scope before
    // the commit.
    db::Transaction tx(c);
    const db::Params p = {{QStringLiteral("code"), code}};
    const db::ExecResult a = c.exec(QStringLiteral("UPDATE FGAJI SET KDSSBP = ?code WHERE KDSSBP IS NOT NULL AND TRIM(KDSSBP) = ''"), p);
    // After a failed first update the second is skipped and b takes over its result, so one test
    // below covers both statements.
    const db::ExecResult b = a.ok ? c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET KDSSBP = ?code WHERE KDSSBP IS NOT NULL AND TRIM(KDSSBP) = ''"), p) : a;
    if (!a.ok || !b.ok) {
        f.error = !a.ok ? a.error : b.error;
        return f;
    }
    if (!tx.commit()) {
        f.error = tx.error();
        return f;
    }
    // Set only after the commit, so the counts never report rows of an update that was undone.
    f.lines = a.rowsAffected;
    f.masters = b.rowsAffected;
    return f;
}

// Builds the pick list of units that have lines in this run, as "code name". Work units are
// delegated to coverUnits, and the whole region has nothing to pick. A failed statement is written
// to error but does not stop the function, so callers should look at error and not just at an
// empty list.
QStringList gradeUnits(db::Connection& c, const Run& run, GradeMode mode, const QString& pickedSkpd, QString* error) {
    if (mode == GradeMode::Satker) return coverUnits(c, run, CoverMode::Satker, pickedSkpd, error);
    if (mode != GradeMode::Skpd) return {};
    QStringList out;
    const auto pairs = uptPairs(c, error);
    db::ExecResult st;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT DISTINCT IFNULL(KDSKPD, '') AS KDSKPD FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind"),
                                     {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}}, &st);
    if (!st.ok && error) *error = st.error;
    QStringList codes;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // Lines of a sub-unit are listed under the topmost SKPD above it. If two sub-units lead to
        // the same parent, that parent is kept once.
        const QString code = topParent(pairs, rs.text(r, QStringLiteral("KDSKPD")));
        if (!codes.contains(code)) codes << code;
    }
    // Walking SKPD_TBL in code order sorts the list and drops codes that have no row there, such
    // as the empty one standing for NULL.
    const db::ResultSet names = c.query(QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD"));
    for (int r = 0; r < names.rowCount(); ++r)
        if (codes.contains(names.text(r, QStringLiteral("KDSKPD"))))
            out << names.text(r, QStringLiteral("KDSKPD")) + QLatin1Char(' ') + names.text(r, QStringLiteral("NMSKPD")).trimmed();
    return out;
}

// Seluruh leaves the switch for the shared return below, which also gives a title for a value
// outside the enum.
QString statusTitle(Status status) {
    switch (status) {
        case Status::Cpns: return QStringLiteral("REKAPITULASI GAJI CPNS PER GOLONGAN");
        case Status::Pns: return QStringLiteral("REKAPITULASI GAJI PNS PER GOLONGAN");
        case Status::Seluruh: break;
    }
    return QStringLiteral("REKAPITULASI GAJI PNS/CPNS PER GOLONGAN");
}

namespace {
// The 34 columns of one block over the lines that meet `cond` ("" = all).
void gradeBlock(std::vector<SumColumn>& sums, const QString& suffix, const QString& cond) {
    // Wraps an expression in the block's condition, or leaves it as it is for the block over all
    // lines. With suffix "2", GAPOK becomes a column GAPOK2 that adds 0 for lines outside the
    // condition.
    auto in = [&](const QString& expr) { return cond.isEmpty() ? expr : when(cond, expr); };
    sums.push_back(total(QStringLiteral("PEG") + suffix, in(QStringLiteral("1"))));
    sums.push_back(total(QStringLiteral("JISTRI") + suffix, in(col("JISTRI"))));
    sums.push_back(total(QStringLiteral("JANAK") + suffix, in(col("JANAK"))));
    sums.push_back(total(QStringLiteral("JIWA") + suffix, in(kSouls)));
    for (const char* c : {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJLANGKA", "TJTKD",
                          "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT", "KOTOR", "PIWP", "PASKES",
                          "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI", "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH"})
        sums.push_back(total(QLatin1String(c) + suffix, in(col(c))));
}
}  // namespace

// Salary recap with one block of columns per grade group and one over all lines. The mode decides
// the unit of a row, and from and to limit the codes in the SKPD and Satker modes only.
Recap rekapGajiGolongan(db::Connection& c, const Run& run, GradeMode mode, Status status, const QString& from, const QString& to) {
    Recap r;
    // Runs before the recap because this mode groups by g.KDSSBP as stored: lines with a blank
    // code would otherwise form a row of their own. It means that asking for this report can
    // change FGAJI and MSTPEGAWAI, and a failure there ends the recap.
    if (mode == GradeMode::Seluruh) {
        const SsbpFill fill = fillBlankSsbp(c);
        if (!fill.error.isEmpty()) {
            r.error = fill.error;
            return r;
        }
    }
    UnitRecapSpec s;
    s.unit = mode == GradeMode::Skpd ? Unit::Skpd : mode == GradeMode::Satker ? Unit::Satker : Unit::Region;
    s.codeColumn = mode == GradeMode::Satker ? QStringLiteral("KDSATKER") : QStringLiteral("KDSKPD");
    // The row key becomes the SSBP code, while the column that carries it is still called KDSKPD,
    // the name set just above.
    if (mode == GradeMode::Seluruh) s.keyExpr = QStringLiteral("g.KDSSBP");
    s.foldSubUnits = mode == GradeMode::Skpd;
    s.foldToTop = true;
    s.dropUnknown = true;
    s.lineCount = QStringLiteral("PEG");
    if (mode != GradeMode::Seluruh) {
        s.codeFrom = from;
        s.codeTo = to;
    }
    // A NULL KDSTAPEG meets neither comparison in SQL, so such a line is counted only when the
    // status is Seluruh.
    if (status == Status::Cpns) s.where = QStringLiteral("g.KDSTAPEG = 3");
    if (status == Status::Pns) s.where = QStringLiteral("g.KDSTAPEG <> 3");
    // Gives PEG1 to PEG4 and the other numbered columns; the call after the loop adds the same
    // names without a number. That last block is summed from the lines themselves, so it does not
    // depend on a line falling into one of the four groups.
    for (int gr = 1; gr <= 4; ++gr) gradeBlock(s.sums, QString::number(gr), groupCondition(gr, true));
    gradeBlock(s.sums, QString(), QString());
    // Signature columns read from the unit's own table. The whole region does not request them,
    // because its signers come from PEMDA under other column names, mapped further down.
    const QStringList signatories = {"NMSKPD", "KOTA", "NMKEPALA", "NIPKEPALA", "JAB_KEPALA", "NMBENDAHARA", "NIPBENDAHARA", "JAB_BENDAHARA",
                                     "NMPEMBUATDAFTAR", "NIPPEMBUATDAFTAR", "JAB_PEMBUATDAFTAR", "NOREK", "NPWP"};
    if (mode != GradeMode::Seluruh) s.unitColumns = signatories;
    s.trailingCode = true;  // KODE: the unit's code whatever the mode, for the layout
    const UnitRecap u = buildUnitRecap(c, run, s);
    r = finish(u, QStringLiteral("RKg"), QStringLiteral("rekapgajigolongan"), s.unit);
    if (!r.ok()) return r;
    if (mode == GradeMode::Seluruh) {
        // The region signs every row.
        const db::ResultSet p = pemdaRow(c);
        // Maps the column the layout expects to the PEMDA column that supplies it. Inside this
        // block the name from means this map and hides the parameter of the same name.
        const std::map<QString, const char*> from = {
            {"NMSKPD", "KODE_PEMDA"},           {"KOTA", "KOTA"},
            {"NMKEPALA", "NMKEPALA_DPKD"},      {"NIPKEPALA", "NIP"},
            {"JAB_KEPALA", "JABATAN"},          {"NMBENDAHARA", "NMBENDUM"},
            {"NIPBENDAHARA", "NIPBENDUM"},      {"JAB_BENDAHARA", "JAB_BENDAHARA"},
            {"NMPEMBUATDAFTAR", "NM_PEMBUATDAFTAR"}, {"NIPPEMBUATDAFTAR", "NIP_PEMBUATDAFTAR"},
            {"JAB_PEMBUATDAFTAR", "JAB_PEMBUATDAFTAR"}};
        QStringList cols = u.rows.columns();
        for (const auto& entry : from) cols << entry.first;
        // Mapped columns get the region's value on each row. For the others the invalid QVariant
        // lets shape() copy the computed figure, so sums and signers end up side by side.
        r.rows = shape(u.rows, cols, [&](int, const QString& column) {
            const auto it = from.find(column);
            return it == from.end() ? QVariant() : QVariant(pemda(p, it->second).toString());
        });
    }
    r.variables = baseVariables(c, run);
    // The same region name under a second variable name; it has to follow baseVariables, which
    // supplies the value.
    r.variables[QStringLiteral("NAMAPEMDA")] = r.variables[QStringLiteral("MNAMAPEMDA")];
    r.variables[QStringLiteral("KET")] = Value::text(statusTitle(status));
    if (mode != GradeMode::Seluruh) {
        r.variables[QStringLiteral("MKDSKPD1")] = Value::text(from);
        r.variables[QStringLiteral("MKDSKPD2")] = Value::text(to);
    }
    return r;
}

// ------------------------------------------------------------ head count by rank

Recap rekapPegawaiGol(db::Connection& c, const QDate& month, const QString& skpd, const QString& skpdName) {
    // Counts the regular payroll lines of one month by rank. It lists the ranks from PANGKAT_TBL
    // and looks up the counts for each, so a rank without employees still appears, with zeros.
    Recap r;
    r.cursor = QStringLiteral("rkppeg");
    r.layout = QStringLiteral("rekappegawaigol");
    // Lines are matched by exact date, so the day is set to the first of the month: 17 May is
    // looked up as 1 May.
    const QDate date(month.year(), month.month(), 1);
    db::Params p = {{QStringLiteral("tgl"), date}};
    QString where = QStringLiteral("g.TGLGAJI = ?tgl AND g.KDJNSTRANS = 1");
    if (!skpd.isEmpty()) {
        where += QStringLiteral(" AND g.KDSKPD = ?skpd");
        // Added together with its placeholder; an empty skpd counts the whole region.
        p.push_back({QStringLiteral("skpd"), skpd});
    }
    QStringList counts;
    // A comparison in MySQL yields 1 or 0, so its SUM is a count. A KDESELON starting with 2 adds
    // one to eselon2 and nothing to the other four.
    for (int e = 1; e <= 5; ++e) counts << QStringLiteral("SUM(LEFT(IFNULL(g.KDESELON, ''), 1) = '%1') AS eselon%1").arg(e);
    // These counts may overlap: a line with an eselon code and a TJFUNGSI amount is in both eselon
    // and tfungsi. staff takes the lines whose three allowances add up to zero, so the columns
    // need not sum to jumpeg, which counts the lines.
    counts << QStringLiteral("SUM(IFNULL(g.TJFUNGSI, 0) + IFNULL(g.TJKHUSUS, 0) > 0) AS tfungsi")
           << QStringLiteral("SUM(IFNULL(g.TJESELON, 0) + IFNULL(g.TJFUNGSI, 0) + IFNULL(g.TJKHUSUS, 0) = 0) AS staff")
           << QStringLiteral("COUNT(*) AS jumpeg");
    db::ExecResult st;
    const db::ResultSet sums = c.query(QStringLiteral("SELECT g.KDPANGKAT AS kdpangkat, %1 FROM FGAJI g WHERE %2 GROUP BY g.KDPANGKAT")
                                           .arg(counts.join(QStringLiteral(", ")), where),
                                       p, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    const db::ResultSet ranks = c.query(QStringLiteral("SELECT KDPANGKAT, NMGOL FROM PANGKAT_TBL WHERE LEFT(KDPANGKAT, 1) IN ('1', '2', '3', '4') "
                                                       "ORDER BY KDPANGKAT DESC"),
                                        {}, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    // Index from rank code to its row in sums, so the loop over the ranks needs no further query.
    QHash<QString, int> at;
    for (int i = 0; i < sums.rowCount(); ++i) at.insert(sums.text(i, QStringLiteral("kdpangkat")), i);
    const QStringList numbers = {"eselon1", "eselon2", "eselon3", "eselon4", "eselon5", "tfungsi", "staff", "jumpeg"};
    QStringList cols = {"gol", "kdpangkat", "nmgol"};
    cols += numbers;
    r.rows = db::ResultSet(cols);
    for (int i = 0; i < ranks.rowCount(); ++i) {
        const QString code = ranks.text(i, QStringLiteral("KDPANGKAT"));
        QVector<QVariant> row = {code.left(1), code, QStringLiteral("Golongan ") + ranks.text(i, QStringLiteral("NMGOL"))};
        // -1 marks a rank that has no lines, and its eight numbers are then written as 0 without
        // reading sums.
        const int s = at.value(code, -1);
        for (const QString& n : numbers) row << QVariant(static_cast<qlonglong>(s < 0 ? 0 : sums.integer(s, n)));
        r.rows.appendRow(row);
    }
    // Passes the adjusted date and kind 1, the values the query used, so that the heading agrees
    // with the figures.
    r.variables = baseVariables(c, Run{1, date});
    r.variables[QStringLiteral("MKDSKPD")] = Value::text(skpd);
    r.variables[QStringLiteral("MNMSKPD")] = Value::text(skpd.isEmpty() ? QStringLiteral(" ") : skpdName);
    return r;
}

// ------------------------------------------------------------ contribution recap

Recap rekapIwp(db::Connection& c, const Run& run, const QString& shownSkpd) {
    // Contribution recap by SKPD, with sub-units folded into their topmost SKPD. shownSkpd is
    // handed to the layout as a variable and does not filter the rows.
    UnitRecapSpec s;
    s.unit = Unit::Skpd;
    s.codeColumn = QStringLiteral("KDSKPD");
    s.foldSubUnits = true;
    s.foldToTop = true;
    s.dropUnknown = true;
    s.lineCount = QStringLiteral("PEG");
    // JUMPEG here is the number of souls, while PEG counts the lines; in rekapTaperum JUMPEG is
    // the line count. TUNKEL adds three columns within the line: 2,000, 200 and 80 give 2,280.
    s.sums = {total(QStringLiteral("PEG"), QStringLiteral("1")),
              total(QStringLiteral("JISTRI"), col("JISTRI")),
              total(QStringLiteral("JANAK"), col("JANAK")),
              total(QStringLiteral("JUMPEG"), kSouls),
              total(QStringLiteral("GAPOK"), col("GAPOK")),
              total(QStringLiteral("TJISTRI"), col("TJISTRI")),
              total(QStringLiteral("TJANAK"), col("TJANAK")),
              total(QStringLiteral("TUNKEL"), col("GAPOK") + " + " + col("TJISTRI") + " + " + col("TJANAK")),
              total(QStringLiteral("PIWP"), col("PIWP")),
              total(QStringLiteral("PASKES"), col("PASKES"))};
    s.unitColumns = {QStringLiteral("NMSKPD")};
    Recap r = finish(buildUnitRecap(c, run, s), QStringLiteral("iwp"), QStringLiteral("rekapiwp1"), Unit::Skpd);
    r.variables = baseVariables(c, run);
    // Overwrites the untrimmed name that baseVariables has just set.
    r.variables[QStringLiteral("MNAMAPEMDA")] = Value::text(r.variables[QStringLiteral("MNAMAPEMDA")].str.trimmed());
    r.variables[QStringLiteral("MKDSKPD")] = Value::text(shownSkpd);
    return r;
}

// ------------------------------------------------------------ housing-savings recap

Recap rekapTaperum(db::Connection& c, const Run& run, const QString& skpd, const QString& satker) {
    // Savings recap in two forms chosen by skpd: empty gives one row per SKPD, a code gives one
    // row per work unit of that SKPD. Both forms end in the same columns, so a single layout can
    // print them.
    UnitRecapSpec s;
    const bool perSkpd = skpd.isEmpty();
    s.unit = perSkpd ? Unit::Skpd : Unit::Satker;
    s.codeColumn = QStringLiteral("CODE");
    s.onlySkpd = skpd;
    s.dropUnknown = true;
    s.lineCount = QStringLiteral("JUMPEG");
    // Lines without a PTAPERUM amount are left out altogether, so JUMPEG and the group counts
    // cover those who paid and not the whole staff.
    s.where = QStringLiteral("IFNULL(g.PTAPERUM, 0) <> 0");
    // satker narrows the result only together with an SKPD. The parameter is added in the same
    // step as its placeholder.
    if (!perSkpd && !satker.isEmpty()) {
        s.where += QStringLiteral(" AND g.KDSATKER = ?satker");
        s.params = {{QStringLiteral("satker"), satker}};
    }
    for (int gr = 1; gr <= 4; ++gr) s.sums.push_back(total(QStringLiteral("GOL%1").arg(gr), when(groupCondition(gr, false), QStringLiteral("1"))));
    s.sums.push_back(total(QStringLiteral("JUMPEG"), QStringLiteral("1")));
    s.sums.push_back(total(QStringLiteral("PTAPERUM"), col("PTAPERUM")));
    s.unitColumns = perSkpd ? QStringList{QStringLiteral("NMSKPD")} : QStringList{QStringLiteral("KDSKPD"), QStringLiteral("NMSATKER")};
    const UnitRecap u = buildUnitRecap(c, run, s);
    Recap r = finish(u, QStringLiteral("TPR"), QStringLiteral("CTK_TPR"), s.unit);
    if (!r.ok()) return r;
    const db::ResultSet p = pemdaRow(c);
    // Stays empty when rows are SKPDs, since the region signs then; of() answers with an empty
    // text when there is no row.
    db::ResultSet unit;
    if (!perSkpd) unit = c.query(QStringLiteral("SELECT KOTA, NMSKPD, NMKEPALA, NIPKEPALA FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), skpd}});
    auto of = [&](const char* column) { return unit.isEmpty() ? QVariant(QString()) : unit.value(0, QLatin1String(column)); };
    const QStringList cols = {"KOTA", "NAMAPEMDA", "TGLGAJI", "KDSKPD", "NMSATKER", "NMKEPALA", "NIPKEPALA", "GOL1", "GOL2", "GOL3", "GOL4", "JUMPEG", "PTAPERUM"};
    // Fills the common columns from different sources. With one row per SKPD, NMSATKER carries the
    // SKPD's name and the region signs; otherwise NAMAPEMDA carries the SKPD's name and its head
    // signs. Columns not named here, such as GOL1 to PTAPERUM, are copied from the recap.
    r.rows = shape(u.rows, cols, [&](int row, const QString& column) -> QVariant {
        if (column == QLatin1String("TGLGAJI")) return run.date;
        if (perSkpd) {
            if (column == QLatin1String("KOTA")) return pemda(p, "KOTA");
            if (column == QLatin1String("NAMAPEMDA")) return pemda(p, "KODE_PEMDA");
            if (column == QLatin1String("KDSKPD")) return u.rows.value(row, QStringLiteral("CODE"));
            if (column == QLatin1String("NMSATKER")) return u.rows.value(row, QStringLiteral("NMSKPD"));
            if (column == QLatin1String("NMKEPALA")) return pemda(p, "NMKEPALA_DPKD");
            if (column == QLatin1String("NIPKEPALA")) return pemda(p, "NIP");
        } else {
            if (column == QLatin1String("KOTA")) return of("KOTA");
            if (column == QLatin1String("NAMAPEMDA")) return of("NMSKPD");
            if (column == QLatin1String("NMKEPALA")) return of("NMKEPALA");
            if (column == QLatin1String("NIPKEPALA")) return of("NIPKEPALA");
        }
        return {};
    });
    r.variables = baseVariables(c, run);
    r.variables[QStringLiteral("MKDSKPD")] = Value::text(skpd);
    r.variables[QStringLiteral("MKDSATKER")] = Value::text(satker);
    return r;
}

// ------------------------------------------------------------ income-tax recap

Recap rekapPajak(db::Connection& c, const Run& run, Scope scope) {
    // Tax recap with head count and PPAJAK per grade group. The whole region is printed as one row
    // under the first SSBP code; the other scopes give a row per SKPD or work unit.
    UnitRecapSpec s;
    s.codeColumn = QStringLiteral("KDSKPD");
    s.nameColumn = scope == Scope::Seluruh ? QString() : QStringLiteral("NMSKPD");
    s.dropUnknown = true;
    s.lineCount = QStringLiteral("JMLPEG");
    QString ssbpName;
    const QString first = firstSsbp(c, &ssbpName);
    if (scope == Scope::Seluruh) {
        // Every line counts once, under the first SSBP code.
        s.unit = Unit::Region;
        // A constant as the key puts the selected lines into one group, whatever SSBP code they
        // carry themselves.
        s.keyExpr = QStringLiteral("?firstssbp");
        s.params = {{QStringLiteral("firstssbp"), first}};
    } else {
        s.unit = scope == Scope::Skpd ? Unit::Skpd : Unit::Satker;
        s.foldSubUnits = scope == Scope::Skpd;
        s.foldToTop = true;
    }
    for (int gr = 1; gr <= 4; ++gr) {
        const QString cond = groupCondition(gr, false);
        // GOL and RPGOL share one condition, so RPGOL3 is the tax of exactly the lines counted in
        // GOL3.
        s.sums.push_back(total(QStringLiteral("GOL%1").arg(gr), when(cond, QStringLiteral("1"))));
        s.sums.push_back(total(QStringLiteral("RPGOL%1").arg(gr), when(cond, col("PPAJAK"))));
    }
    s.sums.push_back(total(QStringLiteral("JMLPEG"), QStringLiteral("1")));
    s.sums.push_back(total(QStringLiteral("RPPAJAK"), col("PPAJAK")));
    const UnitRecap u = buildUnitRecap(c, run, s);
    Recap r = finish(u, QStringLiteral("rpajak"), QStringLiteral("rekappajak"), s.unit);
    if (!r.ok()) return r;
    if (scope == Scope::Seluruh) {
        QStringList cols = u.rows.columns();
        // The spec asked for no name column in this scope, so NMSKPD is put in as the second
        // column here and filled with the name of the first SSBP code.
        cols.insert(1, QStringLiteral("NMSKPD"));
        r.rows = shape(u.rows, cols, [&](int, const QString& column) { return column == QLatin1String("NMSKPD") ? QVariant(ssbpName) : QVariant(); });
    }
    r.variables = baseVariables(c, run);
    return r;
}

// ------------------------------------------------------------ landscape recap by grade group

Recap rekapGajiBaru(db::Connection& c, const Run& run, Scope scope, const QString& skpd, const QString& satker, bool withSubUnits) {
    // Recap with the grade groups side by side, for the region, one SKPD or one work unit.
    // Unit::Region is used in all three scopes; which lines count and how they are grouped is set
    // by keyExpr and where.
    UnitRecapSpec s;
    s.unit = Unit::Region;
    switch (scope) {
        case Scope::Seluruh:
            s.codeColumn = QStringLiteral("KDSSBP");
            s.keyExpr = QStringLiteral("g.KDSSBP");
            break;
        case Scope::Skpd:
            s.codeColumn = QStringLiteral("KDSKPD");
            // The chosen code itself is the key, so lines stored under a sub-unit's code fall into
            // the same row as the SKPD's own. Grouping by g.KDSKPD would split them.
            s.keyExpr = QStringLiteral("?skpdkey");
            // The SKPD's own lines and its sub-units' lines, each once.
            s.where = withSubUnits ? QStringLiteral("g.KDSKPD = ?skpdkey OR g.KDSKPD IN (SELECT u.SUBSKPD FROM UPT u WHERE u.KDSKPD = ?skpdkey)")
                                   : QStringLiteral("g.KDSKPD = ?skpdkey");
            // One value serves the key and the conditions, since they use the same placeholder
            // name.
            s.params = {{QStringLiteral("skpdkey"), skpd}};
            break;
        case Scope::Satker:
            s.codeColumn = QStringLiteral("KDSATKER");
            s.keyExpr = QStringLiteral("g.KDSATKER");
            s.where = QStringLiteral("g.KDSATKER = ?satkerkey");
            s.params = {{QStringLiteral("satkerkey"), satker}};
            break;
    }
    const char* const stems[] = {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJKHUSUS", "TJUMUM", "TJTERPENCIL",
                                 "TJTKD", "TJASKES", "TJPAJAK", "TBULAT", "TJBERAS", "KOTOR"};
    // Passes 1 to 4 are the grade groups and pass 5 is the total without a condition: GAPOK_1 to
    // GAPOK_4, then GAPOK_T.
    for (int gr = 1; gr <= 5; ++gr) {
        const QString suffix = gr == 5 ? QStringLiteral("_T") : QStringLiteral("_%1").arg(gr);
        const QString cond = gr == 5 ? QString() : groupCondition(gr, true);
        auto in = [&](const QString& expr) { return cond.isEmpty() ? expr : when(cond, expr); };
        s.sums.push_back(total(QStringLiteral("PEG") + suffix, in(QStringLiteral("1"))));
        s.sums.push_back(total(QStringLiteral("ISTRI") + suffix, in(col("JISTRI"))));
        s.sums.push_back(total(QStringLiteral("ANAK") + suffix, in(col("JANAK"))));
        s.sums.push_back(total(QStringLiteral("PENERIMA") + suffix, in(kSouls)));
        // The comparison gives 1 or 0, so the sum counts lines. A line with TJESELON 500 and
        // TJFUNGSI 300 adds one to TUNJ, but also one to STRUKTURAL and one to FUNGSIONAL, so
        // these two can exceed TUNJ.
        s.sums.push_back(total(QStringLiteral("TUNJ") + suffix,
                               in(QStringLiteral("(%1 + %2 + %3 + %4 > 0)").arg(col("TJESELON"), col("TJFUNGSI"), col("TJKHUSUS"), col("TJTERPENCIL")))));
        s.sums.push_back(total(QStringLiteral("STRUKTURAL") + suffix, in(QStringLiteral("(%1 > 0)").arg(col("TJESELON")))));
        s.sums.push_back(total(QStringLiteral("FUNGSIONAL") + suffix, in(QStringLiteral("(%1 > 0)").arg(col("TJFUNGSI")))));
        s.sums.push_back(total(QStringLiteral("TERPENCIL") + suffix, in(QStringLiteral("(%1 > 0)").arg(col("TJTERPENCIL")))));
        for (const char* stem : stems) s.sums.push_back(total(QLatin1String(stem) + suffix, in(col(stem))));
    }
    // The deductions and the net pay are summed over all lines and have no suffix, unlike the
    // columns above.
    for (const char* m : {"PBULOG", "PIWP", "PASKES", "PSEWA", "PHUTANG", "PPAJAK", "PTAPERUM", "POTONGAN", "BERSIH"}) s.sums.push_back(total(QLatin1String(m), col(m)));
    s.trailingCode = true;  // KODE: the key whatever the scope, for the layout
    Recap r = finish(buildUnitRecap(c, run, s), QStringLiteral("cetakan"), QStringLiteral("REKAPGAJIBARU"), s.unit);
    if (!r.ok()) return r;
    r.variables = baseVariables(c, run);
    // The signing unit's row.
    db::ResultSet signer;
    // PEMDA and the unit tables name their signer columns differently, which is why the put()
    // calls below choose the column by region. A column or row that is missing gives an empty
    // text.
    if (scope == Scope::Seluruh) signer = pemdaRow(c);
    else if (scope == Scope::Skpd) signer = c.query(QStringLiteral("SELECT * FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), skpd}});
    else signer = c.query(QStringLiteral("SELECT * FROM SATKER_TBL WHERE KDSATKER = ?k"), {{QStringLiteral("k"), satker}});
    const bool region = scope == Scope::Seluruh;
    auto put = [&](const char* name, const char* column) { r.variables[QLatin1String(name)] = Value::text(pemda(signer, column).toString().trimmed()); };
    put("KIRI_JAB", region ? "JABATAN" : "JAB_KEPALA");
    put("KIRI_NAMA", region ? "NMKEPALA_DPKD" : "NMKEPALA");
    put("KIRI_NIP", region ? "NIP" : "NIPKEPALA");
    put("KANAN_JAB", "JAB_BENDAHARA");
    put("KANAN_NAMA", region ? "NMBENDUM" : "NMBENDAHARA");
    put("KANAN_NIP", region ? "NIPBENDUM" : "NIPBENDAHARA");
    put("MKOTA", "KOTA");
    if (region) r.variables[QStringLiteral("NAMAINSTANSI")] = Value::text(QStringLiteral("SELURUH SKPD"));
    else put("NAMAINSTANSI", scope == Scope::Skpd ? "NMSKPD" : "NMSATKER");
    r.variables[QStringLiteral("MKDSKPD")] = Value::text(skpd);
    r.variables[QStringLiteral("MKDSATKER")] = Value::text(satker);
    // Hands the numeric value of the enum to the layout, so reordering Scope would change what the
    // layout receives.
    r.variables[QStringLiteral("DASARCETAK")] = Value::number(static_cast<int64_t>(scope));
    r.variables[QStringLiteral("UPTNYA")] = Value::number(withSubUnits ? 1 : 0);
    return r;
}

// ------------------------------------------------------------ health-insurance recap

QString askesAmountSql() {
    // SQL for a line's contribution, tested in order: none without a positive PIWP, the stored
    // PASKES if there is one, else two per cent of basic pay and family allowances. With
    // 2,000,000, 200,000 and 80,000 the last case gives 45,600. The outer brackets let the text
    // stand inside IF and SUM.
    return QStringLiteral("(CASE WHEN IFNULL(g.PIWP, 0) <= 0 THEN 0 WHEN IFNULL(g.PASKES, 0) > 0 THEN g.PASKES "
                          "ELSE ROUND((IFNULL(g.GAPOK, 0) + IFNULL(g.TJISTRI, 0) + IFNULL(g.TJANAK, 0)) * 2 / 100) END)");
}

// Insurance recap with two codes per row: BATAS outside and an SKPD or work unit inside. Which
// columns hold them depends on the scope, so the rows are brought to one set of columns, completed
// with names and sorted before they are returned.
Recap rekapAskes(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to) {
    UnitRecapSpec s;
    s.dropUnknown = true;
    s.lineCount = QStringLiteral("LINES");
    QString ssbpName;
    const QString first = firstSsbp(c, &ssbpName);
    // ssbpOrFirst() yields SQL text that refers to ?firstssbp, so the value has to travel with the
    // spec.
    s.params = {{QStringLiteral("firstssbp"), first}};
    switch (scope) {
        case Scope::Seluruh:
            // The SSBP code is itself the row key here and is named BATAS. In the other scopes
            // BATAS comes from the batch expression beside the unit's code.
            s.unit = Unit::Ssbp;
            s.keyExpr = ssbpOrFirst();
            s.codeColumn = QStringLiteral("BATAS");
            s.nameColumn = QStringLiteral("NMSKPD");
            break;
        case Scope::Skpd:
            s.unit = Unit::Skpd;
            // Lines of one SKPD that carry different SSBP codes are kept apart by this outer code.
            // A blank or missing code joins the first one.
            s.batchExpr = ssbpOrFirst();
            s.batchColumn = QStringLiteral("BATAS");
            s.codeColumn = QStringLiteral("KDSKPD");
            s.nameColumn = QStringLiteral("NMSATKER");
            s.foldSubUnits = true;
            s.foldToTop = true;
            s.codeFrom = from;
            s.codeTo = to;
            break;
        case Scope::Satker:
            s.unit = Unit::Satker;
            s.batchExpr = QStringLiteral("g.KDSKPD");
            s.batchColumn = QStringLiteral("BATAS");
            s.codeColumn = QStringLiteral("KDSATKER");
            s.nameColumn = QStringLiteral("NMSATKER");
            s.codeFrom = from;
            s.codeTo = to;
            // An empty range (a cancelled picker) holds no work unit.
            if (from.isEmpty() || to.isEmpty()) s.where = QStringLiteral("1 = 0");
            break;
    }
    const QString amount = askesAmountSql();
    // The group columns and POTASKES use the same amount expression, so they differ only in which
    // lines they take.
    for (int gr = 1; gr <= 4; ++gr) s.sums.push_back(total(QStringLiteral("GOL%1").arg(gr), when(groupCondition(gr, false), amount)));
    s.sums.push_back(total(QStringLiteral("POTASKES"), amount));
    s.sums.push_back(total(QStringLiteral("LINES"), QStringLiteral("1")));
    const UnitRecap u = buildUnitRecap(c, run, s);
    Recap r = finish(u, QStringLiteral("repaskes"), QStringLiteral("REKAPASKES"), s.unit);
    if (!r.ok()) return r;
    // Names of the outer code: SSBP_TBL, or the SKPD of a work unit.
    QHash<QString, QString> ssbp, skpd;
    // Both name tables are read once into hashes, so the loop over the rows runs no query. A code
    // that is absent gives an empty name.
    const db::ResultSet sb = c.query(QStringLiteral("SELECT KDSSBP, NMSSBP FROM SSBP_TBL"));
    for (int i = 0; i < sb.rowCount(); ++i) ssbp.insert(sb.text(i, QStringLiteral("KDSSBP")), sb.text(i, QStringLiteral("NMSSBP")));
    const db::ResultSet sk = c.query(QStringLiteral("SELECT KDSKPD, NMSKPD FROM SKPD_TBL"));
    for (int i = 0; i < sk.rowCount(); ++i) skpd.insert(sk.text(i, QStringLiteral("KDSKPD")), sk.text(i, QStringLiteral("NMSKPD")));
    // The whole region's row carries an SKPD of its lines.
    QHash<QString, QString> anySkpd;
    // Groups by the same expression as the recap, so the codes match its BATAS values. The
    // smallest KDSKPD of each group is taken.
    if (scope == Scope::Seluruh) {
        const db::ResultSet a = c.query(QStringLiteral("SELECT %1 AS BATAS, MIN(g.KDSKPD) AS KDSKPD FROM FGAJI g WHERE g.TGLGAJI = ?tgl "
                                                       "AND g.KDJNSTRANS = ?kind GROUP BY BATAS").arg(ssbpOrFirst()),
                                        {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("firstssbp"), first}});
        for (int i = 0; i < a.rowCount(); ++i) anySkpd.insert(a.text(i, QStringLiteral("BATAS")), a.text(i, QStringLiteral("KDSKPD")));
    }
    const QString region = pemda(pemdaRow(c), "KODE_PEMDA").toString();
    // Name of the inner code column, used in the column list here and as the sort key below.
    const QString second = scope == Scope::Satker ? QStringLiteral("KDSATKER") : QStringLiteral("KDSKPD");
    const QStringList cols = {"BATAS", second, "NMSATKER", "GOL1", "GOL2", "GOL3", "GOL4", "POTASKES", "CKDSKPD", "NMSKPD"};
    // CKDSKPD repeats the outer code only if its name table knows it. The empty texts returned
    // otherwise are valid values, so shape() leaves the cell blank instead of searching the recap
    // for it.
    r.rows = shape(u.rows, cols, [&](int row, const QString& column) -> QVariant {
        const QString batas = u.rows.text(row, QStringLiteral("BATAS"));
        if (column == QLatin1String("KDSKPD") && scope == Scope::Seluruh) return anySkpd.value(batas);
        if (column == QLatin1String("NMSATKER") && scope == Scope::Seluruh) return region;
        if (column == QLatin1String("CKDSKPD")) return scope == Scope::Satker ? (skpd.contains(batas) ? batas : QString()) : (ssbp.contains(batas) ? batas : QString());
        if (column == QLatin1String("NMSKPD")) return scope == Scope::Satker ? skpd.value(batas) : ssbp.value(batas);
        return {};
    });
    // Ordered by the SKPD (work unit) code, then the outer code.
    std::vector<int> order(static_cast<size_t>(r.rows.rowCount()));
    // Row numbers are sorted instead of the rows, and the result set is then rebuilt in that
    // order.
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Compares the codes as text. The sort is stable, so rows with the same inner code keep the
    // order in which the recap delivered them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return r.rows.text(a, second) < r.rows.text(b, second); });
    db::ResultSet sorted(cols);
    for (int i : order) sorted.appendRow(r.rows.row(i));
    r.rows = sorted;
    r.variables = baseVariables(c, run);
    return r;
}

// ------------------------------------------------------------ salary recap over the recap views

Recap rekapGajiViews(db::Connection& c, const Run& run, Scope scope, const QString& skpd, const QString& satker) {
    // Reads ready-made sums from the recap views and joins the signers to them. The three
    // statements give their signer columns the same names, so one layout fits them all. A failed
    // query sets error, yet the variables are still filled in.
    Recap r;
    r.cursor = QStringLiteral("rkp");
    r.layout = QStringLiteral("rekapgaji");
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    // Joined with LEFT JOIN ... ON 1 = 1: the single row is attached to each view row, and an
    // empty PEMDA leaves NULLs instead of removing the salary rows.
    const QString region = QStringLiteral("(SELECT * FROM PEMDA LIMIT 1) d");
    QString sql;
    if (scope == Scope::Seluruh) {
        // The region has no unit of its own, so fixed texts stand in for the unit code, the unit
        // name and the maker of the list.
        sql = QStringLiteral("SELECT v.*, '000' AS KDSKPD, ' ' AS NMSATKER, d.NMKEPALA_DPKD AS NMKEPALA, d.NIP AS NIPKEPALA, "
                             "d.NMBENDUM AS NMBENDAHARA, d.NIPBENDUM AS NIPBENDAHARA, ' ' AS NMPEMBUATDAFTAR, ' ' AS NIPPEMBUATDAFTAR, "
                             "d.KODE_PEMDA AS NAMAPEMDA, d.KOTA FROM REKAP_GAJI_SELURUH v LEFT JOIN %1 ON 1 = 1 "
                             "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind").arg(region);
    } else if (scope == Scope::Satker && !satker.isEmpty()) {
        // One work unit from its own view row, signed by the work unit.
        sql = QStringLiteral("SELECT v.*, s.KDSKPD, s.NMSATKER, s.NMKEPALA, s.NIPKEPALA, s.NMBENDAHARA, s.NIPBENDAHARA, "
                             "s.NMPEMBUATDAFTAR, s.NIPPEMBUATDAFTAR, d.KODE_PEMDA AS NAMAPEMDA, s.KOTA FROM REKAP_GAJI_PERSATKER v "
                             "JOIN SATKER_TBL s ON s.KDSATKER = v.KDSATKER LEFT JOIN %1 ON 1 = 1 "
                             "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind AND v.KDSATKER = ?satker").arg(region);
        // Scope Satker without a work unit does not come here; it falls to the branch below and
        // lists SKPDs.
        p.push_back({QStringLiteral("satker"), satker});
    } else {
        sql = QStringLiteral("SELECT v.*, k.NMSKPD AS NMSATKER, k.NMKEPALA, k.NIPKEPALA, k.NMBENDAHARA, k.NIPBENDAHARA, "
                             "k.NMPEMBUATDAFTAR, k.NIPPEMBUATDAFTAR, d.KODE_PEMDA AS NAMAPEMDA, k.KOTA FROM REKAP_GAJI_PERSKPD v "
                             "JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD LEFT JOIN %1 ON 1 = 1 "
                             "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind%2 ORDER BY v.KDSKPD")
                  .arg(region, skpd.isEmpty() ? QString() : QStringLiteral(" AND v.KDSKPD = ?skpd"));
        // Same test as for the condition in the text above, so the parameter and its placeholder
        // appear together. With no skpd the statement lists them all in code order.
        if (!skpd.isEmpty()) p.push_back({QStringLiteral("skpd"), skpd});
    }
    db::ExecResult st;
    r.rows = c.query(sql, p, &st);
    if (!st.ok) r.error = st.error;
    r.variables = baseVariables(c, run);
    r.variables[QStringLiteral("MKDSKPD")] = Value::text(skpd);
    r.variables[QStringLiteral("MKDSATKER")] = Value::text(satker);
    r.variables[QStringLiteral("DASARCETAK")] = Value::number(static_cast<int64_t>(scope));
    return r;
}

// ------------------------------------------------------------ rice delivery order

namespace {
// A line takes part in the rice recaps when it has a positive PBULOG. The delivery order, the name
// list and the per-unit recap share this text so that they cover the same lines.
const QString kRice = QStringLiteral("IFNULL(g.PBULOG, 0) > 0");

// The range of a scope as the unit spec's bounds (the whole region has none).
void riceSpec(UnitRecapSpec& s, Scope scope, const QString& from, const QString& to) {
    // Sets unit, filter and range for doBeras and berasPerUnit. The callers still have to add
    // columns and sums, and a further condition must be appended to where, not assigned, or the
    // rice filter is lost.
    s.unit = scope == Scope::Seluruh ? Unit::Ssbp : scope == Scope::Skpd ? Unit::Skpd : Unit::Satker;
    s.where = kRice;
    s.dropUnknown = true;
    if (scope != Scope::Seluruh) {
        // An empty bound (a cancelled picker) holds no unit.
        if (from.isEmpty() || to.isEmpty()) s.where += QStringLiteral(" AND 1 = 0");
        s.codeFrom = from;
        s.codeTo = to;
    }
}
}  // namespace

// Delivery order: lines, spouses, children and souls per unit and grade group, together with the
// treasurer who receives and the regional head who signs.
Recap doBeras(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to) {
    UnitRecapSpec s;
    riceSpec(s, scope, from, to);
    s.codeColumn = QStringLiteral("BATAS");
    s.nameColumn = QStringLiteral("NAMAINS");
    s.lineCount = QStringLiteral("PST");
    for (int gr = 1; gr <= 5; ++gr) {
        // The group stands in front of the name here, GOL1_PST to GOL4_PST, and the fifth pass
        // gives the plain PST, IST, ANK and JWA over all lines.
        const QString stem = gr == 5 ? QString() : QStringLiteral("GOL%1_").arg(gr);
        const QString cond = gr == 5 ? QString() : groupCondition(gr, false);
        auto in = [&](const QString& expr) { return cond.isEmpty() ? expr : when(cond, expr); };
        s.sums.push_back(total(stem + QStringLiteral("PST"), in(QStringLiteral("1"))));
        s.sums.push_back(total(stem + QStringLiteral("IST"), in(col("JISTRI"))));
        s.sums.push_back(total(stem + QStringLiteral("ANK"), in(col("JANAK"))));
        s.sums.push_back(total(stem + QStringLiteral("JWA"), in(kSouls)));
    }
    // Requested only to find the treasurer of the work unit's SKPD; it is taken out of the output
    // columns again below.
    if (scope == Scope::Satker) s.unitColumns = {QStringLiteral("KDSKPD")};
    const UnitRecap u = buildUnitRecap(c, run, s);
    Recap r = finish(u, QStringLiteral("DOBERAS"), QStringLiteral("doberas"), s.unit);
    if (!r.ok()) return r;
    const db::ResultSet p = pemdaRow(c);
    // Index from SKPD code to its row, so that treasurers are found without a query per unit.
    QHash<QString, int> skpdRow;
    const db::ResultSet skpd = c.query(QStringLiteral("SELECT KDSKPD, NMBENDAHARA, NIPBENDAHARA, JAB_BENDAHARA, KOTA FROM SKPD_TBL"));
    for (int i = 0; i < skpd.rowCount(); ++i) skpdRow.insert(skpd.text(i, QStringLiteral("KDSKPD")), i);
    QStringList cols = u.rows.columns();
    cols.removeAll(QStringLiteral("KDSKPD"));
    if (scope != Scope::Seluruh) cols << QStringLiteral("CSATKER");
    cols << QStringList{"NMBENDAHARA", "NIPBENDAHARA", "JAB_BENDAHARA", "NMKEPALA_DPKD", "JABATAN", "NIP", "KOTA"};
    // Fills the signer columns. The head of the region is the same in all scopes; the treasurer is
    // the region's for the whole region and the SKPD's otherwise. An invalid value lets shape()
    // copy the computed columns.
    r.rows = shape(u.rows, cols, [&](int row, const QString& column) -> QVariant {
        if (column == QLatin1String("CSATKER")) return u.rows.value(row, QStringLiteral("BATAS"));
        if (column == QLatin1String("NMKEPALA_DPKD")) return pemda(p, "NMKEPALA_DPKD");
        if (column == QLatin1String("JABATAN")) return pemda(p, "JABATAN");
        if (column == QLatin1String("NIP")) return pemda(p, "NIP");
        if (scope == Scope::Seluruh) {
            if (column == QLatin1String("NMBENDAHARA")) return pemda(p, "NMBENDUM");
            if (column == QLatin1String("NIPBENDAHARA")) return pemda(p, "NIPBENDUM");
            // A fixed title, unlike the treasurer's name and number, which are read from PEMDA.
            if (column == QLatin1String("JAB_BENDAHARA")) return QStringLiteral("BENDAHARAWAN UMUM");
            if (column == QLatin1String("KOTA")) return pemda(p, "KOTA");
            return {};
        }
        // The treasurer of the SKPD (of the work unit's SKPD).
        const QString code = scope == Scope::Skpd ? u.rows.text(row, QStringLiteral("BATAS")) : u.rows.text(row, QStringLiteral("KDSKPD"));
        const int at = skpdRow.value(code, -1);
        if (at >= 0 && (column == QLatin1String("NMBENDAHARA") || column == QLatin1String("NIPBENDAHARA") || column == QLatin1String("JAB_BENDAHARA") ||
                        column == QLatin1String("KOTA")))
            return skpd.value(at, column);
        // Reached for computed columns and for an SKPD that was not found. The first are left to
        // shape() to copy, the second become an empty text and not a NULL.
        return u.rows.hasColumn(column) ? QVariant() : QVariant(QString());
    });
    r.variables = baseVariables(c, run);
    return r;
}

// Lists the employees behind the delivery order one by one. The LEFT JOINs keep an employee whose
// rank or unit is missing from its table. The SKPD is taken from the work unit and from the line
// only if there is none. An empty from returns no rows.
Recap nominatifBeras(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to) {
    Recap r;
    r.cursor = QStringLiteral("NOMINATIF");
    r.layout = QStringLiteral("nominaberas");
    // The range applies to work units in scope Satker and to SKPDs in the other two, the whole
    // region included.
    const QString key = scope == Scope::Satker ? QStringLiteral("g.KDSATKER") : QStringLiteral("g.KDSKPD");
    db::ExecResult st;
    r.rows = c.query(QStringLiteral("SELECT g.KDSATKER, g.NAMA, g.NIP, g.KDPANGKAT, IFNULL(p.NMGOL, '') AS NMGOL, %2 AS JIWA, "
                                    "g.KDSATKER AS CSATKER, k.NMBENDAHARA, k.NIPBENDAHARA, k.JAB_BENDAHARA, d.NMKEPALA_DPKD, d.JABATAN, "
                                    "d.NIP AS NIPKEPALA, k.KOTA, k.NMSKPD, s.NMSATKER, (%2) * 10 AS KILO "
                                    "FROM FGAJI g LEFT JOIN PANGKAT_TBL p ON p.KDPANGKAT = g.KDPANGKAT "
                                    "LEFT JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER "
                                    "LEFT JOIN SKPD_TBL k ON k.KDSKPD = IFNULL(s.KDSKPD, g.KDSKPD) "
                                    "LEFT JOIN (SELECT * FROM PEMDA LIMIT 1) d ON 1 = 1 "
                                    "WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind AND %3 AND ?from <> '' AND %1 BETWEEN ?from AND ?to "
                                    "ORDER BY g.KDSATKER, g.KDPANGKAT DESC, g.NIP")
                         .arg(key, kSouls, kRice),
                     {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("from"), from}, {QStringLiteral("to"), to}},
                     &st);
    if (!st.ok) r.error = st.error;
    r.variables = baseVariables(c, run);
    return r;
}

// Kilograms of rice per SKPD or work unit, ten for each soul.
Recap berasPerUnit(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to) {
    UnitRecapSpec s;
    // Scopes other than Satker are handled as Skpd, so from and to always apply and an empty bound
    // gives no rows.
    riceSpec(s, scope == Scope::Satker ? Scope::Satker : Scope::Skpd, from, to);
    // These column names stay the same when the rows are SKPDs, because the layout is shared;
    // KDSATKER then holds an SKPD code.
    s.codeColumn = QStringLiteral("KDSATKER");
    s.nameColumn = QStringLiteral("NMSATKER");
    s.lineCount = QStringLiteral("LINES");
    // The brackets matter: with JISTRI 1 and JANAK 2 the result is (1 + 1 + 2) * 10 = 40, while
    // without them only the last term would be multiplied, giving 1 + 1 + 20 = 22.
    const QString kilo = QStringLiteral("(%1) * 10").arg(kSouls);
    for (int gr = 1; gr <= 4; ++gr) s.sums.push_back(total(QStringLiteral("GOL%1").arg(gr), when(groupCondition(gr, false), kilo)));
    s.sums.push_back(total(QStringLiteral("KILO"), kilo));
    s.sums.push_back(total(QStringLiteral("LINES"), QStringLiteral("1")));
    const UnitRecap u = buildUnitRecap(c, run, s);
    Recap r = finish(u, QStringLiteral("rek"), QStringLiteral("BERASPERSATKER"), s.unit);
    if (!r.ok()) return r;
    // Reduces the rows to these eight columns, which drops the LINES count. BATAS gets the same
    // text on every row, so grouping by it keeps the list in one piece.
    r.rows = shape(u.rows, {"BATAS", "KDSATKER", "NMSATKER", "GOL1", "GOL2", "GOL3", "GOL4", "KILO"},
                   [](int, const QString& column) { return column == QLatin1String("BATAS") ? QVariant(QStringLiteral("00")) : QVariant(); });
    r.variables = baseVariables(c, run);
    return r;
}

}  // namespace vendaro::recaps
