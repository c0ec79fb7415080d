/*
 * Edits the personal data of one employee, either as a new entry or for the number in MNIP. The
 * constructor builds the form and, for an edit, loads the employee; in a new entry, leaving the
 * number box runs lookupNip, which loads a known number or offers to prefill the form from an
 * unknown one. simpan checks the dates, gathers the boxes through identity() and stores them with
 * any photo picked earlier by getFoto. The result goes on to other screens through MNIP, MNAMA and
 * RUBAH in the shared state.
 */
#include "employees/records/peg.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::employees {

Peg::Peg(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("peg"));
    makeFullScreen(this);
    // Any value but 1, also one that is not a number, makes this a new entry.
    newEntry_ = state_.globals[gv::TAMBAH].toInt() != 1;

    nip_ = textBox(QStringLiteral("nip"), 18, this);
    niplama_ = masterBox(state_, "niplama", this);
    nama_ = masterBox(state_, "nama", this);
    glrdepan_ = masterBox(state_, "glrdepan", this);
    glrbelakang_ = masterBox(state_, "glrbelakang", this);
    pria_ = new QRadioButton(QStringLiteral("Laki-Laki"), this);
    pria_->setObjectName(QStringLiteral("pria"));
    wanita_ = new QRadioButton(QStringLiteral("Perempuan"), this);
    wanita_->setObjectName(QStringLiteral("wanita"));
    pria_->setChecked(true);
    tempat_ = masterBox(state_, "tempatlhr", this);
    lahir_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tgllhr"), this);
    agama_ = new QComboBox(this);
    agama_->setObjectName(QStringLiteral("agama"));
    pendidikan_ = masterBox(state_, "pendidikan", this);
    auto* didikBtn = makeButton(QStringLiteral("..."), QStringLiteral("caripendidikan"), this);
    capeg_ = new DateBox(state, CalendarKind::Month01, QStringLiteral("tmtcapeg"), this);
    skmt_ = new DateBox(state, CalendarKind::Month01, QStringLiteral("tmtskmt"), this);
    alamat_ = new QPlainTextEdit(this);
    alamat_->setObjectName(QStringLiteral("alamat"));
    d4_ = masterBox(state_, "kddati4", this);
    d3_ = masterBox(state_, "kddati3", this);
    d2_ = masterBox(state_, "kddati2", this);
    d1_ = masterBox(state_, "kddati1", this);
    for (QLineEdit* e : {pendidikan_, d4_, d3_, d2_, d1_}) e->setReadOnly(true);
    n4_ = textBox(QStringLiteral("nmdati4"), 0, this, true);
    n3_ = textBox(QStringLiteral("nmdati3"), 0, this, true);
    n2_ = textBox(QStringLiteral("nmdati2"), 0, this, true);
    n1_ = textBox(QStringLiteral("nmdati1"), 0, this, true);
    auto* lokasiBtn = makeButton(QStringLiteral("Cari Data Lokasi"), QStringLiteral("carilokasi"), this);
    telp_ = masterBox(state_, "notelp", this);
    npwp_ = masterBox(state_, "npwp", this);
    karpeg_ = masterBox(state_, "nokarpeg", this);
    dosir_ = masterBox(state_, "nodosir", this);
    foto_ = new QLabel(this);
    foto_->setObjectName(QStringLiteral("foto"));
    foto_->setFixedSize(150, 180);
    foto_->setFrameShape(QFrame::Box);
    getFoto_ = makeButton(QStringLiteral(" Get Foto"), QStringLiteral("getfoto"), this);
    simpan_ = makeButton(QStringLiteral("  Simpan"), QStringLiteral("simpan"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("N I P"), nip_);
    form->addRow(QStringLiteral("NIP Lama"), niplama_);
    form->addRow(QStringLiteral("Nama Pegawai"), nama_);
    auto* gelar = new QHBoxLayout;
    gelar->addWidget(glrdepan_);
    gelar->addWidget(glrbelakang_);
    form->addRow(QStringLiteral("Gelar Depan/Belakang"), gelar);
    auto* sex = new QHBoxLayout;
    sex->addWidget(pria_);
    sex->addWidget(wanita_);
    form->addRow(QStringLiteral("Jenis Kelamin"), sex);
    auto* birth = new QHBoxLayout;
    birth->addWidget(tempat_);
    birth->addWidget(lahir_);
    form->addRow(QStringLiteral("Tempat/Tgl Lahir"), birth);
    form->addRow(QStringLiteral("Agama"), agama_);
    auto* didik = new QHBoxLayout;
    didik->addWidget(pendidikan_);
    didik->addWidget(didikBtn);
    form->addRow(QStringLiteral("Pendidikan"), didik);
    form->addRow(QStringLiteral("Tmt CPNS"), capeg_);
    form->addRow(QStringLiteral("Tmt SPMT"), skmt_);
    form->addRow(QStringLiteral("Alamat"), alamat_);
    const std::pair<const char*, std::pair<QLineEdit*, QLineEdit*>> levels[] = {
        {"Desa/Kel.", {d4_, n4_}}, {"Kecamatan", {d3_, n3_}}, {"Kabupaten", {d2_, n2_}}, {"Propinsi", {d1_, n1_}}};
    for (const auto& [caption, boxes] : levels) {
        auto* row = new QHBoxLayout;
        row->addWidget(boxes.first);
        row->addWidget(boxes.second, 1);
        form->addRow(QString::fromLatin1(caption), row);
    }
    form->addRow(QString(), lokasiBtn);
    form->addRow(QStringLiteral("No.Telepon"), telp_);
    form->addRow(QStringLiteral("N P W P"), npwp_);
    form->addRow(QStringLiteral("Nomor Kartu Pegawai"), karpeg_);
    form->addRow(QStringLiteral("Nomor Dosir"), dosir_);
    auto* side = new QVBoxLayout;
    side->addWidget(foto_);
    side->addWidget(getFoto_);
    side->addStretch(1);
    side->addWidget(simpan_);
    side->addWidget(makeBackLink(this));
    auto* body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addLayout(side);
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Bio Data Pegawai"), this));
    l->addLayout(body);

    simpan_->setEnabled(false);
    getFoto_->setEnabled(false);
    if (state_.connected()) {
        const bool edit = mayEdit(state_);
        simpan_->setEnabled(edit);
        getFoto_->setEnabled(edit);
        // The order matters: showEmployee and identity() take the position in this list plus one
        // as the stored code, so code 3 is the item at index 2.
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT NMAGAMA FROM AGAMA_TBL ORDER BY KDAGAMA"));
        for (int r = 0; r < rs.rowCount(); ++r) agama_->addItem(rs.text(r, "NMAGAMA"));
    }
    // Adding the first item to an empty combo box selects it, so the choice is cleared afterwards.
    // Left untouched, it makes identity() return 0 for agama.
    agama_->setCurrentIndex(-1);
    if (!state_.folders.workstation.isEmpty()) {
        typed_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        if (typed_->isOpen()) {
            typed_->attach(glrdepan_, QStringLiteral("GLRDEPAN"));
            typed_->attach(glrbelakang_, QStringLiteral("GLRBELAKANG"));
            typed_->attach(tempat_, QStringLiteral("TEMPATLHR"));
        }
    }
    if (!newEntry_) {
        nip_->setReadOnly(true);  // the number changes only through the NIP change
        showEmployee(state_.MNIP);
    }

    connect(nip_, &QLineEdit::editingFinished, this, &Peg::lookupNip);
    connect(getFoto_, &QPushButton::clicked, this, &Peg::getFoto);
    connect(simpan_, &QPushButton::clicked, this, &Peg::simpan);
    connect(didikBtn, &QPushButton::clicked, this, [this] {
        // MJNSDIDIK is the answer flag: only a 1 after the picker lets the chosen name replace the
        // box. Without this reset, a 1 left from an earlier choice would count as an answer.
        state_.globals[gv::MJNSDIDIK] = 0;
        state_.globals[gv::MNMDIDIK] = pendidikan_->text();
        state_.screens->open(QStringLiteral("tvwpendidikan"), state_, this);
        if (state_.globals[gv::MJNSDIDIK].toInt() == 1) pendidikan_->setText(state_.globals[gv::MNMDIDIK].toString());
    });
    connect(lokasiBtn, &QPushButton::clicked, this, [this] {
        // The two arrays run in step from level 1, Propinsi, to level 4, Desa/Kel., the reverse of
        // the rows on the form.
        QLineEdit* const codes[] = {d1_, d2_, d3_, d4_};
        QLineEdit* const names[] = {n1_, n2_, n3_, n4_};
        reference::pickers::pickLocation(state_, codes, names, this);
    });
}

