/*
 * Turns the print screen's inputs into a result set of payroll lines and sends it to a report
 * layout. Control runs through cetak: it publishes the inputs, checks them, fixes the run's date,
 * has buildSalaryList choose one of three SQL builders, and prints with the variables and output
 * plan derived here. The builders share the unit filter and the grade-group filter, which works on
 * the fetched rows and not in the SQL. Results also stay in the shared state, as globals and named
 * cursors, so the order of these steps matters to whatever reads them.
 */
#include "printing/salarylist.h"

#include <QHash>
#include <QSet>

#include "core/datearith.h"
#include "core/globalnames.h"
#include "core/wording.h"

namespace vendaro::printing {

QDate runDate(const SalaryListInputs& in) {
    if (plannedKind(in.kind)) return in.plannedDate;
    // A null date stands for "no run date"; cetak then leaves BULANGAJI empty instead of
    // formatting it.
    if (in.month < 1 || in.month > 12 || in.year <= 0) return {};
    return QDate(in.year, in.month, 1);
}

QString checkInputs(const SalaryListInputs& in) {
    const bool monthKind = in.kind == GajiInduk || in.kind == Gaji13 || in.kind == GajiTerusan;
    if (monthKind && (in.month == 0 || in.year == 0)) return QStringLiteral("BULAN TAHUN GAJI HARUS DI ISI");
    // Text that is no date is tested before the null date below. Such an entry leaves the date
    // null too, and the user would otherwise be told that the field is empty.
    if (plannedKind(in.kind) && !in.plannedNoDate.isEmpty())
        return invalidDateText(QStringLiteral("Tgl Rencana Bayar"), in.plannedNoDate);
    if (plannedKind(in.kind) && !in.plannedDate.isValid()) return QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI");
    if (in.optionSkpd == 2 && in.kdskpd.trimmed().isEmpty()) return QStringLiteral("KODE PILIHAN SKPD HARUS DI ISI");
    if (in.optionSatker == 2) {
        if (in.awalSatker.trimmed().isEmpty() || in.akhirSatker.trimmed().isEmpty())
            return QStringLiteral("KODE PILIHAN SATKER HARUS DI ISI");
        // The codes are compared as text, character by character, so "10" sorts before "9". Equal
        // codes pass and choose a single work unit.
        if (in.akhirSatker.trimmed() < in.awalSatker.trimmed()) return QStringLiteral("KODE PILIHAN AKHIR SATKER SALAH ");
    }
    if (in.golongan == 0) return QStringLiteral("KODE PILIHAN GOLONGAN HARUS DIISI ");
    if (in.optionHal == 2) {
        // Page 0 counts as not filled in. Equal numbers pass and print one page.
        if (in.hal1 == 0 || in.hal2 == 0) return QStringLiteral("NOMOR HALAMAN HARUS DIISI ");
        if (in.hal2 < in.hal1) return QStringLiteral("NOMOR AKHIR HALAMAN SALAH ");
    }
    return {};
}

// cetak calls this before the checks, so the globals hold the latest inputs even when the action
// is then refused.
void publishInputs(AppState& state, const SalaryListInputs& in) {
    auto& g = state.globals;
    g[QStringLiteral("JENISDAFTAR")] = in.kind;
    g[QStringLiteral("BLGAJI")] = in.month;
    // The year is stored as text, while the month beside it stays a number.
    g[QStringLiteral("THGAJI")] = QString::number(in.year);
    g[QStringLiteral("OPTIONSKPD")] = in.optionSkpd;
    g[QStringLiteral("OPTIONSATKER")] = in.optionSatker;
    g[QStringLiteral("AWALSATKER")] = in.awalSatker;
    g[QStringLiteral("AKHIRSATKER")] = in.akhirSatker;
    g[QStringLiteral("GOLONGAN")] = in.golongan;
    g[QStringLiteral("JNSCETAKAN")] = in.jenisCetakan;
    g[QStringLiteral("CNIP")] = in.cnip;
    g[QStringLiteral("OPTIONHAL")] = in.optionHal;
    g[QStringLiteral("PILCETAK")] = in.pilCetak;
    state.MKDJNSTRANS = in.kind;
    state.MTGLRENCANA = in.plannedDate;
    state.MKDSKPD = in.kdskpd;
    state.MNMSKPD = in.nmskpd;
    QString judul;
    // Without a connection, or for a kind that JENISGAJI_TBL does not hold, the title is stored
    // empty, so that the title of an earlier run does not linger.
    if (state.connected()) {
        const db::ResultSet rs = state.conn().query(QStringLiteral("SELECT NMGAJI FROM JENISGAJI_TBL WHERE KDGAJI = ?k"),
                                                    {{QStringLiteral("k"), in.kind}});
        if (!rs.isEmpty()) judul = rs.text(0, QStringLiteral("NMGAJI"));
    }
    g[QStringLiteral("NAMAJUDUL")] = judul;
}

QString bulanGaji(const QDate& d) { return QStringLiteral("BULAN ") + tanggal(d); }

// Decides by the first character of the rank code alone. A code "41" is kept by choices 1, 5 and 7
// and dropped by 2, 3, 4 and 6. An empty code gives a null character that equals no digit, so
// choices 2 to 5 drop it while 6 and 7, which only exclude digits, keep it.
bool keepsGolongan(int golongan, const QString& kdpangkat) {
    const QChar d = kdpangkat.isEmpty() ? QChar() : kdpangkat.at(0);
    switch (golongan) {
    case 1:
        return true;
    case 2:
        return d == QLatin1Char('1');
    case 3:
        return d == QLatin1Char('2');
    case 4:
        return d == QLatin1Char('3');
    case 5:
        return d == QLatin1Char('4');
    case 6:  // the state officials' ranks (5 to 9) stay
        return d != QLatin1Char('3') && d != QLatin1Char('4');
    case 7:
        // Codes starting with 5 to 9 pass here as well, so choices 6 and 7 overlap on them.
        return d != QLatin1Char('1') && d != QLatin1Char('2');
    default:
        return true;
    }
}

void applyGolongan(db::ResultSet& rows, int golongan, const QString& rankColumn) {
    // Choices 0 and 1 keep every row, so the set is left as it is and not rebuilt.
    if (golongan <= 1) return;
    db::ResultSet kept(rows.columns());
    // The new set is built from the columns alone, so their types are copied over separately;
    // without this the filtered set would not carry the types of the fetched one.
    kept.setColumnTypes([&] {
        QVector<int> t;
        for (int c = 0; c < rows.columnCount(); ++c) t << rows.columnType(c);
        return t;
    }());
    for (int r = 0; r < rows.rowCount(); ++r)
        if (keepsGolongan(golongan, rows.text(r, rankColumn))) kept.appendRow(rows.row(r));
    // Replaces the caller's set, so row indexes taken before the call no longer hold.
    rows = std::move(kept);
}

// Needs rows already sorted by KDSATKER, since numbering restarts whenever the code differs from
// that of the row before; a unit split over two places would be numbered twice from 1. Call it
// once per result set: KOTA is extended in place, and a second call would append the date again.
void numberRows(db::ResultSet& rows, const QDate& today) {
    const int cSatker = rows.column(QStringLiteral("KDSATKER"));
    const int cNorut = rows.column(QStringLiteral("NORUT"));
    const int cNohal = rows.column(QStringLiteral("NOHAL"));
    const int cKota = rows.column(QStringLiteral("KOTA"));
    // The work is all or nothing: if one of the four columns is missing, the rows stay untouched.
    if (cSatker < 0 || cNorut < 0 || cNohal < 0 || cKota < 0) return;
    const QString signedOn = ctanggal(today);
    QString unit;
    int counter = 1, page = 1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto& row = rows.row(r);
        const QString u = db::valueText(row[cSatker]);
        // The first row needs its own test, because an empty unit code would equal the initial
        // value of unit.
        if (r == 0 || u != unit) {
            unit = u;
            counter = 1;
            page = 1;
        }
        row[cNorut] = QString::number(counter);
        row[cNohal] = QString::number(page);
        row[cKota] = db::valueText(row[cKota]).trimmed() + QLatin1Char(',') + signedOn;
        // The page moves on after the ninth row has been written. Row 9 still gets page 1, row 10
        // gets page 2, and row 19 is the first on page 3.
        if (counter % 9 == 0) ++page;
        ++counter;
    }
}

