/*
 * Keeps a working copy of eight location values and lets other pickers change it through the named
 * variables of the application state. Those pickers take their input from the variables and answer
 * in them, so each step writes the copy out, opens the picker and reads the result back. The
 * variables therefore change while the dialog is still open, which is why a second copy from
 * construction time is held for a cancel. The dialog shows the working copy after each step, and
 * its closing decides which copy ends up in the variables.
 */
#include "reference/pickers/locationchooser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/screens.h"
#include "reference/pickers/pickerbase.h"

namespace vendaro::reference::pickers {

namespace {

// Maps a box index to its variable: 0-3 give the codes and 4-7 the names, so 6 becomes 6 % 4 + 1 =
// 3, the name of level 3.
QString varName(int i) { return i < 4 ? gv::MKDDATI(i % 4 + 1) : gv::MNMDATI(i % 4 + 1); }

// A screen registered under the name takes precedence; otherwise the name is looked up among the
// pickers.
void openByName(AppState& state, const QString& name, QWidget* parent) {
    if (state.screens && state.screens->has(name))
        state.screens->open(name, state, parent);
    else
        openPicker(name, state, parent);
}

}  // namespace

LocationChooser::LocationChooser(AppState& state, QWidget* parent) : state_(state), parent_(parent) {
    for (int i = 0; i < 8; ++i) saved_[i] = boxes_[i] = variable(state_, varName(i)).toString();
}

void LocationChooser::putBoxes() {
    // Codes go out trimmed, names exactly as held.
    for (int i = 0; i < 8; ++i) setVariable(state_, varName(i), i < 4 ? boxes_[i].trimmed() : boxes_[i]);
}

void LocationChooser::takeBoxes() {
    for (int i = 0; i < 8; ++i) boxes_[i] = variable(state_, varName(i)).toString();
}

void LocationChooser::level(int n) {
    if (n < 1 || n > 4) return;
    // Level n sits at index n - 1, so starting at n touches only the levels below it: level(2)
    // clears codes 2 and 3 and names 6 and 7, and level(4) clears nothing.
    for (int l = n; l < 4; ++l) {
        boxes_[l].clear();
        boxes_[l + 4].clear();
    }
    // Must come before the list opens, because a level list filters on the codes of the levels
    // above it as it finds them in the variables.
    putBoxes();
    // The list hands its choice back through the level's two variables.
    setVariable(state_, varName(n - 1), boxes_[n - 1]);
    openByName(state_, QStringLiteral("vwdati%1").arg(n), parent_);
    boxes_[n - 1] = variable(state_, varName(n - 1)).toString();
    // n + 3 is the name that belongs to code n - 1, four places further on.
    boxes_[n + 3] = variable(state_, varName(n + 3)).toString();
}

void LocationChooser::byName() {
    putBoxes();
    openByName(state_, QStringLiteral("vwlokasinama"), parent_);
    // All eight are read back because a choice in the name search sets every level, not just one.
    takeBoxes();
}

void LocationChooser::ok() {
    for (int i = 0; i < 8; ++i) setVariable(state_, varName(i), boxes_[i]);
}

void LocationChooser::cancel() {
    // Needed even if "Ok" was never pressed, since level() and byName() have already written to
    // these variables.
    for (int i = 0; i < 8; ++i) setVariable(state_, varName(i), saved_[i]);
}

vwlokasi::vwlokasi(AppState& state, QWidget* parent) : QDialog(parent), chooser_(state, this) {
    setObjectName(QStringLiteral("vwlokasi"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Pencarian Data Lokasi"), this));
    auto* g = new QGridLayout;
    for (int l = 0; l < 4; ++l) {
        auto* b = new QPushButton(QStringLiteral("Dati.%1").arg(l + 1), this);
        b->setObjectName(QStringLiteral("dati%1").arg(l + 1));
        // Without this a focused button would take Enter as its own click, and the key would not
        // reach keyPressEvent().
        b->setAutoDefault(false);
        g->addWidget(b, l, 0);
        for (int k = 0; k < 2; ++k) {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            e->setObjectName(QStringLiteral("%1%2").arg(k == 0 ? QStringLiteral("kode") : QStringLiteral("nama")).arg(l + 1));
            // Same layout as the chooser's boxes: l = 2 with k = 1 is index 6, the name of level
            // 3.
            boxes_[l + 4 * k] = e;
            g->addWidget(e, l, 1 + k);
        }
        connect(b, &QPushButton::clicked, this, [this, l] {
            chooser_.level(l + 1);
            show8();
        });
    }
    v->addLayout(g);
    auto* row = new QHBoxLayout;
    auto* cari = new QPushButton(QStringLiteral("Cari By Nama"), this);
    cari->setObjectName(QStringLiteral("carinama"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* batal = new QPushButton(QStringLiteral("Batal"), this);
    batal->setObjectName(QStringLiteral("batal"));
    for (QPushButton* b : {cari, ok, batal}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    v->addLayout(row);
    connect(cari, &QPushButton::clicked, this, [this] {
        chooser_.byName();
        show8();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    show8();
}

void vwlokasi::show8() {
    for (int i = 0; i < 8; ++i) boxes_[i]->setText(chooser_.boxes()[i]);
}

// Accept, reject, Escape and closing the window all end here, so the variables are settled once
// whichever way the dialog goes.
void vwlokasi::done(int r) {
    if (r == QDialog::Accepted)
        chooser_.ok();
    else
        chooser_.cancel();
    QDialog::done(r);
}

void vwlokasi::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void openVwlokasi(AppState& state, QWidget* parent) {
    if (!state.dialogs) return;
    vwlokasi dialog(state, parent);
    state.dialogs->exec(dialog);
}

}  // namespace vendaro::reference::pickers
