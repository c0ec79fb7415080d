// The reference screens driven through the dialog service, as an
// administrator uses them; pickers are small fakes that write their answers.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "access/layaradmin.h"
#include "access/widgets.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "reference/numbers.h"
#include "reference/register.h"
#include "scale2012file.h"
#include "support/boxfit.h"
#include "support/testdb.h"

using namespace vendaro;


namespace {

// Drives the real dialogs by script. A handler stored in dialogs.screens under a screen's name
// receives the dialog when that screen opens; it fills boxes, clicks buttons and returns the
// result. Questions take their replies from dialogs.answers and file choices from dialogs.files,
// in order. Each test gets new dialogs, registry and state, but the database is shared by the
// suite, so tests clear the tables they count on.
struct Screens : ::testing::Test {
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("refscreens");
        migrateSchema(db_->conn());
        // The branch 101 and office 002 of this row turn up in generated work-unit codes such as
        // D10100200400001.
        ASSERT_TRUE(db_->conn().exec("INSERT INTO SSBP_TBL (KDSSBP, KDCABANG, NMSSBP) VALUES ('002', '101', 'PEMDA')").ok);
    }
    static void TearDownTestSuite() { delete db_; }
    Screens() {
        db_->attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
        // The real screens are registered for each test; the fake pickers a test needs are added
        // to the same registry afterwards.
        registerReferenceTableScreens(registry);
    }
    // A picker that answers with fixed values.
    void fakeSkpdPicker(const QString& name, const QString& code, const QString& nm) {
        // Code and name are captured by value, since the strings passed in may be gone when the
        // screen opens the picker.
        registry.add(name, [code, nm](AppState& s, QWidget*) {
            s.MKDSKPD = code;
            s.MNMSKPD = nm;
        });
    }
    // Finds a widget by type and object name together, so a box that exists as another type counts
    // as missing. The failure is recorded with the name before the null pointer goes back to the
    // caller.
    template <class W>
    W* child(QDialog& d, const char* name) {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Qt ignores click() on a disabled button, so a click alone proves nothing; tests check the
    // messages, the boxes or isEnabled() as well.
    void click(QDialog& d, const char* name) { child<QPushButton>(d, name)->click(); }
    QStringList messages() const { return dialogs.texts("message"); }

    static test::TestDatabase* db_;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    // state holds pointers to dialogs and registry. Declared after them, it is destroyed before
    // them.
    AppState state;
};
test::TestDatabase* Screens::db_ = nullptr;

}  // namespace

TEST_F(Screens, NewSkpdFromTheAdministratorsTileGetsItsAccounts) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
    // Starts at -1, a count no grid can have, so a handler that never ran fails the check at the
    // end. Other tests start their counters the same way.
    int rows = -1;
    dialogs.screens["mtnskpd"] = [&](QDialog& d) {
        // Saving is locked until "rekam" has been clicked.
        EXPECT_FALSE(child<QPushButton>(d, "simpan")->isEnabled());
        click(d, "rekam");
        click(d, "databaru");
        // The table is empty, so the first proposed code is 001; the box is read-only because the
        // screen assigns the code.
        EXPECT_EQ(child<QLineEdit>(d, "kdskpd")->text(), "001");
        EXPECT_TRUE(child<QLineEdit>(d, "kdskpd")->isReadOnly());
        child<QLineEdit>(d, "nmskpd")->setText("DINAS PENDAPATAN");
        click(d, "simpan");
        return 0;
    };
    fakeSkpdPicker("tvwskpd2", "001", "DINAS PENDAPATAN");
    // The accounts screen asks the picker for the SKPD, and "cari" then fills the grid for the
    // code just saved.
    dialogs.screens["form_akun2"] = [&](QDialog& d) {
        click(d, "cari");
        rows = child<QTableWidget>(d, "grid")->rowCount();
        return 0;
    };
    Layaradmin admin(state);
    admin.tile("Pemeliharaan Tabel SKPD")->click();
    EXPECT_EQ(messages(), QStringList{"Data Telah Disimpan"});
    EXPECT_EQ(state.conn().scalar("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = '001'").toString(), "DINAS PENDAPATAN");
    admin.tile("Setting Kode Akun / Perkiraan")->click();
    // The test inserts no account rows itself; the 18 rows exist because saving the new SKPD
    // created them.
    EXPECT_EQ(rows, 18);
}

TEST_F(Screens, SkpdDeleteAsksAndRefusesAUnitInUse) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('003', 'DINAS')").ok);
    // This employee row makes unit 003 a unit in use, which is what the deletion must run into.
    ASSERT_TRUE(state.conn().exec("INSERT INTO MSTPEGAWAI (NIP, KDSKPD) VALUES ('S1', '003')").ok);
    fakeSkpdPicker("vwskpd", "003", "DINAS");
    // The head picked from the employee search gets the default title.
    registry.add("formsearchnama", [](AppState& s, QWidget*) {
        s.MNIP = "197001012000011001";
        s.MNAMA = "AMIR";
    });
    // The question is answered yes, so the refusal has to come from the check for use and not from
    // the user.
    dialogs.answers = {true};
    dialogs.screens["mtnskpd"] = [&](QDialog& d) {
        click(d, "rekam");
        click(d, "cari");
        EXPECT_EQ(child<QLineEdit>(d, "nmskpd")->text(), "DINAS");
        click(d, "carikepala");
        EXPECT_EQ(child<QLineEdit>(d, "nmkepala")->text(), "AMIR");
        EXPECT_EQ(child<QLineEdit>(d, "jab_kepala")->text(), "KEPALA DINAS");
        click(d, "hapus");
        return 0;
    };
    state.screens->open("mtnskpd", state);
    EXPECT_EQ(dialogs.texts("question"), QStringList{"YAKIN DATA AKAN DIHAPUS ?"});
    EXPECT_EQ(messages(), QStringList{"KODE TERSEBUT SUDAH PERNAH DIPERGUNAKAN\nDATA TIDAK BISA DIHAPUS"});
    // The unit must still be there after the confirmed deletion was refused.
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM SKPD_TBL WHERE KDSKPD = '003'").toInt(), 1);
    // The employee table is shared with later tests, so the row is taken out again.
    ASSERT_TRUE(state.conn().exec("DELETE FROM MSTPEGAWAI").ok);
}

