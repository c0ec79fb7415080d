/*
 * Builds the personal tab, copies its boxes to and from the employee record, and holds the lookups
 * that decide which employee the form works on. The searches by old number and by name only put a
 * number into the NIP box and then go through findNip, so there is one path for opening an
 * employee. findNip either loads an existing row or, after asking, prepares the form for a new
 * one, and in both cases moves the debt tab to the same number. showPersonal and personalInto are
 * opposites and must agree on every code they translate.
 */
#include "employees/older/formpemeliharaandata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/browser.h"
#include "employees/familystore.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "platform/ui/typedentries.h"
#include "reference/pickers/pickinto.h"

// Page 1, "Pribadi": the personal data of the master row.

namespace vendaro::employees {

using reference::pickers::pickInto;

namespace {
// The position is the stored code minus 1, so the order must not change: "HINDU" at index 3 is
// code 4. A new entry also needs the upper limit of 6 in showPersonal raised.
const QStringList kAgama = {"ISLAM", "KRISTEN", "KATHOLIK", "HINDU", "BUDHA", "KHONG FUCU"};
}  // namespace

// Creates the boxes, arranges them and connects the buttons. Without a connection the education
// list starts empty, and showPersonal adds a missing value when a record needs it.
void Formpemeliharaandata::buildPersonalPage() {
    auto* p1 = new QWidget(this);
    nip_ = box("nip", 18);
    niplama_ = mbox("niplama");
    nama_ = mbox("nama", true);
    glrdepan_ = mbox("glrdepan", true);
    glrbelakang_ = mbox("glrbelakang", true);
    tempatlhr_ = mbox("tempatlhr", true);
    notelp_ = mbox("notelp", true);
    npwp_ = mbox("npwp", true);
    laki_ = new QRadioButton(QStringLiteral("Laki-Laki"), this);
    laki_->setObjectName(QStringLiteral("laki"));
    perempuan_ = new QRadioButton(QStringLiteral("Perempuan"), this);
    perempuan_->setObjectName(QStringLiteral("perempuan"));
    tgllhr_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("tgllhr"), this);
    tgllhr_->setReadOnlyText(true);
    agama_ = listBox(QStringLiteral("agama"), kAgama, this);
    pendidikan_ = listBox(QStringLiteral("pendidikan"), {}, this);
    if (state_.connected()) {
        const db::ResultSet rs =
            state_.conn().query(QStringLiteral("SELECT PENDIDIKAN FROM PENDIDIKAN_TBL WHERE JNSDIDIK = 1 ORDER BY KDDIDIK"));
        for (int i = 0; i < rs.rowCount(); ++i) pendidikan_->addItem(rs.text(i, QStringLiteral("PENDIDIKAN")).trimmed());
    }
    alamat_ = new QPlainTextEdit(this);
    alamat_->setObjectName(QStringLiteral("alamat"));
    // Stays locked until findNip has settled on an employee and calls setEditable.
    alamat_->setReadOnly(true);
    for (int i = 0; i < 4; ++i) {
        kddati_[i] = textBox(QStringLiteral("kddati%1").arg(i + 1), i == 3 ? 3 : 2, this, true);
        nmdati_[i] = textBox(QStringLiteral("nmdati%1").arg(i + 1), 0, this, true);
    }
    auto* nipBtn = btn("Nip", "carinip");
    auto* lamaBtn = btn("Nip Lama", "carinip_lama");
    auto* namaBtn = btn("Nama Penuh", "carinama");
    auto* lokasiBtn = btn("Cari Tabel Lokasi", "carilokasi");
    auto* fotoBtn = btn("Foto", "foto");
    foto_ = new QLabel(this);
    foto_->setObjectName(QStringLiteral("gambar"));
    foto_->setFixedSize(120, 150);
    // The picture is stretched to the fixed 120 by 150 size, whatever its own proportions.
    foto_->setScaledContents(true);
    {
        auto* v = new QVBoxLayout(p1);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Pribadi Pegawai"), p1));
        CaptionGrid r(p1);
        r.line("", {nipBtn, nip_});
        r.line("", {lamaBtn, niplama_});
        r.line("", {namaBtn, nama_});
        r.line("Gelar Depan", {glrdepan_});
        r.line("Gelar Belakang", {glrbelakang_});
        r.line("Jenis Kelamin", {laki_, perempuan_});
        r.line("Tgl Lahir", {tgllhr_});
        r.line("Tempat Lahir", {tempatlhr_});
        r.line("Agama", {agama_});
        r.line("Pendidikan", {pendidikan_});
        r.line("Alamat", {alamat_});
        const char* const levels[] = {"Propinsi", "Kabupaten", "Kecamatan", "Desa/Kel"};
        for (int i = 0; i < 4; ++i) r.line(levels[i], {kddati_[i], nmdati_[i]});
        r.line("", {lokasiBtn});
        r.line("No.Telp.", {notelp_});
        r.line("N P W P", {npwp_});
        r.line("", {fotoBtn, foto_});
        v->addLayout(r.layout());
        v->addStretch(1);
    }
    // Titles and birthplace complete from earlier entries, as on the bio-data screen.
    if (!state_.folders.workstation.isEmpty()) {
        // Kept in a member so that the completion lives on after this method returns. It needs a
        // workstation folder, and when the file does not open the three boxes simply work without
        // suggestions.
        typed_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        if (typed_->isOpen()) {
            typed_->attach(glrdepan_, QStringLiteral("GLRDEPAN"));
            typed_->attach(glrbelakang_, QStringLiteral("GLRBELAKANG"));
            typed_->attach(tempatlhr_, QStringLiteral("TEMPATLHR"));
        }
    }
    pages_->addTab(p1, QStringLiteral("Pribadi"));

