#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "access/login.h"
#include "core/dbconnect.h"
#include "payroll/screens/gajifrm.h"
#include "postenv.h"

using namespace vendaro;
using namespace posttest;

namespace {

// Runs the command-line program; its exit status, standard output and error.
struct Ran {
    int status = -1;
    QString out, err;
};
using Environment = std::map<QString, QString>;
Ran runCli(const QStringList& args, const QString& program = QStringLiteral(PAYROLL_RUN_PROGRAM),
           const Environment& extra = {}) {
    static QTemporaryDir runtime;  // keeps Qt's notice of a missing runtime folder off standard error
    static QTemporaryDir workstation;  // no settings file: the database comes from the command line or extra
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("VENDARO_WORKSTATION", workstation.path());
    for (const char* name : {"VENDARO_CONNECT", "VENDARO_DB_PASSWORD"}) env.remove(name);
    for (const auto& [name, value] : extra) env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(120000)) return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString connectionOf(const test::TestDatabase& db) {
    return connectionString(odbcDriverNames().at(6), test::settingsFor(db.name()));
}

// The database of a run, given through the environment: no password in the
// process list.
Environment on(const test::TestDatabase& db) { return {{"VENDARO_CONNECT", connectionOf(db)}}; }

// The users of the command-line runs: adm and op active (their SKPDs those of
// the region), lama no longer active, tamu active without any SKPD.
void addUsers(db::Connection& c) {
    for (const auto& [user, aktif] : std::vector<std::pair<QString, int>>{{"adm", 1}, {"op", 1}, {"lama", 0}, {"tamu", 1}})
        ASSERT_TRUE(c.exec("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF) VALUES (?u, PASSWORD('rahasia'), ?a)",
                           {{"u", user}, {"a", aktif}})
                        .ok);
    ASSERT_TRUE(c.exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('lama', '001')").ok);
}

// The PostEnv of a command-line run, its users added, as a start of the
// program leaves it (the seed rows of the tariffs back): the tools' schema
// step then finds nothing to do.
struct CliEnv : PostEnv {
    explicit CliEnv(const QString& name) : PostEnv(name, "adm") {
        addUsers(conn());
        migrateSchema(conn());
    }
};

QString checksum(db::Connection& c) {
    const db::ResultSet rs = c.query("CHECKSUM TABLE FGAJI, FGAJI_KEKURANGAN, FGAJI_SUSULAN, FGAJI_LAMA, FGAJI_BARU, FGAJI_UANGDUKA");
    QStringList s;
    for (int r = 0; r < rs.rowCount(); ++r) s << rs.text(r, "Checksum");
    return s.join('/');
}

}  // namespace

TEST(PostingCommandLine, PostsEveryKindAsTheScreenDoes) {
    PostEnv screen("cli_screen", "adm");
    CliEnv cli("cli_line");
    for (PostEnv* env : {&screen, static_cast<PostEnv*>(&cli)})
        for (int kind : {2, 4, 5, 6})
            for (int n : {1, 6, 9}) stage(*env, kind, n, kind);
    payroll::GajiFrm form(screen.state);
    form.rencanaBox()->setText("15-06-2012");
    for (int kind : {2, 4, 5, 6}) {
        form.kindList()->setCurrentIndex(kind - 1);
        form.create();
        const Ran r = runCli({"--user", "adm", "--kind", QString::number(kind), "--rencana", "2012-06-15"},
                             PAYROLL_RUN_PROGRAM, on(cli.region.db));
        EXPECT_EQ(r.status, kind == 5 ? 1 : 0) << kind << " " << r.err.toStdString();  // kind 5 names the shortfall it leaves out
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("kind=%1 lines=3 seconds=").arg(kind))) << r.out.toStdString();
        const db::ResultSet a = screen.lines(kind, rencana()), b = cli.lines(kind, rencana());
        ASSERT_EQ(a.rowCount(), 3) << kind;
        ASSERT_EQ(a.rowCount(), b.rowCount()) << kind;
        for (int row = 0; row < a.rowCount(); ++row)
            for (int c = 0; c < a.columnCount(); ++c)
                EXPECT_EQ(db::valueText(a.value(row, c)), db::valueText(b.value(row, c)))
                    << "kind " << kind << " " << a.columns()[c].toStdString();
    }
}

