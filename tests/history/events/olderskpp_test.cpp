// The older certificate screen: who may get one, the kept number, the
// certificate picker and the print from the stored monthly line.
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/screens.h"
#include "eventsfixture.h"
#include "history/events/formskpp.h"
#include "history/events/olderskpp.h"
#include "history/events/vwskpp.h"
#include "history/register.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

// Takes the older certificate screen from lookup to delete against the test database, with its
// messages and picker answered by scripted dialogs. A successful lookup fills the boxes, a chosen
// kind decides which of them may be typed in, a save stores one SKPP row with its number, and a
// print needs a payroll line for the typed month as well. Each test begins with an empty SKPP
// table. The long test is one chain in which later steps rely on the certificate saved earlier.
class OlderSkppTest : public EventsDbTest {
protected:
    void SetUp() override {
        EventsDbTest::SetUp();
        // The long test ends by counting the rows of the whole table, so a certificate left behind
        // by another test would break it.
        conn().exec("DELETE FROM SKPP");
    }
};

TEST_F(OlderSkppTest, OnlyStoppedEmployeesMayBeLookedUp) {
    // Status and stop date must both fit: 4, 3 and no status are refused although a date is set,
    // 23 is refused without a date, and 23 or 27 with a date passes.
    struct Case {
        const char* nip;
        QVariant stapeg;
        QDate stop;
        bool allowed;
    } cases[] = {{"O01", 4, QDate(2015, 3, 31), false}, {"O02", 3, QDate(2015, 3, 31), false},
                 {"O03", QVariant(), QDate(2015, 3, 31), false}, {"O04", 23, QDate(), false},
                 {"O05", 23, QDate(2015, 3, 31), true}, {"O06", 27, QDate(2015, 5, 31), true}};
    for (const Case& c : cases)
        addEmployee(conn(), c.nip, {{"KDSTAPEG", c.stapeg}, {"TMTSTOP", c.stop.isValid() ? QVariant(c.stop) : QVariant()}});
    for (const Case& c : cases)
        EXPECT_EQ(olderSkppRefusal(olderSkppEmployee(conn(), c.nip)).isEmpty(), c.allowed) << c.nip;

    SalaryState s(db());
    formskpp screen(s.state);
    screen.setNip("O01");
    EXPECT_FALSE(screen.lookup());
    EXPECT_EQ(s.dialogs.texts("message").back(), kCekStatusPegawai);
    EXPECT_EQ(screen.findChild<QLineEdit*>("nip")->text(), "");  // emptied, still open
    screen.setNip("O05");
    EXPECT_TRUE(screen.lookup());
    EXPECT_EQ(screen.box("nama")->text(), "PEGAWAI O05");
    EXPECT_EQ(screen.box("bup")->text(), "56");
}

