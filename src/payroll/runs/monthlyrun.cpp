#include "payroll/runs/monthlyrun.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/appstate.h"
#include "payroll/dbtariffs.h"
#include "payroll/engine.h"
#include "payroll/memorytariffs.h"
#include "payroll/runs/enginecopy.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "payroll/runs/unitviews.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

namespace {

// The master columns the runs read, in the order they are read.
QStringList masterColumns(int kind) {
    QStringList cols = {"NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TGLLHR", "KDSTAWIN", "JISTRI",
                        "PSEWA", "TMTSKMT", "JANAK", "KDSTAPEG", "TMTSTOP", "KDPANGKAT", "MASKER", "GAPOK",
                        "PRSNGAPOK", "TMTTABEL", "KDESELON", "KDFUNGSI", "KDGURU", "KDSTRUK", "KDBERAS", "KDLANGKA",
                        "KDTERPENCIL", "KDTKD", "KDTJKHUSUS", "KDKORPRI", "KDKOPERASI", "KDIRDHATA", "NODOSIR",
                        "KDSSBP", "KDSKPD", "KDSATKER", "NPWP", "NIPLAMA", "KDHITUNG", "KODEBYR", "NOREK",
                        "CATATAN"};
    if (kind == 7) cols.removeAll(QStringLiteral("TMTSKMT"));
    return cols;
}

constexpr int kNamaWidth = 50;
constexpr int kTitleWidth = 30;

// Seconds spent in each step of a run, summed over its repetitions.
class PhaseClock {
public:
    PhaseClock() { clock_.start(); }
    // The time since the previous mark goes to this step.
    void mark(const char* name) {
        const qint64 now = clock_.nsecsElapsed();
        auto it = std::find_if(seconds_.begin(), seconds_.end(),
                               [name](const auto& p) { return std::strcmp(p.first, name) == 0; });
        if (it == seconds_.end()) it = seconds_.insert(seconds_.end(), {name, 0.0});
        it->second += (now - last_) / 1e9;
        last_ = now;
    }
    void report(RunProgress& progress) const {
        for (const auto& [name, s] : seconds_) progress.phase(name, s);
    }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    std::vector<std::pair<const char*, double>> seconds_;
};

// Last month's note of each employee: the first line of kind 1 or 2.
class LastMonthNotes {
public:
    virtual ~LastMonthNotes() = default;
    virtual std::optional<QString> note(const QString& nip) = 0;
};

QString lastMonthSql() {
    return QStringLiteral(
        "SELECT NIP, CATATAN FROM FGAJI WHERE TGLGAJI = ?prev AND KDJNSTRANS IN (1, 2)");
}

class NotesPerEmployee : public LastMonthNotes {
public:
    NotesPerEmployee(db::Connection& c, const QDate& prev) : c_(c), prev_(prev) {}
    std::optional<QString> note(const QString& nip) override {
        const db::ResultSet rs = c_.query(lastMonthSql() + QStringLiteral(" AND NIP = ?nip ORDER BY KDJNSTRANS LIMIT 1"),
                                          {{"prev", prev_}, {"nip", nip}});
        if (rs.isEmpty() || rs.isNull(0, "CATATAN")) return std::nullopt;
        return rs.rawText(0, "CATATAN");
    }

private:
    db::Connection& c_;
    QDate prev_;
};

class NotesInMemory : public LastMonthNotes {
public:
    NotesInMemory(db::Connection& c, const QDate& prev) {
        const db::ResultSet rs =
            db::queryBlocks(c, lastMonthSql() + QStringLiteral(" ORDER BY KDJNSTRANS"), {{"prev", prev}});
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString key = dbKey(rs.rawText(r, "NIP"));
            if (notes_.contains(key)) continue;
            notes_.insert(key, rs.isNull(r, "CATATAN") ? std::nullopt : std::optional<QString>(rs.rawText(r, "CATATAN")));
        }
    }
    std::optional<QString> note(const QString& nip) override { return notes_.value(dbKey(nip), std::nullopt); }

private:
    QHash<QString, std::optional<QString>> notes_;
};