// These names are spliced into SQL as column names and also serve as stems for suffixed ones such
// as GAPOKB or GAPOKBARU. A change here therefore alters the statements of all three builders.
const QStringList& amountColumns() {
    static const QStringList cols = {
        "GAPOK",   "TJISTRI", "TJANAK",  "TJTPP",    "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU",  "TJLANGKA", "TJTKD",
        "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM",  "TBULAT",  "KOTOR",   "PIWP",     "PASKES",
        "PPAJAK",  "PBULOG",  "PTAPERUM", "PSEWA",   "PHUTANG", "PKORPRI", "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH"};
    return cols;
}

QStringList kekuranganColumns() {
    // Difference columns that do not follow the pattern of name plus SELISIH. GAPOK becomes
    // GAPOKSELISIH by the default, but PIWP must become PIWPSELISIIH, or the statement would ask
    // for a column the table does not have.
    static const QHash<QString, QString> selisih = {{"TJTPP", "TJTPPSELISELISIH"},
                                                   {"PIWP", "PIWPSELISIIH"},
                                                   {"PASKES", "PASKESSELIH"},
                                                   {"PPAJAK", "PPAJAKSELIH"}};
    QStringList out = {"JISTRIBARU", "JANAKBARU", "KDSTAPEGBAARU", "KDPANGKATBARU"};
    for (const QString& a : amountColumns()) out << a + "BARU";
    out << "JISTRILAMA" << "JANAKLAMA" << "KDSTAPEGLAMA" << "KDPANGKATLAMA";
    // TJISTRI is the one old amount whose column name is cut short, to TJISTRILAM.
    for (const QString& a : amountColumns()) out << (a == "TJISTRI" ? QStringLiteral("TJISTRILAM") : a + "LAMA");
    // TJGURU has new and old columns but neither a difference nor a total, so it is skipped in
    // this loop and the next.
    for (const QString& a : amountColumns())
        if (a != "TJGURU") out << selisih.value(a, a + "SELISIH");
    for (const QString& a : amountColumns())
        if (a != "TJGURU") out << a + "TOTAL";
    return out;
}

