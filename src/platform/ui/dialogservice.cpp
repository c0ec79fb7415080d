/*
 * Two versions of the program's dialogs: QtDialogService shows real windows, while ScriptedDialogs
 * shows none itself, records calls in shown and replies from prepared data. Under script, question
 * and vwwarning draw on one queue of answers, and the three file and folder choosers on one queue
 * of files, so each queue must be filled in the order the calls will come. Dialogs passed to exec
 * are matched to their scripts by object name.
 */
#include "platform/ui/dialogservice.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "platform/ui/gridfit.h"
#include "platform/ui/messagedialogs.h"

namespace vendaro::ui {

// The picture names added later bring their own leading slash, so the folders need none at the
// end.
QtDialogService::QtDialogService(QString imagesDir, QString iconsDir)
    : images_(std::move(imagesDir)), icons_(std::move(iconsDir)) {}

// The notice is created without a parent, so no other widget deletes it; deleting null is harmless
// when none was made.
QtDialogService::~QtDialogService() { delete notice_; }

void QtDialogService::message(QWidget* parent, const QString& text, const QString& title, Icon icon) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("messagebox"));
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
    }
    box.exec();
}

// No is the default button, so pressing Enter at once does not agree.
bool QtDialogService::question(QWidget* parent, const QString& text, const QString& title) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtDialogService::pesanoke(QWidget* parent, const QString& text) {
    ToastDialog d(QStringLiteral("pesanoke"), icons_ + QStringLiteral("/senyum.png"), text, parent);
    d.exec();
}

void QtDialogService::pesangagal(QWidget* parent, const QString& text) {
    ToastDialog d(QStringLiteral("pesangagal"), icons_ + QStringLiteral("/murung.png"), text, parent);
    d.exec();
}

void QtDialogService::vwmessage(QWidget* parent, const QString& pesan) {
    MessageBoxDialog d(MessageBoxDialog::Message, images_ + QStringLiteral("/message_error.png"), pesan, parent);
    d.exec();
}

int QtDialogService::vwwarning(QWidget* parent, const QString& pesan) {
    MessageBoxDialog d(MessageBoxDialog::Warning, images_ + QStringLiteral("/message_warning.png"), pesan, parent);
    d.exec();
    // The answer is kept in the dialog and read after it closes; the result of exec is not used.
    return d.msw();
}

// The notice is made on first use and then kept, so later calls only change its text; clearTunggu
// hides it without deleting it.
void QtDialogService::tunggu(const QString& text) {
    if (!notice_) notice_ = new WaitNotice;
    notice_->showText(text);
}

void QtDialogService::clearTunggu() {
    if (notice_) notice_->hide();
}

int QtDialogService::exec(QDialog& dialog) {
    fitWindow(&dialog);
    return dialog.exec();
}

QString QtDialogService::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDialogService::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtDialogService::folderName(QWidget* parent, const QString& caption, const QString& dir) {
    const QString d = QFileDialog::getExistingDirectory(parent, caption, dir);
    // A cancelled choice must stay empty, since adding the slash would turn it into the root
    // folder. Otherwise the result ends in a slash, "/data/out" becoming "/data/out/", and a file
    // name can be added directly.
    if (d.isEmpty()) return d;
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

bool QtDialogService::openWithDesktop(const QString& path) {
    // A relative path is made absolute first, because a file URL has no working directory to start
    // from.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// ---- scripted fake ----

void ScriptedDialogs::message(QWidget*, const QString& text, const QString& title, Icon icon) {
    shown.push_back({QStringLiteral("message"), text, title, icon});
}

bool ScriptedDialogs::question(QWidget*, const QString& text, const QString& title) {
    shown.push_back({QStringLiteral("question"), text, title, Icon::Question});
    // With no answer left the reply is false, the same as No.
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedDialogs::pesanoke(QWidget*, const QString& text) { shown.push_back({QStringLiteral("pesanoke"), text, {}, Icon::None}); }
void ScriptedDialogs::pesangagal(QWidget*, const QString& text) { shown.push_back({QStringLiteral("pesangagal"), text, {}, Icon::None}); }
void ScriptedDialogs::vwmessage(QWidget*, const QString& pesan) { shown.push_back({QStringLiteral("vwmessage"), pesan, {}, Icon::Error}); }

// Takes its reply from the queue question uses: true gives 1, false or an empty queue gives 0.
int ScriptedDialogs::vwwarning(QWidget*, const QString& pesan) {
    shown.push_back({QStringLiteral("vwwarning"), pesan, {}, Icon::Warning});
    if (answers.empty()) return 0;
    bool a = answers.front();
    answers.pop_front();
    return a ? 1 : 0;
}

// currentTunggu holds the text until clearTunggu, while the entry in shown remains afterwards.
void ScriptedDialogs::tunggu(const QString& text) {
    shown.push_back({QStringLiteral("tunggu"), text, {}, Icon::None});
    currentTunggu = text;
}

void ScriptedDialogs::clearTunggu() { currentTunggu.clear(); }

// The entry is made before the script runs, so messages raised inside the dialog come after it in
// shown. The object name is stored as the text and the window title as the title.
int ScriptedDialogs::exec(QDialog& dialog) {
    shown.push_back({QStringLiteral("exec"), dialog.objectName(), dialog.windowTitle(), Icon::None});
    fitWindow(&dialog);
    auto it = screens.find(dialog.objectName());
    if (it == screens.end()) {
        // A dialog without a script is rejected at once, as if cancelled, so the caller does not
        // wait for input.
        dialog.reject();
        return QDialog::Rejected;
    }
    // The script works on the dialog directly, and its return value stands as the dialog's result.
    return it->second(dialog);
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString&, const QString&) {
    shown.push_back({QStringLiteral("open"), caption, {}, Icon::None});
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

// The suggested path is recorded in the title field, where a caller's proposal can be checked. An
// empty queue acts as a cancelled choice.
QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString& dir, const QString&) {
    shown.push_back({QStringLiteral("save"), caption, dir, Icon::None});
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

// The scripted name is returned unchanged, so it must already carry the closing slash that
// QtDialogService adds.
QString ScriptedDialogs::folderName(QWidget*, const QString& caption, const QString&) {
    shown.push_back({QStringLiteral("folder"), caption, {}, Icon::None});
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

// Opens nothing; desktopAvailable decides whether the caller sees success or a missing program.
bool ScriptedDialogs::openWithDesktop(const QString& path) {
    shown.push_back({QStringLiteral("desktop"), path, {}, Icon::None});
    return desktopAvailable;
}

// Picks the texts of one kind of call, in the order the calls were made; for exec entries these
// are object names.
QStringList ScriptedDialogs::texts(const QString& kind) const {
    QStringList out;
    for (const auto& s : shown)
        if (s.kind == kind) out << s.text;
    return out;
}

int ScriptedDialogs::count(const QString& kind) const { return static_cast<int>(texts(kind).size()); }

}  // namespace vendaro::ui
