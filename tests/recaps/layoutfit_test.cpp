// The layouts of the installation over a 20,000-employee run print every text
// in its layout's font, whole and readable: no amount drawn smaller, no
// heading cut, no type below the smallest readable size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "core/globalnames.h"
#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "core/wording.h"
#include "demolines.h"
#include "history/events/eventui.h"
#include "history/events/mutations.h"
#include "history/events/personnel.h"
#include "platform/report/fit.h"
#include "recaps/graderecaps.h"
#include "recaps/recaps.h"
#include "recaps/regionalforms.h"
#include "printing/salarylist.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"
#include "treasury/orders/orders.h"

using namespace vendaro;
using namespace vendaro::recaps;

namespace {

// The database is built once for the suite and shared through db_, while gtest makes a new fixture
// object, and so a new state_ and dialogs_, for each test. Whatever a case writes to the database
// therefore stays there for the cases and tests that run after it.
class RecapLayouts : public ::testing::Test {
protected:
    // The steps build on one another: the region first, then the schema migration, then the pay
    // lines, then the rice update that rewrites those lines. A failed ASSERT returns from this
    // function at once, so the steps below it are not run.
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("recap_fit");
        db::Connection& c = db_->conn();
        reference::DemoOptions o;
        o.employees = 20000;
        ASSERT_TRUE(reference::generateDemoRegion(c, o).ok);
        migrateSchema(c);
        QString error;
        // The result has to exceed 19,000, so 19,001 passes and 19,000 fails. The lines are
        // written for kMonth, and the runs in the tests must name the same month or they would
        // find no lines.
        ASSERT_GT(test::writeDemoLines(c, kMonth, &error), 19000) << error.toStdString();
        // Rice taken in kind by every employee: the rice recaps get rows.
        c.exec("UPDATE FGAJI SET PBULOG = TJBERAS WHERE TJBERAS > 0");
        QString rights;
        ASSERT_TRUE(reference::grantDemoRights(c, &rights)) << rights.toStdString();
    }
    // The pointer is reset so that the static does not keep an address that has been freed.
    // Deleting a null db_ does nothing.
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // Each test's fresh state is tied to the shared database and to its own scripted dialogs. The
    // user set here is also the one the stop list query asks for.
    void SetUp() override {
        db_->attach(state_);
        state_.dialogs = &dialogs_;
        state_.folders.installation = test::installationDir();
        state_.muser = reference::demoUsers().value(0);
    }
    static db::Connection& conn() { return db_->conn(); }

    // The texts of the recap's sheet that do not print whole in their font.
    QStringList misfits(const Recap& r, const std::string& name, bool mayBeEmpty = false) {
        // These are EXPECTs because ASSERT cannot be used in a function that returns a value.
        // After a failure the method goes on, so one case can report its build error, its missing
        // rows and its render error together.
        EXPECT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
        // A recap without rows would print no row texts and pass the fit check without testing
        // anything, so an empty one fails unless the case allows it.
        if (!mayBeEmpty) EXPECT_GT(r.rows.rowCount(), 0) << name;
        const LayoutRun page = renderLayout(state_, r.layout, r.rows, r.variables, "REKAP");
        EXPECT_TRUE(page.ok) << name << ": " << page.error.toStdString();
        // The measuring is done on the rendered document, not on the layout, because whether a
        // text fits depends on the value that was filled in.
        return report::textsThatDoNotFit(page.document);
    }

    // The pay lines, the runs and the mutation comparison all hang on this one month. The mutation
    // cases take the month after it, 1 June 2012, and expect to be compared with this one.
    static inline const QDate kMonth{2012, 5, 1};
    static inline test::TestDatabase* db_ = nullptr;
    AppState state_;
    ui::ScriptedDialogs dialogs_;
};

// The recap is built only when a loop calls build, not when the case is listed. A case that
// changes the database thus affects only itself and what runs later, which makes the order of the
// list matter.
struct Case {
    std::string name;
    std::function<Recap()> build;
    bool mayBeEmpty = false;  // the generated region holds no rows of it
};

}  // namespace

TEST_F(RecapLayouts, TwentyThousandEmployeesPrintInTheLayoutsFont) {
    db::Connection& c = conn();
    const recaps::Run run{1, kMonth};
    // The lambdas hold c and run by reference, which works because both live in this function as
    // long as the array does.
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
        const QStringList bad = misfits(r, k.name);
        // The count in the failure message is the full one, but only the first 25 texts are
        // listed: 300 misfits report 300 and show 25.
        EXPECT_EQ(bad.size(), 0) << k.name << " (" << r.layout.toStdString() << "):\n" << bad.mid(0, 25).join("\n").toStdString();
    }
}

