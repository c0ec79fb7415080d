/*
 * Prints the income statement letter of one employee after a signatory has been picked. The NIP
 * moves between the box, the pickers and the queries through state_.MNIP, and lookup keeps name
 * and unit in step with it. pickSignatory stores the signatory in state_.globals and sets
 * signatory_, without which cetak refuses to print. cetak then reads the payroll line, publishes
 * it in the engine variables, globals and cursors, and hands the line and the collected variables
 * to printRows.
 */
#include "history/events/formpenghasilan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "history/events/personnel.h"

namespace vendaro::history {

// Builds the form, then starts from the session's current employee. The signals are connected
// before the first lookup, and the boxes exist by then, as lookup writes to them.
formpenghasilan::formpenghasilan(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("formpenghasilan"));
    setWindowTitle(QStringLiteral("Cetak Surat Keterangan Penghasilan"));
    // Preview applies until setPlan replaces it.
    plan_ = planFor(Output::Preview);
    nip_ = named(new QLineEdit(this), "nip");
    nip_->setMaxLength(18);
    auto* cariNip = named(new QPushButton(QStringLiteral("Nip"), this), "carinip");
    auto* cariNama = named(new QPushButton(QStringLiteral("Nama Penuh"), this), "carinama");
    nama_ = named(new QLineEdit(this), "nama");
    unit_ = named(new QLineEdit(this), "unitkerja");
    auto* ttd = named(new QPushButton(QStringLiteral("Penanda tangan Surat"), this), "penandatangan");
    kepala_ = named(new QLineEdit(this), "nmkepala");
    nipKepala_ = named(new QLineEdit(this), "nipkepala");
    jabKepala_ = named(new QLineEdit(this), "jabkepala");
    auto* cetakButton = named(new QPushButton(QStringLiteral("Cetak"), this), "cetak");

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Cetak Surat Keterangan Penghasilan"), this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("N i p"), this), 0, 0);
    g->addWidget(nip_, 0, 1);
    g->addWidget(cariNip, 0, 2);
    g->addWidget(cariNama, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Nama Pegawai"), this), 1, 0);
    g->addWidget(nama_, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Unit Kerja"), this), 2, 0);
    g->addWidget(unit_, 2, 1, 1, 3);
    g->addWidget(ttd, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nama"), this), 4, 0);
    g->addWidget(kepala_, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("N i p"), this), 5, 0);
    g->addWidget(nipKepala_, 5, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Jabatan"), this), 6, 0);
    g->addWidget(jabKepala_, 6, 1, 1, 3);
    v->addLayout(g);
    v->addWidget(cetakButton, 0, Qt::AlignRight);

    connect(cariNip, &QPushButton::clicked, this, &formpenghasilan::lookup);
    connect(cariNama, &QPushButton::clicked, this, &formpenghasilan::searchName);
    connect(ttd, &QPushButton::clicked, this, &formpenghasilan::pickSignatory);
    connect(cetakButton, &QPushButton::clicked, this, &formpenghasilan::cetak);
    // Enter in these boxes repeats the lookup. The name box is left out: it is a result of the
    // lookup and not a key for it.
    for (QLineEdit* e : {nip_, unit_, kepala_, nipKepala_, jabKepala_})
        connect(e, &QLineEdit::returnPressed, this, &formpenghasilan::lookup);

    // Position and grade are emptied on opening, so no values of an earlier letter remain in the
    // globals; cetak fills them from the line it prints.
    state_.globals[gv::MJABATAN] = QString();
    state_.globals[gv::MNMGOLONGAN] = QString();
    if (state_.connected()) state_.cursors[QStringLiteral("pemda")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    nip_->setText(state_.MNIP);
    lookup();
}

// An empty box changes nothing, not even MNIP. MNIP is set before the connection test, so the
// typed NIP becomes the session's employee even when nothing can be read.
void formpenghasilan::lookup() {
    const QString nip = nip_->text().trimmed();
    if (nip.isEmpty()) return;
    state_.MNIP = nip;
    if (!state_.connected()) return;
    // The LEFT JOIN keeps an employee whose KDSATKER has no row in SATKER_TBL: the name still
    // comes back, just without a unit.
    const db::ResultSet m = state_.conn().query(
        QStringLiteral("SELECT m.NAMA, s.NMSATKER FROM MSTPEGAWAI m LEFT JOIN SATKER_TBL s ON s.KDSATKER = m.KDSATKER "
                       "WHERE m.NIP = ?nip"),
        {{QStringLiteral("nip"), nip}});
    nama_->setText(m.text(0, QStringLiteral("NAMA")));
    unit_->setText(m.text(0, QStringLiteral("NMSATKER")));
}

// MNIP carries the NIP both ways: the picker finds the typed one there, and whatever it holds
// afterwards goes back into the box and through lookup.
void formpenghasilan::searchName() {
    state_.MNIP = nip_->text().trimmed();
    openPicker(state_, QStringLiteral("formsearchnama"), this);
    nip_->setText(state_.MNIP);
    lookup();
}

// Takes the SKPD code from the picker through MKDSKPD and loads that unit's head. Without a
// connection or a matching row the boxes, globals and signatory_ stay as they were.
void formpenghasilan::pickSignatory() {
    // "BATAL" leaves the answer empty and keeps the signatory chosen before.
    const QString old = state_.MKDSKPD;
    // Cleared first because the picker's answer comes back in the same variable; otherwise the old
    // code could not be told from a new choice.
    state_.MKDSKPD.clear();
    openPicker(state_, QStringLiteral("tvwkepalaskpd"), this);
    const QString kode = state_.MKDSKPD.trimmed();
    if (kode.isEmpty()) {
        state_.MKDSKPD = old;
        return;
    }
    if (!state_.connected()) return;
    const db::ResultSet s = state_.conn().query(
        QStringLiteral("SELECT NMKEPALA, NIPKEPALA, JAB_KEPALA, NMSKPD, KOTA FROM SKPD_TBL WHERE KDSKPD = ?kd"),
        {{QStringLiteral("kd"), kode}});
    if (s.isEmpty()) return;
    // Stored under the column name with "M" in front, so NMKEPALA becomes MNMKEPALA. cetak looks
    // up these five names letter for letter, so a column added here must be added to its list too.
    for (const char* col : {"NMKEPALA", "NIPKEPALA", "JAB_KEPALA", "NMSKPD", "KOTA"})
        state_.globals[QStringLiteral("M") + QLatin1String(col)] = s.text(0, QLatin1String(col));
    kepala_->setText(s.text(0, QStringLiteral("NMKEPALA")));
    nipKepala_->setText(s.text(0, QStringLiteral("NIPKEPALA")));
    jabKepala_->setText(s.text(0, QStringLiteral("JAB_KEPALA")));
    // Set only after the globals are filled, and never taken back: one choice serves all letters
    // printed while the dialog is open.
    signatory_ = true;
}

// Runs lookup first, so a NIP typed without pressing Enter is the one printed. Each refusal comes
// before the shared state is touched, which leaves the engine variables and the FGAJI cursor of
// earlier work alone when there is no signatory or no line.
bool formpenghasilan::cetak() {
    lookup();
    if (!state_.connected()) return false;
    if (!signatory_) {
        state_.dialogs->message(this, QStringLiteral("PENANDA TANGAN SURAT BELUM DIPILIH"), QStringLiteral("INFO"));
        return false;
    }
    const IncomeLetter l = incomeLetter(state_.conn(), state_.MNIP);
    if (l.line.isEmpty()) {
        state_.dialogs->message(this, kDataTidakAda, QStringLiteral("INFO"));
        return false;
    }
    // The engine variables, globals and cursor all take their values from this one line, so
    // whatever reads them while printing sees the same employee and month.
    EngineVars& e = state_.engine;
    e.MKDESELON = l.line.text(0, QStringLiteral("KDESELON"));
    e.MKDFUNGSI = l.line.text(0, QStringLiteral("KDFUNGSI"));
    e.MTJFUNGSI = l.line.money(0, QStringLiteral("TJFUNGSI"));
    e.MTJESELON = l.line.money(0, QStringLiteral("TJESELON"));
    e.MKDPANGKAT = l.line.text(0, QStringLiteral("KDPANGKAT"));
    e.MKDSATKER = l.line.text(0, QStringLiteral("KDSATKER"));
    state_.globals[gv::MJABATAN] = l.jabatan;
    state_.globals[gv::MNMGOLONGAN] = l.golongan;
    state_.cursors[QStringLiteral("FGAJI")] = l.line;

    // The PEMDA columns come first and the seven globals are laid over them, so on an equal name
    // the letter's own value wins. The loop must stay below the lines that set position and grade.
    report::Variables vars = pemdaVariables(state_.conn());
    for (const char* g : {"MJABATAN", "MNMGOLONGAN", "MNMKEPALA", "MNIPKEPALA", "MJAB_KEPALA", "MNMSKPD", "MKOTA"})
        vars[QLatin1String(g)] = report::Value::text(state_.globals[QLatin1String(g)].toString());
    // The line is known to have a row here, so the empty-set message of printRows does not come up
    // a second time.
    return printRows(state_, QStringLiteral("cetakpenghasilan"), l.line, vars, plan_, this);
}

}  // namespace vendaro::history
