/*
 * Provides the scope buttons, the two range ends and the picker logic for the screens derived from
 * it. buildRange must run before rangeRows, which lays out the widgets it creates. A click on a
 * scope sets scope_, and that decides what the two "..." buttons open. The pickers answer through
 * the shared state: the code is cleared before a picker opens, and one still empty afterwards
 * means that nothing was picked.
 */
#include "recaps/screens/rangescreen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

void RangeScreen::buildRange() {
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    perSatker_ = option(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    QButtonGroup* scopes = exclusive(this, {seluruh_, perSkpd_, perSatker_});
    // The ids are taken as 1, 2 and 3 in list order. idClicked also fires when the chosen button
    // is clicked again, which reopens its picker. chooseScope is virtual, so a derived screen's
    // override is reached from here.
    connect(scopes, &QButtonGroup::idClicked, this, [this](int id) { chooseScope(id); });
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        return e;
    };
    dariKode_ = box("darikode");
    dariNama_ = box("darinama");
    sdKode_ = box("sdkode");
    sdNama_ = box("sdnama");
    dari_ = button(QStringLiteral("..."), QStringLiteral("daripilih"));
    sd_ = button(QStringLiteral("..."), QStringLiteral("sdpilih"));
    connect(dari_, &QPushButton::clicked, this, &RangeScreen::pickFrom);
    connect(sd_, &QPushButton::clicked, this, &RangeScreen::pickTo);
}

void RangeScreen::rangeRows(QFormLayout* form) {
    form->addRow(QString(), rowWidget(this, {seluruh_, perSkpd_, perSatker_}));
    form->addRow(QStringLiteral("Dari"), rowWidget(this, {dariKode_, dariNama_, dari_}));
    form->addRow(QStringLiteral("s / d"), rowWidget(this, {sdKode_, sdNama_, sd_}));
}

// Scope 1 needs no range and empties the boxes; 2 and 3 go straight on to pick the lower end.
// Until a first choice scope_ is 0, and the picker buttons do nothing.
void RangeScreen::chooseScope(int scope) {
    scope_ = scope;
    if (scope == 1) {
        for (QLineEdit* e : {dariKode_, dariNama_, sdKode_, sdNama_}) e->clear();
        return;
    }
    pickFrom();
}

// The result tells pickFrom whether there is a new work unit to copy to the upper end.
bool RangeScreen::pickSatker(QLineEdit* code, QLineEdit* name) {
    // A cancelled picker changes nothing.
    const QString before = state_.MKDSATKER, beforeName = state_.MNMSATKER;
    state_.MKDSATKER.clear();
    state_.MNMSATKER.clear();
    state_.screens->open(QStringLiteral("tvwsatker2"), state_, this);
    if (state_.MKDSATKER.trimmed().isEmpty()) {
        state_.MKDSATKER = before;
        state_.MNMSATKER = beforeName;
        return false;
    }
    code->setText(state_.MKDSATKER.trimmed());
    name->setText(state_.MNMSATKER.trimmed());
    return true;
}

void RangeScreen::pickFrom() {
    if (scope_ == 2) {
        const QString before = state_.MKDSKPD;
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        if (!state_.MKDSKPD.trimmed().isEmpty()) {
            dariKode_->setText(state_.MKDSKPD.trimmed());
            dariNama_->setText(state_.MNMSKPD.trimmed());
        } else {
            state_.MKDSKPD = before;
        }
        // The upper end starts out equal to the lower one: picking 012 gives 012 to 012, and
        // pickTo can then change the end.
        sdKode_->setText(dariKode_->text());
        sdNama_->setText(dariNama_->text());
    } else if (scope_ == 3) {
        // Two pickers run in turn, the SKPD first, whose code stays in MKDSKPD while the work unit
        // picker is open. The old code and name are kept so that cancelling the first picker can
        // put them back.
        const QString skpd = state_.MKDSKPD, skpdName = state_.MNMSKPD;
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            state_.MKDSKPD = skpd;
            state_.MNMSKPD = skpdName;
            return;
        }
        if (!pickSatker(dariKode_, dariNama_)) return;
        sdKode_->setText(dariKode_->text());
        sdNama_->setText(dariNama_->text());
    }
}

void RangeScreen::pickTo() {
    if (scope_ == 2) {
        const QString before = state_.MKDSKPD, name = state_.MNMSKPD;
        state_.MKDSKPD.clear();
        state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            state_.MKDSKPD = before;
            state_.MNMSKPD = name;
            return;
        }
        sdKode_->setText(state_.MKDSKPD.trimmed());
        sdNama_->setText(state_.MNMSKPD.trimmed());
    } else if (scope_ == 3) {
        // The result can be ignored, as nothing further depends on the pick here.
        pickSatker(sdKode_, sdNama_);
    }
}

}  // namespace vendaro::recaps
