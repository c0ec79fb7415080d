#include "backpay/staging.h"

#include "payroll/runs/payrollline.h"
#include "platform/db/batch.h"

namespace vendaro::backpay {

QString stagingTable(Staging t) { return t == Staging::Lama ? QStringLiteral("FGAJI_LAMA") : QStringLiteral("FGAJI_BARU"); }

const QStringList& stagingColumns() {
    static const QStringList cols = [] {
        QStringList c = payroll::payrollColumns();
        c << QStringLiteral("TGLBAYAR") << QStringLiteral("KDPOSTING") << QStringLiteral("NORUT");
        return c;
    }();
    return cols;
}

StagingRows::StagingRows() : out_(payroll::payrollColumns()) {}

QVector<QVariant> StagingRows::row(const EngineVars& v, const QDate& tglbayar, int norut) const {
    QVector<QVariant> values = out_.valuesOut(v);
    values << tglbayar << 0 << norut;
    return values;
}

db::BatchResult insertStaged(db::Connection& c, Staging t, const std::vector<QVector<QVariant>>& rows) {
    if (rows.empty()) {
        db::BatchResult none;
        none.ok = true;
        return none;
    }
    QStringList marks;
    for (int i = 0; i < stagingColumns().size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(stagingTable(t), stagingColumns().join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    return db::execBatch(c, sql, rows, 2000);
}

}  // namespace vendaro::backpay
