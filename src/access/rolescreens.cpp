/*
 * Builds three full-screen menus from tables and turns a click on an item into opening a
 * registered screen. Each constructor walks its table, makes a label and an icon that passes its
 * click to that label, and records the label in entries_ under its code or caption. The operator's
 * menu asks cekapl before it opens a screen, and the guest's menu first puts the typed NIP and the
 * name found for it into the shared state. Screens are opened through state_.screens, and nothing
 * opens while that pointer is null.
 */
#include "access/rolescreens.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

// The row order is the order of the tiles on the screen. Captions double as keys in entries_, so
// they must stay unique, and a lookup has to match them exactly, including the two spaces before
// "Sub SKPD". The table is built on the first call and the returned reference stays valid
// afterwards.
const std::vector<AdminTile>& adminTiles() {
    static const std::vector<AdminTile> tiles = {
        {"Setting Pemda", "pemda1"},
        {"Setting Tabel Parameter", "tarif"},
        {"Setting User", "createuser"},
        {"Reset Password", "resetpassword"},
        {"Perubahan Nip", "rubahnip"},
        {"Pembagian Tugas Kerja", "tugaskerja"},
        {"Sistim Penomoran SP2D/SPM", "setnomor"},
        {"Pemeliharaan Tabel SKPD", "mtnskpd"},
        {"Pemeliharaan Tabel SATKER", "mtnsatker"},
        {"Kirim Data Gaji ke DPPKAD", "exportgaji"},
        {"Gabung Data Gaji dari SKPD", "importgaji"},
        {"Setting Kode Akun / Perkiraan", "form_akun2"},
        {"Kirim Data ke Wemiro", "kirimdata"},
        {"Pemeliharaan Tabel  Sub SKPD", "subskpd1"},
        {"Setting Hak Akses Aplikasi", "hakakses"},
    };
    return tiles;
}

// A row that leaves out the third value gets modal = true, so only "displaykomponengaji" opens
// modeless.
const std::vector<GuestView>& guestViews() {
    static const std::vector<GuestView> views = {
        {"Bio Data Pegawai", "displaypeg"},
        {"Data Keluarga", "displaydatakeluarga"},
        {"Komponen Gaji", "displaykomponengaji", false},
        {"Riwayat Penerimaan Gaji", "formdisplaydata"},
        {"Riwayat Kepangkatan / Gaji Pokok", "display_historis_gapok"},
        {"Riwayat Jabatan Struktural", "display_historis_eselon"},
        {"Riwayat Pendidikan", "display_historis_pendidikan"},
        {"Riwayat Jabatan Fungsional", "display_historis_fungsional"},
        // No view of the work-unit history exists yet: the item does nothing.
        {"Riwayat Mutasi Unit Kerja", ""},
    };
    return views;
}

RoleScreen::RoleScreen(AppState& state, const QString& name, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(name);
    makeFullScreen(this);
}

ClickLabel* RoleScreen::entry(const QString& key) const {
    auto it = entries_.find(key);
    // Looking up with find keeps the method const and adds no empty entry for an unknown key, as
    // operator[] would.
    return it == entries_.end() ? nullptr : it->second;
}

// QDialog sends both accept and reject through done, so the release happens for either result.
void RoleScreen::done(int r) {
    state_.releaseAll();
    QDialog::done(r);
}

namespace {
ClickLabel* menuItem(const QString& caption, const QString& name, QWidget* parent) {
    auto* item = new ClickLabel(caption, parent);
    item->setObjectName(name);
    // Plain text stops Qt from reading a caption that looks like markup as rich text.
    item->setTextFormat(Qt::PlainText);
    item->setIndent(parent->fontMetrics().height() / 2);
    return item;
}

// A picture that acts as a click on the item it stands for.
ClickLabel* iconFor(ClickLabel* item, QStyle::StandardPixmap pm, int size, const QString& name, QWidget* parent) {
    auto* icon = new ClickLabel(QString(), parent);
    icon->setObjectName(name);
    icon->setPixmap(parent->style()->standardIcon(pm).pixmap(size, size));
    // The icon needs no handler of its own: its click is replayed on the item and runs whatever
    // the item is connected to.
    QObject::connect(icon, &ClickLabel::clicked, item, &ClickLabel::click);
    return icon;
}

// An item's icon followed by its text.
QHBoxLayout* itemRow(ClickLabel* icon, ClickLabel* item) {
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(item, 1);
    return row;
}

// The screen's picture beside its title.
QHBoxLayout* titleRow(QLabel* title, QStyle::StandardPixmap pm, QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("gambarjudul"));
    picture->setPixmap(parent->style()->standardIcon(pm).pixmap(48, 48));
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(title, 1);
    return row;
}

