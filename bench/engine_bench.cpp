// The monthly pay computation in memory: a generated region of employees,
// each computed for a run of salary months, with the tariff rows held in
// memory. Prints the time per computation.
//
//   engine_bench [employees=20000] [months=50]
#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "region.h"

using namespace paytest;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int months = argc > 2 ? std::atoi(argv[2]) : 50;

    const Region region = generateRegion(employees, 20100601);
    MemoryTariffs tariffs;
    addTo(tariffs, region);
    FixedTaxParams tax(tariffs.newestParameterRow());
    PayContext ctx{tariffs, tax};

    int64_t totalNet = 0, computed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int m = 0; m < months; ++m) {
        const QDate date = QDate(2010, 1, 1).addMonths(m);
        for (const EngineVars& employee : region.employees) {
            EngineVars v = employee;
            v.MTGLGAJI = date;
            gaji_induk(v, ctx);
            totalNet += v.MBERSIH;
            ++computed;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("employees=%d months=%d computations=%lld total_s=%.3f us_per_computation=%.3f per_second=%.0f net_sum=%lld\n",
                employees, months, static_cast<long long>(computed), seconds, seconds * 1e6 / static_cast<double>(computed),
                static_cast<double>(computed) / seconds, static_cast<long long>(totalNet));
    return 0;
}
