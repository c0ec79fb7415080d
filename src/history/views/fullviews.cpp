/*
 * Builds three employee windows on one base dialog and fills them from queries made through a
 * read-only handle. Each constructor creates its widgets first, naming the boxes after result
 * columns, then stops if there is no connection and otherwise copies the row into the boxes by
 * name. The employee comes from MNIP in the shared application state. The family window reads
 * again when a list row is clicked, and the pay window keeps its own copy of the NIP and writes it
 * back to the shared state before opening the simulation.
 */
#include "history/views/fullviews.h"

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
#include "history/views/viewreads.h"
#include "payroll/simulasi.h"

namespace vendaro::history {

namespace {

// An invalid date becomes an empty string, so the box stays blank. 5 March 2024 is shown as
// 05-03-2024.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

// Caption and widgets on one line of a grid.
void line(QGridLayout* g, int row, const QString& caption, const QList<QWidget*>& widgets, QWidget* parent) {
    g->addWidget(new QLabel(caption, parent), row, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : widgets) h->addWidget(w);
    // The stretch takes the spare width, so the widgets stay together at the left next to their
    // caption.
    h->addStretch();
    g->addLayout(h, row, 1);
}

QComboBox* fixedList(const QString& name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    // Adding items to an empty combo box selects the first one. Clearing the selection keeps that
    // entry from looking like a stored value before any data is loaded.
    c->setCurrentIndex(-1);
    return c;
}

}  // namespace

// The vertical layout installed here is the one the derived constructors fetch with layout() and
// cast to QVBoxLayout. A different layout type here would break those casts.
FullView::FullView(AppState& state, const QString& name, const QString& heading, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(name);
    makeFullScreen(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(heading, this, 8), 0, Qt::AlignHCenter);
}

// The box is a child of the dialog, which deletes it, but it is not placed in a layout here; the
// caller does that. The map holds a plain pointer under the upper-case name, the same form box()
// searches for.
QLineEdit* FullView::addBox(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    boxes_.insert(name.toUpper(), e);
    return e;
}

QPlainTextEdit* FullView::addArea(const QString& name) {
    auto* e = new QPlainTextEdit(this);
    e->setObjectName(name);
    // Limits the height to about four lines of text in the current font, so a long address or note
    // scrolls instead of pushing the other grid rows down.
    e->setMaximumHeight(e->fontMetrics().lineSpacing() * 4);
    areas_.insert(name.toUpper(), e);
    return e;
}

// ---- bio data

DisplayPeg::DisplayPeg(AppState& state, QWidget* parent)
    : FullView(state, QStringLiteral("displaypeg"), QStringLiteral("Display Bio Data Pegawai"), parent) {
    auto* g = new QGridLayout;
    int r = 0;
    line(g, r++, QStringLiteral("N I P"), {addBox(QStringLiteral("NIP"))}, this);
    line(g, r++, QStringLiteral("NIP Lama"), {addBox(QStringLiteral("NIPLAMA"))}, this);
    line(g, r++, QStringLiteral("Nama Pegawai"), {addBox(QStringLiteral("NAMA"))}, this);
    line(g, r++, QStringLiteral("Gelar Depan/Belakang"), {addBox(QStringLiteral("GLRDEPAN")), addBox(QStringLiteral("GLRBELAKANG"))}, this);
    male_ = new QRadioButton(QStringLiteral("Laki-Laki"), this);
    male_->setObjectName(QStringLiteral("lakilaki"));
    female_ = new QRadioButton(QStringLiteral("Perempuan"), this);
    female_->setObjectName(QStringLiteral("perempuan"));
    // The group makes the two buttons exclusive. The ids 1 and 2 equal the KDJENKEL codes tested
    // when the row is loaded.
    auto* sex = new QButtonGroup(this);
    sex->addButton(male_, 1);
    sex->addButton(female_, 2);
    line(g, r++, QStringLiteral("Jenis Kelamin"), {male_, female_}, this);
    line(g, r++, QStringLiteral("Tempat/Tgl Lahir"), {addBox(QStringLiteral("TEMPATLHR")), addBox(QStringLiteral("TGLLHR"))}, this);
    agama_ = fixedList(QStringLiteral("AGAMA"), religions(), this);
    line(g, r++, QStringLiteral("Agama"), {agama_}, this);
    line(g, r++, QStringLiteral("Pendidikan"), {addBox(QStringLiteral("PENDIDIKAN"))}, this);
    line(g, r++, QStringLiteral("Tmt CPNS"), {addBox(QStringLiteral("TMTCAPEG"))}, this);
    line(g, r++, QStringLiteral("Tmt SPMT"), {addBox(QStringLiteral("TMTSKMT"))}, this);
    line(g, r++, QStringLiteral("Alamat"), {addArea(QStringLiteral("ALAMAT"))}, this);
    line(g, r++, QStringLiteral("No.Telepon"), {addBox(QStringLiteral("NOTELP"))}, this);
    line(g, r++, QStringLiteral("N P W P"), {addBox(QStringLiteral("NPWP"))}, this);
    const char* regions[] = {"Propinsi", "Kabupaten", "Kecamatan", "Desa/Kel."};
    // The region number runs from 1 and the caption array from 0. With i = 1 the line gets the
    // caption Propinsi and the boxes KDDATI1 and NMDATI1; with i = 4 it gets Desa/Kel. and the
    // boxes KDDATI4 and NMDATI4.
    for (int i = 1; i <= 4; ++i)
        line(g, r++, QLatin1String(regions[i - 1]),
             {addBox(QStringLiteral("KDDATI%1").arg(i)), addBox(QStringLiteral("NMDATI%1").arg(i))}, this);

    auto* photo = new QLabel(this);
    photo->setObjectName(QStringLiteral("foto"));
    // The picture is a stock icon of the widget style and does not depend on the employee; the
    // button below it is disabled.
    photo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(96, 96));
    auto* photoButton = makeButton(QStringLiteral("Foto"), QStringLiteral("tombolfoto"), this);
    photoButton->setEnabled(false);
    auto* side = new QVBoxLayout;
    side->addWidget(photo);
    side->addWidget(photoButton);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(g, 1);
    body->addLayout(side);
    // The cast holds because the FullView constructor, which has already run, installed a
    // QVBoxLayout. The heading is its first item, so the body and the back link land below it.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addLayout(body, 1);
    lay->addWidget(makeBackLink(this));

