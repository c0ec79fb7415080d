/*
 * Turns a stored layout and a result set into a rendered document and delivers it as an output
 * plan says. printLayout() builds on renderLayout() and stops at once when that fails. Both show
 * their failures themselves, so a caller need not show the error again. They share the waiting
 * notice in state.dialogs, which the progress callbacks update and which is cleared before a
 * rendering or delivery failure is shown.
 */
#include "core/reportprint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include "core/wording.h"
#include "platform/report/layout.h"

namespace vendaro {

namespace {

// A missing argument gives a null date; a value of another type is read from its text by
// db::valueDate.
QDate dateArg(const QVector<report::Value>& a, int i) {
    if (i >= a.size()) return {};
    if (a[i].type == report::Value::Type::Date) return a[i].date;
    return db::valueDate(QVariant(a[i].toText()));
}
QString textArg(const QVector<report::Value>& a, int i) { return i < a.size() ? a[i].toText() : QString(); }

// Shows "<what> n DARI m" in the waiting notice a few times a second and lets
// the windows paint meanwhile.
report::Progress progressNotice(AppState& state, const QString& what, const QString& unit) {
    // Held by shared pointer, so copies of the callback keep to one common interval.
    auto shown = std::make_shared<QElapsedTimer>();
    shown->start();
    return [&state, what, unit, shown](int done, int total) {
        // The last step passes whatever the clock says, so the count ends complete: with 1000
        // rows, done = 1000 is shown even 5 ms after the previous update.
        if (shown->elapsed() >= 200 || done == total) {
            const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
            state.dialogs->tunggu(QStringLiteral("%1 %2 DARI %3%4").arg(what, id.toString(done), id.toString(total), unit));
            // User input is held back because the rendering is still on the call stack; a click
            // handled here could start a second run or close a window in use.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            shown->restart();
        }
        return true;
    };
}

}  // namespace

report::FunctionTable layoutFunctions() {
    using report::Value;
    report::FunctionTable f;
    f[QStringLiteral("terbilang")] = [](const QVector<Value>& a) {
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        return Value::text(n ? terbilang(*n) : QString());
    };
    f[QStringLiteral("tanggal")] = [](const QVector<Value>& a) { return Value::text(tanggal(dateArg(a, 0))); };
    f[QStringLiteral("ctanggal")] = [](const QVector<Value>& a) { return Value::text(ctanggal(dateArg(a, 0))); };
    f[QStringLiteral("strzero")] = [](const QVector<Value>& a) {
        // A missing or non-numeric argument counts as 0 here, whereas terbilang gives an empty
        // text for it.
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        return Value::text(strzero(n ? n->truncated() : 0));
    };
    f[QStringLiteral("konvgol")] = [](const QVector<Value>& a) { return Value::text(konvgol(textArg(a, 0))); };
    f[QStringLiteral("gelar")] = [](const QVector<Value>& a) {
        return Value::text(gelar(textArg(a, 0), textArg(a, 1), textArg(a, 2)));
    };
    return f;
}

LayoutRun renderLayout(AppState& state, const QString& layout, const db::ResultSet& rows,
                       const report::Variables& variables, const QString& what, QWidget* parent) {
    LayoutRun out;
    QString error;
    auto l = report::loadLayout(state.folders.reporting(), layout, &error);
    if (!l) {
        out.error = error;
        state.dialogs->message(parent, error, QStringLiteral("INFO"), ui::Icon::Warning);
        return out;
    }
    report::RenderRequest req;
    // The request only points at the layout and the rows, so both must outlive the render() call
    // below.
    req.layout = &*l;
    req.rows = &rows;
    req.variables = variables;
    req.functions = layoutFunctions();
    // Shown before the first row, since the progress callback stays silent for its first 200 ms.
    state.dialogs->tunggu(QStringLiteral("%1 ...").arg(what));
    req.progress = progressNotice(state, what, QString());
    report::RenderResult r = report::render(req);
    state.dialogs->clearTunggu();
    if (!r.ok) {
        out.error = r.error;
        out.cancelled = r.cancelled;
        state.dialogs->message(parent, r.error, QStringLiteral("INFO"), ui::Icon::Warning);
        return out;
    }
    out.ok = true;
    out.document = std::move(r.document);
    return out;
}

LayoutRun printLayout(AppState& state, const QString& layout, const db::ResultSet& rows,
                      const report::Variables& variables, const report::OutputPlan& plan, const QString& what,
                      QWidget* parent) {
    LayoutRun out = renderLayout(state, layout, rows, variables, what, parent);
    if (!out.ok) return out;
    // A copy, as the caller's plan is const; a progress callback the caller has set is kept and no
    // notice is added.
    report::OutputPlan withNotice = plan;
    if (!withNotice.progress) {
        auto notice = progressNotice(state, QStringLiteral("MENCETAK"), QStringLiteral(" HALAMAN"));
        // The notice shows only while pages are painted, not under the dialogs.
        withNotice.progress = [&state, notice](int done, int total) {
            const bool go = notice(done, total);
            if (done == total) state.dialogs->clearTunggu();
            return go;
        };
    }
    const report::OutputResult r = report::deliver(out.document, withNotice, *state.dialogs, parent);
    // Cleared again because a delivery that stops early never reaches done == total.
    state.dialogs->clearTunggu();
    // Cancelling is no failure: ok stays true and no message appears, so callers that need to know
    // whether output was made must look at cancelled too.
    if (!r.ok && !r.cancelled) {
        out.ok = false;
        out.error = r.error;
        state.dialogs->message(parent, r.error, QStringLiteral("INFO"), ui::Icon::Information);
    }
    out.cancelled = r.cancelled;
    return out;
}

}  // namespace vendaro
