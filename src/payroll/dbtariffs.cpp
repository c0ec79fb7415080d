#include "payroll/dbtariffs.h"

namespace vendaro::payroll {

namespace {

QString amountSql(const TariffTable& t) {
    const QString value = QString::fromLatin1(t.value);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?kode").arg(value, QString::fromLatin1(t.table),
                                                                          QString::fromLatin1(t.key));
    switch (t.rule) {
    case DateRule::InForce:
        sql += QStringLiteral(" AND %1 <= ?tgl ORDER BY %1 DESC, %2 DESC").arg(QString::fromLatin1(t.date), value);
        break;
    case DateRule::Newest:
        sql += QStringLiteral(" ORDER BY %1 DESC, %2 DESC").arg(QString::fromLatin1(t.date), value);
        break;
    case DateRule::Undated:
        break;
    }
    return sql + QStringLiteral(" LIMIT 1");
}

}  // namespace

DbTariffs::DbTariffs(db::Connection& conn) : conn_(conn) {
    for (const TariffTable& t : tariffTables()) amountSql_[static_cast<size_t>(t.id)] = amountSql(t);
}

ParamRow DbTariffs::parameterRow(const QDate& salaryDate) {
    if (!salaryDate.isValid()) return {};
    db::ResultSet rs = conn_.query(
        QStringLiteral("SELECT * FROM TPARAM_TBL WHERE TMTBERLAKU <= ?tgl ORDER BY TMTBERLAKU DESC LIMIT 1"),
        {{"tgl", salaryDate}});
    return paramRowFrom(rs, 0);
}

std::optional<ScaleRow> DbTariffs::baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) {
    if (kdpangkat.isNull() || !salaryDate.isValid()) return std::nullopt;
    db::ResultSet rs = conn_.query(
        QStringLiteral("SELECT NILAI_BAWAH, TMT_GAPOK FROM GAPOK_TBL WHERE KDPANGKAT = ?pangkat AND MASKER = ?masker "
                       "AND KDKELOMPOK IN (1, 2) AND TMT_GAPOK <= ?tgl ORDER BY TMT_GAPOK DESC, NILAI_BAWAH DESC LIMIT 1"),
        {{"pangkat", kdpangkat}, {"masker", masker}, {"tgl", salaryDate}});
    if (rs.isEmpty()) return std::nullopt;
    return ScaleRow{rs.money(0, "NILAI_BAWAH"), rs.date(0, "TMT_GAPOK")};
}

int64_t DbTariffs::amount(Tariff t, const QString& code, const QDate& salaryDate) {
    if (code.isNull()) return 0;
    const TariffTable& table = tariffTable(t);
    db::Params params{{"kode", code}};
    if (table.rule == DateRule::InForce) {
        if (!salaryDate.isValid()) return 0;
        params.push_back({"tgl", salaryDate});
    }
    db::ResultSet rs = conn_.query(amountSql_[static_cast<size_t>(t)], params);
    return rs.money(0, QString::fromLatin1(table.value));
}

int64_t DbTariffs::debtInstalments(const QString& nip, const QDate& salaryDate) {
    if (nip.isNull() || !salaryDate.isValid()) return 0;
    const QDate first(salaryDate.year(), salaryDate.month(), 1);
    const QVariant sum = conn_.scalar(
        QStringLiteral("SELECT SUM(JMLCICILAN) FROM JADWAL WHERE NIP = ?nip AND TGLCICILAN >= ?awal AND TGLCICILAN < ?akhir"),
        {{"nip", nip}, {"awal", first}, {"akhir", first.addMonths(1)}});
    auto d = db::valueDecimal(sum);
    return d ? d->truncated() : 0;
}

}  // namespace vendaro::payroll
