/*
 * Shows one employee's rank, position or education history without a way to change it. Each
 * constructor lays out the boxes, sets up the grid and, when there is a database, reads the rows
 * of state.MNIP and hands them to showRows. rowPicked then copies one row of that result into the
 * boxes, without a further query. The boxes are found by name, so a name used in rowPicked must
 * match one given to addBox, addCodeBox or addAmountBox in the constructor.
 */
#include "history/views/display_historis.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "access/widgets.h"

namespace vendaro::history {

namespace {

// The header of a view: the NIP as passed, the name from the master.
void showHeader(HistoryForm& f, AppState& s, const ReadOnlyDb* ro) {
    f.nipBox()->setText(s.MNIP);
    // A null handle means there is no database: the NIP still shows and the name is cleared.
    f.namaBox()->setText(ro ? employeeName(*ro, s.MNIP) : QString());
}

}  // namespace

DisplayHistorisGapok::DisplayHistorisGapok(AppState& state, QWidget* parent)
    : HistoryForm(state, QStringLiteral("display_historis_gapok"), QStringLiteral("Historis Perubahan Pangkat/Golongan / Gaji Pokok"),
                  parent) {
    addRow(QStringLiteral("Tmt Berlaku Gaji"), {addBox(QStringLiteral("TMTGAJI"))});
    addRow(QStringLiteral("Status Pegawai"), {addCodeBox(QStringLiteral("KDSTAPEG"), 2), addBox(QStringLiteral("NMSTAPEG"))});
    addRow(QStringLiteral("Pangkat / Gol"), {addCodeBox(QStringLiteral("KDPANGKAT"), 2), addBox(QStringLiteral("NMPANGKAT"))});
    addRow(QStringLiteral("Gaji Pokok"), {addAmountBox(QStringLiteral("GAPOK"))});
    addRow(QStringLiteral("Nu."), {addCodeBox(QStringLiteral("MASKER"), 2), addBox(QStringLiteral("TMTTABEL"))});
    QLineEdit* pct = addBox(QStringLiteral("PRSNGAPOK"));
    // Shown until a row is picked; rowPicked then replaces it with the row's PRSNGAPOK.
    pct->setText(QStringLiteral("100"));
    addRow(QStringLiteral("(%)  Gaji "), {pct});
    addRow(QStringLiteral("Nomor Keputusan"), {addBox(QStringLiteral("NOMORSKEP"))});
    addRow(QStringLiteral("Tgl Keputusan"), {addBox(QStringLiteral("TGLSKEP"))});
    addRow(QStringLiteral("Penerbit Skep"), {addBox(QStringLiteral("PENERBITSKEP"))});
    addRow(QStringLiteral("Catatan"), {addBox(QStringLiteral("KETERANGAN"))});
    setGridColumnsOf(Dated::Gapok);
    pickOnClick(true, true);
    buttonRow()->addWidget(keluarButton());
    if (hasDb()) {
        // The handle is needed only for this block, as later picks read from rows().
        const ReadOnlyDb ro = readOnly();
        showHeader(*this, state, &ro);
        showRows(datedRows(ro, Dated::Gapok, state.MNIP));
    } else {
        showHeader(*this, state, nullptr);
    }
}

// r indexes the result set in rows(), so the grid's row order has to stay that of the query,
// newest payroll month first.
void DisplayHistorisGapok::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    setDate(box(QStringLiteral("TMTGAJI")), rs.date(r, QStringLiteral("TMTGAJI")));
    // Each name serves as both box name and result column, so a new entry needs a box in the
    // constructor and a column in the datedRows query. NMSTAPEG and NMPANGKAT come from its joins,
    // the others from the history row. Amounts and dates are left out because they go through
    // setAmount and setDate.
    for (const char* c : {"KDSTAPEG", "NMSTAPEG", "KDPANGKAT", "NMPANGKAT", "MASKER", "PRSNGAPOK", "NOMORSKEP", "PENERBITSKEP", "KETERANGAN"})
        box(QLatin1String(c))->setText(rs.text(r, QLatin1String(c)));
    setAmount(box(QStringLiteral("GAPOK")), rs.money(r, QStringLiteral("GAPOK")));
    setDate(box(QStringLiteral("TMTTABEL")), rs.date(r, QStringLiteral("TMTTABEL")));
    setDate(box(QStringLiteral("TGLSKEP")), rs.date(r, QStringLiteral("TGLSKEP")));
}

