/*
 * Carries values between a screen's boxes and a picker through variables in AppState. pickInto
 * sets each variable from its box with preset, opens the picker by name and compares the variables
 * with what they held before to tell whether it answered; after an answer, shown turns them back
 * into box text. pickLocation is that trip over eight boxes, while pickWorkUnit uses no boxes and
 * goes by two flags in globals.
 */
#include "reference/pickers/pickinto.h"

#include <QLineEdit>
#include <vector>

#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"
#include "reference/pickers/pickerbase.h"

namespace vendaro::reference::pickers {

namespace {

QVariant preset(const AnswerBox& a) {
    if (!a.box) return QString();
    const QString text = a.box->text();
    switch (a.holds) {
    case Holds::Amount: return QVariant::fromValue<qlonglong>(idnum::rupiah(text).value.value_or(0));
    case Holds::Number: {
        // Through the shared reader; a box holding no whole number presets 0.
        const idnum::ReadRate n = idnum::decimal(text, 0);
        return n.ok() ? static_cast<int>(n.value->truncated()) : 0;
    }
    case Holds::Text: break;
    }
    return text;
}

QString shown(const AnswerBox& a, const QVariant& v) {
    switch (a.holds) {
    case Holds::Amount: return QString::number(v.toLongLong());
    case Holds::Number: return QString::number(v.toInt());
    case Holds::Text: break;
    }
    return v.toString();
}

}  // namespace

bool pickInto(AppState& state, const QString& picker, std::initializer_list<AnswerBox> boxes, QWidget* parent,
              const std::function<bool(bool answered)>& accept) {
    // The preset as the variable holds it, so that a cancel compares equal in value and type.
    std::vector<QVariant> sent;
    for (const AnswerBox& a : boxes) {
        setVariable(state, a.variable, preset(a));
        sent.push_back(variable(state, a.variable));
    }
    // Without a registry nothing opens, so the variables stay equal to their presets and the call
    // ends like a cancel, though accept still runs.
    if (state.screens) state.screens->open(picker, state, parent);
    bool answered = false;
    size_t i = 0;
    for (const AnswerBox& a : boxes) {
        const QVariant now = variable(state, a.variable);
        answered = answered || now.typeId() != sent[i].typeId() || now != sent[i];
        ++i;
    }
    if (accept && !accept(answered)) return false;
    if (!answered) return false;
    // Read before the loop overwrites the box, since the result reports a change of the first
    // box's text: an answer that shows the same text returns false.
    const QString before = boxes.size() && boxes.begin()->box ? boxes.begin()->box->text() : QString();
    // The variables are read again here, so what accept changed in them reaches the boxes.
    for (const AnswerBox& a : boxes)
        if (a.box) a.box->setText(shown(a, variable(state, a.variable)));
    return boxes.size() && boxes.begin()->box && boxes.begin()->box->text() != before;
}

void pickLocation(AppState& state, QLineEdit* const (&codes)[4], QLineEdit* const (&names)[4], QWidget* parent) {
    pickInto(state, QStringLiteral("vwlokasi"),
             {{gv::MKDDATI(1), codes[0]}, {gv::MKDDATI(2), codes[1]}, {gv::MKDDATI(3), codes[2]},
              {gv::MKDDATI(4), codes[3]}, {gv::MNMDATI(1), names[0]}, {gv::MNMDATI(2), names[1]},
              {gv::MNMDATI(3), names[2]}, {gv::MNMDATI(4), names[3]}},
             parent);
}

bool pickWorkUnit(AppState& state, QWidget* parent) {
    if (!state.screens) return false;
    // Both flags are cleared first, because a 1 left by an earlier choice would make a cancelled
    // picker look answered.
    state.globals[gv::GANTISKPD] = 0;
    state.globals[gv::GANTISATKER] = 0;
    state.screens->open(QStringLiteral("tvwskpd2"), state, parent);
    if (state.globals[gv::GANTISKPD].toInt() != 1) return false;
    state.screens->open(QStringLiteral("tvwsatker2"), state, parent);
    return state.globals[gv::GANTISATKER].toInt() == 1;
}

}  // namespace vendaro::reference::pickers
