#include "backpay/arrears/massarrears.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <QSet>
#include <functional>
#include <memory>
#include <thread>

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
#include "platform/common/workers.h"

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

// "NIP NAMA" of an employee a closing message names.
QString employeeEntry(const QString& nip, const QString& nama) { return nip.trimmed() + QLatin1Char(' ') + nama.trimmed(); }
QString employeeEntry(const EngineVars& m) { return employeeEntry(m.MNIP, m.MNAMA); }

// Base-salary variant: the employees, but for state officials (never
// computed), of the SKPDs the user may not process, in NIP order.
bool readOutsideScope(db::Connection& c, const AppState& state, QStringList& out, db::ExecResult* st) {
    db::Params p;
    const QString scope =
        payroll::scopeCondition(payroll::RunScope::allOf(state.muser), QStringLiteral("M.KDSKPD"), p);
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT M.NIP, M.NAMA FROM MSTPEGAWAI M WHERE COALESCE(%1, 0) = 0 "
                       "AND (M.KDSTAPEG IS NULL OR M.KDSTAPEG <> 1) ORDER BY M.NIP")
            .arg(scope),
        p, st);
    if (!st->ok) return false;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << employeeEntry(rs.text(r, "NIP"), rs.text(r, "NAMA"));
    return true;
}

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

