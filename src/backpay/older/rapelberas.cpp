/*
 * Shows the dialog for the rice back pay and runs it on the calling thread. The constructor lays
 * out the boxes and fills them from the shared AppState; create checks the two months, hands them
 * with the planned date to runRiceBackPay and shows its message. While the run sends its batches,
 * a callback moves the bar and names the employee reached.
 */
#include "backpay/older/rapelberas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "backpay/older/ricebackpay.h"
#include "backpay/susulan/screenbits.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"

namespace vendaro::backpay {

rapelberas::rapelberas(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("rapelberas"));
    setWindowTitle(QStringLiteral("Perhitungan Rapel Beras"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    dari_ = dateBox(this, QStringLiteral("dari"));
    sd_ = dateBox(this, QStringLiteral("sd"));
    tglrencana_ = calendarDateBox(this, QStringLiteral("tglrencana"));
    // create never reads these two boxes; the progress callback writes the current employee into
    // them.
    nip_ = textBox(this, QStringLiteral("nip"), true);
    nama_ = textBox(this, QStringLiteral("nama"), true);
    g->addWidget(new QLabel(QStringLiteral("Dari"), this), 0, 0);
    g->addWidget(dari_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("s/d"), this), 0, 2);
    g->addWidget(sd_, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tgl Rencana Bayar :"), this), 1, 0);
    g->addWidget(tglrencana_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("N i p :"), this), 2, 0);
    g->addWidget(nip_, 2, 1);
    g->addWidget(nama_, 2, 2, 1, 2);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setValue(0);
    root->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto* create = screenButton(this, QStringLiteral("create"), QStringLiteral("Create Rapel Beras"));
    auto* kembali = screenButton(this, QStringLiteral("kembali"), QStringLiteral("Kembali"));
    buttons->addWidget(create);
    buttons->addWidget(kembali);
    connect(create, &QPushButton::clicked, this, &rapelberas::create);
    connect(kembali, &QPushButton::clicked, this, &QDialog::accept);

    // Looks the global up with find, so an absent name yields a null date and is not inserted into
    // the map.
    auto date = [&](const char* name) {
        auto it = state_.globals.find(QLatin1String(name));
        return it == state_.globals.end() ? QDate() : db::valueDate(it->second);
    };
    setBoxDate(dari_, date("TGLMULAI"));
    setBoxDate(sd_, date("TGLAKHIR"));
    setBoxDate(tglrencana_, state_.MTGLRENCANA);
}

void rapelberas::create() {
    // An impossible typed month is refused by name, not taken as none.
    const std::optional<QDate> dari = checkDateBox(*state_.dialogs, this, dari_, QStringLiteral("Dari"));
    // An empty optional means the box was refused and the operator already told. A null date
    // inside the optional passes, and runRiceBackPay refuses it as a wrong period.
    if (!dari) return;
    const std::optional<QDate> sd = checkDateBox(*state_.dialogs, this, sd_, QStringLiteral("s/d"));
    if (!sd) return;
    cpublic(state_.engine);
    // The day of the month does not select lines: for 15 March the run starts at 1 March.
    RiceBackPayInput in{*dari, *sd, state_.MTGLRENCANA};
    bar_->setValue(0);
    // The run calls this from its sending loop, not from the computing thread, so touching widgets
    // is allowed. After a deadlock the run starts over and the bar falls back to the first
    // employees.
    const RiceBackPayOutcome out = runRiceBackPay(state_, in, [this](int done, int total, const QString& nip, const QString& nama) {
        // A maximum of 0 would turn the bar into Qt's busy indicator.
        bar_->setMaximum(std::max(total, 1));
        bar_->setValue(done);
        nip_->setText(nip);
        nama_->setText(nama);
    });
    state_.dialogs->message(this, out.message, QStringLiteral("INFO"), out.ok ? ui::Icon::Information : ui::Icon::Warning);
}

}  // namespace vendaro::backpay
