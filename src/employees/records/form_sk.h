/*
 * Declares the decree dialog. Its methods are the button actions, joined by the boxes: the
 * searches and pickers fill them, and decree() reads them when saving.
 */
#pragma once
// form_sk: a personnel decree and its copy into the master.
#include <QDialog>

#include <memory>

#include "employees/master.h"
#include "platform/ui/typedentries.h"

class QComboBox;
class QLineEdit;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class FormSk : public QDialog {
    Q_OBJECT
public:
    FormSk(AppState& state, QWidget* parent = nullptr);
    void cari();
    // Overwrites the code and amount boxes, so values chosen with the pickers before this call are
    // lost.
    void showCodes(const QString& nip);
    // "vwpangkat", "vwjabatan", "vwjabatankhusus", "vweselon"
    void pick(const QString& picker);
    void pickGapok();
    void simpan();
    void hapus();
    Decree decree() const;

private:
    AppState& state_;
    bool hasGapok_ = false;
    QLineEdit *nip_, *nama_, *lahir_, *agenda_, *nomor_, *penerbit_, *perihal_;
    // Read-only boxes, filled by showCodes() and the pickers; bup_ is for display and does not
    // enter the Decree.
    QLineEdit *kdpangkat_, *nmpangkat_, *gapok_, *masker_, *kdfungsi_, *nmfungsi_, *tjfungsi_, *bup_;
    QLineEdit *kdkhusus_, *nmkhusus_, *tjkhusus_, *kdeselon_, *nmeselon_, *tjeselon_;
    QComboBox* jenis_;
    DateBox *update_, *tglsk_, *berlaku_;
    std::unique_ptr<ui::TypedEntries> typed_;  // issuers typed before
};

}  // namespace vendaro::employees
