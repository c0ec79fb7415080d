// The salary-stop certificate: family slots, the save with its number and
// engine amounts, the refusals before a number is drawn, and the print.
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "eventsfixture.h"
#include "history/events/skpp.h"
#include "history/events/skpppegawai.h"
#include "payroll/engine.h"
#include "platform/ui/typedentries.h"
#include "reference/numbers.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

namespace {

// Checks the salary-stop certificate both through its functions and through its screen. A form is
// filled or loaded, the save validates it, draws a number if it has none, computes the amounts
// with the payroll engine and writes one SKPP_PEGAWAI row, and the print reads that row back with
// the position in force at the time. The shared fixture supplies one employee and three dated
// position rows. Most steps of a test build on the save before them, because the form keeps its
// number and the table keeps the last certificate.
const QString kNip = "196001011985031001";
// Passed as today wherever a number is drawn, which is why the expected numbers end in 032015
// whatever the real date is.
const QDate kToday(2015, 3, 10);

// A complete pension certificate that passes validation, so a test can spoil one field and know
// what caused the refusal. The certificate number and date are left unset on purpose: the save has
// to supply them.
SkppForm pensionForm() {
    SkppForm f;
    f.nip = kNip;
    f.kind = 1;
    f.nomorKeputusan = "823/45/BKD";
    f.penerbit = "BUPATI CONTOH";
    f.tglKeputusan = QDate(2015, 1, 20);
    f.tanggalKind = QDate(2015, 2, 1);
    // This is the month whose salary is computed, and also the date at which family and position
    // are judged.
    f.gajiSampai = QDate(2015, 1, 1);
    f.jabKepala = "KEPALA DPKD";
    f.nmKepala = "IR. KEPALA";
    f.nipKepala = "196501011990031001";
    f.tembusan[0] = "BKD";
    f.penpok = 1500000;
    return f;
}

// Reads the year's counter without drawing from it. It stands at 2 once 0001 has been handed out,
// and a year with no row yet gives 0, because an empty result converts to 0.
int counter(db::Connection& c, int year) {
    return c.scalar("SELECT NOMOR FROM MEMFILE WHERE TAHUN = ?t AND KODE = 'SKPP'", {{"t", year}}).toInt();
}

}  // namespace

class SkppTest : public EventsDbTest {
protected:
    void SetUp() override {
        EventsDbTest::SetUp();
        conn().exec("DELETE FROM SKPP_PEGAWAI");
        conn().exec("DELETE FROM SKPP");
        // KDHITUNG is 2 here on purpose, since the save is expected to store 1. PSEWA and TJSTRUK
        // carry amounts so that a deduction and an allowance taken from the master show up in the
        // stored row.
        addEmployee(conn(), kNip, {{"NAMA", "PEGAWAI PENSIUN"}, {"TGLLHR", QDate(1958, 12, 10)}, {"KDSTAPEG", 4},
                                   {"KDESELON", "32"}, {"TJESELON", 540000}, {"KDHITUNG", 2}, {"PSEWA", 25000},
                                   {"TJSTRUK", 7000}, {"JISTRI", 1}, {"JANAK", 1}, {"KDBERAS", 2}});
        // Three versions of position 32, from 2010, 2014 and 2016. For January 2015 the one from
        // 2014 applies, so taking the oldest or the newest row would give a wrong title and a
        // wrong amount.
        insertRow(conn(), "ESELON_TBL", {{"TMTESELON", QDate(2010, 1, 1)}, {"KDESELON", "32"}, {"URAIAN", "KEPALA BIDANG LAMA"}, {"RP_ESELON", 500000}});
        insertRow(conn(), "ESELON_TBL", {{"TMTESELON", QDate(2014, 1, 1)}, {"KDESELON", "32"}, {"URAIAN", "KEPALA BIDANG"}, {"RP_ESELON", 540000}});
        insertRow(conn(), "ESELON_TBL", {{"TMTESELON", QDate(2016, 1, 1)}, {"KDESELON", "32"}, {"URAIAN", "KEPALA BIDANG BARU"}, {"RP_ESELON", 600000}});
    }
};

