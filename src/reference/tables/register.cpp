/*
 * Ties screen names to the functions that open them, so other code can open a reference screen by
 * name through the ScreenRegistry. Most names are listed by hand; the tariff editors are added in
 * a loop over their definitions, so a new definition there needs no line here.
 */
#include "reference/register.h"

#include "core/screens.h"
#include "reference/tables/screens.h"
#include "reference/tables/tariffeditors.h"

namespace vendaro {

void registerReferenceTableScreens(ScreenRegistry& registry) {
    using namespace reference;
    registry.add(QStringLiteral("tarif"), openTarif);
    registry.add(QStringLiteral("tarifgajipokok"), openTarifgajipokok);
    registry.add(QStringLiteral("mtngapok"), openMtngapok);
    registry.add(QStringLiteral("pemda1"), openPemda1);
    registry.add(QStringLiteral("pemda"), openPemda);
    registry.add(QStringLiteral("pemdaform"), openPemdaform);
    registry.add(QStringLiteral("mtnskpd"), openMtnskpd);
    registry.add(QStringLiteral("mtnsatker"), openMtnsatker);
    registry.add(QStringLiteral("subskpd1"), openSubskpd1);
    registry.add(QStringLiteral("subskpd"), openSubskpd);
    registry.add(QStringLiteral("form_akun2"), openFormAkun2);
    registry.add(QStringLiteral("form_akun"), openFormAkun);
    registry.add(QStringLiteral("setnomor"), openSetnomor);
    registry.add(QStringLiteral("jabatan_tbl"), openJabatanTbl);
    // feselon_tbl and the nine older tariff editors share one template.
    for (const TariffEditorDef& def : tariffEditors()) {
        // The lambda keeps this pointer and not a copy of the text, so the name in the definition
        // must stay alive as long as the registry may call it.
        const char* screen = def.screen;
        registry.add(QString::fromLatin1(screen), [screen](AppState& state, QWidget* parent) { openTariffEditor(state, screen, parent); });
    }
}

}  // namespace vendaro
