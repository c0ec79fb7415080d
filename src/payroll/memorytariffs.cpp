/*
 * Keeps tariff rows in hash tables by normalised code and answers lookups without going back to
 * the database. Rows come in through load or the add methods, and both routes build the same kind
 * of keys and keep dated rows sorted as they arrive. A lookup normalises its code the same way,
 * finds the rows of that key and lets the table's date rule choose one. Storing and looking up
 * must go through the same key functions, or rows are silently not found. Loading therefore has to
 * come before the first lookup.
 */
#include "payroll/memorytariffs.h"

#include <algorithm>

#include "reference/rowchoice.h"

namespace vendaro::payroll {

namespace {

// Decides whether a key column is compared by number; a type not listed here is compared as text.
bool isNumericType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Strict ordering with an empty amount below every real one. Two empty amounts count as equal,
// which the sorted insert needs.
bool entryBefore(const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
    if (!a) return b.has_value();
    return b && *a < *b;
}

// Joins rank and years into one key: "3a " with 10 gives "3A|10". Only trailing blanks go; leading
// ones still count.
QString scaleKey(const QString& pangkat, int masker) {
    QString k = pangkat;
    qsizetype n = k.size();
    while (n > 0 && k.at(n - 1) == QLatin1Char(' ')) --n;
    k.truncate(n);
    return k.toUpper() + QLatin1Char('|') + QString::number(masker);
}

}  // namespace

// The date rule must be in place before the first insert, since insert sorts by it. The enum value
// is the array index, so it has to stay below 11.
std::array<MemoryTariffs::Table, 11> MemoryTariffs::initialTables() {
    std::array<Table, 11> t;
    for (const TariffTable& d : tariffTables()) t[static_cast<size_t>(d.id)].rule = d.rule;
    return t;
}

MemoryTariffs::DayKey MemoryTariffs::dayKey(const QDate& d) {
    if (!d.isValid()) return kNoDate;
    return d.year() * 10000LL + d.month() * 100 + d.day();
}

// Dates read as text, so that a zero date keeps its place below every real date.
MemoryTariffs::DayKey MemoryTariffs::dayKey(const QVariant& v) {
    // A missing or unreadable date becomes kNoDate, while the text of a zero date gives 0. That
    // keeps the two apart, with both below real dates.
    if (!v.isValid() || v.isNull()) return kNoDate;
    const QString s = db::valueText(v).trimmed();
    if (s.size() < 10) return kNoDate;
    bool oky = false, okm = false, okd = false;
    const int y = s.mid(0, 4).toInt(&oky), m = s.mid(5, 2).toInt(&okm), d = s.mid(8, 2).toInt(&okd);
    if (!oky || !okm || !okd) return kNoDate;
    return y * 10000LL + m * 100 + d;
}

QString MemoryTariffs::textKey(const QString& code) {
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' ')) --n;
    return code.left(n).toUpper();
}

// A code compared with a numeric column counts by its leading number, as the
// database converts text to a number ("07" is 7, text without digits is 0).
QString MemoryTariffs::numberKey(const QString& code) {
    // Reads an optional sign, digits and one decimal part, and stops at the first other character:
    // "12A" counts as 12. Going through Decimal gives equal numbers one spelling, so "07" and "7"
    // share a key.
    const QString s = code.trimmed();
    qsizetype i = 0;
    QString num;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) num += s[i++];
    while (i < s.size() && s[i].isDigit()) num += s[i++];
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        num += s[i++];
        while (i < s.size() && s[i].isDigit()) num += s[i++];
    }
    auto d = Decimal::parse(num.toStdString());
    return QString::fromStdString(d.value_or(Decimal()).toString());
}

QString MemoryTariffs::keyFor(const Table& t, const QString& code) const {
    return t.numericKey ? numberKey(code) : textKey(code);
}

// Undated rows keep their order of arrival, because pick takes the first of them. Dated rows are
// put in their sorted place, which pick relies on when it takes the last.
void MemoryTariffs::insert(Table& t, const QString& key, Entry e) {
    std::vector<Entry>& rows = t.rows[key];
    if (t.rule == DateRule::Undated) {
        rows.push_back(std::move(e));
        return;
    }
    // Ordered by date, then amount, an empty one first: the last suitable row wins.
    auto pos = std::upper_bound(rows.begin(), rows.end(), e, [](const Entry& a, const Entry& b) {
        if (a.day != b.day) return a.day < b.day;
        return entryBefore(a.value, b.value);
    });
    rows.insert(pos, std::move(e));
}

