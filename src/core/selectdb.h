#pragma once
// The connection dialog "Database Properties" (selectdb) and its twin
// selectdb00 shown inside the download tool.
#include <QDialog>

#include "core/appstate.h"
#include "core/dbconnect.h"

class QLineEdit;
class QPushButton;

namespace vendaro {
namespace ui { class TypedEntries; }

class SelectDb : public QDialog {
    Q_OBJECT
public:
    enum Variant { TopLevel, Inside };
    SelectDb(AppState& state, Variant variant = TopLevel, QWidget* parent = nullptr);
    ~SelectDb() override;

    // For tests: how connections are opened (default: ODBC).
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    QLineEdit* serverBox() const { return server_; }
    QLineEdit* databaseBox() const { return database_; }
    QLineEdit* portBox() const { return port_; }
    QLineEdit* userBox() const { return user_; }
    QLineEdit* passwordBox() const { return password_; }
    QPushButton* okeButton() const { return oke_; }
    QPushButton* keluarButton() const { return keluar_; }
    int lastAttempts() const { return lastAttempts_; }

public slots:
    void oke();
    void keluar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    AppState& state_;
    Opener opener_;
    std::unique_ptr<ui::TypedEntries> entries_;
    QLineEdit *server_, *database_, *port_, *user_, *password_;
    QPushButton *oke_, *keluar_;
    int lastAttempts_ = 0;
    // The sealed password the key could not open: kept until one is typed.
    QString unreadPassword_;
};

// Runs the dialog; the result is state.con.
int runSelectDb(AppState& state, SelectDb::Variant variant = SelectDb::TopLevel, QWidget* parent = nullptr);

}  // namespace vendaro
