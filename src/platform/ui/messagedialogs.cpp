/*
 * Builds the program's own small windows: a toast that closes by itself, a message or yes/no box,
 * and a floating waiting notice. Toast and box share the picture and text helpers and end through
 * accept() or reject(), the box also recording its answer in msw_. The notice runs no event loop;
 * it places itself over the active window and listens to the whole application until a key press
 * or mouse movement hides it.
 */
#include "platform/ui/messagedialogs.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace vendaro::ui {

QString toastText(const QString& text) {
    // Only a null string becomes a blank; an empty but non-null one stays empty.
    if (text.isNull()) return QStringLiteral(" ");
    QString t = text;
    // The pair must be replaced before the single carriage return, or "a\r\nb" would end up with
    // two line breaks instead of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {
QLabel* pictureLabel(const QString& path, QWidget* parent) {
    auto* pic = new QLabel(parent);
    pic->setObjectName(QStringLiteral("picture"));
    pic->setFixedSize(72, 72);
    pic->setScaledContents(true);
    QPixmap px(path);
    // If the picture cannot be loaded, the label stays empty but keeps its 72 by 72 pixels, so the
    // layout is the same.
    if (!px.isNull()) pic->setPixmap(px);
    return pic;
}

QPlainTextEdit* makeTextArea(const QString& text, QWidget* parent) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QStringLiteral("text"));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFrameShape(QFrame::NoFrame);
    t->setPlainText(text);
    t->setMinimumWidth(320);
    t->setMaximumHeight(110);
    return t;
}
}  // namespace

ToastDialog::ToastDialog(const QString& objectName, const QString& picture, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(objectName);
    setModal(true);
    // Without a title bar the window needs an edge of its own.
    setStyleSheet(QStringLiteral("QDialog { border: 1px solid #7a7a7a; }"));
    auto* top = new QHBoxLayout;
    top->addWidget(pictureLabel(picture, this));
    text_ = makeTextArea(toastText(text), this);
    top->addWidget(text_, 1);
    ok_ = new QPushButton(QStringLiteral("Oke"), this);
    ok_->setObjectName(QStringLiteral("oke"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(ok_, 0, Qt::AlignHCenter);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    timer_->setInterval(kLifetimeMs);
    // Expiry ends the dialog exactly as the button does, so the result code does not tell which of
    // the two happened.
    connect(timer_, &QTimer::timeout, this, &QDialog::accept);
}

void ToastDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Started on showing rather than in the constructor, so time between creation and display does
    // not shorten the toast's life. Showing it again restarts the full interval.
    timer_->start();
}

MessageBoxDialog::MessageBoxDialog(Kind kind, const QString& picture, const QString& pesan, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(kind == Message ? QStringLiteral("vwmessage") : QStringLiteral("vwwarning"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog { border: 1px solid #7a7a7a; }"));
    heading_ = new QLabel(QStringLiteral("Perhatian !!"), this);
    heading_->setObjectName(QStringLiteral("heading"));
    QFont f = heading_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading_->setFont(f);
    text_ = makeTextArea(pesan, this);
    auto* right = new QVBoxLayout;
    right->addWidget(heading_);
    right->addWidget(text_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(pictureLabel(picture, this));
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (kind == Message) {
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        buttons->addWidget(ok);
    } else {
        auto* ya = new QPushButton(QStringLiteral("YA"), this);
        ya->setObjectName(QStringLiteral("ya"));
        auto* tidak = new QPushButton(QStringLiteral("TIDAK"), this);
        tidak->setObjectName(QStringLiteral("tidak"));
        // The answer is stored before accept(), which ends the dialog, so it is ready when the
        // caller continues. Closing with Esc goes to reject() without passing through either
        // handler and leaves msw_ unchanged.
        connect(ya, &QPushButton::clicked, this, [this] { msw_ = 1; accept(); });
        connect(tidak, &QPushButton::clicked, this, [this] { msw_ = 0; reject(); });
        buttons->addWidget(ya);
        buttons->addWidget(tidak);
    }
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(buttons);
}

// Finds a button by its exact caption, such as "YA"; nullptr when this kind of box has no such
// button.
QPushButton* MessageBoxDialog::button(const QString& caption) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

WaitNotice::WaitNotice(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("tunggu"));
    setMargin(6);
    setStyleSheet(QStringLiteral("background:#ffffe0; border:1px solid #808080;"));
}

void WaitNotice::showText(const QString& text) {
    setText(text);
    // The notice must have its final size before the centring below uses width() and height().
    adjustSize();
    // Row 25 of the main window, centred: use the screen's geometry.
    QRect area;
    if (QWidget* w = QApplication::activeWindow()) area = w->geometry();
    else if (auto* s = QApplication::primaryScreen()) area = s->availableGeometry();
    // With a line height of 16 the notice sits 400 pixels below the top of the area. In an area
    // only 300 high, a notice of 30 is held at 270 so that it stays inside.
    const int row = fontMetrics().height() * 25;
    move(area.x() + (area.width() - width()) / 2, area.y() + qMin(row, qMax(0, area.height() - height())));
    show();
    raise();
    // Installed on the application, the filter sees events for any of its widgets. Repeated calls
    // do not stack up, because Qt keeps a given filter only once per object.
    qApp->installEventFilter(this);
}

bool WaitNotice::eventFilter(QObject* o, QEvent* e) {
    if (isVisible() && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseMove)) {
        hide();
        qApp->removeEventFilter(this);
    }
    // The event that hides the notice is still passed on, so the key press or movement reaches its
    // target.
    return QLabel::eventFilter(o, e);
}

}  // namespace vendaro::ui
