/*
 * Drives the older employee screens against a real test database and checks both what their boxes
 * show and what the tables hold afterwards. Each test starts from freshly seeded rows, usually
 * stores one employee through the same save the screens use, then types into boxes found by object
 * name and calls the screen's methods. Pickers are replaced by functions in the registry that
 * answer through AppState, while message boxes, questions and modal dialogs go to a scripted
 * dialog service that records them. The database lives for the whole suite, but state, registry
 * and dialogs are new for each test, so a test must set its answers and state.MNIP before the call
 * that reads them.
 */
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "access/older/menutree.h"
#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "employees/allinone.h"
#include "employees/death.h"
#include "employees/master.h"
#include "employees/nipchange.h"
#include "employees/older/formpeg.h"
#include "employees/older/formpemeliharaandata.h"
#include "employees/older/gajipeg.h"
#include "employees/older/listdatabaru2.h"
#include "employees/records/formkit.h"
#include "employees/records/formwafat.h"
#include "employees/records/pemeliharaangaji.h"
#include "employees/register.h"
#include "employees/salarydata.h"
#include "payroll/runs/monthlyrun.h"
#include "platform/ui/dialogservice.h"
#include "reference/pickers/pickerdialog.h"
#include "reference/register.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite. conn() dereferences
// it, so the helpers below work only between those two calls.
test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }
std::string s(const QString& t) { return t.toStdString(); }
// The assertion leaves this helper, not the test that called it. After a failed statement the test
// is marked as failed with the SQL and the server's error, but its next line still runs.
void exec(const QString& sql, const db::Params& p = {}) {
    const db::ExecResult r = conn().exec(sql, p);
    ASSERT_TRUE(r.ok) << s(sql) << " : " << s(r.error);
}
qint64 count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }

// Searches by type and object name at any depth below o. The object names set in the screens are
// therefore what these tests hold on to: renaming a box there breaks the lookup here, and the
// failure prints the name that was asked for.
template <class W>
W* child(QObject& o, const char* name) {
    W* w = o.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
QString text(QObject& o, const char* name) { return child<QLineEdit>(o, name)->text(); }
void setText(QObject& o, const char* name, const QString& t) { child<QLineEdit>(o, name)->setText(t); }

// Finds a window that nobody handed to the test, such as one opened from the menu tree. Hidden
// windows are passed over, and the result is null when no visible window has the name or when the
// one found is of another class.
template <class W>
W* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<W*>(w);
    return nullptr;
}

// The digits carry data that the stored employee must agree with: 19800101 is the birth date set
// in storedEmployee, and 200501 is the year and month of appointment.
const QString kNip = QStringLiteral("198001012005011001");

// Answers whether a payroll run of this kind and month would select the employee. It runs the
// selection query of the run and looks for the number among the rows, without starting the payroll
// itself.
bool paidBy(AppState& state, int kind, const QDate& month, const QString& nip) {
    payroll::MonthlyRun run(state, kind, month, payroll::RunScope::allOf("op"));
    db::Params p;
    // p starts empty and nothing else here fills it, so whatever values the placeholders need must
    // come from selectionSql.
    const db::ResultSet rs = conn().query(run.selectionSql(p), p);
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.text(r, "NIP") == nip) return true;
    return false;
}

}  // namespace

// googletest builds a new fixture object for each test, so the members start at their defaults
// every time, while the schema and the connection carry over from one test to the next.
class OlderScreens : public ::testing::Test {
protected:
    // The schema is built once for the suite and SetUp resets rows, not columns. A test that
    // alters a table has to put the definition back itself, as ColumnWidthsAreTheServers does.
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("empoldscr");
        migrateSchema(conn());
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    // Rows left by the previous test go first, then the seed rows go in, then the state is wired
    // and the screens are registered. The fakes must be added after the real screens, because a
    // later add under the same name takes the earlier one's place.
    void SetUp() override {
        // These deletes go straight to the connection and their result is not looked at, unlike
        // the deletes below, which run through the checked helper.
        for (const QString& t : nipTables()) conn().exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "TUSER_TBL", "HAK_AKSES", "USER_AKSES", "GAPOK_TBL", "TAPERUM_TBL",
                              "ESELON_TBL", "JABATAN_TBL", "HUTANG_TBL", "MENUTBL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS SATU'), ('002', 'DINAS DUA')");
        // S1 has the same name as its SKPD and S2 has a different one, so the tests can tell the
        // one-line unit text from the two-line one.
        exec("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, KDSSBP, NMSATKER) VALUES ('S1', '001', '101', 'DINAS SATU'), "
             "('S2', '002', '102', 'UNIT DUA')");
        exec("INSERT INTO TUSER_TBL (USERNAME, USER_ADMIN) VALUES ('op', 1)");
        exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '111')");
        exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('op', '001')");
        // Two rows share 5 years, grade 3A and group 1 and differ only in date and amount. A
        // lookup that ignored the date could return 2200000; the tests expect 2500000, the 2024
        // row.
        exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH) VALUES "
             "(5, '2019-01-01', '3A', 1, 2200000), (5, '2024-01-01', '3A', 1, 2500000), (2, '2024-01-01', '3A', 2, 2300000)");
        exec("INSERT INTO TAPERUM_TBL (KDGOL, NILAI) VALUES ('3', 5000)");
        // The retirement age 58 differs from the 56 used for employees without such a post, which
        // makes it visible whether picking or ending the post moved the age.
        exec("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN) VALUES "
             "('2024-01-01', 'F0001', 'GURU MUDA', 200, 58)");
        exec("INSERT INTO HUTANG_TBL (KDHUTANG, NMHUTANG) VALUES (1, 'BANK'), (2, 'KOPERASI')");
        // HUBKEL_TBL is not in the list of tables emptied above, so these rows may still be there
        // from an earlier test. IGNORE lets the insert pass over them instead of failing on a
        // duplicate.
        exec("INSERT IGNORE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('00', 'PEGAWAI'), ('10', 'ISTRI KE 1')");
        // Mkey is what the menu test hands to openMenuEntry, and NamaForm must match the name
        // under which the screen is registered.
        exec("INSERT INTO MENUTBL (Mkey, Mparent, Mtext, NamaForm) VALUES ('11', '1', 'Pemeliharaan Data Pegawai', "
             "'formpemeliharaandata'), ('12', '1', 'Data Gaji Pegawai', 'formpeg'), ('13', '1', 'Daftar Pegawai', 'listdatabaru2')");
        g_db->attach(state);
        // Must be the user seeded above: TUSER_TBL, HAK_AKSES and USER_AKSES hold rows for "op",
        // and paidBy builds its payroll scope for the same name.
        state.muser = "op";
        // The state keeps plain pointers to members of this fixture, so no screen may go on using
        // it after the test has ended.
        state.dialogs = &dialogs;
        state.screens = &registry;
        registerEmployeeRecordScreens(registry);
        registerOlderEmployeeScreens(registry);
        // Fake pickers answer through the AppState variables as the real ones do; a cancel leaves them.
        registry.add("vwgapok", [this](AppState& st, QWidget*) {
            // Only the years are answered. The 2500000 and the date that the tests expect
            // afterwards must come from the screen's own lookup in GAPOK_TBL.
            if (!cancel) st.globals["XMASKER"] = 5;
        });
        for (const char* name : {"vweselon", "vwjabatan"})
            registry.add(QString::fromLatin1(name), [this, name](AppState& st, QWidget*) {
                if (cancel) return;
                // operator[] adds an empty entry when the test set no answer for this picker, so a
                // forgotten answer shows up as an empty code rather than as a cancel.
                st.MKODE = answers[QString::fromLatin1(name)];
                st.MURAIAN = QStringLiteral("PILIHAN ") + st.MKODE;
                st.MJUMLAH = 100000;
                // The functional picker also answers the post's retirement age.
                if (QLatin1String(name) == QLatin1String("vwjabatan")) st.globals["MBUP"] = st.MKODE == "F0001" ? 58 : 56;
            });
        registry.add("vwstapeg", [this](AppState& st, QWidget*) {
            if (cancel) return;
            st.globals["MKDSTAPEG"] = answers["vwstapeg"];
            st.globals["MNMSTAPEG"] = QStringLiteral("STATUS ") + answers["vwstapeg"];
        });
        registry.add("vwsatkertbl", [this](AppState& st, QWidget*) {
            if (!cancel) st.MKDSATKER = "S2";
        });
    }
    // Windows opened through the menu tree do not belong to a local variable of the test, so they
    // are closed here. Pending events are delivered while state, dialogs and registry still exist,
    // since the fixture is destroyed after this method.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }
    // Stores through saveAllInOne rather than by SQL, so the row has passed the same checks as one
    // typed on the screen. The empty last argument stands for a new employee; tests that change a
    // stored one pass its masterSnapshot instead. Kind 1 shows as "INDUK" on the screen and kind 7
    // as "TERUSAN".
    void storedEmployee(int kdjnstrans = 1) {
        AllInOne r;
        r.nip = kNip;
        r.nama = "ANI RAHAYU";
        r.kdjenkel = 2;
        r.agama = 1;
        r.tgllhr = QDate(1980, 1, 1);
        r.pendidikan = "S1";
        r.kdstapeg = 4;
        r.kdstawin = 2;
        r.kdpangkat = "3A";
        r.gapok = 2500000;
        r.masker = 5;
        r.tmttabel = QDate(2024, 1, 1);
        r.kdjnstrans = kdjnstrans;
        r.kdsatker = "S1";
        r.tmtberlaku = QDate(2024, 1, 1);
        const Outcome o = saveAllInOne(state, r, std::nullopt);
        ASSERT_TRUE(o.ok()) << s(o.text);
    }
    AppState state;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    // While true, the fake pickers return without touching the state, which is how a screen sees a
    // cancelled choice.
    bool cancel = false;
    // Keyed by the screen name of the picker. The value is the code it answers.
    std::map<QString, QString> answers;
};

