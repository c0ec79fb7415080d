/*
 * Shows account rows in a grid and saves the row typed in the boxes below it, in one dialog class
 * with two modes. The template mode lists its rows at once; the SKPD mode stays empty until search
 * has fetched kdssbp_ and let the user pick an SKPD. A click on the grid copies a row into the
 * boxes and remembers its kdtrans_, and save sends all three to the store functions and reloads.
 * The SKPD travels to and from the picker through the shared AppState.
 */
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "reference/tables/formkit.h"
#include "reference/tables/screens.h"
#include "reference/tables/units.h"

namespace vendaro::reference {

namespace {

// form_akun2 edits one SKPD's account rows; form_akun the template.
class FormAkun : public QDialog {
public:
    FormAkun(AppState& state, bool perSkpd, QWidget* parent) : QDialog(parent), state_(state), perSkpd_(perSkpd) {
        setObjectName(perSkpd ? QStringLiteral("form_akun2") : QStringLiteral("form_akun"));
        setWindowTitle(QStringLiteral("Pemeliharaan Kode Perkiraaan"));
        setModal(true);
        // Creates missing names only, with an empty value; a value set earlier by another screen
        // is kept.
        for (const char* g : {"MTGLRENCANA", "MKDTRANS", "mkdssbp", "mkdskpd"})
            if (!state_.globals.count(QString::fromLatin1(g))) state_.globals[QString::fromLatin1(g)] = QVariant();
        grid_ = kit::grid(this, QStringLiteral("grid"), {QStringLiteral("Kode Akun"), QStringLiteral("Nama Akun")});
        const QString table = perSkpd ? QStringLiteral("AKUNSP2D") : QStringLiteral("AKUN_TBL");
        // The limits come from the table this mode saves to. A width of 0 leaves the box at Qt's
        // own limit.
        kode_ = kit::box(this, QStringLiteral("kdakun"), kit::columnWidth(state_, table, QStringLiteral("KDAKUN")));
        nama_ = kit::box(this, QStringLiteral("nmakun"), kit::columnWidth(state_, table, QStringLiteral("NMAKUN")));
        auto* simpan = kit::button(this, QStringLiteral("  Simpan"), QStringLiteral("simpan"));
        auto* keluar = kit::button(this, QStringLiteral("  Keluar"), QStringLiteral("keluar"));
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("Kode Perkiraan/Rekening ")));
        if (perSkpd) {
            skpdCode_ = kit::box(this, QStringLiteral("kdskpd"), kit::columnWidth(state_, QStringLiteral("SKPD_TBL"), QStringLiteral("KDSKPD")));
            skpdName_ = kit::box(this, QStringLiteral("nmskpd"), kit::columnWidth(state_, QStringLiteral("SKPD_TBL"), QStringLiteral("NMSKPD")));
            // The SKPD can change through the picker only, so code, name and listed rows stay
            // together.
            skpdCode_->setReadOnly(true);
            skpdName_->setReadOnly(true);
            auto* cari = kit::button(this, QStringLiteral("Cari"), QStringLiteral("cari"));
            auto* line = new QHBoxLayout;
            line->addWidget(new QLabel(QStringLiteral("KODE SKPD"), this));
            line->addWidget(skpdCode_);
            line->addWidget(skpdName_);
            line->addWidget(cari);
            lay->addLayout(line);
            connect(cari, &QPushButton::clicked, this, [this] { search(); });
        }
        lay->addWidget(grid_);
        auto* form = new QGridLayout;
        form->addWidget(new QLabel(QStringLiteral("Kode Perkiraan"), this), 0, 0);
        form->addWidget(kode_, 0, 1);
        form->addWidget(new QLabel(QStringLiteral("Kode Perkiraan"), this), 1, 0);
        form->addWidget(nama_, 1, 1);
        lay->addLayout(form);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(simpan);
        buttons->addWidget(keluar);
        lay->addLayout(buttons);
        connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) {
            // Grid row r stands for rows_[r], because fill writes both in the same order. Sorting
            // the grid would break this pairing.
            if (r < 0 || r >= static_cast<int>(rows_.size())) return;
            kode_->setText(rows_[r].kdakun);
            nama_->setText(rows_[r].nmakun);
            // Kept outside the boxes because the user does not see it, yet save needs it to tell
            // the store functions which row was clicked.
            kdtrans_ = rows_[r].kdtrans;
            state_.globals[gv::MKDTRANS] = kdtrans_;
        });
        connect(simpan, &QPushButton::clicked, this, [this] { save(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
        // The other mode has no SKPD to list yet; its first fill comes from search.
        if (!perSkpd) fill();
    }

private:
    // Replaces rows_ and the cells together. Fewer rows than before shrink the grid, so no old
    // line is left behind.
    void fill() {
        rows_ = perSkpd_ ? skpdAccounts(state_.conn(), kdssbp_, skpdCode_->text()) : templateAccounts(state_.conn());
        grid_->setRowCount(static_cast<int>(rows_.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            kit::setCell(grid_, r, 0, rows_[r].kdakun);
            kit::setCell(grid_, r, 1, rows_[r].nmakun);
        }
    }
    void search() {
        kdssbp_ = firstSsbp(state_.conn()).kdssbp;
        state_.globals[gv::MKDSSBP] = kdssbp_;
        // Hands the present SKPD to the picker. If the picker leaves these fields alone, the same
        // values come back into the boxes below.
        state_.MKDSKPD = skpdCode_->text();
        state_.MNMSKPD = skpdName_->text();
        // The result is read on the next lines, so this relies on open returning only after the
        // picker has closed.
        if (state_.screens) state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        skpdCode_->setText(state_.MKDSKPD.trimmed());
        skpdName_->setText(state_.MNMSKPD.trimmed());
        state_.globals[gv::MKDSKPD] = skpdCode_->text();
        // The row clicked earlier belongs to the previous list; without this reset the next save
        // would carry its number into the new SKPD.
        kdtrans_ = 0;
        fill();
    }
    void save() {
        const AccountRow row{kdtrans_, kode_->text(), nama_->text()};
        const StoreOutcome out = perSkpd_ ? saveSkpdAccount(state_.conn(), kdssbp_, skpdCode_->text(), row) : saveTemplateAccount(state_.conn(), row);
        // On failure the boxes and the grid stay as they are, so the user can correct the input
        // and save again.
        if (!out.ok) {
            state_.dialogs->message(this, QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(out.error), QStringLiteral("Info"), ui::Icon::Warning);
            return;
        }
        // Reads the rows back from the database, so the grid shows what was stored and not what
        // was typed.
        fill();
        state_.dialogs->message(this, QStringLiteral("Data Telah disimpan"), QStringLiteral("Info"), ui::Icon::Information);
    }

    // A reference, so the state must outlive the dialog; both open functions below guarantee this
    // by running the dialog to its end on their own stack.
    AppState& state_;
    bool perSkpd_;
    QTableWidget* grid_;
    QLineEdit *kode_, *nama_, *skpdCode_ = nullptr, *skpdName_ = nullptr;
    std::vector<AccountRow> rows_;
    QString kdssbp_;
    // 0 until a row is clicked, and again after each search.
    int kdtrans_ = 0;
};

}  // namespace

void openFormAkun2(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    FormAkun d(state, true, parent);
    state.dialogs->exec(d);
}

// The connection is checked before the dialog is built, since in this mode the constructor already
// queries the accounts.
void openFormAkun(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    FormAkun d(state, false, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
