/*
 * Builds the operator's menu from the operatorItems table, sorted into four group boxes. Items
 * stay visible whatever the user's rights are; the right is tested in openItem when one is
 * clicked. Clicks carry only the item's code, and openItem looks up the screen, caption and mode
 * from the same table.
 */
#include "access/layaroperator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "access/accesscodes.h"
#include "access/roleparts.h"
#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

namespace {

// Group 4 takes its icon from the default branch, which would also serve any group added later.
QStyle::StandardPixmap groupIcon(int group) {
    switch (group) {
    case 1: return QStyle::SP_FileDialogDetailedView;
    case 2: return QStyle::SP_BrowserReload;
    case 3: return QStyle::SP_FileIcon;
    default: return QStyle::SP_FileDialogInfoView;
    }
}

}  // namespace

Layaroperator::Layaroperator(AppState& state, QWidget* parent) : RoleScreen(state, QStringLiteral("layaroperator"), parent) {
    auto* title = makeHeading(QStringLiteral("Operator Gaji"), this, 10);
    auto* grid = new QGridLayout;
    // Indexed by group number from 1 to 4, with slot 0 left null. An item with a group outside
    // that range would have no layout to go into.
    QVBoxLayout* groupLayouts[5] = {};
    for (int g = 1; g <= 4; ++g) {
        auto* box = new QGroupBox(operatorGroupHeading(g), this);
        box->setObjectName(QStringLiteral("grup%1").arg(g));
        groupLayouts[g] = new QVBoxLayout(box);
        grid->addWidget(box, 0, g - 1, Qt::AlignTop);
    }
    for (const OperatorItem& it : operatorItems()) {
        ClickLabel* label = menuItem(it.caption, QStringLiteral("item") + it.code, this);
        const QString code = it.code;
        connect(label, &ClickLabel::clicked, this, [this, code] { openItem(code); });
        ClickLabel* icon = iconFor(label, groupIcon(it.group), 16, QStringLiteral("icon") + it.code, this);
        groupLayouts[it.group]->addLayout(itemRow(icon, label));
        entries_[it.code] = label;
    }
    // The stretch has to come after the items, so that it takes the spare height below them.
    for (int g = 1; g <= 4; ++g) groupLayouts[g]->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(titleRow(title, QStyle::SP_DesktopIcon, this));
    lay->addLayout(grid, 1);
    lay->addWidget(makeBackLink(this));
}

void Layaroperator::openItem(const QString& code) {
    const auto& items = operatorItems();
    auto it = std::find_if(items.begin(), items.end(), [&](const OperatorItem& i) { return i.code == code; });
    // An unknown code ends here silently, before the rights test and without a message.
    if (it == items.end()) return;
    // Only a result of exactly 1 lets the user through. Any other value shows the refusal and
    // opens nothing.
    if (cekapl(state_, state_.muser, code) != 1) {
        state_.dialogs->message(this, QStringLiteral("ANDA TIDAK BERHAK AKSES DI PROGRAM INI"), QStringLiteral("Info"), ui::Icon::Error);
        return;
    }
    // The access table says which screens open modeless.
    if (state_.screens)
        state_.screens->open(it->screen, state_, this, it->caption,
                             it->modal ? ScreenRegistry::Mode::Modal : ScreenRegistry::Mode::Modeless);
}

}  // namespace vendaro
