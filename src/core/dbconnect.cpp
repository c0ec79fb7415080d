/*
 * Builds MySQL ODBC connection strings and tries one per driver name until a connection opens.
 * Settings are trimmed and quoted on the way into the string. The result carries either the open
 * connection or the last error.
 */
#include "core/dbconnect.h"

#include <QRegularExpression>

namespace vendaro {

const QStringList& odbcDriverNames() {
    static const QStringList names = {
        QStringLiteral("{MySQL ODBC 3.1 Driver}"),   QStringLiteral("{MySQL ODBC 3.51 Driver}"),
        QStringLiteral("{MySQL ODBC 4.0 Driver}"),   QStringLiteral("{MySQL ODBC 4.1 Driver}"),
        QStringLiteral("{MySQL ODBC 4.11 Driver}"),  QStringLiteral("{MySQL ODBC 5.0 Driver}"),
        QStringLiteral("{MySQL ODBC 5.1 Driver}"),   QStringLiteral("{MySQL ODBC 5.5 Driver}"),
        QStringLiteral("{MySQL ODBC 5.1.8 Driver}"), QStringLiteral("{MySQL ODBC 5.5.5 Driver}"),
        QStringLiteral("{MySQL ODBC 5.5.0 Driver}"),
    };
    return names;
}

// A closing brace inside the value is doubled, since a single one would end the quoting: a;b}
// becomes {a;b}}}.
QString odbcValue(const QString& v) {
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) || v.contains(QLatin1Char('}')) ||
        v.contains(QLatin1Char('=')))
        return QLatin1Char('{') + QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
    return v;
}

// The driver goes in as it is because the listed names already carry their braces.
QString connectionString(const QString& driver, const settings::ConnectionSettings& s) {
    const settings::ConnectionSettings t = s.trimmed();
    return QStringLiteral("DRIVER=") + driver + QStringLiteral(";SERVER=") + odbcValue(t.mcserver) +
           QStringLiteral(";UID=") + odbcValue(t.mcuser) + QStringLiteral(";PWD=") + odbcValue(t.mcpassword) +
           QStringLiteral(";DATABASE=") + odbcValue(t.mdbname) + QStringLiteral(";PORT=") + odbcValue(t.mport) +
           QStringLiteral(";option=131609");
}

QString maskedConnectionString(const QString& cs) {
    QString out = cs;
    // The braced form is tried first; otherwise the match would stop at a semicolon inside a
    // quoted password and leave the rest readable.
    out.replace(QRegularExpression(QStringLiteral("PWD=(\\{([^}]|\\}\\})*\\}|[^;]*)")), QStringLiteral("PWD=***"));
    return out;
}

ConnectAttempt connectWithDrivers(const settings::ConnectionSettings& s, const Opener& opener) {
    ConnectAttempt r;
    r.con = 0;
    for (const QString& driver : odbcDriverNames()) {
        ++r.attempts;
        QString err;
        const QString cs = connectionString(driver, s);
        std::unique_ptr<db::Connection> c = opener ? opener(cs, &err) : db::Connection::openOdbc(cs, &err);
        // A returned object alone is not enough, it must also report itself open.
        if (c && c->isOpen()) {
            r.con = 1;
            r.driver = driver;
            r.connection = std::move(c);
            return r;
        }
        // Each failure overwrites the previous text. After a later success lastError still holds
        // the preceding driver's message, so judge the outcome by con.
        r.con = -1;
        r.lastError = err;
    }
    return r;
}

}  // namespace vendaro
