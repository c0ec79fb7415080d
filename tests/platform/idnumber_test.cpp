/*
 * Checks how amounts and rates typed the Indonesian way, with dots between thousands and a comma
 * before decimals, are read, refused and printed. The first tests call the reading functions
 * directly and get a value or a Problem that says why there is none. The later ones read a
 * QLineEdit through ScriptedDialogs, where a refusal comes back as nullopt and leaves one message
 * that starts with the box's name. An empty box is a case of its own: the caller's default decides
 * whether it counts as a number or is refused.
 */
#include <gtest/gtest.h>

#include "platform/common/idnumber.h"

using namespace vendaro;
using namespace vendaro::idnum;

TEST(IdNumber, RupiahAsTyped) {
    struct Case { const char* text; std::optional<int64_t> value; Problem problem; };
    // Dots are accepted only between groups of three digits, so 1.50.000 is refused. Decimals are
    // accepted when they are zeros: 1.500.000,00 is 1500000, while 1.500.000,50 is a Fraction.
    // Sixteen digits are TooLarge; the fifteen nines further down still pass.
    const Case cases[] = {
        {"1.500.000", 1500000, Problem::None},
        {"1500000", 1500000, Problem::None},
        {"1.500.000,00", 1500000, Problem::None},
        {" 25.000 ", 25000, Problem::None},
        {"-25.000", -25000, Problem::None},
        {"0", 0, Problem::None},
        {"150.000", 150000, Problem::None},
        {"", std::nullopt, Problem::Empty},
        {"   ", std::nullopt, Problem::Empty},
        {"12abc", std::nullopt, Problem::NotANumber},
        {"3OOOOO", std::nullopt, Problem::NotANumber},
        {"1.50.000", std::nullopt, Problem::NotANumber},
        {"1,500,000", std::nullopt, Problem::NotANumber},
        {"1.500.000,50", std::nullopt, Problem::Fraction},
        {"150,5", std::nullopt, Problem::Fraction},
        {"1.500.", std::nullopt, Problem::NotANumber},
        {",00", std::nullopt, Problem::NotANumber},
        {"-", std::nullopt, Problem::NotANumber},
        {"1234567890123456", std::nullopt, Problem::TooLarge},
    };
    for (const Case& c : cases) {
        const ReadAmount r = rupiah(QString::fromLatin1(c.text));
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.problem, c.problem) << c.text;
    }
}

TEST(IdNumber, DecimalsAsTyped) {
    struct Case { const char* text; int decimals; const char* value; Problem problem; };
    // Here a dot or a comma is the decimal mark and thousands are not grouped: 4.755 is four and a
    // fraction, and 1.000,5 is refused. The digit limit ignores trailing zeros, so 4,7500 fits two
    // decimals and 4,755 does not.
    const Case cases[] = {
        {"87,50", 2, "87.5", Problem::None},
        {"87.50", 2, "87.5", Problem::None},
        {"100", 2, "100", Problem::None},
        {"4.755", 3, "4.755", Problem::None},
        {"4,755", 2, nullptr, Problem::Fraction},
        {"4,7500", 2, "4.75", Problem::None},
        {",5", 2, "0.5", Problem::None},
        {"-1,5", 2, "-1.5", Problem::None},
        {"", 2, nullptr, Problem::Empty},
        {"8a", 2, nullptr, Problem::NotANumber},
        {"1.000,5", 2, nullptr, Problem::NotANumber},
        {"5.", 2, nullptr, Problem::NotANumber},
    };
    for (const Case& c : cases) {
        const ReadRate r = decimal(QString::fromLatin1(c.text), c.decimals);
        EXPECT_EQ(r.problem, c.problem) << c.text;
        // A null value marks a refused text. The ASSERT ends the test before an empty optional
        // would be dereferenced.
        if (c.value) {
            ASSERT_TRUE(r.value.has_value()) << c.text;
            EXPECT_EQ(r.value->toString(), c.value) << c.text;
        } else {
            EXPECT_FALSE(r.value.has_value()) << c.text;
        }
    }
}

TEST(IdNumber, Texts) {
    EXPECT_EQ(rupiahText(0), QStringLiteral("0"));
    EXPECT_EQ(rupiahText(999), QStringLiteral("999"));
    EXPECT_EQ(rupiahText(1000), QStringLiteral("1.000"));
    EXPECT_EQ(rupiahText(150000000), QStringLiteral("150.000.000"));
    EXPECT_EQ(rupiahText(-25000), QStringLiteral("-25.000"));
    EXPECT_EQ(decimalText(*Decimal::parse("87.5"), 2), QStringLiteral("87,50"));
    // Halves go away from zero on both sides: 4.755 becomes 4,76 and -4.755 becomes -4,76.
    EXPECT_EQ(decimalText(*Decimal::parse("4.755"), 2), QStringLiteral("4,76"));
    EXPECT_EQ(decimalText(*Decimal::parse("-4.755"), 2), QStringLiteral("-4,76"));
    EXPECT_EQ(decimalText(*Decimal::parse("87.5"), 0), QStringLiteral("88"));
    // A text read back gives the same number.
    for (int64_t v : {0LL, 7LL, 1000LL, 1234567LL, -98765LL, 999999999999999LL})
        EXPECT_EQ(rupiah(rupiahText(v)).value, v);
    EXPECT_EQ(refusal(QStringLiteral("JUMLAH SETORAN"), Problem::NotANumber),
              QStringLiteral("JUMLAH SETORAN HARUS DIISI ANGKA"));
    EXPECT_EQ(refusal(QStringLiteral("JUMLAH SETORAN"), Problem::Fraction),
              QStringLiteral("JUMLAH SETORAN HARUS DALAM RUPIAH PENUH"));
}

