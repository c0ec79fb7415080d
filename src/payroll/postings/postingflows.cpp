/*
 * Takes a run choice, copies its date, kind and unit into the shared AppState, calls the posting
 * of that kind and turns the returned PostingResult into dialogs. Two finishers close the runs:
 * kinds 2 and 6 share one that also clears the status label, kinds 4 and 5 share one that words
 * its ending by the count. Both test for a stopped result first and end there; otherwise warnings
 * about single employees come before the closing message.
 */
#include "payroll/postings/postingflows.h"

#include "core/appstate.h"
#include "payroll/postings/kekuranganposting.h"
#include "payroll/postings/rapelposting.h"
#include "payroll/postings/susulanposting.h"
#include "payroll/postings/uangdukaposting.h"
#include "payroll/runs/runguard.h"

namespace vendaro::payroll {

namespace {

void setSelectors(AppState& state, const RunChoice& choice, const QDate& tglgaji, int kind) {
    state.MTGLGAJI = tglgaji;
    state.MKDJNSTRANS = kind;
    // With all units chosen MKDSKPD keeps the value it had, so it does not tell the scope of such
    // a run.
    if (!choice.scope.all) state.MKDSKPD = choice.scope.kdskpd;
}

void reportUnwritten(AppState& state, const PostingResult& r, QWidget* parent) {
    const QString text = unwrittenMessage(r.blocked, r.failed, r.leftOut);
    // The text is empty when none of the three lists has an entry, and then no warning opens.
    if (!text.isEmpty()) state.dialogs->message(parent, text, QStringLiteral("INFO"), ui::Icon::Warning);
    if (!r.kept.isEmpty())
        state.dialogs->message(parent,
                               QStringLiteral("RAPEL PEGAWAI BERIKUT TIDAK DIBENTUK, SUDAH DIBAYAR MELALUI PERBAIKAN "
                                              "RAPEL BERAS :\n") +
                                   listedEmployees(r.kept),
                               QStringLiteral("INFO"), ui::Icon::Information);
}

// A posting that stopped before changing anything says why.
bool reportStopped(AppState& state, const PostingResult& r, QWidget* parent) {
    if (r.stopped.isEmpty()) return false;
    state.dialogs->message(parent, r.stopped, QString(), ui::Icon::Error);
    return true;
}

// Kinds 2 and 6: the status label goes, then the count of lines written.
void finishProcessed(AppState& state, const PostingResult& r, RunProgress& progress, QWidget* parent) {
    // Comes ahead of the stop test so that the label also goes when the posting stopped.
    progress.hideStatus();
    if (reportStopped(state, r, parent)) return;
    reportUnwritten(state, r, parent);
    state.dialogs->message(parent, closingMessage(r.written), QString(), ui::Icon::Information);
}

// Kinds 4 and 5: "SELESAI" with the count of lines written, or "GAGAL".
void finishCreate(AppState& state, const PostingResult& r, const QString& what, QWidget* parent) {
    if (reportStopped(state, r, parent)) return;
    reportUnwritten(state, r, parent);
    state.dialogs->message(parent, createClosing(what, r.written), QStringLiteral("INFO"), ui::Icon::Information);
}

}  // namespace

QString createClosing(const QString& what, int written) {
    // Zero lines end as "GAGAL" even when nothing stopped the posting. Otherwise the count is
    // padded to five places, so 42 appears with three blanks before it.
    if (written <= 0) return QStringLiteral("PROSES CREATE %1 GAGAL").arg(what);
    return QStringLiteral("PROSES CREATE %1 SELESAI\nJUMLAH RECORD :%2").arg(what).arg(written, 5);
}

QString unwrittenMessage(const QStringList& blocked, const QStringList& failed, const QStringList& leftOut) {
    // The parts keep a fixed order with a blank line between them; with no part the join gives an
    // empty string, which reportUnwritten relies on.
    QStringList parts;
    if (!leftOut.isEmpty())
        parts << QStringLiteral("KEKURANGAN GAJI PEGAWAI BERIKUT SUDAH DIBAYAR PADA TANGGAL YANG SAMA, "
                                "TIDAK DIBAYAR LAGI :\n") +
                     listedEmployees(leftOut);
    if (!blocked.isEmpty())
        parts << QStringLiteral("GAJI PEGAWAI BERIKUT TIDAK DIBENTUK, SUDAH ADA DI SKPD LAIN PADA TANGGAL DAN "
                                "JENIS GAJI YANG SAMA :\n") +
                     listedEmployees(blocked);
    if (!failed.isEmpty()) parts << QStringLiteral("GAJI PEGAWAI BERIKUT GAGAL DISIMPAN :\n") + listedEmployees(failed);
    return parts.join(QStringLiteral("\n\n"));
}

void crtsusulan(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent) {
    state.releaseAll();
    cpublic(state.engine);
    // The selector date is the chosen month here, and the planned payment date goes into
    // MTGLRENCANA; kinds 4 and 5 put the planned date itself into MTGLGAJI.
    setSelectors(state, choice, choice.month, 2);
    state.MTGLRENCANA = choice.rencana;
    finishProcessed(state, postSusulan(state, choice.rencana, choice.scope, progress), progress, parent);
}

void crtkekurangangaji(AppState& state, const RunChoice& choice, RunProgress&, QWidget* parent) {
    cpublic(state.engine);
    setSelectors(state, choice, choice.rencana, 4);
    // Only the lines part is passed on, so the count shown is of payroll lines and not of segment
    // rows.
    finishCreate(state, postKekurangan(state, choice.rencana, choice.scope).lines, QStringLiteral("KEKURANGAN GAJI"),
                 parent);
}

void crtrapel(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent) {
    cpublic(state.engine);
    setSelectors(state, choice, choice.rencana, 5);
    finishCreate(state, postRapel(state, choice.rencana, choice.scope, progress), QStringLiteral("RAPEL GAJI"), parent);
}

void crtuangduka(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent) {
    setSelectors(state, choice, choice.month, 6);
    state.MTGLRENCANA = choice.rencana;
    finishProcessed(state, postUangDuka(state, choice.rencana, choice.scope, progress), progress, parent);
}

}  // namespace vendaro::payroll
