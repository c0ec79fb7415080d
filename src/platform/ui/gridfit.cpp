/*
 * Sizes table columns to their headers and longest values, and grows windows and edit boxes until
 * the content fits. fitWindow passes the views of a window to fitGrid, which attaches one
 * GridFitter per view and fits it at once; the fitter repeats the fit when the model changes or
 * the view is shown. Tables and lists both end in growWindowFor, which compares the room needed
 * with what cellArea finds and enlarges the window up to the screen's limits. The functions for
 * single edit boxes work separately, by raising the box's minimum width.
 */
#include "platform/ui/gridfit.h"

#include "platform/common/idnumber.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vendaro::ui {

namespace {

// Dynamic property set on a view once it has its GridFitter; fitGrid tests it so that a view never
// gets a second one.
constexpr char kFitted[] = "vendaroGridFit";
// Rows read in full for the longest value of a column; beyond them every
// tenth row, so a very long list costs little.
constexpr int kFullRows = 5000;
// A column never grows past this, so one long remark does not hide the rest.
constexpr int kMaxColumn = 520;

QRect screenArea(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

int textWidth(const QFontMetrics& fm, const QString& text) {
    int width = 0;
    // horizontalAdvance measures a string as one line, so multi-line values are split and the
    // widest line counts.
    for (const QString& line : text.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(line));
    return width;
}

// The width and height the grid's cells have, worked out from the grid's own
// geometry (a window not yet shown has not laid out its viewport).
QSize cellArea(QAbstractItemView* view, int rows, int rowHeight) {
    const QRect inner = view->contentsRect();
    int w = inner.width(), h = inner.height();
    if (auto* grid = qobject_cast<QTableView*>(view)) {
        const QHeaderView* vh = grid->verticalHeader();
        const QHeaderView* hh = grid->horizontalHeader();
        // isHidden tells whether the header was switched off; isVisible would also be false for
        // every header of a window not yet shown.
        w -= vh->isHidden() ? 0 : vh->sizeHint().width();
        h -= hh->isHidden() ? 0 : hh->sizeHint().height();
    }
    QAbstractItemView* grid = view;
    // The vertical scroll bar takes width only when the rows do not fit: 30 rows of 24 pixels need
    // 720, so with 400 available its width is deducted.
    if (rows * rowHeight > h && grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        w -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return {w, h};
}

// Grows the window so that the grid's cells get the needed room, within the screen.
void growWindowFor(QAbstractItemView* grid, int rows, int rowHeight, int neededWidth, int neededHeight) {
    QWidget* top = grid->window();
    if (!top || top == grid) return;
    // A window never shown and never given a size still has Qt's default size; adjustSize gives it
    // the size its layout asks for, a sensible base to grow from.
    if (!top->isVisible() && !top->testAttribute(Qt::WA_Resized)) top->adjustSize();
    // Pending layout changes must be applied first, because cellArea reads the grid's current
    // geometry.
    if (QLayout* l = top->layout()) l->activate();
    const QRect area = screenArea(top);
    const QSize have = cellArea(grid, rows, rowHeight);
    int w = top->width(), h = top->height();
    // The window grows by the shortfall alone: cells 300 wide that need 420 turn a window of 500
    // into 620, or into the screen's width if that is less.
    if (neededWidth > have.width()) w = std::min(area.width(), w + neededWidth - have.width());
    if (neededHeight > have.height()) h = std::min(area.height(), h + neededHeight - have.height());
    if (w <= top->width() && h <= top->height()) return;
    top->resize(std::max(w, top->width()), std::max(h, top->height()));
    if (top->isVisible()) {
        // Keep the grown window on the screen.
        QRect g = top->frameGeometry();
        // Right and bottom come first, left and top last, so a frame larger than the screen keeps
        // its top left corner in view. On a screen ending at 1919, a frame from 1500 to 2099 moves
        // to start at 1320.
        if (g.right() > area.right()) g.moveRight(area.right());
        if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
        if (g.left() < area.left()) g.moveLeft(area.left());
        if (g.top() < area.top()) g.moveTop(area.top());
        top->move(g.topLeft());
    }
    if (QLayout* l = top->layout()) l->activate();
}

void fitListNow(QListView* list) {
    QAbstractItemModel* m = list->model();
    if (!m) return;
    const QFontMetrics fm(list->font());
    const int rows = m->rowCount();
    int longest = 0;
    QString text;
    // Rows 0 to 5000 are read one by one, then 5010, 5020 and so on: 6000 rows cost 5100 reads.
    for (int r = 0; r < rows; r += (r < kFullRows ? 1 : 10)) {
        const QString t = m->data(m->index(r, 0), Qt::DisplayRole).toString();
        if (t.size() > longest) {
            longest = t.size();
            text = t;
        }
    }
    if (text.isEmpty()) return;
    // sizeHintForRow gives -1 when there is no such row; the font height then serves as the lower
    // bound.
    const int rowH = std::max(fm.height(), list->sizeHintForRow(0));
    // Room is asked for at least 6 and at most 12 rows: 3 rows get the height of 6, and 50 rows
    // that of 12.
    growWindowFor(list, rows, rowH, textWidth(fm, text) + 16, std::clamp(rows, 6, 12) * rowH);
}

void fitViewNow(QAbstractItemView* view) {
    if (auto* g = qobject_cast<QTableView*>(view)) fitColumnsNow(g);
    else if (auto* l = qobject_cast<QListView*>(view)) fitListNow(l);
}

// Keeps one view fitted. It is a child of the view, which therefore deletes it, and it holds view
// and model through QPointer so that either may disappear first.
class GridFitter : public QObject {
public:
    explicit GridFitter(QAbstractItemView* grid) : QObject(grid), grid_(grid) {
        grid->installEventFilter(this);
        timer_.setSingleShot(true);
        // A single-shot timer of 0 ms merges a burst of model signals: a hundred inserted rows
        // restart it a hundred times, but the fit runs once, when control returns to the event
        // loop.
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { fit(); });
        watch(grid->model());
    }

    void watch(QAbstractItemModel* m) {
        // Without this test each fit would connect the same model again. Moving to another model
        // first drops the connections to the old one.
        if (m == model_) return;
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = m;
        if (!m) return;
        const auto later = [this] { timer_.start(); };
        connect(m, &QAbstractItemModel::modelReset, this, later);
        connect(m, &QAbstractItemModel::rowsInserted, this, later);
        connect(m, &QAbstractItemModel::rowsRemoved, this, later);
        connect(m, &QAbstractItemModel::columnsInserted, this, later);
        connect(m, &QAbstractItemModel::dataChanged, this, later);
        connect(m, &QAbstractItemModel::layoutChanged, this, later);
        connect(m, &QAbstractItemModel::headerDataChanged, this, later);
    }

    void fit() {
        if (!grid_) return;
        // A view emits no signal when it is given another model, so the model is compared again at
        // each fit.
        watch(grid_->model());
        fitViewNow(grid_);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == grid_ && e->type() == QEvent::Show) fit();
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QAbstractItemView> grid_;
    QPointer<QAbstractItemModel> model_;
    QTimer timer_;
};

void widenBox(QLineEdit* box) {
    const QString text = box->text();
    if (text.isEmpty()) return;
    const QFontMetrics fm(box->font());
    // The 16 pixels leave room for frame and margins. Text of 240 pixels asks for 256, and the cap
    // is half the screen's width.
    const int needed = fm.horizontalAdvance(text) + 16;
    const int cap = screenArea(box).width() / 2;
    if (needed > box->width() && needed > box->minimumWidth()) box->setMinimumWidth(std::min(needed, cap));
}

}  // namespace

void fitColumnsNow(QTableView* grid) {
    QAbstractItemModel* m = grid->model();
    if (!m) return;
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(true);
    const int cols = m->columnCount();
    const int rows = m->rowCount();
    const QFontMetrics cellFm(grid->font());
    const QFontMetrics headFm(header->font());
    const int pad = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 14;
    int total = 0;
    int lastVisible = -1;
    for (int c = 0; c < cols; ++c) {
        if (grid->isColumnHidden(c)) continue;
        lastVisible = c;
        // The header text sets the starting width; cell values can only raise it, up to
        // kMaxColumn.
        int width = textWidth(headFm, m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + pad + 8;
        // The longest texts by characters, then measured.
        std::vector<std::pair<int, QString>> longest;
        for (int r = 0; r < rows; r += (r < kFullRows ? 1 : 10)) {
            const QString t = m->data(m->index(r, c), Qt::DisplayRole).toString();
            // Character count only approximates width in a proportional font, so the three longest
            // texts are kept, in descending order, and measured afterwards. With lengths 9, 7 and
            // 5 held, a text of 6 replaces the 5; one of 5 changes nothing.
            if (longest.size() < 3) {
                longest.emplace_back(t.size(), t);
                std::sort(longest.begin(), longest.end(), [](auto& a, auto& b) { return a.first > b.first; });
            } else if (t.size() > longest.back().first) {
                longest.back() = {int(t.size()), t};
                std::sort(longest.begin(), longest.end(), [](auto& a, auto& b) { return a.first > b.first; });
            }
        }
        for (const auto& [n, t] : longest) width = std::max(width, textWidth(cellFm, t) + pad);
        width = std::min(width, kMaxColumn);
        // Stretch and ResizeToContents sections take their size from the header and would not keep
        // the one set below. Fixed is left as it is.
        if (header->sectionResizeMode(c) != QHeaderView::Interactive && header->sectionResizeMode(c) != QHeaderView::Fixed)
            header->setSectionResizeMode(c, QHeaderView::Interactive);
        // A Fixed section is only ever widened; the others are set to the computed width, narrower
        // or wider.
        if (header->sectionResizeMode(c) != QHeaderView::Fixed || header->sectionSize(c) < width)
            header->resizeSection(c, std::max(width, header->minimumSectionSize()));
        // The last column is stretched, so its actual size says nothing about its need. Columns of
        // 120 and 200 and a last one needing 90 but stretched to 300 count as 410, not 620.
        total += std::max(width, c == cols - 1 ? 0 : header->sectionSize(c));
    }
    if (lastVisible < 0) return;
    const int rowH = grid->verticalHeader()->defaultSectionSize();
    const int neededHeight = std::clamp(rows, 6, 12) * rowH;
    growWindowFor(grid, rows, rowH, total, neededHeight);
}

void fitGrid(QAbstractItemView* grid) {
    if (!grid || grid->property(kFitted).toBool()) return;
    // Other views are ignored, including the table headers that fitWindow also finds, since
    // QHeaderView is itself a QAbstractItemView.
    if (!qobject_cast<QTableView*>(grid) && !qobject_cast<QListView*>(grid)) return;
    grid->setProperty(kFitted, true);
    new GridFitter(grid);
    fitViewNow(grid);
}

void fitWindow(QWidget* window) {
    if (!window) return;
    for (QAbstractItemView* g : window->findChildren<QAbstractItemView*>())
        if (g->window() == window) fitGrid(g);  // not the lists of drop-downs and completers
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) widenBox(box);
}

void showWhole(QLineEdit* box, const QString& longest) {
    if (!box) return;
    const QFontMetrics fm(box->font());
    // What QLineEdit adds around its text: 2 px each side, the text and
    // contents margins, then the style's frame; 2 px more for the cursor.
    const QMargins tm = box->textMargins(), cm = box->contentsMargins();
    // Text of 126 pixels in a box without margins gives 132 here; the style adds its frame below.
    // Unlike widenBox, no screen limit applies.
    const int inner = fm.horizontalAdvance(longest) + 2 * 2 + 2 + tm.left() + tm.right() + cm.left() + cm.right();
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const int needed = box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, fm.height()), box).width();
    if (needed > box->minimumWidth()) box->setMinimumWidth(needed);
}

