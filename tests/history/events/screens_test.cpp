// The list screens through their controls, with scripted dialogs and fake
// pickers: what each shows, what a cancelled picker leaves, and the outputs.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "eventsfixture.h"
#include "history/events/bup.h"
#include "history/events/daftarmutasi.h"
#include "history/events/daftarpegawaistop.h"
#include "history/events/formdisplaydata.h"
#include "history/events/formpenghasilan.h"
#include "history/events/listpegawaipersatker.h"
#include "history/events/personnel.h"
#include "history/events/ultah.h"
#include "history/register.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

namespace {

// A state with the event screens and fake pickers answering `answer` (empty: "BATAL").
struct ScreenState : SalaryState {
    // Each fake picker captures this struct and reads these fields when it is opened, so a test
    // can change the answer between two calls. For the same reason, and because the state points
    // at the registry, the object must not be copied or moved.
    ScreenRegistry registry;
    QString satker, satkerName, skpd, nip;
    explicit ScreenState(const TestDatabase& db) : SalaryState(db) {
        // The real screens go in first, then the fakes under the names of the three pickers that
        // the screens under test open.
        registerPersonnelEventScreens(registry);
        registry.add("tvwsatker", [this](AppState& s, QWidget*) {
            // A cancel returns before touching the state, so the previous unit stays there. The
            // screens have to cope with that old value and not take it for a new choice.
            if (satker.isEmpty()) return;
            s.MKDSATKER = satker;
            s.MNMSATKER = satkerName;
        });
        registry.add("tvwkepalaskpd", [this](AppState& s, QWidget*) {
            if (!skpd.isEmpty()) s.MKDSKPD = skpd;
        });
        registry.add("formsearchnama", [this](AppState& s, QWidget*) {
            if (!nip.isEmpty()) s.MNIP = nip;
        });
        state.screens = &registry;
        // Exports and remembered files land in a temporary folder of this state's own, which is
        // deleted together with the struct.
        QTemporaryDir* d = new QTemporaryDir;
        dir.reset(d);
        state.folders.workstation = d->path();
    }
    std::unique_ptr<QTemporaryDir> dir;
};

}  // namespace

class ScreensTest : public EventsDbTest {};

TEST_F(ScreensTest, EveryScreenIsRegisteredByItsName) {
    ScreenRegistry registry;
    registerPersonnelEventScreens(registry);
    // This proves registration under the exact names; it opens none of the screens.
    for (const char* name : {"automut", "cetakautomut", "listpegawaipersatker", "bup", "daftarpegawaistop", "ultah",
                             "daftarmutasi", "skpppegawai", "formpenghasilan", "formdisplaydata", "kartu", "formskpp", "vwskpp"})
        EXPECT_TRUE(registry.has(name)) << name;
}

TEST_F(ScreensTest, WorkUnitListTakesThePickersUnitAndIgnoresACancel) {
    // W02 sits in another unit and must stay out of the list, which is why the counter box has to
    // read 1. Status 3 is shown as the text CPNS in column 6, not as its number.
    addEmployee(conn(), "W01", {{"KDSTAPEG", 3}});
    addEmployee(conn(), "W02", {{"KDSATKER", kUnitB}});
    ScreenState s(db());
    listpegawaipersatker screen(s.state);
    s.satker = kUnitA;
    s.satkerName = "SMP NEGERI 1";
    screen.pickSatker();
    EXPECT_EQ(screen.findChild<QLineEdit*>("kdsatker")->text(), kUnitA);
    EXPECT_EQ(screen.findChild<QLineEdit*>("pegawai")->text(), "1");
    EXPECT_EQ(screen.findChild<QTableWidget*>("grid")->item(0, 6)->text(), "CPNS");
    // After a cancel the box, the state and the loaded rows must all still belong to the first
    // unit.
    s.satker.clear();  // "BATAL"
    screen.pickSatker();
    EXPECT_EQ(screen.findChild<QLineEdit*>("kdsatker")->text(), kUnitA);
    EXPECT_EQ(s.state.MKDSATKER, kUnitA);
    EXPECT_EQ(screen.rows().rowCount(), 1);

    // The scripted file name has no extension; the export adds .xls, and that completed path is
    // what goes to the desktop to be opened.
    s.dialogs.files = {s.dir->filePath("satker")};
    screen.exportExcel();
    EXPECT_TRUE(QFileInfo::exists(s.dir->filePath("satker.xls")));
    EXPECT_EQ(s.dialogs.texts("desktop"), QStringList{s.dir->filePath("satker.xls")});
}

