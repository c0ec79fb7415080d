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

namespace vendaro::employees {

namespace {

const QStringList kAgama = {"ISLAM", "KRISTEN", "KATHOLIK", "HINDU", "BUDHA", "KHONG FUCU"};

int64_t num(const QLineEdit* e) { return e->text().trimmed().toLongLong(); }
QString n(int64_t v) { return QString::number(v); }

// A grid row: a caption and its widgets.
struct Rows {
    QGridLayout* g;
    QWidget* owner;
    int row = 0;
    void add(const QString& caption, std::initializer_list<QWidget*> ws) {
        g->addWidget(new QLabel(caption, owner), row, 0);
        int col = 1;
        for (QWidget* w : ws) g->addWidget(w, row, col++);
        ++row;
    }
};

QComboBox* combo(const QString& name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

QString debtLine(const Debt& d, const QString& kind) {
    const auto date = [](const QDate& x) { return x.isValid() ? x.toString(QStringLiteral("dd-MM-yyyy")) : QString(); };
    return QStringLiteral("%1|%2|%3| %4 | %5 | %6")
        .arg(d.key.kdhutang, 2, 10, QLatin1Char('0'))
        .arg(d.key.norut, 2, 10, QLatin1Char('0'))
        .arg(kind)
        .arg(d.amount, 10)
        .arg(date(d.first), date(d.end));
}

}  // namespace

Formpemeliharaandata::Formpemeliharaandata(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formpemeliharaandata"));
    setWindowTitle(QStringLiteral("Pemeliharaan Data Pegawai"));
    setModal(false);
    for (int i = 1; i <= 4; ++i) {
        state_.globals[gv::MKDDATI(i)] = QString();
        state_.globals[gv::MNMDATI(i)] = QString();
    }
    const auto box = [this](const char* name, int width, bool ro = false) {
        return textBox(QString::fromLatin1(name), width, this, ro);
    };
    const auto mbox = [this](const char* name, bool ro = false) {
        QLineEdit* e = masterBox(state_, name, this);
        e->setReadOnly(ro);
        return e;
    };
    const auto btn = [this](const char* text, const char* name) {
        return makeButton(QString::fromLatin1(text), QString::fromLatin1(name), this);
    };
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));

    // Page 1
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
    tgllhr_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tgllhr"), this);
    tgllhr_->setReadOnlyText(true);
    agama_ = combo(QStringLiteral("agama"), kAgama, this);
    pendidikan_ = combo(QStringLiteral("pendidikan"), {}, this);
    if (state_.connected()) {
        const db::ResultSet rs =
            state_.conn().query(QStringLiteral("SELECT PENDIDIKAN FROM PENDIDIKAN_TBL WHERE JNSDIDIK = 1 ORDER BY KDDIDIK"));
        for (int i = 0; i < rs.rowCount(); ++i) pendidikan_->addItem(rs.text(i, QStringLiteral("PENDIDIKAN")).trimmed());
    }
    alamat_ = new QPlainTextEdit(this);
    alamat_->setObjectName(QStringLiteral("alamat"));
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
    foto_->setScaledContents(true);
    {
        auto* v = new QVBoxLayout(p1);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Pribadi Pegawai"), p1));
        auto* g = new QGridLayout;
        Rows r{g, p1};
        r.add(QString(), {nipBtn, nip_});
        r.add(QString(), {lamaBtn, niplama_});
        r.add(QString(), {namaBtn, nama_});
        r.add(QStringLiteral("Gelar Depan"), {glrdepan_});
        r.add(QStringLiteral("Gelar Belakang"), {glrbelakang_});
        r.add(QStringLiteral("Jenis Kelamin"), {laki_, perempuan_});
        r.add(QStringLiteral("Tgl Lahir"), {tgllhr_});
        r.add(QStringLiteral("Tempat Lahir"), {tempatlhr_});
        r.add(QStringLiteral("Agama"), {agama_});
        r.add(QStringLiteral("Pendidikan"), {pendidikan_});
        r.add(QStringLiteral("Alamat"), {alamat_});
        const char* const levels[] = {"Propinsi", "Kabupaten", "Kecamatan", "Desa/Kel"};
        for (int i = 0; i < 4; ++i) r.add(QString::fromLatin1(levels[i]), {kddati_[i], nmdati_[i]});
        r.add(QString(), {lokasiBtn});
        r.add(QStringLiteral("No.Telp."), {notelp_});
        r.add(QStringLiteral("N P W P"), {npwp_});
        r.add(QString(), {fotoBtn, foto_});
        v->addLayout(g);
        v->addStretch(1);
    }
    // Titles and birthplace complete from earlier entries, as on the bio-data screen.
    if (!state_.folders.workstation.isEmpty()) {
        typed_ = std::make_unique<ui::TypedEntries>(state_.folders.typedEntriesFile());
        if (typed_->isOpen()) {
            typed_->attach(glrdepan_, QStringLiteral("GLRDEPAN"));
            typed_->attach(glrbelakang_, QStringLiteral("GLRBELAKANG"));
            typed_->attach(tempatlhr_, QStringLiteral("TEMPATLHR"));
        }
    }
    pages_->addTab(p1, QStringLiteral("Pribadi"));

    // Page 2
    auto* p2 = new QWidget(this);
    famNip_ = box("fam_nip", 18);
    kdhubkel_ = box("kdhubkel", 2);
    nmhubkel_ = box("nmhubkel", 0, true);
    nmkel_ = box("nmkel", 50);
    famGd_ = box("fam_glrdepan", 30);
    famGb_ = box("fam_glrbelakang", 30);
    nosks_ = box("nosks", 50);
    nipsi_ = box("nipsuamiistri", 18);
    famLhr_ = new DateBox(state, CalendarKind::Day, QStringLiteral("fam_tgllhr"), this);
    famNikah_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglnikah"), this);
    famCerai_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglcerai"), this);
    famWafat_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglwafat"), this);
    famSks_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglsks"), this);
    famTat_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tatsks"), this);
    famTmt_ = new DateBox(state, CalendarKind::Day, QStringLiteral("fam_tmtgaji"), this);
    famJk_ = combo(QStringLiteral("fam_kdjenkel"), {"Laki-laki", "Perempuan"}, this);
    tdkTunjang_ = new QRadioButton(QStringLiteral("Tdk Tertunjang"), this);
    tunjang_ = new QRadioButton(QStringLiteral("Tertunjang"), this);
    tercatat_ = new QRadioButton(QStringLiteral("Tercatat"), this);
    tdkTunjang_->setObjectName(QStringLiteral("tdktertunjang"));
    tunjang_->setObjectName(QStringLiteral("tertunjang"));
    tercatat_->setObjectName(QStringLiteral("tercatat"));
    famList_ = new QTableWidget(0, 4, this);
    famList_->setObjectName(QStringLiteral("keluarga"));
    famList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    famList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* famNipBtn = btn("N i p", "fam_carinip");
    auto* hubBtn = btn("HUB KELUARGA", "hubkel");
    auto* famNew = btn("DATA BARU", "fam_baru");
    auto* famSave = btn("SIMPAN DATA", "fam_simpan");
    auto* famDel = btn("HAPUS DATA", "fam_hapus");
    {
        auto* v = new QVBoxLayout(p2);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Keluarga Pegawai"), p2));
        auto* g = new QGridLayout;
        Rows r{g, p2};
        r.add(QString(), {famNipBtn, famNip_});
        r.add(QString(), {hubBtn, kdhubkel_, nmhubkel_});
        r.add(QStringLiteral("N A M A"), {nmkel_});
        r.add(QStringLiteral("GELAR DEPAN"), {famGd_});
        r.add(QStringLiteral("GELAR BELAKANG"), {famGb_});
        r.add(QStringLiteral("TANGGAL LAHIR"), {famLhr_});
        r.add(QStringLiteral("JENIS KELAMIN"), {famJk_});
        r.add(QStringLiteral("TANGGAL NIKAH"), {famNikah_});
        r.add(QStringLiteral("TANGGAL CERAI"), {famCerai_});
        r.add(QStringLiteral("TGL WAFAT"), {famWafat_});
        r.add(QStringLiteral("TANGGAL SKS"), {famSks_});
        r.add(QStringLiteral("TGL AKHIR SKS"), {famTat_});
        r.add(QStringLiteral("NOMOR SKS"), {nosks_});
        r.add(QStringLiteral("NIP SUAMI/ISTRI"), {nipsi_, new QLabel(QStringLiteral(" *)  Jika Suami/Istri  adalah PNS"), p2)});
        r.add(QStringLiteral("STATUS"), {tdkTunjang_, tunjang_, tercatat_});
        r.add(QStringLiteral("TMT GAJI"), {famTmt_});
        r.add(QString(), {famNew, famSave, famDel});
        v->addLayout(g);
        v->addWidget(famList_, 1);
    }
    pages_->addTab(p2, QStringLiteral("Keluarga"));

