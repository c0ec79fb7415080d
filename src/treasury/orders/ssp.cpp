/*
 * Gathers what a tax deposit slip needs: the count and total of PPAJAK for a run, the taxpayer's
 * details, the description line and a row for each copy. The functions share no state, so a caller
 * can use them in any order; the count from sspFigures is the kind of number sspUraian expects.
 */
#include "treasury/orders/ssp.h"

#include "core/wording.h"
#include "recaps/unitrecap.h"

namespace vendaro::treasury {

// The query gives one row per KDSKPD, and the folding into parents happens afterwards in code.
// Only lines with a tax other than zero are counted. An empty skpd takes every row and skips
// reading the sub-units.
SspFigures sspFigures(db::Connection& c, const recaps::Run& run, const QString& skpd) {
    SspFigures f;
    db::ExecResult st;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT KDSKPD, SUM(CASE WHEN IFNULL(PPAJAK, 0) <> 0 THEN 1 ELSE 0 END) AS JML, SUM(IFNULL(PPAJAK, 0)) AS PAJAK "
                       "FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind GROUP BY KDSKPD"),
        {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}}, &st);
    if (!st.ok) {
        f.error = st.error;
        return f;
    }
    std::vector<std::pair<QString, QString>> pairs;
    if (!skpd.isEmpty()) {
        QString error;
        pairs = recaps::uptPairs(c, &error);
        if (!error.isEmpty()) {
            f.error = error;
            return f;
        }
    }
    // A sub-unit of a sub-unit counts under the top parent, as the picker lists it.
    auto topParent = [&](QString code) {
        // Climbs until a code folds to itself. With 012 under 010 and 010 under 001, two pairs
        // allow three steps: 010, 001, then 001 again, which stops it. The bound also ends a
        // circular chain.
        for (size_t step = 0; step <= pairs.size(); ++step) {
            const QString up = recaps::foldedCode(pairs, code);
            if (up == code) break;
            code = up;
        }
        return code;
    };
    for (int r = 0; r < rs.rowCount(); ++r) {
        if (!skpd.isEmpty() && topParent(rs.text(r, QStringLiteral("KDSKPD"))) != skpd) continue;
        f.count += int(rs.integer(r, QStringLiteral("JML")));
        f.total += rs.money(r, QStringLiteral("PAJAK"));
    }
    return f;
}

SspTaxpayer sspSkpd(db::Connection& c, const QString& kdskpd, const QString& nmskpd) {
    SspTaxpayer t;
    t.kdskpd = kdskpd;
    t.nmskpd = nmskpd;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT NPWP, NMBENDAHARA FROM SKPD_TBL WHERE KDSKPD = ?kd"), {{QStringLiteral("kd"), kdskpd}});
    t.npwp = rs.text(0, QStringLiteral("NPWP"));
    t.nama = rs.text(0, QStringLiteral("NMBENDAHARA"));
    return t;
}

SspTaxpayer sspRegion(db::Connection& c) {
    SspTaxpayer t;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT KODE_PEMDA, NPWP, NMBENDUM, ALAMAT FROM PEMDA LIMIT 1"));
    // The region's code goes where a unit's name otherwise stands, and kdskpd is not filled.
    t.nmskpd = rs.text(0, QStringLiteral("KODE_PEMDA"));
    t.npwp = rs.text(0, QStringLiteral("NPWP"));
    t.nama = rs.text(0, QStringLiteral("NMBENDUM"));
    t.alamat = rs.text(0, QStringLiteral("ALAMAT"));
    t.hasAlamat = true;
    return t;
}

QString sspUraian(const QString& kindText, const QDate& date, int count) {
    // The count is padded to five places, so 37 becomes "   37"; a longer number is not cut.
    return QStringLiteral("Setoran potongan pajak atas Pembayaran ") + kindText.trimmed() + QStringLiteral(" bulan ") + tanggal(date) +
           QStringLiteral(" untuk ") + QString::number(count).rightJustified(5, QLatin1Char(' ')) + QStringLiteral(" pegawai.");
}

db::ResultSet sspCopies(int copies) {
    db::ResultSet rs(QStringList{QStringLiteral("temp")});
    // Zero or a negative number still gives one row, and 9 gives five. The rows carry only a null,
    // so their number is all they convey.
    for (int i = 0; i < std::clamp(copies, 1, 5); ++i) rs.appendRow({QVariant()});
    return rs;
}

}  // namespace vendaro::treasury
