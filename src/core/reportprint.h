#pragma once
// Printing a report layout of the installation over a result set: the
// wording helpers offered to every layout, rendering with a waiting notice
// that shows how far it has come, and delivery to preview, printer or PDF.
#include <QString>

#include "core/appstate.h"
#include "platform/report/engine.h"
#include "platform/report/output.h"

class QWidget;

namespace vendaro {

// Functions every layout may call: terbilang(x), tanggal(d), ctanggal(d),
// strzero(n), konvgol(kdpangkat), gelar(nama, depan, belakang).
report::FunctionTable layoutFunctions();

struct LayoutRun {
    bool ok = false;
    bool cancelled = false;
    QString error;             // shown to the operator already
    report::Document document;
};

// Loads reporting/<layout> and renders it over the rows; the waiting notice
// shows "<what> n DARI m" while it renders. A missing or broken layout shows
// its message (title "INFO") and gives ok = false.
LayoutRun renderLayout(AppState& state, const QString& layout, const db::ResultSet& rows,
                       const report::Variables& variables, const QString& what, QWidget* parent = nullptr);

// Renders and delivers by the plan; failures are shown (title "INFO").
LayoutRun printLayout(AppState& state, const QString& layout, const db::ResultSet& rows,
                      const report::Variables& variables, const report::OutputPlan& plan, const QString& what,
                      QWidget* parent = nullptr);

}  // namespace vendaro
