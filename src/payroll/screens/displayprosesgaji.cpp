/*
 * Builds the whole dialog in its constructor, including the grid, which is read from the server
 * once and not refreshed afterwards. The answer travels through the PROSES global, not through the
 * dialog's result: both buttons end in accept(), so a caller has to read the global after the
 * dialog closes. It is set to 2 at the start, and only the "Proses Gaji" button changes it to 1.
 */
#include "payroll/screens/displayprosesgaji.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/wording.h"

namespace vendaro::payroll {

DisplayProsesGaji::DisplayProsesGaji(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("displayprosesgaji"));
    setWindowTitle(QStringLiteral("Display Proses Gaji"));
    setModal(true);
    // Until "Proses Gaji" is clicked the answer is "Batal".
    state_.globals[gv::PROSES] = 2;

    auto* layout = new QVBoxLayout(this);
    auto* perhatian = new QLabel(QStringLiteral("Perhatian !!!"), this);
    QFont bold = perhatian->font();
    bold.setBold(true);
    perhatian->setFont(bold);
    layout->addWidget(perhatian);
    layout->addWidget(new QLabel(QStringLiteral("Gaji sudah pernah dibentuk apakah gaji akan dibentuk ulang ??"), this));

    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(
        new QLabel(QStringLiteral("Daftar SKPD yang sudah dibentuk daftar gajinya untuk gaji  Induk bulan :"), this));
    // The month is only shown here: the query below takes its date from MTGLGAJI, not from this
    // box.
    month_ = new QLineEdit(tanggal(state.MTGLGAJI), this);
    month_->setObjectName(QStringLiteral("bulan"));
    month_->setReadOnly(true);
    monthRow->addWidget(month_);
    layout->addLayout(monthRow);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("KDSKPD"), QStringLiteral("NAMA SKPD"), QStringLiteral("JUMLAH"), QStringLiteral("BERSIH")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    // The name column takes the width the other three leave over.
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grid_);

    // Every SKPD with monthly lines of the month, whoever may handle it.
    const db::ResultSet rs = state.conn().query(
        QStringLiteral("SELECT S.KDSKPD, S.NMSKPD, COUNT(*) AS JUMLAH, SUM(F.BERSIH) AS BERSIH "
                       "FROM FGAJI F JOIN SKPD_TBL S ON S.KDSKPD = F.KDSKPD "
                       "WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = 1 GROUP BY S.KDSKPD, S.NMSKPD ORDER BY S.KDSKPD"),
        {{"tgl", state.MTGLGAJI}});
    // Counts and sums are grouped the Indonesian way: 1234567 is shown as 1.234.567.
    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    // The rows have to exist before the cells are filled, since setItem places an item only inside
    // the table's current size.
    grid_->setRowCount(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        // Captures r by reference and is used only within this pass of the loop. The table takes
        // ownership of each item by setItem, so nothing is deleted here.
        auto cell = [&](int col, const QString& text, bool number) {
            auto* item = new QTableWidgetItem(text);
            if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, col, item);
        };
        cell(0, rs.text(r, "KDSKPD"), false);
        cell(1, rs.text(r, "NMSKPD").trimmed(), false);
        cell(2, id.toString(static_cast<qlonglong>(rs.integer(r, "JUMLAH"))), true);
        cell(3, id.toString(static_cast<qlonglong>(rs.money(r, "BERSIH"))), true);
    }

    layout->addWidget(
        new QLabel(QStringLiteral("(data yang sudah terbentuk akan di replace jika anda melakukan proses ulang)"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    proses_ = new QPushButton(QStringLiteral("Proses Gaji"), this);
    proses_->setObjectName(QStringLiteral("prosesgaji"));
    batal_ = new QPushButton(QStringLiteral("Batal"), this);
    batal_->setObjectName(QStringLiteral("batal"));
    buttons->addWidget(proses_);
    buttons->addWidget(batal_);
    layout->addLayout(buttons);
    connect(proses_, &QPushButton::clicked, this, [this] { answer(1); });
    connect(batal_, &QPushButton::clicked, this, [this] { answer(2); });
    resize(640, 420);
}

// Escape and the window's close box come here, not to answer(). The global is written before the
// base class closes the dialog, so it is already right when the caller goes on.
void DisplayProsesGaji::reject() {
    state_.globals[gv::PROSES] = 2;
    QDialog::reject();
}

// Closes with accept() for "Batal" too, so Accepted does not mean that the month is to be formed
// again.
void DisplayProsesGaji::answer(int proses) {
    state_.globals[gv::PROSES] = proses;
    accept();
}

}  // namespace vendaro::payroll
