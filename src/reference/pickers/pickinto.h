#pragma once
// The round trip of a screen that opens a picker to fill its boxes: each
// answer variable is preset from its box, the picker opens by name through
// the screen registry, and what it chose is copied back into the boxes. The
// side rules of a choice (a retirement age, a percentage) stay with the
// screen, after the call.
#include <QString>
#include <functional>
#include <initializer_list>

#include "core/appstate.h"

class QLineEdit;
class QWidget;

namespace vendaro::reference::pickers {

// What a box holds, and so what its variable carries: text as it stands, a
// whole-rupiah amount (typed the Indonesian way, shown as plain digits) or a
// whole number.
enum class Holds { Text, Amount, Number };

// One answer variable of a picker (a name of core/globalnames.h or an
// AppState member such as MKODE) and the box it fills; without a box the
// variable is preset empty and its answer is not shown.
struct AnswerBox {
    QString variable;
    QLineEdit* box = nullptr;
    Holds holds = Holds::Text;
};

// Presets, opens `picker` and copies back. A picker that writes nothing (a
// cancel) leaves the boxes exactly as they were; an answer of the preset's
// value in another type (a code answered as a number over the box's text)
// is an answer. `accept` runs when the picker has closed, chosen or
// cancelled, with the answers in the variables and told whether the picker
// answered; when it returns false the boxes stay as they were. Returns true
// when the first box's text changed.
bool pickInto(AppState& state, const QString& picker, std::initializer_list<AnswerBox> boxes, QWidget* parent,
              const std::function<bool(bool answered)>& accept = {});

// The location picker vwlokasi over the code and name boxes of the four
// levels (province to village).
void pickLocation(AppState& state, QLineEdit* const (&codes)[4], QLineEdit* const (&names)[4], QWidget* parent);

// The SKPD picker, then the work-unit picker over the chosen SKPD; true when
// a work unit was chosen in both (MKDSKPD, MNMSKPD, MKDSATKER and MNMSATKER
// then hold it), false after a cancel in either.
bool pickWorkUnit(AppState& state, QWidget* parent);

}  // namespace vendaro::reference::pickers