// An administrator's tile: a panel with an icon and its caption, highlighted
// while the pointer is over it.
class TilePanel : public QFrame {
public:
    explicit TilePanel(QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        // The name must match the selector in enterEvent. QLabel is itself a QFrame, so a selector
        // without the name would colour the labels inside the tile too.
        setObjectName(QStringLiteral("panel"));
    }

protected:
    void enterEvent(QEnterEvent* e) override {
        setStyleSheet(QStringLiteral("QFrame#panel { background: #fff3c4; }"));
        QFrame::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        // An empty style sheet removes the highlight and brings back the normal look.
        setStyleSheet(QString());
        QFrame::leaveEvent(e);
    }
};

// Groups 1 to 3 have an icon of their own; group 4 takes the default one.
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
    // Slot 0 stays null so that a group number can be used as the index directly. Every item in
    // operatorItems must therefore have a group from 1 to 4.
    QVBoxLayout* groupLayouts[5] = {};
    for (int g = 1; g <= 4; ++g) {
        auto* box = new QGroupBox(operatorGroupHeading(g), this);
        box->setObjectName(QStringLiteral("grup%1").arg(g));
        groupLayouts[g] = new QVBoxLayout(box);
        // Groups count from 1 and grid columns from 0, so group 1 lands in column 0 and group 4 in
        // column 3.
        grid->addWidget(box, 0, g - 1, Qt::AlignTop);
    }
    for (const OperatorItem& it : operatorItems()) {
        ClickLabel* label = menuItem(it.caption, QStringLiteral("item") + it.code, this);
        // The handler captures its own copy of the code, so it does not depend on the loop's
        // reference when the click comes later.
        const QString code = it.code;
        connect(label, &ClickLabel::clicked, this, [this, code] { openItem(code); });
        ClickLabel* icon = iconFor(label, groupIcon(it.group), 16, QStringLiteral("icon") + it.code, this);
        groupLayouts[it.group]->addLayout(itemRow(icon, label));
        entries_[it.code] = label;
    }
    // The stretch has to follow the items, otherwise it would push them down instead of taking up
    // the space below them.
    for (int g = 1; g <= 4; ++g) groupLayouts[g]->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(titleRow(title, QStyle::SP_DesktopIcon, this));
    lay->addLayout(grid, 1);
    lay->addWidget(makeBackLink(this));
}

// A code that is not in the table is ignored without a message. For a known code, a cekapl result
// other than 1 shows the denial and opens nothing.
void Layaroperator::openItem(const QString& code) {
    const auto& items = operatorItems();
    auto it = std::find_if(items.begin(), items.end(), [&](const OperatorItem& i) { return i.code == code; });
    if (it == items.end()) return;
    // The user is read from the state at the click, not when the menu was built.
    if (cekapl(state_, state_.muser, code) != 1) {
        state_.dialogs->message(this, QStringLiteral("ANDA TIDAK BERHAK AKSES DI PROGRAM INI"), QStringLiteral("Info"), ui::Icon::Error);
        return;
    }
    // The access table says which screens open modeless.
    if (state_.screens)
        state_.screens->open(it->screen, state_, this, it->caption,
                             it->modal ? ScreenRegistry::Mode::Modal : ScreenRegistry::Mode::Modeless);
}

