// The guest's road: every view and the pay simulation opened through the
// guest screen only query, change nothing, and show what the Parts list.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "access/layarguest.h"
#include "access/widgets.h"
#include "fixture.h"
#include "history/views/display_historis_gapok.h"
#include "history/views/display_historis_pendidikan.h"
#include "history/views/display_historis_posisi.h"
#include "history/views/displaydatakeluarga.h"
#include "history/views/displaykomponengaji.h"
#include "history/views/displaypeg.h"

using namespace vendaro;
using namespace vendaro::history;
using vendaro::test::historyDb;

namespace {

const QString kNip = "198001012005013001";

// A missing item gives an empty string, so a wrong row or column fails the comparison instead of
// crashing the test.
QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

// Seeds one employee with family, position, rank and education rows, some of them with codes the
// views are expected to leave out. The tests set state.MNIP and then build a view, which reads the
// employee while it is constructed.
class GuestViews : public test::HistoryTest {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        addEmployee(kNip, {{"NAMA", "SITI AMINAH"}, {"AGAMA", 3}, {"KDJENKEL", 2}, {"KDDATI1", "33"}, {"KDDATI2", "02"}, {"KDDATI3", "01"},
                           {"KDDATI4", "001"}, {"KDESELON", "21"}, {"TJESELON", 3250000}, {"KDTJKHUSUS", "K0058"},
                           {"TGLLHR", QDate(1980, 1, 1)}, {"KDBERAS", 2}, {"ALAMAT", "JL. MERDEKA 1"}});
        // addEmployee clears tables by NIP only, so the region rows of the previous test have to
        // be removed here.
        exec("DELETE FROM TBLOKASI WHERE KDDATI1 = '33'");
        exec("INSERT INTO TBLOKASI VALUES ('33', '02', '01', '001', 'JAWA TENGAH', 'BANYUMAS', 'AJIBARANG', 'DARMAKRADENAN'), "
             "('33', '02', '01', '002', 'JAWA TENGAH', 'BANYUMAS', 'AJIBARANG', 'LAIN')");
        // The rows go in out of code order, and 9Z has no entry among the relations the fixture
        // writes; the family test expects sorted codes without 9Z.
        exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, TGLCERAI, KDJENKEL, KDTUNJANG) VALUES (?nip, '21', 'ANAK E', NULL, 1, 2), "
             "(?nip, '1A', 'ANAK TIRI', NULL, 2, 2), (?nip, '10', 'SUAMI', '2010-05-01', 1, 1), (?nip, '00', 'SITI AMINAH', NULL, 2, 2), "
             "(?nip, '20', 'SUAMI KEDUA', NULL, 1, 2), (?nip, '11', 'ANAK A', NULL, 1, 3), (?nip, '9Z', 'TIDAK TERDAFTAR', NULL, 1, 2)",
             {{"nip", kNip}});
        // Code 99 is the row the eselon view must skip, so one of these two rows remains in its
        // grid.
        exec("INSERT INTO HISTORIS_ESELON (TMTGAJI, NIP, KDESELON, TJESELON, TGLSKEP, NOMORSKEP, KETERANGAN) VALUES "
             "('2011-01-01', ?nip, '99', 0, NULL, ' ', 'DATA AWAL'), ('2012-01-01', ?nip, '21', 3250000, '2011-12-20', 'SK/21', '')",
             {{"nip", kNip}});
        exec("INSERT INTO HISTORIS_FUNGSIONAL (TMTGAJI, NIP, KDFUNGSI, TJFUNGSI, NOMORSKEP) VALUES ('2011-01-01', ?nip, 'T0058', 300000, 'F/1')",
             {{"nip", kNip}});
        // The newest row stands in the middle and the oldest has rank 00, which lets the rank test
        // check both the sorting and the left-out row.
        exec("INSERT INTO HISTORIS_GAPOK (TMTGAJI, NIP, KDSTAPEG, KDPANGKAT, GAPOK, PRSNGAPOK, KETERANGAN) VALUES "
             "('2011-01-01', ?nip, 4, '3A', 2000000, 100, 'A'), ('2012-01-01', ?nip, 4, '3B', 2100000, 80, 'B'), "
             "('2010-01-01', ?nip, 3, '00', 0, 0, 'DATA AWAL')",
             {{"nip", kNip}});
        exec("INSERT INTO HISTORIS_PENDIDIKAN (NIP, JNSDIDIK, KDDIDIK, TMTAKHIR, PENERBIT) VALUES (?nip, 2, 1, '2010-01-01', 'LPK'), "
             "(?nip, 1, 7, '2004-09-01', 'UNIV'), (?nip, 1, 99, NULL, 'TIDAK ADA')",
             {{"nip", kNip}});
    }
    // Takes one checksum per table, written as name=value, so a failed comparison names the table
    // whose rows changed.
    QStringList checksums() {
        QStringList out;
        for (const char* t : {"MSTPEGAWAI", "KELUARGA", "FGAJI", "HISTORIS_GAPOK", "HISTORIS_ESELON", "HISTORIS_FUNGSIONAL",
                              "HISTORIS_FUNGSIKHUSUS", "HISTORIS_JIWA", "HISTORIS_PENDIDIKAN", "TBLOKASI"}) {
            const db::ResultSet rs = historyDb().conn().query(QStringLiteral("CHECKSUM TABLE %1").arg(QLatin1String(t)));
            out << QLatin1String(t) + QLatin1Char('=') + rs.text(0, "Checksum");
        }
        return out;
    }
};

}  // namespace

