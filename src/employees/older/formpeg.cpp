#include "employees/older/formpeg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"

namespace vendaro::employees {

namespace {
QString n(int64_t v) { return QString::number(v); }
int64_t num(const QLineEdit* e) { return leadingNumber(e->text().remove(QLatin1Char(',')).remove(QLatin1Char('.'))); }
}  // namespace

Formpeg::Formpeg(AppState& state, QWidget* parent) : QDialog(parent), state_(state), nip_(state.MNIP.trimmed()) {
    setObjectName(QStringLiteral("formpeg"));
    setModal(false);
    setWindowFlag(Qt::FramelessWindowHint);
    const auto ro = [this](const char* name) { return textBox(QString::fromLatin1(name), 0, this, true); };
    const auto btn = [this](const char* name) { return makeButton(QStringLiteral("..."), QString::fromLatin1(name), this); };
    const auto date = [&](const char* name) {
        auto* b = new DateBox(state, CalendarKind::Month02, QString::fromLatin1(name), this);
        b->setReadOnlyText(true);
        return b;
    };
    nipBox_ = ro("nip");
    nama_ = ro("nama");
    lahir_ = ro("tgllhr");
    capeg_ = date("tmtcapeg");
    skmt_ = date("tmtskmt");
    kdstapeg_ = ro("kdstapeg");
    nmstapeg_ = ro("nmstapeg");
    stop_ = date("tmtstop");
    stawin_ = new QComboBox(this);
    stawin_->setObjectName(QStringLiteral("stawin"));
    stawin_->addItems({"Tidak Kawin", "Kawin", "Janda/Duda"});
    jistri_ = new QComboBox(this);
    jistri_->setObjectName(QStringLiteral("jistri"));
    jistri_->addItems({"0", "1"});
    janak_ = new QComboBox(this);
    janak_->setObjectName(QStringLiteral("janak"));
    janak_->addItems({"0", "1", "2", "3"});
    pangkat_ = new QComboBox(this);
    pangkat_->setObjectName(QStringLiteral("kdpangkat"));
    pangkat_->setEditable(true);
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
        for (int i = 0; i < rs.rowCount(); ++i) pangkat_->addItem(rs.text(i, QStringLiteral("KDPANGKAT")).trimmed());
    }
    nmpangkat_ = ro("nmpangkat");
    gapok_ = amountBox(QStringLiteral("gapok"), 8, this);
    masker_ = countBox(QStringLiteral("masker"), 2, this);
    prsn_ = percentBox(QStringLiteral("prsngapok"), this);
    mkgolt_ = countBox(QStringLiteral("mkgolt"), 2, this);
    blgolt_ = countBox(QStringLiteral("blgolt"), 2, this);
    kgb_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgb"), this);
    kgbyad_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgbyad"), this);
    bup_ = countBox(QStringLiteral("bup"), 2, this);
    tabel_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmttabel"), this);
    kdfungsi_ = ro("kdfungsi");
    nmfungsi_ = ro("nmfungsi");
    tjfungsi_ = ro("tjfungsi");
    kdeselon_ = ro("kdeselon");
    nmeselon_ = ro("nmeselon");
    tjeselon_ = ro("tjeselon");
    kdkhusus_ = ro("kdtjkhusus");
    nmkhusus_ = ro("nmkhusus");
    tjkhusus_ = ro("tjkhusus");
    kdtkd_ = ro("kdtkd");
    nmtkd_ = ro("nmtkd");
    tjtkd_ = ro("tjtkd");
    kdterpencil_ = ro("kdterpencil");
    nmterpencil_ = ro("nmdaerah");
    tjterpencil_ = ro("tjterpencil");
    kdhitung_ = ro("kdhitung");
    nmhitung_ = ro("nmhitung");
    beras_ = new QRadioButton(QStringLiteral("Beras"), this);
    beras_->setObjectName(QStringLiteral("beras"));
    uang_ = new QRadioButton(QStringLiteral("Uang"), this);
    uang_->setObjectName(QStringLiteral("uang"));
    kdsatker_ = ro("kdsatker");
    nmskpd_ = ro("nmskpd");
    nmsatker_ = ro("nmsatker");
    norek_ = masterBox(state_, "norek", this);
    catatan_ = new QPlainTextEdit(this);
    catatan_->setObjectName(QStringLiteral("catatan"));
    berlaku_ = date("peruntukan");
    auto* stapegBtn = btn("pilihstatus");
    auto* gapokBtn = btn("vwgapok");
    auto* fungsiBtn = btn("vwjabatan");
    auto* eselonBtn = btn("vweselon");
    auto* khususBtn = btn("vwjabatankhusus");
    auto* tkdBtn = btn("vwtkd");
    auto* terpencilBtn = btn("vwterpencil");
    auto* hitungBtn = btn("vwkdhitung");
    auto* satkerBtn = btn("pilihsatker");
    auto* simpanBtn = makeButton(QStringLiteral("  Simpan"), QStringLiteral("simpan"), this);
    auto* keluarBtn = makeButton(QStringLiteral("  Keluar"), QStringLiteral("keluar"), this);

