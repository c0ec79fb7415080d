/*
 * Edits the education records of one employee, which have their own load, save and delete
 * functions instead of the ones the dated histories share. Kind and level are chosen together
 * through a picker, which exchanges values with the boxes by named variables. For saving and
 * deleting, entry() first gathers the boxes into an EducationEntry. A successful save or delete
 * reloads the grid before the outcome is shown.
 */
#include "history/editors/historis_pendidikan.h"
#include "core/globalnames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vendaro::history {

HistorisPendidikan::HistorisPendidikan(AppState& state, QWidget* parent)
    : HistoryEditor(state, QStringLiteral("historis_pendidikan"), QStringLiteral("Riwayat Pendidikan Pegawai"), parent) {
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("JNSDIDIK"));
    kind_->addItems({QStringLiteral("FORMAL"), QStringLiteral("NON FORMAL")});
    kind_->setCurrentIndex(-1);
    // Disabled for the user because the kind belongs to the chosen level: it changes through the
    // picker, a picked row or clearBoxes.
    kind_->setEnabled(false);
    addRow(QStringLiteral("Jenis Lulusan"), {kind_}, true);
    level_ = addToolButton(QStringLiteral("pilihpendidikan"));
    connect(level_, &QPushButton::clicked, this, &HistorisPendidikan::pickLevel);
    addRow(QStringLiteral("Pendidikan"), {addBox(QStringLiteral("NMDIDIK")), addCodeBox(QStringLiteral("KDDIDIK"), 3), level_}, true);
    addRow(QStringLiteral("Nama Sekolah/Institusi"), {addBox(QStringLiteral("PENERBIT"), 50, false)});
    // Builds a date box with its calendar button and registers it with markDateBox, so that
    // datesTyped checks it on save. The inner lambda copies the pointer d, since the local
    // variable is gone by the time of the click.
    auto dateWithCalendar = [this](const QString& column, const QString& label) {
        QLineEdit* d = addBox(column);
        markDateBox(d, label);
        QPushButton* b = addToolButton(QStringLiteral("kalender") + column.toLower());
        connect(b, &QPushButton::clicked, this, [this, d] { dayCalendar(d); });
        return QList<QWidget*>{d, b};
    };
    auto* upTo = new QLabel(QStringLiteral("s/d"), this);
    // Joining the lists puts both dates on one row: box, button, "s/d", box, button.
    addRow(QStringLiteral("Dari Tanggal"), dateWithCalendar(QStringLiteral("TMTAWAL"), QStringLiteral("Dari Tanggal")) + QList<QWidget*>{upTo} +
                                               dateWithCalendar(QStringLiteral("TMTAKHIR"), QStringLiteral("Sampai Tanggal")));
    QLineEdit* number = addBox(QStringLiteral("NOIJAZAH"), 50, false);
    addRow(QStringLiteral("No Ijazah/Sertifikat"), {number});
    addRow(QStringLiteral("Tanggal Ijizah/Stf"), dateWithCalendar(QStringLiteral("TGLIJAZAH"), QStringLiteral("Tanggal Ijazah")));
    addRow(QStringLiteral("Catatan"), {addBox(QStringLiteral("CATATAN"), 100, false)});
    setEducationGridColumns();
    pickOnClick(false, true);
    finish();
    // The key must match the one save passes to remember, or the remembered numbers would not be
    // offered here.
    attachEntries(number, QStringLiteral("NOIJAZAH"));
    reload();
}

void HistorisPendidikan::reload() {
    if (hasDb()) showRows(educationRows(readOnly(), nip_));
}

// Hands the current choice to the picker and reads the answer back once openPicker returns. If the
// picker changes none of the variables, takeVar gives back what was put, and the boxes keep their
// values apart from trimming of the code.
void HistorisPendidikan::pickLevel() {
    // The variable counts from 1: FORMAL is 1, NON FORMAL is 2, and 0 means no selection.
    putVar(QStringLiteral("MJNSDIDIK"), kind_->currentIndex() + 1);
    putVar(QStringLiteral("MNMDIDIK"), box(QStringLiteral("NMDIDIK"))->text());
    putVar(QStringLiteral("MKDDIDIK"), box(QStringLiteral("KDDIDIK"))->text());
    openPicker(QStringLiteral("tvwpendidikan"));
    const int kind = db::valueText(takeVar(QStringLiteral("MJNSDIDIK"))).toInt();
    // An answer outside 1 to 2 clears the selection instead of using an index that doesn't exist.
    kind_->setCurrentIndex(kind >= 1 && kind <= 2 ? kind - 1 : -1);
    box(QStringLiteral("NMDIDIK"))->setText(db::valueText(takeVar(QStringLiteral("MNMDIDIK"))));
    box(QStringLiteral("KDDIDIK"))->setText(db::valueText(takeVar(QStringLiteral("MKDDIDIK"))).trimmed());
}

