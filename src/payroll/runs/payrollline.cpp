/*
 * Turns computed pay values into rows of FGAJI and clears the rows a new run no longer covers. One
 * ordered column list drives everything: the insert statements, the check on amounts, and the
 * engine variable names from which a row is read. Rows go out in batches; when a batch fails
 * because of a line, its unwritten rows are tried again one by one, so callers get back the
 * indexes of the lines that failed. An error that is not a line's own is kept in fatal_, and from
 * then on the batch writers send nothing and report every line as failed.
 */
#include "payroll/runs/payrollline.h"

#include <algorithm>

#include "core/enginevars.h"
#include "payroll/runs/runguard.h"
#include "platform/db/columntext.h"

namespace vendaro::payroll {

// The order matters: payrollColumns takes a prefix of this list, and LineWriter treats everything
// from GAPOK to BERSIH as an amount. A column inserted in the wrong place changes one or both.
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

// The first 69 of the 71 columns, which leaves out NU and HAL at the end.
QStringList payrollColumns() { return fgajiColumns().mid(0, 69); }

// Drops trailing blanks and ignores case, so "ab1  " and "AB1" give the same key. Leading blanks
// stay, and a text of blanks only becomes empty.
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
    // A writer built on payrollColumns, for example, yields "GAPOK = VALUES(GAPOK)" but "NU =
    // DEFAULT(NU)", so nothing of the replaced line survives.
    QStringList sets;
    for (const QString& c : fgajiColumns()) {
        if (isKey(c)) continue;
        if (written.contains(c)) sets << QStringLiteral("%1 = VALUES(%1)").arg(c);
        else sets << QStringLiteral("%1 = DEFAULT(%1)").arg(c);
    }
    return QStringLiteral(" ON DUPLICATE KEY UPDATE ") + sets.join(QStringLiteral(", "));
}
}  // namespace

// Builds three statements over the same columns: sql_ replaces an existing line, newSql_ is a
// plain insert used when allNew_ is set, and namedSql_ is the replacing form with names c0, c1 and
// so on for single writes.
LineWriter::LineWriter(db::Connection& conn, QStringList columns) : conn_(conn), columns_(std::move(columns)) {
    QStringList plain, named;
    for (int i = 0; i < columns_.size(); ++i) {
        plain << QStringLiteral("?");
        named << QStringLiteral("?c%1").arg(i);
    }
    const QString head = QStringLiteral("INSERT INTO FGAJI (%1) VALUES (").arg(columns_.join(QStringLiteral(", ")));
    const QString tail = QStringLiteral(")") + replaceClause(columns_);
    sql_ = head + plain.join(QStringLiteral(", ")) + tail;
    newSql_ = head + plain.join(QStringLiteral(", ")) + QLatin1Char(')');
    namedSql_ = head + named.join(QStringLiteral(", ")) + tail;
    const QStringList& all = fgajiColumns();
    const qsizetype first = all.indexOf(QStringLiteral("GAPOK")), last = all.indexOf(QStringLiteral("BERSIH"));
    for (int i = 0; i < columns_.size(); ++i) {
        const qsizetype at = all.indexOf(columns_[i]);
        // Holds positions within columns_, not within the full list. A column unknown to the full
        // list gets -1 from indexOf and is not checked as an amount.
        if (at >= first && at <= last) amountAt_.push_back(i);
    }
}

// Gives the reason for the first amount that does not fit, or an empty text when the line may be
// sent. Null amounts and positions past the end of a short line are skipped.
QString LineWriter::refusal(const QVector<QVariant>& line) const {
    for (int i : amountAt_) {
        if (i >= line.size() || line[i].isNull()) continue;
        const QString r = db::intRefusal(line[i].toLongLong(), columns_[i]);
        if (!r.isEmpty()) return r;
    }
    return {};
}

bool LineWriter::writeOne(const QVector<QVariant>& line, QString* error) {
    const QString refused = refusal(line);
    if (!refused.isEmpty()) {
        if (error) *error = refused;
        return false;
    }
    db::Params p;
    p.reserve(static_cast<size_t>(line.size()));
    for (int i = 0; i < line.size(); ++i) p.push_back({QStringLiteral("c%1").arg(i), line[i]});
    const db::ExecResult r = conn_.exec(namedSql_, p);
    if (!r.ok && error) *error = r.error;
    // Only an error that is not the line's own is remembered; a bad line leaves the writer usable
    // for the next one.
    if (!r.ok && !isLineFailure(r.nativeError)) fatal_ = r;
    return r.ok;
}

// Lines with an amount too big for its column never reach the server,
// which would cap it silently.
void LineWriter::partition(const std::vector<QVector<QVariant>>& lines, std::vector<QVector<QVariant>>& fit,
                           std::vector<int>& at, std::vector<int>& refused) const {
    fit.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (refusal(lines[i]).isEmpty()) {
            fit.push_back(lines[i]);
            at.push_back(static_cast<int>(i));
        } else {
            refused.push_back(static_cast<int>(i));
        }
    }
}