// Where a formed employee's results go. A line is written before its
// write-back, and a line that could not be written gets none, so the master
// never runs ahead of the lines.
class RunSink {
public:
    virtual ~RunSink() = default;
    // Returns false when the line was refused at once (per-employee writes).
    // masterHolds: the master already holds the write-back's values.
    virtual bool add(const QString& nip, int64_t gapok, const QDate& tmttabel, bool masterHolds,
                     QVector<QVariant> line) = 0;
    // Writes what is pending; returns the NIPs whose line could not be written.
    virtual QStringList flush() = 0;
    // Applies what is gathered to the master.
    virtual void finish() {}
};

QString writeBackSql(int kind) {
    return kind == 1 ? QStringLiteral("UPDATE MSTPEGAWAI SET GAPOK = ?, TMTTABEL = ? WHERE NIP = ?")
                     : QStringLiteral("UPDATE MSTPEGAWAI SET GAPOK = ? WHERE NIP = ?");
}

QVector<QVariant> writeBackRow(int kind, const QString& nip, int64_t gapok, const QDate& tmttabel) {
    if (kind == 1) return {qint64(gapok), tmttabel, nip};
    return {qint64(gapok), nip};
}

class PerEmployeeSink : public RunSink {
public:
    PerEmployeeSink(db::Connection& c, int kind, RunGuard& guard)
        : c_(c), kind_(kind), guard_(guard), lines_(c, payrollColumns()) {}
    bool add(const QString& nip, int64_t gapok, const QDate& tmttabel, bool, QVector<QVariant> line) override {
        const QString why = lines_.refusal(line);
        if (!lines_.writeOne(line)) {
            guard_.check(lines_.fatal());
            refusal_ = why;
            return false;
        }
        db::Params p;
        for (const QVariant& value : writeBackRow(kind_, nip, gapok, tmttabel)) p.push_back({QString(), value});
        guard_.check(c_.exec(writeBackSql(kind_), p));
        return true;
    }
    QStringList flush() override { return {}; }
    QString refusal_;

private:
    db::Connection& c_;
    int kind_;
    RunGuard& guard_;
    LineWriter lines_;
};

