/*
 * Builds the family tab and moves one family member at a time between its entry boxes and the
 * database. The NIP box decides whose members are meant: familyList fills the table for that
 * number, and a double click hands a row to showMember, which loads the full record into the
 * boxes. familySave and familyDelete act on what the boxes hold, not on the selected row. Both
 * show their outcome and then rebuild the table, so it follows the database.
 */
#include "employees/older/formpemeliharaandata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/browser.h"
#include "employees/familystore.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "employees/records/formkit.h"
#include "platform/ui/typedentries.h"
#include "reference/pickers/pickinto.h"

// Page 2, "Keluarga": the family members of the employee.

namespace vendaro::employees {

using reference::pickers::pickInto;

// The entry widgets are kept in members because the other family methods read and write them
// directly. The buttons stay local, as they are needed only for the layout and the connections
// made here.
void Formpemeliharaandata::buildFamilyPage() {
    auto* p2 = new QWidget(this);
    famNip_ = box("fam_nip", 18);
    kdhubkel_ = box("kdhubkel", 2);
    nmhubkel_ = box("nmhubkel", 0, true);
    nmkel_ = box("nmkel", 50);
    famGd_ = box("fam_glrdepan", 30);
    famGb_ = box("fam_glrbelakang", 30);
    nosks_ = box("nosks", 50);
    nipsi_ = box("nipsuamiistri", 18);
    famLhr_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("fam_tgllhr"), this);
    famNikah_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("tglnikah"), this);
    famCerai_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("tglcerai"), this);
    famWafat_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("tglwafat"), this);
    famSks_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("tglsks"), this);
    famTat_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("tatsks"), this);
    famTmt_ = new DateBox(state_, CalendarKind::Day, QStringLiteral("fam_tmtgaji"), this);
    famJk_ = listBox(QStringLiteral("fam_kdjenkel"), {"Laki-laki", "Perempuan"}, this);
    tdkTunjang_ = new QRadioButton(QStringLiteral("Tdk Tertunjang"), this);
    tunjang_ = new QRadioButton(QStringLiteral("Tertunjang"), this);
    tercatat_ = new QRadioButton(QStringLiteral("Tercatat"), this);
    tdkTunjang_->setObjectName(QStringLiteral("tdktertunjang"));
    tunjang_->setObjectName(QStringLiteral("tertunjang"));
    tercatat_->setObjectName(QStringLiteral("tercatat"));
    // The four columns must match the four cells that familyList writes per row.
    famList_ = new QTableWidget(0, 4, this);
    famList_->setObjectName(QStringLiteral("keluarga"));
    // showMember reads the code and the relation name back out of the cells, so the text has to
    // stay as familyList wrote it; an edited cell would look up the wrong member.
    famList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    famList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* famNipBtn = btn("N i p", "fam_carinip");
    auto* hubBtn = btn("HUB KELUARGA", "hubkel");
    auto* famNew = btn("DATA BARU", "fam_baru");
    auto* famSave = btn("SIMPAN DATA", "fam_simpan");
    auto* famDel = btn("HAPUS DATA", "fam_hapus");
    {
        auto* v = new QVBoxLayout(p2);
        v->addWidget(makeHeading(QStringLiteral("Pemeliharaan Data Keluarga Pegawai"), p2));
        CaptionGrid r(p2);
        r.line("", {famNipBtn, famNip_});
        r.line("", {hubBtn, kdhubkel_, nmhubkel_});
        r.line("N A M A", {nmkel_});
        r.line("GELAR DEPAN", {famGd_});
        r.line("GELAR BELAKANG", {famGb_});
        r.line("TANGGAL LAHIR", {famLhr_});
        r.line("JENIS KELAMIN", {famJk_});
        r.line("TANGGAL NIKAH", {famNikah_});
        r.line("TANGGAL CERAI", {famCerai_});
        r.line("TGL WAFAT", {famWafat_});
        r.line("TANGGAL SKS", {famSks_});
        r.line("TGL AKHIR SKS", {famTat_});
        r.line("NOMOR SKS", {nosks_});
        r.line("NIP SUAMI/ISTRI", {nipsi_, new QLabel(QStringLiteral(" *)  Jika Suami/Istri  adalah PNS"), p2)});
        r.line("STATUS", {tdkTunjang_, tunjang_, tercatat_});
        r.line("TMT GAJI", {famTmt_});
        r.line("", {famNew, famSave, famDel});
        v->addLayout(r.layout());
        v->addWidget(famList_, 1);
    }
    pages_->addTab(p2, QStringLiteral("Keluarga"));

    connect(famNipBtn, &QPushButton::clicked, this, &Formpemeliharaandata::familyList);
    connect(hubBtn, &QPushButton::clicked, this, [this] {
        pickInto(state_, QStringLiteral("tvw_hubkel"), {{gv::MKDHUBKEL, kdhubkel_}, {gv::MNMHUBKEL, nmhubkel_}}, this);
    });
    connect(famList_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { showMember(row); });
    connect(famNew, &QPushButton::clicked, this, &Formpemeliharaandata::familyNew);
    connect(famSave, &QPushButton::clicked, this, &Formpemeliharaandata::familySave);
    connect(famDel, &QPushButton::clicked, this, &Formpemeliharaandata::familyDelete);
}

