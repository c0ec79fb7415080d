#pragma once
// The NIP change: a new civil-servant number carried into every table that
// holds the employee's number, all in one transaction.
#include <QString>
#include <QStringList>

#include "core/outcome.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

// The tables whose NIP column the change carries, in the order changed.
const QStringList& nipTables();

// The employee's name, or an empty text when the number has no master row.
QString employeeName(db::Connection& conn, const QString& nip);

// Checks the new number, refuses one already held in any carried table, then
// changes every table that exists (and KELUARGA.NIPSUAMIISTRI) in one
// transaction: "NIP TELAH DIRUBAH", or "NIP GAGAL DIRUBAH" with the reason.
Outcome changeNip(AppState& state, const QString& oldNip, const QString& newNip);

}  // namespace vendaro::employees
