/*
 * Screen for computing one employee's pay arrears in two passes, the pay received and the pay due.
 * Loading an employee fills the boxes from the master row and, given a planned date, from the
 * stored case. Computing gathers the boxes into one input, runs a single pass and shows its result
 * in that pass's column, after which the differences are worked out from the table itself. Pickers
 * and other screens exchange values with this one through the shared state, so values are put
 * there before a screen opens and read back after it returns.
 */
#include "backpay/older/formrapel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/susulan/screenbits.h"
#include "core/datearith.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"
#include "platform/ui/numberbox.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::backpay {

namespace {

const QString kInfo = QStringLiteral("INFO");

QString amountText(int64_t v) { return rupiahText(v); }

}  // namespace

formrapel::formrapel(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formrapel"));
    setWindowTitle(QStringLiteral("Perhitungan Kekurangan Gaji Pegawai"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("PERHITUNGAN KEKURANGAN GAJI PEGAWAI"), this));
    auto* g = new QGridLayout;
    root->addLayout(g);
    // row moves on with the last widget of each line of the screen, so a widget added after that
    // row++ lands on the next line.
    int row = 0;
    auto label = [&](const char* text, int r, int c) { g->addWidget(new QLabel(QString::fromUtf8(text), this), r, c); };

    nip_ = textBox(this, QStringLiteral("nip"), false);
    nip_->setMaxLength(18);
    auto* cari = screenButton(this, QStringLiteral("carinip"), QStringLiteral("..."));
    auto* cariNama = screenButton(this, QStringLiteral("carinama"), QStringLiteral("Cari Nip By Nama"));
    label("INPUT NIP", row, 0);
    g->addWidget(nip_, row, 1);
    g->addWidget(cari, row, 2);
    g->addWidget(cariNama, row++, 3);
    nama_ = textBox(this, QStringLiteral("nama"), true);
    tgllhr_ = textBox(this, QStringLiteral("tgllhr"), true);
    tmtcapeg_ = textBox(this, QStringLiteral("tmtcapeg"), true);
    satker_ = textBox(this, QStringLiteral("satker"), true);
    kdstapeg_ = textBox(this, QStringLiteral("kdstapeg"), true);
    nmstapeg_ = textBox(this, QStringLiteral("nmstapeg"), true);
    label("NAMA PEGAWAI", row, 0);
    g->addWidget(nama_, row++, 1, 1, 3);
    label("TANGGAL LAHIR", row, 0);
    g->addWidget(tgllhr_, row, 1);
    label("TMT CPNS", row, 2);
    g->addWidget(tmtcapeg_, row++, 3);
    label("SATKER", row, 0);
    g->addWidget(satker_, row++, 1, 1, 3);
    label("STATUS PEGAWAI", row, 0);
    g->addWidget(kdstapeg_, row, 1);
    g->addWidget(nmstapeg_, row++, 2, 1, 2);

    tglrencana_ = dateBox(this, QStringLiteral("tglrencana"));
    auto* kal = screenButton(this, QStringLiteral("kalender"), QStringLiteral("..."));
    auto* cariTgl = screenButton(this, QStringLiteral("caritgl"), QStringLiteral("Cari Tgl Rencana Bayar"));
    label("TGL RENCANA BAYAR", row, 0);
    g->addWidget(tglrencana_, row, 1);
    g->addWidget(kal, row, 2);
    g->addWidget(cariTgl, row++, 3);
    dari_ = calendarDateBox(this, QStringLiteral("dari"));
    sd_ = calendarDateBox(this, QStringLiteral("sd"));
    auto* bDari = screenButton(this, QStringLiteral("tomboldari"), QStringLiteral("..."));
    auto* bSd = screenButton(this, QStringLiteral("tombolsd"), QStringLiteral("..."));
    bulan_ = textBox(this, QStringLiteral("jumlahbulan"), false);
    bulan_->setMaxLength(3);
    label("KEKURANGAN DARI", row, 0);
    g->addWidget(dari_, row, 1);
    g->addWidget(bDari, row, 2);
    label("S/D", row, 3);
    g->addWidget(sd_, row, 4);
    g->addWidget(bSd, row, 5);
    g->addWidget(bulan_, row++, 6);

    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    // The position plus one is the kind number used in the rest of the class: index 4 is kind 5,
    // the one with a rice tariff.
    jenis_->addItems(olderArrearsKinds());
    label("JNS KEKURANGAN GAJI", row, 0);
    g->addWidget(jenis_, row, 1, 1, 2);
    tarifLabel_ = new QLabel(QStringLiteral("Tarif Beras"), this);
    tarifBeras_ = new QComboBox(this);
    tarifBeras_->setObjectName(QStringLiteral("tarifberas"));
    g->addWidget(tarifLabel_, row, 3);
    g->addWidget(tarifBeras_, row++, 4);

    lama_ = new QRadioButton(QStringLiteral("Data  Lama"), this);
    lama_->setObjectName(QStringLiteral("datalama"));
    baru_ = new QRadioButton(QStringLiteral("Data Baru"), this);
    baru_->setObjectName(QStringLiteral("databarupass"));
    // The group keeps the two pass buttons apart from "Natura" and "Uang". Radio buttons of one
    // parent outside a group exclude each other, so without it choosing a pass would clear the
    // rice choice.
    auto* passGroup = new QButtonGroup(this);
    passGroup->addButton(lama_);
    passGroup->addButton(baru_);
    g->addWidget(lama_, row, 0);
    g->addWidget(baru_, row, 1);
    // What each pass stands for.
    auto* lamaMeans = new QLabel(QStringLiteral("Data Lama = Gaji yang telah diterima"), this);
    lamaMeans->setObjectName(QStringLiteral("keteranganlama"));
    auto* baruMeans = new QLabel(QStringLiteral("Data Baru = Gaji yang seharusnya diterima"), this);
    baruMeans->setObjectName(QStringLiteral("keteranganbaru"));
    g->addWidget(lamaMeans, row, 2, 1, 2);
    g->addWidget(baruMeans, row++, 4, 1, 2);

    pangkat_ = new QComboBox(this);
    pangkat_->setObjectName(QStringLiteral("pangkat"));
    istri_ = new QComboBox(this);
    istri_->setObjectName(QStringLiteral("istri"));
    // facts() takes the index and not the text, so each entry must stand at the position of its
    // own number; the same holds for the children below.
    istri_->addItems({"0", "1"});
    anak_ = new QComboBox(this);
    anak_->setObjectName(QStringLiteral("anak"));
    anak_->addItems({"0", "1", "2", "3"});
    label("PANGKAT/GOL", row, 0);
    g->addWidget(pangkat_, row, 1);
    label("ISTRI/ SMI", row, 2);
    g->addWidget(istri_, row, 3);
    label("ANAK", row, 4);
    g->addWidget(anak_, row++, 5);
    masker_ = textBox(this, QStringLiteral("masker"), false);
    gapok_ = textBox(this, QStringLiteral("gapok"), true);
    tmtgapok_ = textBox(this, QStringLiteral("tmtgapok"), true);
    auto* bGapok = screenButton(this, QStringLiteral("tombolgapok"), QStringLiteral("GAJI POKOK"));
    g->addWidget(masker_, row, 0);
    g->addWidget(bGapok, row, 1);
    g->addWidget(gapok_, row, 2);
    g->addWidget(tmtgapok_, row++, 3);
    // Typed the Indonesian way ("87,50"), read by the shared reader.
    prsn_ = textBox(this, QStringLiteral("prsngapok"), false);
    kdhitung_ = textBox(this, QStringLiteral("kdhitung"), false);
    auto* bHitung = screenButton(this, QStringLiteral("tombolkdhitung"), QStringLiteral("KODE HITUNG"));
    label("(%)", row, 0);
    g->addWidget(prsn_, row, 1);
    g->addWidget(kdhitung_, row, 2);
    g->addWidget(bHitung, row++, 3);

    // The boxes do not exist yet, so each entry holds the address of the member pointer, which the
    // loop below fills in.
    struct Pair {
        const char* caption;
        const char* picker;
        QLineEdit** code;
        QLineEdit** amount;
        const char* name;
    };
    const Pair pairs[] = {{"TUNJ.FUNGSI", "vwjabatan", &kdfungsi_, &tjfungsi_, "fungsi"},
                          {"STRUKTURAL", "vweselon", &kdeselon_, &tjeselon_, "eselon"},
                          {"TUNJ.DIDIK", "vwkdguru", &kdguru_, &tjguru_, "guru"},
                          {"TJ.FUNGS KHUSUS", "vwjabatankhusus", &kdkhusus_, &tjkhusus_, "khusus"},
                          {"T K D", "vwtkd", &kdtkd_, &tjtkd_, "tkd"},
                          {"TERPENCIL", "vwterpencil", &kdterpencil_, &tjterpencil_, "terpencil"}};
    for (const Pair& p : pairs) {
        *p.code = textBox(this, QStringLiteral("kd") + QLatin1String(p.name), false);
        *p.amount = textBox(this, QStringLiteral("tj") + QLatin1String(p.name), true);
        auto* b = screenButton(this, QStringLiteral("tombol") + QLatin1String(p.name), QString::fromUtf8(p.caption));
        g->addWidget(b, row, 0);
        g->addWidget(*p.code, row, 1);
        g->addWidget(*p.amount, row++, 2);
        // The button's function outlives pairs and p, so it captures copies of the box pointers
        // and not p itself.
        QLineEdit* code = *p.code;
        QLineEdit* amount = *p.amount;
        const QString picker = QLatin1String(p.picker);
        connect(b, &QPushButton::clicked, this, [this, picker, code, amount] { pick(picker, code, amount); });
    }
    natura_ = new QRadioButton(QStringLiteral("Natura"), this);
    natura_->setObjectName(QStringLiteral("natura"));
    uang_ = new QRadioButton(QStringLiteral("Uang"), this);
    uang_->setObjectName(QStringLiteral("uang"));
    label("T.BERAS DIBAYAR", row, 0);
    g->addWidget(natura_, row, 1);
    g->addWidget(uang_, row++, 2);

    // One row for each entry of olderResultLines(). showColumn and showDifferences walk the same
    // list in the same order, which is what keeps the amounts beside their captions.
    hasil_ = new QTableWidget(int(olderResultLines().size()), 4, this);
    hasil_->setObjectName(QStringLiteral("hasil"));
    hasil_->setHorizontalHeaderLabels({"DATA LAMA", "DATA BARU", "SELISIH", "RAPEL"});
    QStringList captions;
    for (const ResultLine& l : olderResultLines()) captions << QString::fromUtf8(l.caption);
    hasil_->setVerticalHeaderLabels(captions);
    hasil_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(hasil_);

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto* hit = screenButton(this, QStringLiteral("hitung"), QStringLiteral("Hitung && Simpan"));
    auto* browse = screenButton(this, QStringLiteral("browse"), QStringLiteral("Browse Data"));
    auto* baru = screenButton(this, QStringLiteral("databaru"), QStringLiteral("Data Baru"));
    auto* verif = screenButton(this, QStringLiteral("verifikasi"), QStringLiteral("Lembar Verifikasi"));
    auto* keluar = screenButton(this, QStringLiteral("keluar"), QStringLiteral("Keluar"));
    for (QPushButton* b : {hit, browse, baru, verif, keluar}) buttons->addWidget(b);

    // Filled once when the screen is made.
    const db::ResultSet pk = state_.conn().query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
    for (int r = 0; r < pk.rowCount(); ++r) pangkat_->addItem(pk.text(r, "KDPANGKAT"));
    // Sorted downwards, so the first entry, selected below, is the highest tariff.
    const db::ResultSet tb =
        state_.conn().query(QStringLiteral("SELECT DISTINCT TBERAS FROM TPARAM_TBL ORDER BY TBERAS DESC"));
    // The amount is padded on the left to six places so the figures line up; 2500 becomes two
    // blanks and "2500". facts() trims the blanks before reading it.
    for (int r = 0; r < tb.rowCount(); ++r)
        tarifBeras_->addItem(QStringLiteral("%1").arg(tb.money(r, "TBERAS"), 6));
    // With no tariff in the table nothing is selected, and facts() then reads the empty text as 0.
    tarifBeras_->setCurrentIndex(tb.isEmpty() ? -1 : 0);
    uang_->setChecked(true);

    connect(cari, &QPushButton::clicked, this, &formrapel::load);
    connect(cariNama, &QPushButton::clicked, this, &formrapel::cariNama);
    connect(kal, &QPushButton::clicked, this, [this] {
        QDate d = boxDate(tglrencana_);
        calendar(state_, d, this);
        setBoxDate(tglrencana_, d);
    });
    connect(cariTgl, &QPushButton::clicked, this, &formrapel::cariTanggal);
    connect(bDari, &QPushButton::clicked, this, [this] { pickMonth(false); });
    connect(bSd, &QPushButton::clicked, this, [this] { pickMonth(true); });
    connect(jenis_, qOverload<int>(&QComboBox::activated), this, &formrapel::chooseKind);
    // clicked is raised by the user and not by setChecked, so choosePass can set the buttons
    // without calling itself again.
    connect(lama_, &QRadioButton::clicked, this, [this] { choosePass(true); });
    connect(baru_, &QRadioButton::clicked, this, [this] { choosePass(false); });
    connect(bGapok, &QPushButton::clicked, this, [this] {
        using reference::pickers::Holds;
        // The rank and table date go to the picker through the globals, while the years and the
        // amount travel with their boxes in the list below.
        state_.globals[gv::MKDPANGKAT] = pangkat_->currentText();
        state_.globals[gv::MTMTGAPOK] = boxDate(tmtgapok_);
        // A cancel leaves the typed years, date and amount as they are.
        reference::pickers::pickInto(state_, QStringLiteral("vwgajipokok"),
                                     {{gv::MMASKER, masker_, Holds::Number}, {gv::MGAPOK, gapok_, Holds::Amount}}, this,
                                     [this](bool answered) {
                                         if (answered) setBoxDate(tmtgapok_, db::valueDate(state_.globals[gv::MTMTGAPOK]));
                                         return true;
                                     });
    });
    connect(bHitung, &QPushButton::clicked, this, [this] {
        // The present code goes out first, so if the picker leaves the global alone the box gets
        // its own text back.
        state_.globals[gv::MKDHITUNG] = kdhitung_->text();
        state_.screens->open(QStringLiteral("vwkdhitung"), state_, this);
        kdhitung_->setText(state_.globals[gv::MKDHITUNG].toString());
    });
    connect(hit, &QPushButton::clicked, this, &formrapel::hitungSimpan);
    connect(browse, &QPushButton::clicked, this, &formrapel::browse);
    connect(baru, &QPushButton::clicked, this, &formrapel::dataBaru);
    connect(verif, &QPushButton::clicked, this, &formrapel::verifikasi);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it clears boxes and lists that must all exist by now; it also gives the
    // new screen its starting state.
    dataBaru();
}

