/*
 * Keeps typed values per box in an SQLite table and serves them as completions. The constructor
 * opens the file and brings the table up to date; remember() counts a value, entries() reads the
 * values back in order of use, and attach() feeds that list to a line edit. When the file cannot
 * be opened or prepared, open_ stays false: nothing is stored and the lists are empty, with no
 * error shown.
 */
#include "platform/ui/typedentries.h"

#include <QAtomicInt>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringListModel>

namespace vendaro::ui {

namespace {
QAtomicInt g_counter;
}

TypedEntries::TypedEntries(QString file) : file_(std::move(file)) {
    // Qt keeps its connections in one global list by name, so each object takes a number of its
    // own.
    connName_ = QStringLiteral("typedentries_%1").arg(g_counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName_);
    db.setDatabaseName(file_);
    open_ = db.open();
    if (open_) {
        QSqlQuery q(db);
        open_ = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries (box TEXT NOT NULL, value TEXT NOT NULL, "
                                      "uses INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (box, value))"));
        // A file of an earlier build has no count yet: each value counts once.
        if (open_ && !db.record(QStringLiteral("entries")).contains(QStringLiteral("uses")))
            open_ = q.exec(QStringLiteral("ALTER TABLE entries ADD COLUMN uses INTEGER NOT NULL DEFAULT 1"));
        QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TypedEntries::~TypedEntries() {
    {
        // This handle must be gone before removeDatabase() runs, or Qt reports the connection as
        // still in use; hence the inner block.
        QSqlDatabase db = QSqlDatabase::database(connName_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connName_);
}

void TypedEntries::remember(const QString& box, const QString& value) {
    const QString v = value.trimmed();
    if (!open_ || v.isEmpty()) return;
    QSqlQuery q(QSqlDatabase::database(connName_));
    // The first time stores the value with uses 1, the second makes it 2.
    q.prepare(QStringLiteral("INSERT INTO entries (box, value) VALUES (?, ?) "
                             "ON CONFLICT (box, value) DO UPDATE SET uses = uses + 1"));
    q.addBindValue(box);
    q.addBindValue(v);
    q.exec();
}

QStringList TypedEntries::entries(const QString& box) const {
    QStringList out;
    if (!open_) return out;
    QSqlQuery q(QSqlDatabase::database(connName_));
    q.prepare(QStringLiteral("SELECT value FROM entries WHERE box = ? ORDER BY uses DESC, value COLLATE NOCASE, value"));
    q.addBindValue(box);
    if (q.exec())
        while (q.next()) out << q.value(0).toString();
    return out;
}

void TypedEntries::attach(QLineEdit* edit, const QString& box) {
    // The list is read once: values remembered later are offered only after another attach(). The
    // edit owns both objects.
    auto* model = new QStringListModel(entries(box), edit);
    auto* completer = new QCompleter(model, edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Most used first: the model keeps its own order.
    completer->setModelSorting(QCompleter::UnsortedModel);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edit->setCompleter(completer);
}

}  // namespace vendaro::ui
