/*
 * Keeps the dated parameter rows of TPARAM_TBL and converts between stored values and the ones the
 * boxes show. The list from paramFields drives loading, checking and saving, so its columns, kinds
 * and digit counts must agree with the table. loadParams multiplies percentages by 100 and
 * saveParams divides them by 100 again. Before it writes, saveParams asks paramBoxDecimals what
 * precision the columns keep and lets paramRefusal judge the entry; only then does it delete and
 * insert within one transaction.
 */
#include "reference/tables/params.h"

#include <algorithm>
#include <optional>

#include "core/datearith.h"
#include "platform/common/idnumber.h"
#include "platform/db/transaction.h"

namespace vendaro::reference {

const std::vector<ParamField>& paramFields() {
    // Each column name is used as it stands in the SQL, as the key of ParamEntry::shown and, in
    // lower case, as the placeholder of the insert. Renaming one here therefore changes all three.
    static const std::vector<ParamField> fields = {
        {"TISTRI", "Tunjangan Istri :", ParamKind::Percent, 4},
        {"TANAK", "Tunjangan Anak :", ParamKind::Percent, 4},
        {"TBERAS", "Tunjangan Beras Uang :", ParamKind::Money, 8},
        {"TBULOG", "Tunjangan Beras Natura :", ParamKind::Money, 8},
        {"IWP", "Potongan (IWP) :", ParamKind::Percent, 4},
        {"PASKES", "Bantuan Potongan Askes :", ParamKind::Percent, 4},
        {"BIAYAJAB", "Biaya Jabatan :", ParamKind::Percent, 4},
        {"BIAYAJABMAX", "Biaya Jabatan Max :", ParamKind::Money, 8},
        {"BIAYAPENSIUN", "Biaya Pensiun :", ParamKind::Percent, 3},
        {"PTKP1", "PTKP 1 Jiwa :", ParamKind::Money, 8},
        {"PTKP2", "PTKP 2 Jiwa :", ParamKind::Money, 8},
        {"PTKP3", "PTKP 3 Jiwa :", ParamKind::Money, 8},
        {"PTKP4", "PTKP 4 Jiwa :", ParamKind::Money, 8},
        {"PTKP5", "PTKP 5 Jiwa :", ParamKind::Money, 8},
        {"PKP1", "Penghsl.Kena Pajak (PKP) :", ParamKind::Money, 9},
        {"PKP2", "Penghsl.Kena Pajak (PKP) :", ParamKind::Money, 9},
        {"PKP3", "Penghsl.Kena Pajak (PKP) :", ParamKind::Money, 9},
        {"PKP4", "Penghsl.Kena Pajak (PKP) :", ParamKind::Money, 9},
        {"PHP1", "Tarif", ParamKind::Percent, 4},
        {"PHP2", "Tarif", ParamKind::Percent, 4},
        {"PHP3", "Tarif", ParamKind::Percent, 4},
        {"PHP4", "Tarif", ParamKind::Percent, 4},
        {"PPHNONNPWP", "Pinalti Non.NPWP  :", ParamKind::Factor, 4},
    };
    return fields;
}

QString dayText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }
QDate dayFromText(const QString& s) { return typedDate(s); }

QList<QDate> paramDates(db::Connection& conn, db::ExecResult* status) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT TMTBERLAKU FROM TPARAM_TBL ORDER BY TMTBERLAKU DESC"), {}, status);
    QList<QDate> out;
    // A row whose date cannot be read is left out, since loadParams and deleteParams could not
    // address it.
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.date(r, "TMTBERLAKU").isValid()) out << rs.date(r, "TMTBERLAKU");
    return out;
}

std::optional<ParamEntry> loadParams(db::Connection& conn, const QDate& tmt) {
    if (!tmt.isValid()) return std::nullopt;
    db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM TPARAM_TBL WHERE TMTBERLAKU = ?tgl"), {{"tgl", tmt}});
    // The caller gets the same empty result for an invalid date and for a date without a row.
    if (rs.isEmpty()) return std::nullopt;
    ParamEntry e;
    e.tmt = rs.date(0, "TMTBERLAKU");
    for (const ParamField& f : paramFields()) {
        Decimal v = rs.rate(0, QString::fromLatin1(f.column));
        // Only percentages are scaled: a stored 0.0475 is shown as 4.75, while money and the
        // factor pass unchanged.
        if (f.kind == ParamKind::Percent) v = v * 100;
        e.shown[QString::fromLatin1(f.column)] = v;
    }
    // Any stored value other than 1 reads as false, and saveParams writes back 1 or 0.
    e.ptkpwanita = rs.integer(0, "PTKPWANITA") == 1;
    return e;
}

namespace {

// Decimals of a value as written out exactly (4.755 has 3).
int decimalsOf(Decimal v) {
    const std::string t = v.toString();
    const auto dot = t.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
}

}  // namespace

// The trim comes after the colon is removed, because captions have a space before it: "Biaya
// Jabatan :" becomes "BIAYA JABATAN".
QString boxName(const ParamField& f) { return QString::fromLatin1(f.label).remove(QLatin1Char(':')).trimmed().toUpper(); }

