/*
 * Computes an employee's pay month on the shared state.engine and compares two such months.
 * loadCalculatorEmployee has to run first to fill the engine from the master row; calculate then
 * lays the screen's facts over it, runs the pay engine and copies the result into a column.
 * difference and times work on those columns alone.
 */
#include "backpay/arrears/calculator.h"

#include "core/appstate.h"
#include "payroll/engine.h"

namespace vendaro::backpay {

// The position in this list is the index in a CalculatorColumn. A row added here needs
// kCalculatorRows raised with it, because calculate loops over the list and writes into the fixed
// array.
const std::vector<CalculatorRow>& calculatorRows() {
    static const std::vector<CalculatorRow> rows = {
        {"GAJI POKOK", &EngineVars::MGAPOK},        {"TUNJ.ISTRI/SUAMI", &EngineVars::MTJISTRI},
        {"TUNJ ANAK", &EngineVars::MTJANAK},        {"TUNJ.TPP", &EngineVars::MTJTPP},
        {"TUNJ.ESELON", &EngineVars::MTJESELON},    {"TUNJ.FUNGSIONAL", &EngineVars::MTJFUNGSI},
        {"TUNJ.UMUM", &EngineVars::MTJUMUM},        {"TUNJ.KHUSUS", &EngineVars::MTJKHUSUS},
        {"T K D", &EngineVars::MTJTKD},             {"TUNJ.TERPENCIL", &EngineVars::MTJTERPENCIL},
        {"TUNJ.DIDIK", &EngineVars::MTJGURU},       {"TUNJ.ASKES", &EngineVars::MTJASKES},
        {"TUNJ.PAJAK", &EngineVars::MTJPAJAK},      {"KOTOR", &EngineVars::MKOTOR},
        {"POT.ASKES", &EngineVars::MPASKES},        {"POT.IWP 10%", &EngineVars::MPIWP},
        {"POT. PAJAK", &EngineVars::MPPAJAK},       {"POT. TAPERUM", &EngineVars::MPTAPERUM},
        {"POT. BULOG", &EngineVars::MPBULOG},       {"JML.POTONGAN", &EngineVars::MPOTONGAN},
        {"JML.BERSIH", &EngineVars::MBERSIH}};
    return rows;
}

bool loadCalculatorEmployee(AppState& state, const QString& nip) {
    const db::ResultSet rs =
        state.conn().query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), {{QStringLiteral("nip"), nip}});
    // Leaves before the engine is touched, so its earlier contents remain.
    if (rs.isEmpty()) return false;
    // Runs before the copy, so that the row's values are laid down last.
    state.cpublic(state);
    copyRowToEngine(state.engine, rs, 0);
    state.engine.MJENKEL = state.engine.MKDJENKEL;
    return true;
}

// Engine variables not assigned here keep what the load or an earlier run left in them.
CalculatorColumn calculate(AppState& state, const CalculatorFacts& f) {
    EngineVars& v = state.engine;
    v.MKDBERAS = f.kdberas;
    v.MTGLGAJI = f.start;
    v.MPRSNGAPOK = f.prsngapok;
    v.MKDFUNGSI = f.kdfungsi;
    v.MKDESELON = f.kdeselon;
    v.MKDGURU = f.kdguru;
    v.MKDTJKHUSUS = f.kdtjkhusus;
    v.MKDTKD = f.kdtkd;
    v.MKDTERPENCIL = f.kdterpencil;
    v.MKDHITUNG = f.kdhitung;
    v.MKDPANGKAT = f.kdpangkat.trimmed();
    v.MMASKER = f.masker;
    v.MJISTRI = f.jistri;
    v.MJANAK = f.janak;
    payroll::gaji_induk(state);
    CalculatorColumn out{};
    for (size_t i = 0; i < calculatorRows().size(); ++i) out[i] = v.*(calculatorRows()[i].amount);
    return out;
}

// Row by row, new minus old: 2150000 against 2000000 gives 150000, and a lower new amount gives a
// negative one.
CalculatorColumn difference(const CalculatorColumn& lama, const CalculatorColumn& baru) {
    CalculatorColumn out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = baru[i] - lama[i];
    return out;
}

// A difference of 150000 over 3 months gives 450000.
CalculatorColumn times(const CalculatorColumn& c, int months) {
    CalculatorColumn out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = c[i] * months;
    return out;
}

}  // namespace vendaro::backpay
