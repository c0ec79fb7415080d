/*
 * Shows a slip as a form and passes it between the boxes and the functions of ssbp.h. One
 * constructor builds two screens, and the older one ends early without the amount, the deduction
 * choice or the action buttons. On the full screen each action first calls selection() for the run
 * and deduction; saving and printing then call slip() for the texts and amount. The map boxes_,
 * keyed by column name, joins the boxes to the field table, so a column without a box is simply
 * passed over.
 */
#include "treasury/orders/ssbp1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/reportprint.h"
#include "core/wording.h"
#include "platform/common/idnumber.h"
#include "platform/ui/gridfit.h"
#include "platform/ui/typedentries.h"
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"
#include "treasury/orders/otorisator.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

namespace {

// Captions of the header rows: one row per caption, its columns beside it.
struct Row {
    const char* caption;
    QStringList columns;
    const char* hint;
};

// Each column must also be in ssbpFields, because the constructor looks it up with at(), which
// throws on an unknown name. The order matters too: the older screen stops at the row that begins
// with KDPROGRAM. URAIAN has no row here, as its box is added after the amount.
const std::vector<Row>& headerRows() {
    static const std::vector<Row> rows = {
        {"NPWP", {"NPWP"}, "( Masukkan Nomor NPWP  Bendahara harus 15 Digit )"},
        {"Nama Bendahara", {"NAMAWP"}, "(Masukkan  nama Bendahara / Wajib Setor)"},
        {"Alamat Bendahara", {"ALAMATWP"}, "(Masukkan alamat Bendahara )"},
        {"Kementerian Lembaga", {"KDLEMBAGA", "NMLEMBAGA"}, "(Kode harus 3 Digit)"},
        {"Unit Organisasi", {"UNITORG", "NMORG"}, "(Kode harus 3 Digit)"},
        {"Satuan Kerja", {"KDSATKER", "NMSATKER"}, "(Kode harus 6 Digit)"},
        {"Fungsi/Sub Fungsi Program", {"KDPROGRAM", "NMPROGRAM"}, ""},
        {"Kegiatan/Sub Kegiatan", {"KDGIAT", "NMGIAT"}, ""},
        {"Lokasi", {"KDLOKASI", "NMLOKASI"}, ""},
        {"MAP dan Uraian Penerimaan", {"MAP", "NMMAP"}, ""},
        {"Kode KPPN", {"KDKPPN", "NMKPPN"}, ""},
    };
    return rows;
}

}  // namespace

