/*
 * Searches employees, lists them and opens the other record screens for the one selected.
 * chooseMode builds request_, runSearch fetches the matches into rows_, and resort passes them in
 * order to the model, whose rows are what the user sees. selectRow copies the clicked row into the
 * number and name boxes and the shared state; the actions then work from those boxes. guard runs
 * before an action screen or the simulation opens, and it republishes the selection because the
 * opened screens read the employee from the shared state.
 */
#include "employees/records/listdatabaru3.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/records/caritgl.h"
#include "employees/records/formkit.h"
#include "platform/ui/gridfit.h"

namespace vendaro::employees {

namespace {

// An empty caption becomes a separator and takes no number. The remaining captions must keep the
// order of actions(), since a menu entry is matched to its screen by counting.
const QStringList kPopup = {"DATA PRIBADI PEGAWAI", "KOMPONEN GAJI PEGAWAI", "DATA KELUARGA", "",
                            "PERUBAHAN TUNJANGAN KELUARGA", "PERUBAHAN GAJI POKOK/PANGKAT/GOL",
                            "PERUBAHAN TUNJANGAN STRUKTURAL", "PERUBAHAN TUNJANGAN FUNGSIONAL",
                            "PERUBAHAN TUNJANGAN FUNGSIONAL KHUSUS", "", "HUTANG PEGAWAI", "DATA PENDIDIKAN PEGAWAI",
                            "KARTU GAJI PEGAWAI", "SKPP", "SURAT KETERANGAN PENGHASILAN", "LAPORAN PAJAK PRIBADI (SPT)",
                            "HISTORIS DATA PEGAWAI"};

}  // namespace

// Caption and screen name of each action, in the order that both the drop-down and the popup menu
// count on. Built once on the first call and shared by reference afterwards.
const std::vector<std::pair<QString, QString>>& Listdatabaru3::actions() {
    static const std::vector<std::pair<QString, QString>> a = {
        {"Data Pribadi Pegawai", "peg"},
        {"Komponen Gaji Pegawai", "pemeliharaangaji"},
        {"Data Keluarga", "datakeluarga"},
        {"Perubahan Tunjangan keluarga", "historis_jiwa"},
        {"Perubahan Gaji Pokok/Pangkat/Gol", "historis_gapok"},
        {"Perubahan Tunjangan Struktural", "historis_eselon"},
        {"Perubahan Tunjangan Fungsional", "historis_fungsional"},
        {"Perubahan Fungsional Khusus", "historis_fungsikhusus"},
        {"Hutang Pegawai", "hutangpegawai"},
        {"Data Pendidikan Pegawai", "historis_pendidikan"},
        {"Kartu Gaji Pegawai", "kartu"},
        {"SKPP", "skpppegawai"},
        {"Surat Keterangan Penghasilan", "formpenghasilan"},
        {"Laporan Pajak Pribadi", "sptpphps21"},
        {"Historis Gaji Pegawai", "formdisplaydata"},
    };
    return a;
}

Listdatabaru3::Listdatabaru3(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("listdatabaru3"));
    setModal(false);
    makeFullScreen(this);
    state_.globals[gv::TAMBAH] = 1;

    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("caridengan"));
    mode_->addItems(searchModeItems());
    // No search mode is preselected; the user has to choose one, which is what fills the request.
    mode_->setCurrentIndex(-1);
    search_ = textBox(QStringLiteral("search"), 60, this);
    auto* find = makeButton(QStringLiteral("Cari"), QStringLiteral("find"), this);
    sort_ = new QComboBox(this);
    sort_->setObjectName(QStringLiteral("urutdengan"));
    sort_->addItems(sortItems());
    sort_->setCurrentIndex(-1);
    asc_ = new QRadioButton(QStringLiteral("Asc"), this);
    desc_ = new QRadioButton(QStringLiteral("Desc"), this);
    asc_->setObjectName(QStringLiteral("asc"));
    desc_->setObjectName(QStringLiteral("desc"));
    asc_->setChecked(true);
    model_ = new EmployeeListModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("list"));
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Gives all rows one fixed height taken from the font, so they cannot be resized one by one.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    nipBox_ = textBox(QStringLiteral("nip"), 18, this, true);
    ui::showDigits(nipBox_, 18);
    namaBox_ = textBox(QStringLiteral("nama"), 50, this, true);
    action_ = new QComboBox(this);
    action_->setObjectName(QStringLiteral("kegiatan"));
    // This prompt takes index 0, which becomes item 1 and is turned away by runAction; the first
    // real action is item 2.
    action_->addItem(QStringLiteral(" ------- Pilih Kegiatan ------"));
    for (const auto& [caption, screen] : actions()) action_->addItem(QLatin1Char(' ') + caption);
    action_->setCurrentIndex(0);
    auto* go = makeButton(QStringLiteral("Proses"), QStringLiteral("go"), this);
    auto* tambahBtn = makeButton(QStringLiteral(" Tambah"), QStringLiteral("Tambah"), this);
    auto* hapusBtn = makeButton(QStringLiteral(" Hapus"), QStringLiteral("Hapus"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cari Dengan"), this));
    top->addWidget(mode_);
    top->addWidget(search_, 1);
    top->addWidget(find);
    top->addWidget(new QLabel(QStringLiteral("Urut dengan"), this));
    top->addWidget(sort_);
    top->addWidget(asc_);
    top->addWidget(desc_);
    top->addWidget(new DayTimeLabel(this));
    auto* sel = new QHBoxLayout;
    sel->addWidget(nipBox_);
    sel->addWidget(namaBox_, 1);
    sel->addWidget(action_);
    sel->addWidget(go);
    sel->addWidget(tambahBtn);
    sel->addWidget(hapusBtn);
    sel->addWidget(makeBackLink(this));
    auto* l = new QVBoxLayout(this);
    l->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Kepegawaian"), this));
    l->addLayout(top);
    l->addWidget(view_, 1);
    l->addLayout(sel);

    search_->installEventFilter(this);  // a click into the box empties it
    // activated reports a choice by the user, also of the entry already shown, so choosing the
    // same mode again reopens its picker. The setCurrentIndex in chooseMode does not fire it, so
    // there is no loop.
    connect(mode_, &QComboBox::activated, this, [this](int i) { chooseMode(i + 1); });
    connect(search_, &QLineEdit::returnPressed, this, &Listdatabaru3::runSearch);
    connect(find, &QPushButton::clicked, this, &Listdatabaru3::runSearch);
    connect(sort_, &QComboBox::activated, this, &Listdatabaru3::resort);
    connect(asc_, &QRadioButton::clicked, this, &Listdatabaru3::resort);
    connect(desc_, &QRadioButton::clicked, this, &Listdatabaru3::resort);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& i) { selectRow(i.row()); });
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { doubleClickRow(i.row()); });
    // Only the first column sorts on a header click. Each click uses the present direction and
    // then flips it for the next one, independently of the sort drop-down and the Asc and Desc
    // buttons.
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section != 0) return;
        model_->setRows(sortedRows(rows_, SortKey::Nip, nipHeaderDesc_));
        nipHeaderDesc_ = !nipHeaderDesc_;
    });
    // The right is checked before the menu is shown, so a refused user gets the message instead of
    // a list of actions.
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!guard()) return;
        QMenu menu(this);
        // Counts from 2 to match the numbers of the drop-down. "HUTANG PEGAWAI" is the ninth
        // caption that is not empty, gets 10, and runAction opens actions()[8], "hutangpegawai".
        int item = 2;
        std::map<QAction*, int> items;
        for (const QString& caption : kPopup) {
            if (caption.isEmpty()) menu.addSeparator();
            else items[menu.addAction(caption)] = item++;
        }
        // A scroll area reports the position relative to its viewport, hence the mapping through
        // it. Closing the menu without a choice gives null, and nothing is run.
        if (QAction* chosen = menu.exec(view_->viewport()->mapToGlobal(pos)); chosen && items.count(chosen))
            runAction(items[chosen]);
    });
    connect(go, &QPushButton::clicked, this, [this] { runAction(action_->currentIndex() + 1); });
    connect(tambahBtn, &QPushButton::clicked, this, &Listdatabaru3::tambah);
    connect(hapusBtn, &QPushButton::clicked, this, &Listdatabaru3::hapus);
}

