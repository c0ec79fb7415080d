/*
 * Gives two sub-unit dialogs their common parts: a picker call that passes values through
 * AppState, the text form of a list line, and the first two grid rows with their buttons. Nothing
 * is connected here; the dialogs wire the returned buttons themselves.
 */
#include "reference/tables/subunitparts.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/appstate.h"
#include "core/screens.h"
#include "reference/tables/formkit.h"

namespace vendaro::reference::subunits {

bool pickSkpd(AppState& state, QLineEdit* code, QLineEdit* name, QWidget* parent) {
    state.MKDSKPD = code->text();
    state.MNMSKPD = name->text();
    if (state.screens) state.screens->open(QStringLiteral("tvwskpd2"), state, parent);
    // Must be worked out before the boxes are overwritten below. Both sides are trimmed, so "012 "
    // against "012" is no change, and picking the unit already shown returns false.
    const bool chosen = state.MKDSKPD.trimmed() != code->text().trimmed() || state.MNMSKPD.trimmed() != name->text().trimmed();
    code->setText(state.MKDSKPD.trimmed());
    name->setText(state.MNMSKPD.trimmed());
    return chosen;
}

// The code has to come first: callers get it back with left(3), so "012" and "NAME" become "012
// NAME" and then "012" again.
QString lineOf(const QPair<QString, QString>& p) { return p.first + QLatin1Char(' ') + p.second; }

void declarePickerGlobals(AppState& state) {
    // Only missing names are added; a value already there survives the opening of another screen.
    for (const char* g : {"MSUBSKPD", "MNMSKPD", "MKDSATKER", "MNMSATKER", "MKDSKPD"})
        if (!state.globals.count(QString::fromLatin1(g))) state.globals[QString::fromLatin1(g)] = QString();
}

Levels buildLevels(QDialog* d) {
    Levels l;
    l.code1 = kit::box(d, QStringLiteral("kdskpd"), 3);
    l.name1 = kit::box(d, QStringLiteral("nmskpd"), 70);
    l.code1->setReadOnly(true);
    l.name1->setReadOnly(true);
    l.code2 = kit::box(d, QStringLiteral("kdsubskpd"), 3);
    l.name2 = kit::box(d, QStringLiteral("nmsubskpd"), 70);
    l.skpd = kit::button(d, QStringLiteral("SKPD"), QStringLiteral("skpd"));
    l.baru = kit::button(d, QStringLiteral("Baru"), QStringLiteral("baru"));
    l.tambah = kit::button(d, QStringLiteral("Tambah"), QStringLiteral("tambah"));
    l.hapus = kit::button(d, QStringLiteral("Hapus"), QStringLiteral("hapus"));
    l.keluar = kit::button(d, QStringLiteral("Keluar"), QStringLiteral("keluar"));
    // Created without a parent: the caller must add it to the dialog's layout. Rows from 2 on are
    // free, and keluar is returned without a place in the grid.
    l.form = new QGridLayout;
    l.form->addWidget(new QLabel(QStringLiteral("LEVEL 1 ( SKPD )"), d), 0, 0);
    l.form->addWidget(l.code1, 0, 1);
    l.form->addWidget(l.name1, 0, 2);
    l.form->addWidget(l.skpd, 0, 3);
    l.form->addWidget(new QLabel(QStringLiteral("LEVEL 2 ( Sub SKPD )"), d), 1, 0);
    l.form->addWidget(l.code2, 1, 1);
    l.form->addWidget(l.name2, 1, 2);
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {l.baru, l.tambah, l.hapus}) tools->addWidget(b);
    l.form->addLayout(tools, 1, 3);
    return l;
}

}  // namespace vendaro::reference::subunits