    // Page 3
    auto* p3 = new QWidget(this);
    nip3_ = box("nip3", 0, true);
    nama3_ = box("nama3", 0, true);
    tmtcapeg_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtcapeg"), this);
    tmtskmt_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtskmt"), this);
    tmtberlaku_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtberlaku"), this);
    tmtkgb_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgb"), this);
    tmtkgbyad_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtkgbyad"), this);
    tmtstop_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmtstop"), this);
    tmttabel_ = new DateBox(state, CalendarKind::Month02, QStringLiteral("tmttabel"), this);
    for (DateBox* b : {tmtcapeg_, tmtskmt_, tmtberlaku_, tmtkgb_, tmtkgbyad_, tmtstop_, tmttabel_}) b->setReadOnlyText(true);
    tmttabel_->button()->setEnabled(false);
    stawin_ = combo(QStringLiteral("stawin"), {"TDK KAWIN", "KAWIN", "JD/DUDA"}, this);
    jistri_ = combo(QStringLiteral("jistri"), {"0", "1"}, this);
    janak_ = combo(QStringLiteral("janak"), {"0", "1", "2", "3"}, this);
    jistri_->setEditable(true);
    janak_->setEditable(true);
    pangkat_ = combo(QStringLiteral("kdpangkat"), {}, this);
    pangkat_->setEditable(true);
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
        for (int i = 0; i < rs.rowCount(); ++i) pangkat_->addItem(rs.text(i, QStringLiteral("KDPANGKAT")).trimmed());
    }
    jnstrans_ = combo(QStringLiteral("kdjnstrans"), {"INDUK", "SUSULAN", "TERUSAN"}, this);
    kdstapeg_ = mbox("kdstapeg");
    nmstapeg_ = box("nmstapeg", 0, true);
    nmpangkat_ = box("nmpangkat", 0, true);
    gapok_ = box("gapok", 0, true);
    masker_ = box("masker", 0, true);
    prsn_ = percentBox(QStringLiteral("prsngapok"), this);
    mkgolt_ = countBox(QStringLiteral("mkgolt"), 3, this);
    blgolt_ = countBox(QStringLiteral("blgolt"), 3, this);
    bup_ = box("bup", 0, true);
    kdeselon_ = mbox("kdeselon");
    nmeselon_ = box("nmeselon", 0, true);
    tjeselon_ = box("tjeselon", 0, true);
    kdfungsi_ = mbox("kdfungsi");
    nmfungsi_ = box("nmfungsi", 0, true);
    tjfungsi_ = box("tjfungsi", 0, true);
    kdguru_ = mbox("kdguru");
    nmguru_ = box("nmguru", 0, true);
    tjguru_ = box("tjguru", 0, true);
    kdtkd_ = box("kdtkd", 2);
    nmtkd_ = box("nmtkd", 0, true);
    tjtkd_ = box("tjtkd", 0, true);
    kdterpencil_ = mbox("kdterpencil");
    nmterpencil_ = box("nmdaerah", 0, true);
    tjterpencil_ = box("tjterpencil", 0, true);
    kdkhusus_ = mbox("kdtjkhusus");
    nmkhusus_ = box("nmkhusus", 0, true);
    tjkhusus_ = box("tjkhusus", 0, true);
    kdhitung_ = mbox("kdhitung");
    nmhitung_ = box("nmhitung", 0, true);
    taperum_ = box("taperum", 0, true);
    psewa_ = amountBox(QStringLiteral("psewa"), 8, this);
    kdkorpri_ = mbox("kdkorpri");
    pkorpri_ = box("pkorpri", 0, true);
    kdkoperasi_ = mbox("kdkoperasi", true);
    pkoperasi_ = box("pkoperasi", 0, true);
    kdirdhata_ = mbox("kdirdhata", true);
    pirdhata_ = box("pirdhata", 0, true);
    kdsatker_ = mbox("kdsatker");
    unitText_ = new QLabel(this);
    unitText_->setObjectName(QStringLiteral("unittext"));
    kdcabang_ = mbox("kdcabwemiro");
    nmcabang_ = box("nmcabang", 0, true);
    kodebyr_ = mbox("kodebyr", true);
    nmbayar_ = box("nmbayar", 0, true);
    norek_ = mbox("norek");
    nodosir_ = mbox("nodosir");
    natura_ = new QRadioButton(QStringLiteral("Natura"), this);
    natura_->setObjectName(QStringLiteral("natura"));
    uang_ = new QRadioButton(QStringLiteral("Uang"), this);
    uang_->setObjectName(QStringLiteral("uang"));
    uang_->setChecked(true);
    catatan_ = new QPlainTextEdit(this);
    catatan_->setObjectName(QStringLiteral("catatan"));
    auto* stapegBtn = btn("SATUS PEGAWAI", "pilihstatus");
    auto* gapokBtn = btn("GAJI POKOK", "pilihgapok");
    auto* fungsiBtn = btn("JABATAN FUNGSI", "vwjabatan");
    auto* eselonBtn = btn("STRUKTURAL", "vweselon");
    auto* guruBtn = btn("TUNJ.DIDIK", "vwkdguru");
    auto* tkdBtn = btn("T K D", "vwtkd");
    auto* terpencilBtn = btn("DRH TERPENCIL", "vwterpencil");
    auto* khususBtn = btn("TJ.FUNGS KHUSUS", "vwjabatankhusus");
    auto* hitungBtn = btn("KODE HITUNG", "pilihhitung");
    auto* korpriBtn = btn("IURAN KORPRI", "vwkorpri");
    auto* koperasiBtn = btn("IURAN KOPERASI", "vwkoperasi");
    auto* dwBtn = btn("IURAN D.W", "vwirdhata");
    auto* satkerBtn = btn("SATKER", "pilihsatker");
    auto* wemiroBtn = btn("WIL.KERJA WEMIRO", "pilihwemiro");
    auto* bayarBtn = btn("KTR BYR GAJI", "pilihbayar");
    auto* skBtn = btn("Perubahan SKEP/Mutasi Pegawai", "form_sk");
    auto* simBtn = btn("Simulasi Gaji", "simulasi");
    {
        auto* v = new QVBoxLayout(p3);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Kepegawaian"), p3));
        auto* g = new QGridLayout;
        Rows r{g, p3};
        r.add(QStringLiteral("N I P"), {nip3_, nama3_});
        r.add(QStringLiteral("TMT CPNS"), {tmtcapeg_});
        r.add(QStringLiteral("TMT SKMT"), {tmtskmt_});
        r.add(QStringLiteral("STATUS KAWIN"), {stawin_});
        r.add(QStringLiteral("ISTRI/ANAK"), {jistri_, janak_});
        r.add(QString(), {stapegBtn, kdstapeg_, nmstapeg_});
        r.add(QStringLiteral("PANGKAT/GOL"), {pangkat_, nmpangkat_});
        r.add(QString(), {gapokBtn, gapok_, new QLabel(QStringLiteral("TABEL "), p3), tmttabel_, masker_});
        r.add(QStringLiteral("% "), {prsn_});
        r.add(QStringLiteral("MASA KERJA/GOL"), {new QLabel(QStringLiteral("THN"), p3), mkgolt_,
                                                new QLabel(QStringLiteral("BLN"), p3), blgolt_});
        r.add(QStringLiteral("TMT GAJI"), {tmtberlaku_});
        r.add(QStringLiteral("TMT KGB"), {tmtkgb_});
        r.add(QStringLiteral("TGL KGB YAD"), {tmtkgbyad_});
        r.add(QString(), {eselonBtn, kdeselon_, nmeselon_, tjeselon_});
        r.add(QString(), {fungsiBtn, kdfungsi_, nmfungsi_, tjfungsi_});
        r.add(QStringLiteral("BUP"), {bup_});
        r.add(QString(), {guruBtn, kdguru_, nmguru_, tjguru_});
        r.add(QString(), {tkdBtn, kdtkd_, nmtkd_, tjtkd_});
        r.add(QString(), {terpencilBtn, kdterpencil_, nmterpencil_, tjterpencil_});
        r.add(QString(), {khususBtn, kdkhusus_, nmkhusus_, tjkhusus_});
        r.add(QString(), {hitungBtn, kdhitung_, nmhitung_});
        r.add(QStringLiteral("TAPERUM"), {taperum_});
        r.add(QStringLiteral("SEWA RUMAH "), {psewa_});
        r.add(QString(), {korpriBtn, kdkorpri_, pkorpri_});
        r.add(QString(), {koperasiBtn, kdkoperasi_, pkoperasi_});
        r.add(QString(), {dwBtn, kdirdhata_, pirdhata_});
        r.add(QString(), {satkerBtn, kdsatker_, unitText_});
        r.add(QString(), {wemiroBtn, kdcabang_, nmcabang_});
        r.add(QString(), {bayarBtn, kodebyr_, nmbayar_});
        r.add(QStringLiteral("NOMOR REKENING"), {norek_});
        r.add(QStringLiteral("NO DOSIR"), {nodosir_});
        r.add(QStringLiteral("TMT STOP GAJI"), {tmtstop_});
        r.add(QStringLiteral("T.BERAS DIBAYAR"), {natura_, uang_});
        r.add(QStringLiteral("UNTUK PEMBAYARAN GAJI "), {jnstrans_});
        r.add(QStringLiteral("Catatan Perubahan"), {catatan_});
        r.add(QString(), {skBtn, simBtn});
        v->addLayout(g);
    }
    pages_->addTab(p3, QStringLiteral("Konponen Gaji"));

    // Page 4
    auto* p4 = new QWidget(this);
    debtNip_ = box("debt_nip", 18);
    jenis_ = combo(QStringLiteral("jenis"), {}, this);
    norut_ = combo(QStringLiteral("norut"), {"1", "2", "3", "4", "5"}, this);
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDHUTANG, NMHUTANG FROM HUTANG_TBL ORDER BY KDHUTANG"));
        for (int i = 0; i < rs.rowCount(); ++i) {
            const int code = static_cast<int>(rs.integer(i, QStringLiteral("KDHUTANG")));
            kindCodes_.push_back(code);
            kindNames_[code] = rs.text(i, QStringLiteral("NMHUTANG")).trimmed();
            jenis_->addItem(kindNames_[code]);
        }
    }
    jenis_->setCurrentIndex(-1);
    norut_->setCurrentIndex(-1);
    jumlah_ = amountBox(QStringLiteral("jmlhutang"), 9, this);
    cicilan_ = amountBox(QStringLiteral("jmlcicilan"), 9, this);
    bulan_ = box("jmlbulan", 0, true);
    akhir_ = box("cicilanakhir", 0, true);
    dasar_ = box("keterangan", 100);
    awal_ = new DateBox(state, CalendarKind::Month01, QStringLiteral("tmthutang"), this);
    awal_->setReadOnlyText(true);
    tathutang_ = new DateBox(state, CalendarKind::Month01, QStringLiteral("tathutang"), this);
    tathutang_->setReadOnlyText(true);
    tathutang_->button()->setEnabled(false);
    debtList_ = new QListWidget(this);
    debtList_->setObjectName(QStringLiteral("hutang"));
    auto* debtNipBtn = btn("N i p", "debt_carinip");
    auto* calcBtn = btn("Calculated", "calculated");
    auto* debtSave = btn("Simpan", "debt_simpan");
    auto* debtDel = btn("Hapus", "debt_hapus");
    auto* infoBtn = btn("Informasi Pembayaran", "informasi");
    auto* newBtn = btn("Data Baru", "debt_baru");
    auto* lunasBtn = btn("Pelunasan Hutang", "pelunasan");
    // These three have no work behind them.
    for (QPushButton* b : {infoBtn, newBtn, lunasBtn}) b->setEnabled(false);
    {
        auto* v = new QVBoxLayout(p4);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Potongan / Data Hutang"), p4));
        auto* g = new QGridLayout;
        Rows r{g, p4};
        r.add(QString(), {debtNipBtn, debtNip_});
        r.add(QStringLiteral("Jenis Potongan"), {jenis_});
        r.add(QStringLiteral("Nomor Urut"), {norut_});
        r.add(QStringLiteral("Jumlah Hutang"), {jumlah_});
        r.add(QStringLiteral("Cicilan Per Bulan"), {cicilan_});
        r.add(QStringLiteral("Tgl Awal Potongan"), {awal_});
        r.add(QStringLiteral("Jumlah Bulan Cicilan"), {bulan_});
        r.add(QStringLiteral("Cicilan Akhir"), {akhir_});
        r.add(QStringLiteral("Tgl Akhir Potongan"), {tathutang_});
        r.add(QStringLiteral("Dasar Pemotongan"), {dasar_});
        r.add(QString(), {calcBtn, debtSave, debtDel});
        r.add(QString(), {infoBtn, newBtn, lunasBtn});
        v->addLayout(g);
        v->addWidget(debtList_, 1);
    }
    pages_->addTab(p4, QStringLiteral("Data Potongan"));

    auto* prevBtn = btn("Prev", "prev");
    auto* nextBtn = btn("Next", "next");
    auto* simpanBtn = btn("Simpan", "simpan");
    auto* hapusBtn = btn("Hapus", "hapus");
    auto* baruBtn = btn("Baru", "baru");
    auto* keluarBtn = btn("Keluar", "keluar");
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {prevBtn, nextBtn, simpanBtn, hapusBtn, baruBtn, keluarBtn}) bottom->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pages_, 1);
    l->addLayout(bottom);

    connect(nip_, &QLineEdit::returnPressed, this, &Formpemeliharaandata::findNip);
    connect(nipBtn, &QPushButton::clicked, this, &Formpemeliharaandata::findNip);
    connect(lamaBtn, &QPushButton::clicked, this, &Formpemeliharaandata::findNipLama);
    connect(namaBtn, &QPushButton::clicked, this, &Formpemeliharaandata::searchName);
    connect(lokasiBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickLocation);
    connect(fotoBtn, &QPushButton::clicked, this, &Formpemeliharaandata::chooseFoto);
    connect(stawin_, &QComboBox::activated, this, [this](int i) {
        if (i == 0) janak_->setCurrentText(QStringLiteral("0"));
        if (i == 0 || i == 2) jistri_->setCurrentText(QStringLiteral("0"));
    });
    connect(stapegBtn, &QPushButton::clicked, this, &Formpemeliharaandata::chooseStatus);
    connect(pangkat_, &QComboBox::activated, this, [this] { chooseRank(pangkat_->currentText()); });
    connect(gapokBtn, &QPushButton::clicked, this, &Formpemeliharaandata::chooseGapok);
    for (QPushButton* b : {fungsiBtn, eselonBtn, guruBtn, tkdBtn, terpencilBtn, khususBtn, korpriBtn, koperasiBtn, dwBtn})
        connect(b, &QPushButton::clicked, this, [this, b] { pickRate(b->objectName()); });
    connect(kdfungsi_, &QLineEdit::returnPressed, this, [this] {
        if (kdfungsi_->text().trimmed().isEmpty()) pickRate(QStringLiteral("vwjabatan"));
    });
    connect(kdeselon_, &QLineEdit::returnPressed, this, [this] {
        if (kdeselon_->text().trimmed().isEmpty()) pickRate(QStringLiteral("vweselon"));
    });
    connect(hitungBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickHitung);
    connect(satkerBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickSatker);
    connect(wemiroBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickWemiro);
    connect(bayarBtn, &QPushButton::clicked, this, &Formpemeliharaandata::pickBayar);
    disconnect(tmtkgb_->button(), nullptr, tmtkgb_, nullptr);
    connect(tmtkgb_->button(), &QPushButton::clicked, this, [this] {
        QDate d = tmtkgb_->date();
        calendarInto(state_, CalendarKind::Month02, d, this);
        chooseKgb(d);
    });
    connect(skBtn, &QPushButton::clicked, this, &Formpemeliharaandata::openDecree);
    connect(simBtn, &QPushButton::clicked, this, &Formpemeliharaandata::simulasi);
    connect(famNipBtn, &QPushButton::clicked, this, &Formpemeliharaandata::familyList);
    connect(hubBtn, &QPushButton::clicked, this, [this] {
        state_.globals[gv::MKDHUBKEL] = kdhubkel_->text();
        state_.globals[gv::MNMHUBKEL] = nmhubkel_->text();
        state_.screens->open(QStringLiteral("tvw_hubkel"), state_, this);
        kdhubkel_->setText(state_.globals[gv::MKDHUBKEL].toString());
        nmhubkel_->setText(state_.globals[gv::MNMHUBKEL].toString());
    });
    connect(famList_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { showMember(row); });
    connect(famNew, &QPushButton::clicked, this, &Formpemeliharaandata::familyNew);
    connect(famSave, &QPushButton::clicked, this, &Formpemeliharaandata::familySave);
    connect(famDel, &QPushButton::clicked, this, &Formpemeliharaandata::familyDelete);
    connect(debtNipBtn, &QPushButton::clicked, this, &Formpemeliharaandata::debtList);
    connect(calcBtn, &QPushButton::clicked, this, &Formpemeliharaandata::calculate);
    connect(debtSave, &QPushButton::clicked, this, &Formpemeliharaandata::debtSave);
    connect(debtDel, &QPushButton::clicked, this, &Formpemeliharaandata::debtDelete);
    connect(debtList_, &QListWidget::itemDoubleClicked, this, [this] { showDebt(debtList_->currentRow()); });
    connect(prevBtn, &QPushButton::clicked, this, &Formpemeliharaandata::prev);
    connect(nextBtn, &QPushButton::clicked, this, &Formpemeliharaandata::next);
    connect(simpanBtn, &QPushButton::clicked, this, &Formpemeliharaandata::simpan);
    connect(hapusBtn, &QPushButton::clicked, this, &Formpemeliharaandata::hapus);
    connect(baruBtn, &QPushButton::clicked, this, &Formpemeliharaandata::baru);
    connect(keluarBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(pages_, &QTabWidget::tabBarClicked, this, [this](int i) {
        // The tab of page 4 alone does not reload the debts.
        if (i == 1 || i == 2) showPage(i);
    });
    baru();
}

