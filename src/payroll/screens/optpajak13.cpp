/*
 * Builds the modal options dialog and passes its answer on through the shared state, not through a
 * result of its own. The constructor puts the method in a defined state and fills both lists from
 * the same date. Pressing the button runs pilih, which writes the base month and the method and
 * then closes, so a caller reads them from the state once the dialog has returned.
 */
#include "payroll/screens/optpajak13.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/globalnames.h"
#include "payroll/screens/monthyear.h"

namespace vendaro::payroll {

OptPajak13::OptPajak13(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("optpajak13"));
    setWindowTitle(QStringLiteral("Option"));
    setModal(true);
    // Set before the user can answer, so a 2 from an earlier opening cannot be taken for this
    // one's choice.
    state_.globals[gv::OPTPAJAK] = 1;

    auto* layout = new QVBoxLayout(this);
    opt1_ = new QRadioButton(QStringLiteral("PAJAK GAJI 13 akan dihitung sesuai ketentuan PMK"), this);
    opt1_->setObjectName(QStringLiteral("opt1"));
    opt2_ = new QRadioButton(QStringLiteral("PAJAK GAJI 13 akan dihitung sesuai ketentuan gaji Induk"), this);
    opt2_->setObjectName(QStringLiteral("opt2"));
    // Matches the 1 just stored. Radio buttons with one parent exclude each other, so pilih needs
    // to test only opt2.
    opt1_->setChecked(true);
    layout->addWidget(opt1_);
    layout->addWidget(opt2_);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Create Gaji 13 atas dasar gaji bulan"), this));
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("bulan"));
    fillMonthList(month_, today);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("tahun"));
    fillYearList(year_, today);
    row->addWidget(month_);
    row->addWidget(year_);
    layout->addLayout(row);

    pilih_ = new QPushButton(QStringLiteral("Pilih"), this);
    pilih_->setObjectName(QStringLiteral("pilih"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pilih_);
    layout->addLayout(buttons);
    connect(pilih_, &QPushButton::clicked, this, &OptPajak13::pilih);
}

void OptPajak13::pilih() {
    state_.MTGLGAJI = chosenMonth(month_, year_);
    state_.globals[gv::OPTPAJAK] = opt2_->isChecked() ? 2 : 1;
    accept();
}

}  // namespace vendaro::payroll
