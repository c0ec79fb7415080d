/*
 * Lists the debts of one employee and edits one of them in the boxes below the table. loadList
 * fills debts_ and the table in the same order, clickRow copies a debt into the boxes and
 * remembers its key in loaded_, and calculate derives the months, the last instalment and the end
 * date from the two amounts and the start date. simpan and hapus build the debt or its key from
 * the boxes through entries. The drop-down positions stand for key numbers, position 0 being
 * number 1, in both directions.
 */
#include "employees/records/hutangpegawai.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/appstate.h"
#include "employees/records/formkit.h"
#include "payroll/simulasi.h"

namespace vendaro::employees {

// nip_ is copied from MNIP once; the button beside the number only reloads the debts of that same
// employee.
Hutangpegawai::Hutangpegawai(AppState& state, QWidget* parent) : QDialog(parent), state_(state), nip_(state.MNIP) {
    setObjectName(QStringLiteral("hutangpegawai"));
    makeFullScreen(this);
    auto* nipBtn = makeButton(QStringLiteral("N i p"), QStringLiteral("nipbtn"), this);
    nipBox_ = textBox(QStringLiteral("nip"), 18, this, true);
    list_ = new QTableWidget(0, 7, this);
    list_->setObjectName(QStringLiteral("list"));
    // Seven headings in the order of the cells array in loadList; a column added here has to be
    // added there and in its loop bound.
    list_->setHorizontalHeaderLabels({"Jml.Hutang", "Cicilan/Bln", "Cicilan Akhir", "(x)", "Awal Cicilan", "Akhir Cicilan", "No."});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    norut_ = new QComboBox(this);
    norut_->setObjectName(QStringLiteral("norut"));
    // Position and number differ by one: "3" sits at index 2, which entries turns back into 3.
    norut_->addItems({"1", "2", "3", "4", "5"});
    jumlah_ = amountBox(QStringLiteral("jumlah"), 9, this);
    cicilan_ = amountBox(QStringLiteral("cicilan"), 9, this);
    awal_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("awal"), this);
    // The start date can be set through the calendar only, and each pick recalculates the
    // schedule.
    awal_->setReadOnlyText(true);
    akhirTgl_ = textBox(QStringLiteral("akhir"), 10, this, true);
    bulan_ = textBox(QStringLiteral("bulan"), 4, this, true);
    cicilanAkhir_ = textBox(QStringLiteral("cicilanakhir"), 9, this, true);
    dasar_ = textBox(QStringLiteral("dasar"), 100, this);
    auto* calc = makeButton(QStringLiteral("Calculated"), QStringLiteral("Calculated"), this);
    auto* baru = makeButton(QStringLiteral("Data Baru"), QStringLiteral("DataBaru"), this);
    simpan_ = makeButton(QStringLiteral("Simpan"), QStringLiteral("Simpan"), this);
    hapus_ = makeButton(QStringLiteral("Hapus"), QStringLiteral("Hapus"), this);
    auto* lunas = makeButton(QStringLiteral("Pelunasan Hutang"), QStringLiteral("lunas"), this);
    lunas->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Potongan"), jenis_);
    form->addRow(QStringLiteral("Nomor Urut"), norut_);
    form->addRow(QStringLiteral("Jumlah Hutang"), jumlah_);
    form->addRow(QStringLiteral("Cicilan Per Bulan"), cicilan_);
    form->addRow(QStringLiteral("Tgl Awal Potongan"), awal_);
    form->addRow(QStringLiteral("Tgl Akhir Potongan"), akhirTgl_);
    form->addRow(QStringLiteral("Jumlah Bulan Cicilan"), bulan_);
    form->addRow(QStringLiteral("Cicilan Akhir"), cicilanAkhir_);
    form->addRow(QStringLiteral("Dasar Pemotongan"), dasar_);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(calc), static_cast<QWidget*>(baru), static_cast<QWidget*>(simpan_),
                       static_cast<QWidget*>(hapus_), static_cast<QWidget*>(lunas), makeBackLink(this)})
        buttons->addWidget(w);
    auto* head = new QHBoxLayout;
    head->addWidget(nipBtn);
    head->addWidget(nipBox_);
    head->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Potongan / Data Hutang"), this));
    l->addLayout(head);
    l->addWidget(list_, 1);
    l->addLayout(form);
    l->addLayout(buttons);

    // Saving and deleting stay off unless there is a connection and the user has the editing
    // right.
    simpan_->setEnabled(false);
    hapus_->setEnabled(false);
    if (state_.connected()) {
        const bool edit = mayEdit(state_);
        simpan_->setEnabled(edit);
        hapus_->setEnabled(edit);
        // The names are added in the order debtKindNames gives them, and the position plus one is
        // used as the debt kind. The list must therefore follow the kind numbers from 1 without
        // gaps.
        for (const QString& n : debtKindNames(state_.conn())) jenis_->addItem(n);
    }
    // A drop-down selects its first entry by itself once it is filled, so the empty choice has to
    // be set after the loop.
    jenis_->setCurrentIndex(-1);
    norut_->setCurrentIndex(-1);
    nipBox_->setText(nip_);
    loadList();

    connect(nipBtn, &QPushButton::clicked, this, &Hutangpegawai::loadList);
    connect(list_, &QTableWidget::cellClicked, this, [this](int r, int) { clickRow(r); });
    connect(awal_, &DateBox::picked, this, [this] { calculate(); });
    connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
    connect(baru, &QPushButton::clicked, this, &Hutangpegawai::dataBaru);
    connect(simpan_, &QPushButton::clicked, this, &Hutangpegawai::simpan);
    connect(hapus_, &QPushButton::clicked, this, &Hutangpegawai::hapus);
}

