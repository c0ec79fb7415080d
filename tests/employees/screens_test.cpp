#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "employees/nipchange.h"
#include "employees/records/datakeluarga.h"
#include "employees/records/formkit.h"
#include "employees/records/formwafat.h"
#include "employees/records/hutangpegawai.h"
#include "employees/records/listdatabaru3.h"
#include "employees/records/peg.h"
#include "employees/records/pemeliharaangaji.h"
#include "employees/register.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/simulasi.h"
#include "platform/ui/dialogservice.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }
std::string s(const QString& t) { return t.toStdString(); }
void exec(const QString& sql, const db::Params& p = {}) {
    const db::ExecResult r = conn().exec(sql, p);
    ASSERT_TRUE(r.ok) << s(sql) << " : " << s(r.error);
}
qint64 count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }

template <class W>
W* child(QObject& o, const char* name) {
    W* w = o.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
void setText(QObject& o, const char* name, const QString& text) { child<QLineEdit>(o, name)->setText(text); }
void click(QObject& o, const char* name) { child<QPushButton>(o, name)->click(); }

const QDate kMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);

}  // namespace

class Screens : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("empscr");
        migrateSchema(conn());
        for (const QString& t : nipTables()) conn().exec(QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(t));
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    void SetUp() override {
        for (const QString& t : nipTables()) conn().exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "TUSER_TBL", "HAK_AKSES", "USER_AKSES", "HUTANG_TBL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS SATU'), ('002', 'DINAS DUA')");
        exec("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, NMSATKER) VALUES ('S1', '001', 'UNIT SATU')");
        exec("INSERT INTO TUSER_TBL (USERNAME, USER_ADMIN) VALUES ('op', 1), ('other', 1)");
        exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '111'), ('other', '111')");
        exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('op', '001'), ('other', '002')");
        exec("INSERT INTO HUTANG_TBL (KDHUTANG, NMHUTANG) VALUES (1, 'BANK'), (2, 'KOPERASI')");
        exec("INSERT IGNORE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('00', 'PEGAWAI'), ('10', 'ISTRI KE 1')");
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
    bool cancelPicker = false;
};