TEST_F(SkppTest, FamilySlotsFollowTheAgeAndStatusRules) {
    const QDate at(2015, 1, 1);
    // Code 00 is the employee, who must not appear among the family.
    addMember(conn(), kNip, "00", {{"TGLLHR", QDate(1958, 12, 10)}});
    addMember(conn(), kNip, "10", {{"NMKEL", "ISTRI"}, {"TGLLHR", QDate(1962, 4, 4)}, {"TGLNIKAH", QDate(1986, 5, 12)}});
    // A divorced spouse is left out, while the next one, with no marriage date, is kept with a
    // blank in its place.
    addMember(conn(), kNip, "20", {{"NMKEL", "CERAI"}, {"TGLLHR", QDate(1963, 1, 1)}, {"TGLCERAI", QDate(1990, 1, 1)}});
    addMember(conn(), kNip, "30", {{"NMKEL", "ISTRI TANPA NIKAH"}, {"TGLLHR", QDate(1964, 1, 1)}});
    // Both children turn 25 in January 2015, yet the one born on the 14th is dropped and the one
    // born on the 17th stays. The limit therefore falls between those days and not at the start or
    // end of the month.
    addMember(conn(), kNip, "11", {{"NMKEL", "ANAK 14 JAN"}, {"TGLLHR", QDate(1990, 1, 14)}});
    addMember(conn(), kNip, "12", {{"NMKEL", "ANAK 17 JAN"}, {"TGLLHR", QDate(1990, 1, 17)}});
    addMember(conn(), kNip, "13", {{"NMKEL", "ANAK WAFAT"}, {"TGLLHR", QDate(1995, 1, 1)}, {"TGLWAFAT", QDate(2000, 1, 1)}});
    // The 1A and 1G children are about 30 and still keep a slot, so the age limit does not apply
    // to them; their remark stays empty.
    addMember(conn(), kNip, "1A", {{"NMKEL", "ANAK TIRI"}, {"TGLLHR", QDate(1985, 1, 1)}});
    addMember(conn(), kNip, "1G", {{"NMKEL", "ANAK ANGKAT"}, {"TGLLHR", QDate(1984, 6, 1)}});
    // Without a birth date the age cannot be judged, and the child gets no slot.
    addMember(conn(), kNip, "16", {{"NMKEL", "TANPA TANGGAL"}});
    addMember(conn(), kNip, "14", {{"NMKEL", "ANAK 4"}, {"TGLLHR", QDate(2000, 1, 1)}});
    addMember(conn(), kNip, "15", {{"NMKEL", "ANAK 5"}, {"TGLLHR", QDate(2001, 1, 1)}});
    // Young enough, but the list already has seven names by then: two spouses and five children.
    addMember(conn(), kNip, "17", {{"NMKEL", "ANAK 7"}, {"TGLLHR", QDate(2002, 1, 1)}});

    const std::vector<FamilySlot> s = familySlots(conn(), kNip, at);
    QStringList names, kets;
    for (const FamilySlot& f : s) names << f.nama, kets << f.ket;
    // Spouses come first, then the children from oldest to youngest. Birth date decides and not
    // the code: 1G, born in 1984, stands before 1A, born in 1985.
    EXPECT_EQ(names, (QStringList{"ISTRI", "ISTRI TANPA NIKAH", "ANAK ANGKAT", "ANAK TIRI", "ANAK 17 JAN", "ANAK 4", "ANAK 5"}));
    EXPECT_EQ(kets, (QStringList{"IST/SMI NIKAH 12-05-1986", "IST/SMI  ", "", "", "A.KANDUNG", "A.KANDUNG", "A.KANDUNG"}));
}

