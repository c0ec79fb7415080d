#include "core/migrate/migrate.h"

namespace vendaro {

using migrate::Runner;

namespace migrate {

const QStringList& transactionalTables() {
    static const QStringList tables = {
        // payroll lines and the working tables of the postings
        "FGAJI", "FGAJI_KEKURANGAN", "FGAJI_SUSULAN", "FGAJI_LAMA", "FGAJI_BARU", "FGAJI_UANGDUKA",
        "FGAJI_DETIL_UKP", "DETIL_KEKURANGAN",
        // the employee master and what hangs on it
        "MSTPEGAWAI", "KELUARGA", "HUTANG", "JADWAL",
        // counters, users and rights
        "MEMFILE", "HAK_AKSES", "USER_AKSES", "TUSER_TBL",
        // proposed mutations and salary-stop certificates
        "AUTOMUT", "SKPP_PEGAWAI",
        // document numbers, deposit slips and the units they are kept by
        "NOMORSPM", "NOMORSP2D", "SSBP", "SKPD_TBL", "SATKER_TBL"};
    return tables;
}

}  // namespace migrate

namespace {

QString engineOf(Runner& run, const QString& table) {
    const db::ResultSet rs = run.read(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES "
                                                     "WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = ?t"),
                                      {{QStringLiteral("t"), table.toUpper()}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("ENGINE"));
}

// MyISAM numbers an AUTO_INCREMENT column that is not the first column of
// any key per group of the columns before it; InnoDB cannot, so such a table
// keeps its engine and its numbering.
bool numbersPerGroup(Runner& run, const QString& table) {
    // SHOW COLUMNS and SHOW INDEX rather than a join over information_schema,
    // which has crashed the server while other databases changed. The table
    // names are the program's own.
    const db::ResultSet cols = run.read(QStringLiteral("SHOW COLUMNS FROM %1").arg(table));
    QStringList counters;
    for (int r = 0; r < cols.rowCount(); ++r)
        if (cols.text(r, QStringLiteral("Extra")).contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            counters << cols.text(r, QStringLiteral("Field")).toUpper();
    if (counters.isEmpty()) return false;
    const db::ResultSet keys = run.read(QStringLiteral("SHOW INDEX FROM %1").arg(table));
    for (int r = 0; r < keys.rowCount(); ++r)
        if (keys.integer(r, QStringLiteral("Seq_in_index")) == 1)
            counters.removeAll(keys.text(r, QStringLiteral("Column_name")).toUpper());
    return !counters.isEmpty();
}

}  // namespace

void transactionalStorage(db::Connection& c, migrate::Log* log) {
    Runner run(c, log);
    QStringList tables = migrate::transactionalTables();
    const db::ResultSet histories =
        run.read(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                "AND UPPER(TABLE_NAME) LIKE 'HISTORIS\\_%' ORDER BY TABLE_NAME"));
    for (int r = 0; r < histories.rowCount(); ++r) tables << histories.text(r, QStringLiteral("TABLE_NAME")).toUpper();

    for (const QString& table : tables) {
        const QString engine = engineOf(run, table);
        // Not there (yet), or converted already.
        if (engine.isEmpty() || engine.compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0) continue;
        const QString sql = QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(table);
        if (numbersPerGroup(run, table)) {
            if (log) log->refused.push_back({sql, 0, QStringLiteral("AUTO_INCREMENT numbered per key group; kept as it is")});
            continue;
        }
        run.send(sql);
    }
}

void migrateSchema(db::Connection& c, migrate::Log* log) {
    updateprogram(c, log);
    updateprogram2(c, log);
    transactionalStorage(c, log);
}

}  // namespace vendaro
