/*
 * Declares the dialog that lists an employee's family and edits one member at a time. The public
 * methods are the steps behind its buttons and list, and they share the boxes, the loaded rows and
 * the remembered relation code.
 */
#pragma once
// datakeluarga: the family members editor.
#include <QDialog>
#include <optional>
#include <vector>

#include "employees/familystore.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Datakeluarga : public QDialog {
    Q_OBJECT
public:
    Datakeluarga(AppState& state, QWidget* parent = nullptr);
    void refreshList();
    void loadRow(int row);
    void dataBaru();
    void hubKeluarga();
    void cariNip();
    void simpan();
    void hapus();
    // The boxes' member; nullopt after a refused date, its message shown.
    std::optional<FamilyRecord> record() const;

private:
    void fill(const FamilyRecord& m);

    AppState& state_;
    // nip_ stays fixed for the dialog's life; loadedCode_ is empty when the boxes hold no loaded
    // or saved member.
    QString nip_, loadedCode_;
    // In the same order as the table rows, which serve as its index.
    std::vector<FamilyListRow> rows_;
    QLineEdit *nipBox_, *kdhubkel_, *nmhubkel_, *nama_, *glrdepan_, *glrbelakang_, *nosks_, *nipsi_;
    DateBox *lahir_, *nikah_, *wafat_, *cerai_, *sks_, *tatsks_;
    QComboBox* jenkel_;
    QRadioButton *tidak_, *tertunjang_, *tercatat_;
    QTableWidget* list_;
    QPushButton *simpan_, *hapus_;
};

}  // namespace vendaro::employees
