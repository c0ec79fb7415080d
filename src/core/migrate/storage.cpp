#include <QtGlobal>
#include <map>

#include "core/migrate/migrate.h"

namespace vendaro {

using migrate::Runner;

namespace migrate {

const std::vector<NaturalKey>& naturalKeys() {
    // The key by which each table's rows are told apart. An installation made
    // by an older build may hold these tables without it.
    static const std::vector<NaturalKey> keys = {
        {"PEMDA", {"PEMDAKEY"}},
        {"SSBP_TBL", {"KDSSBP"}},
        {"SKPD_TBL", {"KDSKPD"}},
        {"SATKER_TBL", {"KDSATKER"}},
        {"TPARAM_TBL", {"TMTBERLAKU"}},
        {"GAPOK_TBL", {"TMT_GAPOK", "KDKELOMPOK", "KDPANGKAT", "MASKER"}},
        {"ESELON_TBL", {"KDESELON", "TMTESELON"}},
        {"JABATAN_TBL", {"KDJABATAN", "TMTJABATAN"}},
        {"JABATANKHUSUS_TBL", {"KDJABATAN", "TMTJABATAN"}},
        {"UMUM_TBL", {"KDGOL", "TMTBERLAKU"}},
        {"GURU_TBL", {"KDGURU", "TMTBERLAKU"}},
        {"TKD_TBL", {"KDTKD", "TMT"}},
        {"TERPENCIL_TBL", {"KDDAERAH", "TMTBERLAKU"}},
        {"KORPRI_TBL", {"KDKORPRI", "TMT"}},
        {"KOPERASI_TBL", {"KDKOPERASI", "TMT"}},
        {"IRDHATA_TBL", {"KDIRDHATA", "TMT"}},
        {"TAPERUM_TBL", {"KDGOL"}},
        {"FUNGSIONAL_TBL", {"KDFUNGSI", "TMT_FUNGSI"}},
        {"PANGKAT_TBL", {"KDPANGKAT"}},
        {"STAPEG_TBL", {"KDSTAPEG"}},
        {"HUBKEL_TBL", {"KDHUBKEL"}},
        {"JABATAN_FUNGSI", {"KDFUNGSI"}},
        {"HITUNG_TBL", {"KDHITUNG"}},
        {"HUTANG_TBL", {"KDHUTANG"}},
        {"CABANG_TBL", {"KDCABANG"}},
        {"MENUTBL", {"MKEY"}},
        {"MSTPEGAWAI", {"NIP"}},
        {"KELUARGA", {"NIP", "KDHUBKEL"}},
        {"HUTANG", {"NIP", "KDHUTANG", "NORUT"}},
        {"JADWAL", {"NIP", "KDHUTANG", "NORUT", "TGLCICILAN"}},
        {"TWAFAT", {"NIP", "KDHUBKEL"}},
        {"MUTASI_SKEP", {"NIP", "NOAGENDA"}},
        {"FGAJI", {"TGLGAJI", "KDJNSTRANS", "NIP"}},
        {"FGAJI_SUSULAN", {"TGLGAJI", "KDJNSTRANS", "NIP", "TGLRENCANA"}},
        {"FGAJI_UANGDUKA", {"NIP", "TGLBAYAR"}},
        {"TUSER_TBL", {"USERNAME"}},
        {"SKPP", {"NIP"}},
        {"SPTPPHPS21", {"NIP", "TAHUN"}},
        // The months of the older arrears screen, written insert-or-update.
        {"FGAJI_DETIL_UKP", {"TGLRENCANA", "NIP", "TGLGAJI"}},
        // The dated histories: one row per employee and month, written insert-or-update.
        {"HISTORIS_GAPOK", {"TMTGAJI", "NIP"}},
        {"HISTORIS_ESELON", {"TMTGAJI", "NIP"}},
        {"HISTORIS_FUNGSIONAL", {"TMTGAJI", "NIP"}},
        {"HISTORIS_FUNGSIKHUSUS", {"TMTGAJI", "NIP"}},
        {"HISTORIS_JIWA", {"TMTGAJI", "NIP"}},
        {"HISTORIS_SATKER", {"TMTGAJI", "NIP"}},
        {"HISTORIS_STAPEG", {"TMTGAJI", "NIP"}},
        // Layouts whose columns stay nullable: a unique key of their own.
        {"SSBP", {"TGLGAJI", "KDJNSTRANS", "KDTRANS"}, "SSBP_KUNCI"},
        {"AUTOMUT", {"TGLGAJI", "NIP"}, "AUTOMUT_KUNCI"},
    };
    return keys;
}

QString conversionRefusedMessage(const QString& table, const QString& reason) {
    return QStringLiteral("TABEL %1 TIDAK DAPAT DIUBAH KE PENYIMPANAN TRANSAKSI (InnoDB)\n%2\n"
                          "PROGRAM DIHENTIKAN: PROSES, POSTING DAN PENYIMPANAN PADA TABEL INI TIDAK AKAN UTUH")
        .arg(table, reason);
}

QString duplicateKeyMessage(const QString& table, const QStringList& key, const QStringList& examples) {
    return QStringLiteral("TABEL %1 MEMUAT DATA GANDA PADA KUNCI (%2):\n%3\n"
                          "DATA TIDAK DIHAPUS. PERBAIKI DATA GANDA INI, LALU JALANKAN ULANG PROGRAM")
        .arg(table, key.join(QStringLiteral(", ")), examples.join(QLatin1Char('\n')));
}

}  // namespace migrate

namespace {

// A table name as the server gave it, quoted for a statement.
QString quoted(const QString& name) { return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`'); }

// MyISAM numbers an AUTO_INCREMENT column that is not the first column of
// any key per group of the columns before it; InnoDB cannot, so such a table
// cannot be converted without renumbering its rows.
bool numbersPerGroup(Runner& run, const QString& table) {
    // SHOW COLUMNS and SHOW INDEX rather than a join over information_schema,
    // which has crashed the server while other databases changed. The table
    // names are the server's own.
    const db::ResultSet cols = run.read(QStringLiteral("SHOW COLUMNS FROM %1").arg(quoted(table)));
    QStringList counters;
    for (int r = 0; r < cols.rowCount(); ++r)
        if (cols.text(r, QStringLiteral("Extra")).contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            counters << cols.text(r, QStringLiteral("Field")).toUpper();
    if (counters.isEmpty()) return false;
    const db::ResultSet keys = run.read(QStringLiteral("SHOW INDEX FROM %1").arg(quoted(table)));
    for (int r = 0; r < keys.rowCount(); ++r)
        if (keys.integer(r, QStringLiteral("Seq_in_index")) == 1)
            counters.removeAll(keys.text(r, QStringLiteral("Column_name")).toUpper());
    return !counters.isEmpty();
}

// True when a unique key (the primary one included) has exactly these columns.
bool hasUniqueKey(Runner& run, const QString& table, const QStringList& key) {
    const db::ResultSet idx = run.read(QStringLiteral("SHOW INDEX FROM %1").arg(quoted(table)));
    std::map<QString, QStringList> unique;
    for (int r = 0; r < idx.rowCount(); ++r)
        if (idx.integer(r, QStringLiteral("Non_unique")) == 0)
            unique[idx.rawText(r, QStringLiteral("Key_name"))] << idx.rawText(r, QStringLiteral("Column_name")).toUpper();
    QStringList want = key;
    want.sort();
    for (auto& [name, cols] : unique) {
        cols.sort();
        if (cols == want) return true;
    }
    return false;
}

void note(migrate::Log* log, const QString& change) {
    qInfo("%s", qPrintable(change));
    if (log) log->changes << change;
}

// Gives a table that has no primary key its natural key. Rows that share a
// key are left as they are and reported.
void naturalKey(Runner& run, const migrate::NaturalKey& k, migrate::StorageResult& out, migrate::Log* log) {
    const QString table = QString::fromLatin1(k.table);
    QStringList key;
    for (const char* col : k.columns) key << QString::fromLatin1(col);
    const QStringList columns = run.columns(table);
    if (columns.isEmpty()) return;
    if (k.uniqueName ? hasUniqueKey(run, table, key) : !run.primaryKey(table).isEmpty()) return;
    for (const QString& col : key)
        if (!columns.contains(col, Qt::CaseInsensitive)) return;
    const QString list = key.join(QStringLiteral(", "));
    const db::ResultSet dup = run.read(QStringLiteral("SELECT %1, COUNT(*) AS JUMLAH_BARIS FROM %2 GROUP BY %1 "
                                                      "HAVING COUNT(*) > 1 ORDER BY %1 LIMIT 10")
                                           .arg(list, table));
    if (!dup.isEmpty()) {
        QStringList examples;
        for (int r = 0; r < dup.rowCount(); ++r) {
            QStringList vals;
            for (const QString& col : key) vals << dup.rawText(r, col);
            examples << QStringLiteral("%1 (%2 BARIS)").arg(vals.join(QStringLiteral(" / "))).arg(dup.integer(r, QStringLiteral("JUMLAH_BARIS")));
        }
        out.notices << migrate::duplicateKeyMessage(table, key, examples);
        note(log, QStringLiteral("%1: rows share the key (%2); key not added").arg(table, list));
        return;
    }
    const QString add = k.uniqueName ? QStringLiteral("UNIQUE KEY %1").arg(QLatin1String(k.uniqueName))
                                     : QStringLiteral("PRIMARY KEY");
    const db::ExecResult r = run.send(QStringLiteral("ALTER TABLE %1 ADD %2 (%3)").arg(table, add, list));
    if (r.ok) note(log, QStringLiteral("%1: %2 (%3) added").arg(table, add, list));
    else out.notices << QStringLiteral("TABEL %1: KUNCI (%2) TIDAK DAPAT DIBUAT\n%3").arg(table, list, r.error);
}

}  // namespace

migrate::StorageResult transactionalStorage(db::Connection& c, migrate::Log* log) {
    Runner run(c, log);
    migrate::StorageResult out;
    bool ok = false;
    const db::ResultSet tables = run.read(QStringLiteral("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES "
                                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE' "
                                                         "ORDER BY TABLE_NAME"),
                                          {}, &ok);
    if (!ok) {
        out.stop = migrate::conversionRefusedMessage(QStringLiteral("(DAFTAR TABEL)"), QStringLiteral("DAFTAR TABEL TIDAK DAPAT DIBACA"));
        return out;
    }
    for (int r = 0; r < tables.rowCount(); ++r) {
        const QString table = tables.rawText(r, QStringLiteral("TABLE_NAME"));
        const QString engine = tables.rawText(r, QStringLiteral("ENGINE"));
        if (engine.compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0) continue;
        if (numbersPerGroup(run, table)) {
            out.stop = migrate::conversionRefusedMessage(
                table.toUpper(), QStringLiteral("KOLOM AUTO_INCREMENT DINOMORI PER KELOMPOK KUNCI (HANYA MyISAM)"));
            note(log, QStringLiteral("%1: AUTO_INCREMENT numbered per key group; not converted").arg(table));
            return out;
        }
        const db::ExecResult res = run.send(QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(quoted(table)));
        if (!res.ok) {
            out.stop = migrate::conversionRefusedMessage(table.toUpper(), res.error);
            note(log, QStringLiteral("%1: conversion to InnoDB refused: %2").arg(table, res.error));
            return out;
        }
        // The server may take the statement and keep the engine (a disabled
        // or substituted engine): what counts is the engine it has now.
        const QVariant now = c.scalar(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                                     "AND TABLE_NAME = ?t"),
                                      {{QStringLiteral("t"), table}});
        if (now.toString().compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) != 0) {
            out.stop = migrate::conversionRefusedMessage(table.toUpper(),
                                                         QStringLiteral("MESIN PENYIMPANAN TETAP %1").arg(now.toString()));
            return out;
        }
        note(log, QStringLiteral("%1: %2 -> InnoDB").arg(table, engine));
    }
    for (const migrate::NaturalKey& k : migrate::naturalKeys()) naturalKey(run, k, out, log);
    return out;
}

migrate::StorageResult migrateSchema(db::Connection& c, migrate::Log* log) {
    updateprogram(c, log);
    updateprogram2(c, log);
    return transactionalStorage(c, log);
}

}  // namespace vendaro
