/*
 * Works out what an employee's pay would be under two sets of facts and shows the difference,
 * without storing anything. load fills the boxes from the employee's present data, the user edits
 * them, and hitung sends them to calculate and keeps the result in old_ or new_, as the Data Lama
 * and Data Baru buttons choose. showColumns then derives the difference and the arrears from those
 * two columns. A comparison therefore takes two runs of hitung, with the choice switched between
 * them, and old_ and new_ are the state that joins the runs.
 */
#include "backpay/arrears/formkekurangangaji.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/arrears/arrearscase.h"
#include "backpay/arrears/datebox.h"
#include "backpay/arrears/formparts.h"
#include "backpay/monthcompute.h"
#include "core/appstate.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"
#include "platform/ui/numberbox.h"
#include "reference/pickers/pickinto.h"

namespace vendaro::backpay {

namespace {

// The percentage of the base salary, with its two decimals ("87,50").
constexpr int kPercentDecimals = 2;

}  // namespace

// Lays out the input boxes, the result table and the buttons, then connects them. The box names
// given here are the keys by which load and hitung find their values, so renaming one means
// changing those methods too. showColumns(0) closes the constructor because it writes into
// result_.
formkekurangangaji::formkekurangangaji(AppState& state, QWidget* parent)
    : QDialog(parent), NamedBoxes(this), state_(state) {
    QVBoxLayout* outer = arrearsWindow(state_, this, QStringLiteral("formkekurangangaji"));
    auto* grid = new QGridLayout;
    int row = 0;
    addEmployeeHead(state_, this, boxes_, grid, row, QStringLiteral("Cari Nama"), [this] { load(); });

    pangkat_ = new QComboBox(this);
    pangkat_->setObjectName(QStringLiteral("pangkat"));
    // A rank can be typed as well as picked, so load can show one that PANGKAT_TBL does not list.
    pangkat_->setEditable(true);
    pangkat_->lineEdit()->setMaxLength(2);
    const db::ResultSet ranks = state_.conn().query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
    for (int r = 0; r < ranks.rowCount(); ++r) pangkat_->addItem(ranks.text(r, "KDPANGKAT"));
    grid->addWidget(new QLabel(QStringLiteral("PANGKAT/GOL"), this), row, 0);
    grid->addWidget(pangkat_, row++, 1);
    QPushButton* gapokButton = namedButton(this, QStringLiteral("GAJI POKOK"), QStringLiteral("gajipokok"));
    grid->addWidget(gapokButton, row, 0);
    grid->addWidget(addBox(QStringLiteral("masker"), 2, false), row, 1);
    grid->addWidget(addBox(QStringLiteral("gapok"), 9, true), row++, 2);
    // The third and fourth entries are the names of the code box and the amount box. They must
    // match the names in the pairs of load, and hitung reads the code boxes by the same names.
    const AllowanceRow allowances[] = {{"TUNJ.FUNGSI", "vwjabatan", "kdfungsi", "tjfungsi", 5},
                                    {"STRUKTURAL", "vweselon", "kdeselon", "tjeselon", 2},
                                    {"T K D", "vwtkd", "kdtkd", "tjtkd", 2},
                                    {"TUNJ.DIDIK", "vwkdguru", "kdguru", "tjguru", 3},
                                    {"TJ.FUNGS KHUSUS", "vwjabatankhusus", "kdkhusus", "tjkhusus", 5},
                                    {"DRH TERPENCIL", "vwterpencil", "kdterpencil", "tjterpencil", 3}};
    addAllowanceRows(state_, this, boxes_, grid, row, allowances, true);
    QPushButton* hitungCode = namedButton(this, QStringLiteral("KODE HITUNG"), QStringLiteral("vwkdhitung"));
    grid->addWidget(hitungCode, row, 0);
    grid->addWidget(addBox(QStringLiteral("kdhitung"), 2, false), row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("(%)"), this), row, 0);
    grid->addWidget(addBox(QStringLiteral("prsn"), 6, false), row++, 1);
    // Position and text agree in both lists ("2" is at position 2), which lets load and hitung use
    // the index as the number itself. Reordering the entries would change the facts sent to
    // calculate.
    istri_ = namedList(this, QStringLiteral("istri"), {QStringLiteral("0"), QStringLiteral("1")});
    anak_ = namedList(this, QStringLiteral("anak"),
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    grid->addWidget(new QLabel(QStringLiteral("ISTRI/ SMI"), this), row, 0);
    grid->addWidget(istri_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("ANAK"), this), row, 2);
    grid->addWidget(anak_, row++, 3);
    natura_ = new QRadioButton(QStringLiteral("Natura"), this);
    natura_->setObjectName(QStringLiteral("natura"));
    uang_ = new QRadioButton(QStringLiteral("Uang"), this);
    uang_->setObjectName(QStringLiteral("uang"));
    uang_->setChecked(true);
    // The four radio buttons share the dialog as parent, and Qt makes such buttons exclude one
    // another. The two groups keep the rice choice and the old or new choice apart; without them,
    // choosing Data Baru would uncheck Uang.
    auto* rice = new QButtonGroup(this);
    rice->addButton(natura_);
    rice->addButton(uang_);
    grid->addWidget(new QLabel(QStringLiteral("T.BERAS DIBAYAR"), this), row, 0);
    grid->addWidget(natura_, row, 1);
    grid->addWidget(uang_, row++, 2);
    const PeriodRow period = addPeriodRow(this, boxes_, grid, row, QStringLiteral("KEKURANGAN DARI"), QStringLiteral("S/D"));
    QPushButton *pickDari = period.pickDari, *pickSampai = period.pickSampai;
    grid->addWidget(addBox(QStringLiteral("bulan"), 3, false), row++, 6);
    QLineEdit* rencana = dateBox(this, QStringLiteral("tglrencana"));
    boxes_.insert(QStringLiteral("tglrencana"), rencana);
    QPushButton* pickRencana = namedButton(this, QStringLiteral("..."), QStringLiteral("carirencana"));
    grid->addWidget(new QLabel(QStringLiteral("TGL RENCANA BAYAR"), this), row, 0);
    grid->addWidget(rencana, row, 1);
    grid->addWidget(pickRencana, row++, 2);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jeniskekurangan"));
    jenis_->addItems({QStringLiteral("Kekurangan Gaji Pokok"), QStringLiteral("Tunjangan Keluarga"),
                      QStringLiteral("Tunjangan Struktural"), QStringLiteral("Tunjangan Fungsi"),
                      QStringLiteral("Tunjangan Beras"), QStringLiteral("Lain-lain")});
    grid->addWidget(new QLabel(QStringLiteral("JNS KEKURANGAN GAJI"), this), row, 0);
    grid->addWidget(jenis_, row++, 1, 1, 3);
    lama_ = new QRadioButton(QStringLiteral("Data  Lama"), this);
    lama_->setObjectName(QStringLiteral("datalama"));
    lama_->setChecked(true);
    baru_ = new QRadioButton(QStringLiteral("Data Baru"), this);
    baru_->setObjectName(QStringLiteral("databaru"));
    auto* which = new QButtonGroup(this);
    which->addButton(lama_);
    which->addButton(baru_);
    grid->addWidget(lama_, row, 1);
    grid->addWidget(baru_, row++, 2);
    outer->addLayout(grid);

