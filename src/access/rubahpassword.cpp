/*
 * Lets a user replace a password by giving the user id, the current password and the new one
 * twice. The dialog only collects the input and shows the outcome; checking and storing are left
 * to changePassword. The outcomes shown by oke leave the dialog open, so a failed attempt can be
 * corrected and the Keluar button is what ends it.
 */
#include "access/rubahpassword.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/passwords.h"
#include "access/users.h"
#include "access/widgets.h"

namespace vendaro {

Rubahpassword::Rubahpassword(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("rubahpassword"));
    setWindowTitle(QStringLiteral("Perubahan Password"));
    setModal(true);
    id_ = makeBox(QStringLiteral("userid"), this);
    id_->setMaxLength(kStoredUserIdLength);
    old_ = makeBox(QStringLiteral("passwordlama"), this, true);
    new_ = makeBox(QStringLiteral("passwordbaru"), this, true);
    confirm_ = makeBox(QStringLiteral("konfirmasi"), this, true);
    // The id starts as the current user, but the change is made for whatever id the box holds when
    // Oke is pressed.
    id_->setText(state_.muser);
    old_->clear();
    auto* okeB = makeButton(QStringLiteral("  Oke"), QStringLiteral("oke"), this);
    auto* keluarB = makeButton(QStringLiteral(" Keluar"), QStringLiteral("keluar"), this);
    connect(okeB, &QPushButton::clicked, this, &Rubahpassword::oke);
    connect(keluarB, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), id_);
    form->addRow(QStringLiteral("Password Lama"), old_);
    form->addRow(QStringLiteral("Password Baru"), new_);
    form->addRow(QStringLiteral("Konfirmasi"), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okeB);
    buttons->addWidget(keluarB);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(QStringLiteral("Perubahan Password"), this));
    lay->addLayout(form);
    lay->addLayout(buttons);
    id_->setFocus();
}

void Rubahpassword::oke() {
    const QString id = id_->text().trimmed();
    // The trimmed id is put into the shared state before the connection test, so pemakai changes
    // even when the attempt goes no further.
    state_.pemakai = id;
    if (!state_.connected()) {
        state_.dialogs->message(this, QStringLiteral("Tidak terhubung ke Database"), QStringLiteral("info"));
        return;
    }
    // The three passwords are passed exactly as typed; only the id has been trimmed.
    switch (changePassword(state_.conn(), id, old_->text(), new_->text(), confirm_->text())) {
    case ChangeOutcome::WrongOldPassword:
        state_.dialogs->message(this, QStringLiteral("Nama user atau Password Salah"), QStringLiteral("Info"));
        return;
    case ChangeOutcome::Mismatch:
        state_.dialogs->message(this, QStringLiteral("Kombinasi password baru tidak match"), QStringLiteral("Info"));
        return;
    case ChangeOutcome::Refused:
        // The outcome says only that the password was refused, so the text giving the reason is
        // fetched separately from passwordRefusal, using the trimmed new password.
        state_.dialogs->message(this, passwordRefusal(new_->text().trimmed()), QStringLiteral("Info"), ui::Icon::Warning);
        return;
    case ChangeOutcome::Done:
        state_.dialogs->message(this, QStringLiteral("PERUBAHAN PASSWORD BERHASIL"), QStringLiteral("INFO"));
        return;
    case ChangeOutcome::NotVerified:
        state_.dialogs->message(this, QStringLiteral("PERUBAHAN PASSWORD GAGAL"), QStringLiteral("INFO"));
        return;
    }
}

}  // namespace vendaro
