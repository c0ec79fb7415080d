#pragma once
// The program's own small message dialogs: toasts pesanoke and pesangagal,
// vwmessage, vwwarning, and the waiting notice tunggu.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace vendaro::ui {

// A window without a title bar: picture, multi-line text, buttons below.
class ToastDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLifetimeMs = 3000;
    // objectName "pesanoke" or "pesangagal"; picture is the face picture's path.
    ToastDialog(const QString& objectName, const QString& picture, const QString& text, QWidget* parent = nullptr);
    QPlainTextEdit* textArea() const { return text_; }
    QPushButton* okButton() const { return ok_; }
    QTimer* timer() const { return timer_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPlainTextEdit* text_;
    QPushButton* ok_;
    QTimer* timer_;
};

// vwmessage ("OK") and vwwarning ("YA"/"TIDAK"); msw() is 1 after "YA", else 0.
class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    enum Kind { Message, Warning };
    MessageBoxDialog(Kind kind, const QString& picture, const QString& pesan, QWidget* parent = nullptr);
    int msw() const { return msw_; }
    QPlainTextEdit* textArea() const { return text_; }
    QLabel* heading() const { return heading_; }
    QPushButton* button(const QString& caption) const;

private:
    QPlainTextEdit* text_;
    QLabel* heading_;
    int msw_ = 0;
};

// One-line notice; goes away when cleared, replaced, or on a key or mouse move.
class WaitNotice : public QLabel {
    Q_OBJECT
public:
    explicit WaitNotice(QWidget* parent = nullptr);
    void showText(const QString& text);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// A toast text: carriage returns start new lines; a null text shows empty.
QString toastText(const QString& text);

}  // namespace vendaro::ui
