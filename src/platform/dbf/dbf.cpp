/*
 * Writes result sets to dBase III files and reads such files back. Writing goes through shapelib
 * into a temporary file that is renamed over the target once it is complete. Reading takes the
 * bytes directly: readTable has readHeader parse the head, lets the caller's rules judge the
 * fields, has layoutRefusal compare sizes, and only then cuts the records into fields by offset.
 * Failures come back as false with a message, and the caller's output is filled only on success.
 */
#include "platform/dbf/dbf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <shapefil.h>
#include <QByteArray>

#include "platform/common/decimal.h"
#include "platform/sheet/excel5.h"

namespace vendaro::dbf {

namespace {

// Bytes 0x80 to 0x9F go through the table, so 0x85 takes entry 5; other bytes are their own code
// point.
QString fromCp1252(const char* bytes, qsizetype n) {
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // Outside 0x80..0x9F the code page is Latin-1.
    const auto special = [](char ch) {
        // char may be signed, and without the cast bytes from 0x80 up would compare as negative
        // numbers.
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0x80 && b < 0xA0;
    };
    // Text without such bytes, the common case for plain letters, is converted in one call.
    if (std::none_of(bytes, bytes + n, special)) return QString::fromLatin1(bytes, n);
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.append(special(bytes[i]) ? QChar(high[b - 0x80]) : QChar(b));
    }
    return out;
}

// The blanks QByteArray::trimmed() removes.
bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

// A date field's yyyymmdd; eight digits read directly, anything else as the
// format reads it.
QDate dateOf(const char* text, qsizetype n) {
    if (n == 8 && std::all_of(text, text + 8, [](char ch) { return ch >= '0' && ch <= '9'; })) {
        auto number = [text](int from, int digits) {
            int v = 0;
            for (int i = from; i < from + digits; ++i) v = v * 10 + (text[i] - '0');
            return v;
        };
        // Digits that form no real day, such as 20240230, give an invalid QDate, which readRecord
        // passes on as text.
        return QDate(number(0, 4), number(4, 2), number(6, 2));
    }
    return QDate::fromString(QString::fromLatin1(text, n), QStringLiteral("yyyyMMdd"));
}

// The text a number takes in a field of width w with d decimals, right-aligned;
// empty when it does not fit.
QByteArray numberText(const QVariant& v, int w, int d, bool* ok) {
    *ok = true;
    const std::optional<Decimal> dec = db::valueDecimal(v);
    // A value with no decimal reading is reported like one that is too wide, so writeTable has a
    // single failure to handle.
    if (!dec) {
        *ok = false;
        return {};
    }
    QString text = QString::fromStdString(dec->toString(d));
    // The sign and the decimal point take places too: "-12.50" needs a width of 6.
    if (text.size() > w) {
        *ok = false;
        return {};
    }
    return text.rightJustified(w, QLatin1Char(' ')).toLatin1();
}

}  // namespace

// Trimming comes before the cut, so leading blanks use up none of the ten places: "
// nomor_rekening" becomes NOMOR_REKE.
QString fieldName(const QString& column) { return column.trimmed().toUpper().left(10); }