    // Table rows follow calculatorRows(), and showColumns fills row r from entry r of a column, so
    // labels and figures must keep the same order.
    result_ = new QTableWidget(kCalculatorRows, 4, this);
    result_->setObjectName(QStringLiteral("hasil"));
    result_->setHorizontalHeaderLabels(
        {QStringLiteral("DATA LAMA"), QStringLiteral("DATA BARU"), QStringLiteral("SELISIH"), QStringLiteral("RAPEL")});
    QStringList labels;
    for (const CalculatorRow& r : calculatorRows()) labels << QString::fromLatin1(r.label);
    result_->setVerticalHeaderLabels(labels);
    result_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(result_);

    auto* buttons = new QHBoxLayout;
    QPushButton* hitungButton = namedButton(this, QStringLiteral("Hitung"), QStringLiteral("hitung"));
    QPushButton* simpan = namedButton(this, QStringLiteral("Simpan Hasil Perhitungan"), QStringLiteral("simpan"));
    simpan->setEnabled(false);  // the calculator stores nothing
    QPushButton* keluar = namedButton(this, QStringLiteral("Keluar"), QStringLiteral("keluar"));
    buttons->addWidget(hitungButton);
    buttons->addWidget(simpan);
    buttons->addStretch();
    buttons->addWidget(keluar);
    outer->addLayout(buttons);

