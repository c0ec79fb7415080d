#pragma once
// The dated tariff tables as the pay engine asks them. One interface, two
// sources with the same answers: DbTariffs asks the database per lookup,
// MemoryTariffs holds the rows of a run's tables.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/common/decimal.h"
#include "platform/db/resultset.h"

namespace vendaro {
struct EngineVars;
}

namespace vendaro::payroll {

// One TPARAM_TBL row. Every value is 0 when no row was found.
struct ParamRow {
    bool found = false;
    QDate TMTBERLAKU;
    Decimal TISTRI, TANAK, TPP, TLAIN;
    int64_t TBERAS = 0, TBULOG = 0;
    Decimal IWP, PASKES, BIAYAJAB;
    int64_t BIAYAJABMAX = 0;
    Decimal BIAYAPENSIUN;
    int64_t PTKP1 = 0, PTKP2 = 0, PTKP3 = 0, PTKP4 = 0, PTKP5 = 0;
    int64_t PKP1 = 0, PKP2 = 0, PKP3 = 0, PKP4 = 0;
    Decimal PHP1, PHP2, PHP3, PHP4;
    Decimal PPHNONNPWP;
    int64_t JIWAPTKP = 0;
    int64_t PTKPWANITA = 0;

    // The tax-free allowance of 1 to 5 souls.
    int64_t ptkp(int souls) const;
};

// The row r of a TPARAM_TBL result set; a column the table lacks counts 0.
ParamRow paramRowFrom(const db::ResultSet& rs, int r);
// Group C: the row in force on the salary date into VTMTBERLAKU .. VPPHNONNPWP.
void copyParamsToV(EngineVars& v, const ParamRow& p);
// The tax routines' working values MBIAYAJAB .. MPHP4 of group D.
void copyTaxWorkingValues(EngineVars& v, const ParamRow& p);

// The single-amount tariff tables.
enum class Tariff { Eselon, Jabatan, Umum, Guru, Tkd, Terpencil, JabatanKhusus, Taperum, Korpri, Koperasi, Irdhata };

enum class DateRule {
    InForce,  // latest effective date not after the salary date
    Newest,   // latest effective date, whatever it is
    Undated,  // no date: the first row found
};

struct TariffTable {
    Tariff id;
    const char* table;
    const char* key;
    const char* value;
    const char* date;  // nullptr for an undated table
    DateRule rule;
};
const std::array<TariffTable, 11>& tariffTables();
const TariffTable& tariffTable(Tariff t);

struct ScaleRow {
    int64_t nilai = 0;
    QDate tmt;
};

// Among rows of one key and one date the larger amount is taken; rows of
// GAPOK_TBL of group 1 and group 2 are read alike.
class TariffSource {
public:
    virtual ~TariffSource() = default;
    // TPARAM_TBL in force on the date (found = false without one).
    virtual ParamRow parameterRow(const QDate& salaryDate) = 0;
    // GAPOK_TBL for rank and exact years of service, in force on the date.
    virtual std::optional<ScaleRow> baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) = 0;
    // The amount of a tariff for a code by the table's date rule; 0 without a
    // row, for a null amount and for a null code.
    virtual int64_t amount(Tariff t, const QString& code, const QDate& salaryDate) = 0;
    // Sum of the JADWAL instalments of the employee dated in the salary month.
    virtual int64_t debtInstalments(const QString& nip, const QDate& salaryDate) = 0;
};

}  // namespace vendaro::payroll
