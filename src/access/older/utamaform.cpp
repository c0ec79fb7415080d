/*
 * Runs the tile hub: the constructor drops an open connection and the user and switches all four
 * tiles off, then showLogin runs the Login dialog and, on success, reads the user's level and sets
 * the tiles by it. A click on an enabled tile picture goes through openTile to the screen
 * registry. A one-second timer keeps the clock line current on its own. Tile numbers index the
 * name, screen and picture tables as well as the two label arrays.
 */
#include "access/older/utamaform.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "access/older/linklabel.h"
#include "access/older/login.h"
#include "core/globalnames.h"
#include "core/screens.h"

namespace vendaro::access::older {

QString hubLevelText(int level) {
    switch (level) {
    case 1: return QStringLiteral("Administrator");
    case 2: return QStringLiteral("Operator");
    case 3: return QStringLiteral("Guest/Monitor");
    default: return QStringLiteral("Not Defined");
    }
}

QString hubClockText(const QDateTime& now) {
    return now.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" : ") +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

namespace {
// The three tables and the Tile enum share one order: Guest is 2 and picks "Guest", "layarguest"
// and the third picture. A new or moved entry has to change in all of them, and a new one also in
// the loops and array sizes of 4.
const char* const kTileNames[4] = {"Admin", "Operator", "Guest", "E I S"};
const char* const kTileScreens[4] = {"layaradmin", "layaroperator", "layarguest", "layareis"};
const QStyle::StandardPixmap kTilePictures[4] = {QStyle::SP_ComputerIcon, QStyle::SP_FileDialogDetailedView,
                                                 QStyle::SP_FileDialogInfoView, QStyle::SP_DesktopIcon};
}  // namespace

UtamaForm::UtamaForm(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("utamaform"));
    setWindowTitle(QStringLiteral("Vendaro"));
    setWindowFlags(Qt::Window);
    setModal(true);
    setWindowState(Qt::WindowMaximized);

    // Opening: the engine's amounts set to 0; no connection and no user yet.
    cpublic(state_.engine);
    if (state_.connected()) state_.disconnect();
    state_.con = 0;
    state_.muser.clear();
    state_.muserid.clear();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sistem Informasi Penggajian Pegawai Negeri Sipil"), this));
    layout->addWidget(new QLabel(QStringLiteral("Pemerintah Daerah Kabupaten/Kota"), this));
    region_ = new QLabel(QString(), this);
    region_->setObjectName(QStringLiteral("region"));
    layout->addWidget(region_);
    user_ = new QLabel(QStringLiteral("User Name : Not Login"), this);
    user_->setObjectName(QStringLiteral("userline"));
    layout->addWidget(user_);

    auto* grid = new QGridLayout;
    auto picture = [this](QStyle::StandardPixmap p, const QString& name) {
        auto* l = new LinkLabel(QString(), this);
        l->setObjectName(name);
        l->setPixmap(style()->standardIcon(p).pixmap(64, 64));
        return l;
    };
    auto caption = [this](const QString& text, const QString& name) {
        auto* l = new LinkLabel(text, this);
        l->setObjectName(name);
        l->setHoverColor(QStringLiteral("#a0ffff"));
        return l;
    };
    for (int t = 0; t < 4; ++t) {
        // Drops the five letters "layar": "layaradmin" gives "admin", and the widgets are named
        // "tileadmin" and "captionadmin".
        const QString base = QString::fromLatin1(kTileScreens[t]).mid(5);
        tiles_[t] = picture(kTilePictures[t], QStringLiteral("tile") + base);
        captions_[t] = caption(QString::fromLatin1(kTileNames[t]), QStringLiteral("caption") + base);
        tiles_[t]->setHoverPartner(captions_[t]);
        grid->addWidget(tiles_[t], 0, t, Qt::AlignCenter);
        grid->addWidget(captions_[t], 1, t, Qt::AlignCenter);
        // t is captured by value, so each picture keeps its own tile number after the loop has
        // moved on.
        connect(tiles_[t], &LinkLabel::clicked, this, [this, t] { openTile(static_cast<Tile>(t)); });
        // Comes after both labels of this index are stored, because setTile writes through
        // tiles_[t] and captions_[t].
        setTile(static_cast<Tile>(t), false);
    }
    layout->addLayout(grid);