Formpemeliharaandata::~Formpemeliharaandata() = default;

void Formpemeliharaandata::setEditable(bool on) {
    for (QLineEdit* e : {nama_, glrdepan_, glrbelakang_, tempatlhr_, notelp_, npwp_}) e->setReadOnly(!on);
    alamat_->setReadOnly(!on);
}

AllInOne Formpemeliharaandata::boxes() const {
    AllInOne r;
    r.nip = nip_->text().trimmed();
    r.niplama = niplama_->text().trimmed();
    r.nama = nama_->text();
    r.glrdepan = glrdepan_->text();
    r.glrbelakang = glrbelakang_->text();
    r.tempatlhr = tempatlhr_->text();
    r.pendidikan = pendidikan_->currentText();
    r.alamat = alamat_->toPlainText();
    r.kddati1 = kddati_[0]->text();
    r.kddati2 = kddati_[1]->text();
    r.kddati3 = kddati_[2]->text();
    r.kddati4 = kddati_[3]->text();
    r.notelp = notelp_->text();
    r.npwp = npwp_->text();
    r.kdjenkel = laki_->isChecked() ? 1 : perempuan_->isChecked() ? 2 : 0;
    r.agama = agama_->currentIndex() + 1;
    r.tgllhr = tgllhr_->date();
    r.tmtcapeg = tmtcapeg_->date();
    r.tmtskmt = tmtskmt_->date();
    r.tmtberlaku = tmtberlaku_->date();
    r.tmtkgb = tmtkgb_->date();
    r.tmtkgbyad = tmtkgbyad_->date();
    r.tmtstop = tmtstop_->date();
    r.tmttabel = tmttabel_->date();
    r.kdstawin = stawin_->currentIndex() + 1;
    r.jistri = static_cast<int>(leadingNumber(jistri_->currentText()));
    r.janak = static_cast<int>(leadingNumber(janak_->currentText()));
    r.kdstapeg = static_cast<int>(leadingNumber(kdstapeg_->text()));
    r.kdpangkat = pangkat_->currentText().trimmed();
    r.gapok = num(gapok_);
    r.masker = static_cast<int>(leadingNumber(masker_->text()));
    r.mkgolt = static_cast<int>(num(mkgolt_));
    r.blgolt = static_cast<int>(num(blgolt_));
    r.bup = static_cast<int>(num(bup_));
    r.prsngapok = percentOf(prsn_);
    r.kdeselon = kdeselon_->text().trimmed();
    r.kdfungsi = kdfungsi_->text().trimmed();
    r.kdguru = kdguru_->text().trimmed();
    r.kdterpencil = kdterpencil_->text().trimmed();
    r.kdtjkhusus = kdkhusus_->text().trimmed();
    r.tjeselon = num(tjeselon_);
    r.tjfungsi = num(tjfungsi_);
    r.tjguru = num(tjguru_);
    r.tjtkd = num(tjtkd_);
    r.tjterpencil = num(tjterpencil_);
    r.tjkhusus = num(tjkhusus_);
    r.kdtkd = static_cast<int>(num(kdtkd_));
    r.kdhitung = static_cast<int>(num(kdhitung_));
    r.kdberas = natura_->isChecked() ? 1 : 2;
    r.kdjnstrans = payrollKindCode(jnstrans_->currentIndex() + 1);
    r.taperum = num(taperum_);
    r.psewa = amountOf(psewa_);
    r.kdkorpri = kdkorpri_->text().trimmed();
    r.pkorpri = num(pkorpri_);
    r.kdkoperasi = kdkoperasi_->text().trimmed();
    r.pkoperasi = num(pkoperasi_);
    r.kdirdhata = kdirdhata_->text().trimmed();
    r.pirdhata = num(pirdhata_);
    r.kdsatker = kdsatker_->text().trimmed();
    r.kdcabwemiro = kdcabang_->text().trimmed();
    r.kodebyr = kodebyr_->text().trimmed();
    r.norek = norek_->text();
    r.nodosir = nodosir_->text();
    r.catatan = catatan_->toPlainText();
    return r;
}