TEST_F(OlderScreens, AllInOneLoadsAnEmployeeAndAppliesThePayRules) {
    // Kind 7 instead of the default, so that the check after the status pick can show that
    // "TERUSAN" was left alone and not merely set to the usual kind.
    storedEmployee(7);
    Formpemeliharaandata f(state);
    // The number has to be in the box before findNip, which reads it from there. Setting the text
    // alone loads nothing.
    setText(f, "nip", kNip);
    f.findNip();
    EXPECT_EQ(s(text(f, "nama")), "ANI RAHAYU");
    EXPECT_FALSE(child<QLineEdit>(f, "nama")->isReadOnly());
    EXPECT_EQ(s(child<QComboBox>(f, "kdjnstrans")->currentText()), "TERUSAN");
    // SKPD and work unit of the same name: one line.
    EXPECT_EQ(s(child<QLabel>(f, "unittext")->text()), "DINAS SATU");
    f.pickSatker();
    EXPECT_EQ(s(child<QLabel>(f, "unittext")->text()), "DINAS DUA\nUNIT DUA");

    // "GAJI POKOK" with 5 years: 5 and THN 8, from the newest scale; a cancel changes nothing.
    setText(f, "masker", "2");
    setText(f, "mkgolt", "1");
    f.chooseGapok();
    EXPECT_EQ(s(text(f, "masker") + "|" + text(f, "mkgolt") + "|" + text(f, "gapok") + "|" + text(f, "tmttabel_box")),
              "5|8|2500000|01-01-2024");
    // 4 is not the 8 that the pick would set, so a cancel that still ran the calculation would be
    // noticed.
    setText(f, "mkgolt", "4");
    cancel = true;
    f.chooseGapok();
    EXPECT_EQ(s(text(f, "masker") + "|" + text(f, "mkgolt") + "|" + text(f, "gapok")), "5|4|2500000");
    cancel = false;

    // Eselon codes and the functional post.
    struct Case {
        const char* eselon;
        const char* bupAfterEselon;
        bool functionalTaken;
    };
    // Codes 11 and 21 raise the age from 56 to 60, while 31 leaves it. With any of these three a
    // functional post is refused and its box stays "00000". With "00" there is no structural post,
    // so F0001 is taken and brings its own age, 58.
    for (const Case& c : std::vector<Case>{{"11", "60", false}, {"21", "60", false}, {"31", "56", false}, {"00", "56", true}}) {
        // Both boxes are put back for each code. Otherwise the 60 left by code 21 would still
        // stand when code 31 is expected to show 56.
        setText(f, "bup", "56");
        setText(f, "kdfungsi", "00000");
        answers["vweselon"] = c.eselon;
        f.pickRate("vweselon");
        EXPECT_EQ(s(text(f, "bup")), c.bupAfterEselon) << c.eselon;
        // The recorder keeps the messages of earlier rounds, so the check compares with the count
        // just before the pick and requires exactly one more.
        const int before = dialogs.count("message");
        answers["vwjabatan"] = "F0001";
        f.pickRate("vwjabatan");
        EXPECT_EQ(s(text(f, "kdfungsi")), c.functionalTaken ? "F0001" : "00000") << c.eselon;
        if (c.functionalTaken) {
            EXPECT_EQ(s(text(f, "bup")), "58");
        } else {
            ASSERT_EQ(dialogs.count("message"), before + 1);
            EXPECT_EQ(s(dialogs.texts("message").last()), "TUNJANGAN STRUKTURAL HARUS DIKOSONGKAN");
        }
    }

    // Status 3 gives 80 % and leaves the payroll kind alone.
    answers["vwstapeg"] = "3";
    f.chooseStatus();
    EXPECT_EQ(s(text(f, "prsngapok")), "80,00");
    EXPECT_EQ(s(child<QComboBox>(f, "kdjnstrans")->currentText()), "TERUSAN");

    // Navigation.
    f.showPage(3);
    f.next();
    EXPECT_EQ(f.pages()->currentIndex(), 0);
    f.prev();
    EXPECT_EQ(f.pages()->currentIndex(), 0);
}

TEST_F(OlderScreens, AllInOneDeathRecordAsksToSaveAndShowsTheStoredRow) {
    storedEmployee();
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    // Plays the clerk inside the open death record: the function receives the dialog, works on its
    // real boxes and buttons' methods, and its return value is the dialog's result.
    dialogs.screens["formwafat"] = [](QDialog& d) {
        setText(d, "tglwafat_box", "15-03-2024");
        setText(d, "tglstop_box", "01-08-2024");
        static_cast<Formwafat&>(d).simpan();
        return QDialog::Accepted;
    };
    setText(f, "norek", "REK-1");  // an unsaved change
    dialogs.answers = {true};      // "DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"
    // The order inside this one call matters: the pending account number is saved after the
    // question, then the death record stores its own change. A single row holding REK-1, status 27
    // and kind 7 shows that neither write undid the other.
    answers["vwstapeg"] = "27";
    f.chooseStatus();
    EXPECT_EQ(dialogs.texts("question").value(0), "DATA BELUM DISIMPAN, SIMPAN SEKARANG ?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NOREK = 'REK-1' AND KDSTAPEG = 27 AND KDJNSTRANS = 7"), 1);
    EXPECT_EQ(s(text(f, "kdstapeg")), "27");
    EXPECT_EQ(s(child<QComboBox>(f, "kdjnstrans")->currentText()), "TERUSAN");
    EXPECT_EQ(s(text(f, "tmtstop_box")), "01-08-2024");
}