std::map<QString, int> paramBoxDecimals(db::Connection& conn) {
    std::map<QString, int> out;
    // The names are put in upper case by the server so that they match the keys of paramFields
    // however the table spells them.
    const db::ResultSet rs = conn.query(QStringLiteral("SELECT UPPER(COLUMN_NAME) AS COL, NUMERIC_SCALE AS SCALE FROM information_schema.COLUMNS "
                                                       "WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = 'TPARAM_TBL'"));
    // An empty optional marks a column that exists but reports no scale. It ends in the same
    // fallback as a column that was not found.
    std::map<QString, std::optional<int>> scale;
    for (int r = 0; r < rs.rowCount(); ++r)
        scale[rs.text(r, "COL")] = rs.isNull(r, "SCALE") ? std::nullopt : std::optional<int>(static_cast<int>(rs.integer(r, "SCALE")));
    for (const ParamField& f : paramFields()) {
        const QString col = QString::fromLatin1(f.column);
        if (f.kind == ParamKind::Money) {
            out[col] = 0;
            continue;
        }
        const auto it = scale.find(col);
        if (it == scale.end() || !it->second) out[col] = 2;
        else out[col] = std::max(0, *it->second - (f.kind == ParamKind::Percent ? 2 : 0));
    }
    return out;
}

int shownDecimals(const ParamField& f, Decimal v) {
    if (f.kind == ParamKind::Money) return 0;
    // For example 10 is shown with 2 decimals and 4.755 with 3.
    return std::max(2, decimalsOf(v));
}

QString paramRefusal(const ParamEntry& e, const std::map<QString, int>& decimals) {
    if (!e.tmt.isValid()) return QStringLiteral("TMT BERLAKU HARUS DIISI");
    for (const ParamField& f : paramFields()) {
        auto it = e.shown.find(QString::fromLatin1(f.column));
        // A column missing from the entry counts as zero, here and in saveParams, so an incomplete
        // entry passes these checks and is stored with zeros.
        const Decimal v = it == e.shown.end() ? Decimal() : it->second;
        const auto places = decimals.find(QString::fromLatin1(f.column));
        // A column that `decimals` does not name is not checked for precision, so the default
        // empty map skips this test altogether. Money is left to the whole-number test below,
        // which has its own message.
        if (f.kind != ParamKind::Money && places != decimals.end() && decimalsOf(v) > places->second)
            return idnum::refusal(QStringLiteral("NILAI %1").arg(boxName(f)), idnum::Problem::Fraction, true);
        // Builds 10 to the power intDigits as an exclusive upper bound: with 4 digits the limit is
        // 10000, so 9999.99 fits and 10000 is refused.
        Decimal limit = Decimal::fromInt(1);
        for (int i = 0; i < f.intDigits; ++i) limit = limit * 10;
        if (v < Decimal() || v >= limit)
            return QStringLiteral("NILAI %1 TERLALU BESAR").arg(boxName(f));
        if (f.kind == ParamKind::Money && v != Decimal::fromInt(v.truncated()))
            return QStringLiteral("NILAI %1 HARUS BILANGAN BULAT").arg(boxName(f));
    }
    return {};
}

StoreOutcome saveParams(db::Connection& conn, const ParamEntry& e) {
    StoreOutcome out;
    // The column scales are read afresh for each save, before the transaction opens, so a refused
    // entry has touched nothing.
    out.error = paramRefusal(e, paramBoxDecimals(conn));
    if (!out.error.isEmpty()) return out;
    db::Transaction tx(conn);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    // Deleting first lets the same path serve a new date and an existing one; for a new date it
    // simply removes no row. The insert runs only if this succeeded.
    db::ExecResult st = conn.exec(QStringLiteral("DELETE FROM TPARAM_TBL WHERE TMTBERLAKU = ?tgl"), {{"tgl", e.tmt}});
    if (st.ok) {
        QStringList cols{QStringLiteral("TMTBERLAKU"), QStringLiteral("TPP"), QStringLiteral("TLAIN"), QStringLiteral("PTKPWANITA")};
        QStringList marks{QStringLiteral("?tgl"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("?wanita")};
        db::Params params{{"tgl", e.tmt}, {"wanita", e.ptkpwanita ? 1 : 0}};
        // Columns, placeholders and parameters grow in step, which keeps the order of names and
        // values in the insert identical.
        for (const ParamField& f : paramFields()) {
            const QString col = QString::fromLatin1(f.column);
            auto it = e.shown.find(col);
            Decimal v = it == e.shown.end() ? Decimal() : it->second;
            if (f.kind == ParamKind::Percent) v = v / 100;
            cols << col;
            marks << QStringLiteral("?") + col.toLower();
            // The value travels as decimal text, so it does not pass through a binary
            // floating-point number on its way to the column.
            params.push_back({col.toLower(), QString::fromStdString(v.toString())});
        }
        st = conn.exec(QStringLiteral("INSERT INTO TPARAM_TBL (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       params);
    }
    // Covers a failure of either statement, as `st` holds the result of the last one run.
    // Returning before the commit is what keeps the old row.
    if (!st.ok) {
        out.error = st.error;
        out.connectionLost = db::isConnectionLost(st);
        return out;
    }
    if (!tx.commit()) {
        out.error = tx.error();
        return out;
    }
    out.ok = true;
    return out;
}

StoreOutcome deleteParams(db::Connection& conn, const QDate& tmt) {
    StoreOutcome out;
    if (!tmt.isValid()) {
        out.error = QStringLiteral("TMT BERLAKU HARUS DIISI");
        return out;
    }
    const db::ExecResult st = conn.exec(QStringLiteral("DELETE FROM TPARAM_TBL WHERE TMTBERLAKU = ?tgl"), {{"tgl", tmt}});
    // A date without a row still gives ok; the caller tells the cases apart by `rows`.
    out.ok = st.ok;
    out.error = st.error;
    out.connectionLost = db::isConnectionLost(st);
    out.rows = st.rowsAffected;
    return out;
}

}  // namespace vendaro::reference