TEST_F(OlderSkppTest, SaveKeepsTheNumberAndPrintsFromTheMonthlyLine) {
    addEmployee(conn(), "P01", {{"KDSTAPEG", 23}, {"TMTSTOP", QDate(2015, 3, 31)}, {"NAMA", "PENSIUNAN LAMA"}});
    addMember(conn(), "P01", "10", {{"NMKEL", "ISTRI"}, {"TGLLHR", QDate(1960, 1, 1)}});
    SalaryState s(db());
    ScreenRegistry registry;
    registerPersonnelEventScreens(registry);
    // The state holds a bare pointer, so the registry has to outlive the screen; being declared
    // earlier, it is destroyed later.
    s.state.screens = &registry;
    formskpp screen(s.state);
    screen.setNip("P01");
    ASSERT_TRUE(screen.lookup());
    // Kind 1 opens the issuer box and leaves the death date locked, which the next two checks
    // confirm.
    screen.chooseKind(1);
    EXPECT_FALSE(screen.box("penerbit")->isReadOnly());
    EXPECT_TRUE(screen.box("tglwafat")->isReadOnly());
    screen.box("penerbit")->setText("BKN");
    screen.box("nomorsk")->setText("00123/KEP/2015");
    screen.box("tglgaji")->setText("01-03-2015");
    screen.box("penpok")->setText("1500000");
    ASSERT_TRUE(screen.simpan());
    const QString nomor = screen.box("nomorskpp")->text();
    const QDate now = QDate::currentDate();
    // This screen numbers by the real clock, so the expected text is built from today: in March
    // 2015 it would be 0001/032015.
    EXPECT_EQ(nomor, QStringLiteral("0001/%1%2").arg(now.month(), 2, 10, QChar('0')).arg(now.year()));
    // Saving again must reuse the number in the box and replace the row, not draw 0002 or add a
    // second certificate.
    ASSERT_TRUE(screen.simpan());
    EXPECT_EQ(screen.box("nomorskpp")->text(), nomor);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SKPP WHERE NIP = 'P01'").toInt(), 1);
    EXPECT_EQ(loadOlderSkpp(conn(), "P01").nomorSkpp, nomor);

    QTemporaryDir dir;
    const report::OutputPlan pdf = pdfPlan(dir.filePath("skpp.pdf"));
    screen.setPlan(pdf);
    EXPECT_FALSE(screen.cetak());
    EXPECT_EQ(s.dialogs.texts("message").back(), kDataGajiBulanTidakAda);
    // The first day of the typed month, 01-03-2015, is the key that was missing above. The line
    // pays 2000000 while the box says 1500000, so the GAPOK check further down shows which of the
    // two the print uses.
    addLine(conn(), QDate(2015, 3, 1), 1, "P01", "001", kUnitA, "3A", 2000000);
    {
        // A read that fails says so, not that there is no payroll line, and prints nothing.
        ASSERT_TRUE(conn().exec("RENAME TABLE FGAJI TO FGAJI_ASIDE").ok);
        // The destructor renames the table back at the end of this block, even when a check throws
        // or returns early, so the print that follows finds FGAJI again.
        struct Back {
            ~Back() { EventsDbTest::conn().exec("RENAME TABLE FGAJI_ASIDE TO FGAJI"); }
        } back;
        EXPECT_FALSE(screen.cetak());
        EXPECT_TRUE(s.dialogs.texts("message").back().startsWith("DATA GAGAL DIBACA: ")) << s.dialogs.texts("message").back().toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf.pdfPath));
    }
    EXPECT_TRUE(screen.cetak()) << s.dialogs.texts("message").join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf.pdfPath).size(), 1000);
    EXPECT_EQ(s.state.cursors.at("skpp").money(0, "GAPOK"), 2000000);
    // One row: the spouse added under code 10.
    EXPECT_EQ(s.state.cursors.at("klg").rowCount(), 1);

    // The picker lists the certificate and brings it back.
    s.dialogs.screens["vwskpp"] = [](QDialog& d) {
        auto& picker = static_cast<vwskpp&>(d);
        EXPECT_EQ(picker.grid()->rowCount(), 1);
        EXPECT_EQ(picker.grid()->item(0, 3)->text(), "SKPP PENSIUN");
        picker.pilih(0);
        return int(QDialog::Accepted);
    };
    // The boxes are cleared first, so the values checked after browsing must have come from the
    // picked row and not from the earlier typing.
    screen.baru();
    screen.browse();
    EXPECT_EQ(screen.box("nomorsk")->text(), "00123/KEP/2015");
    EXPECT_EQ(screen.box("nomorskpp")->text(), nomor);

    // A stopping certificate is saved but has no print.
    screen.chooseKind(4);
    ASSERT_TRUE(screen.simpan());
    EXPECT_FALSE(screen.cetak());
    EXPECT_EQ(s.dialogs.texts("message").back(), kSkppBerhentiTanpaCetakan);

    screen.hapus();
    EXPECT_EQ(s.dialogs.texts("message").back(), kDataTelahDihapus);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SKPP").toInt(), 0);
}

// The older screen names a typed date that does not exist and writes nothing.
TEST_F(OlderSkppTest, AnImpossibleTypedDateIsNamedAndNothingIsWritten) {
    addEmployee(conn(), "P02", {{"KDSTAPEG", 23}, {"TMTSTOP", QDate(2015, 3, 31)}, {"NAMA", "PENSIUNAN LAMA"}});
    SalaryState s(db());
    formskpp screen(s.state);
    screen.setNip("P02");
    ASSERT_TRUE(screen.lookup());
    screen.chooseKind(1);
    screen.box("penerbit")->setText("BKN");
    screen.box("nomorsk")->setText("00123/KEP/2015");
    screen.box("penpok")->setText("1500000");
    screen.box("tglgaji")->setText("31-04-2015");
    // Emptying the record lets the check below compare the complete list, proving that the bad
    // date gives exactly one message.
    s.dialogs.shown.clear();
    EXPECT_FALSE(screen.simpan());
    EXPECT_EQ(s.dialogs.texts("message"), QStringList{"TANGGAL GAJI S/D BULAN 31-04-2015 TIDAK VALID"});
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SKPP WHERE NIP = 'P02'").toInt(), 0);
}

