/*
 * Checks, computes and stores the death benefit. computeBenefit runs the checks in order, reads
 * the master facts and hands them with the tariffs to hitunguangduka, which does the arithmetic;
 * storeBenefit writes the result as the row that storedBenefit and deleteBenefit find again by NIP
 * and planned date. The amounts travel as a DeathBenefit, and a list of column names with a
 * matching list of members ties its fields to the table. A failed check comes back as message
 * text, and an empty text means success.
 */
#include "backpay/uangduka/uangduka.h"

#include "backpay/susulan/owedmonths.h"
#include "payroll/dbtariffs.h"
#include "platform/common/idnumber.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

using payroll::Tariff;

namespace {

// A missing code equals no value, so it switches on none of the special cases below, and without
// kdhitung there is no TJTPP either.
bool is(const std::optional<int>& code, int value) { return code && *code == value; }
QString codeText(const std::optional<int>& code) { return code ? QString::number(*code) : QString(); }

// Same order as the pointers in member: index i must mean the same amount in both lists. The loops
// in storeBenefit and storedBenefit run to 17, so a new column changes both lists and both bounds.
const char* const kAmountColumns[] = {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI",
                                      "TJKHUSUS", "TJGURU", "TJTKD", "TJTERPENCIL", "TJUMUM", "TJBERAS",
                                      "TJPAJAK", "TJASKES", "TBULAT", "KOTOR", "BERSIH"};

// Points into b at amount i, which must be 0 to 16, as there is no range check.
int64_t* member(DeathBenefit& b, int i) {
    int64_t* m[] = {&b.GAPOK, &b.TJISTRI, &b.TJANAK, &b.TJTPP, &b.TJESELON, &b.TJFUNGSI,
                    &b.TJKHUSUS, &b.TJGURU, &b.TJTKD, &b.TJTERPENCIL, &b.TJUMUM, &b.TJBERAS,
                    &b.TJPAJAK, &b.TJASKES, &b.TBULAT, &b.KOTOR, &b.BERSIH};
    return m[i];
}

}  // namespace

