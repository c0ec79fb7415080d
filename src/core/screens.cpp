#include "core/screens.h"

#include <QDialog>

#include "platform/ui/gridfit.h"

namespace vendaro {

// Adding a name again replaces its factory. Lookups trim the name they are given, so it must be
// added without outer spaces.
void ScreenRegistry::add(const QString& name, Factory f) { factories_[name] = std::move(f); }

void ScreenRegistry::addWindow(const QString& name, WindowFactory f) { windows_[name] = std::move(f); }

bool ScreenRegistry::has(const QString& name) const {
    return factories_.count(name.trimmed()) > 0 || windows_.count(name.trimmed()) > 0;
}

QStringList ScreenRegistry::names() const {
    QStringList out;
    for (const auto& [k, v] : factories_) out << k;
    for (const auto& [k, v] : windows_)
        if (!factories_.count(k)) out << k;
    return out;
}

QString ScreenRegistry::standInText(const QString& captionOrName) {
    return QStringLiteral("Layar \"%1\" belum tersedia pada versi program ini.").arg(captionOrName.trimmed());
}

bool ScreenRegistry::open(const QString& name, AppState& state, QWidget* parent, const QString& caption,
                          Mode mode) const {
    auto w = windows_.find(name.trimmed());
    auto it = factories_.find(name.trimmed());
    // With both kinds added, Modal takes the plain factory and Modeless the window; with only a
    // plain factory, Modeless runs that too.
    if (w != windows_.end() && (mode == Mode::Modeless || it == factories_.end())) {
        QDialog* window = w->second(state, parent);
        if (!window) return false;
        if (mode == Mode::Modeless) {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setModal(false);
            ui::fitWindow(window);
            window->show();
        } else {
            if (state.dialogs) state.dialogs->exec(*window);
            delete window;
        }
        return true;
    }
    if (it == factories_.end()) {
        const QString shown = caption.trimmed().isEmpty() ? name : caption;
        if (state.dialogs) state.dialogs->message(parent, standInText(shown), QStringLiteral("Vendaro"), ui::Icon::Information);
        return false;
    }
    it->second(state, parent);
    return true;
}

}  // namespace vendaro
