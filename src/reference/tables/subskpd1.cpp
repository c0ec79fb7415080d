#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/screens.h"
#include "reference/tables/formkit.h"
#include "reference/tables/screens.h"
#include "reference/tables/units.h"

namespace vendaro::reference {

namespace {

// Opens tvwskpd2 with the boxes' values; true when they changed (a choice).
bool pickSkpd(AppState& state, QLineEdit* code, QLineEdit* name, QWidget* parent) {
    state.MKDSKPD = code->text();
    state.MNMSKPD = name->text();
    if (state.screens) state.screens->open(QStringLiteral("tvwskpd2"), state, parent);
    const bool chosen = state.MKDSKPD.trimmed() != code->text().trimmed() || state.MNMSKPD.trimmed() != name->text().trimmed();
    code->setText(state.MKDSKPD.trimmed());
    name->setText(state.MNMSKPD.trimmed());
    return chosen;
}

QString lineOf(const QPair<QString, QString>& p) { return p.first + QLatin1Char(' ') + p.second; }

void declarePickerGlobals(AppState& state) {
    for (const char* g : {"MSUBSKPD", "MNMSKPD", "MKDSATKER", "MNMSATKER", "MKDSKPD"})
        if (!state.globals.count(QString::fromLatin1(g))) state.globals[QString::fromLatin1(g)] = QString();
}

// LEVEL 1 (the SKPD, read-only, with its picker button) and LEVEL 2 (a
// sub-unit's code and name with the new, add and remove buttons).
struct Levels {
    QLineEdit *code1, *name1, *code2, *name2;
    QPushButton *skpd, *baru, *tambah, *hapus, *keluar;
    QGridLayout* form;
};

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

class Subskpd1 : public QDialog {
public:
    Subskpd1(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("subskpd1"));
        setWindowTitle(QStringLiteral("Sub SKPD"));
        setModal(true);
        declarePickerGlobals(state_);
        const Levels l = buildLevels(this);
        parentCode_ = l.code1;
        parentName_ = l.name1;
        subCode_ = l.code2;
        subName_ = l.name2;
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("daftar"));
        auto *skpdB = l.skpd, *baru = l.baru, *tambah = l.tambah, *hapus = l.hapus, *keluar = l.keluar;
        auto* form = l.form;
        form->addWidget(list_, 2, 0, 1, 4);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("PEMELIHARAAN DATA SUB SKPD / UPT")));
        lay->addLayout(form);
        lay->addWidget(keluar);
        connect(skpdB, &QPushButton::clicked, this, [this] { chooseParent(); });
        connect(baru, &QPushButton::clicked, this, [this] { chooseSub(); });
        connect(tambah, &QPushButton::clicked, this, [this] { add(); });
        connect(hapus, &QPushButton::clicked, this, [this] { remove(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    void info(const QString& t) { state_.dialogs->message(this, t, QStringLiteral("INFO"), ui::Icon::Information); }
    void fill(const QList<QPair<QString, QString>>& rows) {
        list_->clear();
        for (const auto& p : rows) list_->addItem(lineOf(p));
    }
    void chooseParent() {
        pickSkpd(state_, parentCode_, parentName_, this);
        if (parentCode_->text().isEmpty()) return;
        if (QString r = parentRefusal(state_.conn(), parentCode_->text()); !r.isEmpty()) {
            info(r);
            parentCode_->clear();
            parentName_->clear();
            return;
        }
        subCode_->clear();
        subName_->clear();
        fill(subUnits(state_.conn(), parentCode_->text()));
    }
    void chooseSub() {
        if (parentCode_->text().trimmed().isEmpty()) {
            info(QStringLiteral("DATA SKPD HARUS DIISI"));
            return;
        }
        QLineEdit code, name;
        code.setText(subCode_->text());
        name.setText(subName_->text());
        if (!pickSkpd(state_, &code, &name, this)) return;
        const auto own = subUnits(state_.conn(), code.text());
        if (!own.isEmpty()) {
            fill(own);
            return;
        }
        if (code.text() == parentCode_->text()) return;
        subCode_->setText(code.text());
        subName_->setText(name.text());
    }
    void add() {
        if (subCode_->text().trimmed().isEmpty() || subName_->text().trimmed().isEmpty()) {
            info(QStringLiteral("KODE SUB SKPD HARUS DI ISI"));
            return;
        }
        const StoreOutcome out = addSubUnit(state_.conn(), parentCode_->text(), subCode_->text());
        if (!out.ok) {
            info(out.error);
            return;
        }
        fill(subUnits(state_.conn(), parentCode_->text()));
    }
    void remove() {
        if (!list_->currentItem()) return;
        const QString sub = list_->currentItem()->text().left(3);
        const QString parentCode = parentCode_->text();
        if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS ") + parentCode + QLatin1Char(' ') + sub,
                                      QStringLiteral("QUESTION")))
            return;
        const StoreOutcome out = removeSubUnit(state_.conn(), parentCode, sub);
        if (!out.ok) info(out.error);
        else if (!out.rows) info(QStringLiteral("DATA TIDAK DITEMUKAN"));
        fill(subUnits(state_.conn(), parentCode));
    }

    AppState& state_;
    QLineEdit *parentCode_, *parentName_, *subCode_, *subName_;
    QListWidget* list_;
};