// Runs a picker for a code and its amount through the shared MKODE and MJUMLAH. Both are set from
// the boxes beforehand; otherwise a picker that changes nothing would bring back the values of the
// last pair picked.
void formrapel::pick(const QString& picker, QLineEdit* code, QLineEdit* amount) {
    state_.MKODE = code->text();
    state_.MJUMLAH = amount->text();
    state_.screens->open(picker, state_, this);
    code->setText(state_.MKODE);
    amount->setText(state_.MJUMLAH.toString());
}

// Returns the entries to their starting state. The chosen pass and the rice payment button are not
// touched, so they carry over to the next employee.
void formrapel::dataBaru() {
    cpublic(state_.engine);
    for (QLineEdit* b : {nip_, nama_, tgllhr_, tmtcapeg_, satker_, kdstapeg_, nmstapeg_, tglrencana_, dari_, sd_,
                         masker_, tmtgapok_, kdhitung_, kdfungsi_, kdeselon_, kdguru_, kdkhusus_, kdtkd_, kdterpencil_})
        b->clear();
    // These hold numbers and start at "0" instead of empty.
    for (QLineEdit* b : {bulan_, gapok_, tjfungsi_, tjeselon_, tjguru_, tjkhusus_, tjtkd_, tjterpencil_})
        b->setText(QStringLiteral("0"));
    prsn_->clear();
    pangkat_->setCurrentIndex(-1);
    istri_->setCurrentIndex(-1);
    anak_->setCurrentIndex(-1);
    jenis_->setCurrentIndex(0);
    // Set here by hand because selecting the entry in code does not raise activated, so chooseKind
    // does not run. The tariff is hidden for the same reason, as kind 1 has none.
    state_.globals[gv::JENISKEKURANGAN] = 1;
    tarifLabel_->setVisible(false);
    tarifBeras_->setVisible(false);
    // Removes the cells but keeps the headings. showDifferences reads a missing cell as 0.
    hasil_->clearContents();
    npwp_.clear();
}