// Fills the form from the database. The picture and the pending photo are dropped first, so a file
// picked while another employee was shown cannot be saved with this one.
void Peg::showEmployee(const QString& nip) {
    foto_->clear();
    photo_.reset();
    if (!state_.connected()) return;
    const std::optional<Identity> id = loadIdentity(state_.conn(), nip);
    if (!id) return;
    nip_->setText(id->nip);
    niplama_->setText(id->niplama);
    nama_->setText(id->nama);
    glrdepan_->setText(id->glrdepan);
    glrbelakang_->setText(id->glrbelakang);
    (id->kdjenkel == 2 ? wanita_ : pria_)->setChecked(true);
    tempat_->setText(id->tempatlhr);
    lahir_->setDate(id->tgllhr);
    // A stored code outside the list shows no choice instead of a wrong item: with 6 items, code 6
    // gives index 5, while 0 and 7 give -1.
    agama_->setCurrentIndex(id->agama >= 1 && id->agama <= agama_->count() ? id->agama - 1 : -1);
    pendidikan_->setText(id->pendidikan);
    capeg_->setDate(id->tmtcapeg);
    skmt_->setDate(id->tmtskmt);
    alamat_->setPlainText(id->alamat);
    d4_->setText(id->kddati4);
    d3_->setText(id->kddati3);
    d2_->setText(id->kddati2);
    d1_->setText(id->kddati1);
    telp_->setText(id->notelp);
    npwp_->setText(id->npwp);
    karpeg_->setText(id->nokarpeg);
    dosir_->setText(id->nodosir);
    const db::ResultSet loc = state_.conn().query(
        QStringLiteral("SELECT NMDATI1, NMDATI2, NMDATI3, NMDATI4 FROM TBLOKASI WHERE KDDATI1 = ?a AND KDDATI2 = ?b "
                       "AND KDDATI3 = ?c AND KDDATI4 = ?d LIMIT 1"),
        {{"a", id->kddati1}, {"b", id->kddati2}, {"c", id->kddati3}, {"d", id->kddati4}});
    if (!loc.isEmpty()) {
        n1_->setText(loc.text(0, "NMDATI1"));
        n2_->setText(loc.text(0, "NMDATI2"));
        n3_->setText(loc.text(0, "NMDATI3"));
        n4_->setText(loc.text(0, "NMDATI4"));
    }
    QPixmap pix;
    // Bytes that are absent or no image make loadFromData return false, and the label stays
    // cleared. Scaling keeps the proportions inside the 150 x 180 label: a picture of 600 x 800
    // becomes 135 x 180.
    if (pix.loadFromData(loadPhoto(state_.conn(), id->nip))) foto_->setPixmap(pix.scaled(foto_->size(), Qt::KeepAspectRatio));
}

