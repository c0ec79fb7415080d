/*
 * Builds the entry widgets and the captioned rows that the pay editors have in common.
 * makePayBoxes has to run first, because addPayRows places the boxes it is given and adds the
 * buttons beside them. Neither function connects a signal or fills in an employee's values; the
 * screen does that with the returned pointers.
 */
#include "employees/records/payboxes.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "access/widgets.h"
#include "employees/records/formkit.h"

namespace vendaro::employees {

PayBoxes makePayBoxes(AppState& state, QWidget* owner) {
    const auto ro = [owner](const char* name) { return textBox(QString::fromLatin1(name), 0, owner, true); };
    const auto radio = [owner](const char* text, const char* name) {
        auto* r = new QRadioButton(QString::fromLatin1(text), owner);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    PayBoxes b;
    b.stawin = listBox(QStringLiteral("stawin"), {"Tidak Kawin", "Kawin", "Janda/Duda"}, owner);
    b.jistri = listBox(QStringLiteral("jistri"), {"0", "1"}, owner);
    b.janak = listBox(QStringLiteral("janak"), {"0", "1", "2", "3"}, owner);
    b.kdfungsi = ro("kdfungsi");
    b.nmfungsi = ro("nmfungsi");
    b.tjfungsi = ro("tjfungsi");
    b.kdeselon = ro("kdeselon");
    b.nmeselon = ro("nmeselon");
    b.tjeselon = ro("tjeselon");
    // The object names of this box and of nmterpencil differ from the member names: they follow
    // kdtjkhusus and nmdaerah, the members showPayBoxes reads.
    b.kdkhusus = ro("kdtjkhusus");
    b.nmkhusus = ro("nmkhusus");
    b.tjkhusus = ro("tjkhusus");
    b.kdtkd = ro("kdtkd");
    b.nmtkd = ro("nmtkd");
    b.tjtkd = ro("tjtkd");
    b.kdterpencil = ro("kdterpencil");
    b.nmterpencil = ro("nmdaerah");
    b.tjterpencil = ro("tjterpencil");
    b.kdhitung = ro("kdhitung");
    b.nmhitung = ro("nmhitung");
    // Both radio buttons get the same parent, so Qt lets one be checked at a time, and another
    // radio button placed under that parent would join the group.
    b.beras = radio("Beras", "beras");
    b.uang = radio("Uang", "uang");
    b.kdsatker = ro("kdsatker");
    b.nmskpd = ro("nmskpd");
    b.nmsatker = ro("nmsatker");
    b.norek = masterBox(state, "norek", owner);
    b.catatan = new QPlainTextEdit(owner);
    b.catatan->setObjectName(QStringLiteral("catatan"));
    return b;
}

PayButtons addPayRows(const PayBoxes& b, CaptionGrid& grid, QWidget* owner, const PayRowNames& names) {
    const auto btn = [owner](const char* name) { return makeButton(QStringLiteral("..."), QString::fromLatin1(name), owner); };
    // The initialisers fill PayButtons by position, so their order must match the struct. The
    // pay-component screen also opens a screen by the object name of the button pressed, so a
    // renamed button would ask for another screen.
    PayButtons p{btn(names.fungsiButton), btn(names.eselonButton), btn("vwjabatankhusus"), btn("vwtkd"),
                 btn("vwterpencil"),      btn("vwkdhitung"),       btn("pilihsatker")};
    grid.line("Jabatan Fungsional :", {b.kdfungsi, b.nmfungsi, b.tjfungsi, p.fungsi});
    grid.line("Jabatan Struktural :", {b.kdeselon, b.nmeselon, b.tjeselon, p.eselon});
    grid.line(names.khususCaption, {b.kdkhusus, b.nmkhusus, b.tjkhusus, p.khusus});
    grid.line("Tunj. Kemahalan Daerah :", {b.kdtkd, b.nmtkd, b.tjtkd, p.tkd});
    grid.line("Tunj. Daerah Terpencil :", {b.kdterpencil, b.nmterpencil, b.tjterpencil, p.terpencil});
    grid.line("Kode Perhitungan Gaji :", {b.kdhitung, b.nmhitung, p.hitung});
    grid.line("Tunjangan Beras dibayar :", {b.beras, b.uang});
    grid.line("S a t k e r :", {b.kdsatker, b.nmskpd, b.nmsatker, p.satker});
    grid.line("Nomor Rekening :", {b.norek});
    grid.line("Catatan Perubahan Gaji  :", {b.catatan});
    return p;
}

}  // namespace vendaro::employees
