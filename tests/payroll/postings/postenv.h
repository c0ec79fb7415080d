#pragma once
// The small region of the run tests with staging helpers for the working
// tables that the postings of kinds 2, 4, 5 and 6 read.
#include <map>

#include "payroll/postings/postingflows.h"
#include "payroll/runs/runenv.h"

namespace posttest {

using namespace runtest;

// The planned payment date of the tests.
inline QDate rencana() { return QDate(2012, 6, 15); }

using Amount = std::map<QString, qint64>;

inline Row with(Row row, const Amount& amounts) {
    for (const auto& [col, value] : amounts) row.push_back({col, value});
    return row;
}

struct PostEnv : RunEnv {
    explicit PostEnv(const QString& name, const QString& user = QStringLiteral("op")) : RunEnv(name, user) {}

    RunChoice posting(int kind, const QString& skpd = QString(), const QDate& date = rencana()) const {
        RunChoice c = choice(kind, skpd);
        c.rencana = date;
        return c;
    }
    void post(int kind, const QString& skpd = QString(), const QDate& date = rencana()) {
        const RunChoice c = posting(kind, skpd, date);
        switch (kind) {
            case 2: crtsusulan(state, c, progress, nullptr); break;
            case 4: crtkekurangangaji(state, c, progress, nullptr); break;
            case 5: crtrapel(state, c, progress, nullptr); break;
            case 6: crtuangduka(state, c, progress, nullptr); break;
            default: FAIL() << kind;
        }
    }

    // The master's SKPD and work unit of employee n.
    QString skpdOf(int n) {
        return conn().scalar("SELECT KDSKPD FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(n)}}).toString();
    }

    // One owed month of supplementary pay.
    void susulan(int n, const QDate& month, int reason, const Amount& a, const QDate& date = rencana()) {
        const QString skpd = skpdOf(n);
        insert(conn(), "FGAJI_SUSULAN",
               with({{"TGLGAJI", month}, {"KDJNSTRANS", 1}, {"NIP", nip(n)}, {"NAMA", "DARI SUSULAN"},
                     {"KDSKPD", skpd}, {"KDSATKER", satker(skpd)}, {"KDPANGKAT", "3A"}, {"TGLRENCANA", date},
                     {"NU", reason}},
                    a));
    }
    // One staged month of old (FGAJI_LAMA) or new (FGAJI_BARU) pay.
    void staged(const char* table, int n, const QDate& month, int kind, int norut, const Amount& a,
                const Row& extra = {}, const QDate& date = rencana()) {
        Row row = {{"TGLGAJI", month}, {"KDJNSTRANS", kind}, {"NIP", nip(n)}, {"TGLBAYAR", date}, {"NORUT", norut},
                   {"KDPOSTING", 0}};
        row.insert(row.end(), extra.begin(), extra.end());
        insert(conn(), table, with(row, a));
    }
    void benefit(const QString& nipText, const QVariant& tglwafat, const Amount& a, const QDate& date = rencana()) {
        insert(conn(), "FGAJI_UANGDUKA",
               with({{"TGLGAJI", date}, {"KDJNSTRANS", 6}, {"NIP", nipText}, {"TGLWAFAT", tglwafat}, {"TGLBAYAR", date}},
                    a));
    }
    // Every staged row of employee n at the date goes.
    void unstage(int n, const QDate& date = rencana()) {
        conn().exec("DELETE FROM FGAJI_SUSULAN WHERE NIP = ?n AND TGLRENCANA = ?t", {{"n", nip(n)}, {"t", date}});
        for (const char* t : {"FGAJI_LAMA", "FGAJI_BARU", "FGAJI_UANGDUKA"})
            conn().exec(QStringLiteral("DELETE FROM %1 WHERE NIP = ?n AND TGLBAYAR = ?t").arg(QLatin1String(t)),
                        {{"n", nip(n)}, {"t", date}});
    }

    db::ResultSet segments(const QDate& date = rencana()) {
        return conn().query("SELECT * FROM FGAJI_KEKURANGAN WHERE TGLBAYAR = ?t ORDER BY NIP, NORUT", {{"t", date}});
    }
};

// Staged rows of one employee for a posting of `kind`, with amounts scaled by variant.
inline void stage(PostEnv& env, int kind, int n, int variant) {
    const QDate m(2012, 1, 1);
    switch (kind) {
        case 2:
            env.susulan(n, m, 3, {{"GAPOK", 1000 * variant}, {"BERSIH", 1000 * variant}});
            env.susulan(n, m.addMonths(1), 3, {{"GAPOK", 1000 * variant}, {"BERSIH", 1000 * variant}});
            break;
        case 4:
        case 5:
            env.staged("FGAJI_BARU", n, m, kind, 1, {{"GAPOK", 2000 * variant}, {"BERSIH", 2000 * variant}});
            env.staged("FGAJI_LAMA", n, m, kind, 1, {{"GAPOK", 1000}, {"BERSIH", 1000}});
            break;
        case 6:
            env.benefit(nip(n), QDate(2012, 4, 1), {{"GAPOK", 3000 * variant}, {"BERSIH", 3000 * variant}});
            break;
    }
}

}  // namespace posttest
