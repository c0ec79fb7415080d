#pragma once
// layarguest: the guest's views.
#include <vector>

#include "access/rolescreen.h"
#include "core/appstate.h"

class QLineEdit;

namespace vendaro {

class ClickLabel;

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

// The guest's views: caption and screen ("" for the item without a view).
struct GuestView {
    QString caption;
    QString screen;
    bool modal = true;  // false: opened modeless
};
const std::vector<GuestView>& guestViews();

}  // namespace vendaro
