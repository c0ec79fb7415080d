/*
 * Builds a payroll data set from a seed and delivers it in two forms, as tariffs held in memory
 * and as rows in database tables. generateRegion fills a Region whose tariff rows are fixed; the
 * seed decides only the employees and their instalments. addTo and insertRegion then read that
 * Region without changing it, so both can be fed from one generated object. They differ at the
 * edges: insertRegion also writes rows without a date and the kelompok of a scale row, which addTo
 * does not pass on. Neither delivers the employees, which the caller takes from the Region itself.
 */
#include "region.h"

#include <random>

namespace paytest {

namespace {

// Dates shared by the scale and amount rows. kOld lies before the first parameter row of 2009,
// kNew matches the parameter row of 2011, and kFuture lies after the last instalment, which falls
// in May 2012 at the latest.
const QDate kOld(2008, 1, 1), kNew(2011, 1, 1), kFuture(2013, 1, 1);

// Both bounds of the distribution are inclusive, hence size() - 1; the list must not be empty, or
// the bound wraps around. A value listed several times is drawn that much more often.
template <class T>
const T& pick(std::mt19937& rng, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

// Adds a fifth, rounded down, plus 1, so a raised amount differs from its base even where the
// fifth rounds to nothing: 5000 becomes 6001, and raised again 7202.
int64_t raised(int64_t v) { return v + v / 5 + 1; }

QString nullable(const char* s) { return s ? QString::fromLatin1(s) : QString(); }

}  // namespace

// The same seed gives the same region only while the draws keep their number and order: a pick
// added or moved in the employee loop shifts every value drawn after it. With employees at 0 the
// tariff rows are still complete.
Region generateRegion(int employees, unsigned seed) {
    Region r;
    std::mt19937 rng(seed);

    // Parameter rows: the seed rows of 2009 and 2010 and a row of 2011 with
    // other rice values, a surcharge for no tax number and the female rule.
    r.params.push_back(seedRow(QDate(2009, 1, 1), 49500));
    r.params.push_back(seed2010());
    ParamRow p2011 = seedRow(QDate(2011, 1, 1), 60000);
    p2011.TBULOG = 62000;
    p2011.PPHNONNPWP = dec("1.2");
    p2011.PTKPWANITA = 1;
    r.params.push_back(p2011);

    // Base-salary scale of four grade groups, raised in 2011.
    const QStringList ranks = {"1A", "1B", "1C", "1D", "2A", "2B", "2C", "2D", "3A",
                               "3B", "3C", "3D", "4A", "4B", "4C", "4D", "4E"};
    for (int i = 0; i < ranks.size(); ++i)
        for (int masker = 0; masker <= 32; ++masker) {
            // 4E gets only the even masker steps, so an employee of that rank with an odd step has
            // no scale row of his own.
            if (ranks[i] == "4E" && masker % 2) continue;
            // Each rank and step gets its own amount, so a lookup that hits the wrong row shows in
            // the result: 1B at step 2 is 760501 + 123457 + 34642 = 918600.
            const int64_t nilai = 760501 + i * 123457 + masker * 17321;
            r.scales.push_back({ranks[i], masker, 1, nilai, kOld});
            r.scales.push_back({ranks[i], masker, 1, raised(nilai), kNew});
        }
    r.scales.push_back({"5C", 0, 2, 5000000, kOld});
    r.scales.push_back({"2B", 4, 2, 2999999, kOld});  // same key and date as a group-1 row
    r.scales.push_back({"1E", 0, 1, 1500001, QDate()});  // dated 0000-00-00 only
    // A later row without an amount, on a key that already has amounts from kOld and kNew.
    r.scales.push_back({"4D", 3, 1, std::nullopt, QDate(2012, 1, 1)});

    // Adds one code's history to r: the base amount from kOld, by default a raised one from kNew,
    // and on request a twice raised one from kFuture. Eselon 1A gets 5500000, 6600001 and 7920002.
    auto dated = [&](Tariff t, const QString& code, int64_t v, bool raise = true, bool future = false) {
        r.amounts.push_back({t, code, v, kOld});
        if (raise) r.amounts.push_back({t, code, raised(v), kNew});
        if (future) r.amounts.push_back({t, code, raised(raised(v)), kFuture});
    };
    const QStringList eselon = {"1A", "1B", "2A", "2B", "3A", "3B", "4A"};
    for (int i = 0; i < eselon.size(); ++i) dated(Tariff::Eselon, eselon[i], 5500000 - i * 650001, true, i % 2 == 0);
    r.amounts.push_back({Tariff::Eselon, "4B", 540000, QDate()});
    r.amounts.push_back({Tariff::Eselon, "5A", std::nullopt, kOld});
    // The codes are padded to two digits, F01 to F30. Only the even ones are raised in 2011, so
    // F02 has two rows and F01 one.
    for (int i = 1; i <= 30; ++i) dated(Tariff::Jabatan, QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), 240000 + i * 37003, i % 2 == 0);
    for (int i = 1; i <= 7; ++i) dated(Tariff::JabatanKhusus, QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), 300000 + i * 25000, false);
    for (int g = 1; g <= 4; ++g) dated(Tariff::Umum, QString::number(g), 175000 + g * 5000);
    for (int i = 1; i <= 5; ++i) dated(Tariff::Guru, QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), 200000 + i * 50000);
    for (int i = 1; i <= 5; ++i) {
        // These change in 2012 and not at kNew, so their step falls apart from that of the other
        // tariffs: code 3 goes from 300000 to 355555.
        r.amounts.push_back({Tariff::Tkd, QString::number(i), 100000 * i, QDate(2009, 1, 1)});
        r.amounts.push_back({Tariff::Tkd, QString::number(i), 100000 * i + 55555, QDate(2012, 1, 1)});
    }
    for (int i = 1; i <= 3; ++i) dated(Tariff::Terpencil, QStringLiteral("00%1").arg(i), 150000 * i, false);
    dated(Tariff::Korpri, "01", 5000);
    dated(Tariff::Korpri, "02", 7500);
    for (int i = 1; i <= 3; ++i) dated(Tariff::Koperasi, QStringLiteral("0%1").arg(i), 10000 * i);
    dated(Tariff::Irdhata, "01", 3000);
    dated(Tariff::Irdhata, "02", 4500, false);
    for (int g = 1; g <= 4; ++g) r.amounts.push_back({Tariff::Taperum, QString::number(g), 1000 + 2000 * g, QDate()});

    // Employees through every code variant, with codes that have no tariff row.
    const std::vector<const char*> rankCodes = {"1A", "1B", "1C", "1D", "2A", "2B", "2C", "2D", "3A", "3B", "3C",
                                                "3D", "4A", "4B", "4C", "4D", "4E", "5C", "1E", "3a", "4Z", nullptr};
    // Repeats act as weights: "00" fills 3 of 15 places, so about one employee in five draws it.
    // "3b" differs from the tariff code 3B only in letter case, and "9Z" has no row.
    const std::vector<const char*> eselonCodes = {nullptr, "00", "00", "00", "1A", "1B", "2A", "2B", "3A", "3b",
                                                  "4A", "4B", "5A", "9Z", ""};
    const std::vector<const char*> fungsiCodes = {nullptr, "00000", "00000", "F01", "F02", "F07", "F12", "F15",
                                                  "f20", "F29", "F30", "F99"};
    const std::vector<const char*> guruCodes = {nullptr, "000", "000", "G01", "G03", "G05", "G09"};
    const std::vector<const char*> terpencilCodes = {nullptr, "000", "000", "001", "002", "003", "009"};
    const std::vector<const char*> khususCodes = {nullptr, "00000", "00000", "K01", "K04", "K07", "k02", "K09"};
    // Shared by three dues whose tables differ: "03" has a Koperasi row but none in Korpri or
    // Irdhata, while "0" and "09" have none in any of them.
    const std::vector<const char*> duesCodes = {nullptr, "0", "01", "02", "03", "09"};
    const std::vector<std::optional<int>> hitung = {std::nullopt, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13};
    const std::vector<std::optional<int>> stapeg = {std::nullopt, 3, 4, 4, 4, 4, 5, 23, 27};
    const std::vector<std::optional<int>> beras = {std::nullopt, 1, 2, 2, 7};
    const std::vector<std::optional<int>> tkd = {std::nullopt, 0, 0, 1, 3, 5, 8};
    const std::vector<std::optional<int>> jenkel = {std::nullopt, 1, 1, 2};
    const std::vector<const char*> npwp = {nullptr, "", "  ", "12.345.678.9-012.000", "09.876.543.2-100.000"};
    std::uniform_int_distribution<int> percent(0, 99);

    for (int i = 0; i < employees; ++i) {
        EngineVars v;
        cpublic(v);
        // Eight fixed digits and the index padded to ten, so employee 42 becomes
        // 197001010000000042. The number is unique within a region, which ties instalments to
        // their employee.
        v.MNIP = QStringLiteral("19700101%1").arg(i, 10, 10, QLatin1Char('0'));
        v.MKDPANGKAT = nullable(pick(rng, rankCodes));
        const int m = percent(rng);
        // Three draws in a hundred give no value; the others give 0 to 33. Step 33 is one past the
        // end of the scale, so it has no row for any rank.
        v.MMASKER = m < 3 ? std::optional<int>() : std::optional<int>(m % 34);
        const int prsn = percent(rng);
        // Draws 0 to 2 give null, 3 to 29 give 80 and 30 to 99 give 100.
        v.MPRSNGAPOK = prsn < 3 ? std::optional<Decimal>() : Decimal::fromInt(prsn < 30 ? 80 : 100);
        v.MKDHITUNG = pick(rng, hitung);
        v.MKDSTAPEG = pick(rng, stapeg);
        v.MJISTRI = std::uniform_int_distribution<int>(0, 2)(rng);
        v.MJANAK = std::uniform_int_distribution<int>(0, 6)(rng);
        v.MKDESELON = nullable(pick(rng, eselonCodes));
        v.MKDFUNGSI = nullable(pick(rng, fungsiCodes));
        v.MKDGURU = nullable(pick(rng, guruCodes));
        v.MKDTKD = pick(rng, tkd);
        v.MKDTERPENCIL = nullable(pick(rng, terpencilCodes));
        v.MKDTJKHUSUS = nullable(pick(rng, khususCodes));
        v.MKDBERAS = pick(rng, beras);
        v.MKDKORPRI = nullable(pick(rng, duesCodes));
        v.MKDKOPERASI = nullable(pick(rng, duesCodes));
        v.MKDIRDHATA = nullable(pick(rng, duesCodes));
        v.MNPWP = nullable(pick(rng, npwp));
        // The second draw happens only when the first is below 10, so the number of draws per
        // employee varies. The amount runs from 25000 to 124000.
        v.MPSEWA = percent(rng) < 10 ? 25000 + 1000 * percent(rng) : 0;
        v.MKDJENKEL = pick(rng, jenkel);
        v.MJENKEL = v.MKDJENKEL;
        r.employees.push_back(v);

        // A third of them pay debts, some with two instalments in one month.
        if (percent(rng) < 33) {
            // Two debts both run 24 months and start within the same half year, so they share at
            // least 19 months. d becomes the kdhutang that tells their rows apart.
            const int debts = 1 + percent(rng) % 2;
            for (int d = 1; d <= debts; ++d) {
                const int64_t amount = 50000 + 1001 * percent(rng);
                // The day stops at 28 because each date is derived from the one before: addMonths
                // would cut a 31st down in a short month and the later dates would stay cut.
                QDate tgl(2010, 1 + percent(rng) % 6, 1 + percent(rng) % 28);
                for (int k = 0; k < 24; ++k, tgl = tgl.addMonths(1))
                    r.instalments.push_back({v.MNIP, d, 1, tgl, amount});
            }
        }
    }
    return r;
}

