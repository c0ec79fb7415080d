// The salary card, byte for byte against a card written by hand.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "eventsfixture.h"
#include "history/events/kartu.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

class KartuTest : public EventsDbTest {};

// Needs no database, hence a plain TEST without the fixture.
TEST(KartuCells, NumbersCutsAndDates) {
    // A number too long for its cell becomes a row of asterisks as wide as the cell, so a cut-off
    // amount cannot be mistaken for a real one. Nine digits in eight places overflow, eight digits
    // just fit.
    EXPECT_EQ(kartuNumber(123456789, 8), "********");
    EXPECT_EQ(kartuNumber(12345678, 8), "12345678");
    EXPECT_EQ(kartuNumber(0, 8), "       0");
    EXPECT_EQ(kartuNumber(-500, 6), "  -500");
    // The cell width is exact in both directions: longer text loses its end, shorter text is
    // filled up with blanks.
    EXPECT_EQ(kartuCut("ABCDEFGHIJ", 4), "ABCD");
    EXPECT_EQ(kartuCut("", 5), "     ");
    // A missing date takes ten blanks, the same width as a printed one, which keeps the columns
    // after it in line.
    EXPECT_EQ(kartuDate(QDate()), "          ");
    EXPECT_EQ(kartuDate(QDate(2015, 3, 9)), "09-03-2015");
}

// The rows below and the golden file belong together: a changed value, name or date here needs the
// same change there.
TEST_F(KartuTest, CardMatchesTheHandWrittenFile) {
    addEmployee(conn(), "197505172000031001",
                {{"NAMA", "BUDI SANTOSO"}, {"TEMPATLHR", "BANDUNG  "}, {"TGLLHR", QDate(1975, 5, 17)},
                 {"KDPANGKAT", "3B"}, {"KDESELON", "32"}, {"TJESELON", 540000}});
    // Code 00 carries the name of the employee, so the family table holds the employee as well as
    // the relatives.
    addMember(conn(), "197505172000031001", "00", {{"NMKEL", "BUDI SANTOSO"}});
    addMember(conn(), "197505172000031001", "10",
              {{"NMKEL", "SITI AMINAH"}, {"TGLLHR", QDate(1978, 8, 1)}, {"TGLNIKAH", QDate(2001, 6, 10)}});
    addMember(conn(), "197505172000031001", "11", {{"NMKEL", "ANDI PRATAMA"}, {"TGLLHR", QDate(2003, 2, 14)}});
    insertRow(conn(), "HISTORIS_ESELON",
              {{"TMTGAJI", QDate(2014, 1, 1)}, {"NIP", "197505172000031001"}, {"KDESELON", "32"}, {"TJESELON", 540000},
               {"TGLSKEP", QDate(2013, 12, 20)}, {"NOMORSKEP", "821/123/BKD"},
               {"PENERBITSKEP", "BUPATI KABUPATEN CONTOH PROVINSI JAWA BARAT"}, {"KETERANGAN", "PENGANGKATAN ESELON"}});
    // This entry has no TGLSKEP, unlike the one before it, so the card also has to cope with a
    // history line without a decree date.
    insertRow(conn(), "HISTORIS_GAPOK", {{"TMTGAJI", QDate(2015, 1, 1)}, {"NIP", "197505172000031001"}, {"GAPOK", 2500000},
                                         {"KETERANGAN", ""}, {"NOMORSKEP", ""}, {"PENERBITSKEP", ""}});
    // POTONGAN is the sum of the deductions given, 280000 + 5000 + 12000 = 297000. KOTOR has nine
    // digits, the length that kartuNumber() turns into asterisks in a cell of eight.
    addLine(conn(), QDate(2015, 1, 1), 1, "197505172000031001", "001", kUnitA, "3B", 2500000,
            {{"TJISTRI", 250000}, {"TJANAK", 50000}, {"TJESELON", 540000}, {"TJFUNGSI", 0}, {"TJUMUM", 0},
             {"TJKHUSUS", 0}, {"TJBERAS", 72420}, {"TJTKD", 0}, {"TJPAJAK", 12000}, {"TJTERPENCIL", 0},
             {"TBULAT", 80}, {"KOTOR", 123456789}, {"PIWP", 280000}, {"PTAPERUM", 5000}, {"PBULOG", 0},
             {"PASKES", 0}, {"PSEWA", 0}, {"PPAJAK", 12000}, {"PHUTANG", 0}, {"POTONGAN", 297000}, {"BERSIH", 3130500}});

    QFile golden(QStringLiteral(EVENTS_TEST_DIR) + "/kartu_golden.txt");
    // Opened without the text flag, so line ends are not converted and a difference between CR LF
    // and LF shows up.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    // Latin-1 gives one byte per character, as in the file. Comparing as std::string lets the test
    // print readable text when the two differ.
    EXPECT_EQ(kartuText(conn(), "197505172000031001").toLatin1().toStdString(), expected.toStdString());
}

TEST_F(KartuTest, CardIsWrittenToTheWorkstationAndOpened) {
    SalaryState s(db());
    QTemporaryDir dir;
    s.state.folders.workstation = dir.path();
    // No employee has this NIP, yet a card is still written and opened.
    s.state.MNIP = "NOBODY";
    const QString path = kartu(s.state);
    ASSERT_EQ(path, dir.filePath("kartu.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("\r\nKABUPATEN CONTOH KARTU GAJI PEGAWAI\r\n"));
    // The last line of the card carries no line end.
    EXPECT_FALSE(text.endsWith("\n"));
    // The label is followed by nothing, so the NIP printed is not simply echoed from MNIP.
    EXPECT_TRUE(text.contains("\r\nN I P                 : \r\n"));
    EXPECT_EQ(s.dialogs.texts("desktop"), QStringList{path});
    // The operator is told where the card went, and when nothing opened it.
    EXPECT_EQ(s.dialogs.texts("message"), QStringList{"KARTU GAJI TELAH DISIMPAN DI " + QDir::toNativeSeparators(path)});
    s.dialogs.desktopAvailable = false;
    // The recorded dialogs pile up from call to call; without clearing them the lists below would
    // still contain those of the first card.
    s.dialogs.shown.clear();
    ASSERT_EQ(kartu(s.state), path);
    // Opening is attempted even though no program is available, and the path is returned all the
    // same, because the card itself has been saved.
    EXPECT_EQ(s.dialogs.texts("desktop"), QStringList{path});
    EXPECT_EQ(s.dialogs.texts("message"),
              QStringList{"PROGRAM PEMBACA TEKS TIDAK DITEMUKAN, FILE TIDAK DAPAT DIBUKA.\nKARTU GAJI TELAH DISIMPAN DI " +
                          QDir::toNativeSeparators(path)});
}
