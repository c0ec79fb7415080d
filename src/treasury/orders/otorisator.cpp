/*
 * Dialog in which the user picks or types the signatory's post, name and number, held in three
 * shared globals. The constructor fills the boxes from those globals, pilih overwrites both boxes
 * and globals from SKPD_TBL, and oke copies the boxes back and accepts the dialog. Typed edits
 * therefore reach the globals only through oke, while a pick is stored at once.
 */
#include "treasury/orders/otorisator.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/screens.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

otorisator::otorisator(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("otorisator"));
    setWindowTitle(QStringLiteral("Penandatangan"));
    QPushButton* pilih = pushButton(this, QStringLiteral("Pilih penanda tangan"), QStringLiteral("pilih"));
    auto edit = [this](const QString& name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // The limit also cuts text put in by setText: a stored name of 60 characters shows as 50,
        // and oke then writes back those 50.
        e->setMaxLength(width);
        return e;
    };
    jabatan_ = edit(QStringLiteral("jabatan"), 100);
    nama_ = edit(QStringLiteral("nama"), 50);
    nip_ = edit(QStringLiteral("nip"), 21);
    // Testing count first avoids operator[] on a key not yet set; the box then starts empty.
    jabatan_->setText(state_.globals.count(gv::MJAB_KEPALA) ? state_.globals[gv::MJAB_KEPALA].toString() : QString());
    nama_->setText(state_.globals.count(gv::MNMKEPALA) ? state_.globals[gv::MNMKEPALA].toString() : QString());
    nip_->setText(state_.globals.count(gv::MNIPKEPALA) ? state_.globals[gv::MNIPKEPALA].toString() : QString());
    QPushButton* ok = pushButton(this, QStringLiteral("Oke"), QStringLiteral("oke"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(pilih);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Jabatan"), jabatan_);
    boxes->addRow(QStringLiteral("Nama"), nama_);
    boxes->addRow(QStringLiteral("NIP"), nip_);
    v->addLayout(boxes);
    v->addWidget(ok);
    connect(pilih, &QPushButton::clicked, this, &otorisator::pilih);
    connect(ok, &QPushButton::clicked, this, &otorisator::oke);
}

void otorisator::pilih() {
    // Blanked so that a code left by earlier work is not taken for the choice. The query below
    // reads MKDSKPD straight after open, so the pick must be in it by then.
    state_.MKDSKPD = QStringLiteral(" ");
    state_.screens->open(QStringLiteral("tvwkepalaskpd"), state_, this);
    const db::ResultSet rs = state_.conn().query(
        QStringLiteral("SELECT JAB_KEPALA, NMKEPALA, NIPKEPALA FROM SKPD_TBL WHERE KDSKPD = ?kd"), {{QStringLiteral("kd"), state_.MKDSKPD}});
    const QString jab = rs.text(0, QStringLiteral("JAB_KEPALA")), nama = rs.text(0, QStringLiteral("NMKEPALA")),
                  nip = rs.text(0, QStringLiteral("NIPKEPALA"));
    state_.globals[gv::MJAB_KEPALA] = jab;
    state_.globals[gv::MNMKEPALA] = nama;
    state_.globals[gv::MNIPKEPALA] = nip;
    jabatan_->setText(jab);
    nama_->setText(nama);
    nip_->setText(nip);
}

void otorisator::oke() {
    state_.globals[gv::MJAB_KEPALA] = jabatan_->text();
    state_.globals[gv::MNMKEPALA] = nama_->text();
    state_.globals[gv::MNIPKEPALA] = nip_->text();
    accept();
}

}  // namespace vendaro::treasury
