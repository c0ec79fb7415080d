/*
 * Edits the family members of one employee, whose NIP is taken from the shared state when the
 * dialog is built. refreshList() fills the list, a double click sends a row through loadRow() into
 * the boxes, and simpan() turns the boxes back into a record and hands it to the store.
 * loadedCode_ links these steps: it holds the relation code under which the shown member was
 * loaded or last saved, so that a changed code can be recognised as a move. The two search buttons
 * exchange their values with other screens through the shared state and may fill the personal
 * boxes from an employee's own data.
 */
#include "employees/records/datakeluarga.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/records/formkit.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::employees {

// nip_ is a copy on purpose: the shared MNIP is overwritten while cariNip() runs, and the list,
// the saves and the deletes must stay with the employee the dialog was opened for.
Datakeluarga::Datakeluarga(AppState& state, QWidget* parent) : QDialog(parent), state_(state), nip_(state.MNIP) {
    setObjectName(QStringLiteral("datakeluarga"));
    makeFullScreen(this);
    nipBox_ = textBox(QStringLiteral("nip"), 18, this, true);
    list_ = new QTableWidget(0, 4, this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setHorizontalHeaderLabels({"Kode", "Nama", "Tgl.Lahir", "Hubungan"});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    kdhubkel_ = textBox(QStringLiteral("kdhubkel"), 2, this);
    nmhubkel_ = textBox(QStringLiteral("nmhubkel"), 40, this);
    auto* hubBtn = makeButton(QStringLiteral("HUB KELUARGA"), QStringLiteral("hubkeluarga"), this);
    nama_ = textBox(QStringLiteral("nama"), 50, this);
    glrdepan_ = textBox(QStringLiteral("glrdepan"), 30, this);
    glrbelakang_ = textBox(QStringLiteral("glrbelakang"), 30, this);
    lahir_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tgllhr"), this);
    jenkel_ = new QComboBox(this);
    jenkel_->setObjectName(QStringLiteral("jenkel"));
    jenkel_->addItems({"Laki-laki", "Perempuan"});
    nikah_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglnikah"), this);
    wafat_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglwafat"), this);
    cerai_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglcerai"), this);
    sks_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglsks"), this);
    tatsks_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tatsks"), this);
    nosks_ = textBox(QStringLiteral("nosks"), 50, this);
    nipsi_ = textBox(QStringLiteral("nipsuamiistri"), 18, this);
    auto* cariNipBtn = makeButton(QStringLiteral("Cari Nip"), QStringLiteral("carinip"), this);
    tidak_ = new QRadioButton(QStringLiteral("Tidak Tertunjang"), this);
    tertunjang_ = new QRadioButton(QStringLiteral("Tertunjang"), this);
    tercatat_ = new QRadioButton(QStringLiteral("Tercatat"), this);
    tidak_->setObjectName(QStringLiteral("status1"));
    tertunjang_->setObjectName(QStringLiteral("status2"));
    tercatat_->setObjectName(QStringLiteral("status3"));
    // The same default as in dataBaru(), so a fresh dialog and a cleared one start alike.
    tertunjang_->setChecked(true);
    auto* baru = makeButton(QStringLiteral("DATA BARU"), QStringLiteral("DataBaru"), this);
    simpan_ = makeButton(QStringLiteral("SIMPAN DATA"), QStringLiteral("SimpanData"), this);
    hapus_ = makeButton(QStringLiteral("HAPUS DATA"), QStringLiteral("HapusData"), this);

    auto* form = new QFormLayout;
    auto* hub = new QHBoxLayout;
    hub->addWidget(hubBtn);
    hub->addWidget(kdhubkel_);
    hub->addWidget(nmhubkel_, 1);
    form->addRow(hub);
    form->addRow(QStringLiteral("N a m a"), nama_);
    form->addRow(QStringLiteral("GELAR DEPAN"), glrdepan_);
    form->addRow(QStringLiteral("GELAR BELAKANG"), glrbelakang_);
    form->addRow(QStringLiteral("Tanggal Lahir"), lahir_);
    form->addRow(QStringLiteral("Jenis Kelamin"), jenkel_);
    form->addRow(QStringLiteral("Tanggal Nikah"), nikah_);
    form->addRow(QStringLiteral("Tanggal Wafat"), wafat_);
    form->addRow(QStringLiteral("Tanggal Cerai"), cerai_);
    form->addRow(QStringLiteral("Tanggal Awal SKS"), sks_);
    form->addRow(QStringLiteral("Tgl Akhir SKS"), tatsks_);
    form->addRow(QStringLiteral("Nomor SKS"), nosks_);
    auto* si = new QHBoxLayout;
    si->addWidget(nipsi_);
    si->addWidget(cariNipBtn);
    si->addWidget(new QLabel(QStringLiteral(" *)  Jika Suami/Istri  adalah PNS"), this));
    form->addRow(QStringLiteral("Nip Isrtri/Suami"), si);
    auto* st = new QHBoxLayout;
    st->addWidget(tidak_);
    st->addWidget(tertunjang_);
    st->addWidget(tercatat_);
    form->addRow(QStringLiteral("STATUS"), st);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(baru);
    buttons->addWidget(simpan_);
    buttons->addWidget(hapus_);
    buttons->addWidget(makeBackLink(this));
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(nipBox_);
    left->addWidget(list_, 1);
    body->addLayout(left, 1);
    body->addLayout(form, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Keluarga"), this));
    l->addLayout(body, 1);
    l->addLayout(buttons);

    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { loadRow(r); });
    connect(hubBtn, &QPushButton::clicked, this, &Datakeluarga::hubKeluarga);
    connect(cariNipBtn, &QPushButton::clicked, this, &Datakeluarga::cariNip);
    connect(baru, &QPushButton::clicked, this, &Datakeluarga::dataBaru);
    connect(simpan_, &QPushButton::clicked, this, &Datakeluarga::simpan);
    connect(hapus_, &QPushButton::clicked, this, &Datakeluarga::hapus);
    refreshList();
}

// Rebuilds rows_ and the table together. Table row r must stay rows_[r], because loadRow() uses
// the clicked row as an index into rows_; sorting the table alone would load the wrong member.
void Datakeluarga::refreshList() {
    nipBox_->setText(nip_);
    // Without a connection the list is simply empty, and the save and delete buttons are switched
    // off below.
    rows_ = state_.connected() ? listFamily(state_.conn(), nip_) : std::vector<FamilyListRow>{};
    list_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const QString cells[] = {rows_[r].kdhubkel, rows_[r].nmkel, dateText(rows_[r].tgllhr), rows_[r].nmhubkel};
        for (int c = 0; c < 4; ++c) list_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    const bool edit = state_.connected() && mayEdit(state_);
    simpan_->setEnabled(edit);
    hapus_->setEnabled(edit);
}

// Sets just the boxes that a stored member and an employee taken as a member have in common: name,
// titles, sex and birth date. The relation code, the other dates, the certificate number and the
// status stay as they are, which hubKeluarga() and cariNip() rely on.
void Datakeluarga::fill(const FamilyRecord& m) {
    nama_->setText(m.nmkel);
    glrdepan_->setText(m.glrdepan);
    glrbelakang_->setText(m.glrbelakang);
    // Code 1 becomes index 0 and code 2 index 1; another code leaves the list without a choice
    // (-1). record() reverses this by adding 1.
    jenkel_->setCurrentIndex(m.kdjenkel == 1 || m.kdjenkel == 2 ? m.kdjenkel - 1 : -1);
    lahir_->setDate(m.tgllhr);
}

// The list holds four columns, so the full record is read again by NIP and relation code. If it is
// no longer found, the boxes and loadedCode_ keep their earlier contents.
void Datakeluarga::loadRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || !state_.connected()) return;
    const auto m = loadMember(state_.conn(), nip_, rows_[row].kdhubkel);
    if (!m) return;
    // Remembered apart from the box, since the user may change the box before saving; simpan()
    // compares the two.
    loadedCode_ = m->kdhubkel;
    kdhubkel_->setText(m->kdhubkel);
    nmhubkel_->setText(rows_[row].nmhubkel);
    fill(*m);
    // An empty value is shown as one space; record() trims it, so it is saved as empty again. The
    // same holds for nosks below.
    nipsi_->setText(m->nipsuamiistri.isEmpty() ? QStringLiteral(" ") : m->nipsuamiistri);
    nikah_->setDate(m->tglnikah);
    wafat_->setDate(m->tglwafat);
    cerai_->setDate(m->tglcerai);
    sks_->setDate(m->tglsks);
    tatsks_->setDate(m->tatsks);
    nosks_->setText(m->nosks.isEmpty() ? QStringLiteral(" ") : m->nosks);
    (m->kdtunjang == 1 ? tidak_ : m->kdtunjang == 3 ? tercatat_ : tertunjang_)->setChecked(true);
}

