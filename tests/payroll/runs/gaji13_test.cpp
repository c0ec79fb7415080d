#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "runenv.h"

using namespace runtest;

namespace {

// The options dialog answered with a base month and a method.
std::function<int(QDialog&)> options(const QDate& base, int method) {
    return [base, method](QDialog& d) {
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(base.month() - 1);
        auto* years = d.findChild<QComboBox*>("tahun");
        years->setCurrentIndex(years->findText(QString::number(base.year())));
        d.findChild<QRadioButton*>(method == 2 ? "opt2" : "opt1")->setChecked(true);
        return clicking("pilih")(d);
    };
}

struct Gaji13Env : RunEnv {
    explicit Gaji13Env(const QString& name) : RunEnv(name, "adm") {
        // Employee 3 has no tax number: the factor 1.2 falls on the deduction.
        setMaster(3, "NPWP", QVariant());
        induk();
        terusan();
        dialogs.shown.clear();
    }
    void gaji13(const QString& skpd = QString()) { crtgaji13(state, choice(3, skpd), progress, nullptr); }
};

}  // namespace

TEST(Gaji13, BothTaxMethods) {
    Gaji13Env env("g13_methods");
    env.dialogs.screens["optpajak13"] = options(runMonth(), 1);
    env.gaji13();
    EXPECT_EQ(env.state.globals["optpajak"].toInt(), 1);
    EXPECT_EQ(env.nips(3), (QStringList{"01", "03", "06", "07", "08", "09", "10", "12"}));
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{closingMessage(8)});
    EXPECT_EQ(env.dialogs.count("question"), 0);

    // Employee 1 in May: gross 3,318,240 a month, base pay 2,850,000, taxable
    // 3,035,000, four souls. The tax of the 13th salary by the difference
    // method: 964,300 a year with it less 12 x 68,345 without it.
    db::ResultSet one = env.line(1, 3);
    EXPECT_EQ(one.money(0, "TJPAJAK"), 144160);
    EXPECT_EQ(one.money(0, "PPAJAK"), 144160);
    EXPECT_EQ(one.money(0, "POTONGAN"), 144160);
    EXPECT_EQ(one.money(0, "KOTOR"), 3035000 + 144160);
    EXPECT_EQ(one.money(0, "BERSIH"), 3035000);
    EXPECT_EQ(one.rawText(0, "NAMA"), "Drs, PEGAWAI 1 ,M.Si");  // as in the base line
    EXPECT_EQ(one.rawText(0, "KDSSBP"), "S1");

    db::ResultSet l = env.lines(3);
    for (int r = 0; r < l.rowCount(); ++r) {
        for (const char* zero : {"TJBERAS", "TJASKES", "PASKES", "PBULOG", "PIWP", "PTAPERUM", "PHUTANG", "PKORPRI",
                                 "PKOPERASI", "PIRDHATA", "PSEWA"})
            EXPECT_EQ(l.money(r, zero), 0) << zero;
        EXPECT_EQ(l.money(r, "POTONGAN"), l.money(r, "PPAJAK"));
        EXPECT_EQ(floorMod(l.money(r, "BERSIH"), 100), 0);
        EXPECT_EQ(l.money(r, "BERSIH"), l.money(r, "KOTOR") - l.money(r, "POTONGAN"));
    }
    // Without a tax number: the deduction is the tax times 1.2, truncated.
    db::ResultSet three = env.line(3, 3);
    EXPECT_GT(three.money(0, "TJPAJAK"), 0);
    EXPECT_EQ(three.money(0, "PPAJAK"), three.money(0, "TJPAJAK") * 12 / 10);
    // A continued-pay base line forms a kind-3 line too.
    EXPECT_EQ(env.line(8, 3).integer(0, "KDSTAPEG"), 27);

    // Method 2 over the lines already there: the question first, then the
    // monthly tax of base pay 2,850,000 and taxable 3,035,000.
    env.dialogs.shown.clear();
    env.dialogs.screens["optpajak13"] = options(runMonth(), 2);
    env.dialogs.answers = {true};
    env.gaji13();
    ASSERT_EQ(env.dialogs.texts("question"),
              QStringList{"DATA GAJI 13 SUDAH PERNAH DI CREATE \nAPAKAH AKAN DICREATE ULANG ??"});
    one = env.line(1, 3);
    EXPECT_EQ(one.money(0, "TJPAJAK"), 54891);
    EXPECT_EQ(one.money(0, "BERSIH"), 3035000);
    EXPECT_EQ(env.nips(3).size(), 8);
}

TEST(Gaji13, NoKeepsTheLinesAndAnEmptyBaseMonthFormsNothing) {
    Gaji13Env env("g13_no");
    env.dialogs.screens["optpajak13"] = options(runMonth(), 1);
    // While the run works the kind selector follows each base line: 10 and 9
    // come from monthly lines, 8 from its continued pay.
    struct KindsSeen : RunProgress {
        AppState& state;
        std::vector<int> kinds;
        explicit KindsSeen(AppState& s) : state(s) {}
        void bar(int, int) override {}
        void status(const QString&) override { kinds.push_back(state.MKDJNSTRANS); }
    } seen(env.state);
    crtgaji13(env.state, env.choice(3, "003"), seen, nullptr);
    EXPECT_EQ(seen.kinds, (std::vector<int>{1, 7, 1}));
    EXPECT_EQ(env.nips(3), (QStringList{"08", "09", "10"}));
    const QStringList formed = dump(env.lines(3));

    env.dialogs.shown.clear();
    env.dialogs.answers = {false};
    env.gaji13();
    EXPECT_EQ(env.dialogs.count("question"), 1);
    EXPECT_EQ(env.dialogs.count("message"), 0);
    EXPECT_EQ(dump(env.lines(3)), formed);

    // April has no monthly lines: nothing formed, 0 reported.
    env.dialogs.shown.clear();
    env.dialogs.screens["optpajak13"] = options(QDate(2012, 4, 1), 1);
    env.gaji13();
    EXPECT_TRUE(env.nips(3, QDate(2012, 4, 1)).isEmpty());
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{closingMessage(0)});
    EXPECT_EQ(dump(env.lines(3)), formed);

    // Closed without "Pilih": today is the base date, method 1.
    env.dialogs.shown.clear();
    env.dialogs.screens.erase("optpajak13");
    env.gaji13();
    EXPECT_EQ(env.state.MTGLGAJI, QDate::currentDate());
    EXPECT_EQ(env.state.globals["optpajak"].toInt(), 1);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{closingMessage(0)});
}
