/*
 * Implements the recap dialogs, from the shared base to the cover, summary, per-unit, examiner,
 * tick-list, view-based and shell screens. Each constructor builds its controls with the base's
 * factory methods and connects them; a print method then checks the controls, fetches a Recap and
 * ends in deliver, which shows a message, a spreadsheet or a layout. Screens that load units or
 * rows first, such as rekapkulit and ViewRecapScreen, keep the run they loaded with, so that a
 * later print matches what is listed. Unit pickers return their choice through fields of the
 * shared state_, which is why these are preset before a picker opens.
 */
#include "recaps/screens/recapscreens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/reportprint.h"
#include "core/screens.h"
#include "core/spreadsheet.h"

namespace vendaro::recaps {

namespace {

// The position is the month number less one, which both the month list and the "NamaBulan" heading
// rely on, so the order must stay that of the calendar.
const QStringList& monthNames() {
    static const QStringList m = {"JANUARI", "FEBRUARI", "MARET", "APRIL", "MEI", "JUNI", "JULI",
                                  "AGUSTUS", "SEPTEMBER", "OKTOBER", "NOPEMBER", "DESEMBER"};
    return m;
}

QDate parseDate(const QString& text) { return typedDate(text); }

// True for the kinds paid on a planned date. The others take a month and year, and so does kind 0,
// which is what an empty choice (index -1) becomes.
bool planned(int kind) { return kind == 2 || kind == 4 || kind == 5 || kind == 6; }

// The trailing stretch keeps the widgets at their own width on the left. The layout has no parent
// yet, so the caller must add it to another layout or set it on a widget.
QHBoxLayout* row(std::initializer_list<QWidget*> ws) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : ws) l->addWidget(w);
    l->addStretch();
    return l;
}

// Wraps the row in a widget because a layout cannot be hidden: one setVisible call then hides
// label, box and button together. The margins are dropped so that the row lines up with plain
// layout rows.
QWidget* rowWidget(QWidget* parent, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(parent);
    auto* l = row(ws);
    l->setContentsMargins(0, 0, 0, 0);
    w->setLayout(l);
    return w;
}

// Radio buttons with the same parent exclude one another by default. A group of their own lets,
// say, Preview and Kertas A4 be checked at the same time in one dialog.
QButtonGroup* group(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* g = new QButtonGroup(owner);
    for (QRadioButton* b : buttons) g->addButton(b);
    return g;
}

// "001 NAMA" entries of VWSKPD; the first stands for every SKPD.
void fillSkpdList(AppState& s, QComboBox* box) {
    const db::ResultSet rs = s.conn().query(QStringLiteral("SELECT KDSKPD, NMSKPD FROM VWSKPD ORDER BY KDSKPD"));
    for (int r = 0; r < rs.rowCount(); ++r)
        box->addItem(rs.text(r, QStringLiteral("KDSKPD")) + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSKPD")).trimmed());
    // Index 0 is preselected, and readers of this list treat 0 and -1 alike as no single SKPD, so
    // an empty view still gives a usable choice.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

}  // namespace

// ------------------------------------------------------------ shared

RecapScreen::RecapScreen(AppState& state, const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(name);
    setWindowTitle(title);
}

// The query order decides the kind, because the screens compute it as currentIndex() + 1 and do
// not parse the code shown in the text. With withCode an entry reads like "1 NAME", otherwise
// "NAME".
QComboBox* RecapScreen::kindList(bool withCode, bool preselectFirst) {
    auto* b = new QComboBox(this);
    b->setObjectName(QStringLiteral("jenis"));
    // Without a connection the list stays empty and its index -1, so the run checks answer with
    // "JENIS GAJI HARUS DI ISI".
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString name = rs.text(r, QStringLiteral("NMGAJI")).trimmed();
            b->addItem(withCode ? QStringLiteral("%1 %2").arg(rs.integer(r, QStringLiteral("KDGAJI"))).arg(name) : name);
        }
    }
    b->setCurrentIndex(preselectFirst && b->count() > 0 ? 0 : -1);
    return b;
}

QComboBox* RecapScreen::monthList(bool preselectToday) {
    auto* b = new QComboBox(this);
    b->setObjectName(QStringLiteral("bulan"));
    b->addItems(monthNames());
    // Months run from 1 and list positions from 0, so March (3) selects index 2.
    b->setCurrentIndex(preselectToday ? QDate::currentDate().month() - 1 : -1);
    return b;
}

QComboBox* RecapScreen::yearList(bool preselectToday) {
    auto* b = new QComboBox(this);
    b->setObjectName(QStringLiteral("tahun"));
    // Keeps at least 2010 to 2020 on offer whatever the clock says, and otherwise runs five years
    // ahead: 2025 gives a last entry of 2030.
    const int last = std::max(2020, QDate::currentDate().year() + 5);
    for (int y = 2010; y <= last; ++y) b->addItem(QString::number(y));
    // findText gives -1 for a year that is not listed, which leaves the list without a choice.
    b->setCurrentIndex(preselectToday ? b->findText(QString::number(QDate::currentDate().year())) : -1);
    return b;
}

QLineEdit* RecapScreen::dateBox(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // Ten characters are just the length of dd-mm-yyyy.
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    return e;
}

// The picker is chosen at click time from the kind then selected: with monthPickerFor17 set, kinds
// 1 and 7 open the month picker and the rest the day picker. kinds is read on each click, so it
// must not be null even when monthPickerFor17 is false.
QPushButton* RecapScreen::calendarButton(QLineEdit* box, bool monthPickerFor17, QComboBox* kinds) {
    QPushButton* b = button(QStringLiteral("..."), QStringLiteral("kalender"));
    connect(b, &QPushButton::clicked, this, [this, box, monthPickerFor17, kinds] {
        const int kind = kinds->currentIndex() + 1;
        const bool month = monthPickerFor17 && (kind == 1 || kind == 7);
        // The shared GTANGGAL is both the starting date and the place the result is read from, so
        // it is loaded from the box before the picker opens. Otherwise a date left by another
        // screen could end up in this box.
        state_.GTANGGAL = parseDate(box->text());
        openCalendar(state_, month ? CalendarKind::Month01 : CalendarKind::Day, QDate(), this);
        box->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    });
    return b;
}

QRadioButton* RecapScreen::option(const QString& text, const QString& name) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(name);
    return r;
}

QPushButton* RecapScreen::button(const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Keeps Enter in a line edit from clicking a button, which QDialog would do with auto-default
    // push buttons.
    b->setAutoDefault(false);
    return b;
}

