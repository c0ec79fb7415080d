/*
 * Computes one payroll line in a fixed order, each step reading earlier results: base salary,
 * family and other allowances, contributions, tax, deductions, then rounding. The tax and the
 * general allowance come from functions the caller passes in; an empty one counts as 0. Nothing is
 * read from or written to the database here.
 */
#include "payroll/older/olderpay.h"

namespace vendaro::payroll::older {

namespace {
bool is(const std::optional<int>& code, int value) { return code && *code == value; }
}  // namespace

OlderAmounts computeOlderPay(const StoredPay& m, const OlderParams& p, const std::function<int64_t()>& generalAllowance,
                             const MonthlyTax& tax) {
    OlderAmounts a;
    const Decimal percent = m.PRSNGAPOK.value_or(Decimal());
    a.GAPOK = (Decimal::fromInt(m.GAPOK) * percent / 100).truncated();

    // Every child counts, for the allowance and for the souls.
    int souls = 1 + m.JISTRI + m.JANAK;
    // Variant 2 takes one soul off, never below one: a spouse and two children give 4, then 3.
    if (is(m.KDHITUNG, 2)) souls = std::max(1, souls - 1);

    // Variant 5 leaves both family allowances at 0, but the family still counts as souls for rice.
    if (!is(m.KDHITUNG, 5)) {
        a.TJISTRI = (Decimal::fromInt(a.GAPOK) * p.PTISTRI * m.JISTRI).truncated();
        a.TJANAK = (Decimal::fromInt(a.GAPOK) * p.PTANAK * m.JANAK).truncated();
    }

    // The top-up lifts the base salary alone, whatever the status or variant.
    a.TJTPP = a.GAPOK < kTopUpTarget ? kTopUpTarget - a.GAPOK : 0;

    a.TJESELON = m.TJESELON;
    a.TJFUNGSI = m.TJFUNGSI;
    a.TJSTRUK = m.TJSTRUK;
    a.TJGURU = m.TJGURU;
    a.TJLANGKA = m.TJLANGKA;
    a.TJTKD = m.TJTKD;
    a.TJTERPENCIL = m.TJTERPENCIL;
    a.TJKHUSUS = m.TJKHUSUS;
    // Tests the stored amounts, before variant 6 clears the copies below, so clearing them does
    // not bring in the general allowance.
    if (m.TJESELON + m.TJFUNGSI == 0 && generalAllowance) a.TJUMUM = generalAllowance();
    if (is(m.KDHITUNG, 6)) a.TJESELON = a.TJFUNGSI = 0;

    if (!is(m.KDHITUNG, 3)) {
        if (is(m.KDBERAS, 1)) {
            a.TJBERAS = (p.PTBULOG * souls).truncated();
            // Deducting the same amount cancels this rice allowance in the net pay, though it
            // stays in the taxable gross.
            a.PBULOG = a.TJBERAS;
        } else {
            a.TJBERAS = (p.PTBERAS * souls).truncated();
        }
    }

    const int64_t thp = a.GAPOK + a.TJISTRI + a.TJANAK;
    a.TJASKES = (Decimal::fromInt(thp) * p.PPASKES).rounded();
    a.PASKES = a.TJASKES;
    // Status 27 contributes at the health insurance rate instead of the PIWP rate.
    const Decimal contributionRate = is(m.KDSTAPEG, 27) ? p.PPASKES : p.PIWP;
    a.PIWP = (Decimal::fromInt(thp) * contributionRate).rounded();

    const int64_t taxGross = thp + a.TJBERAS + a.TJUMUM + a.TJESELON + a.TJFUNGSI + a.TJKHUSUS + a.TJTKD +
                             a.TJTERPENCIL + a.TJGURU + a.TJASKES + a.TJTPP + a.TJSTRUK;
    const int64_t monthlyTax = tax ? tax(thp, taxGross, m.JISTRI, m.JANAK) : 0;
    // The allowance repays the tax without the surcharge: tax 50,000 at factor 1.2 adds 50,000 and
    // deducts 60,000.
    a.TJPAJAK = monthlyTax;
    // The surcharge of an employee without tax number is cut to whole rupiah,
    // as every column of the line holds whole rupiah.
    a.PPAJAK = m.NPWP.trimmed().isEmpty() ? (Decimal::fromInt(monthlyTax) * p.MPPHNONNPWP).truncated() : monthlyTax;

    a.PTAPERUM = m.TAPERUM;
    a.PHUTANG = 0;
    a.POTONGAN = a.PIWP + a.PPAJAK + a.PASKES + a.PBULOG + a.PTAPERUM;

    const int64_t gross = taxGross + a.TJPAJAK;
    // Rounds the net pay up to a full hundred: gross 1,234,567 less 34,500 is 1,200,067, so r is
    // 67, TBULAT 33 and BERSIH 1,200,100.
    const int64_t r = floorMod(gross - a.POTONGAN, 100);
    a.TBULAT = r > 0 ? 100 - r : 0;
    a.KOTOR = gross + a.TBULAT;
    a.BERSIH = a.KOTOR - a.POTONGAN;
    return a;
}

}  // namespace vendaro::payroll::older
