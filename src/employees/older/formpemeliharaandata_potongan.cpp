/*
 * Builds the debt tab and keeps its boxes, its list and the database in step. The kinds of debt
 * are read once while the page is built, and their codes are held in the same order as the combo
 * box, so that an index can be turned into a code and back. calculate works out the derived boxes
 * from amounts and start date; debtSave stores the debt and then runs calculate to refresh them.
 * The list carries each debt's key in the first characters of its line, which showDebt parses to
 * find the debt again.
 */
#include "employees/older/formpemeliharaandata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/browser.h"
#include "employees/familystore.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "platform/ui/typedentries.h"
#include "reference/pickers/pickinto.h"

// Page 4, "Data Potongan": the debts of the employee and their instalments.

namespace vendaro::employees {

namespace {

QString n(int64_t v) { return QString::number(v); }

// Formats one list line whose start is fixed in width, since showDebt reads the key back by
// position. Code 3 with sequence 2 begins "03|02|", putting the code at characters 0 and 1 and the
// sequence at 3 and 4. This holds only while both numbers have at most two digits. An invalid date
// becomes an empty text.
QString debtLine(const Debt& d, const QString& kind) {
    const auto date = [](const QDate& x) { return x.isValid() ? x.toString(QStringLiteral("dd-MM-yyyy")) : QString(); };
    return QStringLiteral("%1|%2|%3| %4 | %5 | %6")
        .arg(d.key.kdhutang, 2, 10, QLatin1Char('0'))
        .arg(d.key.norut, 2, 10, QLatin1Char('0'))
        .arg(kind)
        .arg(d.amount, 10)
        .arg(date(d.first), date(d.end));
}

}  // namespace

// Three boxes are results and not input: the number of months, the last instalment and the end
// date. calculate and showDebt fill them.
void Formpemeliharaandata::buildDebtPage() {
    auto* p4 = new QWidget(this);
    debtNip_ = box("debt_nip", 18);
    jenis_ = listBox(QStringLiteral("jenis"), {}, this);
    norut_ = listBox(QStringLiteral("norut"), {"1", "2", "3", "4", "5"}, this);
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDHUTANG, NMHUTANG FROM HUTANG_TBL ORDER BY KDHUTANG"));
        for (int i = 0; i < rs.rowCount(); ++i) {
            const int code = static_cast<int>(rs.integer(i, QStringLiteral("KDHUTANG")));
            // kindCodes_ must grow together with the combo box: entry i of one belongs to entry i
            // of the other. kindNames_ serves the opposite direction, from code to name, for
            // debtList.
            kindCodes_.push_back(code);
            kindNames_[code] = rs.text(i, QStringLiteral("NMHUTANG")).trimmed();
            jenis_->addItem(kindNames_[code]);
        }
    }
    // Qt selects the first item when an empty combo box receives one, so the selection is cleared
    // after filling. The user then has to choose a kind on purpose.
    jenis_->setCurrentIndex(-1);
    norut_->setCurrentIndex(-1);
    jumlah_ = amountBox(QStringLiteral("jmlhutang"), 9, this);
    cicilan_ = amountBox(QStringLiteral("jmlcicilan"), 9, this);
    bulan_ = box("jmlbulan", 0, true);
    akhir_ = box("cicilanakhir", 0, true);
    dasar_ = box("keterangan", 100);
    awal_ = new DateBox(state_, CalendarKind::Month01, QStringLiteral("tmthutang"), this);
    // Only the text is locked; the button of this date stays enabled, unlike that of the end date
    // below.
    awal_->setReadOnlyText(true);
    tathutang_ = new DateBox(state_, CalendarKind::Month01, QStringLiteral("tathutang"), this);
    tathutang_->setReadOnlyText(true);
    // With both text and button closed, the end date changes only through the code that computes
    // or loads it.
    tathutang_->button()->setEnabled(false);
    debtList_ = new QListWidget(this);
    debtList_->setObjectName(QStringLiteral("hutang"));
    auto* debtNipBtn = btn("N i p", "debt_carinip");
    auto* calcBtn = btn("Calculated", "calculated");
    auto* debtSave = btn("Simpan", "debt_simpan");
    auto* debtDel = btn("Hapus", "debt_hapus");
    auto* infoBtn = btn("Informasi Pembayaran", "informasi");
    auto* newBtn = btn("Data Baru", "debt_baru");
    auto* lunasBtn = btn("Pelunasan Hutang", "pelunasan");
    // These three have no work behind them.
    for (QPushButton* b : {infoBtn, newBtn, lunasBtn}) b->setEnabled(false);
    {
        auto* v = new QVBoxLayout(p4);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Potongan / Data Hutang"), p4));
        CaptionGrid r(p4);
        r.line("", {debtNipBtn, debtNip_});
        r.line("Jenis Potongan", {jenis_});
        r.line("Nomor Urut", {norut_});
        r.line("Jumlah Hutang", {jumlah_});
        r.line("Cicilan Per Bulan", {cicilan_});
        r.line("Tgl Awal Potongan", {awal_});
        r.line("Jumlah Bulan Cicilan", {bulan_});
        r.line("Cicilan Akhir", {akhir_});
        r.line("Tgl Akhir Potongan", {tathutang_});
        r.line("Dasar Pemotongan", {dasar_});
        r.line("", {calcBtn, debtSave, debtDel});
        r.line("", {infoBtn, newBtn, lunasBtn});
        v->addLayout(r.layout());
        v->addWidget(debtList_, 1);
    }
    pages_->addTab(p4, QStringLiteral("Data Potongan"));

