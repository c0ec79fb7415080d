/*
 * Shows the pay data of one employee and offers a link to the pay simulation. The constructor
 * builds the whole form, then reads a single row with payComponents and spreads it over boxes,
 * lists and radio buttons. Box names are column names, which lets one loop fill them before dates
 * and amounts are rewritten in display form. The employee number is copied into nip_ at the start,
 * and both the query and openSimulation use that copy, because the shared state can change while
 * the window is open.
 */
#include "history/views/displaykomponengaji.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/screens.h"
#include "history/events/eventui.h"
#include "history/views/viewparts.h"
#include "history/views/viewreads.h"
#include "payroll/simulasi.h"

namespace vendaro::history {

DisplayKomponenGaji::DisplayKomponenGaji(AppState& state, QWidget* parent)
    : FullView(state, QStringLiteral("displaykomponengaji"), QStringLiteral("Display Komponen Gaji"), parent), nip_(state.MNIP) {
    // The window does not block the others, so the user can work elsewhere while it is open. This
    // is why MNIP may differ by the time the simulation link is clicked.
    setModal(false);
    auto* g = new QGridLayout;
    int r = 0;
    // Makes one box per name and returns them in the order given, which is their order on the
    // line. Each name must be a column of payComponents, since the fill loop below looks up the
    // text by box name.
    auto boxes = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> out;
        for (const char* n : names) out << addBox(QLatin1String(n));
        return out;
    };
    auto addList = [this](const QString& name, const QStringList& items) {
        QComboBox* c = fixedList(name, items, this);
        // Keys are stored in upper case, and list() raises its argument the same way, so callers
        // may use either case.
        lists_.insert(name.toUpper(), c);
        return c;
    };
    line(g, r++, QStringLiteral("N I P :"), boxes({"NIP", "NAMA", "TGLLHR"}), this);
    line(g, r++, QStringLiteral("Jenis Gaji :"), boxes({"KDJNSTRANS", "NMGAJI"}), this);
    line(g, r++, QStringLiteral("Status Pegawai :"), boxes({"KDSTAPEG", "NMSTAPEG"}), this);
    line(g, r++, QStringLiteral("TMT  Stop :"), boxes({"TMTSTOP"}), this);
    line(g, r++, QStringLiteral("Status Kawin  :"),
         {addList(QStringLiteral("KDSTAWIN"), {QStringLiteral("Tidak Kawin"), QStringLiteral("Kawin"), QStringLiteral("Janda/Duda")})}, this);
    line(g, r++, QStringLiteral("Smi/Istri - Anak"),
         {addList(QStringLiteral("JISTRI"), {QStringLiteral("0"), QStringLiteral("1")}),
          addList(QStringLiteral("JANAK"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})},
         this);
    // Starts without items because the rank codes come from the database; they are added further
    // down once a connection is known to exist.
    QComboBox* ranks = addList(QStringLiteral("KDPANGKAT"), {});
    ranks->setEnabled(false);
    line(g, r++, QStringLiteral("Pangkat / Golongan  :"), QList<QWidget*>{ranks} + boxes({"NMPANGKAT"}), this);
    line(g, r++, QStringLiteral("Gaji Pokok :"), boxes({"GAPOK"}), this);
    line(g, r++, QStringLiteral("No.Urut Gapok :"), boxes({"MASKER"}), this);
    line(g, r++, QStringLiteral("(%)  Gapok"), boxes({"PRSNGAPOK"}), this);
    line(g, r++, QStringLiteral("M.K"), boxes({"MKGOLT", "BLGOLT"}), this);
    line(g, r++, QStringLiteral("Tabel :"), boxes({"TMTTABEL"}), this);
    line(g, r++, QStringLiteral("Tmt Gaji Berkala yad: :"), boxes({"TMTKGBYAD"}), this);
    line(g, r++, QStringLiteral("BUP :"), boxes({"BUP"}), this);
    line(g, r++, QStringLiteral("Jabatan Fungsional :"), boxes({"KDFUNGSI", "NMJABATAN", "TJFUNGSI"}), this);
    box(QStringLiteral("KDFUNGSI"))->setToolTip(QStringLiteral("Jika pegawai mempunyai jabatan fungsional"));
    line(g, r++, QStringLiteral("Jabatan Struktural :"), boxes({"KDESELON", "URAIAN", "TJESELON"}), this);
    line(g, r++, QStringLiteral("Jab. Fungsi. Khusus :"), boxes({"KDTJKHUSUS", "NMJABATANKHUSUS", "TJKHUSUS"}), this);
    line(g, r++, QStringLiteral("Tunj. Kemahalan Daerah :"), boxes({"KDTKD", "NMTKD", "TJTKD"}), this);
    line(g, r++, QStringLiteral("Tunj. Daerah Terpencil :"), boxes({"KDTERPENCIL", "NMDAERAH", "TJTERPENCIL"}), this);
    // The teacher allowance is on the screen but hidden, as on the editor.
    auto* teacherCaption = new QLabel(QStringLiteral("Tunjangan Pendidikan :"), this);
    // Laid out by hand because the caption has to be hidden along with the boxes, which needs a
    // pointer to it.
    g->addWidget(teacherCaption, r, 0);
    auto* teacher = new QHBoxLayout;
    // The hidden boxes stay reachable by name and are still filled below, where TJGURU is among
    // the amounts.
    for (QWidget* w : boxes({"KDGURU", "NMGURU", "TJGURU"})) {
        teacher->addWidget(w);
        w->hide();
    }
    teacherCaption->hide();
    g->addLayout(teacher, r++, 1);
    line(g, r++, QStringLiteral("Kode Perhitungan Gaji :"), boxes({"KDHITUNG", "NMHITUNG"}), this);
    rice_ = new QRadioButton(QStringLiteral("Beras"), this);
    rice_->setObjectName(QStringLiteral("beras"));
    money_ = new QRadioButton(QStringLiteral("Uang"), this);
    money_->setObjectName(QStringLiteral("uang"));
    // Both buttons have the same parent, and Qt keeps sibling radio buttons exclusive, so they
    // need no button group.
    line(g, r++, QStringLiteral("Tunjangan Beras dibayar :"), {rice_, money_}, this);
    line(g, r++, QStringLiteral("S a t k e r :"), boxes({"KDSATKER", "NMSKPD", "NMSATKER"}), this);
    line(g, r++, QStringLiteral("Nomor Rekening :"), boxes({"NOREK"}), this);
    line(g, r++, QStringLiteral("Pot. Sewa Rumah"), boxes({"PSEWA"}), this);
    line(g, r++, QStringLiteral("Catatan Perubahan Gaji  :"), {addArea(QStringLiteral("CATATAN"))}, this);
    line(g, r++, QStringLiteral("Peruntukan Gaji Bulan :"), boxes({"TMTBERLAKU"}), this);

