/*
 * Lets the user choose month, kind, SKPD and, for planned kinds, a payment date, then starts the
 * run registered for that kind. choice() turns the state of the widgets into a RunChoice; create()
 * checks it, finds the run by its kind number in runs_ and calls it directly, so the call returns
 * when the run has ended. Meanwhile the dialog is disabled and ScreenProgress keeps the label and
 * bar moving by handling paint events between the run's steps.
 */
#include "payroll/screens/gajifrm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/datearith.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "payroll/runs/unitviews.h"
#include "payroll/screens/monthyear.h"
#include "core/runkind.h"

namespace vendaro::payroll {

namespace {

const QString kDateFormat = QStringLiteral("dd-MM-yyyy");


// Draws the run's progress on the screen, at most every few hundredths of a
// second so that a fast run is not slowed by painting, and always the last state.
class ScreenProgress : public RunProgress {
public:
    ScreenProgress(QLabel* status, QProgressBar* bar) : status_(status), bar_(bar) { clock_.start(); }
    // A last report that came too soon after the previous painting is still shown, because the
    // destructor paints without looking at the clock.
    ~ScreenProgress() override { paint(); }
    void bar(int position, int total) override {
        position_ = position;
        // A range of 0 to 0 would turn the bar into Qt's endless busy display, so an empty
        // selection counts as 1.
        total_ = std::max(total, 1);
        maybePaint();
    }
    void status(const QString& text) override {
        text_ = text;
        maybePaint();
    }
    void hideStatus() override {
        // Painted first, so that the bar stands at its last position when the label goes away.
        paint();
        status_->hide();
    }

private:
    void maybePaint() {
        // Reports within 40 ms of the last painting only store their values: with one every 10 ms,
        // about one in four is drawn.
        if (clock_.elapsed() < 40) return;
        paint();
        // Clicks and keys stay queued, so the user cannot act on a window in the middle of the
        // run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock_.restart();
    }
    void paint() {
        // The maximum goes first: QProgressBar ignores a value outside its range, so position 5
        // would be lost while the maximum is still 1.
        bar_->setMaximum(total_);
        bar_->setValue(position_);
        // Null means that status() was not called yet; the label then keeps its text.
        if (!text_.isNull()) status_->setText(text_);
    }

