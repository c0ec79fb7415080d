// A posting's connection killed between its deletes, its lines and its
// segments leaves the date's lines and segments as they were; posting again
// then gives what an uninterrupted posting gives.
#include <gtest/gtest.h>

#include "payroll/runs/killer.h"
#include "postenv.h"

using namespace posttest;

namespace {

// Replaces the staged rows of three employees. The variant scales the new amounts, so a second
// posting differs from the first: for kind 4 the new GAPOK goes from 2000 to 4000 against an old
// 1000. A kind without a case stages nothing.
void stageAll(PostEnv& env, int kind, int variant) {
    const QDate m(2012, 1, 1);
    for (int n : {1, 9, 3}) {
        env.unstage(n);
        switch (kind) {
            case 2: env.susulan(n, m, 3, {{"GAPOK", 1000 * variant}, {"BERSIH", 1000 * variant}}); break;
            case 4:
            case 5:
                env.staged("FGAJI_BARU", n, m, kind, 1, {{"GAPOK", 2000 * variant}, {"BERSIH", 2000 * variant}});
                env.staged("FGAJI_LAMA", n, m, kind, 1, {{"GAPOK", 1000}, {"BERSIH", 1000}});
                break;
            case 6: env.benefit(nip(n), QDate(2012, 4, 1), {{"GAPOK", 3000 * variant}, {"BERSIH", 3000 * variant}}); break;
        }
    }
}

class KilledPosting : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(KilledPosting, LeavesTheDateAsItWasAndPostingAgainEqualsAnUninterruptedPosting) {
    const int kind = GetParam();
    PostEnv env(QStringLiteral("post_killed%1").arg(kind));
    stageAll(env, kind, 1);
    env.post(kind);
    stageAll(env, kind, 2);
    // Lines and segments as one list of text, so that a single comparison covers both.
    auto state = [&] { return dump(env.lines(kind, rencana())) + dump(env.segments()); };
    const QStringList before = state();
    ASSERT_EQ(env.lines(kind, rencana()).rowCount(), 3);
    // Keeps the first posting's rows, to be put back after the uninterrupted run has shown the
    // expected result.
    for (const char* t : {"FGAJI", "FGAJI_KEKURANGAN"})
        ASSERT_TRUE(env.conn().exec(QStringLiteral("CREATE TABLE SAVED_%1 AS SELECT * FROM %1").arg(t)).ok);
    env.post(kind);
    const QStringList uninterrupted = state();
    // If both postings gave the same rows, the checks below could not tell an untouched date from
    // a reposted one.
    ASSERT_NE(uninterrupted, before);
    for (const char* t : {"FGAJI", "FGAJI_KEKURANGAN"}) {
        ASSERT_TRUE(env.conn().exec(QStringLiteral("DELETE FROM %1").arg(t)).ok);
        ASSERT_TRUE(env.conn().exec(QStringLiteral("INSERT INTO %1 SELECT * FROM SAVED_%1").arg(t)).ok);
    }
    ASSERT_EQ(state(), before);

    // The blank after INSERT INTO FGAJI keeps this text from also being the start of the insert
    // into FGAJI_KEKURANGAN.
    QStringList points = {"DELETE FROM FGAJI", "INSERT INTO FGAJI ", "COMMIT"};
    if (kind == 4) points << "DELETE FROM FGAJI_KEKURANGAN" << "INSERT INTO FGAJI_KEKURANGAN";
    for (const QString& point : points) {
        SCOPED_TRACE(point.toStdString());
        env.dialogs.shown.clear();
        {
            // The killer gets a connection of its own, as the posting's is the one that dies.
            Killer k(env.state.conn(), env.region.db.connect(), point, 1);
            env.post(kind);
            EXPECT_TRUE(k.fired());
        }
        ASSERT_EQ(env.dialogs.count("message"), 1);
        EXPECT_TRUE(env.dialogs.texts("message")[0].startsWith("KONEKSI KE DATABASE TERPUTUS, PROSES DIBATALKAN"))
            << env.dialogs.texts("message")[0].toStdString();
        EXPECT_EQ(env.dialogs.shown[0].icon, ui::Icon::Error);
        env.region.db.attach(env.state);  // the workstation connects again
        EXPECT_EQ(state(), before);
    }
    env.post(kind);
    EXPECT_EQ(state(), uninterrupted);
}

// Each kind here needs its case in stageAll.
INSTANTIATE_TEST_SUITE_P(Kinds, KilledPosting, ::testing::Values(2, 4, 5, 6));