TEST_F(OlderScreens, AllInOneNewNumberIsDecodedOnlyWhenItPassesTheChecks) {
    Formpemeliharaandata f(state);
    dialogs.answers = {true};
    setText(f, "nip", "198503152010011003");
    f.findNip();
    EXPECT_EQ(dialogs.texts("message").value(0), "NIP TIDAK ADA DALAM DATABASE");
    // Read from 198503152010011003: 19850315 gives the birth date, 201001 gives the first day of
    // January 2010 for both career dates, and the 1 after it selects the male button.
    EXPECT_EQ(s(text(f, "tgllhr_box") + "|" + text(f, "tmtcapeg_box") + "|" + text(f, "tmtskmt_box")),
              "15-03-1985|01-01-2010|01-01-2010");
    EXPECT_TRUE(child<QRadioButton>(f, "laki")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(f, "nama")->isReadOnly());

    Formpemeliharaandata g(state);
    dialogs.answers = {true};
    setText(g, "nip", "198513452010011003");  // month 13
    g.findNip();
    // The date part is 19851345, which no calendar has. Nothing of the number is used then: the
    // birth date stays empty and the name stays locked.
    EXPECT_TRUE(text(g, "tgllhr_box").isEmpty());
    EXPECT_TRUE(child<QLineEdit>(g, "nama")->isReadOnly());
    // dialogs is shared by the forms of this test, so the count includes the message shown for f
    // above.
    EXPECT_GE(dialogs.count("message"), 3);

    // A new number of 9 is made editable, not decoded; one of 10 stays read-only.
    Formpemeliharaandata h(state);
    for (const auto& [nip, editable] : std::vector<std::pair<QString, bool>>{{"123456789", true}, {"1234567890", false}}) {
        // A new form for each number, because an unlocked name box from the 9-digit case would
        // otherwise carry over into the 10-digit one.
        Formpemeliharaandata k(state);
        dialogs.answers = {true};
        setText(k, "nip", nip);
        k.findNip();
        EXPECT_EQ(!child<QLineEdit>(k, "nama")->isReadOnly(), editable) << s(nip);
        EXPECT_TRUE(text(k, "tgllhr_box").isEmpty());
    }
}

TEST_F(OlderScreens, AllInOneSaveAndDelete) {
    storedEmployee();
    // A payroll line from the past, inserted before the delete so that the last count can show it
    // survives its employee.
    exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP) VALUES ('2024-01-01', 1, ?n)", {{"n", kNip}});
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    setText(f, "nama", "ANI R");
    ASSERT_TRUE(f.simpan());
    EXPECT_EQ(dialogs.texts("message").last(), "DATA TELAH DISIMPAN");
    EXPECT_TRUE(f.simpan());  // the screen holds the row it wrote
    // Index -1 clears the selection of a combo box, which is the state in which the kind is
    // missing. The refusal is recorded under "vwmessage", not under "message" like the success
    // text.
    child<QComboBox>(f, "kdjnstrans")->setCurrentIndex(-1);
    EXPECT_FALSE(f.simpan());
    EXPECT_EQ(dialogs.texts("vwmessage").last(), "KODE INDUK ATAU SUSULAN/TERUSAN HARUS DIPILIH");
    // No answer is queued, and the scripted service then answers no, so the row must still be
    // there. The second call has one yes queued.
    f.hapus();  // "TIDAK"
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 1);
    dialogs.answers = {true};
    f.hapus();
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI"), 1);  // past payroll lines stay
    EXPECT_TRUE(text(f, "nip").isEmpty());
}

TEST_F(OlderScreens, DebtPageGivesTheSharedScheduleAndLoadsTheLineClicked) {
    storedEmployee();
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    f.showPage(2);
    // The page has to be entered with next from index 2 for the number to be carried into
    // debt_nip.
    f.next();  // page 4 takes the NIP
    ASSERT_EQ(f.pages()->currentIndex(), 3);
    EXPECT_EQ(s(text(f, "debt_nip")), s(kNip));
    // Kind and sequence are given counting from 1 as they are stored, while the combo boxes count
    // from 0. enter(2, 1, ...) therefore selects index 1, "KOPERASI", and index 0 of the sequence
    // box.
    const auto enter = [&](int kind, int seq, const char* amount, const char* inst) {
        child<QComboBox>(f, "jenis")->setCurrentIndex(kind - 1);
        child<QComboBox>(f, "norut")->setCurrentIndex(seq - 1);
        setText(f, "jmlhutang", amount);
        setText(f, "jmlcicilan", inst);
        setText(f, "tmthutang_box", "01-01-2024");
    };
    // A first debt of another kind, so that the list holds two lines and the later click has to
    // load the right one.
    enter(1, 2, "900000", "300000");
    f.debtSave();
    enter(2, 1, "1000000", "300000");
    f.calculate();
    // 1000000 in instalments of 300000 makes three full ones and a rest of 100000, so 4 months.
    // They fall in January to April 2024, and the end date shown is the month after the last one,
    // 1 May.
    EXPECT_EQ(s(text(f, "jmlbulan") + "|" + text(f, "cicilanakhir") + "|" + text(f, "tathutang_box")), "4|100000|01-05-2024");
    f.debtSave();
    EXPECT_EQ(dialogs.texts("message").last(), "DATA POTONGAN TELAH DISIMPAN");
    const db::ResultSet rs = conn().query(
        "SELECT TGLCICILAN, JMLCICILAN FROM JADWAL WHERE NIP = ?n AND KDHUTANG = 2 AND NORUT = 1 ORDER BY TGLCICILAN",
        {{"n", kNip}});
    QStringList rows;
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << rs.date(r, "TGLCICILAN").toString("yyyy-MM-dd") + "=" + QString::number(rs.money(r, "JMLCICILAN"));
    EXPECT_EQ(s(rows.join(",")), "2024-01-01=300000,2024-02-01=300000,2024-03-01=300000,2024-04-01=100000");
    ASSERT_EQ(f.debts()->count(), 2);
    // The line is looked up by its kind and sequence prefix, so the test does not depend on the
    // order of the list.
    int line = -1;
    for (int i = 0; i < f.debts()->count(); ++i)
        if (f.debts()->item(i)->text().startsWith("02|01|")) line = i;
    ASSERT_GE(line, 0);
    // The amount is right-aligned in 11 characters: 4 spaces before the 7 digits of 1000000.
    EXPECT_EQ(s(f.debts()->item(line)->text()), "02|01|KOPERASI|    1000000 | 01-01-2024 | 01-05-2024");
    // Puts other values into the boxes first. Without this the form would still hold the debt just
    // saved, and the check could pass with showDebt doing nothing.
    enter(1, 3, "5", "5");
    f.showDebt(line);
    EXPECT_EQ(s(child<QComboBox>(f, "jenis")->currentText() + "|" + child<QComboBox>(f, "norut")->currentText() + "|" +
                text(f, "jmlhutang")),
              "KOPERASI|1|1000000");
    // "Hapus" asks; "TIDAK" keeps the debt.
    f.debtDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE KDHUTANG = 2"), 4);
    dialogs.answers = {true};
    f.debtDelete();
    // Counts cannot be negative, so a sum of 0 means that both the schedule and the debt itself
    // are gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE KDHUTANG = 2") + count("SELECT COUNT(*) FROM HUTANG WHERE KDHUTANG = 2"), 0);
    EXPECT_FALSE(child<QPushButton>(f, "pelunasan")->isEnabled());
}