TEST_F(ScreensTest, StopListShowsThePlannedDateForItsKindsAndSendsTheList) {
    addEmployee(conn(), "T01", {{"TMTSTOP", QDate(2015, 3, 31)}});
    ScreenState s(db());
    // The third argument stands for today, so the screen does not depend on the real clock.
    daftarpegawaistop screen(s.state, nullptr, QDate(2015, 3, 10));
    auto* jenis = screen.findChild<QComboBox*>("jenisgaji");
    ASSERT_EQ(jenis->count(), 7);
    EXPECT_EQ(jenis->currentText(), "1 GAJI INDUK");
    // isVisible() is false for any child of a window that is not shown, so without this call the
    // loop would fail for the kinds that do have a planned date.
    screen.show();
    for (int kind = 1; kind <= 7; ++kind) {
        // Kinds count from 1 and the combo box from 0, hence the minus one.
        jenis->setCurrentIndex(kind - 1);
        EXPECT_EQ(screen.findChild<QLineEdit*>("tglrencana")->isVisible(), plannedKind(kind)) << kind;
    }
    // The month is still unchosen here, and the print must stop at that before it reads anything.
    jenis->setCurrentIndex(0);
    screen.cetak();
    EXPECT_EQ(s.dialogs.texts("message").back(), "BULAN DAN TAHUN GAJI HARUS DIPILIH");
    // Index 2 is March, so the state's payroll month becomes 1 March 2015 and the stop of 31 March
    // belongs to it.
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(2);
    screen.findChild<QComboBox*>("tahun")->setCurrentText("2015");
    screen.setOutput(Output::Excel);
    screen.cetak();
    EXPECT_EQ(screen.rows().rowCount(), 1);
    EXPECT_EQ(s.state.MTGLGAJI, QDate(2015, 3, 1));
    ASSERT_EQ(s.dialogs.texts("desktop").size(), 1);
    EXPECT_TRUE(s.dialogs.texts("desktop")[0].endsWith(".XLS"));
    // The same list leaves by another door: Excel hands a file to the desktop, the preview runs a
    // dialog, which is counted as exec.
    screen.setOutput(Output::Preview);
    screen.cetak();
    EXPECT_EQ(s.dialogs.count("exec"), 1);  // the preview
    // Index 3 is April, where T01 no longer counts as stopping, so the list is empty and the
    // screen says so without a second preview.
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(3);
    screen.cetak();
    EXPECT_EQ(s.dialogs.texts("message").back(), "DATA TIDAK ADA");
}

// A planned payment date that does not exist is named, never answered as
// an empty box.
TEST_F(ScreensTest, StopListNamesAnImpossiblePlannedDate) {
    ScreenState s(db());
    daftarpegawaistop screen(s.state, nullptr, QDate(2015, 3, 10));
    auto* jenis = screen.findChild<QComboBox*>("jenisgaji");
    // The first kind with a planned date is searched for, so the test does not fix its number. If
    // there were none the loop would end at 8, and the assertion below stops the test before that
    // becomes a bad index.
    int kind = 1;
    while (kind <= 7 && !plannedKind(kind)) ++kind;
    ASSERT_LE(kind, 7);
    jenis->setCurrentIndex(kind - 1);
    // Month and year are filled in first, so that the planned date is the one thing left to
    // refuse.
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(2);
    screen.findChild<QComboBox*>("tahun")->setCurrentText("2015");
    screen.findChild<QLineEdit*>("tglrencana")->setText("31-02-2015");
    screen.cetak();
    EXPECT_EQ(s.dialogs.texts("message"), QStringList{"TANGGAL RENCANA BAYAR 31-02-2015 TIDAK VALID"});
    // A box that is really empty gets its own message, different from the one for a date that
    // cannot exist.
    screen.findChild<QLineEdit*>("tglrencana")->clear();
    screen.cetak();
    EXPECT_EQ(s.dialogs.texts("message").back(), "TANGGAL RENCANA BAYAR HARUS DIISI");
}