namespace {

// One employee-month: skipped (not in service), without a base salary in a
// pass (base-salary variant), or its pair of rows.
struct Computed {
    enum class Kind : char { None, NoBaseSalary, Rows } kind = Kind::None;
    QVector<QVariant> lama, baru;
};

// What a month is computed from (its monthly lines and the pins of its
// period) and what comes of it: its rows encoded in NIP order.
struct MonthWork {
    QDate month;
    const MonthPins* oldPins = nullptr;
    const MonthPins* newPins = nullptr;
    db::ResultSet facts;
    QHash<QString, int> factRow;     // dbKey(NIP) -> row of facts
    std::vector<Computed> computed;  // per employee, in the employees' order
    db::EncodedRows lama, baru;
    std::vector<size_t> noBaseSalary;  // employees without a base salary in a pass, in NIP order
};

struct RunInputs {
    const MassInput& in;
    bool lateStart;
    const std::vector<Employee>& employees;
    payroll::TariffSource& tariffs;
    payroll::TaxParamSource& tax;
    const StagingRows& rows;
    const std::vector<size_t>& byNip;  // the employees in NIP order
    int chunkRows;
};

// The employees [from, to) of the month, with the monthly pay rule.
void computeEmployees(const RunInputs& r, MonthWork& w, size_t from, size_t to) {
    const QDate m = w.month;
    const MassVariant variant = r.in.variant;
    const payroll::EngineColumns factCols(w.facts.columns());
    for (size_t i = from; i < to; ++i) {
        Computed& out = w.computed[i];
        out = Computed();
        const Employee& e = r.employees[i];
        const EngineVars& mv = e.master;
        if (variant == MassVariant::Gapok && mv.MKDSTAPEG && *mv.MKDSTAPEG == 1) continue;
        if (e.tmtcapeg.isValid() && e.tmtcapeg > m) continue;
        if (r.lateStart && e.tmtcapeg == QDate(2010, 1, 1) && m < QDate(2010, 6, 1)) continue;
        if (mv.MTMTSTOP.isValid() && mv.MTMTSTOP <= m) continue;

        EngineVars v = mv;
        const auto found = w.factRow.constFind(payroll::dbKey(mv.MNIP));
        if (found != w.factRow.cend()) factCols.copyIn(v, w.facts, *found);
        // Not computed by the pay rule and not in its gross: stored as 0.
        v.MTJSTRUK = v.MTJLANGKA = 0;
        v.MTGLGAJI = m;
        v.MKDJNSTRANS = 5;
        v.MJENKEL = v.MKDJENKEL;
        if (!v.MKDSTAPEG) v.MKDSTAPEG = 4;

        EngineVars o = v;
        computeMonth(o, r.tariffs, r.tax, *w.oldPins);
        EngineVars n = v;
        computeMonth(n, r.tariffs, r.tax, *w.newPins);
        if (variant == MassVariant::Gapok && (o.MGAPOK <= 0 || n.MGAPOK <= 0)) {
            out.kind = Computed::Kind::NoBaseSalary;
            continue;
        }
        keepMasterIdentity(o, mv);
        keepMasterIdentity(n, mv);
        out.kind = Computed::Kind::Rows;
        out.lama = r.rows.row(o, r.in.rencana, 1);
        out.baru = r.rows.row(n, r.in.rencana, 1);
    }
}

// The rows of the employees byNip[from, to) encoded in that order.
void encodeEmployees(const RunInputs& r, MonthWork& w, size_t from, size_t to, db::EncodedRows& lama,
                     db::EncodedRows& baru, std::vector<size_t>& noBaseSalary) {
    std::vector<QVector<QVariant>> l, b;
    l.reserve(to - from);
    b.reserve(to - from);
    for (size_t j = from; j < to; ++j) {
        Computed& x = w.computed[r.byNip[j]];
        if (x.kind == Computed::Kind::NoBaseSalary) noBaseSalary.push_back(r.byNip[j]);
        if (x.kind != Computed::Kind::Rows) continue;
        l.push_back(std::move(x.lama));
        b.push_back(std::move(x.baru));
    }
    lama = encodeStaged(l, r.chunkRows);
    baru = encodeStaged(b, r.chunkRows);
}

// Computes a month and encodes its rows, on a few threads over slices of the
// employees; `join` waits for it. With one thread (lookups through the
// connection) it is all done at once on the caller's thread.
class MonthComputation {
public:
    MonthComputation(const RunInputs& r, MonthWork& w, int threads) {
        if (threads <= 1) {
            run(r, w, 1);
            return;
        }
        coordinator_ = std::thread([&r, &w, threads] { run(r, w, threads); });
    }
    ~MonthComputation() { join(); }
    MonthComputation(const MonthComputation&) = delete;
    MonthComputation& operator=(const MonthComputation&) = delete;
    void join() {
        if (coordinator_.joinable()) coordinator_.join();
    }

private:
    static void run(const RunInputs& r, MonthWork& w, int threads) {
        const size_t n = r.employees.size();
        w.computed.resize(n);
        const size_t slices = std::max<size_t>(1, std::min(n, static_cast<size_t>(threads)));
        auto inParallel = [slices](const std::function<void(size_t from, size_t to, size_t slice)>& f, size_t total) {
            if (slices == 1) {
                f(0, total, 0);
                return;
            }
            std::vector<std::thread> workers;
            for (size_t t = 0; t < slices; ++t)
                workers.emplace_back([&f, total, slices, t] { f(total * t / slices, total * (t + 1) / slices, t); });
            for (std::thread& t : workers) t.join();
        };
        inParallel([&](size_t from, size_t to, size_t) { computeEmployees(r, w, from, to); }, n);
        std::vector<db::EncodedRows> lama(slices), baru(slices);
        std::vector<std::vector<size_t>> skipped(slices);
        inParallel([&](size_t from, size_t to, size_t t) { encodeEmployees(r, w, from, to, lama[t], baru[t], skipped[t]); },
                   n);
        for (size_t t = 0; t < slices; ++t) {
            w.lama.append(lama[t]);
            w.baru.append(baru[t]);
            w.noBaseSalary.insert(w.noBaseSalary.end(), skipped[t].begin(), skipped[t].end());
        }
        std::vector<Computed>().swap(w.computed);
    }

    std::thread coordinator_;
};

}  // namespace