// Lines in multi-row statements; the write-backs gathered in a temporary
// table and applied by one joined update at the end (row by row when the
// server refuses the table).
class BulkSink : public RunSink {
public:
    static constexpr size_t kChunk = 500;
    BulkSink(db::Connection& c, int kind, RunGuard& guard, PhaseClock& clock)
        : c_(c), kind_(kind), guard_(guard), lines_(c, payrollColumns()), clock_(clock) {
        c_.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS RUN_WRITEBACK"));
        gathered_ = c_.exec(QStringLiteral("CREATE TEMPORARY TABLE RUN_WRITEBACK (PRIMARY KEY (NIP)) ENGINE=MEMORY "
                                           "SELECT NIP, GAPOK, TMTTABEL FROM MSTPEGAWAI LIMIT 0"))
                        .ok;
    }
    ~BulkSink() override {
        if (gathered_) c_.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS RUN_WRITEBACK"));
    }
    bool add(const QString& nip, int64_t gapok, const QDate& tmttabel, bool masterHolds,
             QVector<QVariant> line) override {
        nips_.push_back(nip);
        // A write-back of the values the master holds would change nothing.
        if (masterHolds) writeBacks_.emplace_back();
        else if (gathered_) writeBacks_.push_back({nip, qint64(gapok), tmttabel});
        else writeBacks_.push_back(writeBackRow(kind_, nip, gapok, tmttabel));
        pending_.push_back(std::move(line));
        return true;
    }
    bool full() const { return pending_.size() >= kChunk; }
    const LineWriter& writer() const { return lines_; }
    // The coming chunk's lines, made ready on the computing thread; used when
    // they are the very lines the chunk gathers.
    void ready(std::optional<LineWriter::Prepared> lines) { ready_ = std::move(lines); }
    // No line of the run's date and kind is left to replace.
    void linesAllNew() { lines_.setAllNew(true); }
    QStringList flush() override {
        QStringList failed;
        if (pending_.empty() || !guard_.ok()) return failed;
        clock_.mark("take_s");
        std::vector<int> refused = readyFits() ? lines_.writeMany(*ready_) : lines_.writeMany(pending_);
        ready_.reset();
        clock_.mark("lines_s");
        if (!guard_.check(lines_.fatal())) return failed;
        std::vector<QVector<QVariant>> backs;
        size_t next = 0;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (next < refused.size() && refused[next] == static_cast<int>(i)) {
                failed << failedEntry(nips_[i], lines_.refusal(pending_[i]));
                ++next;
                continue;
            }
            if (!writeBacks_[i].isEmpty()) backs.push_back(std::move(writeBacks_[i]));
        }
        if (gathered_)
            guard_.check(db::execBatch(
                c_, QStringLiteral("REPLACE INTO RUN_WRITEBACK (NIP, GAPOK, TMTTABEL) VALUES (?, ?, ?)"), backs));
        else
            guard_.check(db::execBatch(c_, writeBackSql(kind_), backs));
        clock_.mark("writeback_s");
        nips_.clear();
        writeBacks_.clear();
        pending_.clear();
        return failed;
    }
    void finish() override {
        if (!gathered_ || !guard_.ok()) return;
        clock_.mark("take_s");
        guard_.check(c_.exec(kind_ == 1 ? QStringLiteral("UPDATE MSTPEGAWAI M JOIN RUN_WRITEBACK W ON W.NIP = M.NIP "
                                                         "SET M.GAPOK = W.GAPOK, M.TMTTABEL = W.TMTTABEL")
                                        : QStringLiteral("UPDATE MSTPEGAWAI M JOIN RUN_WRITEBACK W ON W.NIP = M.NIP "
                                                         "SET M.GAPOK = W.GAPOK")));
        clock_.mark("master_s");
    }

private:
    bool readyFits() const {
        if (!ready_ || ready_->lines.size() != pending_.size()) return false;
        for (size_t i = 0; i < pending_.size(); ++i)
            if (ready_->lines[i].constData() != pending_[i].constData()) return false;
        return true;
    }

    db::Connection& c_;
    int kind_;
    RunGuard& guard_;
    LineWriter lines_;
    std::optional<LineWriter::Prepared> ready_;
    bool gathered_ = false;
    std::vector<QString> nips_;
    std::vector<QVector<QVariant>> writeBacks_;
    std::vector<QVector<QVariant>> pending_;
    PhaseClock& clock_;
};

// One selected employee as the run formed it.
struct FormedRow {
    enum What { Skipped, NoScale, Line };
    int row = 0;
    What what = Skipped;
    QString nip;
    QString refusal;  // NoScale: the failed entry
    int64_t gapok = 0;
    QDate tmttabel;
    bool masterHolds = false;  // the master row as read holds gapok (and tmttabel for kind 1)
    QVector<QVariant> line;
};

// Formed employees from the computing thread to the writing one, in order,
// in groups of a chunk of lines, at most a few groups ahead. A finished group
// goes through `finish` on the computing thread (its lines made ready for
// sending) and through `taken` on the writing one before its first employee.
struct FormedGroup {
    std::vector<FormedRow> rows;
    size_t lines = 0;
    std::optional<LineWriter::Prepared> ready;
};

