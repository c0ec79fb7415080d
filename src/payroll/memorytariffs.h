#pragma once
// Tariff lookups answered from rows held in memory: every row of the tariff
// tables (one query per table) and the debt instalments of the run's month.
// Answers are those of DbTariffs: keys compare as the database compares them
// (letter case and trailing blanks ignored, numeric key columns by number),
// dates as the database orders them (an empty date below every other).
#include <QHash>
#include <QSet>
#include <vector>

#include "payroll/tariffs.h"
#include "platform/db/connection.h"

namespace vendaro::payroll {

class MemoryTariffs : public TariffSource {
public:
    MemoryTariffs() = default;

    // Reads the tariff tables and the instalments of the month of runDate.
    // Returns false with the server's text when a table could not be read (its
    // lookups then find nothing).
    bool load(db::Connection& conn, const QDate& runDate, QString* error = nullptr);
    // Adds the instalments of another month.
    bool loadDebts(db::Connection& conn, const QDate& month, QString* error = nullptr);

    // Rows given directly.
    void addParameterRow(const ParamRow& p);
    void addScale(const QString& kdpangkat, int masker, std::optional<int64_t> nilai, const QDate& tmt);
    void addAmount(Tariff t, const QString& code, std::optional<int64_t> value, const QDate& date = QDate());
    void addDebt(const QString& nip, const QDate& month, int64_t amount);

    // The newest parameter row whatever its date (the tax routines' row).
    ParamRow newestParameterRow() const;

    ParamRow parameterRow(const QDate& salaryDate) override;
    std::optional<ScaleRow> baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) override;
    int64_t amount(Tariff t, const QString& code, const QDate& salaryDate) override;
    int64_t debtInstalments(const QString& nip, const QDate& salaryDate) override;

private:
    // A date as yyyymmdd; kNoDate for an empty one.
    using DayKey = int64_t;
    static constexpr DayKey kNoDate = INT64_MIN;

    struct Entry {
        DayKey day = kNoDate;
        std::optional<Decimal> value;
        QDate date;
    };
    struct Table {
        DateRule rule = DateRule::InForce;
        bool numericKey = false;
        QHash<QString, std::vector<Entry>> rows;
    };

    static DayKey dayKey(const QDate& d);
    static DayKey dayKey(const QVariant& text);
    static QString textKey(const QString& code);
    static QString numberKey(const QString& code);
    QString keyFor(const Table& t, const QString& code) const;
    static void insert(Table& t, const QString& key, Entry e);
    static const Entry* pick(const Table& t, const QString& key, const QDate& salaryDate);

    struct ParamEntry {
        DayKey day;
        ParamRow row;
    };
    std::vector<ParamEntry> params_;  // in date order
    std::array<Table, 11> tables_ = initialTables();
    Table scale_;
    QHash<QString, QHash<int, int64_t>> debts_;  // NIP -> yyyymm -> sum
    QSet<int> debtMonths_;

    static std::array<Table, 11> initialTables();
};

}  // namespace vendaro::payroll