void showDigits(QLineEdit* box, int count) {
    if (!box || count <= 0) return;
    const QFontMetrics fm(box->font());
    QChar widest = QLatin1Char('0');
    // Digits may differ in width in some fonts, so each is measured and the widest is repeated
    // count times.
    for (char c = '0'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(widest)) widest = QLatin1Char(c);
    showWhole(box, QString(count, widest));
}

void showCapitals(QLineEdit* box, int count) {
    if (!box || count <= 0) return;
    // The alphabet and a blank give the average; a whole number of them is
    // measured so the rounding of one letter's width does not add up.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    QString text;
    while (text.size() + letters.size() <= count) text += letters;
    // For a count of 40 the loop adds one full set of 27, and this adds the 13 letters A to M.
    text += letters.left(count - text.size());
    showWhole(box, text);
}

void amountBoxFor(QLineEdit* box, int digits) {
    if (!box || digits <= 0) return;
    // The largest amount as a clerk types it: points between the thousands and ",00".
    int64_t nines = 0;
    // Eighteen nines still fit into int64_t, nineteen would overflow, so a larger digits value is
    // treated as 18. Eight digits give 99999999.
    for (int i = 0; i < std::min(digits, 18); ++i) nines = nines * 10 + 9;
    const QString largest = idnum::rupiahText(nines) + QStringLiteral(",00");
    // The limit counts points and decimals too: "99.999.999,00" allows 13 characters. Qt cuts text
    // already in the box to the new limit.
    box->setMaxLength(static_cast<int>(largest.size()));
    showWhole(box, largest);
}

}  // namespace vendaro::ui
