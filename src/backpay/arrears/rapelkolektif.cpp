/*
 * Runs the dialog in which a clerk collects the periods of a mass arrears run and starts it. Each
 * period line is read from the boxes, judged by periodRefusal and appended to periods_, which the
 * table only mirrors. Hitung hands a copy of that list with the planned date to runMassArrears,
 * which reports back through a progress object writing into the read-only boxes. The variant given
 * at construction decides which inputs are built, and the later reads must branch on it the same
 * way.
 */
#include "backpay/arrears/rapelkolektif.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/arrears/datebox.h"
#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/ui/numberbox.h"

namespace vendaro::backpay {

namespace {

// Carries the progress calls of the run into four line edits of the dialog. It borrows the
// pointers, so it must not outlive the dialog; hitung keeps it on the stack for one run. As it
// touches widgets, its methods have to be called on the GUI thread.
class ScreenProgress : public MassProgress {
public:
    ScreenProgress(QLineEdit* total, QLineEdit* proses, QLineEdit* bulan, QLineEdit* nama)
        : total_(total), proses_(proses), bulan_(bulan), nama_(nama) {}
    void month(const QDate& m) override {
        bulan_->setText(m.toString(QStringLiteral("MM-yyyy")));
        // The run is started inside a click handler, so control does not return to the event loop
        // until it ends. Without this call the new month would not be painted before then.
        QCoreApplication::processEvents();
    }
    // Pumps no events itself, so the number becomes visible at the next month or record call that
    // does.
    void total(int n) override { total_->setText(QString::number(n)); }
    void record(int position, const QString& name) override {
        // Repainting for each employee would slow the run, so only multiples of 250 get through.
        // With positions 1 to 740 the box shows 250 and then 500, and stays at 500 to the end;
        // with fewer than 250 it is not written.
        if (position % 250 != 0) return;
        proses_->setText(QString::number(position));
        nama_->setText(name);
        QCoreApplication::processEvents();
    }

private:
    QLineEdit *total_, *proses_, *bulan_, *nama_;
};

// An invalid date gives an empty text, so a missing month shows as a blank cell.
QString monthText(const QDate& d) { return d.toString(QStringLiteral("MM-yyyy")); }

}  // namespace

// The window has no frame and thus no title-bar close button, which is why Keluar is wired to
// accept. Child widgets get the dialog as parent, and Qt deletes them with it.
RapelKolektif::RapelKolektif(AppState& state, MassVariant variant, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state), variant_(variant) {
    const bool beras = variant == MassVariant::Beras;
    setObjectName(beras ? QStringLiteral("rapel_berasscx") : QStringLiteral("rapel_gapok"));
    setModal(true);
    state_.cpublic(state_);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(beras ? QStringLiteral("Proses Penghitungan Rapel Beras")
                                      : QStringLiteral("Proses Penghitungan Rapel Gaji Pokok"),
                                this));
    auto button = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    auto* grid = new QGridLayout;
    rencana_ = dateBox(this, QStringLiteral("tglrencana"));
    dari_ = calendarDateBox(this, QStringLiteral("dari"));
    sampai_ = calendarDateBox(this, QStringLiteral("sampai"));
    // Both variants share lama_ and baru_, but the content differs: an amount for rice, a date for
    // base salary. Code reading them has to check variant_ first, and the month pickers are
    // attached to them only in the date case.
    if (beras) {
        lama_ = new QLineEdit(this);
        baru_ = new QLineEdit(this);
        lama_->setMaxLength(10);
        baru_->setMaxLength(10);
        lama_->setObjectName(QStringLiteral("lama"));
        baru_->setObjectName(QStringLiteral("baru"));
    } else {
        lama_ = dateBox(this, QStringLiteral("lama"));
        baru_ = dateBox(this, QStringLiteral("baru"));
    }
    QPushButton* pickRencana = button(QStringLiteral("..."), QStringLiteral("carirencana"));
    QPushButton* pickDari = button(QStringLiteral("..."), QStringLiteral("caridari"));
    QPushButton* pickSampai = button(QStringLiteral("..."), QStringLiteral("carisampai"));
    grid->addWidget(new QLabel(QStringLiteral("Tanggal Rencana Bayar :"), this), 0, 0);
    grid->addWidget(rencana_, 0, 1);
    grid->addWidget(pickRencana, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rapel Dari"), this), 1, 0);
    grid->addWidget(dari_, 1, 1);
    grid->addWidget(pickDari, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sampai Dengan"), this), 2, 0);
    grid->addWidget(sampai_, 2, 1);
    grid->addWidget(pickSampai, 2, 2);
    grid->addWidget(new QLabel(beras ? QStringLiteral("Beras Lama  ( Rp)") : QStringLiteral("TMT Tabel Lama"), this), 3, 0);
    grid->addWidget(lama_, 3, 1);
    grid->addWidget(new QLabel(beras ? QStringLiteral("Beras Baru (Rp)") : QStringLiteral("TMT Tabel Baru"), this), 4, 0);
    grid->addWidget(baru_, 4, 1);
    if (!beras) {
        QPushButton* pickLama = button(QStringLiteral("..."), QStringLiteral("carilama"));
        QPushButton* pickBaru = button(QStringLiteral("..."), QStringLiteral("caribaru"));
        grid->addWidget(pickLama, 3, 2);
        grid->addWidget(pickBaru, 4, 2);
        connect(pickLama, &QPushButton::clicked, this, [this] { pickMonth(lama_); });
        connect(pickBaru, &QPushButton::clicked, this, [this] { pickMonth(baru_); });
    }
    QPushButton* tambah = button(QStringLiteral("Tambah"), QStringLiteral("tambah"));
    grid->addWidget(tambah, 5, 1);
    outer->addLayout(grid);

    list_ = new QTableWidget(0, 4, this);
    list_->setObjectName(QStringLiteral("brs"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Dari"), QStringLiteral("Sampai"),
                                      beras ? QStringLiteral("Beras Lama") : QStringLiteral("Tabel Lama"),
                                      beras ? QStringLiteral("Beras Baru") : QStringLiteral("Tabel Baru")});
    // Cells are display only: an edit made here would not reach periods_, from which the run takes
    // its values.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(list_);

    auto* progress = new QGridLayout;
    auto readOnly = [&](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        return e;
    };
    total_ = readOnly(QStringLiteral("totalrecord"));
    proses_ = readOnly(QStringLiteral("proses"));
    bulan_ = readOnly(QStringLiteral("bulan"));
    nama_ = readOnly(QStringLiteral("namapegawai"));
    progress->addWidget(new QLabel(QStringLiteral("Total Record"), this), 0, 0);
    progress->addWidget(total_, 0, 1);
    progress->addWidget(new QLabel(QStringLiteral("Proses"), this), 0, 2);
    progress->addWidget(proses_, 0, 3);
    progress->addWidget(bulan_, 1, 1);
    progress->addWidget(nama_, 1, 2, 1, 2);
    outer->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    QPushButton* hitung = button(QStringLiteral(" Hitung"), QStringLiteral("hitung"));
    QPushButton* verifikasi = button(QStringLiteral("Verifikasi"), QStringLiteral("verifikasi"));
    QPushButton* keluar = button(QStringLiteral(" Keluar"), QStringLiteral("keluar"));
    buttons->addWidget(hitung);
    buttons->addWidget(verifikasi);
    if (beras) {
        QPushButton* hapus = button(QStringLiteral(" Hapus Data Rapel"), QStringLiteral("hapusrapel"));
        buttons->addWidget(hapus);
        connect(hapus, &QPushButton::clicked, this,
                [this] { state_.screens->open(QStringLiteral("listdatarapel"), state_, this); });
    }
    buttons->addStretch();
    buttons->addWidget(keluar);
    outer->addLayout(buttons);

    // Unlike pickMonth, this picker keeps the chosen day, because a payment date need not be the
    // first of a month.
    connect(pickRencana, &QPushButton::clicked, this, [this] {
        QDate d = boxDate(rencana_);
        calendar(state_, d, this);
        setBoxDate(rencana_, d);
    });
    connect(pickDari, &QPushButton::clicked, this, [this] { pickMonth(dari_); });
    connect(pickSampai, &QPushButton::clicked, this, [this] { pickMonth(sampai_); });
    connect(tambah, &QPushButton::clicked, this, &RapelKolektif::tambah);
    connect(hitung, &QPushButton::clicked, this, &RapelKolektif::hitung);
    connect(verifikasi, &QPushButton::clicked, this, [this] {
        const std::optional<QDate> planned =
            checkDateBox(*state_.dialogs, this, rencana_, QStringLiteral("Tanggal Rencana Bayar"));
        if (!planned) return;
        // Stored before the screen opens, so that the shared state already holds the date typed
        // here, even when no run has been started.
        state_.MTGLRENCANA = *planned;
        state_.screens->open(QStringLiteral("validasirapel"), state_, this);
    });
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

// Months are kept as their first day: choosing 17-03-2024 puts 01-03-2024 in the box. The calendar
// has three results: no value leaves the box as it was, an invalid date empties it, and a valid
// one is moved to day 1.
void RapelKolektif::pickMonth(QLineEdit* box) {
    QDate d = boxDate(box);
    // An empty or unreadable box opens the calendar at today.
    if (!d.isValid()) d = QDate::currentDate();
    const std::optional<QDate> chosen = calendar01(state_, std::optional<QDate>(d), this);
    if (chosen) setBoxDate(box, chosen->isValid() ? QDate(chosen->year(), chosen->month(), 1) : QDate());
}

// Appends one period line, or changes nothing: every refusal returns before the push_back, leaving
// the list and the typed values for correction.
void RapelKolektif::tambah() {
    MassPeriod p;
    // The two months are read without a check of their own here; periodRefusal judges them below.
    p.awal = boxDate(dari_);
    p.akhir = boxDate(sampai_);
    if (variant_ == MassVariant::Beras) {
        // The tariffs typed the Indonesian way; a box that holds no amount is refused naming it.
        const std::optional<int64_t> lama = ui::readRupiah(*state_.dialogs, this, lama_, QStringLiteral("BERAS LAMA"));
        if (!lama) return;
        const std::optional<int64_t> baru = ui::readRupiah(*state_.dialogs, this, baru_, QStringLiteral("BERAS BARU"));
        if (!baru) return;
        p.beraslama = *lama;
        p.berasbaru = *baru;
    } else {
        // An impossible typed date is refused by name, not taken as none.
        const std::optional<QDate> lama = checkDateBox(*state_.dialogs, this, lama_, QStringLiteral("TMT Tabel Lama"));
        if (!lama) return;
        const std::optional<QDate> baru = checkDateBox(*state_.dialogs, this, baru_, QStringLiteral("TMT Tabel Baru"));
        if (!baru) return;
        p.tmtlama = *lama;
        p.tmtbaru = *baru;
    }
    // The existing lines go along for the overlap test: with 01-2024 to 03-2024 in the list, a
    // line from 03-2024 to 05-2024 is refused, since March would be computed twice.
    const QString refusal = periodRefusal(state_.conn(), variant_, p, periods_);
    if (!refusal.isEmpty()) {
        state_.dialogs->message(this, refusal, QStringLiteral("Info"));
        return;
    }
    periods_.push_back(p);
    showList();
}

// Rebuilds every row from periods_, so row i always stands for periods_[i]. The table owns the
// items, and setItem deletes the one it replaces.
void RapelKolektif::showList() {
    list_->setRowCount(static_cast<int>(periods_.size()));
    for (size_t i = 0; i < periods_.size(); ++i) {
        const MassPeriod& p = periods_[i];
        // Both branches must yield exactly four texts, matching the headers and the loop below.
        // Amounts appear as plain digits, 12500 rather than 12.500.
        const QStringList cells =
            variant_ == MassVariant::Beras
                ? QStringList{monthText(p.awal), monthText(p.akhir), QString::number(p.beraslama), QString::number(p.berasbaru)}
                : QStringList{monthText(p.awal), monthText(p.akhir), p.tmtlama.toString(QStringLiteral("dd-MM-yyyy")),
                              p.tmtbaru.toString(QStringLiteral("dd-MM-yyyy"))};
        for (int c = 0; c < 4; ++c) list_->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
}

// periods_ is not cleared afterwards, so pressing Hitung again repeats the same lines; under an
// unchanged planned date that replaces the earlier rows of the employees computed.
void RapelKolektif::hitung() {
    const std::optional<QDate> rencana =
        checkDateBox(*state_.dialogs, this, rencana_, QStringLiteral("Tanggal Rencana Bayar"));
    if (!rencana) return;
    MassInput in;
    in.variant = variant_;
    in.rencana = *rencana;
    in.periods = periods_;
    // Both copies of the date are set before the run and stay set even if it is refused.
    state_.MTGLRENCANA = in.rencana;
    state_.globals[gv::MTGLBAYAR] = in.rencana;
    ScreenProgress progress(total_, proses_, bulan_, nama_);
    const MassOutcome o = runMassArrears(state_, in, progress);
    // The engine's last employee becomes the current one only after success; a refused run leaves
    // the previous selection in the state.
    if (o.ok) {
        state_.MNIP = state_.engine.MNIP;
        state_.MNAMA = state_.engine.MNAMA;
    }
    // Shown in both cases, as the message holds either the closing counts or the refusal.
    state_.dialogs->message(this, o.message, QStringLiteral("Info"));
}

}  // namespace vendaro::backpay