TEST_F(Screens, ParameterScreenShowsPercentAndReportsOutcomes) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM TPARAM_TBL").ok);
    dialogs.answers = {true, true};
    QString shown;
    int dates = -1;
    dialogs.screens["tarif"] = [&](QDialog& d) {
        click(d, "simpan");  // no date
        // The same dialog stays open after the refused save, so the date and the percentage can be
        // added and saved.
        child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2013");
        child<QLineEdit>(d, "biayapensiun")->setText("4.75");
        click(d, "simpan");
        auto* list = child<QComboBox>(d, "caritmt");
        // One entry shows that the list of dates is refreshed by the save, without reopening the
        // screen.
        dates = list->count();
        // The box is overwritten first, so the 4,75 read below can come only from the stored row.
        child<QLineEdit>(d, "biayapensiun")->setText("0");
        // QComboBox sends activated for a user's choice and not for a change made by code, so the
        // test emits it itself.
        emit list->activated(0);
        shown = child<QLineEdit>(d, "biayapensiun")->text();
        click(d, "hapus");
        // The date is typed again because the deletion that went before must not decide what the
        // second one finds.
        child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2013");
        click(d, "hapus");  // nothing left to delete
        return 0;
    };
    state.screens->open("tarif", state);
    EXPECT_EQ(dates, 1);
    EXPECT_EQ(shown, "4,75");
    // Texts are compared letter for letter, so a change of wording on a screen needs the same
    // change here.
    EXPECT_EQ(messages(), (QStringList{"TMT BERLAKU HARUS DIISI", "DATA TELAH DISIMAN", "DATA TELAH DIHAPUS", "DATA TIDAK DITEMUKAN"}));
    // Two questions for two deletions: the screen asks first and finds out afterwards that there
    // is nothing to delete.
    EXPECT_EQ(dialogs.texts("question"), (QStringList{"YAKIN DATA AKAN DIHAPUS ?", "YAKIN DATA AKAN DIHAPUS ?"}));
}

// An empty date box keeps its message; a date that does not exist is named.
TEST_F(Screens, ParameterDateEmptyImpossibleOrReal) {
    // 29 February is in the table twice: refused for 2011 and accepted for the leap year 2012, so
    // a plain limit of days per month would not pass.
    struct Case { QString typed, message; };
    const Case cases[] = {
        {"", "TMT BERLAKU HARUS DIISI"},
        {"31-02-2012", "TANGGAL TMT BERLAKU 31-02-2012 TIDAK VALID"},
        {"29-02-2011", "TANGGAL TMT BERLAKU 29-02-2011 TIDAK VALID"},
        {"29-02-2012", "DATA TELAH DISIMAN"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(state.conn().exec("DELETE FROM TPARAM_TBL").ok);
        // Messages pile up in shown over several openings; without clearing, a case would also see
        // those of the case before.
        dialogs.shown.clear();
        dialogs.screens["tarif"] = [&](QDialog& d) {
            child<QLineEdit>(d, "tmtberlaku")->setText(c.typed);
            click(d, "simpan");
            return 0;
        };
        state.screens->open("tarif", state);
        EXPECT_EQ(messages(), QStringList{c.message}) << c.typed.toStdString();
    }
    // The table is emptied at the start of each round, so the row of the last, accepted case is
    // still there to be counted.
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM TPARAM_TBL WHERE TMTBERLAKU = '2012-02-29'").toInt(), 1);
}

// The parameter screen shows a percentage with the decimals it was stored
// with, so choosing the date and saving again keeps 4.755 %; a box with more
// decimals than its column keeps is refused and nothing is stored.
TEST_F(Screens, ParameterScreenKeepsAPercentagesStoredPrecision) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM TPARAM_TBL").ok);
    QStringList shown;
    dialogs.screens["tarif"] = [&](QDialog& d) {
        // The three boxes cover different inputs: a decimal comma, a whole number and a decimal
        // point. They are shown again as 4,755, 10,00 and 1,125, with a comma and at least two
        // decimals.
        child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2013");
        child<QLineEdit>(d, "biayapensiun")->setText("4,755");
        child<QLineEdit>(d, "tistri")->setText("10");
        child<QLineEdit>(d, "pphnonnpwp")->setText("1.125");
        click(d, "simpan");
        auto* list = child<QComboBox>(d, "caritmt");
        emit list->activated(0);
        for (const char* box : {"biayapensiun", "tistri", "pphnonnpwp"}) shown << child<QLineEdit>(d, box)->text();
        // Saving what is shown must not shorten it: a display cut to 4,76 would now be written
        // over the stored 4,755.
        click(d, "simpan");  // saved again as shown
        // 4,75512 % is 0.0475512 as a fraction and needs seven decimals, while the column keeps
        // six.
        child<QLineEdit>(d, "biayapensiun")->setText("4,75512");
        click(d, "simpan");
        return 0;
    };
    state.screens->open("tarif", state);
    EXPECT_EQ(shown, (QStringList{"4,755", "10,00", "1,125"}));
    EXPECT_EQ(messages(), (QStringList{"DATA TELAH DISIMAN", "DATA TELAH DISIMAN", "NILAI BIAYA PENSIUN TERLALU BANYAK ANGKA DESIMAL"}));
    // 4,755 % is stored as the fraction 0.047550, and the refused 4,75512 has left it unchanged.
    EXPECT_EQ(state.conn().scalar("SELECT BIAYAPENSIUN FROM TPARAM_TBL").toString(), "0.047550");
    // This box is stored as typed and not divided by 100: 1,125 becomes 1.1250.
    EXPECT_EQ(state.conn().scalar("SELECT PPHNONNPWP FROM TPARAM_TBL").toString(), "1.1250");
}