TEST_F(ScreensTest, BirthdaysFollowTheCalendarAndItsReset) {
    addEmployee(conn(), "H01", {{"NAMA", "ULANG TAHUN"}, {"TGLLHR", QDate(1990, 5, 12)}});
    ScreenState s(db());
    // The match is on day and month: 12 May 1990 is found on 12 May 2025, with the age 2025 - 1990
    // = 35.
    ultah screen(s.state, nullptr, QDate(2025, 5, 12));
    ASSERT_EQ(screen.lines().size(), 1);
    EXPECT_TRUE(screen.lines()[0].endsWith(" 12-05-1990  (35 thn)"));
    s.dialogs.screens["calendar"] = [](QDialog& d) {
        // The dialog is accepted with no date in it, which differs from a cancel: the screen must
        // take over the empty date and clear its list.
        static_cast<CalendarDialog&>(d).resetDate();
        return int(QDialog::Accepted);
    };
    screen.pickDate();
    EXPECT_TRUE(screen.lines().isEmpty());
    EXPECT_EQ(screen.findChild<QLineEdit*>("tglultah")->text(), "");
}

TEST_F(ScreensTest, SalaryHistoryFillsTheAmountsOfTheClickedLine) {
    addEmployee(conn(), "V01", {{"NAMA", "VIEW"}});
    // The rent deduction is given to January alone, so the PSEWA check also tells which month's
    // line was loaded.
    addLine(conn(), QDate(2015, 1, 1), 1, "V01", "001", kUnitA, "3A", 2000000, {{"PSEWA", 15000}});
    addLine(conn(), QDate(2015, 2, 1), 1, "V01", "001", kUnitA, "3A", 2100000);
    ScreenState s(db());
    s.state.MNIP = "V01";
    formdisplaydata screen(s.state);
    EXPECT_EQ(screen.findChild<QLineEdit*>("nama")->text(), "VIEW");
    ASSERT_EQ(screen.grid()->rowCount(), 2);
    // The newest month comes first, so January, although inserted first, is row 1.
    EXPECT_EQ(screen.grid()->item(0, 1)->text(), "01-02-2015");
    // Opening the screen selects no line; the amounts stay empty until a row is clicked.
    EXPECT_EQ(screen.box("GAPOK")->text(), "");
    screen.clickRow(1);
    EXPECT_EQ(screen.box("GAPOK")->text(), "2.000.000");
    EXPECT_EQ(screen.box("PSEWA")->text(), "15.000");
    EXPECT_EQ(screen.box("JANAK")->text(), "2");
    // The click also moves the shared state to that line's month and kind, not just the boxes.
    EXPECT_EQ(s.state.MTGLGAJI, QDate(2015, 1, 1));
    EXPECT_EQ(s.state.MKDJNSTRANS, 1);
    // An unknown number must clear the old rows and name, or they would appear to belong to the
    // number now typed.
    screen.findChild<QLineEdit*>("nip")->setText("NOBODY");
    screen.lookup();
    EXPECT_EQ(screen.grid()->rowCount(), 0);
    EXPECT_EQ(screen.findChild<QLineEdit*>("nama")->text(), "");
}

