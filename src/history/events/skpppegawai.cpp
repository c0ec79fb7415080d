/*
 * A dialog that edits, saves and prints one employee's salary-stop certificate. The constructor
 * builds the boxes and fills the read-only ones for the NIP held in the application state.
 * Choosing a kind loads that kind's certificate into the boxes; saving checks the boxes, gathers
 * them into a form and hands it to the save routine. Printing reads the stored rows again, so
 * edits not yet saved do not reach the paper. The calendar and the signatory picker hand back
 * their choice through fields of the shared application state, set before the call and read after
 * it.
 */
#include "history/events/skpppegawai.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/reportprint.h"
#include "platform/ui/gridfit.h"

namespace vendaro::history {

namespace {

// The object name is more than a label: box() finds the field by it, and five of the boxes use it
// as the key of their typed-entry list. A width of 0 leaves Qt's default length limit in place.
QLineEdit* edit(QWidget* parent, const char* name, int width, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (width > 0) e->setMaxLength(width);
    e->setReadOnly(readOnly);
    return e;
}

}  // namespace

// state_.MNIP must hold the employee before the dialog is built, since it is read once, at the end
// of the constructor. Without a connection the NIP box stays empty, and chooseKind() then changes
// only the date caption.
skpppegawai::skpppegawai(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state), today_(today) {
    setObjectName(QStringLiteral("skpppegawai"));
    setWindowTitle(QStringLiteral("Surat Keterangan Penghentian Pembayaran"));
    nip_ = edit(this, "nip", 18, true);
    nama_ = edit(this, "nama", 0, true);
    kdpangkat_ = edit(this, "kdpangkat", 0, true);
    pangkat_ = edit(this, "pangkat", 0, true);
    jabatan_ = edit(this, "jabatan", 0, true);
    unit_ = edit(this, "unitkerja", 0, true);
    jenis_ = named(new QComboBox(this), "jenisskpp");
    // Adding items to an empty combo box already selects item 0. The change signal is connected
    // only near the end of the constructor, so chooseKind() does not run here, before the boxes it
    // fills exist.
    jenis_->addItems(skppKinds());
    nomorKep_ = edit(this, "nomorkeputusan", 60);
    penerbit_ = edit(this, "penerbitkeputusan", 60);
    tglKep_ = edit(this, "tanggalkeputusan", 10);
    dateLabel_ = named(new QLabel(skppDateCaption(0), this), "labeltanggal");
    tanggalKind_ = edit(this, "tanggaljenis", 10);
    pindahKe_ = edit(this, "pindahke", 50);
    nomorSkpp_ = edit(this, "nomorskpp", 50);
    tanggal_ = edit(this, "tanggal", 10);
    gajiSampai_ = edit(this, "gajisampai", 10);
    hutang_ = edit(this, "jumlahhutang", 11);
    hutang_->setText(QStringLiteral("0"));
    ket_ = edit(this, "ket", 100);
    catatan_ = named(new QPlainTextEdit(this), "catatan");
    jabKepala_ = edit(this, "jabkepala", 60);
    nmKepala_ = edit(this, "nmkepala", 60);
    nipKepala_ = edit(this, "nipkepala", 18);
    ui::showCapitals(jabKepala_, 60);
    ui::showCapitals(nmKepala_, 60);
    ui::showDigits(nipKepala_, 18);
    penpok_ = edit(this, "pensiunpokok", 9);
    // No digit more than the save takes.
    ui::amountBoxFor(hutang_, kSkppHutangDigits);
    ui::amountBoxFor(penpok_, kSkppPenpokDigits);
    penpok_->setText(QStringLiteral("0"));
    // Names run from tembusan1 to tembusan7. The temporary byte array lives until edit() returns,
    // and by then the name has been copied into the widget.
    for (int i = 0; i < 7; ++i) tembusan_[i] = edit(this, QStringLiteral("tembusan%1").arg(i + 1).toLatin1().constData(), 30);
    preview_ = named(new QRadioButton(QStringLiteral("Preview"), this), "preview");
    printer_ = named(new QRadioButton(QStringLiteral("Printer"), this), "printer");
    auto* outs = new QButtonGroup(this);
    outs->addButton(preview_);
    outs->addButton(printer_);
    preview_->setChecked(true);
    auto* simpanButton = named(new QPushButton(QStringLiteral(" Simpan"), this), "simpan");
    auto* cetakButton = named(new QPushButton(QStringLiteral(" Cetak"), this), "cetak");
    auto* cari = named(new QPushButton(QStringLiteral(" Cari"), this), "caripenandatangan");
    auto* kembali = named(new QPushButton(QStringLiteral("Kembali"), this), "kembali");
    // The calendar kind is fixed when the button is made, so this suits only boxes whose calendar
    // does not depend on the certificate kind.
    auto dateButton = [this](QLineEdit* box, CalendarKind kind, const char* name) {
        auto* b = named(new QPushButton(QStringLiteral("..."), this), name);
        connect(b, &QPushButton::clicked, this, [this, box, kind] { pickDate(box, kind); });
        return b;
    };

    auto* g = new QGridLayout;
    int r = 0;
    // Fills one grid line and moves r on, so the order of the calls is the order on screen. The
    // caption label is not kept, which is why the line with the changing date caption is placed by
    // hand.
    auto row = [&](const QString& label, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(label, this), r, 0);
        g->addWidget(w, r, 1);
        if (extra) g->addWidget(extra, r, 2);
        ++r;
    };
    row(QStringLiteral("N I P"), nip_);
    row(QStringLiteral("Nama Pegawai"), nama_);
    row(QStringLiteral("Pangkat/Gol"), kdpangkat_, pangkat_);
    row(QStringLiteral("Jabatan"), jabatan_);
    row(QStringLiteral("Unit  Kerja"), unit_);
    row(QStringLiteral("Jenis SKPP"), jenis_);
    row(QStringLiteral("Nomor Keputusan"), nomorKep_);
    row(QStringLiteral("Penerbit Keputusan"), penerbit_);
    row(QStringLiteral("Tanggal Keputusan"), tglKep_, dateButton(tglKep_, CalendarKind::Day, "kalenderkeputusan"));
    g->addWidget(dateLabel_, r, 0);
    g->addWidget(tanggalKind_, r, 1);
    auto* kindButton = named(new QPushButton(QStringLiteral("..."), this), "kalenderjenis");
    connect(kindButton, &QPushButton::clicked, this, [this] {
        // The kind is read at the click, not when the button is built: with item 3 selected the
        // month calendar opens, with item 2 the day calendar.
        pickDate(tanggalKind_, skppDateIsMonth(jenis_->currentIndex()) ? CalendarKind::Month01 : CalendarKind::Day);
    });
    // The r++ closes the line placed by hand; without it the next row() would land in the same
    // grid line.
    g->addWidget(kindButton, r++, 2);
    row(QStringLiteral("Pindah Ke"), pindahKe_);
    row(QStringLiteral("Nomor SKPP"), nomorSkpp_);
    row(QStringLiteral("Tanggal"), tanggal_, dateButton(tanggal_, CalendarKind::Day, "kalendertanggal"));
    row(QStringLiteral("Gaji sampai dgn"), gajiSampai_, dateButton(gajiSampai_, CalendarKind::Month01, "kalendergaji"));
    row(QStringLiteral("Jumlah Hutang"), hutang_);
    row(QStringLiteral("Ket"), ket_);
    row(QStringLiteral("Catatan"), catatan_);
    row(QStringLiteral("Pensiun Pokok"), penpok_);
    auto* tem = new QGroupBox(QStringLiteral("Tembusan SKPP"), this);
    auto* tv = new QGridLayout(tem);
    for (int i = 0; i < 7; ++i) {
        tv->addWidget(new QLabel(QStringLiteral("(%1)").arg(i + 1), tem), i, 0);
        tv->addWidget(tembusan_[i], i, 1);
    }
    auto* ttd = new QGroupBox(QStringLiteral("Penanda tangan SKPP"), this);
    auto* sv = new QGridLayout(ttd);
    sv->addWidget(jabKepala_, 0, 0);
    sv->addWidget(nmKepala_, 1, 0);
    sv->addWidget(nipKepala_, 2, 0);
    sv->addWidget(cari, 0, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Surat Keterangan Penghentian Pembayaran"), this));
    auto* body = new QHBoxLayout;
    body->addLayout(g);
    auto* side = new QVBoxLayout;
    side->addWidget(tem);
    side->addWidget(ttd);
    body->addLayout(side);
    v->addLayout(body);
    auto* b = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{simpanButton, cetakButton, preview_, printer_}) b->addWidget(w);
    b->addStretch();
    b->addWidget(kembali);
    v->addLayout(b);