    // Enter in the NIP box does the same as the button beside it.
    connect(nip_, &QLineEdit::returnPressed, this, &Formpemeliharaandata::findNip);
    connect(nipBtn, &QPushButton::clicked, this, &Formpemeliharaandata::findNip);
    connect(lamaBtn, &QPushButton::clicked, this, &Formpemeliharaandata::findNipLama);
    connect(namaBtn, &QPushButton::clicked, this, &Formpemeliharaandata::searchName);
    connect(lokasiBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickLocation);
    connect(fotoBtn, &QPushButton::clicked, this, &Formpemeliharaandata::chooseFoto);
}

// Switches the free-text boxes and the address together. The NIP and old NIP are left out, as they
// serve as search keys.
void Formpemeliharaandata::setEditable(bool on) {
    for (QLineEdit* e : {nama_, glrdepan_, glrbelakang_, tempatlhr_, notelp_, npwp_}) e->setReadOnly(!on);
    alamat_->setReadOnly(!on);
}

// Writes the page into the given record and leaves its other fields as they are, so the caller can
// have other data in the same record. Only the two numbers are trimmed; names, titles and address
// go over exactly as typed.
void Formpemeliharaandata::personalInto(AllInOne& r) const {
    r.nip = nip_->text().trimmed();
    r.niplama = niplama_->text().trimmed();
    r.nama = nama_->text();
    r.glrdepan = glrdepan_->text();
    r.glrbelakang = glrbelakang_->text();
    r.tempatlhr = tempatlhr_->text();
    // Education is carried as its text, not as an index, which is why showPersonal has to find or
    // add that text in the list.
    r.pendidikan = pendidikan_->currentText();
    r.alamat = alamat_->toPlainText();
    r.kddati1 = kddati_[0]->text();
    r.kddati2 = kddati_[1]->text();
    r.kddati3 = kddati_[2]->text();
    r.kddati4 = kddati_[3]->text();
    r.notelp = notelp_->text();
    r.npwp = npwp_->text();
    // 0 stands for no choice, and showPersonal shows it again as two unchecked buttons.
    r.kdjenkel = laki_->isChecked() ? 1 : perempuan_->isChecked() ? 2 : 0;
    // No selection (-1) becomes 0, which showPersonal turns back into no selection.
    r.agama = agama_->currentIndex() + 1;
    r.tgllhr = tgllhr_->date();
}

// Fills the page from a record, the reverse of personalInto. Region names are not taken from the
// record but looked up from its four codes.
void Formpemeliharaandata::showPersonal(const AllInOne& r) {
    nip_->setText(r.nip);
    niplama_->setText(r.niplama);
    nama_->setText(r.nama);
    glrdepan_->setText(r.glrdepan);
    glrbelakang_->setText(r.glrbelakang);
    tempatlhr_->setText(r.tempatlhr);
    // The list items were trimmed when they were read, so the stored text is trimmed too, or
    // trailing blanks would prevent a match.
    pendidikan_->setCurrentIndex(pendidikan_->findText(r.pendidikan.trimmed()));
    // A stored education that the list does not offer is added and selected. Otherwise the box
    // would be empty and personalInto would replace the employee's value with an empty text.
    if (pendidikan_->currentIndex() < 0 && !r.pendidikan.trimmed().isEmpty()) {
        pendidikan_->addItem(r.pendidikan.trimmed());
        pendidikan_->setCurrentIndex(pendidikan_->count() - 1);
    }
    alamat_->setPlainText(r.alamat);
    const QString codes[] = {r.kddati1, r.kddati2, r.kddati3, r.kddati4};
    for (int i = 0; i < 4; ++i) kddati_[i]->setText(codes[i]);
    notelp_->setText(r.notelp);
    npwp_->setText(r.npwp);
    // Qt refuses to uncheck the checked button of an exclusive group. With the rule switched off
    // for a moment both can be cleared; otherwise a record with code 0 would keep showing the sex
    // of the employee before.
    laki_->setAutoExclusive(false);
    perempuan_->setAutoExclusive(false);
    laki_->setChecked(r.kdjenkel == 1);
    perempuan_->setChecked(r.kdjenkel == 2);
    laki_->setAutoExclusive(true);
    perempuan_->setAutoExclusive(true);
    // Code 3 selects index 2, "KATHOLIK"; anything outside 1 to 6 selects nothing.
    agama_->setCurrentIndex(r.agama >= 1 && r.agama <= 6 ? r.agama - 1 : -1);
    tgllhr_->setDate(r.tgllhr);
    const QStringList regions = state_.connected()
                                    ? regionNames(state_.conn(), r.kddati1, r.kddati2, r.kddati3, r.kddati4)
                                    : QStringList{QString(), QString(), QString(), QString()};
    // value() returns an empty text for a missing index, so a list shorter than four leaves the
    // remaining names blank.
    for (int i = 0; i < 4; ++i) nmdati_[i]->setText(regions.value(i));
}

