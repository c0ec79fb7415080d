#pragma once
// Small widget helpers the order and deposit-slip screens share.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>

#include "core/appstate.h"
#include "recaps/recaps.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vendaro::treasury {

inline QWidget* rowWidget(QWidget* parent, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) l->addWidget(x);
    l->addStretch();
    return w;
}

// Makes the options one choice, the first chosen.
inline void exclusive(QObject* owner, std::initializer_list<QRadioButton*> options) {
    auto* g = new QButtonGroup(owner);
    for (QRadioButton* b : options) g->addButton(b);
    (*options.begin())->setChecked(true);
}

// A push button that is not the default button.
QPushButton* pushButton(QWidget* parent, const QString& text, const QString& name);

// The run of the kind, month and year lists and the planned-date box; "" or the refusal.
// A planned date that is no date is named as the box's caption reads (plannedCaption).
QString runFrom(QComboBox* jenis, QComboBox* bulan, QComboBox* tahun, QLineEdit* planned, recaps::Run* run,
                const QString& plannedCaption = QStringLiteral("Tgl Rencana Bayar"));

// The "code name" entries of VWSKPD, the first chosen; parentsOnly leaves out
// the SKPD that are a sub-unit (UPT) of another.
void fillSkpd(AppState& s, QComboBox* box, bool parentsOnly);

}  // namespace vendaro::treasury
