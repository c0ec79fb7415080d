#pragma once
// The pay simulation of one employee on one salary date, from the stored
// master record; nothing is written.
#include <QString>

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// Names shown beside the codes (first row of the code, whatever its date).
struct SimulationNames {
    QString nmpangkat;
    QString uraianEselon;
    QString kdjabatan, nmjabatan;
};

// Computes the pay of the employee state.MNIP on state.MTGLGAJI into
// state.engine: clears the line, copies every master column, sets MJENKEL from
// MKDJENKEL, runs gaji_induk. The shared globals of the engine (MNAMA,
// MKDSKPD, MKDSATKER, MKDJNSTRANS) take the employee's values.
SimulationNames simulasiGaji(AppState& state);

// An amount with thousands separators: 2,500,000.
QString rupiahText(int64_t amount);

}  // namespace vendaro::payroll