// Suits Eselon and Fungsional only. Any other kind would get the functional captions and the
// KDFUNGSI and TJFUNGSI columns, while datedRows would still read that other kind's own table.
DisplayHistorisPosisi::DisplayHistorisPosisi(AppState& state, Dated kind, QWidget* parent)
    : HistoryForm(state, kind == Dated::Eselon ? QStringLiteral("display_historis_eselon") : QStringLiteral("display_historis_fungsional"),
                  kind == Dated::Eselon ? QStringLiteral("Riwayat Jabatan Struktural / Eselon") : QStringLiteral("Riwayat Jabatan Fungsional"),
                  parent),
      kind_(kind) {
    const bool eselon = kind == Dated::Eselon;
    // Both strings name a box as well as a result column. They must be set before the rows are
    // laid out below, and rowPicked uses them again to fill those boxes.
    code_ = eselon ? QStringLiteral("KDESELON") : QStringLiteral("KDFUNGSI");
    amount_ = eselon ? QStringLiteral("TJESELON") : QStringLiteral("TJFUNGSI");
    // The editor's controls, shown disabled and connected to nothing.
    auto disabled = [this](const QString& caption, const QString& name) {
        // Every button made here is also appended to edit_, so editControls() lists them in
        // creation order: month calendar, code picker, decree calendar, Simpan, Hapus, Baru.
        QPushButton* b = makeButton(caption, name, this);
        b->setEnabled(false);
        edit_ << b;
        return b;
    };
    addRow(QStringLiteral("Tmt Berlaku Gaji"), {addBox(QStringLiteral("TMTGAJI")), disabled(QStringLiteral("..."), QStringLiteral("kalenderbulan"))});
    QWidget* name = nullptr;
    // The eselon name fits an ordinary box and longName_ stays null; the functional name gets a
    // multi-line field. rowPicked and positionName test longName_ to know which of the two exists.
    if (eselon) {
        name = addBox(QStringLiteral("NAMA"));
    } else {
        longName_ = new QPlainTextEdit(this);
        longName_->setObjectName(QStringLiteral("NAMA"));
        longName_->setReadOnly(true);
        // Caps the field at three text lines: with a line spacing of 16 pixels it grows to 48 at
        // most, frame included, and longer names scroll.
        longName_->setMaximumHeight(longName_->fontMetrics().lineSpacing() * 3);
        name = longName_;
    }
    addRow(eselon ? QStringLiteral("Kode Eselon") : QStringLiteral("Kode Fungsional"),
           {addCodeBox(code_, 5), disabled(QStringLiteral("..."), QStringLiteral("pilihkode")), name, addAmountBox(amount_)});
    addRow(QStringLiteral("Nomor Keputusan"), {addBox(QStringLiteral("NOMORSKEP"))});
    addRow(QStringLiteral("Tgl Keputusan"), {addBox(QStringLiteral("TGLSKEP")), disabled(QStringLiteral("..."), QStringLiteral("kalender"))});
    addRow(QStringLiteral("Penerbit Skep"), {addBox(QStringLiteral("PENERBITSKEP"))});
    addRow(QStringLiteral("Catatan"), {addBox(QStringLiteral("KETERANGAN"))});
    // Inserting at 0, 1 and 2 puts the three buttons in this order ahead of whatever the row
    // already holds, while the exit button is appended at the end.
    buttonRow()->insertWidget(0, disabled(QStringLiteral(" Simpan"), QStringLiteral("simpan")));
    buttonRow()->insertWidget(1, disabled(QStringLiteral(" Hapus"), QStringLiteral("hapus")));
    buttonRow()->insertWidget(2, disabled(QStringLiteral(" Baru"), QStringLiteral("baru")));
    buttonRow()->addWidget(keluarButton());
    setGridColumnsOf(kind_);
    pickOnClick(true, true);
    if (hasDb()) {
        const ReadOnlyDb ro = readOnly();
        showHeader(*this, state, &ro);
        showRows(datedRows(ro, kind_, state.MNIP));
    } else {
        showHeader(*this, state, nullptr);
    }
}

void DisplayHistorisPosisi::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    setDate(box(QStringLiteral("TMTGAJI")), rs.date(r, QStringLiteral("TMTGAJI")));
    box(code_)->setText(rs.text(r, code_));
    // A row that ended the post may have no name; the empty text then replaces the name of the row
    // picked before.
    if (longName_)
        longName_->setPlainText(rs.text(r, QStringLiteral("NAMA")));
    else
        box(QStringLiteral("NAMA"))->setText(rs.text(r, QStringLiteral("NAMA")));
    setAmount(box(amount_), rs.money(r, amount_));
    setDate(box(QStringLiteral("TGLSKEP")), rs.date(r, QStringLiteral("TGLSKEP")));
    for (const char* c : {"NOMORSKEP", "PENERBITSKEP", "KETERANGAN"}) box(QLatin1String(c))->setText(rs.text(r, QLatin1String(c)));
}

// Reads back what the view shows, so it follows the last picked row. Inside this class it hides
// the free function of the same name, which queries the tariff table.
QString DisplayHistorisPosisi::positionName() const {
    return longName_ ? longName_->toPlainText() : box(QStringLiteral("NAMA"))->text();
}

DisplayHistorisPendidikan::DisplayHistorisPendidikan(AppState& state, QWidget* parent)
    : HistoryForm(state, QStringLiteral("display_historis_pendidikan"), QStringLiteral("Riwayat Pendidikan Pegawai"), parent) {
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("JNSDIDIK"));
    kind_->addItems({QStringLiteral("FORMAL"), QStringLiteral("NON FORMAL")});
    // Adding items to an empty combo box selects the first one, so without this line FORMAL would
    // show before any row is picked. The list is disabled as well, leaving rowPicked to set it.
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
    // JNSDIDIK counts from 1 and the list from 0: 1 selects FORMAL at index 0, 2 selects NON
    // FORMAL at index 1, and any other value, such as 0 or 3, clears the selection.
    kind_->setCurrentIndex(kind >= 1 && kind <= 2 ? kind - 1 : -1);
    // The level's name is the row's own, matched on kind and level.
    box(QStringLiteral("NMDIDIK"))->setText(rs.text(r, QStringLiteral("PENDIDIKAN")));
    box(QStringLiteral("KDDIDIK"))->setText(rs.text(r, QStringLiteral("KDDIDIK")));
    for (const char* c : {"PENERBIT", "NOIJAZAH", "CATATAN"}) box(QLatin1String(c))->setText(rs.text(r, QLatin1String(c)));
    for (const char* c : {"TMTAWAL", "TMTAKHIR", "TGLIJAZAH"}) setDate(box(QLatin1String(c)), rs.date(r, QLatin1String(c)));
}

}  // namespace vendaro::history
