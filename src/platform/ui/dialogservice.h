#pragma once
// Every message box, question, toast, waiting notice, modal screen, file
// chooser and desktop hand-off goes through a DialogService. The program uses
// QtDialogService; tests use ScriptedDialogs, so no test waits on a real box.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace vendaro::ui {

enum class Icon { None, Information, Warning, Error, Question };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Plain message box with one OK button.
    virtual void message(QWidget* parent, const QString& text, const QString& title = QString(), Icon icon = Icon::Information) = 0;
    // Yes/no question; true for yes.
    virtual bool question(QWidget* parent, const QString& text, const QString& title = QString()) = 0;
    // Success toast pesanoke and failure toast pesangagal: close after 3 seconds or on "Oke".
    virtual void pesanoke(QWidget* parent, const QString& text) = 0;
    virtual void pesangagal(QWidget* parent, const QString& text) = 0;
    // vwmessage shows PESAN with "OK"; vwwarning shows PESAN and answers MSW (1 "YA", 0 "TIDAK").
    virtual void vwmessage(QWidget* parent, const QString& pesan) = 0;
    virtual int vwwarning(QWidget* parent, const QString& pesan) = 0;
    // Waiting notice tunggu: returns at once; a second one replaces the first.
    virtual void tunggu(const QString& text) = 0;
    virtual void clearTunggu() = 0;
    // Runs a modal screen or dialog in an event loop of its own; its result code.
    virtual int exec(QDialog& dialog) = 0;
    // File choosers; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    // Folder chooser; the chosen folder ending with a separator, empty when cancelled.
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // Opens a file with the desktop's program for it; false when none could be started.
    virtual bool openWithDesktop(const QString& path) = 0;
};

// The real dialogs.
class QtDialogService : public DialogService {
public:
    QtDialogService(QString imagesDir, QString iconsDir);
    ~QtDialogService() override;
    void message(QWidget* parent, const QString& text, const QString& title, Icon icon) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;
    void pesanoke(QWidget* parent, const QString& text) override;
    void pesangagal(QWidget* parent, const QString& text) override;
    void vwmessage(QWidget* parent, const QString& pesan) override;
    int vwwarning(QWidget* parent, const QString& pesan) override;
    void tunggu(const QString& text) override;
    void clearTunggu() override;
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override;
    bool openWithDesktop(const QString& path) override;

private:
    QString images_, icons_;
    class WaitNotice* notice_ = nullptr;
};

// What a scripted fake saw.
struct Shown {
    QString kind;   // "message", "question", "pesanoke", "pesangagal", "vwmessage", "vwwarning", "tunggu", "exec", "open", "save", "folder", "desktop"
    QString text;   // message text, or the dialog's objectName for "exec", or the path
    QString title;  // for "save": the file or folder proposed
    Icon icon = Icon::None;
};

// A fake for tests: records what would be shown and answers from a script.
class ScriptedDialogs : public DialogService {
public:
    // Answers of question() and vwwarning(), taken in order; when empty, "no"/0.
    std::deque<bool> answers;
    // Handlers of exec() by the dialog's objectName. A handler may fill in and
    // click the dialog's widgets; its return is the exec result. Without a
    // handler the dialog is rejected at once.
    std::map<QString, std::function<int(QDialog&)>> screens;
    // Files and folders the choosers return, in order; when empty, "".
    std::deque<QString> files;
    bool desktopAvailable = true;
    std::vector<Shown> shown;

    void message(QWidget*, const QString& text, const QString& title, Icon icon) override;
    bool question(QWidget*, const QString& text, const QString& title) override;
    void pesanoke(QWidget*, const QString& text) override;
    void pesangagal(QWidget*, const QString& text) override;
    void vwmessage(QWidget*, const QString& pesan) override;
    int vwwarning(QWidget*, const QString& pesan) override;
    void tunggu(const QString& text) override;
    void clearTunggu() override;
    int exec(QDialog& dialog) override;
    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QString folderName(QWidget*, const QString& caption, const QString& dir) override;
    bool openWithDesktop(const QString& path) override;

    // Texts shown of one kind, in order.
    QStringList texts(const QString& kind) const;
    int count(const QString& kind) const;
    QString currentTunggu;
};

}  // namespace vendaro::ui
