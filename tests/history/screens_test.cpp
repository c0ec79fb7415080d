// The history editors as the operator uses them: pickers and calendars
// scripted, the buttons clicked, the rows and the master read back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <deque>
#include <functional>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "access/layarguest.h"
#include "access/widgets.h"
#include "core/dialogs/calendar.h"
#include "fixture.h"
#include "history/editors/historis_gapok.h"
#include "history/editors/historis_jiwa.h"
#include "history/editors/historis_pendidikan.h"
#include "history/editors/positioneditor.h"
#include "history/historyreads.h"
#include "employees/records/pemeliharaangaji.h"
#include "payroll/simulasi.h"
#include "platform/ui/typedentries.h"
#include "reference/pickers/pickerdialog.h"
#include "reference/register.h"

using namespace vendaro;
using namespace vendaro::history;
using vendaro::test::historyDb;

namespace {

// Drives the history editors through their own buttons and boxes and checks what reaches the
// database, the grid and the operator's messages. A test puts an employee in `state.MNIP`, queues
// picker rows and calendar dates, builds the editor, clicks, then reads the history table, the
// master and `dialogs.shown`. Screens an editor opens are answered by handlers in
// `dialogs.screens`, keyed by screen name, so answers must be queued before the click that needs
// them. Messages pile up in `dialogs.shown` until a test clears it, which is why many checks are
// preceded by a clear.
class HistoryScreens : public test::HistoryTest {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        for (const char* name : {"calendar", "calendar01"}) {
            // `name` is copied as a pointer to a string literal, so it is still valid when the
            // handler runs, long after this loop has ended.
            dialogs.screens[QLatin1String(name)] = [this, name](QDialog& d) {
                auto& cal = static_cast<CalendarDialog&>(d);
                // Indexing the map creates an empty queue for a name no test has filled, so an
                // unscripted calendar falls into the cancel branch below instead of failing here.
                std::deque<QDate>& q = dates[QLatin1String(name)];
                // With no date left the calendar is cancelled through its own button, and the
                // caller gets the dialog's real result.
                if (q.empty()) {
                    cal.batalButton()->click();
                    return d.result();
                }
                // Each opening uses up one date. The value is copied before the pop because
                // `front()` returns a reference into the queue.
                const QDate when = q.front();
                q.pop_front();
                // The month list counts from 0, so June (6) selects index 5. Month and year are
                // set before the day button is asked for, so the day is looked up in the month
                // just chosen.
                cal.monthList()->setCurrentIndex(when.month() - 1);
                // A calendar may offer its year as a number box or as a list; either pointer can
                // be null, and whichever is there gets set.
                if (cal.yearBox()) cal.yearBox()->setValue(when.year());
                if (cal.yearList()) cal.yearList()->setCurrentIndex(cal.yearList()->findText(QString::number(when.year())));
                // Under "calendar01" no day is clicked, only month and year are chosen. Dates
                // queued for that name are therefore the first of a month, such as 2012-06-01,
                // which the tests read back as "01-06-2012".
                if (QPushButton* day = cal.buttonOfDay(when.day()); day && QLatin1String(name) == QLatin1String("calendar")) day->click();
                cal.okeButton()->click();
                return d.result();
            };
        }
    }
    // Dates still to be picked, by calendar name. Assigning a new list replaces what was left
    // over, so a test can restock between clicks.
    std::map<QString, std::deque<QDate>> dates;
    // Takes the lowest NIP outside the prefix 198001012005, which the employees added by these
    // tests carry. The result is empty when there is no such employee, so the caller has to check
    // it.
    QString demoEmployee() {
        return historyDb().conn().scalar("SELECT NIP FROM MSTPEGAWAI WHERE NIP NOT LIKE '198001012005%' ORDER BY NIP LIMIT 1").toString();
    }
};

// Gives an empty string for a cell without an item, so a missing row shows up as a failed
// comparison and not as a null dereference.
QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

// The tariff tables without their "no post" rows (as in the demo region) for
// the length of a test.
struct NoPostRowsHidden {
    // Uses a non-fatal expectation, so after one failing statement the remaining ones are still
    // run. That matters most in the destructor, which should put back as many rows as it can.
    static void run(const char* sql) {
        const db::ExecResult r = historyDb().conn().exec(QString::fromLatin1(sql));
        EXPECT_TRUE(r.ok) << sql << ": " << r.error.toStdString();
    }
    NoPostRowsHidden() {
        run("DELETE FROM JABATAN_TBL WHERE KDJABATAN = '00000'");
        run("DELETE FROM JABATANKHUSUS_TBL WHERE KDJABATAN = '00000'");
        run("DELETE FROM ESELON_TBL WHERE KDESELON = '00'");
    }
    // Runs at the end of the scope, also when a fatal assertion leaves the test early. The rows
    // are written from the literals here and not from a copy of what was deleted, so they must
    // match what other tests expect: the name 'TANPA JABATAN FUNGSIONAL' is read back in
    // PositionEditorsSaveDeleteAndRefuse.
    ~NoPostRowsHidden() {
        run("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) "
            "VALUES ('2008-01-01', '00000', 'TANPA JABATAN FUNGSIONAL', 0, 56, '00')");
        run("INSERT INTO JABATANKHUSUS_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN) VALUES ('2008-01-01', '00000', 'TANPA', 0, 56)");
        run("INSERT INTO ESELON_TBL (TMTESELON, KDESELON, RP_ESELON, URAIAN) VALUES ('2008-01-01', '00', 0, 'TANPA ESELON')");
    }
};

}  // namespace

