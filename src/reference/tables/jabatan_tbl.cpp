/*
 * Shows the positions of one family in a grid and edits one dated row at a time in the boxes below
 * it. Choosing a family fills rows_ and the grid through reload; a click copies a row into the
 * boxes, while "Tambah" puts a proposed code there. The flag isNew_ remembers which of the two
 * came last, and save hands it to saveJabatan, which decides between insert and update. After a
 * successful save or delete the grid is read again from the database, so it shows what is stored
 * and not what was typed.
 */
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "platform/ui/numberbox.h"
#include "reference/tables/formkit.h"
#include "reference/tables/jabatan.h"
#include "reference/tables/screens.h"
#include "platform/ui/gridfit.h"

namespace vendaro::reference {

namespace {

class JabatanTbl : public QDialog {
public:
    JabatanTbl(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("jabatan_tbl"));
        setWindowTitle(QStringLiteral("Tunjangan Jabatan"));
        setModal(true);
        setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        families_ = new QComboBox(this);
        families_->setObjectName(QStringLiteral("jenisjabatan"));
        // The code travels as item data beside the visible text, so family() reads the number back
        // without parsing the "03 name" label.
        for (const auto& [code, name] : jabatanFamilies(state_.conn())) families_->addItem(familyItem(code, name), code);
        // A combo box selects its first item as soon as one is added. Resetting to -1 makes the
        // user choose a family, and family() reports -1 until then.
        families_->setCurrentIndex(-1);
        grid_ = kit::grid(this, QStringLiteral("grid"),
                          {QStringLiteral("TMT BERLAKU"), QStringLiteral("KODE"), QStringLiteral("JABATAN"), QStringLiteral("(Rp)"), QStringLiteral("BUP")});
        tmt_ = kit::box(this, QStringLiteral("tmtberlaku"), 10);
        // The limits of the boxes (5 for the code, 100 for the name, 11 for the amount, 3 for BUP)
        // match those in jabatanRefusal; change both together.
        kode_ = kit::box(this, QStringLiteral("kode"), 5);
        // The code is not typed: it comes from a clicked row or from propose, and these two also
        // set isNew_ to match.
        kode_->setReadOnly(true);
        nama_ = kit::box(this, QStringLiteral("nama"), 100);
        jml_ = kit::box(this, QStringLiteral("tunjangan"));
        ui::amountBoxFor(jml_, 11);
        bup_ = kit::box(this, QStringLiteral("bup"), 3);
        auto* dots = kit::button(this, QStringLiteral("..."), QStringLiteral("kalender"));
        auto* tambah = kit::button(this, QStringLiteral("Tambah"), QStringLiteral("tambah"));
        auto* simpan = kit::button(this, QStringLiteral("Simpan"), QStringLiteral("simpan"));
        auto* hapus = kit::button(this, QStringLiteral("Hapus"), QStringLiteral("hapus"));
        auto* keluar = kit::button(this, QStringLiteral("Keluar"), QStringLiteral("keluar"));
        auto* form = new QGridLayout;
        form->addWidget(new QLabel(QStringLiteral("Jenis jabatan fungsional"), this), 0, 0);
        form->addWidget(families_, 0, 1, 1, 2);
        form->addWidget(grid_, 1, 0, 1, 3);
        form->addWidget(new QLabel(QStringLiteral("TMT BERLAKU :"), this), 2, 0);
        form->addWidget(tmt_, 2, 1);
        form->addWidget(dots, 2, 2);
        form->addWidget(new QLabel(QStringLiteral("KODE :"), this), 3, 0);
        form->addWidget(kode_, 3, 1);
        form->addWidget(nama_, 4, 0, 1, 3);
        form->addWidget(new QLabel(QStringLiteral("Rp TUNJANGAN :"), this), 5, 0);
        form->addWidget(jml_, 5, 1);
        form->addWidget(new QLabel(QStringLiteral("BUP :"), this), 6, 0);
        form->addWidget(bup_, 6, 1);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {tambah, simpan, hapus, keluar}) buttons->addWidget(b);
        auto* lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addLayout(buttons);
        // The activated signal fires on a user's choice and not on setCurrentIndex, so selecting
        // in code does not trigger a reload.
        connect(families_, &QComboBox::activated, this, [this](int) { reload(); });
        connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) { copyRow(r); });
        connect(dots, &QPushButton::clicked, this, [this] {
            QDate d = dayFromText(tmt_->text());
            calendar01(state_, d, this);
            tmt_->setText(dayText(d));
        });
        connect(tambah, &QPushButton::clicked, this, [this] { propose(); });
        connect(simpan, &QPushButton::clicked, this, [this] { save(); });
        connect(hapus, &QPushButton::clicked, this, [this] { remove(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    // Returns -1 when no family is chosen, which callers test with family() < 0 or >= 0; this
    // leaves 0 usable as a real code.
    int family() const { return families_->currentIndex() >= 0 ? families_->currentData().toInt() : -1; }
    void reload() {
        // Grid row r shows rows_[r], and copyRow relies on this pairing. Both are rebuilt together
        // here, so sorting or filtering the grid alone would copy the wrong position.
        rows_ = family() >= 0 ? jabatanOfFamily(state_.conn(), family()) : std::vector<JabatanRow>{};
        grid_->setRowCount(static_cast<int>(rows_.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            const JabatanRow& j = rows_[r];
            kit::setCell(grid_, r, 0, dayText(j.tmt));
            kit::setCell(grid_, r, 1, j.kode);
            kit::setCell(grid_, r, 2, j.nama);
            kit::setCell(grid_, r, 3, kit::amountText(j.jml));
            kit::setCell(grid_, r, 4, QString::number(j.pensiun));
        }
        // The rows are ordered by code and then date, so this marks the newest row of the highest
        // code. Selecting in code does not emit cellClicked, so the boxes keep their text.
        if (!rows_.empty()) grid_->selectRow(grid_->rowCount() - 1);
    }
    void copyRow(int r) {
        if (r < 0 || r >= static_cast<int>(rows_.size())) return;
        const JabatanRow& j = rows_[r];
        tmt_->setText(dayText(j.tmt));
        kode_->setText(j.kode);
        nama_->setText(j.nama);
        jml_->setText(kit::amountText(j.jml));
        bup_->setText(QString::number(j.pensiun));
        // The code in the box is now a stored one. Left at true, the flag would make saveJabatan
        // refuse it as already existing.
        isNew_ = false;
    }
    void propose() {
        QString error;
        // Without a family no query is made and error stays empty, so the message below falls back
        // to the name of the family box.
        const QString code = family() >= 0 ? nextJabatanCode(state_.conn(), family(), &error) : QString();
        if (code.isEmpty()) {
            state_.dialogs->message(this, error.isEmpty() ? QStringLiteral("Jenis Jabatan Fungsional") : error, QString(), ui::Icon::None);
            return;
        }
        kode_->setText(code);
        // The proposal reserves nothing in the database. Since isNew_ is set, saveJabatan checks
        // the code again and refuses it if it has been stored in the meantime. The other boxes
        // keep their text, so a copied row can serve as the start of a new position.
        isNew_ = true;
    }
    void save() {
        if (family() < 0) {
            state_.dialogs->message(this, QStringLiteral("Jenis Jabatan Fungsional"), QString(), ui::Icon::None);
            return;
        }
        // A TMT that is no date is named, not saved as none.
        const std::optional<QDate> tmt = checkDateBox(*state_.dialogs, this, tmt_, QStringLiteral("TMT BERLAKU"));
        if (!tmt) return;
        JabatanRow j;
        j.tmt = *tmt;
        j.kode = kode_->text();
        j.nama = nama_->text();
        // Text that cannot be read as an amount stops here with its own message; an amount that
        // reads well but is zero or negative is refused later by jabatanRefusal.
        if (!kit::parseAmount(jml_->text(), &j.jml)) {
            state_.dialogs->message(this, kit::amountRefusal(QStringLiteral("TUNJANGAN"), jml_->text()), QStringLiteral("INFO"));
            return;
        }
        const std::optional<int64_t> bup = ui::readWhole(*state_.dialogs, this, bup_, QStringLiteral("BUP"), 0);
        if (!bup) return;
        j.pensiun = static_cast<int>(*bup);
        j.kdfungsi = family();
        bool inserted = false;
        // An edited date on an existing code goes through with isNew_ false and adds a dated row,
        // leaving the earlier one for back pay.
        const StoreOutcome out = saveJabatan(state_.conn(), j, isNew_, &inserted);
        if (!out.ok) {
            state_.dialogs->message(this, out.error, QString(), ui::Icon::None);
            return;
        }
        // The code is stored now, so a second press of "Simpan" updates the row and is not refused
        // as a duplicate.
        isNew_ = false;
        reload();
        state_.dialogs->message(this, QStringLiteral("Data telah disimpan"), QStringLiteral("Info"), ui::Icon::Information);
    }
    void remove() {
        if (!state_.dialogs->question(this, QStringLiteral("Anda yakin data ini akan dihapus ??"), QStringLiteral("Question"))) return;
        const StoreOutcome out = deleteJabatan(state_.conn(), kode_->text(), dayFromText(tmt_->text()));
        if (!out.ok) {
            state_.dialogs->message(this, out.error, QStringLiteral("Info"), ui::Icon::Warning);
            return;
        }
        reload();
        // A delete can succeed without removing a row, for example when the date was edited after
        // the click, so the row count picks the message.
        state_.dialogs->message(this, out.rows ? QStringLiteral("Data telah dihapus") : QStringLiteral("DATA TIDAK DITEMUKAN"),
                                QStringLiteral("Info"), ui::Icon::Information);
    }

    AppState& state_;
    QComboBox* families_;
    QTableWidget* grid_;
    QLineEdit *tmt_, *kode_, *nama_, *jml_, *bup_;
    std::vector<JabatanRow> rows_;
    bool isNew_ = false;
};

}  // namespace

void openJabatanTbl(AppState& state, QWidget* parent) {
    // The constructor already queries the families, so the connection is checked before the dialog
    // is built.
    if (!kit::connectedOrSay(state, parent)) return;
    JabatanTbl d(state, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