TEST_F(OlderScreens, FamilyPageKeepsTheChosenStatus) {
    storedEmployee();
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    f.next();  // page 2 takes the NIP
    EXPECT_EQ(s(text(f, "fam_nip")), s(kNip));
    f.familyNew();
    setText(f, "kdhubkel", "10");
    setText(f, "nmkel", "BUDI");
    setText(f, "fam_tgllhr_box", "01-01-1978");
    setText(f, "tglnikah_box", "01-01-2004");
    // This button is the choice stored as KDTUNJANG 3. The code is checked in the table because
    // the grid alone would not show that the choice was kept.
    child<QRadioButton>(f, "tercatat")->setChecked(true);
    f.familySave();
    EXPECT_EQ(dialogs.texts("message").last(), "DATA TELAH DISIMPAN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL = '10' AND KDTUNJANG = 3"), 1);
    ASSERT_EQ(f.family()->rowCount(), 1);
    // Leaves the stored member before clicking his row, so that "BUDI" in the box comes from
    // showMember and not from the earlier typing.
    f.familyNew();
    f.showMember(0);
    EXPECT_EQ(s(text(f, "nmkel")), "BUDI");
    setText(f, "kdhubkel", "99");  // a code the store refuses
    f.familySave();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA"), 1);
    // The refused code is replaced by the stored one before the delete, so that the form again
    // names the member in the table.
    setText(f, "kdhubkel", "10");
    f.familyDelete();
    EXPECT_EQ(dialogs.texts("message").last(), "DATA TELAH DIHAPUS");
    EXPECT_EQ(f.family()->rowCount(), 0);
}

TEST_F(OlderScreens, OlderBrowserSearchesSortsAndRefreshes) {
    storedEmployee();
    // A copy with a higher number but a name that sorts earlier. Ordering by name and ordering by
    // number thus give opposite results, and the header clicks can be told apart.
    AllInOne other = *loadAllInOne(conn(), kNip);
    other.nip = "198001012005011002";
    other.nama = "AAN";
    ASSERT_TRUE(saveAllInOne(state, other, std::nullopt).ok());
    // The clock is passed in as a function, so the text can be compared exactly. 5 February 2024
    // is a Monday, "Senin", and single digits are padded with zeros.
    Listdatabaru2 b(state, nullptr, [] { return QDateTime(QDate(2024, 2, 5), QTime(9, 3, 7)); });
    EXPECT_EQ(s(b.clockText()), "Senin,05 Februari 2024 : 09:03:07");
    EXPECT_EQ(b.rowCount(), 0);
    EXPECT_EQ(b.grid()->model()->columnCount(), 14);
    // NIP and name stand in a view of their own that does not scroll sideways.
    auto* frozen = child<QTableView>(b, "listpeg_tetap");
    EXPECT_TRUE(!frozen->isColumnHidden(0) && !frozen->isColumnHidden(1) && frozen->isColumnHidden(2));
    EXPECT_TRUE(b.grid()->isColumnHidden(1) && !b.grid()->isColumnHidden(2));

    // The hint text searches nothing.
    b.chooseMode(2);
    EXPECT_EQ(s(b.searchBox()->placeholderText()), "-- ketik nip disini");
    b.runSearch();
    EXPECT_EQ(b.rowCount(), 0);
    // Mode 1 lists without any search text, and the count of 2 confirms that both employees are
    // within reach of this user.
    b.chooseMode(1);
    ASSERT_EQ(b.rowCount(), 2);
    b.headerClicked(1);  // by name
    EXPECT_EQ(s(b.cell(0, 1)), "AAN");
    b.headerClicked(0);  // first NIP click: ascending
    EXPECT_EQ(s(b.cell(0, 0)), s(kNip));
    // A second click on the same header turns the order round. This descending order is still in
    // force when a row is selected further down.
    b.headerClicked(0);
    EXPECT_EQ(s(b.cell(0, 0)), "198001012005011002");

    // Straight after choosing a mode nothing is selected.
    b.runActivity(3);
    EXPECT_EQ(dialogs.texts("message").last(), "ANDA TIDAK BERWENANG MERUBAH DATA INI");

    // A modal screen that stored a change and set RUBAH: the list is searched again on the same row.
    registry.add("historis_gapok", [](AppState& st, QWidget*) {
        // The change is written behind the browser's back, as a modal screen does. RUBAH is what
        // tells the browser to search again; the next fake writes as well but leaves it unset.
        st.conn().exec("UPDATE MSTPEGAWAI SET GAPOK = 1 WHERE NIP = ?n", {{"n", st.MNIP}});
        st.globals["RUBAH"] = 1;
    });
    registry.add("datakeluarga", [](AppState& st, QWidget*) {
        st.conn().exec("UPDATE MSTPEGAWAI SET GAPOK = 2 WHERE NIP = ?n", {{"n", st.MNIP}});
    });
    // In the descending order row 0 is the number ending in 002, so kNip stands in row 1.
    // Selecting the row puts its number into state.MNIP, which the activities work on.
    b.selectRow(1);
    EXPECT_EQ(s(state.MNIP), s(kNip));
    b.runActivity(4);  // " Data Keluarga" stored without RUBAH: no refresh
    // The table already holds 2 here, but the grid still shows the old amount because nothing
    // asked for a new search.
    EXPECT_EQ(s(b.cell(1, 7)), "2500000");
    b.runActivity(6);  // " Perubahan Gaji Pokok/Pangkat/Gol"
    // The selection is kept by position, not by employee. After the search kNip stands in row 0,
    // while the current row is still 1.
    EXPECT_EQ(b.currentRow(), 1);
    // Searched again in the mode's order (NIP ascending): his row now shows the change.
    EXPECT_EQ(s(b.cell(0, 0) + "|" + b.cell(0, 7)), s(kNip + "|1"));

    // Cancelled pickers search nothing.
    registry.add("tvwskpd2", [](AppState&, QWidget*) {});
    registry.add("vwpangkat", [](AppState&, QWidget*) {});
    b.chooseMode(5);
    EXPECT_EQ(b.rowCount(), 0);
    b.chooseMode(6);
    EXPECT_EQ(b.rowCount(), 0);
    // Registering the name again replaces the fake that answered nothing. Both employees have
    // grade 3A, since the second was copied from the first, so both are found.
    registry.add("vwpangkat", [](AppState& st, QWidget*) { st.MKODE = "3A"; });
    b.chooseMode(6);
    EXPECT_EQ(b.rowCount(), 2);

    // Delete: the shared delete, after the six-line question.
    b.selectRow(0);
    dialogs.answers = {true};
    b.hapus();
    EXPECT_TRUE(dialogs.texts("question").last().startsWith("PERINGATAN !!!"));
    EXPECT_EQ(dialogs.texts("message").last(), "DATA TELAH DIHAPUS ??");
    EXPECT_EQ(b.rowCount(), 1);
}

