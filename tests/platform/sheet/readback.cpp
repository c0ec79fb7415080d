/*
 * Turns a spreadsheet file into a SheetReadBack by running a Python script on it and parsing the
 * JSON the script prints. The read functions choose the script and share run(), which starts the
 * interpreter, waits for it and fills the struct. Both scripts print rows of cells with a type t
 * and a value v, so tests can check either format in the same way. On failure ok stays false and
 * error holds the details.
 */
#include "readback.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace vendaro::test {

namespace {

// Standard output must hold nothing but the JSON, so what xlrd reports while opening the workbook
// is caught in a StringIO and returned as log. Any cell that is not a date, number or text is
// reported as empty.
const char* kXlrdScript = R"PY(
import io, sys, json, xlrd, xlrd.compdoc
path = sys.argv[1]
log = io.StringIO()
data = open(path, 'rb').read()
cd = xlrd.compdoc.CompDoc(data, logfile=open('/dev/null', 'w'))
streams = [d.name for d in cd.dirlist if d.etype == 2]
b = xlrd.open_workbook(path, formatting_info=True, logfile=log, verbosity=1)
s = b.sheet_by_index(int(sys.argv[2]) if len(sys.argv) > 2 else 0)
rows = []
for r in range(s.nrows):
    row = []
    for c in range(s.ncols):
        cell = s.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_DATE:
            row.append({'t': 'date', 'v': list(xlrd.xldate_as_tuple(cell.value, b.datemode))})
        elif cell.ctype == xlrd.XL_CELL_NUMBER:
            row.append({'t': 'number', 'v': cell.value})
        elif cell.ctype == xlrd.XL_CELL_TEXT:
            row.append({'t': 'text', 'v': cell.value})
        else:
            row.append({'t': 'empty', 'v': None})
    rows.append(row)
print(json.dumps({'biff': b.biff_version, 'streams': streams, 'sheet': s.name, 'sheets': b.nsheets, 'rows': rows,
                  'log': log.getvalue()}))
)PY";

// Column letters count in base 26 with A as 1: AB gives 1 * 26 + 2 = 28, less one for the index
// 27. A number is a date when its custom format code contains yy, and its value stays the raw day
// number. Cells without a value are skipped, then the gaps are filled as empty up to the last row
// and column seen.
const char* kXlsxScript = R"PY(
import sys, json, re, zipfile
import xml.etree.ElementTree as ET
M = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
strings = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(M + 'si'):
        strings.append(''.join(t.text or '' for t in si.iter(M + 't')))
styles = ET.fromstring(z.read('xl/styles.xml'))
fmts = {n.get('numFmtId'): n.get('formatCode') for n in styles.iter(M + 'numFmt')}
xfs = [x.get('numFmtId') for x in styles.find(M + 'cellXfs').findall(M + 'xf')]
wb = ET.fromstring(z.read('xl/workbook.xml'))
name = wb.find(M + 'sheets').find(M + 'sheet').get('name')
cells = {}
ncols = 0
nrows = 0
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(M + 'c'):
    ref = c.get('r')
    letters = re.match('[A-Z]+', ref).group(0)
    col = 0
    for ch in letters:
        col = col * 26 + ord(ch) - 64
    col -= 1
    row = int(ref[len(letters):]) - 1
    t = c.get('t')
    v = c.find(M + 'v')
    s = int(c.get('s') or 0)
    fmt = fmts.get(xfs[s]) if s < len(xfs) else None
    if t == 's':
        cell = {'t': 'text', 'v': strings[int(v.text)]}
    elif t == 'inlineStr':
        cell = {'t': 'text', 'v': ''.join(x.text or '' for x in c.iter(M + 't'))}
    elif v is not None:
        cell = {'t': 'date' if fmt and 'yy' in fmt else 'number', 'v': float(v.text), 'f': fmt}
    else:
        continue
    cells[(row, col)] = cell
    nrows = max(nrows, row + 1)
    ncols = max(ncols, col + 1)
rows = [[cells.get((r, c), {'t': 'empty', 'v': None}) for c in range(ncols)] for r in range(nrows)]
print(json.dumps({'biff': 0, 'streams': [], 'sheet': name, 'rows': rows}))
)PY";

SheetReadBack run(const char* script, const QString& path, const QStringList& more = {}) {
    SheetReadBack out;
    QProcess p;
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    p.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script), path} + more);
    // Covers a failed start, a run of more than 60 seconds, a crash and a nonzero exit, such as a
    // Python exception, whose traceback then lands in error.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return out;
    }
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &perr);
    if (!doc.isObject()) {
        out.error = perr.errorString();
        return out;
    }
    const QJsonObject o = doc.object();
    out.biffVersion = o.value("biff").toInt();
    for (const QJsonValue& s : o.value("streams").toArray()) out.streams << s.toString();
    out.sheetName = o.value("sheet").toString();
    // The .xlsx script prints no sheets or log entry, so for those files the count is 0 and the
    // log empty.
    out.sheetCount = o.value("sheets").toInt();
    out.log = o.value("log").toString();
    for (const QJsonValue& r : o.value("rows").toArray()) {
        QVector<SheetCell> row;
        for (const QJsonValue& c : r.toArray()) {
            const QJsonObject co = c.toObject();
            row.append({co.value("t").toString(), co.value("v"), co.value("f").toString()});
        }
        out.rows.append(row);
    }
    out.ok = true;
    return out;
}

}  // namespace

// A position outside the sheet gives a shared cell of type missing, so a test on a short sheet
// fails its comparison instead of crashing. A reference to a real cell lasts only as long as rows
// is unchanged.
const SheetCell& SheetReadBack::at(int r, int c) const {
    static const SheetCell none{QStringLiteral("missing"), QJsonValue(), QString()};
    if (r < 0 || r >= rows.size() || c < 0 || c >= rows[r].size()) return none;
    return rows[r][c];
}

// As an overload of its own this fits a one-argument function pointer, which a default argument
// would not allow.
SheetReadBack readXls(const QString& path) { return readXls(path, 0); }
SheetReadBack readXls(const QString& path, int sheet) { return run(kXlrdScript, path, {QString::number(sheet)}); }
SheetReadBack readXlsx(const QString& path) { return run(kXlsxScript, path); }

}  // namespace vendaro::test