// Copies the boxes into a plain value. An unselected kind becomes 0, and so does an empty or
// non-numeric level code; remove relies on these zeros to detect an incomplete key.
EducationEntry HistorisPendidikan::entry() const {
    EducationEntry e;
    e.jnsdidik = kind_->currentIndex() + 1;
    e.kddidik = box(QStringLiteral("KDDIDIK"))->text().trimmed().toInt();
    e.tmtawal = dateOf(box(QStringLiteral("TMTAWAL")));
    e.tmtakhir = dateOf(box(QStringLiteral("TMTAKHIR")));
    e.tglijazah = dateOf(box(QStringLiteral("TGLIJAZAH")));
    e.noijazah = box(QStringLiteral("NOIJAZAH"))->text();
    e.penerbit = box(QStringLiteral("PENERBIT"))->text();
    e.catatan = box(QStringLiteral("CATATAN"))->text();
    return e;
}

void HistorisPendidikan::save() {
    // The date check comes before entry(), so a box that fails it stops the save before anything
    // reaches the database.
    if (!hasDb() || !datesTyped()) return;
    const EducationEntry e = entry();
    const Outcome o = saveEducation(state_.conn(), mayEdit_, nip_, e);
    if (o.ok()) {
        remember(QStringLiteral("NOIJAZAH"), e.noijazah);
        state_.globals[gv::RUBAH] = 1;
        reload();
    }
    show(o);
}

void HistorisPendidikan::remove() {
    if (!hasDb()) return;
    const EducationEntry e = entry();
    // Without both a kind and a level no record can be named, so nothing happens and no message
    // appears.
    if (e.jnsdidik <= 0 || e.kddidik <= 0) return;
    // Kind, level and certificate date together select what is deleted; the other boxes play no
    // part.
    const Outcome o = deleteEducation(state_.conn(), mayEdit_, nip_, e.jnsdidik, e.kddidik, e.tglijazah);
    if (o.ok()) reload();
    show(o);
}

void HistorisPendidikan::clearBoxes() {
    // These names must match the ones given to addBox and addCodeBox in the constructor, because
    // box() looks them up by name.
    for (const char* n : {"NMDIDIK", "KDDIDIK", "PENERBIT", "TMTAWAL", "TMTAKHIR", "NOIJAZAH", "TGLIJAZAH", "CATATAN"})
        box(QLatin1String(n))->clear();
    kind_->setCurrentIndex(-1);
}

void HistorisPendidikan::rowPicked(int r) {
    const db::ResultSet& rs = rows();
    const int kind = static_cast<int>(rs.integer(r, QStringLiteral("JNSDIDIK")));
    kind_->setCurrentIndex(kind >= 1 && kind <= 2 ? kind - 1 : -1);
    box(QStringLiteral("KDDIDIK"))->setText(rs.text(r, QStringLiteral("KDDIDIK")));
    // The grid calls the level's name PENDIDIKAN, while the box is named NMDIDIK.
    box(QStringLiteral("NMDIDIK"))->setText(rs.text(r, QStringLiteral("PENDIDIKAN")));
    box(QStringLiteral("PENERBIT"))->setText(rs.text(r, QStringLiteral("PENERBIT")));
    setDate(box(QStringLiteral("TMTAWAL")), rs.date(r, QStringLiteral("TMTAWAL")));
    setDate(box(QStringLiteral("TMTAKHIR")), rs.date(r, QStringLiteral("TMTAKHIR")));
    box(QStringLiteral("NOIJAZAH"))->setText(rs.text(r, QStringLiteral("NOIJAZAH")));
    setDate(box(QStringLiteral("TGLIJAZAH")), rs.date(r, QStringLiteral("TGLIJAZAH")));
    box(QStringLiteral("CATATAN"))->setText(rs.text(r, QStringLiteral("CATATAN")));
}

}  // namespace vendaro::history
