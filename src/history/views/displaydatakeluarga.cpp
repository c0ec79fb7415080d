/*
 * Lists an employee's family members on the left and shows the details of the clicked one on the
 * right. The constructor builds both halves, puts state.MNIP into the NIP box and fills the list
 * from familyMembers. A click leads to pickMember, which takes the relation code from the list's
 * first column and the employee number from the NIP box, and reads that member anew with
 * familyMember. The list's first column is therefore a key as well as a display text.
 */
#include "history/views/displaydatakeluarga.h"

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
#include "history/events/eventui.h"
#include "history/views/viewparts.h"
#include "history/views/viewreads.h"

namespace vendaro::history {

DisplayDataKeluarga::DisplayDataKeluarga(AppState& state, QWidget* parent)
    : FullView(state, QStringLiteral("displaydatakeluarga"), QStringLiteral("Display Data Keluarga"), parent) {
    auto* top = new QGridLayout;
    line(top, 0, QStringLiteral("N I P"), {addBox(QStringLiteral("NIP"))}, this);
    list_ = vendaro::makeGrid({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Tgl Lahir"), QStringLiteral("Hubungan")}, this);
    list_->setObjectName(QStringLiteral("daftar"));

    auto* g = new QGridLayout;
    int r = 0;
    auto* hub = makeButton(QStringLiteral("HUB KELUARGA"), QStringLiteral("hubkeluarga"), this);
    hub->setEnabled(false);
    line(g, r++, QString(), {addBox(QStringLiteral("KDHUBKEL")), addBox(QStringLiteral("NMHUBKEL")), hub}, this);
    line(g, r++, QStringLiteral("N a m a"), {addBox(QStringLiteral("NMKEL"))}, this);
    line(g, r++, QStringLiteral("GELAR DEPAN"), {addBox(QStringLiteral("GLRDEPAN"))}, this);
    line(g, r++, QStringLiteral("GELAR BELAKANG"), {addBox(QStringLiteral("GLRBELAKANG"))}, this);
    line(g, r++, QStringLiteral("Nip Isrtri/Suami"),
         {addBox(QStringLiteral("NIPSUAMIISTRI")), new QLabel(QStringLiteral(" *)  Jika Suami/Istri  adalah PNS"), this)}, this);
    line(g, r++, QStringLiteral("Tanggal Lahir"), {addBox(QStringLiteral("TGLLHR"))}, this);
    sex_ = fixedList(QStringLiteral("KDJENKEL"), {QStringLiteral("Laki-laki"), QStringLiteral("Perempuan")}, this);
    line(g, r++, QStringLiteral("Jenis Kelamin"), {sex_}, this);
    line(g, r++, QStringLiteral("Tanggal Nikah"), {addBox(QStringLiteral("TGLNIKAH"))}, this);
    line(g, r++, QStringLiteral("Tanggal Cerai"), {addBox(QStringLiteral("TGLCERAI"))}, this);
    line(g, r++, QStringLiteral("Tanggal Wafat"), {addBox(QStringLiteral("TGLWAFAT"))}, this);
    line(g, r++, QStringLiteral("Tanggal Awal SKS"), {addBox(QStringLiteral("TGLSKS"))}, this);
    line(g, r++, QStringLiteral("Nomor SKS"), {addBox(QStringLiteral("NOSKS"))}, this);
    line(g, r++, QStringLiteral("Tgl Akhir SKS"), {addBox(QStringLiteral("TATSKS"))}, this);
    // The group makes the three options exclusive. Their ids run from 1 to 3 in the order of the
    // captions, and the same order in status_ lets statusOption map a KDTUNJANG code to its
    // button.
    statusGroup_ = new QButtonGroup(this);
    QList<QWidget*> options;
    int id = 0;
    for (const QString& t : {QStringLiteral("Tidak Tertunjang"), QStringLiteral("Tertunjang"), QStringLiteral("Tercatat")}) {
        auto* o = new QRadioButton(t, this);
        o->setObjectName(QStringLiteral("status%1").arg(++id));
        o->setEnabled(false);
        statusGroup_->addButton(o, id);
        status_ << o;
        options << o;
    }
    // Gives the group a checked option before a member is picked, here Tidak Tertunjang.
    status_.first()->setChecked(true);
    line(g, r++, QStringLiteral("STATUS"), options, this);

    // The cast is unchecked and relies on FullView having installed a QVBoxLayout. If the base
    // changes its layout class, this line must change with it.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addLayout(top);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(g, 1);
    lay->addLayout(body, 1);
    lay->addWidget(makeBackLink(this));

    // Set before the connection test, so the number shows without a database too. pickMember later
    // reads it back from this box rather than from the state.
    box(QStringLiteral("NIP"))->setText(state.MNIP);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { pickMember(row); });
    // Qt emits cellClicked during a double click as well, so the member can be read more than
    // once. That does no harm, since pickMember just fills the same fields again.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pickMember(row); });
    if (!state.connected()) return;
    const db::ResultSet rs = familyMembers(ReadOnlyDb(state.conn()), state.MNIP);
    list_->setRowCount(rs.rowCount());
    for (int i = 0; i < rs.rowCount(); ++i) {
        // pickMember reads this cell to find the member, so the code must stay in column 0.
        setTextCell(list_, i, 0, rs.text(i, QStringLiteral("KDHUBKEL")));
        setTextCell(list_, i, 1, rs.text(i, QStringLiteral("NMKEL")));
        setTextCell(list_, i, 2, dateText(rs.date(i, QStringLiteral("TGLLHR"))));
        setTextCell(list_, i, 3, rs.text(i, QStringLiteral("NMHUBKEL")));
    }
}

QRadioButton* DisplayDataKeluarga::statusOption(int kdtunjang) const {
    // Codes count from 1 and the list from 0: code 2 gives status_.at(1), Tertunjang. A code such
    // as 0 or 4 gives null, which callers must test for.
    return kdtunjang >= 1 && kdtunjang <= status_.size() ? status_.at(kdtunjang - 1) : nullptr;
}

void DisplayDataKeluarga::pickMember(int row) {
    // item() returns null for a row outside the list or a cell without an item, so a direct call
    // with a bad row ends here.
    if (!state_.connected() || !list_->item(row, 0)) return;
    // The key is at most the first two characters of the cell; a shorter text is used whole.
    const QString code = list_->item(row, 0)->text().left(2);
    const db::ResultSet rs = familyMember(ReadOnlyDb(state_.conn()), box(QStringLiteral("NIP"))->text().trimmed(), code);
    // When no member is found, the fields keep what they showed before.
    if (rs.isEmpty()) return;
    for (const char* c : {"KDHUBKEL", "NMHUBKEL", "NMKEL", "GLRDEPAN", "GLRBELAKANG"}) box(QLatin1String(c))->setText(rs.text(0, QLatin1String(c)));
    for (const char* c : {"NIPSUAMIISTRI", "NOSKS"}) {
        const QString t = rs.text(0, QLatin1String(c));
        // A null column shows as a single blank, not as an empty text, so code that tests these
        // two boxes for emptiness has to trim first.
        box(QLatin1String(c))->setText(rs.isNull(0, QLatin1String(c)) ? QStringLiteral(" ") : t);
    }
    for (const char* c : {"TGLLHR", "TGLNIKAH", "TGLCERAI", "TGLWAFAT", "TGLSKS", "TATSKS"})
        box(QLatin1String(c))->setText(dateText(rs.date(0, QLatin1String(c))));
    const int jk = static_cast<int>(rs.integer(0, QStringLiteral("KDJENKEL")));
    // 1 selects Laki-laki at index 0 and 2 selects Perempuan at index 1; other values clear the
    // list.
    sex_->setCurrentIndex(jk >= 1 && jk <= 2 ? jk - 1 : -1);
    QRadioButton* st = statusOption(static_cast<int>(rs.integer(0, QStringLiteral("KDTUNJANG"))));
    if (st) st->setChecked(true);
}

}  // namespace vendaro::history
