/*
 * Calculates one employee's pay for each month of a period from typed facts and stages it as
 * either the received (Lama) or the due (Baru) side of an arrears case. runOlderPass checks the
 * input, loads the master row, lets hitung work out each month and writes the detail and staging
 * rows in one transaction. What is owed is Baru minus Lama, read back from the tables by
 * storedRapel, so for kinds 1 to 5 it takes two passes with the same NIP and planned date. The
 * Lama pass comes first, because it clears the detail rows of both sides. Kinds 6 to 8 need only a
 * Baru pass, which writes a zero Lama side itself.
 */
#include "backpay/older/olderarrears.h"

#include "backpay/staging.h"
#include "payroll/dbtariffs.h"
#include "payroll/engine.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

using payroll::ParamRow;
using payroll::ScaleRow;
using payroll::Tariff;

namespace {

// An absent code matches no value, so callers need no separate null test.
bool is(const std::optional<int>& code, int value) { return code && *code == value; }

// The tables as the older screen reads them: the chosen rice tariff for kind
// 5, instalments dated on the month's first day only, and for kind 6 no
// housing savings or debt.
class OlderTariffs : public payroll::TariffSource {
public:
    // Keeps references to the connection and the base source, so both must outlive this object;
    // hitung builds one on the stack for each month.
    OlderTariffs(db::Connection& c, payroll::TariffSource& base, int kind, int64_t tarifBeras)
        : c_(c), base_(base), kind_(kind), tarif_(tarifBeras) {}
    ParamRow parameterRow(const QDate& d) override {
        ParamRow p = base_.parameterRow(d);
        // Both rice prices take the chosen tariff; changing one alone would leave the other at the
        // value of the dated row.
        if (kind_ == 5) p.TBERAS = p.TBULOG = tarif_;
        return p;
    }
    std::optional<ScaleRow> baseSalary(const QString& k, int m, const QDate& d) override { return base_.baseSalary(k, m, d); }
    int64_t amount(Tariff t, const QString& code, const QDate& d) override {
        // Zero here keeps the amount out of the engine run itself; hitung clears the matching
        // deduction again afterwards.
        if (kind_ == 6 && t == Tariff::Taperum) return 0;
        return base_.amount(t, code, d);
    }
    int64_t debtInstalments(const QString& nip, const QDate& d) override {
        if (kind_ == 6) return 0;
        // The base source is not asked. The date is moved to day 1 before the exact match, so 17
        // March looks up instalments dated 1 March, and one dated 5 March is not counted. COALESCE
        // turns a month without instalments into 0.
        const QVariant s = c_.scalar(
            QStringLiteral("SELECT COALESCE(SUM(JMLCICILAN), 0) FROM JADWAL WHERE NIP = ?nip AND TGLCICILAN = ?d"),
            {{"nip", nip}, {"d", QDate(d.year(), d.month(), 1)}});
        return s.toLongLong();
    }

private:
    db::Connection& c_;
    payroll::TariffSource& base_;
    int kind_;
    int64_t tarif_;
};

// The raw value is in units of 1/kScale, so kScale / 50 stands for 0.02.
const Decimal kTwoPercent = Decimal::fromRaw(Decimal::kScale / 50);

QString failed(const QString& e) { return QStringLiteral("DATA GAGAL DISIMPAN : ") + e; }

}  // namespace

// Screen kind n sits at index n - 1, and the numbers 5, 6 and 7 steer the calculation in hitung,
// so reordering this list would change what is calculated and not just what is shown.
QStringList olderArrearsKinds() {
    return {"Kekurangan Gaji Pokok", "Tunjangan Keluarga", "Tunjangan Struktural", "Tunjangan Fungsi",
            "Tunjangan Beras", "Kekurangan Gaji Terusan", "Kekurangan Gaji 13", "Kekurangan Gaji Susulan"};
}

// Screen and database number the last four kinds differently: screen 5 is stored as 8, and 6, 7
// and 8 each move down by one. Kinds 1 to 4 and unknown numbers pass through unchanged. Use the
// stored number only in SQL; the tests in hitung and runOlderPass expect the screen number.
int storedArrearsKind(int k) {
    switch (k) {
        case 5: return 8;
        case 6: return 5;
        case 7: return 6;
        case 8: return 7;
        default: return k;
    }
}

