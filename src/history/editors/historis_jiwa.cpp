/*
 * Edits the dated rows that hold an employee's marital status and the number of spouses and
 * children. A picked row fills the boxes, and save turns the boxes back into a column map for
 * DatedEditor::saveRow. The counts can also be worked out from the family records by ticking a
 * box; that fills the lists at once, but the records themselves are marked during the save.
 */
#include "history/editors/historis_jiwa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "employees/family.h"

namespace vendaro::history {

namespace {

// Entries run from 0 to last inclusive, so last = 1 offers "0" and "1". The list starts with
// nothing selected, which countOf reads as 0.
QComboBox* countList(const QString& name, int last, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int i = 0; i <= last; ++i) c->addItem(QString::number(i));
    c->setCurrentIndex(-1);
    return c;
}

// The count chosen; 0 when none is.
int countOf(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentText().toInt(); }

// Shows a count; one outside the list becomes an extra entry, so a re-save keeps it.
void showCount(QComboBox* c, int n) {
    // With entries 0 to 3, a stored 5 is appended at index 4. Index and count then differ, which
    // is why countOf reads the text and not the index.
    int i = c->findText(QString::number(n));
    if (i < 0) {
        c->addItem(QString::number(n));
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

QDate firstOfThisMonth() {
    const QDate t = QDate::currentDate();
    return QDate(t.year(), t.month(), 1);
}

}  // namespace

HistorisJiwa::HistorisJiwa(AppState& state, QWidget* parent)
    : DatedEditor(state, Dated::Jiwa, QStringLiteral("historis_jiwa"), QStringLiteral("Historis Perubahan Jiwa Tertunjang"), parent) {
    addMonthRow(QStringLiteral("Tmt Berlaku Gaji"));
    status_ = new QComboBox(this);
    status_->setObjectName(QStringLiteral("KDSTAWIN"));
    addRow(QStringLiteral("Status Kawin"), {status_}, true);
    spouses_ = countList(QStringLiteral("JISTRI"), 1, this);
    addRow(QStringLiteral("Istri/Suami"), {spouses_});
    children_ = countList(QStringLiteral("JANAK"), 3, this);
    addRow(QStringLiteral("Anak"), {children_});
    addRemarkRow(100);
    fromFamily_ = new QCheckBox(QStringLiteral("Bentuk Jiwa Dari Data Keluarga"), this);
    fromFamily_->setObjectName(QStringLiteral("bentukjiwa"));
    addRow(QString(), {fromFamily_});
    // The clicked signal comes from the user's click, not from setChecked. Unticking leaves the
    // counts as they stand.
    connect(fromFamily_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) countFromFamily();
    });
    setGridColumnsOf(Dated::Jiwa);
    pickOnClick(false, true);
    finish();
    // The statuses are loaded before the rows, because rowPicked can select a status only if the
    // list already holds it.
    fillStatuses();
    reload();
}

// The list order carries meaning: the entry at index i is stored as status i + 1.
void HistorisJiwa::fillStatuses() {
    status_->clear();
    if (hasDb()) status_->addItems(maritalStatuses(readOnly()));
    status_->setCurrentIndex(-1);
}

// The rule's counts for this month, computed only: the marks go with the save.
void HistorisJiwa::countFromFamily() {
    if (!hasDb()) return;
    const auto families = employees::readFamilies(state_.conn(), {nip_});
    const auto it = families.find(nip_);
    // An employee without family records is judged on an empty list. The month is the current one,
    // whatever the month box holds.
    const employees::FamilyCount n =
        employees::judgeFamily(it == families.end() ? std::vector<employees::FamilyMember>{} : it->second, firstOfThisMonth());
    // The second character of kdjiwa is the spouse count and the fourth the child count: "1102"
    // gives 1 and 2. A missing or non-digit character gives 0.
    showCount(spouses_, n.kdjiwa.mid(1, 1).toInt());
    showCount(children_, n.kdjiwa.mid(3, 1).toInt());
}

void HistorisJiwa::save() {
    QVariantMap row = decreeValues();
    // No selection has index -1 and so is sent as status 0.
    const int status = status_->currentIndex() + 1;
    row.insert(QStringLiteral("KDSTAWIN"), status);
    row.insert(QStringLiteral("JISTRI"), countOf(spouses_));
    row.insert(QStringLiteral("JANAK"), countOf(children_));
    // Stays empty when the box is not ticked, so saveRow gets no extra step.
    std::function<db::ExecResult(db::Connection&)> marks;
    if (fromFamily_->isChecked()) {
        const QString nip = nip_;
        // The marks go in the save's transaction: a failed save leaves them unwritten.
        marks = [nip](db::Connection& c) {
            const employees::FamilyBatchResult b = employees::bacajiwaBatch(c, QStringList{nip}, firstOfThisMonth(), QDate::currentDate(),
                                                                           employees::MarkWrite::CallersTransaction);
            db::ExecResult r;
            r.ok = b.ok;
            r.error = b.error;
            return r;
        };
    }
    const Outcome o = saveRow(row, marks);
    // Runs after saveRow has reloaded the grid; a failed save keeps the chosen status for another
    // try.
    if (o.ok()) status_->setCurrentIndex(-1);
}

void HistorisJiwa::clearBoxes() {
    monthBox()->clear();
    clearDecree();
    // Index 1 is status 2; a list with fewer than two entries gets no selection.
    status_->setCurrentIndex(status_->count() > 1 ? 1 : -1);
    showCount(spouses_, 0);
    showCount(children_, 0);
}

void HistorisJiwa::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    setDate(monthBox(), rs.date(r, QStringLiteral("TMTGAJI")));
    const int status = static_cast<int>(rs.integer(r, QStringLiteral("KDSTAWIN")));
    // With four statuses, a stored 4 selects index 3, while 0 or 5 selects nothing.
    status_->setCurrentIndex(status >= 1 && status <= status_->count() ? status - 1 : -1);
    showCount(spouses_, static_cast<int>(rs.integer(r, QStringLiteral("JISTRI"))));
    showCount(children_, static_cast<int>(rs.integer(r, QStringLiteral("JANAK"))));
    showDecree(rs, r);
}

}  // namespace vendaro::history