TEST(PostingCommandLine, BadArgumentsChangeNothing) {
    CliEnv env("cli_bad");
    for (int kind : {2, 4, 5, 6}) stage(env, kind, 1, 1);
    const QString before = checksum(env.conn());
    const std::vector<QStringList> cases = {
        {"--user", "adm", "--kind", "2"},
        {"--user", "adm", "--kind", "9", "--rencana", "2012-06-15", "--month", "2012-06"},
        {"--user", "adm", "--kind", "4", "--rencana", "31-02-2012"},
        {"--user", "adm", "--kind", "4", "--rencana", "2012-02-31"},
        {"--kind", "6", "--rencana", "2012-06-15"},
        {"--user", "adm", "--kind", "2", "--rencana", "2012-06-15", "--bogus"},
    };
    for (const QStringList& args : cases) {
        const Ran r = runCli(args, PAYROLL_RUN_PROGRAM, on(env.region.db));
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.trimmed().isEmpty());
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << "one line: " << r.err.toStdString();
    }
    EXPECT_EQ(checksum(env.conn()), before);
    const Ran help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* opt : {"--connect", "--server-env", "--database", "--kind", "--rencana", "--month", "--skpd", "--user", "--susulan", "--generate"})
        EXPECT_TRUE(help.out.contains(QLatin1String(opt))) << opt;
}

// A planned date without staged rows: the command line prints the screen's
// closing text and succeeds exactly when the screen ends with its success
// text (kinds 2 and 6 count 0; kinds 4 and 5 say "GAGAL").
TEST(PostingCommandLine, ADateWithoutStagedRowsEndsAsTheScreenEnds) {
    PostEnv screen("cli_empty_screen", "adm");
    CliEnv cli("cli_empty_line");
    payroll::GajiFrm form(screen.state);
    form.rencanaBox()->setText("01-07-2012");
    const struct {
        int kind;
        int status;
    } cases[] = {{2, 0}, {4, 1}, {5, 1}, {6, 0}};
    for (const auto& c : cases) {
        screen.dialogs.shown.clear();
        form.kindList()->setCurrentIndex(c.kind - 1);
        form.create();
        const QStringList shown = screen.dialogs.texts("message");
        ASSERT_EQ(shown.size(), 1) << c.kind;
        const Ran r = runCli({"--user", "adm", "--kind", QString::number(c.kind), "--rencana", "2012-07-01"},
                             PAYROLL_RUN_PROGRAM, on(cli.region.db));
        EXPECT_EQ(r.status, c.status) << c.kind << " " << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed(), QString(shown[0]).replace('\n', ' ')) << c.kind;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("kind=%1 lines=0 seconds=").arg(c.kind))) << r.out.toStdString();
    }
}

