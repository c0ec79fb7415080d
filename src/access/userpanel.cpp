/*
 * Shows a grid of users beside the boxes of a single user and converts between those boxes and a
 * UserRow. A click in the grid only emits the user's id; the owner of the panel decides what to
 * load and passes it to showUser. The panel never saves: input hands the contents of the boxes
 * back to the owner. It keeps no connection either, so reload has to be given one.
 */
#include "access/userpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"

namespace vendaro {

UserPanel::UserPanel(QWidget* parent) : QWidget(parent) {
    grid_ = makeGrid({QStringLiteral("User Id"), QStringLiteral("Nama User"), QStringLiteral("Aktif"), QStringLiteral("Admin"),
                      QStringLiteral("Operator"), QStringLiteral("Guest"), QStringLiteral("E I S")},
                     this);
    grid_->setObjectName(QStringLiteral("listuser"));
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
        // A cell without an item emits nothing, so listeners do not receive an id for an empty
        // row.
        if (QTableWidgetItem* it = grid_->item(row, 0)) emit userClicked(it->text());
    });

    id_ = makeBox(QStringLiteral("userid"), this);
    id_->setMaxLength(kStoredUserIdLength);
    defaultPassword_ = makeBox(QStringLiteral("defaultpassword"), this);
    defaultPassword_->setReadOnly(true);
    name_ = makeBox(QStringLiteral("namauser"), this);
    name_->setMaxLength(kUserNameLength);

    auto* statusBox = new QGroupBox(QStringLiteral("Status"), this);
    aktif_ = new QRadioButton(QStringLiteral("Aktif"), statusBox);
    aktif_->setObjectName(QStringLiteral("aktif"));
    nonAktif_ = new QRadioButton(QStringLiteral("Non Aktif"), statusBox);
    nonAktif_->setObjectName(QStringLiteral("nonaktif"));
    status_ = new QButtonGroup(this);
    // The button ids equal the stored status values, 1 for active and 2 for inactive, though
    // showUser and input work on the buttons directly.
    status_->addButton(aktif_, 1);
    status_->addButton(nonAktif_, 2);
    auto* statusLay = new QVBoxLayout(statusBox);
    statusLay->addWidget(aktif_);
    statusLay->addWidget(nonAktif_);

    auto* levelBox = new QGroupBox(QStringLiteral("Level"), this);
    // Gives each level box the same parent and an object name; the caller keeps the returned
    // pointer in its member.
    auto tick = [levelBox](const QString& text, const char* name) {
        auto* c = new QCheckBox(text, levelBox);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    admin_ = tick(QStringLiteral("Administror"), "admin");
    operator_ = tick(QStringLiteral("Operator"), "operator");
    guest_ = tick(QStringLiteral("Guest"), "guest");
    eis_ = tick(QStringLiteral("Executif Information System (EIS)"), "eis");
    auto* levelLay = new QVBoxLayout(levelBox);
    for (QCheckBox* c : {admin_, operator_, guest_, eis_}) levelLay->addWidget(c);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Id"), id_);
    form->addRow(QStringLiteral("Default Password"), defaultPassword_);
    form->addRow(QStringLiteral("Nama User"), name_);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(statusBox);
    right->addWidget(levelBox);
    right->addStretch();
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The grid gets three fifths of the width and the boxes two fifths.
    lay->addWidget(grid_, 3);
    lay->addLayout(right, 2);
}

void UserPanel::reload(db::Connection& c) {
    // The users are read before the grid is emptied, so the old rows stay in place while the query
    // runs.
    const std::vector<UserRow> users = listUsers(c, UserOrder::ById);
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(users.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const UserRow& u = users[r];
        setTextCell(grid_, r, 0, u.username);
        setTextCell(grid_, r, 1, u.namauser);
        // Only status 1 is ticked; status 2 and an unset status look the same in the grid.
        setTickCell(grid_, r, 2, u.aktif == 1);
        setTickCell(grid_, r, 3, u.flags.admin);
        setTickCell(grid_, r, 4, u.flags.operator_);
        // The Guest column and box stand for the flag called monitor, here as well as in showUser
        // and input.
        setTickCell(grid_, r, 5, u.flags.monitor);
        setTickCell(grid_, r, 6, u.flags.eis);
    }
}

void UserPanel::clearBoxes() {
    id_->clear();
    defaultPassword_->clear();
    name_->clear();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared and then put back.
    status_->setExclusive(false);
    aktif_->setChecked(false);
    nonAktif_->setChecked(false);
    status_->setExclusive(true);
    for (QCheckBox* c : {admin_, operator_, guest_, eis_}) c->setChecked(false);
}

// Starts from empty boxes, so a status other than 1 or 2 leaves both radio buttons off instead of
// showing the previous user's. The default password is emptied too and is not filled in here.
void UserPanel::showUser(const UserRow& u) {
    clearBoxes();
    id_->setText(u.username);
    name_->setText(u.namauser);
    if (u.aktif == 1) aktif_->setChecked(true);
    if (u.aktif == 2) nonAktif_->setChecked(true);
    admin_->setChecked(u.flags.admin);
    operator_->setChecked(u.flags.operator_);
    guest_->setChecked(u.flags.monitor);
    eis_->setChecked(u.flags.eis);
}

UserRow UserPanel::input() const {
    UserRow u;
    u.username = id_->text();
    u.namauser = name_->text();
    // Yields 0 when neither button is chosen, as after clearBoxes. Statuses 1 and 2 survive a trip
    // through showUser and input, while a stored 3 would come back as 0.
    u.aktif = aktif_->isChecked() ? 1 : nonAktif_->isChecked() ? 2 : 0;
    u.flags.admin = admin_->isChecked();
    u.flags.operator_ = operator_->isChecked();
    u.flags.monitor = guest_->isChecked();
    u.flags.eis = eis_->isChecked();
    return u;
}

// Text boxes become read-only, so their text can still be selected and copied, while buttons and
// ticks are disabled. The grid keeps taking clicks, and the default password box is read-only in
// both modes.
void UserPanel::setEditable(bool editable) {
    id_->setReadOnly(!editable);
    name_->setReadOnly(!editable);
    for (QWidget* w : std::initializer_list<QWidget*>{aktif_, nonAktif_, admin_, operator_, guest_, eis_})
        w->setEnabled(editable);
}

}  // namespace vendaro