// The parameter screen's amount boxes read what the clerk types the
// Indonesian way: "500.000" in the occupational-cost cap is 500,000 rupiah,
// never 500; letters are refused naming the box and nothing is stored. Each
// box takes and shows its largest amount whole.
TEST_F(Screens, ParameterAmountsReadTheIndonesianWay) {
    // stored is the amount expected in the column; -1 stands for a refused input that must leave
    // no row.
    struct Case { const char* box; QString typed; qint64 stored; QString message; };
    // Points group thousands and a comma opens the decimals, so 1.500.000 and 1.500.000,00 both
    // store 1500000. In 1O the second character is the letter O. An empty box is accepted and
    // stores 0.
    const Case cases[] = {
        {"biayajabmax", "1.500.000", 1500000, "DATA TELAH DISIMAN"},
        {"biayajabmax", "1.500.000,00", 1500000, "DATA TELAH DISIMAN"},
        {"biayajabmax", "500.000", 500000, "DATA TELAH DISIMAN"},
        {"tberas", "60.000", 60000, "DATA TELAH DISIMAN"},
        {"tbulog", "60.000", 60000, "DATA TELAH DISIMAN"},
        {"pkp4", "500.000.000,00", 500000000, "DATA TELAH DISIMAN"},
        {"biayajabmax", "1O", -1, "NILAI BIAYA JABATAN MAX HARUS DIISI ANGKA"},
        {"tberas", "1O", -1, "NILAI TUNJANGAN BERAS UANG HARUS DIISI ANGKA"},
        {"biayajabmax", "", 0, "DATA TELAH DISIMAN"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(state.conn().exec("DELETE FROM TPARAM_TBL").ok);
        dialogs.shown.clear();
        dialogs.screens["tarif"] = [&](QDialog& d) {
            child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2013");
            auto* box = child<QLineEdit>(d, c.box);
            box->clear();
            // keyClicks types key by key, so input limits of the box apply, which setText would
            // pass over; the next check shows that no character was dropped.
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(box->text(), c.typed);
            click(d, "simpan");
            return 0;
        };
        state.screens->open("tarif", state);
        const std::string what = std::string(c.box) + " " + c.typed.toStdString();
        EXPECT_EQ(messages(), QStringList{c.message}) << what;
        // The box names here are also the column names, so one field of the case serves both the
        // dialog and the query.
        const QVariant v = state.conn().scalar(QStringLiteral("SELECT %1 FROM TPARAM_TBL").arg(QString::fromLatin1(c.box)));
        // After a refusal the table is empty and scalar has no value to give, so both an invalid
        // and a null result count as nothing stored.
        if (c.stored < 0) EXPECT_FALSE(v.isValid() && !v.isNull()) << what;
        else EXPECT_EQ(v.toLongLong(), c.stored) << what;
    }
    // The largest amounts are taken and shown whole.
    dialogs.screens["tarif"] = [&](QDialog& d) {
        // The dialog is shown so that its layout has given the boxes their widths before
        // showsWhole measures them.
        d.show();
        for (const auto& [box, largest] : {std::pair{"biayajabmax", "99.999.999,00"}, {"ptkp1", "99.999.999,00"}, {"pkp1", "999.999.999,00"}}) {
            auto* b = child<QLineEdit>(d, box);
            b->clear();
            QTest::keyClicks(b, largest);
            EXPECT_EQ(b->text(), largest) << box;
            EXPECT_TRUE(test::showsWhole(b, largest)) << box;
        }
        return 0;
    };
    state.screens->open("tarif", state);
}

TEST_F(Screens, ScaleFileChosenAndLoadedOnce) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM GAPOK_TBL").ok);
    QTemporaryDir dir;
    const QString path = dir.filePath("gapok2012.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rule2012File().toLatin1());
    f.close();
    const QString broken = dir.filePath("kurang.csv");
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // Removing year 32 of rank 4E leaves exactly one gap, and the message must name that rank and
    // year.
    b.write(rule2012File([](auto& a) { a["4E"].erase(32); }).toLatin1());
    b.close();
    // Each click on "isi2012" takes the next file: first the incomplete one, then the complete one
    // twice.
    dialogs.files = {broken, path, path};
    dialogs.screens["tarifgajipokok"] = [&](QDialog& d) {
        for (int i = 0; i < 3; ++i) click(d, "isi2012");
        return 0;
    };
    state.screens->open("tarifgajipokok", state);
    // The refused file does not block the good one, and loading the good one again reports success
    // as well.
    EXPECT_EQ(messages(), (QStringList{"FILE GAJI POKOK 2012 TIDAK LENGKAP: 1 NILAI KOSONG, PERTAMA 4E MASA KERJA 32",
                                       "Tabel Telah diisi !!", "Tabel Telah diisi !!"}));
    // 527 rows after two loads of the same file: the second load must not double them.
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 527);
}

// A CSV saved as UTF-16 (Excel's "Unicode text"), with or without its
// byte-order mark: refused whole as a file of another encoding, no row written.
TEST_F(Screens, ScaleFileOfAnotherEncodingIsRefusedWhole) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM GAPOK_TBL").ok);
    QTemporaryDir dir;
    const QString text = rule2012File();
    QByteArray le, be;
    for (const QChar ch : text) {
        le.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
        be.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    }
    const char* unicode = "FILE GAJI POKOK 2012 BERKODE UNICODE (UTF-16/UTF-32), BUKAN FILE CSV YANG DIHARAPKAN: "
                          "SIMPAN ULANG SEBAGAI CSV (ANSI ATAU UTF-8)";
    // The two files with a byte-order mark are recognised by it and share one refusal; the third
    // has no mark and is refused for its NUL byte, with the line named.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* refusal;
    } cases[] = {
        {"utf16le.csv", QByteArray("\xFF\xFE") + le, unicode},
        {"utf16be.csv", QByteArray("\xFE\xFF") + be, unicode},
        {"utf16nobom.csv", le,
         "FILE GAJI POKOK 2012 MEMUAT BYTE NUL (BARIS 1), BUKAN FILE CSV YANG DIHARAPKAN: SIMPAN ULANG SEBAGAI CSV "
         "(ANSI ATAU UTF-8)"},
    };
    QStringList expected;
    for (const auto& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // The file is closed and flushed when f goes out of scope at the end of the round, before
        // a click reads it.
        dialogs.files.push_back(f.fileName());
        expected << c.refusal;
    }
    dialogs.screens["tarifgajipokok"] = [&](QDialog& d) {
        for (size_t i = 0; i < std::size(cases); ++i) click(d, "isi2012");
        return 0;
    };
    state.screens->open("tarifgajipokok", state);
    EXPECT_EQ(messages(), expected);
    // The refusals must not carry raw bytes of the file into the message box; 0xFF is what a
    // byte-order mark would leave behind if read as Latin-1.
    for (const QString& m : messages()) {
        EXPECT_FALSE(m.contains(QChar(0)));
        EXPECT_FALSE(m.contains(QChar(0xFF)));
    }
    // Not one of the three files may have written a part of its rows.
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 0);
}

TEST_F(Screens, NumberTemplateAsksBeforeLoweringACounter) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM MEMFILE").ok);
    // The stored counter stands at 50, so 10 below is a step back and 60 a step forward.
    ASSERT_TRUE(reference::saveTemplate(state.conn(), {2013, "SPM", " ", 50, "/", true, true}).ok);
    // A single answer is enough, because raising the counter must not ask.
    dialogs.answers = {false};
    dialogs.screens["setnomor"] = [&](QDialog& d) {
        auto* tahun = child<QComboBox>(d, "tahun");
        auto* jenis = child<QComboBox>(d, "jenis");
        tahun->setCurrentText("2013");
        jenis->setCurrentIndex(0);
        // Choosing the kind is what loads the stored counter into the box.
        emit jenis->activated(0);
        EXPECT_EQ(child<QLineEdit>(d, "nourut")->text(), "50");
        child<QLineEdit>(d, "nourut")->setText("10");
        click(d, "simpan");  // refused at the question
        child<QLineEdit>(d, "nourut")->setText("60");
        click(d, "simpan");
        return 0;
    };
    state.screens->open("setnomor", state);
    // One question for two saves: it belongs to the lowering from 50 to 10, which was refused and
    // therefore reports nothing.
    EXPECT_EQ(dialogs.count("question"), 1);
    EXPECT_EQ(messages(), QStringList{"SETTING NOMOR TELAH DISIMPAN"});
    EXPECT_EQ(reference::readTemplate(state.conn(), 2013, "SPM")->nomor, 60);
}

