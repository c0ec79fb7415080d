/*
 * The login window, from which each role's screens are opened. The constructor builds the widgets
 * and hides the role tiles; login checks the id and password, shows the tiles and enables those
 * the user's role flags grant, and a click on one opens its screen through state_.screens. logOff
 * takes the window back to its logged-out look or closes it. The disabled id box doubles as the
 * sign that somebody is logged in, and level_ and the user line must be kept in step with it.
 */
#include "access/exampscreen.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "access/listuser.h"
#include "access/logoffscreen.h"
#include "access/widgets.h"
#include "core/screens.h"
#include "platform/ui/typedentries.h"

namespace vendaro {

namespace {
const QString kNotLoggedIn = QStringLiteral("User Not Login..");
// Stands in for the region's name until showRegion has one to show.
const QString kRegionUnknown = QStringLiteral("--------------------");
}  // namespace

// Makes a label that closes the whole window when clicked. The window is its parent and deletes
// it.
ClickLabel* Exampscreen::closingLabel(const QString& text, const char* name) {
    auto* l = new ClickLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    connect(l, &ClickLabel::clicked, this, &QDialog::close);
    return l;
}

// With CustomizeWindowHint the title bar gets only the buttons named here: minimise and close, but
// no maximise, as the window opens maximised.
Exampscreen::Exampscreen(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::CustomizeWindowHint),
      state_(state) {
    setObjectName(QStringLiteral("exampscreen"));
    setWindowTitle(QStringLiteral("Vendaro"));
    setModal(true);
    setWindowState(Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("QLineEdit:focus { background-color: #ffffe0; }"));

    welcome_ = closingLabel(QStringLiteral("Selamat Datang di Sistim Informasi Aplikasi"), "selamatdatang");
    subtitle_ = closingLabel(QStringLiteral("Vendaro"), "subjudul");
    region_ = closingLabel(kRegionUnknown, "namapemda");
    QFont big = welcome_->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    welcome_->setFont(big);
    subtitle_->setFont(big);
    region_->setFont(big);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));

    notice_ = new QPlainTextEdit(this);
    notice_->setObjectName(QStringLiteral("perhatian"));
    notice_->setReadOnly(true);
    notice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notice_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without focus the notice is skipped by Tab and cannot take the keyboard from the login
    // boxes.
    notice_->setFocusPolicy(Qt::NoFocus);

    auto* prompt = new QLabel(QStringLiteral("Masukkan User Id dan Password anda"), this);
    userid_ = makeBox(QStringLiteral("userid"), this);
    password_ = makeBox(QStringLiteral("password"), this, true);
    // The filter sees the focus arriving in either box, which is when the red failure line is
    // taken away.
    userid_->installEventFilter(this);
    password_->installEventFilter(this);
    loginButton_ = makeButton(QStringLiteral("Login"), QStringLiteral("login"), this);
    connect(loginButton_, &QPushButton::clicked, this, &Exampscreen::login);
    connect(password_, &QLineEdit::returnPressed, this, &Exampscreen::login);

    failure_ = closingLabel(QStringLiteral("** Password  Salah !!"), "salah");
    failure_->setStyleSheet(QStringLiteral("color: red;"));
    userLine_ = new QLabel(kNotLoggedIn, this);
    userLine_->setObjectName(QStringLiteral("userline"));

    auto* ganti = new ClickLabel(QStringLiteral("Ganti Password"), this);
    ganti->setObjectName(QStringLiteral("gantipassword"));
    connect(ganti, &ClickLabel::clicked, this, &Exampscreen::gantiPassword);
    auto* list = new ClickLabel(QStringLiteral("List User"), this);
    list->setObjectName(QStringLiteral("listuserlink"));
    auto* listPicture = new ClickLabel(QString(), this);
    listPicture->setObjectName(QStringLiteral("listusergambar"));
    listPicture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    connect(list, &ClickLabel::clicked, this, &Exampscreen::listUser);
    connect(listPicture, &ClickLabel::clicked, this, &Exampscreen::listUser);
    logoffButton_ = makeButton(QStringLiteral("Log off"), QStringLiteral("logoff"), this);
    connect(logoffButton_, &QPushButton::clicked, this, &Exampscreen::logOff);

    // The role tiles: a picture that opens the role's screen and its caption.
    struct TileDef {
        const char* caption;
        const char* name;
        const char* screen;
        QStyle::StandardPixmap pixmap;
    };
    // The order is fixed: login pairs its four role flags with the tiles by position, and the Eis
    // index used below must hit the last entry.
    const TileDef defs[4] = {{"Admin", "admin", "layaradmin", QStyle::SP_ComputerIcon},
                             {"Operator", "operator", "layaroperator", QStyle::SP_DesktopIcon},
                             {"Guest", "guest", "layarguest", QStyle::SP_DirHomeIcon},
                             {"E I S", "eis", "layareis", QStyle::SP_FileDialogInfoView}};
    auto* tileRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Tile& t = tiles_[i];
        t.screen = QString::fromLatin1(defs[i].screen);
        t.picture = new ClickLabel(QString(), this);
        // The short name serves three times: admin gives the object names tileadmin and
        // captionadmin and the picture file tile_admin.png.
        t.picture->setObjectName(QStringLiteral("tile") + QString::fromLatin1(defs[i].name));
        // The installation's tile picture, else the style's icon.
        const QPixmap own(state_.folders.images() + QStringLiteral("/tile_") + QString::fromLatin1(defs[i].name) +
                          QStringLiteral(".png"));
        // The pixmap is kept besides being shown, because hoverTile needs the normal size to go
        // back to. A picture of 128 x 64 becomes 64 x 32, as the aspect ratio is kept.
        tilePixmaps_[i] = own.isNull() ? style()->standardIcon(defs[i].pixmap).pixmap(64, 64)
                                       : own.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        t.picture->setPixmap(tilePixmaps_[i]);
        t.picture->setAlignment(Qt::AlignCenter);
        t.picture->installEventFilter(this);
        t.caption = new ClickLabel(QString::fromLatin1(defs[i].caption), this);
        t.caption->setObjectName(QStringLiteral("caption") + QString::fromLatin1(defs[i].name));
        t.caption->setAlignment(Qt::AlignCenter);
        const QString screen = t.screen, caption = QString::fromLatin1(defs[i].caption);
        // screen and caption are captured by value, since defs and the loop's variables are gone
        // when the click comes. A disabled widget gets no mouse clicks, so a tile opens its screen
        // only after login has enabled it.
        connect(t.picture, &ClickLabel::clicked, this, [this, screen, caption] {
            if (state_.screens) state_.screens->open(screen, state_, this, caption);
        });
        auto* col = new QVBoxLayout;
        col->addWidget(t.picture);
        col->addWidget(t.caption);
        tileRow->addLayout(col);
    }
    // The other three captions have no click action; this one closes the window.
    connect(tiles_[Eis].caption, &ClickLabel::clicked, this, &QDialog::close);

    clock_ = new DayTimeLabel(this);
    edition_ = new QLabel(QStringLiteral("Edisi : "), this);
    edition_->setObjectName(QStringLiteral("edisi"));
    auto* credit = new QLabel(QStringLiteral("Vendaro - Sistem Informasi Penggajian Pegawai Negeri Sipil Daerah"), this);
    credit->setObjectName(QStringLiteral("kredit"));

    auto* loginForm = new QFormLayout;
    loginForm->addRow(QStringLiteral("Login / User Id"), userid_);
    loginForm->addRow(QStringLiteral("Password"), password_);
    auto* links = new QHBoxLayout;
    links->addWidget(ganti);
    links->addWidget(listPicture);
    links->addWidget(list);
    links->addStretch();
    links->addWidget(logoffButton_);

    auto* left = new QVBoxLayout;
    left->addWidget(welcome_);
    left->addWidget(subtitle_);
    auto* regionRow = new QHBoxLayout;
    regionRow->addWidget(logo_);
    regionRow->addWidget(region_, 1);
    left->addLayout(regionRow);
    left->addWidget(notice_);
    left->addStretch();
    left->addLayout(tileRow);

    auto* right = new QVBoxLayout;
    right->addWidget(prompt);
    right->addLayout(loginForm);
    right->addWidget(loginButton_);
    right->addWidget(failure_);
    right->addWidget(userLine_);
    right->addLayout(links);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* footer = new QHBoxLayout;
    footer->addWidget(credit);
    footer->addStretch();
    footer->addWidget(edition_);
    footer->addWidget(clock_);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(body, 1);
    lay->addLayout(footer);

    // Opening.
    notice_->setPlainText(QStringLiteral("Perhatian !\nDemi keamanan lakukan penggantian password secara\nberkala.\n"
                                         "Gunakan Password dengan Kombinasi Huruf dan Angka.\n"
                                         "Hubungi Admin gaji jika anda lupa password."));
    failure_->hide();
    // Runs before the folders and con are read below, so that they are seen as this callback
    // leaves them.
    if (state_.cpublic) state_.cpublic(state_);
    // Without a workstation folder entries_ stays null and no ids are remembered, which is why
    // login tests it before use.
    if (!state_.folders.workstation.isEmpty()) {
        entries_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        // Inline: a list under the id would cover the password box and take
        // its click, and the password would then be typed into the id in clear.
        entries_->attach(userid_, QStringLiteral("password"));
    }
    // With no connection yet the window still opens; login then tries to connect and shows the
    // region itself.
    if (state_.con > 0 && state_.connected()) {
        const QDate edisi = readEdition(state_.conn());
        if (edisi.isValid()) edition_->setText(QStringLiteral("Edisi : ") + edisi.toString(QStringLiteral("dd-MM-yyyy")));
        showRegion(readRegion(state_));
    }
    hideTiles();
    level_ = QStringLiteral("Not Defined");
}

