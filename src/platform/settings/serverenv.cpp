/*
 * Reads KEY=value lines into a ServerEnv, where the port is the one required entry and a missing
 * host becomes the loopback address. Failure is reported through valid and problem, so callers
 * check valid before using the rest.
 */
#include "platform/settings/serverenv.h"

#include <QFile>
#include <QTextStream>

namespace vendaro::settings {

ServerEnv readServerEnv(const QString& file) {
    ServerEnv s;
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        s.problem = QStringLiteral("File %1 tidak dapat dibaca").arg(file);
        return s;
    }
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips comments, lines without "=" and lines with an empty key. Keys are matched with
        // their case, and a repeated key takes its last value.
        if (eq <= 0 || line.startsWith(QLatin1Char('#'))) continue;
        const QString k = line.left(eq).trimmed(), v = line.mid(eq + 1).trimmed();
        if (k == QLatin1String("VENDARO_DB_HOST")) s.host = v;
        else if (k == QLatin1String("VENDARO_DB_PORT")) s.port = v;
        else if (k == QLatin1String("VENDARO_DB_USER")) s.user = v;
        else if (k == QLatin1String("VENDARO_DB_PASSWORD")) s.password = v;
        else if (k == QLatin1String("VENDARO_DB_SOCKET")) s.socket = v;
        else if (k == QLatin1String("ODBCSYSINI")) s.odbcDir = v;
    }
    if (s.host.isEmpty()) s.host = QStringLiteral("127.0.0.1");
    // An entry with nothing after "=" counts as no port.
    s.valid = !s.port.isEmpty();
    if (!s.valid) s.problem = QStringLiteral("File %1 tidak menyebut port server").arg(file);
    return s;
}

}  // namespace vendaro::settings
