#include "backpay/arrears/massarrears.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <QSet>
#include <memory>

#include "backpay/monthcompute.h"
#include "backpay/staging.h"
#include "core/appstate.h"
#include "payroll/dbtariffs.h"
#include "payroll/memorytariffs.h"
#include "payroll/runs/enginecopy.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "payroll/runs/runscope.h"
#include "platform/db/batch.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

namespace {

bool overlaps(const MassPeriod& a, const MassPeriod& b) { return a.awal <= b.akhir && b.awal <= a.akhir; }

bool scaleDateExists(db::Connection& c, const QDate& tmt) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GAPOK_TBL WHERE TMT_GAPOK = ?tmt"), {{QStringLiteral("tmt"), tmt}})
               .toLongLong() > 0;
}

// The identity the stored row shows: the current master's, not the month's.
void keepMasterIdentity(EngineVars& v, const EngineVars& m) {
    v.MNAMA = m.MNAMA;
    v.MGLRDEPAN = m.MGLRDEPAN;
    v.MGLRBELAKANG = m.MGLRBELAKANG;
    v.MKDJENKEL = m.MKDJENKEL;
    v.MTGLLHR = m.MTGLLHR;
    v.MKDSTAWIN = m.MKDSTAWIN;
    v.MJISTRI = m.MJISTRI;
    v.MJANAK = m.MJANAK;
    v.MKDSTAPEG = m.MKDSTAPEG;
    v.MTMTSTOP = m.MTMTSTOP;
    v.MTMTTABEL = m.MTMTTABEL;
    v.MNODOSIR = m.MNODOSIR;
    v.MKDSSBP = m.MKDSSBP;
    v.MKDSKPD = m.MKDSKPD;
    v.MKDSATKER = m.MKDSATKER;
    v.MNPWP = m.MNPWP;
    v.MNIPLAMA = m.MNIPLAMA;
    v.MKODEBYR = m.MKODEBYR;
    v.MNOREK = m.MNOREK;
    v.MCATATAN = m.MCATATAN;
}

// The columns of a monthly line that the month is computed with (the row
// shows the master's identity whatever the line holds).
QString monthFacts() {
    return QStringLiteral(
        "NIP, KDJENKEL, JISTRI, JANAK, KDSTAPEG, KDPANGKAT, MASKER, PRSNGAPOK, KDESELON, KDFUNGSI, KDGURU, KDSTRUK, "
        "KDBERAS, KDLANGKA, KDTERPENCIL, KDTKD, KDTJKHUSUS, KDKORPRI, KDKOPERASI, KDIRDHATA, NPWP, KDHITUNG, PSEWA");
}

struct Employee {
    EngineVars master;
    QDate tmtcapeg;
};

}  // namespace

QString periodRefusal(db::Connection& c, MassVariant variant, const MassPeriod& p, const std::vector<MassPeriod>& list) {
    if (variant == MassVariant::Beras) {
        if (p.beraslama <= 0 || p.berasbaru <= 0) return QStringLiteral("Beras lama / Baru harus di isi");
        const QString refusal = db::amountRefusal(std::max(p.beraslama, p.berasbaru), 8, QStringLiteral("Beras"));
        if (!refusal.isEmpty()) return refusal;
    } else if (!p.tmtlama.isValid() || !p.tmtbaru.isValid()) {
        return QStringLiteral("TMT Tabel lama / Baru harus di isi");
    }
    if (!p.awal.isValid() || !p.akhir.isValid()) return QStringLiteral("TMT RAPEL atau TAT RAPEL HARUS DIISI");
    if (p.akhir < p.awal) return QStringLiteral("TMT RAPEL SALAH");
    if (variant == MassVariant::Gapok && (!scaleDateExists(c, p.tmtlama) || !scaleDateExists(c, p.tmtbaru)))
        return QStringLiteral("TMT GAJI POKOK SALAH");
    for (const MassPeriod& e : list)
        if (overlaps(p, e)) return QStringLiteral("PERIODE RAPEL TUMPANG TINDIH");
    return QString();
}

