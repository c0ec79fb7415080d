#pragma once
// The one picker dialog: a grid or list box over PickerLogic's rows, with the
// picker's search box, drop-down or options, upper list and buttons. Enter
// chooses (in a search box that searches on "Cari" it searches), Escape and a
// title bar's close box cancel; a cancel writes nothing.
#include <QDialog>

#include "reference/pickers/pickerbase.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vendaro::reference::pickers {

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerDialog(PickerLogic& logic, QWidget* parent = nullptr);

    PickerLogic& logic() { return logic_; }
    QTableWidget* grid() const { return grid_; }
    QListWidget* list() const { return list_; }
    QTableWidget* upperGrid() const { return upperGrid_; }
    QListWidget* upperList() const { return upperList_; }
    QLineEdit* searchBox() const { return search_; }
    QComboBox* filterBox() const { return combo_; }
    QRadioButton* option(int i) const;
    QPushButton* chooseButton() const { return pilih_; }
    QPushButton* cancelButton() const { return batal_; }
    QPushButton* searchButton() const { return cari_; }
    QLineEdit* displayBox(int i) const { return i == 0 ? box1_ : box2_; }

    // Makes row the current row and chooses it, as "PILIH" does; row -1 chooses
    // with none highlighted.
    void choose(int row);
    // The user's other actions, as the widgets do them.
    void type(const QString& text);
    void search();
    void selectFilter(int index);
    void clickUpper(int row, bool doubleClick = false);
    void highlight(int row);
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showRows();
    void showUpper();
    void showFilter();
    void takeChoice();

    PickerLogic& logic_;
    QTableWidget* grid_ = nullptr;
    QListWidget* list_ = nullptr;
    QTableWidget* upperGrid_ = nullptr;
    QListWidget* upperList_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* combo_ = nullptr;
    QList<QRadioButton*> options_;
    QPushButton* pilih_ = nullptr;
    QPushButton* batal_ = nullptr;
    QPushButton* cari_ = nullptr;
    QLineEdit* box1_ = nullptr;
    QLineEdit* box2_ = nullptr;
    bool filling_ = false;
};

}  // namespace vendaro::reference::pickers
