#include "recaps/register.h"

#include "core/screens.h"
#include "recaps/screens/recapscreens.h"

namespace vendaro {

void registerRecapScreens(ScreenRegistry& registry) {
    using namespace recaps;
    auto open = [](QDialog& d, AppState& s) { s.dialogs->exec(d); };
    registry.add(QStringLiteral("rekapkulit"), [open](AppState& s, QWidget* p) { rekapkulit d(s, p); open(d, s); });
    registry.add(QStringLiteral("ikhtisargaji"), [open](AppState& s, QWidget* p) { ikhtisargaji d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekap_bendahara"), [open](AppState& s, QWidget* p) { PerUnitRecapScreen d(s, true, p); open(d, s); });
    registry.add(QStringLiteral("rekap_bersih1"), [open](AppState& s, QWidget* p) { PerUnitRecapScreen d(s, false, p); open(d, s); });
    registry.add(QStringLiteral("rekap_penguji"), [open](AppState& s, QWidget* p) { rekap_penguji d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekap_kotor1"), [open](AppState& s, QWidget* p) { TickListScreen d(s, TickRecap::Kotor, p); open(d, s); });
    registry.add(QStringLiteral("rekap_penjabaran"), [open](AppState& s, QWidget* p) { TickListScreen d(s, TickRecap::Penjabaran, p); open(d, s); });
    registry.add(QStringLiteral("rekap_bersih"), [open](AppState& s, QWidget* p) { TickListScreen d(s, TickRecap::Bersih, p); open(d, s); });
    registry.add(QStringLiteral("rekap_gol"), [open](AppState& s, QWidget* p) { ViewRecapScreen d(s, ViewRecapScreen::Gol, p); open(d, s); });
    registry.add(QStringLiteral("rekap_kotor"), [open](AppState& s, QWidget* p) { ViewRecapScreen d(s, ViewRecapScreen::Kotor, p); open(d, s); });
    registry.add(QStringLiteral("daftar_unit"), [open](AppState& s, QWidget* p) { ViewRecapScreen d(s, ViewRecapScreen::DaftarUnit, p); open(d, s); });
    const std::pair<const char*, Shell> shells[] = {{"form_benda", Shell::Benda}, {"form_pg1", Shell::Pg1}, {"form_pajak", Shell::Pajak},
                                                    {"form_gab", Shell::Gab},     {"form_uji", Shell::Uji}, {"form_jabar", Shell::Jabar},
                                                    {"form_gabungan", Shell::Gabungan}};
    for (const auto& [name, shell] : shells) {
        const Shell sh = shell;
        registry.add(QString::fromLatin1(name), [open, sh](AppState& s, QWidget* p) { PrintShellScreen d(s, sh, p); open(d, s); });
    }
}

}  // namespace vendaro
