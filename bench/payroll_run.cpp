// payroll_run: the time of a monthly payroll run.
//
//   payroll_run --generate N --month YYYY-MM
//       a fresh database on a private MariaDB (the test server of
//       VENDARO_TEST_SERVER_DIR when set, else one started for the purpose),
//       a demo region of N employees, kind 1 formed for every SKPD as a user
//       holding them all; then the same N lines written to an empty copy of
//       FGAJI with plain multi-row inserts. Before each of the two the server
//       is given up to --settle S seconds (default 30, 0: none) to write out
//       the pages the work before changed, so that neither pays for what came
//       before it. Prints employees=N run_s=... bulk_s=... ratio=...,
//       settle_run_s / settle_bulk_s (the seconds waited) and the run's
//       seconds per step (lock_s, select_s, compute_s, take_s, lines_s, ...)
//
//   payroll_run [DATABASE] --month YYYY-MM --user ID [--kind 1|7|3] [--skpd CODE]
//       an existing database: the base tables are created when it has none,
//       its schema is brought up to date as the splash screen does (a table
//       the start would stop at stops the run), the user is checked as the
//       login checks it and the scope as the run screen offers it, and the
//       run is formed as the run screen forms it for that user and scope.
//       Prints employees=... run_s=...
//
//   payroll_run [DATABASE] --user ID --kind 2|4|5|6
//               --rencana YYYY-MM-DD [--month YYYY-MM] [--skpd CODE]
//       posts that kind from the working tables as "Create" of the run screen
//       does for that user and scope. Prints kind=K lines=N seconds=S.
//
//   payroll_run [DATABASE] --user ID --susulan NIP
//               --from YYYY-MM --to YYYY-MM --nu 1|2|3 --rencana YYYY-MM-DD
//       computes the employee's owed months of supplementary salary as the
//       entry screen does and stores them (its "Yes"). Prints kind=2 lines=N seconds=S.
//
//   DATABASE: --connect "ODBC connection string", or --server-env FILE
//   [--database NAME], else VENDARO_CONNECT, else the workstation's settings
//   (runtool.h); VENDARO_DB_PASSWORD gives a password the string lacks.
//   Every form prints lines=... (the lines written and committed); the
//   messages the screen would show go to standard error. The exit status is 0
//   only when the screen would have ended with its success text, 1 when the
//   work failed, was refused or the database could not be used, 2 for bad
//   arguments, a user or an SKPD refused (the run changes nothing then).
#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <optional>

#include "core/appstate.h"
#include "core/baseschema.h"
#include "core/dbconnect.h"
#include "core/migrate/migrate.h"
#include "backpay/susulan/owedmonths.h"
#include "payroll/postings/postingflows.h"
#include "payroll/runs/payrollline.h"
#include "payroll/screens/runflows.h"
#include "platform/db/batch.h"
#include "platform/settings/serverenv.h"
#include "reference/demo/demoregion.h"
#include "runtool.h"

using namespace vendaro;
using namespace vendaro::payroll;

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

QString installationDir() {
    const QString home = qEnvironmentVariable("VENDARO_HOME");
    if (!home.isEmpty()) return home;
    return QStringLiteral(VENDARO_SOURCE_HOME);
}

