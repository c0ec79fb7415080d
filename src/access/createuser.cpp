/*
 * Adds, changes and deletes users from one panel. The panel supplies the input boxes and the user
 * list; saveUser and deleteUser do the database work, and their outcome picks the message. After a
 * change that succeeded, openingState empties the boxes and reads the list again, while a refused
 * or failed one leaves the input standing for correction.
 */
#include "access/createuser.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/userpanel.h"
#include "access/widgets.h"

namespace vendaro {

Createuser::Createuser(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("createuser"));
    setWindowTitle(QStringLiteral("Penambahan User dan Hak Akses"));
    setModal(true);
    panel_ = new UserPanel(this);
    // textEdited fires for typing only, so the default password follows the id key by key, but an
    // id filled in by code does not overwrite it.
    connect(panel_->idBox(), &QLineEdit::textEdited, panel_->defaultPasswordBox(), &QLineEdit::setText);
    connect(panel_->adminBox(), &QCheckBox::clicked, this, [this](bool on) {
        // Ticking admin ticks the other three roles as well; unticking it leaves them as they are.
        // clicked does not fire for setChecked, so boxes set by code do not start this.
        if (!on) return;
        for (QCheckBox* c : {panel_->operatorBox(), panel_->guestBox(), panel_->eisBox()}) c->setChecked(true);
    });
    connect(panel_, &UserPanel::userClicked, this, [this](const QString& id) {
        if (!state_.connected()) return;
        // The user is read afresh from the database at each click; when readUser finds nobody, the
        // boxes stay as they are.
        if (auto u = readUser(state_.conn(), id)) panel_->showUser(*u);
    });
    auto* tambahB = makeButton(QStringLiteral(" Tambah"), QStringLiteral("tambah"), this);
    auto* simpanB = makeButton(QStringLiteral(" Simpan"), QStringLiteral("simpan"), this);
    auto* hapusB = makeButton(QStringLiteral("  Hapus "), QStringLiteral("hapus"), this);
    connect(tambahB, &QPushButton::clicked, this, &Createuser::tambah);
    connect(simpanB, &QPushButton::clicked, this, &Createuser::simpan);
    connect(hapusB, &QPushButton::clicked, this, &Createuser::hapus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tambahB);
    buttons->addWidget(simpanB);
    buttons->addWidget(hapusB);
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(QStringLiteral("Penambahan User dan Hak Akses"), this));
    lay->addWidget(panel_, 1);
    lay->addLayout(buttons);
    lay->addWidget(makeBackLink(this));
    resize(900, 520);
    openingState();
}

void Createuser::openingState() {
    panel_->clearBoxes();
    if (state_.connected()) panel_->reload(state_.conn());
}

// Only makes room for a new user: nothing is stored until simpan runs.
void Createuser::tambah() {
    panel_->clearBoxes();
    panel_->idBox()->setFocus();
}

void Createuser::simpan() {
    if (!state_.connected()) return;
    const UserRow input = panel_->input();
    QString refusal;
    // There is no default case, so that a compiler can warn when SaveOutcome gains a value. The
    // refusal text is shown for Refused alone.
    switch (saveUser(state_.conn(), input, &refusal)) {
    case SaveOutcome::Ignored:
        return;
    case SaveOutcome::Refused:
        state_.dialogs->message(this, refusal, QStringLiteral("Info"), ui::Icon::Warning);
        return;
    case SaveOutcome::IdTooLong:
        state_.dialogs->message(this, QStringLiteral("User Id paling banyak %1 karakter").arg(kMaxUserIdLength), QStringLiteral("Info"));
        return;
    case SaveOutcome::Failed:
        state_.dialogs->message(this, QStringLiteral("Data user gagal disimpan"), QStringLiteral("Info"));
        return;
    case SaveOutcome::Updated:
    case SaveOutcome::Inserted:
        state_.dialogs->message(this, QStringLiteral("Data user telah disimpan"), QStringLiteral("Info"));
        openingState();
        return;
    }
}

void Createuser::hapus() {
    // The id comes from the box and not from the list's selection, so a typed id can be deleted
    // without clicking its row.
    const QString id = panel_->idBox()->text().trimmed();
    if (!state_.dialogs->question(this, QStringLiteral("Yakin User \n") + id + QStringLiteral(" Akan dihapus"), QStringLiteral(" ")))
        return;
    if (!state_.connected()) return;
    // Only a user really deleted is reported deleted: a mistyped id or a failed
    // statement must not look like a removed login.
    switch (deleteUser(state_.conn(), id)) {
    case DeleteOutcome::NotFound:
        state_.dialogs->message(this, QStringLiteral("User tidak ditemukan, tidak ada yang dihapus"), QStringLiteral("Info"));
        return;
    case DeleteOutcome::Failed:
        state_.dialogs->message(this, QStringLiteral("User gagal dihapus"), QStringLiteral("Info"));
        return;
    case DeleteOutcome::Deleted:
        openingState();
        state_.dialogs->message(this, QStringLiteral("User Telah diHapus"), QStringLiteral("Info"));
        return;
    }
}

}  // namespace vendaro