TEST_F(HistoryScreens, RankEditorSavesADemoEmployeesDecreeThatTheGuestThenSees) {
    const QString nip = demoEmployee();
    ASSERT_FALSE(nip.isEmpty());
    state.MNIP = nip;
    // A name that is not the employee's own shows that the box is filled from the caller's state
    // and not read from the master.
    state.MNAMA = "NAMA DARI PEMANGGIL";
    addPicker("vwstapeg", {{"MKDSTAPEG", 4}, {"MNMSTAPEG", "PNS"}});
    addPicker("vwpangkat", {{"MKODE", "3B"}, {"MURAIAN", "PENATA MUDA TK.I  / III/b"}});
    addPicker("vwgajipokok", {{"MKODE", "3B"}, {"MMASKER", 6}, {"MGAPOK", 2612300}, {"MTMTGAPOK", QDate(2011, 1, 1)}});
    // Two equal dates, because both the month button and the TMT button open "calendar01" and each
    // opening takes one. The decree date comes from "calendar", where the day counts too.
    dates["calendar01"] = {QDate(2012, 6, 1), QDate(2012, 6, 1)};
    dates["calendar"] = {QDate(2012, 5, 14)};

    HistorisGapok w(state);
    EXPECT_EQ(w.nipBox()->text(), nip);
    EXPECT_EQ(w.namaBox()->text(), "NAMA DARI PEMANGGIL");
    // The master gives the date in ISO form and the box shows dd-MM-yyyy, so the expected text is
    // converted before comparing.
    EXPECT_EQ(w.monthBox()->text(), QDate::fromString(master(nip, "TMTBERLAKU"), Qt::ISODate).toString("dd-MM-yyyy"));
    EXPECT_EQ(w.box("KDPANGKAT")->text(), master(nip, "KDPANGKAT"));
    EXPECT_TRUE(w.simpanButton()->isEnabled());

    w.statusButton()->click();
    w.rankButton()->click();
    w.salaryButton()->click();
    w.monthButton()->click();
    w.decreeDateButton()->click();
    w.tmtButton()->click();
    w.box("NOMORSKEP")->setText("821.4/12/BKD");
    w.box("PENERBITSKEP")->setText("BUPATI");
    w.box("KETERANGAN")->setText("KENAIKAN PANGKAT");
    // The list also fixes the order: status, rank, salary, one opening for each click.
    EXPECT_EQ(pickersOpened, (QStringList{"vwstapeg", "vwpangkat", "vwgajipokok"}));
    EXPECT_EQ(w.box("PRSNGAPOK")->text(), "100");
    // Typed by hand: a letter O is refused naming the box, nothing saved; dots or ",00" are read.
    w.box("GAPOK")->setText("2.6l2.300");
    w.simpanButton()->click();
    EXPECT_EQ(dialogs.texts("message").value(0), "GAJI POKOK HARUS DIISI ANGKA");
    // Counts the row of this one month, since a demo employee may already have other history rows.
    EXPECT_EQ(historyDb().conn().scalar("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip AND TMTGAJI = '2012-06-01'", {{"nip", nip}}).toInt(), 0);
    // Forgets the refusal, so the checks after the second save see that save's messages alone.
    dialogs.shown.clear();
    w.box("GAPOK")->setText("2.612.300,00");
    w.simpanButton()->click();

    EXPECT_EQ(dialogs.texts("pesanoke"), QStringList{"DATA TELAH DISIMPAN !"});
    // Neither count can be negative, so a sum of 0 means that neither kind of message appeared.
    EXPECT_EQ(dialogs.count("pesangagal") + dialogs.count("message"), 0);
    const db::ResultSet row = historyDb().conn().query(
        "SELECT KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, TMTTABEL, TGLSKEP, NOMORSKEP, PENERBITSKEP, TMT, KETERANGAN "
        "FROM HISTORIS_GAPOK WHERE NIP = ?nip AND TMTGAJI = '2012-06-01'",
        {{"nip", nip}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, "KDPANGKAT"), "3B");
    // The typed "2.612.300,00" is stored as 2612300: the dots group thousands and the zero
    // decimals fall away.
    EXPECT_EQ(row.money(0, "GAPOK"), 2612300);
    EXPECT_EQ(row.date(0, "TGLSKEP"), QDate(2012, 5, 14));
    EXPECT_EQ(row.date(0, "TMT"), QDate(2012, 6, 1));
    EXPECT_EQ(row.text(0, "NOMORSKEP"), "821.4/12/BKD");
    // The save writes the history row and also copies it to the master. TMTBERLAKU there takes the
    // month of the decree, while TMTTABEL takes the date of the picked salary row, 2011-01-01.
    const std::vector<std::pair<QString, QString>> copied = {{"KDSTAPEG", "4"},    {"KDPANGKAT", "3B"},         {"GAPOK", "2612300"},
                                                             {"MASKER", "6"},      {"TMTTABEL", "2011-01-01"}, {"TMTBERLAKU", "2012-06-01"}};
    for (const auto& [col, value] : copied) EXPECT_EQ(master(nip, col), value) << col.toStdString();
    // Compared as a number because the column keeps two decimals, so its text would be "100.00"
    // and not "100".
    EXPECT_EQ(master(nip, "PRSNGAPOK").toDouble(), 100);
    EXPECT_EQ(state.globals["RUBAH"].toInt(), 1);
    // The boxes show the saved row again; the decree boxes keep what was typed.
    EXPECT_EQ(w.box("GAPOK")->text(), "2.612.300");
    EXPECT_EQ(w.box("NOMORSKEP")->text(), "821.4/12/BKD");
    // The row just saved is expected at the top of the grid, with the date in column 0 and the
    // grouped salary in column 3.
    EXPECT_EQ(cell(w.grid(), 0, 0), "01-06-2012");
    EXPECT_EQ(cell(w.grid(), 0, 3), "2.612.300");
    // The issuer is offered again on the next decree.
    EXPECT_TRUE(ui::TypedEntries(state.folders.typedEntriesFile()).entries("PENERBITSKEP").contains("BUPATI"));
    // A click on the title closes the editor.
    QSignalSpy closed(&w, &QDialog::rejected);
    w.titleLabel()->click();
    EXPECT_EQ(closed.count(), 1);

    // The guest's view lists it.
    Layarguest guest(state);
    guest.nipBox()->setText(nip);
    QStringList listed;
    // Stands in for running the view: it reads the filled grid and returns at once. Columns 0, 2,
    // 3 and 5 give the month, rank code, salary and remark, joined by spaces into one string for
    // each row.
    dialogs.screens["display_historis_gapok"] = [&](QDialog& d) {
        auto* g = d.findChild<QTableWidget*>("grid");
        for (int r = 0; r < g->rowCount(); ++r) listed << cell(g, r, 0) + " " + cell(g, r, 2) + " " + cell(g, r, 3) + " " + cell(g, r, 5);
        return 0;
    };
    guest.item("Riwayat Kepangkatan / Gaji Pokok")->click();
    // Fatal, because `first()` must not be called on an empty list.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), "01-06-2012 3B 2.612.300 KENAIKAN PANGKAT");
}