// Runs when the number box loses focus or Enter is pressed. It does nothing in an edit, or when
// the box is empty or still holds the number handled last.
void Peg::lookupNip() {
    if (!newEntry_) return;
    const QString nip = nip_->text().trimmed();
    if (nip.isEmpty() || nip == lookedUp_) return;
    // The number is remembered before the first message appears, because a message takes the focus
    // and can raise editingFinished again; the second call then returns at the test above.
    lookedUp_ = nip;
    state_.MNIP = nip;
    const QString refusal = nipLookupRefusal(nip, QDate::currentDate());
    if (!refusal.isEmpty()) {
        info(state_, this, refusal);
        // Forgetting the refused number lets the same digits be tested again when the user next
        // leaves the box.
        lookedUp_.clear();
        nip_->setFocus();
        return;
    }
    if (!state_.connected()) return;
    if (employeeExists(state_.conn(), nip)) {
        showEmployee(nip);
        return;
    }
    info(state_, this, QStringLiteral("NIP TIDAK ADA DALAM DATABASE"));
    if (!state_.dialogs->question(this, QStringLiteral("APAKAH AKAN MENGISI DATA BARU ?"), QStringLiteral("INFO"))) return;
    // The prefill is only a start: both tmt boxes receive the same date, and each can be changed
    // before saving. A number that cannot be decoded changes no box.
    const NipParts p = decodeNip(nip);
    if (!p.decoded) return;
    lahir_->setDate(p.birth);
    capeg_->setDate(p.tmtCapeg);
    skmt_->setDate(p.tmtCapeg);
    (p.sex == 2 ? wanita_ : pria_)->setChecked(true);
}