    connect(jenis_, &QComboBox::currentIndexChanged, this, &skpppegawai::chooseKind);
    // textEdited fires for the user's typing but not for setText(), so filling the box in
    // setForm() does not clear the flag.
    connect(ket_, &QLineEdit::textEdited, this, [this] { ketNull_ = false; });
    connect(cari, &QPushButton::clicked, this, &skpppegawai::pickSignatory);
    connect(simpanButton, &QPushButton::clicked, this, [this] { simpan(); });
    connect(cetakButton, &QPushButton::clicked, this, [this] { cetak(); });
    connect(kembali, &QPushButton::clicked, this, &QDialog::reject);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Decree, copy and signatory boxes offer what was typed in them before.
    if (!state_.folders.workstation.isEmpty()) {
        // Without a workstation folder entries_ stays null, so simpan() tests it before
        // remembering anything.
        entries_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        for (QLineEdit* e : {nomorKep_, penerbit_, jabKepala_, nmKepala_, nipKepala_}) entries_->attach(e, e->objectName());
        // The seven copy boxes share one list, so a recipient typed in one is offered in the
        // others; the boxes above have a list each.
        for (QLineEdit* e : tembusan_) entries_->attach(e, QStringLiteral("tembusanskpp"));
    }

    if (state_.connected()) {
        const SkppEmployee e = skppEmployee(state_.conn(), state_.MNIP, today_);
        nip_->setText(e.nip);
        nama_->setText(e.nama);
        kdpangkat_->setText(e.kdpangkat);
        pangkat_->setText(e.pangkat);
        jabatan_->setText(e.jabatan);
        unit_->setText(e.unitKerja);
    }
}

