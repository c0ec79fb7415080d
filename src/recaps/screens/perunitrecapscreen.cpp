/*
 * One dialog class serves two per-unit recaps, and the flag given at construction settles its
 * name, titles and query. The user sets a run kind and date, chooses printing per SKPD or per
 * Satker, and for Satker names one SKPD. pickSkpd gets that code from the picker through the
 * shared state, and cetak checks the input in order before it asks for the recap and delivers it.
 */
#include "recaps/screens/perunitrecapscreen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

PerUnitRecapScreen::PerUnitRecapScreen(AppState& state, bool bendahara, QWidget* parent)
    : RecapScreen(state, bendahara ? QStringLiteral("rekap_bendahara") : QStringLiteral("rekap_bersih1"),
                  bendahara ? QStringLiteral("Rekapitulasi Bendaharawan") : QStringLiteral("Rekapitulasi Bersih"), parent),
      bendahara_(bendahara) {
    jenis_ = kindList(false, false);
    tanggal_ = dateBox(QStringLiteral("tanggal"));
    // The date label and the calendar button both take jenis_, so the kind list has to be built
    // first.
    tanggalLabel_ = runDateLabel(jenis_);
    QPushButton* kal = calendarButton(tanggal_, true, jenis_);
    pilihan_ = new QComboBox(this);
    pilihan_->setObjectName(QStringLiteral("pilihan"));
    pilihan_->addItems({QStringLiteral("Cetak Per SKPD"), QStringLiteral("Cetak Per Satker")});
    // No print choice is preset. cetak refuses index -1, so the user has to choose one.
    pilihan_->setCurrentIndex(-1);
    kdSkpd_ = new QLineEdit(this);
    kdSkpd_->setObjectName(QStringLiteral("kdskpd"));
    kdSkpd_->setMaxLength(3);
    nmSkpd_ = new QLineEdit(this);
    nmSkpd_->setObjectName(QStringLiteral("nmskpd"));
    nmSkpd_->setReadOnly(true);
    QPushButton* pick = button(QStringLiteral("..."), QStringLiteral("pilihskpd"));
    skpdRow_ = rowWidget(this, {new QLabel(QStringLiteral("SKPD"), this), kdSkpd_, nmSkpd_, pick});
    outputOptions(preview_, printer_, excel_);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* title = new QLabel(bendahara ? QStringLiteral("Rekapitulasi Bendaharawan") : QStringLiteral("Rekapitulasi Jumlah Bersih"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(tanggalLabel_, row({tanggal_, kal}));
    form->addRow(QStringLiteral("Pilihan Cetak"), pilihan_);
    form->addRow(QString(), skpdRow_);
    form->addRow(QString(), row({preview_, printer_, excel_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({cetak, keluar}));
    connect(pilihan_, &QComboBox::activated, this, [this] { skpdRow_->setVisible(pilihan_->currentIndex() == 1); });
    connect(pick, &QPushButton::clicked, this, [this] { pickSkpd(); });
    // The this-> is needed because the local button cetak hides the method of the same name.
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

// Both globals are blanked before the picker opens, so a pick left from earlier can't come back as
// a new one. If nothing is picked, or there is no screen registry, the blanks trim to empty and
// both boxes are cleared.
void PerUnitRecapScreen::pickSkpd() {
    state_.MKDSKPD = QStringLiteral(" ");
    state_.MNMSKPD = QStringLiteral(" ");
    if (state_.screens) state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
    kdSkpd_->setText(state_.MKDSKPD.trimmed());
    nmSkpd_->setText(state_.MNMSKPD.trimmed());
}

void PerUnitRecapScreen::cetak() {
    Run run;
    const QString check = runOfDateBox(jenis_, tanggal_, &run);
    if (!check.isEmpty()) return info(check);
    if (pilihan_->currentIndex() < 0) return info(QStringLiteral("PILIHAN CETAK HARUS DI ISI"));
    // Index 1 is "Cetak Per Satker", and only then is an SKPD code required. A code of spaces
    // counts as empty.
    const bool perSatker = pilihan_->currentIndex() == 1;
    if (perSatker && kdSkpd_->text().trimmed().isEmpty()) return info(QStringLiteral("KODE PILIHAN SKPD HARUS DI ISI"));
    // The kind goes into the shared state only after the checks above have passed; a refused print
    // does not get this far.
    state_.MKDJNSTRANS = run.kind;
    const Recap r = bendahara_ ? rekapBendahara(state_.conn(), run, perSatker, kdSkpd_->text().trimmed(), nmSkpd_->text())
                               : rekapBersih1(state_.conn(), run, perSatker, kdSkpd_->text().trimmed(), nmSkpd_->text());
    deliver(r, printer_->isChecked(), excel_->isChecked(), preview_->isChecked());
}

}  // namespace vendaro::recaps
