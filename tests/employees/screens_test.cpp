/*
 * Drives the employee record screens against a test database and checks both the rows they store
 * and the dialogs they show. A typical test inserts an employee, puts the NIP into the shared
 * AppState, builds the screen, fills its boxes by object name and clicks its buttons. Dialogs are
 * scripted, so answers, files and handlers for nested screens must be set before the action that
 * needs them. Pickers are replaced by registry entries that answer through AppState. The fixture
 * resets the rows before each of its tests, while the database is kept for the whole suite.
 */
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "employees/nipchange.h"
#include "employees/records/caritgl.h"
#include "employees/records/datakeluarga.h"
#include "employees/records/form_sk.h"
#include "employees/records/formkit.h"
#include "employees/records/formwafat.h"
#include "employees/records/hutangpegawai.h"
#include "employees/records/listdatabaru3.h"
#include "employees/records/peg.h"
#include "employees/records/pemeliharaangaji.h"
#include "employees/records/rubahnip.h"
#include "employees/register.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/simulasi.h"
#include "platform/ui/dialogservice.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, so conn() works
// only between the two.
test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }
std::string s(const QString& t) { return t.toStdString(); }
// A failed statement ends this helper but not the calling test; the failure is recorded with the
// SQL and the database's message.
void exec(const QString& sql, const db::Params& p = {}) {
    const db::ExecResult r = conn().exec(sql, p);
    ASSERT_TRUE(r.ok) << s(sql) << " : " << s(r.error);
}
// Returns the first value as a number, so it also serves for sums and single columns. A NULL reads
// as 0.
qint64 count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }

// Looks the widget up by type and object name, at any depth. ASSERT cannot be used in a function
// that returns a value, so a missing widget is recorded here by name and the null pointer goes
// back to the caller.
template <class W>
W* child(QObject& o, const char* name) {
    W* w = o.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
// Setting text from code makes Qt emit textChanged but not textEdited. Tests that need the edit
// noticed as typing emit textEdited themselves or use QTest::keyClicks.
void setText(QObject& o, const char* name, const QString& text) { child<QLineEdit>(o, name)->setText(text); }
// Qt ignores click() on a disabled button, so a click that should be refused by the save itself
// has to be made by calling the method.
void click(QObject& o, const char* name) { child<QPushButton>(o, name)->click(); }

const QDate kMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);

}  // namespace

// Every test gets its own AppState, scripted dialogs and registry, while the database behind them
// is shared by the suite. The user "op" may work in SKPD 001 and the user "other" only in 002,
// which is what the permission checks in the tests rest on.
class Screens : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("empscr");
        migrateSchema(conn());
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    void SetUp() override {
        // Rows of an earlier test would upset the counts, which often run over a whole table
        // without naming a NIP.
        for (const QString& t : nipTables()) conn().exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "TUSER_TBL", "HAK_AKSES", "USER_AKSES", "HUTANG_TBL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Two SKPDs are needed so that one user can be kept out of the other's data.
        exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS SATU'), ('002', 'DINAS DUA')");
        exec("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, NMSATKER) VALUES ('S1', '001', 'UNIT SATU')");
        exec("INSERT INTO TUSER_TBL (USERNAME, USER_ADMIN) VALUES ('op', 1), ('other', 1)");
        exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '111'), ('other', '111')");
        exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('op', '001'), ('other', '002')");
        exec("INSERT INTO HUTANG_TBL (KDHUTANG, NMHUTANG) VALUES (1, 'BANK'), (2, 'KOPERASI')");
        // HUBKEL_TBL is not in the list emptied above, so these codes may be there already; IGNORE
        // keeps that from failing.
        exec("INSERT IGNORE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('00', 'PEGAWAI'), ('10', 'ISTRI KE 1')");
        // Attach the database and set the user and services first: the screens take all of this
        // from the state they are given.
        g_db->attach(state);
        state.muser = "op";
        state.dialogs = &dialogs;
        state.screens = &registry;
        registerEmployeeRecordScreens(registry);
        // Fake pickers answer through the AppState variables as the real ones do.
        registry.add("tvwskpd2", [](AppState& st, QWidget*) {
            st.MKDSKPD = "001";
            st.MNMSKPD = "DINAS SATU";
            st.globals["gantiskpd"] = 1;
        });
        registry.add("tvwsatker2", [](AppState& st, QWidget*) {
            st.MKDSATKER = "S1";
            st.MNMSATKER = "UNIT SATU";
            st.globals["gantisatker"] = 1;
        });
        registry.add("tvw_hubkel", [](AppState& st, QWidget*) {
            st.globals["MKDHUBKEL"] = "10";
            st.globals["MNMHUBKEL"] = "ISTRI KE 1";
        });
        // Returning without touching the state is how a cancelled picker looks to its caller. The
        // flag is read through `this` at each call, so a test can switch it after the
        // registration.
        registry.add("tvwsatker", [this](AppState& st, QWidget*) {
            if (cancelPicker) return;
            st.MKDSATKER = "S1";
            st.MNMSATKER = "UNIT SATU";
        });
        registry.add("vwpangkat", [this](AppState& st, QWidget*) {
            if (!cancelPicker) st.MKODE = "3A";
        });
    }
    AppState state;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    // Heeded by the "tvwsatker" and "vwpangkat" pickers alone; the other fakes answer whatever it
    // says.
    bool cancelPicker = false;
};

