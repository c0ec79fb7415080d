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
                             "formsimulasigaji", "cetakgajifrm", "utama", "utamaform"})
        EXPECT_TRUE(registry.has(name)) << name;
    EXPECT_FALSE(registry.has("layareis"));  // not in this build: the stand-in answers
}
