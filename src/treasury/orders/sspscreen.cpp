/*
 * Picks a run by month, year, kind and sometimes a planned date, fills the taxpayer, amount and
 * description boxes for a scope, and prints the slip in one to five copies. A click on a scope
 * goes through chooseScope, which has selectedRun check the run, loads the taxpayer, sets scope_
 * and calls figures. Later changes of the run controls reach figures through selectionChanged.
 * run_ is set in figures alone, and cetak refuses to print until there is a scope and a valid
 * run_. The slip takes its texts and amount from the boxes, so what the user typed over them is
 * what gets printed.
 */
#include "treasury/orders/sspscreen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/datebox.h"
#include "core/globalnames.h"
#include "core/reportprint.h"
#include "core/screens.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/typedentries.h"
#include "treasury/orders/orders.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

ssp::ssp(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("ssp"), QStringLiteral("Surat Setoran Pajak (SSP)"), parent) {
    typed_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
    auto* heading = new QLabel(QStringLiteral("Surat Setoran Pajak (SSP)"), this);
    heading->setObjectName(QStringLiteral("judul"));
    bulan_ = monthList(true);
    tahun_ = yearList(true);
    // Without a preselected year the first entry is taken, because selectedRun would otherwise
    // pass year 0.
    if (tahun_->currentIndex() < 0) tahun_->setCurrentIndex(0);
    jenis_ = kindList(false, true);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), tglRencana_,
                                   calendarButton(tglRencana_, false, jenis_)});
    // Hidden until a planned kind is chosen; the jenis_ handler below shows and hides it.
    rencanaRow_->hide();
    pilihSkpd_ = option(QStringLiteral("Pilih SKPD"), QStringLiteral("pilihskpd"));
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    // A group of their own keeps these two exclusive between themselves, apart from the other
    // radio buttons on the window.
    scopes_ = new QButtonGroup(this);
    scopes_->addButton(pilihSkpd_);
    scopes_->addButton(seluruh_);
    // A null key means a plain box. A box with a key completes from remembered entries, and the
    // same key must stand in the map in cetak, or new entries are stored where the box does not
    // look.
    auto edit = [this](const QString& name, int width, const char* key) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(width);
        if (key) typed_->attach(e, QString::fromLatin1(key));
        return e;
    };
    kdSkpd_ = edit(QStringLiteral("kdskpd"), 3, nullptr);
    nmSkpd_ = edit(QStringLiteral("nmskpd"), 100, nullptr);
    npwp_ = edit(QStringLiteral("npwp"), 20, "npwp");
    nama_ = edit(QStringLiteral("nmbendahara"), 70, "nmbendahara");
    alamat_ = edit(QStringLiteral("alamat"), 100, "almbend");
    kdAkun_ = edit(QStringLiteral("kdakun"), 20, "akunpajak");
    kdPajak_ = edit(QStringLiteral("kdpajak"), 10, "jenispajak");
    nmPajak_ = edit(QStringLiteral("nmpajak"), 50, "namapajak");
    nmPajak_->setText(QStringLiteral("Pph Pasal 21"));
    jumlah_ = edit(QStringLiteral("jumlah"), 16, nullptr);
    uraian_ = edit(QStringLiteral("uraian"), 200, nullptr);
    rangkap_ = new QComboBox(this);
    rangkap_->setObjectName(QStringLiteral("rangkap"));
    for (int i = 1; i <= 5; ++i) rangkap_->addItem(QStringLiteral("%1 Rangkap").arg(i));
    // Index 2 is "3 Rangkap", so three copies are preset.
    rangkap_->setCurrentIndex(2);
    outputOptions(preview_, printer_, QStringLiteral("Printer"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(rencanaRow_);
    form->addRow(rowWidget(this, {pilihSkpd_, seluruh_, kdSkpd_, nmSkpd_}));
    form->addRow(QStringLiteral("NPWP"), npwp_);
    form->addRow(QStringLiteral("Nama Bendahara"), nama_);
    form->addRow(QStringLiteral("Alamat Bendahara"), alamat_);
    form->addRow(QStringLiteral("Kode Akun Pajak"), kdAkun_);
    form->addRow(QStringLiteral("Jens Pajak"), rowWidget(this, {kdPajak_, nmPajak_}));
    form->addRow(QStringLiteral("Jumlah Setoran (Rp)"), jumlah_);
    form->addRow(QStringLiteral("Uraian"), uraian_);
    form->addRow(rowWidget(this, {rangkap_, preview_, printer_, cetak}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);

    // The signals are connected after the lists are built and preset, so the settings above start
    // no reading. The kind is the list position plus one: index 0 is kind 1.
    connect(jenis_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        rencanaRow_->setVisible(plannedKind(i + 1));
        selectionChanged();
    });
    connect(bulan_, qOverload<int>(&QComboBox::currentIndexChanged), this, &ssp::selectionChanged);
    connect(tahun_, qOverload<int>(&QComboBox::currentIndexChanged), this, &ssp::selectionChanged);
    connect(tglRencana_, &QLineEdit::editingFinished, this, &ssp::selectionChanged);
    // clicked answers the user and not setChecked, so showScope and chooseScope can set the
    // buttons without calling back here. It also fires on a button that is already checked, which
    // lets the user pick another SKPD.
    connect(pilihSkpd_, &QRadioButton::clicked, this, [this] { chooseScope(1); });
    connect(seluruh_, &QRadioButton::clicked, this, [this] { chooseScope(2); });
    connect(cetak, &QPushButton::clicked, this, &ssp::cetak);
}

// Defined here because the header only declares TypedEntries, and unique_ptr needs the full type
// to delete it.
ssp::~ssp() = default;

// The run of the controls, its figures into the amount and the description.
// The run the lists and the planned-date box name; false, told, when refused.
bool ssp::selectedRun(recaps::Run* run) {
    // Stays a null date for kinds without a planned date.
    QDate planned;
    if (plannedKind(jenis_->currentIndex() + 1)) {
        // An impossible typed date is refused by name, not taken as none.
        const std::optional<QDate> typed = checkDateBox(*state_.dialogs, this, tglRencana_, QStringLiteral("Tanggal Rencana Bayar"));
        if (!typed) return false;
        planned = *typed;
    }
    const int year = tahun_->currentIndex() < 0 ? 0 : tahun_->currentText().toInt();
    // An empty text means that the run was accepted; otherwise it is the message for the user.
    // Month and kind are list positions plus one, so an unchosen list gives 0.
    const QString refusal = runRefusal(jenis_->currentIndex() + 1, bulan_->currentIndex() + 1, year, planned, run);
    if (!refusal.isEmpty()) {
        info(refusal);
        return false;
    }
    return true;
}

// Reads the totals for the current run and scope. run_, the shared date and kind, the amount and
// the description change together and only after a successful read, so a refusal leaves the
// previous set whole. Amounts and descriptions typed by hand are overwritten.
bool ssp::figures() {
    recaps::Run run;
    if (!selectedRun(&run)) return false;
    // An empty code asks sspFigures for every line of the run, which is how scope 2 gets the
    // region's sum.
    const SspFigures f = sspFigures(state_.conn(), run, scope_ == 1 ? kdSkpd_->text().trimmed() : QString());
    if (!f.error.isEmpty()) {
        info(QStringLiteral("DATA GAGAL DIBACA: %1").arg(f.error));
        return false;
    }
    run_ = run;
    state_.MTGLGAJI = run.date;
    state_.MKDJNSTRANS = run.kind;
    jumlah_->setText(QString::number(f.total));
    uraian_->setText(sspUraian(jenis_->currentText(), run.date, f.count));
    return true;
}

// Does nothing before a scope has been chosen. The result of figures is not needed here, since the
// user has already been told of a refusal.
void ssp::selectionChanged() {
    // A planned kind waits for its date; a typed one is read (and refused when impossible).
    if (scope_ != 0 && (!plannedKind(jenis_->currentIndex() + 1) || !readBoxDate(tglRencana_->text()).empty)) figures();
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// both are set. Without that, a refused first click would leave its button checked while scope_ is
// still 0.
void ssp::showScope() {
    // The options show the scope Cetak prints (none checked before the first).
    scopes_->setExclusive(false);
    pilihSkpd_->setChecked(scope_ == 1);
    seluruh_->setChecked(scope_ == 2);
    scopes_->setExclusive(true);
}

// The click has already moved the radio button when this runs, so each early return calls
// showScope to put it back. scope_ and the boxes are not touched until the taxpayer has been
// loaded.
void ssp::chooseScope(int scope) {
    recaps::Run run;
    if (!selectedRun(&run)) {
        showScope();
        return;
    }
    SspTaxpayer t;
    if (scope == 1) {
        state_.MTGLGAJI = run.date;
        state_.MKDJNSTRANS = run.kind;
        // The picker hands over its choice in MKDSKPD and MNMSKPD. They are filled from the boxes
        // first, so a code that is still there afterwards counts as the choice.
        state_.MKDSKPD = kdSkpd_->text();
        state_.MNMSKPD = nmSkpd_->text();
        state_.screens->open(QStringLiteral("tvwskpd5"), state_, this);
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            // No SKPD picked and none in the box: the region's lines are no SKPD's slip.
            info(QStringLiteral("SKPD BELUM DIPILIH"));
            showScope();
            return;
        }
        t = sspSkpd(state_.conn(), state_.MKDSKPD.trimmed(), state_.MNMSKPD);
    } else {
        t = sspRegion(state_.conn());
    }
    (scope == 1 ? pilihSkpd_ : seluruh_)->setChecked(true);
    // figures reads scope_ and the code box, so both must be set before it is called at the end.
    scope_ = scope;
    kdSkpd_->setText(t.kdskpd);
    nmSkpd_->setText(t.nmskpd);
    npwp_->setText(t.npwp);
    nama_->setText(t.nama);
    // A scope that brings no address leaves the typed or remembered one in place.
    if (t.hasAlamat) alamat_->setText(t.alamat);
    figures();
}

void ssp::cetak() {
    if (scope_ == 0 || !run_.valid()) {
        info(QStringLiteral("PILIH SKPD ATAU SELURUH"));
        return;
    }
    // The code box can be edited after the scope was chosen, and a slip for one SKPD needs its
    // code.
    if (scope_ == 1 && kdSkpd_->text().trimmed().isEmpty()) {
        info(QStringLiteral("SKPD BELUM DIPILIH"));
        return;
    }
    // The amount as typed, the Indonesian way; a refused one prints no slip.
    const std::optional<int64_t> amount = ui::readRupiah(*state_.dialogs, this, jumlah_, QStringLiteral("JUMLAH SETORAN"), std::nullopt);
    if (!amount) return;
    report::Variables v;
    // Each text goes to the layout's variables and to the shared globals under the same name.
    auto set = [&](const char* name, const QString& text) {
        v[QString::fromLatin1(name)] = report::Value::text(text);
        state_.globals[QString::fromLatin1(name)] = text;
    };
    // These come from run_, the run the figures were read for, not from the lists. A run dated 1
    // March 2024 gives MTAHUN 2024 and XBULAN 3.
    v[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run_.date);
    v[QStringLiteral("MKDJNSTRANS")] = report::Value::number(int64_t(run_.kind));
    v[QStringLiteral("MTAHUN")] = report::Value::number(int64_t(run_.date.year()));
    v[QStringLiteral("XBULAN")] = report::Value::number(int64_t(run_.date.month()));
    set("MNPWP", npwp_->text());
    set("MNMBENDAHARA", nama_->text());
    set("MALAMAT", alamat_->text());
    set("MKDAKUN", kdAkun_->text());
    set("MKDPAJAK", kdPajak_->text());
    set("MNMPAJAK", nmPajak_->text());
    set("MURAIAN", uraian_->text());
    set("MKDSKPD", kdSkpd_->text());
    set("MNMSKPD", nmSkpd_->text());
    v[QStringLiteral("MPAJAK")] = report::Value::number(*amount);
    state_.globals[gv::MPAJAK] = QVariant(qlonglong(*amount));
    // The map goes from object name to key, and at() throws for a name it lacks. A box added to
    // this loop therefore needs an entry in the map as well.
    for (QLineEdit* e : {npwp_, nama_, alamat_, kdAkun_, kdPajak_, nmPajak_}) {
        // Remembered under the key the box completes from.
        static const std::map<QString, const char*> keys = {{"npwp", "npwp"},     {"nmbendahara", "nmbendahara"}, {"alamat", "almbend"},
                                                           {"kdakun", "akunpajak"}, {"kdpajak", "jenispajak"}, {"nmpajak", "namapajak"}};
        typed_->remember(QString::fromLatin1(keys.at(e->objectName())), e->text());
    }
    // The layout runs over blank rows, one for each copy: index 2 gives three rows and so three
    // slips with the same variables.
    recaps::Recap r;
    r.cursor = QStringLiteral("dual");
    r.layout = QStringLiteral("ssp");
    r.rows = sspCopies(rangkap_->currentIndex() + 1);
    r.variables = v;
    last_ = r;
    state_.cursors[r.cursor] = r.rows;
    report::OutputPlan plan;
    plan.target = printer_->isChecked() ? report::OutputPlan::Target::Printer : report::OutputPlan::Target::Preview;
    plan.printDialog = true;
    printLayout(state_, r.layout, r.rows, r.variables, plan, QStringLiteral("SSP"), this);
}

}  // namespace vendaro::treasury