    auto* g = new QGridLayout;
    int row = 0;
    const auto line = [&](const char* caption, std::initializer_list<QWidget*> ws) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        int col = 1;
        for (QWidget* w : ws) g->addWidget(w, row, col++);
        ++row;
    };
    line("N I P :", {nipBox_, nama_, lahir_});
    line("TMT Calon Pegawai :", {capeg_});
    line("TMT SPMT :", {skmt_});
    line("Status Pegawai :", {kdstapeg_, nmstapeg_, stapegBtn});
    line("TMT Gaji di Stop :", {stop_});
    line("Status Kawin  :", {stawin_});
    line("Smi/Istri - Anak", {jistri_, janak_});
    line("Pangkat / Golongan  :", {pangkat_, nmpangkat_});
    line("Gaji Pokok :", {gapok_, gapokBtn});
    line("No.Urut Gapok :", {masker_});
    line("(%)  Gapok", {prsn_});
    line("M.K", {mkgolt_, blgolt_});
    line("Tmt Gaji Berkala: :", {kgb_});
    line("TMT KGB yad :", {kgbyad_});
    line("BUP :", {bup_});
    line("Tabel :", {tabel_});
    line("Jabatan Fungsional :", {kdfungsi_, nmfungsi_, tjfungsi_, fungsiBtn});
    line("Jabatan Struktural :", {kdeselon_, nmeselon_, tjeselon_, eselonBtn});
    line("Jab. Fungs. Khusus :", {kdkhusus_, nmkhusus_, tjkhusus_, khususBtn});
    line("Tunj. Kemahalan Daerah :", {kdtkd_, nmtkd_, tjtkd_, tkdBtn});
    line("Tunj. Daerah Terpencil :", {kdterpencil_, nmterpencil_, tjterpencil_, terpencilBtn});
    line("Kode Perhitungan Gaji :", {kdhitung_, nmhitung_, hitungBtn});
    line("Tunjangan Beras dibayar :", {beras_, uang_});
    line("S a t k e r :", {kdsatker_, nmskpd_, nmsatker_, satkerBtn});
    line("Nomor Rekening :", {norek_});
    line("Catatan Perubahan Gaji  :", {catatan_});
    line("Peruntukan Gaji Bulan :", {berlaku_});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(simpanBtn);
    bottom->addWidget(keluarBtn);
    bottom->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Gaji"), this));
    l->addLayout(g, 1);
    l->addLayout(bottom);

    connect(stapegBtn, &QPushButton::clicked, this, &Formpeg::chooseStatus);
    connect(gapokBtn, &QPushButton::clicked, this, &Formpeg::chooseGapok);
    for (QPushButton* b : {fungsiBtn, eselonBtn, khususBtn, tkdBtn, terpencilBtn})
        connect(b, &QPushButton::clicked, this, [this, b] { pickRate(b->objectName()); });
    connect(hitungBtn, &QPushButton::clicked, this, &Formpeg::pickHitung);
    connect(satkerBtn, &QPushButton::clicked, this, &Formpeg::chooseUnit);
    connect(pangkat_, &QComboBox::activated, this, [this] {
        if (state_.connected()) nmpangkat_->setText(nameOf(state_.conn(), NameOf::Pangkat, pangkat_->currentText()));
    });
    disconnect(capeg_->button(), nullptr, capeg_, nullptr);
    connect(capeg_->button(), &QPushButton::clicked, this, [this] {
        QDate d = capeg_->date();
        calendarInto(state_, CalendarKind::Month02, d, this);
        chooseCapeg(d);
    });
    connect(simpanBtn, &QPushButton::clicked, this, &Formpeg::simpan);
    connect(keluarBtn, &QPushButton::clicked, this, &QDialog::close);
    load();
}

void Formpeg::load() {
    const std::optional<SalaryData> d = state_.connected() ? loadSalaryData(state_.conn(), nip_) : std::nullopt;
    loaded_ = state_.connected() ? masterSnapshot(state_.conn(), nip_) : std::nullopt;
    display(d ? *d : SalaryData{});
    shown_ = boxes();
}