// Fills the screen in two stages: the employee's master data by NIP, then the stored case for that
// employee and planned date. The second stage needs a valid date; without one the master data stay
// on the screen and the case boxes are left as they were.
void formrapel::load() {
    const QString nip = nip_->text().trimmed();
    const db::ResultSet m = state_.conn().query(
        QStringLiteral("SELECT M.*, S.NMSTAPEG, V.NMSATKER FROM MSTPEGAWAI M "
                       "LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = M.KDSTAPEG "
                       "LEFT JOIN VWSATKER V ON V.KDSATKER = M.KDSATKER WHERE M.NIP = ?nip"),
        {{"nip", nip}});
    if (m.isEmpty()) {
        // Only the boxes that identify the employee are emptied; the typed NIP stays for
        // correction, and the shared MNIP keeps its value.
        for (QLineEdit* b : {nama_, tgllhr_, tmtcapeg_, satker_, kdstapeg_, nmstapeg_}) b->clear();
        state_.dialogs->message(this, QStringLiteral("DATA TIDAK ADA"), kInfo);
        return;
    }
    state_.MNIP = nip;
    state_.MNAMA = m.text(0, "NAMA");
    nama_->setText(m.text(0, "NAMA"));
    setBoxDate(tgllhr_, m.date(0, "TGLLHR"));
    setBoxDate(tmtcapeg_, m.date(0, "TMTCAPEG"));
    satker_->setText(m.text(0, "NMSATKER"));
    kdstapeg_->setText(m.text(0, "KDSTAPEG"));
    nmstapeg_->setText(m.text(0, "NMSTAPEG"));
    masker_->setText(m.text(0, "MASKER"));
    gapok_->setText(m.text(0, "GAPOK"));
    setBoxDate(tmtgapok_, m.date(0, "TMTTABEL"));
    const std::pair<QLineEdit*, const char*> codes[] = {
        {kdfungsi_, "KDFUNGSI"}, {tjfungsi_, "TJFUNGSI"},   {kdeselon_, "KDESELON"}, {tjeselon_, "TJESELON"},
        {kdguru_, "KDGURU"},     {kdkhusus_, "KDTJKHUSUS"}, {tjkhusus_, "TJKHUSUS"}, {kdtkd_, "KDTKD"},
        {kdterpencil_, "KDTERPENCIL"}, {kdhitung_, "KDHITUNG"}};
    // A column the result does not have gives an empty box and not an error.
    for (const auto& [box, col] : codes) box->setText(m.hasColumn(QLatin1String(col)) ? m.text(0, QLatin1String(col)) : QString());
    prsn_->setText(idnum::decimalText(m.rate(0, "PRSNGAPOK"), 2));
    // A rank that is not in the list gives -1, which leaves the list without a choice.
    pangkat_->setCurrentIndex(pangkat_->findText(m.text(0, "KDPANGKAT")));
    // The lists end at 1 and 3, so higher numbers are cut to the last entry: a JANAK of 5 selects
    // "3".
    istri_->setCurrentIndex(int(std::min<int64_t>(1, m.integer(0, "JISTRI"))));
    anak_->setCurrentIndex(int(std::min<int64_t>(3, m.integer(0, "JANAK"))));
    npwp_ = m.text(0, "NPWP");

    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    // From here on the local date hides the method of the same name.
    const QDate rencana = *typed;
    if (!rencana.isValid()) {
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI"), kInfo);
        return;
    }
    const OlderCase c = loadOlderCase(state_.conn(), nip, rencana);
    setBoxDate(dari_, c.first);
    setBoxDate(sd_, c.last);
    bulan_->setText(QString::number(c.months));
    // Kinds 1 to 8 go to positions 0 to 7; another number leaves the list without a choice.
    jenis_->setCurrentIndex(c.kind >= 1 && c.kind <= 8 ? c.kind - 1 : -1);
    tarifLabel_->setVisible(c.kind == 5);
    tarifBeras_->setVisible(c.kind == 5);
}