TEST_F(OlderScreens, FromTheMenuTreeTheDeceasedIsPaidByContinuedPayOnly) {
    storedEmployee();
    ASSERT_TRUE(access::older::openMenuEntry(state, "13", nullptr));
    auto* browser = topLevel<Listdatabaru2>("listdatabaru2");
    ASSERT_NE(browser, nullptr);
    browser->chooseMode(2);
    browser->searchBox()->setText(kNip);
    browser->runSearch();
    ASSERT_EQ(browser->rowCount(), 1);
    // This selection leaves the number in state.MNIP, and the salary editor opened next loads that
    // employee without being told otherwise.
    browser->selectRow(0);

    ASSERT_TRUE(access::older::openMenuEntry(state, "12", nullptr));
    auto* formpeg = topLevel<Formpeg>("formpeg");
    ASSERT_NE(formpeg, nullptr);
    EXPECT_EQ(s(text(*formpeg, "nip")), s(kNip));
    dialogs.screens["formwafat"] = [](QDialog& d) {
        setText(d, "tglwafat_box", "15-03-2024");
        setText(d, "tglstop_box", "01-08-2024");
        static_cast<Formwafat&>(d).simpan();
        return QDialog::Accepted;
    };
    answers["vwstapeg"] = "27";
    formpeg->chooseStatus();
    EXPECT_EQ(s(text(*formpeg, "kdstapeg") + "|" + text(*formpeg, "tmtstop_box")), "27|01-08-2024");
    // Typed after the death record has stored its part. The following save writes the editor's own
    // boxes and must keep status 27 and kind 7, which the count below checks in one row.
    setText(*formpeg, "norek", "REK-9");
    ASSERT_TRUE(formpeg->simpan());
    EXPECT_EQ(dialogs.texts("pesanoke").last(), "DATA TELAH DISIMPAN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NOREK = 'REK-9' AND KDJNSTRANS = 7 AND KDSTAPEG = 27"), 1);
    // April 2024 lies after the death on 15 March and before the stop date of 1 August. In that
    // month the ordinary run must leave him out and the run of kind 7 must take him.
    EXPECT_FALSE(paidBy(state, 1, QDate(2024, 4, 1), kNip));
    EXPECT_TRUE(paidBy(state, 7, QDate(2024, 4, 1), kNip));

    // The all-in-one editor opens from its row too.
    ASSERT_TRUE(access::older::openMenuEntry(state, "11", nullptr));
    EXPECT_NE(topLevel<Formpemeliharaandata>("formpemeliharaandata"), nullptr);
}

TEST_F(OlderScreens, SalaryLayoutStoresNothingAndReachesTheSharedScreens) {
    bool deathOpened = false, decreeOpened = false;
    // Replaces the real death record for this test. The flag turns true only when the screen was
    // opened and no employee number was passed on, so one check covers both.
    registry.add("formwafat", [&](AppState& st, QWidget*) { deathOpened = st.MNIP.isEmpty(); });
    registry.add("form_sk", [&](AppState&, QWidget*) { decreeOpened = true; });
    Gajipeg g(state);
    answers["vwstapeg"] = "3";
    g.chooseStatus();
    EXPECT_EQ(s(text(g, "prsngapok")), "80,00");
    answers["vwstapeg"] = "27";
    g.chooseStatus();
    g.openDecree();
    EXPECT_TRUE(deathOpened);
    EXPECT_TRUE(decreeOpened);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 0);
    EXPECT_TRUE(registry.has("gajipeg"));
}

TEST_F(OlderScreens, TheDeathRecordRefusesANumberWithoutAnEmployee) {
    // The real death record behind the screens that open it without a stored employee.
    dialogs.screens["formwafat"] = [](QDialog& d) {
        static_cast<Formwafat&>(d).rekam();
        setText(d, "tglwafat_box", "15-03-2024");
        setText(d, "tglstop_box", "01-08-2024");
        static_cast<Formwafat&>(d).simpan();
        return QDialog::Accepted;
    };
    Gajipeg g(state);  // its number box is empty
    answers["vwstapeg"] = "27";
    g.chooseStatus();
    ASSERT_EQ(dialogs.count("exec"), 1);
    EXPECT_EQ(s(dialogs.texts("message").value(0)), "DATA TIDAK DITEMUKAN");
    // A number typed on the all-in-one editor and never saved.
    Formpemeliharaandata f(state);
    setText(f, "nip", "199001012015011001");
    // The number is typed but not looked up, so the form moves to the pay page with a number that
    // no table knows.
    f.showPage(2);
    f.chooseStatus();
    ASSERT_EQ(dialogs.count("exec"), 2);
    // The total over both screens: one refusal for the empty number and one for the unknown
    // number.
    EXPECT_EQ(dialogs.texts("message").count("DATA TIDAK DITEMUKAN"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TWAFAT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 0);
}

TEST_F(OlderScreens, SalaryEditorRulesOfItsPickers) {
    storedEmployee();
    // Empties the dates and sets the salary to 1, so that the values checked later must come from
    // the pickers and not from the stored row.
    exec("UPDATE MSTPEGAWAI SET TMTSKMT = NULL, TMTCAPEG = NULL, GAPOK = 1, TMTTABEL = NULL WHERE NIP = ?n", {{"n", kNip}});
    // Has to be set before the form is built: the constructor loads this employee, as the name
    // check straight after it shows.
    state.MNIP = kNip;
    Formpeg f(state);
    EXPECT_EQ(s(text(f, "nama")), "ANI RAHAYU");
    // Status 3 and 4 set the percentage over what was typed; others leave it.
    for (const auto& [status, percent] : std::vector<std::pair<QString, QString>>{{"3", "80,00"}, {"22", "80,00"}, {"4", "100,00"}}) {
        answers["vwstapeg"] = status;
        f.chooseStatus();
        EXPECT_EQ(s(text(f, "prsngapok")), s(percent)) << s(status);
    }
    // A cancelled base-salary pick still takes the newest scale for the years shown.
    cancel = true;
    f.chooseGapok();
    EXPECT_EQ(s(text(f, "masker") + "|" + text(f, "gapok") + "|" + text(f, "tmttabel_box")), "5|2500000|01-01-2024");
    cancel = false;
    // Eselon II sets BUP 60; a functional post picked after it replaces it with its own age.
    answers["vweselon"] = "21";
    f.pickRate("vweselon");
    EXPECT_EQ(s(text(f, "bup")), "60");
    // This editor accepts the functional post although eselon 21 is set, which the all-in-one
    // editor refuses. The saved row below holds both codes.
    answers["vwjabatan"] = "F0001";
    f.pickRate("vwjabatan");
    EXPECT_EQ(s(text(f, "bup")), "58");
    // The CPNS month fills an empty SPMT month, never a given one.
    f.chooseCapeg(QDate(2005, 1, 1));
    EXPECT_EQ(s(text(f, "tmtskmt_box")), "01-01-2005");
    // The second pick changes the first date to 2006 but finds the other box filled, so that one
    // stays at 2005.
    f.chooseCapeg(QDate(2006, 1, 1));
    EXPECT_EQ(s(text(f, "tmtcapeg_box") + "|" + text(f, "tmtskmt_box")), "01-01-2006|01-01-2005");
    ASSERT_TRUE(f.simpan());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE BUP = 58 AND GAPOK = 2500000 AND PRSNGAPOK = 100 AND KDSTAPEG = 4 "
                    "AND TMTCAPEG = '2006-01-01' AND TMTSKMT = '2005-01-01' AND KDESELON = '21' AND KDFUNGSI = 'F0001'"),
              1);
}

TEST_F(OlderScreens, AllInOneFindsByOldNumberAndByName) {
    storedEmployee();
    exec("UPDATE MSTPEGAWAI SET NIPLAMA = '123456789' WHERE NIP = ?n", {{"n", kNip}});
    Formpemeliharaandata f(state);
    setText(f, "niplama", "999999999");
    f.findNipLama();  // not found: nothing happens
    EXPECT_TRUE(text(f, "nip").isEmpty());
    setText(f, "niplama", "123456789");
    f.findNipLama();
    EXPECT_EQ(s(text(f, "nip") + "|" + text(f, "nama")), s(kNip + "|ANI RAHAYU"));
    Formpemeliharaandata g(state);
    // Stands in for the search window: it answers with a number in MNIP, and searchName then loads
    // that employee.
    registry.add("formsearchnama", [](AppState& st, QWidget*) { st.MNIP = kNip; });
    g.searchName();
    EXPECT_EQ(s(text(g, "nama")), "ANI RAHAYU");
    // Covers the whole test so far, so the old number that was not found must have passed without
    // a message too.
    EXPECT_EQ(dialogs.count("message"), 0);
    // "Foto" shows the chosen picture and stores nothing.
    QTemporaryDir dir;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(dir.filePath("p.png")));
    dialogs.files = {dir.filePath("p.png")};
    g.chooseFoto();
    EXPECT_FALSE(child<QLabel>(g, "gambar")->pixmap().isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PHOTOPEG"), 0);
}

