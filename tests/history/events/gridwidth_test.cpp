// Lists and pickers show what a clerk picks by: opened through the dialog
// service at the size they open with, on a 1600 x 1000 screen, the column of
// an 18-digit NIP and of a 40-character name shows its value whole.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/screens.h"
#include "eventsfixture.h"
#include "history/events/automut.h"
#include "history/events/bup.h"
#include "history/events/cetakautomut.h"
#include "history/events/formdisplaydata.h"
#include "history/events/listpegawaipersatker.h"
#include "history/events/ultah.h"
#include "reference/pickers/pickerbase.h"
#include "reference/pickers/pickerdialog.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

namespace {

// The first eight digits agree with the birth date given to the employee below, 1956-05-15.
const QString kNip = QStringLiteral("195605152012061001");
const QString kName = QStringLiteral("RADEN AYU SITI NURHALIZA KARTAWIJAYA SH.");  // 40 characters
const QDate kToday(2026, 12, 27);

// Where a text shows in a grid column: whole inside the column, and the
// column inside the grid's visible area when the grid stands at its left.
QString wholeInGrid(QTableView* grid, const QString& header, const QString& text) {
    // An empty result means the text fits; otherwise the result says what is wrong, ready for the
    // failure message.
    const QAbstractItemModel* m = grid->model();
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == header) col = c;
    if (col < 0) return "no column " + header;
    int row = -1;
    // Cell text is trimmed before comparing, so values padded with blanks still match. The row
    // serves only to prove that the value is in the grid; the width is a matter of the column.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, col)).toString().trimmed() == text) row = r;
    if (row < 0) return "no row with " + text;
    // Measured in the grid's own font, with 6 px on top as room around the text in the cell.
    const int needed = QFontMetrics(grid->font()).horizontalAdvance(text) + 6;
    if (grid->columnWidth(col) < needed)
        return QString("column %1 px wide, the text needs %2").arg(grid->columnWidth(col)).arg(needed);
    const int right = grid->horizontalHeader()->sectionPosition(col) + grid->columnWidth(col);
    // What must be visible is the text, not the whole column. A column starting at 500 px, 300
    // wide, with a text needing 150 is checked at 650, so a wide last column may run past the
    // edge. The message still reports the full column end, 800.
    const int headerRight = grid->horizontalHeader()->sectionPosition(col) + std::min(grid->columnWidth(col), needed);
    if (headerRight > grid->viewport()->width())
        return QString("column ends at %1 px, the grid shows %2").arg(right).arg(grid->viewport()->width());
    return {};
}

// The first line containing the text decides, and that whole line has to fit, not just the part
// searched for.
QString wholeInList(QListWidget* list, const QString& text) {
    for (int r = 0; r < list->count(); ++r) {
        const QString line = list->item(r)->text();
        if (!line.contains(text)) continue;
        const int needed = QFontMetrics(list->font()).horizontalAdvance(line);
        if (needed > list->viewport()->width())
            return QString("line needs %1 px, the list shows %2").arg(needed).arg(list->viewport()->width());
        return {};
    }
    return "no line with " + text;
}

// One value to look for on a screen. Cases are written as brace lists, so the order of the fields
// matters.
struct Case {
    const char* screen;
    const char* grid;    // objectName of the grid or list
    const char* header;  // column header; empty for a list
    QString text;
};

class GridWidthTest : public EventsDbTest {};

// Runs `dialog` through the dialog service and checks the cases of its screen
// while it is shown at the size it opened with.
void checkShown(SalaryState& s, QDialog& dialog, const std::vector<Case>& cases) {
    // Problems are collected and reported together at the end, so one run shows every column that
    // is too narrow.
    QStringList problems;
    // The dialog service finds this script by the object name of the dialog. It holds problems and
    // cases by reference and is therefore meant for the exec() call below only.
    s.dialogs.screens[dialog.objectName()] = [&](QDialog& d) {
        d.show();
        // Layout and column widths are settled only after the show events have been handled;
        // measuring earlier would give sizes nobody sees.
        QApplication::processEvents();
        for (const Case& c : cases) {
            QString problem;
            // A case without a header is looked up as a list first. Table widgets are found
            // through their base class QTableView, so one lookup serves both kinds of grid.
            if (auto* list = d.findChild<QListWidget*>(c.grid); list && !*c.header)
                problem = wholeInList(list, c.text);
            else if (auto* grid = d.findChild<QTableView*>(c.grid))
                problem = wholeInGrid(grid, c.header, c.text);
            else
                problem = "no grid";
            // The three texts are filled in by a single arg() call, so a percent sign inside one
            // of them is not taken for a placeholder.
            if (!problem.isEmpty()) problems << QString("%1 / %2: %3").arg(c.screen, c.header, problem);
        }
        d.hide();
        return int(QDialog::Rejected);
    };
    s.dialogs.exec(dialog);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

}  // namespace

