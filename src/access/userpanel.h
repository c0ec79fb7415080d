#pragma once
// The list of users with the boxes of one user, shared by the user screen and
// the password reset screen.
#include <QWidget>

#include "access/users.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace vendaro {

class UserPanel : public QWidget {
    Q_OBJECT
public:
    explicit UserPanel(QWidget* parent = nullptr);

    // Reads every user again, ordered by id.
    void reload(db::Connection& c);
    // Empty boxes, no status chosen, nothing ticked.
    void clearBoxes();
    void showUser(const UserRow& u);
    // What the boxes hold (the id as typed).
    UserRow input() const;
    // The reset screen only displays.
    void setEditable(bool editable);

    QTableWidget* grid() const { return grid_; }
    QLineEdit* idBox() const { return id_; }
    QLineEdit* defaultPasswordBox() const { return defaultPassword_; }
    QLineEdit* nameBox() const { return name_; }
    QRadioButton* aktif() const { return aktif_; }
    QRadioButton* nonAktif() const { return nonAktif_; }
    QCheckBox* adminBox() const { return admin_; }
    QCheckBox* operatorBox() const { return operator_; }
    QCheckBox* guestBox() const { return guest_; }
    QCheckBox* eisBox() const { return eis_; }

signals:
    // A row of the list was clicked: the id of its user.
    void userClicked(const QString& id);

private:
    QTableWidget* grid_;
    QLineEdit *id_, *defaultPassword_, *name_;
    QButtonGroup* status_;
    QRadioButton *aktif_, *nonAktif_;
    QCheckBox *admin_, *operator_, *guest_, *eis_;
};

}  // namespace vendaro
