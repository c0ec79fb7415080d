#pragma once
// The working rows of back pay, FGAJI_LAMA (as received) and FGAJI_BARU (as
// due): the payroll columns of FGAJI, then the planned payment date, the
// posting code and the detail-line number.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "core/enginevars.h"
#include "payroll/runs/enginecopy.h"
#include "platform/db/batch.h"
#include "platform/db/connection.h"

namespace vendaro::backpay {

enum class Staging { Lama, Baru };
QString stagingTable(Staging t);

// TGLGAJI .. CATATAN, TGLBAYAR, KDPOSTING, NORUT.
const QStringList& stagingColumns();

// Builds rows from the engine variables.
class StagingRows {
public:
    StagingRows();
    QVector<QVariant> row(const EngineVars& v, const QDate& tglbayar, int norut) const;
    // Index of a column in a row.
    int column(const QString& name) const { return stagingColumns().indexOf(name); }

private:
    payroll::EngineColumns out_;
};

// Inserts rows in multi-row statements; not ok at the first refusal (the
// caller's transaction then rolls back).
db::BatchResult insertStaged(db::Connection& c, Staging t, const std::vector<QVector<QVariant>>& rows);
// The same for rows encoded before (on any thread), by default in the
// statements' own chunks.
constexpr int kStagedChunkRows = 2000;
db::EncodedRows encodeStaged(const std::vector<QVector<QVariant>>& rows, int chunkRows = kStagedChunkRows);
db::BatchResult insertStaged(db::Connection& c, Staging t, const db::EncodedRows& rows);

// The employees (NIP, in order) that hold rows of the planned date in either
// table with a kind of `kinds` (a fixed list such as "1, 2"), among the NIPs
// that the subquery `among` (with its parameters) selects.
QStringList stagedEmployees(db::Connection& c, const QDate& tglbayar, const QString& kinds, const QString& among,
                            db::Params params, db::ExecResult* status);

// The refusal of a back-pay run whose employees already hold the date's rows
// of the other run over the same months, which the kind-5 posting would add
// to its own: what stands, the employees (the first twenty) and what the
// operator can do.
QString doubleRunRefusal(const QDate& tglbayar, const QString& standing, const QStringList& nips,
                          const QString& remedy);

}  // namespace vendaro::backpay
