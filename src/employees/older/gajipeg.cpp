/*
 * Lays out one employee's salary data as a captioned grid of text boxes, combos and picker
 * buttons. The constructor builds the widgets and wires the buttons; each picker button ends in
 * pickInto, which is handed pairs of a shared global and the box that takes its value. Picking an
 * employee status goes further: the code left in the box decides the percentage and whether the
 * death record opens. The decree button passes the employee number on through the shared
 * application state.
 */
#include "employees/older/gajipeg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::employees {

namespace pickers = reference::pickers;

Gajipeg::Gajipeg(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("gajipeg"));
    setWindowTitle(QStringLiteral("Pemeliharaan Data Kepegawaian"));
    const auto ro = [this](const char* name) { return textBox(QString::fromLatin1(name), 0, this, true); };
    nip_ = ro("nip");
    nama_ = ro("nama");
    kdstapeg_ = ro("kdstapeg");
    nmstapeg_ = ro("nmstapeg");
    prsn_ = ro("prsngapok");
    // A starting value; chooseStatus replaces it when the picked status carries its own
    // percentage.
    prsn_->setText(QStringLiteral("100"));
    stawin_ = new QComboBox(this);
    stawin_->setObjectName(QStringLiteral("stawin"));
    stawin_->addItems({"TDK KAWIN", "KAWIN", "JD/DUDA"});
    jistri_ = new QComboBox(this);
    jistri_->setObjectName(QStringLiteral("jistri"));
    jistri_->addItems({"0", "1"});
    janak_ = new QComboBox(this);
    janak_->setObjectName(QStringLiteral("janak"));
    janak_->addItems({"0", "1", "2", "3"});
    auto* fungsi = ro("kdfungsi");
    auto* nmfungsi = ro("nmfungsi");
    auto* tjfungsi = ro("tjfungsi");
    auto* eselon = ro("kdeselon");
    auto* nmeselon = ro("nmeselon");
    auto* tjeselon = ro("tjeselon");
    auto* satker = ro("kdsatker");
    auto* nmsatker = ro("nmsatker");
    auto* beras = new QRadioButton(QStringLiteral("Natura"), this);
    auto* uang = new QRadioButton(QStringLiteral("Uang"), this);
    // Both radio buttons have the dialog as parent, so Qt makes them exclude one another; checking
    // Uang gives the pair a starting choice.
    uang->setChecked(true);
    auto* bayar = new QComboBox(this);
    bayar->addItems({"INDUK", "SUSULAN"});
    auto* stapegBtn = makeButton(QStringLiteral("..."), QStringLiteral("pilihstatus"), this);
    auto* fungsiBtn = makeButton(QStringLiteral("..."), QStringLiteral("vwjabatan"), this);
    auto* eselonBtn = makeButton(QStringLiteral("..."), QStringLiteral("vweselon"), this);
    auto* satkerBtn = makeButton(QStringLiteral("..."), QStringLiteral("vwsatkertbl"), this);
    auto* skBtn = makeButton(QStringLiteral("Perubahan SKEP/Mutasi Pegawai"), QStringLiteral("form_sk"), this);

    CaptionGrid grid(this);
    grid.line("N I P", {nip_});
    grid.line("N A M A", {nama_});
    grid.line("STATUS KAWIN", {stawin_});
    grid.line("ISTRI/ANAK", {jistri_, janak_});
    grid.line("SATUS PEGAWAI", {kdstapeg_, nmstapeg_, stapegBtn});
    grid.line("% ", {prsn_});
    grid.line("JABATAN FUNGSI", {fungsi, nmfungsi, tjfungsi, fungsiBtn});
    grid.line("STRUKTURAL", {eselon, nmeselon, tjeselon, eselonBtn});
    grid.line("SATKER", {satker, nmsatker, satkerBtn});
    grid.line("T.BERAS DIBAYAR", {beras, uang});
    grid.line("UNTUK PEMBAYARAN GAJI ", {bayar});
    grid.line("", {skBtn});
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Kepegawaian"), this));
    l->addLayout(grid.layout(), 1);

    // Index 0 is TDK KAWIN, which puts the spouse and child counts back to 0; other choices leave
    // them alone. The activated signal comes from the user's choice and not from setCurrentIndex,
    // so a status set in code would not reset the counts.
    connect(stawin_, &QComboBox::activated, this, [this](int i) {
        if (i == 0) {
            jistri_->setCurrentIndex(0);
            janak_->setCurrentIndex(0);
        }
    });
    connect(stapegBtn, &QPushButton::clicked, this, &Gajipeg::chooseStatus);
    // Captures the box pointers by value because they are locals of the constructor; by reference
    // they would dangle once it returned.
    connect(fungsiBtn, &QPushButton::clicked, this,
            [=, this] { pickRate(QStringLiteral("vwjabatan"), fungsi, nmfungsi, tjfungsi); });
    connect(eselonBtn, &QPushButton::clicked, this,
            [=, this] { pickRate(QStringLiteral("vweselon"), eselon, nmeselon, tjeselon); });
    connect(satkerBtn, &QPushButton::clicked, this, [=, this] {
        pickers::pickInto(state_, QStringLiteral("vwsatkertbl"), {{gv::MKDSATKER, satker}, {gv::MNMSATKER, nmsatker}}, this);
    });
    connect(skBtn, &QPushButton::clicked, this, &Gajipeg::openDecree);
}

void Gajipeg::pickRate(const QString& picker, QLineEdit* code, QLineEdit* name, QLineEdit* amount) {
    pickers::pickInto(state_, picker, {{gv::MKODE, code}, {gv::MURAIAN, name}, {gv::MJUMLAH, amount, pickers::Holds::Amount}}, this);
}

// Relies on pickInto returning after the pick is over: the status code is read back from the box,
// not from the picker.
void Gajipeg::chooseStatus() {
    pickers::pickInto(state_, QStringLiteral("vwstapeg"), {{gv::MKDSTAPEG, kdstapeg_}, {gv::MNMSTAPEG, nmstapeg_}}, this);
    const int code = static_cast<int>(leadingNumber(kdstapeg_->text()));
    const StatusEffect e = statusEffect(code);
    // An effect without a percentage leaves the box as it stands.
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    if (e.openDeathRecord) {
        // The shared death record refuses a number without a master row.
        openOwnDeathRecord(state_, nip_->text(), this);
    }
}

void Gajipeg::openDecree() {
    // Set before open, since the call itself names just the screen and the shared state, not the
    // employee.
    state_.MNIP = nip_->text();
    state_.screens->open(QStringLiteral("form_sk"), state_, this);
}

}  // namespace vendaro::employees