bool Listdatabaru3::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed, so the same click still puts the cursor into the box. In the mode
    // that lists everyone the box is disabled and left alone.
    if (watched == search_ && event->type() == QEvent::MouseButtonPress && search_->isEnabled()) search_->clear();
    return QDialog::eventFilter(watched, event);
}

// position counts from 1. The modes differ in when they search: the one for all employees at once,
// number and name after the user has typed, the others as soon as their picker has returned a
// choice.
void Listdatabaru3::chooseMode(int position) {
    mode_->setCurrentIndex(position - 1);
    // Drops the former selection, so an action cannot be run on an employee from the previous
    // list.
    nipBox_->clear();
    namaBox_->clear();
    search_->setText(QStringLiteral(" "));
    // Starts from a fresh request, so a unit code or a date range of an earlier mode does not
    // carry over into this one.
    request_ = SearchRequest();
    request_.mode = searchModeAt(position);
    search_->setEnabled(request_.mode != SearchMode::All);
    switch (request_.mode) {
    case SearchMode::All: runSearch(); break;
    case SearchMode::Nip: search_->setText(QStringLiteral("-- ketik nip disini")); break;
    case SearchMode::Nama: search_->setText(QStringLiteral("-- ketik nama disini")); break;
    case SearchMode::Satker:
        // Emptied before the picker opens, because a name that is still empty afterwards is the
        // sign that nothing was chosen. The SKPD and Golongan branches use the same test.
        state_.MNMSATKER.clear();
        state_.screens->open(QStringLiteral("tvwsatker"), state_, this);
        search_->setText(state_.MNMSATKER);
        if (state_.MNMSATKER.isEmpty()) return;  // cancelled: nothing is searched
        request_.kdsatker = state_.MKDSATKER;
        runSearch();
        break;
    case SearchMode::Skpd:
        state_.MNMSKPD.clear();
        state_.globals[gv::GANTISKPD] = 0;
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        search_->setText(state_.MNMSKPD);
        if (state_.MNMSKPD.isEmpty()) return;
        request_.kdskpd = state_.MKDSKPD;
        runSearch();
        break;
    case SearchMode::Golongan:
        state_.MKODE.clear();
        state_.screens->open(QStringLiteral("vwpangkat"), state_, this);
        search_->setText(state_.MKODE);
        if (state_.MKODE.isEmpty()) return;
        // The chosen code has no field of its own here: it travels through the search box, from
        // which runSearch takes it for this mode.
        runSearch();
        break;
    case SearchMode::TglLahir: {
        state_.MKODE.clear();
        Caritgl dlg(state_, this);
        state_.dialogs->exec(dlg);
        const QDate a = state_.globals[gv::MTGLAWAL].toDate(), b = state_.globals[gv::MTGLAKHIR].toDate();
        // Both ends are needed; with one missing no search is made and the former list stays.
        if (!a.isValid() || !b.isValid()) return;
        // Only for display, such as "01-02-1990 s/d 28-02-1990". The search itself uses from and
        // to, as runSearch does not read the box in this mode.
        search_->setText(dateText(a) + QStringLiteral(" s/d ") + dateText(b));
        request_.from = a;
        request_.to = b;
        runSearch();
        break;
    }
    case SearchMode::None: break;
    }
}

