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
    enum class Offer { List, Inline };
    // Gives the edit a completer over the box's values: a list under the box,
    // or (Inline) the rest of the most used match written into the box, with no
    // list that could cover the boxes below it.
    void attach(QLineEdit* edit, const QString& box, Offer offer = Offer::List);

private:
    QString file_;
    QString connName_;
    bool open_ = false;
};

}  // namespace vendaro::ui