// The exact inverse of storedArrearsKind: screen 6 is stored as 5 and comes back as 6. A change to
// one mapping must be made in the other, or a reloaded case shows the wrong kind.
int screenArrearsKind(int k) {
    switch (k) {
        case 8: return 5;
        case 5: return 6;
        case 6: return 7;
        case 7: return 8;
        default: return k;
    }
}

// Each second entry is spliced into the SELECT of storedRapel and is also the key of its result
// map, so it must be a real column of both FGAJI_BARU and FGAJI_LAMA.
const std::vector<ResultLine>& olderResultLines() {
    static const std::vector<ResultLine> lines = {
        {"GAJI POKOK", "GAPOK"},      {"TUNJ.ISTRI/SUAMI", "TJISTRI"}, {"TUNJ ANAK", "TJANAK"},
        {"TUNJ.TPP", "TJTPP"},        {"TUNJ.ESELON", "TJESELON"},     {"TUNJ.FUNGSIONAL", "TJFUNGSI"},
        {"TUNJ.UMUM", "TJUMUM"},      {"TUNJ.KHUSUS", "TJKHUSUS"},     {"T K D", "TJTKD"},
        {"TUNJ.TERPENCIL", "TJTERPENCIL"}, {"TUNJ.BERAS", "TJBERAS"}, {"TUNJ.ASKES", "TJASKES"},
        {"TUNJ.PAJAK", "TJPAJAK"},    {"KOTOR", "KOTOR"},              {"POT.ASKES", "PASKES"},
        {"POT.IWP 10%", "PIWP"},      {"POT. PAJAK", "PPAJAK"},        {"POT. TAPERUM", "PTAPERUM"},
        {"POT. BULOG", "PBULOG"},     {"JML.POTONGAN", "POTONGAN"},    {"JML.BERSIH", "BERSIH"}};
    return lines;
}

