/*
 * Supplies the shared parts of the history editors: rows of boxes, the action buttons, date
 * checks, outcome messages and the exchange of variables with pickers. A derived constructor adds
 * its rows and then calls finish, which creates the buttons and sets the edit right. Saving in a
 * dated editor runs from the boxes through a column map into saveRow, which checks, stores,
 * reloads and reports. The decree and remark boxes are optional, and the helpers that read, fill
 * or clear them test for null.
 */
#include "history/editors/historyeditor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/ui/typedentries.h"

namespace vendaro::history {

HistoryEditor::HistoryEditor(AppState& state, const QString& name, const QString& title, QWidget* parent)
    : HistoryForm(state, name, title, parent) {
    // Taken once at construction, so loads, saves and deletes keep to this employee even if MNIP
    // changes later.
    nip_ = state.MNIP;
    entries_ = std::make_unique<ui::TypedEntries>(state.folders.typedEntriesFile());
}

// Defined here, where TypedEntries is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
HistoryEditor::~HistoryEditor() = default;

void HistoryEditor::addMonthRow(const QString& caption) {
    month_ = addBox(QStringLiteral("TMTGAJI"));
    monthButton_ = addToolButton(QStringLiteral("kalenderbulan"));
    // The lambda reads month_ at the click, and monthCalendar writes the chosen date back into the
    // box.
    connect(monthButton_, &QPushButton::clicked, this, [this] { monthCalendar(month_); });
    addRow(caption, {month_, monthButton_}, true);
    markDateBox(month_, caption);
}

void HistoryEditor::addDecreeRows(bool dateRequired) {
    decreeNo_ = addBox(QStringLiteral("NOMORSKEP"), 50, false);
    addRow(QStringLiteral("Nomor Keputusan"), {decreeNo_});
    decreeDate_ = addBox(QStringLiteral("TGLSKEP"));
    decreeButton_ = addToolButton(QStringLiteral("kalender"));
    connect(decreeButton_, &QPushButton::clicked, this, [this] { dayCalendar(decreeDate_); });
    addRow(QStringLiteral("Tgl Keputusan"), {decreeDate_, decreeButton_}, dateRequired);
    markDateBox(decreeDate_, QStringLiteral("Tgl Keputusan"));
    issuer_ = addBox(QStringLiteral("PENERBITSKEP"), 50, false);
    // Completion is optional: if the entries file is not open, the box works as a plain one.
    if (entries_->isOpen()) entries_->attach(issuer_, QStringLiteral("PENERBITSKEP"));
    addRow(QStringLiteral("Penerbit Skep"), {issuer_});
}

void HistoryEditor::addRemarkRow(int width) {
    remark_ = addBox(QStringLiteral("KETERANGAN"), width, false);
    addRow(QStringLiteral("Catatan"), {remark_});
}

void HistoryEditor::finish() {
    simpan_ = makeButton(QStringLiteral(" Simpan"), QStringLiteral("simpan"), this);
    hapus_ = makeButton(QStringLiteral(" Hapus"), QStringLiteral("hapus"), this);
    baru_ = makeButton(QStringLiteral(" Baru"), QStringLiteral("baru"), this);
    // Positions 0 to 2 put these ahead of whatever the row already holds, and keluarButton is then
    // appended at the end.
    buttonRow()->insertWidget(0, simpan_);
    buttonRow()->insertWidget(1, hapus_);
    buttonRow()->insertWidget(2, baru_);
    buttonRow()->addWidget(keluarButton());
    // The lambdas call virtual methods at the time of the click, so the derived editor's versions
    // run.
    connect(simpan_, &QPushButton::clicked, this, [this] { save(); });
    connect(hapus_, &QPushButton::clicked, this, [this] { remove(); });
    connect(baru_, &QPushButton::clicked, this, [this] { clearBoxes(); });
    // False until this point and without a database. Derived editors pass it on to the save and
    // delete functions, so it matters beyond the two buttons. The " Baru" button stays enabled, as
    // it just empties boxes.
    mayEdit_ = hasDb() && mayEdit(state_);
    simpan_->setEnabled(mayEdit_);
    hapus_->setEnabled(mayEdit_);
    nipBox()->setText(state_.MNIP);
    namaBox()->setText(state_.MNAMA);
}

void HistoryEditor::markDateBox(QLineEdit* box, const QString& label) { dateBoxes_.emplace_back(box, label); }

bool HistoryEditor::datesTyped() {
    // Stops at the first box that fails, so the user deals with one message at a time.
    for (const auto& [box, label] : dateBoxes_)
        if (!checkDateBox(*state_.dialogs, this, box, label)) return false;
    return true;
}

// Checks the month box alone, because deleting a dated row needs no other date. An editor without
// a registered month box passes.
bool HistoryEditor::monthTyped() {
    for (const auto& [box, label] : dateBoxes_)
        if (box == month_) return checkDateBox(*state_.dialogs, this, box, label).has_value();
    return true;
}

void HistoryEditor::monthCalendar(QLineEdit* box) {
    QDate d = dateOf(box);
    // The calendar receives d by reference. If it leaves d alone, the date that was there is
    // written back.
    calendar01(state_, d, this);
    setDate(box, d);
}

void HistoryEditor::dayCalendar(QLineEdit* box) {
    QDate d = dateOf(box);
    calendar(state_, d, this);
    setDate(box, d);
}

bool HistoryEditor::show(const Outcome& o) {
    // An outcome of kind Nothing is silent and counts as not done. An empty text is silent too,
    // but the result still follows o.ok().
    if (o.kind == Outcome::Kind::Nothing) return false;
    if (!o.text.isEmpty()) {
        if (o.notice == Notice::Box)
            state_.dialogs->message(this, o.text, QStringLiteral("INFO"), ui::Icon::Information);
        else if (o.ok())
            state_.dialogs->pesanoke(this, o.text);
        else
            state_.dialogs->pesangagal(this, o.text);
    }
    return o.ok();
}

QVariantMap HistoryEditor::decreeValues() const {
    QVariantMap v;
    // The three decree boxes are created together, so testing one covers them all. Columns without
    // a box are left out of the map instead of being sent empty.
    if (decreeDate_) {
        v.insert(QStringLiteral("TGLSKEP"), dateOf(decreeDate_));
        v.insert(QStringLiteral("NOMORSKEP"), decreeNo_->text());
        v.insert(QStringLiteral("PENERBITSKEP"), issuer_->text());
    }
    if (remark_) v.insert(QStringLiteral("KETERANGAN"), remark_->text());
    return v;
}

void HistoryEditor::showDecree(const db::ResultSet& rs, int r) {
    if (decreeDate_) {
        setDate(decreeDate_, rs.date(r, QStringLiteral("TGLSKEP")));
        decreeNo_->setText(rs.text(r, QStringLiteral("NOMORSKEP")));
        issuer_->setText(rs.text(r, QStringLiteral("PENERBITSKEP")));
    }
    if (remark_) remark_->setText(rs.text(r, QStringLiteral("KETERANGAN")));
}

void HistoryEditor::clearDecree() {
    for (QLineEdit* e : {decreeNo_, decreeDate_, issuer_, remark_})
        if (e) e->clear();
}

namespace {

// Picker variables that the pickers read from the pay engine's variables.
bool engineVar(EngineVars& e, const QString& name, const QVariant* in, QVariant* out) {
    const QString n = name.toUpper();
    QString* field = n == QLatin1String("MKDPANGKAT") ? &e.MKDPANGKAT : n == QLatin1String("MKDFUNGSI") ? &e.MKDFUNGSI : nullptr;
    if (!field) return false;
    if (in) *field = in->toString();
    if (out) *out = *field;
    return true;
}

}  // namespace

void HistoryEditor::putVar(const QString& name, const QVariant& v) {
    // Keeps what was handed over, so that takeVar can later tell an answer from the unchanged
    // input.
    put_.insert(name.toUpper(), v);
    const QString n = name.toUpper();
    if (n == QLatin1String("MKODE")) state_.MKODE = v.toString();
    else if (n == QLatin1String("MURAIAN")) state_.MURAIAN = v.toString();
    else if (n == QLatin1String("MJUMLAH")) state_.MJUMLAH = v;
    else {
        // A name known to engineVar is written to both places, so both start out equal to the
        // value in put_.
        state_.globals[name] = v;
        engineVar(state_.engine, name, &v, nullptr);
    }
}

// Finds the picker's answer by looking for a change. If "21" was put under MKDPANGKAT and the
// picker sets just the engine field to "31", the global still equals "21" and is passed over, and
// "31" is returned. If both changed, the global wins.
QVariant HistoryEditor::takeVar(const QString& name) const {
    const QString n = name.toUpper();
    if (n == QLatin1String("MKODE")) return state_.MKODE;
    if (n == QLatin1String("MURAIAN")) return state_.MURAIAN;
    if (n == QLatin1String("MJUMLAH")) return state_.MJUMLAH;
    const QVariant before = put_.value(n);
    auto it = state_.globals.find(name);
    const QVariant global = it == state_.globals.end() ? QVariant() : it->second;
    // A picker answers in the globals or in the engine's variable of that name.
    if (db::valueText(global) != db::valueText(before)) return global;
    QVariant engine;
    if (engineVar(state_.engine, name, nullptr, &engine) && db::valueText(engine) != db::valueText(before)) return engine;
    // Nothing changed, so the value put earlier is returned; a name that was never put gives the
    // global.
    return before.isValid() ? before : global;
}

void HistoryEditor::remember(const QString& box, const QString& value) {
    if (entries_->isOpen()) entries_->remember(box, value);
}

void HistoryEditor::attachEntries(QLineEdit* edit, const QString& box) {
    if (entries_->isOpen()) entries_->attach(edit, box);
}

// Callers read the answers with takeVar right after this returns.
void HistoryEditor::openPicker(const QString& name) { state_.screens->open(name, state_, this); }

DatedEditor::DatedEditor(AppState& state, Dated kind, const QString& name, const QString& title, QWidget* parent)
    : HistoryEditor(state, name, title, parent), kind_(kind) {}

void DatedEditor::reload() {
    if (!hasDb()) return;
    showRows(datedRows(readOnly(), kind_, nip_));
}

// The row is taken by value, so adding TMTGAJI leaves the caller's map untouched. The outcome is
// also returned, which lets an editor do its own follow-up after a successful save.
Outcome DatedEditor::saveRow(QVariantMap row, const std::function<db::ExecResult(db::Connection&)>& afterChecks) {
    if (!datesTyped()) return {};
    row.insert(QStringLiteral("TMTGAJI"), dateOf(monthBox()));
    if (!hasDb()) return {};
    const Outcome o = saveDated(state_.conn(), mayEdit_, kind_, nip_, row, afterChecks);
    if (o.ok()) {
        state_.globals[gv::RUBAH] = 1;
        // Null in an editor without decree rows, whose map has no issuer to remember.
        if (decreeDateBox()) {
            // Remember the issuer for the completion of the next entries.
            remember(QStringLiteral("PENERBITSKEP"), row.value(QStringLiteral("PENERBITSKEP")).toString());
        }
        reload();
    }
    show(o);
    return o;
}

void DatedEditor::remove() {
    if (!monthTyped()) return;
    const QDate month = dateOf(monthBox());
    // The month completes the key with kind and employee, so an empty month box ends the call
    // without a message.
    if (!month.isValid() || !hasDb()) return;
    const Outcome o = deleteDated(state_.conn(), mayEdit_, kind_, nip_, month);
    if (o.ok()) {
        // Grid and boxes are refreshed before the message appears, so the deleted row is no longer
        // on display behind it.
        reload();
        clearBoxes();
    }
    show(o);
}

}  // namespace vendaro::history
