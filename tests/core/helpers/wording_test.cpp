#include <gtest/gtest.h>

#include "core/wording.h"

using namespace vendaro;

TEST(Tanggal, MonthNamesWithNopemberAndMei) {
    EXPECT_EQ(tanggal(QDate(2011, 11, 30)), "NOPEMBER 2011");
    EXPECT_EQ(tanggal(QDate(2012, 5, 9)), "MEI 2012");
    EXPECT_EQ(tanggal(QDate(2012, 1, 1)), "JANUARI 2012");
    EXPECT_EQ(tanggal(QDate(2012, 12, 31)), "DESEMBER 2012");
    EXPECT_EQ(ctanggal(QDate(2011, 10, 7)), "07 OKTOBER 2011");
    EXPECT_EQ(ctanggal(QDate(2011, 11, 1)), "01 NOPEMBER 2011");
    EXPECT_EQ(ctanggal(QDate(2012, 5, 31)), "31 MEI 2012");
    // An empty date has no month: both give the empty text.
    EXPECT_EQ(tanggal(QDate()), "");
    EXPECT_EQ(ctanggal(QDate()), "");
}

TEST(Strzero, PadsToSixAndKeepsLongerNumbersWhole) {
    EXPECT_EQ(strzero(0), "000000");
    EXPECT_EQ(strzero(5), "000005");
    EXPECT_EQ(strzero(123456), "123456");
    EXPECT_EQ(strzero(1234567), "1234567");
    EXPECT_EQ(strzero(7).right(2), "07");
    EXPECT_EQ(strzero(-5), "-00005");
}

struct Words {
    const char* amount;
    const char* words;
};

TEST(Terbilang, AmountsAcrossEveryMagnitude) {
    const Words cases[] = {
        {"0", ""},
        {"1", "Satu Rupiah "},
        {"10", "Sepuluh Rupiah "},
        {"11", "Sebelas Rupiah "},
        {"12", "Duabelas Rupiah "},
        {"19", "Sembilanbelas Rupiah "},
        {"20", "Dua Puluh Rupiah "},
        {"45", "Empat Puluh Lima Rupiah "},
        {"100", "Seratus Rupiah "},
        {"101", "Seratus Satu Rupiah "},
        {"999", "Sembilan Ratus Sembilan Puluh Sembilan Rupiah "},
        {"1000", "Seribu Rupiah "},
        {"1500", "Seribu Lima Ratus Rupiah "},
        {"1999", "Seribu Sembilan Ratus Sembilan Puluh Sembilan Rupiah "},
        {"2000", "Dua Ribu Rupiah "},
        {"11000", "Sebelas Ribu Rupiah "},
        {"101000", "Seratus Satu Ribu Rupiah "},
        {"1000000", "Satu Juta Rupiah "},
        {"1001000", "Satu Juta Seribu Rupiah "},
        {"2001000", "Dua Juta Seribu Rupiah "},
        {"15000000", "Limabelas Juta Rupiah "},
        {"1000000000", "Satu Milyar Rupiah "},
        {"999999999999", "Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta "
                         "Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan Rupiah "},
        {"1234567.89", "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh Rupiah Delapan Puluh "
                       "Sembilan Sen "},
        {"0.5", "Lima Puluh Sen "},
        {"0.05", "Lima Sen"},
        {"0.10", "Sepuluh Sen"},
        {"0.11", "Sebelas Sen"},
        {"0.17", "Tujuhbelas Sen"},
        {"12.01", "Duabelas Rupiah Satu Sen"},
        {"0.004", ""},                   // rounds to no cents
        {"0.995", "Satu Rupiah "},       // rounds up to a whole rupiah
        {"1000000000000", "Satu Triliun Rupiah "},
        {"2500000000000", "Dua Triliun Lima Ratus Milyar Rupiah "},
        {"999999999999999.99", "Sembilan Ratus Sembilan Puluh Sembilan Triliun Sembilan Ratus Sembilan Puluh Sembilan "
                               "Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh "
                               "Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan Rupiah Sembilan Puluh Sembilan Sen "},
        {"1000000000000000", ""},        // beyond the words: empty
        {"-1500", "Minus Seribu Lima Ratus Rupiah "},
        {"-0.5", "Minus Lima Puluh Sen "},
    };
    for (const Words& c : cases) {
        auto d = Decimal::parse(c.amount);
        ASSERT_TRUE(d.has_value()) << c.amount;
        EXPECT_EQ(terbilang(*d), QString::fromLatin1(c.words)) << c.amount;
    }
    EXPECT_EQ(terbilang(int64_t{2001000}), "Dua Juta Seribu Rupiah ");
    EXPECT_EQ(terbilang(std::numeric_limits<int64_t>::min()), "");
}

TEST(Terbilang, EveryAmountFromOneToTwoThousandBeginsWithSeribu) {
    for (int64_t x = 1000; x < 2000; ++x) {
        const QString w = terbilang(x);
        ASSERT_TRUE(w.startsWith("Seribu ")) << x;
        ASSERT_FALSE(w.contains("Satu Ribu")) << x;
        ASSERT_TRUE(w.endsWith("Rupiah ")) << x;
    }
}

TEST(Konvgol, RomanNumeralsOfTheGroupDigit) {
    EXPECT_EQ(konvgol("1"), "I");
    EXPECT_EQ(konvgol("2"), "II");
    EXPECT_EQ(konvgol("3C"), "III");
    EXPECT_EQ(konvgol("4E"), "IV");
    EXPECT_EQ(konvgol("6"), "VI");
    EXPECT_EQ(konvgol("5"), " ");
    EXPECT_EQ(konvgol(""), " ");
    EXPECT_EQ(konvgol(QString()), " ");
}

TEST(Gelar, NameWithTitles) {
    EXPECT_EQ(gelar("  BUDI  ", "Drs", "M.Si"), "Drs.BUDI,M.Si");
    EXPECT_EQ(gelar("BUDI", QString(), QString()), "BUDI");
    EXPECT_EQ(gelar(" BUDI ", "  ", ""), "BUDI");
    EXPECT_EQ(gelar("BUDI", "", "S.H., M.Hum"), "BUDI,S.H. M.Hum");
    EXPECT_EQ(gelar("BUDI", "Dr.", ""), "Dr..BUDI");
    EXPECT_EQ(gelar("BUDI", "Ir,", ","), "Ir.BUDI");
    EXPECT_EQ(gelar(QString(), "Drs", "M.Si"), "Drs.,M.Si");
}
