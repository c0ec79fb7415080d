#include <gtest/gtest.h>

#include "arrearsenv.h"
#include "backpay/arrears/arrearscase.h"
#include "backpay/arrears/recompute.h"
#include "payroll/postings/postingflows.h"

using namespace arrearstest;

namespace {

QDate m(int y, int mo) { return QDate(y, mo, 1); }

QDate serverToday(ArrearsEnv& env) { return env.conn().scalar("SELECT CURRENT_DATE").toDate(); }

SaveInput input(int n, int kind, const QDate& dari, const QDate& sampai, const QDate& date = rencana()) {
    SaveInput in;
    in.kind = kind;
    in.rencana = date;
    in.nip = nip(n);
    in.dari = dari;
    in.sampai = sampai;
    return in;
}

int64_t sumOf(const SumColumn& col, const char* column) {
    for (size_t i = 0; i < sumRows().size(); ++i)
        if (QLatin1String(sumRows()[i].column) == QLatin1String(column)) return col[i];
    return -1;
}

}  // namespace

TEST(ArrearsCase, PeriodOfTheDueLines) {
    ArrearsEnv env("arr_case_period");
    struct Case {
        int n;
        std::vector<std::pair<QDate, QDate>> lines;
        QDate dari, sampai;
        int months;
    };
    const std::vector<Case> cases = {
        {1, {{m(2010, 1), m(2010, 6)}}, m(2010, 1), m(2010, 6), 6},
        {3, {{m(2010, 11), m(2011, 2)}}, m(2010, 11), m(2011, 2), 4},
        {6, {{m(2010, 1), m(2010, 3)}, {m(2010, 7), m(2010, 9)}}, m(2010, 1), m(2010, 9), 9},
    };
    for (const Case& c : cases) {
        int norut = 1;
        for (const auto& [a, b] : c.lines) env.addLine(c.n, line(norut++, Due, a, b, 2));
        const CasePeriod p = duePeriod(env.conn(), nip(c.n), rencana());
        EXPECT_TRUE(p.found);
        EXPECT_EQ(p.kind, 2);
        EXPECT_EQ(p.dari, c.dari);
        EXPECT_EQ(p.sampai, c.sampai);
        EXPECT_EQ(p.months, c.months) << c.n;
    }
    EXPECT_FALSE(duePeriod(env.conn(), nip(9), rencana()).found);
}

TEST(ArrearsCase, SumsCountEachRowOnceByNumberAndSide) {
    ArrearsEnv env("arr_case_sums");
    // Two due lines whose periods both cover March.
    env.addLine(1, line(1, Due, m(2011, 1), m(2011, 3)));
    env.addLine(1, line(2, Due, m(2011, 3), m(2011, 4)));
    DetailLine old = line(1, Received, m(2011, 1), m(2011, 3));
    old.gapok = 2400000;
    env.addLine(1, old);
    ASSERT_TRUE(recomputeCase(env.state, nip(1), rencana()).ok);
    // A kind-5 row of the date is no part of the case.
    env.stage("FGAJI_BARU", 1, m(2011, 2), 5, 1, {{"GAPOK", 777}});

    const CaseSums s = caseSums(env.conn(), nip(1), rencana());
    EXPECT_EQ(sumOf(s.seharusnya, "GAPOK"), 5 * 2500000);
    EXPECT_EQ(sumOf(s.diterima, "GAPOK"), 3 * 2400000);
    EXPECT_EQ(sumOf(s.rapel, "GAPOK"), 5 * 2500000 - 3 * 2400000);
    const int64_t bersih = env.conn()
                               .scalar("SELECT SUM(BERSIH) FROM FGAJI_BARU WHERE NIP = ?n AND KDJNSTRANS = 4",
                                       {{"n", nip(1)}})
                               .toLongLong();
    EXPECT_EQ(sumOf(s.seharusnya, "BERSIH"), bersih);
    // Another employee has nothing.
    const CaseSums none = caseSums(env.conn(), nip(3), rencana());
    EXPECT_EQ(sumOf(none.rapel, "KOTOR"), 0);
}

