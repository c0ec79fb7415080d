#pragma once
// The pay of the older formation screen formcreategaji: computed from the
// amounts stored in the employee master rather than from the tariff tables,
// with rules of its own (the whole base salary gets the top-up to 1,000,000,
// every child counts, health insurance and contribution are rounded, the
// health insurance is part of the taxable gross).
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/common/decimal.h"

namespace vendaro::payroll::older {

// The master's columns the computation reads.
struct StoredPay {
    int64_t GAPOK = 0;  // stored base salary before the percentage
    std::optional<Decimal> PRSNGAPOK;
    int JISTRI = 0, JANAK = 0;
    std::optional<int> KDSTAPEG, KDHITUNG, KDBERAS;
    int64_t TJESELON = 0, TJFUNGSI = 0, TJSTRUK = 0, TJGURU = 0, TJLANGKA = 0, TJTKD = 0, TJTERPENCIL = 0,
            TJKHUSUS = 0;
    int64_t TAPERUM = 0;  // housing savings, deducted as PTAPERUM
    QString NPWP;
};

// The parameter row in force on the salary date, under the screen's names
// (P + column; the surcharge factor also as MPPHNONNPWP).
struct OlderParams {
    Decimal PTISTRI, PTANAK, PTBERAS, PTBULOG, PIWP, PPASKES, MPPHNONNPWP;
};

// The amounts of one line.
struct OlderAmounts {
    int64_t GAPOK = 0, TJISTRI = 0, TJANAK = 0, TJTPP = 0, TJESELON = 0, TJFUNGSI = 0, TJSTRUK = 0, TJGURU = 0,
            TJLANGKA = 0, TJTKD = 0, TJTERPENCIL = 0, TJKHUSUS = 0, TJBERAS = 0, TJPAJAK = 0, TJASKES = 0, TJUMUM = 0,
            TBULAT = 0, KOTOR = 0;
    int64_t PIWP = 0, PASKES = 0, PPAJAK = 0, PBULOG = 0, PTAPERUM = 0, PHUTANG = 0, POTONGAN = 0, BERSIH = 0;
};

// The monthly income tax asked with four values (base plus family, taxable
// gross, spouses, children): never counted as female.
using MonthlyTax = std::function<int64_t(int64_t thp, int64_t subkotor, int istri, int anak)>;

// The TPP top-up reaches this amount of base salary.
inline constexpr int64_t kTopUpTarget = 1000000;

// generalAllowance: TJUMUM of the UMUM_TBL row of the grade group with the
// latest date of that group, whatever the date (asked only when needed).
OlderAmounts computeOlderPay(const StoredPay& m, const OlderParams& p, const std::function<int64_t()>& generalAllowance,
                             const MonthlyTax& tax);

}  // namespace vendaro::payroll::older