QString massInputRefusal(const MassInput& in) {
    if (!in.rencana.isValid()) return QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI");
    for (size_t i = 0; i < in.periods.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (overlaps(in.periods[i], in.periods[j])) return QStringLiteral("PERIODE RAPEL TUMPANG TINDIH");
    return QString();
}

MassOutcome runMassArrears(AppState& state, const MassInput& in, MassProgress& progress, MassLookup lookup, int batch) {
    MassOutcome out;
    db::Connection& c = state.conn();
    out.message = massInputRefusal(in);
    if (!out.message.isEmpty()) return out;
    auto stop = [&](const QString& what, const QString& error) {
        out.message = QStringLiteral("GAGAL %1: %2").arg(what, error);
        return out;
    };

    // The installation's codes.
    db::ExecResult st;
    const db::ResultSet ssbp = c.query(QStringLiteral("SELECT KDSSBP, KDCABANG FROM SSBP_TBL LIMIT 1"), {}, &st);
    if (!st.ok) return stop(QStringLiteral("MEMBACA SSBP_TBL"), st.error);
    const bool lateStart = !ssbp.isEmpty() && ssbp.text(0, "KDSSBP") == QLatin1String("013") &&
                           ssbp.text(0, "KDCABANG") == QLatin1String("200");

    // The employees of the user's SKPDs, once.
    db::Params ep;
    const QString scope =
        payroll::scopeCondition(payroll::RunScope::allOf(state.muser), QStringLiteral("M.KDSKPD"), ep);
    const db::ResultSet emp = db::queryBlocks(
        c, QStringLiteral("SELECT * FROM MSTPEGAWAI M WHERE %1 ORDER BY M.KDSATKER, M.NIP").arg(scope), ep, &st);
    if (!st.ok) return stop(QStringLiteral("MEMBACA DATA PEGAWAI"), st.error);
    std::vector<Employee> employees;
    employees.reserve(static_cast<size_t>(emp.rowCount()));
    {
        const payroll::EngineColumns cols(emp.columns());
        for (int r = 0; r < emp.rowCount(); ++r) {
            Employee e;
            cpublic(e.master);
            cols.copyIn(e.master, emp, r);
            e.tmtcapeg = emp.date(r, "TMTCAPEG");
            employees.push_back(std::move(e));
        }
    }
    out.employees = static_cast<int>(employees.size());

    std::unique_ptr<payroll::TariffSource> tariffs;
    std::unique_ptr<payroll::TaxParamSource> tax;
    payroll::MemoryTariffs* memory = nullptr;
    if (lookup == MassLookup::InMemory) {
        auto mem = std::make_unique<payroll::MemoryTariffs>();
        QString error;
        const QDate first = in.periods.empty() ? in.rencana : in.periods.front().awal;
        if (!mem->load(c, first, &error)) return stop(QStringLiteral("MEMBACA TABEL TARIF"), error);
        memory = mem.get();
        tariffs = std::move(mem);
        tax = std::make_unique<payroll::FixedTaxParams>(payroll::HeldTaxParams(state).newest());
    } else {
        tariffs = std::make_unique<payroll::DbTariffs>(c);
        tax = std::make_unique<payroll::HeldTaxParams>(state);
    }

    // One mass run or kind-5 posting of a date at a time; the rows of the
    // date change together or not at all. The rows are written as they are
    // computed, a batch of employees at a time, inside that one transaction.
    payroll::RunGuard guard(c, in.rencana, 5);
    if (!guard.ok()) {
        out.message = guard.stopped();
        return out;
    }
    // Before the first rows: the refusal of a date the older rice back pay
    // holds for these employees, then the date's rows of the scope go.
    bool cleared = false;
    auto clear = [&](bool rowsToCome) {
        cleared = true;
        // The older rice back pay of this date (kinds 1 and 2) stands for some of
        // these employees: the kind-5 posting would add both runs' months.
        if (rowsToCome) {
            db::Params sp;
            const QString among =
                QStringLiteral("SELECT M.NIP FROM MSTPEGAWAI M WHERE %1")
                    .arg(payroll::scopeCondition(payroll::RunScope::allOf(state.muser), QStringLiteral("M.KDSKPD"), sp));
            db::ExecResult read;
            const QStringList older = stagedEmployees(c, in.rencana, QStringLiteral("1, 2"), among, sp, &read);
            if (!guard.check(read)) {
                out.message = guard.stopped();
                return false;
            }
            if (!older.isEmpty()) {
                out.message = doubleRunRefusal(in.rencana, QStringLiteral("RAPEL BERAS DARI \"Create Rapel Beras\""), older,
                                               QStringLiteral("PILIH TANGGAL RENCANA BAYAR LAIN."));
                return false;
            }
        }
        for (Staging t : {Staging::Lama, Staging::Baru}) {
            db::Params dp = {{QStringLiteral("t"), in.rencana}};
            const QString cond =
                payroll::scopeCondition(payroll::RunScope::allOf(state.muser), QStringLiteral("M.KDSKPD"), dp);
            const db::ExecResult d = c.exec(
                QStringLiteral("DELETE FROM %1 WHERE TGLBAYAR = ?t AND KDJNSTRANS = 5 AND NIP IN "
                               "(SELECT M.NIP FROM MSTPEGAWAI M WHERE %2)")
                    .arg(stagingTable(t), cond),
                dp);
            if (!guard.check(d)) {
                out.message = guard.stopped();
                return false;
            }
        }
        return true;
    };
    std::vector<QVector<QVariant>> lama, baru;
    std::vector<QString> keys;  // NIP of each pair of rows
    // Writes the pending rows in NIP order (they append to the tables' clustered keys).
    auto flush = [&]() {
        if (keys.empty()) return true;
        if (!cleared && !clear(true)) return false;
        std::vector<size_t> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return keys[x] < keys[y]; });
        std::vector<QVector<QVariant>> l2, b2;
        l2.reserve(order.size());
        b2.reserve(order.size());
        for (size_t i : order) {
            l2.push_back(std::move(lama[i]));
            b2.push_back(std::move(baru[i]));
        }
        if (!guard.check(insertStaged(c, Staging::Lama, l2)) || !guard.check(insertStaged(c, Staging::Baru, b2))) {
            out.message = guard.stopped();
            out.lamaRows = out.baruRows = 0;
            return false;
        }
        out.lamaRows += static_cast<int>(l2.size());
        out.baruRows += static_cast<int>(b2.size());
        lama.clear();
        baru.clear();
        keys.clear();
        return true;
    };
    // A failure after rows were written leaves nothing: the transaction rolls back.
    auto fail = [&](const QString& what, const QString& error) {
        guard.stop(error, false);
        out.lamaRows = out.baruRows = 0;
        return stop(what, error);
    };
    // Pairs of rows held at most (a whole month when not given): a month's
    // rows in NIP order append to the tables' clustered keys.
    const size_t rowsAtATime = batch > 0 ? static_cast<size_t>(batch) : std::numeric_limits<size_t>::max();

    QSet<QDate> debtMonths;
    if (memory) debtMonths.insert(in.periods.empty() ? in.rencana : in.periods.front().awal);
    const StagingRows rows;
    for (const MassPeriod& p : in.periods) {
        MonthPins oldPins, newPins;
        if (in.variant == MassVariant::Beras) {
            oldPins.riceTariff = p.beraslama;
            newPins.riceTariff = p.berasbaru;
        } else {
            oldPins.scaleDate = p.tmtlama;
            newPins.scaleDate = p.tmtbaru;
        }
        for (QDate m = p.awal; m.isValid() && m <= p.akhir; m = m.addMonths(1)) {
            ++out.months;
            progress.month(m);
            if (memory && !debtMonths.contains(m)) {
                debtMonths.insert(m);
                QString error;
                if (!memory->loadDebts(c, m, &error)) return fail(QStringLiteral("MEMBACA JADWAL"), error);
            }
            // The monthly payroll as it was formed replaces the master's facts.
            db::Params mp = {{QStringLiteral("m"), m}};
            const db::ResultSet month = db::queryBlocks(
                c, QStringLiteral("SELECT %1 FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1").arg(monthFacts()), mp,
                &st);
            if (!st.ok) return fail(QStringLiteral("MEMBACA GAJI INDUK"), st.error);
            QHash<QString, int> monthRow;
            for (int r = 0; r < month.rowCount(); ++r) monthRow.insert(payroll::dbKey(month.rawText(r, "NIP")), r);
            const payroll::EngineColumns monthCols(month.columns());

            progress.total(out.employees);
            for (size_t i = 0; i < employees.size(); ++i) {
                const Employee& e = employees[i];
                const EngineVars& mv = e.master;
                progress.record(static_cast<int>(i) + 1, mv.MNAMA);
                if (in.variant == MassVariant::Gapok && mv.MKDSTAPEG && *mv.MKDSTAPEG == 1) continue;
                if (e.tmtcapeg.isValid() && e.tmtcapeg > m) continue;
                if (lateStart && e.tmtcapeg == QDate(2010, 1, 1) && m < QDate(2010, 6, 1)) continue;
                if (mv.MTMTSTOP.isValid() && mv.MTMTSTOP <= m) continue;

                EngineVars v = mv;
                const auto found = monthRow.constFind(payroll::dbKey(mv.MNIP));
                if (found != monthRow.cend()) monthCols.copyIn(v, month, *found);
                // Not computed by the pay rule and not in its gross: stored as 0.
                v.MTJSTRUK = v.MTJLANGKA = 0;
                v.MTGLGAJI = m;
                v.MKDJNSTRANS = 5;
                v.MJENKEL = v.MKDJENKEL;
                if (!v.MKDSTAPEG) v.MKDSTAPEG = 4;

                EngineVars o = v;
                computeMonth(o, *tariffs, *tax, oldPins);
                EngineVars n = v;
                computeMonth(n, *tariffs, *tax, newPins);
                if (in.variant == MassVariant::Gapok && (o.MGAPOK <= 0 || n.MGAPOK <= 0)) {
                    ++out.skippedMonths;
                    continue;
                }
                keepMasterIdentity(o, mv);
                keepMasterIdentity(n, mv);
                keys.push_back(payroll::dbKey(mv.MNIP));
                lama.push_back(rows.row(o, in.rencana, 1));
                baru.push_back(rows.row(n, in.rencana, 1));
                if (keys.size() >= rowsAtATime && !flush()) return out;
            }
            if (!flush()) return out;
        }
    }
    if (!employees.empty()) state.engine = employees.back().master;
    if (!cleared && !clear(false)) return out;
    if (!guard.commit()) {
        out.message = guard.stopped();
        out.lamaRows = out.baruRows = 0;
        return out;
    }
    out.ok = true;
    out.message = QStringLiteral("PROSES RAPEL SELESAI\nPegawai: %1, bulan: %2, baris lama: %3, baris baru: %4")
                      .arg(out.employees)
                      .arg(out.months)
                      .arg(out.lamaRows)
                      .arg(out.baruRows);
    if (in.variant == MassVariant::Gapok)
        out.message += QStringLiteral(", bulan tanpa gaji pokok: %1").arg(out.skippedMonths);
    return out;
}

}  // namespace vendaro::backpay