TEST_F(HistoryScreens, StatusPickerRefusesStoppedStatusesAndSetsThePercentage) {
    const QString nip = "198001012005012001";
    addEmployee(nip, {{"KDSTAPEG", 3}, {"PRSNGAPOK", 80}});
    state.MNIP = nip;
    HistorisGapok w(state);
    EXPECT_EQ(w.box("PRSNGAPOK")->text(), "80");
    struct Case {
        int picked;
        QString code, percentage;
        bool refused;
    };
    // The picks run one after another on the same editor, so each expectation builds on the one
    // before. 23 is refused and leaves 3 and 80; 3 is accepted with 80; 4 raises the percentage to
    // 100; 28 is refused and must leave 4 and 100 as they were.
    for (const Case& k : std::vector<Case>{{23, "3", "80", true}, {3, "3", "80", false}, {4, "4", "100", false}, {28, "4", "100", true}}) {
        SCOPED_TRACE(k.picked);
        dialogs.shown.clear();
        addPicker("vwstapeg", {{"MKDSTAPEG", k.picked}, {"MNMSTAPEG", "X"}});
        w.statusButton()->click();
        EXPECT_EQ(w.box("KDSTAPEG")->text(), k.code);
        EXPECT_EQ(w.box("PRSNGAPOK")->text(), k.percentage);
        if (k.refused) {
            // Fatal, so that `shown[0]` is not read from an empty list.
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, "STATUS PEGAWAI TIDAK BOLEH NON AKTIF");
            EXPECT_EQ(dialogs.shown[0].title, "ERROR");
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
        }
    }
}

TEST_F(HistoryScreens, WithoutTheRightSaveAndDeleteAreDisabledButPickersWork) {
    const QString nip = "198001012005012002";
    addEmployee(nip);
    state.MNIP = nip;
    // Set before the editor is built, because the buttons are checked straight after construction.
    state.muser = "nobody";
    addPicker("vweselon", {{"MKODE", "31"}, {"MURAIAN", "ESELON III.a"}, {"MJUMLAH", 1260000}});
    dates["calendar01"] = {QDate(2012, 4, 1)};
    PositionEditor w(state, Dated::Eselon);
    EXPECT_FALSE(w.simpanButton()->isEnabled());
    EXPECT_FALSE(w.hapusButton()->isEnabled());
    w.pickButton()->click();
    w.monthButton()->click();
    EXPECT_EQ(w.box("KDESELON")->text(), "31");
    EXPECT_EQ(w.box("TJESELON")->text(), "1.260.000");
    EXPECT_EQ(w.monthBox()->text(), "01-04-2012");
    // Even a click that reaches the slot is refused by the logic.
    w.save();
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_ESELON WHERE NIP = ?nip", {{"nip", nip}}), 0);
}