// The result has three cases. No value means the typed date was refused and the caller should
// stop; an invalid date means the box is empty, which each caller handles in its own way;
// otherwise it is the planned date.
std::optional<QDate> formrapel::rencana() {
    // An impossible typed date is refused by name, not taken as none.
    return checkDateBox(*state_.dialogs, this, tglrencana_, QStringLiteral("Tanggal Rencana Bayar"));
}

void formrapel::cariNama() {
    state_.MNIP = nip_->text().trimmed();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    nip_->setText(state_.MNIP);
    // Runs whether or not a name was chosen, so if the search leaves MNIP alone the typed NIP is
    // loaded.
    load();
}

// Lets the user choose among the cases of the planned date. The date and the typed NIP go out
// through the shared state, and the NIP that comes back is loaded, which also brings in the case's
// period and kind.
void formrapel::browse() {
    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    const QDate rencana = *typed;
    if (!rencana.isValid()) {
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI DULU"), kInfo);
        return;
    }
    state_.MTGLRENCANA = rencana;
    state_.MNIP = nip_->text().trimmed();
    state_.screens->open(QStringLiteral("vwdisplaykekurangan"), state_, this);
    nip_->setText(state_.MNIP);
    // An empty number is not loaded, which spares the user the message that there is no data.
    if (!state_.MNIP.isEmpty()) load();
}

