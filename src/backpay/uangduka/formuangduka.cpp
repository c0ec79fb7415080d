/*
 * Runs the death benefit dialog: it takes the NIP, the planned date, the date of death and the
 * kind of death, leaves the checks, sums and storage to uangduka.cpp, and shows the answers in its
 * boxes. The usual path is lookup, then hitung, which computes, shows and stores only after a Yes;
 * browse and hapus work on benefits already stored. Other screens are reached through the shared
 * AppState: a value is put there before a screen opens and read back after it returns.
 */
#include "backpay/uangduka/formuangduka.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backpay/susulan/screenbits.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"

namespace vendaro::backpay {

namespace {

const QString kInfo = QStringLiteral("INFO");

// Label and column of each amount box, in screen order. The column is the key that ties a box in
// amounts_ to its value in amountOf, so a name added here needs the same spelling there or its box
// shows 0.
const std::pair<const char*, const char*> kResults[] = {
    {"Gaji Pokok :", "GAPOK"},        {"Tunjangan Istri :", "TJISTRI"}, {"Tunjangan Anak :", "TJANAK"},
    {"T P P  :", "TJTPP"},            {"Tunj Struktural :", "TJESELON"}, {"Tunj Fungsional :", "TJFUNGSI"},
    {"Tunj Khusus :", "TJKHUSUS"},    {"Tunj Pendidikan :", "TJGURU"},  {"Tunj Kemahalan  :", "TJTKD"},
    {"T D T  :", "TJTERPENCIL"},      {"Tunj, Umum :", "TJUMUM"},       {"Tunj. Beras :", "TJBERAS"},
    {"Tunj. Pph Ps.21:", "TJPAJAK"},  {"Tunj. Askes :", "TJASKES"},     {"Pembulatan :", "TBULAT"},
    {"Jml Kotor :", "KOTOR"},         {"Jml Bersih :", "BERSIH"}};

// Finds an amount by its column name, so that the boxes can be filled in a loop. An unknown name
// gives 0 instead of an error, and upper and lower case count as different.
int64_t amountOf(const DeathBenefit& b, const QString& col) {
    const std::map<QString, int64_t> m = {
        {"GAPOK", b.GAPOK},   {"TJISTRI", b.TJISTRI}, {"TJANAK", b.TJANAK},   {"TJTPP", b.TJTPP},
        {"TJESELON", b.TJESELON}, {"TJFUNGSI", b.TJFUNGSI}, {"TJKHUSUS", b.TJKHUSUS}, {"TJGURU", b.TJGURU},
        {"TJTKD", b.TJTKD},   {"TJTERPENCIL", b.TJTERPENCIL}, {"TJUMUM", b.TJUMUM}, {"TJBERAS", b.TJBERAS},
        {"TJPAJAK", b.TJPAJAK}, {"TJASKES", b.TJASKES}, {"TBULAT", b.TBULAT}, {"KOTOR", b.KOTOR},
        {"BERSIH", b.BERSIH}};
    auto it = m.find(col);
    return it == m.end() ? 0 : it->second;
}

}  // namespace

// The box and radio button pointers have no initial value in the header, so they are all set here
// before the buttons are connected and a slot can use them.
formuangduka::formuangduka(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formuangduka"));
    setWindowTitle(QStringLiteral("Perekaman Data Uang Duka"));
    setModal(true);
    // Sets the pay engine's shared amounts to 0, so that figures left by an earlier screen are not
    // carried into this one.
    cpublic(state_.engine);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    int row = 0;
    nip_ = textBox(this, QStringLiteral("nip"), false);
    nip_->setMaxLength(18);
    auto* cari = screenButton(this, QStringLiteral("carinip"), QStringLiteral("...."));
    auto* carinama = screenButton(this, QStringLiteral("carinama"), QStringLiteral("Cari Nama"));
    g->addWidget(new QLabel(QStringLiteral("N i p :"), this), row, 0);
    g->addWidget(nip_, row, 1);
    g->addWidget(cari, row, 2);
    g->addWidget(carinama, row++, 3);
    tglrencana_ = textBox(this, QStringLiteral("tglrencana"), false);
    auto* kal = screenButton(this, QStringLiteral("kalender"), QStringLiteral("...."));
    g->addWidget(new QLabel(QStringLiteral("Tanggal Rencana Bayar :"), this), row, 0);
    g->addWidget(tglrencana_, row, 1);
    g->addWidget(kal, row++, 2);
    nama_ = textBox(this, QStringLiteral("nama"), true);
    tgllhr_ = textBox(this, QStringLiteral("tgllhr"), true);
    tglwafat_ = textBox(this, QStringLiteral("tglwafat"), false);
    kdstapeg_ = textBox(this, QStringLiteral("kdstapeg"), true);
    gapokm_ = textBox(this, QStringLiteral("gapokmaster"), true);
    prsn_ = textBox(this, QStringLiteral("prsngapok"), true);
    const std::pair<const char*, QLineEdit*> facts[] = {{"Nama :", nama_},           {"Tanggal Lahir :", tgllhr_},
                                                         {"Tgl Wafat :", tglwafat_},  {"Status Pegawai :", kdstapeg_},
                                                         {"Gaji Pokok :", gapokm_},   {"(%)", prsn_}};
    for (const auto& [label, b] : facts) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        g->addWidget(b, row++, 1, 1, 3);
    }
    auto* kejadian = new QGroupBox(QStringLiteral("Jenis Kejadian"), this);
    auto* kl = new QHBoxLayout(kejadian);
    wafat_ = new QRadioButton(QStringLiteral("Wafat (3x Phsln)"), kejadian);
    wafat_->setObjectName(QStringLiteral("wafat"));
    tewas_ = new QRadioButton(QStringLiteral("Tewas (6x Phsln)"), kejadian);
    tewas_->setObjectName(QStringLiteral("tewas"));
    // One kind is checked from the start, and radio buttons in one group box exclude each other,
    // so hitung can test tewas_ alone and take the other case as factor 3.
    wafat_->setChecked(true);
    kl->addWidget(wafat_);
    kl->addWidget(tewas_);
    root->addWidget(kejadian);
    auto* hit = screenButton(this, QStringLiteral("hitung"), QStringLiteral("Hitung !"));
    root->addWidget(hit);

