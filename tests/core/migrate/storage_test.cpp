// The tables that work writes become InnoDB in place: columns, keys and rows
// as they were, a second start sends nothing, and a table whose numbering
// only MyISAM gives keeps its engine.
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "olderlayout.h"
#include "support/testdb.h"

using namespace vendaro;
using test::must;
using test::rows;

namespace {

struct TableState {
    QStringList columns, keys, content;
    bool operator==(const TableState& o) const { return columns == o.columns && keys == o.keys && content == o.content; }
};

TableState stateOf(db::Connection& c, const QString& table) {
    return {test::columnLines(c, table), test::keyLines(c, table),
            rows(c, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table))};
}

}  // namespace

TEST(Storage, WrittenTablesBecomeInnoDbWithColumnsKeysAndRowsUnchanged) {
    test::TestDatabase db("mig_storage");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    migrateSchema(c);
    // An installation converted nothing yet: every table of the list MyISAM again.
    const QStringList probe = {"FGAJI", "MSTPEGAWAI", "HUTANG", "JADWAL", "TUSER_TBL", "USER_AKSES", "HAK_AKSES",
                               "MEMFILE", "HISTORIS_GAPOK", "DETIL_KEKURANGAN", "SATKER_TBL", "NOMORSPM"};
    for (const QString& t : probe) must(c, QStringLiteral("ALTER TABLE %1 ENGINE=MyISAM").arg(t));
    must(c, "INSERT INTO MSTPEGAWAI (NIP, NAMA, GAPOK) VALUES ('196001011985031001', 'AHMAD', 2500000), "
            "('197505052000122002', 'SITI', 2000000)");
    must(c, "INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, NAMA, GAPOK, BERSIH) VALUES "
            "('2012-05-01', 1, '196001011985031001', 'AHMAD', 2500000, 2400000), "
            "('2012-05-01', 1, '197505052000122002', 'SITI', 2000000, 1900000)");
    must(c, "INSERT INTO HUTANG (NIP, KDHUTANG, NORUT, JMLHUTANG) VALUES ('196001011985031001', 1, 1, 600000)");
    must(c, "INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN, JMLCICILAN) VALUES "
            "('196001011985031001', 1, 1, '2012-04-01', 300000)");
    must(c, "INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('admin', '001'), ('admin', '002')");
    must(c, "INSERT INTO HISTORIS_GAPOK (TMTGAJI, NIP, GAPOK) VALUES ('2012-01-01', '196001011985031001', 2500000)");
    std::map<QString, TableState> before;
    for (const QString& t : probe) before[t] = stateOf(c, t);

    migrate::Log first;
    transactionalStorage(c, &first);
    EXPECT_TRUE(first.refused.empty()) << first.refused.front().error.toStdString();
    for (const QString& t : probe) {
        EXPECT_EQ(test::engineOf(c, t), "InnoDB") << t.toStdString();
        EXPECT_TRUE(stateOf(c, t) == before[t]) << t.toStdString();
        EXPECT_TRUE(test::collationOf(c, t).startsWith("latin1")) << t.toStdString();
    }
    // The trigger of a deleted debt still takes its schedule along.
    must(c, "DELETE FROM HUTANG WHERE NIP = '196001011985031001'");
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM JADWAL"), QStringList{"0"});

    // A second start converts nothing and changes nothing.
    const test::Snapshot once = test::snapshot(c);
    QStringList sent;
    c.setStatementHook([&](const QString& sql) { sent << sql; });
    transactionalStorage(c);
    c.setStatementHook({});
    for (const QString& s : sent) EXPECT_FALSE(s.startsWith("ALTER")) << s.toStdString();
    EXPECT_TRUE(test::snapshot(c) == once) << test::differences(once, test::snapshot(c)).join(", ").toStdString();
}

TEST(Storage, AHistoryNumberedPerGroupKeepsItsEngineAndNumbering) {
    test::TestDatabase db("mig_storage_ai");
    db::Connection& c = db.conn();
    must(c, "CREATE TABLE HISTORIS_CATATAN (NIP varchar(18) NOT NULL, NOURUT int NOT NULL AUTO_INCREMENT, "
            "KETERANGAN varchar(50), PRIMARY KEY (NIP, NOURUT)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    must(c, "CREATE TABLE HISTORIS_LAIN (ID int NOT NULL AUTO_INCREMENT, NIP varchar(18), PRIMARY KEY (ID)) "
            "ENGINE=MyISAM DEFAULT CHARSET=latin1");
    migrate::Log log;
    transactionalStorage(c, &log);
    EXPECT_EQ(test::engineOf(c, "HISTORIS_CATATAN"), "MyISAM");
    EXPECT_EQ(test::engineOf(c, "HISTORIS_LAIN"), "InnoDB");
    ASSERT_EQ(log.refused.size(), 1u);
    EXPECT_TRUE(log.refused[0].sql.contains("HISTORIS_CATATAN"));
    // Each employee's entries still count from 1.
    must(c, "INSERT INTO HISTORIS_CATATAN (NIP, KETERANGAN) VALUES ('A', 'X'), ('A', 'Y'), ('B', 'Z')");
    EXPECT_EQ(rows(c, "SELECT NIP, NOURUT FROM HISTORIS_CATATAN ORDER BY NIP, NOURUT"),
              (QStringList{"A|1", "A|2", "B|1"}));
}