Layaradmin::Layaradmin(AppState& state, QWidget* parent) : RoleScreen(state, QStringLiteral("layaradmin"), parent) {
    auto* title = makeHeading(QStringLiteral("Administrator Sistem Aplikasi"), this, 10);
    clock_ = new DayTimeLabel(this);
    auto* head = titleRow(title, QStyle::SP_ComputerIcon, this);
    head->addWidget(clock_);
    auto* grid = new QGridLayout;
    int n = 0;
    for (const AdminTile& t : adminTiles()) {
        auto* panel = new TilePanel(this);
        auto* tile = new ClickLabel(t.caption, panel);
        tile->setObjectName(QStringLiteral("tile_") + t.screen);
        tile->setAlignment(Qt::AlignCenter);
        tile->setMinimumHeight(fontMetrics().height() * 3);
        tile->setWordWrap(true);
        const QString screen = t.screen, caption = t.caption;
        connect(tile, &ClickLabel::clicked, this, [this, screen, caption] {
            if (state_.screens) state_.screens->open(screen, state_, this, caption);
        });
        // The icon's parent is the panel, not the dialog, so it sits inside the tile's frame; its
        // click still goes to the caption label that holds the handler.
        ClickLabel* icon = iconFor(tile, QStyle::SP_FileDialogContentsView, 32, QStringLiteral("icon_") + t.screen, panel);
        auto* inner = new QVBoxLayout(panel);
        inner->addWidget(icon, 0, Qt::AlignCenter);
        inner->addWidget(tile);
        // Five tiles fill a row: the eighth one has n = 7 and goes to row 1, column 2, and the
        // fifteen tiles make three full rows.
        grid->addWidget(panel, n / 5, n % 5);
        entries_[t.caption] = tile;
        ++n;
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addLayout(grid, 1);
    lay->addWidget(makeBackLink(this));
}

Layarguest::Layarguest(AppState& state, QWidget* parent) : RoleScreen(state, QStringLiteral("layarguest"), parent) {
    auto* title = makeHeading(QStringLiteral("Tayangan Data "), this, 10);
    auto* prompt = new QLabel(QStringLiteral("Masukkan Nip Anda :"), this);
    nip_ = new QLineEdit(this);
    nip_->setObjectName(QStringLiteral("nip"));
    nip_->setMaxLength(18);
    auto* nipRow = new QHBoxLayout;
    nipRow->addWidget(prompt);
    nipRow->addWidget(nip_);
    nipRow->addStretch();
    auto* list = new QVBoxLayout;
    int n = 0;
    for (const GuestView& v : guestViews()) {
        // The counter is raised before use, so the first item is "view1"; the icon below reads the
        // same n and becomes "iconview1".
        ClickLabel* item = menuItem(v.caption, QStringLiteral("view%1").arg(++n), this);
        const QString screen = v.screen, caption = v.caption;
        // An item without a screen still gets its label, icon and entry, but no handler, so a
        // click on either does nothing.
        if (!screen.isEmpty())
            connect(item, &ClickLabel::clicked, this, [this, screen, caption] { openView(screen, caption); });
        ClickLabel* icon = iconFor(item, QStyle::SP_FileDialogInfoView, 16, QStringLiteral("iconview%1").arg(n), this);
        list->addLayout(itemRow(icon, item));
        entries_[v.caption] = item;
    }
    list->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(titleRow(title, QStyle::SP_DirHomeIcon, this));
    lay->addLayout(nipRow);
    lay->addLayout(list, 1);
    lay->addWidget(makeBackLink(this));
}

// Fills the shared state before the screen is opened, because the state is what the view is given
// to work with. MNIP keeps the text as typed; trimming serves only to detect a blank box.
void Layarguest::openView(const QString& screen, const QString& caption) {
    state_.MNIP = nip_->text();
    // The history views show the employee's name beside the NIP.
    state_.MNAMA.clear();
    if (state_.connected() && !state_.MNIP.trimmed().isEmpty()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                                     {{QStringLiteral("nip"), state_.MNIP}});
        if (!rs.isEmpty()) state_.MNAMA = rs.text(0, QStringLiteral("NAMA"));
    }
    if (!state_.screens) return;
    const auto& views = guestViews();
    auto v = std::find_if(views.begin(), views.end(), [&](const GuestView& g) { return g.screen == screen; });
    // The mode is looked up by screen name, and a screen missing from the table opens modal. For
    // "displaykomponengaji" the row is found with modal false, so it opens modeless.
    const bool modal = v == views.end() || v->modal;
    state_.screens->open(screen, state_, this, caption, modal ? ScreenRegistry::Mode::Modal : ScreenRegistry::Mode::Modeless);
}

}  // namespace vendaro