namespace {

// The amounts in the order of the salary list, which puts the debt before the rent.
QStringList salaryListAmounts() {
    // A copy is reordered, so amountColumns keeps its own order for the other two lists.
    QStringList cols = amountColumns();
    cols.swapItemsAt(cols.indexOf(QStringLiteral("PSEWA")), cols.indexOf(QStringLiteral("PHUTANG")));
    return cols;
}

// The single quotes belong to the value: both constants are spliced into the statement as SQL
// literals and print as dotted blanks where a signatory's data is missing.
const QString kDots6 = QStringLiteral("'......'");
const QString kDots9 = QStringLiteral("'.........'");

}  // namespace

// Returns a condition that starts with AND, so it must follow an existing WHERE condition. The
// column names are spliced in, while the values go into `p`, which has to be passed with the same
// statement.
QString unitFilter(const SalaryListInputs& in, const QString& skpd, const QString& satker, db::Params& p,
                   const AppState& state) {
    // This limit applies whatever the screen's choice is, so "all SKPDs" means all those listed
    // for the user in USER_AKSES.
    QString sql = QStringLiteral(" AND %1 IN (SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?user)").arg(skpd);
    p.push_back({QStringLiteral("user"), state.muser});
    if (in.optionSkpd == 2) {
        sql += QStringLiteral(" AND %1 = ?skpd").arg(skpd);
        p.push_back({QStringLiteral("skpd"), in.kdskpd.trimmed()});
        // The work-unit range counts only within a chosen SKPD; with all SKPDs it is left out.
        // Both ends are included.
        if (in.optionSatker == 2) {
            sql += QStringLiteral(" AND %1 >= ?awal AND %1 <= ?akhir").arg(satker);
            p.push_back({QStringLiteral("awal"), in.awalSatker.trimmed()});
            p.push_back({QStringLiteral("akhir"), in.akhirSatker.trimmed()});
        }
    }
    return sql;
}

namespace {

// A scalar subquery for use as a column. LIMIT 1 keeps it to one value when PEMDA holds several
// rows, and the lowest PEMDAKEY wins.
QString pemdaName() { return QStringLiteral("(SELECT P.KODE_PEMDA FROM PEMDA P ORDER BY P.PEMDAKEY LIMIT 1)"); }

// Work-unit codes among the listed rows that SATKER_TBL does not hold.
QStringList unknownUnitsOf(AppState& state, const db::ResultSet& rows) {
    QSet<QString> codes;
    for (int r = 0; r < rows.rowCount(); ++r) codes.insert(rows.text(r, QStringLiteral("KDSATKER")));
    if (codes.isEmpty()) return {};
    const db::ResultSet known = state.conn().query(QStringLiteral("SELECT KDSATKER FROM SATKER_TBL"));
    // Starts from the listed codes and strikes out the known ones; removing a code that is not in
    // the set does nothing, so what remains is unknown.
    for (int r = 0; r < known.rowCount(); ++r) codes.remove(known.text(r, QStringLiteral("KDSATKER")));
    QStringList out = codes.values();
    // A set has no fixed order, so the codes are sorted to give the same message each time.
    out.sort();
    return out;
}

// Runs the list's statement and applies the grade-group choice to its rows.
void fetch(AppState& state, SalaryList& list, const QString& sql, const db::Params& p, int golongan,
           const QString& rankColumn) {
    db::ExecResult st;
    list.rows = state.conn().query(sql, p, &st);
    // A failure is recorded and not raised, and the builder carries on with whatever rows came
    // back. Callers must look at `failed` before they take an empty set for "no data".
    if (!st.ok) {
        list.failed = true;
        list.error = st.error;
    }
    applyGolongan(list.rows, golongan, rankColumn);
}

// A line's title column as the list prints it beside the name: empty when
// the stored name holds the title already (the monthly run writes
// "T1, NAME ,T2" with the titles "T1," and ",T2"), so each title prints once.
QString titleOnce(const QString& column, bool front) {
    const QString t = QStringLiteral("TRIM(IFNULL(F.%1, ''))").arg(column);
    // With the title "T1," and the name "T1, NAME ,T2", the first three characters of the name
    // equal the title, so the column comes out empty. CHAR_LENGTH counts characters, not bytes,
    // which matches how LEFT and RIGHT cut.
    const QString part = front ? QStringLiteral("LEFT(TRIM(F.NAMA), CHAR_LENGTH(%1))").arg(t)
                               : QStringLiteral("RIGHT(TRIM(F.NAMA), CHAR_LENGTH(%1))").arg(t);
    return QStringLiteral("CASE WHEN %1 <> '' AND %2 = %1 THEN '' ELSE F.%3 END").arg(t, part, column);
}

}  // namespace

