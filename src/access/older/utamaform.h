#pragma once
// The tile hub utamaform: a login through the dialog "login" enables the role
// tiles by the user's OTORISASI level.
#include <QDialog>

#include "access/older/olderlogin.h"

class QLabel;
class QTimer;

namespace vendaro::access::older {

class LinkLabel;

// The level text of an OTORISASI level.
QString hubLevelText(int level);
// The hub's clock line: 09-05-2012 : 14:05:09
QString hubClockText(const QDateTime& now);

class UtamaForm : public QDialog {
    Q_OBJECT
public:
    enum Tile { Admin, Operator, Guest, Eis };

    explicit UtamaForm(AppState& state, QWidget* parent = nullptr);

    void setConnector(Connector c) { connector_ = std::move(c); }
    void setMigrator(Migrator m) { migrator_ = std::move(m); }

    LinkLabel* tile(Tile t) const { return tiles_[t]; }
    LinkLabel* tileCaption(Tile t) const { return captions_[t]; }
    LinkLabel* loginPicture() const { return loginPicture_; }
    LinkLabel* keluarPicture() const { return keluarPicture_; }
    LinkLabel* keluarCaption() const { return keluarCaption_; }
    QLabel* regionLine() const { return region_; }
    QLabel* userLine() const { return user_; }
    QLabel* clockLine() const { return clock_; }

public slots:
    void showLogin();
    void tick();

private:
    void setTile(Tile t, bool on);
    void openTile(Tile t);

    AppState& state_;
    Connector connector_;
    Migrator migrator_;
    LinkLabel* tiles_[4];
    LinkLabel* captions_[4];
    LinkLabel *loginPicture_, *loginCaption_, *keluarPicture_, *keluarCaption_;
    QLabel *region_, *user_, *clock_;
    QTimer* timer_;
};

}  // namespace vendaro::access::older
