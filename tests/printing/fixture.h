#pragma once
// Test data for the salary lists: the tables the start-up migration adds
// (created here when the base schema lacks them), units, a user with SKPD
// rights, and payroll lines written straight into FGAJI.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "support/testdb.h"

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }

namespace vendaro::test {

// The schema as the start leaves it (both migrations), with FGAJI_BARU,
// FGAJI_LAMA and FGAJI_KEKURANGAN created when it has not got them.
void ensureSalaryTables(db::Connection& c);

void addSkpd(db::Connection& c, const QString& kdskpd, const QString& name, const QString& kdssbp = "001");
// A work unit with its officials; empty officials stay null.
void addSatker(db::Connection& c, const QString& kdsatker, const QString& kdskpd, const QString& name,
               const QString& kota = "BANDUNG", bool withOfficials = true);
void grantSkpd(db::Connection& c, const QString& user, const QString& kdskpd);
void setPemda(db::Connection& c, const QString& name);

// One payroll line. Amounts follow from `base` (the base salary); columns
// given in `extra` replace the defaults. Returns the line's net pay.
int64_t addLine(db::Connection& c, const QDate& tgl, int kind, const QString& nip, const QString& kdskpd,
                const QString& kdsatker, const QString& kdpangkat, qlonglong base, const QVariantMap& extra = {});
// Inserts a row of named values into a table.
void insertRow(db::Connection& c, const QString& table, const QVariantMap& values);

// An application state on the test database, logged in as `user`, reading
// layouts from the source tree, with scripted dialogs.
struct SalaryState {
    AppState state;
    ui::ScriptedDialogs dialogs;
    explicit SalaryState(const TestDatabase& db, const QString& user = "op1");
};

inline const QString kUnitA = "D01001001000001";
inline const QString kUnitB = "D01001001000002";

// One test database for the whole run, emptied before each test and given
// the region "KABUPATEN CONTOH", SKPDs 001 and 002 with work units A and B of
// 001 and one of 002, and user op1 with the right on SKPD 001.
class SalaryDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    static TestDatabase& db();
    static db::Connection& conn() { return db().conn(); }
};

}  // namespace vendaro::test
