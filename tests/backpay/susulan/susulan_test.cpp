/*
 * Exercises back payment of owed salary months from end to end: computing the months, storing them
 * in FGAJI_SUSULAN, the screens over those rows, the pickers that list them and the posting that
 * pays them. Requests go through computeOwedMonths, whose result is stored only when it carries no
 * refusal. The screen tests reach the same table by way of typed fields and queued dialog answers.
 * Screens and pickers pass their choice through the shared application state (MNIP, MTGLRENCANA
 * and the globals), so a test must set that state, the answers and the dialog handlers before the
 * call that uses them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "backpay/register.h"
#include "backpay/susulan/formsusulan1.h"
#include "backpay/susulan/owedmonths.h"
#include "backpay/susulan/pickers.h"
#include "payroll/postings/postenv.h"

using namespace posttest;
using namespace vendaro::backpay;

namespace {

// The default planned date of req() and rows(). The screen tests type the same day as
// "15-06-2014", so changing it here means changing those strings too.
const QDate kRencana(2014, 6, 15);

// The constructor registers the back pay screens because the pickers are opened by name through
// the registry.
struct SusulanEnv : PostEnv {
    explicit SusulanEnv(const QString& name) : PostEnv(name) { registerBackpayScreens(registry); }

    // The planned date comes last here so that it can be left out, but it is the second member of
    // SusulanRequest. The braced requests in Refusals follow the member order instead.
    SusulanRequest req(int n, const QDate& a, const QDate& b, int nu = 1, const QDate& r = kRencana) {
        return {nip(n), r, a, b, nu};
    }
    // Computes and stores; the refusal, empty when stored.
    QString stage(const SusulanRequest& q) {
        // A refusal returns before anything is written, so a non-empty text can come from the
        // computation or from the store. Tests compare it with "" to assert success.
        const OwedMonths m = computeOwedMonths(state, q);
        if (!m.refusal.isEmpty()) return m.refusal;
        const StoreOutcome o = storeOwedMonths(conn(), q, m);
        return o.ok ? QString() : o.error;
    }
    // Filters on employee and planned date but not on reason, so rows of several reasons under one
    // date are counted together. The order by month lets a test match row r with a known month.
    db::ResultSet rows(int n, const QDate& r = kRencana) {
        return conn().query("SELECT * FROM FGAJI_SUSULAN WHERE NIP = ?n AND TGLRENCANA = ?r ORDER BY TGLGAJI",
                            {{"n", nip(n)}, {"r", r}});
    }
    // Counts the whole table, whatever the employee or date, so a stray row stored under another
    // key shows up as well.
    int count() { return conn().scalar("SELECT COUNT(*) FROM FGAJI_SUSULAN").toInt(); }
};

QDate m(int y, int mo) { return QDate(y, mo, 1); }

template <class W>
W* child(QWidget& w, const char* name) {
    // Searches by object name, so the names used in these tests must match those set on the
    // widgets. A miss is reported with the name that was asked for.
    W* x = w.findChild<W*>(QLatin1String(name));
    EXPECT_NE(x, nullptr) << name;
    return x;
}

}  // namespace

// Jan-Mar 2014 for reason 1, planned 15 Jun 2014: one row per month as the
// monthly run computes it; the totals are the rows' sums.
TEST(SusulanMonths, OneRowPerOwedMonthAsTheMonthlyRunComputesIt) {
    SusulanEnv env("sus_months");
    SusulanRequest q = env.req(1, m(2014, 1), m(2014, 3));
    const OwedMonths months = computeOwedMonths(env.state, q);
    ASSERT_TRUE(months.refusal.isEmpty()) << months.refusal.toStdString();
    ASSERT_TRUE(storeOwedMonths(env.conn(), q, months).ok);
    const db::ResultSet rs = env.rows(1);
    ASSERT_EQ(rs.rowCount(), 3);
    int64_t bersih = 0, gapok = 0;
    for (int r = 0; r < 3; ++r) {
        // The rows come back in month order, so row 0 must be January and row 2 March 2014.
        EXPECT_EQ(rs.date(r, "TGLGAJI"), m(2014, r + 1));
        EXPECT_EQ(rs.integer(r, "KDJNSTRANS"), 1);
        EXPECT_EQ(rs.integer(r, "NU"), 1);
        EXPECT_EQ(rs.date(r, "TGLRENCANA"), kRencana);
        EXPECT_EQ(rs.text(r, "KDSSBP"), "S1");
        EXPECT_EQ(rs.text(r, "NAMA"), "PEGAWAI 1");
        bersih += rs.money(r, "BERSIH");
        gapok += rs.money(r, "GAPOK");
    }
    EXPECT_EQ(months.sums.at("BERSIH"), bersih);
    EXPECT_EQ(months.sums.at("GAPOK"), gapok);
    EXPECT_EQ(gapok, 3 * 2500000);
    // Reads the totals back from the table, which checks the stored rows apart from the sums held
    // in memory since the computation.
    const StoredSums stored = storedSusulan(env.conn(), nip(1), kRencana);
    EXPECT_EQ(stored.months, 3);
    EXPECT_EQ(stored.sums.at("BERSIH"), bersih);

    // The same month through the monthly run gives the same amounts.
    SusulanRequest may = env.req(3, m(2012, 5), m(2012, 5));
    // Staged before the monthly run on purpose: once induk() has paid May 2012, the same request
    // would be refused as already paid.
    ASSERT_EQ(env.stage(may), "");
    env.induk("001");
    const db::ResultSet line = env.line(3);
    const db::ResultSet staged = env.rows(3);
    ASSERT_EQ(line.rowCount(), 1);
    ASSERT_EQ(staged.rowCount(), 1);
    for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJUMUM", "TJBERAS", "TJPAJAK", "TJASKES", "TBULAT",
                            "KOTOR", "PIWP", "PPAJAK", "PTAPERUM", "PKORPRI", "POTONGAN", "BERSIH"})
        EXPECT_EQ(staged.money(0, col), line.money(0, col)) << col;
}

// What is refused stores nothing and leaves earlier rows.
TEST(SusulanMonths, Refusals) {
    SusulanEnv env("sus_refuse");
    // Puts May 2014 under 1 September, a different planned date. The "staged elsewhere" case asks
    // for April to June under 15 June and must stop at that month.
    ASSERT_EQ(env.stage(env.req(1, m(2014, 5), m(2014, 5), 1, QDate(2014, 9, 1))), "");
    env.induk("001");  // May 2012 paid by the monthly run
    // Taken after both preparations, so each case below is measured against the same starting
    // number of rows.
    const int before = env.count();
    struct Case {
        const char* what;
        SusulanRequest q;
        QString message;
    };
    // In the two range cases only the middle month is taken: April to June 2012 meets the paid
    // May, and April to June 2014 the staged May. One such month refuses the whole request, so
    // April and June are not stored either. A NIP of blanks counts as empty.
    const Case cases[] = {
        {"no reason", env.req(1, m(2014, 1), m(2014, 3), 0), "JENIS GAJI SUSULAN HARUS DI PILIH !!!"},
        {"no nip", {"  ", kRencana, m(2014, 1), m(2014, 3), 1}, "NIP HARUS DI ISI !!!"},
        {"no date", env.req(1, m(2014, 1), m(2014, 3), 1, QDate()), "TANGGAL RENCANA HARUS DIISI !!!"},
        {"reversed", env.req(1, m(2014, 3), m(2014, 1)), "BULAN GAJI SUSULAN SALAH !!!"},
        {"no first month", env.req(1, QDate(), m(2014, 1)), "BULAN GAJI SUSULAN SALAH !!!"},
        {"no master", {"199901012020011999", kRencana, m(2014, 1), m(2014, 1), 1}, "NIP TIDAK ADA DALAM DATABASE "},
        {"other unit", env.req(6, m(2014, 1), m(2014, 1)), "ANDA TIDAK BERWENANG MERUBAH DATA INI"},
        {"paid monthly", env.req(1, m(2012, 4), m(2012, 6)),
         "BULAN 05-2012 SUDAH DIBAYAR DALAM GAJI INDUK / GAJI TERUSAN"},
        {"staged elsewhere", env.req(1, m(2014, 4), m(2014, 6)),
         "BULAN 05-2014 SUDAH DIREKAM PADA TANGGAL RENCANA BAYAR LAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(env.stage(c.q), c.message);
        EXPECT_EQ(env.count(), before);
    }
    // Employee 7 of SKPD 002 may be staged by a user holding it.
    env.state.muser = "adm";
    // The user changes only after the table of cases, because "other unit" expects its refusal
    // under the starting user.
    EXPECT_EQ(env.stage(env.req(7, m(2014, 1), m(2014, 1))), "");
    const db::ResultSet seven = env.rows(7);
    ASSERT_EQ(seven.rowCount(), 1);
    EXPECT_EQ(seven.integer(0, "KDSTAPEG"), 4);  // empty status
    EXPECT_EQ(env.stage(env.req(10, m(2014, 1), m(2014, 1))), "");
    EXPECT_EQ(env.rows(10).integer(0, "JANAK"), 3);  // five children
}

// The operator screen: computes, shows the sums, stores only on Yes; the
// kind-2 posting of the date then pays the months as one line.
TEST(SusulanScreens, ComputeAskStoreAndPost) {
    SusulanEnv env("sus_screen");
    // The flag selects the screen: false gives formsusulan1, true the older formsusulan.
    SusulanScreen f(env.state, false);
    EXPECT_EQ(f.objectName(), "formsusulan1");
    EXPECT_EQ(f.windowTitle(), "Perekaman Data Gaji Susulan");
    child<QLineEdit>(f, "nip")->setText(nip(1));
    child<QLineEdit>(f, "tglrencana")->setText("15-06-2014");
    child<QLineEdit>(f, "awal")->setText("01-01-2014");
    child<QLineEdit>(f, "akhir")->setText("01-03-2014");
    // The list position is one less than the reason stored in NU: position 0 is reason 1, and
    // stored reason 2 shows as position 1.
    child<QComboBox>(f, "jenis")->setCurrentIndex(0);

    // Answers are queued beforehand because the question is asked and answered inside hitung().
    env.dialogs.answers = {true};
    f.hitung();
    EXPECT_EQ(env.dialogs.texts("question"), QStringList{"APAKAH DATA AKAN DISIMPAN ?"});
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"DATA TELAH DISIMPAN "});
    ASSERT_EQ(env.rows(1).rowCount(), 3);
    EXPECT_EQ(child<QLineEdit>(f, "gapok")->text(), "7.500.000");
    // Three stored months make a single line in the list, since they belong to one employee and
    // reason.
    EXPECT_EQ(child<QTableWidget>(f, "daftar")->rowCount(), 1);
    const QString firstBersih = child<QLineEdit>(f, "bersih")->text();

    // A second computation answered No keeps the first rows.
    child<QLineEdit>(f, "akhir")->setText("01-05-2014");
    // The period now runs to May, so five months are computed and shown while the table keeps the
    // three from January to March.
    env.dialogs.answers = {false};
    f.hitung();
    EXPECT_EQ(env.rows(1).rowCount(), 3);
    EXPECT_NE(child<QLineEdit>(f, "bersih")->text(), firstBersih);  // the new sums are shown

    // " Delete Data" asks first; No keeps the rows.
    env.dialogs.answers = {false};
    f.hapus();
    EXPECT_EQ(env.rows(1).rowCount(), 3);

    // The posting reads the stored rows and not the screen: the line must say 3 and January to
    // March although the fields still show a period up to May.
    env.post(2, QString(), kRencana);
    const db::ResultSet lines = env.lines(2, kRencana);
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.integer(0, "HAL"), 3);
    EXPECT_EQ(lines.text(0, "CATATAN"), "CAPEG DARI 01-2014 S/D 03-2014");

    // Forgets the earlier "DATA TELAH DISIMPAN ", so the next check sees only what the deletion
    // shows.
    env.dialogs.shown.clear();
    env.dialogs.answers = {true};
    f.hapus();
    EXPECT_EQ(env.rows(1).rowCount(), 0);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"DATA TELAH DIHAPUS"});
    EXPECT_EQ(child<QLineEdit>(f, "nip")->text(), "");
    EXPECT_EQ(child<QLineEdit>(f, "tglrencana")->text(), "15-06-2014");
    // Nothing left: no message the second time.
    env.dialogs.shown.clear();
    // The deletion emptied the NIP field, so it is filled again; the second attempt then differs
    // from the first only in finding no rows.
    child<QLineEdit>(f, "nip")->setText(nip(1));
    env.dialogs.answers = {true};
    f.hapus();
    EXPECT_EQ(env.dialogs.count("message"), 0);
}

// Without a planned date, lookup() and browse() each stop with the same message, hence two equal
// texts. With the date filled in, lookup() loads the name.
TEST(SusulanScreens, NeedsPlannedDateAndRefusesReversedMonths) {
    SusulanEnv env("sus_screen_checks");
    SusulanScreen f(env.state, false);
    child<QLineEdit>(f, "nip")->setText(nip(1));
    f.lookup();
    f.browse();
    EXPECT_EQ(env.dialogs.texts("message"),
              (QStringList{"TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU", "TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU"}));
    child<QLineEdit>(f, "tglrencana")->setText("15-06-2014");
    f.lookup();
    EXPECT_EQ(child<QLineEdit>(f, "nama")->text(), "PEGAWAI 1");
    child<QLineEdit>(f, "awal")->setText("01-03-2014");
    child<QLineEdit>(f, "akhir")->setText("01-01-2014");
    // A reason is chosen so that the reversed months, March to January, are the only thing left to
    // refuse.
    child<QComboBox>(f, "jenis")->setCurrentIndex(2);
    env.dialogs.shown.clear();
    f.hitung();
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"BULAN GAJI SUSULAN SALAH !!!"});
    // The refusal must come before the question about saving, so the user is never asked to store
    // an invalid period.
    EXPECT_EQ(env.dialogs.count("question"), 0);
}

// The planned date: empty keeps its message, a date that does not exist is named.
TEST(SusulanScreens, PlannedDateEmptyImpossibleOrReal) {
    SusulanEnv env("sus_screen_dates");
    struct Case { QString typed, message; };
    const Case cases[] = {
        {"", "TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU"},
        {"31-02-2012", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"29-02-2011", "TANGGAL RENCANA BAYAR 29-02-2011 TIDAK VALID"},
        {"29-02-2012", ""},
    };
    for (const Case& c : cases) {
        // A new screen for each case keeps a name loaded by one date from showing up in the next.
        SusulanScreen f(env.state, false);
        child<QLineEdit>(f, "nip")->setText(nip(1));
        child<QLineEdit>(f, "tglrencana")->setText(c.typed);
        env.dialogs.shown.clear();
        f.lookup();
        const QStringList shown = env.dialogs.texts("message");
        EXPECT_EQ(shown.isEmpty() ? QString() : shown.front(), c.message) << c.typed.toStdString();
        if (c.message.isEmpty()) EXPECT_EQ(child<QLineEdit>(f, "nama")->text(), "PEGAWAI 1");
    }
}

// The older screen asks before the rows of another reason are replaced.
TEST(SusulanScreens, OlderScreenAsksBeforeReplacingAnotherReason) {
    SusulanEnv env("sus_older");
    // Reason 2 holds January and February, while the screen below asks for March under reason 1.
    // The months do not overlap, yet the rows share employee and planned date, so storing replaces
    // them.
    ASSERT_EQ(env.stage(env.req(1, m(2014, 1), m(2014, 2), 2)), "");
    SusulanScreen f(env.state, true);
    EXPECT_EQ(f.objectName(), "formsusulan");
    child<QLineEdit>(f, "nip")->setText(nip(1));
    child<QLineEdit>(f, "tglrencana")->setText("15-06-2014");
    child<QLineEdit>(f, "awal")->setText("01-03-2014");
    child<QLineEdit>(f, "akhir")->setText("01-03-2014");
    child<QComboBox>(f, "jenis")->setCurrentIndex(0);
    env.dialogs.answers = {false};
    f.hitung();
    EXPECT_EQ(env.rows(1).rowCount(), 2);
    // Two answers are needed: one for replacing the other reason and one for saving. A single No
    // above was enough to keep both old rows.
    env.dialogs.answers = {true, true};
    f.hitung();
    const db::ResultSet rs = env.rows(1);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.integer(0, "NU"), 1);
    // Starting new data clears the planned date too, unlike the deletion tested above, which keeps
    // it.
    f.dataBaru();
    EXPECT_EQ(child<QLineEdit>(f, "tglrencana")->text(), "");
}

// vwdisplaysusulan lists a line per employee and reason; "Hapus" removes the
// chosen reason only; "Batal" empties MNIP; vwtglrencana counts employees.
TEST(SusulanPickers, ListPickDeleteAndDates) {
    SusulanEnv env("sus_pickers");
    ASSERT_EQ(env.stage(env.req(1, m(2014, 1), m(2014, 2), 1)), "");
    ASSERT_EQ(env.stage(env.req(3, m(2014, 1), m(2014, 1), 1)), "");
    ASSERT_EQ(env.stage(env.req(9, m(2014, 1), m(2014, 3), 1)), "");
    // A second reason for employee 1 under the same date, staged directly.
    env.susulan(1, m(2013, 12), 3, {{"BERSIH", 1000}}, kRencana);

    // The picker is opened with nothing but the state, so the planned date has to be there first.
    env.state.MTGLRENCANA = kRencana;
    int listed = -1;
    // The handler plays the user while the dialog is open. Seven stored months make four lines:
    // employee 1 with reasons 1 and 3, then employees 3 and 9.
    env.dialogs.screens["vwdisplaysusulan"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        listed = grid->rowCount();
        EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "(Rp)");
        grid->setCurrentCell(1, 0);  // employee 1, reason 3
        QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwdisplaysusulan", env.state);
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(env.state.MNIP, nip(1));
    // The choice comes back through the state: the NIP in MNIP, the reason in MNU and the first
    // month in MAWAL.
    EXPECT_EQ(env.state.globals["MNU"].toInt(), 3);
    EXPECT_EQ(db::valueDate(env.state.globals["MAWAL"]), m(2013, 12));

    env.dialogs.answers = {true};
    env.dialogs.screens["vwdisplaysusulan"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        grid->setCurrentCell(1, 0);
        QTest::mouseClick(d.findChild<QPushButton*>("hapus"), Qt::LeftButton);
        // Read between the deletion and the cancel, so it shows that the open grid itself drops
        // from four lines to three.
        listed = grid->rowCount();
        QTest::mouseClick(d.findChild<QPushButton*>("batal"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwdisplaysusulan", env.state);
    EXPECT_EQ(listed, 3);
    // MNIP still held employee 1 from the first pick, so an empty value shows that cancelling
    // cleared it.
    EXPECT_EQ(env.state.MNIP, "");
    EXPECT_EQ(env.rows(1).rowCount(), 2);  // reason 1 stays
    EXPECT_EQ(env.dialogs.texts("message").last(), "DATA TELAH DIHAPUS");

    // Starts from an unrelated date, so the final check passes only if the picker writes the
    // chosen one.
    env.state.globals["MTANGGAL"] = QDate(2000, 1, 1);
    QString jumlah;
    env.dialogs.screens["vwtglrencana"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        jumlah = grid->item(0, 1)->text();
        QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwtglrencana", env.state);
    // Six month rows are left (2 + 1 + 3), but they belong to employees 1, 3 and 9, so the count
    // is 3.
    EXPECT_EQ(jumlah, "3");
    EXPECT_EQ(db::valueDate(env.state.globals["MTANGGAL"]), kRencana);
}

// "Browse Data" takes the picker's line back and shows the stored sums.
TEST(SusulanScreens, BrowseShowsStoredRows) {
    SusulanEnv env("sus_browse");
    ASSERT_EQ(env.stage(env.req(1, m(2014, 1), m(2014, 3), 2)), "");
    SusulanScreen f(env.state, false);
    child<QLineEdit>(f, "tglrencana")->setText("15-06-2014");
    env.dialogs.screens["vwdisplaysusulan"] = clicking("pilih");
    f.browse();
    EXPECT_EQ(child<QLineEdit>(f, "nip")->text(), nip(1));
    EXPECT_EQ(child<QLineEdit>(f, "awal")->text(), "01-01-2014");
    EXPECT_EQ(child<QLineEdit>(f, "akhir")->text(), "01-03-2014");
    EXPECT_EQ(child<QComboBox>(f, "jenis")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(f, "jumlahbulan")->text(), "3");
    EXPECT_EQ(child<QLineEdit>(f, "gapok")->text(), "7.500.000");

    // A click on a line of the list loads it.
    env.registry.add("formsearchnama", [](AppState& s, QWidget*) { s.MNIP = nip(3); });
    // The search form registered above only sets MNIP, and the screen must follow it. Moving to
    // employee 3 also makes the later return to employee 1 by a list click visible.
    f.cariNama();
    EXPECT_EQ(child<QLineEdit>(f, "nama")->text(), "PEGAWAI 3");
    auto* list = child<QTableWidget>(f, "daftar");
    f.pickDate();  // the calendar is cancelled: the date stays and the list is read
    ASSERT_EQ(list->rowCount(), 1);
    f.listClicked(0);
    EXPECT_EQ(child<QLineEdit>(f, "nip")->text(), nip(1));
    EXPECT_EQ(child<QLineEdit>(f, "jumlahbulan")->text(), "3");

    // Cancelling empties MNIP, and the screen must clear the employee and the sums instead of
    // keeping those loaded before.
    env.dialogs.screens["vwdisplaysusulan"] = clicking("batal");
    f.browse();
    EXPECT_EQ(child<QLineEdit>(f, "nip")->text(), "");
    EXPECT_EQ(child<QLineEdit>(f, "gapok")->text(), "0");
}