// Expects v to hold the employee's master data and leaves the month's amounts in it. The engine
// gives a first result; the health insurance, tax and IWP figures are then worked out again by
// this screen's rules, and the totals are formed last.
void hitung(db::Connection& c, EngineVars& v, const OlderFacts& f, int kind, const QDate& month,
            payroll::TariffSource& base, payroll::TaxParamSource& tax) {
    // Read before anything else touches v and put back after the engine run, so the caller's row
    // keeps its own status even when the engine was given 4 in place of 27.
    const std::optional<int> status = v.MKDSTAPEG;
    cpublic(v);
    v.MTGLGAJI = month;
    v.MKDPANGKAT = f.kdpangkat.trimmed();
    v.MMASKER = f.masker;
    v.MPRSNGAPOK = f.prsngapok;
    v.MKDHITUNG = f.kdhitung;
    v.MJISTRI = f.jistri;
    v.MJANAK = f.janak;
    v.MKDESELON = f.kdeselon;
    v.MKDFUNGSI = f.kdfungsi;
    v.MKDTJKHUSUS = f.kdtjkhusus;
    v.MKDTKD = f.kdtkd;
    v.MKDTERPENCIL = f.kdterpencil;
    v.MKDGURU = f.kdguru;
    v.MKDBERAS = f.kdberas;
    v.MKDKORPRI = v.MKDKOPERASI = v.MKDIRDHATA = QString();
    v.MPSEWA = 0;
    // The tax step below needs a value here, so a master row without one counts as 1.
    v.MJENKEL = v.MKDJENKEL ? v.MKDJENKEL : std::optional<int>(1);
    // Continued pay after death is kind 6 here, not status 27.
    if (is(status, 27)) v.MKDSTAPEG = 4;

    OlderTariffs t(c, base, kind, f.tarifBeras);
    payroll::PayContext ctx{t, tax};
    payroll::gaji_induk(v, ctx);
    v.MKDSTAPEG = status;

    const bool variant4 = is(f.kdhitung, 4);
    if (variant4) {
        // The base salary stays; the cost-of-living allowance goes.
        v.MGAPOK = 0;
        // Without a scale row the base salary stays 0. Otherwise the percentage is applied and the
        // fraction cut off: 3,000,001 at 80 percent is 2,400,000.8 and gives 2,400,000.
        if (auto scale = t.baseSalary(v.MKDPANGKAT, f.masker, month))
            v.MGAPOK = (Decimal::fromInt(scale->nilai) * f.prsngapok / int64_t{100}).truncated();
        v.MTJTKD = 0;
    }
    // Taken after the variant 4 replacement, because the insurance, tax and IWP figures below all
    // build on this sum.
    const int64_t thp = v.MGAPOK + v.MTJISTRI + v.MTJANAK;
    int64_t askes = (v.VPASKES * thp).truncated();
    // Cleared before the taxable sum is formed, so for kind 7 it does not raise the tax either.
    if (kind == 7) askes = 0;
    // The health-insurance allowance counts in the taxable income.
    const int64_t taxable = thp + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM + v.MTJGURU + v.MTJTKD + v.MTJTERPENCIL +
                            v.MTJKHUSUS + v.MTJBERAS + v.MTJTPP + askes;
    payroll::hitpajak(v, tax, thp, taxable, v.MJISTRI, v.MJANAK, v.MJENKEL);
    // The order matters: the allowance copies the tax before the surcharge for a missing NPWP. If
    // that factor were 1.2, a tax of 50,000 would give an allowance of 50,000 and a deduction of
    // 60,000, leaving the employee to bear the 10,000.
    v.MTJPAJAK = v.MPPAJAK;
    if (v.MNPWP.trimmed().isEmpty()) v.MPPAJAK = (Decimal::fromInt(v.MPPAJAK) * v.VPPHNONNPWP).truncated();
    v.MTJASKES = v.MPASKES = askes;
    v.MPIWP = (v.VIWP * thp).truncated();
    // Kind 6 replaces the normal IWP rate with two percent, so a sum of 3,000,000 gives 60,000.
    if (kind == 6) {
        v.MPIWP = (kTwoPercent * thp).truncated();
        v.MPTAPERUM = v.MPSEWA = v.MPHUTANG = 0;
    }
    // Has to follow the kind 6 step, since variant 4 can be combined with that kind and must then
    // clear its two percent IWP as well.
    if (variant4 || kind == 7)
        v.MTJASKES = v.MPASKES = v.MPTAPERUM = v.MPHUTANG = v.MPIWP = v.MPKORPRI = v.MPKOPERASI = v.MPIRDHATA =
            v.MPBULOG = 0;
    // Must stay last, so that the totals are formed from the amounts as corrected above.
    payroll::payTotals(v);
}

// Returns a default OlderCase when nothing is stored for this NIP and date. The query gives one
// row per stored kind and only the first is used, so with stored kinds 5 and 8 the case loads as
// 5, which is screen kind 6.
OlderCase loadOlderCase(db::Connection& c, const QString& nip, const QDate& rencana) {
    OlderCase out;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT JNSKEKURANGAN, MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR, COUNT(*) AS JML "
                       "FROM FGAJI_DETIL_UKP WHERE NIP = ?nip AND TGLRENCANA = ?r GROUP BY NIP, JNSKEKURANGAN "
                       "ORDER BY JNSKEKURANGAN"),
        {{"nip", nip.trimmed()}, {"r", rencana}});
    if (rs.isEmpty()) return out;
    out.first = rs.date(0, "AWAL");
    out.last = rs.date(0, "AKHIR");
    out.months = int(rs.integer(0, "JML"));
    out.kind = screenArrearsKind(int(rs.integer(0, "JNSKEKURANGAN")));
    return out;
}