// Gives null when no child has the name or when it is not a line edit, as with "catatan", which is
// a plain text edit.
QLineEdit* skpppegawai::box(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }
// Read from the label, so a message about the kind's date uses the caption now on screen.
QString skpppegawai::dateCaption() const { return dateLabel_->text(); }

// GTANGGAL carries the date both ways: it starts as the box's date, and whatever it holds after
// the calendar returns is written to the box.
void skpppegawai::pickDate(QLineEdit* box, CalendarKind kind) {
    state_.GTANGGAL = parseDate(box->text());
    openCalendar(state_, kind, state_.GTANGGAL, this);
    box->setText(dateText(state_.GTANGGAL));
}

// Serves both the combo box signal and direct calls. With item 0 selected, chooseKind(2) only
// moves the selection; the signal then calls it again with the index already equal, and that
// second pass loads the form once. Given the kind already selected, it reloads, replacing unsaved
// text in the boxes.
void skpppegawai::chooseKind(int kind) {
    if (jenis_->currentIndex() != kind) {
        jenis_->setCurrentIndex(kind);  // comes back here through the signal
        return;
    }
    dateLabel_->setText(skppDateCaption(kind));
    if (nip_->text().trimmed().isEmpty() || !state_.connected()) return;
    SkppForm f = loadCertificate(state_.conn(), nip_->text().trimmed(), kind);
    // Taken before setForm() overwrites the box. Only for kind 0 does the date on screen survive
    // the change; for the other kinds the loaded one replaces it.
    const QDate keep = tanggalKind_->text().isEmpty() ? QDate() : parseDate(tanggalKind_->text());
    if (kind == 0) f.tanggalKind = keep;
    setForm(f);
}