// Replaces the rows once; the caller sends the whole run again after a
// deadlock (the connection is not asked to keep every row it sent for that).
static MassOutcome runOnce(AppState& state, const MassInput& in, MassProgress& progress, MassLookup lookup, int batch,
                           bool* conflicted) {
    MassOutcome out;
    db::Connection& c = state.conn();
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
    std::vector<Employee> employees;
    {
        const db::ResultSet emp = db::queryBlocks(
            c, QStringLiteral("SELECT * FROM MSTPEGAWAI M WHERE %1 ORDER BY M.KDSATKER, M.NIP").arg(scope), ep, &st);
        if (!st.ok) return stop(QStringLiteral("MEMBACA DATA PEGAWAI"), st.error);
        employees.reserve(static_cast<size_t>(emp.rowCount()));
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
    // The employees in NIP order: a month's rows go in that order (they
    // append to the tables' clustered keys).
    std::vector<size_t> byNip(employees.size());
    {
        std::vector<QString> keys;
        keys.reserve(employees.size());
        for (const Employee& e : employees) keys.push_back(payroll::dbKey(e.master.MNIP));
        for (size_t i = 0; i < byNip.size(); ++i) byNip[i] = i;
        std::stable_sort(byNip.begin(), byNip.end(), [&](size_t x, size_t y) { return keys[x] < keys[y]; });
    }

    // Base-salary variant: the months each employee had no base salary in a pass.
    std::vector<QStringList> monthsWithout(employees.size());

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
    // computed, a month at a time, inside that one transaction.
    payroll::RunGuard guard(c, in.rencana, 5);
    if (!guard.ok()) {
        out.message = guard.stopped();
        return out;
    }
    // A deadlock reaches this run at once: it is sent again whole by the caller.
    c.setConflictRetry(false);
    auto check = [&](const auto& result) {
        if (guard.check(result)) return true;
        *conflicted = guard.conflicted();
        out.message = guard.stopped();
        out.lamaRows = out.baruRows = 0;
        return false;
    };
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
            if (!check(read)) return false;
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
            if (!check(d)) return false;
        }
        return true;
    };
    // Writes a computed month.
    auto write = [&](MonthWork& w) {
        QElapsedTimer t;
        t.start();
        out.skippedMonths += static_cast<int>(w.noBaseSalary.size());
        for (size_t e : w.noBaseSalary) monthsWithout[e] << w.month.toString(QStringLiteral("MM-yyyy"));
        if (!w.lama.empty()) {
            if (!cleared && !clear(true)) return false;
            if (!check(insertStaged(c, Staging::Lama, w.lama)) || !check(insertStaged(c, Staging::Baru, w.baru)))
                return false;
            out.lamaRows += static_cast<int>(w.lama.size());
            out.baruRows += static_cast<int>(w.baru.size());
        }
        w = MonthWork();
        out.writeSeconds += t.nsecsElapsed() / 1e9;
        return true;
    };
    // A failure after rows were written leaves nothing: the transaction rolls back.
    auto fail = [&](const QString& what, const QString& error) {
        guard.stop(error, false);
        out.lamaRows = out.baruRows = 0;
        return stop(what, error);
    };

    // The months in order, with the pins of their periods.
    struct Month {
        QDate month;
        MonthPins oldPins, newPins;
    };
    std::vector<Month> months;
    for (const MassPeriod& p : in.periods) {
        Month base;
        if (in.variant == MassVariant::Beras) {
            base.oldPins.riceTariff = p.beraslama;
            base.newPins.riceTariff = p.berasbaru;
        } else {
            base.oldPins.scaleDate = p.tmtlama;
            base.newPins.scaleDate = p.tmtbaru;
        }
        for (QDate m = p.awal; m.isValid() && m <= p.akhir; m = m.addMonths(1)) {
            base.month = m;
            months.push_back(base);
        }
    }
    out.months = static_cast<int>(months.size());
    // The debt instalments of every month, before any month is computed.
    if (memory) {
        QSet<QDate> debtMonths{in.periods.empty() ? in.rencana : in.periods.front().awal};
        for (const Month& m : months) {
            if (debtMonths.contains(m.month)) continue;
            debtMonths.insert(m.month);
            QString error;
            if (!memory->loadDebts(c, m.month, &error)) return fail(QStringLiteral("MEMBACA JADWAL"), error);
        }
    }
    // The monthly payroll of a month as it was formed replaces the master's facts.
    auto read = [&](const Month& m, MonthWork& w) {
        QElapsedTimer t;
        t.start();
        w.month = m.month;
        w.oldPins = &m.oldPins;
        w.newPins = &m.newPins;
        db::Params mp = {{QStringLiteral("m"), m.month}};
        w.facts = db::queryBlocks(
            c, QStringLiteral("SELECT %1 FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1").arg(monthFacts()), mp, &st);
        if (!st.ok) return false;
        w.factRow.reserve(w.facts.rowCount());
        for (int r = 0; r < w.facts.rowCount(); ++r) w.factRow.insert(payroll::dbKey(w.facts.rawText(r, "NIP")), r);
        out.readSeconds += t.nsecsElapsed() / 1e9;
        return true;
    };

    // A month is computed on other threads while the one before is written
    // and the one after is read here.
    const StagingRows rows;
    const int chunkRows = batch > 0 ? batch : kStagedChunkRows;
    const RunInputs inputs{in, lateStart, employees, *tariffs, *tax, rows, byNip, chunkRows};
    const int threads = memory ? workerThreads() : 1;
    MonthWork work[2];
    if (!months.empty() && !read(months.front(), work[0])) return fail(QStringLiteral("MEMBACA GAJI INDUK"), st.error);
    for (size_t k = 0; k < months.size(); ++k) {
        MonthWork& now = work[k % 2];
        MonthWork& other = work[(k + 1) % 2];
        progress.month(now.month);
        progress.total(out.employees);
        {
            MonthComputation computing(inputs, now, threads);
            if (k > 0 && !write(other)) return out;
            if (k + 1 < months.size() && !read(months[k + 1], other))
                return fail(QStringLiteral("MEMBACA GAJI INDUK"), st.error);
            QElapsedTimer t;
            t.start();
            computing.join();
            out.waitSeconds += t.nsecsElapsed() / 1e9;
        }
        for (size_t i = 0; i < employees.size(); ++i) progress.record(static_cast<int>(i) + 1, employees[i].master.MNAMA);
    }
    if (!months.empty() && !write(work[(months.size() - 1) % 2])) return out;
    if (!employees.empty()) state.engine = employees.back().master;
    if (!cleared && !clear(false)) return out;
    if (!guard.commit()) {
        *conflicted = guard.conflicted();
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
    if (in.variant == MassVariant::Gapok) {
        out.message += QStringLiteral(", bulan tanpa gaji pokok: %1").arg(out.skippedMonths);
        for (size_t i : byNip) {
            if (monthsWithout[i].isEmpty()) continue;
            out.withoutBaseSalary << employeeEntry(employees[i].master) + QStringLiteral(" : ") +
                                         monthsWithout[i].join(QStringLiteral(", "));
        }
        if (!readOutsideScope(c, state, out.outsideScope, &st)) {
            // The rows are committed; only the list of the others could not be read.
            out.message += QStringLiteral("\n\nPEGAWAI DI LUAR SKPD PEMAKAI TIDAK DAPAT DIBACA : ") + st.error;
        }
        if (!out.outsideScope.isEmpty())
            out.message += QStringLiteral("\n\nRAPEL PEGAWAI BERIKUT TIDAK DIBENTUK, DI LUAR SKPD PEMAKAI :\n") +
                           payroll::listedEmployees(out.outsideScope);
        if (!out.withoutBaseSalary.isEmpty())
            out.message +=
                QStringLiteral("\n\nRAPEL BULAN BERIKUT TIDAK DIBENTUK, TANPA GAJI POKOK PADA TABEL LAMA / BARU :\n") +
                payroll::listedEmployees(out.withoutBaseSalary);
    }
    return out;
}

MassOutcome runMassArrears(AppState& state, const MassInput& in, MassProgress& progress, MassLookup lookup, int batch) {
    MassOutcome out;
    out.message = massInputRefusal(in);
    if (!out.message.isEmpty()) return out;
    // A deadlock or lock-wait timeout rolls the run back; it is done again
    // from its start a few times before its failure is shown.
    payroll::doneAgainOnConflict([&](bool* conflicted) {
        out = runOnce(state, in, progress, lookup, batch, conflicted);
        return out.ok;
    });
    return out;
}

}  // namespace vendaro::backpay
