#pragma once
// Screens are opened by name through the registry; a name the program does not
// know opens the stand-in, never anything else.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "core/appstate.h"

class QDialog;
class QWidget;

namespace vendaro {

class ScreenRegistry {
public:
    // Opens the screen (modal screens return when it closes).
    using Factory = std::function<void(AppState&, QWidget* parent)>;
    // Makes the screen's window without showing it, for opening modeless.
    using WindowFactory = std::function<QDialog*(AppState&, QWidget* parent)>;
    enum class Mode { Modal, Modeless };

    void add(const QString& name, Factory f);
    // A screen that may also be opened modeless: open() with Mode::Modeless
    // shows the window and returns at once (the window deletes itself when
    // closed); with Mode::Modal it is run as add() screens are, unless one
    // was added for the name.
    void addWindow(const QString& name, WindowFactory f);
    bool has(const QString& name) const;
    QStringList names() const;
    // Opens a known screen and returns true; for an unknown one shows the
    // stand-in and returns false. caption: what the user clicked (menu item,
    // tile), which the stand-in names instead of the internal screen name.
    bool open(const QString& name, AppState& state, QWidget* parent = nullptr, const QString& caption = QString(),
              Mode mode = Mode::Modal) const;
    // The stand-in's text for a screen not in this build, named by the
    // caption the user clicked (the screen's name when there is none).
    static QString standInText(const QString& captionOrName);

private:
    std::map<QString, Factory, CaseInsensitiveLess> factories_;
    std::map<QString, WindowFactory, CaseInsensitiveLess> windows_;
};

}  // namespace vendaro
