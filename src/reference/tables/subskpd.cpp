/*
 * Maintains a three-level tree: an SKPD, its sub-units, and the satkers linked to each sub-unit.
 * The user picks the SKPD, which fills the sub-unit list; clicking a sub-unit fills the satker
 * list, and a satker fetched through its own picker can then be linked to the selected sub-unit.
 * After a change the affected list is read again from the database instead of being patched. The
 * lists hold plain text lines, so handlers recover a code by cutting it off the front of the
 * selected line. The pickers exchange their values through AppState.
 */
#include <QDialog>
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

class Subskpd : public QDialog {
public:
    Subskpd(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("subskpd"));
        setWindowTitle(QStringLiteral("Sub SKPD"));
        setModal(true);
        // Done before any button is wired, so a picker opened from here finds its globals in
        // place.
        declarePickerGlobals(state_);
        // buildLevels fills grid rows 0 and 1 and leaves its buttons unconnected. This screen adds
        // rows 2 and 3, places Keluar itself and supplies the handlers.
        const Levels l = buildLevels(this);
        skpdCode_ = l.code1;
        skpdName_ = l.name1;
        subCode_ = l.code2;
        subName_ = l.name2;
        satkerCode_ = kit::box(this, QStringLiteral("kdsatker"), 20);
        satkerName_ = kit::box(this, QStringLiteral("nmsatker"), 70);
        satkerCode_->setReadOnly(true);
        satkerName_->setReadOnly(true);
        subs_ = new QListWidget(this);
        subs_->setObjectName(QStringLiteral("daftarsub"));
        satkers_ = new QListWidget(this);
        satkers_->setObjectName(QStringLiteral("daftarsatker"));
        auto *skpdB = l.skpd, *baru = l.baru, *tambah = l.tambah, *hapus = l.hapus, *keluar = l.keluar;
        auto* satkerB = kit::button(this, QStringLiteral("SATKER"), QStringLiteral("satker"));
        auto* link = kit::button(this, QStringLiteral("Tambah"), QStringLiteral("tambahsatker"));
        auto* form = l.form;
        form->addWidget(subs_, 2, 0, 1, 2);
        form->addWidget(satkers_, 2, 2, 1, 2);
        form->addWidget(new QLabel(QStringLiteral("LEVEL 3( SATKER )"), this), 3, 0);
        form->addWidget(satkerCode_, 3, 1);
        form->addWidget(satkerName_, 3, 2);
        auto* tools3 = new QHBoxLayout;
        tools3->addWidget(satkerB);
        tools3->addWidget(link);
        form->addLayout(tools3, 3, 3);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("PEMELIHARAAN DATA SUB SKPD")));
        lay->addLayout(form);
        lay->addWidget(keluar);
        // pickSkpd's result is not used: even when the same SKPD comes back, the lower levels are
        // cleared and the sub-units read again, so nothing from a former SKPD stays below the new
        // one.
        connect(skpdB, &QPushButton::clicked, this, [this] {
            pickSkpd(state_, skpdCode_, skpdName_, this);
            for (QLineEdit* b : {subCode_, subName_, satkerCode_, satkerName_}) b->clear();
            satkers_->clear();
            fillSubs();
        });
        connect(subs_, &QListWidget::itemClicked, this, [this] { fillSatkers(); });
        connect(baru, &QPushButton::clicked, this, [this] {
            const Proposal p = nextSubSkpdCode(state_.conn(), skpdCode_->text());
            // An empty code means no proposal could be made, and the reason is in error. The boxes
            // are then left as they were.
            if (p.code.isEmpty()) {
                info(p.error);
                return;
            }
            subCode_->setText(p.code);
            subName_->setText(QStringLiteral("MASUKKAN NAMA SUB SKPD...."));
            fillSubs();
        });
        connect(tambah, &QPushButton::clicked, this, [this] {
            const StoreOutcome out = addSubSkpd(state_.conn(), skpdCode_->text(), subCode_->text(), subName_->text());
            if (!out.ok) info(out.error);
            // Refilled after a failure too, so the list shows what the database holds and not what
            // was attempted.
            fillSubs();
        });
        connect(hapus, &QPushButton::clicked, this, [this] {
            if (!subs_->currentItem() || skpdCode_->text().isEmpty()) return;
            if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS"), QStringLiteral("QUESTION"))) return;
            // The key is the first three characters of the line built by lineOf: "012 NAME" gives
            // "012". This holds as long as sub-unit codes are exactly three characters long.
            const StoreOutcome out = removeSubSkpd(state_.conn(), skpdCode_->text(), subs_->currentItem()->text().left(3));
            // A failed delete and one that matched no row are told apart; a delete that worked
            // shows no message.
            if (!out.ok) info(out.error);
            else if (!out.rows) info(QStringLiteral("DATA TIDAK DITEMUKAN"));
            fillSubs();
            // fillSubs() has dropped the selected sub-unit, so satkers listed for it would belong
            // to no line.
            satkers_->clear();
        });
        connect(satkerB, &QPushButton::clicked, this, [this] {
            // The picker starts from the values in the boxes and answers in the same two AppState
            // fields. If it leaves them alone, or no screen registry is set, the boxes get their
            // own text back, trimmed.
            state_.MKDSATKER = satkerCode_->text();
            state_.MNMSATKER = satkerName_->text();
            if (state_.screens) state_.screens->open(QStringLiteral("tvwsatker"), state_, this);
            satkerCode_->setText(state_.MKDSATKER.trimmed());
            satkerName_->setText(state_.MNMSATKER.trimmed());
        });
        connect(link, &QPushButton::clicked, this, [this] {
            // With no line selected the sub-unit code goes on as an empty string, and any error
            // that comes back is shown.
            const QString sub = subs_->currentItem() ? subs_->currentItem()->text().left(3) : QString();
            const StoreOutcome out = linkSatkerToSubSkpd(state_.conn(), satkerCode_->text(), sub);
            if (!out.ok) {
                info(out.error);
                return;
            }
            fillSatkers();
        });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    void info(const QString& t) { state_.dialogs->message(this, t, QStringLiteral("INFO"), ui::Icon::Information); }
    void fillSubs() {
        // Clearing also drops the current item, so deleting or linking needs a sub-unit to be
        // selected again afterwards.
        subs_->clear();
        for (const auto& p : subSkpds(state_.conn(), skpdCode_->text())) subs_->addItem(lineOf(p));
    }
    void fillSatkers() {
        // Cleared before the selection is tested, so without a selected sub-unit the list ends up
        // empty.
        satkers_->clear();
        if (!subs_->currentItem()) return;
        for (const auto& p : satkersOfSubSkpd(state_.conn(), skpdCode_->text(), subs_->currentItem()->text().left(3)))
            satkers_->addItem(lineOf(p));
    }

    AppState& state_;
    QLineEdit *skpdCode_, *skpdName_, *subCode_, *subName_, *satkerCode_, *satkerName_;
    QListWidget *subs_, *satkers_;
};

}  // namespace

// The connection is tested first because the dialog's handlers use it without checking again.
void openSubskpd(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Subskpd d(state, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
