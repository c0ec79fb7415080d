// The older programs' use of the pay engine: the parameter row and monthly tax
// of the formation screen, the monthly computation of creategajiinduk.
#include "payroll/older/creategajiinduk.h"
#include "payroll/older/olderline.h"
#include "payroll/runs/runguard.h"

#include "payroll/dbtariffs.h"
#include "payroll/engine.h"

namespace vendaro::payroll::older {

// Carries the row over to the names the older pay computation uses. TBERAS and TBULOG are whole
// numbers in the row and become Decimal here; the other values are assigned as they are.
OlderParams olderParamsInForce(db::Connection& conn, const QDate& tglgaji) {
    const ParamRow row = DbTariffs(conn).parameterRow(tglgaji);
    OlderParams p;
    p.PTISTRI = row.TISTRI;
    p.PTANAK = row.TANAK;
    p.PTBERAS = Decimal::fromInt(row.TBERAS);
    p.PTBULOG = Decimal::fromInt(row.TBULOG);
    p.PIWP = row.IWP;
    p.PPASKES = row.PASKES;
    p.MPPHNONNPWP = row.PPHNONNPWP;
    return p;
}

// The returned function keeps a reference to state, so state must outlive it. Each call builds its
// own HeldTaxParams and passes the shared engine variables to hitpajak.
MonthlyTax heldMonthlyTax(AppState& state) {
    return [&state](int64_t thp, int64_t subkotor, int istri, int anak) {
        HeldTaxParams held(state);
        return payroll::hitpajak(state.engine, held, thp, subkotor, istri, anak);
    };
}

// Goes through the master row by row: the row is copied into the shared engine variables,
// gaji_induk computes there, and the line is read back out of the same variables. Each step
// therefore depends on the one before it, and the engine keeps the last employee's values
// afterwards.
CreateGajiIndukOutcome creategajiinduk(AppState& state) {
    CreateGajiIndukOutcome out;
    db::Connection& conn = state.conn();
    EngineVars& v = state.engine;
    cpublic(v);
    const QDate tgl = kCreateGajiIndukDate;
    v.MTGLGAJI = tgl;
    v.MKDJNSTRANS = 1;
    state.MTGLGAJI = tgl;
    state.MKDJNSTRANS = 1;

    // A statement on a trigger would end the transaction: it goes first.
    conn.exec(QStringLiteral("DROP TRIGGER IF EXISTS ISIFGAJI"));
    RunGuard guard(conn, tgl, 1);
    auto stop = [&] {
        out.inserted = 0;
        out.stopped = guard.stopped();
        return out;
    };
    if (!guard.check(conn.exec(QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 1 AND KDSKPD = ?skpd"),
                               {{QStringLiteral("tgl"), tgl}, {QStringLiteral("skpd"), state.MKDSKPD}})))
        return stop();

    // The monthly run's columns, without the house rent and the first-salary date.
    static const QString columns = QStringLiteral(
        "NIP, NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR, KDSTAWIN, JISTRI, JANAK, KDSTAPEG, TMTSTOP, KDPANGKAT, "
        "MASKER, GAPOK, PRSNGAPOK, TMTTABEL, KDESELON, KDFUNGSI, KDGURU, KDSTRUK, KDBERAS, KDLANGKA, KDTERPENCIL, "
        "KDTKD, KDTJKHUSUS, KDKORPRI, KDKOPERASI, KDIRDHATA, NODOSIR, KDSSBP, KDSKPD, KDSATKER, NPWP, NIPLAMA, "
        "KDHITUNG, KODEBYR, NOREK, CATATAN");
    db::ExecResult read;
    const db::ResultSet emp = conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM MSTPEGAWAI"), {}, &read);
    if (!guard.check(read)) return stop();
    QStringList lineColumns, markers;
    for (const char* c : kPayrollColumns) {
        // PSEWA is left out of both lists, so the insert does not name that column. Names and
        // markers are built together and must stay in the same order.
        if (QLatin1String(c) == QLatin1String("PSEWA")) continue;
        lineColumns << QString::fromLatin1(c);
        markers << QStringLiteral("?") + QString::fromLatin1(c);
    }
    const QString insert = QStringLiteral("INSERT INTO FGAJI (%1) VALUES (%2)")
                               .arg(lineColumns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));

    for (int i = 0; i < emp.rowCount() && guard.ok(); ++i) {
        const QString nip = emp.text(i, QStringLiteral("NIP"));
        if (nip.trimmed().isEmpty()) continue;
        const QDate stopDate = emp.date(i, QStringLiteral("TMTSTOP"));
        // A stop date on the salary date already excludes the employee: 1 August 2011 is skipped,
        // 2 August 2011 is still computed. The status code plays no part here, unlike in the older
        // formation screen.
        if (stopDate.isValid() && stopDate <= tgl) continue;

        copyRowToEngine(v, emp, i);
        // Date and kind are set again after the copy for each employee, because the computation
        // works on variables shared by the whole loop.
        v.MTGLGAJI = tgl;
        v.MKDJNSTRANS = 1;
        if (!v.MKDSTAPEG) v.MKDSTAPEG = 4;
        v.MJENKEL = v.MKDJENKEL;
        const db::ResultSet unit = conn.query(QStringLiteral("SELECT KDSSBP FROM VWSATKER WHERE KDSATKER = ?s LIMIT 1"),
                                              {{QStringLiteral("s"), v.MKDSATKER}});
        // The work unit's KDSSBP replaces the one copied from the master; a unit not found leaves
        // it empty instead of falling back to the master's value.
        v.MKDSSBP = unit.isEmpty() ? QString() : unit.text(0, QStringLiteral("KDSSBP")).trimmed();
        payroll::gaji_induk(state);
        ++out.computed;

        // The master is read for all SKPDs, while the first delete covered only MKDSKPD. This one
        // removes the earlier line of an employee who belongs elsewhere, so that it is replaced.
        if (!guard.check(conn.exec(QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 1 AND NIP = ?nip"),
                                   {{QStringLiteral("tgl"), tgl}, {QStringLiteral("nip"), v.MNIP}})))
            break;
        db::Params params;
        // A column's value comes from the engine variable of the same name with an M in front:
        // GAPOK is read from MGAPOK.
        for (const QString& c : lineColumns) params.push_back({c, engineValue(v, QStringLiteral("M") + c)});
        const db::ExecResult r = conn.exec(insert, params);
        // A line refused on its own is passed over, so computed can be higher than inserted. Other
        // errors go to the guard, which the loop condition asks before the next employee.
        if (r.ok && r.rowsAffected > 0) ++out.inserted;
        else if (!r.ok && !isLineFailure(r.nativeError)) guard.check(r);
    }
    if (!guard.commit()) return stop();
    return out;
}

}  // namespace vendaro::payroll::older
