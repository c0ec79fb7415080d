#pragma once
// formpemeliharaandata: the all-in-one employee editor of the menu tree, four
// pages (personal data, family, pay data, debts) over one employee. The
// window is formpemeliharaandata.cpp; each page has a file of its own beside it.
#include <QDialog>
#include <map>
#include <memory>
#include <optional>

#include "employees/allinone.h"
#include "employees/debts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace vendaro {
struct AppState;
namespace ui { class TypedEntries; }
}

namespace vendaro::employees {

class DateBox;

class Formpemeliharaandata : public QDialog {
    Q_OBJECT
public:
    Formpemeliharaandata(AppState& state, QWidget* parent = nullptr);
    ~Formpemeliharaandata() override;

    // Page 1
    void findNip();
    void findNipLama();
    void searchName();
    void pickLocation();
    void chooseFoto();
    // Page 3
    void chooseStatus();
    void chooseRank(const QString& code);
    void chooseGapok();
    // Rate pickers over MKODE / MURAIAN / MJUMLAH: "vwjabatan", "vweselon", "vwkdguru", "vwtkd",
    // "vwterpencil", "vwjabatankhusus", "vwkorpri", "vwkoperasi", "vwirdhata".
    void pickRate(const QString& picker);
    void pickHitung();
    void pickSatker();
    void pickWemiro();
    void pickBayar();
    void chooseKgb(const QDate& d);
    void openDecree();
    void simulasi();
    // Navigation and the master row
    void prev();
    void next();
    void showPage(int index);  // 0-based; entering a page copies the NIP as its rules say
    void baru();
    bool simpan();
    void hapus();
    AllInOne boxes() const;
    void display(const AllInOne& r);
    // Family page
    void familyList();
    void showMember(int row);
    void familyNew();
    void familySave();
    void familyDelete();
    // Debt page
    void debtList();
    void calculate();
    bool debtAmountsTyped();  // the debt's two amount boxes, a refusal shown
    void debtSave();
    void debtDelete();
    void showDebt(int row);
    QListWidget* debts() const { return debtList_; }
    QTableWidget* family() const { return famList_; }
    QTabWidget* pages() const { return pages_; }

private:
    // The pages, each built in its file beside this window's.
    void buildPersonalPage();
    void buildFamilyPage();
    void buildPayPage();
    void buildDebtPage();
    // The master row's boxes of pages 1 and 3.
    void personalInto(AllInOne& r) const;
    void payInto(AllInOne& r) const;
    // The typed whole-number boxes of the pay page through the shared reader;
    // false, the box named, when one holds no whole number.
    bool payNumbersRead();
    void showPersonal(const AllInOne& r);
    void showPay(const AllInOne& r);
    // A box or button named for the tests; mbox at the master column's width.
    QLineEdit* box(const char* name, int width, bool readOnly = false);
    QLineEdit* mbox(const char* name, bool readOnly = false);
    QPushButton* btn(const char* text, const char* name);
    // The boxes as "Simpan" reads them (the shared readers, a refusal shown);
    // the one reading of both "Simpan" and the question before another screen opens.
    std::optional<AllInOne> typedBoxes();
    // "DATA BELUM DISIMPAN, SIMPAN SEKARANG ?" when the boxes differ from the row
    // shown; false when a save was wanted and refused. statusAsShown: the status
    // box is saved as last loaded or saved.
    bool askToSave(bool statusAsShown = false);
    bool save(const AllInOne& r);
    // false when the number has no stored row (the boxes stay).
    bool loadEmployee(const QString& nip);
    // Status 27 chosen: the question, the death record, the employee shown again.
    void deathRecordFromStatus();
    void showShownStatus();
    // The window within the screen's free area, whatever its pages hold.
    void fitToScreen();
    void showEvent(QShowEvent* e) override;
    void showUnit(const QString& nmskpd, const QString& nmsatker);
    void setEditable(bool on);

    AppState& state_;
    std::unique_ptr<ui::TypedEntries> typed_;
    QTabWidget* pages_;
    RowSnapshot loaded_;
    AllInOne shown_;
    // Page 1
    QLineEdit *nip_, *niplama_, *nama_, *glrdepan_, *glrbelakang_, *tempatlhr_, *notelp_, *npwp_;
    QRadioButton *laki_, *perempuan_;
    DateBox* tgllhr_;
    QComboBox *agama_, *pendidikan_;
    QPlainTextEdit* alamat_;
    QLineEdit *kddati_[4], *nmdati_[4];
    QLabel* foto_;
    // Page 3
    QLineEdit *nip3_, *nama3_;
    DateBox *tmtcapeg_, *tmtskmt_, *tmtberlaku_, *tmtkgb_, *tmtkgbyad_, *tmtstop_, *tmttabel_;
    QComboBox *stawin_, *jistri_, *janak_, *pangkat_, *jnstrans_;
    QLineEdit *kdstapeg_, *nmstapeg_, *nmpangkat_, *gapok_, *masker_, *prsn_, *mkgolt_, *blgolt_, *bup_;
    QLineEdit *kdeselon_, *nmeselon_, *tjeselon_, *kdfungsi_, *nmfungsi_, *tjfungsi_, *kdguru_, *nmguru_, *tjguru_;
    QLineEdit *kdtkd_, *nmtkd_, *tjtkd_, *kdterpencil_, *nmterpencil_, *tjterpencil_, *kdkhusus_, *nmkhusus_, *tjkhusus_;
    QLineEdit *kdhitung_, *nmhitung_, *taperum_, *psewa_, *kdkorpri_, *pkorpri_, *kdkoperasi_, *pkoperasi_, *kdirdhata_,
        *pirdhata_;
    QLineEdit *kdsatker_, *kdcabang_, *nmcabang_, *kodebyr_, *nmbayar_, *norek_, *nodosir_;
    QLabel* unitText_;
    QRadioButton *natura_, *uang_;
    QPlainTextEdit* catatan_;
    // Page 2
    QLineEdit *famNip_, *kdhubkel_, *nmhubkel_, *nmkel_, *famGd_, *famGb_, *nosks_, *nipsi_;
    DateBox *famLhr_, *famNikah_, *famCerai_, *famWafat_, *famSks_, *famTat_, *famTmt_;
    QComboBox* famJk_;
    QRadioButton *tdkTunjang_, *tunjang_, *tercatat_;
    QTableWidget* famList_;
    // Page 4
    QLineEdit *debtNip_, *jumlah_, *cicilan_, *bulan_, *akhir_, *dasar_;
    QComboBox *jenis_, *norut_;
    DateBox *awal_, *tathutang_;
    QListWidget* debtList_;
    std::vector<int> kindCodes_;          // HUTANG_TBL codes in list order
    std::map<int, QString> kindNames_;    // code -> name
};

}  // namespace vendaro::employees
