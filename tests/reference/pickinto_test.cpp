// The round trip of a screen that fills its boxes from a picker: the boxes
// preset the answer variables, a choice comes back into the boxes, and a
// cancel or a refused choice leaves the boxes exactly as typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "reference/pickers/pickerbase.h"
#include "reference/pickers/pickinto.h"

using namespace vendaro;
using namespace vendaro::reference::pickers;

namespace {

// A screen in miniature: three boxes, a state and a registry with one fake picker. Each case
// builds its own, so the boxes start again at 01, STAF and 1.500.000 and no answer is carried
// over.
struct Screen {
    AppState state;
    ScreenRegistry registry;
    QLineEdit code, name, amount;
    std::map<QString, QVariant> seen;  // the variables as the picker found them

    explicit Screen(std::function<void(AppState&)> picker) {
        state.screens = &registry;
        // The wrapper copies the variables into seen before it runs the picker, so seen shows what
        // pickInto preset and not what the picker answered. The lambda keeps this, so a Screen
        // must stay where it was built.
        registry.add(QStringLiteral("vwtest"), [this, picker](AppState& s, QWidget*) {
            for (const char* v : {"MKODE", "MURAIAN", "MJUMLAH"}) seen[QString::fromLatin1(v)] = variable(s, v);
            picker(s);
        });
        code.setText(QStringLiteral("01"));
        name.setText(QStringLiteral("STAF"));
        amount.setText(QStringLiteral("1.500.000"));
    }
    bool pick(const std::function<bool(bool)>& accept = {}) {
        // The amount box is bound with Holds::Amount because its text 1.500.000 has to reach the
        // picker as the number 1500000.
        return pickInto(state, QStringLiteral("vwtest"),
                        {{gv::MKODE, &code}, {gv::MURAIAN, &name}, {gv::MJUMLAH, &amount, Holds::Amount}}, nullptr,
                        accept);
    }
};

TEST(PickInto, AChoiceFillsTheBoxesAndACancelLeavesThemAsTyped) {
    struct Case {
        const char* what;
        std::function<void(AppState&)> picker;
        bool accepted;
        const char *code, *name, *amount;
        // Expected result of pickInto: false when the code stays 01, even though a new amount was
        // taken into the boxes.
        bool codeChanged;
        bool answered;  // as accept is told
    };
    const auto choose = [](const char* code, const char* name, qlonglong amount) {
        return [=](AppState& s) {
            setVariable(s, gv::MKODE, QString::fromLatin1(code));
            setVariable(s, gv::MURAIAN, QString::fromLatin1(name));
            setVariable(s, gv::MJUMLAH, amount);
        };
    };
    // An answered amount comes back without points (2750000), while a cancel or a refusal keeps
    // 1.500.000, so a box rebuilt from its preset number would be caught.
    const Case cases[] = {
        {"a choice", choose("02", "KEPALA", 2750000), true, "02", "KEPALA", "2750000", true, true},
        {"a cancel", [](AppState&) {}, true, "01", "STAF", "1.500.000", false, false},
        {"the same post at a new amount", choose("01", "STAF", 1600000), true, "01", "STAF", "1600000", false, true},
        {"a refused choice", choose("02", "KEPALA", 2750000), false, "01", "STAF", "1.500.000", false, true},
        // The same amount answered as another type is an answer, not a cancel.
        {"the same post answered as an int", [](AppState& s) { setVariable(s, gv::MJUMLAH, 1500000); }, true, "01", "STAF",
         "1500000", false, true},
    };
    for (const Case& c : cases) {
        Screen s(c.picker);
        bool asked = false, answered = false;
        const bool changed = s.pick([&](bool a) {
            asked = true;
            answered = a;
            return c.accepted;
        });
        // accept is consulted in each case, a cancel included; there it is told false.
        EXPECT_TRUE(asked) << c.what;
        EXPECT_EQ(answered, c.answered) << c.what;
        EXPECT_EQ(s.seen["MKODE"].toString(), QStringLiteral("01")) << c.what;
        EXPECT_EQ(s.seen["MURAIAN"].toString(), QStringLiteral("STAF")) << c.what;
        // A preset sent as the text 1.500.000 would convert to 0 here.
        EXPECT_EQ(s.seen["MJUMLAH"].toLongLong(), 1500000) << c.what;
        EXPECT_EQ(s.code.text(), QString::fromLatin1(c.code)) << c.what;
        EXPECT_EQ(s.name.text(), QString::fromLatin1(c.name)) << c.what;
        EXPECT_EQ(s.amount.text(), QString::fromLatin1(c.amount)) << c.what;
        EXPECT_EQ(changed, c.codeChanged) << c.what;
    }
}

TEST(PickInto, AVariableWithoutABoxIsPresetEmptyAndANumberTravelsAsANumber) {
    AppState state;
    ScreenRegistry registry;
    state.screens = &registry;
    // This variable is bound to no box below, so the stale text must be gone when the picker
    // opens.
    state.MURAIAN = QStringLiteral("LEFT OVER");
    QVariant sentName, sentYears;
    registry.add(QStringLiteral("vwtest"), [&](AppState& s, QWidget*) {
        sentName = variable(s, gv::MURAIAN);
        sentYears = variable(s, gv::XMASKER);
        // The text 05 arrives as 5, and the answer 7 goes back into the box as a plain 7 without
        // the leading zero.
        setVariable(s, gv::XMASKER, 7);
    });
    QLineEdit years;
    years.setText(QStringLiteral("05"));
    EXPECT_TRUE(pickInto(state, QStringLiteral("vwtest"),
                         {{gv::XMASKER, &years, Holds::Number}, {gv::MURAIAN, nullptr}}, nullptr));
    EXPECT_EQ(sentName.toString(), QString());
    EXPECT_EQ(sentYears.toInt(), 5);
    EXPECT_EQ(years.text(), QStringLiteral("7"));
}

TEST(PickInto, AWorkUnitNeedsAChoiceInBothPickers) {
    struct Case {
        bool skpdChosen, unitChosen, expected;
        int unitPickerOpened;
    };
    // Without an SKPD the unit picker must stay closed (0 opens) although it would have answered;
    // with an SKPD it opens once and its own answer decides.
    for (const Case c : {Case{false, true, false, 0}, Case{true, false, false, 1}, Case{true, true, true, 1}}) {
        AppState state;
        ScreenRegistry registry;
        state.screens = &registry;
        // pickWorkUnit has to reset this flag before the first picker opens: left at 1, the first
        // case would pass for an SKPD choice and go on to the unit picker.
        state.globals[gv::GANTISKPD] = 1;  // left over from an earlier choice
        int opened = 0;
        registry.add(QStringLiteral("tvwskpd2"),
                     [&](AppState& s, QWidget*) { if (c.skpdChosen) s.globals[gv::GANTISKPD] = 1; });
        registry.add(QStringLiteral("tvwsatker2"), [&](AppState& s, QWidget*) {
            ++opened;
            if (c.unitChosen) s.globals[gv::GANTISATKER] = 1;
        });
        EXPECT_EQ(pickWorkUnit(state, nullptr), c.expected);
        EXPECT_EQ(opened, c.unitPickerOpened);
    }
}

}  // namespace