// Follows one employee through the screens in the order a clerk would use them: bio data, pay
// data, family, debt, payroll run. Each step works on rows stored by the step before, so an early
// failure makes the later ones fail too.
TEST_F(Screens, NewEmployeeFromTheBrowserToTheMonthsDeduction) {
    const QString nip = "198503152010011003";
    // The pay-component editor that the bio data opens: a work unit, then save.
    registry.add("pemeliharaangaji", [](AppState& st, QWidget* parent) {
        // A stack object stands in for the opened dialog. The unit chosen here is the source of
        // the KDSATKER and KDSKPD checked after the entry.
        Pemeliharaangaji pay(st, parent);
        pay.chooseUnit();
        click(pay, "simpan");
    });
    dialogs.answers = {true};  // "APAKAH AKAN MENGISI DATA BARU ?"
    // The handler plays the user inside the nested dialog. It must be in place before the click on
    // "Tambah", which opens the dialog and returns only after the handler has run.
    dialogs.screens["peg"] = [&](QDialog& d) {
        setText(d, "nip", nip);
        static_cast<Peg&>(d).lookupNip();
        // Nothing was typed into these boxes: 19850315 and 201001 in the number give the birth
        // date and the CPNS date.
        EXPECT_EQ(s(child<QLineEdit>(d, "tgllhr_box")->text()), "15-03-1985");
        EXPECT_EQ(s(child<QLineEdit>(d, "tmtcapeg_box")->text()), "01-01-2010");
        setText(d, "nama", "Budi Hartono");
        child<QComboBox>(d, "agama")->setCurrentIndex(0);
        click(d, "simpan");
        return QDialog::Accepted;
    };
    Listdatabaru3 browser(state);
    click(browser, "Tambah");
    // mid(0, 1) takes the first message and stays valid on an empty list, where the comparison
    // then fails instead of the access.
    EXPECT_EQ(dialogs.texts("message").mid(0, 1), QStringList{"NIP TIDAK ADA DALAM DATABASE"});
    EXPECT_TRUE(dialogs.texts("message").contains("DATA TELAH DISIMPAN"));
    // Number, unit and SKPD in a single row show that the bio data and the pay editor wrote to the
    // same record.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n AND KDSATKER = 'S1' AND KDSKPD = '001'", {{"n", nip}}), 1);

    // "Nama" finds him; the family and debt screens open for him.
    browser.chooseMode(3);
    // Typed in lower case and only as part of the name: the search matches inside the name and
    // ignores case.
    setText(browser, "search", "hartono");
    browser.runSearch();
    // Stops here unless exactly one row was found, because row 0 is selected next.
    ASSERT_EQ(browser.list().rowCount(), 1);
    browser.selectRow(0);
    // Selecting a row puts its NIP into the state. The family, debt and other screens opened from
    // the browser read it there.
    EXPECT_EQ(s(state.MNIP), s(nip));
    // The relation comes from the fake picker, which answers code 10, so this handler types no
    // code.
    dialogs.screens["datakeluarga"] = [](QDialog& d) {
        static_cast<Datakeluarga&>(d).hubKeluarga();
        EXPECT_EQ(child<QComboBox>(d, "jenkel")->currentIndex(), 1);  // a husband's wife
        setText(d, "nama", "SRI");
        setText(d, "tgllhr_box", "01-02-1988");
        click(d, "SimpanData");
        return QDialog::Accepted;
    };
    // Opens the family screen; the handler set above runs during this call.
    browser.runAction(4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?n AND KDHUBKEL = '10'", {{"n", nip}}), 1);
    // The debt starts in the month from which his pay data count.
    const QDate month = conn().scalar("SELECT TMTBERLAKU FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).toDate();
    // The month read from the stored row is used for the debt, the salary scale and the payroll
    // run alike. An invalid date would make all three meaningless, so the test ends here.
    ASSERT_TRUE(month.isValid());
    // The month is captured by value, as the handler runs later, inside runAction.
    dialogs.screens["hutangpegawai"] = [month](QDialog& d) {
        child<QComboBox>(d, "jenis")->setCurrentIndex(0);
        child<QComboBox>(d, "norut")->setCurrentIndex(0);
        setText(d, "jumlah", "900000");
        setText(d, "cicilan", "300000");
        setText(d, "awal_box", dateText(month));
        click(d, "Simpan");
        return QDialog::Accepted;
    };
    browser.runAction(10);
    EXPECT_TRUE(dialogs.texts("message").contains("DATA HUTANG TELAH DISIMPAN"));
    // 900,000 in instalments of 300,000 gives three schedule rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NIP = ?n", {{"n", nip}}), 3);

    // That month's run deducts the instalment (his rank and years on the scale).
    exec(QStringLiteral("UPDATE MSTPEGAWAI SET MASKER = IFNULL(MASKER, 0), KDPANGKAT = IF(TRIM(IFNULL(KDPANGKAT, '')) = '', "
                        "'3A', KDPANGKAT) WHERE NIP = '%1'").arg(nip));
    // Rank and years are read back after the update, so that the scale row inserted next fits
    // exactly what the run will look for.
    const db::ResultSet rank = conn().query("SELECT KDPANGKAT, MASKER FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}});
    // Gives the run a base salary for this rank, these years and this month. IGNORE leaves an
    // existing scale row as it is.
    ASSERT_TRUE(conn().exec("INSERT IGNORE INTO GAPOK_TBL (TMT_GAPOK, KDKELOMPOK, KDPANGKAT, MASKER, NILAI_BAWAH) "
                            "VALUES (?t, 1, ?p, ?m, 2500000)",
                            {{"t", month}, {"p", rank.value(0, "KDPANGKAT")}, {"m", rank.value(0, "MASKER")}})
                    .ok);
    payroll::NoProgress progress;
    // The run is formed for kind 1, the same value that the query on FGAJI uses.
    payroll::MonthlyRun run(state, 1, month, payroll::RunScope::allOf("op"));
    const payroll::RunCounts counts = run.form(payroll::RunPath::Bulk, progress);
    // The reasons for a stopped run or a failed employee are checked and printed first; without
    // them a missing deduction below would be hard to explain.
    EXPECT_TRUE(counts.stopped.isEmpty()) << s(counts.stopped);
    EXPECT_TRUE(counts.failedNips.isEmpty()) << s(counts.failedNips.join("; "));
    // One month carries one instalment, 300,000, not the whole debt of 900,000.
    EXPECT_EQ(count("SELECT PHUTANG FROM FGAJI WHERE NIP = ?n AND TGLGAJI = ?m AND KDJNSTRANS = 1", {{"n", nip}, {"m", month}}),
              300000);

    // A user of another SKPD is stopped before any screen.
    state.muser = "other";
    // The number of dialogs run so far is compared after the action. If it has not changed, the
    // refusal came before a screen was opened.
    const int opened = dialogs.count("exec");
    browser.runAction(2);
    EXPECT_EQ(dialogs.count("exec"), opened);
    EXPECT_EQ(s(dialogs.shown.back().text), "ANDA TIDAK BERWENANG MERUBAH DATA INI");
    EXPECT_EQ(s(dialogs.shown.back().title), "Perhatian!!");
}

TEST_F(Screens, BrowserModesAndCancelledPickers) {
    // The two employees differ in unit, SKPD and rank, so a filter on one of these can return only
    // one of them. The birth dates are the first and the last day of 1960, for the range search
    // further down.
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDPANGKAT, TGLLHR) VALUES "
         "('111111111', 'ANI', 'S1', '001', '3A', '1960-01-01'), ('222222222', 'BUDI', 'S9', '002', '2B', '1960-12-31')");
    Listdatabaru3 browser(state);
    // Lists everybody and so gives the cancelled search below a result of two rows that it has to
    // leave alone.
    browser.chooseMode(1);
    EXPECT_EQ(browser.list().rowCount(), 2);
    cancelPicker = true;
    browser.chooseMode(4);  // Satker, picker cancelled: nothing searched
    EXPECT_EQ(browser.list().rowCount(), 2);
    cancelPicker = false;
    browser.chooseMode(4);
    ASSERT_EQ(browser.list().rowCount(), 1);
    EXPECT_EQ(s(browser.list().cell(0, 0)), "111111111");
    browser.chooseMode(6);
    EXPECT_EQ(browser.list().rowCount(), 1);
    browser.chooseMode(3);
    EXPECT_EQ(s(child<QLineEdit>(browser, "search")->text()), "-- ketik nama disini");
    // A real mouse click is needed, because it is the click into the box that removes the hint
    // text.
    QTest::mouseClick(child<QLineEdit>(browser, "search"), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(browser, "search")->text().isEmpty());
    // Birth dates: the range dialog fills the search.
    dialogs.screens["caritgl"] = [](QDialog& d) {
        // The boxes of this dialog are named after their captions, with "_box" added.
        setText(d, "Dari tanggal_box", "01-01-1960");
        setText(d, "Sampai Dengan_box", "31-12-1960");
        static_cast<Caritgl&>(d).submit();
        return QDialog::Accepted;
    };
    browser.chooseMode(7);
    // Both employees are born exactly on a limit of the range, so finding two shows that both ends
    // count.
    EXPECT_EQ(browser.list().rowCount(), 2);
    EXPECT_EQ(s(child<QLineEdit>(browser, "search")->text()), "01-01-1960 s/d 31-12-1960");
    // A reversed range keeps the dialog open; closed by its close box, the range finds nobody.
    dialogs.screens["caritgl"] = [](QDialog& d) {
        setText(d, "Dari tanggal_box", "01-01-1961");
        setText(d, "Sampai Dengan_box", "31-12-1960");
        static_cast<Caritgl&>(d).submit();
        // A refused range must leave the dialog without an accepted result. The handler then
        // returns Rejected, as the close box would.
        EXPECT_NE(d.result(), QDialog::Accepted);
        return QDialog::Rejected;
    };
    browser.chooseMode(7);
    // After a range dialog that was not accepted the list is empty, unlike after the cancelled
    // unit picker, which kept the old rows.
    EXPECT_EQ(browser.list().rowCount(), 0);
    // A typed date that does not exist is named and keeps the dialog open.
    for (const char* box : {"Dari tanggal_box", "Sampai Dengan_box"}) {
        // Messages of the previous round are dropped, so that the text found below belongs to this
        // box.
        dialogs.shown.clear();
        dialogs.screens["caritgl"] = [box](QDialog& d) {
            // Both ends get a valid date first. Only the box under test is then typed over, so
            // just one of them can be refused.
            setText(d, "Dari tanggal_box", "01-01-1960");
            setText(d, "Sampai Dengan_box", "31-12-1960");
            auto* typed = child<QLineEdit>(d, box);
            typed->clear();
            // Sent as key presses, so that the box handles the impossible date as it would handle
            // a user's typing.
            QTest::keyClicks(typed, "31-02-1960");
            static_cast<Caritgl&>(d).submit();
            EXPECT_NE(d.result(), QDialog::Accepted);
            return QDialog::Rejected;
        };
        browser.chooseMode(7);
        EXPECT_TRUE(dialogs.texts("message").contains(QString(box).startsWith("Dari")
                                                          ? "TANGGAL LAHIR MULAI DARI 31-02-1960 TIDAK VALID"
                                                          : "TANGGAL LAHIR SAMPAI DENGAN 31-02-1960 TIDAK VALID"))
            << dialogs.texts("message").join("|").toStdString();
    }
    // "Desc" stays chosen through a search, which sorts by NIP again.
    child<QRadioButton>(browser, "desc")->click();
    browser.chooseMode(1);
    // Both the row data and the visible list must start with the higher number, which shows that
    // they were put in the same descending order.
    EXPECT_EQ(s(browser.shown().front().nip), "222222222");
    EXPECT_EQ(s(browser.list().cell(0, 0)), "222222222");
}

TEST_F(Screens, DeathScreenProposesTheStopDateAndSaves) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD, KDSTAPEG, KDJNSTRANS) VALUES ('333333333', 'CITRA', '001', 4, 1)");
    state.MNIP = "333333333";
    // Code 00 stands for the employee himself, PEGAWAI in HUBKEL_TBL, so the death recorded is his
    // own and not a relative's.
    state.globals["MKDHUBKEL"] = "00";
    Formwafat form(state);
    // Saving is locked until "Rekam" starts an entry, which is why that button is clicked before
    // anything is typed.
    EXPECT_FALSE(child<QPushButton>(form, "Simpan")->isEnabled());
    click(form, "Rekam");
    setText(form, "tglwafat_box", "15-03-2024");
    // The form starts with four months of continued pay: death in March, counted from 1 April,
    // gives 1 August.
    form.proposeStop();
    EXPECT_EQ(s(child<QLineEdit>(form, "tglstop_box")->text()), "01-08-2024");
    child<QComboBox>(form, "terusan")->setCurrentIndex(3);  // "12"
    // The proposal is worked out again for twelve months: from 1 April 2024 to 1 April 2025.
    form.proposeStop();
    EXPECT_EQ(s(child<QLineEdit>(form, "tglstop_box")->text()), "01-04-2025");
    click(form, "Simpan");
    EXPECT_EQ(s(dialogs.texts("message").back()), "DATA BERHASIL DISIMPAN");
    // One save changes three things in the master row: status 27, payroll kind 7 and the stop date
    // taken from the form.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 27 AND KDJNSTRANS = 7 AND TMTSTOP = '2025-04-01'"), 1);
}