#include <QLineEdit>

#include "platform/ui/dialogservice.h"
#include "platform/ui/numberbox.h"

TEST(IdNumber, BoxReadThroughTheDialogService) {
    ui::ScriptedDialogs dialogs;
    QLineEdit box;
    box.setText(QStringLiteral("1.500.000,00"));
    EXPECT_EQ(ui::readRupiah(dialogs, nullptr, &box, QStringLiteral("JUMLAH")), 1500000);
    box.setText(QString());
    // The default for an empty box is 0, with no message; nullopt in its place makes the same
    // empty box a refusal.
    EXPECT_EQ(ui::readRupiah(dialogs, nullptr, &box, QStringLiteral("JUMLAH")), 0);
    EXPECT_EQ(ui::readRupiah(dialogs, nullptr, &box, QStringLiteral("JUMLAH"), std::nullopt), std::nullopt);
    box.setText(QStringLiteral("12abc"));
    EXPECT_EQ(ui::readRupiah(dialogs, nullptr, &box, QStringLiteral("JUMLAH")), std::nullopt);
    box.setText(QStringLiteral("87,505"));
    EXPECT_EQ(ui::readDecimal(dialogs, nullptr, &box, QStringLiteral("PERSENTASE"), 2), std::nullopt);
    // Five reads leave three messages, as the good amount and the defaulted empty box say nothing.
    EXPECT_EQ(dialogs.texts(QStringLiteral("message")),
              (QStringList{QStringLiteral("JUMLAH HARUS DIISI"), QStringLiteral("JUMLAH HARUS DIISI ANGKA"),
                           QStringLiteral("PERSENTASE TERLALU BANYAK ANGKA DESIMAL")}));
}

TEST(IdNumber, WholeBoxRefusesLettersNamingTheBox) {
    ui::ScriptedDialogs dialogs;
    QLineEdit box;
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // Whole numbers may carry thousands dots, but a minus sign or a comma is refused as not a
    // number, and so is the letter O in 1O.
    const Case cases[] = {{"12", 12},          {" 7 ", 7},           {"1.500", 1500}, {"0", 0},
                          {"-3", std::nullopt}, {"1O", std::nullopt}, {"1,5", std::nullopt},
                          {"12a", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(ui::readWhole(dialogs, nullptr, &box, QStringLiteral("MASA KERJA"), std::nullopt), c.value)
            << c.text;
    }
    box.setText(QString());
    // With a default of 0 the empty box is accepted and adds no sixth message to the list below.
    EXPECT_EQ(ui::readWhole(dialogs, nullptr, &box, QStringLiteral("MASA KERJA"), 0), 0);
    EXPECT_EQ(dialogs.texts(QStringLiteral("message")),
              (QStringList{QStringLiteral("MASA KERJA HARUS DIISI ANGKA"), QStringLiteral("MASA KERJA HARUS DIISI ANGKA"),
                           QStringLiteral("MASA KERJA HARUS DIISI ANGKA"), QStringLiteral("MASA KERJA HARUS DIISI ANGKA"),
                           QStringLiteral("MASA KERJA HARUS DIISI")}));
}

TEST(IdNumber, PercentBoxRefusesMoreThanAHundred) {
    ui::ScriptedDialogs dialogs;
    QLineEdit box;
    struct Case {
        const char* text;
        std::optional<const char*> value;
    };
    // 100 itself is accepted and 100,01 is not. 875 is a proper number and is refused for its
    // range alone, whereas 8O holds a letter and gets the other message.
    const Case cases[] = {{"87,50", "87.5"}, {"80", "80"}, {"100", "100"}, {"100,00", "100"}, {"", "0"},
                          {"100,01", std::nullopt}, {"875", std::nullopt}, {"-5", std::nullopt}, {"8O", std::nullopt}};
    for (const Case& c : cases) {
        box.setText(QString::fromUtf8(c.text));
        const std::optional<Decimal> got = ui::readPercent(dialogs, nullptr, &box, QStringLiteral("(%)"), 2);
        if (c.value) {
            ASSERT_TRUE(got.has_value()) << c.text;
            // Compared as numbers, so 100,00 equals 100 whatever digits it was typed with.
            EXPECT_EQ(*got, *Decimal::parse(*c.value)) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }
    EXPECT_EQ(dialogs.texts(QStringLiteral("message")),
              (QStringList{QStringLiteral("(%) HARUS ANTARA 0 DAN 100"), QStringLiteral("(%) HARUS ANTARA 0 DAN 100"),
                           QStringLiteral("(%) HARUS ANTARA 0 DAN 100"), QStringLiteral("(%) HARUS DIISI ANGKA")}));
}
