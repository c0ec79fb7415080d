/*
 * Turns a pay run, a kind and a date, into numbers for its units and into the rows and variables
 * of the printed orders. runRefusal builds the Run, and the numbering and print functions then use
 * its date and kind to select the salary lines in FGAJI or the views. spmPrint sums the units of a
 * range first and numbers those it found, while sp2dPrint numbers the whole run first because its
 * query joins the numbers. The three older prints only read. Failures come back as text in the
 * result, so callers must test it before using the rows.
 */
#include "treasury/orders/orders.h"

#include <QHash>
#include <map>

namespace vendaro::treasury {

using reference::OrderKind;
using reference::OrderNumbering;

// Both the headings and the cells of the label columns are made by walking this list, so its order
// is the column order and the two stay aligned. Code 101 gives column MAKUN101 in the SPM and
// MKDAKUN101 in the SP2D.
const int kAccountCodes[18] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 201, 202, 203, 204, 205, 206};


// Returns an empty text when the run can be used, otherwise the message for the user. The run is
// written either way: after a refusal it holds the kind and an invalid date.
QString runRefusal(int kind, int month, int year, const QDate& planned, Run* run) {
    run->kind = kind;
    run->date = {};
    // Comes before the month and year checks because a planned kind takes its whole date from the
    // planned day and ignores those two boxes.
    if (plannedKind(kind)) {
        if (!planned.isValid()) return QStringLiteral("Tgl rencana bayar harus diisi");
        run->date = planned;
        return {};
    }
    // Screens pass list index plus one, so 0 stands for an unselected month. This test also keeps
    // impossible values out of the QDate below.
    if (month < 1 || month > 12 || year < 1) return QStringLiteral("Bulan Tahun gaji harus diisi");
    if (kind < 1) return QStringLiteral("Jenis gaji harus diisi");
    // Ordinary runs are dated the first of the month, so month 3 becomes the first of March. The
    // queries compare TGLGAJI for equality and depend on this.
    run->date = QDate(year, month, 1);
    return {};
}

namespace {

// Supplies the values for ?tgl and ?kind, the names used in the SQL throughout; callers append
// their own parameters to the list.
db::Params runParams(const Run& run) { return {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}}; }

// Gives each code that occurs in the run once, in code order, which is the order they are handed
// on for numbering. The column name is put straight into the SQL, so it must come from the code
// and never from input.
QStringList unitsOf(db::Connection& c, const Run& run, const QString& column, const QString& skpd, QString* error) {
    db::Params p = runParams(run);
    QString sql = QStringLiteral("SELECT %1 FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind").arg(column);
    // An empty code means no filter, so all units of the run are returned.
    if (!skpd.isEmpty()) {
        sql += QStringLiteral(" AND KDSKPD = ?skpd");
        p.push_back({QStringLiteral("skpd"), skpd});
    }
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(column);
    db::ExecResult st;
    const db::ResultSet rs = c.query(sql, p, &st);
    if (!st.ok) *error = st.error;
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.rawText(r, column);
    return out;
}

// Finds the units that have salary lines in the run and passes them to numberOrders. An SPM is
// numbered per work unit and an SP2D per SKPD, hence the different column.
OrderNumbering numberRun(db::Connection& c, OrderKind kind, const Run& run, const QString& skpd, const QDate& today, const Shown& shown) {
    OrderNumbering n;
    // An invalid run comes back as an untouched result, with nothing read or numbered.
    if (!run.valid()) return n;
    QString error;
    const QStringList units = unitsOf(c, run, kind == OrderKind::Spm ? QStringLiteral("KDSATKER") : QStringLiteral("KDSKPD"), skpd, &error);
    // Tested before numbering, so that a failed read is reported instead of being taken for a run
    // without units.
    if (!error.isEmpty()) {
        n.error = QStringLiteral("NOMOR %1 GAGAL DIBENTUK: %2").arg(kind == OrderKind::Spm ? "SPM" : "SP2D", error);
        return n;
    }
    return reference::numberOrders(c, kind, run.date, run.kind, units, today, 10, shown);
}

}  // namespace

OrderNumbering createSpmNumbers(db::Connection& c, const Run& run, const QDate& today, const Shown& shown) {
    return numberRun(c, OrderKind::Spm, run, {}, today, shown);
}

// A code of blanks only is trimmed to empty and so numbers all SKPDs of the run.
OrderNumbering createSp2dNumbers(db::Connection& c, const Run& run, const QString& skpd, const QDate& today, const Shown& shown) {
    return numberRun(c, OrderKind::Sp2d, run, skpd.trimmed(), today, shown);
}

// Works on one run fixed here, kind 1 with all its SKPDs; the caller supplies only the day passed
// as today.
OrderNumbering setnomorsp2d(db::Connection& c, const QDate& today) {
    return createSp2dNumbers(c, Run{1, QDate(2011, 10, 1)}, {}, today);
}

