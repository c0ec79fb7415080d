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
    const db::ResultSet rs = run.read(
        QStringLiteral("SELECT C.COLUMN_NAME FROM information_schema.COLUMNS C "
                       "WHERE C.TABLE_SCHEMA = DATABASE() AND UPPER(C.TABLE_NAME) = ?t "
                       "AND C.EXTRA LIKE '%auto_increment%' AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS S "
                       "WHERE S.TABLE_SCHEMA = C.TABLE_SCHEMA AND S.TABLE_NAME = C.TABLE_NAME "
                       "AND S.COLUMN_NAME = C.COLUMN_NAME AND S.SEQ_IN_INDEX = 1)"),
        {{QStringLiteral("t"), table.toUpper()}});
    return !rs.isEmpty();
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
