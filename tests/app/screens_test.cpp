#include <gtest/gtest.h>

#include "app/appmain.h"
#include "core/screens.h"

using namespace vendaro;

// The start programs reach every screen this build has by the name the
// other screens and the menu tree use.
TEST(AllScreens, TheProgramKnowsEveryBuiltScreenByName) {
    ScreenRegistry registry;
    registerAllScreens(registry);
    for (const char* name : {"splashscreen", "exampscreen", "layaroperator", "layaradmin", "layarguest", "createuser",
                             "resetpassword", "rubahpassword", "hakakses", "tugaskerja", "userhakakses", "gajifrm",
                             "formsimulasigaji", "cetakgajifrm", "utama", "utamaform", "crtnomorspm", "crtnomorsp2d",
                             "form_spm1", "sp2d1", "ssbp1", "otorisator", "ssp", "form_spm", "sp2d", "form_sp2d", "ssbp"})
        EXPECT_TRUE(registry.has(name)) << name;
#ifdef VENDARO_HAVE_CHARTS
    EXPECT_TRUE(registry.has("layareis"));
#else
    EXPECT_FALSE(registry.has("layareis"));  // no chart library in this build: the stand-in answers
#endif
}