TEST_F(SkppTest, RefusalsComeBeforeAnyNumberIsDrawn) {
    SalaryState s(db());
    // The text "too wide" is a marker and not a message: for that case the test looks for the
    // field's label in the answer instead of comparing the whole text.
    struct Case {
        int kind;
        QDate gaji;
        QString nomorSkpp;
        QString expected;
    } cases[] = {{0, QDate(2015, 1, 1), "", kJenisSkppHarusDipilih},
                 {1, QDate(), "", kGajiSampaiHarusDiisi},
                 {2, QDate(2015, 1, 1), QString(51, 'X'), "too wide"}};
    for (const Case& c : cases) {
        SkppForm f = pensionForm();
        f.kind = c.kind;
        f.gajiSampai = c.gaji;
        f.nomorSkpp = c.nomorSkpp;
        const SkppSaveResult r = saveCertificate(s.state, f, kToday);
        EXPECT_FALSE(r.ok);
        if (c.expected != "too wide") EXPECT_EQ(r.message, c.expected);
        else EXPECT_NE(r.message.indexOf("Nomor SKPP"), -1) << r.message.toStdString();
        EXPECT_FALSE(r.numberDrawn);
    }
    // No case may use up a number, since a number drawn for a refused form would leave a gap in
    // the series.
    EXPECT_EQ(counter(conn(), 2015), 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SKPP_PEGAWAI").toInt(), 0);
}

TEST_F(SkppTest, SaveDrawsTheNumberOnceAndStoresTheEnginesAmounts) {
    SalaryState s(db());
    addMember(conn(), kNip, "10", {{"NMKEL", "ISTRI"}, {"TGLLHR", QDate(1962, 4, 4)}, {"TGLNIKAH", QDate(1986, 5, 12)}});
    SkppForm f = pensionForm();
    // The form is changed by the call: it comes back with the number and, as no date was typed,
    // with today's date.
    SkppSaveResult r = saveCertificate(s.state, f, kToday);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.message, kDataTelahDisimpan);
    EXPECT_EQ(f.nomorSkpp, "0001/032015");
    EXPECT_EQ(f.tanggal, kToday);
    // A date already in the form must survive the second save. That save runs on 12 March, which
    // is stored as the print date and leaves TGLSKPP at 1 March.
    f.tanggal = QDate(2015, 3, 1);
    r = saveCertificate(s.state, f, QDate(2015, 3, 12));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.numberDrawn);
    // Still 2, so the second save drew nothing.
    EXPECT_EQ(counter(conn(), 2015), 2);

    // The amounts of the engine for the master at the month.
    AppState& st = s.state;
    const db::ResultSet master = conn().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}});
    // The save has used this same engine state, so it is cleared before the master row is copied
    // in; a leftover amount could make the comparison pass or fail for the wrong reason.
    clearPayrollLine(st.engine);
    copyRowToEngine(st.engine, master, 0);
    // These fields are set by hand after the copy and before the calculation, so that the engine
    // works on the January 2015 main salary.
    st.engine.MJENKEL = st.engine.MKDJENKEL;
    st.engine.MKDJNSTRANS = 1;
    st.engine.MTGLGAJI = QDate(2015, 1, 1);
    payroll::gaji_induk(st);
    const db::ResultSet row = conn().query("SELECT * FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}});
    ASSERT_EQ(row.rowCount(), 1);
    // The engine's name for an amount is the column name with an M in front, so GAPOK is compared
    // with MGAPOK.
    for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJESELON", "TJBERAS", "TJPAJAK", "TBULAT", "KOTOR", "PIWP",
                            "PPAJAK", "PSEWA", "TJSTRUK", "POTONGAN", "BERSIH"})
        EXPECT_EQ(row.money(0, col), engineValue(st.engine, QStringLiteral("M") + col).toLongLong()) << col;
    EXPECT_EQ(row.money(0, "PSEWA"), 25000);
    EXPECT_EQ(row.money(0, "TJESELON") > 0, true);
    // The total must equal its ten parts. TJSTRUK is not among them, so the 7000 of the master
    // does not raise the deductions.
    EXPECT_EQ(row.money(0, "POTONGAN"), row.money(0, "PIWP") + row.money(0, "PASKES") + row.money(0, "PPAJAK") +
                                          row.money(0, "PBULOG") + row.money(0, "PTAPERUM") + row.money(0, "PSEWA") +
                                          row.money(0, "PHUTANG") + row.money(0, "PKORPRI") + row.money(0, "PIRDHATA") +
                                          row.money(0, "PKOPERASI"));
    EXPECT_EQ(row.text(0, "NOMORSKPP"), "0001/032015");
    EXPECT_EQ(row.date(0, "TGLSKPP"), QDate(2015, 3, 1));
    EXPECT_EQ(row.integer(0, "KDHITUNG"), 1);
    // For a pension the form's one date goes into both TMTPENSIUN and TMTPINDAH, and the death
    // date stays null.
    EXPECT_EQ(row.date(0, "TMTPENSIUN"), QDate(2015, 2, 1));
    EXPECT_EQ(row.date(0, "TMTPINDAH"), QDate(2015, 2, 1));
    EXPECT_TRUE(row.isNull(0, "TGLWAFAT"));
    // The form sets neither debt nor remark, and the row then says NIHIL with a debt of 0.
    EXPECT_EQ(row.text(0, "KETHUTANG"), "NIHIL");
    EXPECT_EQ(row.money(0, "HUTANG"), 0);
    EXPECT_EQ(row.text(0, "NMKEL1"), "ISTRI");
    EXPECT_EQ(row.text(0, "NMKEL2"), "");
    EXPECT_EQ(row.text(0, "TEM1"), "BKD");
    EXPECT_EQ(row.date(0, "TGLCETAK"), QDate(2015, 3, 12));

    // The allocator and the server's function share one counter.
    const QString next = conn().scalar("SELECT NOMOR(1)").toString();
    const int year = QDate::currentDate().year();
    const reference::DrawnNumber after = reference::getnomor(conn(), QDate::currentDate(), "SKPP");
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.counter, year == 2015 ? 4 : 2);
    EXPECT_EQ(next, QStringLiteral("%1/%2%3").arg(after.counter - 1, 4, 10, QChar('0'))
                        .arg(QDate::currentDate().month(), 2, 10, QChar('0')).arg(year));
}

