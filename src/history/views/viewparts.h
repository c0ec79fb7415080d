#pragma once
// Small widget helpers the read-only views build their windows from.
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::history {

class HistoryForm;
class ReadOnlyDb;

// Caption and widgets on one line of a grid.
void line(QGridLayout* g, int row, const QString& caption, const QList<QWidget*>& widgets, QWidget* parent);
QComboBox* fixedList(const QString& name, const QStringList& items, QWidget* parent);
// The header of a view: the NIP as passed, the name from the master.
void showHeader(HistoryForm& f, AppState& s, const ReadOnlyDb* ro);

}  // namespace vendaro::history
