/*
 * Looks up items and texts of a rendered page or document by layout item name, scanning in stored
 * order.
 */
#include "platform/report/pagemodel.h"

namespace vendaro::report {

const ItemStyle& PageItem::defaultStyle() {
    static const ItemStyle style;
    return style;
}

QStringList Page::texts(const QString& itemName) const {
    QStringList out;
    for (const auto& it : items)
        if (it.name() == itemName) out << it.text;
    return out;
}

// Names may repeat, so the first match wins. The pointer leads into items and is invalid once that
// vector is changed.
const PageItem* Page::find(const QString& itemName) const {
    for (const auto& it : items)
        if (it.name() == itemName) return &it;
    return nullptr;
}

QStringList Page::allTexts() const {
    QStringList out;
    for (const auto& it : items)
        if (it.kind == PageItem::Kind::Text) out << it.text;
    return out;
}

QStringList Document::texts(const QString& itemName) const {
    QStringList out;
    for (const auto& p : pages) out << p.texts(itemName);
    return out;
}

}  // namespace vendaro::report
