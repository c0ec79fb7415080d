/*
 * Builds the salary-list print dialog and turns its controls into one SalaryListInputs. The
 * constructor creates the controls, fills the lists and disables most inputs; the choice handlers
 * then open them step by step. Pickers and calendar exchange values with the dialog through fields
 * of the shared AppState, set before the window opens and read back after the call. print() and
 * printCharacters() each take a fresh inputs() and keep the outcome. Many choices leave here as
 * numbers made from list positions, so the order of the list entries carries meaning.
 */
#include "printing/cetakgajifrm.h"

#include "core/datearith.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "core/wording.h"
#include "reference/pickers/pickerbase.h"
#include "platform/ui/gridfit.h"

namespace vendaro::printing {

QDate parseDate(const QString& text) { return typedDate(text); }

namespace {

// Sets the object name and returns the same pointer, so a control can be created, named and stored
// in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}


// Opens a picker by name through the registry, or directly when the state has none.
void openPicker(AppState& state, const QString& name, QWidget* parent) {
    // A null registry and a registry without this name both end in the direct call.
    if (state.screens && state.screens->has(name))
        state.screens->open(name, state, parent);
    else
        reference::pickers::openPicker(name, state, parent);
}

// Two radio buttons of one option, the first checked.
QButtonGroup* optionPair(QWidget* owner, QRadioButton* a, QRadioButton* b) {
    // All radio buttons of the dialog have the same parent, and Qt would treat them as one
    // exclusive set. A group for each pair keeps the options independent: without it, choosing
    // "Preview" would uncheck "Semua SKPD".
    auto* g = new QButtonGroup(owner);
    g->addButton(a, 1);
    g->addButton(b, 2);
    a->setChecked(true);
    return g;
}

}  // namespace

// The position of an entry is its year minus 2010, which the constructor relies on when it selects
// the current year. For 2015 the list ends at 2020, for 2016 at 2021.
QStringList cetakgajifrm::yearEntries(int currentYear) {
    QStringList years;
    // 2010 to 2020, and further while the clock needs five years ahead.
    for (int y = 2010; y <= std::max(2020, currentYear + 5); ++y) years << QString::number(y);
    return years;
}

// today decides the year list and the month and year selected at the start. The state is kept by
// reference and has to outlive the dialog.
cetakgajifrm::cetakgajifrm(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("cetakgajifrm"));
    setWindowTitle(QStringLiteral("Pencetakan Daftar Gaji"));

    jenis_ = named(new QComboBox(this), "jenisdaftar");
    bulan_ = named(new QComboBox(this), "bulan");
    // The months are added in calendar order because inputs() takes the position plus one as the
    // month number.
    for (int m = 1; m <= 12; ++m) bulan_->addItem(namabulan(m));
    tahun_ = named(new QComboBox(this), "tahun");
    tahun_->addItems(yearEntries(today.year()));
    tglRencana_ = named(new QLineEdit(this), "tglrencana");
    tglRencana_->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    kalender_ = named(new QPushButton(QStringLiteral("..."), this), "kalender");

    semuaSkpd_ = named(new QRadioButton(QStringLiteral("Semua SKPD"), this), "semuaskpd");
    pilihanSkpd_ = named(new QRadioButton(QStringLiteral("Pilihan SKPD"), this), "pilihanskpd");
    optionPair(this, semuaSkpd_, pilihanSkpd_);
    kdSkpd_ = named(new QLineEdit(this), "kdskpd");
    kdSkpd_->setMaxLength(3);
    nmSkpd_ = named(new QLineEdit(this), "nmskpd");
    skpdButton_ = named(new QPushButton(QStringLiteral("SKPD"), this), "tombolskpd");

    seluruhSatker_ = named(new QRadioButton(QStringLiteral("Seluruh Satker"), this), "seluruhsatker");
    pilihanSatker_ = named(new QRadioButton(QStringLiteral("Pilihan Satker"), this), "pilihansatker");
    optionPair(this, seluruhSatker_, pilihanSatker_);
    awalSatker_ = named(new QLineEdit(this), "awalsatker");
    nmAwalSatker_ = named(new QLineEdit(this), "nmawalsatker");
    awalButton_ = named(new QPushButton(QStringLiteral("Satker"), this), "tombolawalsatker");
    akhirSatker_ = named(new QLineEdit(this), "akhirsatker");
    nmAkhirSatker_ = named(new QLineEdit(this), "nmakhirsatker");
    akhirButton_ = named(new QPushButton(QStringLiteral("Satker"), this), "tombolakhirsatker");
    for (QLineEdit* e : {awalSatker_, akhirSatker_}) e->setMaxLength(15);
    // NMSKPD and NMSATKER hold 70 characters.
    for (QLineEdit* e : {nmSkpd_, nmAwalSatker_, nmAkhirSatker_}) ui::showCapitals(e, 70);

