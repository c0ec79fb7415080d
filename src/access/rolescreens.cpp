#include "access/rolescreens.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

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

const std::vector<GuestView>& guestViews() {
    static const std::vector<GuestView> views = {
        {"Bio Data Pegawai", "displaypeg"},
        {"Data Keluarga", "displaydatakeluarga"},
        {"Komponen Gaji", "displaykomponengaji"},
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
    return it == entries_.end() ? nullptr : it->second;
}

void RoleScreen::done(int r) {
    state_.releaseAll();
    QDialog::done(r);
}

namespace {
ClickLabel* menuItem(const QString& caption, const QString& name, QWidget* parent) {
    auto* item = new ClickLabel(caption, parent);
    item->setObjectName(name);
    item->setTextFormat(Qt::PlainText);
    item->setIndent(parent->fontMetrics().height() / 2);
    return item;
}
}  // namespace

Layaroperator::Layaroperator(AppState& state, QWidget* parent) : RoleScreen(state, QStringLiteral("layaroperator"), parent) {
    auto* title = makeHeading(QStringLiteral("Operator Gaji"), this, 10);
    auto* grid = new QGridLayout;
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
        groupLayouts[it.group]->addWidget(label);
        entries_[it.code] = label;
    }
    for (int g = 1; g <= 4; ++g) groupLayouts[g]->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addLayout(grid, 1);
    lay->addWidget(makeBackLink(this));
}

void Layaroperator::openItem(const QString& code) {
    const auto& items = operatorItems();
    auto it = std::find_if(items.begin(), items.end(), [&](const OperatorItem& i) { return i.code == code; });
    if (it == items.end()) return;
    if (cekapl(state_, state_.muser, code) != 1) {
        state_.dialogs->message(this, QStringLiteral("ANDA TIDAK BERHAK AKSES DI PROGRAM INI"), QStringLiteral("Info"), ui::Icon::Error);
        return;
    }
    if (state_.screens) state_.screens->open(it->screen, state_, this);
}

Layaradmin::Layaradmin(AppState& state, QWidget* parent) : RoleScreen(state, QStringLiteral("layaradmin"), parent) {
    auto* title = makeHeading(QStringLiteral("Administrator Sistem Aplikasi"), this, 10);
    clock_ = new DayTimeLabel(this);
    auto* head = new QHBoxLayout;
    head->addWidget(title);
    head->addStretch();
    head->addWidget(clock_);
    auto* grid = new QGridLayout;
    int n = 0;
    for (const AdminTile& t : adminTiles()) {
        auto* tile = new ClickLabel(t.caption, this);
        tile->setObjectName(QStringLiteral("tile_") + t.screen);
        tile->setFrameShape(QFrame::StyledPanel);
        tile->setAlignment(Qt::AlignCenter);
        tile->setMinimumHeight(fontMetrics().height() * 4);
        tile->setWordWrap(true);
        const QString screen = t.screen;
        connect(tile, &ClickLabel::clicked, this, [this, screen] {
            if (state_.screens) state_.screens->open(screen, state_, this);
        });
        grid->addWidget(tile, n / 5, n % 5);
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
        ClickLabel* item = menuItem(v.caption, QStringLiteral("view%1").arg(++n), this);
        const QString screen = v.screen;
        if (!screen.isEmpty()) connect(item, &ClickLabel::clicked, this, [this, screen] { openView(screen); });
        list->addWidget(item);
        entries_[v.caption] = item;
    }
    list->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addLayout(nipRow);
    lay->addLayout(list, 1);
    lay->addWidget(makeBackLink(this));
}

void Layarguest::openView(const QString& screen) {
    state_.MNIP = nip_->text();
    // The history views show the employee's name beside the NIP.
    state_.MNAMA.clear();
    if (state_.connected() && !state_.MNIP.trimmed().isEmpty()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                                     {{QStringLiteral("nip"), state_.MNIP}});
        if (!rs.isEmpty()) state_.MNAMA = rs.text(0, QStringLiteral("NAMA"));
    }
    if (state_.screens) state_.screens->open(screen, state_, this);
}

}  // namespace vendaro
