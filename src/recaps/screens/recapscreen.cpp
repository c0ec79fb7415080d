/*
 * Supplies the parts that recap dialogs are put together from: lists, date boxes, pickers, output
 * options, checks of the chosen run and delivery of the result. A screen builds its controls with
 * the factory methods, turns them into a Run with runOf or runOfDateBox, fetches a Recap and
 * passes it to deliver. The two check methods return an empty string on success and the message to
 * show otherwise. A kind is read as list position plus one, so the order of the kind list matters.
 * Pickers and delivery exchange dates and rows with the rest of the program through state_.
 */
#include "recaps/screens/recapscreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/datearith.h"
#include "core/dialogs/calendar.h"
#include "core/reportprint.h"
#include "core/spreadsheet.h"
#include "core/wording.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

RecapScreen::RecapScreen(AppState& state, const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(name);
    setWindowTitle(title);
}

// Filled in KDGAJI order because the readers take position plus one as the kind, not the code in
// the text. Unconnected, the list stays empty with index -1, which runOf refuses.
QComboBox* RecapScreen::kindList(bool withCode, bool preselectFirst) {
    auto* b = new QComboBox(this);
    b->setObjectName(QStringLiteral("jenis"));
    if (state_.connected()) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString name = rs.text(r, QStringLiteral("NMGAJI")).trimmed();
            b->addItem(withCode ? QStringLiteral("%1 %2").arg(rs.integer(r, QStringLiteral("KDGAJI"))).arg(name) : name);
        }
    }
    b->setCurrentIndex(preselectFirst && b->count() > 0 ? 0 : -1);
    return b;
}

QComboBox* RecapScreen::monthList(bool preselectToday) {
    auto* b = new QComboBox(this);
    b->setObjectName(QStringLiteral("bulan"));
    b->addItems(monthNames());
    b->setCurrentIndex(preselectToday ? QDate::currentDate().month() - 1 : -1);
    return b;
}

QComboBox* RecapScreen::yearList(bool preselectToday) {
    auto* b = new QComboBox(this);
    b->setObjectName(QStringLiteral("tahun"));
    // The list ends five years ahead but not before 2020: a clock in 2024 gives 2010 to 2029, one
    // in 2012 gives 2010 to 2020.
    const int last = std::max(2020, QDate::currentDate().year() + 5);
    for (int y = 2010; y <= last; ++y) b->addItem(QString::number(y));
    b->setCurrentIndex(preselectToday ? b->findText(QString::number(QDate::currentDate().year())) : -1);
    return b;
}

QLineEdit* RecapScreen::dateBox(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    return e;
}

namespace {

// The caption of the one date box of a run: the month for kinds 1 and 7,
// else the planned date.
QString runDateCaption(int kind) {
    return kind == 1 || kind == 7 ? QStringLiteral("Bulan Tahun Gaji") : QStringLiteral("Tgl Rencana Bayar");
}

}  // namespace

// The caption follows activated, which fires on a user's choice and not when code sets the index,
// so it starts with the month wording.
QLabel* RecapScreen::runDateLabel(QComboBox* kinds) {
    auto* label = new QLabel(QStringLiteral("Bulan Tahun Gaji"), this);
    label->setObjectName(QStringLiteral("labeltanggal"));
    connect(kinds, &QComboBox::activated, this,
            [kinds, label] { label->setText(runDateCaption(kinds->currentIndex() + 1)); });
    return label;
}

// The lambda reads box and kinds at click time, so both must live as long as the button. GTANGGAL
// carries the date both ways: loaded from the box before the picker opens, written back after it,
// and an invalid date empties the box.
QPushButton* RecapScreen::calendarButton(QLineEdit* box, bool monthPickerFor17, QComboBox* kinds) {
    QPushButton* b = button(QStringLiteral("..."), QStringLiteral("kalender"));
    connect(b, &QPushButton::clicked, this, [this, box, monthPickerFor17, kinds] {
        const int kind = kinds->currentIndex() + 1;
        const bool month = monthPickerFor17 && (kind == 1 || kind == 7);
        state_.GTANGGAL = typedDate(box->text());
        openCalendar(state_, month ? CalendarKind::Month01 : CalendarKind::Day, QDate(), this);
        box->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    });
    return b;
}

QPushButton* RecapScreen::monthCalendarButton(QLineEdit* box) {
    QPushButton* b = button(QStringLiteral("..."), QStringLiteral("kalender"));
    connect(b, &QPushButton::clicked, this, [this, box] {
        QDate d = typedDate(box->text());
        calendar01(state_, d, this);
        box->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    });
    return b;
}

QRadioButton* RecapScreen::option(const QString& text, const QString& name) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(name);
    return r;
}

QPushButton* RecapScreen::button(const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in a box would otherwise click one of
    // them.
    b->setAutoDefault(false);
    return b;
}