// The mass arrears command refuses a run without a planned date, as the
// screen does, and changes nothing; with the date it runs.
TEST(MassArrearsCommandLine, NoPlannedDateIsRefused) {
    CliEnv env("cli_mass");
    const QString before = checksum(env.conn());
    const QStringList args = {"--user", "adm", "--from", "2012-01", "--to", "2012-03", "--variant", "beras",
                              "--lama", "50000", "--baru", "60000"};
    for (const QStringList& extra : {QStringList{}, QStringList{"--rencana", "2012-02-31"}}) {
        const Ran r = runCli(args + extra, QStringLiteral(MASS_ARREARS_PROGRAM), on(env.region.db));
        EXPECT_EQ(r.status, 2) << extra.join(' ').toStdString();
        EXPECT_EQ(r.err.trimmed(), "TANGGAL RENCANA BAYAR HARUS DIISI");
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(checksum(env.conn()), before);
    const Ran r = runCli(args + QStringList{"--rencana", "2012-08-01"}, QStringLiteral(MASS_ARREARS_PROGRAM), on(env.region.db));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("employees=")) << r.out.toStdString();
    EXPECT_GT(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE TGLBAYAR = '2012-08-01'").toInt(), 0);
}

namespace {

// A table the server will not make InnoDB: 40 fixed 255-character columns,
// a row size InnoDB refuses and MyISAM holds.
void tooWideForInnoDb(db::Connection& c, const QString& table) {
    QStringList cols;
    for (int i = 1; i <= 40; ++i) cols << QStringLiteral("K%1 char(255)").arg(i);
    ASSERT_TRUE(c.exec(QStringLiteral("SET SESSION innodb_strict_mode = ON")).ok);
    ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE %1 (ID int NOT NULL, %2, PRIMARY KEY (ID)) ENGINE=MyISAM DEFAULT CHARSET=latin1")
                           .arg(table, cols.join(", ")))
                    .ok);
}

// Every table the runs, postings and arrears write, with the masters.
QString everything(db::Connection& c) {
    const db::ResultSet rs = c.query("CHECKSUM TABLE FGAJI, FGAJI_KEKURANGAN, FGAJI_SUSULAN, FGAJI_LAMA, FGAJI_BARU, "
                                     "FGAJI_UANGDUKA, MSTPEGAWAI, TPARAM_TBL");
    QStringList s;
    for (int r = 0; r < rs.rowCount(); ++r) s << rs.text(r, "Checksum");
    return s.join('/');
}

QString lastLine(const QString& text) { return text.trimmed().section('\n', -1); }

const QStringList kMonthlyRun = {"--user", "adm", "--kind", "1", "--month", "2012-05"};
const QStringList kMassRun = {"--user", "adm", "--from", "2012-01", "--to", "2012-03", "--variant", "beras",
                              "--lama", "50000", "--baru", "60000", "--rencana", "2012-08-01"};

}  // namespace

// On an installation with a table the storage step cannot convert, the
// program stops at start-up; every command-line run stops there too, with
// the start's message, before any work.
TEST(CommandLineTools, StopWhereTheStartStops) {
    CliEnv env("cli_myisam");
    stage(env, 4, 1, 1);
    tooWideForInnoDb(env.conn(), "CATATAN_LEBAR");
    // What the start shows (the storage step stops at the same table again).
    const QString stop = migrateSchema(env.conn()).stop;
    ASSERT_TRUE(stop.contains("PROGRAM DIHENTIKAN")) << stop.toStdString();
    const QString before = everything(env.conn());
    const struct {
        QStringList args;
        const char* program;
    } cases[] = {
        {kMonthlyRun, PAYROLL_RUN_PROGRAM},
        {{"--user", "adm", "--kind", "4", "--rencana", "2012-06-15"}, PAYROLL_RUN_PROGRAM},
        {{"--user", "adm", "--susulan", nip(1), "--from", "2012-01", "--to", "2012-02", "--nu", "1", "--rencana",
          "2012-06-15"},
         PAYROLL_RUN_PROGRAM},
        {kMassRun, MASS_ARREARS_PROGRAM},
    };
    for (const auto& c : cases) {
        const Ran r = runCli(c.args, c.program, on(env.region.db));
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(stop)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("lines=") && !r.out.contains("lines=0")) << r.out.toStdString();
    }
    EXPECT_EQ(everything(env.conn()), before);
    EXPECT_EQ(env.conn()
                  .scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                          "AND TABLE_NAME = 'CATATAN_LEBAR'")
                  .toString(),
              "MyISAM");
}