    // Without a connection the window still opens complete, with blank boxes. Code that reads the
    // database has to stay below this check.
    if (!state.connected()) return;
    const db::ResultSet rs = bioData(ReadOnlyDb(state.conn()), state.MNIP);
    if (rs.isEmpty()) return;
    // Each name is both a column of the bioData query and a box created above. A name added here
    // needs both, since box() returns null for an unknown name and the result is used at once.
    for (const char* c : {"NIP", "NIPLAMA", "NAMA", "GLRDEPAN", "GLRBELAKANG", "TEMPATLHR", "PENDIDIKAN", "NOTELP", "NPWP",
                          "KDDATI1", "KDDATI2", "KDDATI3", "KDDATI4", "NMDATI1", "NMDATI2", "NMDATI3", "NMDATI4"})
        box(QLatin1String(c))->setText(rs.text(0, QLatin1String(c)).trimmed());
    // Dates go through dateText for the dd-MM-yyyy form, so they are kept out of the plain text
    // loop above.
    for (const char* c : {"TGLLHR", "TMTCAPEG", "TMTSKMT"}) box(QLatin1String(c))->setText(dateText(rs.date(0, QLatin1String(c))));
    area(QStringLiteral("ALAMAT"))->setPlainText(rs.text(0, QStringLiteral("ALAMAT")));
    const int jk = static_cast<int>(rs.integer(0, QStringLiteral("KDJENKEL")));
    // Codes other than 1 and 2 leave both buttons unchecked.
    if (jk == 1) male_->setChecked(true);
    if (jk == 2) female_->setChecked(true);
    const int agama = static_cast<int>(rs.integer(0, QStringLiteral("AGAMA")));
    // AGAMA counts from 1 and the combo box from 0: code 3 selects index 2, KATHOLIK. A code of 0
    // or 7 is outside the list and clears the selection.
    agama_->setCurrentIndex(agama >= 1 && agama <= agama_->count() ? agama - 1 : -1);
}

// Only code 1 gives the male button; any other value, not just 2, gives the female one.
QRadioButton* DisplayPeg::sexOption(int kdjenkel) const { return kdjenkel == 1 ? male_ : female_; }

// ---- family