void RecapScreen::outputOptions(QRadioButton*& preview, QRadioButton*& printer, const QString& printerCaption) {
    preview = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer = option(printerCaption, QStringLiteral("printer"));
    exclusive(this, {preview, printer});
}

void RecapScreen::outputOptions(QRadioButton*& preview, QRadioButton*& printer, QRadioButton*& excel, const QString& printerCaption,
                                bool excelFirst) {
    // Qt's tab order follows creation, so the place of Excel is settled by when it is made.
    if (excelFirst) excel = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    preview = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer = option(printerCaption, QStringLiteral("printer"));
    if (!excelFirst) excel = option(QStringLiteral("Excel"), QStringLiteral("excel"));
    if (excelFirst) exclusive(this, {excel, preview, printer});
    else exclusive(this, {preview, printer, excel});
    preview->setChecked(true);
}

// Checks the kind first, then the date that kind needs, and stops at the first failure. run is
// written as the checks go, so its content counts only when the returned text is empty.
QString RecapScreen::runOf(QComboBox* kinds, QComboBox* months, QComboBox* years, QLineEdit* plannedBox, Run* run,
                           const QString& plannedCaption) const {
    run->kind = kinds->currentIndex() + 1;
    if (run->kind < 1) return QStringLiteral("JENIS GAJI HARUS DI ISI");
    if (plannedKind(run->kind)) {
        const BoxDate typed = readBoxDate(plannedBox->text());
        run->date = typed.date;
        // A text that is no date is named with the box, not taken for an empty one.
        if (typed.invalid()) return invalidDateText(plannedCaption, plannedBox->text());
        // Reached with an empty box, since text that is no date has returned above.
        if (!run->date.isValid()) return QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI");
    } else {
        if (months->currentIndex() < 0 || years->currentIndex() < 0) return QStringLiteral("BULAN TAHUN GAJI HARUS DI ISI");
        // Index 4 with 2024 gives 1 May 2024.
        run->date = QDate(years->currentText().toInt(), months->currentIndex() + 1, 1);
    }
    return {};
}

QString RecapScreen::runOfDateBox(QComboBox* kinds, QLineEdit* date, Run* run, bool monthBoxOnly) const {
    run->kind = kinds->currentIndex() + 1;
    if (run->kind < 1) return QStringLiteral("JENIS GAJI HARUS DI ISI");
    const BoxDate typed = readBoxDate(date->text());
    run->date = typed.date;
    // Named as the screen's caption of the box reads.
    if (typed.invalid())
        return invalidDateText(monthBoxOnly ? runDateCaption(1) : runDateCaption(run->kind), date->text());
    if (!run->date.isValid())
        return monthBoxOnly || run->kind == 1 || run->kind == 7 ? QStringLiteral("BULAN TAHUN GAJI HARUS DI ISI")
                                                                : QStringLiteral("TANGGAL RENCANA BAYAR HARUS DI ISI");
    return {};
}

QDate RecapScreen::boxDate(const QString& text) { return typedDate(text); }

void RecapScreen::info(const QString& text) { state_.dialogs->message(this, text, QStringLiteral("INFO"), ui::Icon::Information); }

// Goes through error, empty result, warning, spreadsheet and layout in that order. Each of the
// first two ends the call, so the warning of an empty recap is not shown.
void RecapScreen::deliver(Recap recap, bool toPrinter, bool toExcel, bool pageSetup) {
    // Set before the checks so that lastRecap() also gives a failed or empty recap.
    last_ = recap;
    if (!recap.ok()) {
        info(QStringLiteral("DATA GAJI GAGAL DIAMBIL: %1").arg(recap.error));
        return;
    }
    // A recap without MTGLGAJI clears the shared date instead of leaving the one of an earlier
    // run.
    state_.MTGLGAJI = recap.variables.count(QStringLiteral("MTGLGAJI")) ? recap.variables.at(QStringLiteral("MTGLGAJI")).date : QDate();
    if (recap.rows.isEmpty()) {
        info(QStringLiteral("DATA GAJI TIDAK ADA"));
        return;
    }
    if (!recap.warning.isEmpty()) state_.dialogs->message(this, recap.warning, QStringLiteral("INFO"), ui::Icon::Warning);
    state_.cursors[recap.cursor] = recap.rows;
    // toExcel wins over toPrinter when both are set.
    if (toExcel) {
        testexcel(state_, recap.rows, this);
        return;
    }
    report::OutputPlan plan;
    plan.target = toPrinter ? report::OutputPlan::Target::Printer : report::OutputPlan::Target::Preview;
    plan.pageSetup = pageSetup;
    plan.printDialog = true;
    // The mark goes into last_ alone; the variables handed to the layout come from recap and do
    // not hold it.
    last_.variables[QStringLiteral("_printed")] = report::Value::boolean(true);
    printLayout(state_, recap.layout, recap.rows, recap.variables, plan, QStringLiteral("MENYUSUN REKAP"), this);
}

}  // namespace vendaro::recaps
