/*
 * Builds the rows of the two back-pay tables from engine variables, inserts them, and finds
 * employees who already hold rows of a payment date. The column list is the shared contract: the
 * row builder and the insert statement both follow its order. Rows can be inserted directly or
 * encoded first, which lets a caller prepare one batch while another is sent.
 */
#include "backpay/staging.h"

#include "payroll/runs/payrollline.h"
#include "platform/db/batch.h"

namespace vendaro::backpay {

QString stagingTable(Staging t) { return t == Staging::Lama ? QStringLiteral("FGAJI_LAMA") : QStringLiteral("FGAJI_BARU"); }

const QStringList& stagingColumns() {
    // Built once, on first use. The three names appended here must stay in the order in which
    // StagingRows::row appends their values, because the insert binds by position.
    static const QStringList cols = [] {
        QStringList c = payroll::payrollColumns();
        c << QStringLiteral("TGLBAYAR") << QStringLiteral("KDPOSTING") << QStringLiteral("NORUT");
        return c;
    }();
    return cols;
}

StagingRows::StagingRows() : out_(payroll::payrollColumns()) {}

QVector<QVariant> StagingRows::row(const EngineVars& v, const QDate& tglbayar, int norut) const {
    QVector<QVariant> values = out_.valuesOut(v);
    // Fills TGLBAYAR, KDPOSTING and NORUT in that order; a new row starts with posting code 0.
    values << tglbayar << 0 << norut;
    return values;
}

namespace {

QString insertSql(Staging t) {
    QStringList marks;
    // One mark per column, counted from the same list, so the statement stays in step when a
    // payroll column is added.
    for (int i = 0; i < stagingColumns().size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(stagingTable(t), stagingColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace

db::BatchResult insertStaged(db::Connection& c, Staging t, const std::vector<QVector<QVariant>>& rows) {
    // No rows counts as success; otherwise a caller that checks the result would roll back for
    // nothing.
    if (rows.empty()) {
        db::BatchResult none;
        none.ok = true;
        return none;
    }
    return db::execBatch(c, insertSql(t), rows, kStagedChunkRows);
}

// With the default chunk of 2000, a batch of 5000 rows is cut into 2000, 2000 and 1000.
db::EncodedRows encodeStaged(const std::vector<QVector<QVariant>>& rows, int chunkRows) {
    return db::EncodedRows(rows, chunkRows);
}

db::BatchResult insertStaged(db::Connection& c, Staging t, const db::EncodedRows& rows) {
    if (rows.empty()) {
        db::BatchResult none;
        none.ok = true;
        return none;
    }
    // No chunk size is passed here, since it was fixed when the rows were encoded.
    return db::execEncoded(c, insertSql(t), rows);
}

QStringList stagedEmployees(db::Connection& c, const QDate& tglbayar, const QString& kinds, const QString& among,
                            db::Params params, db::ExecResult* status) {
    // params is a copy, so the caller's list stays unchanged. The name staged_date must not also
    // be used by a parameter of the subquery.
    params.push_back({QStringLiteral("staged_date"), tglbayar});
    // UNION drops duplicates, so an employee with rows in both tables is listed once.
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT NIP FROM FGAJI_LAMA WHERE TGLBAYAR = ?staged_date AND KDJNSTRANS IN (%1) AND NIP IN (%2) "
                       "UNION SELECT NIP FROM FGAJI_BARU WHERE TGLBAYAR = ?staged_date AND KDJNSTRANS IN (%1) "
                       "AND NIP IN (%2) ORDER BY NIP")
            .arg(kinds, among),
        params, status);
    // A failed read also ends in a list, so callers must check status before taking an empty one
    // as "nobody".
    QStringList nips;
    for (int r = 0; r < rs.rowCount(); ++r) nips << rs.text(r, "NIP");
    return nips;
}

QString doubleRunRefusal(const QDate& tglbayar, const QString& standing, const QStringList& nips,
                          const QString& remedy) {
    constexpr int kListed = 20;
    QStringList listed = nips.mid(0, kListed);
    // For 23 employees this lists 20 and adds "... DAN 3 LAINNYA".
    if (nips.size() > kListed) listed << QStringLiteral("... DAN %1 LAINNYA").arg(nips.size() - kListed);
    return QStringLiteral("PROSES DIBATALKAN: TANGGAL RENCANA BAYAR %1 SUDAH BERISI %2 UNTUK %3 PEGAWAI :\n%4\n"
                          "SELISIH BULAN GAJI YANG SAMA TIDAK BOLEH DIBAYAR DUA KALI. %5")
        .arg(tglbayar.toString(QStringLiteral("dd-MM-yyyy")), standing)
        .arg(nips.size())
        .arg(listed.join(QLatin1Char('\n')), remedy);
}

}  // namespace vendaro::backpay