TEST_F(HistoryScreens, PositionEditorsSaveDeleteAndRefuse) {
    const QString nip = "198001012005012003";
    // The employee holds an eselon post. That makes the save of functional post T0058 fail, while
    // the no-post code 00000 goes through with the same month still in the box.
    addEmployee(nip, {{"KDESELON", "21"}});
    state.MNIP = nip;
    PositionEditor f(state, Dated::Fungsional);
    EXPECT_EQ(f.objectName(), "historis_fungsional");
    addPicker("vwjabatan", {{"MKODE", "T0058"}, {"MURAIAN", "PENYULUH"}, {"MJUMLAH", 300000}});
    dates["calendar01"] = {QDate(2012, 3, 1), QDate(2012, 3, 1)};
    f.monthButton()->click();
    f.pickButton()->click();
    f.simpanButton()->click();
    EXPECT_EQ(dialogs.texts("pesangagal"), QStringList{"YBS MEMILIKI TUNJ ESELON !"});
    addPicker("vwjabatan", {{"MKODE", "00000"}, {"MURAIAN", "TANPA"}, {"MJUMLAH", 0}});
    f.pickButton()->click();
    f.simpanButton()->click();
    EXPECT_EQ(dialogs.texts("pesanoke"), QStringList{"DATA TELAH DISIMPAN !"});
    EXPECT_EQ(master(nip, "KDFUNGSI"), "00000");
    EXPECT_EQ(state.globals["MKDFUNGSI"].toString(), "00000");
    ASSERT_EQ(f.grid()->rowCount(), 1);
    // A double click copies the row back; "Hapus" deletes it and "Baru" empties the boxes.
    f.baruButton()->click();
    EXPECT_TRUE(f.monthBox()->text().isEmpty());
    EXPECT_EQ(f.box("TJFUNGSI")->text(), "0");
    // The signal is emitted directly, which runs the editor's handler without simulating mouse
    // events on the cell.
    emit f.grid()->cellDoubleClicked(0, 0);
    EXPECT_EQ(f.monthBox()->text(), "01-03-2012");
    EXPECT_EQ(f.box("KDFUNGSI")->text(), "00000");
    // The picker called this post "TANPA", so the longer name shows that the row copied back
    // carries the name from the tariff table.
    EXPECT_EQ(f.box("NAMA")->text(), "TANPA JABATAN FUNGSIONAL");
    f.hapusButton()->click();
    // The earlier save left its own "pesanoke" in the list, so the delete message is the last one.
    EXPECT_EQ(dialogs.texts("pesanoke").last(), "DATA TELAH DIHAPUS !!\nDATA INDUK TIDAK DIRUBAH");
    EXPECT_EQ(f.grid()->rowCount(), 0);
    EXPECT_TRUE(f.monthBox()->text().isEmpty());
    // Deleting a history row does not touch the master, which keeps the code the earlier save
    // wrote.
    EXPECT_EQ(master(nip, "KDFUNGSI"), "00000");
}

// The month box of a history editor: empty keeps the editor's message, a
// date that does not exist is named, a real one saves.
TEST_F(HistoryScreens, MonthBoxEmptyImpossibleOrReal) {
    const QString nip = "198001012005012009";
    addEmployee(nip);
    state.MNIP = nip;
    addPicker("vwjabatan", {{"MKODE", "00000"}, {"MURAIAN", "TANPA"}, {"MJUMLAH", 0}});
    struct Case { QString typed, kind, text; };
    const Case cases[] = {
        {"", "pesangagal", "TMT BERLAKU HARUS DI ISI !"},
        {"31-02-2012", "message", "TANGGAL TMT BERLAKU GAJI 31-02-2012 TIDAK VALID"},
        {"29-02-2011", "message", "TANGGAL TMT BERLAKU GAJI 29-02-2011 TIDAK VALID"},
        {"29-02-2012", "pesanoke", "DATA TELAH DISIMPAN !"},
    };
    // Each round builds a new editor and picks the post first, so the month box is the one thing
    // that differs. February 29 is refused for 2011 and accepted for 2012, a leap year.
    for (const Case& c : cases) {
        PositionEditor f(state, Dated::Fungsional);
        f.pickButton()->click();
        f.monthBox()->setText(c.typed);
        // Cleared after the pick, so that `back()` is a message from the save.
        dialogs.shown.clear();
        f.simpanButton()->click();
        ASSERT_FALSE(dialogs.shown.empty()) << c.typed.toStdString();
        EXPECT_EQ(dialogs.shown.back().kind, c.kind) << c.typed.toStdString();
        EXPECT_EQ(dialogs.shown.back().text, c.text) << c.typed.toStdString();
    }
    // Covers all four rounds together: the three refused months left no row and the real one left
    // exactly one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_FUNGSIONAL WHERE NIP = ?nip", {{"nip", nip}}), 1);
}