// An installation whose NOREK column is narrower than ours: every box that
// feeds it takes the server's width, and every save refuses alike, naming
// the width.
TEST_F(OlderScreens, ColumnWidthsAreTheServers) {
    // Narrowed before any form is built, so the boxes below can take 20 only by asking the server
    // for the width. The name box keeps its 50 as a comparison.
    exec("ALTER TABLE MSTPEGAWAI MODIFY NOREK varchar(20) DEFAULT NULL");
    storedEmployee();
    state.MNIP = kNip;
    {
        Formpemeliharaandata all(state);
        EXPECT_EQ(child<QLineEdit>(all, "norek")->maxLength(), 20);
        EXPECT_EQ(child<QLineEdit>(all, "nama")->maxLength(), 50);
        Formpeg older(state);
        EXPECT_EQ(child<QLineEdit>(older, "norek")->maxLength(), 20);
        Pemeliharaangaji pay(state);
        EXPECT_EQ(child<QLineEdit>(pay, "norek")->maxLength(), 20);
    }
    // 25 characters, 5 more than fit. The saves are called directly, since the boxes would not let
    // so long a text be typed.
    const QString account(25, QLatin1Char('7'));
    AllInOne r = *loadAllInOne(conn(), kNip);
    r.norek = account;
    // The employee exists already, so the snapshot of the stored row goes with the save instead of
    // the empty value used for new ones.
    EXPECT_EQ(s(saveAllInOne(state, r, masterSnapshot(conn(), kNip)).text),
              "NOMOR REKENING TERLALU PANJANG, PALING BANYAK 20 HURUF");
    SalaryData d = *loadSalaryData(conn(), kNip);
    d.norek = account;
    EXPECT_EQ(s(saveSalaryData(state, d, masterSnapshot(conn(), kNip)).text),
              "Nomor Rekening TERLALU PANJANG, PALING BANYAK 20 HURUF");
    PayPart p = *loadPayPart(conn(), kNip);
    p.norek = account;
    p.tmtberlaku = QDate(2024, 5, 1);
    EXPECT_EQ(s(savePayPart(state, p).text), "Nomor Rekening TERLALU PANJANG, PALING BANYAK 20 HURUF");
    // Looks for the first 20 characters, which is what a server that cuts long values would have
    // stored. A count of 0 shows that nothing was written, not even shortened.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NOREK = ?a", {{"a", account.left(20)}}), 0);
    // Twenty characters fit.
    p.norek = account.left(20);
    EXPECT_TRUE(savePayPart(state, p).ok());

    // The schema outlives this test, so the width is put back for the ones that follow. The checks
    // above are EXPECTs, which do not leave the test body before this line.
    exec("ALTER TABLE MSTPEGAWAI MODIFY NOREK varchar(40) DEFAULT NULL");
}