    golongan_ = named(new QComboBox(this), "golongan");
    // inputs() passes the position plus one, so "-- Semua Golongan" is 1, "Golongan I" is 2 and
    // "Golongan III & IV" is 7. Moving an entry changes what the print code receives.
    golongan_->addItems({QStringLiteral("-- Semua Golongan"), QStringLiteral("Golongan I"), QStringLiteral("Golongan II"),
                         QStringLiteral("Golongan III"), QStringLiteral("Golongan IV"), QStringLiteral("Golongan I & II"),
                         QStringLiteral("Golongan III & IV")});
    // Nothing is selected at first, which inputs() reports as 0, distinct from the 1 of "-- Semua
    // Golongan".
    golongan_->setCurrentIndex(-1);

    dariAwal_ = named(new QRadioButton(QStringLiteral("Cetak Dari Awal"), this), "dariawal");
    sambungan_ = named(new QRadioButton(QStringLiteral("Cetak Sambungan"), this), "sambungan");
    optionPair(this, dariAwal_, sambungan_);
    auto* nipLabel = new QLabel(QStringLiteral("Masukkan Nip "), this);
    nip_ = named(new QLineEdit(this), "nip");
    cekNip_ = named(new QPushButton(QStringLiteral("Cek Nip"), this), "ceknip");
    for (QWidget* w : {static_cast<QWidget*>(nipLabel), static_cast<QWidget*>(nip_), static_cast<QWidget*>(cekNip_)})
        w->hide();

    seluruhHal_ = named(new QRadioButton(QStringLiteral("Seluruh Halaman"), this), "seluruhhalaman");
    perHal_ = named(new QRadioButton(QStringLiteral("Per Halaman"), this), "perhalaman");
    optionPair(this, seluruhHal_, perHal_);
    hal1_ = named(new QSpinBox(this), "darihalaman");
    hal2_ = named(new QSpinBox(this), "sampaihalaman");
    for (QSpinBox* s : {hal1_, hal2_}) s->setRange(0, 99999);

    preview_ = named(new QRadioButton(QStringLiteral("Preview"), this), "preview");
    printer_ = named(new QRadioButton(QStringLiteral("To Printer"), this), "toprinter");
    optionPair(this, preview_, printer_);
    eject_ = named(new QCheckBox(QStringLiteral("Eject Page per Golongan"), this), "eject");
    cetak_ = named(new QPushButton(QStringLiteral("Cetak"), this), "cetak");
    // The character salary list's own button stays hidden and disabled.
    cetakKarakter_ = named(new QPushButton(QStringLiteral("Cetak"), this), "cetakkarakter");
    cetakKarakter_->hide();
    cetakKarakter_->setEnabled(false);

