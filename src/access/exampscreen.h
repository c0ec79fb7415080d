#pragma once
// The login screen, the application's home screen: log in, the role tiles,
// the user list, the password change and the log-off (the last two open
// listuser and logoffscreen).
#include <QDialog>
#include <QPixmap>
#include <memory>

#include "access/login.h"
#include "core/appstate.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vendaro {
namespace ui { class TypedEntries; }
class ClickLabel;
class DayTimeLabel;

class Exampscreen : public QDialog {
    Q_OBJECT
public:
    explicit Exampscreen(AppState& state, QWidget* parent = nullptr);
    ~Exampscreen() override;

    struct Tile {
        ClickLabel* picture = nullptr;
        ClickLabel* caption = nullptr;
        QString screen;
    };
    enum TileIndex { Admin, Operator, Guest, Eis };
    const Tile& tile(int i) const { return tiles_[i]; }
    QLineEdit* userBox() const { return userid_; }
    QLineEdit* passwordBox() const { return password_; }
    QLabel* failureLine() const;
    QLabel* userLine() const { return userLine_; }
    QString levelShown() const { return level_; }

public slots:
    void login();
    void listUser();
    void gantiPassword();
    void logOff();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape would close the home screen and end the program: it is ignored.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRegion(const std::optional<QString>& logo);
    void hideTiles();
    // The pointer entered (or left) a tile's picture.
    void hoverTile(Tile& t, bool entered);
    ClickLabel* closingLabel(const QString& text, const char* name);

    AppState& state_;
    std::unique_ptr<ui::TypedEntries> entries_;
    ClickLabel *welcome_, *subtitle_, *region_, *failure_;
    QLabel *logo_, *userLine_, *edition_;
    QPlainTextEdit* notice_;
    QLineEdit *userid_, *password_;
    QPushButton *loginButton_, *logoffButton_;
    DayTimeLabel* clock_;
    Tile tiles_[4];
    QPixmap tilePixmaps_[4];
    QString level_;
};

}  // namespace vendaro