// Opens the employee whose number is in the NIP box. A known number is loaded; an unknown one can
// start a new entry if the user agrees and it has 18 or 9 characters. With an empty box or no
// connection nothing happens, not even on the debt tab.
void Formpemeliharaandata::findNip() {
    const QString key = nip_->text().trimmed();
    if (key.isEmpty() || !state_.connected()) return;
    if (employeeExists(state_.conn(), key)) {
        setEditable(true);
        loadEmployee(key);
    } else {
        state_.dialogs->message(this, QStringLiteral("NIP TIDAK ADA DALAM DATABASE"), QStringLiteral("INFO"));
        // The question comes before the length test, so it appears for a number of any length;
        // with another length a yes has no further effect here.
        if (state_.dialogs->question(this, QStringLiteral("APAKAH AKAN MENGISI DATA BARU ?"), QStringLiteral("INFO")) &&
            (key.size() == 18 || key.size() == 9)) {
            // A new 18-digit number is decoded only once it passes the number checks.
            const QString refusal = key.size() == 18 ? nipLookupRefusal(key, QDate::currentDate()) : QString();
            if (!refusal.isEmpty()) {
                state_.dialogs->message(this, refusal, QStringLiteral("INFO"));
            } else {
                setEditable(true);
                // Forgets the row loaded earlier, since the number now in the box has none in the
                // database.
                loaded_.reset();
                const NipParts parts = decodeNip(key);
                // Birth date, start dates and sex are filled in only from an 18-character number
                // that could be decoded. A 9-character number opens the boxes but sets none of
                // these.
                if (key.size() == 18 && parts.decoded) {
                    tgllhr_->setDate(parts.birth);
                    tmtcapeg_->setDate(parts.tmtCapeg);
                    // Both dates start out from the same decoded value.
                    tmtskmt_->setDate(parts.tmtCapeg);
                    laki_->setChecked(parts.sex == 1);
                    perempuan_->setChecked(parts.sex == 2);
                }
            }
        }
    }
    // Reached for known, new and refused numbers alike, so the debt tab always follows the number
    // just looked up and does not keep the debts of another employee.
    debtNip_->setText(key);
    debtList();
}

// Translates an old number into the current NIP and continues with findNip. If no row has that old
// number, it ends without a message and the page stays as it is.
void Formpemeliharaandata::findNipLama() {
    const QString lama = niplama_->text().trimmed();
    if (lama.isEmpty() || !state_.connected()) return;
    const QString nip = state_.conn()
                            .scalar(QStringLiteral("SELECT NIP FROM MSTPEGAWAI WHERE NIPLAMA = ?l LIMIT 1"), {{"l", lama}})
                            .toString()
                            .trimmed();
    if (nip.isEmpty()) return;
    nip_->setText(nip);
    findNip();
}

void Formpemeliharaandata::searchName() {
    pickInto(state_, QStringLiteral("formsearchnama"), {{gv::MNIP, nip_}}, this);
    // Reads the NIP box again, so the picker must have put its choice there by the time pickInto
    // returns.
    findNip();
}

void Formpemeliharaandata::chooseFoto() {
    // Shown on the page only, never stored.
    QString path = state_.dialogs->openFileName(this, QStringLiteral("Ambil Foto"), state_.folders.images(),
                                                QStringLiteral("Gambar (*.gif *.GIF)"));
    // A cancelled dialog gives an empty path, and the standard picture from the images folder is
    // shown in its place.
    if (path.isEmpty()) path = state_.folders.images() + QStringLiteral("/perseon.jpeg");
    foto_->setPixmap(QPixmap(path));
}

void Formpemeliharaandata::pickLocation() {
    // The full qualification is needed: inside this method the plain name would find the member
    // itself and not the picker. All four code boxes and their name boxes are handed over
    // together.
    reference::pickers::pickLocation(state_, kddati_, nmdati_, this);
}

}  // namespace vendaro::employees
