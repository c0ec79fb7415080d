#pragma once
// The workstation's store of typed entries that feeds auto-completing boxes:
// every value typed in a box is kept per box name with the number of times it
// was used, and offered again most used first. Kept in a small SQLite file of
// the workstation folder, readable by its owner only (it names the users).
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
    // The box's values, most used first, then in alphabetical order (case-insensitive).
    QStringList entries(const QString& box) const;
    // Gives the edit a completer over the box's values: the rest of the most
    // used match is written into the box, selected, with no list under the box
    // that could take the click meant for the next box.
    void attach(QLineEdit* edit, const QString& box);

private:
    QString file_;
    QString connName_;
    bool open_ = false;
};

}  // namespace vendaro::ui
