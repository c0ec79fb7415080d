#pragma once
// pemeliharaangaji: the pay-component editor of one employee (modeless).
#include <QDialog>
#include <QStringList>
#include <optional>

#include "employees/master.h"
#include "employees/records/payboxes.h"

class QLineEdit;
class QPushButton;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Pemeliharaangaji : public QDialog {
    Q_OBJECT
public:
    Pemeliharaangaji(AppState& state, QWidget* parent = nullptr);
    void opening();   // effective month, rights, reload
    void displaydata();
    void chooseStatus();
    void chooseUnit();
    // A code picker over MKODE / MURAIAN / MJUMLAH: "vwjabatankhusus", "vwtkd", "vwterpencil"; or "vwkdhitung".
    void pickCode(const QString& picker);
    // Opens a history editor ("historis_gapok", ...) after the unsaved-changes question, then reopens.
    void openEditor(const QString& editor);
    void simulasi();
    // keepStoredStatus: the status and stop date are written as loaded.
    bool simpan(bool keepStoredStatus = false);
    // The boxes as the shared readers take them; nullopt after a refusal shown.
    std::optional<PayPart> boxes();
    // Something was changed and the boxes differ from what was read or saved.
    bool dirty() const;

private:
    bool askToSave(bool keepStoredStatus = false);
    void markDirty() { dirty_ = true; }
    // What the boxes show now is what was read or saved.
    void markClean();
    QStringList shownValues() const;

    AppState& state_;
    QString nip_;
    PayPart loaded_;
    bool dirty_ = false;
    QStringList shownAtLoad_;  // the boxes as read or saved
    QLineEdit *nipBox_, *nama_, *lahir_, *kdjns_, *nmjns_, *kdstapeg_, *nmstapeg_, *kdpangkat_, *nmpangkat_;
    QLineEdit *gapok_, *masker_, *prsn_, *mkgolt_, *blgolt_, *bup_;
    PayBoxes pay_;
    QLineEdit* psewa_;
    DateBox *stop_, *kgbyad_, *tabel_, *berlaku_;
    QPushButton* simpan_;
};

}  // namespace vendaro::employees
