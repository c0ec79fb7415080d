/*
 * Asks for two birth dates and hands them over through the shared globals MTGLAWAL and MTGLAKHIR.
 * The constructor empties both globals and wires the button to submit(), which reads the boxes,
 * stores the dates and closes the dialog once they form a range.
 */
#include "employees/records/caritgl.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/globalnames.h"
#include "employees/records/formkit.h"

namespace vendaro::employees {

Caritgl::Caritgl(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("caritgl"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // Emptied first, so that a dialog closed without Submit leaves no dates of an earlier search
    // behind.
    state_.globals[gv::MTGLAWAL] = QDate();
    state_.globals[gv::MTGLAKHIR] = QDate();
    dari_ = new DateBox(state, CalendarKind::Day, QStringLiteral("Dari tanggal"), this);
    sampai_ = new DateBox(state, CalendarKind::Day, QStringLiteral("Sampai Dengan"), this);
    auto* submit = new QPushButton(QStringLiteral("Submit"), this);
    submit->setObjectName(QStringLiteral("Submit"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Masukkan Tanggal Lahir Pegawai mulai dari"), this));
    l->addWidget(dari_);
    l->addWidget(new QLabel(QStringLiteral("dan sampai dengan"), this));
    l->addWidget(sampai_);
    l->addWidget(submit);
    connect(submit, &QPushButton::clicked, this, &Caritgl::submit);
}

void Caritgl::submit() {
    // A typed text that is no date is named, not taken for an empty box.
    const std::optional<QDate> from = dari_->checked(QStringLiteral("Tanggal Lahir Mulai Dari"));
    if (!from) return;
    const std::optional<QDate> to = sampai_->checked(QStringLiteral("Tanggal Lahir Sampai Dengan"));
    if (!to) return;
    const QDate a = *from, b = *to;
    state_.globals[gv::MTGLAWAL] = a;
    state_.globals[gv::MTGLAKHIR] = b;
    // The dialog stays open when a date is missing or the first lies after the second. Equal dates
    // pass, as a range of one day.
    if (!a.isValid() || !b.isValid() || a > b) return;
    accept();
}

}  // namespace vendaro::employees
