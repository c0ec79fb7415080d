#pragma once
// Test data of the personnel events: the region of the salary-list tests
// (units, SKPDs, a user) plus employees, families, histories and lines.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include "fixture.h"
#include "platform/report/output.h"

namespace vendaro::test {

// One MSTPEGAWAI row: NIP and name, unit A of SKPD 001, status 4, given
// columns replacing the defaults.
void addEmployee(db::Connection& c, const QString& nip, const QVariantMap& extra = {});
void addMember(db::Connection& c, const QString& nip, const QString& kdhubkel, const QVariantMap& extra = {});

// A print plan that writes the PDF file at path.
inline report::OutputPlan pdfPlan(const QString& path) {
    report::OutputPlan p;
    p.target = report::OutputPlan::Target::Pdf;
    p.pdfPath = path;
    return p;
}

class EventsDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    static TestDatabase& db();
    static db::Connection& conn() { return db().conn(); }
};

}  // namespace vendaro::test