TEST(ArrearsCase, SaveChecksInOrder) {
    ArrearsEnv env("arr_case_checks");
    const QDate today = serverToday(env);
    struct Case {
        SaveInput in;
        const char* message;
    };
    const std::vector<Case> cases = {
        {input(1, 1, m(2010, 1), m(2010, 2), QDate()), "TANGGAL RENCANA BAYAR HARUS DIISI"},
        {[&] { SaveInput i = input(1, 1, m(2010, 1), m(2010, 2), QDate()); i.nip.clear(); return i; }(),
         "TANGGAL RENCANA BAYAR HARUS DIISI"},
        {input(1, 1, m(2010, 1), m(2010, 2), today.addDays(-1)),
         "TANGGAL RENCANA BAYAR TIDAK BOLEH LEBIH KECIL DARI HARI INI"},
        {[&] { SaveInput i = input(1, 1, m(2010, 1), m(2010, 2)); i.nip = " "; return i; }(), "NIP HARUS DIISI"},
        {input(1, 0, m(2010, 1), m(2010, 2)), "JENIS KEKURANGAN GAJI HARUS DIPILIH"},
        {input(1, 1, QDate(), m(2010, 2)), "PENGISIAN PERIODE KEKURANGAN GAJI SALAH..."},
        {input(1, 1, m(2010, 3), m(2010, 2)), "PENGISIAN PERIODE KEKURANGAN GAJI SALAH..."},
    };
    env.addLine(1, line(1, Due, m(2010, 1), m(2010, 2)), today);
    ASSERT_TRUE(recomputeCase(env.state, nip(1), today).ok);
    for (const Case& c : cases) {
        const SaveOutcome o = saveCase(env.state, c.in);
        EXPECT_FALSE(o.saved);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP"), 0);

    // Today of the server is accepted; saving twice leaves one marker that
    // names the first due month.
    for (int i = 0; i < 2; ++i) {
        const SaveOutcome o = saveCase(env.state, input(1, 1, m(2010, 1), m(2010, 2), today));
        EXPECT_TRUE(o.saved) << o.message.toStdString();
        EXPECT_EQ(o.message, QStringLiteral("data telah disimpan"));
    }
    const db::ResultSet marker = env.conn().query("SELECT * FROM FGAJI_DETIL_UKP");
    ASSERT_EQ(marker.rowCount(), 1);
    EXPECT_EQ(marker.date(0, "TGLGAJI"), m(2010, 1));
    EXPECT_EQ(marker.integer(0, "JNSKEKURANGAN"), 1);
    EXPECT_EQ(marker.integer(0, "GAPOKB"), 2500000);
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI"), 0);  // no line for kinds other than 9
    const CasePeriod p = markerPeriod(env.conn(), nip(1), today);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.months, 1);
}

TEST(ArrearsCase, SaveWithoutComputedRowsRegistersNothing) {
    ArrearsEnv env("arr_case_nothing");
    env.addLine(1, line(1, Due, m(2010, 1), m(2010, 2)));
    const SaveOutcome o = saveCase(env.state, input(1, 1, m(2010, 1), m(2010, 2)));
    EXPECT_FALSE(o.saved);
    EXPECT_NE(o.message, QStringLiteral("data telah disimpan"));
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP"), 0);
}

