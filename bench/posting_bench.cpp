// Time of the postings of kinds 2, 4, 5 and 6 over a demo region of N
// employees (default 10000) in a fresh database on the server of a
// server.env, every employee with M staged months (default 12) of each kind;
// the database is dropped afterwards.
//   posting_bench --server-env FILE [--employees N] [--months M]
// Prints one line: employees, months, and per kind the lines and seconds.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "core/appstate.h"
#include "core/dbconnect.h"
#include "payroll/postings/kekuranganposting.h"
#include "payroll/postings/rapelposting.h"
#include "payroll/postings/susulanposting.h"
#include "payroll/postings/uangdukaposting.h"
#include "platform/settings/folders.h"
#include "platform/settings/serverenv.h"
#include "reference/demo/demoinstall.h"

using namespace vendaro;
using namespace vendaro::payroll;

namespace {

// The planned payment dates of the four kinds.
const QDate kSusulan(2012, 6, 5), kKekurangan(2012, 6, 10), kRapel(2012, 6, 15), kUangDuka(2012, 6, 20);

// Fills the staging tables with one row per employee for each month and kind, stopping at the
// first statement that fails. The rows are made on the server by INSERT ... SELECT, so the
// preparation needs few round trips.
bool stage(db::Connection& c, int months, QTextStream& out) {
    // Gross and net are both ?g + ?t, as the deductions are 0. The table name goes in through %1
    // because a bound parameter cannot stand for a name.
    const QString staged = QStringLiteral(
        "INSERT INTO %1 (TGLGAJI, KDJNSTRANS, NIP, NAMA, KDSKPD, KDSATKER, KDPANGKAT, TGLBAYAR, NORUT, GAPOK, TBULAT, "
        "KOTOR, POTONGAN, BERSIH) SELECT ?m, ?k, NIP, NAMA, KDSKPD, KDSATKER, KDPANGKAT, ?d, 1, ?g, ?t, ?g + ?t, 0, "
        "?g + ?t FROM MSTPEGAWAI");
    for (int i = 0; i < months; ++i) {
        // The months run on from January 2011, so the default of 12 ends with December 2011.
        const QDate m = QDate(2011, 1, 1).addMonths(i);
        // The shortfall's net changes in July; the arrears' rounding falls by 20 a month.
        const qint64 raise = m.month() >= 7 ? 100 : 0;
        // Each kind gets a new and an old row, whose difference is what is owed. Kind 4 differs by
        // 100,000 a month, or 100,100 from July to December; kind 5 by 1,000,480 - 1,000,050 =
        // 430, which is 450 more basic pay less 20 of rounding.
        const std::vector<std::tuple<const char*, int, QDate, qint64, qint64>> rows = {
            {"FGAJI_BARU", 4, kKekurangan, 2600000 + raise, 0}, {"FGAJI_LAMA", 4, kKekurangan, 2500000, 0},
            {"FGAJI_BARU", 5, kRapel, 1000450, 30},              {"FGAJI_LAMA", 5, kRapel, 1000000, 50}};
        for (const auto& [table, kind, date, gapok, tbulat] : rows) {
            const db::ExecResult r = c.exec(staged.arg(QLatin1String(table)), {{"m", m}, {"k", kind}, {"d", date},
                                                                               {"g", gapok}, {"t", tbulat}});
            if (!r.ok) {
                out << table << ": " << r.error << "\n";
                return false;
            }
        }
        const db::ExecResult s = c.exec(
            QStringLiteral("INSERT INTO FGAJI_SUSULAN (TGLGAJI, KDJNSTRANS, NIP, NAMA, KDSKPD, KDSATKER, KDPANGKAT, "
                           "TGLRENCANA, NU, GAPOK, KOTOR, BERSIH) SELECT ?m, 1, NIP, NAMA, KDSKPD, KDSATKER, KDPANGKAT, "
                           "?d, 1, 2500000, 2500000, 2500000 FROM MSTPEGAWAI"),
            {{"m", m}, {"d", kSusulan}});
        if (!s.ok) {
            out << "FGAJI_SUSULAN: " << s.error << "\n";
            return false;
        }
    }
    // Stands outside the loop: a death grant is staged once per employee, however many months were
    // asked for. One date serves as both TGLGAJI and TGLBAYAR.
    const db::ExecResult u = c.exec(
        QStringLiteral("INSERT INTO FGAJI_UANGDUKA (TGLGAJI, KDJNSTRANS, NIP, TGLWAFAT, TGLBAYAR, GAPOK, KOTOR, BERSIH) "
                       "SELECT ?d, 6, NIP, '2012-04-17', ?d, 7500000, 7500000, 7500000 FROM MSTPEGAWAI"),
        {{"d", kUangDuka}});
    if (!u.ok) out << "FGAJI_UANGDUKA: " << u.error << "\n";
    return u.ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser p;
    const QCommandLineOption envOpt("server-env", "server.env of the server", "FILE");
    const QCommandLineOption nOpt("employees", "employees", "N", "10000");
    const QCommandLineOption mOpt("months", "staged months per employee and kind", "M", "12");
    p.addOptions({envOpt, nOpt, mOpt});
    p.addHelpOption();
    p.process(app);
    const settings::ServerEnv env = settings::readServerEnv(p.value(envOpt));
    if (!env.valid) {
        out << env.problem << "\n";
        return 1;
    }
    // Has to be set before the first connection, as the ODBC driver manager finds its driver list
    // through it. A value from the caller's environment wins.
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", QFile::encodeName(env.odbcDir));
    reference::DemoOptions o;
    o.employees = p.value(nOpt).toInt();
    // A number that is not positive or cannot be read becomes 1, so there is always a month to
    // post.
    const int months = std::max(1, p.value(mOpt).toInt());
    // The process number in the name keeps runs at the same time from using, or dropping, each
    // other's database.
    const settings::ConnectionSettings server{env.host, QString("bench_post_%1").arg(app.applicationPid()), env.port,
                                              env.user, env.password};
    const reference::DemoInstallResult demo =
        reference::installDemoDatabase(server, settings::Folders::fromEnvironment().schema(), o, nullptr, QString());
    // Stays 1 until the figures are printed. The failures below do not return early, so the run
    // still reaches the dropping of the database.
    int rc = 1;
    if (demo.outcome != reference::DemoInstallResult::Filled) {
        out << demo.message << "\n";
    } else {
        AppState state;
        ConnectAttempt a = connectWithDrivers(server);
        state.db = std::move(a.connection);
        state.con = a.con;
        state.muser = reference::demoUsers().value(0);
        if (state.connected() && stage(state.conn(), months, out)) {
            const RunScope scope = RunScope::allOf(state.muser);
            NoProgress progress;
            QElapsedTimer t;
            // Runs one posting and gives its part of the output line, such as " kind2_lines=120000
            // kind2_s=1.23". The callable must return the number of lines written; the time is
            // read after it has ended.
            auto timed = [&](const char* key, auto&& post) {
                t.restart();
                const int lines = post();
                return QStringLiteral(" %1_lines=%2 %1_s=%3").arg(QLatin1String(key)).arg(lines).arg(t.elapsed() / 1000.0, 0, 'f', 2);
            };
            // The timer must be started once before timed() may call restart() on it.
            t.start();
            // Shows the number of employees the demo reports, which need not be the number asked
            // for.
            QString line = QStringLiteral("employees=%1 months=%2").arg(demo.summary.employees).arg(months);
            line += timed("kind2", [&] { return postSusulan(state, kSusulan, scope, progress).written; });
            line += timed("kind4", [&] { return postKekurangan(state, kKekurangan, scope).lines.written; });
            line += timed("kind5", [&] { return postRapel(state, kRapel, scope, progress).written; });
            line += timed("kind6", [&] { return postUangDuka(state, kUangDuka, scope, progress).written; });
            out << line << "\n";
            rc = 0;
        }
    }
    // Connects through information_schema, which exists even when the installation failed before
    // making the bench database. IF EXISTS covers that case in the statement itself.
    settings::ConnectionSettings admin = server;
    admin.mdbname = "information_schema";
    ConnectAttempt ad = connectWithDrivers(admin);
    if (ad.connection) ad.connection->exec(QString("DROP DATABASE IF EXISTS `%1`").arg(server.mdbname));
    return rc;
}
