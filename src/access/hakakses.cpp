/*
 * Shows tick boxes for access codes in four groups and keeps them in step with one user's stored
 * rights. cariUser lets a user be picked and loads that user's ticks; from then on each click is
 * written immediately by tick, so there is no save button. Both sides rely on boxes_, filled once
 * in the constructor, or on the code bound to each box there.
 */
#include "access/hakakses.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/daftaruser.h"
#include "access/rights.h"
#include "access/widgets.h"

namespace vendaro {

Hakakses::Hakakses(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("hakakses"));
    setWindowTitle(QStringLiteral("Setting Hak Akses"));
    setModal(true);
    id_ = makeBox(QStringLiteral("userid"), this);
    name_ = makeBox(QStringLiteral("namauser"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Id"), id_);
    form->addRow(QStringLiteral("Nama User"), name_);

    auto* groups = new QGridLayout;
    // Five slots let the group numbers 1 to 4 index the array directly. Slot 0 stays null, so a
    // right box must carry a group from 1 to 4.
    QVBoxLayout* groupLayouts[5] = {};
    for (int g = 1; g <= 4; ++g) {
        auto* box = new QGroupBox(operatorGroupHeading(g), this);
        groupLayouts[g] = new QVBoxLayout(box);
        groups->addWidget(box, 0, g - 1, Qt::AlignTop);
    }
    for (const RightBox& rb : rightBoxes()) {
        auto* c = new QCheckBox(rb.caption, this);
        c->setObjectName(QStringLiteral("kode") + rb.code);
        // The handler keeps its own copy of the code, so it doesn't depend on the loop's reference
        // when a click comes later.
        const QString code = rb.code;
        // clicked comes only from the user, never from loading the ticks.
        connect(c, &QCheckBox::clicked, this, [this, c, code](bool on) { tick(c, code, on); });
        groupLayouts[rb.group]->addWidget(c);
        boxes_.emplace_back(rb.code, c);
    }
    auto* cari = makeButton(QStringLiteral("Cari User"), QStringLiteral("cariuser"), this);
    auto* keluar = makeButton(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);
    connect(cari, &QPushButton::clicked, this, &Hakakses::cariUser);
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cari);
    buttons->addStretch();
    buttons->addWidget(keluar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(QStringLiteral("Setting Hak Akses Aplikasi"), this));
    lay->addLayout(form);
    lay->addLayout(groups, 1);
    lay->addLayout(buttons);
}

// Compares codes as text, so the spelling must match exactly. An unknown code gives nullptr, which
// the caller has to expect.
QCheckBox* Hakakses::box(const QString& code) const {
    for (const auto& [c, b] : boxes_)
        if (c == code) return b;
    return nullptr;
}

void Hakakses::cariUser() {
    // Clearing comes first so that the previous user's ticks can't stay on screen when the
    // function returns early without a connection.
    for (auto& entry : boxes_) entry.second->setChecked(false);
    QString cuser = id_->text();
    QString cnamauser = name_->text();
    // The picker works with these two locals, whose values go back into the boxes after exec. They
    // are declared before the picker and so outlive it.
    Daftaruser picker(state_, cuser, cnamauser, this);
    state_.dialogs->exec(picker);
    id_->setText(cuser);
    name_->setText(cnamauser);
    if (!state_.connected()) return;
    const QSet<int> held = heldCodeNumbers(state_.conn(), cuser);
    // Here codes are compared as numbers, so a code written "07" matches a held 7.
    for (auto& [code, b] : boxes_) b->setChecked(held.contains(code.toInt()));
}

// Qt has already toggled the box when this runs, so on is the new state: 1 is written for a tick
// and 0 for its removal. Without a connection updakses isn't called and the outcome counts as
// Failed.
void Hakakses::tick(QCheckBox* b, const QString& code, bool on) {
    const WriteOutcome r = state_.connected() ? updakses(state_.conn(), id_->text(), on ? 1 : 0, code) : WriteOutcome::Failed;
    if (r == WriteOutcome::Done) return;
    // Nothing was written: the box shows what is stored again.
    b->setChecked(!on);
    // An unknown user gets a text of its own; other unsuccessful outcomes share the general one.
    state_.dialogs->message(this, r == WriteOutcome::NoUser ? unknownUserText() : QStringLiteral("HAK AKSES GAGAL DISIMPAN"),
                            QStringLiteral("Info"));
}

}  // namespace vendaro
