/*
 * Shows one employee's education history, with a disabled list for the kind of education and boxes
 * for the rest. The constructor builds the fields, then loads the rows for state.MNIP when a
 * database is there. rowPicked turns the chosen row into field contents. Box names equal the
 * result columns except for NMDIDIK, which takes its text from the column PENDIDIKAN.
 */
#include "history/views/display_historis_pendidikan.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "history/views/viewparts.h"

namespace vendaro::history {

DisplayHistorisPendidikan::DisplayHistorisPendidikan(AppState& state, QWidget* parent)
    : HistoryForm(state, QStringLiteral("display_historis_pendidikan"), QStringLiteral("Riwayat Pendidikan Pegawai"), parent) {
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("JNSDIDIK"));
    kind_->addItems({QStringLiteral("FORMAL"), QStringLiteral("NON FORMAL")});
    // Qt selects the first item when items enter an empty combo box, so the index is reset to -1.
    // Otherwise the form would read FORMAL before a row is picked.
    kind_->setCurrentIndex(-1);
    kind_->setEnabled(false);
    addRow(QStringLiteral("Jenis Lulusan"), {kind_});
    addRow(QStringLiteral("Pendidikan"), {addBox(QStringLiteral("NMDIDIK")), addCodeBox(QStringLiteral("KDDIDIK"), 3)});
    addRow(QStringLiteral("Nama Sekolah/Institusi"), {addBox(QStringLiteral("PENERBIT"))});
    addRow(QStringLiteral("Dari Tanggal"), {addBox(QStringLiteral("TMTAWAL")), new QLabel(QStringLiteral("s/d"), this), addBox(QStringLiteral("TMTAKHIR"))});
    addRow(QStringLiteral("No Ijazah/Sertifikat"), {addBox(QStringLiteral("NOIJAZAH"))});
    addRow(QStringLiteral("Tanggal Ijizah/Stf"), {addBox(QStringLiteral("TGLIJAZAH"))});
    addRow(QStringLiteral("Catatan"), {addBox(QStringLiteral("CATATAN"))});
    setEducationGridColumns();
    pickOnClick(true, true);
    buttonRow()->addWidget(keluarButton());
    if (hasDb()) {
        const ReadOnlyDb ro = readOnly();
        showHeader(*this, state, &ro);
        showRows(educationRows(ro, state.MNIP));
    } else {
        showHeader(*this, state, nullptr);
    }
}

void DisplayHistorisPendidikan::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    const int kind = static_cast<int>(rs.integer(r, QStringLiteral("JNSDIDIK")));
    // Stored kinds count from 1 and list positions from 0: 1 gives index 0, FORMAL, and 2 gives
    // index 1, NON FORMAL. Another value, such as 0 or 3, gives -1 and leaves the list blank. The
    // order of the items in the constructor must therefore stay as it is.
    kind_->setCurrentIndex(kind >= 1 && kind <= 2 ? kind - 1 : -1);
    // The level's name is the row's own, matched on kind and level.
    box(QStringLiteral("NMDIDIK"))->setText(rs.text(r, QStringLiteral("PENDIDIKAN")));
    box(QStringLiteral("KDDIDIK"))->setText(rs.text(r, QStringLiteral("KDDIDIK")));
    for (const char* c : {"PENERBIT", "NOIJAZAH", "CATATAN"}) box(QLatin1String(c))->setText(rs.text(r, QLatin1String(c)));
    for (const char* c : {"TMTAWAL", "TMTAKHIR", "TGLIJAZAH"}) setDate(box(QLatin1String(c)), rs.date(r, QLatin1String(c)));
}

}  // namespace vendaro::history