void formrapel::cariTanggal() {
    state_.MTGLRENCANA = boxDate(tglrencana_);
    state_.screens->open(QStringLiteral("vwtglrencanakekurangan"), state_, this);
    setBoxDate(tglrencana_, state_.MTGLRENCANA);
    // With a valid date the user goes straight on to the list for it, also when the date is the
    // one the box already had.
    if (state_.MTGLRENCANA.isValid()) browse();
}

void formrapel::pickMonth(bool last) {
    QLineEdit* box = last ? sd_ : dari_;
    QDate d = boxDate(box);
    calendar01(state_, d, this);
    setBoxDate(box, d);
    const QDate a = boxDate(dari_), b = boxDate(sd_);
    // The count is renewed only when both months are there and in order; until then the old number
    // stays, so picking the first month of a later period does not count backwards.
    if (a.isValid() && b.isValid() && b >= a) bulan_->setText(QString::number(caribulan(a, b)));
}

void formrapel::chooseKind(int index) {
    jenis_->setCurrentIndex(index);
    state_.globals[gv::JENISKEKURANGAN] = index + 1;
    // Position 4 is kind 5, matching the test load() makes on the stored kind.
    tarifLabel_->setVisible(index == 4);
    tarifBeras_->setVisible(index == 4);
    // From position 5 (kind 6) on, there is no received pass. choosePass(true) then gives its
    // message and moves the choice to the due pass; it reads the kind from the list, so the new
    // index must be set before this call.
    if (index >= 5 && lama_->isChecked()) choosePass(true);
}