TEST_F(Screens, EveryTariffEditorOpensByName) {
    for (const char* name : {"feselon_tbl", "fkoperasi_tbl", "fkorpri_tbl", "firdhata_tbl", "ftkd_tbl", "fterpencil_tbl", "fumum_tbl",
                             "ffungsional_tbl", "fgapok_tbl", "ftunjab_tbl", "jabatan_tbl", "pemda1", "pemda", "pemdaform",
                             "mtnsatker", "subskpd1", "subskpd", "form_akun", "mtngapok"}) {
        EXPECT_TRUE(registry.has(name)) << name;
        // has() shows that the name is registered; this flag shows that opening it really brings
        // up a dialog.
        bool opened = false;
        dialogs.screens[name] = [&](QDialog&) {
            opened = true;
            return 0;
        };
        // The pemda screens do not open without a row in PEMDA, so one is provided for each of
        // them.
        if (QString(name).startsWith("pemda")) {
            state.conn().exec("DELETE FROM PEMDA");
            state.conn().exec("INSERT INTO PEMDA (PEMDAKEY, KODE_PEMDA) VALUES ('1', 'X')");
        }
        state.screens->open(name, state);
        EXPECT_TRUE(opened) << name;
    }
    // An editor saves through the template and reports insert and update.
    dialogs.shown.clear();
    dialogs.screens["fkoperasi_tbl"] = [&](QDialog& d) {
        child<QLineEdit>(d, "tmt")->setText("01-01-2014");
        child<QLineEdit>(d, "kdkoperasi")->setText("1");
        child<QLineEdit>(d, "keter")->setText("KOPERASI");
        child<QLineEdit>(d, "nilai")->setText("25.000");
        click(d, "update");
        EXPECT_EQ(child<QTableWidget>(d, "grid")->rowCount(), 1);
        // The double click loads the row back into the boxes, so the second "update" meets an
        // existing key and reports an update, not an insert.
        child<QTableWidget>(d, "grid")->cellDoubleClicked(0, 0);
        EXPECT_EQ(child<QLineEdit>(d, "nilai")->text(), "25.000");
        click(d, "update");
        return 0;
    };
    // The handler above runs only when the screen opens, so emptying the table here still comes
    // before it.
    state.conn().exec("DELETE FROM KOPERASI_TBL");
    state.screens->open("fkoperasi_tbl", state);
    EXPECT_EQ(messages(), (QStringList{"DATA TELAH DI INSERT", "DATA TELAH DI UPDATE"}));
    // Every message of the editor carries the same window title.
    for (const ui::Shown& m : dialogs.shown)
        if (m.kind == "message") EXPECT_EQ(m.title, "INFORMASI") << m.text.toStdString();
}

// The eselon tariff box takes an amount as the clerk types it with points
// and decimals, shows it whole and stores the rupiah.
TEST_F(Screens, EselonTariffTakesAndShowsItsFormattedAmount) {
    // Only the test's own code 9Z is removed; other rows of the table may stay, since the check at
    // the end asks for this code alone.
    ASSERT_TRUE(state.conn().exec("DELETE FROM ESELON_TBL WHERE KDESELON = '9Z'").ok);
    dialogs.shown.clear();
    dialogs.screens["feselon_tbl"] = [&](QDialog& d) {
        // Shown for real, because showsWhole needs the laid-out width of the box.
        d.show();
        child<QLineEdit>(d, "tmteselon")->setText("01-01-2014");
        child<QLineEdit>(d, "kdeselon")->setText("9Z");
        child<QLineEdit>(d, "uraian")->setText("ESELON UJI");
        auto* rp = child<QLineEdit>(d, "rp_eselon");
        rp->clear();
        QTest::keyClicks(rp, "2.500.000,00");
        EXPECT_EQ(rp->text(), "2.500.000,00");
        // The box is typed three times: the usual amount, the largest one to test limit and width,
        // and the usual one again, which is the value to be saved.
        rp->clear();
        QTest::keyClicks(rp, "99.999.999,00");
        EXPECT_EQ(rp->text(), "99.999.999,00");
        EXPECT_TRUE(test::showsWhole(rp, "99.999.999,00"));
        rp->clear();
        QTest::keyClicks(rp, "2.500.000,00");
        click(d, "update");
        return 0;
    };
    state.screens->open("feselon_tbl", state);
    EXPECT_EQ(messages(), QStringList{"DATA TELAH DI INSERT"});
    // The text 2.500.000,00 must arrive as 2500000: points dropped, decimals not taken as further
    // digits.
    EXPECT_EQ(state.conn().scalar("SELECT RP_ESELON FROM ESELON_TBL WHERE KDESELON = '9Z'").toLongLong(), 2500000);
}

TEST_F(Screens, SubUnitRemovalNamesParentAndSubUnit) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM UPT").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'SEKRETARIAT'), ('014', 'BAGIAN UMUM')").ok);
    // The screen uses the same picker for parent and sub-unit. The fake reads next by reference,
    // so changing it between two clicks changes the answer from 001 to 014.
    QString next = "001";
    registry.add("tvwskpd2", [&next](AppState& s, QWidget*) {
        s.MKDSKPD = next;
        s.MNMSKPD = next == "001" ? "SEKRETARIAT" : "BAGIAN UMUM";
    });
    dialogs.answers = {true};
    int listed = -1;
    dialogs.screens["subskpd1"] = [&](QDialog& d) {
        click(d, "skpd");
        next = "014";
        click(d, "baru");
        EXPECT_EQ(child<QLineEdit>(d, "kdsubskpd")->text(), "014");
        click(d, "tambah");
        auto* list = child<QListWidget>(d, "daftar");
        // Taken before the removal: a count of 1 here gives the empty UPT at the end its meaning.
        listed = list->count();
        // The removal works on the selected entry, so a row has to be made current first.
        list->setCurrentRow(0);
        click(d, "hapus");
        return 0;
    };
    state.screens->open("subskpd1", state);
    EXPECT_EQ(listed, 1);
    // The question names the parent before the sub-unit, so the user sees which link is about to
    // go.
    EXPECT_EQ(dialogs.texts("question"), QStringList{"YAKIN DATA AKAN DIHAPUS 001 014"});
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM UPT").toInt(), 0);
}

// The logo path is stored as chosen: on a case-sensitive file system a
// lower-cased "logo.gif" would no longer name "Logo.GIF".
TEST_F(Screens, PemdaLogoPathKeepsItsCase) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM PEMDA").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO PEMDA (PEMDAKEY, KODE_PEMDA, TGLBATAS) VALUES ('1', 'DONGGALA', 20)").ok);
    QTemporaryDir dir;
    const QString path = dir.filePath("Gambar/Logo.GIF");
    // QImage::save does not create directories, so the one with the capital letter has to exist
    // first.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Gambar")));
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The format is given outright because the name ends in GIF, which Qt can read but not write.
    ASSERT_TRUE(logo.save(path, "PNG"));
    dialogs.files = {path};
    dialogs.screens["pemda1"] = [&](QDialog& d) {
        click(d, "pilihlogo");
        EXPECT_EQ(child<QLineEdit>(d, "logo")->text(), path);
        click(d, "simpan");
        return 0;
    };
    state.screens->open("pemda1", state);
    EXPECT_EQ(messages(), QStringList{"Data Telah disimpan"});
    const QString stored = state.conn().scalar("SELECT LOGO FROM PEMDA").toString();
    EXPECT_EQ(stored, path);
    // The stored text must still lead to the file, which is the use the path is kept for.
    EXPECT_TRUE(QFileInfo::exists(stored));
}

