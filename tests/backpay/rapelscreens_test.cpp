/*
 * Drives the back-pay dialogs as a clerk would, finding widgets by object name, and checks the
 * messages, tables and database rows that follow. Each test builds its own environment, whose
 * dialogs object answers questions, file choices and opened screens from a script and records what
 * was shown. Most steps go through button clicks, while the list functions are also called
 * directly. Screens share env.state, so the tests also check what one screen leaves there for the
 * next.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "arrearsenv.h"
#include "backpay/arrears/datebox.h"
#include "backpay/arrears/formkekurangan.h"
#include "backpay/arrears/listdatarapel.h"
#include "backpay/arrears/rapelkolektif.h"
#include "backpay/arrears/rapellist.h"
#include "backpay/older/formcreaterapelberas.h"
#include "backpay/older/rapelberas.h"
#include "backpay/register.h"
#include "backpay/susulan/validasirapel.h"

using namespace arrearstest;

namespace {

QDate m(int y, int mo) { return QDate(y, mo, 1); }

// The assertion returns only from this helper, so with a missing button the failure is recorded
// and the calling test goes on.
void click(QDialog& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}
void type(QDialog& d, const char* name, const QString& text) {
    auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(e, nullptr) << name;
    e->setText(text);
}

// Nine lines on one date: five kinds for employee 1, one line each for 6, 30 and 31, and one with
// an unknown work unit. The counts expected below rest on this set, so a line added here changes
// them.
struct ListEnv : ArrearsEnv {
    QDate date = QDate(2012, 6, 1);
    explicit ListEnv(const QString& name) : ArrearsEnv(name) {
        // The names differ only at the underscore. As a raw LIKE wildcard it would match the X
        // too, so a search for ANI_BUDI tells whether it was escaped.
        addEmployee(conn(), 30, "001", {{"NAMA", "ANI_BUDI"}});
        addEmployee(conn(), 31, "001", {{"NAMA", "ANIXBUDI"}});
        for (int kind : {1, 2, 4, 5, 6}) line(1, kind);
        line(6, 5);  // SKPD 002: not the operator's
        line(30, 5);
        line(31, 5);
        // A line whose work unit is unknown is never listed.
        insert(conn(), "FGAJI", {{"TGLGAJI", date}, {"KDJNSTRANS", 5}, {"NIP", nip(12)}, {"NAMA", "PEGAWAI 12"},
                                 {"KDSATKER", "D0100199999"}});
    }
    // Unit and name are read back from the master so that the line agrees with its employee, who
    // must therefore exist before the call.
    void line(int n, int kind) {
        const QString skpd = conn().scalar("SELECT KDSKPD FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(n)}}).toString();
        const QString nama = conn().scalar("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(n)}}).toString();
        insert(conn(), "FGAJI", {{"TGLGAJI", date}, {"KDJNSTRANS", kind}, {"NIP", nip(n)}, {"NAMA", nama},
                                 {"KDSATKER", satker(skpd)}, {"GAPOK", 1000 * kind}, {"BERSIH", 900 * kind}});
    }
    QList<qint64> kinds(int n) {
        const db::ResultSet rs = conn().query("SELECT KDJNSTRANS FROM FGAJI WHERE NIP = ?n AND TGLGAJI = ?t ORDER BY 1",
                                              {{"n", nip(n)}, {"t", date}});
        QList<qint64> out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.integer(r, "KDJNSTRANS");
        return out;
    }
};

}  // namespace

TEST(RapelList, SearchesAndEscapedNames) {
    ListEnv env("rapel_list_search");
    // Five lines of employee 1 plus those of 30 and 31 make seven. The empty name below matches
    // every name and adds employee 6 of unit 002, giving eight of the nine lines.
    EXPECT_EQ(linesOfWorkUnit(env.conn(), satker("001"), env.date).rowCount(), 7);
    EXPECT_EQ(linesOfName(env.conn(), "", env.date).rowCount(), 8);
    // Outer blanks are dropped and the underscore stands for itself, so ANIXBUDI is not found. The
    // percent sign in the next search is likewise plain text, which no name contains.
    EXPECT_EQ(linesOfName(env.conn(), "  ANI_BUDI ", env.date).rowCount(), 1);
    EXPECT_EQ(linesOfName(env.conn(), "ANI%", env.date).rowCount(), 0);
    // The text is trimmed, each percent sign, underscore and backslash gets a backslash before it,
    // and the result goes between two unescaped percent signs so that it matches anywhere in a
    // name.
    EXPECT_EQ(namePattern(" a%b_c\\ "), QStringLiteral("%a\\%b\\_c\\\\%"));
    EXPECT_EQ(linesOfName(env.conn(), "", env.date.addDays(1)).rowCount(), 0);
}

TEST(RapelList, DeleteTakesOnlyBackPayKindsOfTheUsersEmployees) {
    ListEnv env("rapel_list_delete");
    RowsDeleteOutcome o = deleteBackPayLines(env.state, nip(1), env.date);
    EXPECT_TRUE(o.deleted);
    EXPECT_EQ(o.lines, 4);
    EXPECT_EQ(o.message, QStringLiteral("Data Telah Di Hapus"));
    EXPECT_EQ(env.kinds(1), QList<qint64>({1}));
    o = deleteBackPayLines(env.state, nip(1), env.date);
    EXPECT_FALSE(o.deleted);
    EXPECT_NE(o.message, QStringLiteral("Data Telah Di Hapus"));
    // Employee 6 does have a line of a kind that can be deleted, so the refusal comes from the
    // unit and not from an empty result.
    o = deleteBackPayLines(env.state, nip(6), env.date);
    EXPECT_EQ(o.message, QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI"));
    EXPECT_EQ(env.kinds(6), QList<qint64>({5}));
}

TEST(RapelList, ScreenAsksDeletesAndExports) {
    ListEnv env("rapel_list_screen");
    backpay::listdatarapel screen(env.state);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Display  Rapel Pegawai"));
    type(screen, "tglrencana", "01-06-2012");
    type(screen, "nama", "PEGAWAI 1");
    click(screen, "carinama");
    // PEGAWAI 12 contains the same text, but its line has no known work unit, so only the five
    // lines of employee 1 are listed.
    ASSERT_EQ(screen.list().rowCount(), 5);
    EXPECT_EQ(screen.findChild<QLineEdit*>("jumlah")->text(), QStringLiteral("5"));

    // Declined: nothing goes.
    env.dialogs.answers = {false};
    click(screen, "hapus");
    EXPECT_EQ(env.kinds(1).size(), 5);
    ASSERT_EQ(env.dialogs.texts("question").size(), 1);
    EXPECT_TRUE(env.dialogs.texts("question")[0].contains(nip(1)));
    EXPECT_TRUE(env.dialogs.texts("question")[0].contains("PEGAWAI 1"));
    // A date typed after the search is not the date deleted.
    type(screen, "tglrencana", "02-06-2012");
    env.dialogs.answers = {true};
    // The search was for 1 June while the box now says 2 June. That employee 1 keeps only kind 1
    // shows that the deletion used the date of the search.
    click(screen, "hapus");
    EXPECT_EQ(env.kinds(1), QList<qint64>({1}));
    EXPECT_EQ(env.dialogs.texts("message").value(0), QStringLiteral("Data Telah Di Hapus"));

    // Export: cancelled writes nothing; a file is written as Excel 5 and opened.
    type(screen, "tglrencana", "01-06-2012");
    click(screen, "carinama");
    env.dialogs.files = {""};
    click(screen, "excel");
    EXPECT_EQ(env.dialogs.count("desktop"), 0);
    QTemporaryDir dir;
    // The chosen name has no extension, so the file is looked for with .xls added.
    const QString path = dir.filePath("rapel");
    env.dialogs.files = {path};
    click(screen, "excel");
    ASSERT_TRUE(QFile::exists(path + ".xls"));
    EXPECT_EQ(env.dialogs.count("desktop"), 1);

    // The work-unit search takes the picker's answer.
    env.registry.add("tvwsatker", [](AppState& s, QWidget*) {
        s.MKDSATKER = satker("001");
        s.MNMSATKER = "SEKRETARIAT 001";
    });
    click(screen, "carisatker");
    EXPECT_EQ(screen.list().rowCount(), 3);  // 1 kept its monthly line; 30 and 31
    EXPECT_EQ(screen.findChild<QLabel*>("nmsatker")->text(), QStringLiteral("SEKRETARIAT 001"));
}

TEST(RapelKolektifScreen, PeriodsAndRun) {
    ArrearsEnv env("rapel_kolektif_screen");
    registerBackpayScreens(env.registry);
    // One class serves several mass runs. The variant decides the object name and what the boxes
    // lama and baru hold: tariffs here, table dates in the Gapok variant.
    backpay::RapelKolektif screen(env.state, backpay::MassVariant::Beras);
    EXPECT_EQ(screen.objectName(), QStringLiteral("rapel_berasscx"));
    auto setBox = [&](const char* name, const QDate& d) { setBoxDate(screen.findChild<QLineEdit*>(name), d); };
    setBox("dari", m(2011, 1));
    setBox("sampai", m(2011, 2));
    type(screen, "lama", "0");
    type(screen, "baru", "60000");
    click(screen, "tambah");
    // Messages are not cleared in this test, so the index counts from its start and an extra
    // message anywhere shifts the later checks. A tariff of 0 counts as not filled in.
    EXPECT_EQ(env.dialogs.texts("message").value(0), QStringLiteral("Beras lama / Baru harus di isi"));
    // The tariff typed with a letter O is refused naming its box; with thousands dots it is read.
    type(screen, "lama", "5O.000");
    click(screen, "tambah");
    EXPECT_EQ(env.dialogs.texts("message").value(1), QStringLiteral("BERAS LAMA HARUS DIISI ANGKA"));
    EXPECT_EQ(screen.periods().size(), 0u);
    type(screen, "lama", "50.000");
    click(screen, "tambah");
    ASSERT_EQ(screen.periods().size(), 1u);
    EXPECT_EQ(screen.periods()[0].beraslama, 50000);
    click(screen, "tambah");  // the same period again overlaps
    EXPECT_EQ(env.dialogs.texts("message").value(2), QStringLiteral("PERIODE RAPEL TUMPANG TINDIH"));
    EXPECT_EQ(screen.periods().size(), 1u);

    click(screen, "hitung");
    EXPECT_EQ(env.dialogs.texts("message").value(3), QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI"));
    setBox("tglrencana", rencana());
    click(screen, "hitung");
    EXPECT_TRUE(env.dialogs.texts("message").value(4).startsWith("PROSES RAPEL SELESAI"));
    EXPECT_EQ(env.staged("FGAJI_BARU", 1).rowCount(), 2);
    EXPECT_FALSE(screen.findChild<QLineEdit*>("totalrecord")->text().isEmpty());

    // The posted rows list opens from the rice screen.
    env.dialogs.screens["listdatarapel"] = [](QDialog& d) { return d.result(); };
    // The scripted screen returns the dialog's result without running an event loop, so the click
    // comes back at once; the opening is still recorded under exec.
    click(screen, "hapusrapel");
    EXPECT_EQ(env.dialogs.texts("exec").size(), 1);
}

// A typed date that is no date is refused naming the box and the text, not
// taken as an empty box; an empty box keeps its own message. Nothing is written.
TEST(ArrearsScreens, ImpossibleDatesAreNamedNotTakenAsEmpty) {
    ArrearsEnv env("arrears_impossible_dates");
    registerBackpayScreens(env.registry);
    // One typed text and the single message it must lead to. The screen name picks the branch
    // below that builds and fills the dialog, sheet and rapelberas included; the text then
    // replaces the content of one box.
    struct Case {
        const char* screen;  // "kekurangan", "beras" or "gapok"
        const char* box;
        const char* typed;
        const char* button;
        const char* message;
    };
    const Case cases[] = {
        {"kekurangan", "tglrencana", "31-02-2012", "muat", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"kekurangan", "tglrencana", "31-02-2012", "simpan", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"kekurangan", "tglrencana", "31-02-2012", "perhitungan", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"kekurangan", "tglrencana", "", "muat", "TANGGAL RENCANA BAYAR HARUS DI ISI"},
        {"beras", "tglrencana", "31-02-2012", "hitung", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"beras", "tglrencana", "", "hitung", "TANGGAL RENCANA BAYAR HARUS DIISI"},
        {"gapok", "tglrencana", "31-02-2012", "hitung", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"gapok", "lama", "31-04-2020", "tambah", "TANGGAL TMT TABEL LAMA 31-04-2020 TIDAK VALID"},
        {"gapok", "baru", "31-04-2020", "tambah", "TANGGAL TMT TABEL BARU 31-04-2020 TIDAK VALID"},
        {"gapok", "lama", "", "tambah", "TMT Tabel lama / Baru harus di isi"},
        // The verification sheet: opened from either screen, and its own date box.
        {"kekurangan", "tglrencana", "31-02-2012", "verifikasi", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"beras", "tglrencana", "31-02-2012", "verifikasi", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"gapok", "tglrencana", "30-02-2012", "verifikasi", "TANGGAL RENCANA BAYAR 30-02-2012 TIDAK VALID"},
        {"sheet", "tglrencana", "31-02-2012", "preview", "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"sheet", "tglrencana", "31-02-2012", "namapenuh", "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        // The older rice back pay's period.
        {"rapelberas", "dari", "31-02-2012", "create", "TANGGAL DARI 31-02-2012 TIDAK VALID"},
        {"rapelberas", "sd", "31-04-2012", "create", "TANGGAL S/D 31-04-2012 TIDAK VALID"},
    };
    for (const Case& c : cases) {
        const QString screen = QString::fromLatin1(c.screen);
        std::unique_ptr<QDialog> d;
        // Ownership stays with d. These two point to the same object, are set only for the screens
        // with extra checks below, and are valid just for this pass of the loop.
        backpay::RapelKolektif* mass = nullptr;
        backpay::validasirapel* sheet = nullptr;
        if (screen == "kekurangan") {
            d = std::make_unique<backpay::formkekurangan>(env.state);
            type(*d, "nip", nip(1));
        } else if (screen == "sheet") {
            // The shared state carries the employee and date to the sheet, so both are set before
            // it is built. MTGLBAYAR is erased so that the value checked at the end was set in
            // this case and not left by an earlier one.
            env.state.MNIP = nip(1);
            env.state.MTGLRENCANA = rencana();
            env.state.globals.erase("MTGLBAYAR");
            sheet = new backpay::validasirapel(env.state);
            d.reset(sheet);
            env.registry.add("formsearchnama", [](AppState& s, QWidget*) { s.MNIP = nip(3); });
        } else if (screen == "rapelberas") {
            env.state.MTGLRENCANA = rencana();
            d = std::make_unique<backpay::rapelberas>(env.state);
            type(*d, "dari", "01-01-2012");
            type(*d, "sd", "01-03-2012");
        } else {
            mass = new backpay::RapelKolektif(env.state, screen == "beras" ? backpay::MassVariant::Beras
                                                                           : backpay::MassVariant::Gapok);
            d.reset(mass);
            setBoxDate(d->findChild<QLineEdit*>("dari"), m(2011, 1));
            setBoxDate(d->findChild<QLineEdit*>("sampai"), m(2011, 2));
            // In this variant lama and baru are dates of salary tables; both start valid so that
            // the box under test is judged by itself.
            if (screen == "gapok") {
                type(*d, "lama", "01-01-2010");
                type(*d, "baru", "01-01-2011");
            }
        }
        QLineEdit* e = d->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(e, nullptr) << c.box;
        // Key presses pass through the box's input handling as real typing does, which setText
        // would partly skip. Messages from building the dialog are dropped before the click, so
        // exactly one may remain.
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        env.dialogs.shown.clear();
        click(*d, c.button);
        EXPECT_EQ(env.dialogs.texts("message"), QStringList{QString::fromLatin1(c.message)})
            << c.screen << " " << c.box << " " << c.button;
        if (mass) EXPECT_TRUE(mass->periods().empty()) << c.screen << " " << c.box;
        if (sheet) {
            EXPECT_TRUE(sheet->lastPrint().document.pages.empty()) << "no sheet shown: " << c.button;
            EXPECT_EQ(db::valueDate(env.state.globals["MTGLBAYAR"]), rencana()) << "the date listed stays";
        }
        EXPECT_EQ(env.dialogs.texts("exec").size(), 0) << "no screen opened: " << c.button;
        // Neither count can be negative, so a sum of zero means both tables are empty. The
        // environment is shared, so this also covers the cases before.
        EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU").toLongLong() +
                      env.conn().scalar("SELECT COUNT(*) FROM FGAJI_DETIL_UKP").toLongLong(),
                  0)
            << c.screen << " " << c.button;
    }
}

// The list of posted arrears and the older rice back pay's "Proses" name an
// impossible planned date instead of searching or refusing it as empty.
TEST(ArrearsScreens, ImpossiblePlannedDatesOfTheListAndTheRiceBackPay) {
    ListEnv env("arrears_impossible_planned");
    registerBackpayScreens(env.registry);
    backpay::listdatarapel list(env.state);
    type(list, "tglrencana", "01-06-2012");
    type(list, "nama", "PEGAWAI 1");
    click(list, "carinama");
    ASSERT_EQ(list.list().rowCount(), 5);
    auto* box = list.findChild<QLineEdit*>("tglrencana");
    // June has 30 days. The refused search must leave the five lines of 1 June on the screen.
    box->clear();
    QTest::keyClicks(box, "31-06-2012");
    env.dialogs.shown.clear();
    click(list, "carinama");
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"TANGGAL RENCANA BAYAR 31-06-2012 TIDAK VALID"});
    EXPECT_EQ(list.list().rowCount(), 5) << "the earlier list stays";

    backpay::formcreaterapelberas rice(env.state, nullptr, QDate(2026, 5, 1));
    // Period and kind are chosen first, so that the planned date is what remains to be refused.
    rice.findChild<QComboBox*>("daribulan")->setCurrentIndex(0);
    rice.findChild<QComboBox*>("sdbulan")->setCurrentIndex(2);
    rice.findChild<QComboBox*>("daritahun")->setCurrentText("2012");
    rice.findChild<QComboBox*>("sdtahun")->setCurrentText("2012");
    rice.chooseKind(0);
    for (const auto& [typed, message] : std::vector<std::pair<QString, QString>>{
             {"31-02-2012", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"}, {"", "TANGGAL RENCANA BAYAR HARUS DIISI"}}) {
        auto* r = rice.findChild<QLineEdit*>("tglrencana");
        r->clear();
        QTest::keyClicks(r, typed);
        env.dialogs.shown.clear();
        rice.proses();
        EXPECT_EQ(env.dialogs.texts("message"), QStringList{message}) << typed.toStdString();
        EXPECT_EQ(env.dialogs.count("exec"), 0) << "rapelberas not opened";
    }
}

// The verification sheet opened from the mass rice screen after one opened
// from the arrears screen: it prints the birth date of the employee it lists,
// not the one the arrears screen left behind.
TEST(RapelKolektifScreen, VerificationSheetPrintsTheListedEmployeesBirthDate) {
    ArrearsEnv env("rapel_kolektif_lahir");
    registerBackpayScreens(env.registry);
    env.state.folders.installation = test::installationDir();
    // 1961 marks employee 1, and 1975, set later, the employee the mass run lists, so the printed
    // year tells whose date was used.
    env.setMaster(1, "TGLLHR", QDate(1961, 2, 3));
    env.dialogs.screens["validasirapel"] = [](QDialog& d) { return d.result(); };
    {
        // The block ends the arrears screen before the mass screen is built, so what carries over
        // can only come through the environment.
        backpay::formkekurangan arrears(env.state);
        arrears.box("nip")->setText(nip(1));
        setBoxDate(arrears.box("tglrencana"), rencana());
        click(arrears, "muat");
        ASSERT_EQ(arrears.box("nama")->text(), QStringLiteral("PEGAWAI 1"));
        click(arrears, "verifikasi");
    }

    backpay::RapelKolektif screen(env.state, backpay::MassVariant::Beras);
    setBoxDate(screen.findChild<QLineEdit*>("dari"), m(2011, 1));
    setBoxDate(screen.findChild<QLineEdit*>("sampai"), m(2011, 2));
    type(screen, "lama", "50.000");
    type(screen, "baru", "60.000");
    click(screen, "tambah");
    setBoxDate(screen.findChild<QLineEdit*>("tglrencana"), rencana());
    click(screen, "hitung");
    ASSERT_TRUE(env.dialogs.texts("message").last().startsWith("PROSES RAPEL SELESAI"));
    // The run leaves an employee number in the shared state. If it were employee 1, both birth
    // dates would belong to one person and the check would prove nothing.
    const QString listed = env.state.MNIP;
    ASSERT_NE(listed, nip(1));
    // The last two digits of the number serve as the employee index. The date is written after the
    // run, so a sheet that prints it cannot have it from what the run stored.
    env.setMaster(listed.right(2).toInt(), "TGLLHR", QDate(1975, 6, 7));

    QStringList printed, names;
    // Replaces the earlier script for this screen. It prints during the call and keeps only copies
    // of the texts, as the dialog may be gone afterwards. Fatal assertions need a void function,
    // so EXPECT is used here.
    env.dialogs.screens["validasirapel"] = [&](QDialog& d) {
        auto& sheet = static_cast<backpay::validasirapel&>(d);
        sheet.preview();
        EXPECT_TRUE(sheet.lastPrint().ok) << sheet.lastPrint().error.toStdString();
        printed = sheet.lastPrint().document.texts("lahir");
        names = sheet.lastPrint().document.pages.empty() ? QStringList() : sheet.lastPrint().document.pages[0].allTexts();
        return d.result();
    };
    click(screen, "verifikasi");
    // Guards the index access that follows. Only the year is compared, which leaves the sheet's
    // date format open.
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_TRUE(printed[0].contains("1975")) << printed[0].toStdString();
    EXPECT_FALSE(printed[0].contains("1961")) << printed[0].toStdString();
    EXPECT_TRUE(names.join(' ').contains(listed)) << names.join('|').toStdString();
}