// Derives the single amounts first, then applies the factor, then rounds the total. The order of
// the kdhitung cases matters, because some of them zero an amount after another choice was based
// on it. TJPAJAK and TJASKES are not set here and stay 0.
DeathBenefit hitunguangduka(const DeathFacts& f, payroll::TariffSource& t, const QDate& d, int factor) {
    const payroll::ParamRow p = t.parameterRow(d);
    // The percentage is applied and the fraction cut before anything is derived from the salary:
    // 3,000,000 at 80 percent gives 2,400,000.
    const int64_t gapok = (Decimal::fromInt(f.gapok) * f.prsngapok / int64_t{100}).truncated();
    int jiwa = 1 + f.jistri + f.janak;
    // kdhitung 2 counts one person fewer for the rice amount, but at least 1: with jistri 1 and
    // janak 2, jiwa goes from 4 to 3.
    if (is(f.kdhitung, 2)) jiwa = std::max(1, jiwa - 1);
    Decimal tjistri = Decimal::fromInt(gapok) * p.TISTRI * int64_t{f.jistri};
    Decimal tjanak = Decimal::fromInt(gapok) * p.TANAK * int64_t{f.janak};
    // jiwa is already set, so kdhitung 5 drops the family amounts but still counts those persons
    // for rice.
    if (is(f.kdhitung, 5)) tjistri = tjanak = Decimal();
    Decimal tjtpp;
    const Decimal family = Decimal::fromInt(gapok) + tjistri + tjanak;
    // Tops base and family amounts up to 1,000,000: a base of 800,000 without family gives
    // 200,000, and a sum of exactly 1,000,000 gives nothing.
    if (gapok > 0 && family < Decimal::fromInt(1000000) && !is(f.kdstapeg, 3) && is(f.kdhitung, 1))
        tjtpp = Decimal::fromInt(1000000) - family;

    int64_t eselon = t.amount(Tariff::Eselon, f.kdeselon, d);
    // The tariff amount decides, not the code: an eselon code whose tariff is 0 falls through to
    // kdfungsi, and if that gives 0 too, to the tariff for the first character of kdpangkat.
    int64_t fungsi = eselon == 0 ? t.amount(Tariff::Jabatan, f.kdfungsi, d) : 0;
    int64_t umum = 0;
    if (eselon == 0 && fungsi == 0)
        umum = t.amount(Tariff::Umum, f.kdpangkat.isEmpty() ? QString() : f.kdpangkat.left(1), d);
    // Comes after umum is chosen, so an employee who loses an eselon or fungsi amount here does
    // not get umum in its place.
    if (is(f.kdhitung, 6)) eselon = fungsi = 0;
    const int64_t guru = t.amount(Tariff::Guru, f.kdguru, d);
    int64_t tkd = t.amount(Tariff::Tkd, codeText(f.kdtkd), d);
    const int64_t terpencil = t.amount(Tariff::Terpencil, f.kdterpencil, d);
    int64_t khusus = t.amount(Tariff::JabatanKhusus, f.kdtjkhusus, d);
    int64_t beras = jiwa * (is(f.kdberas, 1) ? p.TBULOG : p.TBERAS);
    if (is(f.kdhitung, 3) || is(f.kdhitung, 4)) beras = 0;
    if (is(f.kdhitung, 4)) {
        tjistri = tjanak = Decimal();
        umum = khusus = tkd = 0;
    }

    const int64_t F = factor;
    DeathBenefit b;
    // The factor is applied before the fraction is cut: 100,000.50 times 3 is stored as 300,001,
    // not 300,000.
    const Decimal istriF = tjistri * F, anakF = tjanak * F;
    b.GAPOK = gapok * F;
    b.TJISTRI = istriF.truncated();
    b.TJANAK = anakF.truncated();
    b.TJTPP = tjtpp.truncated();
    b.TJESELON = eselon * F;
    b.TJFUNGSI = fungsi * F;
    b.TJUMUM = umum * F;
    b.TJTERPENCIL = terpencil * F;
    b.TJKHUSUS = khusus * F;
    b.TJTKD = tkd * F;
    b.TJBERAS = beras * F;
    b.TJGURU = guru;
    const Decimal gross = Decimal::fromInt(b.GAPOK) + istriF + anakF + Decimal::fromInt(b.TJESELON + b.TJFUNGSI +
                          b.TJUMUM + b.TJGURU + b.TJTKD + b.TJTERPENCIL + b.TJKHUSUS + b.TJBERAS) + tjtpp;
    const int64_t g = gross.truncated();
    const int64_t rem = g % 100;
    // Rounds up to a full hundred: 12,345,678 leaves 78, so TBULAT is 22 and KOTOR 12,345,700. An
    // exact hundred adds nothing.
    b.TBULAT = rem > 0 ? 100 - rem : 0;
    b.KOTOR = g + b.TBULAT;
    b.BERSIH = b.KOTOR;
    return b;
}

std::optional<DeathFacts> deathFacts(db::Connection& c, const QString& nip) {
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT GAPOK, PRSNGAPOK, JISTRI, JANAK, KDHITUNG, KDSTAPEG, KDBERAS, KDTKD, KDPANGKAT, "
                       "KDESELON, KDFUNGSI, KDGURU, KDTERPENCIL, KDTJKHUSUS FROM MSTPEGAWAI WHERE NIP = ?nip"),
        {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return std::nullopt;
    // A blank code counts as missing, just like NULL, so it is not read as a number.
    auto opt = [&](const char* col) -> std::optional<int> {
        if (rs.isNull(0, col) || rs.text(0, col).trimmed().isEmpty()) return std::nullopt;
        return int(rs.integer(0, col));
    };
    DeathFacts f;
    f.gapok = rs.money(0, "GAPOK");
    f.prsngapok = rs.rate(0, "PRSNGAPOK");
    f.jistri = int(rs.integer(0, "JISTRI"));
    f.janak = int(rs.integer(0, "JANAK"));
    f.kdhitung = opt("KDHITUNG");
    f.kdstapeg = opt("KDSTAPEG");
    if (!f.kdstapeg) f.kdstapeg = 27;
    f.kdberas = opt("KDBERAS");
    f.kdtkd = opt("KDTKD");
    f.kdpangkat = rs.text(0, "KDPANGKAT").trimmed();
    f.kdeselon = rs.text(0, "KDESELON");
    f.kdfungsi = rs.text(0, "KDFUNGSI");
    f.kdguru = rs.text(0, "KDGURU");
    f.kdterpencil = rs.text(0, "KDTERPENCIL");
    f.kdtjkhusus = rs.text(0, "KDTJKHUSUS");
    return f;
}

