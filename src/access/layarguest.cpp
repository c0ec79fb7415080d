/*
 * Presents a box for an employee number and a list of views about that employee. The list comes
 * from guestViews, and a click leads to openView, which puts the number and the matching name into
 * the shared state before opening the screen. The state is the channel here: the open call has no
 * parameter for the number.
 */
#include "access/layarguest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "access/roleparts.h"
#include "access/widgets.h"
#include "core/screens.h"
#include "platform/ui/gridfit.h"

namespace vendaro {

Layarguest::Layarguest(AppState& state, QWidget* parent) : RoleScreen(state, QStringLiteral("layarguest"), parent) {
    auto* title = makeHeading(QStringLiteral("Tayangan Data "), this, 10);
    auto* prompt = new QLabel(QStringLiteral("Masukkan Nip Anda :"), this);
    nip_ = new QLineEdit(this);
    nip_->setObjectName(QStringLiteral("nip"));
    nip_->setMaxLength(18);
    ui::showDigits(nip_, 18);
    auto* nipRow = new QHBoxLayout;
    nipRow->addWidget(prompt);
    nipRow->addWidget(nip_);
    nipRow->addStretch();
    auto* list = new QVBoxLayout;
    int n = 0;
    for (const GuestView& v : guestViews()) {
        // The counter goes up here and is used again for the icon's name, so the first entry gets
        // view1 and iconview1. This line must stay ahead of the icon's.
        ClickLabel* item = menuItem(v.caption, QStringLiteral("view%1").arg(++n), this);
        const QString screen = v.screen, caption = v.caption;
        // An entry with an empty screen is left unconnected, though it still gets its icon and its
        // place in the map.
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

// Runs in a fixed order: number, then name, then screen. The state is filled even if there is no
// registry to open anything.
void Layarguest::openView(const QString& screen, const QString& caption) {
    state_.MNIP = nip_->text();
    // The history views show the employee's name beside the NIP.
    state_.MNAMA.clear();
    // The name was emptied just before, so a skipped query can't leave the last employee's name
    // beside a new number. Trimming serves only the test for a blank box; the query takes the text
    // as typed.
    if (state_.connected() && !state_.MNIP.trimmed().isEmpty()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                                     {{QStringLiteral("nip"), state_.MNIP}});
        // If no employee has this number, the name stays empty and the view still opens.
        if (!rs.isEmpty()) state_.MNAMA = rs.text(0, QStringLiteral("NAMA"));
    }
    if (!state_.screens) return;
    const auto& views = guestViews();
    auto v = std::find_if(views.begin(), views.end(), [&](const GuestView& g) { return g.screen == screen; });
    // A screen not in the table opens modal, as do entries that keep the default.
    // displaykomponengaji is found with modal false and so opens modeless.
    const bool modal = v == views.end() || v->modal;
    state_.screens->open(screen, state_, this, caption, modal ? ScreenRegistry::Mode::Modal : ScreenRegistry::Mode::Modeless);
}

// Order matters twice: it is the order on screen and it numbers the object names, so inserting an
// entry in the middle renames those after it.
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

}  // namespace vendaro
