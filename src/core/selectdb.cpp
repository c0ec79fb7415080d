/*
 * Lets the operator enter the database connection, saves it and tries it. The boxes start from the
 * settings file; Oke writes them back and then connects, and a failed attempt leaves the dialog
 * open for another try. The outcome travels through the shared AppState: con holds the result,
 * positive when connected, and db the connection itself.
 */
#include "core/selectdb.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/settings/savedvars.h"
#include "platform/ui/typedentries.h"

namespace vendaro {

// Both variants have the same content and differ in window type and object name.
// CustomizeWindowHint turns off the default title bar hints, so just the title and the close
// button are asked for.
SelectDb::SelectDb(AppState& state, Variant variant, QWidget* parent)
    : QDialog(parent, variant == TopLevel ? Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                                          : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state) {
    setObjectName(variant == TopLevel ? QStringLiteral("selectdb") : QStringLiteral("selectdb00"));
    setWindowTitle(QStringLiteral("Database Properties"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("Koneksi Database"), this);
    title->setObjectName(QStringLiteral("judul"));
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    title->setFont(tf);

    auto makeBox = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    server_ = makeBox("server");
    database_ = makeBox("database");
    port_ = makeBox("port");
    user_ = makeBox("userdb");
    password_ = makeBox("password");
    password_->setEchoMode(QLineEdit::Password);
    // The login boxes are locked, yet their texts are still read by oke() for saving and
    // connecting. The password box alone may be unlocked further down.
    user_->setEnabled(false);
    password_->setEnabled(false);

    auto* dbGroup = new QGroupBox(QStringLiteral("Database Properties"), this);
    auto* dbForm = new QFormLayout(dbGroup);
    dbForm->addRow(QStringLiteral("Server"), server_);
    dbForm->addRow(QStringLiteral("Database"), database_);
    dbForm->addRow(QStringLiteral("Port"), port_);
    auto* loginGroup = new QGroupBox(QStringLiteral("Login Properties"), this);
    auto* loginForm = new QFormLayout(loginGroup);
    loginForm->addRow(QStringLiteral("User DB"), user_);
    loginForm->addRow(QStringLiteral("Password"), password_);

    oke_ = new QPushButton(QStringLiteral("Oke"), this);
    oke_->setObjectName(QStringLiteral("oke"));
    keluar_ = new QPushButton(QStringLiteral("Keluar"), this);
    keluar_->setObjectName(QStringLiteral("keluar"));
    // QDialog would otherwise let Enter in any box press one of these buttons; this way Enter
    // submits from the database box only, through the connection below.
    oke_->setAutoDefault(false);
    keluar_->setAutoDefault(false);
    connect(oke_, &QPushButton::clicked, this, &SelectDb::oke);
    connect(keluar_, &QPushButton::clicked, this, &SelectDb::keluar);
    connect(database_, &QLineEdit::returnPressed, this, &SelectDb::oke);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(oke_);
    buttons->addWidget(keluar_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addWidget(dbGroup);
    lay->addWidget(loginGroup);
    lay->addLayout(buttons);
    setMinimumWidth(380);

    // Boxes from the settings file, else the defaults.
    const settings::SavedVariables file(state_.folders.settingsFile(), state_.folders.keyFile());
    const settings::LoadResult loaded = file.load();
    server_->setText(loaded.values.mcserver);
    database_->setText(loaded.values.mdbname);
    port_->setText(loaded.values.mport);
    user_->setText(loaded.values.mcuser);
    password_->setText(loaded.values.mcpassword);
    // A password the key cannot open must be typed again.
    unreadPassword_ = loaded.unreadPassword;
    password_->setEnabled(!unreadPassword_.isEmpty());

    QString err;
    state_.folders.ensureWorkstation(&err);
    entries_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
    entries_->attach(server_, QStringLiteral("server"));
    entries_->attach(database_, QStringLiteral("database"));
    entries_->attach(port_, QStringLiteral("port"));

    // Comes last, so the boxes are already filled when the message appears over the dialog.
    if (!loaded.problem.isEmpty() && state_.dialogs)
        state_.dialogs->message(this, loaded.problem, QStringLiteral("Perhatian"), ui::Icon::Warning);
}

// Defined here, where ui::TypedEntries is a complete type, which deleting entries_ requires.
SelectDb::~SelectDb() = default;

// Runs in a fixed order: trim, save, remember the entries, drop the old connection, connect. A
// failed save is reported but does not stop the attempt, which uses the values in the boxes.
void SelectDb::oke() {
    settings::ConnectionSettings s{server_->text(), database_->text(), port_->text(), user_->text(), password_->text()};
    s = s.trimmed();
    // The trimmed texts go back into the boxes, so the operator sees what is saved and tried.
    server_->setText(s.mcserver);
    database_->setText(s.mdbname);
    port_->setText(s.mport);

    const settings::SavedVariables file(state_.folders.settingsFile(), state_.folders.keyFile());
    QString err;
    // Without a typed password the one the key could not open stays as it
    // was; a typed one is sealed with a new key.
    const bool typed = !s.mcpassword.isEmpty();
    // The last argument is true only when a password was typed while the stored one could not be
    // opened. An empty password box gives false and passes the unread password along.
    if (!file.save(s, &err, unreadPassword_, typed && !unreadPassword_.isEmpty())) {
        if (state_.dialogs) state_.dialogs->message(this, err, QStringLiteral("Perhatian"), ui::Icon::Warning);
    } else if (typed) {
        // Once the typed password is saved there is no unread one left, so a second Oke saves in
        // the ordinary way. After a failed save it is kept for the next try.
        unreadPassword_.clear();
    }
    // Done before connecting, so the entries are remembered even if the attempt fails.
    entries_->remember(QStringLiteral("server"), s.mcserver);
    entries_->remember(QStringLiteral("database"), s.mdbname);
    entries_->remember(QStringLiteral("port"), s.mport);
    entries_->attach(server_, QStringLiteral("server"));
    entries_->attach(database_, QStringLiteral("database"));
    entries_->attach(port_, QStringLiteral("port"));

    // The earlier connection is given up before the new attempt, so a failure does not leave the
    // program working on the old database.
    state_.disconnect();
    ConnectAttempt r = connectWithDrivers(s, opener_);
    lastAttempts_ = r.attempts;
    // Set on failure as well, since runSelectDb() returns this value however the dialog ends.
    state_.con = r.con;
    if (r.con <= 0) {
        if (state_.dialogs)
            state_.dialogs->message(this, QStringLiteral("Database Tidak terkoneksi"), QStringLiteral("Error"), ui::Icon::Error);
        return;
    }
    // Handed over before accept(), so the connection is in place when the dialog's exec returns.
    state_.db = std::move(r.connection);
    accept();
}

// Unlike the close box, this also gives up a connection that was open before the dialog, and the
// caller gets 0.
void SelectDb::keluar() {
    state_.con = 0;
    state_.disconnect();
    reject();
}

void SelectDb::closeEvent(QCloseEvent* e) {
    // The close box keeps the last attempt's result.
    QDialog::closeEvent(e);
}

// Needs state.dialogs to be set, whereas the dialog's own messages are skipped without it. The
// answer is con, not the dialog's accept or reject result.
int runSelectDb(AppState& state, SelectDb::Variant variant, QWidget* parent) {
    SelectDb d(state, variant, parent);
    state.dialogs->exec(d);
    return state.con;
}

}  // namespace vendaro