// Prepares the boxes for a new member and writes nothing to the database. With loadedCode_ empty,
// the next save cannot be taken for a move of the member shown before.
void Datakeluarga::dataBaru() {
    loadedCode_.clear();
    for (QLineEdit* e : {kdhubkel_, nmhubkel_, nama_, glrdepan_, glrbelakang_, nipsi_, nosks_}) e->clear();
    for (DateBox* b : {lahir_, nikah_, wafat_, cerai_, sks_, tatsks_}) b->setDate({});
    jenkel_->setCurrentIndex(0);
    tertunjang_->setChecked(true);
}

// The picker writes the code and its name into the boxes, then the code decides what else can be
// filled in. Code 00 stands for the employee himself and brings his own data; a spouse code sets
// the opposite sex; other codes change nothing more.
void Datakeluarga::hubKeluarga() {
    reference::pickers::pickInto(state_, QStringLiteral("tvw_hubkel"),
                                 {{gv::MKDHUBKEL, kdhubkel_}, {gv::MNMHUBKEL, nmhubkel_}}, this);
    const QString code = kdhubkel_->text().trimmed();
    if (!state_.connected()) return;
    if (code == QLatin1String("00")) {
        if (const auto self = employeeAsMember(state_.conn(), nip_)) fill(*self);
    } else if (memberClassIsSpouse(code)) {
        // The sex code counts from 1 and the list from 0, so code 2 selects index 1, Perempuan.
        jenkel_->setCurrentIndex(oppositeSex(state_.conn(), nip_) - 1);
    }
}