// The widths checked in the other test mean something only on a screen of this size. This test
// fails by itself when the platform offers another one.
TEST_F(GridWidthTest, ScreenIs1600x1000) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(area.width(), 1600);
    EXPECT_EQ(area.height(), 1000);
}

TEST_F(GridWidthTest, ListsShowANipAndANameWhole) {
    // This one employee suits all the screens: born 1956-05-15 with BUP 56, the pension date is
    // 2012-06-01, which puts them in the proposals of June 2012 and in the retirement list of May
    // 2012.
    addEmployee(conn(), kNip, {{"NAMA", kName}, {"TGLLHR", QDate(1956, 5, 15)}, {"BUP", 56}});
    addLine(conn(), QDate(2012, 5, 1), 1, kNip, "001", kUnitA, "3A", 2000000);
    SalaryState s(db());
    ScreenRegistry registry;
    // Stands in for the unit picker: it leaves the chosen unit in the state, as a selection by the
    // clerk would.
    registry.add("tvwsatker", [](AppState& st, QWidget*) {
        st.MKDSATKER = kUnitA;
        st.MNMSATKER = "SMP NEGERI 1";
    });
    // The state keeps just the address, so the registry must live as long as screens are opened
    // through it.
    s.state.screens = &registry;

    automut proposals(s.state, nullptr, kToday);
    proposals.setMonth(6, 2012);
    // The proposals have to be stored first, because browse() lists what is in AUTOMUT for the
    // month.
    proposals.proses();
    cetakautomut review(s.state, nullptr, kToday);
    review.setMonth(6, 2012);
    review.browse();
    checkShown(s, review,
               {{"cetakautomut", "grid", "Nip Pegawai", kNip},
                {"cetakautomut", "grid", "Nama Pegawai", kName},
                {"cetakautomut", "grid", "Hapus", ""}});

    bup retiring(s.state, nullptr, QDate(2012, 5, 1));
    // Indexes count from 0, so 4 is May, the month before the pension date.
    retiring.findChild<QComboBox*>("bulan")->setCurrentIndex(4);
    retiring.findChild<QComboBox*>("tahun")->setCurrentText("2012");
    retiring.proses();
    checkShown(s, retiring, {{"bup", "grid", "Nip", kNip}, {"bup", "grid", "N a m a", kName}});

    listpegawaipersatker unit(s.state);
    unit.pickSatker();
    checkShown(s, unit, {{"listpegawaipersatker", "grid", "N i p", kNip},
                         {"listpegawaipersatker", "grid", "Nama Pegawai", kName}});

    // The history screen is not passed an employee; the NIP goes through the state and is set
    // before the screen is built.
    s.state.MNIP = kNip;
    formdisplaydata history(s.state);
    checkShown(s, history, {{"formdisplaydata", "grid", "NIP", kNip}});

    // On this day the employee turns 70, 2026 less 1956, which is the age looked for in the list.
    ultah birthdays(s.state, nullptr, QDate(2026, 5, 15));
    checkShown(s, birthdays, {{"ultah", "daftar", "", kName}, {"ultah", "daftar", "", "(70 thn)"}});

    // The employee search picker, after a search by name.
    reference::pickers::PickerLogic logic(s.state, *reference::pickers::pickerConfig("formsearchnama"));
    reference::pickers::PickerDialog picker(logic);
    // The word stands in the middle of the name, so the search has to match inside it and not just
    // at its start.
    picker.findChild<QLineEdit*>("cari")->setText("NURHALIZA");
    QTest::mouseClick(picker.findChild<QPushButton*>("tombolcari"), Qt::LeftButton);
    checkShown(s, picker, {{"formsearchnama", "grid", "NIP", kNip}, {"formsearchnama", "grid", "N A M A", kName}});
}