std::vector<int> LineWriter::writeMany(const std::vector<QVector<QVariant>>& lines) {
    std::vector<int> failed;
    if (!fatal_.ok) {
        for (size_t i = 0; i < lines.size(); ++i) failed.push_back(static_cast<int>(i));
        return failed;
    }
    std::vector<QVector<QVariant>> fit;
    std::vector<int> at;
    partition(lines, fit, at, failed);
    return settle(lines, at, std::move(failed), db::execBatch(conn_, allNew_ ? newSql_ : sql_, fit));
}

// Does the checking and encoding without using the connection, so that writeMany only has to send.
// The original lines are kept too, because a retry of single rows needs their values.
LineWriter::Prepared LineWriter::prepare(std::vector<QVector<QVariant>> lines) const {
    Prepared p;
    std::vector<QVector<QVariant>> fit;
    partition(lines, fit, p.at, p.refused);
    p.fit = db::EncodedRows(fit);
    p.lines = std::move(lines);
    return p;
}

std::vector<int> LineWriter::writeMany(const Prepared& ready) {
    if (!fatal_.ok) {
        std::vector<int> failed;
        for (size_t i = 0; i < ready.lines.size(); ++i) failed.push_back(static_cast<int>(i));
        return failed;
    }
    return settle(ready.lines, ready.at, ready.refused, db::execEncoded(conn_, allNew_ ? newSql_ : sql_, ready.fit));
}

// Row results are numbered by batch position, and at translates them to the caller's indexes. The
// list passed in already holds the refused lines.
std::vector<int> LineWriter::settle(const std::vector<QVector<QVariant>>& lines, const std::vector<int>& at,
                                    std::vector<int> failed, const db::BatchResult& r) {
    if (!r.ok && !isLineFailure(r.nativeError)) {
        fatal_ = {false, 0, r.error, r.nativeError};
        for (size_t i = 0; i < at.size(); ++i)
            if (!r.rowOk[i]) failed.push_back(at[i]);
    } else if (!r.ok) {
        for (size_t i = 0; i < at.size(); ++i) {
            if (r.rowOk[i]) continue;
            // fatal_ is tested before each retry, since an earlier one may have set it; the
            // remaining rows are then counted as failed without being sent. The retry replaces an
            // existing line even if the batch used the plain insert.
            if (!fatal_.ok || !writeOne(lines[static_cast<size_t>(at[i])])) failed.push_back(at[i]);
        }
    }
    // Refused lines were entered first, so sorting restores the order of the input.
    std::sort(failed.begin(), failed.end());
    return failed;
}

EngineLine::EngineLine(QStringList columns) : columns_(std::move(columns)) {
    // Column GAPOK, for example, is read from the engine variable MGAPOK.
    for (const QString& c : columns_) names_ << QLatin1Char('M') + c;
}

// Values come in column order, and a LineWriter binds them by position, so both must be built with
// the same column list.
QVector<QVariant> EngineLine::values(const EngineVars& v) const {
    QVector<QVariant> out;
    out.reserve(names_.size());
    for (const QString& n : names_) out.append(engineValue(v, n));
    return out;
}

// Removes the scope's lines for the date and kind except those in keepNips, whose entries must be
// in dbKey form to match. Returns the number of lines listed for deletion, or -1 with the error in
// failure when reading or deleting fails.
int deleteScopeLines(db::Connection& conn, const QDate& date, int kind, const RunScope& scope,
                     const QSet<QString>& keepNips, db::ExecResult* failure) {
    db::Params p{{QStringLiteral("tgl"), date}, {QStringLiteral("kind"), kind}};
    const QString cond = scopeCondition(scope, QStringLiteral("KDSKPD"), p);
    db::ExecResult st;
    const db::ResultSet rs = db::queryBlocks(
        conn, QStringLiteral("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND ") + cond, p, &st);
    if (!st.ok) {
        if (failure) *failure = st;
        return -1;
    }
    std::vector<QVector<QVariant>> stale;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString nip = rs.rawText(r, QStringLiteral("NIP"));
        // The comparison uses the normalized key, but the delete gets the NIP as it was read.
        if (!keepNips.contains(dbKey(nip))) stale.push_back({date, kind, nip});
    }
    const db::BatchResult d =
        db::execBatch(conn, QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ? AND KDJNSTRANS = ? AND NIP = ?"), stale);
    // With nothing to delete, the batch result is ignored and the count is 0.
    if (!stale.empty() && !d.ok) {
        if (failure) *failure = {false, 0, d.error, d.nativeError};
        return -1;
    }
    return static_cast<int>(stale.size());
}

}  // namespace vendaro::payroll
