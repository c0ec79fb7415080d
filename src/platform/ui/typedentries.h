#pragma once
// The workstation's store of typed entries that feeds auto-completing boxes:
// every value typed in a box is kept per box name and offered again in
// alphabetical order. Kept in a small SQLite file of the workstation folder.
#include <QString>
#include <QStringList>

class QLineEdit;

namespace vendaro::ui {

class TypedEntries {
public:
    explicit TypedEntries(QString file);
    ~TypedEntries();
    TypedEntries(const TypedEntries&) = delete;
    TypedEntries& operator=(const TypedEntries&) = delete;

    bool isOpen() const { return open_; }
    // Remembers a non-empty value (trimmed) of a box.
    void remember(const QString& box, const QString& value);
    // The box's values in alphabetical order (case-insensitive).
    QStringList entries(const QString& box) const;
    // Gives the edit a completer over the box's values, refreshed on each remember().
    void attach(QLineEdit* edit, const QString& box);

private:
    QString file_;
    QString connName_;
    bool open_ = false;
};

}  // namespace vendaro::ui