// An empty date box keeps its screen's message; a date that does not exist
// gets one message naming the box and the date.
TEST_F(Screens, DateBoxesEmptyImpossibleOrReal) {
    // The other dates and the religion are filled in, so that the date typed by the test is what
    // decides whether the save goes through.
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, TGLLHR, TMTCAPEG, TMTSKMT, AGAMA, KDSKPD, KDSTAPEG, KDJNSTRANS) VALUES "
         "('777777777', 'GITA', '1970-01-01', '1995-01-01', '1995-01-01', 1, '001', 4, 1)");
    // An empty box, a day February never has, a leap day in a common year and a real leap day. The
    // expected messages of each kind stand in this same order.
    const QStringList typed = {"", "31-02-2012", "29-02-2011", "29-02-2012"};
    struct Kind {
        const char* box;
        QStringList expected;  // per typed text
        // Opens a fresh screen, types the text, saves, and returns the last message shown.
        std::function<QString(const QString&)> enter;
    };
    const auto lastShown = [this] { return dialogs.shown.empty() ? QString() : dialogs.shown.back().text; };
    const Kind kinds[] = {
        {"Bio Data: Tanggal Lahir",
         {"Tanggal Lahir Harus Di isi", "TANGGAL LAHIR 31-02-2012 TIDAK VALID", "TANGGAL LAHIR 29-02-2011 TIDAK VALID",
          "DATA TELAH DISIMPAN"},
         [&](const QString& t) {
             // With TAMBAH at 1 and a NIP in the state, the screen opens on the stored employee
             // instead of an empty entry.
             state.MNIP = "777777777";
             state.globals["TAMBAH"] = 1;
             Peg peg(state);
             setText(peg, "tgllhr_box", t);
             click(peg, "simpan");
             return lastShown();
         }},
        {"Death record: Tanggal Wafat",
         {"TANGGAL WAFAT HARUS DIISI", "TANGGAL WAFAT 31-02-2012 TIDAK VALID", "TANGGAL WAFAT 29-02-2011 TIDAK VALID",
          "DATA BERHASIL DISIMPAN"},
         [&](const QString& t) {
             state.MNIP = "777777777";
             state.globals["MKDHUBKEL"] = "00";
             Formwafat form(state);
             click(form, "Rekam");
             setText(form, "tglwafat_box", t);
             // The stop date is given, so a missing one cannot be the cause of a refusal.
             setText(form, "tglstop_box", "01-08-2012");
             click(form, "Simpan");
             return lastShown();
         }},
    };
    for (const Kind& k : kinds)
        for (int i = 0; i < typed.size(); ++i) {
            // Cleared per text; otherwise a save that shows nothing would return the message of
            // the round before.
            dialogs.shown.clear();
            EXPECT_EQ(s(k.enter(typed[i])), s(k.expected[i])) << k.box << " / \"" << typed[i].toStdString() << "\"";
        }
    // Of the four birth dates typed, the real leap day is the one that reached the table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = '777777777' AND TGLLHR = '2012-02-29'"), 1);
}

// Nothing changed, nothing asked: a box typed back to its value, a calendar
// closed on the same day, a rice option clicked again.
TEST_F(Screens, PayEditorAsksNothingWhenNothingChanged) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, GAPOK, KDBERAS) VALUES "
         "('444444445', 'DEWA', 'S1', '001', 4, 1500000, 2)");
    state.MNIP = "444444445";
    // The salary history is replaced by an entry that does nothing. The test is about the question
    // asked before it opens.
    registry.add("historis_gapok", [](AppState&, QWidget*) {});
    Pemeliharaangaji pay(state);
    QLineEdit* gapok = child<QLineEdit>(pay, "gapok");
    // Taken from the box and not from the database, because the value typed back must match the
    // text as the editor shows it.
    const QString stored = gapok->text();
    gapok->setText("2500000");
    // setText does not emit textEdited, so the signal is sent by hand to make the editor treat the
    // change as typing.
    emit gapok->textEdited("2500000");
    gapok->setText(stored);
    emit gapok->textEdited(stored);
    // Clicking the option that is already chosen still sends the clicked signal, but the choice
    // stays the same and must not count as a change.
    for (QRadioButton* r : pay.findChildren<QRadioButton*>())
        if (r->isChecked()) r->click();
    // The value went to 2,500,000 and back, so the state must follow from comparing values and not
    // from the fact that a key was pressed.
    EXPECT_FALSE(pay.dirty());
    pay.openEditor("historis_gapok");
    EXPECT_EQ(dialogs.count("question"), 0);

    gapok->setText("2500000");  // a real change still asks
    emit gapok->textEdited("2500000");
    EXPECT_TRUE(pay.dirty());
    pay.openEditor("historis_gapok");
    EXPECT_EQ(dialogs.texts("question"), QStringList{"DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"});
}

TEST_F(Screens, PayEditorAsksBeforeAnEditorOpens) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, GAPOK) VALUES ('444444444', 'DEWI', 'S1', '001', 4, 1)");
    state.MNIP = "444444444";
    // Set by the fake editor, so the test can see that the editor opens after the save.
    bool editorOpened = false;
    registry.add("historis_gapok", [&](AppState&, QWidget*) { editorOpened = true; });
    Pemeliharaangaji pay(state);
    child<QLineEdit>(pay, "gapok")->setText("2500000");
    emit child<QLineEdit>(pay, "gapok")->textEdited("2500000");
    ASSERT_TRUE(pay.dirty());
    // One "Yes" for the question about unsaved data; it has to be queued before openEditor asks.
    dialogs.answers = {true};
    pay.openEditor("historis_gapok");
    EXPECT_TRUE(editorOpened);
    EXPECT_EQ(dialogs.texts("question"), QStringList{"DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"});
    // The stored base salary goes from 1 to the typed amount, so "Yes" saved the data and did not
    // just let the editor open.
    EXPECT_EQ(count("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = '444444444'"), 2500000);
}

TEST_F(Screens, BioDataEditKeepsTheNumberAndStoresAChosenPhoto) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, TGLLHR, TMTCAPEG, TMTSKMT, AGAMA, KDSKPD) VALUES "
         "('555555555', 'EKA', '1970-01-01', '1995-01-01', '1995-01-01', 1, '001')");
    state.MNIP = "555555555";
    state.globals["TAMBAH"] = 1;
    QTemporaryDir dir;
    // One real picture and one text file, both made in a temporary directory that Qt removes when
    // the object goes out of scope.
    const QString good = dir.filePath("foto.png"), bad = dir.filePath("foto.txt");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(good));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    Peg peg(state);
    // When an existing employee is edited the number is locked; changing it is the work of the NIP
    // change screen.
    EXPECT_TRUE(child<QLineEdit>(peg, "nip")->isReadOnly());
    EXPECT_EQ(s(child<QLineEdit>(peg, "nama")->text()), "EKA");
    // The file choices are used up in this order, one for each call of getFoto. The empty name
    // stands for a cancelled file dialog.
    dialogs.files = {bad, "", good};
    peg.getFoto();  // not a picture: refused
    EXPECT_EQ(s(dialogs.texts("message").back()), "FILE FOTO TIDAK DAPAT DIPAKAI");
    peg.getFoto();  // cancelled: nothing
    peg.getFoto();
    EXPECT_EQ(count("SELECT COUNT(*) FROM PHOTOPEG"), 0);  // stored by "Simpan" only
    setText(peg, "nama", "EKA PUTRI");
    click(peg, "simpan");
    EXPECT_EQ(s(dialogs.texts("message").back()), "DATA TELAH DISIMPAN");
    // The picture chosen last is stored under the employee's number, together with the new name
    // from the same save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PHOTOPEG WHERE NIP = '555555555'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NAMA = 'EKA PUTRI'"), 1);
    // After a save the screen leaves RUBAH at 1 in the shared state.
    EXPECT_EQ(state.globals["RUBAH"].toInt(), 1);
}