QDate parseMonth(const QString& text) {
    const QDate d = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The private server: the test server when one is named, else one of our own
// in a temporary folder, stopped again at the end.
class Server {
public:
    bool start() {
        QString dir = qEnvironmentVariable("VENDARO_TEST_SERVER_DIR");
        if (dir.isEmpty() || !QFile::exists(dir + QStringLiteral("/server.env"))) {
            if (!tmp_.isValid()) return false;
            dir = tmp_.path();
            if (runScript({QStringLiteral("start"), dir}) != 0) {
                err() << "server tidak dapat dijalankan\n";
                return false;
            }
            own_ = dir;
        }
        env_ = settings::readServerEnv(dir + QStringLiteral("/server.env"));
        if (!env_.valid) {
            err() << env_.problem << "\n";
            return false;
        }
        if (!env_.odbcDir.isEmpty()) qputenv("ODBCSYSINI", QFile::encodeName(env_.odbcDir));
        return true;
    }
    ~Server() {
        if (!own_.isEmpty()) runScript({QStringLiteral("stop"), own_});
    }
    std::unique_ptr<db::Connection> connect(const QString& database) const {
        const settings::ConnectionSettings s{env_.host, database, env_.port, env_.user, env_.password};
        QString error;
        auto c = db::Connection::openOdbc(connectionString(odbcDriverNames().at(6), s), &error);
        if (!c) err() << "koneksi gagal: " << error << "\n";
        return c;
    }

private:
    // The server script, its chatter kept off the one line of figures.
    static int runScript(const QStringList& args) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(installationDir() + QStringLiteral("/scripts/dbserver.sh"), args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return -1;
        return p.exitCode();
    }
    QTemporaryDir tmp_;
    QString own_;
    settings::ServerEnv env_;
};

// The run's own figures per step, as " name=seconds" in the order given.
class PhaseFigures : public NoProgress {
public:
    void phase(const char* name, double seconds) override {
        text += QStringLiteral(" %1=%2").arg(QLatin1String(name)).arg(seconds, 0, 'f', 3);
    }
    QString text;
};

struct Formed {
    int written = -1;   // the closing message's count; -1 without one
    QString stopped;    // the message of a run that stopped
    QString failed;     // the list of failed lines
    QString phases;     // the run's seconds per step
    bool ok() const { return written >= 0 && stopped.isEmpty() && failed.isEmpty(); }
};

// Runs the chosen run as "Create" does, answering its dialogs: the re-form
// dialog with "Proses Gaji", the 13th-salary options with the month and the
// first tax method, its question with yes.
Formed formRun(AppState& state, int kind, const QDate& month, const RunScope& scope) {
    ui::ScriptedDialogs dialogs;
    dialogs.screens[QStringLiteral("displayprosesgaji")] = [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("prosesgaji"))->click();
        return d.result();
    };
    dialogs.screens[QStringLiteral("optpajak13")] = [month](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("bulan"))->setCurrentIndex(month.month() - 1);
        auto* years = d.findChild<QComboBox*>(QStringLiteral("tahun"));
        years->setCurrentIndex(years->findText(QString::number(month.year())));
        d.findChild<QPushButton*>(QStringLiteral("pilih"))->click();
        return d.result();
    };
    dialogs.answers = {true};
    state.dialogs = &dialogs;
    RunChoice choice;
    choice.month = month;
    choice.kind = kind;
    choice.scope = scope;
    PhaseFigures progress;
    if (kind == 1) crtinduk(state, choice, progress, nullptr);
    else if (kind == 7) crtterusan(state, choice, progress, nullptr);
    else crtgaji13(state, choice, progress, nullptr);
    state.dialogs = nullptr;
    Formed out;
    out.phases = progress.text;
    for (const ui::Shown& s : dialogs.shown) {
        if (s.kind != QLatin1String("message")) continue;
        if (s.text.startsWith(QLatin1String("PROSES SELESAI")))
            out.written = s.text.section(QLatin1Char(':'), -1).trimmed().toInt();
        else if (s.icon == ui::Icon::Error)
            out.stopped = s.text;
        else if (s.icon == ui::Icon::Warning)
            out.failed = s.text;
    }
    return out;
}

// The run's outcome for the operator: why it stopped, which lines failed.
void reportFormed(const Formed& f) {
    if (!f.stopped.isEmpty()) err() << f.stopped << "\n";
    if (!f.failed.isEmpty()) err() << f.failed << "\n";
    err().flush();
}

// Waits, at most maxSeconds, until the server has written out most of the
// pages the work before changed (InnoDB's dirty pages and unwritten redo), so
// that the run and the bulk write each start from a server that is not still
// flushing what came before them. The seconds waited.
double settle(db::Connection& c, double maxSeconds) {
    QElapsedTimer waited;
    waited.start();
    auto status = [&c](const char* name) {
        return c
            .scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = ?n"),
                    {{"n", QString::fromLatin1(name)}})
            .toLongLong();
    };
    // Settled: the redo log has room again (what holds back writes), or few
    // pages are left to write.
    while (waited.nsecsElapsed() / 1e9 < maxSeconds) {
        const qint64 total = status("INNODB_BUFFER_POOL_PAGES_TOTAL"), room = status("INNODB_CHECKPOINT_MAX_AGE");
        if (total <= 0 || room <= 0) break;
        if (status("INNODB_CHECKPOINT_AGE") * 4 <= room || status("INNODB_BUFFER_POOL_PAGES_DIRTY") * 10 <= total) break;
        QThread::msleep(100);
    }
    return waited.nsecsElapsed() / 1e9;
}

