/*
 * Lets a user be picked from a panel and sets that user's password back to the id. A click in the
 * panel looks the user up and shows the data there; reset then takes the id from the panel's box,
 * hands it to resetPassword and reports the outcome. After a success openingState empties the
 * boxes and reloads the panel.
 */
#include "access/resetpassword.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/passwords.h"
#include "access/userpanel.h"
#include "access/widgets.h"

namespace vendaro {

Resetpassword::Resetpassword(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("resetpassword"));
    setWindowTitle(QStringLiteral("Reset Password User"));
    setModal(true);
    panel_ = new UserPanel(this);
    panel_->setEditable(false);
    connect(panel_, &UserPanel::userClicked, this, [this](const QString& id) {
        if (!state_.connected()) return;
        if (auto u = readUser(state_.conn(), id)) panel_->showUser(*u);
    });
    auto* resetB = makeButton(QStringLiteral("  Reset Password"), QStringLiteral("reset"), this);
    connect(resetB, &QPushButton::clicked, this, &Resetpassword::reset);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(QStringLiteral("Reset Password User"), this));
    lay->addWidget(panel_, 1);
    lay->addWidget(resetB, 0, Qt::AlignLeft);
    lay->addWidget(makeBackLink(this));
    resize(900, 520);
    openingState();
}

void Resetpassword::openingState() {
    panel_->clearBoxes();
    if (state_.connected()) panel_->reload(state_.conn());
}

void Resetpassword::reset() {
    const QString id = panel_->idBox()->text();
    if (id.trimmed().isEmpty() || !state_.connected()) return;
    panel_->defaultPasswordBox()->setText(id);
    const ResetResult r = resetPassword(state_.conn(), id);
    // Nothing is shown for an unknown id: the boxes stay filled and the panel is not reloaded.
    if (r.outcome == ResetOutcome::NoUser) return;
    if (r.outcome == ResetOutcome::Failed) {
        state_.dialogs->message(this, QStringLiteral("Data user gagal disimpan"), QStringLiteral("Info"));
        return;
    }
    // Shows the password returned by resetPassword, which is the stored id and can differ from the
    // box's text, for instance by surrounding blanks.
    state_.dialogs->message(this, QStringLiteral("Password user telah direset\nPassword baru = ") + r.newPassword, QStringLiteral("Info"));
    openingState();
}

}  // namespace vendaro