    // Picks the years of service for the chosen rank, then looks up the base salary that belongs
    // to them. The rank goes to the picker through MKDPANGKAT and the years come back in XMASKER.
    connect(gapokButton, &QPushButton::clicked, this, [this] {
        state_.globals[gv::MKDPANGKAT] = pangkat_->currentText();
        // A cancel leaves the typed years and the base salary as they are.
        bool answered = false;
        reference::pickers::pickInto(state_, QStringLiteral("vwgapok"),
                                     {{gv::XMASKER, box(QStringLiteral("masker")), reference::pickers::Holds::Number}}, this,
                                     [&answered](bool a) {
                                         // Records whether the user chose or cancelled. The flag
                                         // is a local captured by reference and is tested right
                                         // after pickInto, so the picker has to be finished when
                                         // that call returns.
                                         answered = a;
                                         return true;
                                     });
        if (!answered) return;
        const int years = state_.globals[gv::XMASKER].toInt();
        // Takes the salary from the newest scale of the rank: with rows of 2019 and 2024 for one
        // rank, just those of 2024 count. The newest date is found by rank alone, so the years
        // must have a row in that scale.
        const QVariant gapok = state_.conn().scalar(
            QStringLiteral("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE KDKELOMPOK = 1 AND KDPANGKAT = ?p AND MASKER = ?m "
                           "AND TMT_GAPOK = (SELECT MAX(TMT_GAPOK) FROM GAPOK_TBL WHERE KDKELOMPOK = 1 AND KDPANGKAT = ?p)"),
            {{QStringLiteral("p"), pangkat_->currentText()}, {QStringLiteral("m"), years}});
        // A null result turns into 0 here, so the box shows 0 and not an empty text.
        box(QStringLiteral("gapok"))->setText(QString::number(gapok.toLongLong()));
    });
    connect(hitungCode, &QPushButton::clicked, this, [this] {
        // MKDHITUNG carries the code to the picker and back; the trim removes blanks around the
        // returned code.
        state_.globals[gv::MKDHITUNG] = box(QStringLiteral("kdhitung"))->text();
        state_.screens->open(QStringLiteral("vwkdhitung"), state_, this);
        box(QStringLiteral("kdhitung"))->setText(state_.globals[gv::MKDHITUNG].toString().trimmed());
    });
    connect(pickDari, &QPushButton::clicked, this, [this] { pickPeriod(box(QStringLiteral("dari"))); });
    connect(pickSampai, &QPushButton::clicked, this, [this] { pickPeriod(box(QStringLiteral("sampai"))); });
    connect(pickRencana, &QPushButton::clicked, this, [this] {
        QDate d = boxDate(box(QStringLiteral("tglrencana")));
        calendar(state_, d, this);
        setBoxDate(box(QStringLiteral("tglrencana")), d);
    });
    connect(hitungButton, &QPushButton::clicked, this, &formkekurangangaji::hitung);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
    // No period is known yet, so the table starts with zero months of arrears.
    showColumns(0);
}

// Reads the number back from the text of the cell. Columns 0 to 3 are old, new, difference and
// arrears; a missing cell or unreadable text gives 0.
int64_t formkekurangangaji::value(int row, int column) const {
    const QTableWidgetItem* item = result_->item(row, column);
    return item ? idnum::rupiah(item->text()).value.value_or(0) : 0;
}

