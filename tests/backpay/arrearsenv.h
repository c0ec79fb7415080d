#pragma once
// The small region of the run tests with helpers for arrears cases: detail
// lines, staged rows and reading what a case left.
#include "backpay/arrears/arrearslines.h"
#include "payroll/postings/postingflows.h"
#include "payroll/runs/runenv.h"

namespace arrearstest {

using namespace runtest;
using namespace vendaro::backpay;

// The planned payment date of the cases (after the server's today).
inline QDate rencana() { return QDate::currentDate().addYears(1); }

// A line of 2,500,000 at 100 % for status 4, spouse and two children, variant 1.
inline DetailLine line(int norut, int keter, QDate dari, QDate sampai, int kind = 1) {
    DetailLine l;
    l.kind = kind;
    l.norut = norut;
    l.keter = keter;
    l.dari = dari;
    l.sampai = sampai;
    l.jistri = 1;
    l.janak = 2;
    l.kdstapeg = 4;
    l.kdpangkat = QStringLiteral("3A");
    l.gapok = 2500000;
    l.masker = 10;
    l.prsngapok = Decimal::fromInt(100);
    l.kdhitung = 1;
    return l;
}

struct ArrearsEnv : RunEnv {
    explicit ArrearsEnv(const QString& name, const QString& user = QStringLiteral("op")) : RunEnv(name, user) {}

    void addLine(int n, const DetailLine& l, const QDate& date = rencana()) {
        const LineOutcome o = saveLine(conn(), nip(n), date, l);
        ASSERT_TRUE(o.ok) << o.message.toStdString();
    }
    db::ResultSet staged(const char* table, int n, const QDate& date = rencana()) {
        return conn().query(QStringLiteral("SELECT * FROM %1 WHERE NIP = ?n AND TGLBAYAR = ?t ORDER BY KDJNSTRANS, "
                                           "TGLGAJI, NORUT")
                                .arg(QLatin1String(table)),
                            {{"n", nip(n)}, {"t", date}});
    }
    void stage(const char* table, int n, const QDate& month, int kind, int norut, const Row& extra,
               const QDate& date = rencana()) {
        Row row = {{"TGLGAJI", month}, {"KDJNSTRANS", kind}, {"NIP", nip(n)}, {"TGLBAYAR", date}, {"NORUT", norut}};
        row.insert(row.end(), extra.begin(), extra.end());
        insert(conn(), QString::fromLatin1(table), row);
    }
    // Posts kind 4 or 5 of the date for the user's SKPDs.
    void post(int kind, const QDate& date = rencana()) {
        RunChoice c = choice(kind);
        c.rencana = date;
        if (kind == 4) crtkekurangangaji(state, c, progress, nullptr);
        else crtrapel(state, c, progress, nullptr);
    }
    qint64 count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }
};

}  // namespace arrearstest
