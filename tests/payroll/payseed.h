#pragma once
// The parameter row of 2010 as the seed data gives it, a standard employee and
// the tariffs that pay him.
#include "payroll/engine.h"
#include "payroll/memorytariffs.h"

namespace paytest {

using namespace vendaro;
using namespace vendaro::payroll;

inline Decimal dec(const char* text) { return *Decimal::parse(text); }

inline ParamRow seedRow(const QDate& tmt, int64_t beras) {
    ParamRow p;
    p.found = true;
    p.TMTBERLAKU = tmt;
    p.TISTRI = dec("0.1");
    p.TANAK = dec("0.02");
    p.TBERAS = beras;
    p.TBULOG = beras;
    p.IWP = dec("0.1");
    p.PASKES = dec("0.02");
    p.BIAYAJAB = dec("0.05");
    p.BIAYAJABMAX = 500000;
    p.BIAYAPENSIUN = dec("0.0475");
    p.PTKP1 = 15840000;
    p.PTKP2 = 17160000;
    p.PTKP3 = 18480000;
    p.PTKP4 = 19800000;
    p.PTKP5 = 21120000;
    p.PKP1 = 50000000;
    p.PKP2 = 200000000;
    p.PKP3 = 250000000;
    p.PKP4 = 500000000;
    p.PHP1 = dec("0.05");
    p.PHP2 = dec("0.15");
    p.PHP3 = dec("0.2");
    p.PHP4 = dec("0.3");
    p.PPHNONNPWP = dec("1");
    return p;
}
inline ParamRow seed2010() { return seedRow(QDate(2010, 1, 1), 56560); }

// Rank 3A with 10 years, base salary 2,500,000, one spouse, two children,
// general allowance of group 3, rice in money, housing savings, tax number.
inline EngineVars standardEmployee() {
    EngineVars v;
    cpublic(v);
    v.MTGLGAJI = QDate(2010, 6, 1);
    v.MNIP = QStringLiteral("196501011990031001");
    v.MKDPANGKAT = QStringLiteral("3A");
    v.MMASKER = 10;
    v.MPRSNGAPOK = Decimal::fromInt(100);
    v.MKDHITUNG = 1;
    v.MKDSTAPEG = 4;
    v.MJISTRI = 1;
    v.MJANAK = 2;
    v.MKDBERAS = 2;
    v.MNPWP = QStringLiteral("12.345.678.9-012.000");
    v.MKDJENKEL = 1;
    v.MJENKEL = 1;
    return v;
}

inline void addStandardTariffs(MemoryTariffs& t) {
    t.addParameterRow(seedRow(QDate(2009, 1, 1), 49500));
    t.addParameterRow(seed2010());
    t.addScale("3A", 10, 2500000, QDate(2008, 1, 1));
    t.addAmount(Tariff::Umum, "3", 185000, QDate(2008, 1, 1));
    t.addAmount(Tariff::Umum, "1", 175000, QDate(2008, 1, 1));
    t.addAmount(Tariff::Taperum, "3", 5000);
    t.addAmount(Tariff::Taperum, "1", 3000);
}

}  // namespace paytest