void addTo(MemoryTariffs& t, const Region& r) {
    for (const ParamRow& p : r.params) t.addParameterRow(p);
    // Rows dated 0000-00-00 are left out here: a held row cannot carry that date.
    for (const auto& s : r.scales)
        if (s.tmt.isValid()) t.addScale(s.pangkat, s.masker, s.nilai, s.tmt);
    // A row without a date passes only if its table is ruled Undated, as there the missing date is
    // normal and not a zero date.
    for (const auto& a : r.amounts)
        if (a.date.isValid() || tariffTable(a.tariff).rule == DateRule::Undated) t.addAmount(a.tariff, a.code, a.value, a.date);
    for (const auto& i : r.instalments) t.addDebt(i.nip, i.tgl, i.amount);
}

namespace {

// QDate cannot represent the zero date, so it travels as text.
QVariant dateOrZero(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QStringLiteral("0000-00-00")); }

// Sent as decimal text, so the value does not pass through a binary floating-point number.
QVariant text(const Decimal& d) { return QString::fromStdString(d.toString()); }

// A missing amount becomes an invalid QVariant and not 0, which would be a real amount. The cast
// picks a QVariant constructor on platforms where int64_t is long.
QVariant amountOrNull(const std::optional<int64_t>& v) { return v ? QVariant(static_cast<qlonglong>(*v)) : QVariant(); }

