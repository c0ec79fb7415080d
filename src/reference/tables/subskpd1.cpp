/*
 * Maintains which units stand under a parent SKPD, where parent and sub-unit are both chosen from
 * the same SKPD picker. Choosing a parent checks it and lists its sub-units; choosing a sub-unit
 * only fills the level 2 boxes, and a separate add stores the link. Adding and removing take the
 * parent from its read-only box and then read the list again from the database.
 */
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/screens.h"
#include "reference/tables/formkit.h"
#include "reference/tables/screens.h"
#include "reference/tables/subunitparts.h"
#include "reference/tables/units.h"

namespace vendaro::reference {

namespace {

using namespace subunits;

class Subskpd1 : public QDialog {
public:
    Subskpd1(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("subskpd1"));
        setWindowTitle(QStringLiteral("Sub SKPD"));
        setModal(true);
        declarePickerGlobals(state_);
        const Levels l = buildLevels(this);
        parentCode_ = l.code1;
        parentName_ = l.name1;
        subCode_ = l.code2;
        subName_ = l.name2;
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("daftar"));
        auto *skpdB = l.skpd, *baru = l.baru, *tambah = l.tambah, *hapus = l.hapus, *keluar = l.keluar;
        auto* form = l.form;
        form->addWidget(list_, 2, 0, 1, 4);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("PEMELIHARAAN DATA SUB SKPD / UPT")));
        lay->addLayout(form);
        lay->addWidget(keluar);
        connect(skpdB, &QPushButton::clicked, this, [this] { chooseParent(); });
        connect(baru, &QPushButton::clicked, this, [this] { chooseSub(); });
        connect(tambah, &QPushButton::clicked, this, [this] { add(); });
        connect(hapus, &QPushButton::clicked, this, [this] { remove(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    void info(const QString& t) { state_.dialogs->message(this, t, QStringLiteral("INFO"), ui::Icon::Information); }
    // Takes the rows from the caller because the list can show the sub-units of the chosen parent
    // or, from chooseSub(), those of another unit just looked up.
    void fill(const QList<QPair<QString, QString>>& rows) {
        list_->clear();
        for (const auto& p : rows) list_->addItem(lineOf(p));
    }
    void chooseParent() {
        // The result is ignored on purpose of the flow: picking the same parent again still checks
        // it and refreshes the list.
        pickSkpd(state_, parentCode_, parentName_, this);
        if (parentCode_->text().isEmpty()) return;
        if (QString r = parentRefusal(state_.conn(), parentCode_->text()); !r.isEmpty()) {
            info(r);
            // A refused unit is taken out of the boxes again, so a later add() cannot use it as
            // parent.
            parentCode_->clear();
            parentName_->clear();
            return;
        }
        subCode_->clear();
        subName_->clear();
        fill(subUnits(state_.conn(), parentCode_->text()));
    }
    void chooseSub() {
        if (parentCode_->text().trimmed().isEmpty()) {
            info(QStringLiteral("DATA SKPD HARUS DIISI"));
            return;
        }
        // pickSkpd writes its answer straight into the boxes it is given. These two are never
        // shown; they take the answer so that the visible boxes change only once the choice has
        // passed the checks below.
        QLineEdit code, name;
        code.setText(subCode_->text());
        name.setText(subName_->text());
        if (!pickSkpd(state_, &code, &name, this)) return;
        const auto own = subUnits(state_.conn(), code.text());
        // A unit that has sub-units of its own is not taken as a sub-unit. Its sub-units are
        // listed instead, and the level 2 boxes keep their text.
        if (!own.isEmpty()) {
            fill(own);
            return;
        }
        // A unit cannot stand under itself, so picking the parent here is dropped without a
        // message.
        if (code.text() == parentCode_->text()) return;
        subCode_->setText(code.text());
        subName_->setText(name.text());
    }
    void add() {
        if (subCode_->text().trimmed().isEmpty() || subName_->text().trimmed().isEmpty()) {
            info(QStringLiteral("KODE SUB SKPD HARUS DI ISI"));
            return;
        }
        // Only the two codes are handed over; the name is required above but not passed on.
        const StoreOutcome out = addSubUnit(state_.conn(), parentCode_->text(), subCode_->text());
        if (!out.ok) {
            info(out.error);
            return;
        }
        fill(subUnits(state_.conn(), parentCode_->text()));
    }
    void remove() {
        if (!list_->currentItem()) return;
        // The code is the first three characters of the line, as lineOf puts it in front: "031
        // NAME" gives "031".
        const QString sub = list_->currentItem()->text().left(3);
        const QString parentCode = parentCode_->text();
        if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS ") + parentCode + QLatin1Char(' ') + sub,
                                      QStringLiteral("QUESTION")))
            return;
        const StoreOutcome out = removeSubUnit(state_.conn(), parentCode, sub);
        if (!out.ok) info(out.error);
        else if (!out.rows) info(QStringLiteral("DATA TIDAK DITEMUKAN"));
        // Runs after a failure or an unmatched delete as well, with the same parent code that was
        // used for the delete.
        fill(subUnits(state_.conn(), parentCode));
    }

    AppState& state_;
    QLineEdit *parentCode_, *parentName_, *subCode_, *subName_;
    QListWidget* list_;
};

}  // namespace

// The connection is tested before the dialog exists, since its handlers query the database
// directly.
void openSubskpd1(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Subskpd1 d(state, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