// Lists numbers that exist and makes none. The SKPD is reached through the work unit's own record,
// and the inner joins leave out a number whose unit, SKPD or kind has no record. error may be
// null; it is written only on failure.
db::ResultSet spmListing(db::Connection& c, const Run& run, QString* error) {
    db::ExecResult st;
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT j.NMGAJI, n.TGLGAJI, k.KDSKPD, k.NMSKPD, n.KDSATKER, s.NMSATKER, n.NOMORSPM FROM NOMORSPM n "
                       "JOIN JENISGAJI_TBL j ON j.KDGAJI = n.KDJNSTRANS JOIN SATKER_TBL s ON s.KDSATKER = n.KDSATKER "
                       "JOIN SKPD_TBL k ON k.KDSKPD = s.KDSKPD WHERE n.TGLGAJI = ?tgl AND n.KDJNSTRANS = ?kind "
                       "ORDER BY k.KDSKPD, n.KDSATKER"),
        runParams(run), &st);
    if (!st.ok && error) *error = st.error;
    return rs;
}

// Sorted by number, whereas the SPM listing is sorted by unit. NOMORSP2D holds the SKPD itself, so
// no work unit table is needed.
db::ResultSet sp2dListing(db::Connection& c, const Run& run, QString* error) {
    db::ExecResult st;
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT j.NMGAJI, n.TGLGAJI, k.KDSKPD, k.NMSKPD, n.NOMORSP2D FROM NOMORSP2D n "
                       "JOIN SKPD_TBL k ON k.KDSKPD = n.KDSKPD JOIN JENISGAJI_TBL j ON j.KDGAJI = n.KDJNSTRANS "
                       "WHERE n.TGLGAJI = ?tgl AND n.KDJNSTRANS = ?kind ORDER BY n.NOMORSP2D"),
        runParams(run), &st);
    if (!st.ok && error) *error = st.error;
    return rs;
}

// Cuts trailing blanks only, so leading ones survive unless the caller trims first. A code 5110
// with two trailing blanks and the name GAJI gives 5110 (GAJI).
QString accountLabel(const QString& kdakun, const QString& nmakun) {
    auto rtrim = [](QString s) {
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        return s;
    };
    return rtrim(kdakun) + QStringLiteral(" (") + rtrim(nmakun) + QLatin1Char(')');
}

namespace {

// The run's sums per SKPD (or work unit) with the unit's descriptive columns,
// for the units whose code matches `codeTest` (SQL over the code, its values
// bound in p); lines of units missing from their table are left out.
db::ResultSet unitSums(db::Connection& c, const Run& run, bool satker, const QString& codeTest, const db::Params& p, db::ExecResult* st) {
    (void)run;
    // The flag switches table, code column and name column together. In the SQL g is the salary
    // line and u the unit's record.
    const QString unitTable = satker ? QStringLiteral("SATKER_TBL") : QStringLiteral("SKPD_TBL");
    const QString lineCode = satker ? QStringLiteral("g.KDSATKER") : QStringLiteral("g.KDSKPD");
    const QString unitName = satker ? QStringLiteral("u.NMSATKER") : QStringLiteral("u.NMSKPD");
    // Each part is wrapped in IFNULL before adding, because a sum with NULL is NULL in SQL and the
    // line would drop out of SUM. A spouse allowance of 50 with no child allowance thus counts as
    // 50.
    QString sums = QStringLiteral(", SUM(IFNULL(g.GAPOK, 0)) AS GAPOK, SUM(IFNULL(g.TJISTRI, 0) + IFNULL(g.TJANAK, 0)) AS TUNKEL");
    for (const char* col : {"TJESELON", "TJFUNGSI", "TJTKD", "TJTERPENCIL", "TJASKES", "TJBERAS", "TJGURU", "TJKHUSUS", "TJUMUM",
                            "TJPAJAK", "TBULAT", "KOTOR", "PIWP", "PPAJAK", "PASKES", "PTAPERUM", "PSEWA", "PHUTANG", "PBULOG",
                            "POTONGAN", "BERSIH"})
        sums += QStringLiteral(", SUM(IFNULL(g.%1, 0)) AS %1").arg(QLatin1String(col));
    // The code always comes out as KDSATKER, even when it is an SKPD code, and UNITSKPD holds the
    // SKPD it belongs to. MAX satisfies the grouping for columns that are the same on all lines of
    // a unit. JIWA counts the employee plus spouse and children, so one spouse and two children
    // make 4. The code test is placed right after the code column, so it must begin with an
    // operator such as BETWEEN.
    const QString sql =
        QStringLiteral("SELECT MAX(u.KOTA) AS KOTA, MAX(u.NPWP) AS NPWP, (SELECT NMBANK FROM PEMDA LIMIT 1) AS NMBANK, "
                       "MAX(u.NOREK) AS NOREK, (SELECT KODE_PEMDA FROM PEMDA LIMIT 1) AS KODE_PEMDA, MAX(%1) AS NMSATKER, "
                       "MAX(u.NMKEPALA) AS NMKEPALA, MAX(u.NIPKEPALA) AS NIPKEPALA, MAX(u.NMBENDAHARA) AS NMBENDAHARA, "
                       "MAX(u.NIPBENDAHARA) AS NIPBENDAHARA, %2 AS KDSATKER, MAX(u.KDSKPD) AS UNITSKPD, COUNT(*) AS JMLPEG, "
                       "SUM(1 + IFNULL(g.JISTRI, 0) + IFNULL(g.JANAK, 0)) AS JIWA%3 "
                       "FROM FGAJI g JOIN %4 u ON u.%5 = %2 WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind "
                       "AND %2 %6 GROUP BY %2 ORDER BY %2")
            .arg(unitName, lineCode, sums, unitTable, satker ? QStringLiteral("KDSATKER") : QStringLiteral("KDSKPD"), codeTest);
    return c.query(sql, p, st);
}

// The region's name, city, bank, tax number and general treasurer, trimmed,
// and the run for an SP2D layout.
void sp2dVariables(db::Connection& c, const Run& run, Recap* r, db::ExecResult* st) {
    const db::ResultSet pemda =
        c.query(QStringLiteral("SELECT KODE_PEMDA, KOTA, NMBANK, NPWP, NMBENDUM, NIPBENDUM FROM PEMDA LIMIT 1"), {}, st);
    r->variables[QStringLiteral("mnamapemda")] = report::Value::text(pemda.text(0, QStringLiteral("KODE_PEMDA")).trimmed());
    r->variables[QStringLiteral("mkota")] = report::Value::text(pemda.text(0, QStringLiteral("KOTA")).trimmed());
    r->variables[QStringLiteral("MNMBANK")] = report::Value::text(pemda.text(0, QStringLiteral("NMBANK")).trimmed());
    r->variables[QStringLiteral("mnpwp")] = report::Value::text(pemda.text(0, QStringLiteral("NPWP")).trimmed());
    r->variables[QStringLiteral("MNMBENDUM")] = report::Value::text(pemda.text(0, QStringLiteral("NMBENDUM")).trimmed());
    r->variables[QStringLiteral("MNIPBENDUM")] = report::Value::text(pemda.text(0, QStringLiteral("NIPBENDUM")).trimmed());
    r->variables[QStringLiteral("mjenisgaji")] = report::Value::text(recaps::kindName(c, run.kind));
    r->variables[QStringLiteral("mtglgaji")] = report::Value::fromDate(run.date);
}

}  // namespace

