#pragma once
// Shared pieces of the payroll tests: the seed row and standard employee, and
// the checks every payroll line meets.
#include <gtest/gtest.h>

#include "payseed.h"

namespace paytest {

// The sums every computed payroll line satisfies.
inline void expectLineInvariants(const EngineVars& v) {
    const int64_t allowances = v.MGAPOK + v.MTJISTRI + v.MTJANAK + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM + v.MTJGURU +
                               v.MTJTKD + v.MTJTERPENCIL + v.MTJKHUSUS + v.MTJBERAS + v.MTJTPP + v.MTJPAJAK +
                               v.MTJASKES;
    const int64_t deductions = v.MPIRDHATA + v.MPKOPERASI + v.MPKORPRI + v.MPIWP + v.MPHUTANG + v.MPTAPERUM +
                               v.MPPAJAK + v.MPASKES + v.MPBULOG + v.MPSEWA;
    EXPECT_EQ(v.MKOTOR, allowances + v.MTBULAT);
    EXPECT_EQ(v.MPOTONGAN, deductions);
    EXPECT_EQ(v.MBERSIH, v.MKOTOR - v.MPOTONGAN);
    EXPECT_EQ(floorMod(v.MBERSIH, 100), 0);
    EXPECT_GE(v.MTBULAT, 0);
    EXPECT_LE(v.MTBULAT, 99);
}

}  // namespace paytest