    connect(debtNipBtn, &QPushButton::clicked, this, &Formpemeliharaandata::debtList);
    connect(calcBtn, &QPushButton::clicked, this, &Formpemeliharaandata::calculate);
    connect(debtSave, &QPushButton::clicked, this, &Formpemeliharaandata::debtSave);
    connect(debtDel, &QPushButton::clicked, this, &Formpemeliharaandata::debtDelete);
    connect(debtList_, &QListWidget::itemDoubleClicked, this, [this] { showDebt(debtList_->currentRow()); });
}

// Refills the list from the database for the NIP in the box. The list is emptied first, so it is
// blank and not stale when there is no connection.
void Formpemeliharaandata::debtList() {
    debtList_->clear();
    if (!state_.connected()) return;
    for (const Debt& d : loadDebts(state_.conn(), debtNip_->text().trimmed())) {
        const auto it = kindNames_.find(d.key.kdhutang);
        // A debt whose kind was not among those read when the page was built has no name to show
        // and is left out of the list.
        if (it == kindNames_.end()) continue;
        debtList_->addItem(debtLine(d, it->second));
    }
}

// The common gate for calculate and debtSave: both stop on false, before they convert the amounts
// with amountOf.
bool Formpemeliharaandata::debtAmountsTyped() {
    return amountsRead(state_, this, {{jumlah_, QStringLiteral("JUMLAH HUTANG")}, {cicilan_, QStringLiteral("CICILAN PER BULAN")}});
}

// Turns the two amounts and the start date into a repayment plan and shows it without storing
// anything. When no plan is possible, the reason is shown and the derived boxes keep their old
// values.
void Formpemeliharaandata::calculate() {
    if (!debtAmountsTyped()) return;
    QString refusal;
    const std::optional<DebtPlan> plan =
        planDebt(amountOf(jumlah_), amountOf(cicilan_), awal_->date(), &refusal, debtEndLimit(awal_->date()));
    if (!plan) {
        state_.dialogs->message(this, refusal, QStringLiteral("INFO"));
        return;
    }
    bulan_->setText(n(plan->months));
    akhir_->setText(n(plan->lastAmount));
    // With a connection the database does the month arithmetic: a start of 1 January 2024 and 12
    // months gives 1 January 2025. Without one, the end date held in the plan is used.
    if (state_.connected())
        tathutang_->setDate(state_.conn()
                                .scalar(QStringLiteral("SELECT DATE_ADD(?d, INTERVAL ?m MONTH)"),
                                        {{"d", awal_->date()}, {"m", plan->months}})
                                .toDate());
    else
        tathutang_->setDate(plan->end);
}