    simulation_ = new ClickLabel(QStringLiteral("Preview Simulasi Gaji"), this);
    simulation_->setObjectName(QStringLiteral("simulasi"));
    connect(simulation_, &ClickLabel::clicked, this, &DisplayKomponenGaji::openSimulation);

    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addLayout(g, 1);
    lay->addWidget(simulation_);
    lay->addWidget(makeBackLink(this));

    // Both lists begin at the item 0, which is what they show if there is no connection or no row
    // for the employee.
    lists_.value(QStringLiteral("JISTRI"))->setCurrentIndex(0);
    lists_.value(QStringLiteral("JANAK"))->setCurrentIndex(0);
    if (!state.connected()) return;
    const ReadOnlyDb ro(state.conn());
    ranks->addItems(rankCodes(ro));
    // Undoes the selection of the first code that Qt makes when items enter an empty list, so no
    // rank shows unless the row supplies one.
    ranks->setCurrentIndex(-1);
    const db::ResultSet rs = payComponents(ro, nip_);
    // With no row for this employee the form stays open, with its boxes unfilled.
    if (rs.isEmpty()) return;
    static const char* const dates[] = {"TGLLHR", "TMTSTOP", "TMTTABEL", "TMTKGBYAD", "TMTBERLAKU"};
    static const char* const amounts[] = {"GAPOK", "TJFUNGSI", "TJESELON", "TJKHUSUS", "TJTKD", "TJTERPENCIL", "TJGURU", "PSEWA"};
    // Writes the plain column text into every box. The two loops below overwrite the dates and
    // amounts with formatted text, so they must run after this one.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) it.value()->setText(rs.text(0, it.key()));
    area(QStringLiteral("CATATAN"))->setPlainText(rs.text(0, QStringLiteral("CATATAN")));
    for (const char* c : dates) box(QLatin1String(c))->setText(dateText(rs.date(0, QLatin1String(c))));
    for (const char* c : amounts) box(QLatin1String(c))->setText(payroll::rupiahText(rs.money(0, QLatin1String(c))));
    // Selects the item equal to the text and adds it when it is missing, so an unlisted value is
    // still shown. For example, JANAK 4 is not among 0 to 3, so it is appended as the fifth item
    // and index 4 is selected. An empty text adds nothing; if it matches no item, the index is -1
    // and the list goes blank.
    auto showIn = [this](const QString& list, const QString& text) {
        QComboBox* c = lists_.value(list);
        int i = c->findText(text);
        if (i < 0 && !text.isEmpty()) {
            c->addItem(text);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    };
    const int kawin = static_cast<int>(rs.integer(0, QStringLiteral("KDSTAWIN")));
    // Codes 1 to 3 map to indexes 0 to 2, so 3 shows Janda/Duda. Other values leave the list
    // blank, as there is no caption for them.
    lists_.value(QStringLiteral("KDSTAWIN"))->setCurrentIndex(kawin >= 1 && kawin <= 3 ? kawin - 1 : -1);
    showIn(QStringLiteral("JISTRI"), QString::number(rs.integer(0, QStringLiteral("JISTRI"))));
    showIn(QStringLiteral("JANAK"), QString::number(rs.integer(0, QStringLiteral("JANAK"))));
    showIn(QStringLiteral("KDPANGKAT"), rs.text(0, QStringLiteral("KDPANGKAT")));
    const int beras = static_cast<int>(rs.integer(0, QStringLiteral("KDBERAS")));
    // 1 checks rice and 2 checks money; with another value neither button is checked by this code.
    if (beras == 1) rice_->setChecked(true);
    if (beras == 2) money_->setChecked(true);
}

// An unknown name gives null, the default value of the map's pointer type.
QComboBox* DisplayKomponenGaji::list(const QString& name) const { return lists_.value(name.toUpper()); }

// Every code other than 1 gives the money button, so the result does not show that a code is
// valid.
QRadioButton* DisplayKomponenGaji::riceOption(int kdberas) const { return kdberas == 1 ? rice_ : money_; }

void DisplayKomponenGaji::openSimulation() {
    // The simulation computes for the employee shown, whatever the guest screen has put in MNIP since.
    state_.MNIP = nip_;
    const QDate today = QDate::currentDate();
    // The day is forced to 1, so 17 March becomes 1 March. Both state fields are set before open
    // because the simulation is handed this same state.
    state_.MTGLGAJI = QDate(today.year(), today.month(), 1);
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

}  // namespace vendaro::history