// Leaves the NIP and the kind alone: the caller has already settled both, and form() reads them
// from their own widgets.
void skpppegawai::setForm(const SkppForm& f) {
    nomorKep_->setText(f.nomorKeputusan);
    penerbit_->setText(f.penerbit);
    tglKep_->setText(dateText(f.tglKeputusan));
    tanggalKind_->setText(dateText(f.tanggalKind));
    penpok_->setText(QString::number(f.penpok));
    pindahKe_->setText(f.pindahKe);
    nomorSkpp_->setText(f.nomorSkpp);
    tanggal_->setText(dateText(f.tanggal));
    gajiSampai_->setText(dateText(f.gajiSampai));
    for (int i = 0; i < 7; ++i) tembusan_[i]->setText(f.tembusan[i]);
    jabKepala_->setText(f.jabKepala);
    nmKepala_->setText(f.nmKepala);
    nipKepala_->setText(f.nipKepala);
    // A debt without a value shows as 0, so a later form() reads it back as the amount 0, not as
    // no value.
    hutang_->setText(QString::number(f.hutang.value_or(0)));
    ket_->setText(f.ket.value_or(QString()));
    // An empty box cannot tell "no value" from an empty text, so the difference is kept in this
    // flag for form().
    ketNull_ = !f.ket.has_value();
    catatan_->setPlainText(f.catatan);
}

// Parse failures are not reported from here: ok is set but not looked at. simpan() therefore
// checks dates and amounts before it calls this.
SkppForm skpppegawai::form() const {
    SkppForm f;
    f.nip = nip_->text().trimmed();
    f.kind = jenis_->currentIndex();
    f.nomorKeputusan = nomorKep_->text();
    f.penerbit = penerbit_->text();
    f.tglKeputusan = parseDate(tglKep_->text());
    f.tanggalKind = parseDate(tanggalKind_->text());
    f.pindahKe = pindahKe_->text();
    f.nomorSkpp = nomorSkpp_->text().trimmed();
    f.tanggal = parseDate(tanggal_->text());
    for (int i = 0; i < 7; ++i) f.tembusan[i] = tembusan_[i]->text();
    f.gajiSampai = parseDate(gajiSampai_->text());
    // The salary date stands for a whole month, so the day is dropped: 17 March becomes 1 March.
    // An invalid date is left for skppRefusal() to see.
    if (f.gajiSampai.isValid()) f.gajiSampai = QDate(f.gajiSampai.year(), f.gajiSampai.month(), 1);
    bool ok = true;
    if (!hutang_->text().trimmed().isEmpty()) f.hutang = parseAmount(hutang_->text(), &ok);
    // Loaded without a value and still empty gives none; typed in and then emptied gives an empty
    // text; any text in the box is taken as it is.
    if (!ketNull_ || !ket_->text().isEmpty()) f.ket = ket_->text();
    f.catatan = catatan_->toPlainText();
    f.jabKepala = jabKepala_->text();
    f.nmKepala = nmKepala_->text();
    f.nipKepala = nipKepala_->text();
    f.penpok = parseAmount(penpok_->text(), &ok);
    return f;
}

void skpppegawai::pickSignatory() {
    // Blanked first so that a code left from an earlier pick is not taken for this one; a blank
    // code after the picker returns skips the query.
    state_.MKDSKPD = QStringLiteral(" ");
    openPicker(state_, QStringLiteral("tvwkepalaskpd"), this);
    db::ResultSet s;
    if (state_.connected() && !state_.MKDSKPD.trimmed().isEmpty())
        s = state_.conn().query(QStringLiteral("SELECT JAB_KEPALA, NMKEPALA, NIPKEPALA FROM SKPD_TBL WHERE KDSKPD = ?kd"),
                                {{QStringLiteral("kd"), state_.MKDSKPD.trimmed()}});
    jabKepala_->setText(s.text(0, QStringLiteral("JAB_KEPALA")));
    nmKepala_->setText(s.text(0, QStringLiteral("NMKEPALA")));
    nipKepala_->setText(s.text(0, QStringLiteral("NIPKEPALA")));
}

