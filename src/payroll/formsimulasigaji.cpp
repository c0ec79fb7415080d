/*
 * Builds a modal window that runs the pay simulation once, in its constructor, and shows the
 * outcome as fixed text. The simulation has to run before the boxes are filled, because they copy
 * their values from the engine variables and from the names it returns. The boxes are filed in one
 * map under their label text, and that map serves both the layout code and callers looking up a
 * box. Labels must therefore stay unique over the whole window, identity rows and amounts alike.
 */
#include "payroll/formsimulasigaji.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "payroll/simulasi.h"

namespace vendaro::payroll {

namespace {

// An absent code gives an empty box, so it can be told from a code of 0, which shows as "0".
QString countText(const std::optional<int>& n) { return n ? QString::number(*n) : QString(); }

}  // namespace

// Files the new box under key; a second box with the same key would replace the first in the map,
// though both stay on screen. The Qt parent owns the box and the map only points to it. Read-only
// boxes could still take the focus, so that is switched off and Tab goes past them.
QLineEdit* FormSimulasiGaji::addBox(const QString& key, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    boxes_.insert(key, e);
    return e;
}

FormSimulasiGaji::FormSimulasiGaji(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("formsimulasigaji"));
    setModal(true);

    // Must come before the rows below: v is a reference to the engine variables, and the boxes
    // take their text from it once and do not follow later changes.
    const SimulationNames names = simulasiGaji(state);
    const EngineVars& v = state.engine;

    auto* outer = new QVBoxLayout(this);

    // Identity and codes.
    auto* ident = new QGridLayout;
    int row = 0;
    // Adds one grid row: label, value and, when a name is passed, a third box filed under the
    // label plus " nama". The test is on the pointer, so an empty name still gets its box. The row
    // counter moves once per call, with or without a name.
    auto identRow = [&](const QString& label, const QString& value, const QString* name = nullptr) {
        ident->addWidget(new QLabel(label, this), row, 0);
        addBox(label, this)->setText(value);
        ident->addWidget(boxes_.value(label), row, 1);
        if (name) {
            addBox(label + QStringLiteral(" nama"), this)->setText(*name);
            ident->addWidget(boxes_.value(label + QStringLiteral(" nama")), row, 2);
        }
        ++row;
    };
    identRow(QStringLiteral("Nama Pegawai"), v.MNAMA);
    identRow(QStringLiteral("N I P"), v.MNIP);
    identRow(QStringLiteral("Tgl Lahir"), v.MTGLLHR.isValid() ? v.MTGLLHR.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    identRow(QStringLiteral("Pkt/Gol"), v.MKDPANGKAT, &names.nmpangkat);
    identRow(QStringLiteral("Eselon"), v.MKDESELON, &names.uraianEselon);
    identRow(QStringLiteral("Fungsional"), names.kdjabatan, &names.nmjabatan);
    identRow(QStringLiteral("Istri"), QString::number(v.MJISTRI));
    identRow(QStringLiteral("Anak"), QString::number(v.MJANAK));
    identRow(QStringLiteral("Kode Hitung"), countText(v.MKDHITUNG));
    identRow(QStringLiteral("Kode Beras"), countText(v.MKDBERAS));
    outer->addLayout(ident);

    // Builds one titled column of amounts. The counter is raised only when the box is placed, so a
    // label and its box share a row.
    auto amounts = [&](const QString& heading, const std::vector<std::pair<QString, int64_t>>& lines) {
        auto* group = new QGroupBox(heading, this);
        auto* grid = new QGridLayout(group);
        int r = 0;
        for (const auto& [label, amount] : lines) {
            grid->addWidget(new QLabel(label, group), r, 0);
            QLineEdit* e = addBox(label, group);
            e->setAlignment(Qt::AlignRight);
            e->setText(rupiahText(amount));
            grid->addWidget(e, r++, 1);
        }
        return group;
    };
    auto* money = new QHBoxLayout;
    // Pembulatan is the amount payTotals adds to reach a multiple of 100: with 67 left over it is
    // 33, with nothing left over it is 0. Jumlah Kotor already includes it.
    money->addWidget(amounts(QStringLiteral("Gaji Pokok dan Tunjangan-2"),
                             {{QStringLiteral("Gaji Pokok"), v.MGAPOK},
                              {QStringLiteral("Tunjangan Istri"), v.MTJISTRI},
                              {QStringLiteral("Tunjangan Anak"), v.MTJANAK},
                              {QStringLiteral("Tunjangan Umum"), v.MTJUMUM},
                              {QStringLiteral("Tunjangan Eselon"), v.MTJESELON},
                              {QStringLiteral("Tunj Fungsional"), v.MTJFUNGSI},
                              {QStringLiteral("Tunj Fungs.Khusus"), v.MTJKHUSUS},
                              {QStringLiteral("Tunjangan Beras"), v.MTJBERAS},
                              {QStringLiteral("Tunj Kemhln Daerah"), v.MTJTKD},
                              {QStringLiteral("Tunj.Daerah Trpncl"), v.MTJTERPENCIL},
                              {QStringLiteral("Tunj.Penddkan Guru"), v.MTJGURU},
                              {QStringLiteral("Tunjangan.Pajak"), v.MTJPAJAK},
                              {QStringLiteral("Tunjangan Askes"), v.MTJASKES},
                              {QStringLiteral("Pembulatan"), v.MTBULAT},
                              {QStringLiteral("Jumlah Kotor"), v.MKOTOR}}));
    money->addWidget(amounts(QStringLiteral("Potongan-potongan"),
                             {{QStringLiteral("Pot IWP 10%"), v.MPIWP},
                              {QStringLiteral("Pot Askes"), v.MPASKES},
                              {QStringLiteral("Pot BULOG"), v.MPBULOG},
                              {QStringLiteral("Pot PPH Ps.21"), v.MPPAJAK},
                              {QStringLiteral("Pot. TAPERUM"), v.MPTAPERUM},
                              {QStringLiteral("Pot. Hutang"), v.MPHUTANG},
                              {QStringLiteral("Pot.Sewa Rumah"), v.MPSEWA},
                              {QStringLiteral("Jumlah Potongan"), v.MPOTONGAN},
                              {QStringLiteral("Jumlah Bersih"), v.MBERSIH}}));
    outer->addLayout(money);

    auto* tutup = new QPushButton(QStringLiteral("Tutup"), this);
    tutup->setObjectName(QStringLiteral("tutup"));
    connect(tutup, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tutup);
    outer->addLayout(buttons);
}

}  // namespace vendaro::payroll
