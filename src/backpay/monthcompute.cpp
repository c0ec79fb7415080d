/*
 * Runs the monthly pay engine for one back-pay month with chosen values put in place of the tariff
 * tables. A wrapper around the real tariff source answers what is pinned and passes other
 * questions on. computeMonth prepares the variables, runs the engine with that wrapper and
 * corrects the result where a pin cannot reach it.
 */
#include "backpay/monthcompute.h"

#include "payroll/engine.h"

namespace vendaro::backpay {

using payroll::ParamRow;
using payroll::ScaleRow;
using payroll::Tariff;

ParamRow PinnedTariffs::parameterRow(const QDate& salaryDate) {
    ParamRow p = base_.parameterRow(salaryDate);
    if (pins_.riceTariff) p.TBERAS = p.TBULOG = *pins_.riceTariff;
    if (pins_.noBenefits) {
        // Comes after the rice pin, so noBenefits wins if both are set.
        p.TBERAS = p.TBULOG = 0;
        p.PASKES = Decimal();
        p.IWP = Decimal();
    }
    return p;
}

std::optional<ScaleRow> PinnedTariffs::baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) {
    // The fixed amount has priority over a scale date, and rank and years of service are then not
    // looked at.
    if (pins_.baseSalary) return ScaleRow{*pins_.baseSalary, pins_.baseSalaryTable};
    if (pins_.scaleDate) {
        // The row in force on the scale date is the exact one only when it
        // carries that date.
        if (!pins_.scaleDate->isValid()) return std::nullopt;
        auto row = base_.baseSalary(kdpangkat, masker, *pins_.scaleDate);
        // With a scale date of 1 January 2007 and a row in force since 1 January 2005, the dates
        // differ and the answer is no row.
        if (row && row->tmt == *pins_.scaleDate) return row;
        return std::nullopt;
    }
    return base_.baseSalary(kdpangkat, masker, salaryDate);
}

int64_t PinnedTariffs::amount(Tariff t, const QString& code, const QDate& salaryDate) {
    if (pins_.allowances) {
        const LineAllowances& a = *pins_.allowances;
        switch (t) {
            case Tariff::Eselon: return a.eselon;
            case Tariff::Jabatan: return a.fungsi;
            case Tariff::JabatanKhusus: return a.khusus;
            case Tariff::Tkd: return a.tkd;
            case Tariff::Terpencil: return a.terpencil;
            default: break;
        }
    }
    // Reached for the tariffs the allowance pin does not cover, since those have already returned
    // above.
    if (pins_.caseLine && (t == Tariff::Guru || t == Tariff::Korpri || t == Tariff::Koperasi || t == Tariff::Irdhata))
        return 0;
    if (pins_.noBenefits && t == Tariff::Taperum) return 0;
    return base_.amount(t, code, salaryDate);
}

int64_t PinnedTariffs::debtInstalments(const QString& nip, const QDate& salaryDate) {
    if (pins_.caseLine) return 0;
    return base_.debtInstalments(nip, salaryDate);
}

void computeMonth(EngineVars& v, payroll::TariffSource& tariffs, payroll::TaxParamSource& tax, const MonthPins& pins) {
    if (pins.caseLine) {
        v.MKDBERAS = 2;
        v.MPSEWA = 0;
    }
    // A pinned base salary is answered whatever the years of service.
    if (pins.baseSalary && !v.MMASKER) v.MMASKER = 0;
    PinnedTariffs pinned(tariffs, pins);
    payroll::PayContext ctx{pinned, tax, pins.caseLine ? payroll::Variant4::ArrearsLine : payroll::Variant4::Monthly};
    payroll::gaji_induk(v, ctx);
    // No IWP on kind 6, also where status 27 takes its own rate.
    if (pins.noBenefits && v.MPIWP != 0) {
        v.MPIWP = 0;
        // The totals were made with the old MPIWP, so they have to be made again.
        payroll::payTotals(v);
    }
}

int monthsBetween(const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid() || last < first) return 0;
    int n = 0;
    // 1 November to 1 January gives 3; the same day twice gives 1.
    for (QDate m = first; m <= last; m = m.addMonths(1)) ++n;
    return n;
}

}  // namespace vendaro::backpay
