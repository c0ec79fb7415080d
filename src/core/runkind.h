#pragma once
// The kinds of payroll run dated by their planned payment date rather than
// by their month: supplementary salary (2), shortfall (4), arrears (5) and
// death benefit (6).

namespace vendaro {

inline bool plannedKind(int kind) { return kind == 2 || kind == 4 || kind == 5 || kind == 6; }

}  // namespace vendaro
