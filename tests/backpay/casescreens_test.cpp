/*
 * Drives the arrears dialogs as a user would: boxes are filled, buttons are clicked by object
 * name, and the result is read from the boxes, the recorded messages and the tables. The detail
 * screen takes its employee and planned payment date from the shared AppState, so both are set
 * before it is built. Its lines are staged by "hitung"; the case screen totals them, saves the
 * case, and the posting then yields the same amounts. The calculator compares an old and a new
 * month. Pickers are replaced by small functions in the registry that answer through AppState.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "arrearsenv.h"
#include "backpay/arrears/datebox.h"
#include "backpay/arrears/detilkekurangan.h"
#include "backpay/arrears/formkekurangan.h"
#include "backpay/arrears/formkekurangangaji.h"
#include "backpay/register.h"

using namespace arrearstest;

namespace {

// A period is given by the first days of its first and last month; the same value twice is a
// period of one month.
QDate m(int y, int mo) { return QDate(y, mo, 1); }

// The assertion returns from this helper alone: a missing button is reported by name and the
// calling test goes on.
void click(QDialog& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}
// The name has to be the object name of an existing line edit, since findChild gives null for any
// other and the callers use the result at once.
QLineEdit* edit(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(QString::fromLatin1(name)); }
void check(QDialog& d, const char* name) { d.findChild<QRadioButton*>(QString::fromLatin1(name))->setChecked(true); }

// Types one line into the detail screen and saves it.
void typeLine(QDialog& d, const char* side, int number, QDate dari, QDate sampai, int64_t gapok) {
    check(d, side);
    // The list begins with number 1 at index 0, so number 2 is index 1. Boxes not filled here,
    // such as the allowances and the number of months, keep what the screen holds.
    d.findChild<QComboBox*>("nomorurut")->setCurrentIndex(number - 1);
    setBoxDate(edit(d, "dari"), dari);
    setBoxDate(edit(d, "sampai"), sampai);
    edit(d, "gapok")->setText(QString::number(gapok));
    edit(d, "prsn")->setText("100");
    edit(d, "kdhitung")->setText("1");
    click(d, "tambah");
}

}  // namespace

TEST(DetailScreen, LinesThroughTheScreen) {
    ArrearsEnv env("detail_screen");
    env.state.MNIP = nip(1);
    env.state.globals["MTGLBAYAR"] = rencana();
    {
        // An employee that does not exist still gives a usable screen object, which reports the
        // fact through employeeFound. The block destroys that screen before the real one is built.
        env.state.MNIP = "199999999999999999";
        backpay::detilkekurangan none(env.state);
        EXPECT_FALSE(none.employeeFound());
        env.state.MNIP = nip(1);
    }
    // The rank table is given known rows before the screen is built, because the rank list is
    // checked straight after construction.
    env.conn().exec("DELETE FROM PANGKAT_TBL WHERE KDPANGKAT IN ('1A', '2B', '3A', '4A')");
    env.conn().exec("INSERT INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT) VALUES ('1A', 'JURU MUDA'), ('2B', 'PENGATUR MUDA TK.I'), "
                    "('3A', 'PENATA MUDA'), ('4A', 'PEMBINA')");
    backpay::detilkekurangan screen(env.state);
    ASSERT_TRUE(screen.employeeFound());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Detil Perhitungan Kekurangan"));
    EXPECT_EQ(screen.box("status")->text(), QStringLiteral("4"));
    // The rank list stands on the employee's rank, so it opens there.
    auto* rank = screen.findChild<QComboBox*>("pangkat");
    const QString stored = env.conn().scalar("SELECT KDPANGKAT FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(1)}}).toString().trimmed();
    // An untouched list stands at index 0, so a rank at index 1 or later is needed for the next
    // check to prove that the screen selected it.
    ASSERT_GE(rank->findText(stored), 1) << stored.toStdString();  // not the list's first rank
    EXPECT_EQ(rank->currentIndex(), rank->findText(stored));

    // No side chosen: refused with its message, nothing stored.
    setBoxDate(screen.box("dari"), m(2011, 1));
    click(screen, "tambah");
    EXPECT_EQ(env.dialogs.texts("message").value(0), QStringLiteral("YANG DITERIMA ATAU YANG SEHARUSNYA HARUS DI ISI"));
    EXPECT_EQ(screen.lines().size(), 0u);

    typeLine(screen, "diterima", 2, m(2011, 1), m(2011, 3), 2400000);
    typeLine(screen, "seharusnya", 2, m(2011, 1), m(2011, 3), 2500000);
    typeLine(screen, "seharusnya", 3, m(2011, 5), m(2011, 5), 2500000);
    ASSERT_EQ(screen.lines().size(), 3u);
    EXPECT_EQ(screen.grid()->rowCount(), 3);
    // typeLine leaves this box alone, so the 1 comes from the screen: the last period typed is May
    // to May, while number 2 covered three months.
    EXPECT_EQ(screen.box("bulan")->text(), QStringLiteral("1"));

    // A click on the received line of 02 sets the number list and the side.
    screen.numbers()->setCurrentIndex(0);
    screen.selectLine(0);
    EXPECT_EQ(screen.numbers()->currentIndex(), 1);
    EXPECT_TRUE(screen.findChild<QRadioButton*>("diterima")->isChecked());
    EXPECT_EQ(screen.box("gapok")->text(), QStringLiteral("2400000"));

    // " Hapus" asks; declining keeps both lines of the number.
    env.dialogs.answers = {false};
    click(screen, "hapus");
    EXPECT_EQ(screen.lines().size(), 3u);
    // Row 2 is the single line of number 3. Selecting it points the number list at 3, and the
    // confirmed deletion then leaves the two lines of number 2.
    screen.selectLine(2);
    env.dialogs.answers = {true};
    click(screen, "hapus");
    ASSERT_EQ(screen.lines().size(), 2u);
    EXPECT_EQ(screen.lines()[0].norut, 2);

    // Status picker: 3 gives 80 %, 23 leaves the percentage.
    env.registry.add("vwstapeg", [](AppState& s, QWidget*) { s.globals["MKDSTAPEG"] = s.globals["PICK"]; });
    // The order matters. Code 23 comes right after 3, so the 80 still shown proves that it left
    // the percentage alone, and 4 then shows that the box can change again.
    for (const auto& [code, prsn] : std::vector<std::pair<int, const char*>>{{3, "80"}, {23, "80"}, {4, "100"}}) {
        env.state.globals["PICK"] = code;
        click(screen, "caristatus");
        EXPECT_EQ(screen.box("prsn")->text(), QString::fromLatin1(prsn)) << code;
    }
    // An allowance picker hands its code and amount back.
    env.registry.add("vwjabatan", [](AppState& s, QWidget*) {
        // The code is passed as text, so its leading zeros survive into the box; the amount
        // arrives as a number.
        s.MKODE = "00123";
        s.MJUMLAH = 350000;
    });
    click(screen, "vwjabatan");
    EXPECT_EQ(screen.box("kdfungsi")->text(), QStringLiteral("00123"));
    EXPECT_EQ(screen.box("tjfungsi")->text(), QStringLiteral("350000"));

    click(screen, "hitung");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // What remains is number 2 with both sides, January to March, hence three rows in each table.
    // The deleted number 3 would have added a fourth to FGAJI_BARU.
    EXPECT_EQ(env.staged("FGAJI_LAMA", 1).rowCount(), 3);
    EXPECT_EQ(env.staged("FGAJI_BARU", 1).rowCount(), 3);
}

TEST(DetailScreen, TypedAmountsAreReadTheIndonesianWayOrRefusedNamingTheBox) {
    ArrearsEnv env("detail_amounts");
    env.state.MNIP = nip(1);
    env.state.globals["MTGLBAYAR"] = rencana();
    backpay::detilkekurangan screen(env.state);
    ASSERT_TRUE(screen.employeeFound());
    struct Case { const char* box; const char* typed; std::optional<int64_t> stored; const char* message; };
    // A point separates thousands and a comma the decimals. 1.250.000,00 is read as 1,250,000
    // because its decimals are zero, while 15.000,50 is refused for its half rupiah. 1.50.000 is
    // refused for a group of two digits, and an empty allowance counts as 0. An empty stored value
    // marks a case that must be refused.
    const Case cases[] = {
        {"tjfungsi", "150.000", 150000, nullptr},
        {"tjeselon", "1.250.000,00", 1250000, nullptr},
        {"gapok", "2.500.000", 2500000, nullptr},
        {"tjtkd", "", 0, nullptr},
        {"tjfungsi", "12abc", std::nullopt, "TUNJ.FUNGSI HARUS DIISI ANGKA"},
        {"tjkhusus", "15.000,50", std::nullopt, "TJ.FUNGS KHUSUS HARUS DALAM RUPIAH PENUH"},
        {"tjterpencil", "1.50.000", std::nullopt, "TERPENCIL HARUS DIISI ANGKA"},
        // The whole formatted amount fits the box: its decimals are read, not cut off.
        {"gapok", "1.500.000,00", 1500000, nullptr},
        {"tjfungsi", "2.500.000,50", std::nullopt, "TUNJ.FUNGSI HARUS DALAM RUPIAH PENUH"},
        {"gapok", "2500000x", std::nullopt, "GAJI POKOK HARUS DIISI ANGKA"},
    };
    // The ten cases use the numbers 1 to 10 in turn. A repeated number would replace its line
    // instead of adding one, and the check on before + 1 would fail.
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        const size_t before = screen.lines().size();
        // A refused text stays in its box, so without this the "12abc" of one case would also
        // refuse the cases after it.
        for (const char* b : {"tjfungsi", "tjeselon", "tjkhusus", "tjtkd", "tjterpencil"}) screen.box(b)->clear();
        check(screen, "seharusnya");
        screen.numbers()->setCurrentIndex(number - 1);
        setBoxDate(screen.box("dari"), m(2011, 1));
        setBoxDate(screen.box("sampai"), m(2011, 1));
        // The ordinary values go in before the box under test, which may itself be the base salary
        // and then has to overwrite them.
        screen.box("gapok")->setText("2400000");
        screen.box("prsn")->setText("100");
        screen.box("kdhitung")->setText("1");
        screen.box(c.box)->setText(c.typed);
        click(screen, "tambah");
        if (c.stored) {
            ASSERT_EQ(screen.lines().size(), before + 1) << c.typed << " " << env.dialogs.texts("message").join("|").toStdString();
            const backpay::DetailLine& l = screen.lines().back();
            // Holds just the boxes that have an accepted case. A new accepted case for another box
            // needs an entry here, otherwise at() throws.
            const std::map<std::string, int64_t> got = {{"tjfungsi", l.tjfungsi}, {"tjeselon", l.tjeselon}, {"gapok", l.gapok}, {"tjtkd", l.tjtkd}};
            EXPECT_EQ(got.at(c.box), *c.stored) << c.typed;
        } else {
            EXPECT_EQ(screen.lines().size(), before) << c.typed;
            // Messages pile up over the cases, so the last one is compared.
            EXPECT_EQ(env.dialogs.texts("message").last(), c.message) << c.typed;
            EXPECT_EQ(screen.box(c.box)->text(), c.typed) << "the typed text stays";
        }
    }
    // A cancelled allowance picker leaves the typed amount as it is.
    env.registry.add("vwjabatan", [](AppState&, QWidget*) {});
    // Typed with its point on purpose: if the screen read the amount and wrote it back, the box
    // would show other text.
    screen.box("tjfungsi")->setText("150.000");
    click(screen, "vwjabatan");
    EXPECT_EQ(screen.box("tjfungsi")->text(), QStringLiteral("150.000"));
}

TEST(CaseScreen, CaseFromLinesToPosting) {
    ArrearsEnv env("case_screen");
    // The case screen opens the detail screen by its registered name, so the registration has to
    // precede the clicks.
    registerBackpayScreens(env.registry);
    // Plays the user inside the detail screen while the case screen waits for it: one number with
    // both sides over three months, then "hitung", whose result is handed back as the outcome of
    // the dialog.
    env.dialogs.screens["detilkekurangan"] = [](QDialog& d) {
        typeLine(d, "diterima", 1, m(2011, 1), m(2011, 3), 2400000);
        typeLine(d, "seharusnya", 1, m(2011, 1), m(2011, 3), 2500000);
        click(d, "hitung");
        return d.result();
    };
    backpay::formkekurangan screen(env.state);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Perhitungan Kekurangan Gaji Pegawai"));

    // Each bad input gets its message.
    click(screen, "browse");
    EXPECT_EQ(env.dialogs.texts("message").value(0), QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI DULU"));
    screen.box("nip")->setText(nip(1));
    click(screen, "muat");
    // The missing date is reported, yet the employee is loaded, as the name shows. Messages are
    // picked by position here, so an extra one earlier in the test would shift these checks.
    EXPECT_EQ(env.dialogs.texts("message").value(1), QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI"));
    EXPECT_EQ(screen.box("nama")->text(), QStringLiteral("PEGAWAI 1"));

    setBoxDate(screen.box("tglrencana"), rencana());
    click(screen, "muat");
    click(screen, "perhitungan");
    // Column 0 is the received total, 1 the due total and 2 the difference: 7,500,000 - 7,200,000
    // = 300,000 over the three months.
    EXPECT_EQ(screen.amount("GAPOK", 0), 3 * 2400000);
    EXPECT_EQ(screen.amount("GAPOK", 1), 3 * 2500000);
    EXPECT_EQ(screen.amount("GAPOK", 2), 300000);
    EXPECT_EQ(screen.box("jmlbulan")->text(), QStringLiteral("3"));
    EXPECT_EQ(screen.kinds()->currentIndex(), 0);

    click(screen, "simpan");
    EXPECT_EQ(env.dialogs.texts("message").last(), QStringLiteral("data telah disimpan"));
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP WHERE NIP = ?n", {{"n", nip(1)}}), 1);
    // The posting comes after the save and uses the same planned date. The line it produces must
    // carry the difference shown on the screen, not the full due amount.
    env.post(4);
    const db::ResultSet l = env.line(1, 4, rencana());
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.money(0, "GAPOK"), screen.amount("GAPOK", 2));
    EXPECT_EQ(l.money(0, "BERSIH"), screen.amount("BERSIH", 2));

    // An unknown NIP clears the figures.
    screen.box("nip")->setText("199999999999999999");
    click(screen, "muat");
    EXPECT_EQ(env.dialogs.texts("message").last(), QStringLiteral("DATA TIDAK ADA"));
    // Column 1 held 7,500,000 a moment ago. The figures of the previous employee must not remain
    // under a NIP that was not found.
    EXPECT_EQ(screen.amount("GAPOK", 1), 0);
    EXPECT_TRUE(screen.box("dari")->text().isEmpty());
    // Saving then refuses with the kind message and writes nothing.
    click(screen, "simpan");
    EXPECT_EQ(env.dialogs.texts("message").last(), QStringLiteral("JENIS KEKURANGAN GAJI HARUS DIPILIH"));
    // Counted over all employees: the one row is the case saved earlier.
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP"), 1);
}

TEST(CalculatorScreen, OldAndNewMonths) {
    ArrearsEnv env("calculator_screen");
    backpay::formkekurangangaji screen(env.state);
    EXPECT_FALSE(screen.findChild<QPushButton*>("simpan")->isEnabled());
    EXPECT_TRUE(screen.box("tjfungsi")->isReadOnly());
    screen.box("nip")->setText("199999999999999999");
    click(screen, "muat");
    EXPECT_EQ(env.dialogs.texts("message").value(0), QStringLiteral("DATA TIDAK ADA"));

    screen.box("nip")->setText(nip(9));  // no tax number
    click(screen, "muat");
    // Loading puts the employee's tax number into the shared engine variables, where the
    // computation works. An employee without one must leave it empty.
    EXPECT_EQ(env.state.engine.MNPWP, QString());
    setBoxDate(screen.box("dari"), m(2011, 1));
    screen.box("bulan")->setText("3");
    // "Data Baru" before any old computation: the difference is the new month.
    check(screen, "databaru");
    click(screen, "hitung");
    // Column 1 is the new month, 2 the difference from the old month and 3 that difference times
    // the number of months. With no old month the difference is 900,000 - 0, and three months give
    // 2,700,000.
    EXPECT_EQ(screen.value(0, 1), 900000);
    EXPECT_EQ(screen.value(0, 2), 900000);
    EXPECT_EQ(screen.value(0, 3), 2700000);
    EXPECT_EQ(screen.value(16, 1), env.state.engine.MPPAJAK);

    // The radio button decides which month the next "hitung" fills. The old month with rank 1A is
    // computed first, and its figures have to survive the second click for the difference to be
    // taken.
    check(screen, "datalama");
    screen.findChild<QComboBox*>("pangkat")->setCurrentText("1A");
    click(screen, "hitung");
    check(screen, "databaru");
    screen.findChild<QComboBox*>("pangkat")->setCurrentText("2B");
    screen.box("masker")->setText("5");
    check(screen, "natura");
    click(screen, "hitung");
    EXPECT_EQ(screen.value(0, 2), 900000);  // 1,800,000 - 900,000
    EXPECT_EQ(screen.value(0, 3), 2700000);
    EXPECT_EQ(screen.value(18, 1), env.state.engine.MTJBERAS);  // rice in kind is deducted again
    // Without this the comparison above would also hold for an employee with no rice allowance, as
    // 0 against 0.
    EXPECT_GT(env.state.engine.MTJBERAS, 0);
}

TEST(CalculatorScreen, APercentageWithDecimalsIsShownAndComputed) {
    ArrearsEnv env("calculator_percent");
    // Written to the master before the employee is loaded, since "muat" fills the percentage box
    // from there.
    env.setMaster(9, "PRSNGAPOK", "87.50");
    backpay::formkekurangangaji screen(env.state);
    screen.box("nip")->setText(nip(9));
    click(screen, "muat");
    EXPECT_EQ(screen.box("prsn")->text(), QStringLiteral("87,50"));
    setBoxDate(screen.box("dari"), m(2011, 1));
    screen.box("bulan")->setText("1");
    check(screen, "databaru");
    click(screen, "hitung");
    EXPECT_EQ(screen.value(0, 1), 787500);  // 87.50 % of 900,000
    // More decimals than a percentage holds: refused by name, nothing computed again.
    screen.box("prsn")->setText("92,255");
    // 92,255 has three decimals. The refusal leaves the earlier 787,500 standing, and the valid
    // 100 typed afterwards is computed as usual, so a refusal does not block the screen.
    click(screen, "hitung");
    EXPECT_TRUE(env.dialogs.texts("message").last().startsWith("(%) ")) << env.dialogs.texts("message").last().toStdString();
    EXPECT_EQ(screen.value(0, 1), 787500);
    screen.box("prsn")->setText("100");
    click(screen, "hitung");
    EXPECT_EQ(screen.value(0, 1), 900000);
}

// The percentage of a detail line keeps its two decimals: typed 87,50 it is
// stored as 87.50, the line's base salary is computed from it exactly (cut to
// whole rupiah) and the line shows it again; more decimals or above 100 are
// refused naming the box, nothing stored.
TEST(DetailScreen, APercentageWithDecimalsIsStoredAndComputedExactly) {
    ArrearsEnv env("detail_percent");
    env.setMaster(9, "PRSNGAPOK", "87.50");
    env.state.MNIP = nip(9);
    env.state.globals["MTGLBAYAR"] = rencana();
    // Reads the stored percentage straight from the table as text, which shows its two decimals.
    // While the employee has no line, the text is empty.
    const auto stored = [&] {
        return env.conn().scalar("SELECT PRSNGAPOK FROM DETIL_KEKURANGAN WHERE NIP = ?n", {{"n", nip(9)}}).toString();
    };
    {
        backpay::detilkekurangan screen(env.state);
        ASSERT_TRUE(screen.employeeFound());
        EXPECT_EQ(screen.box("prsn")->text(), QStringLiteral("87,50"));
        struct Case {
            const char* typed;
            const char* stored;   // nullptr: refused
            const char* message;
        };
        // The refused cases must stand before the accepted ones: their check wants the table still
        // empty, and from 92.5 on there is a stored line. A point is accepted as decimal mark here
        // as well as a comma, and both end as two decimals.
        for (const Case& c : {Case{"87,505", nullptr, "(%) TERLALU BANYAK ANGKA DESIMAL"},
                              Case{"100,01", nullptr, "(%) HARUS ANTARA 0 DAN 100"},
                              Case{"175", nullptr, "(%) HARUS ANTARA 0 DAN 100"},
                              Case{"8x", nullptr, "(%) HARUS DIISI ANGKA"},
                              Case{"92.5", "92.50", nullptr},
                              Case{"87,50", "87.50", nullptr}}) {
            check(screen, "seharusnya");
            // The same number and side each time, so 87,50 replaces the stored 92.50 and a single
            // line is left after the loop.
            screen.numbers()->setCurrentIndex(0);
            setBoxDate(screen.box("dari"), m(2011, 1));
            setBoxDate(screen.box("sampai"), m(2011, 1));
            screen.findChild<QComboBox*>("istri")->setCurrentIndex(1);
            screen.findChild<QComboBox*>("anak")->setCurrentIndex(0);
            screen.box("gapok")->setText("2662500");
            screen.box("kdhitung")->setText("1");
            QLineEdit* e = screen.box("prsn");
            e->clear();
            // Sent key by key, so the box's own input limits apply as they do for a user; setText
            // would pass by a validator.
            QTest::keyClicks(e, QString::fromLatin1(c.typed));
            // Emptied just before the click, so the list compared below holds the messages of this
            // case alone.
            env.dialogs.shown.clear();
            click(screen, "tambah");
            if (c.stored) {
                EXPECT_TRUE(env.dialogs.texts("message").isEmpty()) << c.typed;
                EXPECT_EQ(stored(), QString::fromLatin1(c.stored)) << c.typed;
            } else {
                EXPECT_EQ(env.dialogs.texts("message"), QStringList{QString::fromLatin1(c.message)}) << c.typed;
                EXPECT_TRUE(stored().isEmpty()) << c.typed;
                EXPECT_EQ(e->text(), QString::fromLatin1(c.typed)) << "the typed text stays";
            }
        }
        ASSERT_EQ(screen.lines().size(), 1u);
        // The expected value is built from the integer 8750, so no binary fraction enters the
        // comparison.
        EXPECT_EQ(screen.lines().back().prsngapok, Decimal::fromInt(8750) / 100);
        click(screen, "hitung");
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    // 2,662,500 x 87.50 % = 2,329,687.5, cut to 2,329,687; the spouse's
    // allowance is taken from that.
    const db::ResultSet due = env.staged("FGAJI_BARU", 9);
    ASSERT_EQ(due.rowCount(), 1);
    EXPECT_EQ(due.money(0, "GAPOK"), 2329687);
    // The rate is looked up from the latest parameter row in force on 1 January 2011, the month of
    // the line, so the test does not carry a rate of its own.
    EXPECT_EQ(due.money(0, "TJISTRI"),
              env.conn().scalar("SELECT TRUNCATE(2329687 * TISTRI, 0) FROM TPARAM_TBL WHERE TMTBERLAKU <= '2011-01-01' "
                                "ORDER BY TMTBERLAKU DESC LIMIT 1").toLongLong());
    // Opened again, the line shows its percentage as typed.
    backpay::detilkekurangan again(env.state);
    ASSERT_EQ(again.grid()->rowCount(), 1);
    EXPECT_EQ(again.grid()->item(0, 9)->text(), QStringLiteral("87,50"));
    // The employee's own percentage is 87.50 too, so the box may show it already. Setting 100
    // first makes sure that the value seen after selectLine comes from the line.
    again.box("prsn")->setText("100");
    again.selectLine(0);
    EXPECT_EQ(again.box("prsn")->text(), QStringLiteral("87,50"));
}

// The whole-number boxes and the percentage of a detail line, typed through
// the boxes: read as typed or refused naming the box, nothing stored.
TEST(DetailScreen, TypedNumbersReadOrRefusedNamingTheBox) {
    ArrearsEnv env("detail_whole");
    env.state.MNIP = nip(1);
    env.state.globals["MTGLBAYAR"] = rencana();
    backpay::detilkekurangan screen(env.state);
    ASSERT_TRUE(screen.employeeFound());
    struct Case {
        const char* box;
        const char* typed;
        std::optional<int> stored;
        const char* message;
    };
    // The refused texts include a capital letter O in place of a zero and a small letter l in
    // place of a one. The months box is kept as typed: 3 is stored although the period is January
    // to January. An empty allowance code counts as 0.
    const Case cases[] = {
        {"masker", "12", 12, nullptr},
        {"masker", "1O", std::nullopt, "MASA KERJA HARUS DIISI ANGKA"},
        {"kdhitung", "4", 4, nullptr},
        {"kdhitung", "1O", std::nullopt, "KODE HITUNG HARUS DIISI ANGKA"},
        {"bulan", "3", 3, nullptr},
        {"bulan", "3,5", std::nullopt, "BULAN HARUS DIISI ANGKA"},
        {"kdtkd", "", 0, nullptr},
        {"kdtkd", "2x", std::nullopt, "KODE T K D HARUS DIISI ANGKA"},
        {"kdterpencil", "l2", std::nullopt, "KODE TERPENCIL HARUS DIISI ANGKA"},
        {"prsn", "80", 80, nullptr},
        {"prsn", "100", 100, nullptr},
        {"prsn", "101", std::nullopt, "(%) HARUS ANTARA 0 DAN 100"},
        {"prsn", "800", std::nullopt, "(%) HARUS ANTARA 0 DAN 100"},
        {"prsn", "1.500.000", std::nullopt, "(%) HARUS DIISI ANGKA"},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Runs through 1 to 10 and starts over: after number 10 comes 10 % 10 + 1 = 1. There are
        // more cases than numbers in the list.
        number = number % 10 + 1;
        // Emptying the table first makes the count after each case exactly 0 or 1, and lets a
        // number be used again without meeting its earlier line.
        env.conn().exec("DELETE FROM DETIL_KEKURANGAN");
        check(screen, "seharusnya");
        screen.numbers()->setCurrentIndex(number - 1);
        setBoxDate(screen.box("dari"), m(2011, 1));
        setBoxDate(screen.box("sampai"), m(2011, 1));
        // Every box that a case may spoil is reset, since a refused text would otherwise stay and
        // refuse the next case under the wrong name.
        const std::pair<const char*, const char*> standard[] = {
            {"gapok", "2400000"}, {"prsn", "100"}, {"kdhitung", "1"}, {"masker", "10"},
            {"bulan", "1"},       {"kdtkd", "2"},  {"kdterpencil", "0"}};
        for (const auto& [b, t] : standard) screen.box(b)->setText(QString::fromLatin1(t));
        QLineEdit* e = screen.box(c.box);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        // Compared with what the box took, not with the typed string, because a narrow box may
        // drop the last characters.
        const QString shown = e->text();  // as far as the box's width takes it
        env.dialogs.shown.clear();
        click(screen, "tambah");
        const int64_t stored = env.conn().scalar("SELECT COUNT(*) FROM DETIL_KEKURANGAN").toLongLong();
        if (c.stored) {
            ASSERT_EQ(stored, 1) << c.box << " " << c.typed << " "
                                                 << env.dialogs.texts("message").join("|").toStdString();
            const backpay::DetailLine& l = screen.lines().back();
            // The percentage is cut to a whole number to fit the map; the accepted percentages in
            // this table have no decimals to lose.
            const std::map<std::string, int> got = {{"masker", l.masker}, {"kdhitung", l.kdhitung},
                                                    {"bulan", l.jmlbulan}, {"kdtkd", l.kdtkd},
                                                    {"kdterpencil", l.kdterpencil},
                                                    {"prsn", static_cast<int>(l.prsngapok.truncated())}};
            EXPECT_EQ(got.at(c.box), *c.stored) << c.box << " " << c.typed;
        } else {
            EXPECT_EQ(stored, 0) << c.box << " " << c.typed;
            EXPECT_EQ(env.dialogs.texts("message"), QStringList{QString::fromLatin1(c.message)}) << c.typed;
            EXPECT_EQ(e->text(), shown) << "the typed text stays";
        }
    }
    // A cancelled base-salary picker leaves what was typed, letters and decimals included.
    env.registry.add("vwgajipokok", [](AppState&, QWidget*) {});
    const std::pair<const char*, const char*> cancelled[] = {{"masker", "1O"}, {"gapok", "1.500.000,50"}};
    for (const auto& [name, typed] : cancelled) {
        screen.box("masker")->setText("10");
        screen.box("gapok")->setText("2400000");
        QLineEdit* e = screen.box(name);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(typed));
        click(screen, "gajipokok");
        // Each round spoils one box, and the other must still hold its ordinary value. The name is
        // compared as a std::string, because two char pointers would be compared by address.
        EXPECT_EQ(screen.box("masker")->text(), name == std::string("masker") ? QStringLiteral("1O") : QStringLiteral("10"));
        EXPECT_EQ(screen.box("gapok")->text(),
                  name == std::string("gapok") ? QStringLiteral("1.500.000,50") : QStringLiteral("2400000"));
    }
}

// A cancelled status picker leaves the status and the typed percentage as they are.
TEST(DetailScreen, CancelledStatusPickerLeavesTheBoxes) {
    ArrearsEnv env("detail_status_cancel");
    env.state.MNIP = nip(1);
    env.state.globals["MTGLBAYAR"] = rencana();
    backpay::detilkekurangan screen(env.state);
    ASSERT_TRUE(screen.employeeFound());
    env.registry.add("vwstapeg", [](AppState& s, QWidget*) {
        // An invalid PICK plays the cancelled picker: the function returns without setting
        // MKDSTAPEG.
        if (s.globals["PICK"].isValid()) s.globals["MKDSTAPEG"] = s.globals["PICK"];
    });
    // 90 is the result of neither rule: status 4 would write 100 and status 3 would write 80. If
    // the rule ran after a cancel, the box would change in both rounds.
    for (const char* shown : {"4", "3"}) {
        screen.box("status")->setText(QString::fromLatin1(shown));
        screen.box("prsn")->setText("90");
        env.state.globals["PICK"] = QVariant();  // cancelled
        click(screen, "caristatus");
        EXPECT_EQ(screen.box("status")->text(), QString::fromLatin1(shown));
        EXPECT_EQ(screen.box("prsn")->text(), QStringLiteral("90")) << shown;
    }
    // Choosing the status shown again still applies its rule.
    env.state.globals["PICK"] = 3;
    // The box already shows 3 from the last round, so the screen cannot decide by comparing the
    // old and new status: a choice of the same code must still replace the typed 90 with 80.
    click(screen, "caristatus");
    EXPECT_EQ(screen.box("prsn")->text(), QStringLiteral("80"));
}

// The calculator's typed numbers: letters, decimals in a count and a
// percentage over 100 are refused naming the box; nothing is computed again.
TEST(CalculatorScreen, TypedNumbersReadOrRefusedNamingTheBox) {
    ArrearsEnv env("calculator_typed");
    backpay::formkekurangangaji screen(env.state);
    screen.box("nip")->setText(nip(9));
    click(screen, "muat");
    setBoxDate(screen.box("dari"), m(2011, 1));
    check(screen, "databaru");
    struct Case {
        const char* box;
        const char* typed;
        std::optional<int64_t> rapel;  // RAPEL of the base salary
        const char* message;
    };
    // The amounts are the base salary difference over three months. No old month is computed, so
    // it is the full new month: 3 x 900,000 = 2,700,000, and at 87.50 % 3 x 787,500 = 2,362,500.
    // An empty rapel marks a refusal.
    const Case cases[] = {
        {"bulan", "3", 2700000, nullptr},
        {"bulan", "1O", std::nullopt, "BULAN HARUS DIISI ANGKA"},
        {"masker", "1O", std::nullopt, "MASA KERJA HARUS DIISI ANGKA"},
        {"kdhitung", "1O", std::nullopt, "KODE HITUNG HARUS DIISI ANGKA"},
        {"kdtkd", "", 2700000, nullptr},
        {"kdtkd", "2x", std::nullopt, "KODE T K D HARUS DIISI ANGKA"},
        {"prsn", "87,50", 3 * 787500, nullptr},
        {"prsn", "100,50", std::nullopt, "(%) HARUS ANTARA 0 DAN 100"},
    };
    for (const Case& c : cases) {
        const std::pair<const char*, const char*> standard[] = {{"bulan", "3"}, {"prsn", "100"}};
        for (const auto& [b, t] : standard) screen.box(b)->setText(QString::fromLatin1(t));
        // The years of service are restored from the master in every round, since the refused "1O"
        // would otherwise stay in the box.
        screen.box("masker")->setText(env.conn().scalar("SELECT MASKER FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(9)}}).toString());
        screen.box("kdhitung")->setText("1");
        screen.box("kdtkd")->clear();
        // A known state before each case: the screen as computed from the standard boxes.
        click(screen, "hitung");
        // The figure a refused case must leave untouched. It is taken after a valid computation,
        // so it does not depend on the case before.
        const int64_t before = screen.value(0, 3);
        QLineEdit* e = screen.box(c.box);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        env.dialogs.shown.clear();
        click(screen, "hitung");
        if (c.rapel) {
            EXPECT_TRUE(env.dialogs.texts("message").isEmpty()) << env.dialogs.texts("message").join('|').toStdString();
            EXPECT_EQ(screen.value(0, 3), *c.rapel) << c.box << " " << c.typed;
        } else {
            EXPECT_EQ(env.dialogs.texts("message"), QStringList{QString::fromLatin1(c.message)}) << c.typed;
            EXPECT_EQ(screen.value(0, 3), before) << c.box << " " << c.typed;
            EXPECT_EQ(e->text(), QString::fromLatin1(c.typed)) << "the typed text stays";
        }
    }
    // A cancelled base-salary picker leaves the typed years and the base salary; none is looked up.
    env.registry.add("vwgapok", [](AppState&, QWidget*) {});
    // Neither text was supplied by the picker, so a change in either box after the click would
    // show that the button wrote to it despite the cancel.
    screen.box("gapok")->setText("2700000");
    screen.box("masker")->clear();
    QTest::keyClicks(screen.box("masker"), "1O");
    click(screen, "gajipokok");
    EXPECT_EQ(screen.box("masker")->text(), QStringLiteral("1O"));
    EXPECT_EQ(screen.box("gapok")->text(), QStringLiteral("2700000"));
}