    auto* res = new QGridLayout;
    root->addLayout(res);
    int r = 0;
    for (const auto& [label, col] : kResults) {
        QLineEdit* b = amountBox(this, QString::fromLatin1(col).toLower());
        // The key keeps the upper case that amountOf needs; only the object name of the box is in
        // lower case.
        amounts_[QLatin1String(col)] = b;
        // Fills two blocks of nine rows: r % 9 is the row and r / 9 picks the pair of columns.
        // Entry 9, TJTERPENCIL, lands in row 0 with its label in column 2 and its box in column 3.
        res->addWidget(new QLabel(QString::fromUtf8(label), this), r % 9, (r / 9) * 2);
        res->addWidget(b, r % 9, (r / 9) * 2 + 1);
        ++r;
    }
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto* browse = screenButton(this, QStringLiteral("browse"), QStringLiteral("Browse Data"));
    auto* baru = screenButton(this, QStringLiteral("databaru"), QStringLiteral("Data Baru"));
    auto* hapus = screenButton(this, QStringLiteral("hapus"), QStringLiteral("Hapus Data"));
    auto* keluar = screenButton(this, QStringLiteral("keluar"), QStringLiteral("Keluar"));
    for (QPushButton* b : {browse, baru, hapus, keluar}) buttons->addWidget(b);