class FormedQueue {
public:
    FormedQueue(size_t linesPerGroup, std::function<void(FormedGroup&)> finish,
                std::function<void(FormedGroup&)> taken)
        : group_(linesPerGroup), finish_(std::move(finish)), taken_(std::move(taken)) {}
    void push(FormedRow&& f) {
        if (f.what == FormedRow::Line) ++filling_.lines;
        filling_.rows.push_back(std::move(f));
        if (filling_.lines >= group_) hand();
    }
    // The computing thread is done; the seconds it spent computing.
    void close(double busySeconds) {
        hand();
        std::lock_guard<std::mutex> lock(m_);
        busy_ = busySeconds;
        closed_ = true;
        cv_.notify_all();
    }
    // The next formed employee; false when all are taken.
    bool pop(FormedRow& out) {
        if (at_ >= taking_.rows.size()) {
            {
                std::unique_lock<std::mutex> lock(m_);
                cv_.wait(lock, [&] { return !ready_.empty() || closed_; });
                if (ready_.empty()) return false;
                taking_ = std::move(ready_.front());
                ready_.pop_front();
                cv_.notify_all();
            }
            at_ = 0;
            taken_(taking_);
            if (taking_.rows.empty()) return pop(out);
        }
        out = std::move(taking_.rows[at_++]);
        return true;
    }
    // The writer stopped: the computing thread ends early.
    void stop() {
        std::lock_guard<std::mutex> lock(m_);
        stopped_ = true;
        cv_.notify_all();
    }
    bool stopped() const { return stopped_.load(); }
    double busySeconds() const { return busy_; }

private:
    void hand() {
        if (filling_.rows.empty()) return;
        finish_(filling_);
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [&] { return ready_.size() < kAhead || stopped_; });
        ready_.push_back(std::move(filling_));
        filling_ = FormedGroup();
        cv_.notify_all();
    }
    static constexpr size_t kAhead = 4;
    const size_t group_;
    std::function<void(FormedGroup&)> finish_, taken_;
    FormedGroup filling_;  // computing thread only
    FormedGroup taking_;   // writing thread only
    size_t at_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<FormedGroup> ready_;
    bool closed_ = false;
    std::atomic<bool> stopped_{false};
    double busy_ = 0;
};

}  // namespace

ComposedName composeName(const QString& nama, const QString& glrdepan, const QString& glrbelakang) {
    ComposedName out;
    QString dep = glrdepan.isNull() ? QStringLiteral(" ") : glrdepan;
    QString bel = glrbelakang.isNull() ? QStringLiteral(" ") : glrbelakang;
    const bool hasDep = !dep.trimmed().isEmpty();
    const bool hasBel = !bel.trimmed().isEmpty();
    if (hasDep) dep = dep.trimmed() + QLatin1Char(',');
    if (hasBel) bel = QLatin1Char(',') + bel.trimmed();
    QString name = nama.trimmed();
    if (hasDep) name = dep + QLatin1Char(' ') + name;
    if (hasBel) name = name + QLatin1Char(' ') + bel;
    out.nama = name.trimmed().left(kNamaWidth);
    out.glrdepan = dep.left(kTitleWidth);
    out.glrbelakang = bel.left(kTitleWidth);
    return out;
}

bool finishRun(RunGuard& guard, RunCounts& counts) {
    if (guard.ok()) guard.commit();
    if (!guard.ok()) {
        // Rolled back: nothing of this run is in the database.
        counts.stopped = guard.stopped();
        counts.failedNips.clear();
        counts.written = 0;
        return false;
    }
    counts.written = counts.count - static_cast<int>(counts.failedNips.size());
    return true;
}

QString missingTariffs(db::Connection& c, const QDate& salaryDate) {
    const QString date = salaryDate.toString(QStringLiteral("dd-MM-yyyy"));
    auto none = [&](const QString& sql, const QString& refusal) {
        db::ExecResult st;
        const QVariant n = c.scalar(sql, {{QStringLiteral("tgl"), salaryDate}}, &st);
        if (!st.ok) return stoppedMessage(QStringLiteral("TABEL TARIF"), st.error);
        return n.toLongLong() > 0 ? QString() : refusal;
    };
    QString refusal = none(QStringLiteral("SELECT COUNT(*) FROM TPARAM_TBL WHERE TMTBERLAKU <= ?tgl"),
                           QStringLiteral("TABEL TARIF TPARAM_TBL BELUM DIISI UNTUK TANGGAL GAJI %1\n"
                                          "PROSES DIBATALKAN, TIDAK ADA DATA YANG BERUBAH").arg(date));
    if (refusal.isEmpty())
        refusal = none(QStringLiteral("SELECT COUNT(*) FROM GAPOK_TBL WHERE TMT_GAPOK <= ?tgl"),
                       QStringLiteral("TABEL GAJI POKOK GAPOK_TBL BELUM DIISI UNTUK TANGGAL GAJI %1\n"
                                      "PROSES DIBATALKAN, TIDAK ADA DATA YANG BERUBAH").arg(date));
    return refusal;
}