TEST_F(GuestViews, NothingOnTheGuestRoadWrites) {
    // Taken before the hook is set, and again after it is removed, so that the CHECKSUM statements
    // are not recorded among those that must begin with SELECT.
    const QStringList before = checksums();
    QStringList statements;
    state.conn().setStatementHook([&](const QString& sql) { statements << sql; });
    Layarguest guest(state);
    guest.nipBox()->setText(kNip);
    QStringList opened;
    // Emits the grid's signals directly, which reaches the connected slots without a visible
    // window or real mouse events. It then changes the text of the line edits, so a view that
    // saved on edit or on close would show up in the statements or checksums.
    auto clickAll = [](QDialog& d) {
        if (auto* g = d.findChild<QTableWidget*>()) {
            for (int r = 0; r < g->rowCount(); ++r) {
                emit g->cellClicked(r, 0);
                emit g->cellDoubleClicked(r, 0);
            }
        }
        // What is typed is never stored.
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText(e->text() + "X");
    };
    for (const char* name : {"displaypeg", "displaydatakeluarga", "display_historis_gapok", "display_historis_pendidikan"}) {
        // The script runs in place of the dialog's own event loop and returns its result. It
        // captures locals by reference and is therefore valid only within this test; name is
        // copied because the loop variable changes.
        dialogs.screens[QLatin1String(name)] = [&, name](QDialog& d) {
            opened << QLatin1String(name);
            clickAll(d);
            return 0;
        };
    }
    for (const char* name : {"display_historis_eselon", "display_historis_fungsional"}) {
        dialogs.screens[QLatin1String(name)] = [&, name](QDialog& d) {
            opened << QLatin1String(name);
            clickAll(d);
            // The cast is unchecked and holds only because these two names open the position view.
            auto& v = static_cast<DisplayHistorisPosisi&>(d);
            EXPECT_EQ(v.editControls().size(), 6);
            // Disabled, and connected to nothing even when enabled by force.
            for (QPushButton* b : v.editControls()) {
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
                // click() does nothing on a disabled button, so without enabling it first the next
                // line would prove nothing about connections.
                b->setEnabled(true);
                b->click();
            }
            return 0;
        };
    }
    QString simulatedNip;
    dialogs.screens["formsimulasigaji"] = [&](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>();
        (void)box;
        // Records the employee at the moment the simulation opens, since state.MNIP may be
        // different before and after.
        simulatedNip = state.MNIP;
        return 0;
    };
    for (const char* caption : {"Bio Data Pegawai", "Data Keluarga", "Riwayat Kepangkatan / Gaji Pokok", "Riwayat Jabatan Struktural",
                                "Riwayat Pendidikan", "Riwayat Jabatan Fungsional", "Komponen Gaji"})
        guest.item(QLatin1String(caption))->click();
    // The pay components view is not run through the dialog scripts; it stays open as a child of
    // the guest screen, so it has to be looked up there.
    auto* pay = guest.findChild<DisplayKomponenGaji*>();
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(pay->isModal());
    state.MNIP = "199999999999999999";  // the guest screen may have moved on
    pay->simulationLink()->click();
    // The view must hand over the employee it was opened for. It was built with kNip, so the
    // changed state.MNIP must not reach the simulation.
    EXPECT_EQ(simulatedNip, kNip);
    // The pay date is the first day of the current month: opened on 17 March, it is 1 March.
    EXPECT_EQ(state.MTGLGAJI, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    pay->close();
    // The hook refers to the local list, while the connection belongs to the shared database and
    // outlives this test.
    state.conn().setStatementHook({});

    // Four plain views and two position views; the pay components and the simulation do not add to
    // this list.
    EXPECT_EQ(opened.size(), 6);
    EXPECT_EQ(dialogs.texts("exec").count("formsimulasigaji"), 1);
    EXPECT_EQ(dialogs.count("message") + dialogs.count("pesanoke") + dialogs.count("pesangagal"), 0);
    // Without a recorded statement the loop below would pass without checking anything.
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& s : statements) EXPECT_TRUE(s.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_EQ(checksums(), before);
}

TEST_F(GuestViews, BioDataShowsTheStoredRowAndTheFullRegion) {
    state.MNIP = kNip;
    DisplayPeg v(state);
    EXPECT_EQ(v.box("NAMA")->text(), "SITI AMINAH");
    EXPECT_EQ(v.religionList()->currentText(), "KATHOLIK");
    EXPECT_TRUE(v.sexOption(2)->isChecked());
    EXPECT_EQ(v.box("TGLLHR")->text(), "01-01-1980");
    EXPECT_EQ(v.box("NMDATI4")->text(), "DARMAKRADENAN");
    EXPECT_EQ(v.box("NMDATI1")->text(), "JAWA TENGAH");
    EXPECT_EQ(v.area("ALAMAT")->toPlainText(), "JL. MERDEKA 1");

    // Village 009 does not exist in the seeded region 33/02/01, so the region lookup must fail as
    // a whole although province 33 is known. The stored code itself is still shown.
    exec("UPDATE MSTPEGAWAI SET AGAMA = 6, KDDATI4 = '009' WHERE NIP = ?nip", {{"nip", kNip}});
    DisplayPeg other(state);
    EXPECT_EQ(other.religionList()->currentText(), "KHONG FUCU");
    EXPECT_EQ(other.box("KDDATI4")->text(), "009");
    EXPECT_TRUE(other.box("NMDATI1")->text().isEmpty());  // three codes of four are no match

    // A NIP without a row and an empty NIP must both give a blank view, with no religion or sex
    // selected and no message.
    for (const QString& unknown : {QString("000000000000000000"), QString()}) {
        state.MNIP = unknown;
        DisplayPeg none(state);
        EXPECT_TRUE(none.box("NIP")->text().isEmpty());
        EXPECT_TRUE(none.box("NAMA")->text().isEmpty());
        EXPECT_EQ(none.religionList()->currentIndex(), -1);
        EXPECT_FALSE(none.sexOption(1)->isChecked() || none.sexOption(2)->isChecked());
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(GuestViews, FamilyListsMembersInCodeOrderAndReplacesEveryBox) {
    state.MNIP = kNip;
    DisplayDataKeluarga v(state);
    QStringList codes;
    for (int r = 0; r < v.memberList()->rowCount(); ++r) codes << cell(v.memberList(), r, 0);
    // The codes sort as text, which puts 1A after 11 and before 20.
    EXPECT_EQ(codes, (QStringList{"00", "10", "11", "1A", "20", "21"}));
    // No member has been picked yet, so option 1 is the starting state and not a stored value: the
    // first row, 00, has KDTUNJANG 2.
    EXPECT_TRUE(v.statusOption(1)->isChecked());
    EXPECT_FALSE(v.statusOption(1)->isEnabled());
    v.pickMember(1);
    EXPECT_EQ(v.box("NMKEL")->text(), "SUAMI");
    EXPECT_EQ(v.box("TGLCERAI")->text(), "01-05-2010");
    EXPECT_EQ(v.sexList()->currentText(), "Laki-laki");
    // Row 2 is member 11, who has no divorce date. The box must be emptied, or the date 01-05-2010
    // of member 10 would appear to belong to the child.
    v.pickMember(2);
    EXPECT_EQ(v.box("NMKEL")->text(), "ANAK A");
    EXPECT_TRUE(v.box("TGLCERAI")->text().isEmpty());
    EXPECT_TRUE(v.statusOption(3)->isChecked());

    state.MNIP = "000000000000000000";
    DisplayDataKeluarga none(state);
    EXPECT_EQ(none.memberList()->rowCount(), 0);
    EXPECT_TRUE(none.box("NMKEL")->text().isEmpty());
}

TEST_F(GuestViews, HistoryViewsListWhatTheirEditorsList) {
    state.MNIP = kNip;
    DisplayHistorisPosisi eselon(state, Dated::Eselon);
    EXPECT_EQ(eselon.namaBox()->text(), "SITI AMINAH");
    ASSERT_EQ(eselon.grid()->rowCount(), 1);  // the row of an unknown code is left out, eselon 21 listed once
    emit eselon.grid()->cellClicked(0, 0);
    // The name comes from the tariff row of 2011, not from the one of 2008 with the same code.
    EXPECT_EQ(eselon.positionName(), "ESELON II.a");
    EXPECT_EQ(eselon.box("TJESELON")->text(), "3.250.000");
    EXPECT_EQ(eselon.box("NOMORSKEP")->text(), "SK/21");

    DisplayHistorisPosisi functional(state, Dated::Fungsional);
    ASSERT_EQ(functional.grid()->rowCount(), 1);
    emit functional.grid()->cellClicked(0, 0);
    EXPECT_EQ(functional.positionName(), "PENYULUH");

    DisplayHistorisGapok rank(state);
    // Before a click the box shows 100, although the first grid row holds 80; the grid's rows fill
    // the boxes only when clicked.
    EXPECT_EQ(rank.box("PRSNGAPOK")->text(), "100");
    ASSERT_EQ(rank.grid()->rowCount(), 2);  // rank "00" is not in the rank table
    // The newest month comes first, so row 0 is January 2012 and row 1 January 2011.
    EXPECT_EQ(cell(rank.grid(), 0, 0), "01-01-2012");
    emit rank.grid()->cellClicked(0, 0);
    EXPECT_EQ(rank.box("PRSNGAPOK")->text(), "80");
    emit rank.grid()->cellClicked(1, 0);
    EXPECT_EQ(rank.box("KETERANGAN")->text(), "A");
    EXPECT_EQ(rank.box("PRSNGAPOK")->text(), "100");

    DisplayHistorisPendidikan education(state);
    // The formal entry with level 99 is left out, which leaves the course of 2010 above the degree
    // of 2004.
    ASSERT_EQ(education.grid()->rowCount(), 2);
    EXPECT_EQ(cell(education.grid(), 0, 0), "KURSUS");
    emit education.grid()->cellClicked(0, 0);
    EXPECT_EQ(education.box("NMDIDIK")->text(), "KURSUS");
    EXPECT_EQ(education.kindList()->currentText(), "NON FORMAL");
    EXPECT_FALSE(education.kindList()->isEnabled());

    state.MNIP = "000000000000000000";
    DisplayHistorisGapok none(state);
    EXPECT_EQ(none.grid()->rowCount(), 0);
    EXPECT_TRUE(none.namaBox()->text().isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(GuestViews, PayComponentsShowCodesWithTheirLatestNames) {
    // Sets the date to NULL explicitly, so the check on the TMTSTOP box below tests how a missing
    // date is shown.
    exec("UPDATE MSTPEGAWAI SET TMTSTOP = NULL, TMTKGBYAD = NULL WHERE NIP = ?nip", {{"nip", kNip}});
    state.MNIP = kNip;
    DisplayKomponenGaji v(state);
    EXPECT_EQ(v.box("KDESELON")->text(), "21");
    EXPECT_EQ(v.box("URAIAN")->text(), "ESELON II.a");
    EXPECT_EQ(v.box("TJESELON")->text(), "3.250.000");
    EXPECT_EQ(v.box("NMJABATANKHUSUS")->text(), "KHUSUS 58");
    EXPECT_TRUE(v.box("TMTSTOP")->text().isEmpty());
    EXPECT_EQ(v.list("KDSTAWIN")->currentText(), "Kawin");
    EXPECT_EQ(v.list("KDPANGKAT")->currentText(), "3A");
    EXPECT_TRUE(v.riceOption(2)->isChecked());
    EXPECT_EQ(v.box("TMTBERLAKU")->text(), "01-01-2012");

    // An unknown code must stay visible with an empty name, so that the stored value is not
    // hidden. Five children must likewise be shown as they are stored.
    exec("UPDATE MSTPEGAWAI SET KDESELON = '77', JANAK = 5 WHERE NIP = ?nip", {{"nip", kNip}});
    DisplayKomponenGaji missing(state);
    EXPECT_EQ(missing.box("KDESELON")->text(), "77");
    EXPECT_TRUE(missing.box("URAIAN")->text().isEmpty());
    EXPECT_EQ(missing.list("JANAK")->currentText(), "5");

    state.MNIP = "000000000000000000";
    DisplayKomponenGaji none(state);
    EXPECT_TRUE(none.box("NIP")->text().isEmpty());
    // With no employee the spouse list falls back to 0, whereas the marital status has no
    // selection at all.
    EXPECT_EQ(none.list("JISTRI")->currentText(), "0");
    EXPECT_EQ(none.list("KDSTAWIN")->currentIndex(), -1);
    EXPECT_FALSE(none.riceOption(1)->isChecked() || none.riceOption(2)->isChecked());
}
