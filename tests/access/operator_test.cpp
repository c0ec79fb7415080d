#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "access/accesscodes.h"
#include "access/exampscreen.h"
#include "access/layarguest.h"
#include "access/layaroperator.h"
#include "access/widgets.h"
#include "fixture.h"

using namespace vendaro;

namespace {
struct OperatorFixture : test::AccessFixture {
    OperatorFixture() : AccessFixture("operator") {
        for (const auto& it : operatorItems()) addFake(it.screen);
    }
    // Clicks every item once; returns the screens that opened.
    QStringList clickAll(Layaroperator& s) {
        // Emptied first, so the returned list covers this round of clicks only.
        opened.clear();
        for (const auto& it : operatorItems()) s.item(it.code)->click();
        return opened;
    }
    // Text, title and icon must all match, so a denial shown in another form lowers the count and
    // fails the test.
    int denials() const {
        int n = 0;
        for (const auto& m : dialogs.shown)
            if (m.kind == "message" && m.text == "ANDA TIDAK BERHAK AKSES DI PROGRAM INI" && m.title == "Info" &&
                m.icon == ui::Icon::Error)
                ++n;
        return n;
    }
};
}  // namespace

TEST(Operator, OnlyCode31OpensDaftarGajiThroughTheLogin) {
    OperatorFixture f;
    f.addUser("ani", "ani", 1, false, true, false, false);
    f.grant("ani", "31");
    // Only its presence matters: it has to be gone once the operator screen is closed.
    f.state.cursors["PJK"] = db::ResultSet();
    QStringList seen;
    f.dialogs.screens["layaroperator"] = [&](QDialog& d) {
        // Valid because the dialog registered under this name is a Layaroperator; the cast itself
        // checks nothing.
        auto& screen = static_cast<Layaroperator&>(d);
        seen = f.clickAll(screen);
        screen.findChild<ClickLabel*>("kembali")->click();
        return d.result();
    };
    Exampscreen login(f.state);
    login.userBox()->setText("ani");
    login.passwordBox()->setText("ani");
    QTest::mouseClick(login.findChild<QPushButton*>("login"), Qt::LeftButton);
    login.tile(Exampscreen::Operator).picture->click();
    EXPECT_EQ(seen, QStringList{"cetakgajifrm"});
    // The menu has 36 items: one opened and 35 were refused.
    EXPECT_EQ(f.denials(), 35);
    // Closing the operator screen released every shared result set.
    EXPECT_TRUE(f.state.cursors.empty());
}

TEST(Operator, CodesAreWholeTextsAskedAtEveryClick) {
    OperatorFixture f;
    f.state.muser = "ANI";  // typed in other letter case than stored
    f.grant("ani", "31");
    f.grant("ani", "111");
    f.grant("ani", "32");
    f.grant("ani", "32");  // a second equal row grants once
    // Belongs to another user and begins with "31". It must not open item "310" for ani, which a
    // comparison by prefix or without the user would do.
    f.grant("budi", "310");
    Layaroperator s(f.state);
    // "111" opens no item, as it stands for the editing right. "31" and "32" open one each, which
    // leaves 34 of 36 refused.
    EXPECT_EQ(f.clickAll(s), (QStringList{"cetakgajifrm", "rekapkulit"}));
    EXPECT_EQ(f.denials(), 34);
    // A grant made meanwhile counts at the next click; a revoke likewise.
    f.grant("ani", "310");
    f.db.conn().exec("DELETE FROM HAK_AKSES WHERE KODEAKSES = '31'");
    // Drops the names from clickAll(), so that only the next two clicks are compared.
    f.opened.clear();
    s.item("310")->click();
    s.item("31")->click();
    EXPECT_EQ(f.opened, QStringList{"rekappajak"});
    EXPECT_TRUE(f.state.hasCursor("cekapl"));
}

TEST(Operator, EditingRightAndTheFirstGrant) {
    OperatorFixture f;
    f.state.muser = "ani";
    QPushButton simpan, hapus;
    applyEditingRight(f.state, {&simpan, &hapus});
    EXPECT_FALSE(simpan.isEnabled());
    EXPECT_FALSE(hapus.isEnabled());
    f.grant("ani", "111");
    EXPECT_FALSE(simpan.isEnabled());  // the answer holds until the editor opens again
    // Asking again is what picks up the new "111" row, and it switches both buttons on.
    applyEditingRight(f.state, {&simpan, &hapus});
    EXPECT_TRUE(simpan.isEnabled());
    EXPECT_TRUE(hapus.isEnabled());
    // Every code but "320", as the first grant of the table gives them.
    f.state.muser = "lama";
    // The codes come from the menu itself, so all items but one are granted: 35 open, and "ssp",
    // the screen of "320", stays shut.
    for (const auto& it : operatorItems())
        if (it.code != "320") f.grant("lama", it.code);
    Layaroperator s(f.state);
    const QStringList opened = f.clickAll(s);
    EXPECT_EQ(opened.size(), 35);
    EXPECT_FALSE(opened.contains("ssp"));
    // None of the codes granted to "lama" is "111". The one given to ani above must not count for
    // another user.
    EXPECT_FALSE(mayEdit(f.state));
}

