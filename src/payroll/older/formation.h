#pragma once
// "Proses !" of the older formation screen: forms the payroll of one month and
// kind for a scope from the amounts stored in the employee master.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/appstate.h"
#include "payroll/older/olderpay.h"

class QWidget;

namespace vendaro::payroll::older {

enum class FormationKind { GajiInduk = 1, GajiSusulan = 2, Gaji13 = 3 };
enum class FormationScope { SeluruhSatker, Persatker, PerSkpd };

struct FormationRequest {
    QDate tglgaji;
    FormationKind kind = FormationKind::GajiInduk;
    FormationScope scope = FormationScope::SeluruhSatker;
    QString code;  // the work unit or SKPD of the scope
};

struct FormationOutcome {
    bool asked = false;      // the question was shown
    bool cancelled = false;  // "No": nothing changed
    int selected = 0;        // employees selected
    int inserted = 0;        // lines written
    QStringList failed;      // NIPs whose line could not be written
    QString stopped;         // why the run stopped and changed nothing
};

// Position (1-based) and size of the selection, after each employee.
using Progress = std::function<void(int position, int total)>;

// The messages of the run.
inline const char* const kNoEmployeesInScope = "DATA PEGAWAI YANG DIMAKSUD TIDAK ADA";
inline const char* const kNoneSelected = "DATA YANG DIMAKSUD TIDAK ADA";
QString formationQuestion(qint64 count);
QString formationDone(qint64 inserted);
QString gaji13Notice();

// The parameter row in force on the salary date under the screen's names.
OlderParams olderParamsInForce(db::Connection& conn, const QDate& tglgaji);

// The monthly tax the run uses: the income tax with the held newest
// parameter row, asked with four values.
MonthlyTax heldMonthlyTax(AppState& state);

// The whole run; messages go through state.dialogs. The salary date and kind
// are left in MTGLGAJI and MKDJNSTRANS.
FormationOutcome runFormation(AppState& state, const FormationRequest& request, const Progress& progress = {},
                              QWidget* parent = nullptr, const MonthlyTax& tax = {});

}  // namespace vendaro::payroll::older
