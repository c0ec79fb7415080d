/*
 * Computes one employee's pay in the shared engine variables and collects the names that belong to
 * the codes. The master row is copied first, because the name lookups take their codes from the
 * engine, and gaji_induk runs last on the completed line. Without a connection the lookups are
 * skipped and gaji_induk still runs.
 */
#include "payroll/simulasi.h"

#include "core/appstate.h"
#include "payroll/engine.h"
#include "platform/common/idnumber.h"

namespace vendaro::payroll {

namespace {

QString firstText(db::Connection& c, const QString& sql, const QString& code, const QString& column) {
    // An employee without this code gets a null name, and no query is spent on it.
    if (code.isNull()) return {};
    return c.query(sql, {{"kode", code}}).text(0, column);
}

}  // namespace

SimulationNames simulasiGaji(AppState& state) {
    EngineVars& v = state.engine;
    const QString nip = state.MNIP;
    const QDate tgl = state.MTGLGAJI;
    clearPayrollLine(v);
    SimulationNames names;
    if (state.connected()) {
        db::Connection& c = state.conn();
        db::ResultSet row = c.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip}});
        // For an unknown NIP nothing is copied, and the calculation goes on from the cleared line.
        if (!row.isEmpty()) copyRowToEngine(v, row, 0);
        names.nmpangkat = firstText(c, QStringLiteral("SELECT NMPANGKAT FROM PANGKAT_TBL WHERE KDPANGKAT = ?kode LIMIT 1"),
                                    v.MKDPANGKAT, QStringLiteral("NMPANGKAT"));
        names.uraianEselon = firstText(c, QStringLiteral("SELECT URAIAN FROM ESELON_TBL WHERE KDESELON = ?kode LIMIT 1"),
                                       v.MKDESELON, QStringLiteral("URAIAN"));
        // Reads code and name from one row, so firstText, which returns a single column, does not
        // serve here.
        if (!v.MKDFUNGSI.isNull()) {
            db::ResultSet jab = c.query(
                QStringLiteral("SELECT KDJABATAN, NMJABATAN FROM JABATAN_TBL WHERE KDJABATAN = ?kode LIMIT 1"),
                {{"kode", v.MKDFUNGSI}});
            names.kdjabatan = jab.text(0, "KDJABATAN");
            names.nmjabatan = jab.text(0, "NMJABATAN");
        }
    }
    // Assigned after the clearing and the copying, so that neither can replace the salary date
    // gaji_induk is to work with.
    v.MTGLGAJI = tgl;
    v.MJENKEL = v.MKDJENKEL;
    gaji_induk(state);

    state.MNAMA = v.MNAMA;
    state.MKDSKPD = v.MKDSKPD;
    state.MKDSATKER = v.MKDSATKER;
    state.MKDJNSTRANS = v.MKDJNSTRANS;
    return names;
}

QString rupiahText(int64_t amount) { return idnum::rupiahText(amount); }

}  // namespace vendaro::payroll
