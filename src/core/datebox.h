#pragma once
// Reading a typed date box: the one date reader, and for a text that is no
// date one message naming the box and the text, the focus put back into it.
#include <QDate>
#include <optional>

class QLineEdit;
class QWidget;

namespace vendaro {

namespace ui {
class DialogService;
}

// The box's date; a null date for an empty box. For a text that is no date
// shows "TANGGAL <BOX> <text> TIDAK VALID" (title "INFO") and returns nullopt.
std::optional<QDate> checkDateBox(ui::DialogService& dialogs, QWidget* parent, QLineEdit* box, const QString& label);

}  // namespace vendaro