void Formpemeliharaandata::display(const AllInOne& r) {
    nip_->setText(r.nip);
    niplama_->setText(r.niplama);
    nama_->setText(r.nama);
    glrdepan_->setText(r.glrdepan);
    glrbelakang_->setText(r.glrbelakang);
    tempatlhr_->setText(r.tempatlhr);
    pendidikan_->setCurrentIndex(pendidikan_->findText(r.pendidikan.trimmed()));
    if (pendidikan_->currentIndex() < 0 && !r.pendidikan.trimmed().isEmpty()) {
        pendidikan_->addItem(r.pendidikan.trimmed());
        pendidikan_->setCurrentIndex(pendidikan_->count() - 1);
    }
    alamat_->setPlainText(r.alamat);
    const QString codes[] = {r.kddati1, r.kddati2, r.kddati3, r.kddati4};
    for (int i = 0; i < 4; ++i) kddati_[i]->setText(codes[i]);
    notelp_->setText(r.notelp);
    npwp_->setText(r.npwp);
    laki_->setAutoExclusive(false);
    perempuan_->setAutoExclusive(false);
    laki_->setChecked(r.kdjenkel == 1);
    perempuan_->setChecked(r.kdjenkel == 2);
    laki_->setAutoExclusive(true);
    perempuan_->setAutoExclusive(true);
    agama_->setCurrentIndex(r.agama >= 1 && r.agama <= 6 ? r.agama - 1 : -1);
    tgllhr_->setDate(r.tgllhr);
    tmtcapeg_->setDate(r.tmtcapeg);
    tmtskmt_->setDate(r.tmtskmt);
    tmtberlaku_->setDate(r.tmtberlaku);
    tmtkgb_->setDate(r.tmtkgb);
    tmtkgbyad_->setDate(r.tmtkgbyad);
    tmtstop_->setDate(r.tmtstop);
    tmttabel_->setDate(r.tmttabel);
    stawin_->setCurrentIndex(r.kdstawin >= 1 && r.kdstawin <= 3 ? r.kdstawin - 1 : -1);
    jistri_->setCurrentText(n(r.jistri));
    janak_->setCurrentText(n(r.janak));
    kdstapeg_->setText(r.kdstapeg ? QStringLiteral("%1").arg(r.kdstapeg, 2, 10, QLatin1Char('0')) : QString());
    pangkat_->setCurrentText(r.kdpangkat);
    gapok_->setText(n(r.gapok));
    masker_->setText(n(r.masker));
    mkgolt_->setText(n(r.mkgolt));
    blgolt_->setText(n(r.blgolt));
    bup_->setText(n(r.bup));
    prsn_->setText(percentText(r.prsngapok));
    kdeselon_->setText(r.kdeselon);
    kdfungsi_->setText(r.kdfungsi);
    kdguru_->setText(r.kdguru);
    kdterpencil_->setText(r.kdterpencil);
    kdkhusus_->setText(r.kdtjkhusus);
    tjeselon_->setText(n(r.tjeselon));
    tjfungsi_->setText(n(r.tjfungsi));
    tjguru_->setText(n(r.tjguru));
    tjtkd_->setText(n(r.tjtkd));
    tjterpencil_->setText(n(r.tjterpencil));
    tjkhusus_->setText(n(r.tjkhusus));
    kdtkd_->setText(n(r.kdtkd));
    kdhitung_->setText(n(r.kdhitung));
    natura_->setChecked(r.kdberas == 1);
    uang_->setChecked(r.kdberas != 1);
    jnstrans_->setCurrentIndex(payrollKindPosition(r.kdjnstrans) - 1);
    taperum_->setText(n(r.taperum));
    psewa_->setText(n(r.psewa));
    kdkorpri_->setText(r.kdkorpri);
    pkorpri_->setText(n(r.pkorpri));
    kdkoperasi_->setText(r.kdkoperasi);
    pkoperasi_->setText(n(r.pkoperasi));
    kdirdhata_->setText(r.kdirdhata);
    pirdhata_->setText(n(r.pirdhata));
    kdsatker_->setText(r.kdsatker);
    kdcabang_->setText(r.kdcabwemiro);
    kodebyr_->setText(r.kodebyr);
    norek_->setText(r.norek);
    nodosir_->setText(r.nodosir);
    catatan_->setPlainText(r.catatan);
    // Names beside the codes
    QStringList regions = {QString(), QString(), QString(), QString()};
    if (state_.connected()) {
        db::Connection& c = state_.conn();
        regions = regionNames(c, r.kddati1, r.kddati2, r.kddati3, r.kddati4);
        nmstapeg_->setText(nameOf(c, NameOf::Stapeg, n(r.kdstapeg)));
        nmpangkat_->setText(nameOf(c, NameOf::Pangkat, r.kdpangkat));
        nmeselon_->setText(nameOf(c, NameOf::Eselon, r.kdeselon));
        nmfungsi_->setText(nameOf(c, NameOf::Fungsi, r.kdfungsi));
        nmguru_->setText(nameOf(c, NameOf::Guru, r.kdguru));
        nmtkd_->setText(nameOf(c, NameOf::Tkd, n(r.kdtkd)));
        nmterpencil_->setText(nameOf(c, NameOf::Terpencil, r.kdterpencil));
        nmkhusus_->setText(nameOf(c, NameOf::Khusus, r.kdtjkhusus));
        nmhitung_->setText(nameOf(c, NameOf::Hitung, n(r.kdhitung)));
        nmcabang_->setText(nameOf(c, NameOf::Cabang, r.kdcabwemiro));
        nmbayar_->setText(nameOf(c, NameOf::Bayar, r.kodebyr));
        const WorkUnit u = workUnit(c, r.kdsatker);
        showUnit(u.nmskpd, u.nmsatker);
    }
    for (int i = 0; i < 4; ++i) nmdati_[i]->setText(regions.value(i));
}