// Clears the table before testing the connection, so that rows of an earlier employee do not stay
// on screen when nothing can be loaded.
void Formpemeliharaandata::familyList() {
    famList_->setRowCount(0);
    if (!state_.connected()) return;
    const std::vector<FamilyListRow> rows = listFamily(state_.conn(), famNip_->text().trimmed());
    famList_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const FamilyListRow& m = rows[static_cast<size_t>(i)];
        // The order matters to showMember, which takes the relation code from column 0 and the
        // relation name from column 3.
        const QString cells[] = {m.kdhubkel, m.nmkel, dateText(m.tgllhr), m.nmhubkel};
        for (int c = 0; c < 4; ++c) famList_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

// The table holds only four values per member, so the rest is fetched again by NIP and relation
// code. If the record is gone by then, the boxes keep their contents.
void Formpemeliharaandata::showMember(int row) {
    if (row < 0 || row >= famList_->rowCount() || !state_.connected()) return;
    // At most the first two characters of the cell are used as the key; a cell of "10" gives "10".
    const QString code = famList_->item(row, 0)->text().left(2);
    const std::optional<FamilyRecord> m = loadMember(state_.conn(), famNip_->text().trimmed(), code);
    if (!m) return;
    kdhubkel_->setText(m->kdhubkel);
    nmhubkel_->setText(famList_->item(row, 3)->text());
    nmkel_->setText(m->nmkel);
    famGd_->setText(m->glrdepan);
    famGb_->setText(m->glrbelakang);
    // An empty number is shown as one blank, here and in the next box. familySave trims both
    // boxes, so the blank goes back as an empty text and not as a space.
    nosks_->setText(m->nosks.isEmpty() ? QStringLiteral(" ") : m->nosks);
    nipsi_->setText(m->nipsuamiistri.isEmpty() ? QStringLiteral(" ") : m->nipsuamiistri);
    famLhr_->setDate(m->tgllhr);
    famNikah_->setDate(m->tglnikah);
    famCerai_->setDate(m->tglcerai);
    famWafat_->setDate(m->tglwafat);
    famSks_->setDate(m->tglsks);
    famTat_->setDate(m->tatsks);
    // Emptied so that a date left from the member shown before does not appear to belong to this
    // one.
    famTmt_->setDate({});
    // The list counts from 0 and the stored code from 1: code 2 selects index 1, "Perempuan". A
    // code outside 1 to 2 gives -1, which leaves nothing selected.
    famJk_->setCurrentIndex(m->kdjenkel >= 1 && m->kdjenkel <= 2 ? m->kdjenkel - 1 : -1);
    // Status codes are 1 for not supported, 2 for supported and 3 for merely recorded; familySave
    // turns the buttons back into the same numbers.
    tdkTunjang_->setChecked(m->kdtunjang == 1);
    tunjang_->setChecked(m->kdtunjang == 2);
    tercatat_->setChecked(m->kdtunjang == 3);
}

// Empties the boxes but leaves the NIP alone, so the next member is entered for the same employee.
// The defaults are the first sex in the list and the supported status, which familySave would
// store as codes 1 and 2.
void Formpemeliharaandata::familyNew() {
    for (QLineEdit* e : {kdhubkel_, nmhubkel_, nmkel_, famGd_, famGb_, nipsi_, nosks_}) e->clear();
    for (DateBox* b : {famLhr_, famNikah_, famCerai_, famWafat_, famSks_, famTat_, famTmt_}) b->setDate({});
    famJk_->setCurrentIndex(0);
    tunjang_->setChecked(true);
}

// Collects the boxes into a record, then lets the date check stop the save before anything reaches
// the store. The NIP and relation code are trimmed because showMember and familyDelete also look
// members up by trimmed values.
void Formpemeliharaandata::familySave() {
    if (!state_.connected()) return;
    FamilyRecord m;
    m.nip = famNip_->text().trimmed();
    m.kdhubkel = kdhubkel_->text().trimmed();
    m.nmkel = nmkel_->text();
    m.glrdepan = famGd_->text();
    m.glrbelakang = famGb_->text();
    m.nosks = nosks_->text().trimmed();
    m.nipsuamiistri = nipsi_->text().trimmed();
    // Reverses the mapping in showMember: index 0 becomes code 1, index 1 becomes code 2, and no
    // selection (-1) becomes 0.
    m.kdjenkel = famJk_->currentIndex() + 1;
    // Supported (2) is the fallback, so it also applies when none of the three buttons is checked.
    m.kdtunjang = tdkTunjang_->isChecked() ? 1 : tercatat_->isChecked() ? 3 : 2;
    // Each entry ties a date box to its caption and to the record field that receives the date. A
    // false result leaves the method with the typed values still in the boxes.
    if (!datesRead({{famLhr_, "TANGGAL LAHIR", &m.tgllhr}, {famNikah_, "TANGGAL NIKAH", &m.tglnikah},
                    {famCerai_, "TANGGAL CERAI", &m.tglcerai}, {famWafat_, "TGL WAFAT", &m.tglwafat},
                    {famSks_, "TANGGAL SKS", &m.tglsks}, {famTat_, "TGL AKHIR SKS", &m.tatsks}}))
        return;
    // The shared store with its checks; this page runs no family-allowance rule.
    const Outcome o = saveMember(state_, m, QString(), QDate::currentDate(), false);
    showOutcome(state_, this, o);
    // Runs after a refused save as well, and reloads the table without touching the entry boxes.
    familyList();
}

// The member is identified by the NIP and relation code now in the boxes, so changing the code
// after a double click changes which member is deleted.
void Formpemeliharaandata::familyDelete() {
    if (!state_.connected()) return;
    const Outcome o = deleteMember(state_, famNip_->text().trimmed(), kdhubkel_->text().trimmed());
    showOutcome(state_, this, o);
    familyList();
}

}  // namespace vendaro::employees