// With inputsOnly the deduction buttons and jumlah_ stay null. cari, simpan and cetak read the
// deduction buttons, so they need the full screen; slip() tests jumlah_ and works on both.
ssbp1::ssbp1(AppState& state, bool inputsOnly, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(inputsOnly ? QStringLiteral("ssbp") : QStringLiteral("ssbp1"));
    setWindowTitle(QStringLiteral("SSBP"));
    typed_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
    auto* heading = new QLabel(QStringLiteral("SSBP (Surat Setoran Bukan Pajak)"), this);
    heading->setObjectName(QStringLiteral("judul"));
    bulan_ = new QComboBox(this);
    bulan_->setObjectName(QStringLiteral("bulan"));
    bulan_->addItems(monthNames());
    bulan_->setCurrentIndex(-1);
    tahun_ = new QComboBox(this);
    tahun_->setObjectName(QStringLiteral("tahun"));
    // The list runs at least to 2020 and otherwise to five years ahead: in 2024 it ends at 2029.
    for (int y = 2010; y <= std::max(2020, QDate::currentDate().year() + 5); ++y) tahun_->addItem(QString::number(y));
    tahun_->setCurrentIndex(-1);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    jenis_->addItems({"INDUK", "SUSULAN", "GAJI 13", "KEKURANGAN", "RAPEL GAJI"});
    jenis_->setCurrentIndex(-1);
    tglRencana_ = new QLineEdit(this);
    tglRencana_->setObjectName(QStringLiteral("tglrencana"));
    tglRencana_->setMaxLength(10);
    tglRencana_->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    QPushButton* kalender = pushButton(this, QStringLiteral("..."), QStringLiteral("kalender"));
    connect(kalender, &QPushButton::clicked, this, [this] {
        // GTANGGAL carries the date both ways: it is set from the box before the calendar opens
        // and read back afterwards. An invalid date empties the box.
        state_.GTANGGAL = recaps::RecapScreen::boxDate(tglRencana_->text());
        openCalendar(state_, CalendarKind::Day, state_.GTANGGAL, this);
        tglRencana_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    });
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), tglRencana_, kalender});
    rencanaRow_->hide();
    // Connected once rencanaRow_ exists, because the handler uses it. Kinds are list positions
    // plus one: SUSULAN at index 1 is kind 2 and shows the row, while GAJI 13 is kind 3 and hides
    // it.
    connect(jenis_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        const int kind = i + 1;
        rencanaRow_->setVisible(kind == 2 || kind == 4 || kind == 5);
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(rencanaRow_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    if (inputsOnly) {
        auto* sub = new QLabel(QStringLiteral("atas IWP 10%"), this);
        sub->setObjectName(QStringLiteral("subjudul"));
        v->addWidget(sub);
    } else {
        iwp_ = new QRadioButton(QStringLiteral("IWP 10%"), this);
        iwp_->setObjectName(QStringLiteral("iwp"));
        taperum_ = new QRadioButton(QStringLiteral("Taperum"), this);
        taperum_->setObjectName(QStringLiteral("taperum"));
        askes_ = new QRadioButton(QStringLiteral("Pot. Askes"), this);
        askes_->setObjectName(QStringLiteral("askes"));
        iwp_->setChecked(true);
        // The group limits the choice to one deduction, which selection() relies on when it takes
        // the last one as the remaining case.
        auto* g = new QButtonGroup(this);
        g->addButton(iwp_);
        g->addButton(taperum_);
        g->addButton(askes_);
        QPushButton* cari = pushButton(this, QStringLiteral("Cari"), QStringLiteral("cari"));
        connect(cari, &QPushButton::clicked, this, &ssbp1::cari);
        form->addRow(rowWidget(this, {iwp_, taperum_, askes_, cari}));
    }
    v->addLayout(form);

    // Rows are laid out by caption while widths and keys are kept by column, so this map joins the
    // two by name.
    std::map<QString, const SsbpField*> fields;
    for (const SsbpField& f : ssbpFields()) fields[QString::fromLatin1(f.column)] = &f;
    auto* header = new QFormLayout;
    for (const Row& row : headerRows()) {
        if (inputsOnly && row.columns.first() == QLatin1String("KDPROGRAM")) break;
        QList<QWidget*> ws;
        for (const QString& col : row.columns) {
            const SsbpField* f = fields.at(col);
            auto* e = new QLineEdit(this);
            e->setObjectName(col.toLower());
            // The NPWP may be typed as the program prints it, dots and dash.
            e->setMaxLength(col == QLatin1String("NPWP") ? kSsbpNpwpTyped : f->width);
            if (col == QLatin1String("NPWP")) ui::showWhole(e, QStringLiteral("00.000.000.0-000.000"));
            // The older screen completes the unit's name without a key.
            if (!(inputsOnly && col == QLatin1String("NMORG"))) typed_->attach(e, QString::fromLatin1(f->key));
            boxes_[col] = e;
            // On the older screen the second box of a pair gets its own label, except NMSATKER,
            // which is not shown there.
            if (inputsOnly && row.columns.size() > 1 && col != row.columns.first() && col != QLatin1String("NMSATKER"))
                ws << new QLabel(QStringLiteral("Uraian"), this);
            // The hidden box stays in boxes_, so box() and slip() still reach it; skipping the
            // rest keeps it out of the row's layout.
            if (inputsOnly && col == QLatin1String("NMSATKER")) {
                e->hide();
                continue;
            }
            ws << e;
        }
        if (*row.hint) ws << new QLabel(QString::fromLatin1(row.hint), this);
        // rowWidget takes a fixed initializer list, whereas the number of widgets here depends on
        // the row and the screen.
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws) l->addWidget(x);
        l->addStretch();
        header->addRow(QString::fromLatin1(row.caption), w);
    }
    v->addLayout(header);
    if (inputsOnly) return;

    jumlah_ = new QLineEdit(this);
    jumlah_->setObjectName(QStringLiteral("jmlsetor"));
    ui::amountBoxFor(jumlah_, 11);  // JMLSETOR's eleven digits
    // The starting zero is readable as an amount but is refused on saving, so the user has to
    // enter a figure or fetch one.
    jumlah_->setText(QStringLiteral("0"));
    auto* uraian = new QLineEdit(this);
    uraian->setObjectName(QStringLiteral("uraian"));
    uraian->setMaxLength(100);
    boxes_[QStringLiteral("URAIAN")] = uraian;
    header->addRow(QStringLiteral("Jumlah Setoran (Rp)"), jumlah_);
    header->addRow(QStringLiteral("Uraian"), uraian);
    QPushButton* simpan = pushButton(this, QStringLiteral("Simpan"), QStringLiteral("simpan"));
    QPushButton* cetak = pushButton(this, QStringLiteral("Cetak"), QStringLiteral("cetak"));
    v->addWidget(rowWidget(this, {simpan, cetak}));
    connect(simpan, &QPushButton::clicked, this, &ssbp1::simpan);
    connect(cetak, &QPushButton::clicked, this, &ssbp1::cetak);
}

