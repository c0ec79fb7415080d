/*
 * Edits the dated history of an employee's rank and base salary on top of DatedEditor. The boxes
 * are filled from the master row, from a picked history row or with defaults, and the pickers then
 * change them in place. A picker call is an exchange of named variables: put the current values,
 * open the screen, take the results. Saving gathers the boxes into a map keyed by column name for
 * saveRow. Boxes are found by name everywhere, so a name given in the constructor must match its
 * later uses.
 */
#include "history/editors/historis_gapok.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/common/idnumber.h"
#include "platform/ui/numberbox.h"

namespace vendaro::history {

namespace {
const QString kInactive = QStringLiteral("STATUS PEGAWAI TIDAK BOLEH NON AKTIF");
}

HistorisGapok::HistorisGapok(AppState& state, QWidget* parent)
    : DatedEditor(state, Dated::Gapok, QStringLiteral("historis_gapok"), QStringLiteral("Historis Perubahan Pangkat/Golongan / Gaji Pokok"),
                  parent) {
    addMonthRow(QStringLiteral("Untuk Gaji Bulan"));
    statusButton_ = addToolButton(QStringLiteral("pilihstatus"));
    addRow(QStringLiteral("Status Pegawai"), {addCodeBox(QStringLiteral("KDSTAPEG"), 2), addBox(QStringLiteral("NMSTAPEG")), statusButton_}, true);
    rankButton_ = addToolButton(QStringLiteral("pilihpangkat"));
    addRow(QStringLiteral("Pangkat / Gol"), {addCodeBox(QStringLiteral("KDPANGKAT"), 2), addBox(QStringLiteral("NMPANGKAT")), rankButton_}, true);
    salaryButton_ = addToolButton(QStringLiteral("pilihgapok"));
    addRow(QStringLiteral("Gaji Pokok"), {addAmountBox(QStringLiteral("GAPOK")), salaryButton_}, true);
    addRow(QStringLiteral("Nu."), {addCodeBox(QStringLiteral("MASKER"), 2), addBox(QStringLiteral("TMTTABEL"))});
    // The percentage with its two decimals, as the master keeps it (87,50).
    QLineEdit* pct = addBox(QStringLiteral("PRSNGAPOK"), 6, false);
    addRow(QStringLiteral("(%)  Gaji"), {pct}, true);
    addDecreeRows(true);
    addRemarkRow(50);
    tmtButton_ = addToolButton(QStringLiteral("kalendertmt"));
    addRow(QStringLiteral("TMT"), {addBox(QStringLiteral("TMT")), tmtButton_}, true);
    // The box is looked up by name, so its row has to be added first.
    markDateBox(box(QStringLiteral("TMT")), QStringLiteral("TMT"));

    connect(statusButton_, &QPushButton::clicked, this, &HistorisGapok::pickStatus);
    connect(rankButton_, &QPushButton::clicked, this, &HistorisGapok::pickRank);
    connect(salaryButton_, &QPushButton::clicked, this, &HistorisGapok::pickSalary);
    connect(tmtButton_, &QPushButton::clicked, this, [this] { monthCalendar(box(QStringLiteral("TMT"))); });

    setGridColumnsOf(Dated::Gapok);
    pickOnClick(true, true);
    finish();
    // Comes after the rows are built, because it writes to boxes that must already exist.
    fromMaster();
    reload();
}

// The boxes take the master's values; the decree boxes and "TMT" keep theirs.
void HistorisGapok::fromMaster() {
    // With no database, or no master row for the NIP, the method returns early and the boxes keep
    // what they show.
    if (!hasDb()) return;
    const ReadOnlyDb ro = readOnly();
    const db::ResultSet m = ro.query(QStringLiteral("SELECT TMTBERLAKU, KDSTAPEG, KDPANGKAT, GAPOK, MASKER, TMTTABEL, PRSNGAPOK "
                                                    "FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                     {{QStringLiteral("nip"), nip_}});
    if (m.isEmpty()) return;
    // The month box shows the master's TMTBERLAKU here, but TMTGAJI when a history row is picked.
    setDate(monthBox(), m.date(0, QStringLiteral("TMTBERLAKU")));
    box(QStringLiteral("KDSTAPEG"))->setText(m.text(0, QStringLiteral("KDSTAPEG")));
    // The master query returns codes only, so the names for status and rank are looked up over the
    // same read-only connection.
    box(QStringLiteral("NMSTAPEG"))->setText(statusName(ro, m.value(0, QStringLiteral("KDSTAPEG"))));
    box(QStringLiteral("KDPANGKAT"))->setText(m.text(0, QStringLiteral("KDPANGKAT")));
    box(QStringLiteral("NMPANGKAT"))->setText(rankName(ro, m.text(0, QStringLiteral("KDPANGKAT"))));
    setAmount(box(QStringLiteral("GAPOK")), m.money(0, QStringLiteral("GAPOK")));
    box(QStringLiteral("MASKER"))->setText(QString::number(m.integer(0, QStringLiteral("MASKER"))));
    setDate(box(QStringLiteral("TMTTABEL")), m.date(0, QStringLiteral("TMTTABEL")));
    setPercent(box(QStringLiteral("PRSNGAPOK")), m.rate(0, QStringLiteral("PRSNGAPOK")));
}

void HistorisGapok::pickStatus() {
    QLineEdit* code = box(QStringLiteral("KDSTAPEG"));
    QLineEdit* name = box(QStringLiteral("NMSTAPEG"));
    // The current code and name go in first, so a picker that leaves the variables alone hands the
    // same status back.
    putVar(QStringLiteral("MKDSTAPEG"), code->text());
    putVar(QStringLiteral("MNMSTAPEG"), name->text());
    openPicker(QStringLiteral("vwstapeg"));
    const QString picked = db::valueText(takeVar(QStringLiteral("MKDSTAPEG"))).trimmed();
    static const QStringList stopped = {QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("27"),
                                        QStringLiteral("28")};
    // The check comes before any box is written, so after a barred code such as 22 the earlier
    // status, name and percentage still stand.
    if (stopped.contains(picked)) {
        state_.dialogs->message(this, kInactive, QStringLiteral("ERROR"), ui::Icon::Error);
        return;
    }
    if (picked.isEmpty()) return;
    code->setText(picked);
    name->setText(db::valueText(takeVar(QStringLiteral("MNMSTAPEG"))).trimmed());
    // The status proposes the percentage: 3 gives 80, any other accepted code gives 100. Changing
    // from 3 to another status therefore lifts 80 back to 100. It is only a proposal, because save
    // reads the box, where 87,50 may have been typed since.
    box(QStringLiteral("PRSNGAPOK"))->setText(picked == QLatin1String("3") ? QStringLiteral("80") : QStringLiteral("100"));
}

void HistorisGapok::pickRank() {
    putVar(QStringLiteral("MKODE"), box(QStringLiteral("KDPANGKAT"))->text());
    putVar(QStringLiteral("MURAIAN"), box(QStringLiteral("NMPANGKAT"))->text());
    openPicker(QStringLiteral("vwpangkat"));
    // Whatever the variables hold after the picker goes into the boxes, an empty value included;
    // unlike the status, the rank has no barred codes here.
    box(QStringLiteral("KDPANGKAT"))->setText(takeVar(QStringLiteral("MKODE")).toString());
    box(QStringLiteral("NMPANGKAT"))->setText(takeVar(QStringLiteral("MURAIAN")).toString());
}

void HistorisGapok::pickSalary() {
    const QString rank = box(QStringLiteral("KDPANGKAT"))->text();
    // The rank goes out under two names, but only MKODE is read back into the rank box.
    putVar(QStringLiteral("MKODE"), rank);
    putVar(QStringLiteral("MKDPANGKAT"), rank);
    putVar(QStringLiteral("MMASKER"), box(QStringLiteral("MASKER"))->text());
    putVar(QStringLiteral("MGAPOK"), amountOf(box(QStringLiteral("GAPOK"))));
    putVar(QStringLiteral("MTMTGAPOK"), dateOf(box(QStringLiteral("TMTTABEL"))));
    openPicker(QStringLiteral("vwgajipokok"));
    box(QStringLiteral("KDPANGKAT"))->setText(takeVar(QStringLiteral("MKODE")).toString());
    box(QStringLiteral("MASKER"))->setText(db::valueText(takeVar(QStringLiteral("MMASKER"))));
    // Text that is not a whole number converts to 0, so a missing amount shows as 0.
    setAmount(box(QStringLiteral("GAPOK")), db::valueText(takeVar(QStringLiteral("MGAPOK"))).toLongLong());
    setDate(box(QStringLiteral("TMTTABEL")), db::valueDate(takeVar(QStringLiteral("MTMTGAPOK"))));
}

void HistorisGapok::save() {
    // The amount and the percentage are checked first; if either fails, the save ends before a row
    // is built.
    if (!amountTyped(box(QStringLiteral("GAPOK")), QStringLiteral("Gaji Pokok"))) return;
    // The 2 matches the two decimals of the percentage, as in 87,50. An empty result means the
    // text was not accepted, and the user's entry stays in the box.
    const std::optional<Decimal> prsn =
        ui::readPercent(*state_.dialogs, this, box(QStringLiteral("PRSNGAPOK")), QStringLiteral("(%) GAJI"), 2);
    if (!prsn) return;
    const QString status = box(QStringLiteral("KDSTAPEG"))->text().trimmed();
    QVariantMap row = decreeValues();
    // A blank status is passed as a null value, not as empty text, which keeps "no status"
    // distinct from a code.
    row.insert(QStringLiteral("KDSTAPEG"), status.isEmpty() ? QVariant() : QVariant(status));
    row.insert(QStringLiteral("KDPANGKAT"), box(QStringLiteral("KDPANGKAT"))->text().trimmed());
    row.insert(QStringLiteral("GAPOK"), amountOf(box(QStringLiteral("GAPOK"))));
    // toInt gives 0 for blank or non-numeric text, so an empty MASKER box is saved as 0.
    row.insert(QStringLiteral("MASKER"), box(QStringLiteral("MASKER"))->text().trimmed().toInt());
    // Passed as decimal text, so that no binary floating-point rounding touches the percentage.
    row.insert(QStringLiteral("PRSNGAPOK"), QString::fromStdString(prsn->toString()));
    row.insert(QStringLiteral("TMTTABEL"), dateOf(box(QStringLiteral("TMTTABEL"))));
    row.insert(QStringLiteral("TMT"), dateOf(box(QStringLiteral("TMT"))));
    const Outcome o = saveRow(row);
    // The boxes are refilled only if the save also altered the master row; otherwise they keep
    // what was entered.
    if (o.masterChanged) fromMaster();
}

void HistorisGapok::clearBoxes() {
    for (const char* n : {"TMTGAJI", "KDSTAPEG", "NMSTAPEG", "KDPANGKAT", "NMPANGKAT", "TMTTABEL"}) box(QLatin1String(n))->clear();
    clearDecree();
    // The numeric boxes get values instead of blanks: 0 for the amount and MASKER, and 100 for the
    // percentage, the same figure that pickStatus proposes for statuses other than 3.
    box(QStringLiteral("GAPOK"))->setText(QStringLiteral("0"));
    box(QStringLiteral("MASKER"))->setText(QStringLiteral("0"));
    box(QStringLiteral("PRSNGAPOK"))->setText(QStringLiteral("100"));
}

// r must be a valid row of rows(). In contrast to fromMaster, this also fills TMT and the decree
// boxes, and it takes the status and rank names from the row itself, without lookups.
void HistorisGapok::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    setDate(monthBox(), rs.date(r, QStringLiteral("TMTGAJI")));
    box(QStringLiteral("KDSTAPEG"))->setText(rs.text(r, QStringLiteral("KDSTAPEG")));
    box(QStringLiteral("NMSTAPEG"))->setText(rs.text(r, QStringLiteral("NMSTAPEG")));
    box(QStringLiteral("KDPANGKAT"))->setText(rs.text(r, QStringLiteral("KDPANGKAT")));
    box(QStringLiteral("NMPANGKAT"))->setText(rs.text(r, QStringLiteral("NMPANGKAT")));
    setAmount(box(QStringLiteral("GAPOK")), rs.money(r, QStringLiteral("GAPOK")));
    box(QStringLiteral("MASKER"))->setText(QString::number(rs.integer(r, QStringLiteral("MASKER"))));
    setDate(box(QStringLiteral("TMTTABEL")), rs.date(r, QStringLiteral("TMTTABEL")));
    setPercent(box(QStringLiteral("PRSNGAPOK")), rs.rate(r, QStringLiteral("PRSNGAPOK")));
    setDate(box(QStringLiteral("TMT")), rs.date(r, QStringLiteral("TMT")));
    showDecree(rs, r);
}

}  // namespace vendaro::history