TEST_F(Screens, NewEmployeeFromTheBrowserToTheMonthsDeduction) {
    const QString nip = "198503152010011003";
    // The pay-component editor that the bio data opens: a work unit, then save.
    registry.add("pemeliharaangaji", [](AppState& st, QWidget* parent) {
        Pemeliharaangaji pay(st, parent);
        pay.chooseUnit();
        click(pay, "simpan");
    });
    dialogs.answers = {true};  // "APAKAH AKAN MENGISI DATA BARU ?"
    dialogs.screens["peg"] = [&](QDialog& d) {
        setText(d, "nip", nip);
        static_cast<Peg&>(d).lookupNip();
        EXPECT_EQ(s(child<QLineEdit>(d, "tgllhr_box")->text()), "15-03-1985");
        EXPECT_EQ(s(child<QLineEdit>(d, "tmtcapeg_box")->text()), "01-01-2010");
        setText(d, "nama", "Budi Hartono");
        child<QComboBox>(d, "agama")->setCurrentIndex(0);
        click(d, "simpan");
        return QDialog::Accepted;
    };
    Listdatabaru3 browser(state);
    click(browser, "Tambah");
    EXPECT_EQ(dialogs.texts("message").mid(0, 1), QStringList{"NIP TIDAK ADA DALAM DATABASE"});
    EXPECT_TRUE(dialogs.texts("message").contains("DATA TELAH DISIMPAN"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n AND KDSATKER = 'S1' AND KDSKPD = '001'", {{"n", nip}}), 1);

    // "Nama" finds him; the family and debt screens open for him.
    browser.chooseMode(3);
    setText(browser, "search", "hartono");
    browser.runSearch();
    ASSERT_EQ(browser.list()->rowCount(), 1);
    browser.selectRow(0);
    EXPECT_EQ(s(state.MNIP), s(nip));
    dialogs.screens["datakeluarga"] = [](QDialog& d) {
        static_cast<Datakeluarga&>(d).hubKeluarga();
        EXPECT_EQ(child<QComboBox>(d, "jenkel")->currentIndex(), 1);  // a husband's wife
        setText(d, "nama", "SRI");
        setText(d, "tgllhr_box", "01-02-1988");
        click(d, "SimpanData");
        return QDialog::Accepted;
    };
    browser.runAction(4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?n AND KDHUBKEL = '10'", {{"n", nip}}), 1);
    dialogs.screens["hutangpegawai"] = [](QDialog& d) {
        child<QComboBox>(d, "jenis")->setCurrentIndex(0);
        child<QComboBox>(d, "norut")->setCurrentIndex(0);
        setText(d, "jumlah", "900000");
        setText(d, "cicilan", "300000");
        setText(d, "awal_box", dateText(kMonth));
        click(d, "Simpan");
        return QDialog::Accepted;
    };
    browser.runAction(10);
    EXPECT_TRUE(dialogs.texts("message").contains("DATA HUTANG TELAH DISIMPAN"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NIP = ?n", {{"n", nip}}), 3);

    // The month's computation deducts the instalment.
    state.MNIP = nip;
    state.MTGLGAJI = kMonth;
    payroll::simulasiGaji(state);
    EXPECT_EQ(state.engine.MPHUTANG, 300000);

    // A user of another SKPD is stopped before any screen.
    state.muser = "other";
    const int opened = dialogs.count("exec");
    browser.runAction(2);
    EXPECT_EQ(dialogs.count("exec"), opened);
    EXPECT_EQ(s(dialogs.shown.back().text), "ANDA TIDAK BERWENANG MERUBAH DATA INI");
    EXPECT_EQ(s(dialogs.shown.back().title), "Perhatian!!");
}

TEST_F(Screens, BrowserModesAndCancelledPickers) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDPANGKAT, TGLLHR) VALUES "
         "('111111111', 'ANI', 'S1', '001', '3A', '1960-01-01'), ('222222222', 'BUDI', 'S9', '002', '2B', '1960-12-31')");
    Listdatabaru3 browser(state);
    browser.chooseMode(1);
    EXPECT_EQ(browser.list()->rowCount(), 2);
    cancelPicker = true;
    browser.chooseMode(4);  // Satker, picker cancelled: nothing searched
    EXPECT_EQ(browser.list()->rowCount(), 2);
    cancelPicker = false;
    browser.chooseMode(4);
    ASSERT_EQ(browser.list()->rowCount(), 1);
    EXPECT_EQ(s(browser.list()->item(0, 0)->text()), "111111111");
    browser.chooseMode(6);
    EXPECT_EQ(browser.list()->rowCount(), 1);
    // Birth dates: the range dialog fills the search.
    dialogs.screens["caritgl"] = [](QDialog& d) {
        setText(d, "Dari tanggal_box", "01-01-1960");
        setText(d, "Sampai Dengan_box", "31-12-1960");
        static_cast<Caritgl&>(d).submit();
        return QDialog::Accepted;
    };
    browser.chooseMode(7);
    EXPECT_EQ(browser.list()->rowCount(), 2);
    EXPECT_EQ(s(child<QLineEdit>(browser, "search")->text()), "01-01-1960 s/d 31-12-1960");
    // A reversed range keeps the dialog open; closed by its close box, the range finds nobody.
    dialogs.screens["caritgl"] = [](QDialog& d) {
        setText(d, "Dari tanggal_box", "01-01-1961");
        setText(d, "Sampai Dengan_box", "31-12-1960");
        static_cast<Caritgl&>(d).submit();
        EXPECT_NE(d.result(), QDialog::Accepted);
        return QDialog::Rejected;
    };
    browser.chooseMode(7);
    EXPECT_EQ(browser.list()->rowCount(), 0);
    // "Desc" stays chosen through a search, which sorts by NIP again.
    child<QRadioButton>(browser, "desc")->click();
    browser.chooseMode(1);
    EXPECT_EQ(s(browser.shown().front().nip), "222222222");
    EXPECT_EQ(s(browser.list()->item(0, 0)->text()), "222222222");
}

TEST_F(Screens, DeathScreenProposesTheStopDateAndSaves) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSKPD, KDSTAPEG, KDJNSTRANS) VALUES ('333333333', 'CITRA', '001', 4, 1)");
    state.MNIP = "333333333";
    state.globals["MKDHUBKEL"] = "00";
    Formwafat form(state);
    EXPECT_FALSE(child<QPushButton>(form, "Simpan")->isEnabled());
    click(form, "Rekam");
    setText(form, "tglwafat_box", "15-03-2024");
    form.proposeStop();
    EXPECT_EQ(s(child<QLineEdit>(form, "tglstop_box")->text()), "01-08-2024");
    child<QComboBox>(form, "terusan")->setCurrentIndex(3);  // "12"
    form.proposeStop();
    EXPECT_EQ(s(child<QLineEdit>(form, "tglstop_box")->text()), "01-04-2025");
    click(form, "Simpan");
    EXPECT_EQ(s(dialogs.texts("message").back()), "DATA BERHASIL DISIMPAN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 27 AND KDJNSTRANS = 7 AND TMTSTOP = '2025-04-01'"), 1);
}

TEST_F(Screens, PayEditorAsksBeforeAnEditorOpens) {
    exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSATKER, KDSKPD, KDSTAPEG, GAPOK) VALUES ('444444444', 'DEWI', 'S1', '001', 4, 1)");
    state.MNIP = "444444444";
    bool editorOpened = false;
    registry.add("historis_gapok", [&](AppState&, QWidget*) { editorOpened = true; });
    Pemeliharaangaji pay(state);
    child<QLineEdit>(pay, "gapok")->setText("2500000");
    emit child<QLineEdit>(pay, "gapok")->textEdited("2500000");
    ASSERT_TRUE(pay.dirty());
    dialogs.answers = {true};
    pay.openEditor("historis_gapok");
    EXPECT_TRUE(editorOpened);
    EXPECT_EQ(dialogs.texts("question"), QStringList{"DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"});
    EXPECT_EQ(count("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = '444444444'"), 2500000);
}