DisplayDataKeluarga::DisplayDataKeluarga(AppState& state, QWidget* parent)
    : FullView(state, QStringLiteral("displaydatakeluarga"), QStringLiteral("Display Data Keluarga"), parent) {
    auto* top = new QGridLayout;
    line(top, 0, QStringLiteral("N I P"), {addBox(QStringLiteral("NIP"))}, this);
    list_ = makeGrid({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Tgl Lahir"), QStringLiteral("Hubungan")}, this);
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
    // The button ids run from 1 to 3 and status_ is filled in the same order, so KDTUNJANG code n
    // is found at index n - 1. Reordering the captions would change the meaning shown for each
    // code.
    statusGroup_ = new QButtonGroup(this);
    QList<QWidget*> options;
    int id = 0;
    for (const QString& t : {QStringLiteral("Tidak Tertunjang"), QStringLiteral("Tertunjang"), QStringLiteral("Tercatat")}) {
        auto* o = new QRadioButton(t, this);
        o->setObjectName(QStringLiteral("status%1").arg(++id));
        // Disabling blocks the user only; setChecked in pickMember still works on a disabled
        // button.
        o->setEnabled(false);
        statusGroup_->addButton(o, id);
        status_ << o;
        options << o;
    }
    // Tidak Tertunjang is the state shown until a member with a known KDTUNJANG code is picked.
    status_.first()->setChecked(true);
    line(g, r++, QStringLiteral("STATUS"), options, this);

    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addLayout(top);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(g, 1);
    lay->addLayout(body, 1);
    lay->addWidget(makeBackLink(this));

    // Filled before the connection check because pickMember takes the NIP for its query from this
    // box, not from the shared state.
    box(QStringLiteral("NIP"))->setText(state.MNIP);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { pickMember(row); });
    // A double click also emits the single-click signal, so the same member is read more than once
    // and the same boxes are refilled.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pickMember(row); });
    if (!state.connected()) return;
    const db::ResultSet rs = familyMembers(ReadOnlyDb(state.conn()), state.MNIP);
    // The rows must exist before the cells are set. Column 0 has to keep the relation code,
    // because pickMember reads its key from there.
    list_->setRowCount(rs.rowCount());
    for (int i = 0; i < rs.rowCount(); ++i) {
        setTextCell(list_, i, 0, rs.text(i, QStringLiteral("KDHUBKEL")));
        setTextCell(list_, i, 1, rs.text(i, QStringLiteral("NMKEL")));
        setTextCell(list_, i, 2, dateText(rs.date(i, QStringLiteral("TGLLHR"))));
        setTextCell(list_, i, 3, rs.text(i, QStringLiteral("NMHUBKEL")));
    }
}

// Turns a code into its button: 2 gives index 1, Tertunjang. A code outside 1 to 3 gives null, so
// callers have to test the result.
QRadioButton* DisplayDataKeluarga::statusOption(int kdtunjang) const {
    return kdtunjang >= 1 && kdtunjang <= status_.size() ? status_.at(kdtunjang - 1) : nullptr;
}

void DisplayDataKeluarga::pickMember(int row) {
    // item() returns null for a row that is out of range or has no cell, so a call with such a row
    // changes nothing.
    if (!state_.connected() || !list_->item(row, 0)) return;
    // The first two characters of the code cell are the key of the second query, which fetches the
    // columns the list does not show.
    const QString code = list_->item(row, 0)->text().left(2);
    const db::ResultSet rs = familyMember(ReadOnlyDb(state_.conn()), box(QStringLiteral("NIP"))->text().trimmed(), code);
    // If the member is no longer found, the boxes keep what they showed before.
    if (rs.isEmpty()) return;
    for (const char* c : {"KDHUBKEL", "NMHUBKEL", "NMKEL", "GLRDEPAN", "GLRBELAKANG"}) box(QLatin1String(c))->setText(rs.text(0, QLatin1String(c)));
    // These two columns show a single space when the database value is NULL, while an empty string
    // stays empty. The other text columns make no such distinction.
    for (const char* c : {"NIPSUAMIISTRI", "NOSKS"}) {
        const QString t = rs.text(0, QLatin1String(c));
        box(QLatin1String(c))->setText(rs.isNull(0, QLatin1String(c)) ? QStringLiteral(" ") : t);
    }
    for (const char* c : {"TGLLHR", "TGLNIKAH", "TGLCERAI", "TGLWAFAT", "TGLSKS", "TATSKS"})
        box(QLatin1String(c))->setText(dateText(rs.date(0, QLatin1String(c))));
    const int jk = static_cast<int>(rs.integer(0, QStringLiteral("KDJENKEL")));
    // KDJENKEL 1 selects index 0 and 2 selects index 1; any other code clears the selection, so
    // the previous member's choice does not remain.
    sex_->setCurrentIndex(jk >= 1 && jk <= 2 ? jk - 1 : -1);
    QRadioButton* st = statusOption(static_cast<int>(rs.integer(0, QStringLiteral("KDTUNJANG"))));
    if (st) st->setChecked(true);
}

// ---- pay components

DisplayKomponenGaji::DisplayKomponenGaji(AppState& state, QWidget* parent)
    : FullView(state, QStringLiteral("displaykomponengaji"), QStringLiteral("Display Komponen Gaji"), parent), nip_(state.MNIP) {
    setModal(false);
    auto* g = new QGridLayout;
    int r = 0;
    // Creates one box per name in the given order and returns them as the widget list that line()
    // takes. Each name must be a column or alias of the payComponents query, because the loading
    // loop uses it as one.
    auto boxes = [this](std::initializer_list<const char*> names) {
        QList<QWidget*> out;
        for (const char* n : names) out << addBox(QLatin1String(n));
        return out;
    };
    // Like fixedList, but also records the combo box in lists_ under its upper-case name, the form
    // in which list() and the loading code look it up.
    auto addList = [this](const QString& name, const QStringList& items) {
        QComboBox* c = fixedList(name, items, this);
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
    // Created empty because its entries come from PANGKAT_TBL, which can be read only after the
    // connection check below. It is disabled, so the rank is for display only.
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
    g->addWidget(teacherCaption, r, 0);
    auto* teacher = new QHBoxLayout;
    // The hidden boxes are still created and registered, because the loading code fills TJGURU
    // through box() like the other amounts. Each is hidden explicitly, so showing the dialog does
    // not reveal it.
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

    // The two counts start at 0 instead of blank, which is what remains when there is no
    // connection or no employee row.
    lists_.value(QStringLiteral("JISTRI"))->setCurrentIndex(0);
    lists_.value(QStringLiteral("JANAK"))->setCurrentIndex(0);
    if (!state.connected()) return;
    const ReadOnlyDb ro(state.conn());
    ranks->addItems(rankCodes(ro));
    // Filling the empty list selected its first rank; this clears it so that no rank appears
    // chosen if the employee row is missing.
    ranks->setCurrentIndex(-1);
    const db::ResultSet rs = payComponents(ro, nip_);
    if (rs.isEmpty()) return;
    static const char* const dates[] = {"TGLLHR", "TMTSTOP", "TMTTABEL", "TMTKGBYAD", "TMTBERLAKU"};
    static const char* const amounts[] = {"GAPOK", "TJFUNGSI", "TJESELON", "TJKHUSUS", "TJTKD", "TJTERPENCIL", "TJGURU", "PSEWA"};
    // The box names are the column names, so one loop fills every box with raw text. It must run
    // before the two loops below, which overwrite the dates and amounts with their formatted form;
    // in the other order the raw text would win.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) it.value()->setText(rs.text(0, it.key()));
    area(QStringLiteral("CATATAN"))->setPlainText(rs.text(0, QStringLiteral("CATATAN")));
    for (const char* c : dates) box(QLatin1String(c))->setText(dateText(rs.date(0, QLatin1String(c))));
    for (const char* c : amounts) box(QLatin1String(c))->setText(payroll::rupiahText(rs.money(0, QLatin1String(c))));
    // Selects the entry equal to the text and appends the text first if the list lacks it, so an
    // unexpected value is still shown. JANAK 4 is not among 0 to 3, so it becomes a fifth entry at
    // index 4. An empty text is never appended.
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
    // KDSTAWIN counts from 1: code 2 selects index 1, Kawin. Codes outside 1 to 3 show no
    // selection.
    lists_.value(QStringLiteral("KDSTAWIN"))->setCurrentIndex(kawin >= 1 && kawin <= 3 ? kawin - 1 : -1);
    showIn(QStringLiteral("JISTRI"), QString::number(rs.integer(0, QStringLiteral("JISTRI"))));
    showIn(QStringLiteral("JANAK"), QString::number(rs.integer(0, QStringLiteral("JANAK"))));
    showIn(QStringLiteral("KDPANGKAT"), rs.text(0, QStringLiteral("KDPANGKAT")));
    const int beras = static_cast<int>(rs.integer(0, QStringLiteral("KDBERAS")));
    // KDBERAS 1 means paid in rice and 2 paid in money; other codes leave both buttons unchecked.
    if (beras == 1) rice_->setChecked(true);
    if (beras == 2) money_->setChecked(true);
}

// Returns null for a name that was not registered through addList.
QComboBox* DisplayKomponenGaji::list(const QString& name) const { return lists_.value(name.toUpper()); }

// Any code other than 1 gives the money button.
QRadioButton* DisplayKomponenGaji::riceOption(int kdberas) const { return kdberas == 1 ? rice_ : money_; }

void DisplayKomponenGaji::openSimulation() {
    // The simulation computes for the employee shown, whatever the guest screen has put in MNIP since.
    state_.MNIP = nip_;
    const QDate today = QDate::currentDate();
    // The pay date is always the first of the current month: opened on 17 May 2024, it is 1 May
    // 2024.
    state_.MTGLGAJI = QDate(today.year(), today.month(), 1);
    // The opened screen gets its input through the shared state, so MNIP and MTGLGAJI must be set
    // before this call. Both keep their new values afterwards.
    state_.screens->open(QStringLiteral("formsimulasigaji"), state_, this);
}

}  // namespace vendaro::history