// Sums each column over the months of both sides and subtracts Lama from Baru. Two months at
// 3,200,000 against two at 3,000,000 give 400,000 for GAPOK. A side without rows counts as 0, so
// after a Lama pass alone the figures come out negative.
std::map<QString, int64_t> storedRapel(db::Connection& c, const QString& nip, const QDate& rencana) {
    std::map<QString, int64_t> out;
    QStringList sums;
    for (const ResultLine& l : olderResultLines()) sums << QStringLiteral("COALESCE(SUM(%1), 0) AS %1").arg(QLatin1String(l.column));
    const db::Params key = {{"nip", nip.trimmed()}, {"r", rencana}};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE NIP = ?nip AND TGLBAYAR = ?r AND KDJNSTRANS = 4");
    const db::ResultSet baru = c.query(sql.arg(sums.join(','), QStringLiteral("FGAJI_BARU")), key);
    const db::ResultSet lama = c.query(sql.arg(sums.join(','), QStringLiteral("FGAJI_LAMA")), key);
    for (const ResultLine& l : olderResultLines()) {
        const QString col = QLatin1String(l.column);
        out[col] = (baru.isEmpty() ? 0 : baru.money(0, col)) - (lama.isEmpty() ? 0 : lama.money(0, col));
    }
    return out;
}

