// Time of the monthly mutations over a demo region of N employees (default
// 20000) in a fresh database on the server of a server.env: the proposals of
// one month made twice, then applied; the database is dropped afterwards.
//   automut_bench --server-env FILE [--employees N] [--month YYYY-MM]
// Prints one line of key=value figures (read_mark_s, rows_s and commit_s: the
// phases of the first proposal); rows_md5, marks_md5 and rows2_md5
// digest the month's proposals and the members marked after the first
// proposal and the proposals after the second, to compare two builds.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "core/appstate.h"
#include "core/dbconnect.h"
#include "history/events/mutations.h"
#include "platform/settings/folders.h"
#include "platform/settings/serverenv.h"
#include "reference/demo/demoinstall.h"

using namespace vendaro;

namespace {

// MD5 of every row of a query, one line of its values each.
QString digest(db::Connection& c, const QString& sql, const db::Params& p) {
    const db::ResultSet rs = c.query(sql, p);
    QCryptographicHash h(QCryptographicHash::Md5);
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList line;
        for (const QString& col : rs.columns()) line << (rs.isNull(r, col) ? QStringLiteral("-") : rs.text(r, col));
        h.addData(line.join(QLatin1Char('|')).toUtf8() + '\n');
    }
    return QString::fromLatin1(h.result().toHex());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser p;
    const QCommandLineOption envOpt("server-env", "server.env of the server", "FILE");
    const QCommandLineOption nOpt("employees", "employees", "N", "20000");
    const QCommandLineOption mOpt("month", "payroll month", "YYYY-MM");
    p.addOptions({envOpt, nOpt, mOpt});
    p.addHelpOption();
    p.process(app);
    const settings::ServerEnv env = settings::readServerEnv(p.value(envOpt));
    if (!env.valid) {
        out << env.problem << "\n";
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", QFile::encodeName(env.odbcDir));
    const QDate today = QDate::currentDate();
    QDate month = QDate::fromString(p.value(mOpt) + "-01", "yyyy-MM-dd");
    // The month after the demo region's date.
    if (!month.isValid()) month = QDate(2012, 6, 1);
    reference::DemoOptions o;
    o.employees = p.value(nOpt).toInt();
    const settings::ConnectionSettings server{env.host, QString("bench_mut_%1").arg(app.applicationPid()), env.port,
                                              env.user, env.password};
    const reference::DemoInstallResult demo =
        reference::installDemoDatabase(server, settings::Folders::fromEnvironment().schema(), o, nullptr, QString());
    int rc = 1;
    if (demo.outcome != reference::DemoInstallResult::Filled) {
        out << demo.message << "\n";
    } else {
        ConnectAttempt a = connectWithDrivers(server);
        if (a.connection) {
            db::Connection& c = *a.connection;
            QElapsedTimer t;
            // The phases of the first proposal, cut by its progress calls: up to
            // the first (reads, family rule, marks), up to the last (proposals
            // made and sent), then the last rows and the commit.
            double firstTick = 0, lastTick = 0;
            const auto ticks = [&](int examined, int, const QString&) {
                lastTick = t.elapsed() / 1000.0;
                if (examined == 1) firstTick = lastTick;
            };
            t.start();
            const history::ProposalRun first = history::proposeMutations(c, month, today, ticks);
            const double firstS = t.elapsed() / 1000.0;
            const QString rowsSql = QStringLiteral("SELECT * FROM AUTOMUT WHERE TGLGAJI = ?m ORDER BY NIP");
            const QString rowsMd5 = digest(c, rowsSql, {{"m", month}});
            const QString marksMd5 =
                digest(c, QStringLiteral("SELECT NIP, KDHUBKEL FROM KELUARGA WHERE KDTUNJANG = 1 ORDER BY NIP, KDHUBKEL"), {});
            t.restart();
            const history::ProposalRun second = history::proposeMutations(c, month, today);
            const double secondS = t.elapsed() / 1000.0;
            const QString rows2Md5 = digest(c, rowsSql, {{"m", month}});
            t.restart();
            const history::ApplyResult applied = history::applyMutations(c, month);
            const double applyS = t.elapsed() / 1000.0;
            if (first.ok && second.ok && applied.ok) {
                out << QString("employees=%1 month=%2 examined=%3 proposals=%4 marks=%5 propose1_s=%6 "
                               "proposals2=%7 marks2=%8 propose2_s=%9 applied_families=%10 applied_retirements=%11 apply_s=%12 "
                               "read_mark_s=%13 rows_s=%14 commit_s=%15 rows_md5=%16 marks_md5=%17 rows2_md5=%18\n")
                           .arg(demo.summary.employees)
                           .arg(month.toString("yyyy-MM"))
                           .arg(first.employees)
                           .arg(first.proposals)
                           .arg(first.marks)
                           .arg(firstS, 0, 'f', 2)
                           .arg(second.proposals)
                           .arg(second.marks)
                           .arg(secondS, 0, 'f', 2)
                           .arg(applied.families)
                           .arg(applied.retirements)
                           .arg(applyS, 0, 'f', 2)
                           .arg(firstTick, 0, 'f', 2)
                           .arg(lastTick - firstTick, 0, 'f', 2)
                           .arg(firstS - lastTick, 0, 'f', 2)
                           .arg(rowsMd5, marksMd5, rows2Md5);
                rc = 0;
            } else {
                out << "failed: " << first.error << second.error << applied.error << "\n";
            }
        }
    }
    settings::ConnectionSettings admin = server;
    admin.mdbname = "information_schema";
    ConnectAttempt ad = connectWithDrivers(admin);
    if (ad.connection) ad.connection->exec(QString("DROP DATABASE IF EXISTS `%1`").arg(server.mdbname));
    return rc;
}
