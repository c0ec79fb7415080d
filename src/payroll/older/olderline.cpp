/*
 * Builds and runs one INSERT ... SELECT per payroll line, and pads counts for display.
 */
#include "payroll/older/olderline.h"

namespace vendaro::payroll::older {

db::ExecResult insertLineFromMaster(db::Connection& conn, const QString& nip, const Values& values,
                                    const QStringList& masterColumns) {
    QStringList columns, selected;
    db::Params params{{QStringLiteral("nip"), nip}};
    int i = 0;
    // Both loops extend the two lists in step, since SQL pairs them by position: TGLGAJI bound and
    // NAMA copied give (TGLGAJI, NAMA) SELECT ?v0, M.NAMA.
    for (const auto& [name, value] : values) {
        const QString p = QStringLiteral("v%1").arg(i++);
        columns << name;
        selected << QLatin1Char('?') + p;
        params.push_back({p, value});
    }
    for (const QString& c : masterColumns) {
        columns << c;
        selected << QStringLiteral("M.") + c;
    }
    const QString sql = QStringLiteral("INSERT INTO FGAJI (%1) SELECT %2 FROM MSTPEGAWAI M WHERE M.NIP = ?nip LIMIT 1")
                            .arg(columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")));
    // An unknown NIP selects no row, so nothing is inserted and SQL reports no error.
    return conn.exec(sql, params);
}

// Longer numbers are not cut: 123456 keeps six characters.
QString count5(qint64 n) { return QString::number(n).rightJustified(5, QLatin1Char(' ')); }

}  // namespace vendaro::payroll::older
