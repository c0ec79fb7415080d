// The pay simulation screen over the stored master record.
#include <QLineEdit>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "payfixture.h"
#include "payroll/formsimulasigaji.h"
#include "payroll/register.h"
#include "support/testdb.h"

using namespace paytest;

namespace {

// Runs the pay simulation form against a small seeded database and checks the figures in its
// boxes, the engine variables it leaves behind and the dialog opened through the registry. The
// database is built once and shared by the tests, while the application state, scripted dialogs
// and statement log are new for each test. A test puts the employee number and pay date in the
// state first and then constructs the form, which reads them and fills its boxes during
// construction. After each test the logged statements must all be SELECTs, so the shared rows stay
// as seeded.
class Simulation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("paysim");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        // Several expectations below are derived from these figures. The two instalments fall on
        // either side of a month end, 25 June and 1 July, so that a June pay date must pick up
        // exactly one of them.
        const char* rows[] = {
            "INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH) VALUES "
            "(10, '2008-01-01', '3A', 1, 2500000), (0, '2008-01-01', '1A', 1, 900000)",
            "INSERT INTO UMUM_TBL (TMTBERLAKU, KDGOL, TJUMUM) VALUES ('2008-01-01', '3', 185000), ('2008-01-01', '1', 175000)",
            "INSERT INTO TAPERUM_TBL (KDGOL, NILAI) VALUES ('3', 5000), ('1', 3000)",
            "INSERT INTO KORPRI_TBL (TMT, KDKORPRI, NILAI) VALUES ('2008-01-01', '01', 5000)",
            "INSERT INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT, NMGOL) VALUES ('3A', 'Penata Muda', 'III/a')",
            "INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN, JMLCICILAN) VALUES "
            "('2', 1, 1, '2010-06-25', 75000), ('2', 1, 1, '2010-07-01', 75000)",
        };
        for (const char* sql : rows) ASSERT_TRUE(c.exec(sql).ok) << sql;
        // The example employee, one on the lowest scale with a null status and five
        // children, and the same with status 4.
        const QString insert = QStringLiteral(
            "INSERT INTO MSTPEGAWAI (NIP, NAMA, KDJENKEL, TGLLHR, JISTRI, JANAK, KDSTAPEG, KDPANGKAT, MASKER, PRSNGAPOK, "
            "KDHITUNG, KDBERAS, NPWP, KDKORPRI, KDSKPD, KDSATKER, KDJNSTRANS, TJSTRUK, PSEWA) VALUES "
            "(?nip, ?nama, 1, '1965-01-01', ?istri, ?anak, ?stapeg, ?pangkat, ?masker, 100, 1, 2, ?npwp, ?korpri, "
            "'101', '101010000000000', 1, 125000, 0)");
        struct Row { const char* nip; const char* nama; int istri, anak; QVariant stapeg; const char* pangkat; int masker; const char* korpri; };
        // An empty QVariant binds SQL NULL, so employees 2 and 3 differ in status but not in any
        // other pay input. Their dues code "01" matches the seeded dues row, while the "0" of
        // employee 1 matches none.
        const Row emps[] = {{"1", "ANDI", 1, 2, 4, "3A", 10, "0"},
                            {"2", "BUDI", 0, 5, QVariant(), "1A", 0, "01"},
                            {"3", "CICI", 0, 5, 4, "1A", 0, "01"}};
        for (const Row& e : emps)
            ASSERT_TRUE(c.exec(insert, {{"nip", QString(e.nip)}, {"nama", QString(e.nama)}, {"istri", e.istri},
                                        {"anak", e.anak}, {"stapeg", e.stapeg}, {"pangkat", QString(e.pangkat)},
                                        {"masker", e.masker}, {"npwp", QString("12.345.678.9-012.000")},
                                        {"korpri", QString(e.korpri)}})
                            .ok);
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override {
        db_->attach(state_);
        state_.dialogs = &dialogs_;
        // Set here, after the suite's inserts have run, so the log holds no seeding statements.
        // Trimming lets the prefix check in TearDown work on SQL that starts with blanks or a line
        // break.
        state_.conn().setStatementHook([this](const QString& sql) { statements_ << sql.trimmed(); });
    }
    void TearDown() override {
        // The simulation only reads.
        for (const QString& sql : statements_) EXPECT_TRUE(sql.startsWith("SELECT", Qt::CaseInsensitive)) << sql.toStdString();
    }

    // Reads a box back as a number: "2.500.000" becomes 2500000, and text that is not a number,
    // including an empty box, counts as 0. A missing label is recorded as a failure and also gives
    // 0, so the test goes on without using a null pointer.
    int64_t amount(const payroll::FormSimulasiGaji& f, const char* label) const {
        QLineEdit* e = f.box(QString::fromLatin1(label));
        EXPECT_NE(e, nullptr) << label;
        if (!e) return 0;
        EXPECT_TRUE(e->isReadOnly());
        return e->text().remove('.').toLongLong();  // dots between thousands
    }
    int64_t sum(const payroll::FormSimulasiGaji& f, std::initializer_list<const char*> labels) const {
        int64_t s = 0;
        for (const char* l : labels) s += amount(f, l);
        return s;
    }
    // The top-up MTJTPP has no box in this list, so the sum equals the gross only when the top-up
    // is 0.
    int64_t allowanceBoxes(const payroll::FormSimulasiGaji& f) const {
        return sum(f, {"Gaji Pokok", "Tunjangan Istri", "Tunjangan Anak", "Tunjangan Umum", "Tunjangan Eselon",
                       "Tunj Fungsional", "Tunj Fungs.Khusus", "Tunjangan Beras", "Tunj Kemhln Daerah",
                       "Tunj.Daerah Trpncl", "Tunj.Penddkan Guru", "Tunjangan.Pajak", "Tunjangan Askes", "Pembulatan"});
    }
    // The corps dues have no box in this list, so the total deductions exceed this sum by their
    // amount.
    int64_t deductionBoxes(const payroll::FormSimulasiGaji& f) const {
        return sum(f, {"Pot IWP 10%", "Pot Askes", "Pot BULOG", "Pot PPH Ps.21", "Pot. TAPERUM", "Pot. Hutang",
                       "Pot.Sewa Rumah"});
    }

