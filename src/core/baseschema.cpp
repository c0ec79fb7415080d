/*
 * Runs a folder of SQL scripts against a connection. createBaseSchema puts the files in numeric
 * order, and splitSqlScript cuts each one into single statements, which are executed one by one
 * until the first failure. Nothing here undoes statements that already ran.
 */
#include "core/baseschema.h"

#include <QDir>
#include <algorithm>
#include <QFile>

namespace vendaro {

QStringList splitSqlScript(const QString& script) {
    QStringList out;
    QString cur;
    QChar quote;
    // "DELIMITER $$" lines let a stored routine's body hold semicolons.
    QString delimiter = QStringLiteral(";");
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine;
        // quote lives on from line to line, so a line starting with -- inside a literal is kept.
        if (quote.isNull() && line.trimmed().startsWith(QLatin1String("--"))) continue;
        if (quote.isNull() && line.trimmed().startsWith(QLatin1String("DELIMITER "), Qt::CaseInsensitive)) {
            // The trimmed line still has text after the space, so the delimiter is never empty; an
            // empty one would match everywhere and the loop below would not advance.
            delimiter = line.trimmed().mid(10).trimmed();
            continue;
        }
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (!quote.isNull()) {
                // Takes the character after a backslash along, so an escaped quote does not end
                // the literal.
                if (c == QLatin1Char('\\')) { cur.append(c); if (i + 1 < line.size()) cur.append(line[++i]); continue; }
                if (c == quote) quote = QChar();
                cur.append(c);
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) { quote = c; cur.append(c); continue; }
            if (QStringView(line).mid(i).startsWith(delimiter)) {
                const QString st = cur.trimmed();
                if (!st.isEmpty()) out << st;
                cur.clear();
                // With "$$" i moves on by one here, and the loop's ++i passes the second sign.
                i += static_cast<int>(delimiter.size()) - 1;
                continue;
            }
            cur.append(c);
        }
        cur.append(QLatin1Char('\n'));
    }
    const QString st = cur.trimmed();
    // The last statement may lack a closing delimiter.
    if (!st.isEmpty()) out << st;
    return out;
}

bool createBaseSchema(db::Connection& c, const QString& schemaDir, QString* error) {
    QDir dir(schemaDir);
    QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // By the number the name starts with, so 1100_ follows 910_.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        auto lead = [](const QString& n) {
            int i = 0;
            while (i < n.size() && n[i].isDigit()) ++i;
            // A name without leading digits gives 0 and sorts first; equal numbers keep the name
            // order of entryList.
            return n.left(i).toLongLong();
        };
        return lead(a) < lead(b);
    });
    if (files.isEmpty()) {
        if (error) *error = QStringLiteral("Folder skema %1 kosong atau tidak ada").arg(schemaDir);
        return false;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("File skema %1 tidak dapat dibaca").arg(f.fileName());
            return false;
        }
        for (const QString& st : splitSqlScript(QString::fromUtf8(f.readAll()))) {
            const db::ExecResult r = c.exec(st);
            if (!r.ok) {
                if (error) *error = QStringLiteral("%1: %2\n%3").arg(name, r.error, st.left(200));
                return false;
            }
        }
    }
    return true;
}

}  // namespace vendaro
