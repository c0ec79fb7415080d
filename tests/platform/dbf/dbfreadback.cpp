/*
 * Reads a DBF file with the Python package dbf, so that tests can compare the project's own writer
 * with an independent reader. readDbf runs a script in a separate process, which prints the table
 * as JSON, and copies that into a DbfReadBack, from which at picks single cells. Python 3 and the
 * package must be installed.
 */
#include "dbfreadback.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace vendaro::test {

namespace {
// Null values, empty dates and blank text all become JSON null. Numbers are sent as text, so a
// test has to convert them itself. Deleted records are skipped, so row numbers count only the live
// ones.
const char* kScript = R"PY(
import sys, json, datetime, dbf
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
names = list(t.field_names)
fields = []
for n in names:
    info = t.field_info(n)
    ft = info[0]
    ft = chr(ft) if isinstance(ft, int) else str(ft)
    fields.append([n.upper(), ft[-1:], info[1], info[2]])
rows = []
for rec in t:
    if dbf.is_deleted(rec):
        continue
    row = []
    for n in names:
        v = rec[n]
        if v is None:
            row.append(None)
        elif isinstance(v, (datetime.date, dbf.Date)):
            row.append(None if not v else v.strftime('%Y-%m-%d'))
        elif isinstance(v, str):
            v = v.rstrip()
            row.append(v if v else None)
        else:
            row.append(str(v))
    rows.append(row)
print(json.dumps({'codepage': str(t.codepage), 'fields': fields, 'rows': rows}))
)PY";
}  // namespace

// The script sends the names in upper case, hence the conversion. An unknown field or row gives
// Undefined, which differs from the null of an empty cell.
QJsonValue DbfReadBack::at(int r, const QString& field) const {
    const int c = names.indexOf(field.toUpper());
    if (c < 0 || r < 0 || r >= rows.size()) return QJsonValue::Undefined;
    return rows.at(r).toArray().at(c);
}

DbfReadBack readDbf(const QString& path) {
    DbfReadBack out;
    QProcess p;
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    // A timeout after 60 seconds, a crash or an exit code other than 0 ends here with ok still
    // unset. The error text is empty if Python could not be started.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error = QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    out.codepage = o.value("codepage").toString();
    for (const QJsonValue& f : o.value("fields").toArray()) {
        const QJsonArray a = f.toArray();
        out.names << a.at(0).toString();
        out.types << a.at(1).toString();
        out.widths << a.at(2).toInt();
        out.decimals << a.at(3).toInt();
    }
    out.rows = o.value("rows").toArray();
    out.ok = true;
    return out;
}

}  // namespace vendaro::test