TEST(Operator, ScreensNotInThisBuildShowTheStandIn) {
    // The plain fixture is used here, because OperatorFixture would have registered a fake for
    // "gajifrm".
    test::AccessFixture f("operatorstandin");
    f.state.muser = "ani";
    // The right is needed, or the click would end in the denial and never reach the registry.
    f.grant("ani", "21");
    Layaroperator s(f.state);
    s.item("21")->click();
    // The stand-in names the item the user clicked, not the internal screen name.
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{ScreenRegistry::standInText("Pembentukan Daftar Gaji Bulanan")});
    EXPECT_FALSE(f.dialogs.texts("message")[0].contains("gajifrm"));
}

TEST(Guest, ViewsGetTheNameOfTheTypedNip) {
    test::AccessFixture f("guest");
    f.db.conn().exec("INSERT INTO MSTPEGAWAI (NIP, NAMA) VALUES ('196501011990031001', 'SITI AMINAH')");
    QString seen;
    // Reads the state at the moment the view opens, which is when the name has to be in place.
    f.registry.add("display_historis_gapok", [&](AppState& s, QWidget*) { seen = s.MNIP + "|" + s.MNAMA; });
    f.state.cursors["PJK"] = db::ResultSet();
    {
        Layarguest g(f.state);
        g.nipBox()->setText("196501011990031001");
        g.item("Riwayat Kepangkatan / Gaji Pokok")->click();
        EXPECT_EQ(seen, "196501011990031001|SITI AMINAH");
        g.nipBox()->setText("999");
        g.item("Riwayat Kepangkatan / Gaji Pokok")->click();
        // An unknown number still opens the view but with an empty name; the one from the first
        // click must not remain.
        EXPECT_EQ(seen, "999|");
        g.findChild<ClickLabel*>("kembali")->click();
    }
    EXPECT_TRUE(f.state.cursors.empty());
}

// The access table's modal flag is honoured: the employee browser of the
// operator screen and the guest's "Komponen Gaji" open modeless (the menu
// stays usable), the others modal through the dialog service.
TEST(Operator, ScreensTheAccessTableMarksModelessOpenModeless) {
    test::AccessFixture f("operatormodeless");
    f.state.muser = "ani";
    for (const char* code : {"11", "21"}) f.grant("ani", code);
    // A QPointer turns null when its dialog is deleted, so the test can ask whether a dialog still
    // exists without touching freed memory.
    QList<QPointer<QDialog>> made;
    for (const char* name : {"listdatabaru3", "gajifrm", "displaykomponengaji"}) {
        // Here the registry gets a function that builds the window and leaves the way of opening
        // it to the registry, which is what this test is about.
        f.registry.addWindow(name, [&made, name](AppState&, QWidget* parent) {
            auto* d = new QDialog(parent);
            d->setObjectName(QString::fromLatin1(name));
            made << d;
            return d;
        });
    }
    struct Case {
        std::function<void()> click;
        const char* screen;
        bool modeless;
    };
    Layaroperator s(f.state);
    f.state.cursors["PJK"] = db::ResultSet();
    Layarguest g(f.state);
    const Case cases[] = {
        {[&] { s.item("11")->click(); }, "listdatabaru3", true},
        {[&] { s.item("21")->click(); }, "gajifrm", false},
        {[&] { g.item("Komponen Gaji")->click(); }, "displaykomponengaji", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        f.dialogs.shown.clear();
        const int before = static_cast<int>(made.size());
        c.click();
        // An ASSERT, because made.back() below needs the new entry.
        ASSERT_EQ(made.size(), before + 1);
        QPointer<QDialog> d = made.back();
        if (c.modeless) {
            ASSERT_FALSE(d.isNull());
            EXPECT_TRUE(d->isVisible());
            EXPECT_FALSE(d->isModal());
            EXPECT_TRUE(f.dialogs.texts("exec").isEmpty());
            d->close();  // deletes itself
            // The deletion is only queued by close(), and no event loop runs here, so it is
            // carried out by hand before the pointer is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(d.isNull());
        } else {
            // A modal screen goes through the dialog service, which records it as "exec". By the
            // time the click returns, the dialog has been deleted.
            EXPECT_EQ(f.dialogs.texts("exec"), QStringList{c.screen});
            EXPECT_TRUE(d.isNull());  // run and gone
        }
    }
}