class Subskpd : public QDialog {
public:
    Subskpd(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("subskpd"));
        setWindowTitle(QStringLiteral("Sub SKPD"));
        setModal(true);
        declarePickerGlobals(state_);
        const Levels l = buildLevels(this);
        skpdCode_ = l.code1;
        skpdName_ = l.name1;
        subCode_ = l.code2;
        subName_ = l.name2;
        satkerCode_ = kit::box(this, QStringLiteral("kdsatker"), 20);
        satkerName_ = kit::box(this, QStringLiteral("nmsatker"), 70);
        satkerCode_->setReadOnly(true);
        satkerName_->setReadOnly(true);
        subs_ = new QListWidget(this);
        subs_->setObjectName(QStringLiteral("daftarsub"));
        satkers_ = new QListWidget(this);
        satkers_->setObjectName(QStringLiteral("daftarsatker"));
        auto *skpdB = l.skpd, *baru = l.baru, *tambah = l.tambah, *hapus = l.hapus, *keluar = l.keluar;
        auto* satkerB = kit::button(this, QStringLiteral("SATKER"), QStringLiteral("satker"));
        auto* link = kit::button(this, QStringLiteral("Tambah"), QStringLiteral("tambahsatker"));
        auto* form = l.form;
        form->addWidget(subs_, 2, 0, 1, 2);
        form->addWidget(satkers_, 2, 2, 1, 2);
        form->addWidget(new QLabel(QStringLiteral("LEVEL 3( SATKER )"), this), 3, 0);
        form->addWidget(satkerCode_, 3, 1);
        form->addWidget(satkerName_, 3, 2);
        auto* tools3 = new QHBoxLayout;
        tools3->addWidget(satkerB);
        tools3->addWidget(link);
        form->addLayout(tools3, 3, 3);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("PEMELIHARAAN DATA SUB SKPD")));
        lay->addLayout(form);
        lay->addWidget(keluar);
        connect(skpdB, &QPushButton::clicked, this, [this] {
            pickSkpd(state_, skpdCode_, skpdName_, this);
            for (QLineEdit* b : {subCode_, subName_, satkerCode_, satkerName_}) b->clear();
            satkers_->clear();
            fillSubs();
        });
        connect(subs_, &QListWidget::itemClicked, this, [this] { fillSatkers(); });
        connect(baru, &QPushButton::clicked, this, [this] {
            const Proposal p = nextSubSkpdCode(state_.conn(), skpdCode_->text());
            if (p.code.isEmpty()) {
                info(p.error);
                return;
            }
            subCode_->setText(p.code);
            subName_->setText(QStringLiteral("MASUKKAN NAMA SUB SKPD...."));
            fillSubs();
        });
        connect(tambah, &QPushButton::clicked, this, [this] {
            const StoreOutcome out = addSubSkpd(state_.conn(), skpdCode_->text(), subCode_->text(), subName_->text());
            if (!out.ok) info(out.error);
            fillSubs();
        });
        connect(hapus, &QPushButton::clicked, this, [this] {
            if (!subs_->currentItem() || skpdCode_->text().isEmpty()) return;
            if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS"), QStringLiteral("QUESTION"))) return;
            const StoreOutcome out = removeSubSkpd(state_.conn(), skpdCode_->text(), subs_->currentItem()->text().left(3));
            if (!out.ok) info(out.error);
            else if (!out.rows) info(QStringLiteral("DATA TIDAK DITEMUKAN"));
            fillSubs();
            satkers_->clear();
        });
        connect(satkerB, &QPushButton::clicked, this, [this] {
            state_.MKDSATKER = satkerCode_->text();
            state_.MNMSATKER = satkerName_->text();
            if (state_.screens) state_.screens->open(QStringLiteral("tvwsatker"), state_, this);
            satkerCode_->setText(state_.MKDSATKER.trimmed());
            satkerName_->setText(state_.MNMSATKER.trimmed());
        });
        connect(link, &QPushButton::clicked, this, [this] {
            const QString sub = subs_->currentItem() ? subs_->currentItem()->text().left(3) : QString();
            const StoreOutcome out = linkSatkerToSubSkpd(state_.conn(), satkerCode_->text(), sub);
            if (!out.ok) {
                info(out.error);
                return;
            }
            fillSatkers();
        });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    void info(const QString& t) { state_.dialogs->message(this, t, QStringLiteral("INFO"), ui::Icon::Information); }
    void fillSubs() {
        subs_->clear();
        for (const auto& p : subSkpds(state_.conn(), skpdCode_->text())) subs_->addItem(lineOf(p));
    }
    void fillSatkers() {
        satkers_->clear();
        if (!subs_->currentItem()) return;
        for (const auto& p : satkersOfSubSkpd(state_.conn(), skpdCode_->text(), subs_->currentItem()->text().left(3)))
            satkers_->addItem(lineOf(p));
    }

    AppState& state_;
    QLineEdit *skpdCode_, *skpdName_, *subCode_, *subName_, *satkerCode_, *satkerName_;
    QListWidget *subs_, *satkers_;
};

}  // namespace

void openSubskpd1(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Subskpd1 d(state, parent);
    state.dialogs->exec(d);
}

void openSubskpd(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Subskpd d(state, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