    connect(cari, &QPushButton::clicked, this, &formuangduka::lookup);
    connect(carinama, &QPushButton::clicked, this, &formuangduka::cariNama);
    connect(kal, &QPushButton::clicked, this, &formuangduka::pickDate);
    connect(hit, &QPushButton::clicked, this, &formuangduka::hitung);
    connect(browse, &QPushButton::clicked, this, &formuangduka::browse);
    connect(baru, &QPushButton::clicked, this, &formuangduka::dataBaru);
    connect(hapus, &QPushButton::clicked, this, &formuangduka::hapus);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

// Rewrites each amount box, so a default DeathBenefit sets them all to 0; dataBaru and hapus use
// that to clear the results.
void formuangduka::showBenefit(const DeathBenefit& b) {
    for (auto& [col, box] : amounts_) showAmount(box, amountOf(b, col));
}

void formuangduka::lookup() {
    if (!boxDate(tglrencana_).isValid()) {
        // An impossible typed date is named; an empty box has its own message.
        if (!checkDateBox(*state_.dialogs, this, tglrencana_, QStringLiteral("Tanggal Rencana Bayar"))) return;
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU"), kInfo);
        return;
    }
    const DeathLookup l = lookupDeceased(state_.conn(), nip_->text().trimmed());
    // The boxes are filled before a refusal is shown, because a refused lookup can still carry
    // facts: an employee whose status is not 27 gets name and salary, but no date of death, as the
    // check stops before that query.
    nama_->setText(l.nama);
    tgllhr_->setText(dateText(l.tgllhr));
    kdstapeg_->setText(l.kdstapeg ? QString::number(*l.kdstapeg) : QString());
    // Tests found, because without a master row gapok is 0 and would look like a real amount.
    gapokm_->setText(l.found ? rupiahText(l.gapok) : QString());
    prsn_->setText(l.prsngapok);
    tglwafat_->setText(dateText(l.tglwafat));
    if (!l.refusal.isEmpty()) state_.dialogs->message(this, refusalText(l), kInfo);
}

void formuangduka::cariNama() {
    if (!boxDate(tglrencana_).isValid()) {
        if (!checkDateBox(*state_.dialogs, this, tglrencana_, QStringLiteral("Tanggal Rencana Bayar"))) return;
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU"), kInfo);
        return;
    }
    // MNIP takes the typed NIP to the search screen and brings the chosen one back. If the screen
    // leaves it unchanged, the same NIP is simply looked up again.
    state_.MNIP = nip_->text().trimmed();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    nip_->setText(state_.MNIP);
    lookup();
}

void formuangduka::pickDate() {
    QDate d = boxDate(tglrencana_);
    calendar(state_, d, this);
    tglrencana_->setText(dateText(d));
}

// Builds the request, computes, shows the amounts and stores them on Yes. What is stored is the
// benefit just shown, not a second computation. After a No the amounts stay on the screen and
// nothing is written.
void formuangduka::hitung() {
    BenefitRequest req;
    req.nip = nip_->text().trimmed();
    // An impossible typed date is refused by name, not taken as none.
    const std::optional<QDate> rencana =
        checkDateBox(*state_.dialogs, this, tglrencana_, QStringLiteral("Tanggal Rencana Bayar"));
    // An empty box passes this check as an invalid date. computeBenefit then refuses an empty
    // planned date, while an empty date of death is accepted and stored as NULL.
    if (!rencana) return;
    const std::optional<QDate> wafat = checkDateBox(*state_.dialogs, this, tglwafat_, QStringLiteral("Tgl Wafat"));
    if (!wafat) return;
    req.rencana = *rencana;
    req.tglwafat = *wafat;
    req.factor = tewas_->isChecked() ? 6 : 3;
    // The shared values are set before the checks, so they stay set even when the benefit is
    // refused. computeBenefit takes NIP, date and factor from req, and only the connection and
    // muser from the state.
    state_.MTGLRENCANA = req.rencana;
    state_.MTGLGAJI = req.rencana;
    state_.MKDJNSTRANS = 6;
    state_.MNIP = req.nip;
    state_.globals[gv::JNSHITUNG] = req.factor;
    state_.globals[gv::MTGLWAFAT] = req.tglwafat;
    const BenefitOutcome out = computeBenefit(state_, req);
    if (!out.refusal.isEmpty()) {
        state_.dialogs->message(this, out.refusal, kInfo);
        return;
    }
    showBenefit(out.benefit);
    if (!state_.dialogs->question(this, QStringLiteral("APAKAH DATA AKAN DISIMPAN ?"), kInfo)) return;
    const QString error = storeBenefit(state_.conn(), req, out.benefit);
    if (!error.isEmpty()) {
        state_.dialogs->message(this, error, kInfo, ui::Icon::Warning);
        return;
    }
    state_.dialogs->message(this, QStringLiteral("DATA TELAH DISIMPAN "), kInfo);
}

void formuangduka::browse() {
    state_.MNIP = nip_->text().trimmed();
    state_.globals[gv::MTGLWAFAT] = boxDate(tglwafat_);
    state_.MTGLRENCANA = boxDate(tglrencana_);
    state_.screens->open(QStringLiteral("vwdisplayuangduka"), state_, this);
    nip_->setText(state_.MNIP);
    tglrencana_->setText(dateText(state_.MTGLRENCANA));
    lookup();
    // Must follow lookup, which fills this box from the death record and would overwrite the date
    // handed back by the browse screen.
    tglwafat_->setText(dateText(globalDate(state_, gv::MTGLWAFAT)));
    showBenefit(storedBenefit(state_.conn(), nip_->text(), boxDate(tglrencana_)));
}

// Empties the boxes and zeroes the amounts; the chosen kind of death stays and the database is not
// touched.
void formuangduka::dataBaru() {
    for (QLineEdit* b : {nip_, tglrencana_, nama_, tgllhr_, tglwafat_, kdstapeg_, gapokm_, prsn_}) b->clear();
    showBenefit(DeathBenefit{});
}

void formuangduka::hapus() {
    // NIP and planned date are the key of the stored benefit, so without both there is nothing to
    // delete and the method returns without a message.
    const QString nip = nip_->text().trimmed();
    const QDate rencana = boxDate(tglrencana_);
    if (nip.isEmpty() || !rencana.isValid()) return;
    if (!state_.dialogs->question(this, QStringLiteral("APAKAH DATA AKAN DIHAPUS ?"), kInfo)) return;
    const int n = deleteBenefit(state_.conn(), nip, rencana);
    if (n > 0) {
        state_.dialogs->message(this, QStringLiteral("DATA TELAH DIHAPUS"), kInfo);
        showBenefit(DeathBenefit{});
    } else if (n < 0) {
        state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIHAPUS"), kInfo, ui::Icon::Warning);
    }
}

}  // namespace vendaro::backpay
