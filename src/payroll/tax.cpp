/*
 * Computes income tax from one parameter row in whole rupiah and exact decimals. The monthly,
 * 13th-salary and annual routines share one path: fetch the newest row, copy its working values
 * into the engine, find the allowance, reduce gross to annual net, then apply the brackets to the
 * rounded taxable income. They differ in where they multiply or divide by twelve and where they
 * truncate, which changes the result. Each also leaves its tax in MPPAJAK. Without a parameter row
 * the rates are 0, and so is the tax.
 */
#include "payroll/tax.h"

#include <algorithm>

#include "core/appstate.h"

namespace vendaro::payroll {

ParamRow HeldTaxParams::newest() {
    auto it = state_.cursors.find(kHeldTaxRow);
    // An empty held result counts as none, so the table is asked again.
    if (it == state_.cursors.end() || it->second.isEmpty()) {
        if (!state_.connected()) return {};
        db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT * FROM TPARAM_TBL ORDER BY TMTBERLAKU DESC LIMIT 1"));
        if (rs.isEmpty()) return {};
        // Replaces an empty result under the same name. A query that found nothing is not stored,
        // so a later call tries again.
        it = state_.cursors.insert_or_assign(kHeldTaxRow, std::move(rs)).first;
    }
    return paramRowFrom(it->second, 0);
}

TaxFreeAllowance taxFreeAllowance(const ParamRow& p, int istri, int anak, std::optional<int> jenkel) {
    // At most three children count: istri 1 and anak 5 give 1 + 1 + 3 = 5 souls.
    const int children = std::min(anak, 3);
    int souls = 1 + istri + children;
    // With PTKPWANITA set, jenkel 2 counts as one soul whatever the family; an absent jenkel skips
    // the rule.
    if (p.PTKPWANITA != 0 && jenkel && *jenkel == 2 && istri + children > 0) souls = 1;
    souls = std::clamp(souls, 1, 5);
    return {souls, p.ptkp(souls)};
}

int64_t taxableIncome(const Decimal& annualNet, int64_t ptkp) {
    const Decimal above = annualNet - Decimal::fromInt(ptkp);
    // Leaves early at or below the allowance, so the rounding below sees only positive amounts.
    // For example, 31,234,567.8 less 30,000,000 is 1,234,567.8, then 1,234,567, and finally
    // 1,234,000.
    if (above <= Decimal()) return 0;
    const int64_t whole = above.floor();
    return whole - floorMod(whole, 1000);
}

// PKP1 to PKP3 are the widths of the brackets, not their upper limits. With widths 50, 200 and
// 250, an income of 300 is taxed as 50 at r1, 200 at r2 and the remaining 50 at r3. The fourth
// rate takes whatever lies above the three widths; PKP4 is not read.
Decimal bracketTax(const ParamRow& p, int64_t pkp) {
    const int64_t w1 = p.PKP1, w2 = p.PKP2, w3 = p.PKP3;
    const Decimal r1 = p.PHP1, r2 = p.PHP2, r3 = p.PHP3, r4 = p.PHP4;
    if (pkp <= w1) return r1 * pkp;
    if (pkp <= w1 + w2) return r1 * w1 + r2 * (pkp - w1);
    if (pkp <= w1 + w2 + w3) return r1 * w1 + r2 * w2 + r3 * (pkp - w1 - w2);
    return r1 * w1 + r2 * w2 + r3 * w3 + r4 * (pkp - w1 - w2 - w3);
}

namespace {

// Occupational cost: the rate of the gross, at most the cap; not truncated.
Decimal occupationalCost(const ParamRow& p, int64_t gross, int64_t cap) {
    return std::min(p.BIAYAJAB * gross, Decimal::fromInt(cap));
}

// Truncated per month; the annual formulas multiply the truncated value by twelve, so the order of
// the two steps matters.
int64_t pensionCost(const ParamRow& p, int64_t thp) { return mulTrunc(thp, p.BIAYAPENSIUN); }

}  // namespace

int64_t hitpajak(EngineVars& v, TaxParamSource& params, int64_t thp, int64_t subkotor, int istri, int anak,
                 std::optional<int> jenkel) {
    const ParamRow p = params.newest();
    copyTaxWorkingValues(v, p);
    const TaxFreeAllowance tfa = taxFreeAllowance(p, istri, anak, jenkel);
    const Decimal net = (Decimal::fromInt(subkotor) - occupationalCost(p, subkotor, p.BIAYAJABMAX) -
                         Decimal::fromInt(pensionCost(p, thp))) *
                        int64_t{12};
    // Cleared before the early return, so an employee below the allowance does not keep the
    // previous one's tax.
    v.MPPAJAK = 0;
    if (net <= Decimal::fromInt(tfa.ptkp)) return 0;
    // The annual tax is divided first and truncated afterwards, so 1,000,000 a year becomes 83,333
    // a month.
    v.MPPAJAK = (bracketTax(p, taxableIncome(net, tfa.ptkp)) / int64_t{12}).truncated();
    return v.MPPAJAK;
}

Decimal hitpajak13(EngineVars& v, TaxParamSource& params, int64_t kotorinduk, int64_t thp, int64_t subkotor,
                   int istri, int anak, std::optional<int> jenkel) {
    const ParamRow p = params.newest();
    copyTaxWorkingValues(v, p);
    const TaxFreeAllowance tfa = taxFreeAllowance(p, istri, anak, jenkel);
    const Decimal ptkp = Decimal::fromInt(tfa.ptkp);
    const int64_t pension = pensionCost(p, thp);

    // Twelve regular months.
    const Decimal regularNet = (Decimal::fromInt(kotorinduk) - occupationalCost(p, kotorinduk, p.BIAYAJABMAX) -
                                Decimal::fromInt(pension)) *
                               int64_t{12};
    int64_t regularAnnualTax = 0;
    // Twelve times the truncated monthly tax, matching what hitpajak yields over a year: 1,000,000
    // counts as 12 * 83,333 = 999,996.
    if (regularNet > ptkp)
        regularAnnualTax = 12 * (bracketTax(p, taxableIncome(regularNet, tfa.ptkp)) / int64_t{12}).truncated();

    // Twelve regular months and the 13th salary, already annual.
    const int64_t annualGross = subkotor + 12 * kotorinduk;
    // The 13th salary raises the gross but not the pension cost, which stays at twelve months, as
    // does the cap on occupational cost.
    const Decimal net = Decimal::fromInt(annualGross) - occupationalCost(p, annualGross, 12 * p.BIAYAJABMAX) -
                        Decimal::fromInt(12 * pension);
    Decimal result;
    if (net > ptkp) {
        const int64_t annualTax = bracketTax(p, taxableIncome(net, tfa.ptkp)).truncated();
        result = Decimal::fromInt(annualTax - regularAnnualTax);
        // A difference of 100 becomes 8.33 and so on in the result, while MPPAJAK receives 8.
        if (regularAnnualTax == 0) result = result / int64_t{12};
    }
    v.MPPAJAK = result.truncated();
    return result;
}

int64_t annualTax(EngineVars& v, TaxParamSource& params, int64_t thp, int64_t annualGross, int istri, int anak,
                  std::optional<int> jenkel) {
    const ParamRow p = params.newest();
    copyTaxWorkingValues(v, p);
    const TaxFreeAllowance tfa = taxFreeAllowance(p, istri, anak, jenkel);
    // The gross is already annual, so unlike in hitpajak the net is not multiplied by twelve, and
    // the cap is raised to a year instead.
    const Decimal net = Decimal::fromInt(annualGross) - occupationalCost(p, annualGross, 12 * p.BIAYAJABMAX) -
                        Decimal::fromInt(12 * pensionCost(p, thp));
    v.MPPAJAK = 0;
    if (net <= Decimal::fromInt(tfa.ptkp)) return 0;
    v.MPPAJAK = bracketTax(p, taxableIncome(net, tfa.ptkp)).truncated();
    return v.MPPAJAK;
}

}  // namespace vendaro::payroll
