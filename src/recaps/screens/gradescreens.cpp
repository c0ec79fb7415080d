/*
 * Holds the recap screens by grade, deduction, unit range and regional form, with the helpers they
 * share. Their print methods follow one path: check the controls, ask a recap function for the
 * rows, stop with a message if that failed, then leave the results in the shared AppState and pass
 * the rows to deliver or a spreadsheet. AppState also links the screens, as pickers return their
 * choice in MKDSKPD and MKDSATKER. The run and range controls are created by build methods that
 * have to run before a constructor uses or lays them out.
 */
#include "recaps/screens/gradescreens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/reportprint.h"
#include "core/screens.h"
#include "core/spreadsheet.h"
#include "recaps/charrecap.h"
#include "recaps/regionalforms.h"

#include <QDir>

namespace vendaro::recaps {

namespace {

// For kinds 2, 4, 5 and 6 gradeRun asks for a planned date and buildRunControls shows its row.
// Kinds 1 and 3, and 0 for no choice, give false.
bool plannedKind(int kind) { return kind == 2 || kind == 4 || kind == 5 || kind == 6; }

// Puts widgets side by side in one container, so that a form row can hold several. The layout
// makes the container their parent, the zero margins line it up with single widgets in the form,
// and the stretch keeps the widgets packed to the left.
QWidget* line(QWidget* parent, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) l->addWidget(x);
    l->addStretch();
    return w;
}

// Ids run from 1 in the order of the list, and callers rely on it: rekapgajigolongan takes the id
// as its mode and RangeScreen as its scope, so the third button is 3. Reordering a list changes
// what those numbers mean. Separate groups keep the scope buttons from switching off the output
// buttons of the same dialog.
QButtonGroup* exclusive(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* g = new QButtonGroup(owner);
    int id = 0;
    for (QRadioButton* b : buttons) g->addButton(b, ++id);
    return g;
}

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("judul"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The "code name" entries of VWSKPD.
void fillSkpd(AppState& s, QComboBox* box) {
    // An entry shows code and name and keeps the trimmed code as item data, so a handler can take
    // the code from either. The query runs without a test of the connection, which is why callers
    // ask connected() first.
    const db::ResultSet rs = s.conn().query(QStringLiteral("SELECT KDSKPD, NMSKPD FROM VWSKPD ORDER BY KDSKPD"));
    for (int r = 0; r < rs.rowCount(); ++r)
        box->addItem(rs.text(r, QStringLiteral("KDSKPD")).trimmed() + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSKPD")).trimmed(),
                     rs.text(r, QStringLiteral("KDSKPD")).trimmed());
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

}  // namespace

// ------------------------------------------------------------ shared

QString GradeScreen::gradeRun(Run* run) const {
    // runOf fills the run from the controls and returns an empty string when they are complete. On
    // a failure its text is replaced by a message chosen from the kind and the lists. The run may
    // then be incomplete, so callers have to stop on a non-empty result.
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, run);
    if (check.isEmpty()) return {};
    // As the payment orders check it: the month and year first, then the kind.
    if (run->kind < 1)
        return bulan_->currentIndex() < 0 || tahun_->currentIndex() < 0 ? QStringLiteral("Bulan Tahun gaji harus diisi")
                                                                         : QStringLiteral("Jenis gaji harus diisi");
    // A kind was chosen if this point is reached: kind 4 gets the message about the planned date,
    // kind 1 the one about month and year.
    if (plannedKind(run->kind)) return QStringLiteral("Tgl rencana bayar harus diisi");
    return QStringLiteral("Bulan Tahun gaji harus diisi");
}

// Creates the month, year, kind and planned-date controls but lays out only the date row; runRows
// or the screen's own form places the rest. The members are null before this call, so nothing may
// use them earlier.
void GradeScreen::buildRunControls(bool todayMonth, bool todayYear, bool firstKind, bool hidePlanned) {
    bulan_ = monthList(todayMonth);
    tahun_ = yearList(todayYear);
    if (!todayYear) tahun_->setCurrentIndex(-1);
    jenis_ = kindList(true, firstKind);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    kalender_ = calendarButton(tglRencana_, false, jenis_);
    rencanaRow_ = line(this, {tglRencana_, kalender_});
    rencanaLabel_ = new QLabel(QStringLiteral("Tgl Rencana Bayar"), this);
    if (hidePlanned) {
        rencanaRow_->setVisible(false);
        rencanaLabel_->setVisible(false);
    }
    // The list index is one less than the kind: index 1 is kind 2 and shows the date row, index 2
    // is kind 3 and hides it. A cleared choice, index -1, gives 0 and hides it too. hidePlanned
    // settles only how the row looks before the first change.
    connect(jenis_, &QComboBox::currentIndexChanged, this, [this](int i) {
        rencanaRow_->setVisible(plannedKind(i + 1));
        rencanaLabel_->setVisible(plannedKind(i + 1));
    });
}

// The label is a member and not a plain caption because the kind handler hides it together with
// the row. Needs buildRunControls to have run.
QWidget* GradeScreen::runRows(QFormLayout* form, const QString& monthCaption, const QString& kindCaption, const QString& plannedCaption) {
    form->addRow(monthCaption, line(this, {bulan_, tahun_}));
    form->addRow(kindCaption, jenis_);
    rencanaLabel_->setText(plannedCaption);
    form->addRow(rencanaLabel_, rencanaRow_);
    return rencanaRow_;
}

// The gate between a query and the use of its result: callers return on false, before they read
// r.variables with at() or store the run. The failed recap stays in last_ with its error.
bool GradeScreen::readable(const Recap& r) {
    if (r.ok()) return true;
    last_ = r;
    info(QStringLiteral("DATA GAGAL DIBACA: %1").arg(r.error));
    return false;
}

// ------------------------------------------------------------ pilihancetak1

pilihancetak1::pilihancetak1(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("pilihancetak1"));
    setWindowTitle(QStringLiteral("Pencetakan Rekapitulasi Pegawai"));
    rekap_ = new QRadioButton(QStringLiteral("Rekapitulasi Gaji Pegawai Per Golongan"), this);
    rekap_->setObjectName(QStringLiteral("pilihan1"));
    rincian_ = new QRadioButton(QStringLiteral("Rincian Jumlah Pegawai Per Golongan dan Jabatan"), this);
    rincian_->setObjectName(QStringLiteral("pilihan2"));
    exclusive(this, {rekap_, rincian_});
    rekap_->setChecked(true);
    auto* next = new QPushButton(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("next"));
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, &pilihancetak1::next);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("PILIHAN CETAK")));
    v->addWidget(rekap_);
    v->addWidget(rincian_);
    v->addWidget(next);
}

