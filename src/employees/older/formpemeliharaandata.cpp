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

// The window: its four pages, the buttons below them and the master row.

namespace vendaro::employees {

Formpemeliharaandata::Formpemeliharaandata(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formpemeliharaandata"));
    setWindowTitle(QStringLiteral("Pemeliharaan Data Pegawai"));
    setModal(false);
    for (int i = 1; i <= 4; ++i) {
        state_.globals[gv::MKDDATI(i)] = QString();
        state_.globals[gv::MNMDATI(i)] = QString();
    }
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));

    buildPersonalPage();
    buildFamilyPage();
    buildPayPage();
    buildDebtPage();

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

QLineEdit* Formpemeliharaandata::box(const char* name, int width, bool readOnly) {
    return textBox(QString::fromLatin1(name), width, this, readOnly);
}

QLineEdit* Formpemeliharaandata::mbox(const char* name, bool readOnly) {
    QLineEdit* e = masterBox(state_, name, this);
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* Formpemeliharaandata::btn(const char* text, const char* name) {
    return makeButton(QString::fromLatin1(text), QString::fromLatin1(name), this);
}

AllInOne Formpemeliharaandata::boxes() const {
    AllInOne r;
    personalInto(r);
    payInto(r);
    return r;
}

void Formpemeliharaandata::display(const AllInOne& r) {
    showPersonal(r);
    showPay(r);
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

bool Formpemeliharaandata::askToSave(const AllInOne& now) {
    if (now.nip.isEmpty() || (now == shown_)) return true;
    if (!state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")))
        return true;
    if (!percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK")).has_value()) return false;
    return save(now);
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
    if (!payNumbersRead()) return false;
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

}  // namespace vendaro::employees