// Rebuilds the whole table from old_ and new_, so the difference and the arrears cannot lag behind
// either of them. The months affect the last column alone: a difference of 200.000 over 4 months
// gives 800.000 there.
void formkekurangangaji::showColumns(int months) {
    const CalculatorColumn diff = difference(old_, new_);
    const CalculatorColumn arrears = times(diff, months);
    const CalculatorColumn* cols[4] = {&old_, &new_, &diff, &arrears};
    for (int r = 0; r < kCalculatorRows; ++r)
        for (int c = 0; c < 4; ++c) {
            // The column chooses the source and the row its entry: cell (0, 3) is the first entry
            // of arrears. setItem hands the new item to the table, which deletes the old one.
            auto* item = new QTableWidgetItem(idnum::rupiahText((*cols[c])[static_cast<size_t>(r)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            result_->setItem(r, c, item);
        }
}

// Fills the boxes from two sources: codes, years and family come from the engine variables, the
// amounts from the employee's row in MSTPEGAWAI. It calculates nothing, so the result table
// changes at the next hitung.
void formkekurangangaji::load() {
    const QString nip = box(QStringLiteral("nip"))->text().trimmed();
    if (!loadCalculatorEmployee(state_, nip)) {
        state_.dialogs->message(this, QStringLiteral("DATA TIDAK ADA"), QStringLiteral("INFO"));
        return;
    }
    // A reference and not a copy: the boxes below show what state_.engine holds at that moment, so
    // loadCalculatorEmployee has to run first.
    const EngineVars& v = state_.engine;
    const EmployeeFacts f = readEmployee(state_.conn(), nip);
    showEmployeeHead(boxes_, f);
    box(QStringLiteral("status"))->setText(v.MKDSTAPEG ? QString::number(*v.MKDSTAPEG) : QString());
    pangkat_->setCurrentText(v.MKDPANGKAT);
    box(QStringLiteral("masker"))->setText(v.MMASKER ? QString::number(*v.MMASKER) : QString());
    const db::ResultSet m = state_.conn().query(
        QStringLiteral("SELECT GAPOK, TJFUNGSI, TJESELON, TJGURU, TJKHUSUS, TJTKD, TJTERPENCIL FROM MSTPEGAWAI WHERE NIP = ?n"),
        {{QStringLiteral("n"), nip}});
    // Row 0 is read without a look at the row count, relying on the early return above for an
    // unknown NIP.
    box(QStringLiteral("gapok"))->setText(QString::number(m.money(0, "GAPOK")));
    // Written with the same number of decimals that hitung reads, so a loaded percentage passes
    // its check unedited.
    box(QStringLiteral("prsn"))->setText(v.MPRSNGAPOK ? idnum::decimalText(*v.MPRSNGAPOK, kPercentDecimals) : QString());
    // Each entry ties a code box and its value to an amount box and the master column behind it. A
    // TKD code that is absent becomes an empty text, which hitung takes as no code.
    const std::tuple<const char*, QString, const char*, const char*> pairs[] = {
        {"kdfungsi", v.MKDFUNGSI, "tjfungsi", "TJFUNGSI"},
        {"kdeselon", v.MKDESELON, "tjeselon", "TJESELON"},
        {"kdguru", v.MKDGURU, "tjguru", "TJGURU"},
        {"kdkhusus", v.MKDTJKHUSUS, "tjkhusus", "TJKHUSUS"},
        {"kdtkd", v.MKDTKD ? QString::number(*v.MKDTKD) : QString(), "tjtkd", "TJTKD"},
        {"kdterpencil", v.MKDTERPENCIL, "tjterpencil", "TJTERPENCIL"}};
    for (const auto& [code, value, amount, col] : pairs) {
        box(QString::fromLatin1(code))->setText(value);
        box(QString::fromLatin1(amount))->setText(QString::number(m.money(0, QString::fromLatin1(col))));
    }
    box(QStringLiteral("kdhitung"))->setText(v.MKDHITUNG ? QString::number(*v.MKDHITUNG) : QString());
    // Values outside the lists are pulled to the nearest entry, as an index past the end would
    // leave nothing selected: 4 children show as 3.
    istri_->setCurrentIndex(std::clamp(v.MJISTRI, 0, 1));
    anak_->setCurrentIndex(std::clamp(v.MJANAK, 0, 3));
}

// Serves both ends of the period. A cancelled calendar leaves the box alone, while an answer
// without a valid date empties it.
void formkekurangangaji::pickPeriod(QLineEdit* target) {
    const std::optional<QDate> d = calendar02(state_, std::optional<QDate>(boxDate(target)), this);
    // Periods are counted from the first of the month, so a pick of 17 May is stored as 1 May.
    if (d) setBoxDate(target, d->isValid() ? QDate(d->year(), d->month(), 1) : QDate());
    const QDate a = boxDate(box(QStringLiteral("dari"))), b = boxDate(box(QStringLiteral("sampai")));
    // Runs even after a cancel, so a typed month count is replaced when both dates are valid and
    // in order. Otherwise bulan keeps what it had.
    if (a.isValid() && b.isValid() && b >= a) box(QStringLiteral("bulan"))->setText(QString::number(monthsBetween(a, b)));
}

// Checks the numeric boxes first and stops at the first refusal, before old_ or new_ is touched,
// so a failed run leaves the last results standing. The base salary and allowance amounts on
// screen are not read: calculate gets the rank, years and codes.
void formkekurangangaji::hitung() {
    const std::optional<Decimal> prsn =
        ui::readPercent(*state_.dialogs, this, box(QStringLiteral("prsn")), QStringLiteral("(%)"), kPercentDecimals);
    if (!prsn) return;
    CalculatorFacts f;
    // The typed whole numbers: letters are refused by name; an empty code box is no code.
    const std::optional<int64_t> masker =
        ui::readWhole(*state_.dialogs, this, box(QStringLiteral("masker")), QStringLiteral("MASA KERJA"), 0);
    if (!masker) return;
    const std::optional<int64_t> months =
        ui::readWhole(*state_.dialogs, this, box(QStringLiteral("bulan")), QStringLiteral("BULAN"), 0);
    if (!months) return;
    const std::pair<const char*, const char*> codes[] = {{"kdtkd", "KODE T K D"}, {"kdhitung", "KODE HITUNG"}};
    // Both start as no code, and an empty box skips the parse and leaves it so. That differs from
    // a typed 0, which is passed on as the code 0.
    std::optional<int> code[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* b = box(QLatin1String(codes[i].first));
        if (b->text().trimmed().isEmpty()) continue;
        const std::optional<int64_t> v =
            ui::readWhole(*state_.dialogs, this, b, QLatin1String(codes[i].second), std::nullopt);
        if (!v) return;
        code[i] = static_cast<int>(*v);
    }
    // One of the two buttons is checked from the start and the group keeps it that way, so
    // anything but Natura means Uang.
    f.kdberas = natura_->isChecked() ? 1 : 2;
    f.start = boxDate(box(QStringLiteral("dari")));
    f.kdpangkat = pangkat_->currentText();
    f.masker = static_cast<int>(*masker);
    f.prsngapok = *prsn;
    // The list position is the number of spouses here, and of children in the next line.
    f.jistri = istri_->currentIndex();
    f.janak = anak_->currentIndex();
    f.kdfungsi = box(QStringLiteral("kdfungsi"))->text();
    f.kdeselon = box(QStringLiteral("kdeselon"))->text();
    f.kdguru = box(QStringLiteral("kdguru"))->text();
    f.kdtjkhusus = box(QStringLiteral("kdkhusus"))->text();
    f.kdterpencil = box(QStringLiteral("kdterpencil"))->text();
    // The order of codes[] decides these indexes: 0 is the TKD code and 1 the kdhitung code.
    f.kdtkd = code[0];
    f.kdhitung = code[1];
    (lama_->isChecked() ? old_ : new_) = calculate(state_, f);
    // The month count is not kept with the columns: the arrears use the count of this run, even
    // when the other column came from an earlier run with a different one.
    showColumns(static_cast<int>(*months));
}

}  // namespace vendaro::backpay