SalaryList buildSplgaji(AppState& state, const SalaryListInputs& in, const QDate& today) {
    SalaryList list;
    list.cursor = QStringLiteral("SPLGAJI");
    list.layout = in.ejectPerGolongan ? QStringLiteral("daftargajic") : QStringLiteral("daftargajib");
    const int kind = in.kind;
    // Kinds 1 and 7 carry the employee's titles and three title lines per signatory. Kinds 2, 3
    // and 6 get empty titles and a single line.
    const bool withTitles = kind == GajiInduk || kind == GajiTerusan;
    // Kinds 1, 2 and 7 take "K" from the marital status code; kinds 3 and 6 take it from the
    // counted dependants. With JISTRI 0 and JANAK 2 a kind 3 line shows "K", while a kind 1 line
    // with a status other than 2 shows "TK".
    const bool marriedByStatus = kind == GajiInduk || kind == GajiSusulan || kind == GajiTerusan;
    auto title = [&](const QString& col) {
        return withTitles ? QStringLiteral("S.%1").arg(col) : QStringLiteral("IFNULL(S.%1, %2)").arg(col, kDots6);
    };
    // NORUT and NOHAL are selected empty only so that the columns exist for numberRows to fill.
    // JIWA counts the employee too: one spouse and two children give 1 + 1 + 2 = 4.
    QString sql = QStringLiteral(
        "SELECT LEFT(F.KDPANGKAT, 1) AS TGOLONGAN, F.NPWP, '' AS NORUT, '' AS NOHAL, F.MASKER, F.TGLGAJI, F.KDJNSTRANS, "
        "F.KDSKPD, F.KDSATKER, F.NIP, %1 AS GLRDEPAN, F.NAMA, %2 AS GLRBELAKANG, F.TGLLHR, "
        "CASE WHEN F.KDSTAPEG = 3 THEN 'CPNS' ELSE 'PNS' END AS CKDSTAPEG, F.KDPANGKAT, "
        "CASE WHEN %3 THEN 'K' ELSE 'TK' END AS CKDSTAWIN, F.JISTRI, F.JANAK, "
        "CAST(1 + IFNULL(F.JISTRI, 0) + IFNULL(F.JANAK, 0) AS CHAR) AS JIWA, IFNULL(F.NOREK, ' ') AS NOREK, ")
                      .arg(withTitles ? titleOnce(QStringLiteral("GLRDEPAN"), true) : QStringLiteral("''"),
                           withTitles ? titleOnce(QStringLiteral("GLRBELAKANG"), false) : QStringLiteral("''"),
                           marriedByStatus ? QStringLiteral("F.KDSTAWIN = 2")
                                           : QStringLiteral("IFNULL(F.JISTRI, 0) + IFNULL(F.JANAK, 0) <> 0"));
    for (const QString& a : salaryListAmounts()) sql += QStringLiteral("F.%1, ").arg(a);
    // A unit missing from SATKER_TBL yields nulls through the left join, and these fallbacks turn
    // them into dots. numberRows later adds the signing date to KOTA, so such a line reads
    // "........." followed by a comma and the date.
    sql += QStringLiteral(
               "F.CATATAN, S.NMSATKER, IFNULL(S.NMKEPALA, %1) AS NMKEPALA, IFNULL(S.NIPKEPALA, %2) AS NIPKEPALA, "
               "IFNULL(S.KOTA, %2) AS KOTA, %3 AS NAMAPEMDA, "
               "IFNULL(S.NMBENDAHARA, %1) AS NMBENDAHARA, IFNULL(S.NIPBENDAHARA, %2) AS NIPBENDAHARA, "
               "IFNULL(S.NMPEMBUATDAFTAR, %1) AS NMPEMBUATDAFTAR, IFNULL(S.NIPPEMBUATDAFTAR, %2) AS NIPPEMBUATDAFTAR, ")
               .arg(kDots6, kDots9, pemdaName());
    const QString blanks = QStringLiteral("REPEAT(' ', 50)");
    if (withTitles) {
        sql += QStringLiteral("%1 AS KIRI1, %2 AS KIRI2, %2 AS KIRI3, %3 AS TENGAH1, %2 AS TENGAH2, %2 AS TENGAH3, "
                              "%4 AS KANAN1, %2 AS KANAN2, %2 AS KANAN3 ")
                   .arg(title("JAB_KEPALA"), blanks, title("JAB_BENDAHARA"), title("JAB_PEMBUATDAFTAR"));
    } else {
        // KIRI2, KIRI3 and their counterparts do not exist in this result set, so a layout used
        // for these kinds cannot rely on them.
        sql += QStringLiteral("%1 AS KIRI1, %2 AS TENGAH1, %3 AS KANAN1 ")
                   .arg(title("JAB_KEPALA"), title("JAB_BENDAHARA"), title("JAB_PEMBUATDAFTAR"));
    }
    // Lines whose work unit is not in SATKER_TBL are listed all the same.
    sql += QStringLiteral("FROM FGAJI F LEFT JOIN SATKER_TBL S ON S.KDSATKER = F.KDSATKER "
                          "WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind");
    db::Params p{{QStringLiteral("tgl"), runDate(in)}, {QStringLiteral("kind"), kind}};
    sql += unitFilter(in, QStringLiteral("F.KDSKPD"), QStringLiteral("F.KDSATKER"), p, state);
    // KDSATKER has to stay the first sort key, because numberRows restarts its count at each
    // change of unit. NIP comes last and settles ties.
    sql += QStringLiteral(" ORDER BY F.KDSATKER, F.KDPANGKAT DESC, F.TJESELON DESC, F.TJFUNGSI DESC, F.MASKER DESC, F.NIP");
    fetch(state, list, sql, p, in.golongan, QStringLiteral("KDPANGKAT"));
    // Numbering comes after the grade-group filter inside fetch, so the numbers run without gaps
    // over the rows that are really listed.
    numberRows(list.rows, today);
    return list;
}