// The user as the login checks it, the SKPD as the run screen offers it (only
// the user's own): anything else is refused with its reason, nothing written.
TEST(CommandLineTools, UsersAndScopesAreCheckedAsTheLoginAndTheRunScreen) {
    CliEnv env("cli_users");
    stage(env, 4, 1, 1);
    const QString before = everything(env.conn());
    const struct {
        QString user, skpd, refusal;
    } cases[] = {
        {"nobody", "", "USER ID nobody TIDAK TERDAFTAR"},
        {"lama", "", "USER ID lama TIDAK AKTIF"},
        {"lama", "001", "USER ID lama TIDAK AKTIF"},
        {"tamu", "", "ANDA TIDAK BERWENANG MERUBAH DATA INI"},
        {"op", "002", "ANDA TIDAK BERWENANG MERUBAH DATA INI"},
        {"adm", "009", "KODE SKPD 009 TIDAK ADA"},
    };
    for (const auto& c : cases) {
        const QStringList skpd = c.skpd.isEmpty() ? QStringList{} : QStringList{"--skpd", c.skpd};
        for (const QStringList& work : {QStringList{"--kind", "1", "--month", "2012-05"},
                                        QStringList{"--kind", "7", "--month", "2012-05"},
                                        QStringList{"--kind", "4", "--rencana", "2012-06-15"}}) {
            const Ran r = runCli(QStringList{"--user", c.user} + work + skpd, PAYROLL_RUN_PROGRAM, on(env.region.db));
            EXPECT_EQ(r.status, 2) << c.user.toStdString() << " " << work.join(' ').toStdString();
            EXPECT_EQ(lastLine(r.err), c.refusal) << r.err.toStdString();
        }
        if (!c.skpd.isEmpty()) continue;
        QStringList mass = kMassRun;
        mass[1] = c.user;
        const Ran r = runCli(mass, MASS_ARREARS_PROGRAM, on(env.region.db));
        EXPECT_EQ(r.status, 2) << c.user.toStdString();
        EXPECT_EQ(lastLine(r.err), c.refusal) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(everything(env.conn()), before);
    // op may run the SKPDs he holds.
    const Ran own = runCli({"--user", "op", "--kind", "1", "--month", "2012-05", "--skpd", "003"}, PAYROLL_RUN_PROGRAM,
                           on(env.region.db));
    EXPECT_EQ(own.status, 0) << own.err.toStdString();
    EXPECT_GT(env.conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = '2012-05-01' AND KDSKPD = '003'").toInt(), 0);
}

// A supplementary salary for a NIP no master has: the entry screen's text
// for it, not the one about rights.
TEST(CommandLineTools, ASupplementaryForAnUnknownNipSaysItIsNotThere) {
    CliEnv env("cli_nonip");
    const QString before = everything(env.conn());
    const Ran r = runCli({"--user", "adm", "--susulan", "199901012020011001", "--from", "2012-01", "--to", "2012-02",
                          "--nu", "1", "--rencana", "2012-06-15"},
                         PAYROLL_RUN_PROGRAM, on(env.region.db));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lastLine(r.err), "NIP TIDAK ADA DALAM DATABASE");
    EXPECT_EQ(everything(env.conn()), before);
}

// A user check whose query fails says so in the system's words, the
// server's reason after them, and refuses the user.
TEST(CommandLineTools, AUserCheckThatCannotReadTheUsersSaysSo) {
    test::TestDatabase empty("cli_nousers", false);
    bool unreadable = false;
    const QString refusal = userRefusal(empty.conn(), "adm", &unreadable);
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(refusal.startsWith("DATA USER GAGAL DIBACA: ")) << refusal.toStdString();
    EXPECT_GT(refusal.size(), QString("DATA USER GAGAL DIBACA: ").size()) << "the server's reason";
}

// What the schema step wrote is said, so that a refusal's "TIDAK ADA DATA
// YANG BERUBAH" is read as the run's own; a database already up to date
// gets no such line.
TEST(CommandLineTools, TheSchemaStepSaysWhatItChanged) {
    test::TestDatabase empty("cli_emptydb", false);
    const Ran fresh = runCli(kMonthlyRun, PAYROLL_RUN_PROGRAM, on(empty));
    EXPECT_EQ(fresh.status, 2);  // no user yet
    EXPECT_TRUE(fresh.err.contains("SKEMA DATABASE DIPERBARUI SEBELUM PROSES (TETAP TERSIMPAN): ")) << fresh.err.toStdString();
    EXPECT_FALSE(fresh.err.contains(" 0 TABEL/VIEW DIBUAT")) << fresh.err.toStdString();
    EXPECT_EQ(lastLine(fresh.err), "USER ID adm TIDAK TERDAFTAR");

    CliEnv env("cli_schema");
    const Ran again = runCli({"--user", "adm", "--kind", "6", "--rencana", "2012-07-01"}, PAYROLL_RUN_PROGRAM,
                             on(env.region.db));
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_FALSE(again.err.contains("SKEMA DATABASE")) << again.err.toStdString();
    // Tariffs gone: the seed rows come back, and that is said.
    ASSERT_TRUE(env.conn().exec("DELETE FROM TPARAM_TBL").ok);
    const Ran seeded = runCli({"--user", "adm", "--kind", "6", "--rencana", "2012-07-01"}, PAYROLL_RUN_PROGRAM,
                              on(env.region.db));
    EXPECT_TRUE(seeded.err.contains("SKEMA DATABASE DIPERBARUI SEBELUM PROSES (TETAP TERSIMPAN): 0 TABEL/VIEW DIBUAT, "))
        << seeded.err.toStdString();
    EXPECT_FALSE(seeded.err.contains(" 0 BARIS DITULIS")) << seeded.err.toStdString();
}

// The database without a password on the command line: from the workstation's
// settings file (as the program connects), from a server.env, from
// VENDARO_CONNECT, or a connection string without PWD and the password in
// VENDARO_DB_PASSWORD. A wrong password fails with status 1.
TEST(CommandLineTools, TheConnectionComesFromSettingsServerEnvOrEnvironment) {
    CliEnv env("cli_sources");
    const settings::ConnectionSettings s = test::settingsFor(env.region.db.name());
    QTemporaryDir ws;
    ASSERT_TRUE(settings::SavedVariables(ws.filePath("systemdb.ocx"), ws.filePath("systemdb.key")).save(s));
    const QString serverEnv = qEnvironmentVariable("VENDARO_TEST_SERVER_DIR") + "/server.env";
    QString withoutPassword = connectionOf(env.region.db);
    withoutPassword.replace(QRegularExpression("PWD=[^;]*;"), QString());
    ASSERT_FALSE(withoutPassword.contains("PWD"));
    const QStringList posting = {"--user", "adm", "--kind", "6", "--rencana", "2012-07-01"};
    const struct {
        QStringList args;
        Environment environment;
        int status;
    } cases[] = {
        {posting, {{"VENDARO_WORKSTATION", ws.path()}}, 0},
        {posting + QStringList{"--server-env", serverEnv, "--database", env.region.db.name()}, {}, 0},
        {posting, on(env.region.db), 0},
        {posting + QStringList{"--connect", withoutPassword}, {{"VENDARO_DB_PASSWORD", s.mcpassword}}, 0},
        {posting + QStringList{"--connect", withoutPassword}, {{"VENDARO_DB_PASSWORD", s.mcpassword + "x"}}, 1},
        {posting, {}, 1},  // no settings file in the workstation folder
    };
    for (const auto& c : cases) {
        const Ran r = runCli(c.args, PAYROLL_RUN_PROGRAM, c.environment);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        if (c.status == 0) EXPECT_TRUE(r.out.startsWith("kind=6 lines=0 ")) << r.out.toStdString();
        else EXPECT_TRUE(r.err.startsWith("Database Tidak terkoneksi: ")) << r.err.toStdString();
    }
    const Ran mass = runCli(kMassRun, MASS_ARREARS_PROGRAM, {{"VENDARO_WORKSTATION", ws.path()}});
    EXPECT_EQ(mass.status, 0) << mass.err.toStdString();
}
