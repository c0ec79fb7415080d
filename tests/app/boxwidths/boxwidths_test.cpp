// Every box shows its longest value whole at the screen's default size: the
// NIP boxes their 18 digits, the signatories' and recipients' boxes their
// longest names and titles, the unit boxes their longest unit names, the
// amount boxes their largest amounts as typed.
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "access/layarguest.h"
#include "backpay/arrears/formkekurangangaji.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "employees/older/listdatabaru2.h"
#include "employees/records/formwafat.h"
#include "employees/records/listdatabaru3.h"
#include "employees/records/rubahnip.h"
#include "history/events/formskpp.h"
#include "history/events/skpppegawai.h"
#include "platform/ui/dialogservice.h"
#include "printing/cetakgajifrm.h"
#include "reference/register.h"
#include "support/boxfit.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {

const QString kNip = QStringLiteral("199003152015031001");
const QString kName = QStringLiteral("Dra. HJ. SITI NURHALIZAH KARTIKASARI, M.Pd");
const QString kTitle = QStringLiteral("KEPALA BADAN PENGELOLAAN KEUANGAN DAN ASET DAERAH");
const QString kUnit = QStringLiteral("DINAS KEPENDUDUKAN DAN PENCATATAN SIPIL KABUPATEN");
// A unit name as long as NMSKPD / NMSATKER hold (70 characters).
const QString kUnit70 = QStringLiteral("DINAS PENANAMAN MODAL DAN PELAYANAN TERPADU SATU PINTU KABUPATEN BOGOR");

struct Screens : ::testing::Test {
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("boxwidths");
        migrateSchema(db_->conn());
    }
    static void TearDownTestSuite() { delete db_; }
    Screens() {
        db_->attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
    }
    // The box of the shown window, holding `value`, shows it whole.
    void expectWhole(QWidget& w, const char* screen, const char* box, const QString& value) {
        auto* b = w.findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_TRUE(b) << screen << " " << box;
        b->setText(value);
        EXPECT_EQ(b->text(), value) << screen << " " << box;
        EXPECT_TRUE(test::showsWhole(b, value))
            << screen << " " << box << ": " << b->fontMetrics().horizontalAdvance(value) << " px in " << test::textRoom(b);
    }

    static test::TestDatabase* db_;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
};
test::TestDatabase* Screens::db_ = nullptr;

}  // namespace

TEST_F(Screens, EveryBoxShowsItsLongestValue) {
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<QWidget>()> make;
        std::vector<std::pair<const char*, QString>> boxes;
    };
    const std::vector<Case> cases = {
        {"formkekurangangaji", [&] { return std::make_unique<backpay::formkekurangangaji>(state); }, {{"nip", kNip}}},
        {"listdatabaru3", [&] { return std::make_unique<employees::Listdatabaru3>(state); }, {{"nip", kNip}}},
        {"listdatabaru2", [&] { return std::make_unique<employees::Listdatabaru2>(state); }, {{"nip", kNip}}},
        {"layarguest", [&] { return std::make_unique<Layarguest>(state); }, {{"nip", kNip}}},
        {"rubahnip", [&] { return std::make_unique<employees::Rubahnip>(state); }, {{"inputnip", kNip}, {"nipbaru", kNip}}},
        {"skpppegawai", [&] { return std::make_unique<history::skpppegawai>(state); },
         {{"jabkepala", kTitle}, {"nmkepala", kName}, {"nipkepala", kNip}, {"jumlahhutang", "9.999.999.999,00"},
          {"pensiunpokok", "99.999.999,00"}}},
        {"formskpp", [&] { return std::make_unique<history::formskpp>(state); },
         {{"penpok", "9.999.999.999,00"}, {"hutang", "9.999.999.999,00"}}},
        {"formwafat", [&] { return std::make_unique<employees::Formwafat>(state); }, {{"penerima", kName}}},
        {"cetakgajifrm", [&] { return std::make_unique<printing::cetakgajifrm>(state); },
         {{"nmskpd", kUnit70}, {"nmawalsatker", kUnit70}, {"nmakhirsatker", kUnit70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<QWidget> w = c.make();
        w->show();
        for (const auto& [box, value] : c.boxes) expectWhole(*w, c.screen, box, value);
    }
    // The SKPP amount boxes take no digit more than their save accepts.
    for (const auto& [screen, box, oneMore] :
         {std::tuple{"skpppegawai", "jumlahhutang", "99.999.999.999,00"}, std::tuple{"skpppegawai", "pensiunpokok", "999.999.999,00"},
          std::tuple{"formskpp", "penpok", "99.999.999.999,00"}, std::tuple{"formskpp", "hutang", "99.999.999.999,00"}}) {
        std::unique_ptr<QWidget> w;
        if (QLatin1String(screen) == QLatin1String("formskpp")) w = std::make_unique<history::formskpp>(state);
        else w = std::make_unique<history::skpppegawai>(state);
        auto* b = w->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_TRUE(b) << screen << " " << box;
        b->setText(QString::fromLatin1(oneMore));
        EXPECT_EQ(b->text().size(), QString::fromLatin1(oneMore).size() - 1) << screen << " " << box;
    }
    // The unit screens through their registry, as the administrator opens them.
    registerReferenceTableScreens(registry);
    // The tariff screens' amount boxes take their largest amount as typed.
    for (const auto& [screen, box, largest] : {std::tuple{"tarifgajipokok", "gajipokok", "999.999.999,00"},
                                               std::tuple{"jabatan_tbl", "tunjangan", "99.999.999.999,00"}}) {
        bool opened = false;
        dialogs.screens[screen] = [&](QDialog& d) {
            opened = true;
            d.show();
            auto* b = d.findChild<QLineEdit*>(box);
            EXPECT_TRUE(b) << screen;
            if (!b) return 0;
            b->clear();
            QTest::keyClicks(b, largest);
            EXPECT_EQ(b->text(), largest) << screen;
            EXPECT_TRUE(test::showsWhole(b, largest)) << screen;
            return 0;
        };
        state.screens->open(screen, state);
        EXPECT_TRUE(opened) << screen;
    }
    for (const char* screen : {"mtnskpd", "mtnsatker"}) {
        bool opened = false;
        dialogs.screens[screen] = [&](QDialog& d) {
            opened = true;
            d.show();
            for (const char* box : {"nipkepala", "nipbendahara", "nippembuatdaftar"}) expectWhole(d, screen, box, kNip);
            return 0;
        };
        state.screens->open(screen, state);
        EXPECT_TRUE(opened) << screen;
    }
}
