#pragma once
// creategajiinduk: forms the monthly payroll (kind 1) of 1 August 2011 for the
// SKPD in MKDSKPD with the monthly pay computation, from every master row.
// No screen; it shows nothing.
#include <QDate>

#include "core/appstate.h"
#include "payroll/older/formation.h"

namespace vendaro::payroll::older {

inline const QDate kCreateGajiIndukDate{2011, 8, 1};

struct CreateGajiIndukOutcome {
    int computed = 0;  // employees computed
    int inserted = 0;  // lines written
    QString stopped;   // why the run stopped and changed nothing
};

CreateGajiIndukOutcome creategajiinduk(AppState& state);

}  // namespace vendaro::payroll::older
