#pragma once
// The three role screens reached from the login screen's tiles: the operator's
// working menu, the administrator's set-up menu and the guest's views.
#include <QDialog>
#include <map>

#include "core/appstate.h"

class QLineEdit;

namespace vendaro {
class ClickLabel;
class DayTimeLabel;

// Base of the full-screen menus: releases every shared result set on closing.
class RoleScreen : public QDialog {
    Q_OBJECT
public:
    RoleScreen(AppState& state, const QString& name, QWidget* parent);
    void done(int r) override;

protected:
    // The screen's items by their key (code or caption); nullptr for none.
    ClickLabel* entry(const QString& key) const;
    AppState& state_;
    std::map<QString, ClickLabel*> entries_;
};

class Layaroperator : public RoleScreen {
    Q_OBJECT
public:
    explicit Layaroperator(AppState& state, QWidget* parent = nullptr);
    // The item of an access code ("31"), or nullptr.
    ClickLabel* item(const QString& code) const { return entry(code); }
    // Asks cekapl for the item's code and opens its screen, or shows the denial.
    void openItem(const QString& code);
};

class Layaradmin : public RoleScreen {
    Q_OBJECT
public:
    explicit Layaradmin(AppState& state, QWidget* parent = nullptr);
    // The tile with this caption, or nullptr.
    ClickLabel* tile(const QString& caption) const { return entry(caption); }
    DayTimeLabel* clock() const { return clock_; }

private:
    DayTimeLabel* clock_;
};

class Layarguest : public RoleScreen {
    Q_OBJECT
public:
    explicit Layarguest(AppState& state, QWidget* parent = nullptr);
    ClickLabel* item(const QString& caption) const { return entry(caption); }
    QLineEdit* nipBox() const { return nip_; }
    // Hands the NIP of the box to the view through MNIP (and MNAMA) and opens it.
    void openView(const QString& screen, const QString& caption = QString());

private:
    QLineEdit* nip_;
};

// The table of the administrator's tiles: caption and screen.
struct AdminTile {
    QString caption;
    QString screen;
};
const std::vector<AdminTile>& adminTiles();

// The guest's views: caption and screen ("" for the item without a view).
struct GuestView {
    QString caption;
    QString screen;
    bool modal = true;  // false: opened modeless
};
const std::vector<GuestView>& guestViews();

}  // namespace vendaro