// Input problems come back in refusal or plainRefusal and database failures in error; rapel is
// filled only after a successful commit. The checks run before the transaction opens, so refused
// input leaves the stored rows untouched.
OlderOutcome runOlderPass(AppState& state, const OlderInput& in) {
    OlderOutcome out;
    db::Connection& c = state.conn();
    // The date comes from the database server, so a wrong clock on the workstation does not affect
    // the check. Today itself is accepted as a planned date.
    const QDate today = db::valueDate(c.scalar(QStringLiteral("SELECT CURDATE()")));
    const QString nip = in.nip.trimmed();
    if (!in.rencana.isValid()) {
        out.refusal = QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI");
        return out;
    }
    if (!today.isValid() || in.rencana < today) {
        out.refusal = QStringLiteral("TANGGAL RENCANA BAYAR TIDAK BOLEH LEBIH KECIL DARI HARI INI");
        return out;
    }
    if (nip.isEmpty()) {
        out.refusal = QStringLiteral("NIP HARUS DIISI");
        return out;
    }
    // This range check also protects the index in.kind - 1 used for the message below.
    if (in.kind < 1 || in.kind > 8) {
        out.refusal = QStringLiteral("JENIS KEKURANGAN GAJI HARUS DIPILIH");
        return out;
    }
    if (!in.first.isValid() || !in.last.isValid() || in.last < in.first) {
        out.refusal = QStringLiteral("PENGISIAN PERIODE KEKURANGAN GAJI SALAH...");
        return out;
    }
    if (in.pass == OlderPass::None) {
        out.refusal = QStringLiteral("LAMA / BARU HARUS DI ISI...");
        return out;
    }
    // These kinds have nothing received to compare with, so a Lama pass is refused and the Baru
    // pass writes both sides.
    const bool dueOnly = in.kind >= 6;
    if (dueOnly && in.pass == OlderPass::Lama) {
        out.plainRefusal =
            QStringLiteral("jenis ") + olderArrearsKinds()[in.kind - 1] + QStringLiteral(" Harus pilih Data Baru");
        return out;
    }
    const db::ResultSet master = c.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip}});
    if (master.isEmpty()) {
        out.refusal = QStringLiteral("DATA TIDAK ADA");
        return out;
    }
    // A template for the whole pass: each month's calculation and each staged row starts from a
    // copy. The master row is copied in last so that its values survive the two resets.
    EngineVars m;
    clearPayrollLine(m);
    cpublic(m);
    copyRowToEngine(m, master, 0);

    payroll::DbTariffs tariffs(c);
    payroll::HeldTaxParams tax(state);
    const StagingRows rows;
    const bool lamaPass = in.pass == OlderPass::Lama;
    OlderFacts facts = in.facts;
    // Changing the local copy makes the calculation and the staged row use the same code, whatever
    // the box held.
    if (!lamaPass) facts.kdguru = QStringLiteral("000");
    const int stored = storedArrearsKind(in.kind);

    // The stored row: the master's identity, family, status and table date,
    // the boxes' codes and the month's amounts.
    auto stagedRow = [&](const EngineVars& v, bool zero) {
        EngineVars r = m;
        cpublic(r);
        r.MTGLGAJI = v.MTGLGAJI;
        r.MKDJNSTRANS = 4;
        r.MKDPANGKAT = facts.kdpangkat.trimmed();
        r.MMASKER = facts.masker;
        r.MPRSNGAPOK = facts.prsngapok;
        r.MKDESELON = facts.kdeselon;
        r.MKDFUNGSI = facts.kdfungsi;
        r.MKDTERPENCIL = facts.kdterpencil;
        r.MKDTKD = facts.kdtkd;
        r.MKDHITUNG = facts.kdhitung;
        r.MKDBERAS = facts.kdberas;
        r.MKDGURU = facts.kdguru;
        r.MKDLANGKA = 0;
        r.MKDSTRUK = 0;
        r.MKDTJKHUSUS = QStringLiteral("00000");
        r.MKDKORPRI = r.MKDKOPERASI = r.MKDIRDHATA = QStringLiteral("0");
        if (!zero) {
            // Only the amounts listed here reach the staging row, so a newly calculated one must
            // be added. With zero set the copy is skipped and the row keeps the template's
            // amounts.
            for (int64_t EngineVars::*col :
                 {&EngineVars::MGAPOK, &EngineVars::MTJISTRI, &EngineVars::MTJANAK, &EngineVars::MTJTPP,
                  &EngineVars::MTJESELON, &EngineVars::MTJFUNGSI, &EngineVars::MTJGURU, &EngineVars::MTJTKD,
                  &EngineVars::MTJTERPENCIL, &EngineVars::MTJBERAS, &EngineVars::MTJPAJAK, &EngineVars::MTJASKES,
                  &EngineVars::MTJUMUM, &EngineVars::MTBULAT, &EngineVars::MKOTOR, &EngineVars::MPIWP,
                  &EngineVars::MPASKES, &EngineVars::MPPAJAK, &EngineVars::MPBULOG, &EngineVars::MPTAPERUM,
                  &EngineVars::MPOTONGAN, &EngineVars::MBERSIH})
                r.*col = v.*col;
        }
        return rows.row(r, in.rencana, 1);
    };

    // Clearing the old rows and writing the new ones share one transaction, and each failure below
    // returns before the commit.
    db::Transaction tx(c);
    if (!tx.ok()) {
        out.error = failed(tx.error());
        return out;
    }
    const db::Params key = {{"nip", nip}, {"r", in.rencana}};
    auto exec = [&](const QString& sql, const db::Params& p) {
        const db::ExecResult e = c.exec(sql, p);
        if (!e.ok) out.error = failed(e.error);
        return e.ok;
    };
    const QString delDetil = QStringLiteral("DELETE FROM FGAJI_DETIL_UKP WHERE NIP = ?nip AND TGLRENCANA = ?r");
    const QString delRows = QStringLiteral("DELETE FROM %1 WHERE NIP = ?nip AND TGLBAYAR = ?r AND KDJNSTRANS = 4");
    // The keys hold no kind, so a new case replaces one of another kind for the same NIP and date.
    // An ordinary Baru pass skips these deletes, because it needs the detail and Lama rows that
    // the earlier pass stored.
    if (lamaPass || dueOnly) {
        if (!exec(delDetil, key)) return out;
    }
    if (lamaPass || dueOnly) {
        if (!exec(delRows.arg(QStringLiteral("FGAJI_LAMA")), key)) return out;
    }
    if (!lamaPass) {
        if (!exec(delRows.arg(QStringLiteral("FGAJI_BARU")), key)) return out;
    }
    std::vector<QVector<QVariant>> lama, baru;
    // Columns ending in L hold the Lama side and those ending in B the Baru side of the same
    // month. A plain INSERT is enough here, since the Lama pass has just deleted the old detail
    // rows.
    const QString insertL = QStringLiteral(
        "INSERT INTO FGAJI_DETIL_UKP (TGLRENCANA, TGLGAJI, KDJNSTRANS, JNSKEKURANGAN, NIP, JISTRIL, JANAKL, "
        "KDSTAPEGL, KDPANGKATL, MASKERL, PRSNGAPOKL, KDESELONL, GAPOKL, TJESELONL) VALUES (?r, ?m, 4, ?k, ?nip, "
        "?jistri, ?janak, ?stapeg, ?pangkat, ?masker, ?prsn, ?eselon, ?gapok, ?tjeselon)");
    // When the month's row already exists under the table's unique key, only its B columns change
    // and the L columns stay as stored. A month without a Lama row gets a new one.
    const QString upsertB = QStringLiteral(
        "INSERT INTO FGAJI_DETIL_UKP (TGLRENCANA, TGLGAJI, KDJNSTRANS, JNSKEKURANGAN, NIP, JISTRIB, JANAKB, "
        "KDSTAPEGB, KDPANGKATB, MASKERB, PRSNGAPOKB, KDESELONB, GAPOKB, TJESELONB) VALUES (?r, ?m, 4, ?k, ?nip, "
        "?jistri, ?janak, ?stapeg, ?pangkat, ?masker, ?prsn, ?eselon, ?gapok, ?tjeselon) ON DUPLICATE KEY UPDATE "
        "JISTRIB = ?jistri, JANAKB = ?janak, KDSTAPEGB = ?stapeg, KDPANGKATB = ?pangkat, MASKERB = ?masker, "
        "PRSNGAPOKB = ?prsn, KDESELONB = ?eselon, GAPOKB = ?gapok, TJESELONB = ?tjeselon");
    const QString insertZeroL = QStringLiteral(
        "INSERT INTO FGAJI_DETIL_UKP (TGLRENCANA, TGLGAJI, KDJNSTRANS, JNSKEKURANGAN, NIP, JISTRIL, JANAKL, "
        "KDSTAPEGL, KDPANGKATL, MASKERL, PRSNGAPOKL, KDESELONL, GAPOKL, TJESELONL) VALUES (?r, ?m, 4, ?k, ?nip, "
        "0, 0, ?stapeg, ?pangkat, 0, 0, '00', 0, 0)");
    // Both ends of the period count as whole months: 15 January to 10 March runs for 1 January, 1
    // February and 1 March.
    for (QDate month(in.first.year(), in.first.month(), 1); month <= in.last; month = month.addMonths(1)) {
        // A fresh copy each time, so no amount of one month carries over into the next.
        EngineVars v = m;
        hitung(c, v, facts, in.kind, month, tariffs, tax);
        ++out.months;
        // Only gapok and tjeselon come from the calculation; the status is the master's, sent as
        // NULL when absent, and the rest are the typed facts. This must therefore follow hitung.
        const db::Params p = {{"r", in.rencana},       {"m", month},
                              {"k", stored},           {"nip", nip},
                              {"jistri", facts.jistri}, {"janak", facts.janak},
                              {"stapeg", m.MKDSTAPEG ? QVariant(*m.MKDSTAPEG) : QVariant()},
                              {"pangkat", facts.kdpangkat.trimmed()}, {"masker", facts.masker},
                              {"prsn", QString::fromStdString(facts.prsngapok.toString())},  {"eselon", facts.kdeselon},
                              {"gapok", qint64(v.MGAPOK)}, {"tjeselon", qint64(v.MTJESELON)}};
        if (lamaPass) {
            if (!exec(insertL, p)) return out;
            lama.push_back(stagedRow(v, false));
        } else {
            if (dueOnly) {
                // Runs before the upsert, which then adds the B columns to this row; the other way
                // round, the plain INSERT would meet a row already there.
                if (!exec(insertZeroL, p)) return out;
                // A zero received row, so the kind-4 posting pays the due month.
                lama.push_back(stagedRow(v, true));
            }
            if (!exec(upsertB, p)) return out;
            baru.push_back(stagedRow(v, false));
        }
        out.last = v;
    }
    // In an ordinary pass one of the two lists is empty; for kinds 6 to 8 both hold one row per
    // month.
    for (const auto& [t, rs] : {std::pair{Staging::Lama, &lama}, std::pair{Staging::Baru, &baru}}) {
        const db::BatchResult b = insertStaged(c, t, *rs);
        if (!b.ok) {
            out.error = failed(b.error);
            return out;
        }
    }
    if (!tx.commit()) {
        out.error = failed(tx.error());
        return out;
    }
    // Read from the tables and not from this pass's rows, so that the side stored by an earlier
    // pass is included in the difference.
    out.rapel = storedRapel(c, nip, in.rencana);
    return out;
}

}  // namespace vendaro::backpay
