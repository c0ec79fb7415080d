/*
 * Builds the widgets that the access screens share and gives them one look and behaviour.
 * ClickLabel turns a mouse release into a clicked() signal, which the back link joins to the
 * dialog's reject(). The make functions return objects owned by the parent passed in, and many
 * carry an object name by which they can be found. Grids start empty, and the cell functions then
 * fill them with items that cannot be changed by the user.
 */
#include "access/widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include "access/accesscodes.h"
#include "access/login.h"

namespace vendaro {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    // The click counts on release and only inside the label, so pressing and then dragging off
    // cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled()) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::enterEvent(QEnterEvent* e) {
    // The enabled state is read only as the pointer enters; a change while it hovers shows at the
    // next entry.
    if (isEnabled()) {
        setStyleSheet(QStringLiteral("color: red; text-decoration: underline; background: #fff3c4;"));
    } else {
        setStyleSheet(QStringLiteral("color: grey;"));
    }
    QLabel::enterEvent(e);
}

void ClickLabel::leaveEvent(QEvent* e) {
    // Clears the label's whole style sheet, including one set on it from elsewhere.
    setStyleSheet(QString());
    QLabel::leaveEvent(e);
}

DayTimeLabel::DayTimeLabel(QWidget* parent, std::function<QDateTime()> clock)
    : QLabel(QStringLiteral(".."), parent), clock_(std::move(clock)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("jam"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &DayTimeLabel::refresh);
    timer_->start();
}

// Without a clock of its own, the label shows the workstation's time.
void DayTimeLabel::refresh() { setText(dayTimeLabel(clock_ ? clock_() : QDateTime::currentDateTime())); }

QLabel* makeHeading(const QString& text, QWidget* parent, int extraPoints) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + extraPoints);
    f.setBold(true);
    l->setFont(f);
    return l;
}

void makeFullScreen(QDialog* d) {
    // Replaces all window flags and, in Qt, hides a visible window, so call this before the dialog
    // is shown.
    d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d->setModal(true);
    d->setWindowState(Qt::WindowMaximized);
}

QWidget* makeBackLink(QDialog* d) {
    auto* box = new QWidget(d);
    auto* lay = new QHBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* arrow = new ClickLabel(QString(), box);
    arrow->setObjectName(QStringLiteral("panahkembali"));
    arrow->setPixmap(d->style()->standardIcon(QStyle::SP_ArrowBack).pixmap(32, 32));
    auto* text = new ClickLabel(QStringLiteral("Kembali"), box);
    text->setObjectName(QStringLiteral("kembali"));
    // reject() is virtual, so a dialog that overrides it also handles these clicks.
    QObject::connect(arrow, &ClickLabel::clicked, d, &QDialog::reject);
    QObject::connect(text, &ClickLabel::clicked, d, &QDialog::reject);
    lay->addWidget(arrow);
    lay->addWidget(text);
    lay->addStretch();
    return box;
}

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Qt makes buttons inside a dialog auto-default, which would let Enter press them.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeBox(const QString& name, QWidget* parent, bool masked) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (masked) e->setEchoMode(QLineEdit::Password);
    return e;
}

QTableWidget* makeGrid(const QStringList& headers, QWidget* parent) {
    // There are no rows yet; callers add them before setting cells.
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // Each column as wide as its content: names are not cut and a tick
    // column does not take the width the names need.
    g->horizontalHeader()->setStretchLastSection(false);
    // This mode also keeps the user from dragging the column widths.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
}

void setTickCell(QTableWidget* grid, int row, int col, bool ticked) {
    auto* item = new QTableWidgetItem;
    // Without ItemIsUserCheckable the tick is drawn but a click cannot change it; the grid's
    // NoEditTriggers alone would not prevent that.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    grid->setItem(row, col, item);
}

void setTextCell(QTableWidget* grid, int row, int col, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, col, item);
}

void applyEditingRight(AppState& state, std::initializer_list<QWidget*> buttons) {
    for (QWidget* b : buttons) b->setEnabled(false);
    if (!mayEdit(state)) return;
    for (QWidget* b : buttons) b->setEnabled(true);
}

}  // namespace vendaro