TEST_F(Screens, NewEntryLookupRefusesAndFindsExistingNumbers) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA) VALUES ('196402291990031001', 'ADA')");
    // TAMBAH at 0 opens the screen for a new entry, where the number can be typed and looked up.
    state.globals["TAMBAH"] = 0;
    Peg peg(state);
    // Both numbers have 18 digits but an impossible birth date: 29 February 1965 and 31 April
    // 1964. The lookup stops at the rule check and shows its message.
    for (const auto& [nip, msg] : std::vector<std::pair<const char*, const char*>>{
             {"196502291990031001", "PENULISAN NIP SALAH (5)"}, {"196404311990031001", "PENULISAN NIP SALAH (9)"}}) {
        setText(peg, "nip", nip);
        peg.lookupNip();
        EXPECT_EQ(s(dialogs.texts("message").back()), msg);
    }
    setText(peg, "nip", "196402291990031001");
    peg.lookupNip();
    EXPECT_EQ(s(child<QLineEdit>(peg, "nama")->text()), "ADA");
    // A number that is already stored fills the form, and the question whether new data shall be
    // entered is not asked.
    EXPECT_EQ(dialogs.count("question"), 0);
}

// Walks one debt through entry, a change of its serial number and deletion. Moving and deleting
// are asked about first, and the row counts show what each answer did.
TEST_F(Screens, DebtScreenAsksBeforeMovingAndBeforeDeleting) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD) VALUES ('666666666', 'FAJAR', '001')");
    state.MNIP = "666666666";
    Hutangpegawai screen(state);
    child<QComboBox>(screen, "jenis")->setCurrentIndex(0);
    child<QComboBox>(screen, "norut")->setCurrentIndex(0);
    setText(screen, "jumlah", "1000000");
    setText(screen, "cicilan", "300000");
    setText(screen, "awal_box", "01-03-2012");
    click(screen, "Simpan");
    // Three instalments of 300,000 and one of 100,000, from March to June 2012, so the end shown
    // is 1 July.
    EXPECT_EQ(s(child<QLineEdit>(screen, "akhir")->text()), "01-07-2012");
    EXPECT_EQ(s(child<QLineEdit>(screen, "cicilanakhir")->text()), "100000");
    // Clicking the row makes this debt the one being edited. The new serial number then counts as
    // a move of that debt and not as a second one.
    screen.clickRow(0);
    child<QComboBox>(screen, "norut")->setCurrentIndex(1);
    dialogs.answers = {true};
    click(screen, "Simpan");
    EXPECT_EQ(dialogs.texts("question"), QStringList{"PINDAHKAN DATA HUTANG KE JENIS/NOMOR URUT BARU ?"});
    // One row, now with serial number 2: the debt was moved and no copy stayed behind under the
    // old number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 1);
    EXPECT_EQ(count("SELECT NORUT FROM HUTANG"), 2);
    // "No" must leave the debt in place, so the same button is tried again with "Yes" afterwards.
    dialogs.answers = {false};
    click(screen, "Hapus");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 1);
    dialogs.answers = {true};
    click(screen, "Hapus");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 0);
    // The schedule has to go with its debt; rows left in JADWAL would belong to nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL"), 0);
    EXPECT_EQ(s(dialogs.texts("message").back()), "Data Hutang Telah di Hapus");
}

TEST_F(Screens, DebtAmountsAreReadAndASchedulePastRetirementIsSavedOnlyWhenAgreed) {
    // Born March 1970, retiring at 58: pension date 1 April 2028.
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD, TGLLHR, BUP) VALUES ('197003151995031001', 'INDRA', '001', '1970-03-15', 58)");
    state.MNIP = "197003151995031001";
    Hutangpegawai screen(state);
    child<QComboBox>(screen, "jenis")->setCurrentIndex(0);
    child<QComboBox>(screen, "norut")->setCurrentIndex(0);
    setText(screen, "awal_box", "01-03-2026");
    const char* past = "JADWAL ANGSURAN MELEWATI BATAS PENSIUN PEGAWAI (APRIL 2028), SIMPAN ?";
    // 1,000,000 at 3 a month is 333,333 full instalments and a rest of 1, so 333,334 months. The
    // limit named is 40 years after the first month, March 2026.
    const char* tooLong = "CICILAN 333334 BULAN MELEWATI BATAS 40 TAHUN (MARET 2066). CICILAN PER BULAN HARUS DIPERBESAR";
    // One row describes a typed amount and instalment, the answer given, and what must follow.
    // With a refusal, `akhir` is not looked at and no rows are expected.
    struct Case {
        const char* jumlah;
        const char* cicilan;
        const char* message;   // the refusal, on "Calculated" and "Simpan"
        const char* question;  // asked before saving
        bool agree;
        const char* akhir;
        int rows;              // schedule rows stored
    };
    // A dot groups thousands and a comma starts the decimals, so 1.000.000,50 is refused for its
    // half rupiah. From March 2026, the 25th instalment falls in March 2028 and the 26th in April
    // 2028, the pension month. The end box shows one month later in both cases.
    const Case cases[] = {
        // The letter O typed for zeros: refused, not read as 3 rupiah.
        {"1.000.000", "3OOOOO", "CICILAN PER BULAN HARUS DIISI ANGKA", nullptr, false, nullptr, 0},
        {"1.000.000,50", "300.000", "JUMLAH HUTANG HARUS DALAM RUPIAH PENUH", nullptr, false, nullptr, 0},
        // 25 instalments, the last in March 2028: the month before the pension, no question.
        {"2.500.000", "100.000", nullptr, nullptr, false, "01-04-2028", 25},
        // 26 instalments reach April 2028: asked; "TIDAK" writes nothing, "YA" saves the whole schedule.
        {"2.600.000", "100.000", nullptr, past, false, "01-05-2028", 0},
        {"2.600.000", "100.000", nullptr, past, true, "01-05-2028", 26},
        // Past 40 years: refused whatever the pension.
        {"1.000.000", "3", tooLong, nullptr, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        // A debt left by the case before would be counted below, so schedule and debt are emptied
        // for each case.
        exec("DELETE FROM JADWAL");
        exec("DELETE FROM HUTANG");
        setText(screen, "jumlah", c.jumlah);
        setText(screen, "cicilan", c.cicilan);
        // Both buttons apply the same checks to the amounts, but only "Simpan" may ask about the
        // pension and write rows.
        for (const char* button : {"Calculated", "Simpan"}) {
            // Cleared for each button, so that the first message and the first question belong to
            // this click.
            dialogs.shown.clear();
            dialogs.answers = {c.agree};
            click(screen, button);
            const bool saving = QLatin1String(button) == QLatin1String("Simpan");
            // value(0) gives an empty text when nothing was asked, which is what "Calculated" must
            // produce even for a schedule past the pension.
            EXPECT_EQ(s(dialogs.texts("question").value(0)), saving && c.question ? c.question : "") << button << " " << c.jumlah;
            if (c.message) {
                EXPECT_EQ(s(dialogs.texts("message").value(0)), c.message) << button << " " << c.cicilan;
            } else {
                EXPECT_EQ(s(child<QLineEdit>(screen, "akhir")->text()), c.akhir) << button << " " << c.jumlah;
            }
        }
        // A debt row exists exactly when schedule rows are expected; an answer of "No" must leave
        // neither.
        EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), c.rows ? 1 : 0) << c.jumlah << " " << c.agree;
        EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL"), c.rows) << c.jumlah << " " << c.agree;
        // Grouping or rounding mistakes in the amounts would make the schedule differ from the
        // debt it pays off.
        if (c.rows) EXPECT_EQ(count("SELECT SUM(JMLCICILAN) FROM JADWAL"), count("SELECT JMLHUTANG FROM HUTANG"));
    }
    // A stored debt past the pension is saved again once agreed.
    setText(screen, "jumlah", "2.600.000");
    // First stores the debt of 26 instalments, which the next save then changes.
    setText(screen, "cicilan", "100.000");
    dialogs.answers = {true};
    click(screen, "Simpan");
    ASSERT_EQ(count("SELECT COUNT(*) FROM JADWAL"), 26);
    // Only the description changes, yet the question is asked again, because the schedule still
    // runs past the pension.
    setText(screen, "dasar", "BANK BARU");
    dialogs.shown.clear();
    dialogs.answers = {true};
    click(screen, "Simpan");
    EXPECT_EQ(dialogs.texts("question"), QStringList{past});
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG WHERE KETERANGAN = 'BANK BARU' AND JMLBULAN = 26"), 1);
    // Refused by another check (no kind chosen): refused without the question, nothing written.
    exec("DELETE FROM JADWAL");
    exec("DELETE FROM HUTANG");
    // Index -1 leaves the kind unchosen, a fault that has nothing to do with the schedule.
    child<QComboBox>(screen, "jenis")->setCurrentIndex(-1);
    dialogs.shown.clear();
    // Answers are ready although no question is expected. If one were asked, "Yes" would let the
    // save go on and the checks below would notice.
    dialogs.answers = {true, true};
    click(screen, "Simpan");
    EXPECT_TRUE(dialogs.texts("question").isEmpty());
    EXPECT_EQ(s(dialogs.texts("message").value(0)), "JENIS POTONGAN HARUS DIPILIH");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 0);
    child<QComboBox>(screen, "jenis")->setCurrentIndex(0);
    // Without a birth date the schedule may run 40 years, not to the year 2980.
    exec("DELETE FROM JADWAL");
    exec("DELETE FROM HUTANG");
    // Without a birth date there is no pension month to compare with, which leaves the limit of 40
    // years as the only one.
    exec("UPDATE MSTPEGAWAI SET TGLLHR = NULL WHERE NIP = '197003151995031001'");
    setText(screen, "jumlah", "1.000.000");
    setText(screen, "cicilan", "3");
    dialogs.shown.clear();
    click(screen, "Simpan");
    EXPECT_EQ(s(dialogs.texts("message").value(0)), tooLong);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL"), 0);
}