TEST_F(SkppTest, AFailedSaveKeepsTheStoredCertificateAndTheDrawnNumber) {
    SalaryState s(db());
    SkppForm first = pensionForm();
    ASSERT_TRUE(saveCertificate(s.state, first, kToday).ok);
    // The constraint makes the database itself refuse kind 4, so the failure comes at the write,
    // after validation has passed and the number has been drawn.
    ASSERT_TRUE(conn().exec("ALTER TABLE SKPP_PEGAWAI ADD CONSTRAINT tolak_pindah CHECK (JENISSKPP <> 4)").ok);
    // A new form without a number draws its own, 0002, even though this employee already has a
    // certificate numbered 0001.
    SkppForm f = pensionForm();
    f.kind = 4;
    const SkppSaveResult r = saveCertificate(s.state, f, kToday);
    // Dropped straight after the save and before any check, so the constraint cannot stay behind
    // and the second attempt can succeed.
    conn().exec("ALTER TABLE SKPP_PEGAWAI DROP CONSTRAINT tolak_pindah");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kDataGagalDisimpan);
    EXPECT_TRUE(r.numberDrawn);
    EXPECT_EQ(f.nomorSkpp, "0002/032015");
    EXPECT_EQ(storedKind(conn(), kNip), 1);  // the certificate before is still there
    // The failed form has kept 0002, and the retry must use that one, not draw 0003.
    const SkppSaveResult again = saveCertificate(s.state, f, kToday);
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.numberDrawn);
    EXPECT_EQ(conn().scalar("SELECT NOMORSKPP FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toString().trimmed(), "0002/032015");
}

TEST_F(SkppTest, DeathCertificateStartsFromTheDeathRecordAndStoresItsDate) {
    insertRow(conn(), "TWAFAT", {{"NIP", kNip}, {"KDHUBKEL", "00"}, {"TGLWAFAT", QDate(2015, 1, 17)}, {"NOSURAT", "474/12"},
                                 {"PENERBIT", "KELURAHAN"}, {"TGLSURAT", QDate(2015, 1, 18)}});
    bool found = true;
    SkppForm f = loadCertificate(conn(), kNip, 2, &found);
    // No certificate is stored yet, so found is false, but the form still comes back filled from
    // the death record.
    EXPECT_FALSE(found);
    EXPECT_EQ(f.tanggalKind, QDate(2015, 1, 17));
    EXPECT_EQ(f.nomorKeputusan, "474/12");
    EXPECT_EQ(f.penerbit, "KELURAHAN");
    EXPECT_EQ(f.tglKeputusan, QDate(2015, 1, 18));
    // The same record must not leak into a pension certificate.
    EXPECT_EQ(loadCertificate(conn(), kNip, 1).nomorKeputusan, "");

    SalaryState s(db());
    f.gajiSampai = QDate(2015, 1, 1);
    // With the remark cleared the row must store it empty, whereas the untouched form of the
    // pension test gave NIHIL.
    f.ket = QString();
    ASSERT_TRUE(saveCertificate(s.state, f, kToday).ok);
    const db::ResultSet row = conn().query("SELECT * FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}});
    // A death puts its date into TGLWAFAT and TMTPINDAH and leaves TMTPENSIUN null, the
    // counterpart of the pension case.
    EXPECT_EQ(row.date(0, "TGLWAFAT"), QDate(2015, 1, 17));
    EXPECT_EQ(row.date(0, "TMTPINDAH"), QDate(2015, 1, 17));
    EXPECT_TRUE(row.isNull(0, "TMTPENSIUN"));
    EXPECT_EQ(row.text(0, "KETHUTANG"), "");
    EXPECT_TRUE(loadCertificate(conn(), kNip, 2, &found).nomorSkpp.startsWith("0001/"));
    EXPECT_TRUE(found);
}

// Only the employee's own death record ("00") fills a death certificate: a
// spouse's or child's death is another person's.
TEST_F(SkppTest, DeathCertificateTakesOnlyTheEmployeesOwnDeathRecord) {
    // Two relatives' records are present and the employee's is not, so a search by NIP alone would
    // find something and fill the form wrongly.
    insertRow(conn(), "TWAFAT", {{"NIP", kNip}, {"KDHUBKEL", "10"}, {"TGLWAFAT", QDate(2014, 6, 2)}, {"NOSURAT", "474/ISTRI"},
                                 {"PENERBIT", "KELURAHAN A"}, {"TGLSURAT", QDate(2014, 6, 3)}});
    insertRow(conn(), "TWAFAT", {{"NIP", kNip}, {"KDHUBKEL", "11"}, {"TGLWAFAT", QDate(2013, 2, 5)}, {"NOSURAT", "474/ANAK"},
                                 {"PENERBIT", "KELURAHAN B"}, {"TGLSURAT", QDate(2013, 2, 6)}});
    SkppForm f = loadCertificate(conn(), kNip, 2);
    EXPECT_FALSE(f.tanggalKind.isValid());
    EXPECT_EQ(f.nomorKeputusan, "");
    EXPECT_EQ(f.penerbit, "");
    EXPECT_FALSE(f.tglKeputusan.isValid());

    insertRow(conn(), "TWAFAT", {{"NIP", kNip}, {"KDHUBKEL", "00"}, {"TGLWAFAT", QDate(2015, 1, 17)}, {"NOSURAT", "474/12"},
                                 {"PENERBIT", "KELURAHAN"}, {"TGLSURAT", QDate(2015, 1, 18)}});
    f = loadCertificate(conn(), kNip, 2);
    EXPECT_EQ(f.tanggalKind, QDate(2015, 1, 17));
    EXPECT_EQ(f.nomorKeputusan, "474/12");
    // This class's SetUp does not clear TWAFAT, so the test takes its records away itself.
    conn().exec("DELETE FROM TWAFAT WHERE NIP = ?n", {{"n", kNip}});
}

// A print whose query fails (a table missing) says so and prints nothing.
TEST_F(SkppTest, PrintOfAFailedQueryShowsTheFailureAndPrintsNothing) {
    SalaryState s(db());
    s.state.MNIP = kNip;
    skpppegawai screen(s.state, nullptr, kToday);
    screen.chooseKind(1);
    screen.setForm(pensionForm());
    // A certificate has to be stored first; otherwise the print could fail for having no data and
    // the failing query would go untested.
    ASSERT_TRUE(screen.simpan());
    ASSERT_TRUE(conn().exec("RENAME TABLE PANGKAT_TBL TO PANGKAT_TBL_ASIDE").ok);
    // Renames the table back on leaving the test, also when an assertion ends it early; the tests
    // after this one need the table.
    struct Back {
        ~Back() { EventsDbTest::conn().exec("RENAME TABLE PANGKAT_TBL_ASIDE TO PANGKAT_TBL"); }
    } back;
    QString error;
    // The failure is reported through the error text. A result without columns differs from one
    // that merely found no rows.
    const db::ResultSet rows = skppPrintRows(s.state.conn(), kNip, 1, &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rows.columnCount(), 0);

    QTemporaryDir dir;
    const report::OutputPlan pdf = pdfPlan(dir.filePath("skpp.pdf"));
    screen.setPlan(pdf);
    EXPECT_FALSE(screen.cetak());
    EXPECT_TRUE(s.dialogs.texts("message").back().startsWith("DATA GAGAL DIBACA: ")) << s.dialogs.texts("message").back().toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf.pdfPath));
    // The cursor must not be left in the state either, or a later print could pick up a result
    // that was never read.
    EXPECT_FALSE(s.state.hasCursor("SKPP"));
}

