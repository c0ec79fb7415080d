/*
 * Moves parameter rows from the database into ParamRow and on into the engine variables, and
 * describes the tariff tables. One column list drives both directions: its names select the result
 * columns and, with a prefix letter, the engine variables. paramRowFrom reads a row through that
 * list, while the two copy functions turn it once into lists of member pointers and reuse them for
 * each later row. The tariff descriptions are looked up by enum position.
 */
#include "payroll/tariffs.h"

#include <variant>
#include <vector>

#include "core/enginevars.h"

namespace vendaro::payroll {

int64_t ParamRow::ptkp(int souls) const {
    switch (souls) {
    case 1: return PTKP1;
    case 2: return PTKP2;
    case 3: return PTKP3;
    case 4: return PTKP4;
    case 5: return PTKP5;
    // Any other count yields 0, which would tax the whole income, so taxFreeAllowance clamps its
    // count to 1 to 5 before asking.
    default: return 0;
    }
}

namespace {

// The columns of TPARAM_TBL with their place in a ParamRow, in table order.
// tax: one of the working values that the tax routines copy (BIAYAJAB .. PHP4).
struct ParamColumn {
    const char* name;
    // The member's type also decides how the column is read: as a date, a rate or a whole amount.
    std::variant<QDate ParamRow::*, Decimal ParamRow::*, int64_t ParamRow::*> member;
    bool tax;
};

// Builds the column text and the member pointer from one word, so the two cannot drift apart.
#define PC(name, tax) ParamColumn{#name, &ParamRow::name, tax}
// The size must follow the list: a larger number would leave entries with a null name, a smaller
// one does not compile.
const std::array<ParamColumn, 28> kParamColumns = {{
    PC(TMTBERLAKU, false), PC(TISTRI, false), PC(TANAK, false), PC(TPP, false), PC(TLAIN, false),
    PC(TBERAS, false), PC(TBULOG, false), PC(IWP, false), PC(PASKES, false), PC(BIAYAJAB, true),
    PC(BIAYAJABMAX, true), PC(BIAYAPENSIUN, true), PC(PTKP1, true), PC(PTKP2, true), PC(PTKP3, true),
    PC(PTKP4, true), PC(PTKP5, true), PC(PKP1, true), PC(PKP2, true), PC(PKP3, true), PC(PKP4, true),
    PC(PHP1, true), PC(PHP2, true), PC(PHP3, true), PC(PHP4, true), PC(PPHNONNPWP, false),
    PC(JIWAPTKP, false), PC(PTKPWANITA, false),
}};
#undef PC

// A parameter column copied into the engine variable of a prefixed name.
template <class T>
struct Copy {
    T ParamRow::*from;
    T EngineVars::*to;
};
// Copy lists sorted by type, so that run needs neither name lookups nor type tests for each row.
struct Copies {
    std::vector<Copy<QDate>> dates;
    std::vector<Copy<Decimal>> rates;
    std::vector<Copy<int64_t>> amounts;

    void run(EngineVars& v, const ParamRow& p) const {
        for (const auto& c : dates) v.*c.to = p.*c.from;
        for (const auto& c : rates) v.*c.to = p.*c.from;
        for (const auto& c : amounts) v.*c.to = p.*c.from;
    }
};

// Pairs each column with the engine variable named prefix plus column. With 'V' the column TISTRI
// goes to VTISTRI; with 'M' and taxOnly, TISTRI is skipped and BIAYAJAB goes to MBIAYAJAB.
Copies copiesTo(char prefix, bool taxOnly) {
    Copies out;
    for (const ParamColumn& col : kParamColumns) {
        if (taxOnly && !col.tax) continue;
        const EngineField* f = findEngineField(QString(QLatin1Char(prefix) + QLatin1String(col.name)));
        if (!f) continue;  // JIWAPTKP and PTKPWANITA have no variable
        std::visit(
            [&](auto from) {
                using T = std::remove_reference_t<decltype(std::declval<ParamRow&>().*from)>;
                // A pair is kept only when both sides have the same type; a variable of another
                // type is left out without a message, so check this when adding a column.
                if (auto* to = std::get_if<T EngineVars::*>(&f->member)) {
                    if constexpr (std::is_same_v<T, QDate>) out.dates.push_back({from, *to});
                    else if constexpr (std::is_same_v<T, Decimal>) out.rates.push_back({from, *to});
                    else out.amounts.push_back({from, *to});
                }
            },
            col.member);
    }
    return out;
}

}  // namespace

ParamRow paramRowFrom(const db::ResultSet& rs, int r) {
    ParamRow p;
    // A row number outside the result returns the default row, with found false and zero values.
    if (r < 0 || r >= rs.rowCount()) return p;
    p.found = true;
    for (const ParamColumn& col : kParamColumns) {
        const QString name = QString::fromLatin1(col.name);
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(p.*m)>;
                if constexpr (std::is_same_v<T, QDate>) p.*m = rs.date(r, name);
                else if constexpr (std::is_same_v<T, Decimal>) p.*m = rs.rate(r, name);
                else p.*m = rs.money(r, name);
            },
            col.member);
    }
    return p;
}

void copyParamsToV(EngineVars& v, const ParamRow& p) {
    // Built on the first call and kept, so the search for engine fields by name happens once per
    // program run.
    static const Copies copies = copiesTo('V', false);
    copies.run(v, p);
}

void copyTaxWorkingValues(EngineVars& v, const ParamRow& p) {
    static const Copies copies = copiesTo('M', true);
    copies.run(v, p);
}

const std::array<TariffTable, 11>& tariffTables() {
    // The order must be that of the enum Tariff, because tariffTable uses the enum value as index:
    // Tariff::Tkd is 4 and finds the fifth entry. The effective-date column has a different name
    // from table to table, and is null for Taperum, so the rule has to be looked at before the
    // date.
    static const std::array<TariffTable, 11> tables = {{
        {Tariff::Eselon, "ESELON_TBL", "KDESELON", "RP_ESELON", "TMTESELON", DateRule::InForce},
        {Tariff::Jabatan, "JABATAN_TBL", "KDJABATAN", "JML", "TMTJABATAN", DateRule::InForce},
        {Tariff::Umum, "UMUM_TBL", "KDGOL", "TJUMUM", "TMTBERLAKU", DateRule::InForce},
        {Tariff::Guru, "GURU_TBL", "KDGURU", "TJGURU", "TMTBERLAKU", DateRule::InForce},
        {Tariff::Tkd, "TKD_TBL", "KDTKD", "TKD", "TMT", DateRule::Newest},
        {Tariff::Terpencil, "TERPENCIL_TBL", "KDDAERAH", "TJDAERAH", "TMTBERLAKU", DateRule::InForce},
        {Tariff::JabatanKhusus, "JABATANKHUSUS_TBL", "KDJABATAN", "JML", "TMTJABATAN", DateRule::InForce},
        {Tariff::Taperum, "TAPERUM_TBL", "KDGOL", "NILAI", nullptr, DateRule::Undated},
        {Tariff::Korpri, "KORPRI_TBL", "KDKORPRI", "NILAI", "TMT", DateRule::InForce},
        {Tariff::Koperasi, "KOPERASI_TBL", "KDKOPERASI", "NILAI", "TMT", DateRule::InForce},
        {Tariff::Irdhata, "IRDHATA_TBL", "KDIRDHATA", "NILAI", "TMT", DateRule::InForce},
    }};
    return tables;
}

const TariffTable& tariffTable(Tariff t) { return tariffTables()[static_cast<size_t>(t)]; }

}  // namespace vendaro::payroll