TEST_F(Screens, NipChangeScreen) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD) VALUES ('777777777', 'GITA', '001')");
    Rubahnip screen(state);
    setText(screen, "inputnip", "888888888");
    // Filled in before the search on purpose: a search that finds nobody has to empty it again.
    setText(screen, "nipbaru", "999999999");
    click(screen, "Cari");
    EXPECT_EQ(s(dialogs.texts("message").back()), "DATA TIDAK DITEMUKAN");
    EXPECT_TRUE(child<QLineEdit>(screen, "nipbaru")->text().isEmpty());
    setText(screen, "inputnip", "777777777");
    click(screen, "Cari");
    EXPECT_EQ(s(child<QLineEdit>(screen, "nama")->text()), "GITA");
    // Eleven digits are neither nine nor eighteen, so the save refuses the number.
    setText(screen, "nipbaru", "12345678901");
    click(screen, "Simpan");
    EXPECT_EQ(s(dialogs.texts("message").back()), "NIP BARU SALAH");
    setText(screen, "nipbaru", "999999999");
    click(screen, "Simpan");
    EXPECT_EQ(s(dialogs.texts("message").back()), "NIP TELAH DIRUBAH");
    // The employee is found under the new number once the change is saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = '999999999'"), 1);
}

// A new number typed with a letter or a blank inside is refused and writes
// nothing; the same length in digits only is carried into every table.
TEST_F(Screens, NipChangeTakesDigitsOnly) {
    const QString old = "197003151995031001";
    // The same employee gets a row in the master, the family table and the debt table, so the test
    // can see the change reach more than one table.
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD) VALUES (?n, 'GITA', '001')", {{"n", old}});
    exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL) VALUES (?n, '10', 'SUAMI')", {{"n", old}});
    exec("INSERT INTO HUTANG (NIP, KDHUTANG, NORUT, JMLHUTANG) VALUES (?n, 1, 1, 100000)", {{"n", old}});
    Rubahnip screen(state);
    QTest::keyClicks(child<QLineEdit>(screen, "inputnip"), old);
    click(screen, "Cari");
    ASSERT_EQ(s(child<QLineEdit>(screen, "nama")->text()), "GITA");
    // Adds up the rows with this number in the three tables: 3 means that they all carry it, 0
    // that none does.
    const auto heldBy = [](const QString& nip) {
        return count("SELECT (SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n) + (SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?n) + "
                     "(SELECT COUNT(*) FROM HUTANG WHERE NIP = ?n)",
                     {{"n", nip}});
    };
    for (const char* typed : {"1990031520150310AB", "19900315201503100O", "A99003152015031001", "199003152015 31001", "12345678O",
                              "1234 5678"}) {
        QLineEdit* box = child<QLineEdit>(screen, "nipbaru");
        box->clear();
        QTest::keyClicks(box, typed);
        // Makes sure that the box took the text unchanged. If it had dropped the letter or blank,
        // the save would be judging another number than the one meant.
        ASSERT_EQ(s(box->text()), typed);
        dialogs.shown.clear();
        click(screen, "Simpan");
        EXPECT_EQ(s(dialogs.texts("message").value(0)), "NIP BARU SALAH") << typed;
        // Nothing may have moved in any of the three tables. A change that stopped halfway would
        // show as 1 or 2.
        EXPECT_EQ(heldBy(old), 3) << typed;
        EXPECT_EQ(heldBy(QString::fromLatin1(typed).trimmed()), 0) << typed;
    }
    QLineEdit* box = child<QLineEdit>(screen, "nipbaru");
    box->clear();
    QTest::keyClicks(box, "199003152015031001");
    dialogs.shown.clear();
    click(screen, "Simpan");
    EXPECT_EQ(s(dialogs.texts("message").value(0)), "NIP TELAH DIRUBAH");
    // After the valid number no row keeps the old one, and the next line finds all three under the
    // new one.
    EXPECT_EQ(heldBy(old), 0);
    EXPECT_EQ(heldBy("199003152015031001"), 3);
}

TEST_F(Screens, DecreeScreenShowsTheCurrentCodes) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD, KDPANGKAT, GAPOK, MASKER, KDESELON, KDFUNGSI) VALUES "
         "('121212121', 'HANA', '001', '3A', 2000000, 8, '00', '00000')");
    state.MNIP = "121212121";
    state.MNAMA = "HANA";
    // Must take the place of the picker from SetUp, which would answer 3A, the rank the employee
    // already has. Code and description come back together in the state.
    registry.add("vwpangkat", [](AppState& st, QWidget*) {
        st.MKODE = "3B";
        st.MURAIAN = "PENATA MUDA TK.I / III/b";
    });
    FormSk screen(state);
    // The screen opens with the employee's present rank and salary, so a decree changes only what
    // is picked or typed.
    EXPECT_EQ(s(child<QLineEdit>(screen, "kdpangkat")->text()), "3A");
    EXPECT_EQ(s(child<QLineEdit>(screen, "gapok")->text()), "2000000");
    // Runs the rank picker, which changes 3A to 3B; no other code is touched.
    screen.pick("vwpangkat");
    setText(screen, "noagenda", "AG-1");
    child<QComboBox>(screen, "jenissk")->setCurrentIndex(2);
    click(screen, "Simpan");
    EXPECT_EQ(s(dialogs.shown.back().text), "DATA TELAH DISIMPAN");
    EXPECT_EQ(s(dialogs.shown.back().title), "INFORMASI");
    // The new rank is stored while salary and years keep the values with which the screen was
    // opened.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDPANGKAT = '3B' AND GAPOK = 2000000 AND MASKER = 8"), 1);
    // The kind of decree is stored as the list position plus one: index 2 becomes 3.
    EXPECT_EQ(count("SELECT JENISSK FROM MUTASI_SKEP WHERE NOAGENDA = 'AG-1'"), 3);
}