    // Layout
    auto* form = new QGridLayout;
    // row moves on with the last widget of each grid line (row++), so a widget added to a line
    // must come before the one that carries the increment.
    int row = 0;
    form->addWidget(new QLabel(QStringLiteral("Jenis Daftar"), this), row, 0);
    form->addWidget(jenis_, row++, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Bulan / Tahun Gaji"), this), row, 0);
    form->addWidget(bulan_, row, 1);
    form->addWidget(tahun_, row++, 2);
    form->addWidget(new QLabel(QStringLiteral("Tgl Rencana Bayar"), this), row, 0);
    form->addWidget(tglRencana_, row, 1);
    form->addWidget(kalender_, row++, 2, Qt::AlignLeft);
    form->addWidget(semuaSkpd_, row, 0);
    form->addWidget(pilihanSkpd_, row++, 1);
    form->addWidget(kdSkpd_, row, 0);
    form->addWidget(nmSkpd_, row, 1, 1, 2);
    form->addWidget(skpdButton_, row++, 3);
    form->addWidget(seluruhSatker_, row, 0);
    form->addWidget(pilihanSatker_, row++, 1);
    form->addWidget(new QLabel(QStringLiteral("Dari Satker"), this), row++, 0);
    form->addWidget(awalSatker_, row, 0);
    form->addWidget(nmAwalSatker_, row, 1, 1, 2);
    form->addWidget(awalButton_, row++, 3);
    form->addWidget(new QLabel(QStringLiteral("Sampai dengan Satker"), this), row++, 0);
    form->addWidget(akhirSatker_, row, 0);
    form->addWidget(nmAkhirSatker_, row, 1, 1, 2);
    form->addWidget(akhirButton_, row++, 3);
    form->addWidget(new QLabel(QStringLiteral("Golongan"), this), row, 0);
    form->addWidget(golongan_, row++, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Jenis Cetakan"), this), row, 0);
    form->addWidget(dariAwal_, row, 1);
    form->addWidget(sambungan_, row++, 2);
    form->addWidget(nipLabel, row, 0);
    form->addWidget(nip_, row, 1);
    form->addWidget(cekNip_, row++, 2);
    form->addWidget(seluruhHal_, row, 0);
    form->addWidget(perHal_, row++, 1);
    auto* pages = new QHBoxLayout;
    pages->addWidget(new QLabel(QStringLiteral("Dari Halaman"), this));
    pages->addWidget(hal1_);
    pages->addWidget(new QLabel(QStringLiteral("s/d"), this));
    pages->addWidget(hal2_);
    pages->addStretch();
    form->addLayout(pages, row++, 0, 1, 4);
    form->addWidget(preview_, row, 0);
    form->addWidget(printer_, row++, 1);
    form->addWidget(eject_, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cetakKarakter_);
    buttons->addWidget(cetak_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    // Opening: no shared result set stays open; the kinds come from JENISGAJI_TBL.
    state_.releaseAll();
    // Without a connection the list of kinds stays empty and the dialog still opens.
    if (state_.connected()) {
        const db::ResultSet kinds =
            state_.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
        // Each entry shows the first character of the code and the trimmed name. The kind used
        // later is the position in this list plus one, not the code in the text, so the sorting by
        // KDGAJI is what ties the two together.
        for (int r = 0; r < kinds.rowCount(); ++r)
            jenis_->addItem(QStringLiteral("%1 %2").arg(kinds.text(r, QStringLiteral("KDGAJI")).left(1),
                                                        kinds.text(r, QStringLiteral("NMGAJI")).trimmed()));
    }
    // Adding the first item makes a combo box select it; this takes the selection back, so the
    // user has to choose a kind.
    jenis_->setCurrentIndex(-1);
    bulan_->setCurrentIndex(today.month() - 1);
    // For 2024 this is position 14. A clock set before 2010 gives a negative number and falls back
    // to the first year.
    tahun_->setCurrentIndex(std::max(0, today.year() - 2010));
    // Everything that depends on an earlier choice starts disabled. The kind list, the output
    // options, the eject box and "Cetak" stay usable from the start.
    for (QWidget* w : std::initializer_list<QWidget*>{bulan_, tahun_, tglRencana_, kalender_, semuaSkpd_, pilihanSkpd_,
                                                      kdSkpd_, nmSkpd_, skpdButton_, seluruhSatker_, pilihanSatker_,
                                                      awalSatker_, nmAwalSatker_, awalButton_, akhirSatker_,
                                                      nmAkhirSatker_, akhirButton_, golongan_, dariAwal_, sambungan_,
                                                      seluruhHal_, perHal_, hal1_, hal2_})
        w->setEnabled(false);

    // activated and clicked come from the user only, not from setCurrentIndex() or setChecked().
    // The presets above therefore open nothing, and a handler that checks a button in code has to
    // call the follow-up handler itself. activated also comes when the same entry is chosen again,
    // so confirming the preset month is enough to go on.
    connect(jenis_, &QComboBox::activated, this, [this] { kindChosen(); });
    connect(bulan_, &QComboBox::activated, this, [this] { monthChosen(); });
    connect(kalender_, &QPushButton::clicked, this, [this] { pickDate(); });
    connect(semuaSkpd_, &QRadioButton::clicked, this, [this] { skpdOptionChosen(); });
    connect(pilihanSkpd_, &QRadioButton::clicked, this, [this] { skpdOptionChosen(); });
    connect(skpdButton_, &QPushButton::clicked, this, [this] { pickSkpd(); });
    connect(seluruhSatker_, &QRadioButton::clicked, this, [this] { satkerOptionChosen(); });
    connect(pilihanSatker_, &QRadioButton::clicked, this, [this] { satkerOptionChosen(); });
    connect(awalButton_, &QPushButton::clicked, this, [this] { pickSatker(true); });
    connect(akhirButton_, &QPushButton::clicked, this, [this] { pickSatker(false); });
    // Choosing a grade group opens "Jenis Cetakan", and a click on either of its buttons then
    // opens the page options.
    connect(golongan_, &QComboBox::activated, this, [this] {
        dariAwal_->setEnabled(true);
        sambungan_->setEnabled(true);
    });
    connect(dariAwal_, &QRadioButton::clicked, this, [this] { pageOptionChosen(); });
    connect(sambungan_, &QRadioButton::clicked, this, [this] { pageOptionChosen(); });
    connect(seluruhHal_, &QRadioButton::clicked, this, [this] { pageOptionChosen(); });
    connect(perHal_, &QRadioButton::clicked, this, [this] { pageOptionChosen(); });
    connect(cetak_, &QPushButton::clicked, this, [this] { print(); });
    // Enter in "Tgl Rencana Bayar" runs the hidden character-mode "Cetak".
    tglRencana_->installEventFilter(this);
}

// Month, year and grade group open for any kind; the planned payment date opens only for kinds
// that plannedKind() accepts. Changing to another kind disables the date box but leaves its text
// in place, and inputs() still reads it.
void cetakgajifrm::kindChosen() {
    bulan_->setEnabled(true);
    tahun_->setEnabled(true);
    golongan_->setEnabled(true);
    const bool planned = plannedKind(jenis_->currentIndex() + 1);
    tglRencana_->setEnabled(planned);
    kalender_->setEnabled(planned);
}

// Opens the choice of SKPD. pickDate() calls it too, so a kind with a planned date can go on
// without touching the month.
void cetakgajifrm::monthChosen() {
    semuaSkpd_->setEnabled(true);
    pilihanSkpd_->setEnabled(true);
}

void cetakgajifrm::pickDate() {
    // GTANGGAL carries the date both ways: the typed date goes in, and whatever it holds after the
    // calendar call is written back. If it is not a valid date by then, the box is emptied,
    // unreadable typed text included.
    state_.GTANGGAL = parseDate(tglRencana_->text());
    openCalendar(state_, CalendarKind::Day, QDate(), this);
    tglRencana_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    monthChosen();
}

// Going back to "Semua SKPD" also resets the work units to "Seluruh Satker", since a range of
// units belongs to one chosen SKPD. setChecked() sends no clicked signal, so satkerOptionChosen()
// is called by hand to disable the range boxes.
void cetakgajifrm::skpdOptionChosen() {
    const bool chosen = pilihanSkpd_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{kdSkpd_, nmSkpd_, skpdButton_}) w->setEnabled(chosen);
    if (!chosen) {
        seluruhSatker_->setChecked(true);
        satkerOptionChosen();
    }
}

// The range boxes follow the radio button in both directions; their texts are kept when they are
// disabled.
void cetakgajifrm::satkerOptionChosen() {
    const bool chosen = pilihanSatker_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{awalSatker_, nmAwalSatker_, awalButton_, akhirSatker_,
                                                      nmAkhirSatker_, akhirButton_})
        w->setEnabled(chosen);
}

// Serves both the "Jenis Cetakan" and the page buttons: the first click opens the page options,
// and the two page numbers are open only while "Per Halaman" is checked.
void cetakgajifrm::pageOptionChosen() {
    seluruhHal_->setEnabled(true);
    perHal_->setEnabled(true);
    hal1_->setEnabled(perHal_->isChecked());
    hal2_->setEnabled(perHal_->isChecked());
}

void cetakgajifrm::pickSkpd() {
    SalaryListInputs in = inputs();
    // Stays empty without a connection, and the picker is opened all the same. Otherwise it holds
    // the SKPD that have salary rows of the chosen kind on the run date and that USER_AKSES grants
    // to the current user.
    db::ResultSet list;
    if (state_.connected())
        list = state_.conn().query(
            QStringLiteral("SELECT K.KDSKPD, K.NMSKPD FROM SKPD_TBL K "
                           "WHERE EXISTS (SELECT 1 FROM FGAJI F WHERE F.KDSKPD = K.KDSKPD AND F.KDSSBP = K.KDSSBP "
                           "AND F.KDJNSTRANS = ?kind AND F.TGLGAJI = ?tgl) "
                           "AND K.KDSKPD IN (SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?user) "
                           "ORDER BY K.KDSKPD"),
            {{QStringLiteral("kind"), in.kind}, {QStringLiteral("tgl"), runDate(in)}, {QStringLiteral("user"), state_.muser}});
    // The list and the present code and name go into the state before the picker opens. A picker
    // that leaves the two fields alone thus gives the boxes their own text back.
    state_.cursors[QStringLiteral("tvwskpd")] = list;
    state_.MKDSKPD = kdSkpd_->text();
    state_.MNMSKPD = nmSkpd_->text();
    openPicker(state_, QStringLiteral("tvwskpd3"), this);
    kdSkpd_->setText(state_.MKDSKPD);
    nmSkpd_->setText(state_.MNMSKPD);
    // The work unit options open after the picker returns, whether or not the code has changed.
    seluruhSatker_->setEnabled(true);
    pilihanSatker_->setEnabled(true);
}

// Picks one end of the work unit range, limited by the SKPD code handed over in MKDSKPD. Picking
// the start also overwrites the end, so for a range from unit A to unit B the start is picked
// first and the end second; picking the start again shrinks the range to one unit.
void cetakgajifrm::pickSatker(bool first) {
    QLineEdit* code = first ? awalSatker_ : akhirSatker_;
    QLineEdit* name = first ? nmAwalSatker_ : nmAkhirSatker_;
    state_.MKDSKPD = kdSkpd_->text().trimmed();
    state_.MKDSATKER = code->text();
    state_.MNMSATKER = name->text();
    openPicker(state_, QStringLiteral("tvwsatker2"), this);
    code->setText(state_.MKDSATKER);
    name->setText(state_.MNMSATKER);
    if (first) {
        // One pick covers a single work unit: the range ends where it starts.
        akhirSatker_->setText(state_.MKDSATKER);
        nmAkhirSatker_->setText(state_.MNMSATKER);
    }
}

// Reads the controls without checking them, disabled ones included. Radio pairs become 1 for the
// first button and 2 for the second; lists become position plus one, so a list with nothing chosen
// gives 0. Texts are trimmed.
SalaryListInputs cetakgajifrm::inputs() const {
    SalaryListInputs in;
    in.kind = jenis_->currentIndex() + 1;
    in.month = bulan_->currentIndex() + 1;
    in.year = tahun_->currentText().toInt();
    // A date box can hold a date, nothing, or text that is no date. In the last case the typed
    // text travels along in plannedNoDate, so the receiver can tell it from an empty box.
    const BoxDate planned = readBoxDate(tglRencana_->text());
    in.plannedDate = planned.date;
    if (planned.invalid()) in.plannedNoDate = tglRencana_->text().trimmed();
    in.optionSkpd = pilihanSkpd_->isChecked() ? 2 : 1;
    in.kdskpd = kdSkpd_->text().trimmed();
    in.nmskpd = nmSkpd_->text().trimmed();
    in.optionSatker = pilihanSatker_->isChecked() ? 2 : 1;
    in.awalSatker = awalSatker_->text().trimmed();
    in.akhirSatker = akhirSatker_->text().trimmed();
    in.golongan = golongan_->currentIndex() + 1;
    in.jenisCetakan = sambungan_->isChecked() ? 2 : 1;
    in.cnip = nip_->text().trimmed();
    in.optionHal = perHal_->isChecked() ? 2 : 1;
    in.hal1 = hal1_->value();
    in.hal2 = hal2_->value();
    in.pilCetak = printer_->isChecked() ? 2 : 1;
    in.ejectPerGolongan = eject_->isChecked();
    return in;
}

// The inputs are read anew at each print, and the outcome replaces that of the print before.
void cetakgajifrm::print() { last_ = cetak(state_, inputs(), this); }

void cetakgajifrm::printCharacters() { lastChar_ = cetakKarakter(state_, inputs(), this); }

// Handles both the main Enter key and the one on the number pad; other events take the normal
// path. A disabled box gets no key presses, so this works only once a kind with a planned date has
// been chosen.
bool cetakgajifrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tglRencana_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            printCharacters();
            return true;  // not the dialog's default button as well
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openCetakgajifrm(AppState& state, QWidget* parent) {
    cetakgajifrm dlg(state, parent);
    state.dialogs->exec(dlg);
}

}  // namespace vendaro::printing
