#pragma once
// Screens are opened by name through the registry; a name the program does not
// know opens the stand-in, never anything else.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "core/appstate.h"

class QWidget;

namespace vendaro {

class ScreenRegistry {
public:
    // Opens the screen (modal screens return when it closes).
    using Factory = std::function<void(AppState&, QWidget* parent)>;

    void add(const QString& name, Factory f);
    bool has(const QString& name) const;
    QStringList names() const;
    // Opens a known screen and returns true; for an unknown one shows the
    // stand-in and returns false. caption: what the user clicked (menu item,
    // tile), which the stand-in names instead of the internal screen name.
    bool open(const QString& name, AppState& state, QWidget* parent = nullptr, const QString& caption = QString()) const;
    // The stand-in's text for a screen not in this build, named by the
    // caption the user clicked (the screen's name when there is none).
    static QString standInText(const QString& captionOrName);

private:
    std::map<QString, Factory, CaseInsensitiveLess> factories_;
};

}  // namespace vendaro
