/*
 * Turns the rows of MENUTBL into a tree of entries and opens the screen behind one of them.
 * readMenu supplies flat rows, and fillMenuTree links them by key, stores the key in each item and
 * chooses the icons. The key is what openMenuEntry takes: it looks up the screen name in the table
 * at that moment and hands it to the screen registry.
 */
#include "access/older/menutree.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <QPainter>
#include <QTreeWidget>

#include "core/screens.h"

namespace vendaro::access::older {

std::vector<MenuRow> readMenu(db::Connection& conn) {
    const db::ResultSet r = conn.query(QStringLiteral("SELECT Mkey, Mparent, Mtext FROM MENUTBL"));
    std::vector<MenuRow> rows;
    rows.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        rows.push_back({r.rawText(i, QStringLiteral("Mkey")).trimmed(), r.rawText(i, QStringLiteral("Mparent")).trimmed(),
                        r.rawText(i, QStringLiteral("Mtext")).trimmed()});
    return rows;
}

namespace {
constexpr int kKeyRole = Qt::UserRole;

QPixmap drawn(const std::function<void(QPainter&)>& paint) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pm;
}

QIcon folderIcon(bool open) {
    return QIcon(drawn([open](QPainter& p) {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(open ? QColor(255, 225, 120) : QColor(240, 200, 80));
        p.drawRect(1, 4, 13, 10);
        p.drawRect(1, 2, 6, 2);
        if (open) {
            p.setBrush(QColor(255, 240, 170));
            p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
        }
    }));
}

QIcon minusIcon() {
    return QIcon(drawn([](QPainter& p) {
        p.setPen(Qt::darkGray);
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(5, 8, 11, 8);
    }));
}

QIcon pageIcon() {
    QIcon icon(drawn([](QPainter& p) {
        p.setPen(Qt::darkGray);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 14);
        for (int y = 4; y < 13; y += 3) p.drawLine(5, y, 11, y);
    }));
    // While selected: a smiling face.
    icon.addPixmap(drawn([](QPainter& p) {
                       p.setPen(QColor(120, 90, 0));
                       p.setBrush(QColor(255, 220, 40));
                       p.drawEllipse(1, 1, 14, 14);
                       p.setBrush(Qt::black);
                       p.drawEllipse(5, 5, 2, 2);
                       p.drawEllipse(9, 5, 2, 2);
                       p.setBrush(Qt::NoBrush);
                       // Qt counts arc angles in sixteenths of a degree, anticlockwise from three
                       // o'clock. Starting at 200 and spanning 140 degrees, the arc ends at 340
                       // and so draws the lower part of the oval, the mouth.
                       p.drawArc(4, 5, 8, 7, 200 * 16, 140 * 16);
                   }),
                   QIcon::Selected);
    return icon;
}

// The choice rests on the item's children, parent and expanded state, so the item must already be
// in its place in the tree. The minus box is for an expanded top-level entry; an expanded entry
// further down gets the open folder.
void refreshIcon(QTreeWidgetItem* item) {
    if (item->childCount() == 0) {
        item->setIcon(0, pageIcon());
    } else if (item->isExpanded()) {
        item->setIcon(0, item->parent() ? folderIcon(true) : minusIcon());
    } else {
        item->setIcon(0, folderIcon(false));
    }
}
}  // namespace

// Two passes are needed because a row may come before its parent: the first makes an item for each
// row and notes its key, the second hangs the items together.
void fillMenuTree(QTreeWidget* tree, const std::vector<MenuRow>& rows) {
    tree->clear();
    std::vector<QTreeWidgetItem*> items;
    QHash<QString, QTreeWidgetItem*> byKey;
    items.reserve(rows.size());
    for (const MenuRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{row.text});
        item->setData(0, kKeyRole, row.key);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.push_back(item);
        // When a key occurs twice, the first row keeps it and receives the children; the later row
        // still gets an item of its own.
        if (!byKey.contains(row.key)) byKey.insert(row.key, item);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // An unknown parent key gives null and sends the row to the top. If A names B and B names
        // A, A is hung under B first; at B's turn the walk up from A meets B, so B goes to the top
        // with A below it.
        QTreeWidgetItem* parent = rows[i].parent.isEmpty() ? nullptr : byKey.value(rows[i].parent);
        // A parent that is the entry itself or lies below it would lose the entry.
        for (QTreeWidgetItem* up = parent; up; up = up->parent())
            if (up == items[i]) { parent = nullptr; break; }
        if (parent) parent->addChild(items[i]);
        else tree->addTopLevelItem(items[i]);
    }
    // Icons wait until the linking is done, since before that each item would count as childless
    // and get the page.
    for (QTreeWidgetItem* item : items) refreshIcon(item);
    // The property remembers on the tree itself that the signals are connected, so filling the
    // same tree again adds no second connection.
    if (!tree->property("menuIconsConnected").toBool()) {
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree, &refreshIcon);
        QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, &refreshIcon);
        tree->setProperty("menuIconsConnected", true);
    }
    tree->collapseAll();
    if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
}

QString screenNameOf(const QString& namaForm) {
    QString name = namaForm.trimmed();
    // A search that finds nothing gives -1, so the larger result is the last separator of either
    // kind, and -1 leaves the name whole.
    const int slash = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0) name = name.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first position is not taken as the start of an extension, since cutting there would
    // leave an empty name.
    if (dot > 0) name = name.left(dot);
    return name.trimmed();
}

QString menuScreenOf(db::Connection& conn, const QString& key) {
    const db::ResultSet r = conn.query(QStringLiteral("SELECT NamaForm FROM MENUTBL WHERE Mkey = ?k"),
                                       {{QStringLiteral("k"), key}});
    if (r.isEmpty()) return {};
    return screenNameOf(r.rawText(0, QStringLiteral("NamaForm")));
}

// The release comes first and so happens even when no screen opens. False is returned for a closed
// connection, an absent registry or an entry without a screen name; otherwise the registry's own
// answer is passed on.
bool openMenuEntry(AppState& state, const QString& key, QWidget* parent, const QString& caption) {
    state.releaseAll();
    if (!state.connected() || !state.screens) return false;
    const QString name = menuScreenOf(state.conn(), key);
    if (name.isEmpty()) return false;
    return state.screens->open(name, state, parent, caption);
}

}  // namespace vendaro::access::older