// Looks up the NIP of a husband or wife who is an employee too. MNIP carries the value both ways:
// it is loaded from the box, the search screen runs on it, and its content afterwards goes back
// into the box.
void Datakeluarga::cariNip() {
    const QString own = nip_;
    state_.MNIP = nipsi_->text();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    nipsi_->setText(state_.MNIP);
    const QString code = kdhubkel_->text().trimmed();
    const QString chosen = state_.MNIP.trimmed();
    // Personal data is copied just for a spouse code other than 60. With 60 or a code outside the
    // spouse class, the NIP box is filled and the name, sex and birth date stay as typed.
    if (!chosen.isEmpty() && memberClassIsSpouse(code) && code != QLatin1String("60") && state_.connected())
        if (const auto other = employeeAsMember(state_.conn(), chosen)) fill(*other);
    // Puts the dialog's employee back, or the screens opened later would work on the spouse's NIP.
    state_.MNIP = own;
}

// Reads the dates first, so that a refused one ends the call before a half-filled record can leave
// it.
std::optional<FamilyRecord> Datakeluarga::record() const {
    FamilyRecord m;
    // Every date through the date reader: a date that does not exist is refused, never stored as none.
    if (!datesRead({{lahir_, "Tanggal Lahir", &m.tgllhr}, {nikah_, "Tanggal Nikah", &m.tglnikah},
                    {wafat_, "Tanggal Wafat", &m.tglwafat}, {cerai_, "Tanggal Cerai", &m.tglcerai},
                    {sks_, "Tanggal Awal SKS", &m.tglsks}, {tatsks_, "Tgl Akhir SKS", &m.tatsks}}))
        return std::nullopt;
    m.nip = nip_;
    m.kdhubkel = kdhubkel_->text().trimmed();
    m.nmkel = nama_->text();
    m.glrdepan = glrdepan_->text();
    m.glrbelakang = glrbelakang_->text();
    // Index 0 becomes code 1 and index 1 code 2; a list without a choice gives 0.
    m.kdjenkel = jenkel_->currentIndex() + 1;
    // Statuses are 1 Tidak Tertunjang, 2 Tertunjang and 3 Tercatat. loadRow() shows a code other
    // than 1 and 3 as Tertunjang, so it comes back from here as 2.
    m.kdtunjang = tidak_->isChecked() ? 1 : tercatat_->isChecked() ? 3 : 2;
    m.nosks = nosks_->text().trimmed();
    m.nipsuamiistri = nipsi_->text().trimmed();
    return m;
}

// Saves the boxes. A member loaded under one code and now carrying another is either moved or
// saved under the new code with no move, as the user answers.
void Datakeluarga::simpan() {
    const std::optional<FamilyRecord> typed = record();
    if (!typed) return;
    const FamilyRecord& m = *typed;
    QString movedFrom;
    // Loaded as 10 with 11 in the box asks the question; answering no leaves movedFrom empty and
    // the save still goes ahead. The typed code is compared in capitals, so a difference in case
    // alone is no move.
    if (!loadedCode_.isEmpty() && loadedCode_ != m.kdhubkel.toUpper() &&
        state_.dialogs->question(this, QStringLiteral("PINDAHKAN DATA KELUARGA KE HUBUNGAN KELUARGA YANG BARU ?"),
                                 QStringLiteral("INFO")))
        movedFrom = loadedCode_;
    const Outcome o = saveMember(state_, m, movedFrom, QDate::currentDate());
    showOutcome(state_, this, o);
    if (!o.ok()) return;
    // From here on the saved code counts as the loaded one, so a second save does not ask about
    // the same move again.
    loadedCode_ = m.kdhubkel.toUpper();
    state_.globals[gv::RUBAH] = 1;
    refreshList();
}

// Deletes by the code in the box, not by loadedCode_. The boxes keep their text afterwards, and
// with loadedCode_ empty a later save of them asks no move question.
void Datakeluarga::hapus() {
    if (!state_.dialogs->question(this, QStringLiteral("DATA KELUARGA INI AKAN DIHAPUS ?"), QStringLiteral("INFO"))) return;
    showOutcome(state_, this, deleteMember(state_, nip_, kdhubkel_->text()));
    loadedCode_.clear();
    refreshList();
}

}  // namespace vendaro::employees
