/*
 * Runs one editor for three kinds of position history, with the differences held in a table of
 * captions, column names, picker and decree rule. The constructor looks up the entry for its kind
 * and builds the boxes from it. Picking, saving and row display then use the same entry, so a row
 * is read from the columns it is saved to. Storing and deleting are left to DatedEditor.
 */
#include "history/editors/positioneditor.h"
#include "core/globalnames.h"

#include <QLineEdit>
#include <QPushButton>

namespace vendaro::history {

const PositionScreen& positionScreen(Dated kind) {
    // Static, so the returned reference stays valid after the call.
    static const PositionScreen screens[] = {
        {Dated::Fungsional, QStringLiteral("historis_fungsional"), QStringLiteral("Jabatan Fungsional"), QStringLiteral("Tmt Berlaku Gaji"),
         QStringLiteral("Kode Fungsional"), QStringLiteral("Fungsi"), QStringLiteral("KDFUNGSI"), QStringLiteral("TJFUNGSI"),
         QStringLiteral("vwjabatan"), 5, false},
        {Dated::Eselon, QStringLiteral("historis_eselon"), QStringLiteral("Jabatan Struktural / Eselon"), QStringLiteral("Tmt Berlaku Gaji"),
         QStringLiteral("Kode Eselon"), QStringLiteral("Eselon"), QStringLiteral("KDESELON"), QStringLiteral("TJESELON"),
         QStringLiteral("vweselon"), 2, false},
        {Dated::FungsiKhusus, QStringLiteral("historis_fungsikhusus"), QStringLiteral("Jabatan Fungsional Khusus"),
         QStringLiteral("Peruntukan Gaji Bln"), QStringLiteral("Kode Fungsional"), QStringLiteral("Fungsi"), QStringLiteral("KDTJKHUSUS"),
         QStringLiteral("TJKHUSUS"), QStringLiteral("vwjabatankhusus"), 5, true},
    };
    for (const PositionScreen& s : screens)
        if (s.kind == kind) return s;
    // A kind without an entry gets the functional screen, the first in the table.
    return screens[0];
}

// The base constructor runs before screen_ is initialised, so its arguments call positionScreen
// directly.
PositionEditor::PositionEditor(AppState& state, Dated kind, QWidget* parent)
    : DatedEditor(state, kind, positionScreen(kind).name, positionScreen(kind).title, parent), screen_(positionScreen(kind)) {
    addMonthRow(screen_.monthCaption);
    code_ = addCodeBox(screen_.codeColumn, 5);
    name_ = addBox(QStringLiteral("NAMA"));
    amount_ = addAmountBox(screen_.amountColumn);
    pick_ = addToolButton(QStringLiteral("pilihkode"));
    connect(pick_, &QPushButton::clicked, this, &PositionEditor::pick);
    addRow(screen_.codeCaption, {code_, pick_, name_, amount_}, true);
    addDecreeRows(screen_.decreeDateRequired);
    addRemarkRow(50);
    setGridColumnsOf(kind);
    pickOnClick(false, true);
    finish();
    reload();
}

// These three variables have fields of their own in the state, so takeVar returns their current
// content without comparing. Values the picker leaves alone come back as they were put.
void PositionEditor::pick() {
    putVar(QStringLiteral("MKODE"), code_->text());
    putVar(QStringLiteral("MURAIAN"), name_->text());
    putVar(QStringLiteral("MJUMLAH"), amountOf(amount_));
    openPicker(screen_.picker);
    code_->setText(takeVar(QStringLiteral("MKODE")).toString().trimmed());
    name_->setText(takeVar(QStringLiteral("MURAIAN")).toString());
    setAmount(amount_, db::valueText(takeVar(QStringLiteral("MJUMLAH"))).toLongLong());
}

void PositionEditor::save() {
    if (!amountTyped(amount_, screen_.codeCaption)) return;
    // The name is not part of the row: it is there for display, and the code and amount are what
    // gets saved.
    QVariantMap row = decreeValues();
    row.insert(screen_.codeColumn, code_->text().trimmed());
    row.insert(screen_.amountColumn, amountOf(amount_));
    const Outcome o = saveRow(row);
    // The functional picker opens restricted to the group of the code saved last.
    if (o.ok() && kind_ == Dated::Fungsional) {
        // Updates both the global and the engine field, the same pair putVar writes for this name.
        state_.globals[gv::MKDFUNGSI] = code_->text().trimmed();
        state_.engine.MKDFUNGSI = code_->text().trimmed();
    }
}

void PositionEditor::clearBoxes() {
    monthBox()->clear();
    code_->clear();
    name_->clear();
    // Shows an amount of 0 instead of leaving the box blank.
    setAmount(amount_, 0);
    clearDecree();
}

void PositionEditor::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    setDate(monthBox(), rs.date(r, QStringLiteral("TMTGAJI")));
    // For Eselon this reads KDESELON, and the amount below comes from TJESELON.
    code_->setText(rs.text(r, screen_.codeColumn));
    name_->setText(rs.text(r, QStringLiteral("NAMA")));
    setAmount(amount_, rs.money(r, screen_.amountColumn));
    showDecree(rs, r);
}

}  // namespace vendaro::history