// Also called again by hapus, so it works from the stored request_ and not from the mode
// drop-down. Without a mode or a connection it leaves the list untouched.
void Listdatabaru3::runSearch() {
    if (request_.mode == SearchMode::None || !state_.connected()) return;
    // In the other modes the box merely shows the name or dates picked, and the criteria are
    // already in the request.
    if (request_.mode == SearchMode::Nip || request_.mode == SearchMode::Nama || request_.mode == SearchMode::Golongan)
        request_.text = search_->text();
    if (request_.mode == SearchMode::Nama) state_.dialogs->tunggu(QStringLiteral("Executing Queries......"));
    bool ok = true;
    rows_ = searchEmployees(state_.conn(), request_, &ok);
    state_.dialogs->clearTunggu();
    // Setting the index by code does not fire activated, so resort has to be called explicitly to
    // bring the new rows into the table.
    sort_->setCurrentIndex(0);
    resort();
}

void Listdatabaru3::resort() {
    // The drop-down index counts from 0 and sortKeyAt from 1. With nothing selected the index is
    // -1, so 0 is passed.
    const SortKey key = sortKeyAt(sort_->currentIndex() + 1);
    if (key == SortKey::None) return;
    model_->setRows(sortedRows(rows_, key, desc_->isChecked()));
}

