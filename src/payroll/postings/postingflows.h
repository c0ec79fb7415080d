#pragma once
// The postings as "Create" of the payroll-run screen starts them for kinds
// 2, 4, 5 and 6 at the planned payment date: each sets the run selectors,
// posts, names the employees whose line could not be written and ends with
// its closing message.
#include <QString>
#include <QStringList>

#include "payroll/screens/runflows.h"

namespace vendaro::payroll {

void crtsusulan(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent);
void crtkekurangangaji(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent);
void crtrapel(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent);
void crtuangduka(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent);

// The closing message of the shortfall and arrears postings: "SELESAI" and
// the number of lines written, or "GAGAL" when none was.
QString createClosing(const QString& what, int written);

// The employees a posting left without a line: those whose line of the date
// and kind stands in an SKPD outside the scope, and those the database
// refused. Empty when there are none.
QString unwrittenMessage(const QStringList& blocked, const QStringList& failed, const QStringList& leftOut = {});

}  // namespace vendaro::payroll
