/*
 * Maintains the master data of an SKPD or of its work units (Satker) with one dialog class, where
 * kind_ picks the table, the labels and the store functions. The edit boxes live in boxes_ under
 * their column names, so loading and saving are plain copies between that map and a Fields map.
 * Most boxes start disabled and "Rekam" opens them; then a search, a double click or "Data Baru"
 * fills them and "Simpan" stores them. The flag isNew_ tells the store functions whether a new or
 * a stored unit is meant. Searches exchange their values with other screens through AppState.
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
#include "core/screens.h"
#include "core/spreadsheet.h"
#include "platform/ui/gridfit.h"
#include "reference/tables/formkit.h"
#include "reference/tables/screens.h"
#include "reference/tables/unitscreen.h"
#include "reference/tables/units.h"

namespace vendaro::reference {

namespace {

// Ties the three columns of one signatory to its role and to the object name of its search button,
// so that layout, locking, clearing and searching can loop over the same table.
struct Official {
    const char *name, *nip, *title;
    Signatory who;
    const char* button;
};
// The order matters: the constructor pairs entry i with labels[..][i] and titles[i], so a new or
// moved entry needs the same change there.
const Official kOfficials[] = {{"NMKEPALA", "NIPKEPALA", "JAB_KEPALA", Signatory::Kepala, "carikepala"},
                               {"NMBENDAHARA", "NIPBENDAHARA", "JAB_BENDAHARA", Signatory::Bendahara, "caribendahara"},
                               {"NMPEMBUATDAFTAR", "NIPPEMBUATDAFTAR", "JAB_PEMBUATDAFTAR", Signatory::PembuatDaftar, "caripembuat"}};

class UnitScreen : public QDialog {
public:
    UnitScreen(AppState& state, UnitKind kind, QWidget* parent) : QDialog(parent), state_(state), kind_(kind) {
        const bool skpd = kind == UnitKind::Skpd;
        setObjectName(skpd ? QStringLiteral("mtnskpd") : QStringLiteral("mtnsatker"));
        setWindowTitle(skpd ? QStringLiteral("Pemeliharaan Data SKPD") : QStringLiteral("Pemeliharaan Data Satker"));
        setModal(true);
        codeCol_ = skpd ? QStringLiteral("KDSKPD") : QStringLiteral("KDSATKER");
        nameCol_ = skpd ? QStringLiteral("NMSKPD") : QStringLiteral("NMSATKER");
        // Both kinds search by SKPD, so the widths come from SKPD_TBL even when the screen edits
        // Satker rows.
        searchCode_ = kit::box(this, QStringLiteral("carikode"), kit::columnWidth(state_, QStringLiteral("SKPD_TBL"), QStringLiteral("KDSKPD")));
        searchName_ = kit::box(this, QStringLiteral("carinama"), kit::columnWidth(state_, QStringLiteral("SKPD_TBL"), QStringLiteral("NMSKPD")));
        cari_ = kit::button(this, QStringLiteral("Cari"), QStringLiteral("cari"));
        grid_ = kit::grid(this, QStringLiteral("grid"),
                          skpd ? QStringList{QStringLiteral("Kode SKPD"), QStringLiteral("Nama SKPD")}
                               : QStringList{QStringLiteral("Kd.Satker"), QStringLiteral("Nama Satker")});
        auto* form = new QGridLayout;
        form->addWidget(new QLabel(QStringLiteral("Nama SKPD "), this), 0, 0);
        form->addWidget(searchCode_, 0, 1);
        form->addWidget(searchName_, 0, 2);
        form->addWidget(cari_, 0, 3);
        form->addWidget(grid_, 1, 0, 1, 4);
        int row = 2;
        const QString table = skpd ? QStringLiteral("SKPD_TBL") : QStringLiteral("SATKER_TBL");
        // Creates the box of one column and registers it in boxes_, which is what makes loadUnit
        // and save handle it. The row variable is captured by reference, so each call uses its
        // current value and the caller moves it on. A label is placed just for column 1; boxes
        // further right share the line of the first.
        auto add = [&](const QString& col, const QString& label, int column = 1, int span = 1) {
            auto* b = kit::box(this, col.toLower(), kit::columnWidth(state_, table, col));
            boxes_[col] = b;
            if (column == 1) form->addWidget(new QLabel(label, this), row, 0);
            form->addWidget(b, row, column, 1, span);
            return b;
        };
        add(codeCol_, skpd ? QStringLiteral("Kode SKPD") : QStringLiteral("Kode Satker"));
        // Column 2 puts the name beside the code on the same line, so the empty label is not used.
        add(nameCol_, QString(), 2, 2);
        ++row;
        if (!skpd) {
            add(QStringLiteral("ALAMAT"), QStringLiteral("Alamat"), 1, 3);
            ++row;
        }
        add(QStringLiteral("NOTELP"), QStringLiteral("No.Telepon"));
        ++row;
        add(QStringLiteral("NOREK"), QStringLiteral("No.Rekening"));
        ++row;
        // The first line of labels is for SKPD and the second for Satker.
        const char* labels[][3] = {{"Nama Kepala", "Bendahara", "Pembuat.Daftar"}, {"Kepala", "Bendahara", "Pembt.Daftar"}};
        const char* titles[] = {"Jabatan Kepala", "Jabatan Bendahara", "Jabatan Pemb..Daftar"};
        for (int i = 0; i < 3; ++i) {
            const Official& o = kOfficials[i];
            add(QString::fromLatin1(o.name), QString::fromLatin1(labels[skpd ? 0 : 1][i]));
            form->addWidget(new QLabel(QStringLiteral("N i p"), this), row, 2);
            ui::showDigits(add(QString::fromLatin1(o.nip), QString(), 3), 18);
            auto* dots = kit::button(this, QStringLiteral("..."), QString::fromLatin1(o.button));
            form->addWidget(dots, row, 4);
            // Captures the index by value because the loop variable is gone when the button is
            // clicked; kOfficials itself lives as long as the program.
            connect(dots, &QPushButton::clicked, this, [this, i] { searchOfficial(kOfficials[i]); });
            ++row;
            add(QString::fromLatin1(o.title), skpd ? QStringLiteral("Nama Jabatan") : QString::fromLatin1(titles[i]), 1, 3);
            ++row;
        }
        add(QStringLiteral("KOTA"), QStringLiteral("Kota"));
        ++row;
        add(QStringLiteral("NPWP"), skpd ? QStringLiteral("Nomor.N P W P") : QStringLiteral("N P W P"));
        ++row;

        rekam_ = kit::button(this, QStringLiteral("Rekam"), QStringLiteral("rekam"));
        baru_ = kit::button(this, QStringLiteral("Data Baru"), QStringLiteral("databaru"));
        hapus_ = kit::button(this, QStringLiteral("Hapus"), QStringLiteral("hapus"));
        simpan_ = kit::button(this, QStringLiteral("Simpan"), QStringLiteral("simpan"));
        auto* excel = kit::button(this, QStringLiteral(" Export ke Excel"), QStringLiteral("excel"));
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {rekam_, baru_, hapus_, simpan_, excel}) buttons->addWidget(b);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, windowTitle()));
        lay->addLayout(form);
        lay->addLayout(buttons);

        // Boxes usable only after "Rekam".
        locked_ = {searchCode_, searchName_, boxes_[codeCol_], boxes_[nameCol_], boxes_[QStringLiteral("NOTELP")], boxes_[QStringLiteral("NOREK")]};
        if (!skpd) locked_ << boxes_[QStringLiteral("ALAMAT")];
        for (const Official& o : kOfficials) locked_ << boxes_[QString::fromLatin1(o.name)] << boxes_[QString::fromLatin1(o.nip)];
        // The SKPD is picked in the search window and not typed, so enabling these boxes later
        // still leaves them read-only.
        searchCode_->setReadOnly(true);
        searchName_->setReadOnly(true);
        for (QWidget* w : locked_) w->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(cari_), static_cast<QWidget*>(baru_), static_cast<QWidget*>(hapus_), static_cast<QWidget*>(simpan_)})
            w->setEnabled(false);

        connect(rekam_, &QPushButton::clicked, this, [this] { record(); });
        connect(cari_, &QPushButton::clicked, this, [this] { search(); });
        connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { loadUnit(grid_->item(r, 0)->text()); });
        connect(baru_, &QPushButton::clicked, this, [this] { propose(); });
        connect(hapus_, &QPushButton::clicked, this, [this] { remove(); });
        connect(simpan_, &QPushButton::clicked, this, [this] { save(); });
        connect(excel, &QPushButton::clicked, this, [this] {
            // The export is built from the database, so unsaved text in the boxes is not part of
            // it.
            goexcel(state_, kind_ == UnitKind::Skpd ? skpdExport(state_.conn()) : satkerExport(state_.conn()), this);
        });
    }

private:
    bool skpd() const { return kind_ == UnitKind::Skpd; }
    void info(const QString& text, ui::Icon icon = ui::Icon::Information) { state_.dialogs->message(this, text, QStringLiteral("Info"), icon); }
    void record() {
        for (QWidget* w : locked_) w->setEnabled(true);
        cari_->setEnabled(true);
        simpan_->setEnabled(true);
        // Deleting stays off until loadUnit has shown a stored unit.
        hapus_->setEnabled(false);
        baru_->setEnabled(true);  // a first SKPD can be made without a search
    }
    void showRows(const QList<QPair<QString, QString>>& rows) {
        grid_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            kit::setCell(grid_, r, 0, rows[r].first);
            kit::setCell(grid_, r, 1, rows[r].second);
        }
    }
    void search() {
        // Remembers the SKPD shown before the window opens, because the code box is overwritten
        // below and clearing depends on whether the choice changed.
        const QString before = searchCode_->text().trimmed();
        // The shared fields carry values both ways: the present text goes out before the window
        // opens, and whatever they hold after it closes is copied back into the boxes.
        state_.MKDSKPD = searchCode_->text();
        state_.MNMSKPD = searchName_->text();
        if (state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        searchCode_->setText(state_.MKDSKPD.trimmed());
        searchName_->setText(state_.MNMSKPD.trimmed());
        if (searchCode_->text().isEmpty()) return;  // nothing chosen
        baru_->setEnabled(true);
        // An SKPD is the unit itself, so it is listed as one row and loaded at once. For Satker
        // the SKPD is merely the parent, so its work units are listed and one is opened by double
        // click.
        if (skpd()) {
            showRows({{searchCode_->text(), searchName_->text()}});
            loadUnit(searchCode_->text());
        } else {
            // A work unit of the SKPD shown before must not be filed under the one picked now.
            if (!before.isEmpty() && before != searchCode_->text()) clearUnit();
            showRows(satkersOf(state_.conn(), searchCode_->text()));
        }
    }
    // Empties the boxes of the unit but not the search boxes, which are not in boxes_ and still
    // hold the parent SKPD.
    void clearUnit() {
        for (auto& [col, b] : boxes_) b->clear();
        isNew_ = false;
        hapus_->setEnabled(false);
    }
    void loadUnit(const QString& code) {
        const Fields f = skpd() ? readSkpd(state_.conn(), code) : readSatker(state_.conn(), code);
        // An unknown code leaves the boxes, the flag and the buttons as they were.
        if (f.empty()) return;
        isNew_ = false;  // a stored unit is shown: "Simpan" updates it
        for (auto& [col, b] : boxes_) {
            // A box whose column is missing from the fields read keeps its earlier text.
            auto it = f.find(col);
            // Titles keep their leading and trailing blanks; other values are trimmed.
            if (it != f.end()) b->setText(col.startsWith(QLatin1String("JAB_")) ? it->second : it->second.trimmed());
        }
        hapus_->setEnabled(true);
        simpan_->setEnabled(true);
        if (!skpd()) baru_->setEnabled(true);
    }
    void propose() {
        // A Satker code is proposed within the SKPD in the search box, so that SKPD has to be
        // picked first. An empty code means failure, and the boxes are then left untouched.
        const Proposal p = skpd() ? nextSkpdCode(state_.conn()) : nextSatkerCode(state_.conn(), searchCode_->text().trimmed());
        if (p.code.isEmpty()) {
            info(p.error, ui::Icon::Warning);
            return;
        }
        boxes_[codeCol_]->setText(p.code);
        boxes_[codeCol_]->setReadOnly(true);
        isNew_ = true;
        // Titles, KOTA and NPWP are not in this list, so their text carries over from the unit
        // shown before to the new one.
        QStringList cleared{nameCol_, QStringLiteral("NOTELP"), QStringLiteral("NOREK")};
        if (!skpd()) cleared << QStringLiteral("ALAMAT");
        for (const Official& o : kOfficials) cleared << QString::fromLatin1(o.name) << QString::fromLatin1(o.nip);
        for (const QString& c : cleared) boxes_[c]->clear();
        boxes_[nameCol_]->setFocus();
    }
    void searchOfficial(const Official& o) {
        QLineEdit* name = boxes_[QString::fromLatin1(o.name)];
        QLineEdit* nip = boxes_[QString::fromLatin1(o.nip)];
        QLineEdit* title = boxes_[QString::fromLatin1(o.title)];
        // Hands the present NIP and name to the search window through the shared state and takes
        // both back together, so that the two belong to the same person.
        state_.MNIP = nip->text();
        state_.MNAMA = name->text();
        if (state_.screens) state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
        nip->setText(state_.MNIP);
        name->setText(state_.MNAMA);
        // A title already entered is kept; the default, built from the role and the unit's name,
        // fills just an empty box.
        if (title->text().isEmpty()) title->setText(defaultTitle(o.who, boxes_[nameCol_]->text()));
    }
    void remove() {
        const QString code = boxes_[codeCol_]->text().trimmed();
        if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS ?"), QStringLiteral("QUESTION"))) return;
        const StoreOutcome out = skpd() ? deleteSkpd(state_.conn(), code) : deleteSatker(state_.conn(), code);
        if (!out.ok) {
            info(out.error, ui::Icon::Warning);
            return;
        }
        // No error but no row either: the code was not stored, so the grid needs no refresh.
        if (!out.rows) {
            info(QStringLiteral("DATA TIDAK DITEMUKAN"));
            return;
        }
        info(QStringLiteral("Data Telah Dihapus"));
        // An SKPD grid is emptied, while the Satker list is read again because the parent's other
        // work units remain.
        if (skpd()) grid_->setRowCount(0);
        else showRows(satkersOf(state_.conn(), searchCode_->text()));
    }
    void save() {
        Fields f;
        // Takes the text of each box under its column name, so a box added in the constructor
        // reaches the store functions without a change here.
        for (auto& [col, b] : boxes_) f[col] = b->text();
        // The parent's code has no box in boxes_ on the Satker screen; it comes from the search
        // box, which is why search clears the unit when the SKPD changes.
        if (!skpd()) f[QStringLiteral("KDSKPD")] = searchCode_->text().trimmed();
        const StoreOutcome out = skpd() ? saveSkpd(state_.conn(), f, isNew_) : saveSatker(state_.conn(), f, isNew_);
        if (!out.ok) {
            // The flag isNew_ is not reset on failure, so pressing "Simpan" again tries the
            // proposed code as a new unit.
            if (!out.proposal.isEmpty()) boxes_[codeCol_]->setText(out.proposal);  // the next free code, for the next save
            info(QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(out.error), ui::Icon::Warning);
            return;
        }
        // From here on the unit is stored, so saving again updates it.
        isNew_ = false;
        info(QStringLiteral("Data Telah Disimpan"));
        // Shows the saved SKPD from the fields just sent, without another query; the Satker list
        // is read again so that a new work unit appears among the others.
        if (skpd()) showRows({{f[codeCol_].trimmed(), f[nameCol_].trimmed()}});
        else showRows(satkersOf(state_.conn(), searchCode_->text()));
    }

    AppState& state_;
    UnitKind kind_;
    QString codeCol_, nameCol_;
    QLineEdit *searchCode_, *searchName_;
    QPushButton *cari_, *rekam_, *baru_, *hapus_, *simpan_;
    QTableWidget* grid_;
    std::map<QString, QLineEdit*> boxes_;
    QList<QWidget*> locked_;
    bool isNew_ = false;
};

}  // namespace

// Opens either kind. The dialog lives on the stack, so its boxes and flags last until exec returns
// and each opening starts locked again.
void openUnitScreen(AppState& state, UnitKind kind, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    UnitScreen d(state, kind, parent);
    state.dialogs->exec(d);
}

void openMtnskpd(AppState& state, QWidget* parent) { openUnitScreen(state, UnitKind::Skpd, parent); }
void openMtnsatker(AppState& state, QWidget* parent) { openUnitScreen(state, UnitKind::Satker, parent); }

}  // namespace vendaro::reference
