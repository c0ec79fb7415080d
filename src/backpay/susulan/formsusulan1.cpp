/*
 * Runs the entry screen for an employee's susulan salary, in an older and a newer layout chosen by
 * one flag. The constructor builds the boxes and wires the buttons; lookup fills the employee's
 * facts, and hitung turns the boxes into a request, computes the months, shows their sums and
 * stores them once the operator agrees. Other screens are reached through AppState: values are put
 * there before a screen opens and read back after it closes. The status boxes and the list are
 * created in the newer layout alone, so methods test those pointers before use.
 */
#include "backpay/susulan/formsusulan1.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/susulan/screenbits.h"
#include "core/datearith.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"

namespace vendaro::backpay {

namespace {

const QString kInfo = QStringLiteral("INFO");
const QString kNeedDate = QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU");

// An absent global gives 0, which browse treats as no reason chosen, because the reasons are
// numbered from 1.
int globalInt(const AppState& s, QLatin1String name) {
    auto it = s.globals.find(name);
    return it == s.globals.end() ? 0 : it->second.toInt();
}

}  // namespace

// The flag decides more than the layout: the older screen also asks before it replaces rows of
// another reason, and its "Data Baru" clears the planned date too.
SusulanScreen::SusulanScreen(AppState& state, bool older, QWidget* parent)
    : QDialog(parent), state_(state), older_(older) {
    setObjectName(older ? QStringLiteral("formsusulan") : QStringLiteral("formsusulan1"));
    setWindowTitle(QStringLiteral("Perekaman Data Gaji Susulan"));
    setModal(true);
    cpublic(state_.engine);

    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Perekaman Data Gaji Susulan"), this);
    heading->setObjectName(QStringLiteral("judul"));
    root->addWidget(heading);

    auto* top = new QGridLayout;
    root->addLayout(top);
    int row = 0;
    nip_ = textBox(this, QStringLiteral("nip"), false);
    nip_->setMaxLength(18);
    auto* cari = screenButton(this, QStringLiteral("carinip"), QStringLiteral("...."));
    auto* nama = screenButton(this, QStringLiteral("carinama"), QStringLiteral("Cari Nama"));
    top->addWidget(new QLabel(QStringLiteral("N i p :"), this), row, 0);
    top->addWidget(nip_, row, 1);
    top->addWidget(cari, row, 2);
    top->addWidget(nama, row, 3);
    ++row;
    tglrencana_ = textBox(this, QStringLiteral("tglrencana"), false);
    auto* kal = screenButton(this, QStringLiteral("kalender"), QStringLiteral("...."));
    top->addWidget(new QLabel(older ? QStringLiteral("Tanggal Rencana Bayar :") : QStringLiteral("Tanggal Renc. Bayar :"),
                              this),
                   row, 0);
    top->addWidget(tglrencana_, row, 1);
    top->addWidget(kal, row, 2);
    auto* lihat = screenButton(this, QStringLiteral("lihattgl"), QStringLiteral("Lihat Tgl Rencana"));
    top->addWidget(lihat, row, 3);
    ++row;
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    jenis_->addItems(susulanReasons());
    // Nothing is preselected. The index -1 becomes reason 0 in request, so an untouched box can be
    // told from the first entry, which becomes 1.
    jenis_->setCurrentIndex(-1);
    top->addWidget(new QLabel(QStringLiteral("Jenis Gaji Susulan :"), this), row, 0);
    top->addWidget(jenis_, row, 1);
    ++row;
    awal_ = textBox(this, QStringLiteral("awal"), true);
    akhir_ = textBox(this, QStringLiteral("akhir"), true);
    auto* bAwal = screenButton(this, QStringLiteral("tombolawal"), QStringLiteral("...."));
    auto* bAkhir = screenButton(this, QStringLiteral("tombolakhir"), QStringLiteral("...."));
    jumlahbulan_ = textBox(this, QStringLiteral("jumlahbulan"), true);
    top->addWidget(new QLabel(QStringLiteral("Gaji Susulan Dari :"), this), row, 0);
    top->addWidget(awal_, row, 1);
    top->addWidget(bAwal, row, 2);
    top->addWidget(new QLabel(QStringLiteral("s/d"), this), row, 3);
    top->addWidget(akhir_, row, 4);
    top->addWidget(bAkhir, row, 5);
    top->addWidget(new QLabel(QStringLiteral("Jumlah Bulan"), this), row, 6);
    top->addWidget(jumlahbulan_, row, 7);
    ++row;
    nama_ = textBox(this, QStringLiteral("nama"), true);
    tgllhr_ = textBox(this, QStringLiteral("tgllhr"), true);
    tmtcapeg_ = textBox(this, QStringLiteral("tmtcapeg"), true);
    pangkat_ = textBox(this, QStringLiteral("pangkat"), true);
    gapok_ = textBox(this, QStringLiteral("gapokpegawai"), true);
    prsn_ = textBox(this, QStringLiteral("prsngapok"), true);
    // The table copies the pointers, so these six boxes must be created before it.
    const std::pair<const char*, QLineEdit*> facts[] = {{"Nama Pegawai :", nama_}, {"Tanggal Lahir :", tgllhr_},
                                                         {"TMT Capeg :", tmtcapeg_}, {"Pangkat/Gol :", pangkat_},
                                                         {"Gaji Pokok :", gapok_}, {"(%)", prsn_}};
    for (const auto& [label, b] : facts) {
        top->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        top->addWidget(b, row, 1, 1, 3);
        ++row;
    }
    if (!older) {
        kdstapeg_ = textBox(this, QStringLiteral("kdstapeg"), true);
        nmstapeg_ = textBox(this, QStringLiteral("nmstapeg"), true);
        top->addWidget(new QLabel(QStringLiteral("Status Pegawai :"), this), row, 0);
        top->addWidget(kdstapeg_, row, 1);
        top->addWidget(nmstapeg_, row, 2, 1, 2);
        ++row;
    }

    auto* amounts = new QGridLayout;
    root->addLayout(amounts);
    amounts->addWidget(new QLabel(QStringLiteral("Penghasilan"), this), 0, 0);
    amounts->addWidget(new QLabel(QStringLiteral("Potongan-potongan"), this), 0, 2);
    if (!older) amounts->addWidget(new QLabel(QStringLiteral("Rapel"), this), 0, 4);
    // The second member of each pair is a key, not just a name: showSums looks it up in the
    // computed sums, and a misspelt one would show 0 without an error. In lower case it is also
    // the object name of the box.
    const std::pair<const char*, const char*> income[] = {
        {"Gaji Pokok :", "GAPOK"}, {"Tunjangan Istri :", "TJISTRI"},
        {older ? "Tunjangan Anak :" : "Tunj. Anak :", "TJANAK"}, {"T P P  :", "TJTPP"},
        {"Tunj Struktural :", "TJESELON"}, {"Tunj Fungsional :", "TJFUNGSI"}, {"Tunj Khusus :", "TJKHUSUS"},
        {"Tunj Pendidikan :", "TJGURU"}, {"Tunj Kemahalan  :", "TJTKD"}, {"T D T  :", "TJTERPENCIL"},
        {"Tunj, Umum :", "TJUMUM"}, {"Tunj. Beras :", "TJBERAS"}, {"Tunj. Pph Ps.21:", "TJPAJAK"},
        {"Tunj. Askes :", "TJASKES"}, {"Pembulatan :", "TBULAT"}, {"Jml Kotor :", "KOTOR"}};
    const std::pair<const char*, const char*> deductions[] = {
        {"Pot. Pph.Ps.21 :", "PPAJAK"}, {"Potongan IWP  :", "PIWP"}, {"Potongan Askes :", "PASKES"},
        {"Pot. Taperum  :", "PTAPERUM"}, {"Pot. Bulog  :", "PBULOG"}, {"Pot. Sewa Rumah :", "PSEWA"},
        {"Jml Potongan :", "POTONGAN"}, {"Jml Bersih :", "BERSIH"}};
    int r = 1;
    for (const auto& [label, col] : income) {
        QLineEdit* b = amountBox(this, QString::fromLatin1(col).toLower());
        totals_[QLatin1String(col)] = b;
        amounts->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
        amounts->addWidget(b, r++, 1);
    }
    // Starts again at row 1, below the headings, so the 8 deductions stand beside the first 8 of
    // the 16 income rows.
    r = 1;
    for (const auto& [label, col] : deductions) {
        QLineEdit* b = amountBox(this, QString::fromLatin1(col).toLower());
        totals_[QLatin1String(col)] = b;
        amounts->addWidget(new QLabel(QString::fromUtf8(label), this), r, 2);
        amounts->addWidget(b, r++, 3);
    }

    if (!older) {
        list_ = new QTableWidget(this);
        list_->setObjectName(QStringLiteral("daftar"));
        list_->setColumnCount(4);
        list_->setHorizontalHeaderLabels({"Nip", "Nama", "Dari", "Sampai"});
        // listClicked copies the cell texts back into the input boxes, so an edited cell would put
        // a wrong number or month into the form.
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->verticalHeader()->setVisible(false);
        root->addWidget(list_);
        connect(list_, &QTableWidget::cellClicked, this, [this](int rr, int) { listClicked(rr); });
    }

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto* hit = screenButton(this, QStringLiteral("hitung"), QStringLiteral("Hitung !"));
    auto* browse = screenButton(this, QStringLiteral("browse"), QStringLiteral("Browse Data"));
    auto* baru = screenButton(this, QStringLiteral("databaru"), QStringLiteral("Data Baru"));
    buttons->addWidget(hit);
    buttons->addWidget(browse);
    buttons->addWidget(baru);
    if (!older) {
        auto* del = screenButton(this, QStringLiteral("hapus"), QStringLiteral(" Delete Data"));
        buttons->addWidget(del);
        connect(del, &QPushButton::clicked, this, &SusulanScreen::hapus);
    }
    auto* keluar = screenButton(this, QStringLiteral("keluar"), older ? QStringLiteral("Keluar") : QStringLiteral("  Keluar"));
    buttons->addWidget(keluar);

    connect(cari, &QPushButton::clicked, this, &SusulanScreen::lookup);
    connect(nama, &QPushButton::clicked, this, &SusulanScreen::cariNama);
    connect(kal, &QPushButton::clicked, this, &SusulanScreen::pickDate);
    connect(lihat, &QPushButton::clicked, this, &SusulanScreen::lihatTanggal);
    connect(bAwal, &QPushButton::clicked, this, &SusulanScreen::pickFirst);
    connect(bAkhir, &QPushButton::clicked, this, &SusulanScreen::pickLast);
    connect(hit, &QPushButton::clicked, this, &SusulanScreen::hitung);
    connect(browse, &QPushButton::clicked, this, &SusulanScreen::browse);
    connect(baru, &QPushButton::clicked, this, &SusulanScreen::dataBaru);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

// True means that nothing impossible was typed, not that a date is present: callers that need the
// planned date still test it with isValid. The month boxes are checked on request, because lookups
// by employee do not use them.
bool SusulanScreen::datesTyped(bool months) {
    if (!checkDateBox(*state_.dialogs, this, tglrencana_, QStringLiteral("Tanggal Rencana Bayar"))) return false;
    if (!months) return true;
    // The && stops at the first bad box, so the operator gets one message at a time.
    return checkDateBox(*state_.dialogs, this, awal_, QStringLiteral("Gaji Susulan Dari")) &&
           checkDateBox(*state_.dialogs, this, akhir_, QStringLiteral("Gaji Susulan s/d"));
}

// Takes a snapshot of the boxes. hitung computes and stores from the same snapshot, so the stored
// keys are those the months were computed for.
SusulanRequest SusulanScreen::request() const {
    SusulanRequest req;
    req.nip = nip_->text().trimmed();
    req.rencana = boxDate(tglrencana_);
    req.first = boxDate(awal_);
    req.last = boxDate(akhir_);
    // Reasons are the list positions counted from 1: the third entry has index 2 and gives 3, and
    // no choice gives 0.
    req.nu = jenis_->currentIndex() + 1;
    return req;
}

void SusulanScreen::showSums(const ColumnSums& sums) {
    // Goes through the boxes, not the sums, so a column missing from the sums is set to 0 instead
    // of keeping the amount of the previous employee. An empty map therefore resets the whole
    // block.
    for (auto& [col, b] : totals_) {
        auto it = sums.find(col);
        showAmount(b, it == sums.end() ? 0 : it->second);
    }
}

// Reads the planned date from its box, so callers that change the date must write the box first.
// In the older layout there is no list and the call does nothing.
void SusulanScreen::refreshList() {
    if (!list_) return;
    const db::ResultSet rs = susulanList(state_.conn(), boxDate(tglrencana_));
    // Shrinking the row count removes surplus rows of the previous date. For the rows that stay,
    // setItem deletes the old item and takes ownership of the new one. listClicked relies on this
    // column order.
    list_->setRowCount(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        list_->setItem(r, 0, new QTableWidgetItem(rs.text(r, "NIP")));
        list_->setItem(r, 1, new QTableWidgetItem(rs.text(r, "NAMA")));
        list_->setItem(r, 2, new QTableWidgetItem(dateText(rs.date(r, "AWAL"))));
        list_->setItem(r, 3, new QTableWidgetItem(dateText(rs.date(r, "AKHIR"))));
    }
}

void SusulanScreen::updateCount() {
    const QDate a = boxDate(awal_), b = boxDate(akhir_);
    // With one month still blank, the count shown before is left as it is.
    if (a.isValid() && b.isValid()) jumlahbulan_->setText(QString::number(caribulan(a, b)));
}

// Fills the fact boxes from the employee master. It needs a planned date first, though the query
// does not use it. An unknown number is not reported: the boxes are emptied, so facts of the
// previous employee cannot stay beside a new number.
void SusulanScreen::lookup() {
    if (!datesTyped(false)) return;
    if (!boxDate(tglrencana_).isValid()) {
        state_.dialogs->message(this, kNeedDate, kInfo);
        return;
    }
    const QString nip = nip_->text().trimmed();
    // Set before the query, so the number is shared with the other screens even when no employee
    // is found.
    state_.MNIP = nip;
    // The LEFT JOIN keeps an employee whose status code has no entry in STAPEG_TBL; an inner join
    // would make that employee look unknown.
    const db::ResultSet rs = state_.conn().query(
        QStringLiteral("SELECT M.NAMA, M.TGLLHR, M.TMTCAPEG, M.KDPANGKAT, M.GAPOK, M.PRSNGAPOK, M.KDSTAPEG, "
                       "S.NMSTAPEG FROM MSTPEGAWAI M LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = M.KDSTAPEG "
                       "WHERE M.NIP = ?nip"),
        {{"nip", nip}});
    const bool found = !rs.isEmpty();
    nama_->setText(found ? rs.text(0, "NAMA") : QString());
    tgllhr_->setText(found ? dateText(rs.date(0, "TGLLHR")) : QString());
    tmtcapeg_->setText(found ? dateText(rs.date(0, "TMTCAPEG")) : QString());
    pangkat_->setText(found ? rs.text(0, "KDPANGKAT") : QString());
    gapok_->setText(found ? rupiahText(rs.money(0, "GAPOK")) : QString());
    // A null percentage leaves the box blank, so it is not mistaken for a recorded 0.
    prsn_->setText(found && !rs.isNull(0, "PRSNGAPOK") ? idnum::decimalText(rs.rate(0, "PRSNGAPOK"), 2) : QString());
    if (kdstapeg_) {
        kdstapeg_->setText(found ? rs.text(0, "KDSTAPEG") : QString());
        nmstapeg_->setText(found ? rs.text(0, "NMSTAPEG") : QString());
    }
}

void SusulanScreen::cariNama() {
    if (!datesTyped(false)) return;
    if (!boxDate(tglrencana_).isValid()) {
        state_.dialogs->message(this, kNeedDate, kInfo);
        return;
    }
    state_.MNIP = nip_->text().trimmed();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    // MNIP carries the number both ways. If the search leaves it alone, the box gets its own
    // trimmed number back, and lookup then reads the box.
    nip_->setText(state_.MNIP);
    lookup();
}

void SusulanScreen::pickDate() {
    QDate d = boxDate(tglrencana_);
    calendar(state_, d, this);
    tglrencana_->setText(dateText(d));
    // Must follow setText, since the list is read for the date in the box.
    refreshList();
}

void SusulanScreen::lihatTanggal() {
    // The global is both the argument and the result of the date screen: the current date goes in,
    // and what it holds after closing goes into the box.
    state_.globals[gv::MTANGGAL] = boxDate(tglrencana_);
    state_.screens->open(QStringLiteral("vwtglrencana"), state_, this);
    tglrencana_->setText(dateText(globalDate(state_, gv::MTANGGAL)));
}

void SusulanScreen::pickFirst() {
    QDate d = boxDate(awal_);
    calendar01(state_, d, this);
    awal_->setText(dateText(d));
    // The count is worked out from the boxes, so it has to come after the new month is written.
    updateCount();
}

void SusulanScreen::pickLast() {
    QDate d = boxDate(akhir_);
    calendar01(state_, d, this);
    akhir_->setText(dateText(d));
    updateCount();
}

// Nothing is written until the second question is answered with yes. The order is: check the typed
// dates, warn about rows of another reason, compute, show the sums, ask, store.
void SusulanScreen::hitung() {
    if (!datesTyped(true)) return;
    const SusulanRequest req = request();
    db::Connection& c = state_.conn();
    // Without a reason, a number or a planned date there is no pair to look up, so the question is
    // skipped.
    if (older_ && req.nu >= 1 && !req.nip.isEmpty() && req.rencana.isValid()) {
        // The older screen replaces the pair's rows whatever their reason: ask
        // before rows of another reason go.
        const QVariant other = c.scalar(
            QStringLiteral("SELECT COUNT(*) FROM FGAJI_SUSULAN WHERE NIP = ?nip AND TGLRENCANA = ?r AND NU <> ?nu"),
            {{"nip", req.nip}, {"r", req.rencana}, {"nu", req.nu}});
        // Example: with reason 1 chosen, stored rows of reason 2 are counted and the question
        // appears; if the stored rows are all of reason 1, the count is 0 and the work goes on
        // without it.
        if (other.toLongLong() > 0 &&
            !state_.dialogs->question(
                this, QStringLiteral("DATA GAJI SUSULAN JENIS LAIN PADA TANGGAL INI AKAN DIGANTI. LANJUTKAN ?"), kInfo))
            return;
    }
    // The months are held in memory and handed to storeOwedMonths unchanged, so what is stored is
    // what the operator saw. A refusal returns before showSums and leaves the earlier amounts on
    // the screen.
    const OwedMonths months = computeOwedMonths(state_, req);
    if (!months.refusal.isEmpty()) {
        state_.dialogs->message(this, months.refusal, kInfo);
        return;
    }
    // Shown before the question so the operator can judge the amounts. Answering no leaves them
    // displayed and stores nothing.
    showSums(months.sums);
    if (!state_.dialogs->question(this, QStringLiteral("APAKAH DATA AKAN DISIMPAN ?"), kInfo)) return;
    const StoreOutcome out = storeOwedMonths(c, req, months);
    if (!out.ok) {
        state_.dialogs->message(this, out.error, kInfo, ui::Icon::Warning);
        return;
    }
    state_.dialogs->message(this, QStringLiteral("DATA TELAH DISIMPAN "), kInfo);
    refreshList();
}

void SusulanScreen::browse() {
    if (!datesTyped(false)) return;
    const QDate rencana = boxDate(tglrencana_);
    if (!rencana.isValid()) {
        state_.dialogs->message(this, kNeedDate, kInfo);
        return;
    }
    // The browsing screen gets its starting point from these shared values. Number, months and
    // reason are read back from the same places below, whether or not they were changed there.
    state_.MTGLRENCANA = rencana;
    state_.MNIP = nip_->text().trimmed();
    state_.globals[gv::MAWAL] = boxDate(awal_);
    state_.globals[gv::MAKHIR] = boxDate(akhir_);
    state_.globals[gv::MNU] = jenis_->currentIndex() + 1;
    state_.screens->open(QStringLiteral("vwdisplaysusulan"), state_, this);
    nip_->setText(state_.MNIP);
    awal_->setText(dateText(globalDate(state_, gv::MAWAL)));
    akhir_->setText(dateText(globalDate(state_, gv::MAKHIR)));
    const int nu = globalInt(state_, gv::MNU);
    // Turns the reason back into a list index: 1 gives 0 and 3 gives 2. A value outside 1 to 3
    // clears the choice.
    jenis_->setCurrentIndex(nu >= 1 && nu <= 3 ? nu - 1 : -1);
    // Runs after the number is back in its box, and leaves MNIP trimmed for the read of the stored
    // sums that follows.
    lookup();
    // These are the amounts of the stored rows; nothing is computed again. The month count below
    // also comes from those rows and replaces one worked out from the two month boxes.
    const StoredSums stored = storedSusulan(state_.conn(), state_.MNIP, rencana);
    showSums(stored.sums);
    jumlahbulan_->setText(QString::number(stored.months));
}

void SusulanScreen::dataBaru() {
    for (QLineEdit* b : {nip_, nama_, tgllhr_, tmtcapeg_, pangkat_, gapok_, prsn_, awal_, akhir_, jumlahbulan_})
        b->clear();
    if (kdstapeg_) {
        kdstapeg_->clear();
        nmstapeg_->clear();
    }
    // The newer screen keeps the planned date, because its list still shows the employees of that
    // date and several are often entered in a row.
    if (older_) tglrencana_->clear();
    jenis_->setCurrentIndex(-1);
    showSums({});
}

void SusulanScreen::hapus() {
    const QString nip = nip_->text().trimmed();
    const QDate rencana = boxDate(tglrencana_);
    if (!state_.dialogs->question(this, QStringLiteral("APAKAH DATA AKAN DIHAPUS ?"), kInfo)) return;
    // The result has three cases: above 0 rows were deleted, below 0 the delete failed, and 0
    // means there was nothing to delete, which passes without a message.
    const int n = deleteSusulan(state_.conn(), nip, rencana);
    refreshList();
    if (n > 0) state_.dialogs->message(this, QStringLiteral("DATA TELAH DIHAPUS"), QString(), ui::Icon::Information);
    else if (n < 0) state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIHAPUS"), kInfo, ui::Icon::Warning);
    dataBaru();
}

void SusulanScreen::listClicked(int row) {
    // Leaves the form alone when there is no list or the row lies outside it, since item() would
    // return null there and be dereferenced below.
    if (!list_ || row < 0 || row >= list_->rowCount()) return;
    nip_->setText(list_->item(row, 0)->text());
    awal_->setText(list_->item(row, 2)->text());
    akhir_->setText(list_->item(row, 3)->text());
    // The count needs both months in their boxes, and lookup needs the number. The name in column
    // 1 is not copied, because lookup reads it from the employee master.
    updateCount();
    lookup();
}

}  // namespace vendaro::backpay
