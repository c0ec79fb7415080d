/*
 * Collects the period, planned payment date and kind of a back-pay run and passes them to other
 * screens through the shared state. Choosing a kind stores its number and shows or hides the scale
 * table dates. "Proses" stores the period and date, checks the entries and opens the rice back-pay
 * screen. "Verifikasi" opens the check sheet with the planned date as the shared state holds it,
 * so it relies on an earlier "Proses" or another screen having set that date.
 */
#include "backpay/older/formcreaterapelberas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backpay/susulan/screenbits.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"

namespace vendaro::backpay {

namespace {

const QString kInfo = QStringLiteral("INFO");

QComboBox* monthList(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // The position in the list is the month number less one, which monthOf relies on; the order
    // must stay.
    c->addItems({"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September", "Oktober",
                 "Nopember", "Desember"});
    // Nothing is chosen at first, so a period has to be picked deliberately.
    c->setCurrentIndex(-1);
    return c;
}

QComboBox* yearList(QWidget* parent, const QString& name, int lastYear) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int y = 2005; y <= lastYear; ++y) c->addItem(QString::number(y));
    c->setCurrentIndex(-1);
    return c;
}

// Gives the first day of the chosen month, or an invalid date while either list has no choice.
// Index 2 with "2008" gives 1 March 2008.
QDate monthOf(const QComboBox* month, const QComboBox* year) {
    if (month->currentIndex() < 0 || year->currentIndex() < 0) return QDate();
    return QDate(year->currentText().toInt(), month->currentIndex() + 1, 1);
}

}  // namespace

formcreaterapelberas::formcreaterapelberas(AppState& state, QWidget* parent, const QDate& today)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formcreaterapelberas"));
    setWindowTitle(QStringLiteral("Create Rapel"));
    setModal(true);
    cpublic(state_.engine);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Create Rapel  Gaji"), this));
    auto* g = new QGridLayout;
    root->addLayout(g);
    dariBulan_ = monthList(this, QStringLiteral("daribulan"));
    // The list runs from 2005 to five years past today's year, so with a today in 2010 the last
    // entry is 2015.
    dariTahun_ = yearList(this, QStringLiteral("daritahun"), today.year() + 5);
    sdBulan_ = monthList(this, QStringLiteral("sdbulan"));
    sdTahun_ = yearList(this, QStringLiteral("sdtahun"), today.year() + 5);
    g->addWidget(new QLabel(QStringLiteral("Dari Bulan"), this), 0, 0);
    g->addWidget(dariBulan_, 0, 1);
    g->addWidget(dariTahun_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("S/d Bulan"), this), 1, 0);
    g->addWidget(sdBulan_, 1, 1);
    g->addWidget(sdTahun_, 1, 2);
    tglrencana_ = dateBox(this, QStringLiteral("tglrencana"));
    auto* kal = screenButton(this, QStringLiteral("kalender"), QStringLiteral("..."));
    g->addWidget(new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), 2, 0);
    g->addWidget(tglrencana_, 2, 1);
    g->addWidget(kal, 2, 2);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenisrapel"));
    // The order carries meaning: chooseKind and proses tell the kinds apart by position, 0 for
    // rice and 1 for base salary.
    jenis_->addItems({QStringLiteral("Rapel Tunjangan Beras"), QStringLiteral("Rapel Gaji Pokok")});
    jenis_->setCurrentIndex(-1);
    g->addWidget(new QLabel(QStringLiteral("Jenis Rapel"), this), 3, 0);
    g->addWidget(jenis_, 3, 1, 1, 2);
    // The two table dates with their labels and buttons sit in one widget, so a single setVisible
    // shows or hides them together.
    tableWidgets_ = new QWidget(this);
    tableWidgets_->setObjectName(QStringLiteral("tabelgapok"));
    auto* tg = new QGridLayout(tableWidgets_);
    tmtLama_ = calendarDateBox(tableWidgets_, QStringLiteral("tmtlama"));
    tmtBaru_ = calendarDateBox(tableWidgets_, QStringLiteral("tmtbaru"));
    auto* bLama = screenButton(tableWidgets_, QStringLiteral("tombollama"), QStringLiteral("..."));
    auto* bBaru = screenButton(tableWidgets_, QStringLiteral("tombolbaru"), QStringLiteral("..."));
    tg->addWidget(new QLabel(QStringLiteral("Tmt Tabel Lama"), tableWidgets_), 0, 0);
    tg->addWidget(tmtLama_, 0, 1);
    tg->addWidget(bLama, 0, 2);
    tg->addWidget(new QLabel(QStringLiteral("Tmt Tabel Baru"), tableWidgets_), 1, 0);
    tg->addWidget(tmtBaru_, 1, 1);
    tg->addWidget(bBaru, 1, 2);
    tableWidgets_->setVisible(false);
    root->addWidget(tableWidgets_);
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto* proses = screenButton(this, QStringLiteral("proses"), QStringLiteral("Proses"));
    auto* verif = screenButton(this, QStringLiteral("verifikasi"), QStringLiteral("Verifikasi"));
    auto* keluar = screenButton(this, QStringLiteral("keluar"), QStringLiteral("Keluar"));
    for (QPushButton* b : {proses, verif, keluar}) buttons->addWidget(b);

    // activated is raised by the user's choice and not by setCurrentIndex, so chooseKind can set
    // the index itself without being called again.
    connect(jenis_, qOverload<int>(&QComboBox::activated), this, &formcreaterapelberas::chooseKind);
    connect(kal, &QPushButton::clicked, this, [this] {
        // The calendar starts from the date in the box, and whatever d holds afterwards goes back
        // into the box.
        QDate d = boxDate(tglrencana_);
        calendar(state_, d, this);
        setBoxDate(tglrencana_, d);
    });
    connect(bLama, &QPushButton::clicked, this, [this] { pickTable(false); });
    connect(bBaru, &QPushButton::clicked, this, [this] { pickTable(true); });
    connect(proses, &QPushButton::clicked, this, &formcreaterapelberas::proses);
    connect(verif, &QPushButton::clicked, this, &formcreaterapelberas::verifikasi);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