QString noScaleRow(const QString& kdpangkat, const std::optional<int>& masker) {
    return QStringLiteral("TIDAK ADA GAJI POKOK PANGKAT %1 MASA KERJA %2 TAHUN DI GAPOK_TBL")
        .arg(kdpangkat.trimmed(), masker ? QString::number(*masker) : QStringLiteral("(KOSONG)"));
}

QString stoppedMessage(const QString& what, const QString& serverText) {
    return QStringLiteral("%1 TIDAK DAPAT DIBACA, PROSES DIBATALKAN\n%2").arg(what, serverText);
}

QString monthlyNote(const QString& masterNote, const std::optional<QString>& lastMonthNote) {
    if (!lastMonthNote) return QStringLiteral(" ");
    if (masterNote.trimmed().toUpper().startsWith(lastMonthNote->trimmed().toUpper())) return QStringLiteral(" ");
    return masterNote;
}

MonthlyRun::MonthlyRun(AppState& state, int kind, const QDate& runDate, RunScope scope)
    : state_(state), kind_(kind), runDate_(runDate), scope_(std::move(scope)) {}

int MonthlyRun::existingLines() const {
    return state_.conn()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind"),
                {{"tgl", runDate_}, {"kind", kind_}})
        .toInt();
}

QString MonthlyRun::selectionWhere(db::Params& params, bool withEffectiveMonth) const {
    params.push_back({QStringLiteral("tgl"), runDate_});
    QString where;
    if (scope_.all) {
        where = listedScopeCondition(state_.conn(), scope_, QStringLiteral("M.KDSKPD"), params);
    } else if (kind_ == 1) {
        where = scopeCondition(scope_, QStringLiteral("M.KDSKPD"), params) +
                QStringLiteral(" AND EXISTS (SELECT 1 FROM SATKER_TBL S WHERE S.KDSATKER = M.KDSATKER "
                               "AND S.KDSKPD = M.KDSKPD)");
    } else {
        where = QStringLiteral("EXISTS (SELECT 1 FROM SATKER_TBL S WHERE S.KDSATKER = M.KDSATKER AND ") +
                scopeCondition(scope_, QStringLiteral("S.KDSKPD"), params) + QLatin1Char(')');
    }
    if (kind_ == 1)
        where += QStringLiteral(" AND M.KDJNSTRANS IN (1, 2) AND (M.TMTSTOP IS NULL OR M.TMTSTOP = '0000-00-00' "
                                "OR M.TMTSTOP > ?tgl)");
    else
        where += QStringLiteral(" AND M.KDJNSTRANS = 7 AND M.TMTSTOP > ?tgl");
    // An empty effective date is no date at all, not one before every month.
    if (withEffectiveMonth) return where + QStringLiteral(" AND M.TMTBERLAKU <= ?tgl AND M.TMTBERLAKU > '0000-00-00'");
    where += QStringLiteral(" AND (M.TMTBERLAKU IS NULL OR M.TMTBERLAKU = '0000-00-00') AND TRIM(M.NIP) <> ''");
    if (kind_ == 1) where += QStringLiteral(" AND (M.TMTSKMT IS NULL OR M.TMTSKMT = '0000-00-00' OR M.TMTSKMT <= ?tgl)");
    return where;
}

