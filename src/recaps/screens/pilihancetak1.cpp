/*
 * Shows two radio buttons and opens the recap screen that matches the chosen one. next reads the
 * choice when the button is pressed and opens the screen by its registered name, passing on the
 * same shared state.
 */
#include "recaps/screens/pilihancetak1.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

pilihancetak1::pilihancetak1(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("pilihancetak1"));
    setWindowTitle(QStringLiteral("Pencetakan Rekapitulasi Pegawai"));
    rekap_ = new QRadioButton(QStringLiteral("Rekapitulasi Gaji Pegawai Per Golongan"), this);
    rekap_->setObjectName(QStringLiteral("pilihan1"));
    rincian_ = new QRadioButton(QStringLiteral("Rincian Jumlah Pegawai Per Golongan dan Jabatan"), this);
    rincian_->setObjectName(QStringLiteral("pilihan2"));
    exclusive(this, {rekap_, rincian_});
    // Preselected so that next has a choice to act on from the start; it tests only this button
    // and takes the other screen otherwise.
    rekap_->setChecked(true);
    auto* next = new QPushButton(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("next"));
    // Keeps Qt from making this the dialog's automatic default button, which Enter would press.
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, &pilihancetak1::next);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("PILIHAN CETAK")));
    v->addWidget(rekap_);
    v->addWidget(rincian_);
    v->addWidget(next);
}

void pilihancetak1::next() {
    state_.screens->open(rekap_->isChecked() ? QStringLiteral("rekapgajigolongan") : QStringLiteral("rekappegawaigol"), state_, this);
}

}  // namespace vendaro::recaps