// Checks the wanted pass, except that the received pass is refused for kinds 6 and above. With
// kind 7, choosePass(true) ends with the due pass checked, while with kind 5 it checks the
// received one.
void formrapel::choosePass(bool lama) {
    const int kind = jenis_->currentIndex() + 1;
    if (lama && kind >= 6) {
        state_.dialogs->message(this, QStringLiteral("jenis ") + jenis_->currentText() + QStringLiteral(" Harus pilih Data Baru"),
                                QString(), ui::Icon::None);
        baru_->setChecked(true);
        return;
    }
    (lama ? lama_ : baru_)->setChecked(true);
}

// Reads the entry boxes into one set of facts. It stops at the first box that is refused and
// writes to out only at the end, so after false the caller's facts are unchanged.
bool formrapel::facts(OlderFacts* out) {
    OlderFacts f;
    f.kdpangkat = pangkat_->currentText().trimmed();
    // The typed whole numbers: letters are refused by name; an empty code box is no code.
    const std::optional<int64_t> masker = ui::readWhole(*state_.dialogs, this, masker_, QStringLiteral("MASA KERJA"), 0);
    if (!masker) return false;
    f.masker = static_cast<int>(*masker);
    const std::pair<QLineEdit*, const char*> codes[] = {{kdhitung_, "KODE HITUNG"}, {kdtkd_, "KODE T K D"}};
    std::optional<int> code[2];
    for (int i = 0; i < 2; ++i) {
        // Skipped before reading, because an empty result from readWhole counts as a refusal
        // below. This way a missing code stays without a value and does not stop the run.
        if (codes[i].first->text().trimmed().isEmpty()) continue;
        const std::optional<int64_t> v =
            ui::readWhole(*state_.dialogs, this, codes[i].first, QLatin1String(codes[i].second), std::nullopt);
        if (!v) return false;
        code[i] = static_cast<int>(*v);
    }
    f.kdhitung = code[0];
    f.kdtkd = code[1];
    const std::optional<Decimal> prsn = ui::readPercent(*state_.dialogs, this, prsn_, QStringLiteral("(%)"), 2);
    if (!prsn) return false;
    f.prsngapok = *prsn;
    // No choice is index -1 and is taken as 0; the same goes for the children.
    f.jistri = std::max(0, istri_->currentIndex());
    f.janak = std::max(0, anak_->currentIndex());
    f.kdeselon = kdeselon_->text();
    f.kdfungsi = kdfungsi_->text();
    f.kdguru = kdguru_->text();
    f.kdtjkhusus = kdkhusus_->text();
    f.kdterpencil = kdterpencil_->text();
    // Code 2 is rice paid in money, as computeMonth sets it for arrears lines.
    f.kdberas = natura_->isChecked() ? 1 : 2;
    // Passed on for every kind, also while the list is hidden.
    f.tarifBeras = tarifBeras_->currentText().trimmed().toLongLong();
    *out = f;
    return true;
}

