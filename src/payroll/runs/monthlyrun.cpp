#include "payroll/runs/monthlyrun.h"

#include <QHash>
#include <QSet>
#include <memory>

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
    virtual bool add(const QString& nip, int64_t gapok, const QDate& tmttabel, QVector<QVariant> line) = 0;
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
    bool add(const QString& nip, int64_t gapok, const QDate& tmttabel, QVector<QVariant> line) override {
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
    BulkSink(db::Connection& c, int kind, RunGuard& guard)
        : c_(c), kind_(kind), guard_(guard), lines_(c, payrollColumns()) {
        c_.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS RUN_WRITEBACK"));
        gathered_ = c_.exec(QStringLiteral("CREATE TEMPORARY TABLE RUN_WRITEBACK (PRIMARY KEY (NIP)) ENGINE=MEMORY "
                                           "SELECT NIP, GAPOK, TMTTABEL FROM MSTPEGAWAI LIMIT 0"))
                        .ok;
    }
    ~BulkSink() override {
        if (gathered_) c_.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS RUN_WRITEBACK"));
    }
    bool add(const QString& nip, int64_t gapok, const QDate& tmttabel, QVector<QVariant> line) override {
        nips_.push_back(nip);
        if (gathered_) writeBacks_.push_back({nip, qint64(gapok), tmttabel});
        else writeBacks_.push_back(writeBackRow(kind_, nip, gapok, tmttabel));
        pending_.push_back(std::move(line));
        return true;
    }
    bool full() const { return pending_.size() >= kChunk; }
    QStringList flush() override {
        QStringList failed;
        if (pending_.empty() || !guard_.ok()) return failed;
        std::vector<int> refused = lines_.writeMany(pending_);
        if (!guard_.check(lines_.fatal())) return failed;
        std::vector<QVector<QVariant>> backs;
        size_t next = 0;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (next < refused.size() && refused[next] == static_cast<int>(i)) {
                failed << failedEntry(nips_[i], lines_.refusal(pending_[i]));
                ++next;
                continue;
            }
            backs.push_back(std::move(writeBacks_[i]));
        }
        if (gathered_)
            guard_.check(db::execBatch(
                c_, QStringLiteral("REPLACE INTO RUN_WRITEBACK (NIP, GAPOK, TMTTABEL) VALUES (?, ?, ?)"), backs));
        else
            guard_.check(db::execBatch(c_, writeBackSql(kind_), backs));
        nips_.clear();
        writeBacks_.clear();
        pending_.clear();
        return failed;
    }
    void finish() override {
        if (!gathered_ || !guard_.ok()) return;
        guard_.check(c_.exec(kind_ == 1 ? QStringLiteral("UPDATE MSTPEGAWAI M JOIN RUN_WRITEBACK W ON W.NIP = M.NIP "
                                                         "SET M.GAPOK = W.GAPOK, M.TMTTABEL = W.TMTTABEL")
                                        : QStringLiteral("UPDATE MSTPEGAWAI M JOIN RUN_WRITEBACK W ON W.NIP = M.NIP "
                                                         "SET M.GAPOK = W.GAPOK")));
    }

private:
    db::Connection& c_;
    int kind_;
    RunGuard& guard_;
    LineWriter lines_;
    bool gathered_ = false;
    std::vector<QString> nips_;
    std::vector<QVector<QVariant>> writeBacks_;
    std::vector<QVector<QVariant>> pending_;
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
        where = scopeCondition(scope_, QStringLiteral("M.KDSKPD"), params);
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
    db::Connection& c = state_.conn();
    EngineVars& v = state_.engine;
    cpublic(v);
    // One run of the month and kind at a time, all of it or nothing.
    RunGuard guard(c, runDate_, kind_, lockWait_);
    if (!guard.ok()) {
        counts.stopped = guard.stopped();
        return counts;
    }

    db::Params params;
    db::ExecResult read;
    const db::ResultSet emp = db::queryBlocks(c, selectionSql(params), params, &read);
    // Without its employees the run would only delete the scope's lines.
    if (!read.ok) {
        counts.stopped = stoppedMessage(QStringLiteral("DATA PEGAWAI"), read.error);
        return counts;
    }
    counts.selected = emp.rowCount();
    // Who the run cannot take for want of an effective month, so the office sees them.
    counts.withoutMonth = withoutEffectiveMonth(&read);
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
        auto b = std::make_unique<BulkSink>(c, kind_, guard);
        bulk = b.get();
        sink = std::move(b);
    } else {
        tariffs = std::make_unique<DbTariffs>(c);
        tax = std::make_unique<HeldTaxParams>(state_);
        if (kind_ == 1) notes = std::make_unique<NotesPerEmployee>(c, prevMonth);
        ssbp = SsbpCodes::perLookup(c);
        sink = std::make_unique<PerEmployeeSink>(c, kind_, guard);
    }
    db::ExecResult deleted;
    if (deleteScopeLines(c, runDate_, kind_, scope_, formed, &deleted) < 0)
        guard.stop(deleted.error, db::isConnectionLost(deleted));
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

    PerEmployeeSink* single = bulk ? nullptr : static_cast<PerEmployeeSink*>(sink.get());
    for (int r = 0; r < emp.rowCount() && guard.ok(); ++r) {
        if (kind_ == 1) progress.bar(r + 1, emp.rowCount());
        if (skipped(r)) continue;
        if (bulk) fastIn.copyIn(v, emp, r);
        else copyRowToEngine(v, emp, r);
        v.MTGLGAJI = runDate_;
        v.MKDJNSTRANS = kind_;
        v.MJENKEL = v.MKDJENKEL;
        if (kind_ == 1) {
            const ComposedName n = composeName(v.MNAMA, v.MGLRDEPAN, v.MGLRBELAKANG);
            v.MNAMA = n.nama;
            v.MGLRDEPAN = n.glrdepan;
            v.MGLRBELAKANG = n.glrbelakang;
            if (!v.MKDSTAPEG) v.MKDSTAPEG = 4;
            v.MCATATAN = monthlyNote(v.MCATATAN, notes->note(v.MNIP));
        } else if (!v.MKDSTAPEG) {
            v.MKDSTAPEG = 27;
        }
        v.MKDSSBP = ssbp->code(v.MKDSATKER);
        state_.MKDSKPD = v.MKDSKPD;

        gaji_induk(v, ctx);

        QVector<QVariant> values = bulk ? fastOut.valuesOut(v) : namedOut.values(v);
        if (!sink->add(v.MNIP, v.MGAPOK, v.MTMTTABEL, std::move(values)) && guard.ok())
            report({failedEntry(v.MNIP, single->refusal_)});
        ++counts.count;
        progress.status(processedText(counts.count));
        if (bulk && bulk->full()) report(sink->flush());
    }
    report(sink->flush());
    sink->finish();
    sink.reset();  // the temporary table goes before the commit
    finishRun(guard, counts);
    return counts;
}

}  // namespace vendaro::payroll
