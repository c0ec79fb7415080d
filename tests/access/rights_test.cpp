/*
 * Drives the rights dialog, the spending-unit dialog, the work division screen and the user picker
 * with simulated clicks on a test database, then checks the rows left in HAK_AKSES and USER_AKSES.
 * A test first builds a RightsFixture, which supplies two users, three units and scripted dialogs,
 * and then opens a screen on the fixture's state. Nested dialogs are answered by callbacks stored
 * in dialogs.screens, so a callback has to be in place before the click that opens its dialog. The
 * user to edit comes from state.cpemakai or from the screen's own id box.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "access/accesscodes.h"
#include "access/daftaruser.h"
#include "access/hakakses.h"
#include "access/rights.h"
#include "access/tugaskerja.h"
#include "access/userhakakses.h"
#include "fixture.h"

using namespace vendaro;

namespace {
struct RightsFixture : test::AccessFixture {
    explicit RightsFixture(const char* suite) : AccessFixture(suite) {
        addUser("budi", "budi", 1, false, true, true, true, "Budi");
        addUser("ani", "ani", 1, false, true, true, true, "Ani");
        // Tests address unit rows by index, so the table must hold exactly the three rows inserted
        // next.
        db.conn().exec("DELETE FROM SKPD_TBL");
        // The codes go in as 003, 001, 002 so that key order can be told from insertion order.
        db.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('003', 'DINAS KESEHATAN'), "
                       "('001', 'SEKRETARIAT DAERAH'), ('002', 'DINAS PENDIDIKAN')");
    }
    // Returns the number of rows, not just presence, so a right stored twice shows up as 2.
    int rows(const QString& user, const QString& code) {
        return count("SELECT COUNT(*) FROM HAK_AKSES WHERE PEMAKAI = ?u AND KODEAKSES = ?k", {{"u", user}, {"k", code}});
    }
    QStringList units(const QString& user) {
        // Sorted, so that results can be compared with a literal list.
        const auto rs = db.conn().query("SELECT KDSKPD FROM USER_AKSES WHERE PEMAKAI = ?u ORDER BY KDSKPD", {{"u", user}});
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "KDSKPD");
        return out;
    }
    // The picker answers with this user (the row that lists it).
    void pickUser(const QString& id) {
        // The id is captured by value because the callback runs later, when pickUser has already
        // returned.
        dialogs.screens["daftaruser"] = [id](QDialog& d) {
            auto* g = d.findChild<QTableWidget*>("daftar");
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->item(r, 0) && g->item(r, 0)->text().trimmed() == id) g->setCurrentCell(r, 0);
            QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
            return d.result();
        };
    }
    // The picker answers with the user of this row, or is left with " Keluar" (row -1).
    void pickRow(int row) {
        dialogs.screens["daftaruser"] = [row](QDialog& d) {
            auto* g = d.findChild<QTableWidget*>("daftar");
            // A negative row stands for leaving without a choice, so no cell is made current on
            // this path.
            if (row < 0) {
                QTest::mouseClick(d.findChild<QPushButton*>("keluar"), Qt::LeftButton);
            } else {
                g->setCurrentCell(row, 0);
                QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
            }
            return d.result();
        };
    }
    static QStringList ticked(Hakakses& h) {
        QStringList out;
        // Codes come out in the order of rightBoxes(), not in the order they were ticked; expected
        // lists must follow it, which is why "111" stands before "21" below.
        for (const auto& b : rightBoxes())
            if (h.box(b.code)->isChecked()) out << b.code;
        return out;
    }
};
}  // namespace

TEST(Rights, TickUntickTickLeavesOneRow) {
    RightsFixture f("rights_tick");
    // Awkward stored data: 31 twice, 21 with spaces around it, and a code that has no box. Loading
    // is expected to tick just 21 and 31.
    f.grant("budi", "31");
    f.grant("budi", "31");
    f.grant("budi", " 21 ");
    f.grant("budi", "xx");
    // Another user's right, checked at the end to show that changes for budi leave it alone.
    f.grant("ani", "41");
    Hakakses h(f.state);
    EXPECT_EQ(h.windowTitle(), "Setting Hak Akses");
    f.pickUser("budi");
    QTest::mouseClick(h.findChild<QPushButton*>("cariuser"), Qt::LeftButton);
    EXPECT_EQ(h.idBox()->text(), "budi");
    EXPECT_EQ(h.nameBox()->text(), "Budi");
    EXPECT_EQ(RightsFixture::ticked(h), (QStringList{"21", "31"}));

    QCheckBox* box = h.box("31");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    // Unticking has to delete both stored copies, taking the count from 2 to 0.
    EXPECT_EQ(f.rows("budi", "31"), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(f.rows("budi", "31"), 1);
    // One click deletes and the next inserts, so the count goes 1, 0, 1.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(f.rows("budi", "31"), 1);
    QTest::mouseClick(h.box("111"), Qt::LeftButton);
    EXPECT_EQ(f.rows("budi", "111"), 1);
    EXPECT_EQ(f.rows("ani", "41"), 1);
    EXPECT_TRUE(f.dialogs.texts("message").isEmpty());

    // Leaving the picker without a choice reloads the user already shown.
    h.box("35")->setChecked(true);
    // The tick on 35 was set in code and is expected to vanish, leaving the three stored codes.
    f.pickRow(-1);
    QTest::mouseClick(h.findChild<QPushButton*>("cariuser"), Qt::LeftButton);
    EXPECT_EQ(h.idBox()->text(), "budi");
    EXPECT_EQ(RightsFixture::ticked(h), (QStringList{"111", "21", "31"}));
}

TEST(Rights, WrittenOnlyForAUserThatExists) {
    RightsFixture f("rights_nouser");
    Hakakses h(f.state);
    // A click before any user is chosen, and one for a mistyped id.
    for (const char* id : {"", "bdi"}) {
        h.idBox()->setText(id);
        QTest::mouseClick(h.box("11"), Qt::LeftButton);
        // The box has to fall back to unticked, or the screen would show a right that was never
        // stored.
        EXPECT_FALSE(h.box("11")->isChecked());
        EXPECT_EQ(f.dialogs.texts("message").back(), unknownUserText());
    }
    // Counts the whole table, so a row written under an empty id would be found too.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM HAK_AKSES"), 0);
    // The third argument chooses the action: 1 grants the right, while 0, used below, removes it.
    EXPECT_EQ(updakses(f.db.conn(), "bdi", 1, "11"), WriteOutcome::NoUser);
    // A typed id of a user acts on that user.
    h.idBox()->setText("ani");
    QTest::mouseClick(h.box("11"), Qt::LeftButton);
    EXPECT_EQ(f.rows("ani", "11"), 1);
    // The upper-case id still removes the row stored for "ani".
    EXPECT_EQ(updakses(f.db.conn(), "ANI", 0, "11"), WriteOutcome::Done);
    EXPECT_EQ(f.rows("ani", "11"), 0);
}

TEST(SpendingUnits, SavingTheTicksReplacesTheUsersRows) {
    RightsFixture f("units_save");
    // Code 009 has no entry in SKPD_TBL, so the grid cannot show it; the row for ani is the
    // control.
    f.db.conn().exec("INSERT INTO USER_AKSES VALUES ('budi', '001'), ('budi', '003'), ('budi', '009'), ('ani', '002')");
    // Has to be set before the dialog is built, since no user is passed to it.
    f.state.cpemakai = "budi";
    // Gives the map an entry, so the check after construction proves that opening the dialog
    // empties it.
    f.state.cursors["PJK"] = db::ResultSet();
    Userhakakses u(f.state);
    EXPECT_TRUE(f.state.cursors.empty());
    EXPECT_EQ(u.windowTitle(), "User Akses");
    auto ticks = u.ticks();
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].kdskpd, "001");  // the table's stored (key) order
    EXPECT_TRUE(ticks[0].cek);
    EXPECT_FALSE(ticks[1].cek);
    EXPECT_TRUE(ticks[2].cek);
    QTableWidget* g = u.grid();
    // Column 2 carries the tick, and rows 0 to 2 are 001, 002 and 003.
    g->item(2, 2)->setCheckState(Qt::Unchecked);  // 003
    g->item(1, 2)->setCheckState(Qt::Checked);    // 002
    QTest::mouseClick(u.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"DATA TELAH DISIMPAN"});
    // From 001, 003 and 009, the save drops the unticked 003 and the unlisted 009 and adds 002.
    EXPECT_EQ(f.units("budi"), (QStringList{"001", "002"}));
    EXPECT_EQ(f.units("ani"), QStringList{"002"});
    // Saving twice gives the same rows.
    QTest::mouseClick(u.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.units("budi"), (QStringList{"001", "002"}));
    // "All" ticks every entry; unticking it clears them; single ticks change again.
    u.allBox()->click();
    QTest::mouseClick(u.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.units("budi"), (QStringList{"001", "002", "003"}));
    u.allBox()->click();
    g->item(0, 2)->setCheckState(Qt::Checked);
    QTest::mouseClick(u.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.units("budi"), QStringList{"001"});
}

TEST(SpendingUnits, NoRowsForAnEmptyOrUnknownUser) {
    RightsFixture f("units_nouser");
    for (const char* id : {"", "bdi"}) {
        f.state.cpemakai = id;
        Userhakakses u(f.state);
        // Ticks all units, so an empty table afterwards is due to the user check and not to a lack
        // of ticks.
        u.allBox()->click();
        QTest::mouseClick(u.findChild<QPushButton*>("simpan"), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.texts("message").back(), unknownUserText());
    }
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM USER_AKSES"), 0);
}

TEST(SpendingUnits, WorkDivisionShowsTheUsersUnitsAndOpensTheTicks) {
    RightsFixture f("units_division");
    // Stored as 003 before 001, yet the names are expected in code order; 009 has no name and is
    // left out.
    f.db.conn().exec("INSERT INTO USER_AKSES VALUES ('ani', '003'), ('ani', '001'), ('ani', '009')");
    Tugaskerja t(f.state);
    ASSERT_EQ(t.users()->rowCount(), 2);
    EXPECT_EQ(t.users()->item(0, 0)->text(), "ani");  // key order
    // Emitting the signal runs the connected slots without moving the grid's current cell.
    emit t.users()->cellClicked(0, 0);
    EXPECT_EQ(t.findChild<QLineEdit*>("namauser")->text(), "ani");
    EXPECT_EQ(t.findChild<QLineEdit*>("nama")->text(), "Ani");
    QStringList names;
    for (int i = 0; i < t.units()->count(); ++i) names << t.units()->item(i)->text();
    EXPECT_EQ(names, (QStringList{"SEKRETARIAT DAERAH", "DINAS KESEHATAN"}));

    QString editing;
    // Captures by reference, which is fine because the callback runs during the click below, while
    // editing still exists.
    f.dialogs.screens["userhakakses"] = [&](QDialog& d) {
        editing = d.findChild<QLineEdit*>("userid")->text();
        auto* g = d.findChild<QTableWidget*>("daftarskpd");
        g->item(1, 2)->setCheckState(Qt::Checked);  // 002
        QTest::mouseClick(d.findChild<QPushButton*>("simpan"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("keluar"), Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(t.findChild<QPushButton*>("settugaskerja"), Qt::LeftButton);
    EXPECT_EQ(editing, "ani");
    EXPECT_EQ(f.state.cpemakai, "ani");
    EXPECT_EQ(f.units("ani"), (QStringList{"001", "002", "003"}));
    // The names listed before the dialog are out of date once 002 is added, so the list is
    // expected to be empty.
    EXPECT_EQ(t.units()->count(), 0);
}

// " Pilih" takes the selected row; the cursor the list gets with the focus
// selects nobody.
TEST(Rights, PickerTakesOnlyASelectedUser) {
    RightsFixture f("rights_picker");
    // The picker takes these as its results; the starting values reveal any write made without a
    // choice.
    QString cuser = "lama", cnama = "Lama";
    Daftaruser picker(f.state, cuser, cnama);
    QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent straight to the grid, so the test does not depend on a visible, active window.
    QApplication::sendEvent(picker.grid(), &tabIn);
    QTest::mouseClick(picker.findChild<QPushButton*>("pilih"), Qt::LeftButton);
    EXPECT_EQ(cuser, "lama");
    EXPECT_EQ(cnama, "Lama");
}
