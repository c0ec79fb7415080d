#include "printing/charsalarylist.h"

#include <QDir>
#include <QPrinter>

#include "platform/db/transaction.h"

#include "printing/charlist.h"

namespace vendaro::printing {

QString cetakanPath(const AppState& state) {
    return QDir(state.folders.workstation).filePath(QStringLiteral("CETAKAN.TXT"));
}

db::ResultSet characterRows(AppState& state, const SalaryListInputs& in, db::ExecResult* status) {
    QString sql = QStringLiteral(
        "SELECT F.TGLGAJI, F.KDJNSTRANS, F.NIP, F.NAMA, F.GLRDEPAN, F.GLRBELAKANG, F.KDJENKEL, F.TGLLHR, F.KDSTAWIN, "
        "F.JISTRI, F.JANAK, F.KDSTAPEG, F.TMTSTOP, F.KDPANGKAT, F.MASKER, F.PRSNGAPOK, F.TMTTABEL, ");
    for (const QString& a : amountColumns())
        if (a != QLatin1String("PSEWA")) sql += QStringLiteral("F.%1, ").arg(a);
    sql += QStringLiteral(
        "F.NODOSIR, F.KDSSBP, F.KDSKPD, F.KDSATKER, F.NPWP, F.NIPLAMA, F.KDHITUNG, F.KODEBYR, F.NOREK, F.CATATAN, "
        "F.KDESELON, F.KDFUNGSI FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind");
    db::Params p{{QStringLiteral("tgl"), runDate(in)}, {QStringLiteral("kind"), in.kind}};
    sql += unitFilter(in, QStringLiteral("F.KDSKPD"), QStringLiteral("F.KDSATKER"), p, state);
    sql += QStringLiteral(" ORDER BY F.KDSATKER, F.KDPANGKAT DESC, F.TJESELON DESC, F.TJFUNGSI DESC, F.MASKER DESC, F.NIP");
    db::ResultSet rows = state.conn().query(sql, p, status);
    applyGolongan(rows, in.golongan, QStringLiteral("KDPANGKAT"));
    return rows;
}

CharacterListOutcome cetakKarakter(AppState& state, const SalaryListInputs& in, QWidget* parent, const QDate& today,
                                   QPrinter* printer) {
    CharacterListOutcome out;
    const QString info = QStringLiteral("INFO");
    auto stop = [&](const QString& msg) {
        out.stoppedAt = msg;
        state.dialogs->message(parent, msg, info, ui::Icon::Information);
        return std::move(out);
    };
    publishInputs(state, in);
    state.globals[QStringLiteral("pdest")] = in.pilCetak;
    state.globals[QStringLiteral("tipecetak")] = in.jenisCetakan;
    state.globals[QStringLiteral("pnip")] = in.cnip.trimmed();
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
        if (units.isEmpty() || units.back() != u) units << u;
    }
    bool anyWritten = false;
    for (int i = 0; i < units.size(); ++i) {
        state.dialogs->tunggu(QStringLiteral("MENCETAK SATKER %1 (%2 DARI %3)").arg(units[i]).arg(i + 1).arg(units.size()));
        db::ResultSet unitRows(rows.columns());
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, QStringLiteral("KDSATKER")) == units[i]) unitRows.appendRow(rows.row(r));
        DaftarGajiInput dg;
        dg.rows = &unitRows;
        dg.heading = readUnitHeading(state, units[i]);
        dg.tipecetak = in.jenisCetakan;
        dg.pnip = in.cnip;
        dg.today = today;
        const CharListResult res = daftargaji(out.listing, dg);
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
    if (out.overflow) state.dialogs->message(parent, kTidakMuat, info, ui::Icon::Warning);
    return out;
}

}  // namespace vendaro::printing