// Writes one pass's amounts into its column, 0 for received and 1 for due. Each line's amount is
// the engine variable named "M" plus the line's column name. setItem takes ownership of the new
// cell and deletes the one it replaces.
void formrapel::showColumn(int column, const EngineVars& v) {
    int r = 0;
    for (const ResultLine& l : olderResultLines()) {
        const QVariant x = engineValue(v, QStringLiteral("M") + QLatin1String(l.column));
        hasil_->setItem(r++, column, new QTableWidgetItem(amountText(x.toLongLong())));
    }
}

// Fills the last two columns. The difference is due less received, read back from the cells, so
// 1200000 due and 1000000 received give 200000. The back-pay amount comes from the map instead,
// and a line the map does not have shows 0.
void formrapel::showDifferences(const std::map<QString, int64_t>& rapel) {
    int r = 0;
    for (const ResultLine& l : olderResultLines()) {
        auto num = [&](int c) {
            QTableWidgetItem* it = hasil_->item(r, c);
            // A missing cell or unreadable text counts as 0. With only the received pass computed,
            // an amount of 1000000 therefore shows a difference of -1000000.
            return it ? idnum::rupiah(it->text()).value.value_or(0) : 0;
        };
        hasil_->setItem(r, 2, new QTableWidgetItem(amountText(num(1) - num(0))));
        auto it = rapel.find(QLatin1String(l.column));
        hasil_->setItem(r, 3, new QTableWidgetItem(amountText(it == rapel.end() ? 0 : it->second)));
        ++r;
    }
}

