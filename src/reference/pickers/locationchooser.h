#pragma once
// vwlokasi: the location chooser. It shows the caller's eight values (the four
// level codes MKDDATI1-4, then the names MNMDATI1-4), sets a level through its
// list (vwdati1 to vwdati4) or all four through the name search vwlokasinama,
// and hands the eight back on "Ok". A level's button empties the levels below
// it at once; "Batal" leaves the caller's eight values as they were.
#include <QDialog>
#include <array>

#include "core/appstate.h"

class QLineEdit;

namespace vendaro::reference::pickers {

class LocationChooser {
public:
    explicit LocationChooser(AppState& state, QWidget* parent = nullptr);
    // Index 0-3 the codes of levels 1-4, 4-7 their names.
    const std::array<QString, 8>& boxes() const { return boxes_; }
    // The button "Dati.N" (1-4).
    void level(int n);
    // "Cari By Nama".
    void byName();
    void ok();
    void cancel();

private:
    void putBoxes();
    void takeBoxes();
    AppState& state_;
    QWidget* parent_;
    std::array<QString, 8> saved_, boxes_;
};

class vwlokasi : public QDialog {
    Q_OBJECT
public:
    vwlokasi(AppState& state, QWidget* parent = nullptr);
    LocationChooser& chooser() { return chooser_; }
    void done(int r) override;

protected:
    // Enter acts as "Ok", Escape as "Batal".
    void keyPressEvent(QKeyEvent* e) override;

private:
    void show8();
    LocationChooser chooser_;
    std::array<QLineEdit*, 8> boxes_{};
    bool ok_ = false;
};

void openVwlokasi(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::reference::pickers
