#include "payroll/runs/runscope.h"

namespace vendaro::payroll {

QString scopeCondition(const RunScope& scope, const QString& column, db::Params& params) {
    if (scope.all) {
        params.push_back({QStringLiteral("scope_user"), scope.user});
        return column + QStringLiteral(" IN (SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?scope_user)");
    }
    params.push_back({QStringLiteral("scope_skpd"), scope.kdskpd});
    return column + QStringLiteral(" = ?scope_skpd");
}

}  // namespace vendaro::payroll
