#pragma once
// A small region for the payroll-run tests: three SKPDs with their work
// units, tariffs in force from 2010, an operator holding SKPDs 001 and 003,
// and a dozen employees each showing one rule of the runs.
#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "support/testdb.h"

namespace runtest {

using namespace vendaro;
using Row = std::vector<std::pair<QString, QVariant>>;

inline void insert(db::Connection& c, const QString& table, const Row& row) {
    QStringList cols, marks;
    db::Params p;
    for (const auto& [name, value] : row) {
        cols << name;
        marks << QLatin1Char('?') + name;
        p.push_back({name, value});
    }
    const db::ExecResult r =
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')), p);
    ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
}

// The run month of the tests.
inline QDate runMonth() { return QDate(2012, 5, 1); }

inline QString nip(int n) { return QStringLiteral("1970010119900310%1").arg(n, 2, 10, QLatin1Char('0')); }

inline void addTariffs(db::Connection& c) {
    c.exec("DELETE FROM TPARAM_TBL");  // the seed rows give way to the ones below
    insert(c, "TPARAM_TBL",
           {{"TMTBERLAKU", QDate(2010, 1, 1)}, {"TISTRI", "0.1"}, {"TANAK", "0.02"}, {"TBERAS", 56560},
            {"TBULOG", 56560}, {"IWP", "0.1"}, {"PASKES", "0.02"}, {"BIAYAJAB", "0.05"}, {"BIAYAJABMAX", 500000},
            {"BIAYAPENSIUN", "0.0475"}, {"PTKP1", 15840000}, {"PTKP2", 17160000}, {"PTKP3", 18480000},
            {"PTKP4", 19800000}, {"PTKP5", 21120000}, {"PKP1", 50000000}, {"PKP2", 200000000},
            {"PKP3", 250000000}, {"PKP4", 500000000}, {"PHP1", "0.05"}, {"PHP2", "0.15"}, {"PHP3", "0.2"},
            {"PHP4", "0.3"}, {"PPHNONNPWP", "1.2"}});
    const std::vector<std::tuple<const char*, int, int>> scale = {
        {"1A", 0, 900000}, {"2B", 5, 1800000}, {"3A", 10, 2500000}, {"4A", 20, 3500000}};
    for (const auto& [pangkat, masker, nilai] : scale)
        insert(c, "GAPOK_TBL", {{"KDPANGKAT", pangkat}, {"MASKER", masker}, {"TMT_GAPOK", QDate(2011, 1, 1)},
                                {"KDKELOMPOK", 1}, {"NILAI_BAWAH", nilai}});
    for (int g = 1; g <= 4; ++g) {
        insert(c, "UMUM_TBL", {{"KDGOL", QString::number(g)}, {"TMTBERLAKU", QDate(2010, 1, 1)}, {"TJUMUM", 170000 + 5000 * g}});
        insert(c, "TAPERUM_TBL", {{"KDGOL", QString::number(g)}, {"NILAI", 2000 + 1000 * g}});
    }
    insert(c, "ESELON_TBL", {{"TMTESELON", QDate(2010, 1, 1)}, {"KDESELON", "22"}, {"RP_ESELON", 1260000}});
    insert(c, "KORPRI_TBL", {{"TMT", QDate(2010, 1, 1)}, {"KDKORPRI", "1"}, {"NILAI", 5000}});
}

inline QString satker(const QString& skpd) { return "D01" + skpd + skpd + "00001"; }

inline void addUnits(db::Connection& c) {
    for (const QString skpd : {"001", "002", "003"}) {
        insert(c, "SKPD_TBL", {{"KDSKPD", skpd}, {"NMSKPD", QStringLiteral("DINAS %1 ").arg(skpd)}});
        insert(c, "SATKER_TBL", {{"KDSATKER", satker(skpd)}, {"KDSKPD", skpd}, {"KDSSBP", " S" + skpd.right(1)},
                                 {"NMSATKER", "SEKRETARIAT " + skpd}});
    }
    insert(c, "USER_AKSES", {{"PEMAKAI", "op"}, {"KDSKPD", "001"}});
    insert(c, "USER_AKSES", {{"PEMAKAI", "op"}, {"KDSKPD", "003"}});
    for (const QString skpd : {"001", "002", "003"}) insert(c, "USER_AKSES", {{"PEMAKAI", "adm"}, {"KDSKPD", skpd}});
}

// A civil servant of 3A with 10 years, spouse and two children, in SKPD
// `skpd`; the fields given replace the defaults.
inline void addEmployee(db::Connection& c, int n, const QString& skpd, const Row& changes = {}) {
    Row row = {{"NIP", nip(n)}, {"NAMA", QStringLiteral("PEGAWAI %1").arg(n)}, {"GLRDEPAN", ""}, {"GLRBELAKANG", ""},
               {"KDJENKEL", 1}, {"TGLLHR", QDate(1970, 1, 1)}, {"KDSTAWIN", 2}, {"JISTRI", 1}, {"JANAK", 2},
               {"KDSTAPEG", 4}, {"KDPANGKAT", "3A"}, {"MASKER", 10}, {"PRSNGAPOK", "100"}, {"KDESELON", "00"},
               {"KDFUNGSI", "00000"}, {"KDGURU", "000"}, {"KDBERAS", 2}, {"KDTERPENCIL", "000"}, {"KDTKD", 0},
               {"KDTJKHUSUS", "00000"}, {"KDKORPRI", "1"}, {"KDKOPERASI", "0"}, {"KDIRDHATA", "0"},
               {"KDSKPD", skpd}, {"KDSATKER", satker(skpd)}, {"NPWP", "12.345.678.9-012.000"}, {"KDHITUNG", 1},
               {"TMTBERLAKU", QDate(2011, 1, 1)}, {"TMTSKMT", QDate(1990, 3, 1)}, {"CATATAN", ""}, {"KDJNSTRANS", 1},
               {"NOREK", QStringLiteral("REK%1").arg(n)}};
    for (const auto& [name, value] : changes) {
        bool found = false;
        for (auto& [n2, v2] : row)
            if (n2 == name) {
                v2 = value;
                found = true;
            }
        if (!found) row.push_back({name, value});
    }
    insert(c, "MSTPEGAWAI", row);
}

// The dozen employees (May 2012 is the run month):
//  1 001 titles Drs / M.Si and a note     7 002 no status (becomes 4)
//  2 001 stops on 1 May (not paid)        8 003 deceased, continued pay until 1 June
//  3 001 stops on 2 May (paid)            9 003 no tax number
//  4 001 first salary in June (skipped)  10 003 five children, eselon 22
//  5 001 no effective date (no line)     11 003 effective from June (no line)
//  6 002 paid through kind 2 of master   12 001 work unit outside SATKER_TBL
inline void addEmployees(db::Connection& c) {
    addEmployee(c, 1, "001", {{"GLRDEPAN", "Drs"}, {"GLRBELAKANG", " M.Si "}, {"CATATAN", "PINDAHAN"}});
    addEmployee(c, 2, "001", {{"TMTSTOP", QDate(2012, 5, 1)}});
    addEmployee(c, 3, "001", {{"TMTSTOP", QDate(2012, 5, 2)}, {"KDPANGKAT", "4A"}, {"MASKER", 20}});
    addEmployee(c, 4, "001", {{"TMTSKMT", QDate(2012, 6, 1)}});
    addEmployee(c, 5, "001", {{"TMTBERLAKU", QVariant()}});
    addEmployee(c, 6, "002", {{"KDJNSTRANS", 2}, {"KDPANGKAT", "2B"}, {"MASKER", 5}});
    addEmployee(c, 7, "002", {{"KDSTAPEG", QVariant()}, {"GLRDEPAN", QVariant()}, {"GLRBELAKANG", QVariant()}});
    addEmployee(c, 8, "003", {{"KDSTAPEG", QVariant()}, {"KDJNSTRANS", 7}, {"TMTSTOP", QDate(2012, 6, 1)},
                              {"PSEWA", 75000}, {"GLRDEPAN", QVariant()}});
    addEmployee(c, 9, "003", {{"NPWP", ""}, {"KDJENKEL", 2}, {"KDPANGKAT", "1A"}, {"MASKER", 0}, {"JISTRI", 0}});
    addEmployee(c, 10, "003", {{"JANAK", 5}, {"KDESELON", "22"}, {"KDPANGKAT", "4A"}, {"MASKER", 20}});
    addEmployee(c, 11, "003", {{"TMTBERLAKU", QDate(2012, 6, 1)}});
    addEmployee(c, 12, "001", {{"KDSATKER", "D0100199999"}, {"PSEWA", 50000}});
}

// A fresh database with the schema up to date, the units, the tariffs and the employees.
class RegionFixture {
public:
    explicit RegionFixture(const QString& name) : db(name) {
        if (!db.connect()) return;
        migrateSchema(db.conn());
        addTariffs(db.conn());
        addUnits(db.conn());
        addEmployees(db.conn());
    }
    test::TestDatabase db;
};

}  // namespace runtest