void formcreaterapelberas::chooseKind(int index) {
    jenis_->setCurrentIndex(index);
    // The shared number counts from 1, so rice is 1 and base salary is 2.
    state_.globals[gv::JENISRAPEL] = index + 1;
    tableWidgets_->setVisible(index == 1);
}

// Lets the user pick one of the two table dates and accepts it only if GAPOK_TBL has a row
// starting on exactly that date.
void formcreaterapelberas::pickTable(bool baru) {
    QLineEdit* box = baru ? tmtBaru_ : tmtLama_;
    QDate d = boxDate(box);
    calendar01(state_, d, this);
    // Without a valid date the box keeps its present text.
    if (!d.isValid()) return;
    const QVariant n = state_.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM GAPOK_TBL WHERE TMT_GAPOK = ?d"),
                                            {{"d", d}});
    // A null count also reads as 0 and is refused. The box is emptied, so the date it held before
    // is lost as well.
    if (n.toLongLong() == 0) {
        state_.dialogs->message(this, QStringLiteral("TMT GAJI POKOK SALAH"), kInfo);
        box->clear();
        return;
    }
    setBoxDate(box, d);
}

// Stores the entries first and checks them afterwards, so even a refused run leaves its period and
// planned date, possibly invalid ones, in the shared state. The kind is checked before the dates,
// so a base-salary run is sent to its own menu whatever the dates are.
void formcreaterapelberas::proses() {
    const QDate mulai = monthOf(dariBulan_, dariTahun_);
    const QDate akhir = monthOf(sdBulan_, sdTahun_);
    const QDate rencana = boxDate(tglrencana_);
    state_.globals[gv::TGLMULAI] = mulai;
    state_.globals[gv::TGLAKHIR] = akhir;
    state_.MTGLRENCANA = rencana;
    if (jenis_->currentIndex() < 0) {
        state_.dialogs->message(this, QStringLiteral("JENIS RAPEL HARUS DIPILIH"), kInfo);
        return;
    }
    if (jenis_->currentIndex() == 1) {
        state_.dialogs->message(
            this, QStringLiteral("RAPEL GAJI POKOK DIHITUNG PADA MENU PROSES PENGHITUNGAN RAPEL GAJI POKOK (KOLEKTIF)"),
            kInfo);
        return;
    }
    if (!rencana.isValid()) {
        // An impossible typed date is named; an empty box has its own message.
        if (!checkDateBox(*state_.dialogs, this, tglrencana_, QStringLiteral("Tanggal Rencana Bayar"))) return;
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI"), kInfo);
        return;
    }
    // Both ends are first days of months, so choosing the same month twice passes as a period of
    // one month.
    if (!mulai.isValid() || !akhir.isValid() || akhir < mulai) {
        state_.dialogs->message(this, QStringLiteral("PERIODE RAPEL SALAH"), kInfo);
        return;
    }
    state_.screens->open(QStringLiteral("rapelberas"), state_, this);
}

void formcreaterapelberas::verifikasi() {
    // The sheet opens for the planned date of the last "Proses", no employee yet.
    state_.MNIP.clear();
    // Emptied together with the number, so the sheet does not open with the name of an employee
    // handled earlier.
    state_.MNAMA.clear();
    state_.screens->open(QStringLiteral("validasirapel"), state_, this);
}

}  // namespace vendaro::backpay
