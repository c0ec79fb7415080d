/*
 * Lays out the administrator's menu as a grid of panels built from the adminTiles table. Clicking
 * a caption opens the table's screen through the registry in the shared state, with the caption
 * passed along. The panels handle only the highlight under the pointer, while the clickable labels
 * inside them do the opening. Adding a row to the table is enough to add a tile.
 */
#include "access/layaradmin.h"

#include <QFrame>
#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "access/roleparts.h"
#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

namespace {

// An administrator's tile: a panel with an icon and its caption, highlighted
// while the pointer is over it.
class TilePanel : public QFrame {
public:
    // The object name must stay equal to the one in the style sheet selector below, or the
    // highlight no longer applies.
    explicit TilePanel(QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("panel"));
    }

protected:
    // The selector names the panel, so the background rule doesn't match the labels inside, which
    // have other names.
    void enterEvent(QEnterEvent* e) override {
        setStyleSheet(QStringLiteral("QFrame#panel { background: #fff3c4; }"));
        QFrame::enterEvent(e);
    }
    // An empty style sheet drops the highlight and gives the panel its normal look back.
    void leaveEvent(QEvent* e) override {
        setStyleSheet(QString());
        QFrame::leaveEvent(e);
    }
};

}  // namespace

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
        // Leaves room for three lines of the dialog's font, since long captions wrap.
        tile->setMinimumHeight(fontMetrics().height() * 3);
        tile->setWordWrap(true);
        const QString screen = t.screen, caption = t.caption;
        connect(tile, &ClickLabel::clicked, this, [this, screen, caption] {
            // Without a screen registry the click does nothing.
            if (state_.screens) state_.screens->open(screen, state_, this, caption);
        });
        ClickLabel* icon = iconFor(tile, QStyle::SP_FileDialogContentsView, 32, QStringLiteral("icon_") + t.screen, panel);
        auto* inner = new QVBoxLayout(panel);
        inner->addWidget(icon, 0, Qt::AlignCenter);
        inner->addWidget(tile);
        // Five tiles to a row: n = 7 lands in row 1, column 2. The 15 tiles fill three rows.
        grid->addWidget(panel, n / 5, n % 5);
        // The caption is the key, so captions must be unique: a repeated one would replace the
        // earlier tile in the map. Lookups need the exact text, including the double space in one
        // caption.
        entries_[t.caption] = tile;
        ++n;
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addLayout(grid, 1);
    lay->addWidget(makeBackLink(this));
}

// The order here is the order in the grid. The table is built on the first call and lives until
// the program ends, so the returned reference stays valid.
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

}  // namespace vendaro