// Starts from the posted kind 5 line (F) and joins to it the newest new-pay row (B) and the newest
// old-pay row (L) of the same employee and payment date. The employee master and both pay tables
// are inner joins, so a line needs a row in each to be listed; SKPD and work unit are left joins
// and may be missing.
SalaryList buildRapel(AppState& state, const SalaryListInputs& in) {
    SalaryList list;
    list.cursor = QStringLiteral("SPLGAJI");
    list.layout = QStringLiteral("daftargajiRPL");
    QString sql = QStringLiteral(
        "SELECT F.TGLGAJI, F.NIP, LEFT(F.KDPANGKAT, 1) AS TGOLONGAN, F.KDJNSTRANS, F.NAMA, F.GLRDEPAN, F.GLRBELAKANG, "
        "F.KDJENKEL, F.TGLLHR, F.KDSTAWIN, "
        "CASE WHEN IFNULL(F.JISTRI, 0) + IFNULL(F.JANAK, 0) <> 0 THEN 'K' ELSE 'TK' END AS CKDSTAWIN, F.JISTRI, F.JANAK, "
        "CASE WHEN F.KDSTAPEG = 3 THEN 'CPNS' ELSE 'PNS' END AS CKDSTAPEG, F.TMTSTOP, F.KDPANGKAT, F.MASKER, F.PRSNGAPOK, ");
    for (const QString& a : amountColumns()) sql += QStringLiteral("F.%1, ").arg(a);
    for (const QString& a : amountColumns()) sql += QStringLiteral("B.%1 AS %1B, ").arg(a);
    for (const QString& a : amountColumns()) sql += QStringLiteral("L.%1 AS %1L, ").arg(a);
    // Each amount thus appears four times: GAPOK as posted, GAPOKB new, GAPOKL old and GAPOKS as
    // new minus old, with null taken as 0. New 2500000 and old 2300000 give 200000. This is the
    // difference of the two newest rows, not a sum over the months.
    for (const QString& a : amountColumns())
        sql += QStringLiteral("CAST(IFNULL(B.%1, 0) - IFNULL(L.%1, 0) AS CHAR) AS %1S, ").arg(a);
    // Correlates a subquery with the posted line. It is used against both FGAJI_BARU and
    // FGAJI_LAMA, so each subquery must name its table X.
    const QString sameCase = QStringLiteral("X.NIP = F.NIP AND X.TGLBAYAR = F.TGLGAJI AND X.KDJNSTRANS = 5");
    // The period comes from the new-pay rows: for January, February and March tglawal is January,
    // tglakhir March and jmlbulan 3. The MAX subqueries in the joins hold B and L to their newest
    // date; without them a line would repeat for each month.
    sql += QStringLiteral(
               "(SELECT MIN(X.TGLGAJI) FROM FGAJI_BARU X WHERE %1) AS tglawal, B.TGLGAJI AS tglakhir, "
               "(SELECT CAST(COUNT(*) AS CHAR) FROM FGAJI_BARU X WHERE %1) AS jmlbulan, "
               "F.NODOSIR, F.KDSSBP, F.KDSKPD, F.KDSATKER, F.NPWP, F.NIPLAMA, F.KDHITUNG, F.KODEBYR, F.NOREK, F.CATATAN, "
               "F.NU, F.HAL, K.NMSKPD AS nmskpd, S.NMSATKER AS nmsatker, S.JAB_KEPALA, S.NMKEPALA, S.NIPKEPALA, "
               "S.JAB_BENDAHARA, S.NMBENDAHARA, S.NIPBENDAHARA, S.JAB_PEMBUATDAFTAR, S.NMPEMBUATDAFTAR, "
               "S.NIPPEMBUATDAFTAR, S.JAB_KEPALA AS KIRI1, S.JAB_BENDAHARA AS TENGAH1, S.JAB_PEMBUATDAFTAR AS KANAN1, "
               "REPEAT(' ', 50) AS KIRI2, REPEAT(' ', 50) AS KIRI3, REPEAT(' ', 50) AS TENGAH2, "
               "REPEAT(' ', 50) AS TENGAH3, REPEAT(' ', 50) AS KANAN2, REPEAT(' ', 50) AS KANAN3, S.KOTA, "
               "%2 AS namapemda "
               "FROM FGAJI F "
               "JOIN MSTPEGAWAI M ON M.NIP = F.NIP "
               "LEFT JOIN SKPD_TBL K ON K.KDSKPD = F.KDSKPD "
               "LEFT JOIN SATKER_TBL S ON S.KDSATKER = F.KDSATKER "
               "JOIN FGAJI_BARU B ON B.NIP = F.NIP AND B.TGLBAYAR = F.TGLGAJI AND B.KDJNSTRANS = 5 "
               "AND B.TGLGAJI = (SELECT MAX(X.TGLGAJI) FROM FGAJI_BARU X WHERE %1) "
               "JOIN FGAJI_LAMA L ON L.NIP = F.NIP AND L.TGLBAYAR = F.TGLGAJI AND L.KDJNSTRANS = 5 "
               "AND L.TGLGAJI = (SELECT MAX(X.TGLGAJI) FROM FGAJI_LAMA X WHERE %1) "
               "WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = 5")
               .arg(sameCase, pemdaName());
    db::Params p{{QStringLiteral("tgl"), in.plannedDate}};
    sql += unitFilter(in, QStringLiteral("F.KDSKPD"), QStringLiteral("F.KDSATKER"), p, state);
    // Ordered by the work unit the list groups by, the posted line's: an
    // employee who moved since keeps to the unit he was paid under, so each
    // unit prints once and its totals are those of the recap.
    sql += QStringLiteral(" ORDER BY F.KDSATKER, M.KDPANGKAT DESC, M.TJESELON DESC, M.TJFUNGSI DESC, M.MASKER DESC, M.NIP");
    // The filter reads the posted line's rank, although the sort above uses the rank in the
    // employee master. numberRows is not called, and this list has no NORUT or NOHAL column.
    fetch(state, list, sql, p, in.golongan, QStringLiteral("KDPANGKAT"));
    return list;
}

