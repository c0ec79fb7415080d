// The cover and grade recaps of a 20,000-employee run print every text in
// its layout's font and whole: no amount drawn smaller, no heading cut.
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "demolines.h"
#include "platform/report/fit.h"
#include "recaps/graderecaps.h"
#include "recaps/recaps.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::recaps;

TEST(RecapLayouts, TwentyThousandEmployeesPrintInTheLayoutsFont) {
    test::TestDatabase db("recap_fit");
    db::Connection& c = db.conn();
    reference::DemoOptions o;
    o.employees = 20000;
    ASSERT_TRUE(reference::generateDemoRegion(c, o).ok);
    migrateSchema(c);
    const QDate month(2012, 5, 1);
    QString error;
    ASSERT_GT(test::writeDemoLines(c, month, &error), 19000) << error.toStdString();
    const recaps::Run run{1, month};
    AppState state;
    ui::ScriptedDialogs dialogs;
    db.attach(state);
    state.dialogs = &dialogs;
    state.folders.installation = test::installationDir();
    struct Case {
        const char* name;
        std::function<Recap()> build;
    };
    const Case cases[] = {
        {"rekapkulit A4 per SKPD", [&] { return rekapKulit(c, run, CoverMode::Skpd, "", "", false); }},
        {"rekapkulit wide per SKPD", [&] { return rekapKulit(c, run, CoverMode::Skpd, "", "", true); }},
        {"rekapkulit A4 per work unit", [&] { return rekapKulit(c, run, CoverMode::Satker, "", "", false); }},
        {"rekapkulit wide per work unit", [&] { return rekapKulit(c, run, CoverMode::Satker, "", "", true); }},
        {"rekapgajigolongan per SKPD", [&] { return rekapGajiGolongan(c, run, GradeMode::Skpd, Status::Seluruh, "", ""); }},
        {"rekapgajigolongan per work unit", [&] { return rekapGajiGolongan(c, run, GradeMode::Satker, Status::Seluruh, "", ""); }},
        {"rekapgajigolongan whole region", [&] { return rekapGajiGolongan(c, run, GradeMode::Seluruh, Status::Seluruh, "", ""); }},
    };
    for (const Case& k : cases) {
        const Recap r = k.build();
        ASSERT_TRUE(r.ok()) << k.name << ": " << r.error.toStdString();
        ASSERT_GT(r.rows.rowCount(), 0) << k.name;
        const LayoutRun page = renderLayout(state, r.layout, r.rows, r.variables, "REKAP");
        ASSERT_TRUE(page.ok) << k.name << ": " << page.error.toStdString();
        const QStringList misfits = report::textsThatDoNotFit(page.document);
        EXPECT_EQ(misfits.size(), 0) << k.name << " (" << r.layout.toStdString() << "):\n"
                                     << misfits.mid(0, 25).join("\n").toStdString();
    }
}
