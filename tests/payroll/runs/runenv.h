#pragma once
// The application state of a run test over the small region, with the fake
// dialog service, and readers of the lines a run left.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/screens.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/screens/runflows.h"
#include "runfixture.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace runtest {

using namespace vendaro::payroll;

struct RecordingProgress : RunProgress {
    QStringList statuses;
    int position = -1, total = -1;
    bool hidden = false;
    void bar(int p, int t) override {
        position = p;
        total = t;
    }
    void status(const QString& text) override { statuses << text; }
    void hideStatus() override { hidden = true; }
};

// Clicks the button of that object name in a dialog the fake service runs.
inline std::function<int(QDialog&)> clicking(const QString& button) {
    return [button](QDialog& d) {
        QPushButton* b = d.findChild<QPushButton*>(button);
        EXPECT_NE(b, nullptr) << button.toStdString();
        if (b) QTest::mouseClick(b, Qt::LeftButton);
        return d.result();
    };
}

struct RunEnv {
    RegionFixture region;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    RecordingProgress progress;

    explicit RunEnv(const QString& name, const QString& user = QStringLiteral("op")) : region(name) {
        region.db.attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
        state.muser = user;
    }
    db::Connection& conn() { return state.conn(); }

    RunChoice choice(int kind, const QString& skpd = QString(), const QDate& month = runMonth()) const {
        RunChoice c;
        c.month = month;
        c.kind = kind;
        c.scope = skpd.isEmpty() ? RunScope::allOf(state.muser) : RunScope::one(skpd, state.muser);
        return c;
    }
    void induk(const QString& skpd = QString(), RunPath path = RunPath::Bulk, const QDate& month = runMonth()) {
        crtinduk(state, choice(1, skpd, month), progress, nullptr, path);
    }
    void terusan(const QString& skpd = QString(), RunPath path = RunPath::Bulk, const QDate& month = runMonth()) {
        crtterusan(state, choice(7, skpd, month), progress, nullptr, path);
    }

    db::ResultSet lines(int kind, const QDate& date = runMonth()) {
        return conn().query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k ORDER BY NIP",
                            {{"t", date}, {"k", kind}});
    }
    // The last two digits of the NIPs that have a line of the run.
    QStringList nips(int kind, const QDate& date = runMonth()) {
        db::ResultSet rs = lines(kind, date);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "NIP").right(2);
        return out;
    }
    // One employee's line of the run; an empty set when there is none.
    db::ResultSet line(int n, int kind = 1, const QDate& date = runMonth()) {
        return conn().query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k AND NIP = ?nip",
                            {{"t", date}, {"k", kind}, {"nip", nip(n)}});
    }
    void setMaster(int n, const QString& column, const QVariant& value) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE MSTPEGAWAI SET %1 = ?v WHERE NIP = ?nip").arg(column),
                                {{"v", value}, {"nip", nip(n)}})
                        .ok);
    }
};

// Every column of every row as text, nulls marked: for comparing whole tables.
inline QStringList dump(const db::ResultSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.columns()[c] + "=" +
                         (rs.value(r, c).isNull() ? QStringLiteral("NULL") : "'" + db::valueText(rs.value(r, c)) + "'");
        out << cells.join(' ');
    }
    return out;
}

}  // namespace runtest
