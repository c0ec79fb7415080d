/*
 * Reads pay parameters, base salaries, allowance amounts and debt instalments from the database
 * for a given salary date. The rule for choosing among dated rows comes from RowChoice, which
 * supplies both the SQL condition and its parameters. The allowance statements are built once in
 * the constructor and reused, with only code and date bound on each call.
 */
#include "payroll/dbtariffs.h"

#include "reference/rowchoice.h"

namespace vendaro::payroll {

namespace {

// The date matters only for InForce; the other two rules ignore it, so it may be invalid for them.
reference::RowChoice choiceFor(DateRule rule, const QDate& salaryDate) {
    switch (rule) {
    case DateRule::InForce:
        return reference::RowChoice::inForce(salaryDate);
    case DateRule::Newest:
        return reference::RowChoice::newest();
    case DateRule::Undated:
        break;
    }
    return reference::RowChoice::undated();
}

reference::DatedColumns columnsOf(const TariffTable& t) {
    return {QString::fromLatin1(t.table), {QString::fromLatin1(t.key)}, t.date ? QString::fromLatin1(t.date) : QString()};
}

// Adds MASKER to the key columns, so the row in force is chosen for the rank and MASKER together.
reference::DatedColumns scaleOfRankAndYears() {
    reference::DatedColumns c = reference::scaleColumns();
    c.key << QStringLiteral("MASKER");
    return c;
}

const QDate kAnyDay(2000, 1, 1);  // the statement text does not depend on the date

// Table and column names are pasted into the text because SQL parameters can stand only for
// values. For dated tables the descending order makes the highest amount win if several rows
// qualify.
QString amountSql(const TariffTable& t) {
    const QString value = QString::fromLatin1(t.value);
    QString sql = QStringLiteral("SELECT T.%1 FROM %2 T WHERE T.%3 = ?kode AND ")
                      .arg(value, QString::fromLatin1(t.table), QString::fromLatin1(t.key));
    sql += choiceFor(t.rule, kAnyDay).condition(columnsOf(t), QStringLiteral("T"), reference::RowChoice::Form::PerCode);
    if (t.rule != DateRule::Undated) sql += QStringLiteral(" ORDER BY T.%1 DESC").arg(value);
    return sql + QStringLiteral(" LIMIT 1");
}

}  // namespace

DbTariffs::DbTariffs(db::Connection& conn) : conn_(conn) {
    // Statements are stored at the index of their tariff id, the same index amount() uses to fetch
    // them.
    for (const TariffTable& t : tariffTables()) amountSql_[static_cast<size_t>(t.id)] = amountSql(t);
}

ParamRow DbTariffs::parameterRow(const QDate& salaryDate) {
    if (!salaryDate.isValid()) return {};
    const auto choice = reference::RowChoice::inForce(salaryDate);
    db::ResultSet rs = conn_.query(
        QStringLiteral("SELECT T.* FROM TPARAM_TBL T WHERE ") +
            choice.condition({QStringLiteral("TPARAM_TBL"), {}, QStringLiteral("TMTBERLAKU")}) + QStringLiteral(" LIMIT 1"),
        choice.params());
    return paramRowFrom(rs, 0);
}

std::optional<ScaleRow> DbTariffs::baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) {
    // Only a null code is refused here; an empty but non-null one still goes to the query.
    if (kdpangkat.isNull() || !salaryDate.isValid()) return std::nullopt;
    static const QString sql =
        QStringLiteral("SELECT T.NILAI_BAWAH, T.TMT_GAPOK FROM GAPOK_TBL T WHERE T.KDPANGKAT = ?pangkat AND T.MASKER = ?masker AND ") +
        reference::RowChoice::inForce(kAnyDay).condition(scaleOfRankAndYears(), QStringLiteral("T"),
                                                         reference::RowChoice::Form::PerCode) +
        QStringLiteral(" ORDER BY T.NILAI_BAWAH DESC LIMIT 1");
    db::Params params{{"pangkat", kdpangkat}, {"masker", masker}};
    // The cached text was built with a fixed day, so the real salary date enters only through
    // these parameters.
    for (auto& p : reference::RowChoice::inForce(salaryDate).params()) params.push_back(p);
    db::ResultSet rs = conn_.query(sql, params);
    if (rs.isEmpty()) return std::nullopt;
    return ScaleRow{rs.money(0, "NILAI_BAWAH"), rs.date(0, "TMT_GAPOK")};
}

int64_t DbTariffs::amount(Tariff t, const QString& code, const QDate& salaryDate) {
    if (code.isNull()) return 0;
    const TariffTable& table = tariffTable(t);
    db::Params params{{"kode", code}};
    // An invalid date gives 0 only where the table's rule needs a date.
    if (table.rule == DateRule::InForce && !salaryDate.isValid()) return 0;
    for (auto& p : choiceFor(table.rule, salaryDate).params()) params.push_back(p);
    db::ResultSet rs = conn_.query(amountSql_[static_cast<size_t>(t)], params);
    return rs.money(0, QString::fromLatin1(table.value));
}

int64_t DbTariffs::debtInstalments(const QString& nip, const QDate& salaryDate) {
    if (nip.isNull() || !salaryDate.isValid()) return 0;
    // The month is a half-open range: for 17 May 2024 it runs from 1 May up to but not including 1
    // June, so a time of day on 31 May still counts.
    const QDate first(salaryDate.year(), salaryDate.month(), 1);
    const QVariant sum = conn_.scalar(
        QStringLiteral("SELECT SUM(JMLCICILAN) FROM JADWAL WHERE NIP = ?nip AND TGLCICILAN >= ?awal AND TGLCICILAN < ?akhir"),
        {{"nip", nip}, {"awal", first}, {"akhir", first.addMonths(1)}});
    // SUM over no rows is NULL in SQL, and a missing decimal counts as 0. Fractions are cut off,
    // not rounded: 1500.75 gives 1500.
    auto d = db::valueDecimal(sum);
    return d ? d->truncated() : 0;
}

}  // namespace vendaro::payroll
