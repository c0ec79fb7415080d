/*
 * Shows one employee's rank and base salary history as a grid with detail boxes above the exit
 * button. The constructor builds the boxes and grid columns first, then loads the rows for
 * state.MNIP if there is a database. rowPicked later copies one row of rows() into the boxes. Both
 * methods find a box by its name string, which is also the result column, so a name changed in one
 * place must change in the other and in the query.
 */
#include "history/views/display_historis_gapok.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "history/views/viewparts.h"

namespace vendaro::history {

DisplayHistorisGapok::DisplayHistorisGapok(AppState& state, QWidget* parent)
    : HistoryForm(state, QStringLiteral("display_historis_gapok"), QStringLiteral("Historis Perubahan Pangkat/Golongan / Gaji Pokok"),
                  parent) {
    addRow(QStringLiteral("Tmt Berlaku Gaji"), {addBox(QStringLiteral("TMTGAJI"))});
    addRow(QStringLiteral("Status Pegawai"), {addCodeBox(QStringLiteral("KDSTAPEG"), 2), addBox(QStringLiteral("NMSTAPEG"))});
    addRow(QStringLiteral("Pangkat / Gol"), {addCodeBox(QStringLiteral("KDPANGKAT"), 2), addBox(QStringLiteral("NMPANGKAT"))});
    addRow(QStringLiteral("Gaji Pokok"), {addAmountBox(QStringLiteral("GAPOK"))});
    addRow(QStringLiteral("Nu."), {addCodeBox(QStringLiteral("MASKER"), 2), addBox(QStringLiteral("TMTTABEL"))});
    // The pointer is kept because this box needs a starting text: it reads 100 until rowPicked
    // replaces it with the row's own rate.
    QLineEdit* pct = addBox(QStringLiteral("PRSNGAPOK"));
    pct->setText(QStringLiteral("100"));
    addRow(QStringLiteral("(%)  Gaji "), {pct});
    addRow(QStringLiteral("Nomor Keputusan"), {addBox(QStringLiteral("NOMORSKEP"))});
    addRow(QStringLiteral("Tgl Keputusan"), {addBox(QStringLiteral("TGLSKEP"))});
    addRow(QStringLiteral("Penerbit Skep"), {addBox(QStringLiteral("PENERBITSKEP"))});
    addRow(QStringLiteral("Catatan"), {addBox(QStringLiteral("KETERANGAN"))});
    setGridColumnsOf(Dated::Gapok);
    pickOnClick(true, true);
    buttonRow()->addWidget(keluarButton());
    // Without a database the header call still runs, with a null handle, and no rows are loaded.
    if (hasDb()) {
        const ReadOnlyDb ro = readOnly();
        showHeader(*this, state, &ro);
        showRows(datedRows(ro, Dated::Gapok, state.MNIP));
    } else {
        showHeader(*this, state, nullptr);
    }
}

void DisplayHistorisGapok::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    setDate(box(QStringLiteral("TMTGAJI")), rs.date(r, QStringLiteral("TMTGAJI")));
    // These columns go in as plain text. The dates, the percentage and the amount are read with
    // their typed getters and written by their own setters, so a new column of those kinds does
    // not belong in this list.
    for (const char* c : {"KDSTAPEG", "NMSTAPEG", "KDPANGKAT", "NMPANGKAT", "MASKER", "NOMORSKEP", "PENERBITSKEP", "KETERANGAN"})
        box(QLatin1String(c))->setText(rs.text(r, QLatin1String(c)));
    setPercent(box(QStringLiteral("PRSNGAPOK")), rs.rate(r, QStringLiteral("PRSNGAPOK")));
    setAmount(box(QStringLiteral("GAPOK")), rs.money(r, QStringLiteral("GAPOK")));
    setDate(box(QStringLiteral("TMTTABEL")), rs.date(r, QStringLiteral("TMTTABEL")));
    setDate(box(QStringLiteral("TGLSKEP")), rs.date(r, QStringLiteral("TGLSKEP")));
}

}  // namespace vendaro::history
