#include "payroll/runs/payrollline.h"

#include "core/enginevars.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

const QStringList& fgajiColumns() {
    static const QStringList cols = {
        "TGLGAJI", "KDJNSTRANS", "NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TGLLHR", "KDSTAWIN",
        "JISTRI", "JANAK", "KDSTAPEG", "TMTSTOP", "KDPANGKAT", "MASKER", "PRSNGAPOK", "TMTTABEL", "KDESELON",
        "KDFUNGSI", "KDGURU", "KDSTRUK", "KDBERAS", "KDLANGKA", "KDTERPENCIL", "KDTKD", "KDTJKHUSUS", "KDKORPRI",
        "KDKOPERASI", "KDIRDHATA", "GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK",
        "TJGURU", "TJLANGKA", "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM",
        "TBULAT", "KOTOR", "PIWP", "PASKES", "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI",
        "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH", "NODOSIR", "KDSSBP", "KDSKPD", "KDSATKER", "NPWP",
        "NIPLAMA", "KDHITUNG", "KODEBYR", "NOREK", "CATATAN", "NU", "HAL"};
    return cols;
}

QStringList payrollColumns() { return fgajiColumns().mid(0, 69); }

QString dbKey(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n).toUpper();
}

namespace {
bool isKey(const QString& c) {
    return c == QLatin1String("TGLGAJI") || c == QLatin1String("KDJNSTRANS") || c == QLatin1String("NIP");
}

// "ON DUPLICATE KEY UPDATE": every written column takes the new value, every
// other column its default, as a line deleted and inserted again would.
QString replaceClause(const QStringList& written) {
    QStringList sets;
    for (const QString& c : fgajiColumns()) {
        if (isKey(c)) continue;
        if (written.contains(c)) sets << QStringLiteral("%1 = VALUES(%1)").arg(c);
        else sets << QStringLiteral("%1 = DEFAULT(%1)").arg(c);
    }
    return QStringLiteral(" ON DUPLICATE KEY UPDATE ") + sets.join(QStringLiteral(", "));
}
}  // namespace

LineWriter::LineWriter(db::Connection& conn, QStringList columns) : conn_(conn), columns_(std::move(columns)) {
    QStringList plain, named;
    for (int i = 0; i < columns_.size(); ++i) {
        plain << QStringLiteral("?");
        named << QStringLiteral("?c%1").arg(i);
    }
    const QString head = QStringLiteral("INSERT INTO FGAJI (%1) VALUES (").arg(columns_.join(QStringLiteral(", ")));
    const QString tail = QStringLiteral(")") + replaceClause(columns_);
    sql_ = head + plain.join(QStringLiteral(", ")) + tail;
    namedSql_ = head + named.join(QStringLiteral(", ")) + tail;
}

bool LineWriter::writeOne(const QVector<QVariant>& line, QString* error) {
    db::Params p;
    p.reserve(static_cast<size_t>(line.size()));
    for (int i = 0; i < line.size(); ++i) p.push_back({QStringLiteral("c%1").arg(i), line[i]});
    const db::ExecResult r = conn_.exec(namedSql_, p);
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

std::vector<int> LineWriter::writeMany(const std::vector<QVector<QVariant>>& lines) {
    std::vector<int> failed;
    const db::BatchResult r = db::execBatch(conn_, sql_, lines);
    if (r.ok) return failed;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!r.rowOk[i] && !writeOne(lines[i])) failed.push_back(static_cast<int>(i));
    return failed;
}

EngineLine::EngineLine(QStringList columns) : columns_(std::move(columns)) {
    for (const QString& c : columns_) names_ << QLatin1Char('M') + c;
}

QVector<QVariant> EngineLine::values(const EngineVars& v) const {
    QVector<QVariant> out;
    out.reserve(names_.size());
    for (const QString& n : names_) out.append(engineValue(v, n));
    return out;
}

int deleteScopeLines(db::Connection& conn, const QDate& date, int kind, const RunScope& scope,
                     const QSet<QString>& keepNips) {
    db::Params p{{QStringLiteral("tgl"), date}, {QStringLiteral("kind"), kind}};
    const QString cond = scopeCondition(scope, QStringLiteral("KDSKPD"), p);
    db::ExecResult st;
    const db::ResultSet rs = db::queryBlocks(
        conn, QStringLiteral("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND ") + cond, p, &st);
    if (!st.ok) return -1;
    std::vector<QVector<QVariant>> stale;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString nip = rs.rawText(r, QStringLiteral("NIP"));
        if (!keepNips.contains(dbKey(nip))) stale.push_back({date, kind, nip});
    }
    const db::BatchResult d =
        db::execBatch(conn, QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ? AND KDJNSTRANS = ? AND NIP = ?"), stale);
    int deleted = 0;
    for (bool ok : d.rowOk) deleted += ok ? 1 : 0;
    return deleted;
}

}  // namespace vendaro::payroll