// A typed date that does not exist is named and nothing is written, never
// stored as no date.
TEST_F(SkppTest, AnImpossibleTypedDateIsNamedAndNothingIsWritten) {
    SalaryState s(db());
    s.state.MNIP = kNip;
    skpppegawai screen(s.state, nullptr, kToday);
    screen.chooseKind(1);
    screen.setForm(pensionForm());
    // The good certificate stored here is the yardstick: after each refused save its two dates
    // must be unchanged.
    ASSERT_TRUE(screen.simpan());
    for (const auto& [box, message] : {std::pair{"tanggalkeputusan", "TANGGAL KEPUTUSAN 31-02-2015 TIDAK VALID"},
                                       std::pair{"gajisampai", "TANGGAL GAJI SAMPAI DGN 31-02-2015 TIDAK VALID"}}) {
        // Refilling the form removes the bad date of the previous round, so each round has one
        // wrong box and one message.
        screen.setForm(pensionForm());
        s.dialogs.shown.clear();
        QLineEdit* b = screen.findChild<QLineEdit*>(box);
        ASSERT_TRUE(b) << box;
        b->setText("31-02-2015");
        EXPECT_FALSE(screen.simpan()) << box;
        EXPECT_EQ(s.dialogs.texts("message"), QStringList{message}) << box;
        EXPECT_EQ(conn().scalar("SELECT TGLSKEP FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toDate(), QDate(2015, 1, 20)) << box;
        EXPECT_EQ(conn().scalar("SELECT TGLGAJI FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toDate(), QDate(2015, 1, 1)) << box;
    }
}

TEST_F(SkppTest, ScreenAsksBeforeReplacingAnotherKindAndPrintsEachLayout) {
    SalaryState s(db());
    QTemporaryDir workstation;
    s.state.folders.workstation = workstation.path();
    s.state.MNIP = kNip;
    skpppegawai screen(s.state, nullptr, kToday);
    // The title comes from the 2014 position row, the one in force on 10 March 2015.
    EXPECT_EQ(screen.box("jabatan")->text(), "KEPALA BIDANG");
    // Before a kind is chosen the caption is written Tmt; choosing kind 1 changes it to TMT, so
    // the difference in capitals is intended.
    EXPECT_EQ(screen.dateCaption(), "Tmt Pensiun");
    screen.simpan();
    EXPECT_EQ(s.dialogs.texts("message").back(), kJenisSkppHarusDipilih);

    screen.chooseKind(1);
    EXPECT_EQ(screen.dateCaption(), "TMT Pensiun");
    SkppForm f = pensionForm();
    screen.setForm(f);
    ASSERT_TRUE(screen.simpan());
    EXPECT_EQ(screen.box("nomorskpp")->text(), "0001/032015");
    // A successful save also remembers the typed issuer in a file of the workstation folder, which
    // is why that folder is a temporary one here.
    EXPECT_EQ(ui::TypedEntries(s.state.folders.typedEntriesFile()).entries("penerbitkeputusan"), QStringList{"BUPATI CONTOH"});
    // Dots group the thousands, so this is stored as 1250000.
    screen.box("jumlahhutang")->setText("1.250.000");
    ASSERT_TRUE(screen.simpan());
    EXPECT_EQ(conn().scalar("SELECT HUTANG FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toLongLong(), 1250000);
    screen.box("jumlahhutang")->setText("12a");
    // Text that is not a number stops the save before the write, and the amount stored earlier
    // remains.
    EXPECT_FALSE(screen.simpan());
    EXPECT_EQ(s.dialogs.texts("message").back(), "JUMLAH HUTANG HARUS DIISI ANGKA");
    EXPECT_EQ(conn().scalar("SELECT HUTANG FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toLongLong(), 1250000);
    // A decimal comma: ",00" is whole rupiah, other decimals are refused, never read 100 times too large.
    screen.box("jumlahhutang")->setText("1.300.000,00");
    ASSERT_TRUE(screen.simpan());
    EXPECT_EQ(conn().scalar("SELECT HUTANG FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toLongLong(), 1300000);
    screen.box("jumlahhutang")->setText("1.300.000,50");
    EXPECT_FALSE(screen.simpan());
    EXPECT_EQ(s.dialogs.texts("message").back(), "JUMLAH HUTANG HARUS DALAM RUPIAH PENUH");
    EXPECT_EQ(conn().scalar("SELECT HUTANG FROM SKPP_PEGAWAI WHERE NIP = ?n", {{"n", kNip}}).toLongLong(), 1300000);
    screen.box("jumlahhutang")->setText("1.250.000");

    screen.chooseKind(4);
    EXPECT_EQ(screen.dateCaption(), "Tanggal Pindah");
    EXPECT_EQ(screen.box("nomorskpp")->text(), "");  // another kind's boxes are empty
    f.kind = 4;
    f.pindahKe = "KOTA LAIN";
    screen.setForm(f);
    // Kind 1 is stored and kind 4 is about to replace it, so the screen asks. The answer no must
    // leave the stored certificate alone.
    s.dialogs.answers = {false};
    EXPECT_FALSE(screen.simpan());
    EXPECT_EQ(storedKind(conn(), kNip), 1);
    ASSERT_EQ(s.dialogs.count("question"), 1);

    QTemporaryDir dir;
    for (int kind = 1; kind <= 4; ++kind) {
        // The answers are set anew in every round. Kind 1 is what is stored at the start, and each
        // later kind replaces the one saved just before it.
        s.dialogs.answers = {true};
        screen.chooseKind(kind);
        SkppForm k = pensionForm();
        k.kind = kind;
        screen.setForm(k);
        ASSERT_TRUE(screen.simpan()) << kind;
        const report::OutputPlan pdf = pdfPlan(dir.filePath(QStringLiteral("skpp%1.pdf").arg(kind)));
        screen.setPlan(pdf);
        EXPECT_TRUE(screen.cetak()) << kind << " " << s.dialogs.texts("message").join("|").toStdString();
        EXPECT_GT(QFileInfo(pdf.pdfPath).size(), 1000) << kind;
        const db::ResultSet& rows = s.state.cursors.at("SKPP");
        ASSERT_EQ(rows.rowCount(), 1);
        // The position of the column is checked as well as its name, so adding or moving a column
        // in the print query before this one fails here.
        EXPECT_EQ(rows.columns().indexOf("JABATANPEG"), 15);
        EXPECT_EQ(rows.text(0, "JABATANPEG"), "KEPALA BIDANG");  // the row in force in January 2015
    }
    EXPECT_TRUE(s.state.hasCursor("PMD"));
}

TEST_F(SkppTest, CertificateAndProposalTablesAreTransactional) {
    // A failed save can leave the earlier certificate in place only if its changes are rolled
    // back, and that needs a transactional engine.
    for (const char* table : {"SKPP", "SKPP_PEGAWAI", "AUTOMUT"}) {
        // The name is compared in capitals because some servers store table names in lower case.
        const QString engine = conn().scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                             "AND UPPER(TABLE_NAME) = ?t", {{"t", QString(table)}}).toString();
        EXPECT_EQ(engine, "InnoDB") << table;
    }
    // The migration's later column is there too.
    EXPECT_FALSE(conn().query("SHOW COLUMNS FROM SKPP_PEGAWAI LIKE 'JNSSKPP'").isEmpty());
}
