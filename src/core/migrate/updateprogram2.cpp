#include "core/migrate/ddl.h"
#include "core/migrate/migrate.h"
#include "core/migrate/seeds.h"

namespace vendaro {

using migrate::Runner;
namespace ddl = migrate::ddl;

namespace {

// One "DATA AWAL" entry per employee at the master's TMTBERLAKU, unless the
// history holds one of that NIP and month already. An employee without a
// TMTBERLAKU has no month to key the entry by and gets none.
void firstEntries(Runner& run, const QString& table, const QString& columns, const QString& values) {
    run.send(QStringLiteral("INSERT INTO %1 (TMTGAJI, NIP, %2) "
                            "SELECT P.TMTBERLAKU, P.NIP, %3 FROM MSTPEGAWAI P "
                            "WHERE P.TMTBERLAKU IS NOT NULL AND P.TMTBERLAKU <> '0000-00-00' "
                            "AND NOT EXISTS (SELECT 1 FROM %1 H WHERE H.NIP = P.NIP AND H.TMTGAJI = P.TMTBERLAKU)")
                 .arg(table, columns, values));
}

void body(Runner& run) {
    // The key of the old-pay and new-pay rows
    run.rekey(QStringLiteral("FGAJI_LAMA"), migrate::workingTableKey());
    run.rekey(QStringLiteral("FGAJI_BARU"), migrate::workingTableKey());
    // The functional positions of family 17 are special positions as well
    run.send(QStringLiteral("INSERT INTO JABATANKHUSUS_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN) "
                            "SELECT TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN FROM JABATAN_TBL WHERE KDFUNGSI = '17'"));
    // Education levels
    run.send(QLatin1String(ddl::pendidikanTbl));
    migrate::sendSeeds(run, migrate::educationLevelSeeds());
    // The histories and the salary-stop certificates
    run.send(QLatin1String(ddl::historisEselon));
    run.send(QLatin1String(ddl::historisFungsional));
    run.send(QLatin1String(ddl::historisFungsikhusus));
    run.send(QLatin1String(ddl::historisGapok));
    run.send(QStringLiteral("ALTER TABLE HISTORIS_GAPOK ADD KDSTAPEG smallint(2) DEFAULT 4 AFTER NIP"));
    run.send(QStringLiteral("ALTER TABLE HISTORIS_GAPOK ADD TMTTABEL date AFTER PRSNGAPOK"));
    run.send(QLatin1String(ddl::historisJiwa));
    run.send(QStringLiteral("ALTER TABLE HISTORIS_JIWA ADD KDSTAWIN smallint(2) DEFAULT 1"));
    run.send(QLatin1String(ddl::historisPendidikan));
    run.send(QLatin1String(ddl::historisSatker));
    run.send(QLatin1String(ddl::historisStapeg));
    run.send(QLatin1String(ddl::skppPegawai));
    // First entries of seven histories
    // The decree of a first entry: none, with the remark "DATA AWAL".
    auto entries = [&run](const char* table, const char* cols, const char* vals) {
        firstEntries(run, QLatin1String(table),
                     QLatin1String(cols) + QLatin1String(", TGLSKEP, NOMORSKEP, PENERBITSKEP, KETERANGAN, TGLUPDATE"),
                     QLatin1String(vals) + QLatin1String(", NULL, ' ', ' ', 'DATA AWAL', NOW()"));
    };
    entries("HISTORIS_ESELON", "KDESELON, TJESELON", "P.KDESELON, P.TJESELON");
    entries("HISTORIS_FUNGSIKHUSUS", "KDTJKHUSUS, TJKHUSUS", "P.KDTJKHUSUS, P.TJKHUSUS");
    entries("HISTORIS_FUNGSIONAL", "KDFUNGSI, TJFUNGSI", "P.KDFUNGSI, P.TJFUNGSI");
    entries("HISTORIS_GAPOK", "KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, TMTTABEL, TMT",
            "P.KDSTAPEG, P.KDPANGKAT, P.GAPOK, P.MASKER, P.PRSNGAPOK, P.TMTTABEL, P.TMTBERLAKU");
    firstEntries(run, QStringLiteral("HISTORIS_JIWA"), QStringLiteral("JISTRI, JANAK, KDSTAWIN, KETERANGAN, TGLUPDATE"),
                 QStringLiteral("P.JISTRI, P.JANAK, P.KDSTAWIN, 'DATA AWAL', NOW()"));
    entries("HISTORIS_SATKER", "KDSSBP, KDSKPD, KDSATKER", "P.KDSSBP, P.KDSKPD, P.KDSATKER");
    firstEntries(run, QStringLiteral("HISTORIS_STAPEG"),
                 QStringLiteral("KDSTAPEG, TGLSTOP, TGLSKEP, NOMORSKEP, PENERBITSKEP, KETERANGAN"),
                 QStringLiteral("P.KDSTAPEG, P.TMTSTOP, NULL, ' ', ' ', 'DATA AWAL'"));
}

}  // namespace

void updateprogram2(db::Connection& c, migrate::Log* log) {
    Runner run(c, log);
    // The gate: the edition mark is written before the body runs, so a body
    // that stops part-way is not run again at the next start.
    run.send(QLatin1String(ddl::edisi));
    const db::ResultSet mark = run.read(QStringLiteral("SELECT * FROM EDISI"));
    const db::Params edition{{QStringLiteral("ed"), migrate::editionDate()}};
    if (mark.isEmpty()) {
        run.send(QStringLiteral("INSERT INTO EDISI (TGLDB, TGLEDISI) VALUES (?ed, ?ed)"), edition);
    } else {
        if (mark.date(0, QStringLiteral("TGLEDISI")) == migrate::editionDate()) return;
        run.send(QStringLiteral("UPDATE EDISI SET TGLEDISI = ?ed"), edition);
    }
    body(run);
}

}  // namespace vendaro
