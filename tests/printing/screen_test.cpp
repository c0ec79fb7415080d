/*
 * Drives the salary print form as a user would and checks which inputs open, what they hand on and
 * where printing stops. Combo choices go through choose, buttons are clicked, and a window the
 * form opens is answered by a handler placed in the state's dialogs.screens under its name;
 * without a handler it counts as cancelled. Answers land in the form's fields, inputs() turns the
 * fields into print inputs, and lastOutcome() keeps what the last click on cetak brought.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "fixture.h"
#include "printing/cetakgajifrm.h"
#include "printing/pickers.h"
#include "printing/register.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

// Gives each test a new state and registry. The state holds only the registry's address; the
// fixture owns both.
class SalaryScreenTest : public SalaryDbTest {
protected:
    void SetUp() override {
        // The base comes first, since db() is used right after it.
        SalaryDbTest::SetUp();
        s = std::make_unique<SalaryState>(db());
        registerPrintingScreens(registry);
        s->state.screens = &registry;
    }
    // A widget of the right name but another class counts as missing too; the failure prints the
    // name.
    template <class W>
    W* w(cetakgajifrm& f, const char* name) {
        W* x = f.findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(x) << name;
        return x;
    }
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the signal
    // is sent by hand for the form to react. Positions count from 0.
    static void choose(QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    std::unique_ptr<SalaryState> s;
    ScreenRegistry registry;
};

}  // namespace

TEST_F(SalaryScreenTest, InputsOpenOneAfterAnother) {
    // A fixed day makes the presets known: May and 2026, with the year list ending five years on
    // in 2031.
    const QDate today(2026, 5, 14);
    cetakgajifrm f(s->state, nullptr, today);
    EXPECT_EQ(f.windowTitle(), "Pencetakan Daftar Gaji");
    auto* jenis = w<QComboBox>(f, "jenisdaftar");
    ASSERT_EQ(jenis->count(), 7);
    EXPECT_EQ(jenis->itemText(0), "1 GAJI INDUK");
    EXPECT_EQ(jenis->itemText(6), "7 GAJI TERUSAN");
    EXPECT_EQ(w<QComboBox>(f, "bulan")->currentText(), "MEI");
    EXPECT_EQ(w<QComboBox>(f, "tahun")->currentText(), "2026");
    EXPECT_EQ(w<QComboBox>(f, "tahun")->itemText(w<QComboBox>(f, "tahun")->count() - 1), "2031");
    // -1 is no choice at all: month and year are preset, the golongan is not.
    EXPECT_EQ(w<QComboBox>(f, "golongan")->currentIndex(), -1);
    for (const char* off : {"bulan", "tahun", "tglrencana", "kalender", "semuaskpd", "pilihanskpd", "kdskpd", "tombolskpd",
                            "seluruhsatker", "awalsatker", "golongan", "dariawal", "seluruhhalaman", "darihalaman"})
        EXPECT_FALSE(f.findChild<QWidget*>(off)->isEnabled()) << off;
    for (const char* on : {"jenisdaftar", "preview", "toprinter", "eject", "cetak"})
        EXPECT_TRUE(f.findChild<QWidget*>(on)->isEnabled()) << on;
    EXPECT_TRUE(w<QLineEdit>(f, "nip")->isHidden());
    EXPECT_TRUE(w<QPushButton>(f, "cetakkarakter")->isHidden());

    choose(jenis, 1);  // kind 2: the planned date opens too
    EXPECT_TRUE(w<QComboBox>(f, "bulan")->isEnabled());
    EXPECT_TRUE(w<QComboBox>(f, "golongan")->isEnabled());
    EXPECT_TRUE(w<QLineEdit>(f, "tglrencana")->isEnabled());
    // The kind alone does not open the SKPD choice; it is open below once a month has been picked
    // too.
    EXPECT_FALSE(w<QRadioButton>(f, "pilihanskpd")->isEnabled());
    choose(jenis, 0);
    EXPECT_FALSE(w<QLineEdit>(f, "tglrencana")->isEnabled());
    choose(w<QComboBox>(f, "bulan"), 2);
    EXPECT_TRUE(w<QRadioButton>(f, "pilihanskpd")->isEnabled());
    w<QRadioButton>(f, "pilihanskpd")->click();
    EXPECT_TRUE(w<QLineEdit>(f, "kdskpd")->isEnabled());
    // Asking for one SKPD is not enough for the work units: its code has to be filled in first, as
    // the picker test does.
    EXPECT_FALSE(w<QRadioButton>(f, "pilihansatker")->isEnabled());

    choose(w<QComboBox>(f, "golongan"), 5);
    EXPECT_TRUE(w<QRadioButton>(f, "dariawal")->isEnabled());
    // A click on a disabled button does nothing, so the click on perhalaman below counts only
    // because dariawal comes before it.
    EXPECT_FALSE(w<QRadioButton>(f, "perhalaman")->isEnabled());
    w<QRadioButton>(f, "dariawal")->click();
    w<QRadioButton>(f, "perhalaman")->click();
    EXPECT_TRUE(w<QSpinBox>(f, "darihalaman")->isEnabled());
    w<QRadioButton>(f, "seluruhhalaman")->click();
    EXPECT_FALSE(w<QSpinBox>(f, "darihalaman")->isEnabled());

    // Positions start at 0, codes at 1: position 0 is kind 1, position 2 is month 3, position 5 is
    // golongan 6. The year was not touched and stays at the preset.
    const SalaryListInputs in = f.inputs();
    EXPECT_EQ(in.kind, 1);
    EXPECT_EQ(in.month, 3);
    EXPECT_EQ(in.year, 2026);
    EXPECT_EQ(in.optionSkpd, 2);
    EXPECT_EQ(in.golongan, 6);
}

TEST_F(SalaryScreenTest, PickersFillTheUnitsAndTheDate) {
    // Three SKPDs against two conditions: 003 is granted but has no lines, 002 has a line but is
    // not granted, 001 meets both.
    addSkpd(conn(), "003", "BADAN TANPA GAJI");
    grantSkpd(conn(), "op1", "003");
    addLine(conn(), QDate(2012, 3, 1), 1, "100000000000000001", "001", kUnitA, "3A", 2000000);
    addLine(conn(), QDate(2012, 3, 1), 1, "100000000000000002", "002", "D01001002000001", "3A", 2000000);
    cetakgajifrm f(s->state, nullptr, QDate(2012, 3, 9));
    choose(w<QComboBox>(f, "jenisdaftar"), 0);
    choose(w<QComboBox>(f, "bulan"), 2);
    w<QRadioButton>(f, "pilihanskpd")->click();

    QStringList offered;
    // Runs inside the click on tombolskpd in the user's place, so offered is filled when the click
    // returns. The cast to a reference throws if another kind of window comes up.
    s->dialogs.screens["tvwskpd3"] = [&](QDialog& d) {
        auto& p = dynamic_cast<TablePicker&>(d);
        EXPECT_EQ(p.grid()->horizontalHeaderItem(0)->text(), "KD.SKPD");
        for (int r = 0; r < p.grid()->rowCount(); ++r) offered << p.grid()->item(r, 0)->text();
        p.choose(0);
        return p.result();
    };
    w<QPushButton>(f, "tombolskpd")->click();
    // Only the user's SKPDs that have lines of the run.
    EXPECT_EQ(offered, QStringList{"001"});
    EXPECT_EQ(w<QLineEdit>(f, "kdskpd")->text(), "001");
    EXPECT_EQ(w<QLineEdit>(f, "nmskpd")->text(), "DINAS PENDIDIKAN");
    EXPECT_TRUE(w<QRadioButton>(f, "pilihansatker")->isEnabled());

    w<QRadioButton>(f, "pilihansatker")->click();
    s->dialogs.screens["tvwsatker2"] = [&](QDialog& d) {
        auto& p = dynamic_cast<TablePicker&>(d);
        // Both units of SKPD 001 are offered though only kUnitA has a line: this picker does not
        // go by the lines of the run.
        EXPECT_EQ(p.grid()->rowCount(), 2);
        EXPECT_EQ(p.grid()->horizontalHeaderItem(1)->text(), "NAMA SATKER");
        p.choose(1);
        return p.result();
    };
    w<QPushButton>(f, "tombolawalsatker")->click();
    EXPECT_EQ(w<QLineEdit>(f, "awalsatker")->text(), kUnitB);
    EXPECT_EQ(w<QLineEdit>(f, "akhirsatker")->text(), kUnitB);  // one pick covers one unit
    EXPECT_EQ(w<QLineEdit>(f, "nmakhirsatker")->text(), "SMP NEGERI 2");
    s->dialogs.screens.erase("tvwsatker2");  // BATAL keeps what was there
    w<QPushButton>(f, "tombolakhirsatker")->click();
    EXPECT_EQ(w<QLineEdit>(f, "akhirsatker")->text(), kUnitB);

    // "Semua SKPD" puts the work units back to all.
    w<QRadioButton>(f, "semuaskpd")->click();
    EXPECT_TRUE(w<QRadioButton>(f, "seluruhsatker")->isChecked());
    EXPECT_FALSE(w<QLineEdit>(f, "awalsatker")->isEnabled());

    choose(w<QComboBox>(f, "jenisdaftar"), 1);
    s->dialogs.screens["calendar"] = [](QDialog& d) {
        auto& c = dynamic_cast<CalendarDialog&>(d);
        // Only the day is checked afterwards, so the month the calendar opens on does not matter.
        c.buttonOfDay(15)->click();
        c.oke();
        return int(QDialog::Accepted);
    };
    w<QPushButton>(f, "kalender")->click();
    const QDate chosen = f.inputs().plannedDate;
    EXPECT_TRUE(chosen.isValid());
    EXPECT_EQ(chosen.day(), 15);
}

TEST_F(SalaryScreenTest, CetakStopsAtTheFirstFailedCheck) {
    // Made without a date, so the form starts from the real current month; the last print below
    // relies on that.
    cetakgajifrm f(s->state);
    w<QPushButton>(f, "cetak")->click();  // nothing chosen yet
    // Other inputs are open as well, yet there is one message: checking ends at the first failure.
    EXPECT_EQ(s->dialogs.texts("message"), QStringList{"KODE PILIHAN GOLONGAN HARUS DIISI "});
    EXPECT_EQ(s->dialogs.shown.back().title, "INFO");

    choose(w<QComboBox>(f, "jenisdaftar"), 1);  // kind 2, no planned date
    choose(w<QComboBox>(f, "golongan"), 0);
    w<QPushButton>(f, "cetak")->click();
    EXPECT_EQ(s->dialogs.texts("message").last(), "TANGGAL RENCANA BAYAR HARUS DI ISI");
    EXPECT_EQ(f.lastOutcome().stoppedAt, "TANGGAL RENCANA BAYAR HARUS DI ISI");
    EXPECT_EQ(s->state.globals["JENISDAFTAR"].toInt(), 2);  // published before the checks

    // Kind 1 with a golongan prints the current month for all of the user's SKPDs.
    addLine(conn(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1), 1, "100000000000000001", "001",
            kUnitA, "3A", 2000000);
    // Kind 1 needs no planned date, and the golongan chosen above still stands, so both earlier
    // stops are out of the way.
    choose(w<QComboBox>(f, "jenisdaftar"), 0);
    w<QPushButton>(f, "cetak")->click();
    EXPECT_TRUE(f.lastOutcome().run.ok) << f.lastOutcome().stoppedAt.toStdString();
    EXPECT_EQ(f.lastOutcome().run.document.texts("nip"), QStringList{"NIP 100000000000000001"});
    // The run is dated to the first of the month, the date the line was stored under.
    EXPECT_EQ(s->state.MTGLGAJI.day(), 1);
}

TEST_F(SalaryScreenTest, RegisteredByName) {
    for (const char* n : {"cetakgajifrm", "tvwskpd3", "tvwsatker2"}) EXPECT_TRUE(registry.has(n)) << n;
    registry.open("cetakgajifrm", s->state);
    EXPECT_EQ(s->dialogs.texts("exec"), QStringList{"cetakgajifrm"});
}