TEST_F(Screens, PemdaLogoKeptWhenTheChoiceIsCancelled) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM PEMDA").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO PEMDA (PEMDAKEY, KODE_PEMDA, LOGO, TGLBATAS) VALUES ('1', 'DONGGALA', 'logo.gif', 20)").ok);
    // An empty file name is what the dialog service returns when the user cancels.
    dialogs.files = {""};
    dialogs.screens["pemda1"] = [&](QDialog& d) {
        click(d, "pilihlogo");
        EXPECT_EQ(child<QLineEdit>(d, "logo")->text(), "logo.gif");
        // The limit runs from 0 to 31: 32 is refused while the dialog stays open, and 25 is then
        // saved from the same boxes.
        child<QLineEdit>(d, "tglbatas")->setText("32");
        click(d, "simpan");
        child<QLineEdit>(d, "tglbatas")->setText("25");
        click(d, "simpan");
        return 0;
    };
    state.screens->open("pemda1", state);
    // Asserted, not merely expected, because the lines below index into the list.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].contains("TGL BATAS PROSES GAJI HARUS 0 SAMPAI 31"));
    EXPECT_EQ(messages()[1], "Data Telah disimpan");
    EXPECT_EQ(state.conn().scalar("SELECT TGLBATAS FROM PEMDA").toInt(), 25);
    // The cancelled choice must survive the save too: an emptied logo box would have been written
    // over the stored name.
    EXPECT_EQ(state.conn().scalar("SELECT LOGO FROM PEMDA").toString(), "logo.gif");

    // Without the row the screen says so and does not open.
    ASSERT_TRUE(state.conn().exec("DELETE FROM PEMDA").ok);
    dialogs.shown.clear();
    state.screens->open("pemdaform", state);
    EXPECT_EQ(messages(), QStringList{"DATA PEMDA BELUM ADA"});
    // No dialog was run at all; the message alone answers the attempt to open the screen.
    EXPECT_EQ(dialogs.count("exec"), 0);
}

TEST_F(Screens, BulkUpdateAsksWithItsCount) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM GAPOK_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM MSTPEGAWAI").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM FGAJI").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) "
                                  "VALUES (2, '2015-01-01', '2A', 1, 1700000, 1700000)").ok);
    // The employee matches the scale row by rank 2A and 2 years of service, with a salary of 1
    // that is easy to tell from the 1700000 of the table.
    ASSERT_TRUE(state.conn().exec("INSERT INTO MSTPEGAWAI (NIP, KDSTAPEG, KDPANGKAT, MASKER, GAPOK) VALUES ('B1', 3, '2A', 2, 1)").ok);
    // Refused first, accepted second.
    dialogs.answers = {false, true};
    dialogs.screens["tarifgajipokok"] = [&](QDialog& d) {
        click(d, "updatepegawai");
        click(d, "updatepegawai");
        return 0;
    };
    state.screens->open("tarifgajipokok", state);
    // The same count of 1 in both questions shows that the refused run has changed nothing.
    EXPECT_EQ(dialogs.texts("question"), (QStringList{"UPDATE GAJI POKOK 1 PEGAWAI DARI TABEL TMT 01-01-2015 ?",
                                                      "UPDATE GAJI POKOK 1 PEGAWAI DARI TABEL TMT 01-01-2015 ?"}));
    // One message for two clicks: the refused update ends without a word.
    EXPECT_EQ(messages(), QStringList{"UPDATE DATA PEGAWAI SELESAI"});
    EXPECT_EQ(state.conn().scalar("SELECT GAPOK FROM MSTPEGAWAI").toInt(), 1700000);
}

TEST_F(Screens, NewWorkUnitUnderTheSearchedSkpd) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM SATKER_TBL").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('004', 'DINAS PENDIDIKAN')").ok);
    fakeSkpdPicker("vwskpd", "004", "DINAS PENDIDIKAN");
    QStringList codes;
    dialogs.screens["mtnsatker"] = [&](QDialog& d) {
        click(d, "rekam");
        // The SKPD comes first, since the code of a new unit is built from it.
        click(d, "cari");
        // Two units are saved in one opening, so the second proposal must already count the first.
        for (const char* name : {"SD NEGERI 1", "SD NEGERI 2"}) {
            click(d, "databaru");
            codes << child<QLineEdit>(d, "kdsatker")->text();
            child<QLineEdit>(d, "nmsatker")->setText(name);
            click(d, "simpan");
        }
        EXPECT_EQ(child<QTableWidget>(d, "grid")->rowCount(), 2);
        return 0;
    };
    state.screens->open("mtnsatker", state);
    // The code is D, branch 101, office 002, SKPD 004 and a five-digit serial: 00001, then 00002.
    EXPECT_EQ(codes, (QStringList{"D10100200400001", "D10100200400002"}));
    EXPECT_EQ(messages(), (QStringList{"Data Telah Disimpan", "Data Telah Disimpan"}));
    // The office 002 was typed nowhere in the dialog; the save has to fill it in along with the
    // chosen SKPD.
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM SATKER_TBL WHERE KDSKPD = '004' AND KDSSBP = '002'").toInt(), 2);
}

TEST_F(Screens, FunctionalPositionProposedSavedAndRefusedTwice) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM JABATAN_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM JABATAN_FUNGSI").ok);
    // Families are stored as numbers, but the list shows them with two digits: 4 appears as 04
    // PARAMEDIS.
    ASSERT_TRUE(state.conn().exec("INSERT INTO JABATAN_FUNGSI (KDFUNGSI, NMFUNGSI) VALUES (4, 'PARAMEDIS'), (19, 'GURU')").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) VALUES "
                                  "('2012-01-01', '19004', 'GURU MUDA', 300000, 60, 19)").ok);
    QString item;
    dialogs.screens["jabatan_tbl"] = [&](QDialog& d) {
        auto* families = child<QComboBox>(d, "jenisjabatan");
        item = families->itemText(0);
        families->setCurrentIndex(1);
        emit families->activated(1);
        click(d, "tambah");
        // The highest code of family 19 is 19004, so 19005 is proposed.
        EXPECT_EQ(child<QLineEdit>(d, "kode")->text(), "19005");
        child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2014");
        child<QLineEdit>(d, "nama")->setText("GURU MADYA");
        child<QLineEdit>(d, "bup")->setText("60");
        child<QLineEdit>(d, "tunjangan")->setText("50O.000");  // a letter O: refused, nothing saved
        click(d, "simpan");
        // Checked inside the handler, between the refused and the accepted save; after the screen
        // has closed the two could no longer be told apart.
        EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM JABATAN_TBL WHERE KDJABATAN = '19005'").toInt(), 0);
        child<QLineEdit>(d, "tunjangan")->setText("500.000,00");
        click(d, "simpan");
        click(d, "simpan");  // the proposed code exists now: saved again as a change of its row
        // The rows are 19004 and 19005: the repeated save has added no third one.
        EXPECT_EQ(child<QTableWidget>(d, "grid")->rowCount(), 2);
        families->setCurrentIndex(0);
        emit families->activated(0);
        // Family 4 has no code to count on from, so the screen answers with a message in place of
        // a proposal.
        click(d, "tambah");  // a family without rows
        return 0;
    };
    state.screens->open("jabatan_tbl", state);
    EXPECT_EQ(item, "04 PARAMEDIS");
    EXPECT_EQ(messages(), (QStringList{"TUNJANGAN HARUS DIISI ANGKA", "Data telah disimpan", "Data telah disimpan", "Jenis Jabatan Fungsional"}));
    EXPECT_EQ(state.conn().scalar("SELECT JML FROM JABATAN_TBL WHERE KDJABATAN = '19005'").toInt(), 500000);
}