// Every layout file of reporting/ over the result sets its screens build for
// a 20,000-employee run: each variant of each recap, so a new layout without
// a case here (or a reason below) fails.
TEST_F(RecapLayouts, EveryLayoutOfTheInstallationFitsATwentyThousandEmployeeRun) {
    // The test works in two stages. It first builds and renders each case and records which layout
    // it used, then it walks the layout files and demands that each was either printed by a case
    // or listed with a reason.
    db::Connection& c = conn();
    const recaps::Run run{1, kMonth};
    QStringList skpds, satkers;
    // The codes come from the run itself, so the cases ask for units that it holds. The lists must
    // not be empty, since first() and last() below need at least one entry.
    for (const TickRow& t : tickUnits(c, run, false, "")) skpds << t.code;
    ASSERT_FALSE(skpds.isEmpty());
    const QString skpd = skpds.first();
    const QString skpdName = c.scalar("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = ?k", {{"k", skpd}}).toString();
    // Only the work units of the first SKPD are gathered. Cases that take skpd and satker together
    // therefore name a work unit listed under that SKPD.
    for (const TickRow& t : tickUnits(c, run, true, skpd)) satkers << t.code;
    ASSERT_FALSE(satkers.isEmpty());
    const QString satker = satkers.first();
    // The view recap's screen adds its heading to the view's rows.
    auto viewRecap = [&](int basis) {
        const ViewRecap v = ambilData(c, run, basis, " GAJI INDUK");
        Recap r;
        // A failed view hands its message on as the recap's error, which is the text misfits
        // prints when the recap is not ok.
        r.error = v.failed ? v.message : QString();
        r.layout = "r_form1";
        r.rows = v.rows;
        r.variables["MTGLGAJI"] = report::Value::fromDate(run.date);
        r.variables["MKDJNSTRANS"] = report::Value::number(int64_t(run.kind));
        r.variables["NamaBulan"] = report::Value::text(tanggal(run.date));
        r.variables["nmJnsGaji"] = report::Value::text(" GAJI INDUK");
        r.variables["znamakab"] = report::Value::text(regionName(c));
        // These two copy values set just above under other names, so they have to come after them.
        r.variables["NMJENIS"] = r.variables["nmJnsGaji"];
        r.variables["MNAMAPEMDA"] = r.variables["znamakab"];
        for (const char* n : {"mPejabat", "mNipPejabat", "mJabatan"}) r.variables[n] = report::Value::text(QString());
        return r;
    };
    // It takes no arguments and returns a Recap, so the list below can hold it as it stands, while
    // viewRecap needs a lambda around it to supply the basis.
    auto unitList = [&] {
        const ViewRecap v = daftarUnit(c, 1, "", "");
        Recap r;
        r.layout = "r_daftar_unit";
        r.rows = v.rows;
        r.variables["znamakab"] = report::Value::text(regionName(c));
        r.variables["MNAMAPEMDA"] = r.variables["znamakab"];
        return r;
    };
    // This is a vector because the loops below add to it, and the cases run in the order they are
    // added. The verifier case calls numberWorkUnits itself before it builds its recap, so it does
    // not lean on another case having done so.
    std::vector<Case> cases = {
        {"cover A4 per SKPD", [&] { return rekapKulit(c, run, CoverMode::Skpd, "", "", false); }},
        {"cover wide per SKPD", [&] { return rekapKulit(c, run, CoverMode::Skpd, "", "", true); }},
        {"cover A4 per work unit", [&] { return rekapKulit(c, run, CoverMode::Satker, "", "", false); }},
        {"cover wide per work unit", [&] { return rekapKulit(c, run, CoverMode::Satker, "", "", true); }},
        {"salary summary all SKPD", [&] { return ikhtisar(c, run, "", " GAJI INDUK"); }},
        {"salary summary one SKPD", [&] { return ikhtisar(c, run, skpd, " GAJI INDUK"); }},
        {"treasurer per SKPD", [&] { return rekapBendahara(c, run, false, "", ""); }},
        {"treasurer per work unit", [&] { return rekapBendahara(c, run, true, skpd, skpdName); }},
        {"net pay per SKPD", [&] { return rekapBersih1(c, run, false, "", ""); }},
        {"net pay per work unit", [&] { return rekapBersih1(c, run, true, skpd, skpdName); }},
        {"verifier all SKPD", [&] { numberWorkUnits(c, run); return rekapPenguji(c, run, ""); }},
        {"gross per SKPD", [&] { return tickRecap(c, run, TickRecap::Kotor, 1, skpds); }},
        {"gross per work unit", [&] { return tickRecap(c, run, TickRecap::Kotor, 2, satkers); }},
        {"itemised every SKPD", [&] { return tickRecap(c, run, TickRecap::Penjabaran, 1, {}); }},
        {"itemised per work unit", [&] { return tickRecap(c, run, TickRecap::Penjabaran, 2, skpds); }},
        {"net per SKPD ticked", [&] { return tickRecap(c, run, TickRecap::Bersih, 1, skpds); }},
        {"net per work unit ticked", [&] { return tickRecap(c, run, TickRecap::Bersih, 2, satkers); }},
        {"shell treasurer", [&] { return printShell(c, run, Shell::Benda, 1, ""); }},
        {"shell pg1 whole", [&] { return printShell(c, run, Shell::Pg1, 1, ""); }},
        {"shell pg1 work unit", [&] { return printShell(c, run, Shell::Pg1, 2, satker); }},
        {"shell pg1 per SKPD", [&] { return printShell(c, run, Shell::Pg1, 3, ""); }},
        {"shell tax whole", [&] { return printShell(c, run, Shell::Pajak, 1, ""); }},
        {"shell tax per SKPD", [&] { return printShell(c, run, Shell::Pajak, 3, ""); }},
        {"shell combined", [&] { return printShell(c, run, Shell::Gab, 1, ""); }},
        {"shell verifier", [&] { return printShell(c, run, Shell::Uji, 1, ""); }},
        {"shell itemised", [&] { return printShell(c, run, Shell::Jabar, 1, ""); }},
        {"shell joined", [&] { return printShell(c, run, Shell::Gabungan, 1, ""); }},
        {"view recap whole region", [&] { return viewRecap(1); }},
        {"view recap per SKPD", [&] { return viewRecap(2); }},
        {"view recap per work unit", [&] { return viewRecap(3); }},
        {"unit list", unitList},
        {"grade per SKPD", [&] { return rekapGajiGolongan(c, run, GradeMode::Skpd, Status::Seluruh, "", ""); }},
        {"grade per work unit", [&] { return rekapGajiGolongan(c, run, GradeMode::Satker, Status::Seluruh, "", ""); }},
        {"grade whole region", [&] { return rekapGajiGolongan(c, run, GradeMode::Seluruh, Status::Seluruh, "", ""); }},
        {"staff per grade all", [&] { return rekapPegawaiGol(c, kMonth, "", ""); }},
        {"staff per grade one SKPD", [&] { return rekapPegawaiGol(c, kMonth, skpd, skpdName); }},
        {"IWP", [&] { return rekapIwp(c, run, ""); }},
        {"Taperum", [&] { return rekapTaperum(c, run, "", ""); }},
        {"Taperum one work unit", [&] { return rekapTaperum(c, run, skpd, satker); }},
    };
    // The whole region gives five cases and each of the other two scopes seven, 19 in all. The
    // number in a case's name is the value of the scope.
    for (Scope s : {Scope::Seluruh, Scope::Skpd, Scope::Satker}) {
        const std::string n = std::to_string(int(s));
        // The bounds are the first and last code of the list that matches the scope, and both are
        // empty for the whole region. For work units they span only those of the first SKPD,
        // because satkers holds no others.
        const QString from = s == Scope::Skpd ? skpds.first() : s == Scope::Satker ? satkers.first() : QString();
        const QString to = s == Scope::Skpd ? skpds.last() : s == Scope::Satker ? satkers.last() : QString();
        // s, from and to are captured by value because they are gone after this turn of the loop,
        // long before build is called. A plain [&] would leave the lambdas with dangling
        // references.
        cases.push_back({"new salary recap " + n, [&, s, from, to] { return rekapGajiBaru(c, run, s, skpd, satker, true); }});
        cases.push_back({"salary views " + n, [&, s, from, to] { return rekapGajiViews(c, run, s, skpd, satker); }});
        cases.push_back({"tax " + n, [&, s, from, to] { return rekapPajak(c, run, s); }});
        cases.push_back({"health insurance " + n, [&, s, from, to] { return rekapAskes(c, run, s, from, to); }});
        cases.push_back({"rice order " + n, [&, s, from, to] { return doBeras(c, run, s, from, to); }});
        if (s == Scope::Seluruh) continue;  // the nominative lists are per SKPD or work unit
        cases.push_back({"rice nominative " + n, [&, s, from, to] { return nominatifBeras(c, run, s, from, to); }});
        cases.push_back({"rice per unit " + n, [&, s, from, to] { return berasPerUnit(c, run, s, from, to); }});
    }
    // Only option 3 sets mayBeEmpty. The other seven forms must bring at least one row.
    for (int option = 1; option <= 8; ++option)
        // The generated region has no teachers' posts of the school form.
        cases.push_back({"regional form " + std::to_string(option), [&, option] { return regionalForm(c, option, kMonth, kMonth); }, option == 3});

    // The payment orders of the run: SKPD and work-unit sums.
    const QDate today(2012, 5, 3);
    // The print date is fixed at 3 May 2012, so the orders come out the same on whatever day the
    // test runs.
    cases.push_back({"SPM per SKPD", [&] { return treasury::spmPrint(c, run, treasury::SpmMode::Skpd, "000", "999", true, today); }});
    cases.push_back({"SPM per work unit", [&] { return treasury::spmPrint(c, run, treasury::SpmMode::Satker, "A", "Z", true, today); }});
    cases.push_back({"SP2D per SKPD", [&] { return treasury::sp2dPrint(c, run, treasury::SpmMode::Skpd, "000", "999", true, today); }});
    // All three modes receive the SKPD, and only mode 3 receives a work unit as well.
    for (int mode = 1; mode <= 3; ++mode)
        cases.push_back({"older SPM " + std::to_string(mode), [&, mode] { return treasury::olderSpm(c, run, mode, skpd, mode == 3 ? satker : ""); }});
    cases.push_back({"older SP2D", [&] { return treasury::olderSp2d(c, run, skpd); }});
    for (int scope = 1; scope <= 3; ++scope)
        cases.push_back({"SP2D form " + std::to_string(scope), [&, scope] {
                             // Scope 1 gets an empty code, scope 2 the work unit and scope 3 the
                             // SKPD. Swapping the last two would hand over a code of the wrong
                             // level.
                             return treasury::ctkSp2d(c, run, scope, scope == 2 ? satker : scope == 3 ? skpd : QString());
                         }});
    // The salary lists of the run, every SKPD: each page's and unit's sums.
    for (bool perGrade : {false, true})
        cases.push_back({perGrade ? "salary list a page per grade" : "salary list", [&, perGrade] {
                             // The list is built from both the inputs and state_, so the inputs
                             // are published to state_ first. These writes stay in state_ for the
                             // rest of the test, since the cases of one test share it.
                             printing::SalaryListInputs in;
                             in.kind = 1;
                             in.month = kMonth.month();
                             in.year = kMonth.year();
                             in.golongan = 1;
                             in.ejectPerGolongan = perGrade;
                             // As "Cetak" does before it builds the list.
                             printing::publishInputs(state_, in);
                             state_.MTGLGAJI = printing::runDate(in);
                             // The month text is derived from MTGLGAJI, so the date has to be set
                             // on the line before.
                             state_.globals[gv::BULANGAJI] = printing::bulanGaji(state_.MTGLGAJI);
                             const std::optional<printing::SalaryList> list = printing::buildSalaryList(state_, in, today);
                             Recap r;
                             // There are two ways to fail: no list at all, or a list that carries
                             // an error. Both return a recap without layout or rows, and the
                             // separate text for the first avoids reading an error from an empty
                             // optional.
                             if (!list || list->failed) {
                                 r.error = list ? list->error : QStringLiteral("no list");
                                 return r;
                             }
                             r.layout = list->layout;
                             r.rows = list->rows;
                             // The variables are taken from state_ last, after the inputs, the
                             // date and the month text have been put there and the list has been
                             // built.
                             r.variables = printing::layoutVariables(state_);
                             return r;
                         }});

    // The mutation lists of the next month: 2,000 masters changed in their
    // years of service, children, functional allowance and work unit.
    bool changed = false;
    // The four kinds share one update, made by whichever of them runs first. They see the same
    // flag because it is captured by reference, while kind is captured by value. Without the flag
    // the allowance would rise by 1,250,000 four times, 5,000,000 in all, and the years and
    // children by four instead of one.
    for (int kind = 1; kind <= 4; ++kind)
        cases.push_back({"mutations " + std::to_string(kind), [&, kind] {
                             if (!changed) {
                                 changed = true;
                                 // IFNULL is needed because NULL + 1 stays NULL in SQL, which
                                 // would leave such a master unchanged. The extra SELECT around
                                 // the LIMIT is there because MySQL accepts neither a LIMIT
                                 // directly inside an IN subquery nor a subquery that reads the
                                 // table being updated.
                                 const db::ExecResult done =
                                     c.exec("UPDATE MSTPEGAWAI SET MASKER = IFNULL(MASKER, 0) + 1, JANAK = IFNULL(JANAK, 0) + 1, "
                                            "TJFUNGSI = IFNULL(TJFUNGSI, 0) + 1250000, KDSATKER = ?to "
                                            "WHERE NIP IN (SELECT NIP FROM (SELECT NIP FROM MSTPEGAWAI ORDER BY NIP LIMIT 2000) AS some)",
                                            {{"to", satkers.last()}});
                                 EXPECT_TRUE(done.ok) << done.error.toStdString();
                                 // The update must reach more than 1,000 masters, otherwise the
                                 // four lists would be too short to say much about how wide values
                                 // print.
                                 EXPECT_GT(done.rowsAffected, 1000);
                             }
                             Recap r;
                             // The same kind picks the layout here and the rows below, so the two
                             // always belong together.
                             r.layout = history::mutationLayout(kind);
                             db::ExecResult st;
                             QDate compared;
                             r.rows = history::masterChanges(c, kMonth.addMonths(1), kind, &compared, &st);
                             // The rows for 1 June 2012 must come from a comparison with 1 May
                             // 2012. Any other month would mean the list was not measured against
                             // the run generated for this suite.
                             EXPECT_EQ(compared, kMonth) << st.error.toStdString();
                             r.variables = history::pemdaVariables(c);
                             // The date is added after the line above, because that assignment
                             // replaces the whole set of variables.
                             r.variables["MTGLGAJI"] = report::Value::fromDate(kMonth.addMonths(1));
                             return r;
                         }});

    // The automatic mutation proposals of the next month, and the stop list
    // of the month with 500 masters stopped in it.
    cases.push_back({"automatic mutations", [&] {
                         // The proposals have to be made before mutationPrintRows can read them
                         // for the same month. By this point the database already holds the 2,000
                         // masters changed by the mutation cases.
                         const QDate next = kMonth.addMonths(1);
                         const history::ProposalRun proposed = history::proposeMutations(c, next, kMonth);
                         EXPECT_TRUE(proposed.ok) << proposed.message.toStdString() << proposed.error.toStdString();
                         Recap r;
                         r.layout = "automut";
                         r.rows = history::mutationPrintRows(c, next, 0);
                         r.variables = history::pemdaVariables(c);
                         r.variables["MTGLGAJI"] = report::Value::fromDate(next);
                         return r;
                     }});
    cases.push_back({"stop list", [&] {
                         // The 500 masters are taken from the high end of NIP, while the mutation
                         // cases change the 2,000 lowest. In a region of 20,000 employees the two
                         // groups do not meet. As this is the last case, no other case of the list
                         // sees the stopped masters.
                         EXPECT_TRUE(c.exec("UPDATE MSTPEGAWAI SET TMTSTOP = ?d WHERE NIP IN "
                                            "(SELECT NIP FROM (SELECT NIP FROM MSTPEGAWAI ORDER BY NIP DESC LIMIT 500) AS some)",
                                            {{"d", kMonth}})
                                         .ok);
                         history::StopListQuery q;
                         q.kind = 1;
                         q.month = kMonth;
                         q.user = state_.muser;
                         Recap r;
                         r.layout = "daftarstop";
                         r.rows = history::stopList(c, q);
                         r.variables = history::pemdaVariables(c);
                         // The printed date is worked out from the query that fetched the rows, so
                         // the heading and the list cannot speak of different periods.
                         r.variables["MTGLGAJI"] = report::Value::fromDate(history::stopListDate(q));
                         return r;
                     }});

    // Layouts that print one employee's letter or order, or lists of events a
    // generated run does not hold: their widest values are not a run's sums.
    const std::map<QString, QString> notFed = {
        {"cetakpenghasilan", "one employee's income letter (tests/history/events)"},
        {"skpp_berhenti", "one employee's SKPP letter (tests/history/events)"},
        {"skpp_pens", "one employee's SKPP letter (tests/history/events)"},
        {"skpp_pindah", "one employee's SKPP letter (tests/history/events)"},
        {"skpp_wafat", "one employee's SKPP letter (tests/history/events)"},
        {"skpppensiun", "one employee's SKPP letter (tests/history/events)"},
        {"skpppindah", "one employee's SKPP letter (tests/history/events)"},
        {"skppwafat", "one employee's SKPP letter (tests/history/events)"},
        {"sptpph1721a1", "one employee's yearly tax form (tests/printing)"},
        {"ctk_rincian_gaji", "one employee's pay detail (tests/printing)"},
        {"validasirapel", "one employee's back-pay verification (tests/backpay)"},
        {"daftargajirpl", "back-pay list of a kind-5 run, which a generated region has not (tests/printing)"},
        {"gajikekurangan", "shortfall list of kind-4 lines, which a generated region has not (tests/printing)"},
        {"ssbp", "one deposit slip whose boxes the clerk fills (tests/treasury)"},
        {"ssp", "one tax deposit slip whose boxes the clerk fills (tests/treasury)"},
    };

    std::map<QString, QStringList> printed;  // layout (lower case) -> the cases that printed it
    for (const Case& k : cases) {
        // Each recap is built exactly once, here. A second call would run its database changes
        // again for the cases that make them.
        const Recap r = k.build();
        // The layout name is put in lower case because the file names below are too, so a
        // difference in capitals does not count as a missing layout. A recap that failed without a
        // layout is filed under an empty name and covers no file.
        printed[r.layout.toLower()] << QString::fromStdString(k.name);
        const QStringList bad = misfits(r, k.name, k.mayBeEmpty);
        EXPECT_EQ(bad.size(), 0) << k.name << " (" << r.layout.toStdString() << "):\n" << bad.mid(0, 25).join("\n").toStdString();
    }
    const QDir dir(test::installationDir() + "/reporting");
    const QStringList files = dir.entryList({"*.json"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        // completeBaseName drops only the last suffix, so "a.b.json" gives "a.b". The keys of
        // notFed must be written in lower case to be found.
        const QString name = QFileInfo(f).completeBaseName().toLower();
        const bool fed = printed.count(name) > 0;
        // Together the two checks ask for exactly one of the two: a file that is neither printed
        // nor excused fails the first, and one that is both fails the second. An excuse must
        // therefore be removed once a case prints its layout.
        EXPECT_TRUE(fed || notFed.count(name)) << f.toStdString() << ": no case prints this layout and no reason is given";
        EXPECT_FALSE(fed && notFed.count(name)) << f.toStdString() << ": printed here and listed as not fed";
        // Fed or not, no text of the layout is set in type too small to read.
        QString error;
        const auto layout = report::loadLayoutFile(dir.filePath(f), &error);
        // An unreadable file ends the whole test, since the lines below use the layout. The files
        // after it are then not looked at.
        ASSERT_TRUE(layout) << error.toStdString();
        // The pointers lead into the layout loaded in this turn of the loop and are valid only as
        // long as it is. Five bands are fixed and each group adds two, so a layout with three
        // groups has eleven.
        std::vector<const report::LayoutBand*> bands = {&layout->titleBand, &layout->pageHeader, &layout->detail, &layout->summary,
                                                        &layout->pageFooter};
        for (const report::LayoutGroup& g : layout->groups) bands.insert(bands.end(), {&g.header, &g.footer});
        // Only the three kinds of item that print text are held to a size. Type of exactly the
        // smallest readable size passes.
        for (const report::LayoutBand* b : bands)
            for (const report::LayoutItem& it : b->items)
                if (it.kind == report::LayoutItem::Kind::Text || it.kind == report::LayoutItem::Kind::Field ||
                    it.kind == report::LayoutItem::Kind::Expr)
                    EXPECT_GE(it.font.size, report::kSmallestReadablePt) << f.toStdString() << ": " << it.name.toStdString();
    }
}

// The recaps whose rows carry their signatories print them: the grade recap
// and the rice delivery order beside each row (with the kilograms, 10 a
// soul), the IWP, tax and health-insurance recaps signed for the region, the
// Taperum recap for the region or for its one SKPD.
TEST_F(RecapLayouts, SheetsShowTheirSignatories) {
    db::Connection& c = conn();
    const recaps::Run run{1, kMonth};
    // It uses EXPECT because it returns a document, so a failed render is reported and the checks
    // that follow still run on whatever came back.
    auto render = [&](const Recap& r) {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        const LayoutRun page = renderLayout(state_, r.layout, r.rows, r.variables, "REKAP");
        EXPECT_TRUE(page.ok) << r.layout.toStdString() << ": " << page.error.toStdString();
        return page.document;
    };
    // The value is trimmed so that blanks around a stored name do not spoil the comparison with
    // the printed text.
    auto text = [](const db::ResultSet& rs, int row, const char* column) { return db::valueText(rs.value(row, column)).trimmed(); };
    const db::ResultSet pemda = c.query("SELECT * FROM PEMDA");
    // The region's signatories are read from row 0, so there must be exactly one row for that
    // choice to be clear.
    ASSERT_EQ(pemda.rowCount(), 1);
    const QString head = text(pemda, 0, "NMKEPALA_DPKD"), treasurer = text(pemda, 0, "NMBENDUM");
    // An empty name would make the contains check below meaningless, because every string contains
    // the empty one.
    ASSERT_FALSE(head.isEmpty());
    ASSERT_FALSE(treasurer.isEmpty());

    // Beside each row, its own signatories.
    for (GradeMode mode : {GradeMode::Skpd, GradeMode::Satker, GradeMode::Seluruh}) {
        const Recap r = rekapGajiGolongan(c, run, mode, Status::Seluruh, "", "");
        const QStringList lines = render(r).texts("penandatangan");
        // One signature text per row is what lets lines[i] be compared with row i, and it keeps
        // the index within the list.
        ASSERT_EQ(lines.size(), r.rows.rowCount()) << int(mode);
        for (int i = 0; i < r.rows.rowCount(); ++i)
            for (const char* who : {"NMKEPALA", "NIPKEPALA", "NMBENDAHARA", "NIPBENDAHARA", "NMPEMBUATDAFTAR"}) {
                // Four of the five columns must be filled, so that finding them on the sheet
                // proves something. NMPEMBUATDAFTAR may be empty, and its check then passes by
                // itself.
                if (QLatin1String(who) != QLatin1String("NMPEMBUATDAFTAR")) ASSERT_FALSE(text(r.rows, i, who).isEmpty()) << who;
                EXPECT_TRUE(lines[i].contains(text(r.rows, i, who))) << int(mode) << " " << who << ": " << lines[i].toStdString();
            }
        // For the whole region the first row must show the region's own head, not merely whatever
        // name the row carries.
        if (mode == GradeMode::Seluruh) EXPECT_TRUE(lines.first().contains(head));
    }
    for (Scope s : {Scope::Seluruh, Scope::Skpd, Scope::Satker}) {
        // The whole region is asked for with empty bounds. The other scopes use "0" and "Z", which
        // in character order take in the digits and the capitals between them, as "0" < "5" < "A"
        // < "Z".
        const Recap r = doBeras(c, run, s, s == Scope::Seluruh ? "" : "0", s == Scope::Seluruh ? "" : "Z");
        // Without rows both counts below would be 0 and agree, and no signature would have been
        // checked.
        ASSERT_GT(r.rows.rowCount(), 0);
        const report::Document d = render(r);
        const QStringList lines = d.texts("penandatangan"), kilos = d.texts("kilo");
        ASSERT_EQ(lines.size(), r.rows.rowCount());
        ASSERT_EQ(kilos.size(), r.rows.rowCount());
        int64_t souls = 0;
        for (int i = 0; i < r.rows.rowCount(); ++i) {
            for (const char* who : {"NMBENDAHARA", "NIPBENDAHARA", "NMKEPALA_DPKD", "NIP", "KOTA"})
                EXPECT_TRUE(lines[i].contains(text(r.rows, i, who))) << who << ": " << lines[i].toStdString();
            // The expected weight is ten times the row's souls: 4 souls give 40. Text that is not
            // a number would count as 0 souls.
            const int64_t jwa = text(r.rows, i, "JWA").toLongLong();
            souls += jwa;
            EXPECT_EQ(kilos[i], report::formatNumber(Decimal::fromInt(jwa * 10), 0));
        }
        // The total is formed from the same souls as the rows, so rows of 4 and 3 give 40, 30 and
        // a total of 70. Comparing whole lists also demands that the total is printed exactly
        // once.
        EXPECT_EQ(d.texts("jml_kilo"), QStringList{report::formatNumber(Decimal::fromInt(souls * 10), 0)});
    }

    // Signed at the foot for the region.
    const Recap regionSigned[] = {rekapIwp(c, run, ""), rekapPajak(c, run, Scope::Seluruh), rekapAskes(c, run, Scope::Seluruh, "", ""),
                                  rekapTaperum(c, run, "", "")};
    for (const Recap& r : regionSigned) {
        const report::Document d = render(r);
        // Comparing with a list of one asks for the name exactly once in the document. A missing
        // or repeated signature fails as well as a wrong one.
        EXPECT_EQ(d.texts("ttd_kepala_nama"), QStringList{head}) << r.layout.toStdString();
        EXPECT_EQ(d.texts("ttd_kepala_nip"), QStringList{"NIP. " + text(pemda, 0, "NIP")}) << r.layout.toStdString();
    }
    // The first three entries are the IWP, tax and health-insurance recaps. The Taperum recap is
    // the fourth and is left out here, so the order of the array must be kept.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(render(regionSigned[i]).texts("ttd_bendahara_nama"), QStringList{treasurer});
    // Taperum of one SKPD: signed by that SKPD's head.
    const QString skpd = tickUnits(c, run, false, "").front().code;
    const db::ResultSet unit = c.query("SELECT NMKEPALA FROM SKPD_TBL WHERE KDSKPD = ?k", {{"k", skpd}});
    // The name expected here comes from the SKPD's own record and not from PEMDA, so a sheet still
    // signed by the region's head fails when the two names differ.
    EXPECT_EQ(render(rekapTaperum(c, run, skpd, "")).texts("ttd_kepala_nama"), QStringList{text(unit, 0, "NMKEPALA")});
}

// No two texts of one band of a layout share a spot (a code printed over a
// name) and none runs past the width the page prints. Items printed under
// different conditions may share one.
TEST(LayoutBands, NoTwoTextsOverlapAndNoneRunsPastThePrintableWidth) {
    // Older layouts that set two texts in one box on purpose (one flush left,
    // one flush right) or a caption under an amount.
    const std::map<QString, QString> shared = {
        {"ctk_rincian_gaji", "each caption runs under its amount"},
        {"daftargajib", "NIP flush left and birth date flush right in one box"},
        {"daftargajic", "NIP flush left and birth date flush right in one box"},
        {"validasirapel", "the period runs under the row captions"},
    };
    // This test needs no database, only the layout files, and so it stands outside the fixture.
    const QDir dir(test::installationDir() + "/reporting");
    const QStringList files = dir.entryList({"*.json"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        // A layout listed above is skipped entirely, so its texts are not checked against the
        // printable width either.
        if (shared.count(QFileInfo(f).completeBaseName().toLower())) continue;
        QString error;
        const auto layout = report::loadLayoutFile(dir.filePath(f), &error);
        ASSERT_TRUE(layout) << error.toStdString();
        // The width is taken after the page is turned to its orientation, less both side margins:
        // a page 210 wide with margins of 10 leaves 190. Item positions are compared with it
        // directly, so they count from the left margin.
        const double printable = layout->page.oriented().width() - layout->page.left - layout->page.right;
        // Each band is paired with a name only so that a failure can say where it happened.
        std::vector<std::pair<QString, const report::LayoutBand*>> bands = {{"title", &layout->titleBand},
                                                                            {"pageHeader", &layout->pageHeader},
                                                                            {"detail", &layout->detail},
                                                                            {"summary", &layout->summary},
                                                                            {"pageFooter", &layout->pageFooter}};
        for (const report::LayoutGroup& g : layout->groups) {
            bands.push_back({g.name + " header", &g.header});
            bands.push_back({g.name + " footer", &g.footer});
        }
        for (const auto& [bandName, b] : bands) {
            // Only items that print text are gathered, so items of other kinds may lie under or
            // across a text.
            std::vector<const report::LayoutItem*> texts;
            for (const report::LayoutItem& it : b->items)
                if (it.kind == report::LayoutItem::Kind::Text || it.kind == report::LayoutItem::Kind::Field ||
                    it.kind == report::LayoutItem::Kind::Expr)
                    texts.push_back(&it);
            // An item without a name is shown by its position, so that it can still be found in
            // the file.
            auto label = [](const report::LayoutItem* it) {
                return (it->name.isEmpty() ? QString("(%1, %2)").arg(it->x).arg(it->y) : it->name).toStdString();
            };
            for (size_t i = 0; i < texts.size(); ++i) {
                const report::LayoutItem* a = texts[i];
                // The 0.01 allows for rounding in the sum of position and width, so a text that
                // ends right at the margin passes.
                EXPECT_LE(a->x + a->w, printable + 0.01) << f.toStdString() << " " << bandName.toStdString() << ": " << label(a)
                                                         << " ends past the printable width";
                // Starting at i + 1 compares each pair once and never an item with itself: four
                // texts make six pairs.
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const report::LayoutItem* o = texts[j];
                    // A pair is passed over only when both items have a condition and the two
                    // differ as text. An item without a condition is compared with all the others,
                    // and so are two items under the same condition.
                    if (!a->printWhen.isEmpty() && !o->printWhen.isEmpty() && a->printWhen != o->printWhen) continue;
                    // This is the length both texts share across the page. A text from 10 to 40
                    // and one from 35 to 55 share 40 - 35 = 5. If the second starts at 40 the
                    // result is 0, and if it starts further right it is negative.
                    const double across = std::min(a->x + a->w, o->x + o->w) - std::max(a->x, o->x);
                    const double down = std::min(a->y + a->h, o->y + o->h) - std::max(a->y, o->y);
                    // Both lengths must be positive for the boxes to meet. Texts side by side
                    // share height but no width, and texts one above the other share width but no
                    // height, so both arrangements pass.
                    EXPECT_FALSE(across > 0.01 && down > 0.01)
                        << f.toStdString() << " " << bandName.toStdString() << ": " << label(a) << " and " << label(o) << " overlap";
                }
            }
        }
    }
}
