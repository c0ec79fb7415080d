/*
 * Builds the window around its four pages and carries one employee record between the database and
 * the boxes. display() spreads an AllInOne over the boxes and boxes() gathers it again.
 * loadEmployee(), save() and baru() also renew two members: loaded_, the snapshot handed to the
 * next save, and shown_, the record askToSave() compares with. Input for a save passes
 * typedBoxes() first, because boxes() alone does not report a bad number. The page builders must
 * run before baru(), which reads and clears their widgets.
 */
#include "employees/older/formpemeliharaandata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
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
#include "platform/ui/dialogservice.h"
#include "platform/ui/typedentries.h"
#include "reference/pickers/pickinto.h"

// The window: its four pages, the buttons below them and the master row.

namespace vendaro::employees {

namespace {

// A page that scrolls inside the window; it asks for the room its page needs,
// the window grants what the screen has.
class PageScroll : public QScrollArea {
public:
    explicit PageScroll(QWidget* page) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(page);
    }
    // Adds one scroll bar's thickness both ways, so that a bar in one direction does not take room
    // from the page and force the other. With a 16 pixel bar, a page of 800 x 600 asks for 816 x
    // 616.
    QSize sizeHint() const override {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return widget()->sizeHint() + QSize(bar, bar);
    }
};

// Pads to two digits, so 3 gives "03" and 27 stays "27"; 0 stands for no status and gives an empty
// text.
QString statusCodeText(int kdstapeg) {
    return kdstapeg ? QStringLiteral("%1").arg(kdstapeg, 2, 10, QLatin1Char('0')) : QString();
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
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));

    buildPersonalPage();
    buildFamilyPage();
    buildPayPage();
    buildDebtPage();
    // Each page is wrapped only after its builder has added it. removeTab() does not delete the
    // page, and putting the wrapper back at the same index keeps the page order that showPage()
    // and next() rely on. The title is read first because it goes with the tab.
    for (int i = 0; i < pages_->count(); ++i) {
        const QString title = pages_->tabText(i);
        QWidget* page = pages_->widget(i);
        pages_->removeTab(i);
        pages_->insertTab(i, new PageScroll(page), title);
    }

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
    // Connected after the tabs have been swapped, so the removals and insertions above do not
    // resize the window.
    connect(pages_, &QTabWidget::currentChanged, this, &Formpemeliharaandata::fitToScreen);
    baru();
    fitToScreen();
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
    // These three values are read from the boxes before display() overwrites them, so this has to
    // stay above that call.
    d.kdjnstrans = payrollKindCode(jnstrans_->currentIndex() + 1);  // the payroll kind stays
    d.kdberas = natura_->isChecked() ? 1 : 2;                       // and so do the rice option
    d.psewa = amountOf(psewa_);                                     // and the house rent
    d.kdtkd = 0;
    display(d);
    pendidikan_->setCurrentIndex(-1);
    pangkat_->setCurrentIndex(-1);
    // The rank box is editable, so its text can differ from the selected entry; index and text are
    // both cleared.
    pangkat_->setCurrentText(QString());
    kdstapeg_->clear();
    kdcabang_->clear();
    // Page 2
    for (QLineEdit* e : {famNip_, kdhubkel_, nmhubkel_, nmkel_, famGd_, famGb_, nosks_, nipsi_}) e->clear();
    for (DateBox* b : {famLhr_, famNikah_, famCerai_, famWafat_, famSks_, famTat_, famTmt_}) b->setDate({});
    famList_->setRowCount(0);
    loaded_.reset();
    // Taken after the clearing, so an untouched new form equals shown_ and askToSave() has nothing
    // to ask.
    shown_ = boxes();
    pages_->setCurrentIndex(0);
}

// The row is fetched before a box is touched, which is why a failed load leaves the form as it
// was. shown_ is read back from the boxes instead of copied from the row, so a value that the
// boxes render differently does not count as an edit.
bool Formpemeliharaandata::loadEmployee(const QString& nip) {
    const std::optional<AllInOne> r = state_.connected() ? loadAllInOne(state_.conn(), nip) : std::nullopt;
    if (!r) return false;
    display(*r);
    loaded_ = masterSnapshot(state_.conn(), nip);
    state_.globals[gv::MKDFUNGSI] = r->kdfungsi;
    shown_ = boxes();
    fitToScreen();
    return true;
}

// The checks run one after another and stop at the first refusal. They come before boxes() because
// the plain readers turn an unreadable number into 0, which would then be stored. The percentage
// that was checked replaces the one boxes() read.
std::optional<AllInOne> Formpemeliharaandata::typedBoxes() {
    if (!payNumbersRead()) return std::nullopt;
    if (!amountsRead(state_, this, {{psewa_, QStringLiteral("SEWA RUMAH")}})) return std::nullopt;
    const std::optional<Decimal> prsn = percentRead(state_, this, prsn_, QStringLiteral("(%) GAPOK"));
    if (!prsn) return std::nullopt;
    AllInOne r = boxes();
    r.prsngapok = *prsn;
    return r;
}