// The TMT typed into the scale and functional-position screens: a date that
// does not exist is named with its box before anything is stored or deleted.
TEST_F(Screens, ImpossibleTmtIsNamedOnScaleAndPositionScreens) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM JABATAN_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM JABATAN_FUNGSI").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO JABATAN_FUNGSI (KDFUNGSI, NMFUNGSI) VALUES (19, 'GURU')").ok);
    // Earlier tests may have left scale rows behind, so the check compares with the count before
    // and not with a fixed number.
    const int scaleRows = state.conn().scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt();
    struct Case { const char* screen; const char* button; };
    for (const Case c : {Case{"tarifgajipokok", "simpan"}, Case{"tarifgajipokok", "hapus"}, Case{"jabatan_tbl", "simpan"}}) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        dialogs.shown.clear();
        dialogs.screens[c.screen] = [&](QDialog& d) {
            // The position screen gets valid values in its other boxes, so that the date is the
            // one thing left to refuse.
            if (QString(c.screen) == "jabatan_tbl") {
                auto* families = child<QComboBox>(d, "jenisjabatan");
                families->setCurrentIndex(0);
                emit families->activated(0);
                child<QLineEdit>(d, "kode")->setText("19001");
                child<QLineEdit>(d, "nama")->setText("GURU MADYA");
                child<QLineEdit>(d, "tunjangan")->setText("500.000");
                child<QLineEdit>(d, "bup")->setText("60");
            }
            auto* tmt = child<QLineEdit>(d, "tmtberlaku");
            tmt->clear();
            // On the scale screen no group or rank is chosen, yet the message is about the date:
            // an impossible date is reported before a missing choice.
            QTest::keyClicks(tmt, "31-02-2014");
            click(d, c.button);
            return 0;
        };
        state.screens->open(c.screen, state);
        EXPECT_EQ(messages(), QStringList{"TANGGAL TMT BERLAKU 31-02-2014 TIDAK VALID"});
        // For "hapus" this means that the date is read before the user is asked to confirm.
        EXPECT_EQ(dialogs.count("question"), 0);
    }
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM JABATAN_TBL").toInt(), 0);
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), scaleRows);
}

// Whole numbers typed into the reference screens are read by the shared
// reader: a letter is refused naming the box and nothing is stored.
TEST_F(Screens, WholeNumberBoxesRefuseLettersNamingTheBox) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM JABATAN_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM JABATAN_FUNGSI").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO JABATAN_FUNGSI (KDFUNGSI, NMFUNGSI) VALUES (19, 'GURU')").ok);
    dialogs.shown.clear();
    dialogs.screens["jabatan_tbl"] = [&](QDialog& d) {
        auto* families = child<QComboBox>(d, "jenisjabatan");
        families->setCurrentIndex(0);
        emit families->activated(0);
        click(d, "tambah");
        // With no position stored for the family, "tambah" shows a message of its own; it is
        // dropped here so that the list below holds the outcome of the save alone.
        dialogs.shown.clear();
        child<QLineEdit>(d, "kode")->setText("19001");
        child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2014");
        child<QLineEdit>(d, "nama")->setText("GURU MADYA");
        child<QLineEdit>(d, "tunjangan")->setText("500.000");
        auto* bup = child<QLineEdit>(d, "bup");
        bup->clear();
        // A digit 6 followed by the letter O, typed key by key, must reach the reader as it is and
        // not be shortened to 6.
        QTest::keyClicks(bup, "6O");
        click(d, "simpan");
        return 0;
    };
    state.screens->open("jabatan_tbl", state);
    EXPECT_EQ(messages(), QStringList{"BUP HARUS DIISI ANGKA"});
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM JABATAN_TBL").toInt(), 0);

    ASSERT_TRUE(state.conn().exec("DELETE FROM MEMFILE").ok);
    struct Case { QString year, counter, message; };
    // The accepted case has to stay last: the table is emptied once before the loop, and the
    // refused cases expect to find no template for 2013.
    const Case cases[] = {
        {"2O13", "10", "TAHUN HARUS DIISI ANGKA"},
        {"2013", "1O", "NO.URUT HARUS DIISI ANGKA"},
        {"2013", "", "NO.URUT HARUS DIISI"},
        {"2013", "10", "SETTING NOMOR TELAH DISIMPAN"},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        dialogs.screens["setnomor"] = [&](QDialog& d) {
            auto* tahun = child<QComboBox>(d, "tahun");
            tahun->setCurrentText(c.year);
            child<QComboBox>(d, "jenis")->setCurrentIndex(0);
            auto* nomor = child<QLineEdit>(d, "nourut");
            nomor->clear();
            QTest::keyClicks(nomor, c.counter);
            click(d, "simpan");
            return 0;
        };
        state.screens->open("setnomor", state);
        EXPECT_EQ(messages(), QStringList{c.message}) << c.year.toStdString() << " " << c.counter.toStdString();
        // Year 2013 is read in each round, also after the mistyped 2O13, to see that no template
        // was stored under the year it resembles.
        const auto stored = reference::readTemplate(state.conn(), 2013, "SPM");
        EXPECT_EQ(stored.has_value(), c.message == "SETTING NOMOR TELAH DISIMPAN") << c.counter.toStdString();
    }
    EXPECT_EQ(reference::readTemplate(state.conn(), 2013, "SPM")->nomor, 10);
}

TEST_F(Screens, ParameterScreenLinksOpenTheTariffScreens) {
    QStringList opened;
    // Only these three screens get a handler, so opened records them and no others, in the order
    // in which the links are clicked.
    for (const char* name : {"tarifgajipokok", "feselon_tbl", "jabatan_tbl"})
        dialogs.screens[name] = [&opened, name](QDialog&) {
            opened << name;
            return 0;
        };
    dialogs.screens["tarif"] = [&](QDialog& d) {
        // Seven links are clicked but three openings are expected: the last four must not lead to
        // one of the recorded screens.
        for (const char* link : {"link_gajipokok", "link_struktural", "link_fungsional", "link_umum", "link_kemahalan", "link_terpencil",
                                 "link_fungsikhusus"})
            click(d, link);
        return 0;
    };
    state.screens->open("tarif", state);
    EXPECT_EQ(opened, (QStringList{"tarifgajipokok", "feselon_tbl", "jabatan_tbl"}));
}