// Returns null when the key has no rows or none suits the date. The pointer leads into the table's
// own storage, so it must not be kept across an insert.
const MemoryTariffs::Entry* MemoryTariffs::pick(const Table& t, const QString& key, const QDate& salaryDate) {
    auto it = t.rows.constFind(key);
    if (it == t.rows.constEnd() || it->empty()) return nullptr;
    const std::vector<Entry>& rows = *it;
    reference::RowChoice choice = reference::RowChoice::undated();
    if (t.rule == DateRule::InForce) choice = reference::RowChoice::inForce(salaryDate);
    else if (t.rule == DateRule::Newest) choice = reference::RowChoice::newest();
    std::vector<int64_t> days;
    days.reserve(rows.size());
    for (const Entry& e : rows) days.push_back(e.day);
    const std::vector<size_t> chosen = choice.pickDays(days);
    if (chosen.empty()) return nullptr;
    // Rows of one date are ordered by amount: the larger is taken, as the database's ORDER BY does.
    return t.rule == DateRule::Undated ? &rows[chosen.front()] : &rows[chosen.back()];
}

// A row with the same date as an earlier one goes after it.
void MemoryTariffs::addParameterRow(const ParamRow& p) {
    ParamEntry e{dayKey(p.TMTBERLAKU), p};
    auto pos = std::upper_bound(params_.begin(), params_.end(), e,
                                [](const ParamEntry& a, const ParamEntry& b) { return a.day < b.day; });
    params_.insert(pos, std::move(e));
}

void MemoryTariffs::addScale(const QString& kdpangkat, int masker, std::optional<int64_t> nilai, const QDate& tmt) {
    std::optional<Decimal> value;
    if (nilai) value = Decimal::fromInt(*nilai);
    insert(scale_, scaleKey(kdpangkat, masker), Entry{dayKey(tmt), value, tmt});
}

void MemoryTariffs::addAmount(Tariff t, const QString& code, std::optional<int64_t> value, const QDate& date) {
    Table& table = tables_[static_cast<size_t>(t)];
    std::optional<Decimal> v;
    if (value) v = Decimal::fromInt(*value);
    insert(table, keyFor(table, code), Entry{dayKey(date), v, date});
}

// Amounts for the same employee and month add up: 100 and then 50 give 150. Only year and month
// enter the key, so 2020 and 3 make 202003.
void MemoryTariffs::addDebt(const QString& nip, const QDate& month, int64_t amount) {
    const int ym = month.year() * 100 + month.month();
    debts_[textKey(nip)][ym] += amount;
    debtMonths_.insert(ym);
}

bool MemoryTariffs::load(db::Connection& conn, const QDate& runDate, QString* error) {
    bool ok = true;
    // Returns true when the statement failed. Only the first error text is kept, and loading goes
    // on, so one unreadable table does not empty the others.
    auto failed = [&](const db::ExecResult& st) {
        if (st.ok) return false;
        if (ok && error) *error = st.error;
        ok = false;
        return true;
    };
    db::ExecResult st;

    // The date is also fetched as text, because a QDate cannot hold a zero date and would mix it
    // up with a missing one.
    db::ResultSet rs = conn.query(
        QStringLiteral("SELECT T.*, CAST(T.TMTBERLAKU AS CHAR) AS VND_TGL FROM TPARAM_TBL T"), {}, &st);
    if (!failed(st))
        for (int r = 0; r < rs.rowCount(); ++r)
            params_.push_back({dayKey(rs.value(r, "VND_TGL")), paramRowFrom(rs, r)});
    // Rows were appended in the order the server sent them, but chosenParameterRow expects date
    // order. The stable sort leaves rows of equal date as they came.
    std::stable_sort(params_.begin(), params_.end(),
                     [](const ParamEntry& a, const ParamEntry& b) { return a.day < b.day; });

    rs = conn.query(QStringLiteral("SELECT KDPANGKAT, MASKER, NILAI_BAWAH, CAST(TMT_GAPOK AS CHAR) AS TGL "
                                   "FROM GAPOK_TBL WHERE KDKELOMPOK IN (1, 2)"),
                    {}, &st);
    if (!failed(st))
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (rs.isNull(r, "KDPANGKAT") || rs.isNull(r, "MASKER")) continue;
            const QVariant tgl = rs.value(r, "TGL");
            // The entry carries the date twice: the day key for ordering and the QDate to hand
            // back with the salary.
            insert(scale_, scaleKey(rs.rawText(r, "KDPANGKAT"), static_cast<int>(rs.integer(r, "MASKER"))),
                   Entry{dayKey(tgl), rs.rateOpt(r, "NILAI_BAWAH"), db::valueDate(tgl)});
        }

    for (const TariffTable& d : tariffTables()) {
        QString sql = QStringLiteral("SELECT %1 AS KODE, %2 AS NILAI").arg(QString::fromLatin1(d.key), QString::fromLatin1(d.value));
        if (d.date) sql += QStringLiteral(", CAST(%1 AS CHAR) AS TGL").arg(QString::fromLatin1(d.date));
        sql += QStringLiteral(" FROM ") + QString::fromLatin1(d.table);
        rs = conn.query(sql, {}, &st);
        if (failed(st)) continue;
        Table& table = tables_[static_cast<size_t>(d.id)];
        // The first row with a code settles how the whole column is compared. This has to happen
        // before the inserts below, since stored keys are not rebuilt when numericKey changes.
        for (int r = 0; r < rs.rowCount(); ++r)
            if (!rs.isNull(r, "KODE")) {
                table.numericKey = isNumericType(rs.value(r, "KODE"));
                break;
            }
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (rs.isNull(r, "KODE")) continue;
            const QString key = table.numericKey ? numberKey(rs.rawText(r, "KODE")) : textKey(rs.rawText(r, "KODE"));
            const QVariant tgl = rs.value(r, "TGL");
            insert(table, key, Entry{dayKey(tgl), rs.rateOpt(r, "NILAI"), db::valueDate(tgl)});
        }
    }

    // The error pointer is withheld after an earlier failure, so the first message is not
    // overwritten.
    if (!loadDebts(conn, runDate, ok ? error : nullptr)) ok = false;
    return ok;
}