// Multi-row inserts with every value bound.
bool insertRows(vendaro::db::Connection& c, const QString& head, const std::vector<QVector<QVariant>>& rows,
                QString* error) {
    // Bounds the size of one statement: 450 rows go out as 200, 200 and 50. With no rows the loop
    // does not run and the result is true.
    const size_t chunk = 200;
    for (size_t start = 0; start < rows.size(); start += chunk) {
        QString sql = head + QStringLiteral(" VALUES ");
        vendaro::db::Params params;
        for (size_t i = start; i < std::min(rows.size(), start + chunk); ++i) {
            sql += i == start ? QStringLiteral("(") : QStringLiteral(", (");
            for (int k = 0; k < rows[i].size(); ++k) {
                // i counts over all rows and not within the chunk, so row 205, column 1 is p205_1.
                // Placeholder and parameter must carry the same name.
                const QString name = QStringLiteral("p%1_%2").arg(i).arg(k);
                sql += (k ? QStringLiteral(", ?") : QStringLiteral("?")) + name;
                params.push_back({name, rows[i][k]});
            }
            sql += QLatin1Char(')');
        }
        const vendaro::db::ExecResult res = c.exec(sql, params);
        // Stops at the first failing chunk. No transaction is opened here, so taking back earlier
        // chunks is up to the caller.
        if (!res.ok) {
            if (error) *error = res.error;
            return false;
        }
    }
    return true;
}

}  // namespace

