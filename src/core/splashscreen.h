#pragma once
// The splash screen of the start: declares the pay engine's variables, brings
// the database schema up to date when connected, and closes two seconds after;
// without a connection it reports the failure and closes at once.
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include "core/appstate.h"

class QLabel;
class QShowEvent;

namespace vendaro {

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(AppState& state, QWidget* parent = nullptr);
    ~SplashScreen() override;

    // The start steps; run once, as soon as the screen is shown.
    void prepare();

    QLabel* statusLine() const { return status_; }
    // Every text the status line has shown, in order.
    const QStringList& statusTexts() const { return statusTexts_; }
    QTimer& closingTimer() { return closing_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setStatus(const QString& text);
    void transientNotice();

    AppState& state_;
    QLabel* status_ = nullptr;
    QStringList statusTexts_;
    QTimer closing_;
    QTimer notice_;
    bool prepared_ = false;
};

// Shows the splash screen and waits until it has closed.
void runSplashScreen(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro
