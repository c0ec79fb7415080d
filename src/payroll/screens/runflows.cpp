/*
 * Starts the payroll runs and links each kind position to its function. The flows here set the
 * selectors in the shared state, ask what they need through dialogs, form the run and hand its
 * counts to finish. The dialogs answer through globals in the state, so a flow reads them only
 * after the dialog has closed.
 */
#include "payroll/screens/runflows.h"

#include "core/appstate.h"
#include "core/globalnames.h"
#include "payroll/postings/postingflows.h"
#include "payroll/runs/gaji13run.h"
#include "payroll/runs/runguard.h"
#include "payroll/screens/displayprosesgaji.h"
#include "payroll/screens/optpajak13.h"

namespace vendaro::payroll {

namespace {

// A global that was never set reads as the given fallback, which differs from one set to 0.
int globalInt(const AppState& state, const QString& name, int otherwise) {
    auto it = state.globals.find(name);
    return it == state.globals.end() ? otherwise : it->second.toInt();
}

void setSelectors(AppState& state, const RunChoice& choice, const QDate& date, int kind) {
    cpublic(state.engine);
    state.MTGLGAJI = date;
    state.MKDJNSTRANS = kind;
    // With all SKPDs chosen MKDSKPD is not assigned here; the run takes its scope from
    // choice.scope.
    if (!choice.scope.all) state.MKDSKPD = choice.scope.kdskpd;
}

// After the commit: the failed lines in one list, then the count of lines
// written; a run that stopped says only why.
void finish(AppState& state, const RunCounts& counts, RunProgress& progress, QWidget* parent) {
    progress.hideStatus();
    if (!counts.stopped.isEmpty()) {
        state.dialogs->message(parent, counts.stopped, QString(), ui::Icon::Error);
        return;
    }
    const QString leftOut = leftOutMessage(counts.failedNips, counts.withoutMonth);
    if (!leftOut.isEmpty()) state.dialogs->message(parent, leftOut, QStringLiteral("INFO"), ui::Icon::Warning);
    state.dialogs->message(parent, closingMessage(counts.written), QString(), ui::Icon::Information);
}

}  // namespace

void crtinduk(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent, RunPath path) {
    setSelectors(state, choice, choice.month, 1);
    // Reset before the dialog opens, so a 2 left by an earlier run cannot cancel this one.
    state.globals[gv::PROSES] = 1;
    progress.bar(0, 1);
    MonthlyRun run(state, 1, choice.month, choice.scope);
    if (run.existingLines() > 0) {
        DisplayProsesGaji dialog(state, parent);
        state.dialogs->exec(dialog);
        // 2 abandons the run before form is called, so no closing message appears either.
        if (globalInt(state, gv::PROSES, 1) == 2) return;
    }
    finish(state, run.form(path, progress), progress, parent);
}

// Differs from crtinduk in its kind, 7, and in forming at once, without looking for existing lines
// here.
void crtterusan(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent, RunPath path) {
    setSelectors(state, choice, choice.month, 7);
    MonthlyRun run(state, 7, choice.month, choice.scope);
    finish(state, run.form(path, progress), progress, parent);
}

void crtgaji13(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent) {
    // Today's date is only a starting value: "Pilih" in the options dialog replaces it with the
    // base month, and the month chosen on the run screen is not used.
    setSelectors(state, choice, QDate::currentDate(), 3);
    {
        OptPajak13 options(state, parent);
        state.dialogs->exec(options);
    }
    // Must stay below the dialog, which delivers the base month and the method through the state.
    const QDate base = state.MTGLGAJI;
    const Tax13 method = globalInt(state, gv::OPTPAJAK, 1) == 2 ? Tax13::Monthly : Tax13::Difference;
    progress.bar(0, 1);
    Gaji13Run run(state, base, method, choice.scope);
    if (run.existingLines() > 0 &&
        !state.dialogs->question(parent, QStringLiteral("DATA GAJI 13 SUDAH PERNAH DI CREATE \nAPAKAH AKAN DICREATE ULANG ??"),
                                 QStringLiteral("INFO")))
        return;
    finish(state, run.form(progress), progress, parent);
}

PayrollRuns payrollRuns() {
    PayrollRuns runs;
    // The lambda is needed because crtinduk has a fifth parameter: a default argument is not part
    // of a function's type, so the function itself does not fit PayrollRun. Kind 7 has the same
    // reason.
    runs[1] = [](AppState& s, const RunChoice& c, RunProgress& p, QWidget* w) { crtinduk(s, c, p, w); };
    runs[2] = crtsusulan;
    runs[3] = crtgaji13;
    runs[4] = crtkekurangangaji;
    runs[5] = crtrapel;
    runs[6] = crtuangduka;
    runs[7] = [](AppState& s, const RunChoice& c, RunProgress& p, QWidget* w) { crtterusan(s, c, p, w); };
    return runs;
}

}  // namespace vendaro::payroll
