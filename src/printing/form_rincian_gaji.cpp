/*
 * Prints the income details of one person for one salary date and kind, chosen in a small modal
 * dialog. The dialog checks the date and passes its fields to cetakRincian, which reads the
 * matching rows, stops with a message when there are none, and otherwise hands them to printLayout
 * for preview or printer. The output choice travels as a letter, "L" for the screen and "K" for
 * the printer, and is also kept in the KERTAS global.
 */
#include "printing/form_rincian_gaji.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "platform/db/transaction.h"
#include "printing/cetakgajifrm.h"
#include "printing/salarylist.h"

namespace vendaro::printing {

// The order is part of the data: print() sends the list position plus one as KDJNSTRANS, so "Gaji
// Induk" is 1 and "Gaji Rapel" is 4. An entry inserted in the middle would shift the codes after
// it.
QStringList rincianKinds() {
    return {QStringLiteral("Gaji Induk"), QStringLiteral("Gaji Susulan"), QStringLiteral("Gaji 13"),
            QStringLiteral("Gaji Rapel")};
}

// The date must equal TGLGAJI to the day. The USER_AKSES condition limits the search to the user's
// own SKPDs, so a NIP outside them gives the same empty result as an unknown one.
db::ResultSet rincianRows(AppState& state, const QDate& tglgaji, const QString& nip, int kind, db::ExecResult* status) {
    // A line of a work unit missing from SATKER_TBL is found all the same, without a unit name.
    return state.conn().query(
        QStringLiteral("SELECT F.*, IFNULL(S.NMSATKER, '') AS NMSATKER FROM FGAJI F "
                       "LEFT JOIN SATKER_TBL S ON S.KDSATKER = F.KDSATKER "
                       "WHERE F.NIP = ?nip AND F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind "
                       "AND F.KDSKPD IN (SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?user)"),
        {{QStringLiteral("nip"), nip.trimmed()},
         {QStringLiteral("tgl"), tglgaji},
         {QStringLiteral("kind"), kind},
         {QStringLiteral("user"), state.muser}},
        status);
}

RincianOutcome cetakRincian(AppState& state, const QDate& tglgaji, const QString& nip, int kind, const QString& kertas,
                            QWidget* parent) {
    RincianOutcome out;
    const QString info = QStringLiteral("INFO");
    // The choice is stored in the shared state before the query and stays there even if nothing is
    // found.
    state.MTGLGAJI = tglgaji;
    state.MNIP = nip.trimmed();
    state.MKDJNSTRANS = kind;
    state.globals[gv::KERTAS] = kertas;
    db::ExecResult st;
    out.rows = rincianRows(state, tglgaji, nip, kind, &st);
    if (!st.ok) {
        out.stoppedAt = db::isConnectionLost(st) ? QStringLiteral("HUBUNGAN KE DATABASE TERPUTUS !") : st.error;
        state.dialogs->message(parent, out.stoppedAt, info, ui::Icon::Warning);
        return out;
    }
    // Filled before the empty result returns, so the form clears a name left from an earlier
    // search.
    out.nama = out.rows.isEmpty() ? QString() : out.rows.text(0, QStringLiteral("NAMA"));
    if (out.rows.isEmpty()) {
        out.stoppedAt = kRincianTidakAda;
        state.dialogs->message(parent, kRincianTidakAda, info, ui::Icon::Information);
        return out;
    }
    report::OutputPlan plan;
    plan.pageSetup = true;
    // Only "K" reaches the printer, with its dialog first; any other value gives a preview.
    if (kertas == QLatin1String("K")) {
        plan.target = report::OutputPlan::Target::Printer;
        plan.printDialog = true;
    } else {
        plan.target = report::OutputPlan::Target::Preview;
    }
    report::Variables vars = layoutVariables(state);
    vars[QStringLiteral("kertas")] = report::Value::text(kertas);
    // The result of the layout is kept in out.run alone; stoppedAt stays empty from here on,
    // whatever the run returns.
    out.run = printLayout(state, QStringLiteral("ctk_rincian_gaji"), out.rows, vars, plan,
                          QStringLiteral("MENYUSUN RINCIAN PENGHASILAN"), parent);
    return out;
}

form_rincian_gaji::form_rincian_gaji(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state) {
    setObjectName(QStringLiteral("form_rincian_gaji"));
    setModal(true);
    // Set by hand to agree with the "Layar" button checked below, since setChecked does not emit
    // clicked and the handler would not run.
    state_.globals[gv::KERTAS] = QStringLiteral("L");
    auto* heading = new QLabel(QStringLiteral("Cetak Rincian Penghasilan"), this);
    tanggal_ = new QLineEdit(this);
    tanggal_->setObjectName(QStringLiteral("tglgaji"));
    tanggal_->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    auto* kalender = new QPushButton(QStringLiteral("..."), this);
    kalender->setObjectName(QStringLiteral("kalender"));
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenisgaji"));
    jenis_->addItems(rincianKinds());
    nip_ = new QLineEdit(this);
    nip_->setObjectName(QStringLiteral("nip"));
    nip_->setMaxLength(18);
    nama_ = new QLineEdit(this);
    nama_->setObjectName(QStringLiteral("nama"));
    nama_->setReadOnly(true);
    layar_ = new QRadioButton(QStringLiteral("Layar"), this);
    layar_->setObjectName(QStringLiteral("layar"));
    layar_->setChecked(true);
    printer_ = new QRadioButton(QStringLiteral("Printer"), this);
    printer_->setObjectName(QStringLiteral("printer"));
    auto* cetak = new QPushButton(QStringLiteral("Cetak !"), this);
    cetak->setObjectName(QStringLiteral("cetak"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("keluar"));

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(tanggal_);
    dateRow->addWidget(kalender);
    auto* output = new QHBoxLayout;
    output->addWidget(layar_);
    output->addWidget(printer_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan Tahun Gaji"), dateRow);
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("NIP / KPE"), nip_);
    form->addRow(QStringLiteral("Nama"), nama_);
    form->addRow(output);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cetak);
    buttons->addWidget(keluar);
    auto* top = new QVBoxLayout(this);
    top->addWidget(heading);
    top->addLayout(form);
    top->addLayout(buttons);

    connect(kalender, &QPushButton::clicked, this, [this] { pickMonth(); });
    // These two handlers keep the global in step while the dialog is open; print() reads the
    // buttons themselves.
    connect(layar_, &QRadioButton::clicked, this, [this] { state_.globals[gv::KERTAS] = QStringLiteral("L"); });
    connect(printer_, &QRadioButton::clicked, this,
            [this] { state_.globals[gv::KERTAS] = QStringLiteral("K"); });
    connect(cetak, &QPushButton::clicked, this, [this] { print(); });
    // The frameless window has no title bar to close it with, so this button ends the dialog.
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts the calendar from the date already typed and writes the box anew from d afterwards. Text
// that cannot be read is cleared if d is still invalid then; 1 March 2024 appears as 01-03-2024.
// The capital MM matters, as Qt reads mm as minutes.
void form_rincian_gaji::pickMonth() {
    QDate d = parseDate(tanggal_->text());
    calendar01(state_, d, this);
    tanggal_->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

void form_rincian_gaji::print() {
    const std::optional<QDate> month = checkDateBox(*state_.dialogs, this, tanggal_, QStringLiteral("Bulan Tahun Gaji"));
    // Without a valid date nothing is searched, and the name and last_ keep their earlier values.
    if (!month) return;
    // The combo box counts from 0 and the kinds from 1, so "Gaji 13" at index 2 is sent as 3.
    last_ = cetakRincian(state_, *month, nip_->text(), jenis_->currentIndex() + 1,
                         printer_->isChecked() ? QStringLiteral("K") : QStringLiteral("L"), this);
    nama_->setText(last_.nama);
}

// The dialog lives on the stack, so it and its last_ result are gone once exec returns.
void openFormRincianGaji(AppState& state, QWidget* parent) {
    form_rincian_gaji dlg(state, parent);
    state.dialogs->exec(dlg);
}

}  // namespace vendaro::printing
