/*
 * Builds the regional forms as one grouped SELECT over FGAJI that gives a row per pay date. The
 * chosen option decides only the column list, the extra joins and the extra filter; small helpers
 * write each column as a conditional sum, and the shared frame adds the date range and the
 * grouping. The result goes back as a Recap with its cursor, its layout and the variables the
 * layout reads. An empty PEMDA stops the work before any form is built.
 */
#include "recaps/regionalforms.h"

#include "recaps/unitrecap.h"

namespace vendaro::recaps {

const std::vector<SchoolLevel>& schoolLevels() {
    // The blank after "SD" matters: "SDLB" contains "SD" but not "SD ", so that word alone does
    // not count a special school as SD.
    static const std::vector<SchoolLevel> levels = {
        {QStringLiteral("TK"), {"TK", "TAMAN KAN"}, {}},
        {QStringLiteral("SLB"), {"SLB", "SDLB", "S L B"}, {}},
        {QStringLiteral("SD"), {"UPT", "UPPK", "DINAS", "SD ", "SEKOLAH DASAR"}, {"MIN", "MIS"}},
        {QStringLiteral("SMP"), {"SMP", "SLTP"}, {"MTS", "MTN"}},
        {QStringLiteral("SMA"), {"SMU", "SMA", "SLTA"}, {"MAS", "MAN"}},
        {QStringLiteral("SMK"), {"SMEA", "SMK"}, {"STM"}},
    };
    return levels;
}

// Yields one parenthesised OR test on alias s, so the calling statement must join SATKER_TBL under
// that alias. Each level is tested on its own: a unit name holding words of two levels counts in
// both columns.
QString schoolLevelSql(const SchoolLevel& level) {
    // The words are the program's own constants; compared byte for byte.
    QStringList tests;
    for (const QString& w : level.words) tests << QStringLiteral("LOCATE(BINARY '%1', IFNULL(s.NMSATKER, '')) > 0").arg(w);
    for (const QString& w : level.capitalWords) tests << QStringLiteral("LOCATE(BINARY '%1', UPPER(IFNULL(s.NMSATKER, ''))) > 0").arg(w);
    return QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

namespace {

// A condition is 1 or 0 in MySQL, so its sum is the number of matching lines; a NULL condition is
// skipped. The cast turns the decimal sum into an integer.
QString count(const QString& cond, const QString& name) { return QStringLiteral("CAST(SUM(%1) AS SIGNED) AS %2").arg(cond, name); }
QString sum(const QString& expr, const QString& name) { return QStringLiteral("CAST(SUM(%1) AS SIGNED) AS %2").arg(expr, name); }
// Without the zero, one NULL part would make a whole addition NULL: 100 + NULL drops the 100 from
// the total as well.
QString z(const char* col) { return QStringLiteral("IFNULL(g.%1, 0)").arg(QLatin1String(col)); }

QStringList moneyBlock() {
    return {QStringLiteral("COUNT(*) AS JMLPEG"),
            sum(z("GAPOK"), QStringLiteral("GAPOK")),
            sum(z("TJISTRI") + " + " + z("TJANAK"), QStringLiteral("TUNKEL")),
            sum(z("TJESELON"), QStringLiteral("TJESELON")),
            sum(z("TJFUNGSI"), QStringLiteral("TJFUNGSI")),
            sum(z("TJUMUM"), QStringLiteral("TJUMUM")),
            sum(z("TJPAJAK"), QStringLiteral("TJPAJAK")),
            sum(z("TJBERAS"), QStringLiteral("TJBERAS")),
            sum(QStringList{z("TJTPP"), z("TJKHUSUS"), z("TJTKD"), z("TJTERPENCIL"), z("TJASKES"), z("TBULAT")}.join(" + "), QStringLiteral("TJLAIN")),
            sum(z("KOTOR"), QStringLiteral("KOTOR"))};
}

// The post of a line: its code's row with the latest date not after the run.
QString postJoin(bool outer) {
    // With rows dated 2001 and 2010, a 2005 run takes the 2001 row. The inner form drops lines
    // whose code has no row by then; the outer form keeps them with NULL in j. Two rows of one
    // code and date would count a line twice.
    return QStringLiteral("%1 JOIN JABATAN_TBL j ON j.KDJABATAN = g.KDFUNGSI AND j.TMTJABATAN = (SELECT MAX(j2.TMTJABATAN) FROM JABATAN_TBL j2 "
                          "WHERE j2.KDJABATAN = g.KDFUNGSI AND j2.TMTJABATAN <= g.TGLGAJI) ")
        .arg(outer ? QStringLiteral("LEFT") : QString());
}

}  // namespace

Recap regionalForm(db::Connection& c, int option, const QDate& from, const QDate& to) {
    Recap r;
    const db::ResultSet pmd = c.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    if (pmd.isEmpty()) {
        r.error = QStringLiteral("DATA PEMDA BELUM DIISI");
        return r;
    }
    QStringList cols;
    QString joins, where;
    db::Params p = {{QStringLiteral("d1"), from}, {QStringLiteral("d2"), to}};
    const QString rank = QStringLiteral("LEFT(IFNULL(g.KDPANGKAT, ''), 1)");
    switch (option) {
        case 1:
            r.cursor = QStringLiteral("FORM1");
            r.layout = QStringLiteral("pemdaform1");
            for (int gr = 1; gr <= 4; ++gr) {
                const QString cond = groupCondition(gr, true);
                cols << count(cond, QStringLiteral("GOL%1").arg(gr));
            }
            cols += moneyBlock();
            break;
        case 2:
            r.cursor = QStringLiteral("FORM2");
            r.layout = QStringLiteral("pemdaform2");
            joins = postJoin(true);
            for (int e = 1; e <= 5; ++e) cols << count(QStringLiteral("LEFT(IFNULL(g.KDESELON, ''), 1) = '%1'").arg(e), QStringLiteral("eselon%1").arg(e));
            // '00' and '00000', like NULL, stand for no code. g.KDFUNGSI is the post's code, while
            // j.KDFUNGSI is the class found in its row. A code without a row in JABATAN_TBL counts
            // in jmlfungsi but in none of guru, paramedis or fungsilain, so these may add up to
            // less.
            cols << count(QStringLiteral("IFNULL(g.KDESELON, '00') <> '00'"), QStringLiteral("jmleselon"))
                 << count(QStringLiteral("IFNULL(g.KDESELON, '00') = '00' AND IFNULL(g.KDFUNGSI, '00000') = '00000'"), QStringLiteral("staf"))
                 << count(QStringLiteral("IFNULL(j.KDFUNGSI, -1) = 19"), QStringLiteral("guru"))
                 << count(QStringLiteral("IFNULL(j.KDFUNGSI, -1) = 4"), QStringLiteral("paramedis"))
                 << count(QStringLiteral("j.KDJABATAN IS NOT NULL AND j.KDFUNGSI NOT IN (4, 19) AND IFNULL(g.KDFUNGSI, '00000') <> '00000'"),
                          QStringLiteral("fungsilain"))
                 << count(QStringLiteral("IFNULL(g.KDFUNGSI, '00000') <> '00000'"), QStringLiteral("jmlfungsi"))
                 << QStringLiteral("COUNT(*) AS jmlpeg");
            break;
        case 3:
            r.cursor = QStringLiteral("FORM2B");
            r.layout = QStringLiteral("pemdaform2B");
            // Both joins are inner: a line without a valid post row or without its unit in
            // SATKER_TBL is left out of every count, jmlguru included.
            joins = postJoin(false) + QStringLiteral("JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER ");
            where = QStringLiteral(" AND (j.NMJABATAN LIKE '%GURU%' OR j.NMJABATAN LIKE '%KEPALA%') AND g.KDFUNGSI BETWEEN '08702' AND '08764' "
                                   "AND j.PENSIUN > 56");
            for (int gr = 1; gr <= 4; ++gr)
                cols << count(QStringLiteral("%1 = '%2' AND IFNULL(g.KDSTAPEG, 0) <> 3").arg(rank).arg(gr), QStringLiteral("gol%1").arg(gr));
            // Status 3 is kept out of the gol columns and shown as cpns. Of 40 lines with 3 such,
            // jmlgol is 37, cpns 3 and jmlguru 40.
            cols << count(QStringLiteral("IFNULL(g.KDSTAPEG, 0) <> 3"), QStringLiteral("jmlgol")) << count(QStringLiteral("g.KDSTAPEG = 3"), QStringLiteral("cpns"))
                 << QStringLiteral("COUNT(*) AS jmlguru");
            for (const SchoolLevel& l : schoolLevels()) cols << count(schoolLevelSql(l), l.column);
            break;
        case 4:
            r.cursor = QStringLiteral("FORM2C");
            r.layout = QStringLiteral("pemdaform2c");
            joins = postJoin(false);
            where = QStringLiteral(" AND j.KDFUNGSI = 4");
            // Only %1 is replaced, the outer percent signs stay as LIKE wildcards: DOKTER gives
            // '%DOKTER%'. APOT is a shortened search word, so its column gets the full name.
            for (const char* post : {"DOKTER", "BIDAN", "PERAWAT", "APOT", "PENYULUH"})
                cols << count(QStringLiteral("g.KDSTAPEG = 4 AND j.NMJABATAN LIKE '%%1%'").arg(QLatin1String(post)),
                              QLatin1String(post) == QLatin1String("APOT") ? QStringLiteral("APOTEKER") : QLatin1String(post));
            // JUMLAH takes status 4 whatever the post's name, so it can exceed the five columns
            // before it; JMLPEG takes every status.
            cols << count(QStringLiteral("g.KDSTAPEG = 4"), QStringLiteral("JUMLAH")) << count(QStringLiteral("g.KDSTAPEG = 3"), QStringLiteral("CPNS"))
                 << QStringLiteral("COUNT(*) AS JMLPEG");
            break;
        default: {
            // Options 5 to 8 become 1 to 4, and other values are held to that range. Option 6
            // gives kdgol 2, "GOL.II" and "FORM.4".
            const int gr = std::clamp(option - 4, 1, 4);
            const char* roman[] = {"I", "II", "III", "IV"};
            r.cursor = QStringLiteral("FORM3");
            r.layout = QStringLiteral("pemdaform3");
            where = QStringLiteral(" AND %1 = ?kdgol").arg(rank);
            p.push_back({QStringLiteral("kdgol"), QString::number(gr)});
            cols += moneyBlock();
            r.variables[QStringLiteral("MKDGOL")] = report::Value::text(QString::number(gr));
            r.variables[QStringLiteral("MGOL")] = report::Value::text(QStringLiteral("GOL.") + QLatin1String(roman[gr - 1]));
            r.variables[QStringLiteral("MFORM")] = report::Value::text(QStringLiteral("FORM.%1").arg(gr + 2));
            break;
        }
    }
    db::ExecResult st;
    // The three texts go in as they are: joins must be empty or end in a blank, and where must be
    // empty or begin with " AND". The one-row PEMDA join repeats its code on each row. Because of
    // the GROUP BY, a range without lines gives no rows rather than a row of zeros.
    r.rows = c.query(QStringLiteral("SELECT g.TGLGAJI, d.KODE_PEMDA AS NAMAPEMDA, %1 FROM FGAJI g %2"
                                    "JOIN (SELECT KODE_PEMDA FROM PEMDA LIMIT 1) d ON 1 = 1 "
                                    "WHERE g.KDJNSTRANS = 1 AND g.TGLGAJI BETWEEN ?d1 AND ?d2%3 "
                                    "GROUP BY g.TGLGAJI, d.KODE_PEMDA ORDER BY g.TGLGAJI")
                         .arg(cols.join(QStringLiteral(", ")), joins, where),
                     p, &st);
    if (!st.ok) r.error = st.error;
    r.variables[QStringLiteral("MTGLGAJI1")] = report::Value::fromDate(from);
    r.variables[QStringLiteral("MTGLGAJI2")] = report::Value::fromDate(to);
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(from);
    r.variables[QStringLiteral("MNAMAPEMDA")] = report::Value::text(pmd.text(0, QStringLiteral("KODE_PEMDA")));
    // Every PEMDA column becomes a variable, so a column added to the table reaches the layouts
    // without a change here.
    for (const QString& col : pmd.columns()) r.variables[QStringLiteral("PMD_") + col.toUpper()] = report::Value::fromVariant(pmd.value(0, col));
    return r;
}

}  // namespace vendaro::recaps