TEST_F(Screens, ScaleRowsByGroupDateAndRank) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM GAPOK_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM PANGKAT_TBL").ok);
    // 5A is there to be left out: the list for the "pns" group must offer 3A and 3B alone.
    ASSERT_TRUE(state.conn().exec("INSERT INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT) VALUES ('3A', 'PENATA MUDA'), ('3B', 'PENATA MUDA TK I'), "
                                  "('5A', 'GUBERNUR')").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) VALUES "
                                  "(0, '2015-01-01', '3B', 1, 2000000, 2000000), (2, '2015-01-01', '3B', 1, 2100000, 2100000)").ok);
    QStringList ranks;
    int before = -1, after = -1;
    QString amount;
    dialogs.screens["tarifgajipokok"] = [&](QDialog& d) {
        // The dialog is untouched at this point, which gives the message that group, date and rank
        // must be chosen.
        click(d, "simpan");  // nothing chosen
        d.findChild<QRadioButton*>("pns")->click();
        auto* rank = child<QComboBox>(d, "pangkat");
        for (int i = 0; i < rank->count(); ++i) ranks << rank->itemText(i);
        auto* dates = child<QComboBox>(d, "caritmt");
        EXPECT_EQ(dates->count(), 1);
        emit dates->activated(0);
        before = child<QTableWidget>(d, "grid")->rowCount();  // not refreshed by the date alone
        // Index 1 is 3B, the rank that has the two scale rows; the grid is filled when activated
        // is sent.
        rank->setCurrentIndex(1);
        emit rank->activated(1);
        after = child<QTableWidget>(d, "grid")->rowCount();
        // A click on the second row, 2 years of service, brings its 2.100.000 into the amount box.
        child<QTableWidget>(d, "grid")->cellClicked(1, 0);
        amount = child<QLineEdit>(d, "gajipokok")->text();
        // Changing the years from 2 to 4 makes this a new row, so the save adds to the grid and
        // does not replace the row that was clicked.
        child<QLineEdit>(d, "masker")->setText("4");
        child<QLineEdit>(d, "gajipokok")->setText("2.200.000");
        click(d, "simpan");
        EXPECT_EQ(child<QTableWidget>(d, "grid")->rowCount(), 3);
        // The new row comes third because 4 years follow 0 and 2; column 1 shows the amount with
        // points.
        EXPECT_EQ(child<QTableWidget>(d, "grid")->item(2, 1)->text(), "2.200.000");
        return 0;
    };
    state.screens->open("tarifgajipokok", state);
    EXPECT_EQ(ranks, (QStringList{"3A", "3B"}));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(amount, "2.100.000");
    EXPECT_EQ(messages(), (QStringList{"KELOMPOK, TMT BERLAKU DAN PANGKAT HARUS DIPILIH", "DATA TELAH DISIMPAN"}));
}

// The typed years of service go through the shared reader: a refused text
// names its box and nothing is written.
TEST_F(Screens, ScaleYearsTypedAreReadByTheSharedReader) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM GAPOK_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM PANGKAT_TBL").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT) VALUES ('3B', 'PENATA MUDA TK I')").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) VALUES "
                                  "(0, '2015-01-01', '3B', 1, 2000000, 2000000)").ok);
    // Yes is prepared so that a question asked by mistake would really delete the row and be
    // noticed below.
    dialogs.answers = {true};
    dialogs.screens["tarifgajipokok"] = [&](QDialog& d) {
        d.findChild<QRadioButton*>("pns")->click();
        emit child<QComboBox>(d, "caritmt")->activated(0);
        auto* rank = child<QComboBox>(d, "pangkat");
        rank->setCurrentIndex(0);
        emit rank->activated(0);
        child<QLineEdit>(d, "gajipokok")->setText("2.200.000");
        auto* masker = child<QLineEdit>(d, "masker");
        // 1O and a lone minus sign are refused as no number, an empty box as missing.
        for (const char* typed : {"1O", "-", ""}) {
            masker->clear();
            QTest::keyClicks(masker, typed);
            click(d, "simpan");
        }
        // Zero followed by the letter O: a reader that stopped at the first letter would take it
        // as 0 and aim at the row that exists.
        masker->setText("0O");
        click(d, "hapus");
        return 0;
    };
    state.screens->open("tarifgajipokok", state);
    EXPECT_EQ(messages(), (QStringList{"MASA KERJA HARUS DIISI ANGKA", "MASA KERJA HARUS DIISI ANGKA", "MASA KERJA HARUS DIISI",
                                       "MASA KERJA HARUS DIISI ANGKA"}));
    // The years are read before the question is put, so a refused text never gets that far.
    EXPECT_TRUE(dialogs.texts("question").isEmpty());
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 1);
    // The amount in the box was 2.200.000; the old 2000000 shows that none of the refused saves
    // went through.
    EXPECT_EQ(state.conn().scalar("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE MASKER = 0").toInt(), 2000000);
}

TEST_F(Screens, RemoteAreaEditorKeepsItsBoxesAfterASave) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM TERPENCIL_TBL").ok);
    QString kept;
    dialogs.answers = {true};
    dialogs.screens["fterpencil_tbl"] = [&](QDialog& d) {
        child<QLineEdit>(d, "tmtberlaku")->setText("01-01-2014");
        child<QLineEdit>(d, "kddaerah")->setText("001");
        // The missing description is refused, and the date and code typed before it stay in place
        // for the next save.
        click(d, "update");  // no description
        child<QLineEdit>(d, "nmdaerah")->setText("SANGAT TERPENCIL");
        child<QLineEdit>(d, "tjdaerah")->setText("150000");
        click(d, "update");
        // Read straight after the save: this editor keeps its boxes, which lets "delete" below act
        // on the same record without typing it again.
        kept = child<QLineEdit>(d, "nmdaerah")->text();
        EXPECT_EQ(child<QTableWidget>(d, "grid")->rowCount(), 1);
        click(d, "delete");
        // Deleting, unlike saving, empties the boxes.
        EXPECT_TRUE(child<QLineEdit>(d, "nmdaerah")->text().isEmpty());
        return 0;
    };
    state.screens->open("fterpencil_tbl", state);
    EXPECT_EQ(kept, "SANGAT TERPENCIL");
    EXPECT_EQ(messages(), (QStringList{"URAIAN HARUS DIISI", "DATA TELAH DI INSERT", "DATA TELAH DIHAPUS"}));
}

TEST_F(Screens, SkpdCodeTakenMeanwhileGivesTheNextOne) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'SEKRETARIAT')").ok);
    QStringList codes;
    dialogs.screens["mtnskpd"] = [&](QDialog& d) {
        click(d, "rekam");
        click(d, "databaru");
        // The proposed code is only shown, not reserved, so another user can still take it before
        // the save.
        codes << child<QLineEdit>(d, "kdskpd")->text();
        // Another workstation saves that code first.
        EXPECT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('002', 'LAIN')").ok);
        child<QLineEdit>(d, "nmskpd")->setText("DINAS KESEHATAN");
        // The save finds 002 in use, stores nothing and puts the next free code 003 into the box,
        // while the typed name stays.
        click(d, "simpan");
        codes << child<QLineEdit>(d, "kdskpd")->text();
        // The second click saves under 003 without any further typing.
        click(d, "simpan");
        return 0;
    };
    state.screens->open("mtnskpd", state);
    EXPECT_EQ(codes, (QStringList{"002", "003"}));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], "DATA GAGAL DISIMPAN\nKODE SKPD 002 SUDAH DIPAKAI, KODE BERIKUTNYA 003");
    EXPECT_EQ(messages()[1], "Data Telah Disimpan");
    // The row of the other workstation must be untouched: a save that fell back to an update would
    // have overwritten its name.
    EXPECT_EQ(state.conn().scalar("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = '002'").toString(), "LAIN");
    EXPECT_EQ(state.conn().scalar("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = '003'").toString(), "DINAS KESEHATAN");
}

