/*
 * Builds a modal dialog that collects a user id, a password typed twice, an active flag and a
 * level, and hands them to saveOlderUser. The save button and the Return key both end in simpan,
 * which shows the outcome as a message. The second button puts the typed id into the shared state
 * and opens another screen that belongs to it.
 */
#include "access/formuser.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/users.h"
#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

// The name becomes the object name and also decides below whether the id box takes the focus, so
// the same class serves more than one form.
Formuser::Formuser(AppState& state, const QString& name, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Data User"));
    setModal(true);
    id_ = makeBox(QStringLiteral("userid"), this);
    id_->setMaxLength(kMaxUserIdLength);
    password_ = makeBox(QStringLiteral("password"), this, true);
    again_ = makeBox(QStringLiteral("reenter"), this, true);
    // Return in either password box saves at once through the same slot as the button. The id box
    // has no such connection.
    connect(password_, &QLineEdit::returnPressed, this, &Formuser::simpan);
    connect(again_, &QLineEdit::returnPressed, this, &Formuser::simpan);

    auto* statusBox = new QGroupBox(QStringLiteral("Status "), this);
    aktif_ = new QCheckBox(QStringLiteral("User Aktif"), statusBox);
    aktif_->setObjectName(QStringLiteral("aktif"));
    aktif_->setChecked(true);
    (new QVBoxLayout(statusBox))->addWidget(aktif_);
    auto* levelBox = new QGroupBox(QStringLiteral("Otorisasi"), this);
    level_ = new QListWidget(levelBox);
    level_->setObjectName(QStringLiteral("otorisasi"));
    level_->addItems({QStringLiteral("Administrator"), QStringLiteral("Operator"), QStringLiteral("Monitor")});
    // No row is current at the start, so a level counts only once the user picks it.
    level_->setCurrentRow(-1);
    (new QVBoxLayout(levelBox))->addWidget(level_);

    auto* simpanB = makeButton(QStringLiteral("Simpan"), QStringLiteral("simpan"), this);
    auto* skpdB = makeButton(QStringLiteral("Seleksi SKPD"), QStringLiteral("seleksiskpd"), this);
    connect(simpanB, &QPushButton::clicked, this, &Formuser::simpan);
    connect(skpdB, &QPushButton::clicked, this, &Formuser::seleksiSkpd);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), id_);
    form->addRow(QStringLiteral("Password"), password_);
    form->addRow(QStringLiteral("Re-enter Password"), again_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(simpanB);
    buttons->addWidget(skpdB);
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(QStringLiteral("Data User"), this));
    lay->addLayout(form);
    lay->addWidget(statusBox);
    lay->addWidget(levelBox);
    lay->addLayout(buttons);
    lay->addWidget(makeBackLink(this));
    if (name == QLatin1String("formuser")) id_->setFocus();
}

// Makes no check of its own on the fields: both password texts go to saveOlderUser, whose result
// supplies the text and title shown. The dialog stays open afterwards with its input intact.
void Formuser::simpan() {
    if (!state_.connected()) {
        state_.dialogs->message(this, QStringLiteral("Tidak terhubung ke Database"), QStringLiteral("info"));
        return;
    }
    // The chosen level is the selected entry: the cursor alone (set when the
    // list gets the focus) chooses nothing.
    const QList<QListWidgetItem*> chosen = level_->selectedItems();
    // Levels count from 1 in list order: Operator sits in row 1 and gives 2, Monitor gives 3. With
    // nothing selected the level is 0.
    const int level = chosen.isEmpty() ? 0 : level_->row(chosen.first()) + 1;
    const OlderSave r = saveOlderUser(state_.conn(), id_->text(), password_->text(), again_->text(), aktif_->isChecked(), level);
    state_.dialogs->message(this, r.text, r.title);
}

// The id is stored before the screen is opened, because the open call itself carries only the
// state and not the id.
void Formuser::seleksiSkpd() {
    state_.cpemakai = id_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("userhakakses"), state_, this);
}

}  // namespace vendaro