TEST_F(OlderScreens, OlderEditorsShowAndSaveAPercentageWithItsDecimals) {
    storedEmployee();
    exec("UPDATE MSTPEGAWAI SET PRSNGAPOK = 87.50 WHERE NIP = ?n", {{"n", kNip}});
    const auto stored = [] {
        return s(conn().scalar("SELECT PRSNGAPOK FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toString());
    };
    state.MNIP = kNip;
    Formpeg peg(state);
    Formpemeliharaandata all(state);
    setText(all, "nip", kNip);
    all.findNip();
    // Lets the same checks run on both editors: the dialog for finding boxes by name, the function
    // for that editor's own save.
    struct Screen {
        const char* name;
        QDialog* dialog;
        std::function<bool()> save;
    };
    for (const Screen& sc : {Screen{"formpeg", &peg, [&] { return peg.simpan(); }},
                             Screen{"formpemeliharaandata", &all, [&] { return all.simpan(); }}}) {
        exec("UPDATE MSTPEGAWAI SET PRSNGAPOK = 87.50 WHERE NIP = ?n", {{"n", kNip}});
        // The row was changed by SQL behind the forms, so the editor has to load it again before
        // its box can show 87,50.
        if (sc.dialog == &peg) peg.load(); else all.findNip();
        EXPECT_EQ(s(text(*sc.dialog, "prsngapok")), "87,50") << sc.name;
        // Typed as a clerk types it; a refused text stores nothing.
        for (const auto& [typed, saved, refused] : std::vector<std::tuple<QString, std::string, bool>>{
                 {"87,50", "87.50", false}, {"92.25", "92.25", false}, {"100", "100.00", false},
                 {"87,505", "100.00", true}, {"8x", "100.00", true}, {"1000", "100.00", true}}) {
            setText(*sc.dialog, "prsngapok", typed);
            EXPECT_EQ(sc.save(), !refused) << sc.name << " " << s(typed);
            EXPECT_EQ(stored(), saved) << sc.name << " " << s(typed);
            if (refused) EXPECT_TRUE(dialogs.texts("message").back().startsWith("(%) GAPOK")) << sc.name << " " << s(typed);
        }
    }
}

// A base-salary percentage above 100 typed in the older editors is refused
// naming the box, by "Simpan" and by the save before the decree opens, and
// nothing is written; 87,50 is kept.
TEST_F(OlderScreens, OlderEditorsRefuseATypedPercentageAbove100) {
    storedEmployee();
    int opened = 0;
    registry.add("form_sk", [&opened](AppState&, QWidget*) { ++opened; });
    const auto stored = [] {
        return s(conn().scalar("SELECT CONCAT(PRSNGAPOK, ' ', NOREK) FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toString());
    };
    state.MNIP = kNip;
    Formpeg peg(state);
    Formpemeliharaandata all(state);
    setText(all, "nip", kNip);
    all.findNip();
    struct Screen {
        const char* name;
        QDialog* dialog;
        std::function<bool()> save;
    };
    // The third entry uses the all-in-one editor again but saves through openDecree. It has no
    // result of its own to test, so success is read from whether the decree screen was opened.
    for (const Screen& sc : {Screen{"formpeg", &peg, [&] { return peg.simpan(); }},
                             Screen{"formpemeliharaandata", &all, [&] { return all.simpan(); }},
                             Screen{"formpemeliharaandata before the decree", &all, [&] {
                                        dialogs.answers = {true};  // "DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"
                                        const int before = opened;
                                        all.openDecree();
                                        return opened > before;
                                    }}}) {
        // The old account number is part of what is compared later, so a refused percentage that
        // still let the other box be written would be noticed.
        exec("UPDATE MSTPEGAWAI SET PRSNGAPOK = 100, NOREK = 'LAMA' WHERE NIP = ?n", {{"n", kNip}});
        if (sc.dialog == &peg) peg.load(); else all.findNip();
        for (const auto& [typed, saved, refused] : std::vector<std::tuple<QString, std::string, bool>>{
                 {"100,01", "100.00 LAMA", true}, {"175", "100.00 LAMA", true}, {"87,50", "87.50 BARU", false}}) {
            // Clearing the record for each text allows the message list to be compared as a whole:
            // exactly one message, and no other beside it.
            dialogs.shown.clear();
            QLineEdit* norek = child<QLineEdit>(*sc.dialog, "norek");
            norek->clear();
            QTest::keyClicks(norek, "BARU");
            QLineEdit* box = child<QLineEdit>(*sc.dialog, "prsngapok");
            box->clear();
            // Typed key by key, so the input goes through the limits of the box as it does for a
            // user. setText would bypass a validator.
            QTest::keyClicks(box, typed);
            EXPECT_EQ(sc.save(), !refused) << sc.name << " " << s(typed);
            EXPECT_EQ(stored(), saved) << sc.name << " " << s(typed);
            if (refused)
                EXPECT_EQ(dialogs.texts("message"), QStringList{"(%) GAPOK HARUS ANTARA 0 DAN 100"}) << sc.name << " " << s(typed);
        }
        EXPECT_EQ(s(text(*sc.dialog, "prsngapok")), "87,50") << sc.name;
    }
}

// Status 27 reaches the master through the death record's own save only: a
// typed 27 keeps the stored status, and a refused death record leaves neither
// "27" nor "TERUSAN" for the next save.
TEST_F(OlderScreens, AllInOneStoresStatus27OnlyWithTheDeathRecord) {
    storedEmployee();
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    setText(f, "kdstapeg", "27");
    setText(f, "tmtstop_box", "01-08-2024");
    setText(f, "norek", "REK-27");
    // The save succeeds and takes the account number, but the status stays 4, the kind stays 1 and
    // the stop date is not stored. The boxes then show the stored values again: "04" and an empty
    // date.
    ASSERT_TRUE(f.simpan());
    EXPECT_EQ(dialogs.texts("message").last(), "DATA TELAH DISIMPAN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NOREK = 'REK-27' AND KDSTAPEG = 4 AND KDJNSTRANS = 1 "
                    "AND TMTSTOP IS NULL"),
              1);
    EXPECT_EQ(s(text(f, "kdstapeg") + "|" + text(f, "tmtstop_box")), "04|");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TWAFAT"), 0);
    // A new employee cannot begin as deceased.
    AllInOne fresh = *loadAllInOne(conn(), kNip);
    fresh.nip = "199001012015011002";
    fresh.kdstapeg = 27;
    fresh.tmtstop = QDate(2024, 8, 1);
    EXPECT_EQ(s(saveAllInOne(state, fresh, std::nullopt).text), "KODE STATUS PEGAWAI SALAH");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = '199001012015011002'"), 0);

    // A number never stored: the death record refuses it and the boxes go back.
    dialogs.screens["formwafat"] = [](QDialog& d) {
        static_cast<Formwafat&>(d).rekam();
        setText(d, "tglwafat_box", "15-03-2024");
        setText(d, "tglstop_box", "01-08-2024");
        static_cast<Formwafat&>(d).simpan();
        return QDialog::Accepted;
    };
    Formpemeliharaandata g(state);
    setText(g, "nip", "199001012015011001");
    g.showPage(2);
    // Gives the kind a known value before the status is picked. After the refusal it must be back
    // at "INDUK", and the status box empty as it was before.
    child<QComboBox>(g, "kdjnstrans")->setCurrentIndex(0);  // "INDUK"
    answers["vwstapeg"] = "27";
    g.chooseStatus();
    EXPECT_TRUE(dialogs.texts("message").contains("DATA TIDAK DITEMUKAN"));
    EXPECT_EQ(s(text(g, "kdstapeg")), "");
    EXPECT_EQ(s(child<QComboBox>(g, "kdjnstrans")->currentText()), "INDUK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 27"), 0);
}

// The question before the death record or the decree opens reads the boxes as
// "Simpan" does: an unreadable amount is refused, nothing saved, nothing opened.
TEST_F(OlderScreens, AllInOneSaveFirstReadsEveryBoxAsSimpan) {
    storedEmployee();
    exec("UPDATE MSTPEGAWAI SET PSEWA = 125000 WHERE NIP = ?n", {{"n", kNip}});
    int opened = 0;
    registry.add("form_sk", [&opened](AppState&, QWidget*) { ++opened; });
    dialogs.screens["formwafat"] = [&opened](QDialog&) {
        ++opened;
        return QDialog::Rejected;
    };
    // Joins the three columns that the two paths below could change, so one comparison shows
    // whether the row is untouched.
    const auto stored = [] {
        const db::ResultSet m = conn().query("SELECT PSEWA, NOREK, KDSTAPEG FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}});
        return QStringList{QString::number(m.money(0, "PSEWA")), m.text(0, "NOREK"), QString::number(m.integer(0, "KDSTAPEG"))}
            .join('|');
    };
    const std::string before = s(stored());
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    struct Path {
        const char* name;
        std::function<void()> go;
    };
    for (const Path& p : {Path{"death record", [&] {
                               answers["vwstapeg"] = "27";
                               f.chooseStatus();
                           }},
                          Path{"decree", [&] { f.openDecree(); }}}) {
        setText(f, "norek", "REK-5");
        // The third character is the letter O, so the text cannot be read as an amount.
        setText(f, "psewa", "15O000");
        dialogs.answers = {true};  // "DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"
        // The record is not cleared between the two paths, so the question is counted relative to
        // this number.
        const int questions = dialogs.count("question");
        // The expected order is question, yes, reading the boxes, refusal. Since it stops there,
        // neither the death record nor the decree opens, and the picked 27 does not stay in the
        // status box.
        p.go();
        EXPECT_EQ(dialogs.count("question"), questions + 1) << p.name;
        EXPECT_EQ(s(dialogs.texts("message").last()), "SEWA RUMAH HARUS DIISI ANGKA") << p.name;
        EXPECT_EQ(s(stored()), before) << p.name;
        EXPECT_EQ(opened, 0) << p.name;
        EXPECT_EQ(s(text(f, "psewa")), "15O000") << p.name;  // kept for correction
        EXPECT_EQ(s(text(f, "kdstapeg")), "04") << p.name;
    }
    // Read, the same boxes are saved before the decree opens.
    setText(f, "psewa", "150.000");
    dialogs.answers = {true};
    f.openDecree();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE PSEWA = 150000 AND NOREK = 'REK-5' AND KDSTAPEG = 4"), 1);
}

// The family page reads its dates as the family editor does: a date that does
// not exist is named and nothing is stored.
TEST_F(OlderScreens, FamilyPageRefusesADateThatDoesNotExist) {
    storedEmployee();
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    f.next();
    for (const auto& [box, typed, message] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"tglnikah_box", "31-02-2015", "TANGGAL NIKAH 31-02-2015 TIDAK VALID"},
             {"tglwafat_box", "31-04-2020", "TGL WAFAT 31-04-2020 TIDAK VALID"},
             {"fam_tgllhr_box", "31-02-1992", "TANGGAL LAHIR 31-02-1992 TIDAK VALID"}}) {
        f.familyNew();
        setText(f, "kdhubkel", "10");
        setText(f, "nmkel", "BUDI");
        // A valid birth date goes in first and is then overwritten when the birth date is the box
        // under test. In the other two cases it keeps the birth date from being the reason for the
        // refusal.
        setText(f, "fam_tgllhr_box", "01-01-1978");
        QLineEdit* b = child<QLineEdit>(f, box);
        b->clear();
        QTest::keyClicks(b, QString::fromLatin1(typed));
        f.familySave();
        EXPECT_EQ(s(dialogs.texts("message").last()), message) << box;
        EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA"), 0) << box;
    }
}

// Ending a functional post in the older editors through the real picker, over
// a position table that holds no "00000" row: the post's retirement age goes
// with it, on the screen and in the master.
TEST_F(OlderScreens, OlderEditorsEndAFunctionalPostWithItsRetirementAge) {
    storedEmployee();
    // Takes the place of the fake "vwjabatan" from SetUp, so the real picker is built and reads
    // the position table.
    registerPickerScreens(registry);
    bool chooseNone = true;
    dialogs.screens["vwjabatan"] = [&](QDialog& d) {
        auto& p = dynamic_cast<reference::pickers::PickerDialog&>(d);
        // The seed holds only F0001, so the "00000" row that stands last is supplied by the picker
        // and not by the table.
        const int last = p.grid()->rowCount() - 1;
        EXPECT_EQ(s(p.logic().rows.text(last, "KDJABATAN")), "00000");
        // chooseNone is captured by reference, so the loop below can switch the same handler
        // between a cancel and choosing the last row.
        if (!chooseNone) {
            p.cancelButton()->click();
            return d.result();
        }
        p.grid()->setCurrentCell(last, 0);
        p.chooseButton()->click();
        return d.result();
    };
    state.MNIP = kNip;
    Formpeg peg(state);
    Formpemeliharaandata all(state);
    struct Screen {
        const char* name;
        QDialog* dialog;
        std::function<void()> load;
        std::function<void()> pick;
        std::function<bool()> save;
    };
    for (const Screen& sc : {Screen{"formpeg", &peg, [&] { peg.load(); }, [&] { peg.pickRate("vwjabatan"); }, [&] { return peg.simpan(); }},
                             Screen{"formpemeliharaandata", &all,
                                    [&] {
                                        setText(all, "nip", kNip);
                                        all.findNip();
                                    },
                                    [&] { all.pickRate("vwjabatan"); }, [&] { return all.simpan(); }}}) {
        // Puts the post, its allowance and its age back for each editor, because the first one has
        // removed them from the stored row by the end of its round.
        exec("UPDATE MSTPEGAWAI SET KDESELON = '00', KDFUNGSI = 'F0001', TJFUNGSI = 200, BUP = 58 WHERE NIP = ?n", {{"n", kNip}});
        sc.load();
        EXPECT_EQ(s(text(*sc.dialog, "kdfungsi") + "|" + text(*sc.dialog, "bup")), "F0001|58") << sc.name;
        chooseNone = false;  // a cancel keeps the post and its age
        sc.pick();
        EXPECT_EQ(s(text(*sc.dialog, "kdfungsi") + "|" + text(*sc.dialog, "bup")), "F0001|58") << sc.name;
        chooseNone = true;
        sc.pick();
        // Choosing "00000" clears the allowance of 200 and brings the age from 58 down to 56, the
        // age without a post.
        EXPECT_EQ(s(text(*sc.dialog, "kdfungsi") + "|" + text(*sc.dialog, "tjfungsi") + "|" + text(*sc.dialog, "bup")), "00000|0|56")
            << sc.name;
        ASSERT_TRUE(sc.save()) << sc.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n AND KDFUNGSI = '00000' AND TJFUNGSI = 0 AND BUP = 56",
                        {{"n", kNip}}),
                  1)
            << sc.name;
    }
}