// "Data Baru" and then a stored unit loaded (by "Cari" or a double click): "Simpan"
// updates the loaded unit and adds none.
TEST_F(Screens, LoadingAUnitAfterDataBaruUpdatesItAndAddsNone) {
    struct Case {
        const char* screen;
        const char* table;
        const char* codeBox;
        const char* nameBox;
        const char* code;
    };
    for (const Case& c : {Case{"mtnskpd", "SKPD_TBL", "kdskpd", "nmskpd", "001"},
                          Case{"mtnsatker", "SATKER_TBL", "kdsatker", "nmsatker", "D10100200100001"}}) {
        SCOPED_TRACE(c.screen);
        // Both screens run in one test, so handlers, answers and messages of the first round are
        // dropped by starting with a new service object.
        dialogs = ui::ScriptedDialogs();
        state.dialogs = &dialogs;
        ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
        ASSERT_TRUE(state.conn().exec("DELETE FROM SATKER_TBL").ok);
        ASSERT_TRUE(state.conn().exec("DELETE FROM AKUNSP2D").ok);
        ASSERT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, KDSSBP, NMSKPD) VALUES ('001', '002', 'SEKRETARIAT'), "
                                      "('002', '002', 'DINAS KESEHATAN')").ok);
        ASSERT_TRUE(state.conn().exec("INSERT INTO SATKER_TBL (KDSATKER, KDSSBP, KDSKPD, NMSATKER) VALUES "
                                      "('D10100200100001', '002', '001', 'BAGIAN UMUM')").ok);
        fakeSkpdPicker("vwskpd", "001", "SEKRETARIAT");
        const bool skpd = QLatin1String(c.screen) == QLatin1String("mtnskpd");
        dialogs.screens[c.screen] = [&](QDialog& d) {
            click(d, "rekam");
            // The order differs because a work unit needs its SKPD before a code can be proposed:
            // there "cari" picks the SKPD and a double click in the grid loads the unit.
            if (skpd) {
                click(d, "databaru");
                // 001 and 002 are taken, so "databaru" proposes 003; loading unit 001 afterwards
                // must replace this code.
                EXPECT_EQ(child<QLineEdit>(d, c.codeBox)->text(), "003");
                click(d, "cari");
            } else {
                click(d, "cari");
                click(d, "databaru");
                EXPECT_EQ(child<QLineEdit>(d, c.codeBox)->text(), "D10100200100002");
                emit child<QTableWidget>(d, "grid")->cellDoubleClicked(0, 0);
            }
            // The box now shows the stored code, which is the one the save must use.
            EXPECT_EQ(child<QLineEdit>(d, c.codeBox)->text(), c.code);
            child<QLineEdit>(d, c.nameBox)->setText("NAMA BARU");
            click(d, "simpan");
            // Saved twice, so that a leftover new-record state after the first save would show as
            // well.
            click(d, "simpan");
            return 0;
        };
        state.screens->open(c.screen, state);
        EXPECT_EQ(messages(), (QStringList{"Data Telah Disimpan", "Data Telah Disimpan"}));
        const QString codeCol = skpd ? "KDSKPD" : "KDSATKER", nameCol = skpd ? "NMSKPD" : "NMSATKER";
        // The counts are those inserted above, two SKPDs and one work unit.
        EXPECT_EQ(state.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)).toInt(), skpd ? 2 : 1);
        EXPECT_EQ(state.conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?k").arg(nameCol, c.table, codeCol),
                                      {{"k", QString(c.code)}}).toString(), "NAMA BARU");
        // Saving a new SKPD creates account rows, so an empty table confirms that the save was
        // handled as an update.
        EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM AKUNSP2D").toInt(), 0);  // no new SKPD's account rows
    }
}

// Picking another SKPD empties the work-unit boxes, so the unit shown before is
// not filed under the SKPD picked now.
TEST_F(Screens, PickingAnotherSkpdClearsTheWorkUnitBoxes) {
    ASSERT_TRUE(state.conn().exec("DELETE FROM SKPD_TBL").ok);
    ASSERT_TRUE(state.conn().exec("DELETE FROM SATKER_TBL").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('002', 'DINAS KESEHATAN'), ('004', 'DINAS PENDIDIKAN')").ok);
    ASSERT_TRUE(state.conn().exec("INSERT INTO SATKER_TBL (KDSATKER, KDSSBP, KDSKPD, NMSATKER, KOTA, JAB_KEPALA) VALUES "
                                  "('D10100200400001', '002', '004', 'SD NEGERI 1', 'KOTA A', 'KEPALA SEKOLAH'), "
                                  "('D10100200200001', '002', '002', 'PUSKESMAS', 'KOTA B', 'KEPALA PUSKESMAS')").ok);
    // The picker reads both variables by reference, so the handler can switch the answer from 004
    // to 002 between two clicks on "cari".
    QString code = "004", name = "DINAS PENDIDIKAN";
    registry.add("vwskpd", [&](AppState& s, QWidget*) {
        s.MKDSKPD = code;
        s.MNMSKPD = name;
    });
    dialogs.screens["mtnsatker"] = [&](QDialog& d) {
        click(d, "rekam");
        click(d, "cari");
        // Loads unit SD NEGERI 1 of SKPD 004 into the boxes; it is the unit that must not move to
        // another SKPD.
        emit child<QTableWidget>(d, "grid")->cellDoubleClicked(0, 0);
        EXPECT_EQ(child<QLineEdit>(d, "nmsatker")->text(), "SD NEGERI 1");
        click(d, "cari");  // the same SKPD again keeps the boxes
        EXPECT_EQ(child<QLineEdit>(d, "kdsatker")->text(), "D10100200400001");
        code = "002";
        name = "DINAS KESEHATAN";
        click(d, "cari");
        // The grid has already changed to the unit of SKPD 002, so boxes still showing the old
        // unit would no longer fit the SKPD above them.
        EXPECT_EQ(child<QTableWidget>(d, "grid")->item(0, 0)->text(), "D10100200200001");
        for (const char* box : {"kdsatker", "nmsatker", "kota", "jab_kepala"})
            EXPECT_EQ(child<QLineEdit>(d, box)->text(), "") << box;
        // With no unit loaded there is nothing to delete, so the button is locked.
        EXPECT_FALSE(child<QPushButton>(d, "hapus")->isEnabled());
        // Clicked with empty boxes: whatever the screen answers, it must write no row.
        click(d, "simpan");
        return 0;
    };
    state.screens->open("mtnsatker", state);
    // The unit is still filed under 004, and the count below shows that neither a copy nor an
    // empty unit was added.
    EXPECT_EQ(state.conn().scalar("SELECT KDSKPD FROM SATKER_TBL WHERE KDSATKER = 'D10100200400001'").toString(), "004");
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM SATKER_TBL").toInt(), 2);
}
