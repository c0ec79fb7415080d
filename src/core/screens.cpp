#include "core/screens.h"

namespace vendaro {

void ScreenRegistry::add(const QString& name, Factory f) { factories_[name] = std::move(f); }

bool ScreenRegistry::has(const QString& name) const { return factories_.count(name.trimmed()) > 0; }

QStringList ScreenRegistry::names() const {
    QStringList out;
    for (const auto& [k, v] : factories_) out << k;
    return out;
}

QString ScreenRegistry::standInText(const QString& captionOrName) {
    return QStringLiteral("Layar \"%1\" belum tersedia pada versi program ini.").arg(captionOrName.trimmed());
}

bool ScreenRegistry::open(const QString& name, AppState& state, QWidget* parent, const QString& caption) const {
    auto it = factories_.find(name.trimmed());
    if (it == factories_.end()) {
        const QString shown = caption.trimmed().isEmpty() ? name : caption;
        if (state.dialogs) state.dialogs->message(parent, standInText(shown), QStringLiteral("Vendaro"), ui::Icon::Information);
        return false;
    }
    it->second(state, parent);
    return true;
}

}  // namespace vendaro