// The checks on columns, names and folder come before anything is created. After that a failure
// only sets ok and why, so that the handle is closed and the temporary file removed in one place.
bool writeTable(const QString& path, const std::vector<Field>& fields, const db::ResultSet& rs, QString* error) {
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    // The loops below use one index for both fields and columns, so the counts must agree.
    if (static_cast<int>(fields.size()) != rs.columnCount())
        return fail(QStringLiteral("JUMLAH FIELD TIDAK SAMA DENGAN JUMLAH KOLOM DATA"));
    // Names are compared after the cut: SALDO_AWAL_1 and SALDO_AWAL_2 both become SALDO_AWAL and
    // are refused. An empty name is refused here as well.
    QSet<QString> names;
    for (const Field& f : fields) {
        const QString n = fieldName(f.name);
        if (n.isEmpty() || names.contains(n))
            return fail(QStringLiteral("NAMA FIELD %1 GANDA SETELAH DIPOTONG 10 HURUF").arg(n));
        names.insert(n);
    }

    // The temporary file is made in the target's own folder so that the final rename stays on one
    // file system.
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    if (!QDir(dir).exists()) return fail(QStringLiteral("FOLDER %1 TIDAK ADA").arg(QDir::toNativeSeparators(dir)));
    // shapelib cuts what follows the last dot of the name it is given and adds
    // ".dbf", so the temporary base name has no dot.
    const QString base = dir + QStringLiteral("/vendaro-dbf-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // shapelib is given base but creates this name, so the size check, the rename and the removal
    // use it.
    const QString temp = base + QStringLiteral(".dbf");

    // 87 is 0x57 in decimal, the language-driver byte for the Windows Western code page.
    DBFHandle h = DBFCreateEx(QFile::encodeName(base).constData(), "LDID/87");
    if (!h) return fail(QStringLiteral("FILE %1 TIDAK DAPAT DIBUAT").arg(QDir::toNativeSeparators(path)));
    // The header carries the day the table was written.
    const QDate today = QDate::currentDate();
    // The header holds the year as an offset from 1900, so 2024 is passed as 124.
    DBFSetLastModifiedDate(h, today.year() - 1900, today.month(), today.day());
    bool ok = true;
    QString why;
    for (const Field& f : fields) {
        const int width = f.type == 'D' ? 8 : f.width;
        const int dec = f.type == 'N' ? f.decimals : 0;
        // Fields are added in the order of the list, which makes the field number equal to the
        // column index used when writing. A negative result means the field was not added.
        if (DBFAddNativeFieldType(h, fieldName(f.name).toLatin1().constData(), f.type, width, dec) < 0) {
            ok = false;
            why = QStringLiteral("FIELD %1 TIDAK DAPAT DIBUAT").arg(fieldName(f.name));
            break;
        }
    }
    // Both loops test ok, so writing stops at the first bad cell and why describes that one.
    for (int r = 0; ok && r < rs.rowCount(); ++r) {
        for (int c = 0; ok && c < rs.columnCount(); ++c) {
            const Field& f = fields[c];
            const QVariant v = rs.value(r, c);
            QByteArray bytes;
            if (f.type == 'D') {
                const QDate d = db::valueDate(v);
                bytes = d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
            } else if (f.type == 'N') {
                // A missing number is written as blanks, not 0, so that it reads back as null.
                if (v.isNull() || db::valueText(v).trimmed().isEmpty()) {
                    bytes = QByteArray(f.width, ' ');
                } else {
                    bool fits = true;
                    bytes = numberText(v, f.width, f.decimals, &fits);
                    if (!fits) {
                        ok = false;
                        why = QStringLiteral("NILAI %1 PADA FIELD %2 BARIS %3 TIDAK MUAT")
                                  .arg(db::valueText(v), fieldName(f.name))
                                  .arg(r + 1);
                    }
                }
            } else {
                QString text = v.isNull() ? QString() : db::valueText(v);
                while (text.endsWith(QLatin1Char(' '))) text.chop(1);
                // Trailing blanks are gone by now, so padding from a CHAR column does not make a
                // text too long.
                if (text.size() > f.width) {
                    ok = false;
                    why = QStringLiteral("TEKS PADA FIELD %1 BARIS %2 LEBIH DARI %3 HURUF")
                              .arg(fieldName(f.name))
                              .arg(r + 1)
                              .arg(f.width);
                } else {
                    // leftJustified pads but does not cut, so the length has to be checked
                    // beforehand.
                    bytes = sheet::toCp1252(text).leftJustified(f.width, ' ');
                }
            }
            // After a failed conversion bytes is empty and must not be written.
            if (ok && !DBFWriteAttributeDirectly(h, r, c, bytes.data())) {
                ok = false;
                why = QStringLiteral("FILE %1 GAGAL DITULIS").arg(QDir::toNativeSeparators(path));
            }
        }
    }
    // Closing writes out the last record and the final header, so it comes before the size check
    // and the rename. It is also done after a failure, before the file is removed.
    DBFClose(h);
    // QFileInfo gives size 0 for a file that does not exist, so this catches a missing file as
    // well as an empty one.
    if (ok && QFileInfo(temp).size() <= 0) {
        ok = false;
        why = QStringLiteral("FILE %1 GAGAL DITULIS").arg(QDir::toNativeSeparators(path));
    }
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        ok = false;
        why = QStringLiteral("FILE %1 TIDAK DAPAT DISIMPAN").arg(QDir::toNativeSeparators(path));
    }
    if (!ok) {
        // The target has not been touched on this path, so an earlier table stays as it was.
        QFile::remove(temp);
        return fail(why);
    }
    return true;
}

