#pragma once
// The boxes that the two pay editors of one employee (the live pay-component
// screen and the older salary-data screen) show alike: the marital lists and
// the rows from the functional post to the change note.
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class CaptionGrid;

struct PayBoxes {
    QComboBox *stawin, *jistri, *janak;
    QLineEdit *kdfungsi, *nmfungsi, *tjfungsi, *kdeselon, *nmeselon, *tjeselon, *kdkhusus, *nmkhusus, *tjkhusus;
    QLineEdit *kdtkd, *nmtkd, *tjtkd, *kdterpencil, *nmterpencil, *tjterpencil, *kdhitung, *nmhitung;
    QRadioButton *beras, *uang;
    QLineEdit *kdsatker, *nmskpd, *nmsatker, *norek;
    QPlainTextEdit* catatan;
};
// The boxes, named for the screens and their tests: stawin ("Tidak Kawin",
// "Kawin", "Janda/Duda"), jistri, janak, the code, name and amount of each
// allowance (read-only), beras and uang, the work unit (read-only), norek at
// the master's width and catatan.
PayBoxes makePayBoxes(AppState& state, QWidget* owner);

// The buttons "..." of the rows.
struct PayButtons {
    QPushButton *fungsi, *eselon, *khusus, *tkd, *terpencil, *hitung, *satker;
};
// What the two editors' rows differ in: the special post's caption, and the
// names of the functional and eselon buttons (a picker or a history editor).
struct PayRowNames {
    const char* khususCaption;
    const char* fungsiButton;
    const char* eselonButton;
};
// The rows "Jabatan Fungsional :" to "Catatan Perubahan Gaji  :" with their buttons.
PayButtons addPayRows(const PayBoxes& b, CaptionGrid& grid, QWidget* owner, const PayRowNames& names);

}  // namespace vendaro::employees