void Formpeg::display(const SalaryData& d) {
    nipBox_->setText(d.nip);
    nama_->setText(d.nama);
    lahir_->setText(dateText(d.tgllhr));
    capeg_->setDate(d.tmtcapeg);
    skmt_->setDate(d.tmtskmt);
    kdstapeg_->setText(d.kdstapeg ? n(d.kdstapeg) : QString());
    nmstapeg_->setText(d.nmstapeg);
    stop_->setDate(d.tmtstop);
    stawin_->setCurrentIndex(d.kdstawin - 1);
    jistri_->setCurrentIndex(d.jistri);
    janak_->setCurrentIndex(d.janak);
    pangkat_->setCurrentText(d.kdpangkat);
    nmpangkat_->setText(d.nmpangkat);
    gapok_->setText(n(d.gapok));
    masker_->setText(n(d.masker));
    prsn_->setText(percentText(d.prsngapok));
    mkgolt_->setText(n(d.mkgolt));
    blgolt_->setText(n(d.blgolt));
    kgb_->setDate(d.tmtkgb);
    kgbyad_->setDate(d.tmtkgbyad);
    bup_->setText(n(d.bup));
    tabel_->setDate(d.tmttabel);
    kdfungsi_->setText(d.kdfungsi);
    nmfungsi_->setText(d.nmfungsi);
    tjfungsi_->setText(n(d.tjfungsi));
    kdeselon_->setText(d.kdeselon);
    nmeselon_->setText(d.nmeselon);
    tjeselon_->setText(n(d.tjeselon));
    kdkhusus_->setText(d.kdtjkhusus);
    nmkhusus_->setText(d.nmkhusus);
    tjkhusus_->setText(n(d.tjkhusus));
    kdtkd_->setText(n(d.kdtkd));
    nmtkd_->setText(d.nmtkd);
    tjtkd_->setText(n(d.tjtkd));
    kdterpencil_->setText(d.kdterpencil);
    nmterpencil_->setText(d.nmdaerah);
    tjterpencil_->setText(n(d.tjterpencil));
    kdhitung_->setText(n(d.kdhitung));
    nmhitung_->setText(d.nmhitung);
    beras_->setChecked(d.kdberas == 1);
    uang_->setChecked(d.kdberas != 1);
    kdsatker_->setText(d.kdsatker);
    nmskpd_->setText(d.nmskpd);
    nmsatker_->setText(d.nmsatker);
    norek_->setText(d.norek);
    catatan_->setPlainText(d.catatan);
    berlaku_->setDate(d.tmtberlaku);
}

SalaryData Formpeg::boxes() const {
    SalaryData d;
    d.nip = nip_;
    d.nama = nama_->text();
    d.tmtcapeg = capeg_->date();
    d.tmtskmt = skmt_->date();
    d.tmtstop = stop_->date();
    d.tmtkgb = kgb_->date();
    d.tmtkgbyad = kgbyad_->date();
    d.tmttabel = tabel_->date();
    d.tmtberlaku = berlaku_->date();
    d.kdstawin = stawin_->currentIndex() + 1;
    d.jistri = std::max(0, jistri_->currentIndex());
    d.janak = std::max(0, janak_->currentIndex());
    d.kdstapeg = static_cast<int>(leadingNumber(kdstapeg_->text()));
    d.kdpangkat = pangkat_->currentText().trimmed();
    d.gapok = amountOf(gapok_);
    d.masker = static_cast<int>(num(masker_));
    d.prsngapok = percentOf(prsn_);
    d.mkgolt = static_cast<int>(num(mkgolt_));
    d.blgolt = static_cast<int>(num(blgolt_));
    d.bup = static_cast<int>(num(bup_));
    d.kdfungsi = kdfungsi_->text().trimmed();
    d.tjfungsi = num(tjfungsi_);
    d.kdeselon = kdeselon_->text().trimmed();
    d.tjeselon = num(tjeselon_);
    d.kdtjkhusus = kdkhusus_->text().trimmed();
    d.tjkhusus = num(tjkhusus_);
    d.kdtkd = static_cast<int>(num(kdtkd_));
    d.tjtkd = num(tjtkd_);
    d.kdterpencil = kdterpencil_->text().trimmed();
    d.tjterpencil = num(tjterpencil_);
    d.kdhitung = static_cast<int>(num(kdhitung_));
    d.kdberas = beras_->isChecked() ? 1 : 2;
    d.kdsatker = kdsatker_->text().trimmed();
    d.norek = norek_->text();
    d.catatan = catatan_->toPlainText();
    return d;
}