namespace {

// The low byte comes first: 0x41 0x01 reads as 0x0141, which is 321. The caller must make sure
// that at + 1 lies inside the array.
int word16(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
// The 64-bit result keeps counts from 0x80000000 up positive.
qint64 word32(const QByteArray& b, int at) {
    return qint64(word16(b, at)) | (qint64(word16(b, at + 2)) << 16);
}
// The prefix stays outside toUpper(), which would turn it into "0X"; 10 gives 0x0A.
QString hexByte(int b) { return QStringLiteral("0x") + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// One record's values into row.
void readRecord(const Table& t, const std::vector<int>& offsets, const char* rec, QVector<QVariant>& row) {
    // row arrives with one invalid QVariant per field, so a field that is skipped here stays null.
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const Field& f = t.fields[i];
        const char* from = rec + offsets[i];
        const char* to = from + f.width;
        // A field of another type, known or not, takes the text branch below, where leading blanks
        // are kept.
        if (f.type == 'D' || f.type == 'N' || f.type == 'F') {
            // Blanks around the value do not count.
            while (from < to && isBlank(*from)) ++from;
            while (to > from && isBlank(to[-1])) --to;
            const qsizetype n = to - from;
            if (n == 0) continue;
            if (f.type == 'D') {
                if (n == 8 && std::memcmp(from, "00000000", 8) == 0) continue;
                const QDate d = dateOf(from, n);
                // A value that is no date is handed on as text, for the caller to refuse.
                row[static_cast<int>(i)] = d.isValid() ? QVariant(d) : QVariant(QString::fromLatin1(from, n));
            } else if (std::count(from, to, '*') != n) {
                // Reached when at least one character is not a star: "***" stays null, while "1*2"
                // is handed on as text. Keeping the text avoids rounding the number.
                row[static_cast<int>(i)] = QString::fromLatin1(from, n);
            }
        } else {
            while (to > from && to[-1] == ' ') --to;
            if (to > from) row[static_cast<int>(i)] = fromCp1252(from, to - from);
        }
    }
}

}  // namespace

// Fields are collected in a local Header that is moved to *out at the end, so a refused file
// leaves *out unchanged.
bool readHeader(const QString& path, Header* out, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why.isEmpty() ? QStringLiteral("FILE TIDAK DAPAT DIBACA") : QStringLiteral("FILE TIDAK DAPAT DIBACA: ") + why;
        return false;
    };
    QFile raw(path);
    if (!raw.open(QIODevice::ReadOnly)) return fail({});
    Header h;
    h.fileSize = raw.size();
    if (h.fileSize < 32) return fail(QStringLiteral("BUKAN FILE DBF (UKURAN FILE %1 BYTE)").arg(h.fileSize));
    QByteArray head = raw.read(32);
    if (head.size() < 32) return fail({});
    const int version = static_cast<unsigned char>(head[0]);
    if (version != 0x03) return fail(QStringLiteral("BUKAN FILE DBF (BYTE PERTAMA %1, SEHARUSNYA 0x03)").arg(hexByte(version)));
    // Numbers in the head are stored low byte first: the record count in bytes 4 to 7, the header
    // length in 8 and 9, the record length in 10 and 11.
    h.records = word32(head, 4);
    h.headerLength = word16(head, 8);
    h.recordLength = word16(head, 10);
    h.languageDriver = static_cast<unsigned char>(head[29]);
    // Bytes 124, 3, 5 give 5 March 2024. An impossible month or day gives an invalid date and does
    // not refuse the file.
    h.written = QDate(1900 + static_cast<unsigned char>(head[1]), static_cast<unsigned char>(head[2]), static_cast<unsigned char>(head[3]));
    // 33 is the 32-byte head plus the terminator. The upper bound keeps the next read within the
    // file.
    if (h.headerLength < 33 || h.headerLength > h.fileSize)
        return fail(QStringLiteral("PANJANG HEADER %1 BYTE TIDAK SAH (UKURAN FILE %2 BYTE)").arg(h.headerLength).arg(h.fileSize));
    head += raw.read(h.headerLength - 32);
    if (head.size() < h.headerLength) return fail({});
    // This moves the read position, so it comes after the header has been read. lastByte stays -1
    // if the byte cannot be read.
    if (raw.seek(h.fileSize - 1)) {
        const QByteArray last = raw.read(1);
        if (last.size() == 1) h.lastByte = static_cast<unsigned char>(last[0]);
    }
    // The descriptors, each 32 bytes, up to the terminator.
    int at = 32;
    // With three fields, at goes 32, 64, 96 and finds the terminator at 128. The room check
    // ensures that the 32 bytes used below are inside head.
    for (;; at += 32) {
        if (at < h.headerLength && static_cast<unsigned char>(head[at]) == 0x0D) break;
        // No room for another descriptor: the terminator is missing.
        if (at + 32 > h.headerLength) return fail(QStringLiteral("HEADER TIDAK DIAKHIRI 0x0D (SETELAH FIELD KE-%1)").arg(h.fields.size()));
        const char* d = head.constData() + at;
        // A name may fill its 11 bytes without a closing zero, so the search for its end is
        // bounded.
        const qsizetype len = qstrnlen(d, 11);
        Field f;
        f.name = QString::fromLatin1(d, len).trimmed();
        // Blanks inside a name, control characters and anything beyond ASCII empty the name, which
        // refuses the file just below.
        for (QChar ch : f.name)
            if (ch.unicode() < 0x21 || ch.unicode() > 0x7E) {
                f.name.clear();
                break;
            }
        if (f.name.isEmpty()) return fail(QStringLiteral("FIELD KE-%1 TANPA NAMA YANG SAH").arg(h.fields.size() + 1));
        f.type = d[11];
        // The width is one unsigned byte, so it runs from 0 to 255.
        f.width = static_cast<unsigned char>(d[16]);
        f.decimals = static_cast<unsigned char>(d[17]);
        h.fields.push_back(f);
    }
    // Records start right after the terminator (one filler byte 0x00 allowed).
    if (!(h.headerLength == at + 1 || (h.headerLength == at + 2 && head[at + 1] == '\0')))
        return fail(QStringLiteral("PANJANG HEADER %1 BYTE, SEHARUSNYA %2 UNTUK %3 FIELD").arg(h.headerLength).arg(at + 1).arg(h.fields.size()));
    *out = std::move(h);
    return true;
}