// Lists the stored shortfall rows, several per employee where there are several segments. Unlike
// the other two builders it takes SKPD and work unit from the employee master, so both the unit
// filter and the grouping follow the employee's present unit.
SalaryList buildKekurangan(AppState& state, const SalaryListInputs& in) {
    SalaryList list;
    list.cursor = QStringLiteral("SPL");
    list.layout = QStringLiteral("gajikekurangan");
    list.pemda = state.conn().query(QStringLiteral("SELECT * FROM PEMDA ORDER BY PEMDAKEY"));
    QString sql = QStringLiteral("SELECT M.KDSATKER, M.NIP, M.NAMA, M.GLRDEPAN, M.GLRBELAKANG, M.TGLLHR, K.TGLGAJI, "
                                 "S.NMSATKER AS XSATKER, ");
    for (const QString& c : kekuranganColumns()) sql += QStringLiteral("K.%1, ").arg(c);
    // MASKERBARU and MASKERLAMA are empty placeholders here; the loop at the end of this method
    // sets them by name.
    sql += QStringLiteral(
        "K.TGLAKHIR AS tglakhir, K.NORUT, S.NMKEPALA, S.NIPKEPALA, S.NMBENDAHARA, S.NIPBENDAHARA, S.NMPEMBUATDAFTAR, "
        "S.NIPPEMBUATDAFTAR, S.KOTA, S.JAB_KEPALA, S.JAB_BENDAHARA, S.JAB_PEMBUATDAFTAR, '' AS MASKERBARU, "
        "'' AS MASKERLAMA "
        "FROM FGAJI_KEKURANGAN K JOIN MSTPEGAWAI M ON M.NIP = K.NIP "
        "LEFT JOIN SATKER_TBL S ON S.KDSATKER = M.KDSATKER "
        "WHERE K.TGLBAYAR = ?tgl AND K.KDJNSTRANS = 4");
    db::Params p{{QStringLiteral("tgl"), in.plannedDate}};
    sql += unitFilter(in, QStringLiteral("M.KDSKPD"), QStringLiteral("M.KDSATKER"), p, state);
    sql += QStringLiteral(" ORDER BY M.KDSATKER, M.NIP, K.TGLGAJI, K.TGLAKHIR");
    // The new rank is the one the shortfall is paid by.
    fetch(state, list, sql, p, in.golongan, QStringLiteral("KDPANGKATBARU"));

    // Years of service of the new and the old computation, per employee.
    auto maskerOf = [&](const QString& table) {
        QHash<QString, QString> m;
        const db::ResultSet rs = state.conn().query(
            QStringLiteral("SELECT NIP, MAX(MASKER) AS MK FROM %1 WHERE TGLBAYAR = ?tgl AND KDJNSTRANS = 4 GROUP BY NIP")
                .arg(table),
            {{QStringLiteral("tgl"), in.plannedDate}});
        for (int r = 0; r < rs.rowCount(); ++r)
            m.insert(rs.text(r, QStringLiteral("NIP")), QString::number(rs.integer(r, QStringLiteral("MK"))));
        return m;
    };
    const QHash<QString, QString> baru = maskerOf(QStringLiteral("FGAJI_BARU"));
    const QHash<QString, QString> lama = maskerOf(QStringLiteral("FGAJI_LAMA"));
    for (int r = 0; r < list.rows.rowCount(); ++r) {
        const QString nip = list.rows.text(r, QStringLiteral("NIP"));
        // An employee without a row in the table concerned gets "0", so the placeholder does not
        // stay empty.
        list.rows.setValue(r, QStringLiteral("MASKERBARU"), baru.value(nip, QStringLiteral("0")));
        list.rows.setValue(r, QStringLiteral("MASKERLAMA"), lama.value(nip, QStringLiteral("0")));
    }
    return list;
}

