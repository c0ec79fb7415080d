/*
 * Shows the dialog that gathers month, kind and scope for the older payroll formation and starts
 * it. The constructor builds the widgets and connects them; refreshPanels shows the panels that
 * fit the choice, and pick and pickDate exchange values with other dialogs through fields of the
 * shared state. proses turns the widgets into a FormationRequest and hands it to runFormation,
 * which calls back into showProgress while it works. Combo and radio positions are converted
 * straight to enum values, so their order matters.
 */
#include "payroll/older/formcreategaji.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dialogs/calendar.h"
#include "core/screens.h"

namespace vendaro::payroll::older {

// Integer division rounds down, so 100 appears only at the last employee: 2 of 3 gives 66, padded
// to "  66%". An empty total gives 0 instead of a division by zero. The product fits an int up to
// position 21474836.
QString percentText(int position, int total) {
    const int pct = total > 0 ? position * 100 / total : 0;
    return QString::number(pct).rightJustified(4, QLatin1Char(' ')) + QLatin1Char('%');
}

namespace {
QDateEdit* dateEdit(QWidget* parent, const QString& name) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return d;
}
}  // namespace

// Signals are connected only after all panels exist, because refreshPanels uses basePanel_,
// unitPanel_ and the radio buttons. The closing call then sets the panels for the first choice.
FormCreateGaji::FormCreateGaji(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formcreategaji"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Pembentukan Data Gaji"), this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Bulan Tahun Gaji"), this), 0, 0);
    date_ = dateEdit(this, QStringLiteral("tglgaji"));
    // Starts on the first of the month because runFormation compares the full date: lines are
    // deleted by equal TGLGAJI, and a Gaji Susulan needs an equal start date.
    date_->setDate(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    grid->addWidget(date_, 0, 1);
    auto* cal = new QPushButton(QStringLiteral("..."), this);
    cal->setObjectName(QStringLiteral("kalender"));
    grid->addWidget(cal, 0, 2);
    connect(cal, &QPushButton::clicked, this, [this] { pickDate(date_); });

    grid->addWidget(new QLabel(QStringLiteral("Jenis Gaji"), this), 1, 0);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("jenisgaji"));
    // The order must follow FormationKind, whose values start at 1: index 0 becomes GajiInduk and
    // index 2 Gaji13.
    kind_->addItems({QStringLiteral("Gaji Induk"), QStringLiteral("Gaji Susulan"), QStringLiteral("Gaji 13")});
    grid->addWidget(kind_, 1, 1);

    basePanel_ = new QWidget(this);
    auto* base = new QHBoxLayout(basePanel_);
    base->setContentsMargins(0, 0, 0, 0);
    base->addWidget(new QLabel(QStringLiteral("Atas Dasar Gaji Bln"), basePanel_));
    baseDate_ = dateEdit(basePanel_, QStringLiteral("tgldasar"));
    base->addWidget(baseDate_);
    auto* baseCal = new QPushButton(QStringLiteral("..."), basePanel_);
    baseCal->setObjectName(QStringLiteral("kalenderdasar"));
    base->addWidget(baseCal);
    connect(baseCal, &QPushButton::clicked, this, [this] { pickDate(baseDate_); });
    grid->addWidget(basePanel_, 2, 0, 1, 3);
    layout->addLayout(grid);

    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // Both arrays follow the order of FormationScope, since currentScope casts the button's
    // position to that enum. A new scope has to be added at the same place in all three.
    const char* texts[3] = {"Seluruh Satker", "Persatker", "Per SKPD"};
    const char* names[3] = {"seluruh", "persatker", "perskpd"};
    for (int i = 0; i < 3; ++i) {
        scope_[i] = new QRadioButton(QString::fromLatin1(texts[i]), this);
        scope_[i]->setObjectName(QString::fromLatin1(names[i]));
        group->addButton(scope_[i], i);
        options->addWidget(scope_[i]);
    }
    // Checked before the group's signal is connected; refreshPanels would otherwise run while
    // unitPanel_ does not exist yet.
    scope_[0]->setChecked(true);
    layout->addLayout(options);

    unitPanel_ = new QWidget(this);
    auto* unit = new QHBoxLayout(unitPanel_);
    unit->setContentsMargins(0, 0, 0, 0);
    unit->addWidget(new QLabel(QStringLiteral("Pilih Satker"), unitPanel_));
    code_ = new QLineEdit(unitPanel_);
    code_->setObjectName(QStringLiteral("kode"));
    unit->addWidget(code_);
    pick_ = new QPushButton(QStringLiteral("..."), unitPanel_);
    pick_->setObjectName(QStringLiteral("pilih"));
    unit->addWidget(pick_);
    name_ = new QLineEdit(unitPanel_);
    name_->setObjectName(QStringLiteral("nama"));
    unit->addWidget(name_, 1);
    layout->addWidget(unitPanel_);

    auto* progressRow = new QHBoxLayout;
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    percent_ = new QLabel(this);
    percent_->setObjectName(QStringLiteral("persen"));
    progressRow->addWidget(bar_, 1);
    progressRow->addWidget(percent_);
    layout->addLayout(progressRow);
    bar_->hide();
    percent_->hide();

    auto* buttons = new QHBoxLayout;
    proses_ = new QPushButton(QStringLiteral("Proses !"), this);
    proses_->setObjectName(QStringLiteral("proses"));
    keluar_ = new QPushButton(QStringLiteral("Keluar"), this);
    keluar_->setObjectName(QStringLiteral("keluar"));
    buttons->addStretch();
    buttons->addWidget(proses_);
    buttons->addWidget(keluar_);
    layout->addLayout(buttons);

    connect(kind_, &QComboBox::currentIndexChanged, this, &FormCreateGaji::refreshPanels);
    // A change of scope emits this twice, once for the button going off and once for the one going
    // on. refreshPanels works from the current state, so the repeat does no harm.
    connect(group, &QButtonGroup::idToggled, this, &FormCreateGaji::refreshPanels);
    connect(pick_, &QPushButton::clicked, this, &FormCreateGaji::pick);
    connect(proses_, &QPushButton::clicked, this, &FormCreateGaji::proses);
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);
    refreshPanels();
}