// Runs one pass and shows its outcome. Boxes that cannot be read stop it here; an empty date, a
// list without a choice or a missing pass goes into the input as it is, for runOlderPass to judge.
void formrapel::hitungSimpan() {
    const std::optional<QDate> typed = rencana();
    if (!typed) return;
    OlderInput in;
    in.nip = nip_->text().trimmed();
    in.rencana = *typed;
    in.first = boxDate(dari_);
    in.last = boxDate(sd_);
    // Without a choice in the list this is 0, which is no kind number.
    in.kind = jenis_->currentIndex() + 1;
    // No pass is checked when the screen opens, so None is possible until the user chooses one.
    in.pass = lama_->isChecked() ? OlderPass::Lama : baru_->isChecked() ? OlderPass::Baru : OlderPass::None;
    if (!facts(&in.facts)) return;
    state_.MTGLRENCANA = in.rencana;
    const OlderOutcome out = runOlderPass(state_, in);
    if (!out.refusal.isEmpty()) {
        state_.dialogs->message(this, out.refusal, kInfo);
        return;
    }
    // This refusal appears without title or icon, like the one in choosePass, and likewise moves
    // the choice to the due pass.
    if (!out.plainRefusal.isEmpty()) {
        state_.dialogs->message(this, out.plainRefusal, QString(), ui::Icon::None);
        baru_->setChecked(true);
        return;
    }
    if (!out.error.isEmpty()) {
        state_.dialogs->message(this, out.error, kInfo, ui::Icon::Warning);
        return;
    }
    // Shows the variables in out.last, and only if at least one month was computed. The other
    // pass's column keeps the figures of its own last run.
    if (out.months > 0) showColumn(in.pass == OlderPass::Lama ? 0 : 1, out.last);
    // Has to follow showColumn, because it takes its amounts from the cells.
    showDifferences(out.rapel);
}

// Hands the employee and the planned date to the check sheet from the boxes as they stand, without
// loading or checking them again.
void formrapel::verifikasi() {
    state_.MNIP = nip_->text().trimmed();
    state_.MNAMA = nama_->text();
    state_.MTGLRENCANA = boxDate(tglrencana_);
    state_.globals[gv::MTGLLHR] = boxDate(tgllhr_);
    state_.screens->open(QStringLiteral("validasirapel"), state_, this);
}

}  // namespace vendaro::backpay