    QLabel* status_;
    QProgressBar* bar_;
    QElapsedTimer clock_;
    QString text_;
    int position_ = 0, total_ = 1;
};

}  // namespace

GajiFrm::GajiFrm(AppState& state, QWidget* parent, PayrollRuns runs, const QDate& today)
    : QDialog(parent), state_(state), runs_(std::move(runs)) {
    setObjectName(QStringLiteral("gajifrm"));
    setWindowTitle(QStringLiteral("Pembentukan Daftar Gaji"));
    setModal(true);
    // Adds the global only when it is missing; an answer already there is kept.
    state_.globals.try_emplace(gv::PROSES, 0);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Bulan / Tahun Gaji"), this), 0, 0);
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("bulan"));
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("tahun"));
    auto* monthYear = new QHBoxLayout;
    monthYear->addWidget(month_);
    monthYear->addWidget(year_);
    monthYear->addStretch();
    grid->addLayout(monthYear, 0, 1);

    grid->addWidget(new QLabel(QStringLiteral("Jenis Gaji"), this), 1, 0);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("jenisgaji"));
    grid->addWidget(kind_, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("SKPD"), this), 2, 0);
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    grid->addWidget(skpd_, 2, 1);

    rencanaLabel_ = new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this);
    rencanaLabel_->setObjectName(QStringLiteral("lblrencana"));
    rencana_ = new QLineEdit(this);
    rencana_->setObjectName(QStringLiteral("tglrencana"));
    rencana_->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    calendar_ = new QPushButton(QStringLiteral("..."), this);
    calendar_->setObjectName(QStringLiteral("kalender"));
    auto* rencanaRow = new QHBoxLayout;
    rencanaRow->addWidget(rencana_);
    rencanaRow->addWidget(calendar_);
    rencanaRow->addStretch();
    grid->addWidget(rencanaLabel_, 3, 0);
    grid->addLayout(rencanaRow, 3, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setTextVisible(false);
    progress_->setRange(0, 1);
    progress_->setValue(0);

    create_ = new QPushButton(QStringLiteral("Create"), this);
    create_->setObjectName(QStringLiteral("create"));
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_);
    buttons->addStretch();
    buttons->addWidget(create_);
    buttons->addWidget(exit_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    rencanaLabel_->hide();
    rencana_->hide();
    calendar_->hide();

    fillYearList(year_, today);
    fillMonthList(month_, today);

    // This entry has to stay at index 0, which choice() reads as all SKPDs.
    skpd_->addItem(QStringLiteral("SELURUH SKPD"));
    for (const SkpdEntry& e : userSkpds(state_.conn(), state_.muser)) skpd_->addItem(e.kdskpd + QLatin1Char(' ') + e.nmskpd);

    const db::ResultSet kinds =
        state_.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
    for (int r = 0; r < kinds.rowCount(); ++r)
        kind_->addItem(QString::number(kinds.integer(r, "KDGAJI")) + QLatin1Char(' ') + kinds.text(r, "NMGAJI").trimmed());

    kind_->setCurrentIndex(kind_->count() > 0 ? 0 : -1);
    skpd_->setCurrentIndex(0);
    status_->hide();

    // Connected after the lists are filled, so kindChanged does not run for the initial selection;
    // the planned date row starts hidden by the calls above.
    connect(kind_, &QComboBox::currentIndexChanged, this, &GajiFrm::kindChanged);
    connect(calendar_, &QPushButton::clicked, this, &GajiFrm::pickDate);
    connect(create_, &QPushButton::clicked, this, &GajiFrm::create);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

RunChoice GajiFrm::choice() const {
    RunChoice c;
    c.month = chosenMonth(month_, year_);
    // The kind comes from the position, not from the code in the entry's text: the third entry is
    // kind 3. This relies on the KDGAJI codes running from 1 without gaps, in the order the list
    // is read.
    c.kind = kind_->currentIndex() + 1;
    const int pos = skpd_->currentIndex();
    // No selection (-1) counts as all SKPDs, like entry 0.
    if (pos <= 0)
        c.scope = RunScope::allOf(state_.muser);
    else
        c.scope = RunScope::one(skpd_->currentText().left(3), state_.muser);
    // May be invalid, as when the field is empty; create() minds that only for planned kinds.
    c.rencana = typedDate(rencana_->text());
    return c;
}

void GajiFrm::kindChanged() {
    const bool show = plannedKind(kind_->currentIndex() + 1);
    rencanaLabel_->setVisible(show);
    rencana_->setVisible(show);
    calendar_->setVisible(show);
}

// GTANGGAL carries the date both ways: the typed one goes in, and what it holds after openCalendar
// goes back to the field. An invalid date empties the field.
void GajiFrm::pickDate() {
    state_.GTANGGAL = typedDate(rencana_->text());
    openCalendar(state_, CalendarKind::Day, QDate(), this);
    rencana_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(kDateFormat) : QString());
}

void GajiFrm::create() {
    // With no kind in the list the position is -1, which would give kind 0.
    if (kind_->currentIndex() < 0) return;
    status_->clear();
    status_->show();
    const RunChoice c = choice();
    // A posting at an unreadable planned date would post at no date at all.
    if (plannedKind(c.kind) && !c.rencana.isValid()) {
        state_.dialogs->message(this, QStringLiteral("TANGGAL RENCANA BAYAR TIDAK VALID\nISI DENGAN FORMAT dd-mm-yyyy"),
                                QStringLiteral("INFO"), ui::Icon::Warning);
        status_->hide();
        return;
    }
    // Kinds are offered from the table, but runs come from the map given to the constructor, so a
    // listed kind may have none.
    auto it = runs_.find(c.kind);
    if (it == runs_.end()) {
        state_.dialogs->message(this, QStringLiteral("PROSES JENIS GAJI INI BELUM TERSEDIA"), QStringLiteral("INFO"),
                                ui::Icon::Information);
        status_->hide();
        return;
    }
    // Keeps Create from being pressed again while the run is going on.
    setEnabled(false);
    {
        // The inner block ends the progress object, and with it the last painting, before the
        // dialog is enabled again.
        ScreenProgress progress(status_, progress_);
        it->second(state_, c, progress, this);
    }
    setEnabled(true);
}

}  // namespace vendaro::payroll
