#pragma once
// The boxes that the two pay editors of one employee (the live pay-component
// screen and the older salary-data screen) show alike: the marital lists and
// the rows from the functional post to the change note.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>

class QPushButton;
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

// The boxes' values of an employee, from any editor's struct with the
// members of those names; the functional post's name is the caller's.
template <class Row>
void showPayBoxes(const PayBoxes& b, const Row& r) {
    const auto n = [](int64_t v) { return QString::number(v); };
    b.stawin->setCurrentIndex(r.kdstawin - 1);
    b.jistri->setCurrentIndex(r.jistri);
    b.janak->setCurrentIndex(r.janak);
    b.kdfungsi->setText(r.kdfungsi);
    b.tjfungsi->setText(n(r.tjfungsi));
    b.kdeselon->setText(r.kdeselon);
    b.nmeselon->setText(r.nmeselon);
    b.tjeselon->setText(n(r.tjeselon));
    b.kdkhusus->setText(r.kdtjkhusus);
    b.nmkhusus->setText(r.nmkhusus);
    b.tjkhusus->setText(n(r.tjkhusus));
    b.kdtkd->setText(n(r.kdtkd));
    b.nmtkd->setText(r.nmtkd);
    b.tjtkd->setText(n(r.tjtkd));
    b.kdterpencil->setText(r.kdterpencil);
    b.nmterpencil->setText(r.nmdaerah);
    b.tjterpencil->setText(n(r.tjterpencil));
    b.kdhitung->setText(n(r.kdhitung));
    b.nmhitung->setText(r.nmhitung);
    b.beras->setChecked(r.kdberas == 1);
    b.uang->setChecked(r.kdberas != 1);
    b.kdsatker->setText(r.kdsatker);
    b.nmskpd->setText(r.nmskpd);
    b.nmsatker->setText(r.nmsatker);
    b.norek->setText(r.norek);
    b.catatan->setPlainText(r.catatan);
}

}  // namespace vendaro::employees
