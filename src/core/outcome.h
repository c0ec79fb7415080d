#pragma once
// What a save or delete hands back to its screen: how it ended, the exact
// text to show and how to show it.
#include <QString>

namespace vendaro {

// How a screen shows the text: an information box "INFO" or a toast.
enum class Notice { Box, Toast };

struct Outcome {
    enum class Kind { Done, Refused, Failed, Nothing };
    Kind kind = Kind::Nothing;
    QString text;                 // success, refusal or failure, as shown
    QString detail;               // the server's reason, when a statement failed
    Notice notice = Notice::Box;
    bool masterChanged = false;   // the employee master was written too

    bool ok() const { return kind == Kind::Done; }

    static Outcome done(const QString& text) { return {Kind::Done, text}; }
    static Outcome refused(const QString& text) { return {Kind::Refused, text}; }
    static Outcome failed(const QString& text, const QString& detail = {}) { return {Kind::Failed, text, detail}; }
};

}  // namespace vendaro