TEST_F(HistoryScreens, FamilyTickComputesWithoutMarkingAndTheSaveMarks) {
    const QString nip = "198001012005012004";
    addEmployee(nip, {{"JISTRI", 0}, {"JANAK", 0}});
    const QDate today = QDate::currentDate();
    // Counted back from today so that the children are five years old whenever the test runs. A
    // fixed birth date would in time make them adults and change the expected count.
    const QString young = today.addYears(-5).toString(Qt::ISODate);
    // Everybody starts with KDTUNJANG 2, so any 1 found later was written by the editor. Of the
    // four children, three are young and one was born in 1980.
    exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, TGLLHR, TGLNIKAH, KDTUNJANG) VALUES "
         "(?nip, '00', 'PEGAWAI', '1980-01-01', NULL, 2), (?nip, '10', 'ISTRI', '1982-01-01', '2005-01-01', 2), "
         "(?nip, '11', 'ANAK 1', ?young, NULL, 2), (?nip, '12', 'ANAK 2', ?young, NULL, 2), (?nip, '13', 'ANAK 3', ?young, NULL, 2), "
         "(?nip, '14', 'ANAK DEWASA', '1980-06-01', NULL, 2)",
         {{"nip", nip}, {"young", young}});
    auto marks = [&] { return count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?nip AND KDTUNJANG = 1", {{"nip", nip}}); };
    state.MNIP = nip;
    HistorisJiwa w(state);
    EXPECT_EQ(w.statusList()->currentIndex(), -1);
    EXPECT_EQ(w.statusList()->count(), 3);
    w.fromFamily()->click();
    EXPECT_EQ(w.spouseList()->currentText(), "1");
    // Three children are young enough, yet the count stops at 2.
    EXPECT_EQ(w.childList()->currentText(), "2");
    EXPECT_EQ(w.statusList()->currentIndex(), -1);
    EXPECT_EQ(marks(), 0);

    w.simpanButton()->click();
    EXPECT_EQ(dialogs.texts("pesangagal"), QStringList{"TMT BERLAKU HARUS DI ISI !"});
    EXPECT_EQ(marks(), 0);  // a refused save marks nobody
    dates["calendar01"] = {QDate(2012, 7, 1)};
    w.monthButton()->click();
    // Index 1 of the status list is saved as KDSTAWIN 2, as the master check below shows: the code
    // is the index plus one.
    w.statusList()->setCurrentIndex(1);
    w.simpanButton()->click();
    EXPECT_EQ(dialogs.texts("pesanoke"), QStringList{"DATA TELAH DISIMPAN !"});
    EXPECT_GE(marks(), 1);
    EXPECT_EQ(master(nip, "JISTRI"), "1");
    EXPECT_EQ(master(nip, "JANAK"), "2");
    EXPECT_EQ(master(nip, "KDSTAWIN"), "2");
    // After a good save the status list is back to no selection, as it was when the editor opened.
    EXPECT_EQ(w.statusList()->currentIndex(), -1);
}

// With the counts taken from the family, the members' marks and the history
// row are one save: a row that cannot be written leaves the members unmarked.
TEST_F(HistoryScreens, FamilyMarksAreNotWrittenWhenTheHistoryRowFails) {
    const QString nip = "198001012005012014";
    addEmployee(nip, {{"JISTRI", 0}, {"JANAK", 0}});
    exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, TGLLHR, TGLNIKAH, KDTUNJANG) VALUES "
         "(?nip, '10', 'ISTRI', '1982-01-01', '2005-01-01', 2), (?nip, '11', 'ANAK DEWASA', '1980-06-01', NULL, 2)",
         {{"nip", nip}});
    auto marks = [&] { return count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?nip AND KDTUNJANG = 1", {{"nip", nip}}); };
    // The trigger makes the insert fail inside the database, after the editor's own checks have
    // passed. It tests for this NIP, so inserts for other employees still work.
    exec(QStringLiteral("CREATE TRIGGER fail_jiwa BEFORE INSERT ON HISTORIS_JIWA FOR EACH ROW "
                        "IF NEW.NIP = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'DITOLAK'; END IF")
             .arg(nip));
    // Drops the trigger when the scope ends, however the test is left; otherwise it would stay in
    // the database. IF EXISTS keeps the drop harmless when the trigger was never created.
    struct AtEnd {
        std::function<void()> f;
        ~AtEnd() { f(); }
    } dropTrigger{[this] { exec("DROP TRIGGER IF EXISTS fail_jiwa"); }};
    state.MNIP = nip;
    HistorisJiwa w(state);
    w.fromFamily()->click();
    dates["calendar01"] = {QDate(2012, 7, 1)};
    w.monthButton()->click();
    w.statusList()->setCurrentIndex(1);
    w.simpanButton()->click();
    EXPECT_EQ(dialogs.count("pesanoke"), 0);
    EXPECT_EQ(dialogs.texts("pesangagal"), QStringList{"DATA GAGAL DISIMPAN !"});
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_JIWA WHERE NIP = ?nip", {{"nip", nip}}), 0);
    // The master is part of the same save, so it too must still hold the 0 the employee was added
    // with.
    EXPECT_EQ(master(nip, "JISTRI"), "0");
}

TEST_F(HistoryScreens, FamilyCountOutsideTheListsIsKeptOnResave) {
    const QString nip = "198001012005012005";
    addEmployee(nip);
    // Written straight into the table, because five children is more than the editor's list offers
    // and could not be entered through it.
    exec("INSERT INTO HISTORIS_JIWA (TMTGAJI, NIP, KDSTAWIN, JISTRI, JANAK, KETERANGAN) VALUES ('2012-02-01', ?nip, 2, 2, 5, 'LAMA')",
         {{"nip", nip}});
    state.MNIP = nip;
    HistorisJiwa w(state);
    ASSERT_EQ(w.grid()->rowCount(), 1);
    emit w.grid()->cellDoubleClicked(0, 0);
    EXPECT_EQ(w.spouseList()->currentText(), "2");
    EXPECT_EQ(w.childList()->currentText(), "5");
    EXPECT_EQ(w.statusList()->currentText(), "KAWIN");
    w.simpanButton()->click();
    // Saving the row untouched must not cut the counts back to what the lists contain.
    EXPECT_EQ(scalar("SELECT CONCAT(JISTRI, '/', JANAK) FROM HISTORIS_JIWA WHERE NIP = ?nip", {{"nip", nip}}).toString(), "2/5");
    w.baruButton()->click();
    // "Baru" sets the spouse count to 0 but leaves the marital status as it was.
    EXPECT_EQ(w.statusList()->currentText(), "KAWIN");
    EXPECT_EQ(w.spouseList()->currentText(), "0");
}

