/*
 * Shows the start screen and does the start work behind it: the state's cpublic hook, the schema
 * migration, then a countdown that closes the dialog. Showing the dialog queues prepare, which
 * does its work once from the event loop and reports through setStatus and transientNotice. One
 * timer accepts the dialog, the other clears the wait notice. A migration that stops the start
 * sets state.con to 0, which is how the caller learns that no login may follow.
 */
#include "core/splashscreen.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/migrate/migrate.h"

namespace vendaro {

namespace {
QLabel* picture(const QString& file, QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // A missing image leaves an empty label, so the layout and the object names stay the same with
    // or without the file.
    if (QFileInfo::exists(file)) l->setPixmap(QPixmap(file));
    return l;
}
}  // namespace

SplashScreen::SplashScreen(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state) {
    setObjectName(QStringLiteral("splashscreen"));
    setWindowTitle(QStringLiteral("Vendaro"));
    setModal(true);

    const QString images = state.folders.images();
    const QString icons = state.folders.icons();
    const QString iconic = state.folders.installation + QStringLiteral("/iconic");

    // White on the dark blue for the screen's own lines only: a message box
    // shown over the splash keeps its own readable colours.
    setStyleSheet(QStringLiteral("#splashscreen { background-color: #10365c; } #splashscreen > QLabel { color: white; }"));
    auto* title = new QLabel(QStringLiteral("Vendaro"), this);
    title->setObjectName(QStringLiteral("judul"));
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 14);
    tf.setBold(true);
    title->setFont(tf);

    auto* progress = new QLabel(QStringLiteral("Proses ............"), this);
    progress->setObjectName(QStringLiteral("proses"));
    status_ = new QLabel(QStringLiteral("Initialize..."), this);
    status_->setObjectName(QStringLiteral("status"));
    // The first text is set on the label directly, not through setStatus, so it has to be recorded
    // here.
    statusTexts_ << status_->text();
    auto* credit1 = new QLabel(QStringLiteral("Sistem Informasi Gaji Pegawai Negeri Sipil Daerah"), this);
    credit1->setObjectName(QStringLiteral("kredit1"));
    auto* credit2 = new QLabel(QStringLiteral("Dikembangkan oleh tim Vendaro"), this);
    credit2->setObjectName(QStringLiteral("kredit2"));

    auto* background = picture(images + QStringLiteral("/splash.jpg"), this, "latar");
    auto* computer = picture(iconic + QStringLiteral("/computer.png"), this, "komputer");
    auto* publisher = picture(images + QStringLiteral("/publisher.png"), this, "penerbit");
    auto* spinner = picture(icons + QStringLiteral("/progress.gif"), this, "gambarproses");

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(background);
    text->addStretch();
    auto* line = new QHBoxLayout;
    line->addWidget(spinner);
    line->addWidget(progress);
    line->addStretch();
    text->addLayout(line);
    text->addWidget(status_);
    text->addSpacing(12);
    text->addWidget(credit1);
    text->addWidget(credit2);
    auto* main = new QHBoxLayout(this);
    main->addWidget(computer);
    main->addLayout(text, 1);
    main->addWidget(publisher);
    setMinimumSize(560, 300);

    closing_.setSingleShot(true);
    connect(&closing_, &QTimer::timeout, this, &QDialog::accept);
    notice_.setSingleShot(true);
    notice_.setInterval(1000);
    connect(&notice_, &QTimer::timeout, this, [this] {
        if (state_.dialogs) state_.dialogs->clearTunggu();
    });
}

SplashScreen::~SplashScreen() {
    // The notice timer dies with the dialog and its slot can no longer run, so a notice still
    // pending is cleared here; otherwise it would stay on the screen.
    if (notice_.isActive() && state_.dialogs) state_.dialogs->clearTunggu();
}

void SplashScreen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Let the screen paint before the work starts.
    if (!prepared_) QTimer::singleShot(0, this, &SplashScreen::prepare);
}

void SplashScreen::setStatus(const QString& text) {
    status_->setText(text);
    statusTexts_ << text;
    // prepare does not return to the event loop between its steps, so an ordinary update would
    // wait; repaint draws the new text at once.
    if (status_->isVisible()) status_->repaint();
}

// An empty notice that goes by itself within a second; nothing waits for it.
void SplashScreen::transientNotice() {
    if (!state_.dialogs) return;
    state_.dialogs->tunggu(QString());
    // Starting a running timer restarts it, so notices in quick succession are cleared together,
    // one second after the last.
    notice_.start();
}

void SplashScreen::prepare() {
    // showEvent can queue this more than once if the screen is shown again before the first run;
    // the flag lets only one through.
    if (prepared_) return;
    prepared_ = true;
    if (state_.cpublic) state_.cpublic(state_);
    // The countdown belongs after the work. closingTimer hands the timer out, so one that is
    // already running is stopped before it can accept the dialog too early.
    closing_.stop();
    setStatus(QStringLiteral("Establish Database Connection.."));
    transientNotice();
    // Both are needed: a positive con alone does not prove that a connection object exists for
    // state_.conn().
    if (state_.con > 0 && state_.db) {
        setStatus(QStringLiteral("Connection sucesfully.."));
        transientNotice();
        setStatus(QStringLiteral("Initialize Database Config.."));
        const migrate::StorageResult storage = migrateSchema(state_.conn());
        // A table that work would write without all-or-nothing stops the start.
        if (!storage.ok()) {
            if (state_.dialogs)
                state_.dialogs->message(this, storage.stop, QStringLiteral("Info"), ui::Icon::Error);
            state_.con = 0;  // no login follows
            done(QDialog::Rejected);
            return;
        }
        // Notices do not stop the start; they are shown in order and the countdown still follows.
        for (const QString& notice : storage.notices)
            if (state_.dialogs) state_.dialogs->message(this, notice, QStringLiteral("Info"), ui::Icon::Warning);
        setStatus(QStringLiteral("Initialize Completed.."));
        transientNotice();
    } else {
        setStatus(QStringLiteral("Failed Database Connection.."));
    }
    // Repeats the connection test for both branches above. Returning here keeps the countdown from
    // starting, so the dialog closes as rejected and not as accepted two seconds later.
    if (state_.con < 1 || !state_.db) {
        if (state_.dialogs)
            state_.dialogs->message(this, QStringLiteral("Database tidak terkoneksi program gagal..."), QStringLiteral("Info"),
                                    ui::Icon::Information);
        done(QDialog::Rejected);
        return;
    }
    closing_.start(2000);
}

void runSplashScreen(AppState& state, QWidget* parent) {
    SplashScreen splash(state, parent);
    // state.dialogs must be set here, although the class itself copes without it. The dialog's
    // result is dropped; callers look at state.con.
    state.dialogs->exec(splash);
}

}  // namespace vendaro