TEST_F(ScreensTest, IncomeLetterNeedsASignatoryAndPrintsTheNipInTheBox) {
    addEmployee(conn(), "L01", {{"NAMA", "PERTAMA"}});
    addEmployee(conn(), "L02", {{"NAMA", "KEDUA"}, {"KDSATKER", kUnitB}});
    // L02 alone gets a monthly line. L01 therefore passes the signatory check but fails for lack
    // of data, which keeps the two refusals apart.
    addLine(conn(), QDate(2015, 2, 1), 1, "L02", "001", kUnitB, "3A", 2000000);
    conn().exec("UPDATE SKPD_TBL SET NMKEPALA = 'DR. KEPALA', NIPKEPALA = '196001011985031001', JAB_KEPALA = 'KEPALA DINAS' WHERE KDSKPD = '001'");
    ScreenState s(db());
    s.state.MNIP = "L01";
    formpenghasilan screen(s.state);
    EXPECT_EQ(screen.findChild<QLineEdit*>("nama")->text(), "PERTAMA");
    EXPECT_FALSE(screen.cetak());
    EXPECT_EQ(s.dialogs.texts("message").back(), "PENANDA TANGAN SURAT BELUM DIPILIH");
    s.skpd = "001";
    screen.pickSignatory();
    EXPECT_EQ(screen.findChild<QLineEdit*>("nmkepala")->text(), "DR. KEPALA");
    s.skpd.clear();  // "BATAL" keeps the signatory
    screen.pickSignatory();
    EXPECT_EQ(screen.findChild<QLineEdit*>("nmkepala")->text(), "DR. KEPALA");
    EXPECT_FALSE(screen.cetak());  // L01 has no monthly line
    EXPECT_EQ(s.dialogs.texts("message").back(), "DATA TIDAK ADA");

    // The number is typed without a lookup, so the name box still belongs to L01. The print has to
    // read the box itself, move the state to L02 and fill in that employee's unit.
    screen.findChild<QLineEdit*>("nip")->setText("L02");
    QTemporaryDir dir;
    const report::OutputPlan pdf = pdfPlan(dir.filePath("letter.pdf"));
    screen.setPlan(pdf);
    EXPECT_TRUE(screen.cetak());
    EXPECT_EQ(s.state.MNIP, "L02");
    EXPECT_EQ(screen.findChild<QLineEdit*>("unitkerja")->text(), "SMP NEGERI 2");
    // The test gives L02 no position, and the letter then carries Staff.
    EXPECT_EQ(s.state.globals.at("MJABATAN").toString(), "Staff");
    EXPECT_EQ(s.state.globals.at("MNMKEPALA").toString(), "DR. KEPALA");
    EXPECT_GT(QFileInfo(pdf.pdfPath).size(), 1000);

    s.nip = "L01";
    screen.searchName();
    EXPECT_EQ(screen.findChild<QLineEdit*>("nama")->text(), "PERTAMA");
}

TEST_F(ScreensTest, RetirementAndChangeListsFromTheirControls) {
    // Born 29 February 1964 with a limit of 57 gives February 2021, a year without a 29th, so the
    // end of the month is tested as well as the sum.
    addEmployee(conn(), "Z01", {{"TGLLHR", QDate(1964, 2, 29)}, {"BUP", 57}});
    addLine(conn(), QDate(2015, 1, 1), 1, "Z01", "001", kUnitA, "3A", 2000000, {{"PRSNGAPOK", 80}});
    ScreenState s(db());
    bup list(s.state, nullptr, QDate(2015, 3, 1));
    list.proses();
    EXPECT_EQ(s.dialogs.texts("message").back(), "BULAN DAN TAHUN GAJI HARUS DIPILIH");
    list.findChild<QComboBox*>("bulan")->setCurrentIndex(1);
    list.findChild<QComboBox*>("tahun")->setCurrentText("2021");
    // With today in 2015 the year list ends five years on, at 2020.
    EXPECT_EQ(list.findChild<QComboBox*>("tahun")->itemText(list.findChild<QComboBox*>("tahun")->count() - 1), "2020");
    list.proses();
    EXPECT_EQ(list.findChild<QLineEdit*>("jumlah")->text(), "0");  // 2021 is not offered in 2015

    // A second screen with a later today does offer 2021, and the same employee is now found.
    bup later(s.state, nullptr, QDate(2026, 12, 27));
    later.findChild<QComboBox*>("bulan")->setCurrentIndex(1);
    later.findChild<QComboBox*>("tahun")->setCurrentText("2021");
    later.proses();
    EXPECT_EQ(later.findChild<QLineEdit*>("jumlah")->text(), "1");
    later.excel();
    EXPECT_EQ(s.dialogs.count("desktop"), 1);

    daftarmutasi changes(s.state, nullptr, QDate(2015, 4, 20));
    // Any day of the month is brought back to the first, here from 20 to 1 April.
    EXPECT_EQ(changes.month(), QDate(2015, 4, 1));
    changes.setOutput(Output::Excel);
    changes.cetak();
    EXPECT_EQ(changes.rows().rowCount(), 1);
    // The count is 2 because all the screens here share one dialog record, and the retirement list
    // has already sent a file.
    EXPECT_EQ(s.dialogs.count("desktop"), 2);
    changes.setKind(2);
    changes.setOutput(Output::Preview);
    changes.cetak();
    EXPECT_EQ(s.dialogs.texts("message").back(), "DATA TIDAK ADA");
    // The month picker answers under another name than the birthday calendar, so it needs its own
    // script.
    s.dialogs.screens["calendar01"] = [](QDialog& d) {
        static_cast<CalendarDialog&>(d).resetDate();
        return int(QDialog::Accepted);
    };
    changes.pickMonth();
    EXPECT_FALSE(changes.month().isValid());
}