QString MonthlyRun::selectionSql(db::Params& params) const {
    QStringList cols;
    for (const QString& c : masterColumns(kind_)) cols << QStringLiteral("M.") + c;
    return QStringLiteral("SELECT %1 FROM MSTPEGAWAI M WHERE %2 "
                          "ORDER BY M.KDSATKER, M.KDPANGKAT DESC, M.TJESELON DESC, M.TJFUNGSI DESC, M.NIP")
        .arg(cols.join(QStringLiteral(", ")), selectionWhere(params, true));
}

QStringList MonthlyRun::withoutEffectiveMonth(db::ExecResult* read) const {
    db::Params params;
    const QString sql = QStringLiteral("SELECT M.NIP, M.NAMA FROM MSTPEGAWAI M WHERE %1 ORDER BY M.KDSATKER, M.NIP")
                            .arg(selectionWhere(params, false));
    const db::ResultSet rs = state_.conn().query(sql, params, read);
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.text(r, "NIP").trimmed() + QStringLiteral(" ") + rs.text(r, "NAMA").trimmed();
    return out;
}

QString leftOutMessage(const QStringList& failedLines, const QStringList& withoutMonth) {
    QStringList parts;
    if (!failedLines.isEmpty()) parts << failedLinesMessage(failedLines);
    if (!withoutMonth.isEmpty())
        parts << QStringLiteral("PEGAWAI BERIKUT TIDAK DIBENTUK, PERUNTUKAN GAJI BULAN BELUM DIISI :\n") +
                     withoutMonth.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}