// Defined here, where TypedEntries is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ssbp1::~ssbp1() = default;

void ssbp1::info(const QString& text) { state_.dialogs->message(this, text, QStringLiteral("INFO"), ui::Icon::Information); }

// Returns false after showing the reason, so callers just stop. kdtrans is written only on
// success.
bool ssbp1::selection(recaps::Run* run, int* kdtrans) {
    const int year = tahun_->currentIndex() < 0 ? 0 : tahun_->currentText().toInt();
    // No choice is index -1 and so becomes kind 0, which is handled before runFrom is called. A
    // missing month or year is named ahead of the missing kind.
    const int kind = jenis_->currentIndex() + 1;
    QString refusal;
    if (kind < 1) {
        const bool monthYear = bulan_->currentIndex() >= 0 && year > 0;
        refusal = monthYear ? QStringLiteral("Jenis gaji harus diisi") : QStringLiteral("Bulan Tahun gaji harus diisi");
    } else {
        refusal = runFrom(jenis_, bulan_, tahun_, tglRencana_, run, QStringLiteral("Tanggal Rencana Bayar"));
    }
    if (!refusal.isEmpty()) {
        info(refusal);
        return false;
    }
    *kdtrans = iwp_->isChecked() ? 1 : taperum_->isChecked() ? 2 : 3;
    return true;
}

bool ssbp1::slip(SsbpSlip* out) {
    SsbpSlip s;
    // Columns without a box keep an empty text, which is how the shorter screen fills the same
    // structure.
    for (const SsbpField& f : ssbpFields()) {
        const auto it = boxes_.find(QString::fromLatin1(f.column));
        if (it != boxes_.end()) s.*f.member = it->second->text();
    }
    // Turns the printed form into bare digits before anything compares or stores it; a stored slip
    // holds 15 digits and would otherwise never match.
    s.npwp = ssbpNpwp(s.npwp);
    if (jumlah_) {
        // Typed the Indonesian way; an empty box is left to the slip's own check.
        const idnum::ReadAmount a = idnum::rupiah(jumlah_->text());
        if (!a.ok() && !a.empty()) {
            info(idnum::refusal(QStringLiteral("JUMLAH SETORAN"), a.problem));
            jumlah_->setFocus();
            return false;
        }
        // The value is taken for an empty box too, since only text that cannot be read as an
        // amount stops above. The caller's slip is written at the very end, so a refusal leaves it
        // unchanged.
        s.jmlsetor = a.value;
    }
    *out = s;
    return true;
}