// Defined here, where TypedEntries is a complete type, as deleting what entries_ owns requires.
Exampscreen::~Exampscreen() = default;

QLabel* Exampscreen::failureLine() const { return failure_; }

// No value leaves the placeholder in place. An empty value means a region without a logo: its name
// is shown and the picture left alone, as it is when the file is missing or unreadable.
void Exampscreen::showRegion(const std::optional<QString>& logo) {
    if (!logo) return;
    region_->setText(state_.mnamapemda);
    if (!logo->isEmpty() && QFile::exists(*logo)) {
        const QPixmap pic(*logo);
        if (!pic.isNull()) logo_->setPixmap(pic.scaledToHeight(72, Qt::SmoothTransformation));
    }
}

// Disables the tiles as well as hiding them, so that rights of the last user do not linger until
// the next login sets them anew.
void Exampscreen::hideTiles() {
    for (Tile& t : tiles_) {
        t.picture->setEnabled(false);
        t.caption->setEnabled(false);
        t.picture->hide();
        t.caption->hide();
    }
}

void Exampscreen::hoverTile(Tile& t, bool entered) {
    // The index comes from the distance between pointers, so t must be an element of tiles_ itself
    // and not a copy.
    const int i = static_cast<int>(&t - tiles_);
    const bool enabled = t.picture->isEnabled();
    if (entered && enabled) {
        // Always scaled from the stored pixmap, not from the one on show, so repeated entering
        // does not enlarge it further: 64 x 64 becomes 80 x 80 each time.
        const QSize larger = tilePixmaps_[i].size() * 5 / 4;
        t.picture->setPixmap(tilePixmaps_[i].scaled(larger, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        t.caption->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    } else {
        // Reached on leaving, and also on entering a disabled tile, which keeps its size and only
        // gets a grey caption.
        t.picture->setPixmap(tilePixmaps_[i]);
        t.caption->setStyleSheet(entered ? QStringLiteral("color: grey;") : QString());
    }
}

bool Exampscreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        for (Tile& t : tiles_)
            if (watched == t.picture) hoverTile(t, event->type() == QEvent::Enter);
    }
    if ((watched == userid_ || watched == password_) && event->type() == QEvent::FocusIn) failure_->hide();
    // The events are only watched, not used up: the base class decides, so boxes and tiles still
    // handle them.
    return QDialog::eventFilter(watched, event);
}

