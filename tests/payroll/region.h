#pragma once
// A generated region: tariff rows of every table, debt instalments, and
// employees whose codes run through every variant the pay computation knows,
// including codes without tariff rows, null codes and codes in other letter case.
#include <vector>

#include "payseed.h"
#include "platform/db/connection.h"

namespace paytest {

struct Region {
    struct Scale {
        QString pangkat;
        int masker;
        int kelompok;
        std::optional<int64_t> nilai;
        QDate tmt;  // null: the zero date
    };
    struct Amount {
        Tariff tariff;
        QString code;
        std::optional<int64_t> value;
        QDate date;  // null: the zero date
    };
    struct Instalment {
        QString nip;
        int kdhutang;
        int norut;
        QDate tgl;
        int64_t amount;
    };
    std::vector<ParamRow> params;
    std::vector<Scale> scales;
    std::vector<Amount> amounts;
    std::vector<Instalment> instalments;
    // The employees' master values as the engine reads them (MTGLGAJI not set).
    std::vector<EngineVars> employees;
};

Region generateRegion(int employees, unsigned seed);

// The region's rows held in memory directly, for the instalments of the given months.
void addTo(MemoryTariffs& t, const Region& r);

// Writes the region's tariff rows and instalments into the base tables (the
// parameter rows replace rows of the same date).
bool insertRegion(vendaro::db::Connection& c, const Region& r, QString* error);

}  // namespace paytest