std::optional<SalaryList> buildSalaryList(AppState& state, const SalaryListInputs& in, const QDate& today) {
    std::optional<SalaryList> list;
    switch (in.kind) {
    case GajiInduk:
    case GajiSusulan:
    case Gaji13:
    case UangDuka:
    case GajiTerusan:
        // Shared result sets are closed before the new one is built, so this must stay ahead of
        // the builder and the cursor assignment below.
        state.releaseAll();
        list = buildSplgaji(state, in, today);
        break;
    case Rapel:
        state.releaseAll();
        list = buildRapel(state, in);
        break;
    case Kekurangan:
        list = buildKekurangan(state, in);
        // PMD is stored for this kind alone, as the other builders leave `pemda` empty and select
        // the value as a column of each row.
        state.cursors[QStringLiteral("PMD")] = list->pemda;
        break;
    default:
        // Returns before any cursor is touched, so an unknown kind leaves the shared results as
        // they were.
        return std::nullopt;
    }
    list->unknownUnits = unknownUnitsOf(state, list->rows);
    // The rows stay in the returned list as well, because cetak still tests and prints them from
    // there. A failed list is stored too, so the cursor's presence does not prove success.
    state.cursors[list->cursor] = list->rows;
    return list;
}

report::OutputPlan outputPlan(const SalaryListInputs& in) {
    report::OutputPlan p;
    // The page range is set before the target is chosen, so it applies to previews as well as to
    // the printer.
    if (in.optionHal == 2) {
        p.firstPage = in.hal1;
        p.lastPage = in.hal2;
    }
    const bool toPrinter = in.pilCetak == 2;
    // No page setup before a preview: the list's layout fixes its page (folio
    // landscape) and the preview showed it whatever was chosen there; the
    // paper is chosen in the print dialog of the preview's "Print".
    if (!toPrinter) {
        p.target = report::OutputPlan::Target::Preview;
        p.pageSetup = false;
        p.printDialog = false;
        return p;
    }
    switch (in.kind) {
    case GajiInduk:
    case GajiTerusan:
        p.target = report::OutputPlan::Target::Printer;
        p.pageSetup = false;
        p.printDialog = true;
        break;
    case Gaji13:
        p.pageSetup = true;
        p.printDialog = true;
        // A page range for kind 3 goes to the preview even when the printer was chosen; the full
        // list goes straight to the printer.
        p.target = in.optionHal == 2 ? report::OutputPlan::Target::Preview : report::OutputPlan::Target::Printer;
        break;
    case UangDuka:
        p.pageSetup = false;
        p.printDialog = true;
        // Kind 6 is shown in the preview even when the printer was chosen.
        p.target = report::OutputPlan::Target::Preview;
        break;
    default:  // 2, 4, 5
        p.pageSetup = true;
        p.printDialog = true;
        p.target = report::OutputPlan::Target::Printer;
        break;
    }
    // Overrides the cases above: kind 3 with a page range asks for page setup there and loses it
    // here, but keeps its print dialog.
    if (p.target == report::OutputPlan::Target::Preview) p.pageSetup = false;
    return p;
}