void Listdatabaru3::selectRow(int row) {
    // Reads the model's rows and not rows_, because the row number refers to the sorted order on
    // the screen; rows_ would give another employee.
    const std::vector<ListRow>& rows = model_->rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    state_.MNIP = rows[row].nip;
    state_.MNAMA = rows[row].nama;
    nipBox_->setText(state_.MNIP);
    namaBox_->setText(state_.MNAMA);
}

// Writes the boxes back to the shared state before checking, since another screen may have changed
// MNIP in the meantime. A refusal is shown here, so callers just return.
bool Listdatabaru3::guard() {
    state_.MNIP = nipBox_->text();
    state_.MNAMA = namaBox_->text();
    if (skpdGuard(state_, nipBox_->text())) return true;
    state_.dialogs->message(this, guardRefusalText(), QStringLiteral("Perhatian!!"), ui::Icon::Information);
    return false;
}

void Listdatabaru3::doubleClickRow(int row) {
    // Has to come before guard, which takes the employee from the boxes filled here.
    selectRow(row);
    // The simulation is shown for employees the user may act on only.
    if (!guard()) return;
    state_.MTGLGAJI = QDate::currentDate();
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

// item is the position in the drop-down counted from 1, or the number given by the popup menu, so
// both ways lead to the same screen.
void Listdatabaru3::runAction(int item) {
    if (!guard()) return;
    state_.globals[gv::RUBAH] = 0;
    // Items 2 to 16 cover the fifteen entries of actions(): 2 opens the first and 16 the last. A
    // new action needs this bound, actions() and kPopup changed together.
    if (item < 2 || item > 16) return;
    // Set on each run because tambah leaves it at 0, and "peg" is opened from both places.
    state_.globals[gv::TAMBAH] = 1;
    state_.MNIP = nipBox_->text();
    state_.MNAMA = namaBox_->text();
    state_.screens->open(actions()[item - 2].second, state_, this);
}

void Listdatabaru3::tambah() {
    // The 0 sets this opening of "peg" apart from the one in runAction, which passes 1. No
    // employee needs to be selected, so guard is not called.
    state_.globals[gv::TAMBAH] = 0;
    state_.screens->open(QStringLiteral("peg"), state_, this);
}

void Listdatabaru3::hapus() {
    const QString nip = nipBox_->text();
    // The right to delete is checked before the question, so nobody confirms a deletion that is
    // then refused.
    if (!mayDeleteEmployee(state_, nip)) {
        state_.dialogs->message(this, QStringLiteral("Anda tidak berhak menghapus data ini"), QString(), ui::Icon::Error);
        return;
    }
    if (!state_.dialogs->question(this, deleteQuestion(nip, namaBox_->text()), QStringLiteral("Perhatian"))) return;
    const Outcome o = deleteEmployee(state_, nip);
    if (!o.ok()) {
        showOutcome(state_, this, o);
        return;
    }
    info(state_, this, o.text);
    // Repeats the last request so the deleted employee drops out of the list; the sort goes back
    // to the first key.
    runSearch();
}

}  // namespace vendaro::employees
