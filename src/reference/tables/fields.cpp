/*
 * Checks texts in the order of defs, not of the map, and stops at the first refusal. A value whose
 * column is not in defs goes unchecked.
 */
#include "reference/tables/fields.h"

#include "platform/db/columntext.h"

namespace vendaro::reference {

QString fieldsRefusal(db::Connection& conn, const QString& table, const std::vector<FieldDef>& defs,
                      const Fields& values) {
    for (const FieldDef& s : defs) {
        auto it = values.find(QString::fromLatin1(s.column));
        // A column without a value is skipped, not refused.
        if (it == values.end()) continue;
        const QString r = db::columnRefusal(conn, table, QString::fromLatin1(s.column), it->second,
                                               QString::fromLatin1(s.label));
        if (!r.isEmpty()) return r;
    }
    return {};
}

}  // namespace vendaro::reference
