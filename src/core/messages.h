#pragma once
// The shared message pieces as the screens call them: vwmessage and vwwarning
// take their text from PESAN, vwwarning answers in MSW.
#include <QString>

#include "core/appstate.h"

class QWidget;

namespace vendaro {

inline void vwmessage(AppState& s, QWidget* parent = nullptr) { s.dialogs->vwmessage(parent, s.PESAN); }
// MSW is 1 after "YA", 0 after "TIDAK".
inline void vwwarning(AppState& s, QWidget* parent = nullptr) {
    s.MSW = 0;
    s.MSW = s.dialogs->vwwarning(parent, s.PESAN);
}
inline void pesanoke(AppState& s, const QString& text, QWidget* parent = nullptr) { s.dialogs->pesanoke(parent, text); }
inline void pesangagal(AppState& s, const QString& text, QWidget* parent = nullptr) { s.dialogs->pesangagal(parent, text); }
inline void tunggu(AppState& s, const QString& text) { s.dialogs->tunggu(text); }

}  // namespace vendaro