// Returns true only when the certificate was stored. The checks run from single boxes to the whole
// form to the stored data, and each can stop the save before a number is drawn or a row replaced.
bool skpppegawai::simpan() {
    if (!state_.connected()) return false;
    // A typed date that does not exist is named, never stored as no date.
    for (const auto& [e, label] : {std::pair{tglKep_, QStringLiteral("Tanggal Keputusan")}, std::pair{tanggalKind_, dateCaption()},
                                   std::pair{tanggal_, QStringLiteral("Tanggal")}, std::pair{gajiSampai_, QStringLiteral("Gaji sampai dgn")}})
        if (!checkDateBox(*state_.dialogs, this, e, label)) return false;
    // Amounts are parsed here only for the verdict; form() parses them again for the value. The
    // message quotes the text as typed.
    for (const auto& [e, field] : {std::pair{hutang_, "Jumlah Hutang"}, std::pair{penpok_, "Pensiun Pokok"}}) {
        bool ok = true;
        parseAmount(e->text(), &ok);
        if (!ok) {
            state_.dialogs->message(this, amountRefusal(QLatin1String(field), e->text()), QStringLiteral("INFO"), ui::Icon::Warning);
            return false;
        }
    }
    SkppForm f = form();
    if (const QString refusal = skppRefusal(f); !refusal.isEmpty()) {
        state_.dialogs->message(this, refusal, QStringLiteral("INFO"), ui::Icon::Warning);
        return false;
    }
    // An employee has one certificate, and saving replaces it whatever its kind. With kind 2
    // stored and kind 3 on screen the user is asked first; with 3 stored and 3 on screen the save
    // goes straight on.
    const std::optional<int> stored = storedKind(state_.conn(), f.nip);
    if (stored && *stored != f.kind) {
        // A stored kind outside the list is named by its number, so 5, with kinds 0 to 4 known,
        // shows as "5" and does not index past the end.
        const QString other = *stored >= 0 && *stored < skppKinds().size() ? skppKinds()[*stored].toUpper() : QString::number(*stored);
        if (!state_.dialogs->question(this, QStringLiteral("PEGAWAI INI SUDAH MEMPUNYAI %1.\nDATA TERSEBUT AKAN DIGANTI, LANJUTKAN ?").arg(other),
                                      QStringLiteral("Perhatian !!")))
            return false;
    }
    const SkppSaveResult r = saveCertificate(state_, f, today_);
    // Entries are remembered only after a successful save, so texts from a refused or failed one
    // are not offered later.
    if (r.ok && entries_) {
        for (QLineEdit* e : {nomorKep_, penerbit_, jabKepala_, nmKepala_, nipKepala_}) entries_->remember(e->objectName(), e->text());
        for (QLineEdit* e : tembusan_) entries_->remember(QStringLiteral("tembusanskpp"), e->text());
    }
    // Done on failure too: a number drawn by a failed save stays in the box, and the next try uses
    // it and does not draw another.
    nomorSkpp_->setText(f.nomorSkpp);
    tanggal_->setText(dateText(f.tanggal));
    state_.dialogs->message(this, r.message, QStringLiteral("INFO"), r.ok ? ui::Icon::Information : ui::Icon::Warning);
    return r.ok;
}

bool skpppegawai::cetak() {
    const int kind = jenis_->currentIndex();
    // Catches kind 0, which has no layout, and also -1, the index of a combo box with nothing
    // selected.
    if (kind < 1) {
        state_.dialogs->message(this, kJenisSkppHarusDipilih, QStringLiteral("INFO"));
        return false;
    }
    if (!state_.connected()) return false;
    state_.globals[gv::MJENISSKPP] = kind;
    QString error;
    // A certificate that is not stored is no error here: the set comes back empty, error stays
    // empty and the print goes on with no rows.
    const db::ResultSet rows = skppPrintRows(state_.conn(), nip_->text().trimmed(), kind, &error);
    if (!error.isEmpty()) {
        state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIBACA: %1").arg(error), QStringLiteral("INFO"), ui::Icon::Warning);
        return false;
    }
    // The cursors are replaced only once the read has succeeded; after a failed one they still
    // hold what they held before.
    state_.cursors[QStringLiteral("SKPP")] = rows;
    state_.cursors[QStringLiteral("PMD")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    // A plan set beforehand takes precedence over the two radio buttons.
    const report::OutputPlan plan = planSet_ ? plan_ : planFor(printer_->isChecked() ? Output::Printer : Output::Preview);
    return printRows(state_, skppLayout(kind), rows, pemdaVariables(state_.conn()), plan, this);
}

}  // namespace vendaro::history
