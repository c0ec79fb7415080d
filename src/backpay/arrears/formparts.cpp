/*
 * Builds the widgets the arrears dialogs share and wires the buttons that fill them. Each builder
 * makes children of the owner, enters its line edits by name in the caller's map and places them
 * on the caller's grid. The employee head and the allowance rows advance the caller's row counter,
 * so successive calls stack downwards. The head must be added before its facts are shown, because
 * the boxes are then looked up again by name.
 */
#include "backpay/arrears/formparts.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backpay/arrears/datebox.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "reference/pickers/pickinto.h"
#include "platform/ui/gridfit.h"

namespace vendaro::backpay {

QVBoxLayout* arrearsWindow(AppState& state, QDialog* window, const QString& name) {
    window->setObjectName(name);
    window->setWindowTitle(QStringLiteral("Perhitungan Kekurangan Gaji Pegawai"));
    window->setModal(true);
    state.cpublic(state);
    // Constructing the layout on the window installs it there and gives the window ownership;
    // callers add to the returned pointer but must not delete it.
    auto* outer = new QVBoxLayout(window);
    outer->addWidget(new QLabel(QStringLiteral("PERHITUNGAN KEKURANGAN GAJI PEGAWAI"), window));
    return outer;
}

QPushButton* namedButton(QWidget* owner, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    return b;
}

QComboBox* namedList(QWidget* owner, const QString& name, const QStringList& items) {
    auto* c = new QComboBox(owner);
    c->setObjectName(name);
    // Filling an empty list selects its first item, so the order of items also sets the initial
    // choice.
    c->addItems(items);
    return c;
}

EmployeeHead addEmployeeHead(AppState& state, QWidget* owner, QMap<QString, QLineEdit*>& boxes, QGridLayout* grid,
                             int& row, const QString& byNameCaption, std::function<void()> load) {
    // The last widget of each grid row advances the counter. Starting at row 0, the NIP takes row
    // 0, the four shown boxes rows 1 to 4 and the status row 5, and the caller continues at 6.
    EmployeeHead h;
    h.nip = namedBox(owner, boxes, QStringLiteral("nip"), 18, false);
    ui::showDigits(h.nip, 18);
    h.load = namedButton(owner, QStringLiteral("..."), QStringLiteral("muat"));
    h.byName = namedButton(owner, byNameCaption, QStringLiteral("carinama"));
    grid->addWidget(new QLabel(QStringLiteral("INPUT NIP"), owner), row, 0);
    grid->addWidget(h.nip, row, 1);
    grid->addWidget(h.load, row, 2);
    grid->addWidget(h.byName, row++, 3);
    const std::pair<const char*, const char*> shown[] = {
        {"NAMA PEGAWAI", "nama"}, {"TANGGAL LAHIR", "tgllhr"}, {"TMT CPNS", "tmtcapeg"}, {"SATKER", "satker"}};
    for (const auto& [label, name] : shown) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), owner), row, 0);
        grid->addWidget(namedBox(owner, boxes, QString::fromLatin1(name), 0, true), row++, 1, 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("STATUS PEGAWAI"), owner), row, 0);
    grid->addWidget(namedBox(owner, boxes, QStringLiteral("status"), 0, true), row, 1);
    grid->addWidget(namedBox(owner, boxes, QStringLiteral("nmstatus"), 0, true), row++, 2, 1, 2);
    QObject::connect(h.load, &QPushButton::clicked, owner, load);
    QLineEdit* nip = h.nip;
    // The box pointer is captured rather than h, which is gone once this function returns. state
    // is held by reference and must outlive the owner.
    QObject::connect(h.byName, &QPushButton::clicked, owner, [&state, owner, nip, load] {
        nip->setText(nip->text().trimmed());
        reference::pickers::pickInto(state, QStringLiteral("formsearchnama"), {{gv::MNIP, nip}}, owner);
        // Runs whatever the picker came back with, so load has to cope with a NIP that is
        // unchanged or empty.
        load();
    });
    return h;
}

// Every name set here must already be in the map: a missing one yields a null pointer, which is
// dereferenced.
void showEmployeeHead(const QMap<QString, QLineEdit*>& boxes, const EmployeeFacts& f) {
    boxes.value(QStringLiteral("nama"))->setText(f.nama);
    boxes.value(QStringLiteral("tgllhr"))->setText(dateText(f.tgllhr));
    boxes.value(QStringLiteral("tmtcapeg"))->setText(dateText(f.tmtcapeg));
    boxes.value(QStringLiteral("satker"))->setText(f.nmsatker);
    boxes.value(QStringLiteral("nmstatus"))->setText(f.nmstapeg);
}

// Takes the row by value, so the caller advances its own counter. The two calendar buttons are
// returned unconnected for the caller to wire.
PeriodRow addPeriodRow(QWidget* owner, QMap<QString, QLineEdit*>& boxes, QGridLayout* grid, int row,
                       const QString& fromCaption, const QString& toCaption) {
    PeriodRow p;
    p.dari = namedBox(owner, boxes, QStringLiteral("dari"), 10, true);
    p.sampai = namedBox(owner, boxes, QStringLiteral("sampai"), 10, true);
    p.pickDari = namedButton(owner, QStringLiteral("..."), QStringLiteral("caridari"));
    p.pickSampai = namedButton(owner, QStringLiteral("..."), QStringLiteral("carisampai"));
    grid->addWidget(new QLabel(fromCaption, owner), row, 0);
    grid->addWidget(p.dari, row, 1);
    grid->addWidget(p.pickDari, row, 2);
    grid->addWidget(new QLabel(toCaption, owner), row, 3);
    grid->addWidget(p.sampai, row, 4);
    grid->addWidget(p.pickSampai, row, 5);
    return p;
}

void addAllowanceRows(AppState& state, QWidget* owner, QMap<QString, QLineEdit*>& boxes, QGridLayout* grid, int& row,
                      std::span<const AllowanceRow> rows, bool amountsReadOnly) {
    using reference::pickers::Holds;
    for (const AllowanceRow& a : rows) {
        const QString screen = QString::fromLatin1(a.screen);
        QPushButton* b = namedButton(owner, QString::fromLatin1(a.caption), screen);
        QLineEdit* code = namedBox(owner, boxes, QString::fromLatin1(a.code), a.width, false);
        QLineEdit* amount = namedBox(owner, boxes, QString::fromLatin1(a.amount), 0, amountsReadOnly);
        ui::amountBoxFor(amount, kAmountDigits);
        grid->addWidget(b, row, 0);
        grid->addWidget(code, row, 1);
        grid->addWidget(amount, row++, 2);
        // Captures copies of the screen name and box pointers, since the click comes long after
        // the loop has ended. Every row passes through the same two globals, and only the captured
        // boxes tell the rows apart.
        QObject::connect(b, &QPushButton::clicked, owner, [&state, owner, screen, code, amount] {
            reference::pickers::pickInto(state, screen, {{gv::MKODE, code}, {gv::MJUMLAH, amount, Holds::Amount}}, owner);
        });
    }
}

}  // namespace vendaro::backpay