// Returns the message of the first failed check, or an empty string. The kind comes first because
// it decides whether the planned box or the month and year lists are read; the controls not needed
// for the kind are ignored. run is filled along the way and must not be used after a failure.
QString RecapScreen::runOf(QComboBox* kinds, QComboBox* months, QComboBox* years, QLineEdit* plannedBox, Run* run) const {
    run->kind = kinds->currentIndex() + 1;
    if (run->kind < 1) return QStringLiteral("JENIS GAJI HARUS DI ISI");
    if (planned(run->kind)) {
        run->date = parseDate(plannedBox->text());
        if (!run->date.isValid()) return QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI");
    } else {
        if (months->currentIndex() < 0 || years->currentIndex() < 0) return QStringLiteral("BULAN TAHUN GAJI HARUS DI ISI");
        // A month run is dated on its first day: index 0 with 2025 gives 1 January 2025. The year
        // is taken from the entry's text, not from its position.
        run->date = QDate(years->currentText().toInt(), months->currentIndex() + 1, 1);
    }
    return {};
}

// For screens with one date box: the typed date is kept as it stands, whatever day it names. Text
// that is no date and an empty box get different messages, so the invalid case has to be tested
// before isValid().
QString RecapScreen::runOfDateBox(QComboBox* kinds, QLineEdit* date, Run* run, bool monthBoxOnly) const {
    run->kind = kinds->currentIndex() + 1;
    if (run->kind < 1) return QStringLiteral("JENIS GAJI HARUS DI ISI");
    const BoxDate typed = readBoxDate(date->text());
    run->date = typed.date;
    if (typed.invalid()) {
        const bool month = run->kind == 1 || run->kind == 7;
        return invalidDateText(month ? QStringLiteral("Bulan Tahun Gaji") : QStringLiteral("Tanggal Rencana Bayar"), date->text());
    }
    // What remains here without a valid date is an empty box. monthBoxOnly or kind 1 or 7 asks for
    // the month, the other kinds for the planned date.
    if (!run->date.isValid())
        return monthBoxOnly || run->kind == 1 || run->kind == 7 ? QStringLiteral("BULAN TAHUN GAJI HARUS DI ISI")
                                                                : QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI");
    return {};
}

QDate RecapScreen::boxDate(const QString& text) { return parseDate(text); }

void RecapScreen::info(const QString& text) { state_.dialogs->message(this, text, QStringLiteral("INFO"), ui::Icon::Information); }

// The common end of the print methods. Error and empty result each show one message and return;
// after that the warning is shown, the rows are published under the recap's cursor name, and they
// go to the spreadsheet or to the layout.
void RecapScreen::deliver(Recap recap, bool toPrinter, bool toExcel, bool pageSetup) {
    // Stored before the checks, so lastRecap() reflects failed and empty recaps as well as printed
    // ones.
    last_ = recap;
    if (!recap.ok()) {
        info(QStringLiteral("DATA GAJI GAGAL DIAMBIL: %1").arg(recap.error));
        return;
    }
    // Runs before the test for rows, so an empty recap also replaces the shared date. A recap that
    // carries no such variable resets it to a null date.
    state_.MTGLGAJI = recap.variables.count(QStringLiteral("MTGLGAJI")) ? recap.variables.at(QStringLiteral("MTGLGAJI")).date : QDate();
    if (recap.rows.isEmpty()) {
        info(QStringLiteral("DATA GAJI TIDAK ADA"));
        return;
    }
    if (!recap.warning.isEmpty()) state_.dialogs->message(this, recap.warning, QStringLiteral("INFO"), ui::Icon::Warning);
    // Must come before both outputs and stay after the empty check: a recap without rows leaves
    // the cursor of an earlier one in place.
    state_.cursors[recap.cursor] = recap.rows;
    // The spreadsheet is tested first, so toPrinter and pageSetup have no effect when toExcel is
    // set.
    if (toExcel) {
        testexcel(state_, recap.rows, this);
        return;
    }
    report::OutputPlan plan;
    plan.target = toPrinter ? report::OutputPlan::Target::Printer : report::OutputPlan::Target::Preview;
    plan.pageSetup = pageSetup;
    plan.printDialog = true;
    // Marks the stored copy only, as a sign that this recap reached the layout step. It is set
    // before printLayout runs, so it tells nothing about how the printing ended.
    last_.variables[QStringLiteral("_printed")] = report::Value::boolean(true);
    printLayout(state_, recap.layout, recap.rows, recap.variables, plan, QStringLiteral("MENYUSUN REKAP"), this);
}

// ------------------------------------------------------------ rekapkulit

