#include "platform/sheet/excel5.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <vector>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>

#include "platform/sheet/cells.h"

namespace vendaro::sheet {

namespace {

// Record identifiers of BIFF5.
enum : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodepage = 0x0042,
    kWindow1 = 0x003D,
    kDatemode = 0x0022,
    kFont = 0x0031,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundsheet = 0x0085,
    kDimensions = 0x0200,
    kWindow2 = 0x023E,
    kLabel = 0x0204,
    kNumber = 0x0203,
    kRk = 0x027E,
    kBlank = 0x0201,
};

// Cell formats: XF 15 is the default cell format, 16 and 17 carry the date
// formats 164 and 165.
constexpr quint16 kXfDefault = 15;
constexpr quint16 kXfDate = 16;
constexpr quint16 kXfDateTime = 17;
constexpr quint16 kFmtDate = 164;
constexpr quint16 kFmtDateTime = 165;

class Records {
public:
    QByteArray data;

    void u8(quint8 v) { data.append(static_cast<char>(v)); }
    void u16(quint16 v) {
        u8(static_cast<quint8>(v & 0xFF));
        u8(static_cast<quint8>(v >> 8));
    }
    void u32(quint32 v) {
        u16(static_cast<quint16>(v & 0xFFFF));
        u16(static_cast<quint16>(v >> 16));
    }
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(static_cast<quint32>(bits & 0xFFFFFFFFu));
        u32(static_cast<quint32>(bits >> 32));
    }
    // Starts a record; end() fills in its length.
    void begin(quint16 id) {
        u16(id);
        lengthAt_ = data.size();
        u16(0);
    }
    void end() {
        const int len = data.size() - lengthAt_ - 2;
        data[lengthAt_] = static_cast<char>(len & 0xFF);
        data[lengthAt_ + 1] = static_cast<char>((len >> 8) & 0xFF);
    }
    // A string with a one-byte length, at most 255 bytes.
    void shortString(const QByteArray& s) {
        const QByteArray t = s.left(255);
        u8(static_cast<quint8>(t.size()));
        data.append(t);
    }

private:
    int lengthAt_ = 0;
};

void bof(Records& w, quint16 type) {
    w.begin(kBof);
    w.u16(0x0500);  // BIFF5
    w.u16(type);    // 0x0005 workbook globals, 0x0010 worksheet
    w.u16(0x096C);  // build
    w.u16(0x07C9);  // year
    w.end();
}

void eof(Records& w) {
    w.begin(kEof);
    w.end();
}

void font(Records& w) {
    w.begin(kFont);
    w.u16(200);     // 10 points, in twips
    w.u16(0);       // no attributes
    w.u16(0x7FFF);  // automatic colour
    w.u16(400);     // normal weight
    w.u16(0);       // no escapement
    w.u8(0);        // no underline
    w.u8(0);        // family
    w.u8(0);        // character set
    w.u8(0);
    w.shortString("Arial");
    w.end();
}

void format(Records& w, quint16 index, const char* text) {
    w.begin(kFormat);
    w.u16(index);
    w.shortString(text);
    w.end();
}

// One XF of 16 bytes: style XFs have no parent, cell XFs take style XF 0 as theirs.
void xf(Records& w, bool style, quint16 numberFormat) {
    w.begin(kXf);
    w.u16(0);                                      // font 0
    w.u16(numberFormat);
    w.u16(style ? 0xFFF5 : 0x0001);                // locked; style flag and parent
    quint16 align = 0x0020;                        // bottom aligned
    if (!style && numberFormat != 0) align |= 0x0400;  // its number format differs from the style's
    w.u16(align);
    w.u16(0x40 | (0x41 << 7));                     // pattern colours: automatic
    w.u16(0x0000);                                 // no fill, no bottom line
    w.u16(0x0000);                                 // no top, left, right lines
    w.u16(0x0000);
    w.end();
}

