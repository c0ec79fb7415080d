// The salary list of a month formed by the monthly run prints each title of
// a name once: the run stores the name with its titles.
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "fixture.h"
#include "payroll/screens/runflows.h"
#include "printing/salarylist.h"
#include "reference/demo/demoregion.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

TEST(SalaryListTitles, EachTitlePrintsOnceOnTheListOfAFormedMonth) {
    TestDatabase db("printing_titles");
    reference::DemoOptions opt;
    // Sixty employees leave room for the later check that the run forms more than 50 lines; a run
    // that formed only the five edited people would fail there, before the list is printed.
    opt.employees = 60;
    ASSERT_TRUE(reference::generateDemoRegion(db.conn(), opt).ok);
    migrateSchema(db.conn());
    QString err;
    ASSERT_TRUE(reference::grantDemoRights(db.conn(), &err)) << err.toStdString();
    // Titles of several forms, front and back, and one without any.
    struct Case {
        const char* front;
        const char* back;
        const char* printed;  // what the list shows for "NAMA" of the case
    };
    const Case cases[] = {
        {"", "MM", "ZAENAL SUDRAJAT ,MM"},
        {"", "SE, M.Si", "RIZKY PERMANA ,SE, M.Si"},
        {"Drs", "", "Drs, AHMAD"},
        {"Dr. H.", "M.Kes", "Dr. H., SITI ,M.Kes"},
        {"", "", "BUDI"},
    };
    const db::ResultSet nips = db.conn().query("SELECT NIP FROM MSTPEGAWAI ORDER BY NIP LIMIT 5");
    ASSERT_EQ(nips.rowCount(), 5);
    // Name, titles and NIP are paired by index, so this list has to keep the order of the cases,
    // and ORDER BY fixes which employee gets which case.
    const QStringList names = {"ZAENAL SUDRAJAT", "RIZKY PERMANA", "AHMAD", "SITI", "BUDI"};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(db.conn()
                        .exec("UPDATE MSTPEGAWAI SET NAMA = ?n, GLRDEPAN = ?d, GLRBELAKANG = ?b, TMTSTOP = NULL, "
                              "KDJNSTRANS = 1 WHERE NIP = ?nip",
                              {{"n", names[i]}, {"d", cases[i].front}, {"b", cases[i].back}, {"nip", nips.value(i, 0)}})
                        .ok);

    SalaryState s(db, reference::demoUsers().value(0));
    s.state.muser = reference::demoUsers().value(0);
    payroll::RunChoice choice;
    choice.month = opt.today;
    choice.kind = 1;
    choice.scope = payroll::RunScope::allOf(s.state.muser);
    payroll::NoProgress progress;
    // The run comes after the updates because the list prints the name as the run stored it;
    // titles set later would not reach it.
    payroll::crtinduk(s.state, choice, progress, nullptr);
    ASSERT_GT(db.conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1").toInt(), 50);

    SalaryListInputs in;
    in.kind = GajiInduk;
    in.month = opt.today.month();
    in.year = opt.today.year();
    in.golongan = 1;
    const CetakOutcome out = cetak(s.state, in);
    ASSERT_TRUE(out.run.ok) << out.stoppedAt.toStdString() << out.run.error.toStdString();
    const QStringList printed = out.run.document.texts("nama");
    for (const Case& c : cases) {
        // The whole text is compared, which also fixes the separators: a front title is followed
        // by a comma and a blank, a back title is preceded by a blank and a comma, and a name
        // without titles gets neither.
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed))) << c.printed;
        for (const QString& title : {QString::fromLatin1(c.front), QString::fromLatin1(c.back)}) {
            // An empty title is contained in every string, so without this skip the count below
            // would be asked of every printed row.
            if (title.isEmpty()) continue;
            for (const QString& p : printed)
                if (p.contains(title)) EXPECT_EQ(p.count(title), 1) << p.toStdString();
        }
    }
}