    auto* actions = new QGridLayout;
    loginPicture_ = picture(QStyle::SP_DialogOkButton, QStringLiteral("piclogin"));
    loginCaption_ = caption(QStringLiteral("Login"), QStringLiteral("captionlogin"));
    keluarPicture_ = picture(QStyle::SP_DialogCloseButton, QStringLiteral("pickeluar"));
    keluarCaption_ = caption(QStringLiteral("Keluar"), QStringLiteral("captionkeluar"));
    loginPicture_->setHoverPartner(loginCaption_);
    keluarPicture_->setHoverPartner(keluarCaption_);
    actions->addWidget(loginPicture_, 0, 0, Qt::AlignCenter);
    actions->addWidget(loginCaption_, 1, 0, Qt::AlignCenter);
    actions->addWidget(keluarPicture_, 0, 1, Qt::AlignCenter);
    actions->addWidget(keluarCaption_, 1, 1, Qt::AlignCenter);
    layout->addLayout(actions);
    connect(loginPicture_, &LinkLabel::clicked, this, &UtamaForm::showLogin);
    connect(keluarPicture_, &LinkLabel::clicked, this, &QDialog::reject);
    connect(keluarCaption_, &LinkLabel::clicked, this, &QDialog::reject);
    // The enabled "E I S" caption closes the hub, as on the login screen.
    connect(captions_[Eis], &LinkLabel::clicked, this, &QDialog::reject);

    clock_ = new QLabel(QString(), this);
    clock_->setObjectName(QStringLiteral("clock"));
    layout->addWidget(clock_);
    layout->addStretch();
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &UtamaForm::tick);
    timer_->start();
    // The timer fires for the first time after one second; this call fills the line until then.
    tick();
}

void UtamaForm::tick() { clock_->setText(hubClockText(QDateTime::currentDateTime())); }

// Picture and caption switch together; openTile asks only the picture, so the two must not get out
// of step.
void UtamaForm::setTile(Tile t, bool on) {
    tiles_[t]->setEnabled(on);
    captions_[t]->setEnabled(on);
}

void UtamaForm::openTile(Tile t) {
    if (!tiles_[t]->isEnabled() || !state_.screens) return;
    state_.screens->open(QString::fromLatin1(kTileScreens[t]), state_, this, captions_[t]->text());
}

void UtamaForm::showLogin() {
    Login dlg(state_, this);
    dlg.setConnector(connector_);
    dlg.setMigrator(migrator_);
    if (state_.dialogs) state_.dialogs->exec(dlg);
    // Success is read from the KONEKSI global and not from the dialog's return value. A value
    // other than 1, an unset one included, leaves the user line, region and tiles untouched.
    if (state_.globals[gv::KONEKSI].toInt() != 1) return;

    // Copied before the query below, which looks the level up by muser.
    state_.muser = state_.muserid;
    region_->setText(properCase(state_.mnamapemda));
    const QVariant level = state_.conn().scalar(QStringLiteral("SELECT OTORISASI FROM TUSER_TBL WHERE USERNAME = ?u"),
                                                {{QStringLiteral("u"), state_.muser}});
    // An invalid or non-numeric value converts to 0, which hubLevelText shows as "Not Defined".
    const int otorisasi = level.toInt();
    user_->setText(QStringLiteral("User Name : ") + state_.muser + QStringLiteral(" / Level user :") +
                   hubLevelText(otorisasi));
    // Levels 1 to 3 each set all four tiles rather than only switching some on, because a second
    // login can follow in the same window: after level 1, a login with level 3 has to take Admin
    // and Operator away again and leave Guest and Eis on.
    switch (otorisasi) {
    case 1:
        for (int t = 0; t < 4; ++t) setTile(static_cast<Tile>(t), true);
        break;
    case 2:
        setTile(Admin, false);
        setTile(Operator, true);
        setTile(Guest, true);
        setTile(Eis, true);
        break;
    case 3:
        setTile(Admin, false);
        setTile(Operator, false);
        setTile(Guest, true);
        setTile(Eis, true);
        break;
    default:
        break;
    }
}

}  // namespace vendaro::access::older