TEST(ArrearsCase, RiceCorrectionLine) {
    struct Case {
        int64_t tbulatDiff;
        int64_t tjberas, tbulat;
    };
    for (const Case& c : {Case{-40, 1000 - 40, 0}, Case{40, 1000, 40}}) {
        ArrearsEnv env("arr_case_nine");
        env.addLine(1, line(1, Due, m(2011, 1), m(2011, 1), 9));
        env.addLine(1, line(1, Received, m(2011, 1), m(2011, 1), 9));
        env.stage("FGAJI_BARU", 1, m(2011, 1), 4, 1,
                  {{"TJBERAS", 3000}, {"TBULAT", QVariant::fromValue<qint64>(100 + c.tbulatDiff)}, {"TJGURU", 7}, {"KOTOR", 5000}, {"BERSIH", 4000}});
        env.stage("FGAJI_LAMA", 1, m(2011, 1), 4, 1,
                  {{"TJBERAS", 2000}, {"TBULAT", 100}, {"KOTOR", 3000}, {"BERSIH", 2500}});
        // A line of another kind at the date stays.
        insert(env.conn(), "FGAJI", {{"TGLGAJI", rencana()}, {"KDJNSTRANS", 2}, {"NIP", nip(1)}, {"BERSIH", 11}});
        const SaveOutcome o = saveCase(env.state, input(1, 9, m(2011, 1), m(2011, 1)));
        ASSERT_TRUE(o.saved) << o.message.toStdString();
        EXPECT_TRUE(o.posted);
        const db::ResultSet l = env.line(1, 5, rencana());
        ASSERT_EQ(l.rowCount(), 1);
        SCOPED_TRACE(c.tbulatDiff);
        EXPECT_EQ(l.money(0, "TJBERAS"), c.tjberas);
        EXPECT_EQ(l.money(0, "TBULAT"), c.tbulat);
        EXPECT_EQ(l.money(0, "TJGURU"), 7);
        EXPECT_EQ(l.money(0, "KOTOR"), 2000);
        EXPECT_EQ(l.money(0, "BERSIH"), 1500);
        EXPECT_EQ(l.integer(0, "NU"), 0);
        EXPECT_EQ(l.text(0, "NAMA"), QStringLiteral("PEGAWAI 1"));
        EXPECT_EQ(env.line(1, 2, rencana()).money(0, "BERSIH"), 11);

        // The kind-4 posting leaves the case to its own line.
        env.post(4);
        EXPECT_EQ(env.line(1, 4, rencana()).rowCount(), 0);
    }
}

TEST(ArrearsCase, RiceCorrectionRefusals) {
    ArrearsEnv env("arr_case_nine_refuse");
    // Employee 6 is in SKPD 002, which the operator may not process.
    for (int n : {1, 6}) {
        env.addLine(n, line(1, Due, m(2011, 1), m(2011, 1), 9));
        env.addLine(n, line(1, Received, m(2011, 1), m(2011, 1), 9));
        ASSERT_TRUE(recomputeCase(env.state, nip(n), rencana()).ok);
    }
    SaveOutcome o = saveCase(env.state, input(6, 9, m(2011, 1), m(2011, 1)));
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI"));

    // A kind-5 line formed by a run is not replaced.
    insert(env.conn(), "FGAJI", {{"TGLGAJI", rencana()}, {"KDJNSTRANS", 5}, {"NIP", nip(1)}, {"NU", 1}, {"BERSIH", 5}});
    o = saveCase(env.state, input(1, 9, m(2011, 1), m(2011, 1)));
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(env.line(1, 5, rencana()).money(0, "BERSIH"), 5);
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP"), 0);
}

// A case of kind 4 and a mass run under one date: each posting pays its own rows.
TEST(ArrearsCase, ShortfallPostingPaysTheCase) {
    ArrearsEnv env("arr_case_post4");
    env.addLine(1, line(1, Due, m(2011, 1), m(2011, 2)));
    DetailLine old = line(1, Received, m(2011, 1), m(2011, 2));
    old.gapok = 2400000;
    env.addLine(1, old);
    ASSERT_TRUE(recomputeCase(env.state, nip(1), rencana()).ok);
    ASSERT_TRUE(saveCase(env.state, input(1, 1, m(2011, 1), m(2011, 2))).saved);
    env.post(4);
    const CaseSums s = caseSums(env.conn(), nip(1), rencana());
    const db::ResultSet l = env.line(1, 4, rencana());
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.money(0, "GAPOK"), sumOf(s.rapel, "GAPOK"));
    EXPECT_EQ(l.money(0, "BERSIH"), sumOf(s.rapel, "BERSIH"));
}

