#include <gtest/gtest.h>

#include "payroll/runs/monthlyrun.h"

using namespace vendaro::payroll;

TEST(MonthlyLine, NameWithTitles) {
    struct Case {
        QString nama, depan, belakang;
        QString expNama, expDepan, expBelakang;
    };
    const QString null;
    const std::vector<Case> cases = {
        {"ANI", "Dra", "M.Pd", "Dra, ANI ,M.Pd", "Dra,", ",M.Pd"},
        {"  BUDI  ", " Ir ", "", "Ir, BUDI", "Ir,", ""},
        {"CICI", null, null, "CICI", " ", " "},
        {" DEDI ", "  ", " ", "DEDI", "  ", " "},
        {"EKO", "", "S.Kom", "EKO ,S.Kom", "", ",S.Kom"},
        {QString(48, 'N'), "Dr", "", "Dr, " + QString(46, 'N'), "Dr,", ""},  // cut to the 50 of NAMA
    };
    for (const Case& c : cases) {
        const ComposedName n = composeName(c.nama, c.depan, c.belakang);
        EXPECT_EQ(n.nama, c.expNama) << c.nama.toStdString();
        EXPECT_EQ(n.glrdepan, c.expDepan) << c.nama.toStdString();
        EXPECT_EQ(n.glrbelakang, c.expBelakang) << c.nama.toStdString();
    }
}

TEST(MonthlyLine, NoteAgainstLastMonth) {
    struct Case {
        QString master;
        std::optional<QString> last;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"PINDAHAN", std::nullopt, " "},          // no line last month, or its note null
        {"Pindahan ", QString(" PINDAHAN"), " "},  // the same note in other letters
        {"CUTI BESAR", QString("CUTI"), " "},     // begins with last month's note
        {"MUTASI", QString("PINDAHAN"), "MUTASI"},
        {"MUTASI", QString(""), " "},             // last month empty
        {"", QString("PINDAHAN"), ""},            // an empty note stays empty
    };
    for (const Case& c : cases) EXPECT_EQ(monthlyNote(c.master, c.last), c.expected) << c.master.toStdString();
}
