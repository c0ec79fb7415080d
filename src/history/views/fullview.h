#pragma once
// The base of the guest's full-screen read-only views of the employee MNIP:
// boxes by name. They read through a read-only handle; what is typed into a box
// is never stored.
#include <QDialog>
#include <QMap>

#include "core/appstate.h"

class QLineEdit;
class QPlainTextEdit;

namespace vendaro::history {

// Boxes by name, shared by the three views.
class FullView : public QDialog {
    Q_OBJECT
public:
    FullView(AppState& state, const QString& name, const QString& heading, QWidget* parent);
    QLineEdit* box(const QString& name) const { return boxes_.value(name.toUpper()); }
    // A box of several lines.
    QPlainTextEdit* area(const QString& name) const { return areas_.value(name.toUpper()); }

protected:
    QLineEdit* addBox(const QString& name);
    QPlainTextEdit* addArea(const QString& name);
    QMap<QString, QPlainTextEdit*> areas_;
    AppState& state_;
    QMap<QString, QLineEdit*> boxes_;
};

}  // namespace vendaro::history