// A case and a mass run under one date: after both postings every staged
// month is paid once, and a rice correction's own line stays.
TEST(ArrearsCase, CaseAndMassRunPaidOnce) {
    ArrearsEnv env("arr_case_mass");
    // Employee 1: a base-salary case; employee 3: a rice correction.
    env.addLine(1, line(1, Due, m(2011, 1), m(2011, 2)));
    DetailLine old = line(1, Received, m(2011, 1), m(2011, 2));
    old.gapok = 2400000;
    env.addLine(1, old);
    ASSERT_TRUE(recomputeCase(env.state, nip(1), rencana()).ok);
    ASSERT_TRUE(saveCase(env.state, input(1, 1, m(2011, 1), m(2011, 2))).saved);

    // The mass run's kind-5 rows of the date.
    for (int n : {1, 3}) {
        env.stage("FGAJI_BARU", n, m(2011, 5), 5, 1, {{"TJBERAS", 300}, {"KOTOR", 300}, {"BERSIH", 300}});
        env.stage("FGAJI_LAMA", n, m(2011, 5), 5, 1, {{"TJBERAS", 100}, {"KOTOR", 100}, {"BERSIH", 100}});
    }
    DetailLine nine = line(1, Due, m(2011, 1), m(2011, 1), 9);
    nine.tarifberas = 70000;
    env.addLine(3, nine);
    DetailLine nineOld = line(1, Received, m(2011, 1), m(2011, 1), 9);
    nineOld.tarifberas = 60000;
    env.addLine(3, nineOld);
    ASSERT_TRUE(recomputeCase(env.state, nip(3), rencana()).ok);
    ASSERT_TRUE(saveCase(env.state, input(3, 9, m(2011, 1), m(2011, 1))).saved);
    const int64_t corrected = env.line(3, 5, rencana()).money(0, "BERSIH");

    env.post(4);
    env.post(5);
    // Employee 1: the case by kind 4, the mass rows by kind 5.
    const CaseSums s = caseSums(env.conn(), nip(1), rencana());
    EXPECT_EQ(env.line(1, 4, rencana()).money(0, "BERSIH"), sumOf(s.rapel, "BERSIH"));
    EXPECT_EQ(env.line(1, 5, rencana()).money(0, "BERSIH"), 200);
    // Employee 3: only the correction's own line, which holds both.
    EXPECT_EQ(env.line(3, 4, rencana()).rowCount(), 0);
    const db::ResultSet l3 = env.line(3, 5, rencana());
    ASSERT_EQ(l3.rowCount(), 1);
    EXPECT_EQ(l3.integer(0, "NU"), 0);
    EXPECT_EQ(l3.money(0, "BERSIH"), corrected);
    bool named = false;
    for (const QString& t : env.dialogs.texts("message")) named = named || (t.contains("PERBAIKAN") && t.contains(nip(3)));
    EXPECT_TRUE(named);
}

// A refused write leaves the case as it was: rows, marker and line.
TEST(ArrearsCase, RefusedWritesLeaveTheCase) {
    ArrearsEnv env("arr_case_refused");
    env.addLine(1, line(1, Due, m(2011, 1), m(2011, 2), 9));
    env.addLine(1, line(1, Received, m(2011, 1), m(2011, 2), 9));
    ASSERT_TRUE(recomputeCase(env.state, nip(1), rencana()).ok);
    ASSERT_TRUE(saveCase(env.state, input(1, 9, m(2011, 1), m(2011, 2))).saved);
    auto snapshot = [&] {
        QStringList all;
        for (const char* t : {"FGAJI_BARU", "FGAJI_LAMA", "FGAJI_DETIL_UKP", "FGAJI"})
            all << dump(env.conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(QLatin1String(t))));
        return all;
    };
    const QStringList before = snapshot();
    for (const char* table : {"FGAJI_BARU", "FGAJI"}) {
        const db::ExecResult t = env.conn().exec(
            QStringLiteral("CREATE TRIGGER tolak BEFORE INSERT ON %1 FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'DITOLAK'")
                .arg(QLatin1String(table)));
        ASSERT_TRUE(t.ok) << t.error.toStdString();
        env.addLine(1, line(2, Due, m(2011, 3), m(2011, 3), 9));
        if (QLatin1String(table) == QLatin1String("FGAJI_BARU")) {
            const RecomputeOutcome o = recomputeCase(env.state, nip(1), rencana());
            EXPECT_FALSE(o.ok);
            EXPECT_TRUE(o.message.startsWith(QStringLiteral("GAGAL")));
        } else {
            ASSERT_TRUE(deleteLineNumber(env.conn(), nip(1), rencana(), 2).ok);
            const SaveOutcome o = saveCase(env.state, input(1, 9, m(2011, 1), m(2011, 2)));
            EXPECT_FALSE(o.saved);
            EXPECT_NE(o.message, QStringLiteral("data telah disimpan"));
        }
        EXPECT_EQ(snapshot(), before) << table;
        env.conn().exec("DROP TRIGGER tolak");
        deleteLineNumber(env.conn(), nip(1), rencana(), 2);
    }
}