report::Variables layoutVariables(const AppState& state) {
    using report::Value;
    report::Variables v;
    // The globals go in first, so that the typed state fields below win over a global of the same
    // name.
    for (const auto& [name, value] : state.globals) v[name] = Value::fromVariant(value);
    v[QStringLiteral("MTGLGAJI")] = Value::fromDate(state.MTGLGAJI);
    v[QStringLiteral("MTGLRENCANA")] = Value::fromDate(state.MTGLRENCANA);
    v[QStringLiteral("MKDJNSTRANS")] = Value::number(static_cast<int64_t>(state.MKDJNSTRANS));
    v[QStringLiteral("MKDSKPD")] = Value::text(state.MKDSKPD);
    v[QStringLiteral("MNMSKPD")] = Value::text(state.MNMSKPD);
    v[QStringLiteral("MNAMAPEMDA")] = Value::text(state.mnamapemda);
    v[QStringLiteral("MKOTA")] = Value::text(state.mkota);
    v[QStringLiteral("MPROPINSI")] = Value::text(state.mpropinsi);
    return v;
}

CetakOutcome cetak(AppState& state, const SalaryListInputs& in, QWidget* parent, const QDate& today) {
    CetakOutcome out;
    const QString info = QStringLiteral("INFO");
    // Shows the message and returns a copy of the outcome as it stands. A stop after the build
    // therefore still hands the list to the caller.
    auto stop = [&](const QString& msg) {
        out.stoppedAt = msg;
        state.dialogs->message(parent, msg, info, ui::Icon::Information);
        return out;
    };
    publishInputs(state, in);
    if (const QString msg = checkInputs(in); !msg.isEmpty()) return stop(msg);
    const QDate date = runDate(in);
    // Set only once the checks have passed, and before layoutVariables reads it for the layout.
    state.MTGLGAJI = date;
    state.globals[gv::BULANGAJI] = date.isValid() ? bulanGaji(date) : QString();
    if (in.kind == Kekurangan)
        state.dialogs->message(parent, QStringLiteral("GUNAKAN KERTAS UKURAN A4 Landscape "), info, ui::Icon::Information);
    out.list = buildSalaryList(state, in, today);
    // A kind outside 1 to 7 ends quietly: no message box, `stoppedAt` empty and no list, so
    // callers must test `list` to notice it.
    if (!out.list) return out;
    const SalaryList& list = *out.list;
    // Comes before the test for rows, so that a failed statement is reported with its error and
    // not as missing data.
    if (list.failed) return stop(QStringLiteral("DATA GAJI GAGAL DIAMBIL: %1").arg(list.error));
    // Tested after the grade-group choice: a choice without rows is told, not printed empty.
    if (list.rows.isEmpty()) return stop(QStringLiteral("DATA GAJI TIDAK ADA"));
    // A warning only: the action goes on and these lines are printed.
    if (!list.unknownUnits.isEmpty())
        state.dialogs->message(parent,
                               QStringLiteral("SATKER %1 TIDAK ADA DI TABEL SATKER.\nGAJINYA TETAP DICETAK DAN DIJUMLAHKAN, "
                                              "LENGKAPI DATA SATKER UNTUK NAMA DAN PENANDATANGANNYA.")
                                   .arg(list.unknownUnits.join(QStringLiteral(", "))),
                               info, ui::Icon::Warning);
    // Must follow publishInputs and the date assignments above, since it takes a snapshot of the
    // state.
    report::Variables vars = layoutVariables(state);
    // Only the shortfall list fills `pemda`; its rows lack a NAMAPEMDA column, so the value is
    // passed as a variable, taken from the lowest PEMDAKEY.
    if (!list.pemda.isEmpty())
        vars[QStringLiteral("NAMAPEMDA")] = report::Value::text(list.pemda.text(0, QStringLiteral("KODE_PEMDA")));
    out.run = printLayout(state, list.layout, list.rows, vars, outputPlan(in), QStringLiteral("MENYUSUN DAFTAR GAJI"), parent);
    return out;
}

}  // namespace vendaro::printing
