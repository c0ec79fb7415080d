// The engine variables: their groups, cpublic, and copying a row in by name.
#include "core/appstate.h"
#include "payfixture.h"

using namespace paytest;

TEST(EngineVars, GroupsUnderTheirNames) {
    std::map<char, int> perGroup;
    for (const EngineField& f : engineFields()) ++perGroup[f.group];
    EXPECT_EQ(perGroup['A'], 41);
    EXPECT_EQ(perGroup['B'], 30);
    EXPECT_EQ(perGroup['C'], 26);
    EXPECT_EQ(perGroup['D'], 25);  // and MPASKES, shared with group B
    EXPECT_NE(findEngineField(u"mtjistri"), nullptr);
    EXPECT_NE(findEngineField(u"VPPHNONNPWP"), nullptr);
    EXPECT_EQ(findEngineField(u"MTAPERUM"), nullptr);
}

TEST(EngineVars, CpublicZeroesTheAmountsOnly) {
    EngineVars v;
    for (const EngineField& f : engineFields()) {
        if (f.group != 'B') continue;
        ASSERT_TRUE(setEngineValue(v, QString::fromLatin1(f.name), 7));
    }
    v.MTGLGAJI = QDate(2010, 6, 1);
    v.MKDSTAPEG = 4;
    v.MKDPANGKAT = "3A";
    v.VTISTRI = dec("0.1");
    v.MBIAYAJAB = dec("0.05");
    cpublic(v);
    for (const EngineField& f : engineFields()) {
        if (f.group != 'B') continue;
        EXPECT_EQ(engineValue(v, QString::fromLatin1(f.name)).toLongLong(), 0) << f.name;
    }
    EXPECT_EQ(v.MTGLGAJI, QDate(2010, 6, 1));
    EXPECT_EQ(v.MKDSTAPEG, 4);
    EXPECT_EQ(v.MKDPANGKAT, "3A");
    EXPECT_EQ(v.VTISTRI, dec("0.1"));
    EXPECT_EQ(v.MBIAYAJAB, dec("0.05"));

    // The application's cpublic, as the splash screen runs it, works on its engine variables.
    AppState state;
    state.engine.MBERSIH = 100;
    state.engine.MNIP = "1";
    state.cpublic(state);
    EXPECT_EQ(state.engine.MBERSIH, 0);
    EXPECT_EQ(state.engine.MNIP, "1");
}

TEST(EngineVars, RowCopiedColumnByColumn) {
    db::ResultSet rs({"NIP", "nama", "KDSTAPEG", "PRSNGAPOK", "TJSTRUK", "TMTBERLAKU", "ALAMAT", "KDHITUNG", "JANAK",
                      "KDESELON"});
    rs.appendRow({QString("196501011990031001"), QString("ANI   "), QVariant(), QString("80.00"), QString("125000"),
                  QString("2010-03-01"), QString("Jl. Merdeka"), 9, QVariant(), QString("")});
    EngineVars v;
    v.MKDSTAPEG = 4;
    v.MJANAK = 2;
    EXPECT_EQ(copyRowToEngine(v, rs, 0), 9);  // ALAMAT has no variable
    EXPECT_EQ(v.MNIP, "196501011990031001");
    EXPECT_EQ(v.MNAMA, "ANI");
    EXPECT_FALSE(v.MKDSTAPEG.has_value());  // a null status stays null
    EXPECT_EQ(v.MPRSNGAPOK, Decimal::fromInt(80));
    EXPECT_EQ(v.MTJSTRUK, 125000);
    EXPECT_EQ(v.MTMTBERLAKU, QDate(2010, 3, 1));
    EXPECT_EQ(v.MKDHITUNG, 9);
    EXPECT_EQ(v.MJANAK, 0);
    EXPECT_FALSE(v.MKDESELON.isNull());
    EXPECT_TRUE(v.MKDESELON.isEmpty());
    EXPECT_TRUE(engineValue(v, u"MKDSTAPEG").isNull());
    EXPECT_EQ(engineValue(v, u"MPRSNGAPOK").toString(), "80");

    // The line cleared for a simulation: codes and counts 0, texts blank, dates empty.
    clearPayrollLine(v);
    EXPECT_EQ(v.MKDSTAPEG, 0);
    EXPECT_EQ(v.MNIP, "");
    EXPECT_EQ(v.MTJSTRUK, 0);
    EXPECT_FALSE(v.MTGLGAJI.isValid());
    EXPECT_EQ(v.MTMTBERLAKU, QDate(2010, 3, 1));  // not part of the line
}

TEST(EngineVars, CpublicBetweenEmployeesKeepsDateAndCodes) {
    MemoryTariffs t;
    addStandardTariffs(t);
    FixedTaxParams tax(t.newestParameterRow());
    PayContext ctx{t, tax};
    EngineVars v = standardEmployee();
    v.MPSEWA = 40000;
    gaji_induk(v, ctx);
    EXPECT_EQ(v.MPSEWA, 40000);
    cpublic(v);
    EXPECT_EQ(v.MTGLGAJI, QDate(2010, 6, 1));
    EXPECT_EQ(v.MKDPANGKAT, "3A");
    gaji_induk(v, ctx);
    // The rent column was not copied again: none is deducted.
    EXPECT_EQ(v.MPSEWA, 0);
    EXPECT_EQ(v.MBERSIH, 2971300);
}
