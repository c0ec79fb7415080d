#pragma once
// The menu-tree window utama: a login through formlogin shows the tree of
// MENUTBL entries; the fourth failed or abandoned login closes the window.
#include <QDialog>

#include "access/older/olderlogin.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vendaro::access::older {

class LinkLabel;

class Utama : public QDialog {
    Q_OBJECT
public:
    explicit Utama(AppState& state, QWidget* parent = nullptr);

    // How formlogin connects (default: the "pelmar" data source).
    void setConnector(Connector c) { connector_ = std::move(c); }
    void setMigrator(Migrator m) { migrator_ = std::move(m); }
    // Failed or abandoned logins since the window opened.
    int looping() const { return looping_; }

    QTreeWidget* tree() const { return tree_; }
    LinkLabel* loginLink() const { return loginLink_; }
    LinkLabel* creditLink(int i) const { return credits_[i]; }
    QLabel* regionLine() const { return region_; }
    QLabel* picture() const { return picture_; }

public slots:
    // "Login :" and the credit lines; fill: whether a success fills the tree.
    void showLogin(LinkLabel* source);
    void fillTree();
    void entryClicked(QTreeWidgetItem* item);

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Counts one failed or abandoned login; true when the window must close.
    bool countFailure();
    void shutDown();

    AppState& state_;
    Connector connector_;
    Migrator migrator_;
    int looping_ = 0;
    bool closing_ = false;
    QTreeWidget* tree_;
    QLabel *region_, *picture_, *logo_;
    LinkLabel* loginLink_;
    LinkLabel* credits_[2];
};

// Opens utama and waits until it closes (the start program "main").
void runUtama(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::access::older
