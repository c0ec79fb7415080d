/*
 * Tests the spreadsheet code from single cells up to whole exports: which kind of cell a value
 * becomes, how the Excel 5 and .xlsx writers lay out a result set, and how the export functions
 * name, write and open a file. Files go to temporary folders and are read back through Python,
 * with the header in row 0 and data from row 1. In the export tests ScriptedDialogs takes the
 * place of the desktop and the message boxes and records the calls, so they can be counted and
 * compared.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sheet/cells.h"
#include "platform/sheet/excel5.h"
#include "platform/sheet/export.h"
#include "platform/sheet/xlsx.h"
#include "platform/ui/dialogservice.h"
#include "readback.h"

using namespace vendaro;
using vendaro::test::SheetReadBack;

namespace {

// A null that still carries a type, unlike a bare QVariant().
QVariant nullOf(QMetaType::Type t) { return QVariant(QMetaType(t)); }

// A set shaped as the database hands it over: DECIMAL values arrive as text
// under a numeric column type, codes that look like numbers are text columns.
db::ResultSet payrollRows() {
    db::ResultSet rs(QStringList{"NIP", "NAMA", "GAPOK", "TJISTRI", "TBULAT", "TGLLAHIR", "TMTSTOP", "CATATAN",
                                 "BESAR"});
    rs.setColumnTypes({QMetaType::QString, QMetaType::QString, QMetaType::LongLong, QMetaType::Double, QMetaType::Double,
                       QMetaType::QDate, QMetaType::QDateTime, QMetaType::QString, QMetaType::LongLong});
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Written as a
    // number it would come back as 9007199254740992.
    rs.appendRow({"198001012005011001", "BUDI SANTOSO   ", qlonglong(2662500), "266250.00", "-150.25",
                  QDate(1980, 1, 1), QDateTime(QDate(2012, 2, 29), QTime(13, 30, 15)), "Café 100%",
                  qlonglong(9007199254740993LL)});
    // 600000000 is above 536870911, the largest whole number that fits the 30-bit integer form of
    // an Excel cell, so it has to be stored another way.
    rs.appendRow({"000123", "SITI", qlonglong(600000000), "0.5", "1234567.89", QDate(2012, 2, 29),
                  nullOf(QMetaType::QDateTime), nullOf(QMetaType::QString), qlonglong(-7)});
    // Null, an empty string and the zero date must all give empty cells, while the text 0 in a
    // Double column and the number 0 must still be written as numbers. The 300 characters go past
    // the 255 that an Excel 5 cell can hold.
    rs.appendRow({nullOf(QMetaType::QString), "", nullOf(QMetaType::LongLong), nullOf(QMetaType::Double), "0",
                  "0000-00-00", nullOf(QMetaType::QDateTime), QString(300, QLatin1Char('x')), qlonglong(0)});
    return rs;
}

// Days since 30 December 1899. This agrees with spreadsheet day numbers from 1 March 1900 on; for
// earlier dates it is one too high, because spreadsheets count a 29 February 1900 that never
// existed.
double serial(const QDate& d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(d)); }

// The row and column go into the failure message because the reported line is the one in this
// helper, not the one that called it.
void expectText(const SheetReadBack& b, int r, int c, const QString& text) {
    EXPECT_EQ(b.at(r, c).type, "text") << r << "," << c;
    EXPECT_EQ(b.at(r, c).value.toString(), text) << r << "," << c;
}
void expectNumber(const SheetReadBack& b, int r, int c, double v) {
    EXPECT_EQ(b.at(r, c).type, "number") << r << "," << c;
    EXPECT_DOUBLE_EQ(b.at(r, c).value.toDouble(), v) << r << "," << c;
}
void expectEmpty(const SheetReadBack& b, int r, int c) { EXPECT_EQ(b.at(r, c).type, "empty") << r << "," << c; }
// xlrd dates arrive as six numbers from year to second, so a date without a time must end in three
// zeros.
void expectXlrdDate(const SheetReadBack& b, int r, int c, QList<int> ymdhms) {
    EXPECT_EQ(b.at(r, c).type, "date") << r << "," << c;
    QList<int> got;
    for (const QJsonValue& v : b.at(r, c).value.toArray()) got << v.toInt();
    EXPECT_EQ(got, ymdhms) << r << "," << c;
}

}  // namespace

TEST(Excel5, ReadBackByAnIndependentReaderFindsEveryValue) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TEMP1234567.XLS");
    QString error;
    ASSERT_TRUE(sheet::writeExcel5(path, payrollRows(), "Sheet1", &error)) << error.toStdString();

    const SheetReadBack b = test::readXls(path);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.biffVersion, 50);  // Excel 5
    // Excel 5 keeps its data in a compound-file stream named Book; later .xls versions name it
    // Workbook.
    EXPECT_TRUE(b.streams.contains("Book")) << b.streams.join(",").toStdString();
    EXPECT_EQ(b.sheetName, "Sheet1");
    // xlrd can open a file it has complaints about and only log them, so ok alone does not prove
    // the file well formed.
    EXPECT_FALSE(b.log.contains("WARNING")) << b.log.toStdString();
    // ASSERT ends the test here when rows are lacking, before rows[0] below is indexed.
    ASSERT_EQ(b.rows.size(), 4);
    ASSERT_EQ(b.rows[0].size(), 9);

    const QStringList header{"NIP", "NAMA", "GAPOK", "TJISTRI", "TBULAT", "TGLLAHIR", "TMTSTOP", "CATATAN", "BESAR"};
    for (int c = 0; c < header.size(); ++c) expectText(b, 0, c, header[c]);

    expectText(b, 1, 0, "198001012005011001");  // a code stays text, all 18 digits
    // The three blanks that payrollRows puts after the name are dropped.
    expectText(b, 1, 1, "BUDI SANTOSO");
    expectNumber(b, 1, 2, 2662500);
    // The value was the text 266250.00; the declared Double type of the column makes it a number.
    expectNumber(b, 1, 3, 266250);
    expectNumber(b, 1, 4, -150.25);
    expectXlrdDate(b, 1, 5, {1980, 1, 1, 0, 0, 0});
    expectXlrdDate(b, 1, 6, {2012, 2, 29, 13, 30, 15});
    expectText(b, 1, 7, "Café 100%");
    expectText(b, 1, 8, "9007199254740993");  // too large for a spreadsheet number: kept whole as text

    expectText(b, 2, 0, "000123");
    expectNumber(b, 2, 2, 600000000);  // beyond the small-integer form
    expectNumber(b, 2, 3, 0.5);
    expectNumber(b, 2, 4, 1234567.89);
    expectXlrdDate(b, 2, 5, {2012, 2, 29, 0, 0, 0});
    expectEmpty(b, 2, 6);
    expectEmpty(b, 2, 7);
    expectNumber(b, 2, 8, -7);

    expectEmpty(b, 3, 0);
    expectEmpty(b, 3, 1);
    expectEmpty(b, 3, 2);
    expectEmpty(b, 3, 3);
    expectNumber(b, 3, 4, 0);
    expectEmpty(b, 3, 5);  // zero date
    expectText(b, 3, 7, QString(255, QLatin1Char('x')));  // the format's longest text
    expectNumber(b, 3, 8, 0);
}

TEST(Excel5, EmptySetGivesTheHeaderRowAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.xls");
    db::ResultSet rs(QStringList{"KDSKPD", "NMSKPD"});
    ASSERT_TRUE(sheet::writeExcel5(path, rs));
    const SheetReadBack b = test::readXls(path);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    // The column names are written even for a set without rows, so the reader finds one row, not
    // none.
    ASSERT_EQ(b.rows.size(), 1);
    expectText(b, 0, 0, "KDSKPD");
    expectText(b, 0, 1, "NMSKPD");
}

TEST(Excel5, SetsBeyondTheFormatAreRefusedWithAMessage) {
    QTemporaryDir dir;
    db::ResultSet many(QStringList{"N"});
    // kExcel5MaxRows includes the header row, so this many data rows is one too many.
    for (int i = 0; i < sheet::kExcel5MaxRows; ++i) many.appendRow({i});
    QString error;
    EXPECT_FALSE(sheet::writeExcel5(dir.filePath("many.xls"), many, "Sheet1", &error));
    // An Excel 5 sheet has 16384 rows and the header takes one, which leaves the 16383 for data
    // that the message names.
    EXPECT_TRUE(error.contains("16383")) << error.toStdString();
    // A refused set must not leave an empty or partial file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("many.xls")));

    // The largest set that fits reads back whole.
    db::ResultSet full(QStringList{"N"});
    for (int i = 0; i < sheet::kExcel5MaxRows - 1; ++i) full.appendRow({i});
    ASSERT_TRUE(sheet::writeExcel5(dir.filePath("full.xls"), full));
    const SheetReadBack b = test::readXls(dir.filePath("full.xls"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    ASSERT_EQ(b.rows.size(), sheet::kExcel5MaxRows);
    // Values count from 0 and data rows from 1, so the last sheet row, kExcel5MaxRows - 1, holds
    // kExcel5MaxRows - 2.
    expectNumber(b, sheet::kExcel5MaxRows - 1, 0, sheet::kExcel5MaxRows - 2);

    // Cleared so that the text checked below comes from this call and not from the refusal above.
    // writeExcel5 does not create missing parent folders; it fails with a message.
    error.clear();
    EXPECT_FALSE(sheet::writeExcel5(dir.filePath("nofolder/x/y.xls"), full, "Sheet1", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Rows beyond one worksheet's go on to further worksheets of the same
// workbook, each with the column names in its first row, none lost or doubled.
TEST(Excel5, RowsBeyondOneSheetContinueOnFurtherSheets) {
    QTemporaryDir dir;
    // The data rows that fit one sheet beside its header.
    const int per = sheet::kExcel5MaxRows - 1;
    db::ResultSet many(QStringList{"N", "NAMA"});
    many.setColumnTypes({QMetaType::LongLong, QMetaType::QString});
    // With 16383 data rows to a sheet this makes 20000, so 3617 rows go on to the second sheet.
    const int total = per + 3617;
    for (int i = 0; i < total; ++i) many.appendRow({qlonglong(i), QStringLiteral("PEGAWAI %1").arg(i)});
    const QString path = dir.filePath("D200013201203.XLS");
    QString error;
    // The name given here is only the stem; the sheets come out as Sheet1 and Sheet2.
    ASSERT_TRUE(sheet::writeExcel5Sheets(path, many, "Sheet", &error)) << error.toStdString();

    const SheetReadBack first = test::readXls(path, 0);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.sheetCount, 2);
    EXPECT_FALSE(first.log.contains("WARNING")) << first.log.toStdString();
    EXPECT_EQ(first.sheetName, "Sheet1");
    ASSERT_EQ(first.rows.size(), per + 1);
    expectText(first, 0, 0, "N");
    expectText(first, 0, 1, "NAMA");
    expectNumber(first, 1, 0, 0);
    // The first sheet ends with the value per - 1 and the second must begin with per. Together
    // with the row counts, this shows that no row is lost or repeated where the sheets meet.
    expectNumber(first, per, 0, per - 1);

    const SheetReadBack second = test::readXls(path, 1);
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(second.sheetName, "Sheet2");
    // The 3617 remaining rows and a header: 3618.
    ASSERT_EQ(second.rows.size(), total - per + 1);
    expectText(second, 0, 0, "N");
    expectText(second, 0, 1, "NAMA");
    expectNumber(second, 1, 0, per);
    expectText(second, 1, 1, QStringLiteral("PEGAWAI %1").arg(per));
    expectNumber(second, total - per, 0, total - 1);

    // A set that fits one sheet makes one sheet, as writeExcel5 does.
    db::ResultSet few(QStringList{"N"});
    few.appendRow({1});
    ASSERT_TRUE(sheet::writeExcel5Sheets(dir.filePath("few.xls"), few));
    const SheetReadBack one = test::readXls(dir.filePath("few.xls"));
    ASSERT_TRUE(one.ok) << one.error.toStdString();
    EXPECT_EQ(one.sheetCount, 1);
    ASSERT_EQ(one.rows.size(), 2);
}

TEST(Xlsx, ReadBackFindsHeaderRowsAndTypedCells) {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    ASSERT_TRUE(sheet::writeXlsx(path, payrollRows()));
    const SheetReadBack b = test::readXlsx(path);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    ASSERT_EQ(b.rows.size(), 4);
    expectText(b, 0, 0, "NIP");
    expectText(b, 0, 8, "BESAR");
    expectText(b, 1, 0, "198001012005011001");
    expectText(b, 1, 1, "BUDI SANTOSO");
    expectNumber(b, 1, 2, 2662500);
    expectNumber(b, 1, 4, -150.25);
    EXPECT_EQ(b.at(1, 5).type, "date");
    // The .xlsx reader leaves dates as raw day numbers, so they are compared through serial() and
    // not as calendar parts. 1 January 1980 is day 29221.
    EXPECT_DOUBLE_EQ(b.at(1, 5).value.toDouble(), serial(QDate(1980, 1, 1)));
    EXPECT_EQ(b.at(1, 5).format, "dd-mm-yyyy");
    // The time of day is a fraction of a day: 13:30:15 is 48615 seconds, and 48615 / 86400 is
    // about 0.5627.
    EXPECT_DOUBLE_EQ(b.at(1, 6).value.toDouble(), serial(QDate(2012, 2, 29)) + (13 * 3600 + 30 * 60 + 15) / 86400.0);
    expectText(b, 1, 7, "Café 100%");
    expectNumber(b, 2, 4, 1234567.89);
    EXPECT_DOUBLE_EQ(b.at(2, 5).value.toDouble(), serial(QDate(2012, 2, 29)));
    expectEmpty(b, 2, 6);
    expectEmpty(b, 3, 0);
    expectEmpty(b, 3, 5);
    expectText(b, 3, 7, QString(300, QLatin1Char('x')));  // no 255-character limit here
}

TEST(Cells, DayNumbersAsSpreadsheetsCountThem) {
    EXPECT_EQ(sheet::serialOf(QDate(1900, 1, 1)), 1);
    EXPECT_EQ(sheet::serialOf(QDate(1900, 2, 28)), 59);
    // The step from 59 to 61 leaves 60 for the 29 February 1900 that spreadsheets count. Without
    // it each later date would be a day off.
    EXPECT_EQ(sheet::serialOf(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(sheet::serialOf(QDate(2012, 2, 29)), 40968);
    // A date before 1900 has no day number: it is written as text.
    db::ResultSet rs(QStringList{"TGL"});
    rs.appendRow({QDate(1899, 12, 31)});
    // cellAt counts data rows from 0, without the header row that the written files have.
    const sheet::Cell c = sheet::cellAt(rs, 0, 0);
    EXPECT_EQ(c.kind, sheet::Cell::Text);
    EXPECT_EQ(c.text, "31-12-1899");
    // Without declared types, values go by their own type: text stays text.
    db::ResultSet loose(QStringList{"A", "B"});
    loose.appendRow({"1234.50", 1234.5});
    EXPECT_EQ(sheet::cellAt(loose, 0, 0).kind, sheet::Cell::Text);
    EXPECT_EQ(sheet::cellAt(loose, 0, 1).kind, sheet::Cell::Number);
}

TEST(Export, WritesATemporaryFileAndOpensIt) {
    // Pairs an export function with the reader for its format and the file name it must produce,
    // so both exports pass through the same checks.
    struct Way {
        sheet::ExportResult (*run)(const db::ResultSet&, const QString&, ui::DialogService&, QWidget*);
        SheetReadBack (*read)(const QString&);
        const char* pattern;
    };
    // readXls has two overloads; the type of the read member picks the one that takes only a path.
    const Way ways[] = {{&sheet::goexcel, &test::readXls, "^TEMP[0-9]{7}\\.XLS$"},
                        {&sheet::testexcel, &test::readXlsx, "^TEMP[0-9]{7}\\.xlsx$"}};
    db::ResultSet rs(QStringList{"KODE", "URAIAN", "JUMLAH"});
    rs.setColumnTypes({QMetaType::QString, QMetaType::QString, QMetaType::Double});
    // Code and amount are both passed as text, and only the declared column types tell them apart.
    // The tenth row therefore reads back as the text 10 and the number 10000.
    for (int i = 1; i <= 10; ++i) rs.appendRow({QString::number(i), QStringLiteral("URAIAN %1").arg(i), QString::number(i * 1000)});
    for (const Way& way : ways) {
        QTemporaryDir dir;
        const QString folder = dir.filePath("temp");  // made when missing
        ui::ScriptedDialogs dialogs;
        // A function pointer carries no default arguments, so the parent widget is passed as
        // nullptr. The second run into the same folder must get a name of its own, or it would
        // overwrite a file that may still be open in the spreadsheet program.
        const sheet::ExportResult first = way.run(rs, folder, dialogs, nullptr);
        const sheet::ExportResult second = way.run(rs, folder, dialogs, nullptr);
        ASSERT_TRUE(first.written && first.opened);
        ASSERT_TRUE(second.written && second.opened);
        EXPECT_TRUE(QRegularExpression(way.pattern).match(QFileInfo(first.path).fileName()).hasMatch()) << first.path.toStdString();
        EXPECT_EQ(QFileInfo(first.path).absolutePath(), QDir(folder).absolutePath());
        EXPECT_NE(first.path, second.path);
        EXPECT_TRUE(QFileInfo::exists(first.path));
        EXPECT_TRUE(QFileInfo::exists(second.path));
        // Each export asks the desktop once to open its file, in the order of the runs, and shows
        // no message when that works.
        EXPECT_EQ(dialogs.texts("desktop"), (QStringList{first.path, second.path}));
        EXPECT_EQ(dialogs.count("message"), 0);

        // Rows land in spreadsheet rows 2 to 11 under the names in row 1.
        const SheetReadBack b = way.read(first.path);
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        ASSERT_EQ(b.rows.size(), 11);
        expectText(b, 0, 2, "JUMLAH");
        expectText(b, 1, 1, "URAIAN 1");
        expectText(b, 10, 0, "10");
        expectNumber(b, 10, 2, 10000);
    }
}

TEST(Export, NewWorkbookNamesTheColumnsInCapitals) {
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    db::ResultSet rs(QStringList{"NIP", "tglawal", "JmlBulan"});
    rs.appendRow({"198001012005011001", QDate(2012, 1, 1), "3"});
    const sheet::ExportResult r = sheet::testexcel(rs, dir.path(), dialogs, nullptr);
    ASSERT_TRUE(r.written);
    const SheetReadBack b = test::readXlsx(r.path);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    expectText(b, 0, 0, "NIP");
    expectText(b, 0, 1, "TGLAWAL");
    expectText(b, 0, 2, "JMLBULAN");
    // This set declares no column types, so the string 3 stays text although it looks like a
    // number.
    expectText(b, 1, 2, "3");
    EXPECT_EQ(rs.columns().at(1), "tglawal");  // the set itself is left as it was
}

TEST(Export, NoSpreadsheetProgramIsToldAndTheFileStays) {
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    // Opening a file now fails while writing still works, so written and opened must differ in the
    // results below.
    dialogs.desktopAvailable = false;
    db::ResultSet rs(QStringList{"A"});
    rs.appendRow({1});
    // Both export functions have the same signature, so their addresses can be looped over as one
    // list.
    for (auto run : {&sheet::goexcel, &sheet::testexcel}) {
        const sheet::ExportResult r = run(rs, dir.path(), dialogs, nullptr);
        EXPECT_TRUE(r.written);
        EXPECT_FALSE(r.opened);
        EXPECT_TRUE(QFileInfo::exists(r.path));
        EXPECT_EQ(r.message, sheet::noSpreadsheetProgramMessage(r.path));
        EXPECT_TRUE(r.message.startsWith("PROGRAM SPREADSHEET TIDAK DITEMUKAN"));
        EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(r.path)));
    }
    // Both passes of the loop share one dialogs object, so it holds one message for each export.
    EXPECT_EQ(dialogs.texts("message").size(), 2);

    // A set that does not fit is told too, and nothing is opened.
    ui::ScriptedDialogs refused;
    db::ResultSet many(QStringList{"N"});
    for (int i = 0; i < sheet::kExcel5MaxRows; ++i) many.appendRow({i});
    // goexcel refuses a set that is one row too long and does not spread it over further sheets as
    // writeExcel5Sheets does. The user gets a single message, and the desktop is not asked to open
    // anything.
    const sheet::ExportResult r = sheet::goexcel(many, dir.path(), refused);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(refused.count("desktop"), 0);
    ASSERT_EQ(refused.count("message"), 1);
    EXPECT_TRUE(refused.texts("message").first().startsWith("FILE EXCEL GAGAL DIBUAT"));
}