// Builds the SPM rows in steps: sum the units in the range, number them, read the numbers back,
// then attach the account labels. The SKPD and sub-SKPD modes run the same query and differ only
// in the CETAKBERDASAR variable. The range is not checked, and a reversed one simply matches no
// units.
Recap spmPrint(db::Connection& c, const Run& run, SpmMode mode, const QString& from, const QString& to, bool showNumber,
               const QDate& today) {
    Recap r;
    r.cursor = QStringLiteral("SPM");
    r.layout = QStringLiteral("SPMBARU");
    const QString dari = from.trimmed(), sampai = to.trimmed();
    const bool satker = mode == SpmMode::Satker;

    db::ExecResult st;
    const db::ResultSet pemda = c.query(QStringLiteral("SELECT KODE_PEMDA, NMBANK FROM PEMDA LIMIT 1"), {}, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    const QString kindName = recaps::kindName(c, run.kind);
    r.variables[QStringLiteral("mnamapemda")] = report::Value::text(pemda.rawText(0, QStringLiteral("KODE_PEMDA")));
    r.variables[QStringLiteral("mjenisgaji")] = report::Value::text(kindName);
    r.variables[QStringLiteral("mtglgaji")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("mkdjnstrans")] = report::Value::number(int64_t(run.kind));
    r.variables[QStringLiteral("tampilno")] = report::Value::number(int64_t(showNumber ? 1 : 0));
    r.variables[QStringLiteral("CETAKBERDASAR")] = report::Value::number(int64_t(mode));
    r.variables[QStringLiteral("MDARI")] = report::Value::text(dari);
    r.variables[QStringLiteral("MSAMPAI")] = report::Value::text(sampai);

    // The same list serves unitSums and the reading of the numbers, so both cover the same run and
    // range.
    db::Params p = runParams(run);
    p.push_back({QStringLiteral("dari"), dari});
    p.push_back({QStringLiteral("sampai"), sampai});
    const db::ResultSet cspm = unitSums(c, run, satker, QStringLiteral("BETWEEN ?dari AND ?sampai"), p, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }

    // Numbers for the units that have none, in code order.
    QStringList units;
    // Units come from the sums, so one in the range without salary lines in this run is not passed
    // on for numbering. In the SKPD modes these are SKPD codes under the column name KDSATKER.
    for (int i = 0; i < cspm.rowCount(); ++i) units << cspm.rawText(i, QStringLiteral("KDSATKER"));
    const OrderNumbering n = reference::numberOrders(c, OrderKind::Spm, run.date, run.kind, units, today);
    if (!n.error.isEmpty()) {
        r.error = n.error;
        return r;
    }
    // Read after numbering, so that numbers just made are printed as well.
    const db::ResultSet nospm =
        c.query(QStringLiteral("SELECT KDSATKER, TGLSPM, NOMORSPM FROM NOMORSPM WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind "
                               "AND KDSATKER BETWEEN ?dari AND ?sampai"),
                p, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    // Maps a unit code to its row in nospm. Keys are put in upper case here and in the lookup
    // below, because QHash tells upper from lower case.
    QHash<QString, int> numberRow;
    for (int i = 0; i < nospm.rowCount(); ++i) numberRow.insert(nospm.text(i, QStringLiteral("KDSATKER")).toUpper(), i);

    // Account labels per SKPD: the greatest label per component.
    const db::ResultSet akun = c.query(QStringLiteral("SELECT KDSKPD, KDTRANS, KDAKUN, NMAKUN FROM AKUNSP2D"), {}, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    QHash<QString, std::map<int, QString>> labels;
    for (int i = 0; i < akun.rowCount(); ++i) {
        QString& label = labels[akun.text(i, QStringLiteral("KDSKPD")).toUpper()][int(akun.integer(i, QStringLiteral("KDTRANS")))];
        const QString text = accountLabel(akun.rawText(i, QStringLiteral("KDAKUN")), akun.rawText(i, QStringLiteral("NMAKUN")));
        // Several accounts can share one component, and keeping the greatest text makes the result
        // independent of row order. Of 101 (A) and 101 (B), the second is kept.
        if (text > label) label = text;
    }

    QStringList cols = {QStringLiteral("KOTA"),     QStringLiteral("NPWP"),        QStringLiteral("NMBANK"),
                        QStringLiteral("NOREK"),    QStringLiteral("KODE_PEMDA"),  QStringLiteral("NMSATKER"),
                        QStringLiteral("NMKEPALA"), QStringLiteral("NIPKEPALA"),   QStringLiteral("NMBENDAHARA"),
                        QStringLiteral("NIPBENDAHARA"), QStringLiteral("KDSATKER"), QStringLiteral("JMLPEG"),
                        QStringLiteral("JIWA")};
    // Each name must also be a column of unitSums, since the cells below are fetched by these
    // names.
    const QStringList amounts = {"GAPOK",  "TUNKEL", "TJESELON", "TJFUNGSI", "TJTKD",    "TJTERPENCIL", "TJASKES", "TJBERAS",
                                 "TJGURU", "TJKHUSUS", "TJUMUM", "TJPAJAK",  "TBULAT",   "KOTOR",       "PIWP",    "PPAJAK",
                                 "PASKES", "PTAPERUM", "PSEWA",  "PHUTANG",  "PBULOG",   "POTONGAN",    "BERSIH"};
    cols << amounts << QStringLiteral("TGLSPM") << QStringLiteral("NOMORSPM");
    for (int code : kAccountCodes) cols << QStringLiteral("MAKUN%1").arg(code);
    // The result has 56 columns: 13 for the unit, 23 amounts, 2 for the number and 18 labels. Rows
    // are filled by position, so the cells below must be added in this same order.
    db::ResultSet out(cols);
    QStringList unlabelled;
    for (int i = 0; i < cspm.rowCount(); ++i) {
        const QString unit = cspm.text(i, QStringLiteral("KDSATKER"));
        QVector<QVariant> row;
        row << cspm.value(i, QStringLiteral("KOTA")) << cspm.value(i, QStringLiteral("NPWP")) << pemda.value(0, QStringLiteral("NMBANK"))
            << cspm.value(i, QStringLiteral("NOREK")) << pemda.value(0, QStringLiteral("KODE_PEMDA"))
            << cspm.value(i, QStringLiteral("NMSATKER")) << cspm.value(i, QStringLiteral("NMKEPALA"))
            << cspm.value(i, QStringLiteral("NIPKEPALA")) << cspm.value(i, QStringLiteral("NMBENDAHARA"))
            << cspm.value(i, QStringLiteral("NIPBENDAHARA")) << cspm.value(i, QStringLiteral("KDSATKER"))
            << QVariant(qlonglong(cspm.integer(i, QStringLiteral("JMLPEG")))) << QVariant(qlonglong(cspm.integer(i, QStringLiteral("JIWA"))));
        // Amounts become whole numbers for the layout, and any fraction goes in the cast.
        for (const QString& a : amounts) row << QVariant(qlonglong(cspm.money(i, a)));
        const auto num = numberRow.constFind(unit.toUpper());
        // A unit without a stored number still gets its row, with the date and number left null.
        row << (num == numberRow.constEnd() ? QVariant() : nospm.value(*num, QStringLiteral("TGLSPM")))
            << (num == numberRow.constEnd() ? QVariant() : nospm.value(*num, QStringLiteral("NOMORSPM")));
        // Labels are kept per SKPD, so a work unit finds its own through its parent in UNITSKPD
        // and not through its own code.
        const QString skpd = cspm.text(i, QStringLiteral("UNITSKPD")).toUpper();
        const auto lab = labels.constFind(skpd);
        // A unit counts as unlabelled only when its SKPD has no labels at all; one missing
        // component just leaves a blank cell.
        if (lab == labels.constEnd()) unlabelled << unit;
        for (int code : kAccountCodes) {
            QString text = QStringLiteral(" ");
            if (lab != labels.constEnd()) {
                const auto it = lab->find(code);
                if (it != lab->end()) text = it->second;
            }
            row << text;
        }
        out.appendRow(row);
    }
    r.rows = out;
    // This is a warning and not an error, so the rows are still returned and can be printed with
    // blank labels.
    if (!unlabelled.isEmpty())
        r.warning = QStringLiteral("REKENING SP2D BELUM DI ISI UNTUK: %1").arg(unlabelled.join(QStringLiteral(", ")));
    return r;
}

// Checks mode and range, numbers the run, then reads sums and numbers in one query. Both accepted
// modes select in the same way and differ only in the CETAKBERDASAR variable.
Recap sp2dPrint(db::Connection& c, const Run& run, SpmMode mode, const QString& from, const QString& to, bool showNumber,
                const QDate& today) {
    Recap r;
    r.cursor = QStringLiteral("RKP");
    r.layout = QStringLiteral("SP2D");
    if (mode != SpmMode::Skpd && mode != SpmMode::SubSkpd) {
        // OrderPrintScreen compares this text and the range message below literally, so a change
        // of wording must be made there too.
        r.error = QStringLiteral("SP2D DICETAK PER SKPD ATAU PER SUB SKPD");
        return r;
    }
    const QString dari = from.trimmed(), sampai = to.trimmed();
    // Codes are compared as text: 009 to 010 is accepted, but 9 to 10 is refused because 9 sorts
    // after 1. The order thus holds only for codes of equal length.
    if (dari.isEmpty() || sampai.isEmpty() || dari > sampai) {
        r.error = QStringLiteral("RANGE SKPD SALAH");
        return r;
    }
    db::ExecResult st;
    sp2dVariables(c, run, &r, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    r.variables[QStringLiteral("MKDJNSTRANS")] = report::Value::number(int64_t(run.kind));
    r.variables[QStringLiteral("tampilno")] = report::Value::number(int64_t(showNumber ? 1 : 0));
    r.variables[QStringLiteral("CETAKBERDASAR")] = report::Value::number(int64_t(mode));
    r.variables[QStringLiteral("MDARI")] = report::Value::text(dari);
    r.variables[QStringLiteral("MSAMPAI")] = report::Value::text(sampai);

    // Every SKPD of the run is numbered first, in code order.
    const OrderNumbering n = createSp2dNumbers(c, run, {}, today);
    // Has to succeed before the sums are read, because the query below joins NOMORSP2D and an SKPD
    // without a number would vanish from the print.
    if (!n.error.isEmpty()) {
        r.error = n.error;
        return r;
    }

    // Region-wide labels, then each SKPD's own.
    const db::ResultSet akunTbl = c.query(QStringLiteral("SELECT KDTRANS, KDAKUN, NMAKUN FROM AKUN_TBL"), {}, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    // Keyed by component code; if a code occurs twice in AKUN_TBL, the last row read wins.
    std::map<int, QString> regionLabels;
    for (int i = 0; i < akunTbl.rowCount(); ++i) {
        const int code = int(akunTbl.integer(i, QStringLiteral("KDTRANS")));
        regionLabels[code] = accountLabel(akunTbl.rawText(i, QStringLiteral("KDAKUN")).trimmed(), akunTbl.rawText(i, QStringLiteral("NMAKUN")).trimmed());
        r.variables[QStringLiteral("mkdakun%1").arg(code)] = report::Value::text(regionLabels[code]);
        r.variables[QStringLiteral("mnmakun%1").arg(code)] = report::Value::text(akunTbl.rawText(i, QStringLiteral("NMAKUN")));
    }
    const db::ResultSet akun = c.query(QStringLiteral("SELECT KDSKPD, KDTRANS, KDAKUN, NMAKUN FROM AKUNSP2D WHERE KDSKPD BETWEEN ?dari AND ?sampai"),
                                       {{QStringLiteral("dari"), dari}, {QStringLiteral("sampai"), sampai}}, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    QHash<QString, std::map<int, QString>> labels;
    for (int i = 0; i < akun.rowCount(); ++i) {
        QString& label = labels[akun.text(i, QStringLiteral("KDSKPD")).toUpper()][int(akun.integer(i, QStringLiteral("KDTRANS")))];
        const QString text = accountLabel(akun.rawText(i, QStringLiteral("KDAKUN")).trimmed(), akun.rawText(i, QStringLiteral("NMAKUN")).trimmed());
        // Keeps the greatest label per component, as spmPrint does, but only for the SKPDs in the
        // range.
        if (text > label) label = text;
    }

    // Per-SKPD sums, each line's amounts cut to whole rupiah.
    QString sums = QStringLiteral("COUNT(*) AS JUMPEG, SUM(TRUNCATE(IFNULL(g.GAPOK, 0), 0)) AS GAPOK, "
                                  "SUM(IFNULL(g.TJISTRI, 0) + IFNULL(g.TJANAK, 0)) AS TUNKEL");
    const QStringList allowances = {"TJTPP", "TJESELON", "TJFUNGSI", "TJUMUM", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJTKD",
                                    "TJTERPENCIL", "TBULAT"};
    const QStringList deductions = {"PIWP", "PPAJAK", "PASKES", "PHUTANG", "PTAPERUM", "PBULOG", "PSEWA"};
    // Only GAPOK, KOTOR, POTONGAN and BERSIH are cut line by line; these allowances and the
    // deductions are summed with their fractions. Cutting first matters: two lines of 100.60 give
    // 200, while cutting their sum would give 201.
    for (const QString& a : allowances) sums += QStringLiteral(", SUM(IFNULL(g.%1, 0)) AS %1").arg(a);
    sums += QStringLiteral(", SUM(TRUNCATE(IFNULL(g.KOTOR, 0), 0)) AS KOTOR");
    for (const QString& a : deductions) sums += QStringLiteral(", SUM(IFNULL(g.%1, 0)) AS %1").arg(a);
    sums += QStringLiteral(", SUM(TRUNCATE(IFNULL(g.POTONGAN, 0), 0)) AS POTONGAN, SUM(TRUNCATE(IFNULL(g.BERSIH, 0), 0)) AS BERSIH");
    // The join counts on one number per SKPD and run, since a second row would double the sums and
    // the head count. MAX only satisfies the grouping for the columns taken from the number and
    // the SKPD record.
    const db::ResultSet rek = c.query(
        QStringLiteral("SELECT g.KDSKPD, %1, MAX(n.NOMORSP2D) AS NOMORSP2D, MAX(n.TGLSP2D) AS TGLSP2D, MAX(k.KOTA) AS KOTA, "
                       "MAX(k.NMSKPD) AS NMSKPD, MAX(k.NPWP) AS NPWP, MAX(k.NOREK) AS NOREK, MAX(k.JAB_BENDAHARA) AS JAB_BENDAHARA, "
                       "MAX(k.NMBENDAHARA) AS NMBENDAHARA, MAX(k.NIPBENDAHARA) AS NIPBENDAHARA "
                       "FROM FGAJI g JOIN SKPD_TBL k ON k.KDSKPD = g.KDSKPD "
                       "JOIN NOMORSP2D n ON n.TGLGAJI = g.TGLGAJI AND n.KDJNSTRANS = g.KDJNSTRANS AND n.KDSKPD = g.KDSKPD "
                       "WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind AND g.KDSKPD BETWEEN ?dari AND ?sampai "
                       "GROUP BY g.KDSKPD ORDER BY g.KDSKPD")
            .arg(sums),
        {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("dari"), dari}, {QStringLiteral("sampai"), sampai}},
        &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    QStringList cols = {QStringLiteral("TGLGAJI"), QStringLiteral("KDSKPD"), QStringLiteral("JUMPEG"), QStringLiteral("GAPOK"),
                        QStringLiteral("TUNKEL")};
    cols << allowances << QStringLiteral("KOTOR") << deductions << QStringLiteral("POTONGAN") << QStringLiteral("BERSIH");
    // Marks where the numeric columns stop, here 26: 5 leading ones, 11 allowances, KOTOR, 7
    // deductions and the 2 totals.
    const int amountsEnd = int(cols.size());
    cols << QStringLiteral("NOMORSP2D") << QStringLiteral("TGLSP2D") << QStringLiteral("KOTA") << QStringLiteral("NMSKPD")
         << QStringLiteral("NPWP") << QStringLiteral("NOREK") << QStringLiteral("JAB_BENDAHARA") << QStringLiteral("NMBENDAHARA")
         << QStringLiteral("NIPBENDAHARA");
    for (int code : kAccountCodes) cols << QStringLiteral("MKDAKUN%1").arg(code);
    db::ResultSet out(cols);
    for (int i = 0; i < rek.rowCount(); ++i) {
        QVector<QVariant> row;
        row << QVariant(run.date) << rek.value(i, QStringLiteral("KDSKPD"));
        // Starts at 2 because the date and the code are already in the row, and covers the head
        // count as well as the amounts.
        for (int k = 2; k < amountsEnd; ++k) row << QVariant(qlonglong(rek.money(i, cols[k])));
        // The 9 must equal the number of descriptive columns added after amountsEnd, from
        // NOMORSP2D to NIPBENDAHARA. A column added there without raising it would shift the
        // labels by one.
        for (int k = amountsEnd; k < amountsEnd + 9; ++k) row << rek.value(i, cols[k]);
        const auto own = labels.constFind(rek.text(i, QStringLiteral("KDSKPD")).toUpper());
        for (int code : kAccountCodes) {
            // The region's label is the default and the SKPD's own replaces it one component at a
            // time. An SKPD that defines only 101 keeps the region's text for the other 17 codes,
            // or a blank where the region has none.
            QString text = regionLabels.count(code) ? regionLabels[code] : QStringLiteral(" ");
            if (own != labels.constEnd()) {
                const auto it = own->find(code);
                if (it != own->end()) text = it->second;
            }
            row << text;
        }
        out.appendRow(row);
    }
    r.rows = out;
    return r;
}

// Mode 1 gives one row per SKPD for the whole run, mode 2 the one SKPD, and mode 3 work units. The
// rows are returned as unitSums makes them, without order numbers or account labels.
Recap olderSpm(db::Connection& c, const Run& run, int mode, const QString& skpd, const QString& satker) {
    Recap r;
    r.cursor = QStringLiteral("SPM");
    r.layout = QStringLiteral("SPM");
    db::ExecResult st;
    r.variables[QStringLiteral("mnamapemda")] = report::Value::text(c.scalar(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA LIMIT 1")).toString());
    r.variables[QStringLiteral("mjenisgaji")] = report::Value::text(recaps::kindName(c, run.kind));
    r.variables[QStringLiteral("mtglgaji")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("mkdjnstrans")] = report::Value::number(int64_t(run.kind));
    r.variables[QStringLiteral("mkdskpd")] = report::Value::text(skpd);
    r.variables[QStringLiteral("mkdsatker")] = report::Value::text(satker);
    r.variables[QStringLiteral("dasarcetak")] = report::Value::number(int64_t(mode));
    db::Params p = runParams(run);
    const bool perSatker = mode == 3;
    QString test = QStringLiteral("IS NOT NULL");
    // Mode 3 without a work unit falls back to all units of the SKPD. The test then reads
    // g.KDSATKER IS NOT NULL AND g.KDSKPD = ?skpd, where the first half only gives the filter
    // something to attach to. Parameters are added only in the branch whose SQL uses them.
    if (mode == 2 || (perSatker && satker.trimmed().isEmpty())) {
        test = perSatker ? QStringLiteral("IS NOT NULL AND g.KDSKPD = ?skpd") : QStringLiteral("= ?skpd");
        p.push_back({QStringLiteral("skpd"), skpd.trimmed()});
    } else if (perSatker) {
        test = QStringLiteral("= ?satker");
        p.push_back({QStringLiteral("satker"), satker.trimmed()});
    }
    db::ResultSet rows = unitSums(c, run, perSatker, test, p, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    r.rows = rows;
    return r;
}

// Takes ready sums for one SKPD from the view REKAP_KULIT_SKPD instead of adding up salary lines.
Recap olderSp2d(db::Connection& c, const Run& run, const QString& skpd) {
    Recap r;
    r.cursor = QStringLiteral("RKP");
    r.layout = QStringLiteral("SP2D");
    db::ExecResult st;
    sp2dVariables(c, run, &r, &st);
    r.variables[QStringLiteral("MKDSKPD")] = report::Value::text(skpd);
    r.variables[QStringLiteral("tampilno")] = report::Value::number(int64_t(1));
    db::Params p = runParams(run);
    p.push_back({QStringLiteral("skpd"), skpd.trimmed()});
    // Left joins keep the row when the SKPD has no number yet or no record; those columns are then
    // null. sp2dPrint would leave such an SKPD out.
    r.rows = c.query(QStringLiteral("SELECT v.*, n.NOMORSP2D, n.TGLSP2D, k.KOTA, k.NMSKPD, k.NPWP, k.NOREK, k.JAB_BENDAHARA, "
                                    "k.NMBENDAHARA, k.NIPBENDAHARA FROM REKAP_KULIT_SKPD v "
                                    "LEFT JOIN NOMORSP2D n ON n.TGLGAJI = v.TGLGAJI AND n.KDJNSTRANS = v.KDJNSTRANS AND n.KDSKPD = v.KDSKPD "
                                    "LEFT JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD "
                                    "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind AND v.KDSKPD = ?skpd"),
                     p, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    // The region-wide labels, as the layout reads them per row.
    const db::ResultSet mata = c.query(QStringLiteral("SELECT KDTRANS, KDAKUN, NMAKUN FROM tb_mata"));
    std::map<int, QString> labels;
    for (int i = 0; i < mata.rowCount(); ++i)
        labels[int(mata.integer(i, QStringLiteral("KDTRANS")))] =
            accountLabel(mata.rawText(i, QStringLiteral("KDAKUN")).trimmed(), mata.rawText(i, QStringLiteral("NMAKUN")).trimmed());
    // The label columns go after those of the query, so each row is copied whole and extended. The
    // labels depend only on the component code, so all rows carry the same ones, with a blank for
    // a code without an account.
    QStringList cols = r.rows.columns();
    for (int code : kAccountCodes) cols << QStringLiteral("MKDAKUN%1").arg(code);
    db::ResultSet out(cols);
    for (int i = 0; i < r.rows.rowCount(); ++i) {
        QVector<QVariant> row = r.rows.row(i);
        for (int code : kAccountCodes) row << (labels.count(code) ? labels[code] : QStringLiteral(" "));
        out.appendRow(row);
    }
    r.rows = out;
    return r;
}

// Sums VW_REKAP_GOLONGAN for one work unit with scope 2, one SKPD with scope 3 and the whole
// region otherwise. The unit's or region's name always comes out as NMSATKER, so one layout can
// serve the three scopes.
Recap ctkSp2d(db::Connection& c, const Run& run, int scope, const QString& code) {
    Recap r;
    r.cursor = QStringLiteral("JML");
    r.layout = QStringLiteral("ctk_sp2d");
    db::ExecResult st;
    const db::ResultSet pemda = c.query(QStringLiteral("SELECT KODE_PEMDA, NOREK_DAU FROM PEMDA LIMIT 1"), {}, &st);
    r.variables[QStringLiteral("MNAPEMDA")] = report::Value::text(pemda.text(0, QStringLiteral("KODE_PEMDA")));
    r.variables[QStringLiteral("mrekdau")] = report::Value::text(pemda.text(0, QStringLiteral("NOREK_DAU")));
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("TGLPREMI")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("MKDJNSTRANS")] = report::Value::number(int64_t(run.kind));
    r.variables[QStringLiteral("MKDSATKER")] = report::Value::text(code);
    r.variables[QStringLiteral("MKDSKPD")] = report::Value::text(code.trimmed());
    // Every summed column of the view, summed again over the group.
    const db::ResultSet shape = c.query(QStringLiteral("SELECT * FROM VW_REKAP_GOLONGAN LIMIT 0"), {}, &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    QString sums;
    // The query above fetches no rows, only the view's column names, so a new numeric column is
    // summed without a change here. A new text column would be summed too and must be added to the
    // exceptions.
    for (const QString& col : shape.columns()) {
        // These four identify the group and are selected separately in each scope; summing them
        // would make no sense. Case is ignored because the database may report names in either
        // form.
        if (col.compare(QLatin1String("TGLGAJI"), Qt::CaseInsensitive) == 0 || col.compare(QLatin1String("KDJNSTRANS"), Qt::CaseInsensitive) == 0 ||
            col.compare(QLatin1String("KDSKPD"), Qt::CaseInsensitive) == 0 || col.compare(QLatin1String("KDSATKER"), Qt::CaseInsensitive) == 0)
            continue;
        sums += QStringLiteral(", SUM(v.`%1`) AS `%1`").arg(col);
    }
    db::Params p = runParams(run);
    QString sql;
    // The left join keeps a work unit that has no record, with a null name, while the inner join
    // of scope 3 drops an SKPD without one.
    if (scope == 2) {
        sql = QStringLiteral("SELECT v.TGLGAJI, v.KDJNSTRANS, MAX(v.KDSKPD) AS KDSKPD, v.KDSATKER%1, MAX(s.NMSATKER) AS NMSATKER "
                             "FROM VW_REKAP_GOLONGAN v LEFT JOIN SATKER_TBL s ON s.KDSATKER = v.KDSATKER "
                             "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind AND v.KDSATKER = ?code GROUP BY v.TGLGAJI, v.KDJNSTRANS, v.KDSATKER");
        p.push_back({QStringLiteral("code"), code.trimmed()});
    } else if (scope == 3) {
        sql = QStringLiteral("SELECT v.TGLGAJI, v.KDJNSTRANS, v.KDSKPD, '' AS KDSATKER%1, MAX(k.NMSKPD) AS NMSATKER "
                             "FROM VW_REKAP_GOLONGAN v JOIN SKPD_TBL k ON k.KDSKPD = v.KDSKPD "
                             "WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind AND v.KDSKPD = ?code GROUP BY v.TGLGAJI, v.KDJNSTRANS, v.KDSKPD");
        p.push_back({QStringLiteral("code"), code.trimmed()});
    } else {
        // The code is not used as a filter here, even if one was typed. Grouping by date and kind
        // means a run without lines gives no row, where a plain SUM would give one row of nulls;
        // form_sp2d relies on this to report missing data.
        sql = QStringLiteral("SELECT v.TGLGAJI, v.KDJNSTRANS, '' AS KDSKPD, '' AS KDSATKER%1, ?region AS NMSATKER "
                             "FROM VW_REKAP_GOLONGAN v WHERE v.TGLGAJI = ?tgl AND v.KDJNSTRANS = ?kind GROUP BY v.TGLGAJI, v.KDJNSTRANS");
        p.push_back({QStringLiteral("region"), pemda.text(0, QStringLiteral("KODE_PEMDA"))});
    }
    // Puts the column sums into the one placeholder left in the chosen statement, so each of the
    // three must keep exactly that one.
    r.rows = c.query(sql.arg(sums), p, &st);
    if (!st.ok) r.error = st.error;
    return r;
}

}  // namespace vendaro::treasury