RunCounts MonthlyRun::form(RunPath path, RunProgress& progress, const std::function<void(const QString&)>& onFailed) {
    RunCounts counts;
    PhaseClock clock;
    db::Connection& c = state_.conn();
    EngineVars& v = state_.engine;
    cpublic(v);
    // One run of the month and kind at a time, all of it or nothing.
    RunGuard guard(c, runDate_, kind_, lockWait_);
    clock.mark("lock_s");
    if (!guard.ok()) {
        counts.stopped = guard.stopped();
        return counts;
    }

    // Without the parameters or the scale every line would be wrong: refused
    // before anything is deleted.
    counts.stopped = missingTariffs(c, runDate_);
    clock.mark("checks_s");
    if (!counts.stopped.isEmpty()) return counts;

    db::Params params;
    db::ExecResult read;
    const db::ResultSet emp = db::queryBlocks(c, selectionSql(params), params, &read);
    clock.mark("select_s");
    // Without its employees the run would only delete the scope's lines.
    if (!read.ok) {
        counts.stopped = stoppedMessage(QStringLiteral("DATA PEGAWAI"), read.error);
        return counts;
    }
    counts.selected = emp.rowCount();
    // Who the run cannot take for want of an effective month, so the office sees them.
    counts.withoutMonth = withoutEffectiveMonth(&read);
    clock.mark("checks_s");
    if (!read.ok) {
        counts.stopped = stoppedMessage(QStringLiteral("DATA PEGAWAI"), read.error);
        return counts;
    }

    // Who gets a line: the skips need nothing but the master's own dates.
    auto skipped = [&](int r) {
        if (emp.text(r, "NIP").trimmed().isEmpty()) return true;
        const QDate stop = emp.date(r, "TMTSTOP");
        if (stop.isValid() && stop <= runDate_) return true;
        if (kind_ == 1) {
            const QDate skmt = emp.date(r, "TMTSKMT");
            if (skmt.isValid() && skmt > runDate_) return true;
        }
        return false;
    };
    QSet<QString> formed;
    for (int r = 0; r < emp.rowCount(); ++r)
        if (!skipped(r)) formed.insert(dbKey(emp.rawText(r, "NIP")));
    const QDate prevMonth = runDate_.addMonths(-1);
    std::unique_ptr<TariffSource> tariffs;
    std::unique_ptr<TaxParamSource> tax;
    std::unique_ptr<LastMonthNotes> notes;
    std::unique_ptr<SsbpCodes> ssbp;
    std::unique_ptr<RunSink> sink;
    BulkSink* bulk = nullptr;
    if (path == RunPath::Bulk) {
        auto mem = std::make_unique<MemoryTariffs>();
        QString error;
        // Lines computed without their tariffs would replace sound ones.
        if (!mem->load(c, runDate_, &error)) {
            counts.stopped = stoppedMessage(QStringLiteral("TABEL TARIF"), error);
            return counts;
        }
        tariffs = std::move(mem);
        tax = std::make_unique<FixedTaxParams>(HeldTaxParams(state_).newest());
        if (kind_ == 1) notes = std::make_unique<NotesInMemory>(c, prevMonth);
        ssbp = SsbpCodes::inMemory(c);
        auto b = std::make_unique<BulkSink>(c, kind_, guard, clock);
        bulk = b.get();
        sink = std::move(b);
    } else {
        tariffs = std::make_unique<DbTariffs>(c);
        tax = std::make_unique<HeldTaxParams>(state_);
        if (kind_ == 1) notes = std::make_unique<NotesPerEmployee>(c, prevMonth);
        ssbp = SsbpCodes::perLookup(c);
        sink = std::make_unique<PerEmployeeSink>(c, kind_, guard);
    }
    clock.mark("setup_s");
    db::ExecResult deleted;
    if (deleteScopeLines(c, runDate_, kind_, scope_, formed, &deleted) < 0)
        guard.stop(deleted.error, db::isConnectionLost(deleted));
    if (bulk && guard.ok()) {
        db::ExecResult looked;
        const db::ResultSet any =
            c.query(QStringLiteral("SELECT 1 FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind LIMIT 1"),
                    {{"tgl", runDate_}, {"kind", kind_}}, &looked);
        if (looked.ok && any.isEmpty()) bulk->linesAllNew();
    }
    clock.mark("delete_s");
    PayContext ctx{*tariffs, *tax};
    // The per-employee path copies through the engine's own named access.
    const EngineColumns fastIn(emp.columns()), fastOut(payrollColumns());
    const EngineLine namedOut(payrollColumns());

    auto report = [&](const QStringList& nips) {
        for (const QString& nip : nips) {
            counts.failedNips << nip;
            if (onFailed) onFailed(nip);
        }
    };

    // Whether the master row as read already holds the values the run writes
    // back (GAPOK, and TMTTABEL for kind 1); only an exact match counts.
    const int gapokAt = emp.column(QStringLiteral("GAPOK")), tmttabelAt = emp.column(QStringLiteral("TMTTABEL"));
    auto masterHolds = [&](int r, int64_t gapok, const QDate& tmttabel) {
        const QVector<QVariant>& row = emp.row(r);
        const QVariant& g = row.value(gapokAt);
        if (g.typeId() != QMetaType::LongLong || g.toLongLong() != gapok) return false;
        if (kind_ != 1) return true;
        const QVariant& t = row.value(tmttabelAt);
        return t.typeId() == QMetaType::QDate && t.toDate() == tmttabel;
    };

    // One employee through the pay rule into the engine variables w, on
    // whichever thread computes; the application state is left to the caller.
    bool formedAny = false;
    auto formRow = [&](EngineVars& w, int r, FormedRow& out) {
        out.row = r;
        if (skipped(r)) {
            out.what = FormedRow::Skipped;
            return;
        }
        if (bulk) fastIn.copyIn(w, emp, r);
        else copyRowToEngine(w, emp, r);
        w.MTGLGAJI = runDate_;
        w.MKDJNSTRANS = kind_;
        w.MJENKEL = w.MKDJENKEL;
        if (kind_ == 1) {
            const ComposedName n = composeName(w.MNAMA, w.MGLRDEPAN, w.MGLRBELAKANG);
            w.MNAMA = n.nama;
            w.MGLRDEPAN = n.glrdepan;
            w.MGLRBELAKANG = n.glrbelakang;
            if (!w.MKDSTAPEG) w.MKDSTAPEG = 4;
            w.MCATATAN = monthlyNote(w.MCATATAN, notes->note(w.MNIP));
        } else if (!w.MKDSTAPEG) {
            w.MKDSTAPEG = 27;
        }
        w.MKDSSBP = ssbp->code(w.MKDSATKER);
        formedAny = true;

        gaji_induk(w, ctx);
        out.nip = w.MNIP;
        // No scale row for the rank and years: a base salary of 0 would be
        // paid and written back; the employee is listed instead.
        if (!w.MTMTTABEL.isValid()) {
            out.what = FormedRow::NoScale;
            out.refusal = failedEntry(w.MNIP, noScaleRow(w.MKDPANGKAT, w.MMASKER));
            return;
        }
        out.what = FormedRow::Line;
        out.gapok = w.MGAPOK;
        out.tmttabel = w.MTMTTABEL;
        out.masterHolds = masterHolds(r, out.gapok, out.tmttabel);
        out.line = bulk ? fastOut.valuesOut(w) : namedOut.values(w);
    };

    // The formed employee's line and write-back handed to the sink, its
    // count and progress shown; on the thread that writes, in selection order.
    PerEmployeeSink* single = bulk ? nullptr : static_cast<PerEmployeeSink*>(sink.get());
    auto take = [&](FormedRow& f) {
        if (kind_ == 1) progress.bar(f.row + 1, emp.rowCount());
        if (f.what == FormedRow::Skipped) return;
        ++counts.count;
        if (f.what == FormedRow::NoScale) {
            report({f.refusal});
            return;
        }
        if (!sink->add(f.nip, f.gapok, f.tmttabel, f.masterHolds, std::move(f.line)) && guard.ok())
            report({failedEntry(f.nip, single->refusal_)});
        progress.status(processedText(counts.count));
        if (bulk && bulk->full()) report(sink->flush());
    };

    if (bulk) {
        // The next employees are computed while the lines before them are
        // sent; the lines still go out in selection order.
        // Each group's lines are made ready for sending where they were computed.
        FormedQueue queue(
            BulkSink::kChunk,
            [&](FormedGroup& g) {
                std::vector<QVector<QVariant>> lines;
                lines.reserve(g.lines);
                for (const FormedRow& f : g.rows)
                    if (f.what == FormedRow::Line) lines.push_back(f.line);
                g.ready = bulk->writer().prepare(std::move(lines));
            },
            [&](FormedGroup& g) { bulk->ready(std::move(g.ready)); });
        std::thread computing;
        // However the writing ends, the computing thread is stopped and waited for.
        struct Joined {
            FormedQueue& queue;
            std::thread& thread;
            ~Joined() {
                queue.stop();
                if (thread.joinable()) thread.join();
            }
        } joined{queue, computing};
        // The computing thread works on its own copy of the engine variables:
        // the writing thread may paint the screen, which reads the state.
        EngineVars work = v;
        computing = std::thread([&] {
            QElapsedTimer busy;
            qint64 computing = 0;
            for (int r = 0; r < emp.rowCount() && !queue.stopped(); ++r) {
                FormedRow f;
                busy.start();
                formRow(work, r, f);
                computing += busy.nsecsElapsed();
                queue.push(std::move(f));
            }
            queue.close(computing / 1e9);
        });
        FormedRow f;
        while (guard.ok() && queue.pop(f)) take(f);
        queue.stop();
        computing.join();
        v = work;
        // Seconds the computing thread spent computing, beside the writing
        // thread's take_s (taking what it computed, waits included).
        progress.phase("compute_s", queue.busySeconds());
    } else {
        for (int r = 0; r < emp.rowCount() && guard.ok(); ++r) {
            FormedRow f;
            formRow(v, r, f);
            take(f);
        }
    }
    // The engine and the state end with the last employee computed.
    if (formedAny) state_.MKDSKPD = v.MKDSKPD;
    report(sink->flush());
    sink->finish();
    sink.reset();  // the temporary table goes before the commit
    clock.mark("master_s");
    finishRun(guard, counts);
    clock.mark("commit_s");
    clock.report(progress);
    return counts;
}

}  // namespace vendaro::payroll
