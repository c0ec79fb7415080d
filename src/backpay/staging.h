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

}  // namespace vendaro::backpay