// Writes parameters, scales, amounts per tariff table and instalments in that order, and returns
// false at the first failure with the later groups unsent. error may be null and is set only on
// failure.
bool insertRegion(vendaro::db::Connection& c, const Region& r, QString* error) {
    std::vector<QVector<QVariant>> rows;
    for (const ParamRow& p : r.params)
        rows.push_back({p.TMTBERLAKU, text(p.TISTRI), text(p.TANAK), text(p.TPP),
                        text(p.TLAIN), qlonglong(p.TBERAS), qlonglong(p.TBULOG), text(p.IWP),
                        text(p.PASKES), text(p.BIAYAJAB), qlonglong(p.BIAYAJABMAX),
                        text(p.BIAYAPENSIUN), qlonglong(p.PTKP1), qlonglong(p.PTKP2), qlonglong(p.PTKP3),
                        qlonglong(p.PTKP4), qlonglong(p.PTKP5), qlonglong(p.PKP1), qlonglong(p.PKP2),
                        qlonglong(p.PKP3), qlonglong(p.PKP4), text(p.PHP1), text(p.PHP2),
                        text(p.PHP3), text(p.PHP4), text(p.PPHNONNPWP),
                        qlonglong(p.PTKPWANITA)});
    // Values meet columns by position alone, so this list must keep the order of the push above; a
    // column added to one needs its value in the other.
    if (!insertRows(c,
                    "REPLACE INTO TPARAM_TBL (TMTBERLAKU, TISTRI, TANAK, TPP, TLAIN, TBERAS, TBULOG, IWP, PASKES, "
                    "BIAYAJAB, BIAYAJABMAX, BIAYAPENSIUN, PTKP1, PTKP2, PTKP3, PTKP4, PTKP5, PKP1, PKP2, PKP3, PKP4, "
                    "PHP1, PHP2, PHP3, PHP4, PPHNONNPWP, PTKPWANITA)",
                    rows, error))
        return false;

    rows.clear();
    for (const auto& s : r.scales)
        rows.push_back({s.masker, dateOrZero(s.tmt), s.pangkat, s.kelompok, amountOrNull(s.nilai)});
    if (!insertRows(c, "INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH)", rows, error))
        return false;

    for (const TariffTable& table : tariffTables()) {
        rows.clear();
        for (const auto& a : r.amounts)
            if (a.tariff == table.id) {
                // A table without a date column gets two values per row instead of three. The head
                // built below tests the same field, and the two must agree.
                if (table.date)
                    rows.push_back({a.code, amountOrNull(a.value), dateOrZero(a.date)});
                else
                    rows.push_back({a.code, amountOrNull(a.value)});
            }
        if (rows.empty()) continue;
        // Table and column names cannot be bound like values, so they are put into the text from
        // the entries of tariffTables().
        QString head = QStringLiteral("INSERT INTO %1 (%2, %3").arg(table.table, table.key, table.value);
        head += table.date ? QStringLiteral(", %1)").arg(table.date) : QStringLiteral(")");
        if (!insertRows(c, head, rows, error)) return false;
    }

    rows.clear();
    for (const auto& i : r.instalments)
        rows.push_back({i.nip, i.kdhutang, i.norut, i.tgl, qlonglong(i.amount)});
    return insertRows(c, "INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN, JMLCICILAN)", rows, error);
}

}  // namespace paytest