rekapkulit::rekapkulit(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("rekapkulit"), QStringLiteral("Rekap Kulit Gaji"), parent) {
    state_.cpublic(state_);
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, false);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
    // The three modes are numbered 1, 2 and 3 in this order by the click handlers below;
    // chooseMode casts that number to CoverMode, so the two must agree.
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    perSatker_ = option(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    perSub_ = option(QStringLiteral("Per SUB SKPD"), QStringLiteral("persub"));
    modes_ = group(this, {perSkpd_, perSatker_, perSub_});
    modes_->setExclusive(true);
    dari_ = new QComboBox(this);
    dari_->setObjectName(QStringLiteral("dari"));
    sampai_ = new QComboBox(this);
    sampai_->setObjectName(QStringLiteral("sampai"));
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
    group(this, {preview_, printer_});
    preview_->setChecked(true);
    a4_ = option(QStringLiteral("Kertas A4"), QStringLiteral("kertasa4"));
    lebar_ = option(QStringLiteral("Kertas Lebar"), QStringLiteral("kertaslebar"));
    // Paper and output are separate groups, so choosing a paper does not undo the choice of
    // Preview or Printer.
    group(this, {a4_, lebar_});
    a4_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));

    auto* title = new QLabel(QStringLiteral("Cetak Rekap Kulit Gaji"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("Tgl Rencana Bayar"), row({tglRencana_, kal}));
    form->addRow(QString(), row({perSkpd_, perSatker_, perSub_}));
    form->addRow(QStringLiteral("Dari"), dari_);
    form->addRow(QStringLiteral("S/d"), sampai_);
    form->addRow(QString(), row({preview_, printer_}));
    form->addRow(QString(), row({a4_, lebar_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({cetak, keluar}));

    // clicked is used and not toggled: showMode checks buttons from code, which must not load the
    // lists again or open the picker. It also lets a click on the mode already checked reload its
    // lists.
    connect(perSkpd_, &QRadioButton::clicked, this, [this] { chooseMode(1); });
    connect(perSatker_, &QRadioButton::clicked, this, [this] { chooseMode(2); });
    connect(perSub_, &QRadioButton::clicked, this, [this] { chooseMode(3); });
    // A change of the run empties the ranges: they belong to the run of the last mode click.
    for (QComboBox* b : {bulan_, tahun_, jenis_}) connect(b, &QComboBox::activated, this, [this] { clearRanges(); });
    // textChanged also fires when the calendar button writes the box, so a picked date empties the
    // ranges just as a typed one does.
    connect(tglRencana_, &QLineEdit::textChanged, this, [this] { clearRanges(); });
    // The local button named cetak hides the method of that name, hence this-> in the lambda.
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets mode_ to 0, which makes cetak refuse until a mode is clicked again. run_ and picked_ may
// keep old values, as nothing prints from them while mode_ is 0.
void rekapkulit::clearRanges() {
    dari_->clear();
    sampai_->clear();
    mode_ = 0;
    showMode();
}

// Loads the two range lists for the clicked mode and the run now in the controls. The lists,
// mode_, run_ and picked_ change together and only after coverUnits reports no error, so a refused
// click leaves the former set whole and usable.
void rekapkulit::chooseMode(int mode) {
    Run run;
    run.kind = jenis_->currentIndex() + 1;
    // No message is given here for missing input: the date just stays null and goes on to
    // coverUnits, whose error text is shown below.
    run.date = planned(run.kind) ? parseDate(tglRencana_->text())
                                 : (bulan_->currentIndex() >= 0 && tahun_->currentIndex() >= 0
                                        ? QDate(tahun_->currentText().toInt(), bulan_->currentIndex() + 1, 1)
                                        : QDate());
    // Written before the picker opens, so that it finds the run of this click in the shared state
    // and not that of another screen.
    state_.MTGLGAJI = run.date;
    state_.MKDJNSTRANS = run.kind;
    QString picked;
    if (mode == 2) {
        // Blanked so that an SKPD chosen earlier elsewhere is not taken for this pick. If the
        // field is still blank after the picker, picked is empty.
        state_.MKDSKPD = QStringLiteral(" ");
        if (state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        picked = state_.MKDSKPD.trimmed();
    }
    QString error;
    const QStringList entries = coverUnits(state_.conn(), run, static_cast<CoverMode>(mode), picked, &error);
    if (!error.isEmpty()) {
        info(error);
        // The refused mode does not stay checked: the box shows the mode the lists belong to.
        showMode();
        return;
    }
    // The old entries go first because addItems appends; without this each mode click would
    // lengthen the lists.
    dari_->clear();
    sampai_->clear();
    dari_->addItems(entries);
    sampai_->addItems(entries);
    // Both ends start on the first entry, so an untouched range covers one unit. With no entries
    // the index is -1, which cetak refuses.
    dari_->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    sampai_->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    mode_ = mode;
    run_ = run;
    picked_ = picked;
}

// Brings the radio buttons back in line with mode_ after a refused click or a cleared range.
void rekapkulit::showMode() {
    QRadioButton* shown = mode_ == 1 ? perSkpd_ : mode_ == 2 ? perSatker_ : mode_ == 3 ? perSub_ : nullptr;
    if (shown) return shown->setChecked(true);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the three are cleared and put back at once.
    modes_->setExclusive(false);
    for (QRadioButton* b : {perSkpd_, perSatker_, perSub_}) b->setChecked(false);
    modes_->setExclusive(true);
}

// Prints the range from the stored run_, mode_ and picked_. The local run serves only to check the
// controls; clearRanges has already reset mode_ if the user changed them since the lists were
// loaded.
void rekapkulit::cetak() {
    Run run;
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!check.isEmpty()) return info(check);
    if (mode_ == 0) return info(QStringLiteral("PILIHAN CETAK HARUS DI ISI"));
    if (dari_->currentIndex() < 0 || sampai_->currentIndex() < 0) return info(QStringLiteral("KODE PILIHAN SKPD HARUS DI ISI"));
    // The code is cut from the front of the entry text: with width 3, "001 NAMA" gives "001". Work
    // unit codes take up to 15 characters, and trimmed() drops the padding of shorter ones.
    const int width = mode_ == 2 ? 15 : 3;
    const QString from = dari_->currentText().left(width).trimmed(), to = sampai_->currentText().left(width).trimmed();
    // Codes are compared as text, which follows their number as long as they are zero-padded:
    // "009" to "010" passes, "010" to "009" is refused. Equal ends are allowed and print one unit.
    if (to < from) return info(QStringLiteral("KODE AKHIR LEBIH KECIL DARI KODE AWAL"));
    // "Per Satker" prints the work units of the picked SKPD only.
    const Recap r = rekapKulit(state_.conn(), run_, static_cast<CoverMode>(mode_), from, to, lebar_->isChecked(),
                               mode_ == 2 ? picked_ : QString());
    deliver(r, printer_->isChecked(), false, false);
}

// ------------------------------------------------------------ ikhtisargaji

ikhtisargaji::ikhtisargaji(AppState& state, QWidget* parent)
    : RecapScreen(state, QStringLiteral("ikhtisargaji"), QStringLiteral("Cetak Ikhtisar Gaji"), parent) {
    bulan_ = monthList(true);
    tahun_ = yearList(true);
    jenis_ = kindList(true, true);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
    // Label, box and button share one widget so that the whole planned-date row can be shown or
    // hidden at once.
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tgl.Rencana Bayar"), this), tglRencana_, kal});
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    // Without a connection the box stays empty with index -1, which cetak treats like the first
    // entry.
    if (state_.connected()) fillSkpdList(state_, skpd_);
    QPushButton* preview = button(QStringLiteral("Preview"), QStringLiteral("preview"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* title = new QLabel(QStringLiteral("Cetak Daftar Ikhtisar Gaji"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QString(), rencanaRow_);
    form->addRow(QStringLiteral("SKPD"), skpd_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({preview, cetak, keluar}));
    // Fits the starting choice: the first kind is preselected, and kind 1 takes a month and year.
    // After that the row follows what the user picks.
    rencanaRow_->setVisible(false);
    connect(jenis_, &QComboBox::activated, this, [this] { rencanaRow_->setVisible(planned(jenis_->currentIndex() + 1)); });
    // Both buttons run the same method; the flag alone decides between preview and printer. this->
    // is needed because a local button is also called cetak.
    connect(preview, &QPushButton::clicked, this, [this] { this->cetak(false); });
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(true); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

void ikhtisargaji::cetak(bool toPrinter) {
    Run run;
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!check.isEmpty()) return info(check);
    // Position 0 gives an empty code, for every SKPD. For a later one the first three characters
    // are the code: "012 NAMA" gives "012".
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    // The kind's text goes along as shown in the list, thus with its code in front, since kindList
    // was called with withCode.
    deliver(ikhtisar(state_.conn(), run, skpd, jenis_->currentText()), toPrinter, false, false);
}

// ------------------------------------------------------------ rekap_bendahara, rekap_bersih1

PerUnitRecapScreen::PerUnitRecapScreen(AppState& state, bool bendahara, QWidget* parent)
    : RecapScreen(state, bendahara ? QStringLiteral("rekap_bendahara") : QStringLiteral("rekap_bersih1"),
                  bendahara ? QStringLiteral("Rekapitulasi Bendaharawan") : QStringLiteral("Rekapitulasi Bersih"), parent),
      bendahara_(bendahara) {
    // One class serves two screens: bendahara sets the name and titles here and, kept as
    // bendahara_, selects the recap in cetak. The controls and their checks are the same for both.
    jenis_ = kindList(false, false);
    tanggal_ = dateBox(QStringLiteral("tanggal"));
    tanggalLabel_ = new QLabel(QStringLiteral("Bulan Tahun Gaji"), this);
    tanggalLabel_->setObjectName(QStringLiteral("labeltanggal"));
    // The single date box takes a month for kinds 1 and 7, so the button opens the month picker
    // for these and the day picker for the rest.
    QPushButton* kal = calendarButton(tanggal_, true, jenis_);
    pilihan_ = new QComboBox(this);
    pilihan_->setObjectName(QStringLiteral("pilihan"));
    pilihan_->addItems({QStringLiteral("Cetak Per SKPD"), QStringLiteral("Cetak Per Satker")});
    // Starts without a choice, so cetak insists on a deliberate one. Later code reads the
    // position: 0 is per SKPD, 1 per Satker.
    pilihan_->setCurrentIndex(-1);
    kdSkpd_ = new QLineEdit(this);
    kdSkpd_->setObjectName(QStringLiteral("kdskpd"));
    kdSkpd_->setMaxLength(3);
    nmSkpd_ = new QLineEdit(this);
    nmSkpd_->setObjectName(QStringLiteral("nmskpd"));
    nmSkpd_->setReadOnly(true);
    QPushButton* pick = button(QStringLiteral("..."), QStringLiteral("pilihskpd"));
    skpdRow_ = rowWidget(this, {new QLabel(QStringLiteral("SKPD"), this), kdSkpd_, nmSkpd_, pick});
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
    excel_ = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    // Three options in one group, so the output is exactly one of preview, printer and
    // spreadsheet; cetak asks the buttons one by one.
    group(this, {preview_, printer_, excel_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* title = new QLabel(bendahara ? QStringLiteral("Rekapitulasi Bendaharawan") : QStringLiteral("Rekapitulasi Jumlah Bersih"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(tanggalLabel_, row({tanggal_, kal}));
    form->addRow(QStringLiteral("Pilihan Cetak"), pilihan_);
    form->addRow(QString(), skpdRow_);
    form->addRow(QString(), row({preview_, printer_, excel_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({cetak, keluar}));
    connect(jenis_, &QComboBox::activated, this, [this] {
        const int k = jenis_->currentIndex() + 1;
        // Keeps the label in step with the wording runOfDateBox uses for an empty box of the same
        // kind.
        tanggalLabel_->setText(k == 1 || k == 7 ? QStringLiteral("Bulan Tahun Gaji") : QStringLiteral("Tgl Rencana Bayar"));
    });
    // Only the per-Satker choice needs an SKPD, to say whose work units are printed.
    connect(pilihan_, &QComboBox::activated, this, [this] { skpdRow_->setVisible(pilihan_->currentIndex() == 1); });
    connect(pick, &QPushButton::clicked, this, [this] { pickSkpd(); });
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

// Code and name come back through the shared state. Both fields are blanked first, so a picker
// that sets neither empties the two boxes instead of filling in a unit chosen on another screen.
void PerUnitRecapScreen::pickSkpd() {
    state_.MKDSKPD = QStringLiteral(" ");
    state_.MNMSKPD = QStringLiteral(" ");
    if (state_.screens) state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
    kdSkpd_->setText(state_.MKDSKPD.trimmed());
    nmSkpd_->setText(state_.MNMSKPD.trimmed());
}

// Checks in the order run, print choice, SKPD code, and shows the first failure only. Fetching
// starts after the last check has passed.
void PerUnitRecapScreen::cetak() {
    Run run;
    const QString check = runOfDateBox(jenis_, tanggal_, &run);
    if (!check.isEmpty()) return info(check);
    if (pilihan_->currentIndex() < 0) return info(QStringLiteral("PILIHAN CETAK HARUS DI ISI"));
    const bool perSatker = pilihan_->currentIndex() == 1;
    // The box can be typed into as well as filled by the picker, so blanks alone also count as
    // empty.
    if (perSatker && kdSkpd_->text().trimmed().isEmpty()) return info(QStringLiteral("KODE PILIHAN SKPD HARUS DI ISI"));
    state_.MKDJNSTRANS = run.kind;
    const Recap r = bendahara_ ? rekapBendahara(state_.conn(), run, perSatker, kdSkpd_->text().trimmed(), nmSkpd_->text())
                               : rekapBersih1(state_.conn(), run, perSatker, kdSkpd_->text().trimmed(), nmSkpd_->text());
    // Page setup is asked for with Preview only; the printer and spreadsheet choices pass false.
    deliver(r, printer_->isChecked(), excel_->isChecked(), preview_->isChecked());
}

// ------------------------------------------------------------ rekap_penguji

rekap_penguji::rekap_penguji(AppState& state, QWidget* parent)
    : RecapScreen(state, QStringLiteral("rekap_penguji"), QStringLiteral("CETAK REKAP PENGUJI"), parent) {
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    // The first kind is preselected while month and year are not, so an untouched form is stopped
    // by the month and year check.
    jenis_ = kindList(true, true);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), tglRencana_, kal});
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    if (state_.connected()) fillSkpdList(state_, skpd_);
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
    excel_ = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    group(this, {preview_, printer_, excel_});
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* exit = button(QStringLiteral("Exit"), QStringLiteral("exit"));
    auto* title = new QLabel(QStringLiteral("CETAK REKAP PENGUJI"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QString(), rencanaRow_);
    form->addRow(QStringLiteral("Satker Pada SKPD"), skpd_);
    form->addRow(QString(), row({preview_, printer_, excel_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({cetak, exit}));
    // The preselected kind 1 is no planned one, so the row starts hidden and appears for kinds 2,
    // 4, 5 and 6.
    rencanaRow_->setVisible(false);
    connect(jenis_, &QComboBox::activated, this, [this] { rencanaRow_->setVisible(planned(jenis_->currentIndex() + 1)); });
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Numbers the work units of the run first and fetches the recap afterwards. Keep that order: the
// recap is not requested at all when the numbering reports an error.
void rekap_penguji::cetak() {
    state_.cpublic(state_);
    Run run;
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!check.isEmpty()) return info(check);
    const Numbering n = numberWorkUnits(state_.conn(), run);
    if (!n.error.isEmpty()) return info(n.error);
    // An empty code stands for every SKPD, chosen by position 0; otherwise the three leading
    // characters of the entry are the code.
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    deliver(rekapPenguji(state_.conn(), run, skpd), printer_->isChecked(), excel_->isChecked(), false);
}

// ------------------------------------------------------------ tick-list screens

TickListScreen::TickListScreen(AppState& state, TickRecap which, QWidget* parent)
    : RecapScreen(state,
                  which == TickRecap::Kotor ? QStringLiteral("rekap_kotor1")
                  : which == TickRecap::Penjabaran ? QStringLiteral("rekap_penjabaran")
                                                   : QStringLiteral("rekap_bersih"),
                  QStringLiteral("Cetak Daftar Gaji"), parent),
      which_(which) {
    // Adds the maximized flag to the present state, so other window flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    const QString titleText = which == TickRecap::Kotor ? QStringLiteral("Rekapitulasi Jumlah Kotor")
                              : which == TickRecap::Penjabaran ? QStringLiteral("Rekapitulasi Penjabaran")
                                                               : QStringLiteral("Rekapitulasi Jumlah Bersih");
    auto* title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("judul"));
    jenis_ = kindList(false, false);
    tanggal_ = dateBox(QStringLiteral("tanggal"));
    tanggalLabel_ = new QLabel(QStringLiteral("Bulan Tahun Gaji"), this);
    tanggalLabel_->setObjectName(QStringLiteral("labeltanggal"));
    QPushButton* kal = calendarButton(tanggal_, true, jenis_);
    pilihan_ = new QComboBox(this);
    pilihan_->setObjectName(QStringLiteral("pilihan"));
    // The option number means different things by screen: 1 is the grand total for Penjabaran but
    // per SKPD for the other two, and 2 is per SKPD or per Satker. Code that reads option_ must
    // therefore look at which_ too.
    if (which == TickRecap::Penjabaran) pilihan_->addItems({QStringLiteral("Cetak Total Seluruh"), QStringLiteral("Cetak Per SKPD")});
    else pilihan_->addItems({QStringLiteral("Cetak Per SKPD"), QStringLiteral("Cetak Per Satker")});
    pilihan_->setCurrentIndex(-1);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("tgrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Uraian"), QStringLiteral("Pilih")});
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Stops typing into code and name. The tick boxes still react, because Qt handles a checkable
    // item's click apart from the edit triggers.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    semua_ = new QCheckBox(QStringLiteral("Semua"), this);
    semua_->setObjectName(QStringLiteral("semua"));
    excel_ = new QCheckBox(which == TickRecap::Kotor ? QStringLiteral("Export ke Excel") : QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    QPushButton* view = button(QStringLiteral("View"), QStringLiteral("view"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* kembali = new QPushButton(QStringLiteral("Kembali"), this);
    kembali->setObjectName(QStringLiteral("kembali"));
    kembali->setFlat(true);
    kembali->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(tanggalLabel_, row({tanggal_, kal}));
    form->addRow(QStringLiteral("Pilihan Cetak"), pilihan_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row({kembali, title}));
    main->addLayout(form);
    main->addWidget(grid_, 1);
    main->addLayout(row({semua_, excel_, view, keluar}));
    // activated reports the user's choice only, so the caption keeps its starting text until a
    // kind is picked by hand.
    connect(jenis_, &QComboBox::activated, this, [this] {
        const int k = jenis_->currentIndex() + 1;
        tanggalLabel_->setText(k == 1 || k == 7 ? QStringLiteral("Bulan Tahun Gaji") : QStringLiteral("Tgl Rencana Bayar"));
    });
    // Turns position 0 or 1 into option 1 or 2, leaving 0 free to mean that nothing was chosen.
    // activated also fires when the same entry is picked again, which reloads the list for a
    // changed kind or date.
    connect(pilihan_, &QComboBox::activated, this, [this](int i) { chooseOption(i + 1); });
    connect(semua_, &QCheckBox::toggled, this, [this](bool on) { tickAll(on); });
    connect(view, &QPushButton::clicked, this, [this] { this->view(); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(kembali, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the grid with the units of the run now in the controls, each unticked. The grid is emptied
// before the first return, so units of an earlier option cannot be printed under the new one.
void TickListScreen::chooseOption(int option) {
    option_ = option;
    Run run;
    run.kind = jenis_->currentIndex() + 1;
    run.date = parseDate(tanggal_->text());
    // Kind and date are published before the SKPD picker opens, even when they are not complete.
    state_.MKDJNSTRANS = run.kind;
    state_.MTGLGAJI = run.date;
    grid_->setRowCount(0);
    // "Cetak Total Seluruh" lists no units.
    if (which_ == TickRecap::Penjabaran && option == 1) return;
    // Only here is an SKPD asked for: the option that lists work units needs to know whose units
    // to list. For Penjabaran option 2 lists SKPD and needs no picker.
    const bool perSatker = which_ != TickRecap::Penjabaran && option == 2;
    QString skpd;
    if (perSatker) {
        // Preset so that a code left by another screen is not reused. If the picker leaves it
        // alone, "000" is what goes to tickUnits.
        state_.MKDSKPD = QStringLiteral("000");
        if (state_.screens) state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        skpd = state_.MKDSKPD.trimmed();
    }
    // With an incomplete run the grid stays empty and no message appears; view names the missing
    // input when it is pressed.
    if (!run.valid()) return;
    const std::vector<TickRow> units = tickUnits(state_.conn(), run, perSatker, skpd);
    // The rows must exist before setItem, which ignores positions outside the table.
    grid_->setRowCount(static_cast<int>(units.size()));
    for (int r = 0; r < static_cast<int>(units.size()); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(units[static_cast<size_t>(r)].code));
        grid_->setItem(r, 1, new QTableWidgetItem(units[static_cast<size_t>(r)].name));
        auto* tick = new QTableWidgetItem;
        // Leaves out the selectable and editable flags, so a click on the cell can do nothing but
        // change the tick.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Unchecked);
        grid_->setItem(r, 2, tick);
    }
}

// Relies on chooseOption giving each row an item in column 2; a row without one would make item()
// return null here and in ticked.
void TickListScreen::tickAll(bool on) {
    for (int r = 0; r < grid_->rowCount(); ++r) grid_->item(r, 2)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Collects the codes from column 0 in grid order, so the units reach the recap in the order
// tickUnits gave them.
QStringList TickListScreen::ticked() const {
    QStringList out;
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 2)->checkState() == Qt::Checked) out << grid_->item(r, 0)->text();
    return out;
}

// Checks the run, then the option, then the ticks, and previews the recap or opens it as a
// spreadsheet. There is no printer choice on these screens, hence the false for toPrinter.
void TickListScreen::view() {
    Run run;
    const QString check = runOfDateBox(jenis_, tanggal_, &run);
    if (!check.isEmpty()) return info(check);
    if (option_ == 0) return info(QStringLiteral("PILIHAN CETAK HARUS DI ISI"));
    const QStringList units = ticked();
    // The total over everything lists no units, so for Penjabaran option 1 an empty tick list is
    // right and must pass.
    if (units.isEmpty() && !(which_ == TickRecap::Penjabaran && option_ == 1)) return info(QStringLiteral("BELUM ADA UNIT YANG DIPILIH"));
    state_.MKDJNSTRANS = run.kind;
    state_.MTGLGAJI = run.date;
    // Page setup is requested for the Kotor screen alone.
    deliver(tickRecap(state_.conn(), run, which_, option_, units), false, excel_->isChecked(), which_ == TickRecap::Kotor);
}

}  // namespace vendaro::recaps

namespace vendaro::recaps {

namespace {
const QStringList& fixedKinds() {
    // Position plus one is the kind here too: "Gaji 13" at position 2 is kind 3. Reordering the
    // entries would change the kind that is fetched.
    static const QStringList k = {"Gaji Induk", "Gaji Susulan", "Gaji 13", "Gaji Rapel"};
    return k;
}
}  // namespace

// ------------------------------------------------------------ view-based recaps

ViewRecapScreen::ViewRecapScreen(AppState& state, Kind kind, QWidget* parent)
    : RecapScreen(state,
                  kind == Gol ? QStringLiteral("rekap_gol") : kind == Kotor ? QStringLiteral("rekap_kotor") : QStringLiteral("daftar_unit"),
                  kind == Gol ? QStringLiteral("Pencetakkan Rekap Per Golongan")
                  : kind == Kotor ? QStringLiteral("Pencetakkan Rekap Kotor")
                                  : QStringLiteral("Pencetakkan Daftar Unit"),
                  parent),
      kind_(kind) {
    state_.mpemdakey = QStringLiteral("1");
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    // The unit list depends on no run, so its screen gets neither date nor kind. Methods must test
    // kind_ or jenis_ before they touch these controls.
    if (kind != DaftarUnit) {
        tanggal_ = dateBox(QStringLiteral("tanggal"));
        // Starts on the first day of the current month: on 15 March 2024 the box reads 01-03-2024.
        tanggal_->setText(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString(QStringLiteral("dd-MM-yyyy")));
        jenis_ = new QComboBox(this);
        jenis_->setObjectName(QStringLiteral("jenis"));
        jenis_->addItems(fixedKinds());
        jenis_->setCurrentIndex(0);
        QPushButton* kal = calendarButton(tanggal_, true, jenis_);
        // The month picker whatever the kind: these screens always take a month.
        disconnect(kal, nullptr, nullptr, nullptr);
        // The disconnect has to come first: with calendarButton's own handler still attached, one
        // click would open two pickers in turn.
        connect(kal, &QPushButton::clicked, this, [this] {
            QDate d = parseDate(tanggal_->text());
            calendar01(state_, d, this);
            tanggal_->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        });
        QLineEdit* dasar = dateBox(QStringLiteral("dasar"));
        dasarRow_ = rowWidget(this, {new QLabel(QStringLiteral("Atas Dasar Gaji Bln"), this), dasar});
        dasarRow_->setVisible(false);
        // Position 2 is "Gaji 13", the one kind that shows the extra row.
        connect(jenis_, &QComboBox::activated, this, [this](int i) { dasarRow_->setVisible(i == 2); });
        form->addRow(QStringLiteral("Bulan Tahun Gaji"), row({tanggal_, kal}));
        form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
        form->addRow(QString(), dasarRow_);
    }
    QPushButton* b1 = button(QStringLiteral("Seluruh Satker"), QStringLiteral("seluruh"));
    QPushButton* b2 = button(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    QPushButton* b3 = button(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    count_ = new QLabel(QStringLiteral("..."), this);
    count_->setObjectName(QStringLiteral("jumlah"));
    QPushButton* view = button(QStringLiteral("View"), QStringLiteral("view"));
    QPushButton* print = button(QStringLiteral("Print"), QStringLiteral("print"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({b1, b2, b3}));
    main->addWidget(grid_, 1);
    main->addWidget(count_);
    main->addLayout(row({view, print, keluar}));
    // The number passed is the basis: 1 for everything, 2 per SKPD, 3 per Satker. build hands it
    // on unchanged to the fetching functions.
    connect(b1, &QPushButton::clicked, this, [this] { build(1); });
    connect(b2, &QPushButton::clicked, this, [this] { build(2); });
    connect(b3, &QPushButton::clicked, this, [this] { build(3); });
    // View and Print share one method. A local button is called print as well, so the call needs
    // this->.
    connect(view, &QPushButton::clicked, this, [this] { this->print(false); });
    connect(print, &QPushButton::clicked, this, [this] { this->print(true); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

// Fetches the rows for the basis, shows them in the grid and keeps them with their run for print.
// On failure it returns before anything kept is replaced, so the last good rows can still be
// printed.
void ViewRecapScreen::build(int basis) {
    ViewRecap v;
    Run run;
    if (kind_ == DaftarUnit) {
        count_->clear();
        // Bases 2 and 3 each open their own picker, which must run before daftarUnit because the
        // chosen code is read from the shared state.
        if (basis == 2 && state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        if (basis == 3 && state_.screens) state_.screens->open(QStringLiteral("vwsatkertbl"), state_, this);
        v = daftarUnit(state_.conn(), basis, state_.MKDSKPD.trimmed(), state_.MKDSATKER.trimmed());
    } else {
        // The date is passed on without a check here; what is wrong with it has to come back as
        // v.message or v.failed.
        run = Run{jenis_->currentIndex() + 1, parseDate(tanggal_->text())};
        state_.MTGLGAJI = run.date;
        state_.MKDJNSTRANS = run.kind;
        v = ambilData(state_.conn(), run, basis, jenis_->currentText());
    }
    // A message does not mean failure: it can accompany good rows, so failed is tested by itself
    // afterwards.
    if (!v.message.isEmpty()) state_.dialogs->message(this, v.message, QStringLiteral("Informasi"), ui::Icon::Information);
    if (v.failed) return;
    table_ = v.rows;
    built_ = true;
    // The heading belongs to the rows: the run and kind of this build.
    builtRun_ = run;
    builtKind_ = jenis_ ? jenis_->currentText() : QString();
    // The name must match the cursor that print sets, since deliver publishes the same rows under
    // it again.
    state_.cursors[QStringLiteral("cTmpGaji")] = table_;
    // clear() drops the old items and headers but not the dimensions. The column count is set
    // before the labels because labels for columns that do not exist yet are not applied.
    grid_->clear();
    grid_->setColumnCount(table_.columnCount());
    grid_->setHorizontalHeaderLabels(table_.columns());
    grid_->setRowCount(table_.rowCount());
    for (int r = 0; r < table_.rowCount(); ++r)
        for (int c = 0; c < table_.columnCount(); ++c) grid_->setItem(r, c, new QTableWidgetItem(db::valueText(table_.value(r, c))));
    if (!table_.isEmpty()) count_->setText(QString::number(table_.rowCount()));
}

// Makes a Recap by hand from the kept rows, without asking the database for them again, and sends
// it down the usual path through deliver.
void ViewRecapScreen::print(bool toPrinter) {
    // built_ and not the rows is tested, as a build may succeed with none; deliver then reports
    // the empty result.
    if (!built_) return info(QStringLiteral("Rekap belum dibentuk"));
    Recap r;
    r.cursor = QStringLiteral("cTmpGaji");
    r.layout = kind_ == DaftarUnit ? QStringLiteral("r_daftar_unit") : QStringLiteral("r_form1");
    r.rows = table_;
    // The heading of the rows printed: the run of the last build, not the boxes now.
    const Run& run = builtRun_;
    // deliver copies this variable into the shared MTGLGAJI, so printing also sets that date back
    // to the run of the rows.
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("MKDJNSTRANS")] = report::Value::number(static_cast<int64_t>(run.kind));
    // 1 March 2024 gives month 3, position 2, and so "MARET 2024". An invalid date gives an empty
    // text, which also keeps month() - 1 from going below zero.
    r.variables[QStringLiteral("NamaBulan")] = report::Value::text(
        run.date.isValid() ? QStringLiteral("%1 %2").arg(monthNames().value(run.date.month() - 1)).arg(run.date.year()) : QString());
    r.variables[QStringLiteral("nmJnsGaji")] = report::Value::text(builtKind_);
    r.variables[QStringLiteral("znamakab")] = report::Value::text(regionName(state_.conn()));
    // The same texts under a second name. These lines must follow the ones that set the first
    // names, or the copies would be blank.
    r.variables[QStringLiteral("NMJENIS")] = r.variables[QStringLiteral("nmJnsGaji")];
    r.variables[QStringLiteral("MNAMAPEMDA")] = r.variables[QStringLiteral("znamakab")];
    for (const char* v : {"mPejabat", "mNipPejabat", "mJabatan"}) r.variables[QLatin1String(v)] = report::Value::text(QString());
    deliver(r, toPrinter, false, false);
}

// ------------------------------------------------------------ print shells

namespace {
// Gives each shell its own object name. The return after the switch covers a value outside the
// enum and yields an empty name.
QString shellName(Shell s) {
    switch (s) {
    case Shell::Benda: return QStringLiteral("form_benda");
    case Shell::Pg1: return QStringLiteral("form_pg1");
    case Shell::Pajak: return QStringLiteral("form_pajak");
    case Shell::Gab: return QStringLiteral("form_gab");
    case Shell::Uji: return QStringLiteral("form_uji");
    case Shell::Jabar: return QStringLiteral("form_jabar");
    case Shell::Gabungan: return QStringLiteral("form_gabungan");
    }
    return {};
}
// Used twice, for the window title and for the heading inside the dialog. A new shell needs a case
// here and in shellName.
QString shellTitle(Shell s) {
    switch (s) {
    case Shell::Benda: return QStringLiteral("Cetak Bendaharawan");
    case Shell::Pg1: return QStringLiteral("Cetak Rekap PG1");
    case Shell::Pajak: return QStringLiteral("Cetak Pot. Pajak");
    case Shell::Gab: return QStringLiteral("Cetak Rekap Guru/Kesehatan/PNS");
    case Shell::Uji: return QStringLiteral("Cetak Daftar Pengujian");
    case Shell::Jabar: return QStringLiteral("Cetak Daftar Penjabaran");
    case Shell::Gabungan: return QStringLiteral("Pencetakan Rekap Per Guru/Kesehatan/Non Guru/Kesehatan");
    }
    return {};
}
}  // namespace

// One class builds all the shells. Gabungan gets month, year, kind and planned date; the others
// get one month box and the fixed kinds, and Pg1 and Pajak add a choice of units. Controls a shell
// lacks are not created, so cetak tests for them.
PrintShellScreen::PrintShellScreen(AppState& state, Shell shell, QWidget* parent)
    : RecapScreen(state, shellName(shell), shellTitle(shell), parent), shell_(shell) {
    // Matches the screen output that is checked below; the printer toggle near the end keeps it in
    // step from then on.
    state_.globals[gv::KERTAS] = QStringLiteral("L");
    auto* title = new QLabel(shellTitle(shell), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    QPushButton* cetak;
    if (shell == Shell::Gabungan) {
        bulan_ = monthList(false);
        tahun_ = yearList(false);
        jenis_ = kindList(true, false);
        tglRencana_ = dateBox(QStringLiteral("tglrencana"));
        QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
        rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tgl Rencana Bayar"), this), tglRencana_, kal});
        rencanaRow_->setVisible(false);
        connect(jenis_, &QComboBox::activated, this, [this](int i) { rencanaRow_->setVisible(planned(i + 1)); });
        form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
        form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
        form->addRow(QString(), rencanaRow_);
        layar_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
        printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
        cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
        // button() switches auto-default off, so Enter in the planned date box prints only through
        // this connection.
        connect(tglRencana_, &QLineEdit::returnPressed, cetak, &QPushButton::click);
    } else {
        tanggal_ = dateBox(QStringLiteral("tanggal"));
        jenis_ = new QComboBox(this);
        jenis_->setObjectName(QStringLiteral("jenis"));
        jenis_->addItems(fixedKinds());
        // No kind is preselected, so cetak stops with the kind message until the user picks one.
        jenis_->setCurrentIndex(-1);
        QPushButton* kal = button(QStringLiteral("..."), QStringLiteral("kalender"));
        // Opens the month picker for each kind, because the box is a month box throughout. The
        // date travels in the local d, not in GTANGGAL.
        connect(kal, &QPushButton::clicked, this, [this] {
            QDate d = parseDate(tanggal_->text());
            calendar01(state_, d, this);
            tanggal_->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        });
        dasarRow_ = rowWidget(this, {new QLabel(QStringLiteral("Atas Dasar Gaji Bln"), this), dateBox(QStringLiteral("dasar"))});
        dasarRow_->setVisible(false);
        connect(jenis_, &QComboBox::activated, this, [this](int i) { dasarRow_->setVisible(i == 2); });
        form->addRow(QStringLiteral("Bulan Tahun Gaji"), row({tanggal_, kal}));
        form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
        form->addRow(QString(), dasarRow_);
        if (shell == Shell::Pg1 || shell == Shell::Pajak) {
            seluruh_ = option(QStringLiteral("Seluruh Satker"), QStringLiteral("seluruh"));
            persatker_ = option(QStringLiteral("Persatker"), QStringLiteral("persatker"));
            perskpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
            group(this, {seluruh_, persatker_, perskpd_});
            // Checked before the toggled handlers are connected, which is why the row with the
            // Satker code is hidden separately below.
            seluruh_->setChecked(true);
            kdSatker_ = new QLineEdit(this);
            kdSatker_->setObjectName(QStringLiteral("kdsatker"));
            kdSatker_->setMaxLength(15);
            nmSatker_ = new QLineEdit(this);
            nmSatker_->setObjectName(QStringLiteral("nmsatker"));
            nmSatker_->setReadOnly(true);
            QPushButton* pick = button(QStringLiteral("..."), QStringLiteral("pilihsatker"));
            satkerRow_ = rowWidget(this, {new QLabel(QStringLiteral("Pilih Satker"), this), kdSatker_, nmSatker_, pick});
            satkerRow_->setVisible(false);
            // One click toggles two buttons, one off and one on, so the handler may run twice. It
            // reads the present state of persatker_ and not the signal's argument, so the last run
            // leaves the row right.
            for (QRadioButton* b : {seluruh_, persatker_, perskpd_})
                connect(b, &QRadioButton::toggled, this, [this] { satkerRow_->setVisible(persatker_->isChecked()); });
            connect(pick, &QPushButton::clicked, this, [this] { pickSatker(); });
            form->addRow(QString(), row({seluruh_, persatker_, perskpd_}));
            form->addRow(QString(), satkerRow_);
        }
        layar_ = option(QStringLiteral("Layar"), QStringLiteral("layar"));
        printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
        cetak = button(QStringLiteral("Cetak !"), QStringLiteral("cetak"));
        QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
        form->addRow(QString(), keluar);
    }
    // Screen and printer get a group apart from the unit options, which would otherwise be
    // unchecked by an output choice.
    group(this, {layar_, printer_});
    layar_->setChecked(true);
    // Leaving the printer also raises toggled, with on false, so the one connection covers both
    // directions.
    connect(printer_, &QRadioButton::toggled, this,
            [this](bool on) { state_.globals[gv::KERTAS] = on ? QStringLiteral("K") : QStringLiteral("L"); });
    form->addRow(QString(), row({layar_, printer_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addWidget(cetak);
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
}

// The shared fields are loaded from the boxes first, so a picker that changes nothing puts the
// same code and name back. Trimming removes padding from the values that return.
void PrintShellScreen::pickSatker() {
    state_.MKDSATKER = kdSatker_->text();
    state_.MNMSATKER = nmSatker_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("vwsatkertbl"), state_, this);
    kdSatker_->setText(state_.MKDSATKER.trimmed());
    nmSatker_->setText(state_.MNMSATKER.trimmed());
}

// Reads the run by the shell's layout, publishes it, and fetches with a unit choice. The run is
// published before printShell is called, and deliver later sets MTGLGAJI again from the recap.
void PrintShellScreen::cetak() {
    Run run;
    QString check;
    if (shell_ == Shell::Gabungan) check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run);
    else check = runOfDateBox(jenis_, tanggal_, &run, true);  // the one date box is "Bulan Tahun Gaji", whatever the kind
    if (!check.isEmpty()) return info(check);
    state_.MTGLGAJI = run.date;
    state_.MKDJNSTRANS = run.kind;
    // 1 is everything, 2 one Satker, 3 per SKPD; the numbers do not follow a left-to-right reading
    // of the names. Shells without the options have no seluruh_ and get 1.
    const int unit = seluruh_ ? (persatker_->isChecked() ? 2 : perskpd_->isChecked() ? 3 : 1) : 1;
    Recap r = printShell(state_.conn(), run, shell_, unit, kdSatker_ ? kdSatker_->text() : QString());
    // Replaces deliver's general wording for an empty result. A failed recap passes this line on
    // purpose of the ok() test, so that deliver shows its error text.
    if (r.ok() && r.rows.isEmpty()) return info(QStringLiteral("DATA YANG DIMAKSUD TIDAK ADA"));
    // These shells offer no spreadsheet, and page setup is requested for screen and printer alike.
    deliver(r, printer_->isChecked(), false, true);
}

}  // namespace vendaro::recaps
