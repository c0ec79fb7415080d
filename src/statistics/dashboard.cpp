/*
 * Turns a report choice and a half-year into one grouped query over FGAJI, then reshapes the
 * result into two row sets of equal layout. A statistic's position in the list picks its SQL here,
 * and its series names must match the aliases that SQL gives its columns. The table set keeps full
 * amounts, while the chart set holds pay in whole millions. Nothing is kept between calls except
 * the constant lists, so each draw reads the database again.
 */
#include "statistics/dashboard.h"

namespace vendaro::statistics {

// The order is a contract: position 0 to 8 is the case number in statisticSql. Headers follow the
// query's columns as draw lays them out, so a column added there needs a header here. Totals such
// as jumpeg beside gol1 to gol4 have a header but are left out of series, which keeps them off the
// chart.
const std::vector<Statistic>& statistics() {
    static const std::vector<Statistic> s = {
        {"Pertumbuhan Jumlah Pegawai", "Pertumbuhan Jumlah Pegawai", 13, {"Periode", "Bulan", "Jumlah"}, {"jumpeg"}, {"Pegawai"}, true, false},
        {"Jumlah Pegawai Menurut Golongan", "Jumlah Pegawai menurut Golongan", 8,
         {"Periode", "Bulan", "Gol.I", "GOl.II", "GOl.III", "Gol.IV", "Jumlah"}, {"gol1", "gol2", "gol3", "gol4"},
         {"GOL.I", "GOL.II", "GOL.III", "GOL.IV"}, true, false},
        {"Jumlah Pegawai Menurut Eselon", "Jumlah Pegawai Menurut Eselon", 8,
         {"Periode", "Bulan", "Ese.1", "Ese.2", "Ese.3", "Ese.4", "Ese.5", "Jumlah"}, {"gol1", "gol2", "gol3", "gol4", "gol5"},
         {"Eselon.1", "Eselon.2", "Eselon.3", "Eselon.4", "Eselon.5"}, true, false},
        {"Jumlah Pegawai Menurut Jabatan", "Jumlah Pegawai Menurut Jabatan", 8, {"Periode", "Bulan", "Staff", "Struktural", "Fungsional", "Jumlah"},
         {"staff", "struktural", "fungsional"}, {"Staff", "Struktural", "Fungsional"}, true, false},
        {"Jumlah CPNS / PNS", "Jumlah Pegawai CPNS dan PNS", 8, {"Periode", "Bulan", "CPNS", "PNS", "JUMLAH"}, {"cpns", "pns"},
         {"CPNS", "P N S"}, false, false},
        {"Jumlah Tenaga Guru", "Jumlah Tenaga Guru/Pendidikan", 7, {"Periode", "Bulan", "Guru"}, {"jumpeg"}, {"Guru"}, false, false},
        {"Jumlah Tenaga Kesehatan", "Jumlah Tenaga Kesehatan", 8, {"Periode", "Bulan", "Dokter", "Perawat", "Bidan", "Lainnya", "Jumlah"},
         {"DOKTER", "PERAWAT", "BIDAN", "LAINNYA"}, {"Dokter", "Perawat", "Bidan", "lainnya"}, false, false},
        {"Pembayaran Gaji Pegawai", "Pembayaran Gaji Pegawai", 7, {"Periode", "Bulan", "Jumlah"}, {"bersih"}, {"Pegawai"}, true, true},
        {"Total Gaji Pegawai Per Golongan", "Pembayaran Gaji Pegawai Per Golongan", 8,
         {"Periode", "Bulan", "GOl.1", "GOl.2", "GOl.3", "GOl.4", "JUMLAH"}, {"gol1", "gol2", "gol3", "gol4"},
         {"Gol.1", "Gol.2", "Gol.3", "Gol.4"}, true, true},
    };
    return s;
}

// An entry's place plus one is its chart type, so reordering the texts would change what each
// choice draws.
const QStringList& chartTypes() {
    static const QStringList t = {"1 = Grafik Pie",          "2 = Grafik Lingkaran",          "3 = Unspec",
                                  "4 = Grafik Titik",        "5 = Grafik Pita",               "6 = Grafik Area",
                                  "7 = Grafik Batang",       "8 = Grafik Multi Batang",       "9 = Stacked Bars",
                                  "10 = Stacked Area",       "11 = Grafik Batang 3D",         "12 = Grafik Batang Horizontal",
                                  "13 = Grafik Multi Horiz Batang", "14 = Horiz Stacked Bar"};
    return t;
}

// Types other than 3 pass through unchanged, so 3 and 5 give the same picture.
int drawnType(int type) { return type == 3 ? 5 : type; }

// Six entries: a date in 2010 gives 2010, 2009, 2008, 2007, 2006, 2005.
QStringList yearList(const QDate& today) {
    QStringList y;
    for (int i = 0; i <= 5; ++i) y << QString::number(today.year() - i);
    return y;
}

QString subtitle(int semester, int year) { return QStringLiteral("Semester %1 tahun %2").arg(semester).arg(year); }

QString monthLabel(const QDate& d) {
    static const char* const m[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nop", "Des"};
    // An invalid date has month 0, which would index before the array, so it yields an empty label
    // instead.
    if (!d.isValid()) return {};
    // The year is padded to two digits: 2005 % 100 is 5 and becomes "05".
    return QString::fromLatin1(m[d.month() - 1]) + QStringLiteral(" ,") + QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'));
}

// The year is tested first, so when both choices are absent only the year's message appears.
QString drawRefusal(bool yearChosen, bool semesterChosen) {
    if (!yearChosen) return QStringLiteral("Tahun Belum di Pilih !!");
    if (!semesterChosen) return QStringLiteral("Semester Belum di Pilih !!");
    return {};
}

namespace {

// The fragment starts with a comma and must therefore follow a first select column. Rows failing
// the condition add 0, so the sum is a count.
QString countIf(const QString& cond, const QString& name) { return QStringLiteral(", SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS %2").arg(cond, name); }
// A missing BERSIH counts as 0.
QString sumIf(const QString& cond, const QString& name) {
    return QStringLiteral(", SUM(CASE WHEN %1 THEN IFNULL(g.BERSIH, 0) ELSE 0 END) AS %2").arg(cond, name);
}

// The position row of a line: the latest dated row of its code not after the salary date.
const char* const kJabatanJoin =
    " JOIN JABATAN_TBL j ON j.KDJABATAN = g.KDFUNGSI AND j.TMTJABATAN = (SELECT MAX(j2.TMTJABATAN) FROM JABATAN_TBL j2 "
    "WHERE j2.KDJABATAN = g.KDFUNGSI AND j2.TMTJABATAN <= g.TGLGAJI)";

// Every query names its date column tglgaji and binds ?tahun, ?b1 and ?b2, which draw supplies.
// The column order chosen here is the order the table shows.
QString statisticSql(int s) {
    // Head counts take KDJNSTRANS 1 only and group by the salary date itself, so two dates within
    // one month give two rows.
    const QString monthly = QStringLiteral(
        " WHERE YEAR(g.TGLGAJI) = ?tahun AND MONTH(g.TGLGAJI) BETWEEN ?b1 AND ?b2 AND g.KDJNSTRANS = 1 GROUP BY g.TGLGAJI ORDER BY g.TGLGAJI");
    // Pay has no KDJNSTRANS condition and groups by month, adding up all kinds of run in that
    // month.
    const QString anyKind =
        QStringLiteral(" WHERE YEAR(g.TGLGAJI) = ?tahun AND MONTH(g.TGLGAJI) BETWEEN ?b1 AND ?b2 GROUP BY MONTH(g.TGLGAJI) ORDER BY MONTH(g.TGLGAJI)");
    const QString head = QStringLiteral("SELECT g.TGLGAJI AS tglgaji");
    // The first character of KDPANGKAT decides the group; a NULL becomes an empty string and falls
    // in none of the four.
    auto gol = [](int n) { return QStringLiteral("LEFT(IFNULL(g.KDPANGKAT, ''), 1) = '%1'").arg(n); };
    QString cols;
    switch (s) {
        case 0: return head + QStringLiteral(", COUNT(*) AS jumpeg FROM FGAJI g") + monthly;
        case 1:
            for (int i = 1; i <= 4; ++i) cols += countIf(gol(i), QStringLiteral("gol%1").arg(i));
            return head + cols + QStringLiteral(", COUNT(*) AS jumpeg FROM FGAJI g") + monthly;
        case 2:
            for (int i = 1; i <= 5; ++i) cols += countIf(QStringLiteral("LEFT(IFNULL(g.KDESELON, ''), 1) = '%1'").arg(i), QStringLiteral("gol%1").arg(i));
            // The extra condition is put in by replacing text, so it lands before GROUP BY. The
            // search string must stay identical to the one in monthly; otherwise nothing is
            // replaced and the filter silently disappears. A NULL code is not '00', so such a row
            // counts in jumpeg but in no gol column.
            return head + cols + QStringLiteral(", COUNT(*) AS jumpeg FROM FGAJI g") +
                   QString(monthly).replace(QStringLiteral(" AND g.KDJNSTRANS = 1"), QStringLiteral(" AND g.KDJNSTRANS = 1 AND IFNULL(g.KDESELON, '') <> '00'"));
        case 3:
            // A row with both a KDESELON other than '00' and a KDFUNGSI other than '00000' matches
            // none of the three and shows up only in jumpeg.
            cols = countIf(QStringLiteral("IFNULL(g.KDESELON, '') = '00' AND IFNULL(g.KDFUNGSI, '') = '00000'"), QStringLiteral("staff")) +
                   countIf(QStringLiteral("IFNULL(g.KDESELON, '') <> '00' AND IFNULL(g.KDFUNGSI, '') = '00000'"), QStringLiteral("struktural")) +
                   countIf(QStringLiteral("IFNULL(g.KDESELON, '') = '00' AND IFNULL(g.KDFUNGSI, '') <> '00000'"), QStringLiteral("fungsional"));
            return head + cols + QStringLiteral(", COUNT(*) AS jumpeg FROM FGAJI g") + monthly;
        case 4:
            // NULL is read as 0 and lands in pns, so the two columns add up to jumpeg.
            cols = countIf(QStringLiteral("g.KDSTAPEG = 3"), QStringLiteral("cpns")) + countIf(QStringLiteral("IFNULL(g.KDSTAPEG, 0) <> 3"), QStringLiteral("pns"));
            return head + cols + QStringLiteral(", COUNT(*) AS jumpeg FROM FGAJI g") + monthly;
        case 5:
            // The join also drops lines without a matching position row dated on or before the
            // salary date.
            return head + QStringLiteral(", COUNT(*) AS jumpeg FROM FGAJI g") + QLatin1String(kJabatanJoin) +
                   QString(monthly).replace(QStringLiteral(" AND g.KDJNSTRANS = 1"), QStringLiteral(" AND g.KDJNSTRANS = 1 AND j.KDFUNGSI = 19"));
        case 6: {
            const QString n = QStringLiteral("UPPER(IFNULL(j.NMJABATAN, ''))");
            // The name tests are independent, so a name containing two of the words counts in both
            // columns. LAINNYA takes only names with none of them.
            cols = countIf(n + QStringLiteral(" LIKE '%DOKTER%'"), QStringLiteral("DOKTER")) + countIf(n + QStringLiteral(" LIKE '%PERAWAT%'"), QStringLiteral("PERAWAT")) +
                   countIf(n + QStringLiteral(" LIKE '%BIDAN%'"), QStringLiteral("BIDAN")) +
                   countIf(QStringLiteral("NOT (%1 LIKE '%DOKTER%' OR %1 LIKE '%PERAWAT%' OR %1 LIKE '%BIDAN%')").arg(n), QStringLiteral("LAINNYA"));
            return head + cols + QStringLiteral(", COUNT(*) AS JUMPEG FROM FGAJI g") + QLatin1String(kJabatanJoin) +
                   QString(monthly).replace(QStringLiteral(" AND g.KDJNSTRANS = 1"), QStringLiteral(" AND g.KDJNSTRANS = 1 AND j.KDFUNGSI = 4"));
        }
        // Grouping by month leaves no single date, so the earliest one in the month stands for it
        // and supplies the month label.
        case 7: return QStringLiteral("SELECT MONTH(g.TGLGAJI) AS periode, MIN(g.TGLGAJI) AS tglgaji, SUM(IFNULL(g.BERSIH, 0)) AS bersih FROM FGAJI g") + anyKind;
        case 8:
            for (int i = 1; i <= 4; ++i) cols += sumIf(gol(i), QStringLiteral("gol%1").arg(i));
            return QStringLiteral("SELECT MONTH(g.TGLGAJI) AS periode, MIN(g.TGLGAJI) AS tglgaji") + cols +
                   QStringLiteral(", SUM(IFNULL(g.BERSIH, 0)) AS bersih FROM FGAJI g") + anyKind;
        default: return {};
    }
}

}  // namespace

// An unknown statistic gives an empty result with no error text. A failed query gives only the
// error, so the caller can tell it from a half-year without rows.
Drawn draw(db::Connection& c, int statistic, int year, int semester) {
    Drawn d;
    if (statistic < 0 || statistic >= int(statistics().size())) return d;
    const Statistic& s = statistics()[size_t(statistic)];
    // Semester 1 covers months 1 to 6; any other value reads months 7 to 12.
    const int b1 = semester == 1 ? 1 : 7, b2 = semester == 1 ? 6 : 12;
    db::ExecResult st;
    const db::ResultSet rs = c.query(statisticSql(statistic),
                                     {{QStringLiteral("tahun"), year}, {QStringLiteral("b1"), b1}, {QStringLiteral("b2"), b2}}, &st);
    if (!st.ok) {
        d.error = QStringLiteral("DATA GAGAL DIBACA");
        return d;
    }
    d.subtitle = subtitle(semester, year) + (s.pay ? QStringLiteral(" ( dalam juta )") : QString());
    // The table: the first column, the month label, then the statistic's columns.
    QStringList valueCols;
    // What remains after the date and period columns are the values, in query order. The
    // comparison ignores letter case, so the spelling of those two names in the result does not
    // matter.
    for (const QString& col : rs.columns())
        if (col.compare(QLatin1String("tglgaji"), Qt::CaseInsensitive) != 0 && col.compare(QLatin1String("periode"), Qt::CaseInsensitive) != 0)
            valueCols << col;
    // Pay rows are led by the month number, head counts by the salary date.
    const QString first = s.pay ? QStringLiteral("periode") : QStringLiteral("tglgaji");
    // Both sets put two leading columns before the values; the screen relies on this when it
    // formats columns from index 2 on as amounts.
    d.aaa = db::ResultSet(QStringList{first, QStringLiteral("bulan")} + valueCols);
    d.sample = db::ResultSet(QStringList{QStringLiteral("period"), QStringLiteral("pdesc")} + valueCols);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QDate date = rs.date(r, QStringLiteral("tglgaji"));
        QVector<QVariant> row{rs.value(r, first), monthLabel(date)};
        QVector<QVariant> sample{rs.value(r, first), monthLabel(date).left(10)};
        for (const QString& col : valueCols) {
            const int64_t v = s.pay ? rs.money(r, col) : rs.integer(r, col);
            row << QVariant(qlonglong(v));
            // Integer division cuts off the remainder: 12345678 is charted as 12 while the table
            // row keeps 12345678.
            sample << QVariant(qlonglong(s.pay ? v / 1000000 : v));
        }
        d.aaa.appendRow(row);
        d.sample.appendRow(sample);
    }
    return d;
}

}  // namespace vendaro::statistics