// Returns at the first failed check and keeps what was read up to then, so the screen can show
// facts together with a refusal.
DeathLookup lookupDeceased(db::Connection& c, const QString& nip) {
    DeathLookup l;
    const db::ResultSet rs =
        c.query(QStringLiteral("SELECT NAMA, TGLLHR, KDSTAPEG, GAPOK, PRSNGAPOK FROM MSTPEGAWAI WHERE NIP = ?nip"),
                {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) {
        l.refusal = QStringLiteral("NIP TIDAK ADA DALAM DATABASE ");
        return l;
    }
    l.found = true;
    l.nama = rs.text(0, "NAMA");
    l.tgllhr = rs.date(0, "TGLLHR");
    if (!rs.isNull(0, "KDSTAPEG")) l.kdstapeg = int(rs.integer(0, "KDSTAPEG"));
    l.gapok = rs.money(0, "GAPOK");
    if (!rs.isNull(0, "PRSNGAPOK")) l.prsngapok = idnum::decimalText(rs.rate(0, "PRSNGAPOK"), 2);
    if (!is(l.kdstapeg, 27)) {
        l.refusal = QStringLiteral("KODE STATUS PEGAWAI HARUS 27 (PEG MENINGGAL)");
        l.refusalSecondLine = QStringLiteral("LAKUKAN PERUBAHAN PADA MENU PEMELIHARAAN DATA KEPEGAWAIAN");
        return l;
    }
    const db::ResultSet w =
        c.query(QStringLiteral("SELECT TGLWAFAT FROM TWAFAT WHERE NIP = ?nip AND KDHUBKEL = '00' LIMIT 1"),
                {{"nip", nip.trimmed()}});
    if (w.isEmpty()) {
        l.refusal = QStringLiteral("DATA WAFAT BELUM DI REKAM DI PEMELIHARAAN DATA KEPEGAWAIAN");
        return l;
    }
    l.tglwafat = w.date(0, "TGLWAFAT");
    return l;
}

QString refusalText(const DeathLookup& l) {
    return l.refusalSecondLine.isEmpty() ? l.refusal : l.refusal + QLatin1Char('\n') + l.refusalSecondLine;
}

BenefitOutcome computeBenefit(AppState& state, const BenefitRequest& req) {
    BenefitOutcome out;
    const QString nip = req.nip.trimmed();
    if (nip.isEmpty()) {
        out.refusal = QStringLiteral("NIP HARUS DI ISI !!!");
        return out;
    }
    if (!req.rencana.isValid()) {
        out.refusal = QStringLiteral("TANGGAL RENCANA HARUS DIISI !!!");
        return out;
    }
    db::Connection& c = state.conn();
    const DeathLookup l = lookupDeceased(c, nip);
    if (!l.refusal.isEmpty()) {
        out.refusal = refusalText(l);
        return out;
    }
    if (!mayHandleEmployee(c, state.muser, nip)) {
        out.refusal = QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI");
        return out;
    }
    // Only a benefit under another planned date blocks the request, and the earliest such date is
    // named. One under the same date passes, so it can be computed again and replaced by
    // storeBenefit.
    const db::ResultSet other =
        c.query(QStringLiteral("SELECT TGLBAYAR FROM FGAJI_UANGDUKA WHERE NIP = ?nip AND TGLBAYAR <> ?r "
                               "ORDER BY TGLBAYAR"),
                {{"nip", nip}, {"r", req.rencana}});
    if (!other.isEmpty()) {
        out.refusal = QStringLiteral("UANG DUKA PEGAWAI INI SUDAH DIREKAM PADA TANGGAL RENCANA BAYAR %1")
                          .arg(other.date(0, "TGLBAYAR").toString(QStringLiteral("dd-MM-yyyy")));
        return out;
    }
    const std::optional<DeathFacts> f = deathFacts(c, nip);
    payroll::DbTariffs tariffs(c);
    // f is used without a test because lookupDeceased has already found this master row. Any
    // factor other than 6 counts as 3.
    out.benefit = hitunguangduka(*f, tariffs, req.rencana, req.factor == 6 ? 6 : 3);
    return out;
}

QString storeBenefit(db::Connection& c, const BenefitRequest& req, const DeathBenefit& b) {
    // Delete and insert share one transaction, and commit is reached only when both succeeded, so
    // the old benefit is not given up for a failed insert.
    db::Transaction tx(c);
    if (!tx.ok()) return QStringLiteral("DATA GAGAL DISIMPAN : ") + tx.error();
    const db::Params key = {{"nip", req.nip.trimmed()}, {"r", req.rencana}};
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM FGAJI_UANGDUKA WHERE NIP = ?nip AND TGLBAYAR = ?r"), key);
    if (!r.ok) return QStringLiteral("DATA GAGAL DISIMPAN : ") + r.error;
    QStringList cols = {"TGLGAJI", "KDJNSTRANS", "NIP", "TGLWAFAT", "TGLBAYAR", "TJSTRUK", "TJLANGKA"};
    // The planned date is written twice, as TGLGAJI and as TGLBAYAR; the delete and the later
    // reads go by TGLBAYAR.
    db::Params p = {{"TGLGAJI", req.rencana}, {"KDJNSTRANS", 6}, {"NIP", req.nip.trimmed()},
                    {"TGLWAFAT", req.tglwafat.isValid() ? QVariant(req.tglwafat) : QVariant()},
                    {"TGLBAYAR", req.rencana}, {"TJSTRUK", 0}, {"TJLANGKA", 0}};
    // member needs an object it may change, so the const benefit is copied; the copy is only read.
    DeathBenefit copy = b;
    for (int i = 0; i < 17; ++i) {
        cols << QLatin1String(kAmountColumns[i]);
        p.push_back({QLatin1String(kAmountColumns[i]), qint64(*member(copy, i))});
    }
    QStringList marks;
    // Each placeholder is the column name after a question mark, such as ?GAPOK, and must equal
    // the parameter name in p.
    for (const QString& col : cols) marks << QLatin1Char('?') + col;
    r = c.exec(QStringLiteral("INSERT INTO FGAJI_UANGDUKA (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), p);
    if (!r.ok) return QStringLiteral("DATA GAGAL DISIMPAN : ") + r.error;
    if (!tx.commit()) return QStringLiteral("DATA GAGAL DISIMPAN : ") + tx.error();
    return QString();
}

int deleteBenefit(db::Connection& c, const QString& nip, const QDate& rencana) {
    const db::ExecResult r = c.exec(QStringLiteral("DELETE FROM FGAJI_UANGDUKA WHERE NIP = ?nip AND TGLBAYAR = ?r"),
                                    {{"nip", nip.trimmed()}, {"r", rencana}});
    return r.ok ? int(r.rowsAffected) : -1;
}

DeathBenefit storedBenefit(db::Connection& c, const QString& nip, const QDate& rencana) {
    QStringList sums;
    for (const char* col : kAmountColumns) sums << QStringLiteral("SUM(%1) AS %1").arg(QLatin1String(col));
    // Sums without GROUP BY return one row even when no benefit matches, so that case runs through
    // the loop below and not through the isEmpty return.
    const db::ResultSet rs =
        c.query(QStringLiteral("SELECT %1 FROM FGAJI_UANGDUKA WHERE NIP = ?nip AND TGLBAYAR = ?r").arg(sums.join(',')),
                {{"nip", nip.trimmed()}, {"r", rencana}});
    DeathBenefit b;
    if (rs.isEmpty()) return b;
    for (int i = 0; i < 17; ++i) *member(b, i) = rs.money(0, QLatin1String(kAmountColumns[i]));
    return b;
}

}  // namespace vendaro::backpay
