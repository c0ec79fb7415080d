/*
 * Serves two position histories with one form, structural (eselon) and functional, chosen by the
 * Dated value given to the constructor. That value decides the title, the code and amount columns,
 * the query and the widget that holds the position's name. The constructor stores these choices,
 * lays out the fields and loads the rows for state.MNIP if a database is there. rowPicked and
 * positionName then follow the stored choices instead of testing the kind again.
 */
#include "history/views/display_historis_posisi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "access/widgets.h"
#include "history/views/viewparts.h"

namespace vendaro::history {

DisplayHistorisPosisi::DisplayHistorisPosisi(AppState& state, Dated kind, QWidget* parent)
    : HistoryForm(state, kind == Dated::Eselon ? QStringLiteral("display_historis_eselon") : QStringLiteral("display_historis_fungsional"),
                  kind == Dated::Eselon ? QStringLiteral("Riwayat Jabatan Struktural / Eselon") : QStringLiteral("Riwayat Jabatan Fungsional"),
                  parent),
      kind_(kind) {
    const bool eselon = kind == Dated::Eselon;
    // The column names double as box names. They are set before the fields are built because
    // addCodeBox and addAmountBox below use them, and rowPicked reads the row with the same
    // strings.
    code_ = eselon ? QStringLiteral("KDESELON") : QStringLiteral("KDFUNGSI");
    amount_ = eselon ? QStringLiteral("TJESELON") : QStringLiteral("TJFUNGSI");
    // The editor's controls, shown disabled and connected to nothing.
    auto disabled = [this](const QString& caption, const QString& name) {
        QPushButton* b = makeButton(caption, name, this);
        b->setEnabled(false);
        // Each button is appended as it is made, so edit_ runs: month calendar, code picker,
        // decree calendar, simpan, hapus, baru. Moving a row below changes that order for callers
        // of editControls.
        edit_ << b;
        return b;
    };
    addRow(QStringLiteral("Tmt Berlaku Gaji"), {addBox(QStringLiteral("TMTGAJI")), disabled(QStringLiteral("..."), QStringLiteral("kalenderbulan"))});
    // One pointer stands for either name widget, so that the row below can be laid out once for
    // both kinds.
    QWidget* name = nullptr;
    if (eselon) {
        name = addBox(QStringLiteral("NAMA"));
    } else {
        // In this branch no box called NAMA is added. The name lives in longName_, which stays
        // null on the eselon form and so also tells the two layouts apart.
        longName_ = new QPlainTextEdit(this);
        longName_->setObjectName(QStringLiteral("NAMA"));
        longName_->setReadOnly(true);
        // Caps the height at three times the line spacing, for example 48 pixels at a spacing of
        // 16, so the text field cannot stretch the row.
        longName_->setMaximumHeight(longName_->fontMetrics().lineSpacing() * 3);
        name = longName_;
    }
    addRow(eselon ? QStringLiteral("Kode Eselon") : QStringLiteral("Kode Fungsional"),
           {addCodeBox(code_, 5), disabled(QStringLiteral("..."), QStringLiteral("pilihkode")), name, addAmountBox(amount_)});
    addRow(QStringLiteral("Nomor Keputusan"), {addBox(QStringLiteral("NOMORSKEP"))});
    addRow(QStringLiteral("Tgl Keputusan"), {addBox(QStringLiteral("TGLSKEP")), disabled(QStringLiteral("..."), QStringLiteral("kalender"))});
    addRow(QStringLiteral("Penerbit Skep"), {addBox(QStringLiteral("PENERBITSKEP"))});
    addRow(QStringLiteral("Catatan"), {addBox(QStringLiteral("KETERANGAN"))});
    // The fixed positions 0, 1 and 2 put these three buttons ahead of whatever the row already
    // holds, while the exit button is appended at the end.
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
    // The test must come before any use of the NAMA box, because the functional form does not add
    // one.
    if (longName_)
        longName_->setPlainText(rs.text(r, QStringLiteral("NAMA")));
    else
        box(QStringLiteral("NAMA"))->setText(rs.text(r, QStringLiteral("NAMA")));
    setAmount(box(amount_), rs.money(r, amount_));
    setDate(box(QStringLiteral("TGLSKEP")), rs.date(r, QStringLiteral("TGLSKEP")));
    for (const char* c : {"NOMORSKEP", "PENERBITSKEP", "KETERANGAN"}) box(QLatin1String(c))->setText(rs.text(r, QLatin1String(c)));
}

// Reads the name back from the widget, not from the result, so it gives what the form shows at
// that moment.
QString DisplayHistorisPosisi::positionName() const {
    return longName_ ? longName_->toPlainText() : box(QStringLiteral("NAMA"))->text();
}

}  // namespace vendaro::history
