#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/focushighlight.h"

using vendaro::ui::CurvatureShape;
using vendaro::ui::CurvatureTextBox;

namespace {

// A form with boxes on the form itself, in a group box, on a tab page, in a
// grid, and an editable combo box.
struct Form {
    QWidget form;
    QLineEdit* a;
    QLineEdit* b;
    QPlainTextEdit* memo;
    QGroupBox* group;
    QLineEdit* inGroup;
    QTabWidget* tabs;
    QWidget* page;
    QLineEdit* onPage;
    QTableWidget* grid;
    QLineEdit* inGrid;
    QComboBox* combo;

    Form() {
        auto* lay = new QVBoxLayout(&form);
        a = new QLineEdit(&form);
        b = new QLineEdit(&form);
        b->setFrame(false);
        memo = new QPlainTextEdit(&form);
        group = new QGroupBox("Grup", &form);
        auto* gl = new QVBoxLayout(group);
        inGroup = new QLineEdit(group);
        gl->addWidget(inGroup);
        tabs = new QTabWidget(&form);
        page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        onPage = new QLineEdit(page);
        pl->addWidget(onPage);
        tabs->addTab(page, "Satu");
        grid = new QTableWidget(2, 2, &form);
        inGrid = new QLineEdit;
        grid->setCellWidget(0, 0, inGrid);
        combo = new QComboBox(&form);
        combo->setEditable(true);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(group), static_cast<QWidget*>(tabs), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(combo)})
            lay->addWidget(w);
        form.resize(400, 600);
    }
    void show() {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }

}  // namespace

TEST(FocusHighlight, ThePillFollowsTheFocusAndGivesTheBoxBack) {
    Form f;
    CurvatureTextBox* c = vendaro::ui::addCurvature(&f.form);
    const QColor normal = base(f.a);
    f.show();
    focus(f.combo);  // start away from the boxes
    const QRect placeOfA = f.a->geometry();
    CurvatureShape* shape = CurvatureTextBox::shapeOf(&f.form);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->objectName(), "CurVatureShape");
    EXPECT_FALSE(shape->isVisible());
    EXPECT_EQ(base(f.a), normal);
    EXPECT_EQ(shape->curvature(), 18);
    // Left empty, the colours are light blue with a cyan outline.
    EXPECT_EQ(shape->fillColor(), QColor(47, 187, 255));
    EXPECT_EQ(shape->borderColor(), QColor(0, 255, 255));
    EXPECT_EQ(c->fillcolor, QColor());

    focus(f.a);
    EXPECT_EQ(f.a->geometry(), placeOfA);  // losing the border moves nothing
    ASSERT_TRUE(f.a->hasFocus());
    EXPECT_TRUE(shape->isVisible());
    EXPECT_EQ(shape->geometry(), f.a->geometry().adjusted(-5, -3, 5, 1));
    EXPECT_FALSE(f.a->hasFrame());
    EXPECT_EQ(base(f.a), QColor(47, 187, 255));
    EXPECT_EQ(shape->SaveColor, normal);

    // Tabbing on moves the pill; the first box gets its colour and border back.
    focus(f.b);
    EXPECT_TRUE(f.a->hasFrame());
    EXPECT_EQ(base(f.a), normal);
    EXPECT_TRUE(shape->isVisible());
    EXPECT_EQ(shape->geometry(), f.b->geometry().adjusted(-5, -3, 5, 1));

    // An edit box is tied as well; the box that had no border gets one.
    focus(f.memo);
    EXPECT_TRUE(f.b->hasFrame());
    EXPECT_EQ(f.memo->frameShape(), QFrame::NoFrame);
    // The box above it grew its border back, moving it down: the pill follows.
    EXPECT_EQ(shape->geometry(), f.memo->geometry().adjusted(-5, -3, 5, 1));
    focus(f.a);
    EXPECT_NE(f.memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(f.a->geometry(), placeOfA);

    // The pill follows its box when the form is laid out anew.
    f.form.resize(500, 700);
    QApplication::processEvents();
    EXPECT_NE(f.a->geometry(), placeOfA);
    EXPECT_EQ(shape->geometry(), f.a->geometry().adjusted(-5, -3, 5, 1));
}

TEST(FocusHighlight, ContainersAndPagesHaveShapesOfTheirOwnAndGridsNone) {
    Form f;
    vendaro::ui::addCurvature(&f.form);
    f.show();
    CurvatureShape* formShape = CurvatureTextBox::shapeOf(&f.form);
    CurvatureShape* groupShape = CurvatureTextBox::shapeOf(f.group);
    CurvatureShape* pageShape = CurvatureTextBox::shapeOf(f.page);
    ASSERT_NE(groupShape, nullptr);
    ASSERT_NE(pageShape, nullptr);
    EXPECT_EQ(CurvatureTextBox::shapeOf(f.grid), nullptr);
    EXPECT_EQ(CurvatureTextBox::shapeOf(f.grid->viewport()), nullptr);

    focus(f.onPage);
    EXPECT_TRUE(pageShape->isVisible());
    EXPECT_FALSE(formShape->isVisible());
    EXPECT_EQ(pageShape->geometry(), f.onPage->geometry().adjusted(-5, -3, 5, 1));
    focus(f.inGroup);
    EXPECT_FALSE(pageShape->isVisible());
    EXPECT_TRUE(groupShape->isVisible());

    // A box inside a grid and an editable combo box keep their looks.
    focus(f.inGrid);
    ASSERT_TRUE(f.inGrid->hasFocus());
    EXPECT_TRUE(f.inGrid->hasFrame());
    EXPECT_FALSE(groupShape->isVisible());
    focus(f.combo);
    EXPECT_NE(base(f.combo->lineEdit()), QColor(47, 187, 255));
    EXPECT_FALSE(formShape->isVisible());
}

TEST(FocusHighlight, ColoursAndRoundnessOfTheForm) {
    Form f;
    CurvatureTextBox c;
    c.fillcolor = QColor(255, 240, 200);
    c.bordercolor = QColor(200, 100, 0);
    c.curvature = 40;
    c.start(&f.form);
    f.show();
    CurvatureShape* shape = CurvatureTextBox::shapeOf(&f.form);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->curvature(), 40);
    EXPECT_EQ(shape->borderColor(), QColor(200, 100, 0));
    focus(f.a);
    EXPECT_EQ(base(f.a), QColor(255, 240, 200));
    // Starting again adds no second shape.
    c.start(&f.form);
    EXPECT_EQ(f.form.findChildren<CurvatureShape*>("CurVatureShape", Qt::FindDirectChildrenOnly).size(), 1);
}
