/*
 * Shows one employee's stored payroll lines in a grid and, when a row is clicked, the amounts of
 * that line in read-only boxes. The NIP travels through the shared state_.MNIP: lookup writes it
 * from the box, and load reads it to fetch the employee's name, dates and lines. The lines stay in
 * lines_, which must match the grid row for row, because clickRow uses the clicked row as an index
 * into it. clickRow then queries the full line and walks boxes_, whose keys are the column names
 * to read, so a box added to the map is filled without further code.
 */
#include "history/events/formdisplaydata.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/events/eventui.h"
#include "history/events/personnel.h"
#include "payroll/simulasi.h"

namespace vendaro::history {

namespace {

// One amount box. The column is the box's object name, its key in boxes_ and the field clickRow
// reads, so it must be spelled as in the salary line and in upper case, because box() upper-cases
// its argument. The flag potongan decides only on which side of the screen the box stands.
struct AmountBox {
    const char* label;
    const char* column;
    bool potongan;
};
// The order here is the order on screen, counted apart for each side. "Jml Bersih" carries the
// flag true although it is no deduction; that puts it last on the right side, under "Jml
// Potongan".
const AmountBox kBoxes[] = {
    {"Gaji Pokok :", "GAPOK", false},        {"Tunjangan Istri :", "TJISTRI", false},
    {"Tunjangan Anak :", "TJANAK", false},   {"T P P  :", "TJTPP", false},
    {"Tunj Struktural :", "TJESELON", false}, {"Tunj Fungsional :", "TJFUNGSI", false},
    {"Tunj Khusus :", "TJKHUSUS", false},    {"Tunj Pendidikan :", "TJGURU", false},
    {"Tunj Kemahalan  :", "TJTKD", false},   {"T D T  :", "TJTERPENCIL", false},
    {"Tunj, Umum :", "TJUMUM", false},       {"Tunj. Beras :", "TJBERAS", false},
    {"Tunj. Pph Ps.21:", "TJPAJAK", false},  {"Tunj. Askes :", "TJASKES", false},
    {"Pembulatan :", "TBULAT", false},       {"Jml Kotor :", "KOTOR", false},
    {"Pot. Pph.Ps.21 :", "PPAJAK", true},    {"Potongan IWP  :", "PIWP", true},
    {"Potongan Askes :", "PASKES", true},    {"Pot. Taperum  :", "PTAPERUM", true},
    {"Pot. Bulog  :", "PBULOG", true},       {"Sewa Rumah :", "PSEWA", true},
    {"Jml Potongan :", "POTONGAN", true},    {"Jml Bersih :", "BERSIH", true},
};

QLineEdit* readOnlyBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

}  // namespace

// Builds the boxes before anything is loaded, since load() writes to them. Widgets made with this
// as parent are deleted with the dialog, so the raw pointers in the members and in boxes_ need no
// cleanup.
formdisplaydata::formdisplaydata(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formdisplaydata"));
    setWindowTitle(QStringLiteral("Display Data Gaji Pegawai"));
    nip_ = named(new QLineEdit(this), "nip");
    nip_->setMaxLength(18);
    auto* cari = named(new QPushButton(QStringLiteral("...."), this), "carinip");
    auto* cariNama = named(new QPushButton(QStringLiteral("Cari Nama"), this), "carinama");
    cariNama->setEnabled(false);
    nama_ = readOnlyBox(this, QStringLiteral("nama"));
    tgllhr_ = readOnlyBox(this, QStringLiteral("tgllhr"));
    tmtcapeg_ = readOnlyBox(this, QStringLiteral("tmtcapeg"));
    grid_ = makeGrid(this, {QStringLiteral("NIP"), QStringLiteral("BULAN GAJI"), QStringLiteral("URAIAN")});

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Display Data Gaji"), this));
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("N i p :"), this), 0, 0);
    head->addWidget(nip_, 0, 1);
    head->addWidget(cari, 0, 2);
    head->addWidget(cariNama, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Nama Pegawai :"), this), 1, 0);
    head->addWidget(nama_, 1, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Tanggal Lahir :"), this), 2, 0);
    head->addWidget(tgllhr_, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("TMT Capeg :"), this), 3, 0);
    head->addWidget(tmtcapeg_, 3, 1);
    v->addLayout(head);
    auto* body = new QHBoxLayout;
    body->addWidget(grid_);
    auto* amounts = new QGridLayout;
    amounts->addWidget(new QLabel(QStringLiteral("Pangkat/Gol :"), this), 0, 0);
    // KDPANGKAT, JISTRI and JANAK stand outside kBoxes because they are a code and two counts, not
    // amounts; clickRow names the same three to show them as plain text.
    boxes_[QStringLiteral("KDPANGKAT")] = readOnlyBox(this, QStringLiteral("KDPANGKAT"));
    amounts->addWidget(boxes_[QStringLiteral("KDPANGKAT")], 0, 1);
    amounts->addWidget(new QLabel(QStringLiteral("Ist/Smi - Anak :"), this), 0, 2);
    boxes_[QStringLiteral("JISTRI")] = readOnlyBox(this, QStringLiteral("JISTRI"));
    boxes_[QStringLiteral("JANAK")] = readOnlyBox(this, QStringLiteral("JANAK"));
    auto* jiwa = new QHBoxLayout;
    jiwa->addWidget(boxes_[QStringLiteral("JISTRI")]);
    jiwa->addWidget(boxes_[QStringLiteral("JANAK")]);
    amounts->addLayout(jiwa, 0, 3);
    amounts->addWidget(new QLabel(QStringLiteral("Penghasilan"), this), 1, 0);
    amounts->addWidget(new QLabel(QStringLiteral("Potongan-potongan"), this), 1, 2);
    // Rows 0 and 1 hold the grade, family and heading cells, so both sides start at row 2. The 16
    // entries without the flag take rows 2 to 17 on the left, the 8 with it rows 2 to 9 on the
    // right.
    int inc = 2, ded = 2;
    for (const AmountBox& b : kBoxes) {
        QLineEdit* e = readOnlyBox(this, QLatin1String(b.column));
        e->setAlignment(Qt::AlignRight);
        boxes_[QLatin1String(b.column)] = e;
        // Must be a reference: row++ below has to advance the counter of the side just used, or
        // the next box would land on top of this one.
        int& row = b.potongan ? ded : inc;
        const int col = b.potongan ? 2 : 0;
        amounts->addWidget(new QLabel(QLatin1String(b.label), this), row, col);
        amounts->addWidget(e, row++, col + 1);
    }
    body->addLayout(amounts);
    v->addLayout(body);
    auto* keluar = named(new QPushButton(QStringLiteral("Keluar"), this), "keluar");
    v->addWidget(keluar, 0, Qt::AlignRight);

    connect(cari, &QPushButton::clicked, this, &formdisplaydata::lookup);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { clickRow(row); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog opens on the employee already chosen in the session; with an empty MNIP, load()
    // only clears.
    nip_->setText(state_.MNIP);
    load();
}

// Finds a box by column name in any letter case. Gives null for a column without a box, so callers
// with a free name must test the result.
QLineEdit* formdisplaydata::box(const QString& column) const {
    const auto it = boxes_.find(column.toUpper());
    return it == boxes_.end() ? nullptr : it->second;
}

void formdisplaydata::lookup() {
    state_.MNIP = nip_->text().trimmed();
    load();
}

// Clears the old employee first, so an early return leaves no name or lines of somebody else on
// screen.
void formdisplaydata::load() {
    nama_->clear();
    tgllhr_->clear();
    tmtcapeg_->clear();
    // Emptied together with the grid: with no rows in lines_, clickRow turns every index away.
    lines_ = db::ResultSet();
    grid_->setRowCount(0);
    if (!state_.connected() || state_.MNIP.trimmed().isEmpty()) return;
    SalaryHistory h = salaryHistory(state_.conn(), state_.MNIP.trimmed());
    nama_->setText(h.nama);
    tgllhr_->setText(dateText(h.tgllhr));
    tmtcapeg_->setText(dateText(h.tmtcapeg));
    // Kept whole although the grid shows three columns, because clickRow also needs KDJNSTRANS.
    lines_ = h.lines;
    fillGrid(grid_, lines_, {QStringLiteral("NIP"), QStringLiteral("TGLGAJI"), QStringLiteral("NMGAJI")});
}

// Publishes the clicked line's NIP, month and KDJNSTRANS in the shared state, then reads the line
// by these three. A row outside lines_ or a lost connection changes nothing.
void formdisplaydata::clickRow(int row) {
    if (row < 0 || row >= lines_.rowCount() || !state_.connected()) return;
    state_.MNIP = lines_.text(row, QStringLiteral("NIP"));
    state_.MTGLGAJI = lines_.date(row, QStringLiteral("TGLGAJI"));
    state_.MKDJNSTRANS = static_cast<int>(lines_.integer(row, QStringLiteral("KDJNSTRANS")));
    const db::ResultSet line = salaryLine(state_.conn(), state_.MNIP, state_.MTGLGAJI, state_.MKDJNSTRANS);
    for (auto& [col, e] : boxes_) {
        // Codes and counts go in as read, everything else as rupiah. When the line is no longer
        // found the amounts turn blank, so that a missing line is not taken for one of zero
        // rupiah.
        if (col == QLatin1String("KDPANGKAT") || col == QLatin1String("JISTRI") || col == QLatin1String("JANAK"))
            e->setText(line.text(0, col));
        else
            e->setText(line.isEmpty() ? QString() : payroll::rupiahText(line.money(0, col)));
    }
}

}  // namespace vendaro::history
