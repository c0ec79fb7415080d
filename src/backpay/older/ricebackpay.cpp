#include "backpay/older/ricebackpay.h"

#include <QHash>
#include <future>

#include "backpay/staging.h"
#include "payroll/dbtariffs.h"
#include "payroll/engine.h"
#include "payroll/runs/enginecopy.h"
#include "payroll/runs/payrollline.h"
#include "platform/db/batch.h"
#include "payroll/runs/runguard.h"

namespace vendaro::backpay {

using payroll::ParamRow;
using payroll::ScaleRow;
using payroll::Tariff;

namespace {

// Answers every amount lookup of the engine from the line being recomputed,
// and the parameter row of the month from the tables (read once a month).
class LineTariffs : public payroll::TariffSource {
public:
    explicit LineTariffs(payroll::TariffSource& base) : base_(&base) {}
    void setLine(const EngineVars& old) { old_ = &old; }
    // A copy that answers from the months read so far and never reads the
    // tables: for another thread than the connection's.
    LineTariffs readOnly() const {
        LineTariffs copy = *this;
        copy.base_ = nullptr;
        return copy;
    }

    ParamRow parameterRow(const QDate& salaryDate) override {
        auto it = params_.find(salaryDate);
        if (it == params_.end()) {
            Q_ASSERT(base_);
            it = params_.insert(salaryDate, base_ ? base_->parameterRow(salaryDate) : ParamRow{});
        }
        return *it;
    }
    // The scale value that, at the line's percentage and variant, gives the
    // line's base salary again.
    std::optional<ScaleRow> baseSalary(const QString&, int, const QDate&) override {
        const int64_t gapok = old_->MGAPOK;
        const Decimal prsn = old_->MPRSNGAPOK.value_or(Decimal());
        int64_t nilai = gapok;
        if (prsn.isZero()) {
            nilai = 0;
        } else {
            if (prsn == Decimal::fromInt(100) && old_->MKDHITUNG == 9) nilai = gapok * 2;
            else if (prsn == Decimal::fromInt(100) && old_->MKDHITUNG == 10) nilai = (gapok * 4 + 2) / 3;
            else if (prsn != Decimal::fromInt(100)) {
                const Decimal exact = Decimal::fromInt(gapok * 100) / prsn;
                nilai = exact.truncated() + (exact.isWhole() ? 0 : 1);
            }
        }
        return ScaleRow{nilai, old_->MTMTTABEL};
    }
    int64_t amount(Tariff t, const QString&, const QDate&) override {
        switch (t) {
            case Tariff::Eselon: return old_->MTJESELON;
            case Tariff::Jabatan: return old_->MTJFUNGSI;
            case Tariff::Umum: return old_->MTJUMUM;
            case Tariff::Guru: return old_->MTJGURU;
            case Tariff::Tkd: return old_->MTJTKD;
            case Tariff::Terpencil: return old_->MTJTERPENCIL;
            case Tariff::JabatanKhusus: return old_->MTJKHUSUS;
            case Tariff::Taperum: return old_->MPTAPERUM;
            case Tariff::Korpri: return old_->MPKORPRI;
            case Tariff::Koperasi: return old_->MPKOPERASI;
            case Tariff::Irdhata: return old_->MPIRDHATA;
        }
        return 0;
    }
    int64_t debtInstalments(const QString&, const QDate&) override { return old_->MPHUTANG; }

private:
    payroll::TariffSource* base_;
    const EngineVars* old_ = nullptr;
    QHash<QDate, ParamRow> params_;
};

QString fail(const QString& what, const QString& error) {
    return QStringLiteral("PROSES CREATE RAPEL BERAS GAGAL (%1) : %2").arg(what, error);
}

}  // namespace

RiceBackPayOutcome runRiceBackPay(AppState& state, const RiceBackPayInput& in,
                                  const std::function<void(int, int, const QString&, const QString&)>& progress) {
    RiceBackPayOutcome out;
    if (!in.rencana.isValid()) {
        out.message = QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI");
        return out;
    }
    if (!in.first.isValid() || !in.last.isValid() || in.last < in.first) {
        out.message = QStringLiteral("PERIODE RAPEL SALAH");
        return out;
    }
    db::Connection& c = state.conn();
    const QDate first(in.first.year(), in.first.month(), 1);
    const QDate last(in.last.year(), in.last.month(), 1);
    const db::Params period = {{"a", first}, {"b", last}, {"r", in.rencana}};
    // Every employee paid rice in the period, by a monthly or a
    // supplementary-salary line.
    const QString chosen = QStringLiteral(
        "SELECT DISTINCT NIP FROM FGAJI WHERE TGLGAJI BETWEEN ?a AND ?b AND KDJNSTRANS IN (1, 2) AND TJBERAS <> 0");

    db::ExecResult read;
    const db::ResultSet kind2 = c.query(
        QStringLiteral("SELECT DISTINCT NIP FROM FGAJI WHERE TGLGAJI BETWEEN ?a AND ?b AND KDJNSTRANS = 2 "
                       "AND NIP IN (%1) ORDER BY NIP").arg(chosen),
        period, &read);
    if (!read.ok) {
        out.message = fail(QStringLiteral("DATA GAJI"), read.error);
        return out;
    }
    for (int r = 0; r < kind2.rowCount(); ++r) out.kind2Nips << kind2.text(r, "NIP");

    QStringList cols = payroll::payrollColumns();
    const db::ResultSet lines = db::queryBlocks(
        c,
        QStringLiteral("SELECT %1 FROM FGAJI WHERE TGLGAJI BETWEEN ?a AND ?b AND KDJNSTRANS = 1 AND NIP IN (%2) "
                       "ORDER BY NIP, TGLGAJI").arg(cols.join(','), chosen),
        period, &read);
    if (!read.ok) {
        out.message = fail(QStringLiteral("DATA GAJI"), read.error);
        return out;
    }

    // Each line's employee, counted from 1 in the lines' NIP order.
    std::vector<int> employeeOf(static_cast<size_t>(lines.rowCount()));
    int employeesTotal = 0;
    for (int r = 0; r < lines.rowCount(); ++r) {
        if (r == 0 || lines.rawText(r, "NIP") != lines.rawText(r - 1, "NIP")) ++employeesTotal;
        employeeOf[static_cast<size_t>(r)] = employeesTotal;
    }
    // The months' parameter rows and the tax row are read here, so the rows
    // can be computed on another thread while the connection sends others.
    payroll::DbTariffs db(c);
    LineTariffs tariffs(db);
    {
        QDate last;
        for (int r = 0; r < lines.rowCount(); ++r) {
            const QDate month = lines.date(r, QStringLiteral("TGLGAJI"));
            if (month != last) tariffs.parameterRow(month);
            last = month;
        }
    }
    const payroll::ParamRow taxRow = payroll::HeldTaxParams(state).newest();
    const payroll::EngineColumns in69(lines.columns());
    const StagingRows staging;
    // The rows of lines [from, to): both tables' rows encoded, the progress
    // of each employee whose first line is among them, the last line's values.
    struct Batch {
        db::EncodedRows lama, baru;
        struct Step {
            int done;
            QString nip, name;
        };
        std::vector<Step> steps;
        EngineVars last;
    };
    auto compute = [&](int from, int to) {
        Batch batch;
        LineTariffs own = tariffs.readOnly();
        payroll::FixedTaxParams tax(taxRow);
        payroll::PayContext ctx{own, tax};
        std::vector<QVector<QVariant>> lama, baru;
        lama.reserve(static_cast<size_t>(to - from));
        baru.reserve(static_cast<size_t>(to - from));
        EngineVars old, v;
        for (int r = from; r < to; ++r) {
            clearPayrollLine(old);
            cpublic(old);
            in69.copyIn(old, lines, r);
            const int employee = employeeOf[static_cast<size_t>(r)];
            if (r == 0 || employeeOf[static_cast<size_t>(r - 1)] != employee)
                batch.steps.push_back({employee, old.MNIP, old.MNAMA});
            lama.push_back(staging.row(old, in.rencana, 1));

            v = old;
            if (v.MKDSTAPEG == 27) v.MKDSTAPEG = 4;
            v.MJENKEL = v.MKDJENKEL;
            own.setLine(old);
            payroll::gaji_induk(v, ctx);
            v.MKDSTAPEG = old.MKDSTAPEG;
            v.MJANAK = old.MJANAK;
            baru.push_back(staging.row(v, in.rencana, 1));
        }
        batch.lama = encodeStaged(lama);
        batch.baru = encodeStaged(baru);
        batch.last = std::move(v);
        return batch;
    };

    // One workstation at a time forms the back pay of a planned date; the
    // deletes and the rows commit together or not at all. Returns false with
    // the message set when it stops; *conflicted when a deadlock or lock wait
    // stopped it.
    auto attempt = [&](bool* conflicted) {
        payroll::RunGuard guard(c, in.rencana, 5, in.lockWaitSeconds);
        if (!guard.ok()) {
            out.message = guard.stopped();
            return false;
        }
        // The connection keeps no copy of the rows to send again: a
        // deadlock reaches this run at once and the run is done again whole.
        c.setConflictRetry(false);
        auto check = [&](const auto& result) {
            if (guard.check(result)) return true;
            *conflicted = guard.conflicted();
            out.message = guard.stopped();
            return false;
        };
        // The mass arrears of this date (kind 5) stands for some of these
        // employees: the kind-5 posting would add both runs' months.
        {
            db::ExecResult staged;
            const QStringList mass = stagedEmployees(c, in.rencana, QStringLiteral("5"), chosen, period, &staged);
            if (!check(staged)) return false;
            if (!mass.isEmpty()) {
                out.message = doubleRunRefusal(
                    in.rencana, QStringLiteral("RAPEL KOLEKTIF"), mass,
                    QStringLiteral("PILIH TANGGAL RENCANA BAYAR LAIN, ATAU KOSONGKAN RAPEL KOLEKTIF TANGGAL ITU "
                                   "(\" Hitung\" TANPA PERIODE RAPEL)."));
                return false;
            }
        }
        for (const char* table : {"FGAJI_LAMA", "FGAJI_BARU"}) {
            if (!check(c.exec(QStringLiteral("DELETE FROM %1 WHERE TGLBAYAR = ?r AND KDJNSTRANS IN (1, 2) AND NIP IN (%2)")
                                  .arg(QLatin1String(table), chosen),
                              period)))
                return false;
        }

        // A batch of lines is computed while the one before it is sent.
        const int batchLines = std::max(1, in.batchLines);
        const int total = lines.rowCount();
        auto next = [&](int from) { return std::async(std::launch::async, compute, from, std::min(total, from + batchLines)); };
        std::future<Batch> coming = total > 0 ? next(0) : std::future<Batch>();
        for (int from = 0; from < total; from += batchLines) {
            Batch batch = coming.get();
            if (from + batchLines < total) coming = next(from + batchLines);
            if (progress)
                for (const Batch::Step& step : batch.steps) progress(step.done, employeesTotal, step.nip, step.name);
            state.engine = std::move(batch.last);
            // The batch being computed ends with the future when the run stops.
            if (!check(insertStaged(c, Staging::Lama, batch.lama)) || !check(insertStaged(c, Staging::Baru, batch.baru)))
                return false;
        }
        if (guard.commit()) return true;
        *conflicted = guard.conflicted();
        out.message = guard.stopped();
        return false;
    };
    // A deadlock or lock-wait timeout rolls the back pay back; it is done
    // again a few times before its failure is shown.
    if (!payroll::doneAgainOnConflict(attempt)) return out;
    out.ok = true;
    out.employees = employeesTotal;
    out.rows = lines.rowCount();
    out.message = QStringLiteral("PROSES CREATE RAPEL BERAS SELESAI\n%1 PEGAWAI, %2 BULAN GAJI").arg(out.employees).arg(out.rows);
    if (!out.kind2Nips.isEmpty())
        out.message += QStringLiteral("\nGAJI SUSULAN TIDAK DIHITUNG ULANG : ") + out.kind2Nips.join(QStringLiteral(", "));
    return out;
}

}  // namespace vendaro::backpay
