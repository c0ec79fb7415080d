/*
 * Shows a date box and lists the birthdays that birthdayLines() finds for that date. The
 * constructor fills the box with today's date and runs form() once; pickDate() writes a chosen
 * date into the box and runs it again. The box's text is the only place the date is kept, so
 * form() parses it back each time.
 */
#include "history/events/ultah.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dialogs/calendar.h"
#include "history/events/eventui.h"
#include "history/events/personnel.h"

namespace vendaro::history {

ultah::ultah(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("ultah"));
    setWindowTitle(QStringLiteral("HBD"));
    tanggal_ = named(new QLineEdit(dateText(today), this), "tglultah");
    auto* pick = named(new QPushButton(QStringLiteral("..."), this), "kalender");
    list_ = named(new QListWidget(this), "daftar");
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Input Tgl Ultah"), this));
    top->addWidget(tanggal_);
    top->addWidget(pick);
    v->addLayout(top);
    v->addWidget(list_);
    connect(pick, &QPushButton::clicked, this, &ultah::pickDate);
    // Comes last because form() reads tanggal_ and writes list_, which must exist by then.
    form();
}

void ultah::pickDate() {
    const std::optional<QDate> d = calendar(state_, std::nullopt, this);
    if (!d) return;  // "Batal"
    tanggal_->setText(dateText(*d));
    form();
}

void ultah::form() {
    // Clearing before the test means an unreadable date or a lost connection leaves an empty list,
    // not the lines of an earlier date.
    list_->clear();
    const QDate d = parseDate(tanggal_->text());
    if (!d.isValid() || !state_.connected()) return;
    list_->addItems(birthdayLines(state_.conn(), d));
}

QStringList ultah::lines() const {
    QStringList l;
    for (int i = 0; i < list_->count(); ++i) l << list_->item(i)->text();
    return l;
}

}  // namespace vendaro::history
