#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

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
Ran runCli(const QStringList& args, const QString& program = QStringLiteral(PAYROLL_RUN_PROGRAM)) {
    static QTemporaryDir runtime;  // keeps Qt's notice of a missing runtime folder off standard error
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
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

QString checksum(db::Connection& c) {
    const db::ResultSet rs = c.query("CHECKSUM TABLE FGAJI, FGAJI_KEKURANGAN, FGAJI_SUSULAN, FGAJI_LAMA, FGAJI_BARU, FGAJI_UANGDUKA");
    QStringList s;
    for (int r = 0; r < rs.rowCount(); ++r) s << rs.text(r, "Checksum");
    return s.join('/');
}

}  // namespace

TEST(PostingCommandLine, PostsEveryKindAsTheScreenDoes) {
    PostEnv screen("cli_screen", "adm"), cli("cli_line", "adm");
    for (PostEnv* env : {&screen, &cli})
        for (int kind : {2, 4, 5, 6})
            for (int n : {1, 6, 9}) stage(*env, kind, n, kind);
    payroll::GajiFrm form(screen.state);
    form.rencanaBox()->setText("15-06-2012");
    for (int kind : {2, 4, 5, 6}) {
        form.kindList()->setCurrentIndex(kind - 1);
        form.create();
        const Ran r = runCli({"--connect", connectionOf(cli.region.db), "--user", "adm", "--kind", QString::number(kind),
                              "--rencana", "2012-06-15"});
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
    PostEnv env("cli_bad", "adm");
    for (int kind : {2, 4, 5, 6}) stage(env, kind, 1, 1);
    const QString before = checksum(env.conn());
    const QString conn = connectionOf(env.region.db);
    const std::vector<QStringList> cases = {
        {"--connect", conn, "--user", "adm", "--kind", "2"},
        {"--connect", conn, "--user", "adm", "--kind", "9", "--rencana", "2012-06-15", "--month", "2012-06"},
        {"--connect", conn, "--user", "adm", "--kind", "4", "--rencana", "31-02-2012"},
        {"--connect", conn, "--user", "adm", "--kind", "4", "--rencana", "2012-02-31"},
        {"--connect", conn, "--kind", "6", "--rencana", "2012-06-15"},
        {"--connect", conn, "--user", "adm", "--kind", "2", "--rencana", "2012-06-15", "--bogus"},
    };
    for (const QStringList& args : cases) {
        const Ran r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.trimmed().isEmpty());
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << "one line: " << r.err.toStdString();
    }
    EXPECT_EQ(checksum(env.conn()), before);
    const Ran help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* opt : {"--connect", "--kind", "--rencana", "--month", "--skpd", "--user", "--susulan", "--generate"})
        EXPECT_TRUE(help.out.contains(QLatin1String(opt))) << opt;
}

// A planned date without staged rows: the command line prints the screen's
// closing text and succeeds exactly when the screen ends with its success
// text (kinds 2 and 6 count 0; kinds 4 and 5 say "GAGAL").
TEST(PostingCommandLine, ADateWithoutStagedRowsEndsAsTheScreenEnds) {
    PostEnv screen("cli_empty_screen", "adm"), cli("cli_empty_line", "adm");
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
        const Ran r = runCli({"--connect", connectionOf(cli.region.db), "--user", "adm", "--kind", QString::number(c.kind),
                              "--rencana", "2012-07-01"});
        EXPECT_EQ(r.status, c.status) << c.kind << " " << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed(), QString(shown[0]).replace('\n', ' ')) << c.kind;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("kind=%1 lines=0 seconds=").arg(c.kind))) << r.out.toStdString();
    }
}

// The mass arrears command refuses a run without a planned date, as the
// screen does, and changes nothing; with the date it runs.
TEST(MassArrearsCommandLine, NoPlannedDateIsRefused) {
    PostEnv env("cli_mass", "adm");
    const QString before = checksum(env.conn());
    const QStringList args = {"--connect", connectionOf(env.region.db), "--user", "adm", "--from", "2012-01",
                              "--to", "2012-03", "--variant", "beras", "--lama", "50000", "--baru", "60000"};
    for (const QStringList& extra : {QStringList{}, QStringList{"--rencana", "2012-02-31"}}) {
        const Ran r = runCli(args + extra, QStringLiteral(MASS_ARREARS_PROGRAM));
        EXPECT_EQ(r.status, 2) << extra.join(' ').toStdString();
        EXPECT_EQ(r.err.trimmed(), "TANGGAL RENCANA BAYAR HARUS DIISI");
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(checksum(env.conn()), before);
    const Ran r = runCli(args + QStringList{"--rencana", "2012-08-01"}, QStringLiteral(MASS_ARREARS_PROGRAM));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("employees=")) << r.out.toStdString();
    EXPECT_GT(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE TGLBAYAR = '2012-08-01'").toInt(), 0);
}