void Formpemeliharaandata::showUnit(const QString& nmskpd, const QString& nmsatker) {
    unitText_->setText(unitText(nmskpd, nmsatker));
}

void Formpemeliharaandata::baru() {
    AllInOne d;
    d.kdstawin = 1;
    d.kdjnstrans = payrollKindCode(jnstrans_->currentIndex() + 1);  // the payroll kind stays
    d.kdberas = natura_->isChecked() ? 1 : 2;                       // and so do the rice option
    d.psewa = amountOf(psewa_);                                     // and the house rent
    d.kdtkd = 0;
    display(d);
    pendidikan_->setCurrentIndex(-1);
    pangkat_->setCurrentIndex(-1);
    pangkat_->setCurrentText(QString());
    kdstapeg_->clear();
    kdcabang_->clear();
    // Page 2
    for (QLineEdit* e : {famNip_, kdhubkel_, nmhubkel_, nmkel_, famGd_, famGb_, nosks_, nipsi_}) e->clear();
    for (DateBox* b : {famLhr_, famNikah_, famCerai_, famWafat_, famSks_, famTat_, famTmt_}) b->setDate({});
    famList_->setRowCount(0);
    loaded_.reset();
    shown_ = boxes();
    pages_->setCurrentIndex(0);
}

void Formpemeliharaandata::loadEmployee(const QString& nip) {
    const std::optional<AllInOne> r = state_.connected() ? loadAllInOne(state_.conn(), nip) : std::nullopt;
    if (!r) return;
    display(*r);
    loaded_ = masterSnapshot(state_.conn(), nip);
    state_.globals[gv::MKDFUNGSI] = r->kdfungsi;
    shown_ = boxes();
}