bool MemoryTariffs::loadDebts(db::Connection& conn, const QDate& month, QString* error) {
    if (!month.isValid()) return true;
    // The range runs from the first of the month up to, but not including, the first of the next,
    // so the last day counts whatever the month's length.
    const QDate first(month.year(), month.month(), 1);
    db::ExecResult st;
    db::ResultSet rs = conn.query(
        QStringLiteral("SELECT NIP, SUM(JMLCICILAN) AS JML FROM JADWAL WHERE TGLCICILAN >= ?awal AND TGLCICILAN < ?akhir "
                       "GROUP BY NIP"),
        {{"awal", first}, {"akhir", first.addMonths(1)}}, &st);
    if (!st.ok) {
        if (error) *error = st.error;
        return false;
    }
    const int ym = first.year() * 100 + first.month();
    debtMonths_.insert(ym);
    // NIPs that differ only in letter case or trailing blanks share a key, so their sums are added
    // together.
    for (int r = 0; r < rs.rowCount(); ++r)
        if (!rs.isNull(r, "NIP")) debts_[textKey(rs.rawText(r, "NIP"))][ym] += rs.money(r, "JML");
    return true;
}

namespace {

// A template because ParamEntry is a private type that a free function cannot name. When no row
// suits, the result is a default ParamRow, not an error.
template <class Entries>
ParamRow chosenParameterRow(const Entries& params, const reference::RowChoice& choice) {
    std::vector<int64_t> days;
    days.reserve(params.size());
    for (const auto& p : params) days.push_back(p.day);
    const std::vector<size_t> chosen = choice.pickDays(days);
    return chosen.empty() ? ParamRow{} : params[chosen.back()].row;
}

}  // namespace

ParamRow MemoryTariffs::newestParameterRow() const { return chosenParameterRow(params_, reference::RowChoice::newest()); }

ParamRow MemoryTariffs::parameterRow(const QDate& salaryDate) {
    return chosenParameterRow(params_, reference::RowChoice::inForce(salaryDate));
}

// No matching row gives nullopt, but a row with an empty amount gives 0 together with its date.
std::optional<ScaleRow> MemoryTariffs::baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) {
    if (kdpangkat.isNull()) return std::nullopt;
    const Entry* e = pick(scale_, scaleKey(kdpangkat, masker), salaryDate);
    if (!e) return std::nullopt;
    return ScaleRow{e->value ? e->value->truncated() : 0, e->date};
}

// A null code, no suitable row and an empty amount all give 0, so callers cannot tell them apart.
// Fractions are cut, not rounded: 1500.75 gives 1500.
int64_t MemoryTariffs::amount(Tariff t, const QString& code, const QDate& salaryDate) {
    if (code.isNull()) return 0;
    const Table& table = tables_[static_cast<size_t>(t)];
    const Entry* e = pick(table, keyFor(table, code), salaryDate);
    return e && e->value ? e->value->truncated() : 0;
}

// Only the month of the salary date matters, and a month that was not loaded gives 0, just like
// one without instalments.
int64_t MemoryTariffs::debtInstalments(const QString& nip, const QDate& salaryDate) {
    if (nip.isNull() || !salaryDate.isValid()) return 0;
    auto it = debts_.constFind(textKey(nip));
    if (it == debts_.constEnd()) return 0;
    return it->value(salaryDate.year() * 100 + salaryDate.month(), 0);
}

}  // namespace vendaro::payroll
