#pragma once
// A rounded highlight for the text box or edit box that has the focus: while
// focused, the box loses its border and takes the fill colour, and a filled
// rounded rectangle drawn behind it shows 5 pixels at each side, 3 above and
// 1 below, so that it looks like a pill.
//
// A form carries one CurvatureTextBox; start() ties every line edit and text
// edit of the form, of its containers and of the pages of its tab widgets
// (grids and their editors are left alone; so are combo boxes, spin boxes,
// buttons and the like). Each container has one shape, shared by the boxes
// directly inside it. Boxes added after start() are not tied.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vendaro::ui {

// The highlight shape of one container, object name "CurVatureShape".
class CurvatureShape : public QWidget {
    Q_OBJECT
public:
    CurvatureShape(QWidget* container, int curvature, QColor fill, QColor border);
    int curvature() const { return curvature_; }
    QColor fillColor() const { return fill_; }
    QColor borderColor() const { return border_; }
    // Background colour of the box the shape currently surrounds.
    QColor SaveColor;
    // The box it surrounds, and that box's own size limits while it is held
    // at its height (so that losing the border does not move the layout).
    QPointer<QWidget> box;
    QSize savedMinimum, savedMaximum;
    // Places the shape around its box.
    void follow();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int curvature_;
    QColor fill_, border_;
};

class CurvatureTextBox : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultCurvature = 18;
    static QColor defaultFill() { return QColor(47, 187, 255); }
    static QColor defaultBorder() { return QColor(0, 255, 255); }

    explicit CurvatureTextBox(QObject* parent = nullptr);

    // Roundness of the corners (percent of the shape's half height and width).
    int curvature = kDefaultCurvature;
    // Fill and outline of the highlight; an invalid colour means the default.
    QColor fillcolor;
    QColor bordercolor;
    QColor savecolor;     // kept for forms that set it; the shapes keep their own
    bool addgrid = false;  // kept for forms that set it; grids are never tied

    // Start-up: a shape for the form when it has none, then bindobjects on it.
    void start(QWidget* form);
    // Adds a hidden shape to the container, behind its other widgets.
    CurvatureShape* createshape(QWidget* container);
    // Ties the boxes of the container and of everything inside it.
    void bindobjects(QWidget* container);
    // Focus gained and lost by a tied box.
    void showcurvature(QWidget* box);
    void hidecurvature(QWidget* box);

    // The container's shape, or nullptr.
    static CurvatureShape* shapeOf(QWidget* container);
    // Line edits and text edits are boxes.
    static bool isBox(const QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Puts a CurvatureTextBox on a form (owned by it) and starts it.
CurvatureTextBox* addCurvature(QWidget* form);

}  // namespace vendaro::ui
