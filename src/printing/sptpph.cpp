/*
 * Takes one employee's annual tax slip from the input dialog to a preview or a print. The dialog's
 * print() checks the typed year and calls printTaxSlip, which runs the checks, asks for the
 * printer when one is wanted, computes a TaxSlip, stores it and lays out the row read back from
 * the table, not the struct in memory. The first step that fails ends the run, and a
 * TaxSlipOutcome tells the caller where it stopped. AppState is shared throughout: it supplies the
 * connection, the user and the dialogs, and receives the typed NIP and the stored row.
 */
#include "printing/sptpph.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

#include "payroll/dbtariffs.h"
#include "payroll/tax.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"
#include "platform/ui/numberbox.h"
#include "printing/salarylist.h"

namespace vendaro::printing {

namespace {

// Wording for a failed statement: a lost connection gets one fixed sentence, other failures keep
// the error text of the result. Transaction failures do not come through here; saveTaxSlip takes
// their text from the transaction itself.
QString lostOr(const db::ExecResult& st) {
    return db::isConnectionLost(st) ? QStringLiteral("HUBUNGAN KE DATABASE TERPUTUS !") : st.error;
}

}  // namespace

// The upper bound is raised to 2011 when the given year is earlier, so the list is never empty:
// 2009 gives 2011 alone, 2013 gives 2011, 2012 and 2013.
QStringList taxYears(int currentYear) {
    QStringList out;
    for (int y = 2011; y <= std::max(2011, currentYear); ++y) out << QString::number(y);
    return out;
}

// The order of the tests decides which message the user sees. The year costs no query and comes
// first; the employee must be read before the right, because the right is looked up for the KDSKPD
// found in the employee's row.
QString checkTaxSlip(AppState& state, const QString& nip, int tahun) {
    if (tahun <= 0) return kTahunKosong;
    const db::ResultSet emp = state.conn().query(QStringLiteral("SELECT KDSKPD FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                                 {{QStringLiteral("nip"), nip.trimmed()}});
    if (emp.isEmpty()) return kPegawaiTidakAda;
    const db::ResultSet right = state.conn().query(
        QStringLiteral("SELECT COUNT(*) AS N FROM USER_AKSES WHERE PEMAKAI = ?user AND KDSKPD = ?skpd"),
        {{QStringLiteral("user"), state.muser}, {QStringLiteral("skpd"), emp.text(0, QStringLiteral("KDSKPD"))}});
    // A result without a row counts as no right, so printing is allowed only when a USER_AKSES row
    // was really counted.
    if (right.isEmpty() || right.integer(0, QStringLiteral("N")) == 0) return kTidakBerwenang;
    return {};
}

// Adds up the year's lines in one pass, then works out the annual tax from the sums. An employee
// without lines is not an error: the slip comes back with zero figures and bulan 0. nullopt is
// kept for a failed statement, and error may be null.
std::optional<TaxSlip> computeTaxSlip(AppState& state, const QString& nip, int tahun, QString* error) {
    TaxSlip s;
    s.nip = nip.trimmed();
    s.tahun = tahun;
    db::Connection& c = state.conn();
    db::ExecResult st;
    const db::ResultSet emp = c.query(QStringLiteral("SELECT NAMA, NPWP, KDJENKEL FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                      {{QStringLiteral("nip"), s.nip}}, &st);
    if (!st.ok) {
        if (error) *error = lostOr(st);
        return std::nullopt;
    }
    // Without a master row the name and NPWP stay blank and kdjenkel keeps its default of 1; the
    // calculation goes on.
    if (!emp.isEmpty()) {
        s.nama = emp.text(0, QStringLiteral("NAMA"));
        s.npwp = emp.text(0, QStringLiteral("NPWP"));
        s.kdjenkel = static_cast<int>(emp.integer(0, QStringLiteral("KDJENKEL")));
    }
    // The lines of the year by their own date; kind 6 (death benefit) is not income of the year.
    const db::ResultSet lines = c.query(
        QStringLiteral("SELECT TGLGAJI, KDJNSTRANS, KDPANGKAT, KDSKPD, KDSATKER, JISTRI, JANAK, GAPOK, TJISTRI, TJANAK, "
                       "TJESELON, TJFUNGSI, TJUMUM, TJGURU, TJTKD, TJTERPENCIL, TJKHUSUS, TJBERAS, TJTPP, TJPAJAK, "
                       "TJASKES, TBULAT, KOTOR, PIWP, PPAJAK FROM FGAJI "
                       "WHERE NIP = ?nip AND TGLGAJI >= ?from AND TGLGAJI < ?to AND KDJNSTRANS IN (1, 2, 3, 4, 5, 7) "
                       "ORDER BY TGLGAJI, KDJNSTRANS"),
        {{QStringLiteral("nip"), s.nip}, {QStringLiteral("from"), QDate(tahun, 1, 1)},
         {QStringLiteral("to"), QDate(tahun + 1, 1, 1)}},
        &st);
    if (!st.ok) {
        if (error) *error = lostOr(st);
        return std::nullopt;
    }
    // The parameters in force at the end of the tax year: a row dated later
    // (PTKP, brackets, cost cap, pension rate) does not reach back into a
    // year whose tax was withheld under the earlier one. A year before every
    // row takes the newest, as the monthly tax does.
    payroll::DbTariffs tariffs(c);
    payroll::ParamRow p = tariffs.parameterRow(QDate(tahun, 12, 31));
    if (!p.found) p = payroll::HeldTaxParams(state).newest();
    // Two sets of month numbers: months holds those with a line of some kind, regularMonths those
    // with a line of kind 1 or 7. Being sets, they count two lines in March as one month. The
    // number alone is enough because the query stays within one year.
    QSet<int> months, regularMonths;
    Decimal occupational;
    for (int r = 0; r < lines.rowCount(); ++r) {
        auto m = [&](const char* col) { return lines.money(r, QString::fromLatin1(col)); };
        const int kind = static_cast<int>(lines.integer(r, QStringLiteral("KDJNSTRANS")));
        const int month = lines.date(r, QStringLiteral("TGLGAJI")).month();
        months.insert(month);
        if (kind == 1 || kind == 7) regularMonths.insert(month);
        // Basic pay with the spouse and child allowances. It is the base of the pension cost
        // below, which leaves the other allowances out.
        const int64_t thp = m("GAPOK") + m("TJISTRI") + m("TJANAK");
        // The income the monthly tax is reckoned on.
        const int64_t sub = thp + m("TJESELON") + m("TJFUNGSI") + m("TJUMUM") + m("TJGURU") + m("TJTKD") +
                            m("TJTERPENCIL") + m("TJKHUSUS") + m("TJBERAS") + m("TJTPP");
        // TJPAJAK, TJASKES and TBULAT are not part of sub, so bruto differs from kotor, which is
        // added up from the stored KOTOR of the lines.
        s.bruto += sub;
        // Cut to whole units line by line, before adding. At a rate of 0.05, two lines with thp
        // 1,010 give 50 + 50 = 100, while 2,020 taken at once would give 101.
        s.pensiun += (p.BIAYAPENSIUN * thp).truncated();
        s.gapok += m("GAPOK");
        s.tjistri += m("TJISTRI");
        s.tjanak += m("TJANAK");
        s.tjberas += m("TJBERAS");
        s.tjpajak += m("TJPAJAK");
        s.tjaskes += m("TJASKES");
        s.tbulat += m("TBULAT");
        s.kotor += m("KOTOR");
        s.piwp += m("PIWP");
        s.pphDipotong += m("PPAJAK");
        // The newest line gives the rank, the unit and the dependants.
        s.kdpangkat = lines.text(r, QStringLiteral("KDPANGKAT"));
        // These fields are simply overwritten on each pass, so the ORDER BY of the query is what
        // makes the last values the newest. On equal dates the line with the highest KDJNSTRANS
        // wins.
        s.kdskpd = lines.text(r, QStringLiteral("KDSKPD"));
        s.kdsatker = lines.text(r, QStringLiteral("KDSATKER"));
        s.jistri = static_cast<int>(lines.integer(r, QStringLiteral("JISTRI")));
        s.janak = static_cast<int>(lines.integer(r, QStringLiteral("JANAK")));
    }
    // The remainder of the gross, so that the printed parts add up to kotor. With kotor 5,000 and
    // the seven named parts together 3,700, tjlain is 1,300. An allowance that gets its own field
    // must be subtracted here too, or it would be shown twice.
    s.tjlain = s.kotor - s.gapok - s.tjistri - s.tjanak - s.tjberas - s.tjpajak - s.tjaskes - s.tbulat;
    // A month that has nothing but an extra payment does not lengthen the period, unless the year
    // has no regular line at all. Regular pay from January to June and a kind 3 line in July give
    // bulan 6 and masaAkhir 6, although July's amounts are in bruto.
    const QSet<int>& counted = regularMonths.isEmpty() ? months : regularMonths;
    s.bulan = static_cast<int>(counted.size());
    if (!counted.isEmpty()) {
        // A QSet has no order, hence the search for both ends. Gaps do not show in them: months 1,
        // 2 and 5 give masaAwal 1, masaAkhir 5 and bulan 3.
        s.masaAwal = *std::min_element(counted.begin(), counted.end());
        s.masaAkhir = *std::max_element(counted.begin(), counted.end());
    }
    // With no month of pay the tax figures keep their zero defaults. Otherwise the cost is the
    // smaller of rate and cap: at 0.05, bruto 60,000,000, six months and a monthly cap of 200,000,
    // the rate gives 3,000,000 and the cap 1,200,000, so 1,200,000 is taken.
    if (s.bulan > 0) {
        // The monthly cap of the occupational cost, once for every month of pay.
        occupational = std::min(p.BIAYAJAB * s.bruto, Decimal::fromInt(p.BIAYAJABMAX * s.bulan));
        // The stored cost is truncated, but net goes on with the exact value. With bruto 1,010,
        // cost 50.5 and pensiun 40, net is 919.5: biayajab is stored as 50 and netto as 919, so
        // the stored figures can differ by one from their own subtraction.
        s.biayajab = occupational.truncated();
        const Decimal net = Decimal::fromInt(s.bruto) - occupational - Decimal::fromInt(s.pensiun);
        s.netto = net.truncated();
        const payroll::TaxFreeAllowance tfa = payroll::taxFreeAllowance(p, s.jistri, s.janak, s.kdjenkel);
        s.souls = tfa.souls;
        s.ptkp = tfa.ptkp;
        // Receives the exact net rather than the truncated netto, so no fraction is lost before
        // the taxable income is formed. bracketTax is called only for a positive result; otherwise
        // the tax due is 0.
        s.pkp = payroll::taxableIncome(net, s.ptkp);
        s.pphTerutang = s.pkp > 0 ? payroll::bracketTax(p, s.pkp).truncated() : 0;
    }
    return s;
}

// Deletes and inserts inside one transaction, so a failed insert leaves the earlier row in place.
// spt must not be null and is assigned only after the commit. If the reading back fails the
// function returns false although the new row is already stored.
bool saveTaxSlip(AppState& state, const TaxSlip& s, db::ResultSet* spt, QString* error) {
    db::Connection& c = state.conn();
    db::Transaction t(c);
    if (!t.ok()) {
        if (error) *error = t.error();
        return false;
    }
    const db::Params key{{QStringLiteral("nip"), s.nip}, {QStringLiteral("tahun"), s.tahun}};
    db::ExecResult st = c.exec(QStringLiteral("DELETE FROM SPTPPHPS21 WHERE NIP = ?nip AND TAHUN = ?tahun"), key);
    if (st.ok) {
        db::Params p = key;
        // Names given to add() must match the ?names of the INSERT below. A new figure needs its
        // column, its placeholder and an entry here.
        auto add = [&](const char* name, const QVariant& v) { p.push_back({QString::fromLatin1(name), v}); };
        add("nama", s.nama);
        add("npwp", s.npwp);
        add("jenkel", s.kdjenkel);
        add("pangkat", s.kdpangkat);
        add("istri", s.jistri);
        add("anak", s.janak);
        add("skpd", s.kdskpd);
        add("satker", s.kdsatker);
        add("awal", s.masaAwal);
        add("akhir", s.masaAkhir);
        add("bulan", s.bulan);
        // The cast is needed because int64_t is long on some platforms, and QVariant's integer
        // constructors take int and qlonglong, which would leave the call ambiguous.
        for (const auto& [name, v] : std::initializer_list<std::pair<const char*, int64_t>>{
                 {"gapok", s.gapok}, {"tjistri", s.tjistri}, {"tjanak", s.tjanak}, {"tjlain", s.tjlain},
                 {"tjberas", s.tjberas}, {"tjpajak", s.tjpajak}, {"tjaskes", s.tjaskes}, {"tbulat", s.tbulat},
                 {"kotor", s.kotor}, {"bruto", s.bruto}, {"biayajab", s.biayajab}, {"pensiun", s.pensiun},
                 {"piwp", s.piwp}, {"netto", s.netto}, {"ptkp", s.ptkp}, {"pkp", s.pkp}, {"terutang", s.pphTerutang},
                 {"dipotong", s.pphDipotong}})
            add(name, qlonglong(v));
        add("souls", s.souls);
        st = c.exec(QStringLiteral(
                        "INSERT INTO SPTPPHPS21 (NIP, TAHUN, NAMA, NPWP, KDJENKEL, KDPANGKAT, JISTRI, JANAK, KDSKPD, "
                        "KDSATKER, MASAAWAL, MASAAKHIR, JMLBULAN, GAPOK, TJISTRI, TJANAK, TJLAIN, TJBERAS, TJPAJAK, "
                        "TJASKES, TBULAT, KOTOR, BRUTO, BIAYAJAB, PENSIUN, PIWP, NETTO, SOULS, PTKP, PKP, PPHTERUTANG, "
                        "PPHDIPOTONG) VALUES (?nip, ?tahun, ?nama, ?npwp, ?jenkel, ?pangkat, ?istri, ?anak, ?skpd, "
                        "?satker, ?awal, ?akhir, ?bulan, ?gapok, ?tjistri, ?tjanak, ?tjlain, ?tjberas, ?tjpajak, "
                        "?tjaskes, ?tbulat, ?kotor, ?bruto, ?biayajab, ?pensiun, ?piwp, ?netto, ?souls, ?ptkp, ?pkp, "
                        "?terutang, ?dipotong)"),
                    p);
    }
    if (!st.ok) {
        if (error) *error = lostOr(st);
        return false;  // rolled back
    }
    if (!t.commit()) {
        if (error) *error = t.error();
        return false;
    }
    db::ExecResult rd;
    *spt = c.query(QStringLiteral("SELECT * FROM SPTPPHPS21 WHERE NIP = ?nip AND TAHUN = ?tahun"), key, &rd);
    if (!rd.ok) {
        if (error) *error = lostOr(rd);
        return false;
    }
    return true;
}

// Reports its end in three ways: stoppedAt for a message already shown, cancelled for a closed
// print dialog, run for the layout's result. A preview stores the slip in SPTPPHPS21 just as a
// print does.
TaxSlipOutcome printTaxSlip(AppState& state, const QString& nip, int tahun, bool toPrinter, QWidget* parent,
                            QPrinter* printer) {
    TaxSlipOutcome out;
    const QString info = QStringLiteral("INFO");
    // Records, shows and returns in one call, so that a failing step can be written as return
    // stop(...). The copy returned includes whatever out holds by then, such as the row already
    // saved.
    auto stop = [&](const QString& m) {
        out.stoppedAt = m;
        state.dialogs->message(parent, m, info, ui::Icon::Information);
        return out;
    };
    if (const QString msg = checkTaxSlip(state, nip, tahun); !msg.isEmpty()) return stop(msg);
    // Declared outside the block below because printer may point into it until printPages is done.
    std::unique_ptr<QPrinter> own;
    if (toPrinter) {
        if (!printer) {
            own = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer = own.get();
        }
        // Asked before anything is written: a cancel leaves no row and no print.
        if (!report::runPrintDialog(*printer, *state.dialogs, parent, 0, 0, 1)) {
            out.cancelled = true;
            return out;
        }
    }
    QString error;
    const std::optional<TaxSlip> slip = computeTaxSlip(state, nip, tahun, &error);
    if (!slip) return stop(error);
    if (!saveTaxSlip(state, *slip, &out.spt, &error)) return stop(error);
    // Put into the shared cursors before layoutVariables and the layout calls are given state, so
    // that they meet this slip and not that of an earlier run.
    state.cursors[QStringLiteral("SPT")] = out.spt;
    const report::Variables vars = layoutVariables(state);
    if (toPrinter) {
        out.run = renderLayout(state, QStringLiteral("sptpph1721a1"), out.spt, vars, QStringLiteral("MENYUSUN SPT"), parent);
        // A failed layout shows no message from here; the caller finds it in run. A failure while
        // sending the pages goes through stop().
        if (!out.run.ok) return out;
        QString perr;
        if (!report::printPages(out.run.document, *printer, &perr)) return stop(perr);
        return out;
    }
    // No printer was asked for on this path, so the plan turns printDialog on and leaves page
    // setup off.
    report::OutputPlan plan;
    plan.target = report::OutputPlan::Target::Preview;
    plan.pageSetup = false;
    plan.printDialog = true;
    out.run = printLayout(state, QStringLiteral("sptpph1721a1"), out.spt, vars, plan, QStringLiteral("MENYUSUN SPT"), parent);
    return out;
}

sptpphps21::sptpphps21(AppState& state, bool withGlobals, QWidget* parent, const QDate& today)
    : QDialog(parent), state_(state) {
    setObjectName(withGlobals ? QStringLiteral("sptpphps21") : QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Cetak SPT PPh-ps.21"));
    setModal(true);
    auto* heading = new QLabel(QStringLiteral("Pencetakan SPT PPH Ps-21"), this);
    nip_ = new QLineEdit(this);
    nip_->setObjectName(QStringLiteral("nip"));
    nip_->setMaxLength(18);
    nama_ = new QLineEdit(this);
    nama_->setObjectName(QStringLiteral("nama"));
    nama_->setMaxLength(50);
    tahun_ = new QComboBox(this);
    tahun_->setObjectName(QStringLiteral("tahun"));
    tahun_->setEditable(true);
    tahun_->addItems(taxYears(today.year()));
    // Adding items to an empty combo box selects the first one, so 2011 would stand there as if
    // chosen. Clearing index and text makes the user give a year.
    tahun_->setCurrentIndex(-1);
    tahun_->setEditText(QString());
    auto* cariButton = new QPushButton(QStringLiteral("Cari"), this);
    cariButton->setObjectName(QStringLiteral("cari"));
    // Push buttons in a QDialog are auto-default, so Enter in the NIP box would also click one of
    // them. With this off on the three buttons, Enter only starts the search.
    cariButton->setAutoDefault(false);
    auto* preview = new QPushButton(QStringLiteral("Preview"), this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAutoDefault(false);
    auto* cetak = new QPushButton(QStringLiteral("Cetak"), this);
    cetak->setObjectName(QStringLiteral("cetak"));
    cetak->setAutoDefault(false);
    if (withGlobals) {
        nip_->setText(state_.MNIP);
        nama_->setText(state_.MNAMA);
    }
    auto* nipRow = new QHBoxLayout;
    nipRow->addWidget(nip_);
    nipRow->addWidget(cariButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Input NIP"), nipRow);
    form->addRow(QStringLiteral("Nama Pegawai"), nama_);
    form->addRow(QStringLiteral("Tahun Pajak"), tahun_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(cetak);
    auto* top = new QVBoxLayout(this);
    top->addWidget(heading);
    top->addLayout(form);
    top->addLayout(buttons);
    connect(nip_, &QLineEdit::returnPressed, this, [this] { cari(); });
    connect(cariButton, &QPushButton::clicked, this, [this] { cari(); });
    connect(preview, &QPushButton::clicked, this, [this] { print(false); });
    connect(cetak, &QPushButton::clicked, this, [this] { print(true); });
}

// Looks up the name for the typed NIP. A blank box changes nothing. MNIP is set before the query,
// so it keeps a NIP that was not found, and the name box then keeps its earlier text.
void sptpphps21::cari() {
    const QString nip = nip_->text().trimmed();
    if (nip.isEmpty()) return;
    state_.MNIP = nip;
    const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                                 {{QStringLiteral("nip"), nip}});
    if (rs.isEmpty()) {
        state_.dialogs->message(this, kPegawaiTidakAda, QStringLiteral("INFORMASI"), ui::Icon::Information);
        return;
    }
    nama_->setText(rs.text(0, QStringLiteral("NAMA")));
}

void sptpphps21::print(bool toPrinter) {
    state_.MNIP = nip_->text().trimmed();
    // An empty year is refused by the slip's own checks.
    const std::optional<int64_t> tahun = ui::readWhole(*state_.dialogs, this, tahun_->lineEdit(), QStringLiteral("TAHUN PAJAK"), 0);
    // last_ is emptied on the early returns so that lastOutcome() does not report an earlier print
    // as the result of this one.
    if (!tahun) {
        last_ = {};
        return;
    }
    // A filled box holding no year ("20111", "0") is named, not taken for an empty one.
    const QString typed = tahun_->currentText().trimmed();
    // Limits a filled box to 1900 to 9999, which also keeps the cast to int below within range.
    // Years before 2011 can be typed although the list does not offer them.
    if (!typed.isEmpty() && (*tahun < 1900 || *tahun > 9999)) {
        state_.dialogs->message(this, QStringLiteral("TAHUN PAJAK %1 TIDAK VALID").arg(typed), QStringLiteral("INFO"),
                                ui::Icon::Warning);
        tahun_->setFocus();
        last_ = {};
        return;
    }
    last_ = printTaxSlip(state_, state_.MNIP, int(*tahun), toPrinter, this, printer_);
}

void openSptpphps21(AppState& state, QWidget* parent) {
    sptpphps21 dlg(state, true, parent);
    state.dialogs->exec(dlg);
}

void openForm1(AppState& state, QWidget* parent) {
    sptpphps21 dlg(state, false, parent);
    state.dialogs->exec(dlg);
}

}  // namespace vendaro::printing