// QDialog would reject the dialog on Escape and so close the login window; the key is swallowed
// here and the others are passed on.
void Exampscreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Exampscreen::login() {
    level_ = QStringLiteral("Not Defined");
    const QString id = userid_->text().trimmed();
    const QString pass = password_->text().trimmed();
    // muserid takes the id as typed, whether or not the login succeeds; muser follows further
    // down, once the password has been accepted.
    state_.muserid = id;
    // Without a database nothing can be checked, so both returns leave the boxes filled and the
    // wrong-password line hidden.
    if (state_.con < 1 && !reconnectThroughDataSource(state_)) return;
    if (!state_.connected()) return;

    const std::optional<RoleFlags> flags = checkLogin(state_.conn(), id, pass);
    // A refused login empties both boxes but leaves them enabled for another try.
    if (!flags) {
        state_.koneksiuser = 0;
        failure_->show();
        userid_->clear();
        password_->clear();
        return;
    }
    // Locked until logOff enables them again; listUser relies on this to ignore a choice made
    // while a user is logged in.
    userid_->setEnabled(false);
    password_->setEnabled(false);
    showRegion(readRegion(state_));
    // All four tiles are shown to everybody; those not granted are disabled below and stay
    // visible.
    for (Tile& t : tiles_) {
        t.picture->show();
        t.caption->show();
    }
    state_.muser = state_.muserid;
    // Remembered only after success, so mistyped ids are not offered later. The key password is
    // the one given to attach and must match it; what is stored under it is the id, not the
    // password.
    if (entries_) entries_->remember(QStringLiteral("password"), id);
    level_ = levelText(*flags);
    userLine_->setText(QStringLiteral("User Name : ") + id + QStringLiteral(" / Level user :") + level_);
    // In the order of the tiles: admin, operator, guest, eis. The Guest tile is governed by the
    // monitor flag.
    const bool granted[4] = {flags->admin, flags->operator_, flags->monitor, flags->eis};
    for (int i = 0; i < 4; ++i) {
        tiles_[i].picture->setEnabled(granted[i]);
        tiles_[i].caption->setEnabled(granted[i]);
        // A tile the pointer was over while it was still disabled got its
        // grey look then, and no new Enter comes until the pointer moves:
        // it is drawn again for what it is now.
        hoverTile(tiles_[i], tiles_[i].picture->underMouse());
    }
}

