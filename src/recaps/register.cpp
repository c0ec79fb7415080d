/*
 * Binds screen names to functions that build and run the payroll recap screens. An entry is called
 * with the shared AppState and a parent widget; it constructs its dialog on the stack and hands it
 * to the dialog service of that state, so the screen is gone when exec returns. Some names share
 * one class and differ in a constructor argument alone. The entry rekapgaji has no dialog and
 * calls its function directly.
 */
#include "recaps/register.h"

#include "core/screens.h"
#include "recaps/screens/doberas.h"
#include "recaps/screens/form_taperum.h"
#include "recaps/screens/formrekapgajib1.h"
#include "recaps/screens/ikhtisargaji.h"
#include "recaps/screens/perunitrecapscreen.h"
#include "recaps/screens/pilihancetak1.h"
#include "recaps/screens/printshellscreen.h"
#include "recaps/screens/realisasipegawai.h"
#include "recaps/screens/rekap_iwp.h"
#include "recaps/screens/rekap_penguji.h"
#include "recaps/screens/rekapaskes.h"
#include "recaps/screens/rekapgaji.h"
#include "recaps/screens/rekapgajigolongan.h"
#include "recaps/screens/rekapkulit.h"
#include "recaps/screens/rekappajak.h"
#include "recaps/screens/rekappegawaigol.h"
#include "recaps/screens/ticklistscreen.h"
#include "recaps/screens/viewrecapscreen.h"

namespace vendaro {

// The strings are the keys by which screens open each other: pilihancetak1 asks the registry for
// "rekapgajigolongan" or "rekappegawaigol". Renaming a key here therefore needs the same change
// where it is opened.
void registerRecapScreens(ScreenRegistry& registry) {
    using namespace recaps;
    // The lambda captures nothing, so the copies held by the entries refer to nothing local once
    // this function has returned. The dialog service is read from the state at opening time, not
    // at registration.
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
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // The binding also refers to the local table, while the entry runs long after that table
        // is gone, so the value itself has to be captured.
        const Shell sh = shell;
        registry.add(QString::fromLatin1(name), [open, sh](AppState& s, QWidget* p) { PrintShellScreen d(s, sh, p); open(d, s); });
    }
    registry.add(QStringLiteral("rekapgaji"), [](AppState& s, QWidget* p) { rekapgaji(s, p); });
    registry.add(QStringLiteral("pilihancetak1"), [open](AppState& s, QWidget* p) { pilihancetak1 d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekapgajigolongan"), [open](AppState& s, QWidget* p) { rekapgajigolongan d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekappegawaigol"), [open](AppState& s, QWidget* p) { rekappegawaigol d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekap_iwp"), [open](AppState& s, QWidget* p) { rekap_iwp d(s, p); open(d, s); });
    registry.add(QStringLiteral("form_taperum"), [open](AppState& s, QWidget* p) { form_taperum d(s, p); open(d, s); });
    registry.add(QStringLiteral("formrekapgajib1"), [open](AppState& s, QWidget* p) { formrekapgajib1 d(s, p); open(d, s); });
    // The same class as formrekapgajib1: the third argument turns on its older form, which takes
    // its own object name, hides the UPT box and sends the Cetak button to cetakViews.
    registry.add(QStringLiteral("formrekapgajib"), [open](AppState& s, QWidget* p) { formrekapgajib1 d(s, p, true); open(d, s); });
    registry.add(QStringLiteral("realisasipegawai"), [open](AppState& s, QWidget* p) { realisasipegawai d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekappajak"), [open](AppState& s, QWidget* p) { rekappajak d(s, p); open(d, s); });
    registry.add(QStringLiteral("doberas"), [open](AppState& s, QWidget* p) { doberas d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekapaskes"), [open](AppState& s, QWidget* p) { rekapaskes d(s, p); open(d, s); });
}

}  // namespace vendaro
