#pragma once
// peg: the employee bio-data screen (new entry with TAMBAH 0, edit with 1).
#include <QByteArray>
#include <QDialog>
#include <memory>
#include <optional>

#include "platform/ui/typedentries.h"

#include "employees/master.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Peg : public QDialog {
    Q_OBJECT
public:
    Peg(AppState& state, QWidget* parent = nullptr);
    void lookupNip();  // leaving the NIP box of a new entry
    void getFoto();
    void simpan();
    void showEmployee(const QString& nip);
    Identity identity() const;

private:
    AppState& state_;
    bool newEntry_ = true;
    QLineEdit *nip_, *niplama_, *nama_, *glrdepan_, *glrbelakang_, *tempat_, *pendidikan_, *telp_, *npwp_, *karpeg_, *dosir_;
    QLineEdit *d4_, *d3_, *d2_, *d1_, *n4_, *n3_, *n2_, *n1_;
    QRadioButton *pria_, *wanita_;
    DateBox *lahir_, *capeg_, *skmt_;
    QComboBox* agama_;
    QPlainTextEdit* alamat_;
    QLabel* foto_;
    QPushButton *simpan_, *getFoto_;
    std::optional<QByteArray> photo_;
    QString lookedUp_;
    std::unique_ptr<ui::TypedEntries> typed_;  // completion of titles and birth places
};

}  // namespace vendaro::employees