QString layoutRefusal(const Header& h) {
    qint64 widths = 1;  // the deletion flag
    for (const Field& f : h.fields) widths += f.width;
    // widths is at least 1, so passing this check also means the record length is not zero; the
    // divisions below and in readTable rely on that.
    if (widths != h.recordLength)
        return QStringLiteral("FILE RUSAK: LEBAR FIELD BERJUMLAH %1 BYTE (TERMASUK PENANDA HAPUS), PANJANG RECORD DI HEADER %2 BYTE")
            .arg(widths)
            .arg(h.recordLength);
    // With a 97-byte header and 10 records of 20 bytes the file must have 297 bytes, or 298 with
    // the end byte.
    const qint64 expected = h.headerLength + h.records * h.recordLength;
    if (h.fileSize == expected || (h.fileSize == expected + 1 && h.lastByte == 0x1A)) return {};
    const qint64 data = h.fileSize - h.headerLength - (h.lastByte == 0x1A ? 1 : 0);
    const auto sizes = QStringLiteral("UKURAN FILE %1 BYTE, SEHARUSNYA %2 (HEADER %3 BYTE + %4 RECORD x %5 BYTE)")
                           .arg(h.fileSize)
                           .arg(expected)
                           .arg(h.headerLength)
                           .arg(h.records)
                           .arg(h.recordLength);
    if (h.fileSize < expected) {
        // If that file has only 250 bytes, 153 / 20 gives 7 whole records and the message names
        // record 8 as damaged.
        const qint64 whole = std::max<qint64>(0, h.fileSize - h.headerLength) / h.recordLength;
        return QStringLiteral("FILE TIDAK UTUH: HEADER MENYEBUT %1 RECORD, FILE HANYA MEMUAT %2 RECORD UTUH; RECORD %3 RUSAK. %4")
            .arg(h.records)
            .arg(whole)
            .arg(whole + 1)
            .arg(sizes);
    }
    // A surplus of whole records gets its own message: 337 bytes leave 240 for data, so 12 records
    // against the 10 in the header.
    if (data % h.recordLength == 0)
        return QStringLiteral("FILE TIDAK UTUH: HEADER MENYEBUT %1 RECORD, FILE MEMUAT %2 RECORD. %3")
            .arg(h.records)
            .arg(data / h.recordLength)
            .arg(sizes);
    return QStringLiteral("FILE TIDAK UTUH: %1").arg(sizes);
}