// The workbook globals with one BOUNDSHEET per name; *offsetFields receive
// where each sheet's stream offset is to be filled in.
void globals(Records& w, const QList<QByteArray>& sheetNames, std::vector<int>* offsetFields) {
    bof(w, 0x0005);
    w.begin(kCodepage);
    w.u16(1252);
    w.end();
    w.begin(kWindow1);
    w.u16(0);       // position
    w.u16(0);
    w.u16(0x25BC);  // size
    w.u16(0x1572);
    w.u16(0x0038);  // scroll bars and sheet tabs shown
    w.u16(0);       // active sheet
    w.u16(0);       // first tab shown
    w.u16(1);       // sheets selected
    w.u16(0x0258);  // tab bar width ratio
    w.end();
    w.begin(kDatemode);
    w.u16(0);  // 1900 date system
    w.end();
    // Font 4 does not exist in BIFF; four fonts make 0 to 3.
    for (int i = 0; i < 4; ++i) font(w);
    format(w, kFmtDate, kDateFormat);
    format(w, kFmtDateTime, kDateTimeFormat);
    for (int i = 0; i < 15; ++i) xf(w, true, 0);
    xf(w, false, 0);
    xf(w, false, kFmtDate);
    xf(w, false, kFmtDateTime);
    w.begin(kStyle);
    w.u16(0x8000);  // built-in style on XF 0
    w.u8(0);        // Normal
    w.u8(0xFF);
    w.end();
    for (const QByteArray& name : sheetNames) {
        w.begin(kBoundsheet);
        offsetFields->push_back(w.data.size());
        w.u32(0);
        w.u16(0);  // visible worksheet
        w.shortString(name);
        w.end();
    }
    eof(w);
}

void cellHeader(Records& w, quint16 id, int row, int col, quint16 xfIndex) {
    w.begin(id);
    w.u16(static_cast<quint16>(row));
    w.u16(static_cast<quint16>(col));
    w.u16(xfIndex);
}

void label(Records& w, int row, int col, const QString& text) {
    const QByteArray bytes = toCp1252(text.left(kExcel5MaxText));
    cellHeader(w, kLabel, row, col, kXfDefault);
    w.u16(static_cast<quint16>(bytes.size()));
    w.data.append(bytes);
    w.end();
}

void number(Records& w, int row, int col, double v, quint16 xfIndex) {
    cellHeader(w, kNumber, row, col, xfIndex);
    w.f64(v);
    w.end();
}

void writeCell(Records& w, int row, int col, const Cell& c) {
    switch (c.kind) {
    case Cell::Blank:
        cellHeader(w, kBlank, row, col, kXfDefault);
        w.end();
        break;
    case Cell::Text:
        label(w, row, col, c.text);
        break;
    case Cell::Number:
        if (c.whole && c.integer >= -(qint64(1) << 29) && c.integer < (qint64(1) << 29)) {
            // RK: a 30-bit integer, flagged by bit 1.
            cellHeader(w, kRk, row, col, kXfDefault);
            w.u32(static_cast<quint32>((c.integer << 2) | 0x2));
            w.end();
        } else {
            number(w, row, col, c.number, kXfDefault);
        }
        break;
    case Cell::Date:
        number(w, row, col, c.number, kXfDate);
        break;
    case Cell::DateTime:
        number(w, row, col, c.number, kXfDateTime);
        break;
    }
}

// A worksheet of the column names and the set's rows [first, first + count);
// the first sheet of a workbook is the one selected and shown.
void worksheet(Records& w, const db::ResultSet& rs, int first, int count, bool active) {
    const int rows = std::min(count + 1, kExcel5MaxRows);
    const int cols = std::min(rs.columnCount(), kExcel5MaxColumns);
    bof(w, 0x0010);
    w.begin(kDimensions);
    w.u16(0);
    w.u16(static_cast<quint16>(rows));
    w.u16(0);
    w.u16(static_cast<quint16>(cols));
    w.u16(0);
    w.end();
    for (int c = 0; c < cols; ++c) label(w, 0, c, rs.columns().at(c));
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c) writeCell(w, r, c, cellAt(rs, first + r - 1, c));
    w.begin(kWindow2);
    // Grid, headings, zeros, outline; the first sheet also selected and shown.
    w.u16(active ? 0x06B6 : 0x00B6);
    w.u16(0);       // top row
    w.u16(0);       // left column
    w.u32(0);       // grid colour: automatic
    w.end();
    eof(w);
}

}  // namespace

