/*
 * Enters, stores, deletes and prints an employee's SKPP. The boxes start locked; lookup fills in
 * the employee and enables the list of kinds, and the kind chosen there opens the boxes it needs.
 * form and setForm translate between the boxes and an OlderSkpp, which simpan saves and browse
 * loads. Boxes are reached by name through boxes_, so the names in the constructor's table, in
 * editableOf and in the box() calls must agree. baru returns the screen to its locked start, also
 * after a refused lookup and a successful delete.
 */
#include "history/events/formskpp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/reportprint.h"
#include "platform/ui/gridfit.h"

namespace vendaro::history {

namespace {

// Editable boxes per kind.
QStringList editableOf(int kind) {
    // Kind is the index in the list of kinds. Every name must exist in the constructor's table,
    // since chooseKind uses the box without a test. nomorskpp and tglskpp are in no list: they
    // stay locked and are filled by setForm or after a save. Index 0 and any other kind open
    // nothing.
    switch (kind) {
    case 1: return {"penerbit", "tanggalsk", "nomorsk", "penpok", "tmtpensiun", "tglgaji", "hutang", "kethutang"};
    case 2: return {"penerbit", "tanggalsk", "nomorsk", "tglgaji", "tglwafat", "hutang", "kethutang"};
    case 3: return {"penerbit", "tanggalsk", "nomorsk", "penpok", "tglgaji", "hutang", "kethutang", "pindahke"};
    default: return {};
    }
}

}  // namespace

// The day given as today is kept and handed to every save, so a caller can fix the date the save
// works with.
formskpp::formskpp(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state), today_(today) {
    setObjectName(QStringLiteral("formskpp"));
    setWindowTitle(QStringLiteral("Pencetakan SKPP"));
    plan_ = planFor(Output::Preview, true);
    nip_ = named(new QLineEdit(this), "nip");
    nip_->setMaxLength(18);
    auto* cari = named(new QPushButton(QStringLiteral("..."), this), "carinip");
    auto* list = named(new QPushButton(QStringLiteral("List Data Pegawai"), this), "listpegawai");
    jenis_ = named(new QComboBox(this), "jenisskpp");
    jenis_->addItems(olderSkppKinds());
    skepDari_ = named(new QLabel(QStringLiteral("SKEP Dari"), this), "labelskepdari");
    nomorSkep_ = named(new QLabel(QStringLiteral("Nomor SKEP"), this), "labelnomorskep");

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Masukkan Nip"), this), r, 0);
    g->addWidget(nip_, r, 1);
    g->addWidget(cari, r, 2);
    g->addWidget(list, r++, 3);
    // One row per box, in screen order. Width 0 means no length limit is set. A null label marks
    // the two boxes whose caption changes with the kind; these use the member labels so that
    // chooseKind can rewrite them.
    const struct {
        const char* name;
        const char* label;
        int width;
        int picker;  // 0 none, 1 day, 2 month
    } fields[] = {{"nama", "Nama Pegawai", 0, 0},          {"tgllhr", "Tanggal Lahir", 0, 0},
                  {"golongan", "Golongan", 0, 0},          {"eselon", "Eselon", 0, 0},
                  {"fungsional", "Jabtan Fungsional", 0, 0}, {"bup", "Batas Usia Pensiun", 0, 0},
                  {"penerbit", nullptr, 60, 0},            {"tanggalsk", "Tanggal SKEP", 10, 1},
                  {"nomorsk", nullptr, 60, 0},             {"penpok", "Pokok Pensiun", 11, 0},
                  {"tmtpensiun", "TMT Pensiun", 10, 2},    {"tglwafat", "Tanggal Wafat", 10, 1},
                  {"nomorskpp", "Nomor SKPP", 50, 0},      {"tglskpp", "Tanggal SKPP", 10, 1},
                  {"tglgaji", "Gaji s/d Bulan", 10, 2},    {"hutang", "Jumlah Hutang", 11, 0},
                  {"kethutang", "Keterangan Hutang", 100, 0}, {"pindahke", "Pindah Tugas Ke", 50, 0}};
    for (const auto& f : fields) {
        auto* e = named(new QLineEdit(this), f.name);
        if (f.width > 0) e->setMaxLength(f.width);
        // The amounts as typed, points and ",00", shown whole; no digit more than the save takes.
        if (QLatin1String(f.name) == QLatin1String("penpok") || QLatin1String(f.name) == QLatin1String("hutang")) ui::amountBoxFor(e, kOlderSkppAmountDigits);
        boxes_[QLatin1String(f.name)] = e;
        // Only penerbit and nomorsk come without a label, so whatever is not penerbit here is
        // nomorsk.
        QWidget* label = f.label ? static_cast<QWidget*>(new QLabel(QLatin1String(f.label), this))
                                 : (QLatin1String(f.name) == QLatin1String("penerbit") ? skepDari_ : nomorSkep_);
        g->addWidget(label, r, 0);
        g->addWidget(e, r, 1, 1, 2);
        if (f.picker) {
            auto* b = new QPushButton(QStringLiteral("..."), this);
            b->setObjectName(QStringLiteral("kalender") + QLatin1String(f.name));
            // Month boxes use the Month01 calendar, day boxes the Day one.
            const CalendarKind kind = f.picker == 1 ? CalendarKind::Day : CalendarKind::Month01;
            // e and kind are captured by value because both are locals of the loop and gone when
            // the button is clicked.
            connect(b, &QPushButton::clicked, this, [this, e, kind] {
                // The button itself is never disabled, so this test keeps the calendar from
                // changing a box that is locked for the current kind.
                if (e->isReadOnly()) return;
                // GTANGGAL is shared by all the calendar buttons. Loading it from this box first
                // keeps a date left there by another box from showing up here.
                state_.GTANGGAL = parseDate(e->text());
                openCalendar(state_, kind, state_.GTANGGAL, this);
                e->setText(dateText(state_.GTANGGAL));
            });
            g->addWidget(b, r, 3);
        }
        ++r;
        // The list of kinds takes a row of its own after "bup": the NIP is in row 0, nama to bup
        // fill rows 1 to 6, the list gets row 7 and penerbit goes on in row 8.
        if (QLatin1String(f.name) == QLatin1String("bup")) {
            g->addWidget(new QLabel(QStringLiteral("Jenis SKPP"), this), r, 0);
            g->addWidget(jenis_, r++, 1, 1, 2);
        }
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    const char* buttons[] = {"Simpan", "Cetak", "Hapus", "Browse", "Baru"};
    for (const char* name : buttons) {
        auto* btn = new QPushButton(QLatin1String(name), this);
        btn->setObjectName(QString::fromLatin1(name).toLower());
        b->addWidget(btn);
        const QString n = QLatin1String(name);
        // The caption decides the action, and the last branch takes whatever is left, now "Baru".
        // A new button needs its own test above that branch, or it would clear the form.
        connect(btn, &QPushButton::clicked, this, [this, n] {
            if (n == QLatin1String("Simpan")) simpan();
            else if (n == QLatin1String("Cetak")) cetak();
            else if (n == QLatin1String("Hapus")) hapus();
            else if (n == QLatin1String("Browse")) browse();
            else baru();
        });
    }
    v->addLayout(b);

    connect(cari, &QPushButton::clicked, this, [this] { lookup(); });
    connect(list, &QPushButton::clicked, this, &formskpp::searchName);
    connect(jenis_, &QComboBox::currentIndexChanged, this, &formskpp::chooseKind);
    // "SKEP Dari" offers the issuers typed before.
    if (!state_.folders.workstation.isEmpty()) {
        // Without a workstation folder entries_ stays null, which is why simpan tests it before
        // remembering an issuer.
        entries_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        entries_->attach(box("penerbit"), QStringLiteral("skepdari"));
    }
    baru();
}

// Null for an unknown name. The callers here use the result directly, so a misspelt name ends in a
// null pointer, not in a message.
QLineEdit* formskpp::box(const char* name) const {
    const auto it = boxes_.find(QLatin1String(name));
    return it == boxes_.end() ? nullptr : it->second;
}

// Gives the current text of a changing caption; any name but "penerbit" gets the one for the
// number.
QString formskpp::caption(const char* label) const {
    return QLatin1String(label) == QLatin1String("penerbit") ? skepDari_->text() : nomorSkep_->text();
}

// Back to the locked start: all boxes empty and read-only, the list at index 0 and disabled until
// lookup accepts an employee.
void formskpp::baru() {
    nip_->clear();
    for (auto& [name, e] : boxes_) {
        e->clear();
        e->setReadOnly(true);
    }
    // Signals are blocked, so chooseKind does not run for this reset. It would not restore the
    // captions for index 0 anyway; that is done below.
    jenis_->blockSignals(true);
    jenis_->setCurrentIndex(0);
    jenis_->blockSignals(false);
    jenis_->setEnabled(false);
    skepDari_->setText(QStringLiteral("SKEP Dari"));
    nomorSkep_->setText(QStringLiteral("Nomor SKEP"));
}

void formskpp::setNip(const QString& nip) { nip_->setText(nip); }

// Loads the employee of the typed NIP and enables the list of kinds. An empty refusal text means
// accepted. On a refusal baru also clears the NIP, and the false tells browse not to load a stored
// SKPP.
bool formskpp::lookup() {
    if (!state_.connected()) return false;
    const QString nip = nip_->text().trimmed();
    const db::ResultSet e = olderSkppEmployee(state_.conn(), nip);
    const QString refusal = olderSkppRefusal(e);
    if (!refusal.isEmpty()) {
        state_.dialogs->message(this, refusal, QStringLiteral("INFO"), ui::Icon::Information);
        baru();  // the screen stays open, empty
        return false;
    }
    // These six boxes describe the employee and are locked for every kind; read-only stops typing,
    // not setText.
    box("nama")->setText(e.text(0, QStringLiteral("NAMA")));
    box("tgllhr")->setText(dateText(e.date(0, QStringLiteral("TGLLHR"))));
    box("golongan")->setText(e.text(0, QStringLiteral("NMPANGKAT")) + QStringLiteral(" (") + e.text(0, QStringLiteral("KDPANGKAT")) + QLatin1Char(')'));
    box("eselon")->setText(e.text(0, QStringLiteral("KDESELON")) + QLatin1Char(' ') + e.text(0, QStringLiteral("URAIAN")));
    box("fungsional")->setText(e.text(0, QStringLiteral("KDFUNGSI")) + QLatin1Char(' ') + e.text(0, QStringLiteral("NMJABATAN")));
    box("bup")->setText(e.text(0, QStringLiteral("BUP")));
    jenis_->setEnabled(true);
    return true;
}

// The picker reads and answers through MNIP, which is copied into the box because lookup takes the
// NIP from there.
void formskpp::searchName() {
    state_.MNIP = nip_->text().trimmed();
    openPicker(state_, QStringLiteral("formsearchnama"), this);
    nip_->setText(state_.MNIP);
    lookup();
}

// Serves both the list's signal and direct calls. A direct call with another kind only moves the
// list; the signal from that move calls this again with index and kind equal, and that second run
// does the work once.
void formskpp::chooseKind(int kind) {
    if (jenis_->currentIndex() != kind) {
        jenis_->setCurrentIndex(kind);
        return;
    }
    // Kind 2 is based on a death letter, so its captions speak of a letter and not of a SKEP.
    // Index 0 and 4 leave the captions as they are.
    if (kind == 2) {
        skepDari_->setText(QStringLiteral("Srt Wafat Dari"));
        nomorSkep_->setText(QStringLiteral("Nomor Surat"));
    } else if (kind == 1 || kind == 3) {
        skepDari_->setText(QStringLiteral("SKEP Dari"));
        nomorSkep_->setText(QStringLiteral("Nomor SKEP"));
    }
    for (const QString& name : editableOf(kind)) boxes_[name]->setReadOnly(false);
}

// Reads the boxes without judging them. simpan has to check dates and amounts first, because the
// ok flag is not looked at here.
OlderSkpp formskpp::form() const {
    OlderSkpp s;
    s.nip = nip_->text().trimmed();
    s.kind = jenis_->currentIndex();
    s.penerbit = box("penerbit")->text();
    s.nomorSk = box("nomorsk")->text();
    s.tanggalSk = parseDate(box("tanggalsk")->text());
    s.tglWafat = parseDate(box("tglwafat")->text());
    s.tmtPensiun = parseDate(box("tmtpensiun")->text());
    s.tglGaji = parseDate(box("tglgaji")->text());
    // The last salary month is kept as its first day, whatever day was typed: 17-03-2024 becomes
    // 01-03-2024.
    if (s.tglGaji.isValid()) s.tglGaji = QDate(s.tglGaji.year(), s.tglGaji.month(), 1);
    bool ok = true;
    s.penpok = parseAmount(box("penpok")->text(), &ok);
    s.hutang = parseAmount(box("hutang")->text(), &ok);
    s.ketHutang = box("kethutang")->text();
    s.pindahKe = box("pindahke")->text();
    s.nomorSkpp = box("nomorskpp")->text();
    s.tglSkpp = parseDate(box("tglskpp")->text());
    return s;
}

// The reverse of form(), except for NIP and kind, which browse sets itself before calling this.
void formskpp::setForm(const OlderSkpp& s) {
    box("penerbit")->setText(s.penerbit);
    box("nomorsk")->setText(s.nomorSk);
    box("tanggalsk")->setText(dateText(s.tanggalSk));
    box("tglwafat")->setText(dateText(s.tglWafat));
    box("tmtpensiun")->setText(dateText(s.tmtPensiun));
    box("tglgaji")->setText(dateText(s.tglGaji));
    // Passed as bare digits, 1500000 and not 1.500.000; parseAmount reads either form back.
    box("penpok")->setText(QString::number(s.penpok));
    box("hutang")->setText(QString::number(s.hutang));
    box("kethutang")->setText(s.ketHutang);
    box("pindahke")->setText(s.pindahKe);
    box("nomorskpp")->setText(s.nomorSkpp);
    box("tglskpp")->setText(dateText(s.tglSkpp));
}

// Checks every date and amount, then saves. The first bad box stops the save with a message, so
// nothing is stored in part. An empty amount passes as 0.
bool formskpp::simpan() {
    if (!state_.connected() || nip_->text().trimmed().isEmpty()) return false;
    // A typed date that does not exist is named, never stored as no date.
    for (const auto& [name, label] : {std::pair{"tanggalsk", "Tanggal SKEP"}, std::pair{"tmtpensiun", "TMT Pensiun"},
                                      std::pair{"tglwafat", "Tanggal Wafat"}, std::pair{"tglgaji", "Gaji s/d Bulan"},
                                      std::pair{"tglskpp", "Tanggal SKPP"}})
        if (!checkDateBox(*state_.dialogs, this, box(name), QLatin1String(label))) return false;
    for (const auto& [name, field] : {std::pair{"penpok", "Pokok Pensiun"}, std::pair{"hutang", "Jumlah Hutang"}}) {
        bool ok = true;
        parseAmount(box(name)->text(), &ok);
        if (!ok) {
            state_.dialogs->message(this, amountRefusal(QLatin1String(field), box(name)->text()), QStringLiteral("INFO"), ui::Icon::Warning);
            return false;
        }
    }
    // Not const: the save may fill in number and date, which are copied from s back to the locked
    // boxes below.
    OlderSkpp s = form();
    const OlderSaveResult r = saveOlderSkpp(state_.conn(), s, today_);
    if (r.ok) {
        // Remembered only after a successful save, so issuers from refused entries are not offered
        // later.
        if (entries_) entries_->remember(QStringLiteral("skepdari"), s.penerbit);
        box("nomorskpp")->setText(s.nomorSkpp);
        box("tglskpp")->setText(dateText(s.tglSkpp));
    }
    state_.dialogs->message(this, r.message, QStringLiteral("INFO"), r.ok ? ui::Icon::Information : ui::Icon::Warning);
    return r.ok;
}

// Clears the screen only when the delete succeeded; after a failure the entries stay for another
// try.
void formskpp::hapus() {
    if (!state_.connected() || nip_->text().trimmed().isEmpty()) return;
    const db::ExecResult r = deleteOlderSkpp(state_.conn(), nip_->text());
    if (!r.ok) {
        state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIHAPUS"), QStringLiteral("INFO"), ui::Icon::Warning);
        return;
    }
    state_.dialogs->message(this, kDataTelahDihapus, QStringLiteral("INFO"), ui::Icon::Information);
    baru();
}

// Opens the list of stored SKPPs and loads the one chosen. An MNIP that is empty afterwards ends
// it without touching the form.
void formskpp::browse() {
    state_.MNIP = nip_->text().trimmed();
    openPicker(state_, QStringLiteral("vwskpp"), this);
    if (state_.MNIP.trimmed().isEmpty() || !state_.connected()) return;
    nip_->setText(state_.MNIP);
    // Must run before the rest: it enables the list of kinds, and after a refusal there is no
    // employee to attach the data to.
    if (!lookup()) return;
    const OlderSkpp s = loadOlderSkpp(state_.conn(), state_.MNIP);
    // A stored kind outside 0 to 4, such as 7, falls back to 0. Moving the list runs chooseKind,
    // so captions and open boxes suit the kind before setForm fills them.
    jenis_->setCurrentIndex(s.kind >= 0 && s.kind <= 4 ? s.kind : 0);
    setForm(s);
}

// Prints what is stored for the NIP, not what is typed, so changes must be saved first.
bool formskpp::cetak() {
    if (!state_.connected()) return false;
    const QString nip = nip_->text().trimmed();
    OlderPrint p = olderSkppPrint(state_.conn(), nip);
    if (!p.error.isEmpty()) {  // a failed read is not "no data"
        state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIBACA: %1").arg(p.error), QStringLiteral("INFO"), ui::Icon::Warning);
        return false;
    }
    // Published before the test for rows, so these cursors hold this employee's result even when
    // it is empty.
    state_.cursors[QStringLiteral("skpp")] = p.skpp;
    state_.cursors[QStringLiteral("klg")] = p.klg;
    state_.cursors[QStringLiteral("PEMDA")] = p.pemda;
    state_.globals[gv::MLOGO] = p.variables[QStringLiteral("mlogo")].str;
    if (p.skpp.isEmpty()) {
        // Tells two empty cases apart: without a stored SKPP number there is no SKPP at all; with
        // one, it is the payroll data of the month that is lacking.
        state_.dialogs->message(this, loadOlderSkpp(state_.conn(), nip).nomorSkpp.isEmpty() ? kDataTidakAda : kDataGajiBulanTidakAda,
                                QStringLiteral("INFO"));
        return false;
    }
    // The kind comes from the stored row, as the list on screen may have been moved since. An
    // empty layout name means this kind has no printout, which gets its own message.
    const int kind = static_cast<int>(p.skpp.integer(0, QStringLiteral("JNSSKPP")));
    const QString layout = olderSkppLayout(kind);
    if (layout.isEmpty()) {
        state_.dialogs->message(this, kSkppBerhentiTanpaCetakan, QStringLiteral("INFO"));
        return false;
    }
    return printLayout(state_, layout, p.skpp, p.variables, plan_, QStringLiteral("MENCETAK"), this).ok;
}

}  // namespace vendaro::history