// Both strings have to match registered screen names. The chosen screen gets this dialog as its
// parent, and nothing here closes this one, so the user returns to the choice afterwards.
void pilihancetak1::next() {
    state_.screens->open(rekap_->isChecked() ? QStringLiteral("rekapgajigolongan") : QStringLiteral("rekappegawaigol"), state_, this);
}

// ------------------------------------------------------------ rekapgajigolongan

rekapgajigolongan::rekapgajigolongan(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("rekapgajigolongan"), QStringLiteral("Rekap Gaji"), parent) {
    state_.releaseAll();
    buildRunControls(true, true, false, false);
    cpns_ = option(QStringLiteral("CPNS"), QStringLiteral("cpns"));
    pns_ = option(QStringLiteral("PNS"), QStringLiteral("pns"));
    seluruhPeg_ = option(QStringLiteral("SELURUH"), QStringLiteral("seluruhpegawai"));
    exclusive(this, {cpns_, pns_, seluruhPeg_});
    cpns_->setChecked(true);
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    perSatker_ = option(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    QButtonGroup* modes = exclusive(this, {perSkpd_, perSatker_, seluruh_});
    // idClicked reports user clicks alone. chooseMode puts a button back with setChecked after a
    // cancelled picker, and a toggle signal would call it again from there. No mode button is
    // marked at the start, so cetak can meet mode 0.
    connect(modes, &QButtonGroup::idClicked, this, &rekapgajigolongan::chooseMode);
    dari_ = new QComboBox(this);
    dari_->setObjectName(QStringLiteral("dari"));
    sampai_ = new QComboBox(this);
    sampai_->setObjectName(QStringLiteral("sampai"));
    QPushButton* cetak = button(QStringLiteral(" Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral(" Keluar"), QStringLiteral("keluar"));
    connect(cetak, &QPushButton::clicked, this, &rekapgajigolongan::cetak);
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tglRencana_, &QLineEdit::returnPressed, this, &rekapgajigolongan::cetak);
    // The range lists follow the run.
    for (QComboBox* b : {bulan_, tahun_, jenis_}) connect(b, &QComboBox::currentIndexChanged, this, &rekapgajigolongan::refill);
    // editingFinished comes on Enter or when the box loses focus, so the units are not queried at
    // each keystroke.
    connect(tglRencana_, &QLineEdit::editingFinished, this, &rekapgajigolongan::refill);

    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("Jenis Pegawai"), line(this, {cpns_, pns_, seluruhPeg_}));
    form->addRow(QStringLiteral("Cetak berdasarkan"), line(this, {perSkpd_, perSatker_, seluruh_}));
    form->addRow(QStringLiteral("Dari"), dari_);
    form->addRow(QStringLiteral("s/d"), sampai_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Rekapitulasi Gaji Per Golongan")));
    v->addLayout(form);
    v->addWidget(line(this, {cetak, keluar}));
}

// Fills both range lists with the units gradeUnits finds for the run. Clearing comes first, so a
// mode without a range or an incomplete run leaves them empty, and cetak cannot print a range that
// belonged to another run.
void rekapgajigolongan::refill() {
    dari_->clear();
    sampai_->clear();
    if (mode_ != 1 && mode_ != 2) return;
    Run run;
    if (!gradeRun(&run).isEmpty()) return;
    const QStringList items = gradeUnits(state_.conn(), run, static_cast<GradeMode>(mode_), pickedSkpd_);
    dari_->addItems(items);
    sampai_->addItems(items);
    dari_->setCurrentIndex(items.isEmpty() ? -1 : 0);
    // The range starts out covering everything: with 12 units Dari stands at 0 and s/d at 11. With
    // none this gives -1, no choice.
    sampai_->setCurrentIndex(static_cast<int>(items.size()) - 1);
}

// Mode 1 is per SKPD, 2 per work unit of one SKPD and 3 everything. Mode 2 needs its SKPD before
// the lists can be filled, so mode_ changes only once the picker has returned a code.
void rekapgajigolongan::chooseMode(int mode) {
    if (mode == 2) {
        // A cancelled picker leaves the mode and the lists as they were.
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        // The picker reports through MKDSKPD, which was emptied before it opened, so a blank value
        // means nothing was picked.
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            if (mode_ == 1) perSkpd_->setChecked(true);
            else if (mode_ == 3) seluruh_->setChecked(true);
            else if (mode_ == 2) perSatker_->setChecked(true);
            else {
                // No mode was chosen before, so no button may stay marked. An exclusive group does
                // not let its checked button be unchecked, hence the switch off and on again
                // around it.
                auto* g = perSatker_->group();
                g->setExclusive(false);
                perSatker_->setChecked(false);
                g->setExclusive(true);
            }
            // Mode 2 still stands for the SKPD picked earlier, so the shared code emptied above
            // gets that one back.
            if (mode_ == 2) state_.MKDSKPD = pickedSkpd_;
            return;
        }
        // Kept apart from MKDSKPD because other screens write that one, while refill needs this
        // choice again at each change of the run.
        pickedSkpd_ = state_.MKDSKPD.trimmed();
    }
    mode_ = mode;
    refill();
}

void rekapgajigolongan::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    if (mode_ == 0) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    // The unit code is the front of the list text: 3 characters in mode 1, where "012 DINAS" gives
    // "012", and up to 15 in mode 2. In mode 3 the lists are empty and so are both ends, which the
    // check below lets through.
    const int width = mode_ == 1 ? 3 : 15;
    const QString from = dari_->currentText().left(width).trimmed(), to = sampai_->currentText().left(width).trimmed();
    if (mode_ != 3 && (from.isEmpty() || to.isEmpty())) return info(QStringLiteral("DATA GAJI TIDAK ADA"));
    const Status status = cpns_->isChecked() ? Status::Cpns : pns_->isChecked() ? Status::Pns : Status::Seluruh;
    const Recap r = rekapGajiGolongan(state_.conn(), run, static_cast<GradeMode>(mode_), status, from, to);
    if (!readable(r)) return;
    state_.globals[gv::KET] = r.variables.at(QStringLiteral("KET")).str;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.globals[gv::NAMAPEMDA] = r.variables.at(QStringLiteral("NAMAPEMDA")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    // Mode 3 has no range, so the two range globals keep what they held before.
    if (mode_ != 3) {
        state_.globals[gv::MKDSKPD1] = from;
        state_.globals[gv::MKDSKPD2] = to;
    }
    deliver(r, false, false, false);
}

// ------------------------------------------------------------ rekappegawaigol

rekappegawaigol::rekappegawaigol(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("rekappegawaigol"), QStringLiteral("Rincian Jumlah Pegawai Per Golongan"), parent) {
    // This screen works on a month, without a kind or a planned date. It creates just the two
    // lists instead of calling buildRunControls, so jenis_, tglRencana_ and rencanaRow_ stay null
    // and gradeRun and runRows must not be called here.
    bulan_ = monthList(true);
    tahun_ = yearList(true);
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    exclusive(this, {seluruh_, perSkpd_});
    seluruh_->setChecked(true);
    connect(perSkpd_, &QRadioButton::clicked, this, &rekappegawaigol::pickSkpd);
    excel_ = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
    exclusive(this, {excel_, preview_, printer_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &rekappegawaigol::cetak);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kondisi Bulan/Tahun"), line(this, {bulan_, tahun_}));
    form->addRow(QString(), line(this, {seluruh_, perSkpd_}));
    form->addRow(QString(), line(this, {excel_, preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("REKAPITULASI JUMLAH PEGAWAI ")));
    v->addWidget(heading(this, QStringLiteral("RINCIAN PER GOLONGAN DAN JABATAN")));
    v->addLayout(form);
    v->addWidget(cetak);
}

// The choice stays in the shared state: nothing is copied into this screen, and cetak reads
// MKDSKPD and MNMSKPD from there when it prints. As it hangs on clicked, a second click on the
// marked button opens the picker again.
void rekappegawaigol::pickSkpd() { state_.screens->open(QStringLiteral("tvwskpd2"), state_, this); }

void rekappegawaigol::cetak() {
    if (bulan_->currentIndex() < 0 || tahun_->currentIndex() < 0) return info(QStringLiteral("Bulan Tahun gaji harus diisi"));
    // The list index counts from 0 and QDate months from 1, so index 2 with 2020 gives 1 March
    // 2020.
    const QDate month(tahun_->currentText().toInt(), bulan_->currentIndex() + 1, 1);
    const bool one = perSkpd_->isChecked();
    if (one && state_.MKDSKPD.trimmed().isEmpty()) return info(QStringLiteral("SKPD BELUM DIPILIH"));
    // A blank replaces the name of an SKPD picked earlier, so a recap over everything does not
    // carry it.
    if (!one) state_.MNMSKPD = QStringLiteral(" ");
    const Recap r = rekapPegawaiGol(state_.conn(), month, one ? state_.MKDSKPD.trimmed() : QString(), state_.MNMSKPD);
    if (!readable(r)) return;
    state_.cursors[QStringLiteral("PMD")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    if (excel_->isChecked()) {
        // Column names in capitals on the first row.
        QStringList upper;
        // The sheet is a second result set with the same rows, so r.rows keeps its own column
        // names for the cursor stored below. This branch returns before deliver and therefore sets
        // last_ and the cursor itself.
        for (const QString& c : r.rows.columns()) upper << c.toUpper();
        db::ResultSet sheet(upper);
        for (int i = 0; i < r.rows.rowCount(); ++i) sheet.appendRow(r.rows.row(i));
        last_ = r;
        state_.cursors[r.cursor] = r.rows;
        testexcel(state_, sheet, this);
        return;
    }
    deliver(r, printer_->isChecked(), false, false);
}

// ------------------------------------------------------------ rekap_iwp

rekap_iwp::rekap_iwp(AppState& state, QWidget* parent) : GradeScreen(state, QStringLiteral("rekap_iwp"), QStringLiteral("Cetak Daftar Gaji"), parent) {
    buildRunControls(false, false, false, false);
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    if (state_.connected()) fillSkpd(state_, skpd_);
    // The list is shown but locked, so the recap runs for the entry fillSkpd selected, the first.
    skpd_->setEnabled(false);
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
    excel_ = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    exclusive(this, {preview_, printer_, excel_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &rekap_iwp::cetak);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QString(), line(this, {preview_, printer_, excel_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Cetak Rekapitulasi Pemotongan IWP 10%")));
    v->addLayout(form);
    v->addWidget(cetak);
}

void rekap_iwp::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // Cut from the shown text, so it is empty when the list was not filled; rekapIwp and the SKPD
    // query below then receive it like that.
    const QString shown = skpd_->currentText().left(3);
    const Recap r = rekapIwp(state_.conn(), run, shown);
    if (!readable(r)) return;
    state_.MKDSKPD = shown;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    state_.globals[gv::MKOTA] = r.variables.at(QStringLiteral("MKOTA")).str;
    state_.cursors[QStringLiteral("SKPD")] = state_.conn().query(QStringLiteral("SELECT * FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), shown}});
    if (excel_->isChecked()) {
        last_ = r;
        state_.cursors[r.cursor] = r.rows;
        // The Excel branch does not reach deliver, so a warning from the recap has to be shown
        // here before the rows go out.
        if (!r.warning.isEmpty()) state_.dialogs->message(this, r.warning, QStringLiteral("INFO"), ui::Icon::Warning);
        goexcel(state_, r.rows, this);
        return;
    }
    deliver(r, printer_->isChecked(), false, preview_->isChecked());
}

// ------------------------------------------------------------ form_taperum

form_taperum::form_taperum(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("form_taperum"), QStringLiteral("Pencetakan Rekap Taperum"), parent) {
    buildRunControls(false, false, false, true);
    dasar_ = new QComboBox(this);
    dasar_->setObjectName(QStringLiteral("dasar"));
    dasar_->addItems({QStringLiteral("SELURUH"), QStringLiteral("PER SKPD"), QStringLiteral("PER SATKER")});
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    satker_ = new QComboBox(this);
    satker_->setObjectName(QStringLiteral("satker"));
    if (state_.connected()) fillSkpd(state_, skpd_);
    connect(skpd_, &QComboBox::currentIndexChanged, this, &form_taperum::chooseSkpd);
    // The list was filled before the connect, so this direct call loads the work units of the SKPD
    // already selected.
    chooseSkpd(skpd_->currentIndex());
    connect(dasar_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseBasis(i + 1); });
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
    excel_ = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    exclusive(this, {preview_, printer_, excel_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &form_taperum::cetak);
    connect(tglRencana_, &QLineEdit::returnPressed, this, &form_taperum::cetak);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("Cetak berdasarkan"), dasar_);
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QStringLiteral("Satker"), satker_);
    form->addRow(QString(), line(this, {preview_, printer_, excel_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Rekapitulasi Pemungutan Potongan Taperum")));
    v->addLayout(form);
    v->addWidget(cetak);
}

// Basis 1 is everything, 2 one SKPD and 3 one work unit. A unit is chosen within an SKPD, so basis
// 3 keeps both lists open.
void form_taperum::chooseBasis(int basis) {
    skpd_->setEnabled(basis >= 2);
    satker_->setEnabled(basis == 3);
}

// Rebuilds the list for one SKPD. The first entry has no item data and so reads as an empty code,
// which form_taperum refuses at basis 3 and cetakViews takes as no particular unit. Without an
// SKPD or a connection that entry stands alone.
void GradeScreen::fillSatkerList(QComboBox* satker, const QString& skpd) {
    satker->clear();
    satker->addItem(QStringLiteral("-- Seluruh Satker"));
    if (!skpd.isEmpty() && state_.connected()) {
        // The code is bound as ?k and not pasted into the SQL, so a quote in it cannot break the
        // statement. No order is asked for, so the entries come as the view returns them.
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM VWSATKER WHERE KDSKPD = ?k"), {{QStringLiteral("k"), skpd}});
        for (int r = 0; r < rs.rowCount(); ++r)
            satker->addItem(rs.text(r, QStringLiteral("KDSATKER")).trimmed() + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSATKER")).trimmed(),
                            rs.text(r, QStringLiteral("KDSATKER")).trimmed());
    }
    satker->setCurrentIndex(0);
}

void form_taperum::chooseSkpd(int index) { fillSatkerList(satker_, index >= 0 ? skpd_->itemData(index).toString() : QString()); }

// Checks the run, then the SKPD, then the work unit, and returns with a message at the first one
// missing. The shared state is untouched until the recap has been read, so a refused print leaves
// it as it was.
void form_taperum::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    const int basis = dasar_->currentIndex() + 1;
    // The SKPD list's first entry ("000 SELURUH SKPD") stands for every SKPD.
    const bool allSkpd = skpd_->currentIndex() == 0;
    // An empty code asks for every SKPD. As a list with nothing selected gives an empty code too,
    // allSkpd is tested separately below to tell the two apart.
    const QString skpd = basis >= 2 && !allSkpd ? skpd_->currentData().toString() : QString();
    const QString satker = basis == 3 ? satker_->currentData().toString() : QString();
    if (basis >= 2 && skpd.isEmpty() && !allSkpd) return info(QStringLiteral("SKPD BELUM DIPILIH"));
    if (basis == 3 && satker.isEmpty()) return info(QStringLiteral("SATKER BELUM DIPILIH"));
    const Recap r = rekapTaperum(state_.conn(), run, skpd, satker);
    if (!readable(r)) return;
    // 1 is preview, 2 printer and 3 Excel; deliver gets the last two as flags.
    const int dest = preview_->isChecked() ? 1 : printer_->isChecked() ? 2 : 3;
    state_.globals[gv::PDEST] = dest;
    state_.globals[gv::DASARCETAK] = basis;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.MKDSKPD = skpd_->currentText().left(3);
    // The first entry is a caption and not a unit; cutting it would store "-- Seluruh Satk".
    state_.MKDSATKER = satker_->currentIndex() > 0 ? satker_->currentText().left(15) : QString();
    deliver(r, dest == 2, dest == 3, true);
}

// ------------------------------------------------------------ formrekapgajib1

formrekapgajib1::formrekapgajib1(AppState& state, QWidget* parent, bool older)
    : GradeScreen(state, older ? QStringLiteral("formrekapgajib") : QStringLiteral("formrekapgajib1"), QStringLiteral("Pencetakan Rekap Gaji"), parent),
      older_(older) {
    // Resets the global to match the UPT box, which starts unticked. The older form never shows
    // the box and leaves the global alone.
    if (!older) state_.globals[gv::UPTNYA] = 0;
    buildRunControls(false, false, false, true);
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    satker_ = new QComboBox(this);
    satker_->setObjectName(QStringLiteral("satker"));
    if (state_.connected()) fillSkpd(state_, skpd_);
    connect(skpd_, &QComboBox::currentIndexChanged, this, [this](int i) { fillSatkerList(satker_, i >= 0 ? skpd_->itemData(i).toString() : QString()); });
    fillSatkerList(satker_, skpd_->currentData().toString());
    dasar_ = new QComboBox(this);
    dasar_->setObjectName(QStringLiteral("dasar"));
    dasar_->addItems({QStringLiteral("SELURUH"), QStringLiteral("PER SKPD"), QStringLiteral("PER SATKER")});
    upt_ = new QCheckBox(QStringLiteral("Include Sub Satker/UPT dibawahnya ?"), this);
    upt_->setObjectName(QStringLiteral("upt"));
    connect(upt_, &QCheckBox::clicked, this, [this](bool on) { state_.globals[gv::UPTNYA] = on ? 1 : 0; });
    connect(dasar_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseBasis(i + 1); });
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
    exclusive(this, {preview_, printer_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    // Enter and the button differ on the newer form: the button runs cetak, Enter in the planned
    // date cetakViews. On the older form both run cetakViews.
    if (older) connect(cetak, &QPushButton::clicked, this, &formrekapgajib1::cetakViews);
    else connect(cetak, &QPushButton::clicked, this, &formrekapgajib1::cetak);
    // Enter in the planned date prints the recap over the recap views.
    connect(tglRencana_, &QLineEdit::returnPressed, this, &formrekapgajib1::cetakViews);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QStringLiteral("Satker"), satker_);
    form->addRow(QStringLiteral("Cetak berdasarkan"), dasar_);
    form->addRow(QString(), upt_);
    form->addRow(QString(), line(this, {preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    if (!older) v->addWidget(heading(this, QStringLiteral("Rekapitulasi Gaji")));
    v->addLayout(form);
    v->addWidget(cetak);
    // dasar_ got its entries before the connect, so the first basis sent no signal to chooseBasis.
    // This call locks both unit lists, hides the UPT box and stores basis 1.
    chooseBasis(1);
}

// Prints from rekapGajiViews. A list at its first entry yields an empty code, and the work unit
// counts at basis 3 alone, so one left selected from before does not narrow a recap per SKPD.
void formrekapgajib1::cetakViews() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    const int basis = dasar_->currentIndex() + 1;
    // The first SKPD item stands for every SKPD.
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    const QString satker = basis == 3 && satker_->currentIndex() > 0 ? satker_->currentData().toString() : QString();
    const Recap r = rekapGajiViews(state_.conn(), run, static_cast<Scope>(basis), skpd, satker);
    if (!readable(r)) return;
    const int dest = printer_->isChecked() ? 2 : 1;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::PDEST] = dest;
    state_.globals[gv::DASARCETAK] = basis;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    state_.MKDSKPD = skpd_->currentText().left(3);
    state_.MKDSATKER = satker_->currentIndex() > 0 ? satker_->currentText().left(15) : QString();
    deliver(r, false, false, false);
}

void formrekapgajib1::chooseBasis(int basis) {
    skpd_->setEnabled(basis >= 2);
    satker_->setEnabled(basis == 3);
    upt_->setVisible(basis == 2 && !older_);
    // Stored at once and not at printing: cetakViews writes it again, but cetak leaves it to this
    // line.
    state_.globals[gv::DASARCETAK] = basis;
}

// releaseAll comes before the checks, so it has run even if the run is then refused. The state
// variables and globals are written later, once the recap has been read.
void formrekapgajib1::cetak() {
    state_.releaseAll();
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    const int basis = dasar_->currentIndex() + 1;
    // The first entry, "000 SELURUH SKPD", gives "000" here, where cetakViews passes an empty
    // code. The basis travels with it as the scope.
    const QString skpd = skpd_->currentText().left(3);
    const QString satker = satker_->currentIndex() > 0 ? satker_->currentData().toString() : QString();
    if (basis == 3 && satker.isEmpty()) return info(QStringLiteral("SATKER BELUM DIPILIH"));
    const Recap r = rekapGajiBaru(state_.conn(), run, static_cast<Scope>(basis), skpd, satker, upt_->isChecked());
    if (!readable(r)) return;
    const int dest = printer_->isChecked() ? 2 : 1;
    state_.globals[gv::PDEST] = dest;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    // The recap's variables go into globals of the same names. at() throws on a missing one, so a
    // good result of rekapGajiBaru has to hold all eight.
    for (const char* g : {"MKOTA", "NAMAINSTANSI", "KIRI_JAB", "KIRI_NAMA", "KIRI_NIP", "KANAN_JAB", "KANAN_NAMA", "KANAN_NIP"})
        state_.globals[QLatin1String(g)] = r.variables.at(QLatin1String(g)).str;
    state_.MKDSKPD = skpd;
    state_.MKDSATKER = satker_->currentIndex() > 0 ? satker_->currentText().left(15) : QString();
    if (dest == 2)
        state_.dialogs->message(this, QStringLiteral("CETAK DENGAN UKURAN KERTAS A4 (Landscape)"), QStringLiteral("Info"), ui::Icon::Information);
    deliver(r, dest == 2, false, false);
}

// ------------------------------------------------------------ rekappajak

rekappajak::rekappajak(AppState& state, QWidget* parent) : GradeScreen(state, QStringLiteral("rekappajak"), QStringLiteral("Rekap Pajak"), parent) {
    buildRunControls(true, false, true, false);
    // buildRunControls was told not to preselect the year and left it at -1; this takes the first
    // entry.
    tahun_->setCurrentIndex(0);
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    skpd_ = option(QStringLiteral("SKPD"), QStringLiteral("skpd"));
    satker_ = option(QStringLiteral("Satker"), QStringLiteral("satker"));
    exclusive(this, {seluruh_, skpd_, satker_});
    seluruh_->setChecked(true);
    excel_ = new QCheckBox(QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    preview_ = new QCheckBox(QStringLiteral("Preview"), this);
    preview_->setObjectName(QStringLiteral("preview"));
    printer_ = new QCheckBox(QStringLiteral("Printer"), this);
    printer_->setObjectName(QStringLiteral("printer"));
    // Check boxes, unlike radio buttons, let the user clear all three, a case apply handles.
    // Ticking one unticks the others here; those calls raise toggled(false), which returns at
    // once, so the handlers do not set each other off.
    for (QCheckBox* b : {excel_, preview_, printer_})
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) {
            if (!on) return;
            for (QCheckBox* other : {excel_, preview_, printer_})
                if (other != b) other->setChecked(false);
        });
    QPushButton* apply = button(QStringLiteral("Apply"), QStringLiteral("apply"));
    connect(apply, &QPushButton::clicked, this, &rekappajak::apply);
    connect(tglRencana_, &QLineEdit::returnPressed, this, &rekappajak::apply);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Daftar"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("Daftar "), line(this, {seluruh_, skpd_, satker_}));
    form->addRow(QString(), line(this, {excel_, preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Rekapitulasi Potongan Pajak")));
    v->addLayout(form);
    v->addWidget(apply);
}

void rekappajak::apply() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // The screen offers a scope but no unit, so rekapPajak gets no code along with it.
    const Scope scope = seluruh_->isChecked() ? Scope::Seluruh : skpd_->isChecked() ? Scope::Skpd : Scope::Satker;
    const Recap r = rekapPajak(state_.conn(), run, scope);
    if (!readable(r)) return;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.cursors[QStringLiteral("pmd")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    if (!excel_->isChecked() && !preview_->isChecked() && !printer_->isChecked()) {
        // Built, nothing shown.
        last_ = r;
        state_.cursors[r.cursor] = r.rows;
        return;
    }
    deliver(r, printer_->isChecked(), excel_->isChecked(), false);
}

// ------------------------------------------------------------ rekapaskes

void RangeScreen::buildRange() {
    // Creates the scope buttons and both ends of the range; rangeRows lays them out and needs them
    // to exist. No scope is marked at the start, and the print methods refuse scope 0.
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    perSatker_ = option(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    QButtonGroup* scopes = exclusive(this, {seluruh_, perSkpd_, perSatker_});
    // The call goes through the virtual chooseScope, so a click on a doberas screen runs its
    // override first.
    connect(scopes, &QButtonGroup::idClicked, this, [this](int id) { chooseScope(id); });
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        return e;
    };
    dariKode_ = box("darikode");
    dariNama_ = box("darinama");
    sdKode_ = box("sdkode");
    sdNama_ = box("sdnama");
    dari_ = button(QStringLiteral("..."), QStringLiteral("daripilih"));
    sd_ = button(QStringLiteral("..."), QStringLiteral("sdpilih"));
    connect(dari_, &QPushButton::clicked, this, &RangeScreen::pickFrom);
    connect(sd_, &QPushButton::clicked, this, &RangeScreen::pickTo);
}

void RangeScreen::rangeRows(QFormLayout* form) {
    form->addRow(QString(), line(this, {seluruh_, perSkpd_, perSatker_}));
    form->addRow(QStringLiteral("Dari"), line(this, {dariKode_, dariNama_, dari_}));
    form->addRow(QStringLiteral("s / d"), line(this, {sdKode_, sdNama_, sd_}));
}

// Scope 1 covers everything and empties the four boxes, so the codes handed to the queries are
// blank. Scope 2 or 3 opens the picker at once; cancelling it does not bring the former scope
// back.
void RangeScreen::chooseScope(int scope) {
    scope_ = scope;
    if (scope == 1) {
        for (QLineEdit* e : {dariKode_, dariNama_, sdKode_, sdNama_}) e->clear();
        return;
    }
    pickFrom();
}

bool RangeScreen::pickSatker(QLineEdit* code, QLineEdit* name) {
    // A cancelled picker changes nothing.
    const QString before = state_.MKDSATKER, beforeName = state_.MNMSATKER;
    // Emptied first, so that a code found afterwards can only come from this pick. A cancel puts
    // both old values back; a choice stays in the state and is copied into the boxes of one end.
    state_.MKDSATKER.clear();
    state_.MNMSATKER.clear();
    state_.screens->open(QStringLiteral("tvwsatker2"), state_, this);
    if (state_.MKDSATKER.trimmed().isEmpty()) {
        state_.MKDSATKER = before;
        state_.MNMSATKER = beforeName;
        return false;
    }
    code->setText(state_.MKDSATKER.trimmed());
    name->setText(state_.MNMSATKER.trimmed());
    return true;
}

// Choosing the start sets the end to the same unit, so one pick makes a range of one unit. A wider
// range needs s / d picked after Dari, as a new start overwrites the end.
void RangeScreen::pickFrom() {
    if (scope_ == 2) {
        const QString before = state_.MKDSKPD;
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        if (!state_.MKDSKPD.trimmed().isEmpty()) {
            dariKode_->setText(state_.MKDSKPD.trimmed());
            dariNama_->setText(state_.MNMSKPD.trimmed());
        } else {
            state_.MKDSKPD = before;
        }
        // Runs after a cancel too: the end then falls back to the start still shown.
        sdKode_->setText(dariKode_->text());
        sdNama_->setText(dariNama_->text());
    } else if (scope_ == 3) {
        // Two pickers run in a row, with the chosen SKPD left in MKDSKPD while the second one is
        // open. Cancelling the first restores the old SKPD and stops; cancelling the second keeps
        // the new SKPD in the state and the boxes as they were.
        const QString skpd = state_.MKDSKPD, skpdName = state_.MNMSKPD;
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            state_.MKDSKPD = skpd;
            state_.MNMSKPD = skpdName;
            return;
        }
        if (!pickSatker(dariKode_, dariNama_)) return;
        sdKode_->setText(dariKode_->text());
        sdNama_->setText(dariNama_->text());
    }
}

// Changes the end alone. At scope 3 the SKPD is not asked for again, so the work-unit picker opens
// with the one MKDSKPD holds. Scopes 0 and 1 have no range, and the button then does nothing.
void RangeScreen::pickTo() {
    if (scope_ == 2) {
        const QString before = state_.MKDSKPD, name = state_.MNMSKPD;
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            state_.MKDSKPD = before;
            state_.MNMSKPD = name;
            return;
        }
        sdKode_->setText(state_.MKDSKPD.trimmed());
        sdNama_->setText(state_.MNMSKPD.trimmed());
    } else if (scope_ == 3) {
        pickSatker(sdKode_, sdNama_);
    }
}

// ------------------------------------------------------------ rekapaskes

rekapaskes::rekapaskes(AppState& state, QWidget* parent)
    : RangeScreen(state, QStringLiteral("rekapaskes"), QStringLiteral("Pencetakan DO Beras"), parent) {
    buildRunControls(true, false, false, true);
    tahun_->setCurrentIndex(0);
    buildRange();
    excel_ = new QCheckBox(QStringLiteral("Export ke Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    QPushButton* go = button(QStringLiteral("Rekapitulasi"), QStringLiteral("rekapitulasi"));
    connect(go, &QPushButton::clicked, this, &rekapaskes::rekapitulasi);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("Bulan/Tahun Gaji"), line(this, {bulan_, tahun_}));
    form->addRow(rencanaLabel_, rencanaRow_);
    rangeRows(form);
    form->addRow(QString(), excel_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Pencetakan Rekapitulasi Potongan Askes")));
    v->addLayout(form);
    v->addWidget(go);
}

void rekapaskes::rekapitulasi() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // Scope 0 means no scope button was clicked. The button id is cast straight to Scope below, so
    // the order of the buttons in buildRange has to agree with that enum.
    if (scope_ == 0) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    const Recap r = rekapAskes(state_.conn(), run, static_cast<Scope>(scope_), dariKode_->text(), sdKode_->text());
    if (!readable(r)) return;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.cursors[QStringLiteral("pemda")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    deliver(r, false, excel_->isChecked(), false);
}

// ------------------------------------------------------------ doberas

doberas::doberas(AppState& state, QWidget* parent) : RangeScreen(state, QStringLiteral("doberas"), QStringLiteral("Pencetakan DO Beras"), parent) {
    buildRunControls(true, false, false, true);
    tahun_->setCurrentIndex(0);
    buildRange();
    QPushButton* rekap = button(QStringLiteral("Rekapitulasi"), QStringLiteral("rekapitulasi"));
    nominatif_ = button(QStringLiteral("Nominatif"), QStringLiteral("nominatif"));
    nominatif_->setEnabled(false);
    individu_ = option(QStringLiteral("Individu"), QStringLiteral("individu"));
    perUnit_ = option(QStringLiteral("Satker/SKPD"), QStringLiteral("perunit"));
    exclusive(this, {individu_, perUnit_});
    individu_->setChecked(true);
    cetak_ = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    // Cetak sits in this row with the two choices and the row starts hidden, so the listing can be
    // printed only after nominatif has shown it.
    pilihan_ = line(this, {individu_, perUnit_, cetak_});
    pilihan_->setVisible(false);
    connect(rekap, &QPushButton::clicked, this, &doberas::rekapitulasi);
    connect(nominatif_, &QPushButton::clicked, this, &doberas::nominatif);
    connect(cetak_, &QPushButton::clicked, this, &doberas::cetak);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("Bulan/Tahun Gaji"), line(this, {bulan_, tahun_}));
    form->addRow(rencanaLabel_, rencanaRow_);
    rangeRows(form);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Pencetakan DO Beras")));
    v->addLayout(form);
    v->addWidget(line(this, {rekap, nominatif_}));
    v->addWidget(pilihan_);
}

// A new scope hides the listing row again, since it was opened for the former range. The base call
// comes last because it opens the pickers, and the buttons should already fit the new scope by
// then.
void doberas::chooseScope(int scope) {
    pilihan_->setVisible(false);
    nominatif_->setEnabled(scope != 1);
    RangeScreen::chooseScope(scope);
}

void doberas::rekapitulasi() {
    pilihan_->setVisible(false);
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    if (scope_ == 0) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    const Recap r = doBeras(state_.conn(), run, static_cast<Scope>(scope_), dariKode_->text(), sdKode_->text());
    if (!readable(r)) return;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    deliver(r, false, false, false);
}

// Scopes 0 and 1 have no unit range to list, so the row stays hidden for them.
void doberas::nominatif() { pilihan_->setVisible(scope_ == 2 || scope_ == 3); }

void doberas::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // The listing needs a unit range, so scope 1, which rekapitulasi accepts, is refused here.
    if (scope_ != 2 && scope_ != 3) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    const Scope scope = static_cast<Scope>(scope_);
    const Recap r = individu_->isChecked() ? nominatifBeras(state_.conn(), run, scope, dariKode_->text(), sdKode_->text())
                                           : berasPerUnit(state_.conn(), run, scope, dariKode_->text(), sdKode_->text());
    if (!readable(r)) return;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    deliver(r, false, false, false);
}

// ------------------------------------------------------------ realisasipegawai

realisasipegawai::realisasipegawai(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("realisasipegawai"), QStringLiteral("Rincian dan Realisasi Pembayaran Gaji Pegawai"), parent) {
    // Two month and year pairs take the place of the run controls, so the shared bulan_, tahun_
    // and jenis_ stay null and gradeRun cannot be used here.
    bulan1_ = monthList(false);
    tahun1_ = yearList(false);
    bulan2_ = monthList(false);
    bulan2_->setObjectName(QStringLiteral("bulan2"));
    tahun2_ = yearList(false);
    tahun2_->setObjectName(QStringLiteral("tahun2"));
    const QStringList captions = {
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk (Form.1)"),
        QStringLiteral("Komposisi Jumlah Pegawai Negeri Sipil Daerah (Form.2/a)"),
        QStringLiteral("Komposisi Jumlah Guru PNSD (Form 2/b)"),
        QStringLiteral("Komposisi Jumlah Tenaga Fungsional Kesehatan (Form 2/c)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan I (Form.3)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan II (Form.4)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan Iii (Form.5)"),
        QStringLiteral("Rincian Jumlah dan Realisasi Pembayaran Gaji  Induk  Pergolongan IV (Form.6)")};
    forms_ = new QButtonGroup(this);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dari"), line(this, {bulan1_, tahun1_}));
    form->addRow(QStringLiteral("Sampai dengan"), line(this, {bulan2_, tahun2_}));
    v->addLayout(form);
    for (int i = 0; i < captions.size(); ++i) {
        QRadioButton* b = option(captions[i], QStringLiteral("form%1").arg(i + 1));
        // The ids 1 to 8 go unchanged into regionalForm as its option, so the order of the
        // captions matters: the one ending in (Form.3) is fifth and stands for option 5. The first
        // is checked below, so cetak gets a valid id without a click.
        forms_->addButton(b, i + 1);
        v->addWidget(b);
    }
    forms_->button(1)->setChecked(true);
    excel_ = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
    exclusive(this, {excel_, preview_, printer_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &realisasipegawai::cetak);
    v->addWidget(line(this, {excel_, preview_, printer_}));
    v->addWidget(cetak);
    if (state_.connected()) state_.cursors[QStringLiteral("PMD")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
}

void realisasipegawai::cetak() {
    for (QComboBox* b : {bulan1_, tahun1_, bulan2_, tahun2_})
        if (b->currentIndex() < 0) return info(QStringLiteral("Bulan Tahun gaji harus diisi"));
    // Both ends are the first day of their month: index 0 with 2021 gives 1 January 2021.
    const QDate from(tahun1_->currentText().toInt(), bulan1_->currentIndex() + 1, 1);
    const QDate to(tahun2_->currentText().toInt(), bulan2_->currentIndex() + 1, 1);
    const Recap r = regionalForm(state_.conn(), forms_->checkedId(), from, to);
    // This error is shown as it stands, without the "DATA GAGAL DIBACA" prefix readable would add,
    // and last_ is not changed.
    if (r.error == QLatin1String("DATA PEMDA BELUM DIISI")) return info(r.error);
    if (!readable(r)) return;
    // count() guards at(), which throws on a missing name. A global whose variable the form did
    // not set keeps its earlier value.
    for (const char* g : {"MTGLGAJI1", "MTGLGAJI2", "MKDGOL", "MGOL", "MFORM"})
        if (r.variables.count(QLatin1String(g))) {
            const report::Value& v = r.variables.at(QLatin1String(g));
            state_.globals[QLatin1String(g)] = v.date.isValid() ? QVariant(v.date) : QVariant(v.str);
        }
    if (r.rows.isEmpty()) {
        // A form without a run in the range prints no rows; the spreadsheet holds the names.
        last_ = r;
        if (excel_->isChecked()) testexcel(state_, r.rows, this);
        else info(QStringLiteral("DATA GAJI TIDAK ADA"));
        return;
    }
    deliver(r, printer_->isChecked(), excel_->isChecked(), false);
}

// ------------------------------------------------------------ character listing

void rekapgaji(AppState& state, QWidget* parent) {
    // A global that was never set reads as an invalid QVariant, so toInt() gives 0 where a bare
    // at() would throw.
    auto global = [&](const char* name) { return state.globals.count(QLatin1String(name)) ? state.globals.at(QLatin1String(name)) : QVariant(); };
    // There are no controls here: kind, salary date, scope and units come from what the state
    // holds when the function is called.
    const Run run{global("mkdjnstrans").toInt(), state.MTGLGAJI};
    // An unset basis, 0, becomes 1 and a value above 3 becomes 3, so the listing gets a scope from
    // 1 to 3.
    const int scope = std::clamp(global("dasarcetak").toInt(), 1, 3);
    const CharRecap r = rekapGajiListing(state.conn(), run, scope, state.MKDSKPD.left(3).trimmed(), state.MKDSATKER.trimmed(), QDate::currentDate());
    if (!r.ok()) {
        state.dialogs->message(parent, r.message, QStringLiteral("INFO"), ui::Icon::Information);
        return;
    }
    // The listing goes to rekapgaji.txt in the workstation folder, or in the temporary folder when
    // none is set. The name is fixed, so a later run uses the same path.
    const QString folder = state.folders.workstation.isEmpty() ? QDir::tempPath() : state.folders.workstation;
    QString error;
    if (!textprint::showInViewer(r.listing, folder + QStringLiteral("/rekapgaji.txt"), *state.dialogs, &error))
        state.dialogs->message(parent, error, QStringLiteral("INFO"), ui::Icon::Warning);
}

// ------------------------------------------------------------ registration

void registerGradeScreens(ScreenRegistry& registry) {
    // rekapgaji is a plain function that shows its listing itself, so it is called directly; the
    // other entries build a dialog on the stack and run it through the dialog service.
    registry.add(QStringLiteral("rekapgaji"), [](AppState& s, QWidget* p) { rekapgaji(s, p); });
    auto open = [](QDialog& d, AppState& s) { s.dialogs->exec(d); };
    registry.add(QStringLiteral("pilihancetak1"), [open](AppState& s, QWidget* p) { pilihancetak1 d(s, p); open(d, s); });
    // pilihancetak1::next opens this screen and the one below by name, so these strings have to
    // stay in step with it.
    registry.add(QStringLiteral("rekapgajigolongan"), [open](AppState& s, QWidget* p) { rekapgajigolongan d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekappegawaigol"), [open](AppState& s, QWidget* p) { rekappegawaigol d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekap_iwp"), [open](AppState& s, QWidget* p) { rekap_iwp d(s, p); open(d, s); });
    registry.add(QStringLiteral("form_taperum"), [open](AppState& s, QWidget* p) { form_taperum d(s, p); open(d, s); });
    registry.add(QStringLiteral("formrekapgajib1"), [open](AppState& s, QWidget* p) { formrekapgajib1 d(s, p); open(d, s); });
    // The third argument selects the older form of the same class, under its own name.
    registry.add(QStringLiteral("formrekapgajib"), [open](AppState& s, QWidget* p) { formrekapgajib1 d(s, p, true); open(d, s); });
    registry.add(QStringLiteral("realisasipegawai"), [open](AppState& s, QWidget* p) { realisasipegawai d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekappajak"), [open](AppState& s, QWidget* p) { rekappajak d(s, p); open(d, s); });
    registry.add(QStringLiteral("doberas"), [open](AppState& s, QWidget* p) { doberas d(s, p); open(d, s); });
    registry.add(QStringLiteral("rekapaskes"), [open](AppState& s, QWidget* p) { rekapaskes d(s, p); open(d, s); });
}

}  // namespace vendaro::recaps