TEST_F(HistoryScreens, EducationEditorShowsTheLevelOfItsKind) {
    const QString nip = "198001012005012006";
    addEmployee(nip);
    state.MNIP = nip;
    addPicker("tvwpendidikan", {{"MJNSDIDIK", 2}, {"MKDDIDIK", 1}, {"MNMDIDIK", "KURSUS"}});
    HistorisPendidikan w(state);
    // "Jenis Lulusan" labels the kind, "Pendidikan" the level's name and code.
    const auto captionOf = [&w](QWidget* box) {
        for (QLabel* l : w.findChildren<QLabel*>()) {
            const QPoint at = l->mapTo(&w, QPoint(0, l->height() / 2));
            const QPoint boxAt = box->mapTo(&w, QPoint(0, box->height() / 2));
            if (l->text() != "*" && std::abs(at.y() - boxAt.y()) < 6 && at.x() < boxAt.x()) return l->text();
        }
        return QString();
    };
    // Captions are found by geometry, so the window has to be shown and its events processed for
    // the layout to take effect. The cast makes the call go to QWidget's own `show()`.
    static_cast<QWidget&>(w).show();
    QApplication::processEvents();
    EXPECT_EQ(captionOf(w.kindList()), "Jenis Lulusan");
    EXPECT_EQ(captionOf(w.box("NMDIDIK")), "Pendidikan");
    w.hide();
    w.simpanButton()->click();
    EXPECT_EQ(dialogs.texts("pesangagal"), QStringList{"PENDIDIKAN HARUS DI ISI !"});
    w.levelButton()->click();
    EXPECT_EQ(w.kindList()->currentText(), "NON FORMAL");
    w.box("PENERBIT")->setText("LPK");
    w.simpanButton()->click();
    // This editor reports no success message, so the proof of the save is the new row in the grid.
    EXPECT_EQ(dialogs.count("pesanoke"), 0);
    ASSERT_EQ(w.grid()->rowCount(), 1);
    // Empties the boxes first, so the values checked after the double click must come from the
    // grid row.
    w.baruButton()->click();
    emit w.grid()->cellDoubleClicked(0, 0);
    EXPECT_EQ(w.box("NMDIDIK")->text(), "KURSUS");
    EXPECT_EQ(w.kindList()->currentText(), "NON FORMAL");
    w.hapusButton()->click();
    EXPECT_EQ(w.grid()->rowCount(), 0);
}