// Passes on only what the user enters: key, amounts, start date and reason. The derived boxes are
// not read, so it does not matter whether calculate was pressed before.
void Formpemeliharaandata::debtSave() {
    if (!state_.connected()) return;
    if (!debtAmountsTyped()) return;
    Debt d;
    const int kind = jenis_->currentIndex();
    // The combo index is translated through kindCodes_; with no kind selected the index is -1 and
    // the code becomes 0. The sequence number is its index plus 1, so no selection there gives 0
    // too.
    d.key = {debtNip_->text().trimmed(), kind >= 0 && kind < static_cast<int>(kindCodes_.size()) ? kindCodes_[kind] : 0,
             norut_->currentIndex() + 1};
    d.amount = amountOf(jumlah_);
    d.instalment = amountOf(cicilan_);
    d.first = awal_->date();
    d.keterangan = dasar_->text();
    // The shared unit recomputes the plan and the schedule from the amounts,
    // asking before a schedule past the pension month.
    const Outcome o = saveDebtAsking(state_, this, d);
    if (o.ok()) {
        // Brings the months, last instalment and end date on screen into line with the amounts
        // just saved, before the list is reloaded and success is reported.
        calculate();
        debtList();
        state_.dialogs->message(this, QStringLiteral("DATA POTONGAN TELAH DISIMPAN"), QStringLiteral("INFO"));
    } else {
        // After a refusal neither the boxes nor the list are changed, so the entry can be
        // corrected and saved again.
        showOutcome(state_, this, o);
    }
}

void Formpemeliharaandata::debtDelete() {
    if (!state_.connected()) return;
    const int kind = jenis_->currentIndex();
    // Built by the same index rules as in debtSave, so the same selections name the same debt in
    // both.
    const DebtKey key{debtNip_->text().trimmed(),
                      kind >= 0 && kind < static_cast<int>(kindCodes_.size()) ? kindCodes_[kind] : 0, norut_->currentIndex() + 1};
    if (!state_.dialogs->question(this, QStringLiteral("DATA HUTANG INI AKAN DIHAPUS ?"), QStringLiteral("INFO"))) return;
    const Outcome o = deleteDebt(state_, key);
    // A successful delete without a message stays silent; the reloaded list is then the only sign
    // of it.
    if (!o.ok() || !o.text.isEmpty()) showOutcome(state_, this, o);
    debtList();
}

// Takes the key from the list line, loads the employee's debts again and fills the boxes from the
// one that matches. If it no longer exists, the loop ends and nothing on the page changes.
void Formpemeliharaandata::showDebt(int row) {
    if (row < 0 || row >= debtList_->count() || !state_.connected()) return;
    const QString line = debtList_->item(row)->text();
    // Depends on the layout made by debtLine: "03|02|" gives kind 3 and sequence 2.
    const int kind = line.mid(0, 2).toInt(), seq = line.mid(3, 2).toInt();
    for (const Debt& d : loadDebts(state_.conn(), debtNip_->text().trimmed())) {
        if (d.key.kdhutang != kind || d.key.norut != seq) continue;
        const auto pos = std::find(kindCodes_.begin(), kindCodes_.end(), kind);
        // Finds the combo index from the code, the reverse of the lookup in debtSave. For codes 1,
        // 4, 7 the code 4 selects index 1.
        jenis_->setCurrentIndex(pos == kindCodes_.end() ? -1 : static_cast<int>(pos - kindCodes_.begin()));
        norut_->setCurrentIndex(seq - 1);
        jumlah_->setText(n(d.amount));
        cicilan_->setText(n(d.instalment));
        awal_->setDate(d.first);
        bulan_->setText(n(d.months));
        akhir_->setText(n(d.lastAmount));
        tathutang_->setDate(d.end);
        dasar_->setText(d.keterangan);
        return;
    }
}

}  // namespace vendaro::employees