void Hutangpegawai::loadList() {
    // Without a connection the list is simply emptied.
    debts_ = state_.connected() ? loadDebts(state_.conn(), nip_) : std::vector<Debt>{};
    list_->setRowCount(static_cast<int>(debts_.size()));
    for (int r = 0; r < static_cast<int>(debts_.size()); ++r) {
        const Debt& d = debts_[r];
        const QString cells[] = {payroll::rupiahText(d.amount), payroll::rupiahText(d.instalment), payroll::rupiahText(d.lastAmount),
                                 QString::number(d.months), dateText(d.first), dateText(d.end), QString::number(d.key.norut)};
        // The table takes ownership of each item and deletes the one it replaces, so reloading
        // needs no clean-up.
        for (int c = 0; c < 7; ++c) list_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// The table row is used directly as the index into debts_, which holds as long as the table itself
// is not sorted.
void Hutangpegawai::clickRow(int row) {
    if (row < 0 || row >= static_cast<int>(debts_.size())) return;
    const Debt& d = debts_[row];
    // Remembers which stored debt the boxes came from, so that simpan can tell a changed key from
    // a changed amount.
    loaded_ = d.key;
    jenis_->setCurrentIndex(d.key.kdhutang - 1);
    norut_->setCurrentIndex(d.key.norut - 1);
    // Plain digits here, unlike the grouped text in the table, because this box is read back by
    // amountOf.
    jumlah_->setText(QString::number(d.amount));
    cicilan_->setText(QString::number(d.instalment));
    awal_->setDate(d.first);
    bulan_->setText(QString::number(d.months));
    akhirTgl_->setText(dateText(d.end));
    cicilanAkhir_->setText(QString::number(d.lastAmount));
    dasar_->setText(d.keterangan);
}

bool Hutangpegawai::amountsTyped() {
    return amountsRead(state_, this, {{jumlah_, QStringLiteral("JUMLAH HUTANG")}, {cicilan_, QStringLiteral("CICILAN PER BULAN")}});
}

// Returns true only when a plan was made and shown. After a refusal the three computed boxes keep
// their former contents.
bool Hutangpegawai::calculate() {
    // Checked first because amountOf gives 0 for unreadable text, which would otherwise enter the
    // plan as a real amount.
    if (!amountsTyped()) return false;
    QString refusal;
    const auto plan = planDebt(amountOf(jumlah_), amountOf(cicilan_), awal_->date(), &refusal, debtEndLimit(awal_->date()));
    if (!plan) {
        info(state_, this, refusal);
        return false;
    }
    bulan_->setText(QString::number(plan->months));
    cicilanAkhir_->setText(QString::number(plan->lastAmount));
    akhirTgl_->setText(dateText(plan->end));
    return true;
}

void Hutangpegawai::dataBaru() {
    // Forgetting the loaded key makes the next save an entry of its own, with no question about
    // moving a debt.
    loaded_.reset();
    jenis_->setCurrentIndex(-1);
    norut_->setCurrentIndex(0);
    cicilan_->setText(QStringLiteral("0"));
    awal_->setDate({});
    bulan_->setText(QStringLiteral("0"));
    akhirTgl_->clear();
    jumlah_->setText(QStringLiteral("0"));
    cicilanAkhir_->setText(QStringLiteral("0"));
    dasar_->clear();
}

Debt Hutangpegawai::entries() const {
    Debt d;
    // A drop-down without a selection has index -1 and so gives 0, which simpan treats as no
    // number. The computed months, end date and last instalment are not copied into the debt.
    d.key = {nip_, jenis_->currentIndex() + 1, norut_->currentIndex() + 1};
    d.amount = amountOf(jumlah_);
    d.instalment = amountOf(cicilan_);
    d.first = awal_->date();
    d.keterangan = dasar_->text();
    return d;
}

void Hutangpegawai::simpan() {
    if (!amountsTyped()) return;
    const Debt d = entries();
    std::optional<DebtKey> moveFrom;
    // Offers a move when a loaded debt now has another complete key. With kind 2, number 1 loaded
    // and the number changed to 3, the user is asked; on yes the old key is passed along, on no
    // the debt is saved under the new key with no old key given.
    if (loaded_ && !(*loaded_ == d.key) && d.key.kdhutang > 0 && d.key.norut > 0 &&
        state_.dialogs->question(this, QStringLiteral("PINDAHKAN DATA HUTANG KE JENIS/NOMOR URUT BARU ?"), QStringLiteral("INFO")))
        moveFrom = loaded_;
    const Outcome o = saveDebtAsking(state_, this, d, moveFrom);
    if (o.ok()) {
        calculate();
        // The boxes now stand for the saved key, so a second save does not ask about moving again.
        loaded_ = d.key;
        loadList();
    }
    // Comes last, so the refreshed list is already in place when the message appears.
    showOutcome(state_, this, o);
}

void Hutangpegawai::hapus() {
    // The key is taken from the boxes as they stand and before the question; loaded_ plays no part
    // in it.
    const Debt d = entries();
    if (!state_.dialogs->question(this, QStringLiteral("DATA HUTANG INI AKAN DIHAPUS ?"), QStringLiteral("Info"))) return;
    const Outcome o = deleteDebt(state_, d.key);
    if (o.ok()) {
        // Clears the boxes and loaded_, so the deleted key cannot be offered later as the source
        // of a move.
        dataBaru();
        loadList();
        state_.dialogs->message(this, o.text, QStringLiteral("Info"), ui::Icon::Information);
        return;
    }
    showOutcome(state_, this, o);
}

}  // namespace vendaro::employees
