/*
 * Checks the helpers that word dates, numbers, amounts, group numerals and titled names for
 * printed letters. Most tests compare exact text, blanks included, so a changed space is a
 * failure. The last test goes further: it reads the report layouts of the installation, picks out
 * the items that call gelar and renders each through the report engine, so that the expression
 * stored in a layout and the function behind it are proved together.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/reportprint.h"
#include "core/wording.h"
#include "platform/report/engine.h"
#include "support/testdb.h"

using namespace vendaro;

// tanggal drops the day, while ctanggal puts it in front with two digits: 7 October 2011 gives "07
// OKTOBER 2011".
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
    // Callers can cut a shorter number from the right of the padded text: 7 becomes 000007, whose
    // last two characters are 07.
    EXPECT_EQ(strzero(7).right(2), "07");
    // The sign takes one of the six places, leaving five digits.
    EXPECT_EQ(strzero(-5), "-00005");
}

// The amount is kept as text so that Decimal::parse sees the exact cents, with no rounding from a
// floating-point literal.
struct Words {
    const char* amount;
    const char* words;
};

// The closing blank belongs to the result. In these cases it follows Rupiah each time, but follows
// Sen only from 20 cents up: 0.17 ends in "Sen", 0.5 in "Sen ". One thousand is Seribu, also after
// a million, as in 2001000. Rounding to cents comes before wording, so 0.995 carries into a whole
// rupiah and 0.004 leaves nothing.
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
        // Leaves the test before an empty optional is dereferenced below.
        ASSERT_TRUE(d.has_value()) << c.amount;
        EXPECT_EQ(terbilang(*d), QString::fromLatin1(c.words)) << c.amount;
    }
    EXPECT_EQ(terbilang(int64_t{2001000}), "Dua Juta Seribu Rupiah ");
    // The smallest int64_t has no positive counterpart in its type, so it cannot simply be negated
    // to get the words after Minus. Its size, about 9.2 quintillion, is past the largest worded
    // amount anyway, hence the empty text.
    EXPECT_EQ(terbilang(std::numeric_limits<int64_t>::min()), "");
}

// The range ends at 1999 because 2000 starts with "Dua Ribu". The assertions stop at the first bad
// amount instead of reporting up to a thousand of them.
TEST(Terbilang, EveryAmountFromOneToTwoThousandBeginsWithSeribu) {
    for (int64_t x = 1000; x < 2000; ++x) {
        const QString w = terbilang(x);
        ASSERT_TRUE(w.startsWith("Seribu ")) << x;
        ASSERT_FALSE(w.contains("Satu Ribu")) << x;
        ASSERT_TRUE(w.endsWith("Rupiah ")) << x;
    }
}

// Only the leading digit counts, so 3C and 4E lose their letter. A 5 gives a single blank, the
// same as empty or null input, and not an empty string.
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

// The name is trimmed, a front title is joined with a full stop and a back title with a comma. A
// blank title brings no separator. A comma at the end of the front title is dropped ("Ir," gives
// "Ir."), and a back title of just a comma counts as none. A full stop already there is kept, so
// "Dr." yields two.
TEST(Gelar, NameWithTitles) {
    EXPECT_EQ(gelar("  BUDI  ", "Drs", "M.Si"), "Drs.BUDI,M.Si");
    EXPECT_EQ(gelar("BUDI", QString(), QString()), "BUDI");
    EXPECT_EQ(gelar(" BUDI ", "  ", ""), "BUDI");
    EXPECT_EQ(gelar("BUDI", "", "S.H., M.Hum"), "BUDI,S.H., M.Hum");
    EXPECT_EQ(gelar("BUDI", "Dr.", ""), "Dr..BUDI");
    EXPECT_EQ(gelar("BUDI", "Ir,", ","), "Ir.BUDI");
    EXPECT_EQ(gelar(QString(), "Drs", "M.Si"), "Drs.,M.Si");
}

// Every layout that prints a name with its titles, over the names a letter
// gets: the master's name and titles, or a monthly run's line whose name
// already holds them. Each title prints once, several back titles keep
// their commas.
TEST(Gelar, LayoutsPrintEachTitleOnce) {
    struct Case {
        const char *front, *name, *back, *printed;
    };
    const Case cases[] = {
        {"", "WIWIN ,S.Kep", ",S.Kep", "WIWIN,S.Kep"},
        {"", "WIWIN", "S.Kep", "WIWIN,S.Kep"},
        {"", "ENCEP", "SE, M.Si", "ENCEP,SE, M.Si"},
        {"", "ENCEP ,SE, M.Si", ",SE, M.Si", "ENCEP,SE, M.Si"},
        {"Drs", "AHMAD", "", "Drs.AHMAD"},
        {"Drs,", "Drs, AHMAD", "", "Drs.AHMAD"},
        {"Drs,", "Drs, AHMAD ,M.Si", ",M.Si", "Drs.AHMAD,M.Si"},
        {"", "BUDI", "", "BUDI"},
        {"", "SE", "SE", "SE,SE"},  // a name that only reads like its title stays
    };
    const QDir dir(test::installationDir() + "/reporting");
    QStringList printing;
    for (const QString& f : dir.entryList({"*.json"}, QDir::Files)) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject layout = QJsonDocument::fromJson(file.readAll()).object();
        QStringList bands = {"title", "pageHeader", "detail", "summary", "pageFooter"};
        std::vector<QJsonObject> found;
        // Missing bands need no check: Qt returns an empty object or array for an absent key, and
        // the loop then finds nothing.
        auto scan = [&](const QJsonObject& band) {
            for (const QJsonValue& item : band.value("items").toArray())
                if (item.toObject().value("expr").toString().contains("gelar(")) found.push_back(item.toObject());
        };
        for (const QString& b : bands) scan(layout.value(b).toObject());
        // Each group carries its own header and footer, which the fixed band names above do not
        // reach.
        for (const QJsonValue& g : layout.value("groups").toArray()) {
            scan(g.toObject().value("header").toObject());
            scan(g.toObject().value("footer").toObject());
        }
        for (const QJsonObject& item : found) {
            // A file is listed once per matching item, so it may repeat; the closing check only
            // asks whether a name is present.
            printing << f;
            // The item alone, over one row per case.
            QJsonObject one{{"type", "expr"}, {"name", "nama"}, {"expr", item.value("expr")}, {"x", 0}, {"y", 0}, {"w", 190}, {"h", 5}};
            const QJsonObject mini{{"page", QJsonObject{{"size", "A4"}}}, {"detail", QJsonObject{{"height", 6}, {"items", QJsonArray{one}}}}};
            QString error;
            const auto l = report::parseLayout(QJsonDocument(mini).toJson(), f, &error);
            ASSERT_TRUE(l) << f.toStdString() << ": " << error.toStdString();
            db::ResultSet rows(QStringList{"NAMA", "GLRDEPAN", "GLRBELAKANG"});
            // The columns start with the name, whereas Case starts with the front title, hence the
            // changed order.
            for (const Case& c : cases) rows.appendRow({QString(c.name), QString(c.front), QString(c.back)});
            report::RenderRequest req;
            // The request points at the layout and the rows, so both locals have to outlive the
            // render call.
            req.layout = &*l;
            req.rows = &rows;
            // Makes gelar known to the expression; the mini layout holds nothing but the text of
            // the call.
            req.functions = layoutFunctions();
            const report::RenderResult r = report::render(req);
            ASSERT_TRUE(r.ok) << f.toStdString() << ": " << r.error.toStdString();
            const QStringList printed = r.document.texts("nama");
            // One text per case is required before the loop indexes the list by case number.
            ASSERT_EQ(printed.size(), int(std::size(cases))) << f.toStdString();
            // A layout may print something ahead of the name, so only the end is compared. The
            // count then demands that the expected text occurs once: "SE,SE,SE" would end
            // correctly but contain "SE,SE" twice, since Qt counts overlapping matches.
            for (size_t i = 0; i < std::size(cases); ++i)
                EXPECT_TRUE(printed[int(i)].endsWith(QString::fromLatin1(cases[i].printed)) &&
                            printed[int(i)].count(QString::fromLatin1(cases[i].printed)) == 1)
                    << f.toStdString() << ": " << printed[int(i)].toStdString() << " for " << cases[i].name;
        }
    }
    // The income letter, the pay detail and the SKPP letters at least.
    for (const char* must : {"cetakpenghasilan.json", "ctk_rincian_gaji.json", "skpppindah.json", "skpp_pens.json"})
        EXPECT_TRUE(printing.contains(QLatin1String(must))) << must;
}