TEST_F(Screens, PayEditorStatusRules) {
    // Status 3 with 100 % and a stop date differs from what the status rule asks for, so the
    // effect of applying the rule can be seen.
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, PRSNGAPOK, TMTSTOP) VALUES "
         "('131313131', 'IRA', 'S1', '001', 3, 100, '2030-01-01')");
    state.MNIP = "131313131";
    QString answer;  // empty: the picker is cancelled
    // Reads `answer` at each call, so the same picker can act as cancelled first and later return
    // a status.
    registry.add("vwstapeg", [&](AppState& st, QWidget*) {
        if (!answer.isEmpty()) st.globals["MKDSTAPEG"] = answer;
    });
    bool deathOpened = false;
    // Only notes whether it was opened for the employee himself. It saves nothing, so it also
    // plays a death record closed without saving.
    registry.add("formwafat", [&](AppState& st, QWidget*) {
        deathOpened = st.globals["MKDHUBKEL"].toString() == "00";
    });
    Pemeliharaangaji pay(state);
    pay.chooseStatus();  // cancelled on a CPNS: 80 % and no stop date
    EXPECT_EQ(s(child<QLineEdit>(pay, "prsngapok")->text()), "80,00");
    EXPECT_TRUE(child<QLineEdit>(pay, "tmtstop_box")->text().isEmpty());
    answer = "23";
    pay.chooseStatus();
    // Status 23 stops the pay: the editor proposes the first day of the month after the current
    // one.
    const QDate next = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(1);
    EXPECT_EQ(s(child<QLineEdit>(pay, "tmtstop_box")->text()), s(dateText(next)));
    answer = "27";
    pay.chooseStatus();  // the death record opens; unsaved, the stored status comes back
    EXPECT_TRUE(deathOpened);
    // The editor shows the status from the database again: neither 23 nor 27 was saved, so it is
    // still 3.
    EXPECT_EQ(s(child<QLineEdit>(pay, "kdstapeg")->text()), "3");
    // The effective month is empty after "Reset": the save refuses.
    setText(pay, "peruntukan_box", "");
    // With the month box empty there is nothing to say from when the data count, so the save must
    // refuse.
    click(pay, "simpan");
    EXPECT_EQ(s(dialogs.texts("message").back()), "PERUNTUKAN GAJI BULAN HARUS DIISI");
}

// Status 27 must not be stored by the pay editor alone. The master may change to it only together
// with the payroll kind and the stop date, and that happens when the death record is saved.
TEST_F(Screens, DeceasedStatusReachesTheMasterOnlyWithTheDeathRecord) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, PRSNGAPOK, TMTBERLAKU) VALUES "
         "('151515151', 'KARTIKA', 'S1', '001', 4, 1, 87.50, '2024-01-01')");
    state.MNIP = "151515151";
    registry.add("vwstapeg", [](AppState& st, QWidget*) { st.globals["MKDSTAPEG"] = "27"; });
    // Joins status, payroll kind, stop date and account number, so that a single comparison shows
    // which of them changed. An empty stop date leaves an empty place between the bars.
    const auto master = [] {
        const db::ResultSet m = conn().query("SELECT KDSTAPEG, KDJNSTRANS, TMTSTOP, NOREK FROM MSTPEGAWAI WHERE NIP = '151515151'");
        return QStringList{QString::number(m.integer(0, "KDSTAPEG")), QString::number(m.integer(0, "KDJNSTRANS")),
                           dateText(m.date(0, "TMTSTOP")), m.text(0, "NOREK")}
            .join('|');
    };
    Pemeliharaangaji pay(state);
    setText(pay, "norek", "REK-1");
    // Marks the editor as changed, which is what triggers the question before the death record
    // opens.
    emit child<QLineEdit>(pay, "norek")->textEdited("REK-1");
    // Status 27, "Yes" to saving what was typed, the death record closed unsaved.
    dialogs.answers = {true};
    dialogs.screens["formwafat"] = [](QDialog&) { return QDialog::Rejected; };
    pay.chooseStatus();
    EXPECT_EQ(dialogs.texts("question"), QStringList{"DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"});
    // The typed account number was saved, but status 4, kind 1 and the empty stop date stayed as
    // they were.
    EXPECT_EQ(s(master()), "4|1||REK-1");
    EXPECT_EQ(s(child<QLineEdit>(pay, "kdstapeg")->text()), "4");
    // The death record saved: status, payroll kind and stop date arrive together.
    dialogs.screens["formwafat"] = [](QDialog& d) {
        // The entry is started first, as in the form itself, and then filled and saved through the
        // form's own methods.
        static_cast<Formwafat&>(d).rekam();
        setText(d, "tglwafat_box", "15-03-2024");
        setText(d, "tglstop_box", "01-08-2024");
        static_cast<Formwafat&>(d).simpan();
        return QDialog::Accepted;
    };
    pay.chooseStatus();
    EXPECT_EQ(dialogs.count("question"), 1);  // nothing typed since
    // After the death record is saved, the master holds all three new values and keeps the account
    // number from the earlier save.
    EXPECT_EQ(s(master()), "27|7|01-08-2024|REK-1");
    // The editor stayed open during all this, so it has to show the values written by the death
    // record and not the ones it loaded.
    EXPECT_EQ(s(child<QLineEdit>(pay, "kdstapeg")->text() + "|" + child<QLineEdit>(pay, "tmtstop_box")->text()),
              "27|01-08-2024");
}

TEST_F(Screens, ARefusedSaveBeforeTheDeathRecordLeavesTheStatusAsStored) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, TMTBERLAKU) VALUES "
         "('171717171', 'MEGA', 'S1', '001', 4, 1, '2024-01-01')");
    state.MNIP = "171717171";
    registry.add("vwstapeg", [](AppState& st, QWidget*) { st.globals["MKDSTAPEG"] = "27"; });
    bool opened = false;
    // Records whether the death record was reached; the refused save must prevent that.
    dialogs.screens["formwafat"] = [&opened](QDialog&) {
        opened = true;
        return QDialog::Rejected;
    };
    // The editor loads the row here, before the change made from outside. That order is what makes
    // its data out of date.
    Pemeliharaangaji pay(state);
    setText(pay, "norek", "REK-2");
    emit child<QLineEdit>(pay, "norek")->textEdited("REK-2");
    exec("UPDATE MSTPEGAWAI SET NOREK = 'LAIN' WHERE NIP = '171717171'");  // another workstation
    // "Yes" to saving. The save then finds that the row has changed since it was loaded and
    // refuses.
    dialogs.answers = {true};
    pay.chooseStatus();
    EXPECT_EQ(s(dialogs.texts("message").back()), s(changedElsewhereText()));
    // With the typed data still unsaved the death record must stay closed, since saving it would
    // change the same master row.
    EXPECT_FALSE(opened);
    EXPECT_EQ(s(child<QLineEdit>(pay, "kdstapeg")->text()), "4");
    // The other workstation's account number stays, and neither the typed one nor status 27 is
    // written over it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = '171717171' AND KDSTAPEG = 4 AND NOREK = 'LAIN'"), 1);
}

TEST_F(Screens, PayEditorShowsAndSavesAPercentageWithItsDecimals) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, PRSNGAPOK, TMTBERLAKU) VALUES "
         "('161616161', 'LUSI', 'S1', '001', 4, 1, 87.50, '2024-01-01')");
    state.MNIP = "161616161";
    Pemeliharaangaji pay(state);
    // Shown with a decimal comma, although the database delivers a point.
    EXPECT_EQ(s(child<QLineEdit>(pay, "prsngapok")->text()), "87,50");
    const auto stored = [] { return s(conn().scalar("SELECT PRSNGAPOK FROM MSTPEGAWAI WHERE NIP = '161616161'").toString()); };
    // Typed as the clerk types it; refused text stores nothing.
    for (const auto& [typed, saved, refused] : std::vector<std::tuple<QString, std::string, bool>>{
             {"87,50", "87.50", false}, {"92.25", "92.25", false}, {"100", "100.00", false},
             {"87,505", "100.00", true}, {"8x", "100.00", true}, {"", "100.00", true}, {"1000", "100.00", true}}) {
        // Remembers the number of messages, because each save must show exactly one more, whether
        // it is accepted or refused.
        const int shown = dialogs.count("message");
        setText(pay, "prsngapok", typed);
        EXPECT_EQ(pay.simpan(), !refused) << s(typed);
        // In the refused rounds the stored value stays at 100.00, the last one accepted, and not
        // at the value from the start.
        EXPECT_EQ(stored(), saved) << s(typed);
        if (refused) EXPECT_TRUE(dialogs.texts("message").back().startsWith("(%) GAPOK")) << s(typed);
        EXPECT_EQ(dialogs.count("message"), shown + 1) << s(typed);
    }
    EXPECT_EQ(s(child<QLineEdit>(pay, "prsngapok")->text()), "1000");  // kept for correction
}