void FormCreateGaji::refreshPanels() {
    // Index 2 is Gaji 13, the only kind for which the base month is shown.
    basePanel_->setVisible(kind_->currentIndex() == 2);
    unitPanel_->setVisible(currentScope() != FormationScope::SeluruhSatker);
}

FormationScope FormCreateGaji::currentScope() const {
    for (int i = 0; i < 3; ++i)
        if (scope_[i]->isChecked()) return static_cast<FormationScope>(i);
    // Covers a moment in which no button is checked and gives the scope that needs no code.
    return FormationScope::SeluruhSatker;
}

// GTANGGAL carries the date both ways: it opens the calendar on the box's date and holds the
// answer afterwards.
void FormCreateGaji::pickDate(QDateEdit* box) {
    state_.GTANGGAL = box->date();
    openCalendar(state_, CalendarKind::Month01, state_.GTANGGAL, this);
    // "Reset" answers an empty date, which the box cannot show: it keeps its date.
    if (state_.GTANGGAL.isValid()) box->setDate(state_.GTANGGAL);
}

void FormCreateGaji::pick() {
    // The state fields serve as input and output of the selection screens. Filling them from the
    // boxes first means that a screen which leaves them alone gives the same text back.
    state_.MKDSATKER = state_.MKDSKPD = code_->text();
    state_.MNMSATKER = state_.MNMSKPD = name_->text();
    if (!state_.screens) return;
    if (currentScope() == FormationScope::Persatker) {
        state_.screens->open(QStringLiteral("vwsatkertbl"), state_, this);
        code_->setText(state_.MKDSATKER);
        name_->setText(state_.MNMSATKER);
    } else {
        state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        code_->setText(state_.MKDSKPD);
        name_->setText(state_.MNMSKPD);
    }
}

void FormCreateGaji::showProgress(int position, int total) {
    // The maximum is set before the value because QProgressBar ignores a value outside its range:
    // with 250 employees, position 101 would be refused while the maximum is still the default
    // 100.
    bar_->setMaximum(total);
    bar_->setValue(position);
    percent_->setText(percentText(position, total));
    // The run occupies the GUI thread, so the bar is repainted only through this call. Leaving out
    // user input keeps a second click on "Proses !" or "Keluar" from being handled in the middle
    // of the run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormCreateGaji::proses() {
    FormationRequest r;
    r.tglgaji = date_->date();
    // The combo counts from 0 and FormationKind from 1, hence the + 1.
    r.kind = static_cast<FormationKind>(kind_->currentIndex() + 1);
    r.scope = currentScope();
    r.code = code_->text();
    // Clears what an earlier run in the same dialog left, before the bar becomes visible again.
    bar_->setValue(0);
    percent_->clear();
    bar_->show();
    percent_->show();
    // Returns only when the run is over, so the callback's use of this is valid throughout.
    // outcome_ keeps the result, also for a cancelled or stopped run, and the messages have been
    // shown by then.
    outcome_ = runFormation(state_, r, [this](int p, int t) { showProgress(p, t); }, this, tax_);
    bar_->hide();
    percent_->hide();
}

}  // namespace vendaro::payroll::older