void Formpeg::chooseStatus() {
    state_.globals[gv::MKDSTAPEG] = kdstapeg_->text();
    state_.globals[gv::MNMSTAPEG] = nmstapeg_->text();
    state_.screens->open(QStringLiteral("vwstapeg"), state_, this);
    kdstapeg_->setText(state_.globals[gv::MKDSTAPEG].toString());
    nmstapeg_->setText(state_.globals[gv::MNMSTAPEG].toString());
    const StatusEffect e = statusEffect(static_cast<int>(leadingNumber(kdstapeg_->text())));
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    if (e.openDeathRecord) {
        // Changes other than the status are offered for saving before the reload gives them up;
        // the status itself waits for the death record.
        SalaryData d = boxes();
        d.kdstapeg = shown_.kdstapeg;
        if (!(d == shown_) &&
            state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")) &&
            amountsRead(state_, this, {{gapok_, QStringLiteral("GAJI POKOK")}}) &&
            percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) {
            const Outcome o = saveSalaryData(state_, d, loaded_);
            if (!o.ok()) showOutcome(state_, this, o);
        }
        state_.MNIP = nip_;
        state_.globals[gv::MKDHUBKEL] = QStringLiteral("00");
        state_.screens->open(QStringLiteral("formwafat"), state_, this);
        load();
    }
}

void Formpeg::chooseGapok() {
    state_.globals[gv::MKDPANGKAT] = pangkat_->currentText().trimmed();
    state_.globals[gv::XMASKER] = static_cast<int>(num(masker_));
    state_.screens->open(QStringLiteral("vwgapok"), state_, this);
    masker_->setText(n(state_.globals[gv::XMASKER].toInt()));
    // Also after a cancel: the newest scale for the years in the box.
    if (!state_.connected()) return;
    const std::optional<ScaleAmount> a = newestScaleAmount(state_.conn(), pangkat_->currentText(), static_cast<int>(num(masker_)));
    if (!a) return;
    gapok_->setText(n(a->gapok));
    tabel_->setDate(a->tmt);
}

void Formpeg::pickRate(const QString& picker) {
    struct Boxes {
        QLineEdit *code, *name, *amount;
    };
    const std::map<QString, Boxes> boxes = {{"vwjabatan", {kdfungsi_, nmfungsi_, tjfungsi_}},
                                            {"vweselon", {kdeselon_, nmeselon_, tjeselon_}},
                                            {"vwjabatankhusus", {kdkhusus_, nmkhusus_, tjkhusus_}},
                                            {"vwtkd", {kdtkd_, nmtkd_, tjtkd_}},
                                            {"vwterpencil", {kdterpencil_, nmterpencil_, tjterpencil_}}};
    const auto it = boxes.find(picker);
    if (it == boxes.end()) return;
    const Boxes b = it->second;
    state_.MKODE = b.code->text();
    state_.MURAIAN = b.name->text();
    state_.MJUMLAH = QVariant::fromValue<qlonglong>(num(b.amount));
    state_.screens->open(picker, state_, this);
    b.code->setText(state_.MKODE);
    b.name->setText(state_.MURAIAN);
    b.amount->setText(n(state_.MJUMLAH.toLongLong()));
    if (picker == QLatin1String("vwjabatan") && state_.connected()) {
        if (const std::optional<int> age = retirementAge(state_.conn(), state_.MKODE)) bup_->setText(n(*age));
    }
    if (picker == QLatin1String("vweselon") && eselonSetsBup60(state_.MKODE)) bup_->setText(QStringLiteral("60"));
}

void Formpeg::pickHitung() {
    state_.globals[gv::MKDHITUNG] = kdhitung_->text();
    state_.globals[gv::MNMHITUNG] = nmhitung_->text();
    state_.screens->open(QStringLiteral("vwkdhitung"), state_, this);
    kdhitung_->setText(state_.globals[gv::MKDHITUNG].toString());
    nmhitung_->setText(state_.globals[gv::MNMHITUNG].toString());
}

void Formpeg::chooseUnit() {
    state_.globals[gv::GANTISKPD] = 0;
    state_.globals[gv::GANTISATKER] = 0;
    state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
    if (state_.globals[gv::GANTISKPD].toInt() != 1) return;
    state_.screens->open(QStringLiteral("tvwsatker2"), state_, this);
    if (state_.globals[gv::GANTISATKER].toInt() != 1) return;
    kdsatker_->setText(state_.MKDSATKER);
    nmsatker_->setText(state_.MNMSATKER);
    nmskpd_->setText(state_.MNMSKPD);
}

void Formpeg::chooseCapeg(const QDate& d) {
    capeg_->setDate(d);
    if (!skmt_->date().isValid()) skmt_->setDate(d);
}

bool Formpeg::simpan() {
    if (!state_.connected()) return false;
    if (!amountsRead(state_, this, {{gapok_, QStringLiteral("GAJI POKOK")}})) return false;
    if (!percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) return false;
    const Outcome o = saveSalaryData(state_, boxes(), loaded_);
    if (!o.ok()) {
        showOutcome(state_, this, o);
        return false;
    }
    loaded_ = masterSnapshot(state_.conn(), nip_);
    shown_ = boxes();
    state_.dialogs->pesanoke(this, o.text);
    return true;
}

}  // namespace vendaro::employees