// The typed whole-number boxes of the older all-in-one editor's pay page:
// a letter in one is refused naming the box and nothing is written; digits are stored.
TEST_F(OlderScreens, AllInOneWholeNumberBoxesRefuseLettersBeforeAnyWrite) {
    storedEmployee();
    exec("UPDATE MSTPEGAWAI SET KDTKD = 0, KDHITUNG = 1, JISTRI = 0, MKGOLT = 4 WHERE NIP = ?n", {{"n", kNip}});
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    const auto stored = [] {
        const db::ResultSet rs =
            conn().query("SELECT KDTKD, KDHITUNG, JISTRI, KDSTAPEG, MKGOLT FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}});
        return s(rs.text(0, "KDTKD") + "|" + rs.text(0, "KDHITUNG") + "|" + rs.text(0, "JISTRI") + "|" + rs.text(0, "KDSTAPEG") +
                 "|" + rs.text(0, "MKGOLT"));
    };
    ASSERT_EQ(stored(), "0|1|0|4|4");
    struct Case {
        std::function<QLineEdit*()> box;
        const char* typed;
        const char* refusal;  // nullptr: saved
        const char* after;
    };
    // The expected rows build on each other: once "2" is accepted for kdtkd, it also stands in the
    // last case. "1O" ends in the letter O and "l" is a letter too. The box is found through a
    // function because jistri is a combo box, whose text sits in an inner line edit.
    const Case cases[] = {
        {[&] { return child<QLineEdit>(f, "kdtkd"); }, "1O", "KODE TKD HARUS DIISI ANGKA", "0|1|0|4|4"},
        {[&] { return child<QLineEdit>(f, "kdhitung"); }, "l", "KODE HITUNG HARUS DIISI ANGKA", "0|1|0|4|4"},
        {[&] { return child<QComboBox>(f, "jistri")->lineEdit(); }, "1O", "ISTRI HARUS DIISI ANGKA", "0|1|0|4|4"},
        {[&] { return child<QLineEdit>(f, "kdstapeg"); }, "4a", "STATUS PEGAWAI HARUS DIISI ANGKA", "0|1|0|4|4"},
        {[&] { return child<QLineEdit>(f, "kdtkd"); }, "2", nullptr, "2|1|0|4|4"},
        {[&] { return child<QLineEdit>(f, "mkgolt"); }, "12", nullptr, "2|1|0|4|12"},
    };
    for (const Case& c : cases) {
        // Loads the stored row again, which drops a refused text from the case before. Left in its
        // box, it would cause the next save to be refused for the wrong reason.
        f.findNip();
        QLineEdit* box = c.box();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        dialogs.shown.clear();
        EXPECT_EQ(f.simpan(), c.refusal == nullptr) << c.typed;
        if (c.refusal) EXPECT_EQ(s(dialogs.texts("message").value(0)), c.refusal) << c.typed;
        EXPECT_EQ(stored(), c.after) << c.typed;
    }
}

// The older editor's debt page asks before a schedule past the pension month,
// as the debt screen does: "TIDAK" writes nothing, "YA" saves it whole.
TEST_F(OlderScreens, DebtPageAsksBeforeAScheduleRunsPastThePension) {
    storedEmployee();
    exec("UPDATE MSTPEGAWAI SET BUP = 58 WHERE NIP = ?n", {{"n", kNip}});  // born 1 January 1980: pension 1 February 2038
    Formpemeliharaandata f(state);
    setText(f, "nip", kNip);
    f.findNip();
    f.showPage(2);
    f.next();
    child<QComboBox>(f, "jenis")->setCurrentIndex(0);
    child<QComboBox>(f, "norut")->setCurrentIndex(0);
    setText(f, "jmlhutang", "20000000");
    setText(f, "jmlcicilan", "100000");  // 200 months from January 2024: to August 2040
    setText(f, "tmthutang_box", "01-01-2024");
    // The no comes first because it writes nothing, so the yes starts from the same empty tables.
    // It then stores one debt with 200 instalments, one for each month.
    for (const bool agree : {false, true}) {
        dialogs.shown.clear();
        dialogs.answers = {agree};
        f.debtSave();
        EXPECT_EQ(dialogs.texts("question"), QStringList{"JADWAL ANGSURAN MELEWATI BATAS PENSIUN PEGAWAI (FEBRUARI 2038), SIMPAN ?"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NIP = ?n", {{"n", kNip}}), agree ? 200 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG WHERE NIP = ?n", {{"n", kNip}}), agree ? 1 : 0);
    }
    // Refused by another check (no sequence number): refused without the question.
    exec("DELETE FROM JADWAL");
    exec("DELETE FROM HUTANG");
    child<QComboBox>(f, "norut")->setCurrentIndex(-1);
    dialogs.shown.clear();
    // A yes is queued on purpose: if the question were asked, the save would go on. The missing
    // sequence number must stop it before that point.
    dialogs.answers = {true};
    f.debtSave();
    EXPECT_TRUE(dialogs.texts("question").isEmpty());
    EXPECT_EQ(s(dialogs.texts("message").value(0)), "NOMOR URUT HARUS DIPILIH");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG WHERE NIP = ?n", {{"n", kNip}}), 0);
}
