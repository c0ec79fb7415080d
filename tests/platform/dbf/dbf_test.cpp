/*
 * Checks the writing and reading of DBF tables, byte by byte where the format matters. Tables are
 * written from a ResultSet and a field list, then read by an outside reader through readDbf and by
 * the project's own readTable, so that a mistake shared by writer and reader still shows. Other
 * tests patch the bytes of a written file to imitate files from other programs, or damaged ones.
 * Each test works in its own temporary directory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dbfreadback.h"
#include "platform/dbf/dbf.h"

using namespace vendaro;

namespace {

// Row 0 is filled, with a leap day and a letter outside ASCII. Row 1 has a negative amount,
// missing values of the types C, N and D, and a true zero, which must not be confused with a
// missing number.
db::ResultSet sample() {
    db::ResultSet rs(QStringList{"NIP", "GLRBELAKANG", "GAPOK", "PRSNGAPOK", "TGLLHR", "JISTRI"});
    rs.appendRow({QString("196402291990031001"), QString::fromUtf8("S.Pd, \u00c9"), QString("2254600"), QString("100.00"),
                  QDate(1964, 2, 29), 1});
    rs.appendRow({QString("196502011990032002"), QVariant(), QString("-1500"), QVariant(), QVariant(), 0});
    return rs;
}

// GLRBELAKANG has eleven characters and a DBF field name holds ten, so it is read back as
// GLRBELAKAN. In PRSNGAPOK the width of 6 includes the point and both decimals, so 100.00 just
// fits.
std::vector<dbf::Field> sampleFields() {
    return {{"NIP", 'C', 18, 0}, {"GLRBELAKANG", 'C', 30, 0}, {"GAPOK", 'N', 15, 0},
            {"PRSNGAPOK", 'N', 6, 2}, {"TGLLHR", 'D', 8, 0}, {"JISTRI", 'N', 6, 0}};
}

}  // namespace

TEST(DbfTable, WritesATableAnOutsideReaderReadsAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("1_104_20120301.DBF");
    QString error;
    ASSERT_TRUE(dbf::writeTable(path, sampleFields(), sample(), &error)) << error.toStdString();
    // One file, no sidecar, nothing temporary left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1_104_20120301.DBF"});

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first 32 bytes are the fixed part of the header: the version in byte 0, the date of
    // writing in bytes 1 to 3 as years since 1900, month and day, and the code page mark in byte
    // 29.
    const QByteArray head = f.read(32);
    EXPECT_EQ(static_cast<unsigned char>(head[0]), 0x03);   // dBase III
    EXPECT_EQ(static_cast<unsigned char>(head[29]), 0x57);  // Windows Western
    // The day the table was written, not the library's own date.
    EXPECT_EQ(QDate(1900 + static_cast<unsigned char>(head[1]), static_cast<unsigned char>(head[2]),
                    static_cast<unsigned char>(head[3])),
              QDate::currentDate());

    // The outside reader comes first, as it shows that the file is right apart from what readTable
    // makes of it.
    const test::DbfReadBack back = test::readDbf(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.names, (QStringList{"NIP", "GLRBELAKAN", "GAPOK", "PRSNGAPOK", "TGLLHR", "JISTRI"}));
    EXPECT_EQ(back.types, (QStringList{"C", "C", "N", "N", "D", "N"}));
    EXPECT_EQ(back.widths, (QList<int>{18, 30, 15, 6, 8, 6}));
    EXPECT_TRUE(back.codepage.contains("1252")) << back.codepage.toStdString();
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_EQ(back.at(0, "GLRBELAKAN").toString(), QString::fromUtf8("S.Pd, \u00c9"));
    EXPECT_EQ(back.at(0, "TGLLHR").toString(), "1964-02-29");
    EXPECT_DOUBLE_EQ(back.at(0, "GAPOK").toString().toDouble(), 2254600);
    EXPECT_DOUBLE_EQ(back.at(1, "GAPOK").toString().toDouble(), -1500);
    EXPECT_TRUE(back.at(1, "GLRBELAKAN").isNull());
    EXPECT_TRUE(back.at(1, "TGLLHR").isNull());

    dbf::Table t;
    ASSERT_TRUE(dbf::readTable(path, &t, &error)) << error.toStdString();
    EXPECT_EQ(t.languageDriver, 0x57);
    EXPECT_EQ(t.written, QDate::currentDate());
    ASSERT_EQ(t.rows.rowCount(), 2);
    // Columns are found in any case, but only under the name cut to ten characters.
    EXPECT_EQ(t.rows.text(0, "glrbelakan"), QString::fromUtf8("S.Pd, \u00c9"));
    EXPECT_EQ(t.rows.money(0, "GAPOK"), 2254600);
    EXPECT_EQ(t.rows.rate(0, "PRSNGAPOK"), Decimal::parse("100").value());
    EXPECT_EQ(t.rows.date(0, "TGLLHR"), QDate(1964, 2, 29));
    EXPECT_EQ(t.rows.money(1, "GAPOK"), -1500);
    // Missing values come back as null, a zero stays a zero.
    EXPECT_TRUE(t.rows.isNull(1, "GLRBELAKAN"));
    EXPECT_TRUE(t.rows.isNull(1, "PRSNGAPOK"));
    EXPECT_TRUE(t.rows.isNull(1, "TGLLHR"));
    EXPECT_FALSE(t.rows.isNull(1, "JISTRI"));
    EXPECT_EQ(t.rows.integer(1, "JISTRI"), 0);
}

TEST(DbfTable, RefusesWhatTheFormatCannotHoldAndKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("GAJIMAR.dbf");
    ASSERT_TRUE(dbf::writeTable(path, sampleFields(), sample()));
    // The size stands for the earlier file in the checks below: a refused write must neither cut
    // nor replace it.
    const qint64 size = QFileInfo(path).size();

    // part is a piece of the message expected for that refusal, so a case cannot pass because of
    // some other error.
    struct Case { std::vector<dbf::Field> fields; db::ResultSet rs; QString part; };
    std::vector<Case> cases;
    {
        // Two names equal once cut to ten characters.
        db::ResultSet rs(QStringList{"KDTERPENCIL", "KDTERPENCIX"});
        rs.appendRow({QString("1"), QString("2")});
        cases.push_back({{{"KDTERPENCIL", 'C', 3, 0}, {"KDTERPENCIX", 'C', 3, 0}}, rs, "GANDA"});
    }
    {
        db::ResultSet rs(QStringList{"GAPOK"});
        // Sixteen digits for a field of fifteen: the number must be refused, not cut or filled
        // with stars.
        rs.appendRow({QString("1000000000000000")});
        cases.push_back({{{"GAPOK", 'N', 15, 0}}, rs, "TIDAK MUAT"});
    }
    {
        db::ResultSet rs(QStringList{"NIP"});
        // Nineteen characters for a field of eighteen: text that is too long is refused as well,
        // not cut.
        rs.appendRow({QString(19, '1')});
        cases.push_back({{{"NIP", 'C', 18, 0}}, rs, "LEBIH DARI 18"});
    }
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(dbf::writeTable(path, c.fields, c.rs, &error));
        EXPECT_TRUE(error.contains(c.part)) << error.toStdString();
        EXPECT_EQ(QFileInfo(path).size(), size);  // the earlier table stays whole
        // One entry means that the refused write left no temporary file beside the table.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(DbfTable, ReadsStarFilledNumbersAndZeroDatesAsMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.dbf");
    db::ResultSet rs(QStringList{"N", "D"});
    rs.appendRow({QString("5"), QDate(2012, 3, 1)});
    ASSERT_TRUE(dbf::writeTable(path, {{"N", 'N', 6, 0}, {"D", 'D', 8, 0}}, rs));
    // Overwrite the record's values as other programs write missing values.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray all = f.readAll();
    // Bytes 8 and 9 hold the header length, low byte first, and the first record starts there. The
    // casts keep bytes above 127 from turning negative.
    const int recStart = static_cast<unsigned char>(all[8]) | (static_cast<unsigned char>(all[9]) << 8);
    // The first byte of a record is its deletion flag, so the values start one byte later.
    f.seek(recStart + 1);
    // Six stars fill N and eight zeros fill D, exactly the two field widths, so the end byte after
    // the record is not touched.
    f.write("******00000000");
    f.close();
    dbf::Table t;
    QString error;
    ASSERT_TRUE(dbf::readTable(path, &t, &error)) << error.toStdString();
    ASSERT_EQ(t.rows.rowCount(), 1);
    EXPECT_TRUE(t.rows.isNull(0, "N"));
    EXPECT_TRUE(t.rows.isNull(0, "D"));
    // A missing file gives an error text, not an empty table.
    EXPECT_FALSE(dbf::readTable(dir.filePath("none.dbf"), &t, &error));
    EXPECT_EQ(error, "FILE TIDAK DAPAT DIBACA");
}

// The header is read from its own bytes: the end byte 0x1A may be there or
// not, a deleted record is left out unless the reader refuses it, and a
// block of records spanning more than one read comes back whole.
TEST(DbfTable, ReadsTheRecordsTheHeaderDescribesWithOrWithoutTheEndByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.dbf");
    db::ResultSet rs(QStringList{"NIP", "GAPOK"});
    const int records = 3000;  // more than one block of a megabyte with these long records
    // A record takes 1 + 254 + 254 = 509 bytes, so 3000 of them make 1,527,000 bytes, more than
    // the 1,048,576 of a megabyte. GAPOK holds the row index, which shows below which records were
    // read.
    for (int r = 0; r < records; ++r) rs.appendRow({QStringLiteral("%1").arg(r, 18, 10, QLatin1Char('0')), QString::number(r)});
    ASSERT_TRUE(dbf::writeTable(path, {{"NIP", 'C', 254, 0}, {"GAPOK", 'N', 254, 0}}, rs));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    dbf::Header h;
    QString error;
    ASSERT_TRUE(dbf::readHeader(path, &h, &error)) << error.toStdString();
    EXPECT_EQ(h.records, records);
    EXPECT_EQ(h.recordLength, 1 + 254 + 254);
    ASSERT_EQ(h.fields.size(), 2u);
    EXPECT_EQ(h.fields[1].name, "GAPOK");
    // body is the length of header and records together, so it is also the offset of the end byte.
    // The product is taken in 64 bits.
    const qint64 body = h.headerLength + qint64(records) * h.recordLength;
    // Cutting at body drops whatever the writer put after the records, so both variants start from
    // the same bytes.
    const QByteArray withEnd = bytes.left(body) + QByteArray(1, '\x1a'), withoutEnd = bytes.left(body);
    for (const QByteArray& b : {withEnd, withoutEnd}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        dbf::Table t;
        ASSERT_TRUE(dbf::readTable(path, &t, &error)) << error.toStdString();
        ASSERT_EQ(t.rows.rowCount(), records);
        // The last record lies beyond the first megabyte, so its value shows that the blocks were
        // joined at the right place.
        EXPECT_EQ(t.rows.text(records - 1, "GAPOK"), QString::number(records - 1));
    }
    // An end byte that is not 0x1A is no part of the table.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(withoutEnd + "x");
    f.close();
    dbf::Table t;
    EXPECT_FALSE(dbf::readTable(path, &t, &error));
    EXPECT_TRUE(error.startsWith("FILE TIDAK UTUH: UKURAN FILE")) << error.toStdString();
    // Record 2 flagged deleted.
    QByteArray deleted = withEnd;
    // This offset is the flag byte of the second record: the header, then one whole record.
    deleted[h.headerLength + h.recordLength] = '*';
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(deleted);
    f.close();
    ASSERT_TRUE(dbf::readTable(path, &t, &error));
    EXPECT_EQ(t.rows.rowCount(), records - 1);
    // With the second record left out, row 1 is the third record, whose GAPOK is 2.
    EXPECT_EQ(t.rows.text(1, "GAPOK"), "2");
    dbf::ReadRules rules;
    // Under this rule the same file is refused as a whole, and the message counts records from 1.
    rules.deletedRefused = true;
    EXPECT_FALSE(dbf::readTable(path, &t, &error, rules));
    EXPECT_EQ(error, "RECORD 2 DITANDAI TERHAPUS (*)");
    // A bound on the count refuses a larger header before any record is read.
    dbf::ReadRules bounded;
    // The bound applies to the count in the header, deleted records included. The header says
    // 3000, so a bound of 2999 refuses the file although only 2999 rows would come out.
    bounded.maxRecords = records - 1;
    EXPECT_FALSE(dbf::readTable(path, &t, &error, bounded));
    EXPECT_EQ(error, QStringLiteral("FILE TERLALU BESAR: %1 RECORD, PALING BANYAK %2 RECORD (UKURAN FILE %3 BYTE)")
                         .arg(records)
                         .arg(records - 1)
                         .arg(withEnd.size()));
    // A bound equal to the count still passes.
    bounded.maxRecords = records;
    ASSERT_TRUE(dbf::readTable(path, &t, &error, bounded)) << error.toStdString();
    EXPECT_EQ(t.rows.rowCount(), records - 1);
}