void ssbp1::showSlip(const SsbpSlip& s) {
    for (const SsbpField& f : ssbpFields()) {
        const auto it = boxes_.find(QString::fromLatin1(f.column));
        if (it != boxes_.end()) it->second->setText(s.*f.member);
    }
    // No value shows as an empty box, which keeps a run without lines apart from a total of 0.
    // Needs jumlah_, so this is for the full screen.
    jumlah_->setText(s.jmlsetor ? QString::number(*s.jmlsetor) : QString());
}

void ssbp1::cari() {
    recaps::Run run;
    int kdtrans = 0;
    if (!selection(&run, &kdtrans)) return;
    // Nothing in the boxes changes when the read fails, so what the user typed is kept. On success
    // every box is overwritten, whether the slip was stored or proposed.
    const SsbpFound f = cariSsbp(state_.conn(), run, kdtrans);
    if (!f.error.isEmpty()) {
        info(QStringLiteral("DATA GAGAL DIBACA: %1").arg(f.error));
        return;
    }
    showSlip(f.slip);
}

void ssbp1::simpan() {
    recaps::Run run;
    int kdtrans = 0;
    if (!selection(&run, &kdtrans)) return;
    SsbpSlip s;
    if (!slip(&s)) return;
    const QString result = simpanSsbp(state_.conn(), run, kdtrans, s);
    // simpanSsbp reports success and failure through the same text, so this literal must match its
    // success message exactly. Only saved entries are remembered for completion, and URAIAN is
    // skipped because its key is empty.
    if (result == QLatin1String("DATA TELAH DISIMPAN"))
        for (const SsbpField& f : ssbpFields())
            if (*f.key) typed_->remember(QString::fromLatin1(f.key), s.*f.member);
    info(result);
}

void ssbp1::cetak() {
    recaps::Run run;
    int kdtrans = 0;
    if (!selection(&run, &kdtrans)) return;
    SsbpSlip boxes;
    if (!slip(&boxes)) return;
    // The boxes must hold the stored slip before the signatory is asked.
    recaps::Recap r = ssbpPrint(state_.conn(), run, kdtrans, boxes, {}, {}, {});
    // This first result serves only as a test; its signatory is blank and it is replaced below.
    if (!r.ok()) {
        info(r.error);
        return;
    }
    otorisator who(state_, this);
    state_.dialogs->exec(who);
    // A name absent from the globals gives an empty text, so the slip can be built without it. The
    // lookups come after the dialog has closed, so they see what the globals hold by then.
    auto global = [this](const char* name) {
        const auto it = state_.globals.find(QString::fromLatin1(name));
        return it == state_.globals.end() ? QString() : it->second.toString();
    };
    // Reads and compares again, because the stored row may have changed while the dialog was open.
    r = ssbpPrint(state_.conn(), run, kdtrans, boxes, global("MJAB_KEPALA"), global("MNMKEPALA"), global("MNIPKEPALA"));
    if (!r.ok()) {
        info(r.error);
        return;
    }
    // The rows are put under the recap's cursor name, SSBP, before the layout is printed.
    state_.cursors[r.cursor] = r.rows;
    report::OutputPlan plan;
    plan.target = report::OutputPlan::Target::Preview;
    plan.pageSetup = true;
    plan.printDialog = true;
    printLayout(state_, r.layout, r.rows, r.variables, plan, QStringLiteral("SSBP"), this);
    // The screen closes only on this path; each earlier return leaves it open with the boxes as
    // they were.
    accept();
}

}  // namespace vendaro::treasury