// A base-salary percentage above 100 typed in the pay editor is refused
// naming the box, and nothing of the save is written; 87,50 is kept.
TEST_F(Screens, PayEditorRefusesATypedPercentageAbove100) {
    // The account number LAMA is there to be changed along with the percentage.
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, PRSNGAPOK, NOREK, TMTBERLAKU) VALUES "
         "('262626262', 'RINA', 'S1', '001', 4, 1, 100, 'LAMA', '2024-01-01')");
    state.MNIP = "262626262";
    Pemeliharaangaji pay(state);
    // Percentage and account number in one text: a save that refused the first but wrote the
    // second would show up at once.
    const auto stored = [] {
        return s(conn().scalar("SELECT CONCAT(PRSNGAPOK, ' ', NOREK) FROM MSTPEGAWAI WHERE NIP = '262626262'").toString());
    };
    for (const auto& [typed, saved, refused] : std::vector<std::tuple<QString, std::string, bool>>{
             {"100,01", "100.00 LAMA", true}, {"175", "100.00 LAMA", true}, {"87,50", "87.50 BARU", false}}) {
        dialogs.shown.clear();
        QLineEdit* norek = child<QLineEdit>(pay, "norek");
        norek->clear();
        // A valid change is typed next to the refused percentage, to see that it is not saved on
        // its own.
        QTest::keyClicks(norek, "BARU");
        QLineEdit* box = child<QLineEdit>(pay, "prsngapok");
        box->clear();
        QTest::keyClicks(box, typed);
        EXPECT_EQ(pay.simpan(), !refused) << s(typed);
        EXPECT_EQ(stored(), saved) << s(typed);
        // Comparing the whole list also rules out a second message for the same fault.
        if (refused) EXPECT_EQ(dialogs.texts("message"), QStringList{"(%) GAPOK HARUS ANTARA 0 DAN 100"}) << s(typed);
    }
    EXPECT_EQ(s(child<QLineEdit>(pay, "prsngapok")->text()), "87,50");
}

TEST_F(Screens, PayEditorReadsTypedRupiahAndRefusesWhatIsNone) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, PRSNGAPOK, GAPOK, PSEWA, TMTBERLAKU) VALUES "
         "('171717171', 'MIRA', 'S1', '001', 4, 1, 100, 2000000, 0, '2024-01-01')");
    state.MNIP = "171717171";
    Pemeliharaangaji pay(state);
    // Reads both amounts, so that a refused box can be checked together with the one that was left
    // alone.
    const auto stored = [] {
        const db::ResultSet m = conn().query("SELECT GAPOK, PSEWA FROM MSTPEGAWAI WHERE NIP = '171717171'");
        return std::pair<qint64, qint64>{m.money(0, "GAPOK"), m.money(0, "PSEWA")};
    };
    // An empty `saved` means that the save must refuse with `message`; otherwise it holds the
    // amount expected in the table.
    struct Case { const char* box; const char* typed; std::optional<qint64> saved; const char* message; };
    // Dots group thousands and ",00" is still a whole amount, but ",5" is not. "12S.000" has the
    // letter S in place of a digit and must be refused, not cut down to 12.
    const Case cases[] = {
        {"psewa", "125.000", 125000, nullptr},
        {"gapok", "2.100.000,00", 2100000, nullptr},
        {"psewa", "12S.000", std::nullopt, "POT. SEWA RUMAH HARUS DIISI ANGKA"},
        {"gapok", "2.100.000,5", std::nullopt, "GAJI POKOK HARUS DALAM RUPIAH PENUH"},
    };
    for (const Case& c : cases) {
        const auto before = stored();
        setText(pay, c.box, c.typed);
        EXPECT_EQ(pay.simpan(), c.saved.has_value()) << c.typed;
        // The case names a box, and this picks the matching column from the pair: base salary
        // first, house rent second.
        const qint64 now = std::string(c.box) == "gapok" ? stored().first : stored().second;
        if (c.saved) {
            EXPECT_EQ(now, *c.saved) << c.typed;
        } else {
            EXPECT_EQ(stored(), before) << c.typed;
            EXPECT_EQ(s(dialogs.texts("message").back()), c.message) << c.typed;
            // Puts the last valid amount back, since the editor is used for all cases and would
            // otherwise refuse the next one because of this box.
            setText(pay, c.box, std::string(c.box) == "gapok" ? "2.100.000" : "125.000");
        }
    }
}

TEST_F(Screens, FamilyScreenFillsTheEmployeeAndMovesAChangedCode) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDJENKEL, TGLLHR, KDSKPD) VALUES ('141414141', 'JOKO', 1, '1975-05-05', '001')");
    exec("INSERT IGNORE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('20', 'ISTRI KE 2')");
    state.MNIP = "141414141";
    // Must take the place of the picker from SetUp: code 00 means the employee himself.
    registry.add("tvw_hubkel", [](AppState& st, QWidget*) {
        st.globals["MKDHUBKEL"] = "00";
        st.globals["MNMHUBKEL"] = "PEGAWAI";
    });
    Datakeluarga screen(state);
    screen.hubKeluarga();
    // For code 00 the name and birth date come from the master, so they need not be typed again.
    EXPECT_EQ(s(child<QLineEdit>(screen, "nama")->text()), "JOKO");
    EXPECT_EQ(s(child<QLineEdit>(screen, "tgllhr_box")->text()), "05-05-1975");
    click(screen, "SimpanData");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = '141414141' AND KDHUBKEL = '00'"), 1);

    // Starts an empty entry. Without it the wife's data would go into the record just saved.
    click(screen, "DataBaru");
    setText(screen, "kdhubkel", "10");
    setText(screen, "nama", "RINA");
    setText(screen, "tgllhr_box", "01-01-1980");
    child<QComboBox>(screen, "jenkel")->setCurrentIndex(1);
    click(screen, "SimpanData");
    // Two rows are needed here, as the second one is loaded next.
    ASSERT_EQ(child<QTableWidget>(screen, "list")->rowCount(), 2);
    screen.loadRow(1);
    // The code is changed on a loaded record, so the save has to move this relative from 10 to 20
    // after asking.
    setText(screen, "kdhubkel", "20");
    dialogs.answers = {true};
    click(screen, "SimpanData");
    // One row for both codes together proves a move; a copy would leave two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = '141414141' AND KDHUBKEL IN ('10', '20')"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = '141414141' AND KDHUBKEL = '20'"), 1);
    dialogs.answers = {true};
    click(screen, "HapusData");
    EXPECT_EQ(s(dialogs.texts("message").back()), "DATA TELAH DIHAPUS");
    // The employee's own row is still listed; only the moved one was deleted.
    EXPECT_EQ(child<QTableWidget>(screen, "list")->rowCount(), 1);
}

// A plain TEST without the fixture: registering a screen and asking for its name needs no database
// and no dialogs.
TEST(RecordScreens, RegisteredByTheirNames) {
    ScreenRegistry registry;
    registerEmployeeRecordScreens(registry);
    for (const char* name : {"listdatabaru3", "caritgl", "peg", "pemeliharaangaji", "datakeluarga", "hutangpegawai",
                             "formwafat", "vwkeluarga", "rubahnip", "form_sk"})
        EXPECT_TRUE(registry.has(name)) << name;
    // Every action of the browser names a screen; the ones of this subsystem are here.
    for (const auto& [caption, screen] : Listdatabaru3::actions())
        if (screen == "peg" || screen == "pemeliharaangaji" || screen == "datakeluarga" || screen == "hutangpegawai")
            EXPECT_TRUE(registry.has(screen)) << s(caption);
    // The number of actions is pinned, as other tests call runAction with fixed positions such as
    // 2, 4 and 10.
    EXPECT_EQ(Listdatabaru3::actions().size(), 15u);
}