// Picks a picture and holds it in photo_; nothing is stored until simpan. A refused file leaves an
// earlier choice as it was.
void Peg::getFoto() {
    const QString file = state_.dialogs->openFileName(this, QStringLiteral("Ambil Foto"), QString(), QStringLiteral("*.*"));
    if (file.isEmpty()) return;  // a cancelled choice stores nothing
    QFile f(file);
    QByteArray bytes;
    // The size is tested before reading, so a huge file is not brought into memory; exactly
    // 4194304 bytes still pass. A file that is too large or cannot be opened leaves bytes empty,
    // and photoRefusal judges that empty array.
    if (f.size() <= 4 * 1024 * 1024 && f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    const QString refusal = photoRefusal(bytes);
    if (!refusal.isEmpty()) {
        info(state_, this, refusal);
        return;
    }
    photo_ = bytes;
    QPixmap pix;
    pix.loadFromData(bytes);
    foto_->setPixmap(pix.scaled(foto_->size(), Qt::KeepAspectRatio));
}

// Gathers the boxes as they stand, without checks, which is why simpan tests the dates first. The
// number, the name and both titles lose their outer spaces; the other texts are taken as typed.
Identity Peg::identity() const {
    Identity id;
    id.nip = nip_->text().trimmed();
    id.niplama = niplama_->text();
    id.nama = nama_->text().trimmed();
    id.glrdepan = glrdepan_->text().trimmed();
    id.glrbelakang = glrbelakang_->text().trimmed();
    id.kdjenkel = wanita_->isChecked() ? 2 : 1;
    id.tempatlhr = tempat_->text();
    id.tgllhr = lahir_->date();
    id.agama = agama_->currentIndex() + 1;
    id.pendidikan = pendidikan_->text();
    id.tmtcapeg = capeg_->date();
    id.tmtskmt = skmt_->date();
    id.alamat = alamat_->toPlainText();
    id.kddati4 = d4_->text();
    id.kddati3 = d3_->text();
    id.kddati2 = d2_->text();
    id.kddati1 = d1_->text();
    id.notelp = telp_->text();
    id.npwp = npwp_->text();
    id.nokarpeg = karpeg_->text();
    id.nodosir = dosir_->text();
    return id;
}

// Saves the form. Each early return leaves RUBAH at 0, and it becomes 1 only after the save has
// succeeded, so a value from an earlier save cannot pass for this one.
void Peg::simpan() {
    state_.globals[gv::RUBAH] = 0;
    if (!lahir_->checked(QStringLiteral("Tanggal Lahir")) || !capeg_->checked(QStringLiteral("TMT CPNS")) ||
        !skmt_->checked(QStringLiteral("Tanggal SPMT")))
        return;
    const Identity id = identity();
    const QString check = bioSaveRefusal({id.nip, id.nama, id.tgllhr, id.tmtcapeg, id.tmtskmt, id.agama});
    // The message text itself decides how it is shown, so the literal compared below must stay
    // identical to the one bioSaveRefusal returns; otherwise that message would go to pesangagal.
    if (!check.isEmpty()) {
        // The number and name checks are toasts; a zero number is a box.
        if (check == QLatin1String("PENULISAN NIP SALAH **")) info(state_, this, check);
        else state_.dialogs->pesangagal(this, check);
        return;
    }
    bool created = false;
    // photo_ holds a value only if getFoto accepted a file since the last load or save. It is
    // reset after success, so a second save does not pass the same picture again.
    const Outcome o = saveBioData(state_, id, photo_, QDate::currentDate(), &created);
    showOutcome(state_, this, o);
    if (!o.ok()) return;
    photo_.reset();
    // Entries are remembered only after a successful save, and under the names used in the
    // constructor, so refused ones do not turn up as suggestions.
    if (typed_ && typed_->isOpen()) {
        typed_->remember(QStringLiteral("GLRDEPAN"), id.glrdepan);
        typed_->remember(QStringLiteral("GLRBELAKANG"), id.glrbelakang);
        typed_->remember(QStringLiteral("TEMPATLHR"), id.tempatlhr);
    }
    // These are set before the pay editor opens, because its constructor copies MNIP and keeps it
    // as its employee.
    state_.MNIP = id.nip;
    state_.MNAMA = id.nama;
    state_.globals[gv::RUBAH] = 1;
    // The pay editor is modeless: it belongs to this screen's opener, so it stays when this one closes.
    if (newEntry_) state_.screens->open(QStringLiteral("pemeliharaangaji"), state_, parentWidget());
}

}  // namespace vendaro::employees