bool readTable(const QString& path, Table* out, QString* error, const ReadRules& rules) {
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    Header h;
    QString why;
    if (!readHeader(path, &h, &why)) return fail(why);
    // The caller's rule goes before the size check, so a wrong table is reported as such even when
    // it is also damaged.
    if (rules.fields) {
        why = rules.fields(h);
        if (!why.isEmpty()) return fail(why);
    }
    why = layoutRefusal(h);
    if (!why.isEmpty()) return fail(why);
    if (rules.maxRecords > 0 && h.records > rules.maxRecords)
        return fail(QStringLiteral("FILE TERLALU BESAR: %1 RECORD, PALING BANYAK %2 RECORD (UKURAN FILE %3 BYTE)")
                        .arg(h.records)
                        .arg(rules.maxRecords)
                        .arg(h.fileSize));

    Table t;
    t.languageDriver = h.languageDriver;
    t.written = h.written;
    t.fields = h.fields;
    QStringList cols;
    std::vector<int> offsets;
    int offset = 1;  // the deletion flag comes first
    // Widths 8 and 10 give offsets 1 and 9 in a record of 19 bytes.
    for (const Field& f : t.fields) {
        cols << f.name;
        offsets.push_back(offset);
        offset += f.width;
    }
    t.rows = db::ResultSet(cols);
    QFile raw(path);
    // Seeking to the header length also passes over the filler byte, if there is one.
    if (!raw.open(QIODevice::ReadOnly) || !raw.seek(h.headerLength)) return fail(QStringLiteral("FILE TIDAK DAPAT DIBACA"));
    // The records in blocks of about a megabyte.
    const qint64 perBlock = std::max<qint64>(1, (qint64(1) << 20) / h.recordLength);
    const int nf = static_cast<int>(t.fields.size());
    for (qint64 first = 0; first < h.records; first += perBlock) {
        // The last block holds just the records that are left.
        const qint64 n = std::min(perBlock, h.records - first);
        const QByteArray block = raw.read(n * h.recordLength);
        // The number is that of the first record not read whole: 450 bytes of 200-byte records
        // after 5242 earlier ones give 5242 + 2 + 1 = 5245.
        if (block.size() != n * h.recordLength)
            return fail(QStringLiteral("FILE TIDAK DAPAT DIBACA: RECORD %1 RUSAK").arg(first + block.size() / h.recordLength + 1));
        for (qint64 i = 0; i < n; ++i) {
            const char* rec = block.constData() + i * h.recordLength;
            // A skipped record still counts in the numbers used in messages, so these can run
            // ahead of the row index in the result.
            if (rec[0] == '*') {
                if (rules.deletedRefused) return fail(QStringLiteral("RECORD %1 DITANDAI TERHAPUS (*)").arg(first + i + 1));
                continue;
            }
            if (rec[0] != ' ')
                return fail(QStringLiteral("RECORD %1 RUSAK: PENANDA HAPUS %2, SEHARUSNYA SPASI ATAU *")
                                .arg(first + i + 1)
                                .arg(hexByte(static_cast<unsigned char>(rec[0]))));
            // Each record needs a fresh row, since readRecord does not clear values left from an
            // earlier one.
            QVector<QVariant> row(nf);
            readRecord(t, offsets, rec, row);
            t.rows.appendRow(std::move(row));
        }
    }
    *out = std::move(t);
    return true;
}

}  // namespace vendaro::dbf