QByteArray toCp1252(const QString& s) {
    // Code points that the Windows code page puts in 0x80..0x9F.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(s.size());
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] != 0 && high[i] == u) b = static_cast<char>(0x80 + i);
        out.append(b);
    }
    return out;
}

namespace {

// The workbook of the set's rows, rowsPerSheet to a worksheet (at least one
// sheet), the sheets named by names(index from 0).
QByteArray workbook(const db::ResultSet& rs, int rowsPerSheet, const std::function<QString(int)>& names) {
    const int per = std::max(1, std::min(rowsPerSheet, kExcel5MaxRows - 1));
    const int sheets = std::max(1, (rs.rowCount() + per - 1) / per);
    QList<QByteArray> sheetNames;
    for (int i = 0; i < sheets; ++i) sheetNames << toCp1252(names(i).left(31));
    Records w;
    std::vector<int> offsetFields;
    globals(w, sheetNames, &offsetFields);
    for (int i = 0; i < sheets; ++i) {
        const quint32 sheetOffset = static_cast<quint32>(w.data.size());
        for (int b = 0; b < 4; ++b)
            w.data[offsetFields[static_cast<size_t>(i)] + b] = static_cast<char>((sheetOffset >> (8 * b)) & 0xFF);
        const int first = i * per;
        worksheet(w, rs, first, std::min(per, rs.rowCount() - first), i == 0);
    }
    // Streams under 4096 bytes would go to the compound file's small-block
    // store, which some older readers mishandle; pad after the last record.
    if (w.data.size() < 4096) w.data.append(QByteArray(4096 - w.data.size(), '\0'));
    return w.data;
}

// The record stream as the "Book" stream of a compound file at path.
bool writeBook(const QString& path, const QByteArray& book, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    GError* gerr = nullptr;
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    GsfOutput* sink = gsf_output_stdio_new(native.constData(), &gerr);
    if (!sink) {
        const QString why = gerr ? QString::fromUtf8(gerr->message) : QString();
        if (gerr) g_error_free(gerr);
        return fail(QStringLiteral("FILE %1 TIDAK DAPAT DITULIS %2").arg(path, why).trimmed());
    }
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    g_object_unref(sink);
    GsfOutput* stream = gsf_outfile_new_child(ole, "Book", FALSE);
    bool ok = stream && gsf_output_write(stream, static_cast<size_t>(book.size()),
                                         reinterpret_cast<const guint8*>(book.constData()));
    if (stream) {
        ok = gsf_output_close(stream) && ok;
        g_object_unref(stream);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
    if (!ok) return fail(QStringLiteral("FILE %1 TIDAK DAPAT DITULIS").arg(path));
    return true;
}

}  // namespace

QByteArray excel5Book(const db::ResultSet& rs, const QString& sheetName) {
    return workbook(rs, kExcel5MaxRows - 1,
                    [&](int i) { return i == 0 ? sheetName : sheetName + QString::number(i + 1); });
}

bool writeExcel5(const QString& path, const db::ResultSet& rs, const QString& sheetName, QString* error) {
    if (!fitsSheet(rs, kExcel5MaxRows, kExcel5MaxColumns, QStringLiteral("FILE EXCEL 5"), error)) return false;
    return writeBook(path, excel5Book(rs, sheetName), error);
}

bool writeExcel5Sheets(const QString& path, const db::ResultSet& rs, const QString& sheetPrefix, QString* error,
                       int rowsPerSheet) {
    // Any number of rows: only the columns are bounded.
    if (!fitsSheet(rs, rs.rowCount() + 1, kExcel5MaxColumns, QStringLiteral("FILE EXCEL 5"), error)) return false;
    return writeBook(path, workbook(rs, rowsPerSheet, [&](int i) { return sheetPrefix + QString::number(i + 1); }),
                     error);
}

}  // namespace vendaro::sheet
