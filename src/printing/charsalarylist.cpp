/*
 * Turns the payroll lines of one run into a single character listing and sends it to a printer or
 * to a text file opened in the viewer. cetakKarakter drives the path: it publishes and checks the
 * inputs, takes the sorted rows from characterRows, splits them by KDSATKER and lets daftargaji
 * append each unit to the same listing. The query status must be examined before the rows, and the
 * split relies on their sort order.
 */
#include "printing/charsalarylist.h"

#include <QDir>
#include <QPrinter>

#include "core/globalnames.h"
#include "platform/db/transaction.h"

#include "printing/charlist.h"

namespace vendaro::printing {

QString cetakanPath(const AppState& state) {
    return QDir(state.folders.workstation).filePath(QStringLiteral("CETAKAN.TXT"));
}

db::ResultSet characterRows(AppState& state, const SalaryListInputs& in, db::ExecResult* status) {
    // The columns the list prints; nothing else reads these rows.
    QString sql = QStringLiteral(
        "SELECT F.TGLGAJI, F.KDJNSTRANS, F.KDSATKER, F.NIP, F.NAMA, F.TGLLHR, F.JISTRI, F.JANAK, F.KDSTAPEG, "
        "F.KDPANGKAT, F.GAPOK, F.TJISTRI, F.TJANAK, F.TJTPP, F.TJESELON, F.TJUMUM, F.TJFUNGSI, F.TJKHUSUS, "
        "F.TJTERPENCIL, F.TJTKD, F.TJGURU, F.TJBERAS, F.TJPAJAK, F.TJASKES, F.TBULAT, F.KOTOR, F.PPAJAK, F.PASKES, "
        "F.PIWP, F.PTAPERUM, F.PHUTANG, F.PBULOG, F.POTONGAN, F.BERSIH "
        "FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind");
    db::Params p{{QStringLiteral("tgl"), runDate(in)}, {QStringLiteral("kind"), in.kind}};
    sql += unitFilter(in, QStringLiteral("F.KDSKPD"), QStringLiteral("F.KDSATKER"), p, state);
    // KDSATKER must stay the first sort key, because cetakKarakter finds the units by comparing
    // neighbouring rows.
    sql += QStringLiteral(" ORDER BY F.KDSATKER, F.KDPANGKAT DESC, F.TJESELON DESC, F.TJFUNGSI DESC, F.MASKER DESC, F.NIP");
    db::ResultSet rows = state.conn().query(sql, p, status);
    // Narrows the rows already fetched, so an empty result can also mean that the grade choice
    // left nothing.
    applyGolongan(rows, in.golongan, QStringLiteral("KDPANGKAT"));
    return rows;
}

CharacterListOutcome cetakKarakter(AppState& state, const SalaryListInputs& in, QWidget* parent, const QDate& today,
                                   QPrinter* printer) {
    CharacterListOutcome out;
    const QString info = QStringLiteral("INFO");
    // Moves `out` into the return value, so each use must return at once and leave `out` alone
    // afterwards.
    auto stop = [&](const QString& msg) {
        out.stoppedAt = msg;
        state.dialogs->message(parent, msg, info, ui::Icon::Information);
        return std::move(out);
    };
    // Published ahead of the checks, so a refused print still leaves these values in the shared
    // state.
    publishInputs(state, in);
    state.globals[gv::PDEST] = in.pilCetak;
    state.globals[gv::TIPECETAK] = in.jenisCetakan;
    state.globals[gv::PNIP] = in.cnip.trimmed();
    if (const QString msg = checkInputs(in); !msg.isEmpty()) return stop(msg);
    const QDate date = runDate(in);
    state.MTGLGAJI = date;

    db::ExecResult st;
    const db::ResultSet rows = characterRows(state, in, &st);
    if (!st.ok) {
        if (db::isConnectionLost(st)) return stop(QStringLiteral("HUBUNGAN KE DATABASE TERPUTUS !"));
        return stop(QStringLiteral("DATA GAJI GAGAL DIAMBIL: %1").arg(st.error));
    }
    if (rows.isEmpty()) return stop(QStringLiteral("DATA GAJI TIDAK ADA"));

    // Units in KDSATKER order, each unit's rows consecutive.
    QStringList units;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString u = rows.text(r, QStringLiteral("KDSATKER"));
        // Only the last unit is compared: rows A, A, B give the units A and B. With unsorted rows
        // A, B, A, unit A would be listed twice, each time with all its rows.
        if (units.isEmpty() || units.back() != u) units << u;
    }
    bool anyWritten = false;
    const UnitHeadings headings(state);
    for (int i = 0; i < units.size(); ++i) {
        state.dialogs->tunggu(QStringLiteral("MENCETAK SATKER %1 (%2 DARI %3)").arg(units[i]).arg(i + 1).arg(units.size()));
        db::ResultSet unitRows(rows.columns());
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, QStringLiteral("KDSATKER")) == units[i]) unitRows.appendRow(rows.row(r));
        DaftarGajiInput dg;
        // Only a pointer is handed over; unitRows lives until the end of this pass of the loop.
        dg.rows = &unitRows;
        dg.heading = headings.of(units[i]);
        dg.tipecetak = in.jenisCetakan;
        dg.pnip = in.cnip;
        dg.today = today;
        const CharListResult res = daftargaji(out.listing, dg);
        // Accumulated, so a later unit that fits does not clear the mark of an earlier one.
        out.overflow = out.overflow || res.overflow;
        if (res.written) {
            anyWritten = true;
            ++out.units;
        }
    }
    state.dialogs->clearTunggu();
    // A resumed print whose NIP stands in no unit writes nothing.
    if (!anyWritten) return stop(kNipTidakAda);

    if (in.pilCetak == 2) {
        // Keeps a default printer alive until printing is done; a printer passed in remains the
        // caller's.
        std::unique_ptr<QPrinter> own;
        if (!printer) {
            own = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer = own.get();
        }
        printer->setPageOrientation(QPageLayout::Landscape);
        if (!report::runPrintDialog(*printer, *state.dialogs, parent, 0, 0, out.listing.pageCount())) {
            out.cancelled = true;  // cancelled: nothing printed, nothing said
            return out;
        }
        QString perr;
        if (!textprint::printListing(out.listing, *printer, &perr)) return stop(perr);
        out.printed = true;
    } else {
        out.file = cetakanPath(state);
        QString ferr;
        if (!textprint::showInViewer(out.listing, out.file, *state.dialogs, &ferr)) return stop(ferr);
    }
    // Comes after the output, so the list is delivered even when figures did not fit, and
    // stoppedAt stays empty.
    if (out.overflow) state.dialogs->message(parent, kTidakMuat, info, ui::Icon::Warning);
    return out;
}

}  // namespace vendaro::printing