bool Formpemeliharaandata::askToSave(bool statusAsShown) {
    AllInOne now = boxes();
    // With the status put back, a changed status alone raises no question: if shown_ has 1, the
    // box has 27 and the rest is equal, the records match and the result is true.
    if (statusAsShown) now.kdstapeg = shown_.kdstapeg;
    if (now.nip.isEmpty() || (now == shown_)) return true;
    if (!state_.dialogs->question(this, QStringLiteral("DATA BELUM DISIMPAN, SIMPAN SEKARANG ?"), QStringLiteral("INFO")))
        return true;
    std::optional<AllInOne> typed = typedBoxes();
    if (!typed) return false;
    // typedBoxes() reads the status box afresh, so the shown status has to be put in a second time
    // before saving.
    if (statusAsShown) typed->kdstapeg = shown_.kdstapeg;
    return save(*typed);
}

void Formpemeliharaandata::showShownStatus() {
    kdstapeg_->setText(statusCodeText(shown_.kdstapeg));
    nmstapeg_->setText(state_.connected() ? nameOf(state_.conn(), NameOf::Stapeg, QString::number(shown_.kdstapeg))
                                          : QString());
}

void Formpemeliharaandata::deathRecordFromStatus() {
    // The status itself waits for the death record; what else was typed may be saved first.
    if (!askToSave(true)) {
        showShownStatus();
        return;
    }
    const int kindBefore = jnstrans_->currentIndex();
    openOwnDeathRecord(state_, nip3_->text().trimmed().isEmpty() ? nip_->text().trimmed() : nip3_->text().trimmed(),
                       this);
    jnstrans_->setCurrentIndex(2);
    // A successful load refills the pay boxes from the stored row, status and payroll kind
    // included. Only a failed one needs both put back by hand.
    if (loadEmployee(nip_->text().trimmed())) return;
    // A number never stored has no death record: no "27" and "TERUSAN" left for the next save.
    showShownStatus();
    jnstrans_->setCurrentIndex(kindBefore);
}

void Formpemeliharaandata::fitToScreen() {
    const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    const QRect area = sc->availableGeometry();
    // The window system's frame around the window (none known before it is shown).
    const QSize frame = frameGeometry().size() - size();
    const QSize room = area.size() - frame;
    // Once the window has an explicit size, as resize() below gives it, that size is kept and only
    // cut down to the room; before that the layout's hint decides.
    const QSize want = (testAttribute(Qt::WA_Resized) ? size() : sizeHint()).boundedTo(room);
    if (want != size()) resize(want);
    // The position is corrected only for a visible window, since its frame is not known earlier;
    // showEvent() calls again for that.
    if (!isVisible()) return;
    QRect g = frameGeometry();
    // Right and bottom come before left and top, so a window too large for the screen keeps its
    // top left corner in view. On an area from 0 to 1023, a width of 1100 first moves the left
    // edge to -76, then back to 0.
    if (g.right() > area.right()) g.moveRight(area.right());
    if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
    if (g.left() < area.left()) g.moveLeft(area.left());
    if (g.top() < area.top()) g.moveTop(area.top());
    if (g.topLeft() != frameGeometry().topLeft()) move(g.topLeft());
}

void Formpemeliharaandata::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    fitToScreen();
}

void Formpemeliharaandata::prev() {
    if (pages_->currentIndex() > 0) showPage(pages_->currentIndex() - 1);
}

void Formpemeliharaandata::next() {
    // Wraps round after the last page, (3 + 1) % 4 = 0, whereas prev() stops at the first.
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
        // The trim removes the blanks that join() leaves when a title before or after the name is
        // empty.
        nama3_->setText(QStringList{glrdepan_->text(), nama_->text(), glrbelakang_->text()}.join(QLatin1Char(' ')).trimmed());
    }
    pages_->setCurrentIndex(index);
}

bool Formpemeliharaandata::simpan() {
    const std::optional<AllInOne> typed = typedBoxes();
    return typed && save(*typed);
}

bool Formpemeliharaandata::save(const AllInOne& r) {
    if (!state_.connected()) return false;
    // Starts as a copy of what is saved; saveAllInOne() gets its address so that it can report a
    // stored status that differs from the typed one.
    AllInOne written = r;
    const Outcome o = saveAllInOne(state_, r, loaded_, &written);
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
    // The snapshot is taken again after a successful save, because the next save passes loaded_
    // along and must start from the row as it now stands.
    loaded_ = masterSnapshot(state_.conn(), r.nip);
    shown_ = written;
    if (written.kdstapeg != r.kdstapeg) {
        // A typed 27 waits for the death record: the boxes show the status stored.
        showShownStatus();
        tmtstop_->setDate(written.tmtstop);
    }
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
    // Only the answer 1 goes on to the deletion. The form is emptied after the row is gone, so a
    // failed deletion leaves the boxes filled.
    if (state_.dialogs->vwwarning(this, state_.PESAN) != 1) return;
    const Outcome o = deleteEmployee(state_, nip);
    if (!o.ok()) {
        showOutcome(state_, this, o);
        return;
    }
    baru();
}

}  // namespace vendaro::employees
