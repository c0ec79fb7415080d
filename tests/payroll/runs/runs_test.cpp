#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/screens.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/screens/runflows.h"
#include "runfixture.h"

using namespace vendaro;
using namespace vendaro::payroll;
using namespace runtest;

namespace {

struct RunEnv {
    RegionFixture region;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    explicit RunEnv(const QString& name) : region(name) {
        region.db.attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
        state.muser = QStringLiteral("op");
    }
    db::Connection& conn() { return state.conn(); }
    RunChoice choice(int kind, const QString& skpd = QString()) const {
        RunChoice c;
        c.month = runMonth();
        c.kind = kind;
        c.scope = skpd.isEmpty() ? RunScope::allOf(state.muser) : RunScope::one(skpd, state.muser);
        return c;
    }
    db::ResultSet lines(int kind, const QDate& date = runMonth()) {
        return conn().query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k ORDER BY NIP",
                            {{"t", date}, {"k", kind}});
    }
    QStringList nips(int kind, const QDate& date = runMonth()) {
        db::ResultSet rs = lines(kind, date);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "NIP").right(2);
        return out;
    }
};

}  // namespace

TEST(MonthlyRun, FormsTheUsersSkpdsWithTheSkips) {
    QElapsedTimer t;
    t.start();
    RunEnv env("runs_a");
    qDebug() << "fixture" << t.elapsed();
    NoProgress progress;
    crtinduk(env.state, env.choice(1), progress, nullptr);
    EXPECT_EQ(env.nips(1), (QStringList{"01", "03", "09", "10", "12"}));
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{closingMessage(5)});
}

TEST(MonthlyRun, Dump) {
    RunEnv env("runs_dump");
    NoProgress progress;
    crtinduk(env.state, env.choice(1), progress, nullptr);
    db::ResultSet rs = env.lines(1);
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < rs.columnCount(); ++c) l << rs.columns()[c] + "=" + (rs.value(r, c).isNull() ? "NULL" : "'" + db::valueText(rs.value(r, c)) + "'");
        qDebug().noquote() << l.join(" ");
    }
}