// Dates typed into the family editor: a date that does not exist is named and
// refused, nothing stored; a real one is stored as typed.
TEST_F(Screens, FamilyEditorRefusesADateThatDoesNotExist) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDJENKEL, TGLLHR, KDSKPD) VALUES ('181818181', 'NURDIN', 1, '1975-05-05', '001')");
    state.MNIP = "181818181";
    // The column is named because several date boxes are tested and each has a column of its own.
    struct Case {
        const char* box;
        const char* typed;
        const char* message;   // nullptr: stored
        const char* column;    // the KELUARGA column of the box
        const char* stored;
    };
    const Case cases[] = {
        {"tglnikah", "31-02-2015", "TANGGAL NIKAH 31-02-2015 TIDAK VALID", "TGLNIKAH", nullptr},
        {"tglwafat", "31-04-2020", "TANGGAL WAFAT 31-04-2020 TIDAK VALID", "TGLWAFAT", nullptr},
        {"tglcerai", "31-04-2020", "TANGGAL CERAI 31-04-2020 TIDAK VALID", "TGLCERAI", nullptr},
        {"tgllhr", "31-02-1992", "TANGGAL LAHIR 31-02-1992 TIDAK VALID", "TGLLHR", nullptr},
        {"tglnikah", "29-02-2012", nullptr, "TGLNIKAH", "2012-02-29"},
        {"tglwafat", "30-04-2020", nullptr, "TGLWAFAT", "2020-04-30"},
    };
    for (const Case& c : cases) {
        // Every case stores the same relation code for the same employee, so the table is emptied
        // first.
        conn().exec("DELETE FROM KELUARGA");
        dialogs.shown.clear();
        Datakeluarga screen(state);
        click(screen, "DataBaru");
        setText(screen, "kdhubkel", "10");
        setText(screen, "nama", "SITI");
        // A valid birth date goes in before the tested box is typed over, so that the other date
        // cases are not refused for a missing birth date.
        setText(screen, "tgllhr_box", "01-01-1980");
        child<QComboBox>(screen, "jenkel")->setCurrentIndex(1);
        QLineEdit* box = child<QLineEdit>(screen, (std::string(c.box) + "_box").c_str());
        box->clear();
        // Key presses, so that the impossible date passes through the box as a user's typing
        // would.
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        click(screen, "SimpanData");
        if (c.message) {
            // Joining all messages also shows an extra one: the text must be exactly the one
            // expected.
            EXPECT_EQ(s(dialogs.texts("message").join("|")), c.message) << c.box << " " << c.typed;
            EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA"), 0) << c.box << " " << c.typed;
            EXPECT_EQ(s(box->text()), c.typed);  // kept for correction
        } else {
            EXPECT_TRUE(dialogs.texts("message").contains("DATA TELAH DISIMPAN")) << c.box << " " << c.typed;
            // A column name cannot be bound as a parameter, so it is put into the SQL text; it
            // comes from the table of cases above.
            EXPECT_EQ(s(conn().scalar(QStringLiteral("SELECT %1 FROM KELUARGA WHERE NIP = '181818181' AND KDHUBKEL = '10'")
                                          .arg(QLatin1String(c.column)))
                          .toDate()
                          .toString(Qt::ISODate)),
                      c.stored);
        }
    }
}

// The pay editor's typed dates and counts go through the shared readers; a
// refused text names its box and stores nothing.
TEST_F(Screens, PayEditorReadsTypedDatesAndCounts) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, PRSNGAPOK, MASKER, MKGOLT, BLGOLT, BUP, "
         "TMTTABEL, TMTKGBYAD, TMTBERLAKU) VALUES "
         "('191919191', 'OKTA', 'S1', '001', 4, 1, 100, 5, 6, 2, 58, '2019-01-01', '2026-04-01', '2024-01-01')");
    state.MNIP = "191919191";
    // Joins the six columns, so that a save which changes a second column by mistake is noticed as
    // well.
    const auto stored = [] {
        const db::ResultSet m = conn().query(
            "SELECT MASKER, MKGOLT, BLGOLT, BUP, TMTTABEL, TMTKGBYAD FROM MSTPEGAWAI WHERE NIP = '191919191'");
        return QStringList{QString::number(m.integer(0, "MASKER")), QString::number(m.integer(0, "MKGOLT")),
                           QString::number(m.integer(0, "BLGOLT")), QString::number(m.integer(0, "BUP")),
                           m.date(0, "TMTTABEL").toString(Qt::ISODate), m.date(0, "TMTKGBYAD").toString(Qt::ISODate)}
            .join('|');
    };
    const std::string before = "5|6|2|58|2019-01-01|2026-04-01";
    // Checks the starting row first, as the expected texts below are built on it.
    ASSERT_EQ(s(stored()), before);
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // nullptr: stored
        const char* after;
    };
    // The accepted cases build on each other: each `after` contains the changes of the earlier
    // ones, so their order matters. For example, "12" for the years appears as 5|12|2|58 and stays
    // in the next row. "1O" and "5O" end in the letter O and must not be read as 1 or 5.
    const Case cases[] = {
        {"tmttabel_box", "31-04-2020", "TANGGAL TABEL 31-04-2020 TIDAK VALID", nullptr},
        {"tmtkgbyad_box", "31-02-2015", "TANGGAL TMT GAJI BERKALA YAD 31-02-2015 TIDAK VALID", nullptr},
        {"masker", "1O", "NO.URUT GAPOK HARUS DIISI ANGKA", nullptr},
        {"mkgolt", "1O", "M.K TAHUN HARUS DIISI ANGKA", nullptr},
        {"blgolt", "-", "M.K BULAN HARUS DIISI ANGKA", nullptr},
        {"bup", "5O", "BUP HARUS DIISI ANGKA", nullptr},
        {"tmttabel_box", "01-03-2020", nullptr, "5|6|2|58|2020-03-01|2026-04-01"},
        {"tmtkgbyad_box", "01-04-2028", nullptr, "5|6|2|58|2020-03-01|2028-04-01"},
        {"mkgolt", "12", nullptr, "5|12|2|58|2020-03-01|2028-04-01"},
        // An empty BUP is taken as 0, as the other editors take it.
        {"bup", "", nullptr, "5|12|2|0|2020-03-01|2028-04-01"},
    };
    for (const Case& c : cases) {
        // A new editor for each case loads the row as it now stands and holds no refused text from
        // the case before.
        Pemeliharaangaji pay(state);
        // A refused case is compared with the row just before it, whatever the earlier cases have
        // stored.
        const std::string was = s(stored());
        QLineEdit* box = child<QLineEdit>(pay, c.box);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        if (box->text() != QString::fromLatin1(c.typed)) box->setText(QString::fromLatin1(c.typed));  // past the digits-only mask
        dialogs.shown.clear();
        EXPECT_EQ(pay.simpan(), c.message == nullptr) << c.box << " " << c.typed;
        if (c.message) {
            EXPECT_EQ(s(dialogs.texts("message").join("|")), c.message) << c.box << " " << c.typed;
            EXPECT_EQ(s(stored()), was) << c.box << " " << c.typed;
        } else {
            EXPECT_EQ(s(stored()), c.after) << c.box << " " << c.typed;
        }
    }
}

// A user without the editing right sees the death record read-only, whichever
// screen opens it, and its save refuses.
TEST_F(Screens, DeathRecordIsReadOnlyWithoutTheEditingRight) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, KDJNSTRANS, TMTBERLAKU) VALUES "
         "('202020202', 'PUTRI', 'S1', '001', 4, 1, '2024-01-01')");
    exec("DELETE FROM HAK_AKSES WHERE PEMAKAI = 'op'");
    // The code 11 takes the place of 111 from SetUp. The user can still open the screens but may
    // not change data.
    exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '11')");
    state.MNIP = "202020202";
    registry.add("vwstapeg", [](AppState& st, QWidget*) { st.globals["MKDSTAPEG"] = "27"; });
    // Stays empty when the death record is not opened at all, which the test can then tell from
    // three disabled buttons.
    std::optional<std::array<bool, 3>> enabled;  // Rekam, Simpan, Hapus
    dialogs.screens["formwafat"] = [&enabled](QDialog& d) {
        enabled = std::array<bool, 3>{child<QPushButton>(d, "Rekam")->isEnabled(), child<QPushButton>(d, "Simpan")->isEnabled(),
                                      child<QPushButton>(d, "Hapus")->isEnabled()};
        // Called directly, because clicks on disabled buttons would do nothing. This way the
        // save's own check for the right is tested and not just the buttons.
        static_cast<Formwafat&>(d).rekam();
        setText(d, "tglwafat_box", "15-03-2024");
        setText(d, "tglstop_box", "01-08-2024");
        static_cast<Formwafat&>(d).simpan();
        return QDialog::Accepted;
    };
    Pemeliharaangaji pay(state);
    EXPECT_FALSE(child<QPushButton>(pay, "simpan")->isEnabled());
    pay.chooseStatus();
    // Must hold before the optional is read in the next line.
    ASSERT_TRUE(enabled.has_value());
    EXPECT_EQ(*enabled, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(s(dialogs.texts("message").back()), s(noRightText()));
    // The master row keeps its status, kind and empty stop date although the handler tried to
    // save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = '202020202' AND KDSTAPEG = 4 AND KDJNSTRANS = 1 "
                    "AND TMTSTOP IS NULL"),
              1);
    // The death table stays empty too, so the refusal came before either table was written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TWAFAT"), 0);
}
