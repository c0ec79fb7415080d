// The salary-list screen with the registered unit pickers: the SKPD and the
// work unit chosen in them decide the list that is printed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "core/screens.h"
#include "fixture.h"
#include "printing/cetakgajifrm.h"
#include "printing/register.h"
#include "reference/pickers/pickerdialog.h"
#include "reference/register.h"

using namespace vendaro;
using namespace vendaro::test;
using vendaro::printing::cetakgajifrm;
using vendaro::reference::pickers::PickerDialog;

namespace {

// The registry is a member because the state keeps a pointer to it, which must stay valid while
// the form opens its pickers.
class SalaryPickerFlow : public SalaryDbTest {
protected:
    void SetUp() override {
        SalaryDbTest::SetUp();
        s = std::make_unique<SalaryState>(db());
        registerPrintingScreens(registry);
        registerReferenceScreens(registry);
        s->state.screens = &registry;
    }
    static void choose(QComboBox* c, int i) {
        // setCurrentIndex() does not emit activated, which Qt sends for a user's choice, so the
        // signal is sent by hand.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Picks the row whose first column holds code.
    void pickCode(const QString& picker, const QString& code) {
        // Runs later, when the form opens the picker, so the code is captured by value. The
        // reference cast throws if another dialog is opened under this name.
        s->dialogs.screens[picker] = [code](QDialog& d) {
            auto& p = dynamic_cast<PickerDialog&>(d);
            for (int r = 0; r < p.grid()->rowCount(); ++r)
                if (p.grid()->item(r, 0)->text() == code) p.choose(r);
            return p.result();
        };
    }
    std::unique_ptr<SalaryState> s;
    ScreenRegistry registry;
};

}  // namespace

TEST_F(SalaryPickerFlow, ChosenSkpdAndWorkUnitDecideThePrintedList) {
    // Unit A's line must stay out of the list. In unit B the higher NIP has the higher rank, so
    // the expected order cannot come from sorting by NIP.
    addLine(conn(), QDate(2012, 3, 1), 1, "100000000000000001", "001", kUnitA, "3A", 2000000);
    addLine(conn(), QDate(2012, 3, 1), 1, "100000000000000002", "001", kUnitB, "3A", 2100000);
    addLine(conn(), QDate(2012, 3, 1), 1, "100000000000000003", "001", kUnitB, "3B", 2200000);
    // The test chooses a month but no year, so it relies on the year the form starts with for the
    // date given here.
    cetakgajifrm f(s->state, nullptr, QDate(2012, 3, 9));
    choose(f.findChild<QComboBox*>("jenisdaftar"), 0);
    choose(f.findChild<QComboBox*>("bulan"), 2);
    f.findChild<QRadioButton*>("pilihanskpd")->click();
    pickCode("tvwskpd3", "001");
    f.findChild<QPushButton*>("tombolskpd")->click();
    f.findChild<QRadioButton*>("pilihansatker")->click();
    pickCode("tvwsatker2", kUnitB);
    f.findChild<QPushButton*>("tombolawalsatker")->click();
    EXPECT_EQ(f.findChild<QLineEdit*>("awalsatker")->text(), kUnitB);
    // Also fixes the order: the SKPD picker was opened before the work-unit picker.
    EXPECT_EQ(s->dialogs.texts("exec"), (QStringList{"tvwskpd3", "tvwsatker2"}));
    choose(f.findChild<QComboBox*>("golongan"), 0);
    f.findChild<QPushButton*>("cetak")->click();
    ASSERT_TRUE(f.lastOutcome().run.ok) << f.lastOutcome().stoppedAt.toStdString();
    EXPECT_EQ(f.lastOutcome().run.document.texts("nip"),
              (QStringList{"NIP 100000000000000003", "NIP 100000000000000002"}));  // higher rank first
}
