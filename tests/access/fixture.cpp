#include "fixture.h"

#include <gtest/gtest.h>

#include "access/register.h"

namespace vendaro::test {

namespace {
// The tables the access screens work on, as the installation's database has them.
const char* const kTables[] = {
    "CREATE TABLE IF NOT EXISTS TUSER_TBL (USERNAME varchar(20) NOT NULL, USERPASS varchar(50), AKTIF smallint, "
    "OTORISASI smallint, USER_ADMIN smallint DEFAULT 1, USER_OPERATOR smallint DEFAULT 1, USER_MONITOR smallint DEFAULT 1, "
    "USER_EIS smallint(1) DEFAULT 1, NAMAUSER varchar(30) DEFAULT 'no name', PRIMARY KEY (USERNAME)) ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS HAK_AKSES (PEMAKAI varchar(15), KODEAKSES varchar(10)) ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS USER_AKSES (PEMAKAI varchar(20) NOT NULL, KDSKPD varchar(3) NOT NULL, "
    "PRIMARY KEY (PEMAKAI, KDSKPD)) ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS SKPD_TBL (KDSKPD varchar(3) NOT NULL, NMSKPD varchar(100), PRIMARY KEY (KDSKPD)) "
    "ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS PEMDA (PEMDAKEY varchar(10), KDLEVEL varchar(2), KODE_PEMDA varchar(60), KOTA varchar(40), "
    "PROPINSI varchar(40), AKTIF smallint, LOGO varchar(200)) ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS EDISI (TGLDB date, TGLEDISI date) ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS MSTPEGAWAI (NIP varchar(18) NOT NULL, NAMA varchar(60), PRIMARY KEY (NIP)) "
    "ENGINE=MyISAM DEFAULT CHARSET=latin1",
};
}  // namespace

AccessFixture::AccessFixture(const QString& suite) : db(suite) {
    for (const char* sql : kTables) {
        const auto r = db.conn().exec(QString::fromLatin1(sql));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
    }
    db.conn().exec(QStringLiteral("DELETE FROM TUSER_TBL"));
    db.conn().exec(QStringLiteral("DELETE FROM HAK_AKSES"));
    db.conn().exec(QStringLiteral("DELETE FROM USER_AKSES"));
    state.folders.workstation = workstation.path();
    state.folders.installation = installationDir();
    state.dialogs = &dialogs;
    state.screens = &registry;
    registerAccessScreens(registry);
    db.attach(state);
}

void AccessFixture::addFake(const QString& name) {
    registry.add(name, [this, name](AppState&, QWidget*) { opened << name; });
}

void AccessFixture::addUser(const QString& id, const QString& password, int aktif, bool admin, bool oper, bool monitor,
                            bool eis, const QString& name) {
    const auto r = db.conn().exec(
        QStringLiteral("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF, OTORISASI, USER_ADMIN, USER_OPERATOR, USER_MONITOR, "
                       "USER_EIS, NAMAUSER) VALUES (?id, PASSWORD(?pw), ?aktif, 1, ?a, ?o, ?m, ?e, ?nama)"),
        {{"id", id}, {"pw", password}, {"aktif", aktif}, {"a", admin ? 1 : 0}, {"o", oper ? 1 : 0}, {"m", monitor ? 1 : 0},
         {"e", eis ? 1 : 0}, {"nama", name}});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

void AccessFixture::grant(const QString& user, const QString& code) {
    EXPECT_TRUE(db.conn().exec(QStringLiteral("INSERT INTO HAK_AKSES VALUES (?u, ?k)"), {{"u", user}, {"k", code}}).ok);
}

int AccessFixture::count(const QString& sql, const db::Params& p) {
    return db.conn().scalar(sql, p).toInt();
}

}  // namespace vendaro::test