void Exampscreen::listUser() {
    QStringList ids;
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT USERNAME FROM TUSER_TBL ORDER BY USERNAME"));
        for (int r = 0; r < rs.rowCount(); ++r) ids << rs.text(r, QStringLiteral("USERNAME"));
    }
    // Without a connection the list opens empty.
    Listuser dlg(ids, this);
    state_.dialogs->exec(dlg);
    if (!userid_->isEnabled()) return;  // a user is logged in: the choice changes nothing
    if (!dlg.chosen().isEmpty()) userid_->setText(dlg.chosen());
    // With an id in place, chosen or typed, the password is the next thing to enter.
    if (!userid_->text().isEmpty()) password_->setFocus();
}

void Exampscreen::gantiPassword() {
    state_.muser = userid_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("rubahpassword"), state_, this);
}

void Exampscreen::logOff() {
    // Reset first, so that a dialog closed without a choice matches neither answer below and
    // changes nothing, even if an earlier log-off left a 1 here.
    state_.keluar = QStringLiteral("0");
    Logoffscreen dlg(state_, this);
    state_.dialogs->exec(dlg);
    // Answer 1 logs the user off but keeps the window and the connection for the next user; answer
    // 2 disconnects and closes the window.
    if (state_.keluar == QLatin1String("1")) {
        state_.muser.clear();
        hideTiles();
        userLine_->setText(kNotLoggedIn);
        password_->clear();
        userid_->setEnabled(true);
        password_->setEnabled(true);
        level_ = QStringLiteral("Not Defined");
        // Must come after the id box is enabled again, because listUser drops the choice while
        // that box is disabled.
        listUser();
    } else if (state_.keluar == QLatin1String("2")) {
        if (state_.con > 0) {
            state_.disconnect();
            // Kept in step with the closed connection: login takes a con below 1 as the sign to
            // connect again.
            state_.con = 0;
        }
        close();
    }
}

}  // namespace vendaro
