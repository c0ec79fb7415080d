/*
 * Shows the toast, the message boxes and the wait notice as real widgets and checks how they
 * close, by their own timer or by simulated clicks, and what they answer. ScriptedDialogs needs no
 * user: it takes answers prepared by the test and keeps a log of the calls, which the last test
 * reads back.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/dialogservice.h"
#include "platform/ui/messagedialogs.h"

using namespace vendaro::ui;

TEST(Toast, ClosesByItselfAfterThreeSeconds) {
    ToastDialog t("pesanoke", "", "DATA TELAH DISIMPAN !");
    EXPECT_EQ(t.timer()->interval(), ToastDialog::kLifetimeMs);
    EXPECT_EQ(ToastDialog::kLifetimeMs, 3000);
    // The spy is connected before show(), so a signal sent early would be caught as well.
    QSignalSpy done(&t, &QDialog::finished);
    QElapsedTimer clock;
    clock.start();
    t.show();
    EXPECT_FALSE(done.wait(2500));  // still open after 2.5 s
    EXPECT_TRUE(done.wait(10000));
    // 100 ms under the 3000 ms lifetime, since a coarse Qt timer may fire a little early.
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_FALSE(t.isVisible());
}

TEST(Toast, OkeClosesAtOnceAndTextKeepsLines) {
    // A lone carriage return in the message has to become a line break, which makes two text
    // blocks.
    ToastDialog t("pesangagal", "", QString("KODE ESELON HARUS DIISI !") + QChar('\r') + "PENYIMPANAN GAGAL");
    EXPECT_EQ(t.textArea()->toPlainText(), "KODE ESELON HARUS DIISI !\nPENYIMPANAN GAGAL");
    EXPECT_EQ(t.textArea()->document()->blockCount(), 2);
    EXPECT_EQ(t.okButton()->text(), "Oke");
    t.show();
    QSignalSpy done(&t, &QDialog::finished);
    QTest::mouseClick(t.okButton(), Qt::LeftButton);
    // mouseClick delivers its events before it returns, so the dialog has already finished and no
    // wait is needed.
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(t.windowFlags() & Qt::FramelessWindowHint);

    ToastDialog empty("pesanoke", "", QString());
    EXPECT_EQ(empty.textArea()->toPlainText().trimmed(), "");
}

TEST(MessageBoxes, WarningAnswersOneForYaZeroForTidak) {
    MessageBoxDialog ya(MessageBoxDialog::Warning, "", "YAKIN DATA AKAN DIHAPUS ?");
    EXPECT_EQ(ya.heading()->text(), "Perhatian !!");
    EXPECT_EQ(ya.textArea()->toPlainText(), "YAKIN DATA AKAN DIHAPUS ?");
    ya.show();
    QTest::mouseClick(ya.button("YA"), Qt::LeftButton);
    // The answer stays readable after the click: 1 for YA, 0 for TIDAK.
    EXPECT_EQ(ya.msw(), 1);

    MessageBoxDialog tidak(MessageBoxDialog::Warning, "", "YAKIN DATA AKAN DIHAPUS ?");
    tidak.show();
    QTest::mouseClick(tidak.button("TIDAK"), Qt::LeftButton);
    EXPECT_EQ(tidak.msw(), 0);
    EXPECT_FALSE(tidak.isVisible());

    MessageBoxDialog msg(MessageBoxDialog::Message, "", "NIP HARUS DI ISI");
    EXPECT_NE(msg.button("OK"), nullptr);
    // A caption this kind of box does not have gives null.
    EXPECT_EQ(msg.button("YA"), nullptr);
    EXPECT_EQ(msg.objectName(), "vwmessage");
}

TEST(WaitNotice, ASecondNoticeReplacesTheFirst) {
    WaitNotice n;
    n.showText("Executing Queries......");
    EXPECT_TRUE(n.isVisible());
    n.showText("Proses Data Per SKPD");
    EXPECT_EQ(n.text(), "Proses Data Per SKPD");
    EXPECT_TRUE(n.isVisible());
}

TEST(ScriptedDialogs, RecordsAndAnswersFromTheScript) {
    ScriptedDialogs d;
    d.answers = {true};
    EXPECT_EQ(d.vwwarning(nullptr, "YAKIN DATA AKAN DIHAPUS ?"), 1);
    EXPECT_EQ(d.vwwarning(nullptr, "YAKIN DATA AKAN DIHAPUS ?"), 0);  // empty script answers no
    d.pesanoke(nullptr, "DATA TELAH DISIMPAN !");
    QDialog dlg;
    dlg.setObjectName("calendar");
    EXPECT_EQ(d.exec(dlg), QDialog::Rejected);  // no handler: rejected at once
    // Handlers are found by the dialog's object name, and what they return becomes the result of
    // exec().
    d.screens["calendar"] = [](QDialog& x) { x.accept(); return int(QDialog::Accepted); };
    EXPECT_EQ(d.exec(dlg), QDialog::Accepted);
    EXPECT_EQ(d.texts("pesanoke"), QStringList{"DATA TELAH DISIMPAN !"});
    EXPECT_EQ(d.count("exec"), 2);
}
