// Typed entries are offered most used first, kept per box, and the file that
// holds them (it names the workstation's users) is its owner's alone.
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/typedentries.h"

using namespace vendaro;

TEST(TypedEntries, MostUsedFirstAndTheFileOwnerOnly) {
    QTemporaryDir dir;
    const QString file = dir.filePath("entries.sqlite");
    {
        ui::TypedEntries e(file);
        ASSERT_TRUE(e.isOpen());
        struct Use {
            const char* box;
            const char* value;
            int times;
        };
        for (const Use& u : {Use{"password", "budi", 1}, Use{"password", "ani", 3}, Use{"password", "Bambang", 2},
                             Use{"password", "andi", 2}, Use{"server", "10.0.0.1", 5}})
            for (int i = 0; i < u.times; ++i) e.remember(u.box, u.value);
        e.remember("password", "  budi  ");  // trimmed: budi twice now
        e.remember("password", "   ");       // nothing
        EXPECT_EQ(e.entries("password"), (QStringList{"ani", "andi", "Bambang", "budi"}));
        EXPECT_EQ(e.entries("server"), QStringList{"10.0.0.1"});
    }
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                         QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // Kept from one start to the next; the inline offer completes with the most used match.
    ui::TypedEntries again(file);
    QLineEdit id;
    again.attach(&id, "password");
    ASSERT_NE(id.completer(), nullptr);
    EXPECT_EQ(id.completer()->completionMode(), QCompleter::InlineCompletion);
    id.show();
    id.activateWindow();
    id.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&id));
    QTest::keyClicks(&id, "b");
    EXPECT_EQ(id.text(), "bambang");  // the typed letter as typed, the rest offered
    EXPECT_EQ(id.selectedText(), "ambang");
}