void Formpemeliharaandata::findNip() {
    const QString key = nip_->text().trimmed();
    if (key.isEmpty() || !state_.connected()) return;
    if (employeeExists(state_.conn(), key)) {
        setEditable(true);
        loadEmployee(key);
    } else {
        state_.dialogs->message(this, QStringLiteral("NIP TIDAK ADA DALAM DATABASE"), QStringLiteral("INFO"));
        if (state_.dialogs->question(this, QStringLiteral("APAKAH AKAN MENGISI DATA BARU ?"), QStringLiteral("INFO")) &&
            (key.size() == 18 || key.size() == 9)) {
            // A new 18-digit number is decoded only once it passes the number checks.
            const QString refusal = key.size() == 18 ? nipLookupRefusal(key, QDate::currentDate()) : QString();
            if (!refusal.isEmpty()) {
                state_.dialogs->message(this, refusal, QStringLiteral("INFO"));
            } else {
                setEditable(true);
                loaded_.reset();
                const NipParts parts = decodeNip(key);
                if (key.size() == 18 && parts.decoded) {
                    tgllhr_->setDate(parts.birth);
                    tmtcapeg_->setDate(parts.tmtCapeg);
                    tmtskmt_->setDate(parts.tmtCapeg);
                    laki_->setChecked(parts.sex == 1);
                    perempuan_->setChecked(parts.sex == 2);
                }
            }
        }
    }
    debtNip_->setText(key);
    debtList();
}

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
    state_.MNIP = nip_->text();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    nip_->setText(state_.MNIP);
    findNip();
}

void Formpemeliharaandata::chooseFoto() {
    // Shown on the page only, never stored.
    QString path = state_.dialogs->openFileName(this, QStringLiteral("Ambil Foto"), state_.folders.images(),
                                                QStringLiteral("Gambar (*.gif *.GIF)"));
    if (path.isEmpty()) path = state_.folders.images() + QStringLiteral("/perseon.jpeg");
    foto_->setPixmap(QPixmap(path));
}

void Formpemeliharaandata::pickLocation() {
    for (int i = 0; i < 4; ++i) {
        state_.globals[gv::MKDDATI(i + 1)] = kddati_[i]->text();
        state_.globals[gv::MNMDATI(i + 1)] = nmdati_[i]->text();
    }
    state_.screens->open(QStringLiteral("vwlokasi"), state_, this);
    for (int i = 0; i < 4; ++i) {
        kddati_[i]->setText(state_.globals[gv::MKDDATI(i + 1)].toString());
        nmdati_[i]->setText(state_.globals[gv::MNMDATI(i + 1)].toString());
    }
}

