#include "payroll/older/gaji13.h"

#include "core/globalnames.h"
#include "payroll/runs/gaji13run.h"
#include "payroll/tax.h"

namespace vendaro::payroll::older {

void gaji_13(AppState& state) {
    EngineVars& v = state.engine;
    // The surcharge without a tax number: the parameter row in force on the salary date.
    const db::ResultSet row = state.connected()
                                  ? state.conn().query(QStringLiteral("SELECT PPHNONNPWP FROM TPARAM_TBL WHERE TMTBERLAKU <= ?tgl "
                                                                      "ORDER BY TMTBERLAKU DESC LIMIT 1"),
                                                       {{QStringLiteral("tgl"), v.MTGLGAJI}})
                                  : db::ResultSet();
    const Decimal factor = row.isEmpty() ? Decimal::fromInt(1) : row.rate(0, QStringLiteral("PPHNONNPWP"));
    const int64_t regular = v.MKOTOR - v.MTJASKES - v.MTBULAT;
    v.MTJBERAS = v.MTJASKES = v.MPASKES = v.MPHUTANG = v.MPBULOG = v.MPTAPERUM = 0;
    v.MPIRDHATA = v.MPKOPERASI = v.MPKORPRI = v.MPIWP = 0;
    const int64_t thp = v.MGAPOK + v.MTJISTRI + v.MTJANAK;
    const int64_t thirteenth =
        thp + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM + v.MTJGURU + v.MTJTERPENCIL + v.MTJKHUSUS + v.MTJTPP;
    HeldTaxParams tax(state);
    int64_t pajak = 0;
    auto option = state.globals.find(gv::OPTPAJAK);
    if (option != state.globals.end() && option->second.toInt() == 1) {
        const int64_t first = annualTax(v, tax, thp, 12 * regular, v.MJISTRI, v.MJANAK, v.MJENKEL);
        const int64_t second = annualTax(v, tax, thp, 12 * thirteenth, v.MJISTRI, v.MJANAK, v.MJENKEL);
        // The 13th salary lacks rice and health insurance, so its annual
        // gross can be below the regular one: a negative tax is no tax.
        pajak = std::max<int64_t>(0, second - first);
    } else {
        pajak = hitpajak(v, tax, thp, thirteenth, v.MJISTRI, v.MJANAK, v.MJENKEL);
    }
    settleThirteenth(v, pajak, factor);
}

}  // namespace vendaro::payroll::older