    static test::TestDatabase* db_;
    AppState state_;
    ui::ScriptedDialogs dialogs_;
    QStringList statements_;
};
test::TestDatabase* Simulation::db_ = nullptr;

}  // namespace

TEST_F(Simulation, ShowsTheExampleEmployee) {
    state_.MNIP = "1";
    state_.MTGLGAJI = QDate(2010, 6, 1);
    payroll::FormSimulasiGaji f(state_);
    EXPECT_EQ(f.objectName(), "formsimulasigaji");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.box("Nama Pegawai")->text(), "ANDI");
    EXPECT_EQ(f.box("Tgl Lahir")->text(), "01-01-1965");
    EXPECT_EQ(f.box("Pkt/Gol")->text(), "3A");
    EXPECT_EQ(f.box("Pkt/Gol nama")->text(), "Penata Muda");
    EXPECT_EQ(f.box("Gaji Pokok")->text(), "2.500.000");
    EXPECT_EQ(f.box("Jumlah Kotor")->text(), "3.383.937");
    EXPECT_EQ(f.box("Jumlah Bersih")->text(), "2.971.300");
    EXPECT_EQ(amount(f, "Pot PPH Ps.21"), 65637);
    // The rounding brings the net to a whole hundred: 3,383,877 before rounding less 412,637 is
    // 2,971,240, and adding 60 gives 2,971,300.
    EXPECT_EQ(amount(f, "Pembulatan"), 60);
    EXPECT_EQ(amount(f, "Jumlah Potongan"), 412637);
    // The copied TJSTRUK stays in the variables and out of the gross.
    EXPECT_EQ(state_.engine.MTJSTRUK, 125000);
    EXPECT_EQ(amount(f, "Jumlah Kotor"), allowanceBoxes(f));
    // The engine's shared globals now hold this employee.
    EXPECT_EQ(state_.MNAMA, "ANDI");
    EXPECT_EQ(state_.MKDSKPD, "101");
    EXPECT_EQ(state_.MKDJNSTRANS, 1);
    EXPECT_TRUE(state_.hasCursor("PJK"));
}

TEST_F(Simulation, NullStatusDuesChildrenAndDebtsOfTheMonth) {
    state_.MTGLGAJI = QDate(2010, 6, 20);
    state_.MNIP = "2";
    {
        payroll::FormSimulasiGaji f(state_);
        // Five children are stored, but the form shows three.
        EXPECT_EQ(f.box("Anak")->text(), "3");
        EXPECT_EQ(state_.engine.MTJTPP, 0);  // a null status gets no top-up here
        EXPECT_EQ(amount(f, "Jumlah Kotor"), allowanceBoxes(f));
        // The instalment of 25 June counts although the pay date is 20 June; the one of 1 July
        // does not. Counting both would give 150,000.
        EXPECT_EQ(amount(f, "Pot. Hutang"), 75000);
        EXPECT_EQ(amount(f, "Jumlah Potongan") - deductionBoxes(f), 5000);  // the corps dues
    }
    // The same state is reused with its pay date unchanged, so the new form must replace the
    // values left by employee 2.
    state_.MNIP = "3";
    {
        payroll::FormSimulasiGaji f(state_);
        // The top-up fills the gap to 1,000,000 left by the base salary and three child allowances
        // of 18,000 each, 2% of 900,000: 1,000,000 - 900,000 - 54,000 = 46,000.
        EXPECT_EQ(state_.engine.MTJTPP, 1000000 - 900000 - 3 * 18000);
        EXPECT_EQ(amount(f, "Jumlah Kotor") - allowanceBoxes(f), state_.engine.MTJTPP);
    }
}

TEST_F(Simulation, UnknownEmployeeAndTheRegistry) {
    state_.MNIP = "404";
    state_.MTGLGAJI = QDate(2010, 6, 1);
    ScreenRegistry registry;
    registerPayrollScreens(registry);
    state_.screens = &registry;
    QString shownRice;
    // The box text is copied out while the dialog is at hand, because the test itself never holds
    // the form that the registry opens.
    dialogs_.screens["formsimulasigaji"] = [&shownRice](QDialog& d) {
        shownRice = static_cast<payroll::FormSimulasiGaji&>(d).box("Tunjangan Beras")->text();
        return 1;
    };
    EXPECT_TRUE(registry.open("formsimulasigaji", state_));
    EXPECT_EQ(dialogs_.texts("exec"), QStringList{"formsimulasigaji"});
    EXPECT_EQ(shownRice, "56.560");  // one soul, in money
    // An employee number without a master row still opens the form, with an empty name and zero
    // base salary, yet rice for one person is paid.
    EXPECT_EQ(state_.engine.MNAMA, "");
    EXPECT_EQ(state_.engine.MGAPOK, 0);
}