bool Formpemeliharaandata::askToSave(const AllInOne& now) {
    if (now.nip.isEmpty() || (now == shown_)) return true;
    if (!state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")))
        return true;
    if (!percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) return false;
    return save(now);
}

void Formpemeliharaandata::chooseStatus() {
    state_.globals[gv::MKDSTAPEG] = kdstapeg_->text();
    state_.globals[gv::MNMSTAPEG] = nmstapeg_->text();
    state_.screens->open(QStringLiteral("vwstapeg"), state_, this);
    kdstapeg_->setText(state_.globals[gv::MKDSTAPEG].toString());
    nmstapeg_->setText(state_.globals[gv::MNMSTAPEG].toString());
    const int code = static_cast<int>(leadingNumber(kdstapeg_->text()));
    const StatusEffect e = statusEffect(code);
    if (e.prsngapok) prsn_->setText(percentText(*e.prsngapok));
    if (e.openDeathRecord) {
        // The status itself waits for the death record.
        AllInOne now = boxes();
        now.kdstapeg = shown_.kdstapeg;
        askToSave(now);
        state_.globals[gv::MKDHUBKEL] = QStringLiteral("00");
        state_.MNIP = nip3_->text().trimmed().isEmpty() ? nip_->text().trimmed() : nip3_->text().trimmed();
        state_.screens->open(QStringLiteral("formwafat"), state_, this);
        jnstrans_->setCurrentIndex(2);
        loadEmployee(nip_->text().trimmed());
    }
    // Other statuses leave the payroll kind as chosen.
}

void Formpemeliharaandata::chooseRank(const QString& code) {
    pangkat_->setCurrentText(code.trimmed());
    if (!state_.connected()) return;
    nmpangkat_->setText(nameOf(state_.conn(), NameOf::Pangkat, code));
    taperum_->setText(n(taperumOfRank(state_.conn(), code)));
}

void Formpemeliharaandata::chooseGapok() {
    const QVariant before = masker_->text().toInt();
    state_.globals[gv::MKDPANGKAT] = pangkat_->currentText().trimmed();
    state_.globals[gv::XMASKER] = before;
    state_.screens->open(QStringLiteral("vwgapok"), state_, this);
    const QVariant after = state_.globals[gv::XMASKER];
    // A cancelled pick changes nothing.
    if (after == before || !state_.connected()) return;
    const int years = after.toInt();
    masker_->setText(n(years));
    mkgolt_->setText(n(years + 3));
    const std::optional<ScaleAmount> a = newestScaleAmount(state_.conn(), pangkat_->currentText(), years);
    gapok_->setText(n(a ? a->gapok : 0));
    tmttabel_->setDate(a ? a->tmt : QDate());
}

void Formpemeliharaandata::pickRate(const QString& picker) {
    struct Boxes {
        QLineEdit *code, *name, *amount;
    };
    const std::map<QString, Boxes> boxes = {
        {"vwjabatan", {kdfungsi_, nmfungsi_, tjfungsi_}},       {"vweselon", {kdeselon_, nmeselon_, tjeselon_}},
        {"vwkdguru", {kdguru_, nmguru_, tjguru_}},               {"vwtkd", {kdtkd_, nmtkd_, tjtkd_}},
        {"vwterpencil", {kdterpencil_, nmterpencil_, tjterpencil_}}, {"vwjabatankhusus", {kdkhusus_, nmkhusus_, tjkhusus_}},
        {"vwkorpri", {kdkorpri_, nullptr, pkorpri_}},           {"vwkoperasi", {kdkoperasi_, nullptr, pkoperasi_}},
        {"vwirdhata", {kdirdhata_, nullptr, pirdhata_}}};
    const auto it = boxes.find(picker);
    if (it == boxes.end()) return;
    const Boxes b = it->second;
    state_.MKODE = b.code->text();
    state_.MURAIAN = b.name ? b.name->text() : QString();
    state_.MJUMLAH = QVariant::fromValue<qlonglong>(num(b.amount));
    state_.screens->open(picker, state_, this);
    if (picker == QLatin1String("vwjabatan")) {
        if (eselonRefusesFunctional(kdeselon_->text())) {
            state_.dialogs->message(this, functionalRefusedText(), QStringLiteral("INFO"));
            return;
        }
        const std::optional<int> age = state_.connected() ? retirementAge(state_.conn(), state_.MKODE) : std::nullopt;
        if (age) bup_->setText(n(*age));
    }
    b.code->setText(state_.MKODE);
    if (b.name) b.name->setText(state_.MURAIAN);
    b.amount->setText(n(state_.MJUMLAH.toLongLong()));
    if (picker == QLatin1String("vweselon") && eselonSetsBup60(state_.MKODE)) bup_->setText(QStringLiteral("60"));
}

void Formpemeliharaandata::pickHitung() {
    state_.globals[gv::MKDHITUNG] = kdhitung_->text();
    state_.globals[gv::MNMHITUNG] = nmhitung_->text();
    state_.screens->open(QStringLiteral("vwkdhitung"), state_, this);
    kdhitung_->setText(state_.globals[gv::MKDHITUNG].toString());
    nmhitung_->setText(state_.globals[gv::MNMHITUNG].toString());
}

void Formpemeliharaandata::pickSatker() {
    state_.MKDSATKER = kdsatker_->text();
    state_.screens->open(QStringLiteral("vwsatkertbl"), state_, this);
    kdsatker_->setText(state_.MKDSATKER);
    if (!state_.connected()) return;
    const WorkUnit u = workUnit(state_.conn(), state_.MKDSATKER);
    showUnit(u.nmskpd, u.nmsatker);
}

void Formpemeliharaandata::pickWemiro() {
    state_.globals[gv::MKDCABANG] = kdcabang_->text();
    state_.globals[gv::MNMCABANG] = nmcabang_->text();
    state_.screens->open(QStringLiteral("vwwemiro"), state_, this);
    kdcabang_->setText(state_.globals[gv::MKDCABANG].toString());
    nmcabang_->setText(state_.globals[gv::MNMCABANG].toString());
}

void Formpemeliharaandata::pickBayar() {
    state_.globals[gv::MKODEBYR] = kodebyr_->text();
    state_.globals[gv::MNMBAYAR] = nmbayar_->text();
    state_.screens->open(QStringLiteral("vwjurubayar"), state_, this);
    kodebyr_->setText(state_.globals[gv::MKODEBYR].toString());
    nmbayar_->setText(state_.globals[gv::MNMBAYAR].toString());
}

void Formpemeliharaandata::chooseKgb(const QDate& d) {
    tmtkgb_->setDate(d);
    if (state_.connected()) tmtkgbyad_->setDate(nextRaise(state_.conn(), d));
}

void Formpemeliharaandata::openDecree() {
    askToSave(boxes());
    state_.MNIP = nip_->text().trimmed();
    state_.screens->open(QStringLiteral("form_sk"), state_, this);
    loadEmployee(nip_->text().trimmed());
}

void Formpemeliharaandata::simulasi() {
    // The simulation computes the stored row for today.
    state_.MNIP = nip3_->text().trimmed().isEmpty() ? nip_->text().trimmed() : nip3_->text().trimmed();
    state_.MTGLGAJI = QDate::currentDate();
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

void Formpemeliharaandata::prev() {
    if (pages_->currentIndex() > 0) showPage(pages_->currentIndex() - 1);
}

void Formpemeliharaandata::next() {
    const int i = (pages_->currentIndex() + 1) % 4;
    showPage(i);
    if (i == 3) {
        debtNip_->setText(nip_->text().trimmed());
        debtList();
    }
}

void Formpemeliharaandata::showPage(int index) {
    if (index == 1) {
        famNip_->setText(nip_->text().trimmed());
        familyList();
    } else if (index == 2) {
        nip3_->setText(nip_->text().trimmed());
        nama3_->setText(QStringList{glrdepan_->text(), nama_->text(), glrbelakang_->text()}.join(QLatin1Char(' ')).trimmed());
    }
    pages_->setCurrentIndex(index);
}

bool Formpemeliharaandata::simpan() {
    if (!amountsRead(state_, this, {{psewa_, QStringLiteral("SEWA RUMAH")}})) return false;
    if (!percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) return false;
    return save(boxes());
}

bool Formpemeliharaandata::save(const AllInOne& r) {
    if (!state_.connected()) return false;
    const Outcome o = saveAllInOne(state_, r, loaded_);
    if (isAllInOneCheckMessage(o.text)) {
        state_.PESAN = o.text;
        state_.dialogs->vwmessage(this, o.text);
    } else {
        showOutcome(state_, this, o);
    }
    if (!o.ok()) return false;
    if (typed_ && typed_->isOpen()) {
        typed_->remember(QStringLiteral("GLRDEPAN"), r.glrdepan);
        typed_->remember(QStringLiteral("GLRBELAKANG"), r.glrbelakang);
        typed_->remember(QStringLiteral("TEMPATLHR"), r.tempatlhr);
    }
    loaded_ = masterSnapshot(state_.conn(), r.nip);
    shown_ = r;
    return true;
}

void Formpemeliharaandata::hapus() {
    const QString nip = nip_->text().trimmed();
    if (!state_.connected() || nip.isEmpty()) return;
    if (!mayDeleteEmployee(state_, nip)) {
        state_.dialogs->message(this, QStringLiteral("Anda tidak berhak menghapus data ini"), QString(), ui::Icon::Error);
        return;
    }
    state_.MSW = 0;
    state_.PESAN = QStringLiteral("YAKIN DATA AKAN DIHAPUS ?");
    if (state_.dialogs->vwwarning(this, state_.PESAN) != 1) return;
    const Outcome o = deleteEmployee(state_, nip);
    if (!o.ok()) {
        showOutcome(state_, this, o);
        return;
    }
    baru();
}

// Family page

void Formpemeliharaandata::familyList() {
    famList_->setRowCount(0);
    if (!state_.connected()) return;
    const std::vector<FamilyListRow> rows = listFamily(state_.conn(), famNip_->text().trimmed());
    famList_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const FamilyListRow& m = rows[static_cast<size_t>(i)];
        const QString cells[] = {m.kdhubkel, m.nmkel, dateText(m.tgllhr), m.nmhubkel};
        for (int c = 0; c < 4; ++c) famList_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

void Formpemeliharaandata::showMember(int row) {
    if (row < 0 || row >= famList_->rowCount() || !state_.connected()) return;
    const QString code = famList_->item(row, 0)->text().left(2);
    const std::optional<FamilyRecord> m = loadMember(state_.conn(), famNip_->text().trimmed(), code);
    if (!m) return;
    kdhubkel_->setText(m->kdhubkel);
    nmhubkel_->setText(famList_->item(row, 3)->text());
    nmkel_->setText(m->nmkel);
    famGd_->setText(m->glrdepan);
    famGb_->setText(m->glrbelakang);
    nosks_->setText(m->nosks.isEmpty() ? QStringLiteral(" ") : m->nosks);
    nipsi_->setText(m->nipsuamiistri.isEmpty() ? QStringLiteral(" ") : m->nipsuamiistri);
    famLhr_->setDate(m->tgllhr);
    famNikah_->setDate(m->tglnikah);
    famCerai_->setDate(m->tglcerai);
    famWafat_->setDate(m->tglwafat);
    famSks_->setDate(m->tglsks);
    famTat_->setDate(m->tatsks);
    famTmt_->setDate({});
    famJk_->setCurrentIndex(m->kdjenkel >= 1 && m->kdjenkel <= 2 ? m->kdjenkel - 1 : -1);
    tdkTunjang_->setChecked(m->kdtunjang == 1);
    tunjang_->setChecked(m->kdtunjang == 2);
    tercatat_->setChecked(m->kdtunjang == 3);
}

void Formpemeliharaandata::familyNew() {
    for (QLineEdit* e : {kdhubkel_, nmhubkel_, nmkel_, famGd_, famGb_, nipsi_, nosks_}) e->clear();
    for (DateBox* b : {famLhr_, famNikah_, famCerai_, famWafat_, famSks_, famTat_, famTmt_}) b->setDate({});
    famJk_->setCurrentIndex(0);
    tunjang_->setChecked(true);
}

void Formpemeliharaandata::familySave() {
    if (!state_.connected()) return;
    FamilyRecord m;
    m.nip = famNip_->text().trimmed();
    m.kdhubkel = kdhubkel_->text().trimmed();
    m.nmkel = nmkel_->text();
    m.glrdepan = famGd_->text();
    m.glrbelakang = famGb_->text();
    m.nosks = nosks_->text().trimmed();
    m.nipsuamiistri = nipsi_->text().trimmed();
    m.kdjenkel = famJk_->currentIndex() + 1;
    m.kdtunjang = tdkTunjang_->isChecked() ? 1 : tercatat_->isChecked() ? 3 : 2;
    m.tgllhr = famLhr_->date();
    m.tglnikah = famNikah_->date();
    m.tglcerai = famCerai_->date();
    m.tglwafat = famWafat_->date();
    m.tglsks = famSks_->date();
    m.tatsks = famTat_->date();
    // The shared store with its checks; this page runs no family-allowance rule.
    const Outcome o = saveMember(state_, m, QString(), QDate::currentDate(), false);
    showOutcome(state_, this, o);
    familyList();
}

void Formpemeliharaandata::familyDelete() {
    if (!state_.connected()) return;
    const Outcome o = deleteMember(state_, famNip_->text().trimmed(), kdhubkel_->text().trimmed());
    showOutcome(state_, this, o);
    familyList();
}

// Debt page

void Formpemeliharaandata::debtList() {
    debtList_->clear();
    if (!state_.connected()) return;
    for (const Debt& d : loadDebts(state_.conn(), debtNip_->text().trimmed())) {
        const auto it = kindNames_.find(d.key.kdhutang);
        if (it == kindNames_.end()) continue;
        debtList_->addItem(debtLine(d, it->second));
    }
}

bool Formpemeliharaandata::debtAmountsTyped() {
    return amountsRead(state_, this, {{jumlah_, QStringLiteral("JUMLAH HUTANG")}, {cicilan_, QStringLiteral("CICILAN PER BULAN")}});
}

void Formpemeliharaandata::calculate() {
    if (!debtAmountsTyped()) return;
    QString refusal;
    const std::optional<DebtPlan> plan =
        planDebt(amountOf(jumlah_), amountOf(cicilan_), awal_->date(), &refusal,
                 state_.connected() ? debtEndLimit(state_.conn(), debtNip_->text().trimmed(), awal_->date()) : QDate());
    if (!plan) {
        state_.dialogs->message(this, refusal, QStringLiteral("INFO"));
        return;
    }
    bulan_->setText(n(plan->months));
    akhir_->setText(n(plan->lastAmount));
    if (state_.connected())
        tathutang_->setDate(state_.conn()
                                .scalar(QStringLiteral("SELECT DATE_ADD(?d, INTERVAL ?m MONTH)"),
                                        {{"d", awal_->date()}, {"m", plan->months}})
                                .toDate());
    else
        tathutang_->setDate(plan->end);
}

void Formpemeliharaandata::debtSave() {
    if (!state_.connected()) return;
    if (!debtAmountsTyped()) return;
    Debt d;
    const int kind = jenis_->currentIndex();
    d.key = {debtNip_->text().trimmed(), kind >= 0 && kind < static_cast<int>(kindCodes_.size()) ? kindCodes_[kind] : 0,
             norut_->currentIndex() + 1};
    d.amount = amountOf(jumlah_);
    d.instalment = amountOf(cicilan_);
    d.first = awal_->date();
    d.keterangan = dasar_->text();
    // The shared unit recomputes the plan and the schedule from the amounts.
    const Outcome o = saveDebt(state_, d);
    if (o.ok()) {
        calculate();
        debtList();
        state_.dialogs->message(this, QStringLiteral("DATA POTONGAN TELAH DISIMPAN"), QStringLiteral("INFO"));
    } else {
        showOutcome(state_, this, o);
    }
}

void Formpemeliharaandata::debtDelete() {
    if (!state_.connected()) return;
    const int kind = jenis_->currentIndex();
    const DebtKey key{debtNip_->text().trimmed(),
                      kind >= 0 && kind < static_cast<int>(kindCodes_.size()) ? kindCodes_[kind] : 0, norut_->currentIndex() + 1};
    if (!state_.dialogs->question(this, QStringLiteral("DATA HUTANG INI AKAN DIHAPUS ?"), QStringLiteral("INFO"))) return;
    const Outcome o = deleteDebt(state_, key);
    if (!o.ok() || !o.text.isEmpty()) showOutcome(state_, this, o);
    debtList();
}

void Formpemeliharaandata::showDebt(int row) {
    if (row < 0 || row >= debtList_->count() || !state_.connected()) return;
    const QString line = debtList_->item(row)->text();
    const int kind = line.mid(0, 2).toInt(), seq = line.mid(3, 2).toInt();
    for (const Debt& d : loadDebts(state_.conn(), debtNip_->text().trimmed())) {
        if (d.key.kdhutang != kind || d.key.norut != seq) continue;
        const auto pos = std::find(kindCodes_.begin(), kindCodes_.end(), kind);
        jenis_->setCurrentIndex(pos == kindCodes_.end() ? -1 : static_cast<int>(pos - kindCodes_.begin()));
        norut_->setCurrentIndex(seq - 1);
        jumlah_->setText(n(d.amount));
        cicilan_->setText(n(d.instalment));
        awal_->setDate(d.first);
        bulan_->setText(n(d.months));
        akhir_->setText(n(d.lastAmount));
        tathutang_->setDate(d.end);
        dasar_->setText(d.keterangan);
        return;
    }
}

}  // namespace vendaro::employees