int generate(int employees, const QDate& month, double settleSeconds) {
    Server server;
    if (!server.start()) return 1;
    const QString name = QStringLiteral("bench_run_%1").arg(QCoreApplication::applicationPid());
    {
        auto admin = server.connect(QStringLiteral("mysql"));
        if (!admin) return 1;
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
        if (!admin->exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET latin1").arg(name)).ok) return 1;
    }
    int rc = 1;
    {
        AppState state;
        state.db = server.connect(name);
        if (!state.db) return 1;
        state.con = 1;
        db::Connection& c = state.conn();
        QString error;
        if (!createBaseSchema(c, installationDir() + QStringLiteral("/schema"), &error)) {
            err() << error << "\n";
            return 1;
        }
        // The region goes into the base tables as installed; the migrations
        // then add the rights tables, and its users get every SKPD.
        reference::DemoOptions options;
        options.employees = employees;
        options.today = month;
        const reference::DemoSummary demo = reference::generateDemoRegion(c, options);
        if (!demo.ok) {
            err() << demo.error << "\n";
            return 1;
        }
        if (const migrate::StorageResult storage = migrateSchema(c); !storage.ok()) {
            err() << storage.stop << "\n";
            return 1;
        }
        if (!reference::grantDemoRights(c, &error)) {
            err() << "hak akses: " << error << "\n";
            return 1;
        }
        state.muser = reference::demoUsers().value(0);

        const double settledRun = settleSeconds > 0 ? settle(c, settleSeconds) : 0;
        QElapsedTimer clock;
        clock.start();
        const Formed formed = formRun(state, 1, month, RunScope::allOf(state.muser));
        const double runS = clock.nsecsElapsed() / 1e9;
        reportFormed(formed);

        // The same lines again, into an empty copy, as plain multi-row inserts.
        c.exec(QStringLiteral("CREATE TABLE FGAJI_COPY LIKE FGAJI"));
        const db::ResultSet lines =
            c.query(QStringLiteral("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 1"), {{"t", month}});
        std::vector<QVector<QVariant>> rows;
        rows.reserve(static_cast<size_t>(lines.rowCount()));
        for (int r = 0; r < lines.rowCount(); ++r) rows.push_back(lines.row(r));
        QStringList marks;
        for (int i = 0; i < lines.columnCount(); ++i) marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO FGAJI_COPY VALUES (%1)").arg(marks.join(QStringLiteral(", ")));
        const double settledBulk = settleSeconds > 0 ? settle(c, settleSeconds) : 0;
        clock.restart();
        const db::BatchResult copied = db::execBatch(c, insert, rows);
        const double bulkS = clock.nsecsElapsed() / 1e9;
        std::printf("employees=%d lines=%lld run_s=%.3f bulk_s=%.3f ratio=%.2f settle_run_s=%.1f settle_bulk_s=%.1f%s\n",
                    employees, static_cast<long long>(lines.rowCount()), runS, bulkS, bulkS > 0 ? runS / bulkS : 0.0,
                    settledRun, settledBulk, qPrintable(formed.phases));
        if (!formed.ok() || !copied.ok) {
            if (!copied.ok) err() << "salinan gagal " << copied.error << "\n";
        } else {
            rc = 0;
        }
        if (formed.written != lines.rowCount()) {
            err() << "lines=" << lines.rowCount() << " formed=" << formed.written << "\n";
            rc = 1;
        }
    }
    if (qEnvironmentVariableIsEmpty("VENDARO_KEEP_TEST_DB"))
        if (auto admin = server.connect(QStringLiteral("mysql")))
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    return rc;
}

// The scope of the command line, refused as the run screen would not offer it.
std::optional<RunScope> scopeOf(db::Connection& c, const QString& user, const QString& skpd) {
    const RunScope scope = skpd.isEmpty() ? RunScope::allOf(user) : RunScope::one(skpd.left(3), user);
    if (const QString refusal = scopeRefusal(c, scope); !refusal.isEmpty()) {
        err() << refusal << "\n";
        err().flush();
        return std::nullopt;
    }
    return scope;
}

int connectAndRun(const QCommandLineParser& p, const runtool::DatabaseOptions& o, const QDate& month, const QString& user,
                  int kind, const QString& skpd) {
    AppState state;
    if (const runtool::Status st = runtool::openAndPrepare(state, p, o, user, true); st != runtool::Done) return st;
    const std::optional<RunScope> scope = scopeOf(state.conn(), user, skpd);
    if (!scope) return runtool::BadArguments;
    QElapsedTimer clock;
    clock.start();
    const Formed formed = formRun(state, kind, month, *scope);
    const double runS = clock.nsecsElapsed() / 1e9;
    std::printf("employees=%d lines=%d run_s=%.3f%s\n", std::max(formed.written, 0), std::max(formed.written, 0), runS,
                qPrintable(formed.phases));
    std::fflush(stdout);
    reportFormed(formed);
    return formed.ok() ? 0 : 1;
}

// Runs a posting as "Create" does; every message it shows goes to stderr.
// The count of the closing message (-1 without one) and whether the screen
// would have ended with its success text alone.
struct Posted {
    int written = -1;
    bool ok = false;
};
Posted postAsCreate(AppState& state, const RunChoice& choice) {
    ui::ScriptedDialogs dialogs;
    dialogs.answers = {true};
    state.dialogs = &dialogs;
    NoProgress progress;
    const PayrollRuns runs = payrollRuns();
    runs.at(choice.kind)(state, choice, progress, nullptr);
    state.dialogs = nullptr;
    int written = -1;
    bool trouble = false;
    for (const ui::Shown& s : dialogs.shown) {
        if (s.kind != QLatin1String("message") && s.kind != QLatin1String("pesangagal") && s.kind != QLatin1String("pesanoke")) continue;
        err() << QString(s.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
        if (s.icon == ui::Icon::Error || s.icon == ui::Icon::Warning || s.kind == QLatin1String("pesangagal")) trouble = true;
        if (s.text.startsWith(QLatin1String("PROSES SELESAI")) || s.text.contains(QLatin1String(" SELESAI\n")))
            written = s.text.section(QLatin1Char(':'), -1).trimmed().toInt();
    }
    // The screen's closing text stands for success also with a count of 0
    // (kinds 2 and 6); kinds 4 and 5 say "GAGAL" then, and have no count.
    return {written, written >= 0 && !trouble};
}

int connectAndPost(const QCommandLineParser& p, const runtool::DatabaseOptions& o, const QString& user, int kind,
                   const QDate& rencana, const QDate& month, const QString& skpd) {
    AppState state;
    if (const runtool::Status st = runtool::openAndPrepare(state, p, o, user, true); st != runtool::Done) return st;
    const std::optional<RunScope> scope = scopeOf(state.conn(), user, skpd);
    if (!scope) return runtool::BadArguments;
    RunChoice choice;
    choice.kind = kind;
    choice.rencana = rencana;
    choice.month = month.isValid() ? month : QDate(rencana.year(), rencana.month(), 1);
    choice.scope = *scope;
    QElapsedTimer clock;
    clock.start();
    const Posted posted = postAsCreate(state, choice);
    std::printf("kind=%d lines=%d seconds=%.3f\n", kind, std::max(posted.written, 0), clock.nsecsElapsed() / 1e9);
    return posted.ok ? 0 : 1;
}

int connectAndSusulan(const QCommandLineParser& p, const runtool::DatabaseOptions& o, const QString& user, const QString& nip,
                      const QDate& from, const QDate& to, int nu, const QDate& rencana) {
    AppState state;
    if (const runtool::Status st = runtool::openAndPrepare(state, p, o, user, true); st != runtool::Done) return st;
    QElapsedTimer clock;
    clock.start();
    // The entry screen's own checks, in its order: an unknown NIP, then the user's right to it.
    backpay::SusulanRequest req;
    req.nip = nip;
    req.rencana = rencana;
    req.first = from;
    req.last = to;
    req.nu = nu;
    const backpay::OwedMonths months = backpay::computeOwedMonths(state, req);
    int lines = 0;
    int rc = 1;
    if (!months.refusal.isEmpty()) {
        err() << months.refusal << "\n";
    } else {
        const backpay::StoreOutcome stored = backpay::storeOwedMonths(state.conn(), req, months);
        if (stored.ok) {
            lines = static_cast<int>(months.rows.size());
            rc = 0;
        } else {
            err() << stored.error << "\n";
        }
    }
    std::printf("kind=2 lines=%d seconds=%.3f\n", lines, clock.nsecsElapsed() / 1e9);
    return rc;
}

QDate parseDay(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Waktu pembentukan daftar gaji"));
    p.addHelpOption();
    const QCommandLineOption generateOpt(QStringLiteral("generate"), QStringLiteral("Jumlah pegawai region demo"),
                                         QStringLiteral("N"));
    const runtool::DatabaseOptions databaseOpts;
    const QCommandLineOption monthOpt(QStringLiteral("month"), QStringLiteral("Bulan gaji"), QStringLiteral("YYYY-MM"));
    const QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Pemakai"), QStringLiteral("ID"));
    const QCommandLineOption kindOpt(QStringLiteral("kind"), QStringLiteral("Jenis gaji 1, 7, 3, 2, 4, 5 atau 6"),
                                     QStringLiteral("KIND"), QStringLiteral("1"));
    const QCommandLineOption skpdOpt(QStringLiteral("skpd"), QStringLiteral("Kode SKPD"), QStringLiteral("CODE"));
    const QCommandLineOption rencanaOpt(QStringLiteral("rencana"), QStringLiteral("Tanggal rencana bayar (jenis 2, 4, 5, 6)"),
                                        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption susulanOpt(QStringLiteral("susulan"), QStringLiteral("NIP pegawai gaji susulan"), QStringLiteral("NIP"));
    const QCommandLineOption fromOpt(QStringLiteral("from"), QStringLiteral("Bulan pertama gaji susulan"), QStringLiteral("YYYY-MM"));
    const QCommandLineOption toOpt(QStringLiteral("to"), QStringLiteral("Bulan terakhir gaji susulan"), QStringLiteral("YYYY-MM"));
    const QCommandLineOption settleOpt(QStringLiteral("settle"),
                                       QStringLiteral("Detik paling lama menunggu server selesai menulis halaman "
                                                      "sebelum pembentukan dan sebelum salinan (0: tidak menunggu)"),
                                       QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption nuOpt(QStringLiteral("nu"), QStringLiteral("Alasan gaji susulan 1, 2 atau 3"), QStringLiteral("N"));
    p.addOptions(databaseOpts.all());
    p.addOptions({generateOpt, monthOpt, userOpt, kindOpt, skpdOpt, rencanaOpt, susulanOpt, fromOpt, toOpt, nuOpt,
                  settleOpt});
    if (!p.parse(app.arguments())) {
        err() << p.errorText() << "\n";
        return 2;
    }
    if (p.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(p.helpText()), stdout);
        return 0;
    }
    const bool posting = !p.isSet(generateOpt) && (p.isSet(susulanOpt) || QStringList{"2", "4", "5", "6"}.contains(p.value(kindOpt)));
    if (posting) {
        if (!p.isSet(userOpt)) {
            err() << "--user ID harus diisi\n";
            return 2;
        }
        const QDate rencana = parseDay(p.value(rencanaOpt));
        if (!rencana.isValid()) {
            err() << "--rencana YYYY-MM-DD harus diisi dengan tanggal yang benar: " << p.value(rencanaOpt) << "\n";
            return 2;
        }
        if (p.isSet(susulanOpt)) {
            const QDate from = parseMonth(p.value(fromOpt)), to = parseMonth(p.value(toOpt));
            const int nu = p.value(nuOpt).toInt();
            if (!from.isValid() || !to.isValid() || to < from || nu < 1 || nu > 3) {
                err() << "--from YYYY-MM --to YYYY-MM (tidak terbalik) dan --nu 1, 2 atau 3 harus diisi\n";
                return 2;
            }
            return connectAndSusulan(p, databaseOpts, p.value(userOpt), p.value(susulanOpt).trimmed(), from, to, nu, rencana);
        }
        const QDate postMonth = p.isSet(monthOpt) ? parseMonth(p.value(monthOpt)) : QDate();
        if (p.isSet(monthOpt) && !postMonth.isValid()) {
            err() << "--month YYYY-MM tidak sah: " << p.value(monthOpt) << "\n";
            return 2;
        }
        return connectAndPost(p, databaseOpts, p.value(userOpt), p.value(kindOpt).toInt(), rencana, postMonth, p.value(skpdOpt));
    }

    const QDate month = parseMonth(p.value(monthOpt));
    if (!month.isValid()) {
        err() << "--month YYYY-MM harus diisi\n";
        return 2;
    }
    if (p.isSet(generateOpt)) {
        bool ok = false;
        const int n = p.value(generateOpt).toInt(&ok);
        if (!ok || n < 0) {
            err() << "Jumlah pegawai tidak sah: " << p.value(generateOpt) << "\n";
            return 2;
        }
        const double settleSeconds = p.value(settleOpt).toDouble(&ok);
        if (!ok || settleSeconds < 0) {
            err() << "--settle S tidak sah: " << p.value(settleOpt) << "\n";
            return 2;
        }
        return generate(n, month, settleSeconds);
    }
    const int kind = p.value(kindOpt).toInt();
    if (!p.isSet(userOpt) || (kind != 1 && kind != 7 && kind != 3)) {
        err() << "--user ID harus diisi dan --kind 1, 7, 3, 2, 4, 5 atau 6 (atau --generate N, lihat --help)\n";
        return 2;
    }
    return connectAndRun(p, databaseOpts, month, p.value(userOpt), kind, p.value(skpdOpt));
}