// The rank history keeps the base-salary percentage with two decimals: an
// 87,50 % decree is stored as 87.50 in the history and the master, and shown
// again as 87,50; a text that is no percentage, has more decimals or is
// above 100 is refused naming the box and nothing is written.
TEST_F(HistoryScreens, RankEditorKeepsATwoDecimalPercentage) {
    const QString nip = "198001012005012002";
    addEmployee(nip, {{"PRSNGAPOK", "87.50"}});
    state.MNIP = nip;
    HistorisGapok w(state);
    EXPECT_EQ(w.box("PRSNGAPOK")->text(), "87,50");
    dates["calendar"] = {QDate(2012, 1, 10)};
    w.decreeDateButton()->click();
    dates["calendar01"] = {QDate(2012, 1, 1)};
    w.tmtButton()->click();
    const auto historyRows = [&] { return count("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}); };
    const auto stored = [&] {
        return scalar("SELECT PRSNGAPOK FROM HISTORIS_GAPOK WHERE NIP = ?nip AND TMTGAJI = '2012-01-01'", {{"nip", nip}}).toString();
    };
    struct Case {
        const char* typed;
        const char* stored;  // PRSNGAPOK of the history row and the master after the save; "" refused
        const char* refusal;
    };
    // All rounds save to the same month on one editor, so a later accepted value replaces the
    // earlier one and a single row remains. The percentage takes a comma or a dot as its decimal
    // sign: "87,50" and "87.5" both end up as 87.50.
    for (const Case& k : std::vector<Case>{{"87,50", "87.50", ""},
                                           {"8x", "", "(%) GAJI HARUS DIISI ANGKA"},
                                           {"87,555", "", "(%) GAJI TERLALU BANYAK ANGKA DESIMAL"},
                                           {"100,01", "", "(%) GAJI HARUS ANTARA 0 DAN 100"},
                                           {"175", "", "(%) GAJI HARUS ANTARA 0 DAN 100"},
                                           {"100", "100.00", ""},
                                           {"87.5", "87.50", ""}}) {
        SCOPED_TRACE(k.typed);
        dialogs.shown.clear();
        const int before = historyRows();
        // Read anew each round, because a refusal must leave the value of the last accepted save
        // and not the one the employee began with.
        const QString was = master(nip, "PRSNGAPOK");
        QLineEdit* box = w.box("PRSNGAPOK");
        box->clear();
        // Typed key by key, since `setText()` would bypass any validator on the box.
        QTest::keyClicks(box, QString::fromLatin1(k.typed));
        w.simpanButton()->click();
        // An empty refusal text marks a round that must be saved.
        if (*k.refusal) {
            EXPECT_EQ(historyRows(), before);
            EXPECT_EQ(master(nip, "PRSNGAPOK"), was);
            EXPECT_EQ(dialogs.texts("message"), QStringList{k.refusal});
        } else {
            EXPECT_EQ(dialogs.texts("pesanoke"), QStringList{"DATA TELAH DISIMPAN !"});
            EXPECT_EQ(stored(), k.stored);
            EXPECT_EQ(master(nip, "PRSNGAPOK"), k.stored);
        }
    }
    // The stored row shows its percentage as saved.
    w.box("PRSNGAPOK")->clear();
    ASSERT_EQ(w.grid()->rowCount(), 1);
    emit w.grid()->cellDoubleClicked(0, 0);
    EXPECT_EQ(w.box("PRSNGAPOK")->text(), "87,50");
}

// Ending a post or allowance from the screens a clerk reaches, with the real
// pickers, where the tables hold no "no post" row (as in the demo region): the
// pickers offer it last, the save takes it, and the pay holds the allowance no more.
TEST_F(HistoryScreens, PostsAndAllowancesEndThroughTheNoPostRowOfEveryPicker) {
    // Declared first and so destroyed last: the rows come back after everything else in the test
    // has gone.
    const NoPostRowsHidden hidden;
    registerPickerScreens(registry);
    // Each picker: the no-post row is offered last, and chosen.
    QStringList offered;
    for (const auto& [picker, column, none] : std::vector<std::tuple<QString, QString, QString>>{
             {"vwjabatan", "KDJABATAN", "00000"}, {"vweselon", "KDESELON", "00"}, {"vwjabatankhusus", "KDJABATAN", "00000"}}) {
        dialogs.screens[picker] = [&offered, picker, column, none](QDialog& d) {
            // A cast to a reference throws if some other dialog opens under this name, so a wrong
            // screen fails the test at once.
            auto& p = dynamic_cast<reference::pickers::PickerDialog&>(d);
            const int last = p.grid()->rowCount() - 1;
            // Asks for at least one real row before the no-post row, and checks its code. The last
            // row is chosen in either case, so a wrong one is noticed later by the size of
            // `offered`.
            if (last >= 1 && p.logic().rows.text(last, column) == none) offered << picker;
            p.grid()->setCurrentCell(last, 0);
            p.chooseButton()->click();
            return d.result();
        };
    }
    // Works out the pay for April 2012, the month after the posts end on 2012-03-01, and returns
    // the three allowances. It overwrites the NIP and pay date in the shared state.
    const auto pay = [this](const QString& nip) {
        state.MNIP = nip;
        state.MTGLGAJI = QDate(2012, 4, 1);
        payroll::simulasiGaji(state);
        return std::tuple{state.engine.MTJFUNGSI, state.engine.MTJESELON, state.engine.MTJKHUSUS};
    };
    // The history editors as the pay editor or the browser open them: the picker, the month, a decree date, "Simpan".
    const auto editorSaves = [this](const QString& name) {
        dialogs.screens[name] = [this](QDialog& d) {
            auto& e = dynamic_cast<PositionEditor&>(d);
            e.pickButton()->click();
            // Queued on every opening, so a date left over from an earlier case cannot be picked.
            dates["calendar01"] = {QDate(2012, 3, 1)};
            dates["calendar"] = {QDate(2012, 2, 20)};
            e.monthButton()->click();
            e.decreeDateButton()->click();
            e.simpanButton()->click();
            return 0;
        };
    };
    struct Case {
        const char* what;
        QVariantMap held;                            // the post held
        std::function<void(const QString&)> end;     // ends it through the screens
        std::vector<std::pair<QString, QString>> master;
    };
    const auto fromPayEditor = [&, this](const char* button, const char* editor) {
        // `button` and `editor` are copied because the returned function runs long after
        // `fromPayEditor` has returned and its parameters are gone.
        return [&, this, button, editor](const QString& nip) {
            state.MNIP = nip;
            employees::Pemeliharaangaji w(state);
            if (editor) editorSaves(QLatin1String(editor));
            w.findChild<QPushButton*>(QLatin1String(button))->click();
            // Without a history editor the button opens the picker directly and the choice sits in
            // the pay editor's boxes, so its own "simpan" must store it. A history editor has
            // already written the master itself.
            if (!editor) w.findChild<QPushButton*>(QStringLiteral("simpan"))->click();
        };
    };
    // Each case gives the post held, the way it is ended and the master values expected
    // afterwards. Where a history editor ends a post held with BUP 58, BUP must drop to 56; the
    // case that goes straight through the pay editor's picker does not check it.
    const Case cases[] = {
        {"functional, pay editor", {{"KDFUNGSI", "T0058"}, {"TJFUNGSI", 300000}, {"BUP", 58}},
         fromPayEditor("historis_fungsional", "historis_fungsional"), {{"KDFUNGSI", "00000"}, {"TJFUNGSI", "0"}, {"BUP", "56"}}},
        {"eselon, pay editor", {{"KDESELON", "31"}, {"TJESELON", 1260000}},
         fromPayEditor("historis_eselon", "historis_eselon"), {{"KDESELON", "00"}, {"TJESELON", "0"}}},
        {"special function, pay editor", {{"KDTJKHUSUS", "K0058"}, {"TJKHUSUS", 250000}, {"BUP", 58}},
         fromPayEditor("vwjabatankhusus", nullptr), {{"KDTJKHUSUS", "00000"}, {"TJKHUSUS", "0"}}},
        {"special function, its history", {{"KDTJKHUSUS", "K0058"}, {"TJKHUSUS", 250000}, {"BUP", 58}},
         [&, this](const QString& nip) {
             state.MNIP = nip;
             editorSaves("historis_fungsikhusus");
             registry.open("historis_fungsikhusus", state);
         },
         {{"KDTJKHUSUS", "00000"}, {"TJKHUSUS", "0"}, {"BUP", "56"}}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString nip = QStringLiteral("19800101200501200%1").arg(++i);
        addEmployee(nip, c.held);
        // Placed in a work unit, as the pay editor's save wants.
        exec("UPDATE MSTPEGAWAI M JOIN (SELECT KDSATKER, KDSKPD FROM SATKER_TBL ORDER BY KDSATKER LIMIT 1) T "
             "SET M.KDSATKER = T.KDSATKER, M.KDSKPD = T.KDSKPD WHERE M.NIP = ?nip",
             {{"nip", nip}});
        const auto [fungsi, eselon, khusus] = pay(nip);
        // Without this the zeros at the end would prove nothing, as an allowance that was never
        // paid also comes out as 0.
        EXPECT_GT(fungsi + eselon + khusus, 0);  // the post is paid
        offered.clear();
        dialogs.shown.clear();
        c.end(nip);
        // Exactly one picker was opened, and it offered the no-post row last.
        EXPECT_EQ(offered.size(), 1);
        EXPECT_EQ(dialogs.count("pesangagal"), 0) << dialogs.texts("pesangagal").join("|").toStdString();
        for (const auto& [col, value] : c.master) EXPECT_EQ(master(nip, col), value) << col.toStdString();
        EXPECT_EQ(pay(nip), std::make_tuple(int64_t{0}, int64_t{0}, int64_t{0}));
    }
}

// A post ended through the pickers' no-post row, where the table has no such
// row, is listed in the history editor's grid with that code, at once and
// when the editor is opened again.
TEST_F(HistoryScreens, APostEndedThroughTheNoPostRowIsListedInTheGrid) {
    const NoPostRowsHidden hidden;
    registerPickerScreens(registry);
    for (const char* picker : {"vwjabatan", "vweselon", "vwjabatankhusus"}) {
        dialogs.screens[QLatin1String(picker)] = [](QDialog& d) {
            auto& p = dynamic_cast<reference::pickers::PickerDialog&>(d);
            p.grid()->setCurrentCell(p.grid()->rowCount() - 1, 0);  // the no-post row, last
            p.chooseButton()->click();
            return d.result();
        };
    }
    struct Case {
        Dated kind;
        QVariantMap held;
        const char* none;
    };
    const Case cases[] = {{Dated::Fungsional, {{"KDFUNGSI", "T0058"}, {"TJFUNGSI", 300000}}, "00000"},
                          {Dated::Eselon, {{"KDESELON", "31"}, {"TJESELON", 1260000}}, "00"},
                          {Dated::FungsiKhusus, {{"KDTJKHUSUS", "K0058"}, {"TJKHUSUS", 250000}}, "00000"}};
    int i = 0;
    for (const Case& c : cases) {
        // The code "00000" occurs in two cases, so the running number tells them apart in a
        // failure message.
        SCOPED_TRACE(c.none + std::to_string(++i));
        const QString nip = QStringLiteral("19800101200501300%1").arg(i);
        addEmployee(nip, c.held);
        state.MNIP = nip;
        // Looks for a grid row with the no-post code in column 1 and a 2012 date in column 0. The
        // tariff table has no row for that code here, so a grid that dropped codes it cannot find
        // there would fail.
        const auto listed = [&](PositionEditor& e) {
            for (int r = 0; r < e.grid()->rowCount(); ++r)
                if (cell(e.grid(), r, 1) == QLatin1String(c.none) && cell(e.grid(), r, 0).contains(QLatin1String("2012"))) return true;
            return false;
        };
        {
            // Lives in its own block, so it is gone before the second editor opens and that one
            // has to load its grid from the database.
            PositionEditor e(state, c.kind);
            e.pickButton()->click();
            dates["calendar01"] = {QDate(2012, 3, 1)};
            dates["calendar"] = {QDate(2012, 2, 20)};
            e.monthButton()->click();
            e.decreeDateButton()->click();
            dialogs.shown.clear();
            e.simpanButton()->click();
            EXPECT_EQ(dialogs.count("pesangagal"), 0) << dialogs.texts("pesangagal").join("|").toStdString();
            // Checks the stored row apart from the grid, so a failure shows whether the save or
            // the listing went wrong.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?nip AND TMTGAJI = '2012-03-01'")
                                .arg(datedTable(c.kind)),
                            {{"nip", nip}}),
                      1);
            EXPECT_TRUE(listed(e));
        }
        PositionEditor again(state, c.kind);
        EXPECT_TRUE(listed(again));
    }
}
