/*
 * Forms one month's payroll lines of one kind from amounts already stored in the employee master.
 * runFormation confirms with the user, deletes the scope's lines of that month and kind, selects
 * the employees, and for each has computeOlderPay turn the master row from storedPay into amounts
 * that lineAmounts names for the insert. scopeCondition narrows the count, the delete and the
 * selection alike. From the delete on, the work runs under one RunGuard and is committed at the
 * end, so questions come before it and closing messages after it.
 */
#include "payroll/older/formation.h"

#include <map>

#include "payroll/older/olderline.h"
#include "payroll/runs/runguard.h"

namespace vendaro::payroll::older {

QString formationQuestion(qint64 count) {
    return QStringLiteral("JUMLAH DATA ") + count5(count) + QStringLiteral(" PEGAWAI \nPROSES DILANJUTKAN ?");
}

QString formationDone(qint64 inserted) {
    return QStringLiteral("PROSES CREATE DATA GAJI SELESAI\nTOTAL RECORD : ") + count5(inserted) +
           QStringLiteral(" PEGAWAI");
}

QString gaji13Notice() {
    return QStringLiteral("GAJI 13 DIBENTUK MELALUI LAYAR PEMBENTUKAN DAFTAR GAJI\nDATA GAJI TIDAK DIRUBAH");
}

namespace {

// The scope's condition on a table's unit columns.
QString scopeCondition(const FormationRequest& r, const QString& alias) {
    // The alias is passed with its dot ("M.") or empty for a statement without one. The text
    // starts with AND, so a WHERE must precede it, and the caller has to bind ?code. The
    // whole-organisation scope adds nothing.
    switch (r.scope) {
    case FormationScope::Persatker: return QStringLiteral(" AND ") + alias + QStringLiteral("KDSATKER = ?code");
    case FormationScope::PerSkpd: return QStringLiteral(" AND ") + alias + QStringLiteral("KDSKPD = ?code");
    case FormationScope::SeluruhSatker: break;
    }
    return {};
}

// Keeps a missing value apart from 0, which matters for codes where 0 could be a value of its own.
std::optional<int> optInt(const db::ResultSet& r, int i, const char* col) {
    const auto v = r.moneyOpt(i, QString::fromLatin1(col));
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// Reads columns by name, so a field added here must also be added to the SELECT in runFormation.
// The status, computation, rice and base-percentage codes stay optional, so the computation can
// tell a missing one from 0.
StoredPay storedPay(const db::ResultSet& r, int i) {
    StoredPay m;
    m.GAPOK = r.money(i, QStringLiteral("GAPOK"));
    m.PRSNGAPOK = r.rateOpt(i, QStringLiteral("PRSNGAPOK"));
    m.JISTRI = static_cast<int>(r.integer(i, QStringLiteral("JISTRI")));
    m.JANAK = static_cast<int>(r.integer(i, QStringLiteral("JANAK")));
    m.KDSTAPEG = optInt(r, i, "KDSTAPEG");
    m.KDHITUNG = optInt(r, i, "KDHITUNG");
    m.KDBERAS = optInt(r, i, "KDBERAS");
    m.TJESELON = r.money(i, QStringLiteral("TJESELON"));
    m.TJFUNGSI = r.money(i, QStringLiteral("TJFUNGSI"));
    m.TJSTRUK = r.money(i, QStringLiteral("TJSTRUK"));
    m.TJGURU = r.money(i, QStringLiteral("TJGURU"));
    m.TJLANGKA = r.money(i, QStringLiteral("TJLANGKA"));
    m.TJTKD = r.money(i, QStringLiteral("TJTKD"));
    m.TJTERPENCIL = r.money(i, QStringLiteral("TJTERPENCIL"));
    m.TJKHUSUS = r.money(i, QStringLiteral("TJKHUSUS"));
    m.TAPERUM = r.money(i, QStringLiteral("TAPERUM"));
    m.NPWP = r.text(i, QStringLiteral("NPWP"));
    return m;
}

// The names must be FGAJI columns, since the pairs go straight into the insert. PSEWA, PKORPRI,
// PIRDHATA and PKOPERASI have no pair here, so this run passes no amount for them.
Values lineAmounts(const OlderAmounts& a) {
    return {{QStringLiteral("GAPOK"), qint64(a.GAPOK)},       {QStringLiteral("TJISTRI"), qint64(a.TJISTRI)},
            {QStringLiteral("TJANAK"), qint64(a.TJANAK)},     {QStringLiteral("TJTPP"), qint64(a.TJTPP)},
            {QStringLiteral("TJESELON"), qint64(a.TJESELON)}, {QStringLiteral("TJFUNGSI"), qint64(a.TJFUNGSI)},
            {QStringLiteral("TJSTRUK"), qint64(a.TJSTRUK)},   {QStringLiteral("TJGURU"), qint64(a.TJGURU)},
            {QStringLiteral("TJLANGKA"), qint64(a.TJLANGKA)}, {QStringLiteral("TJTKD"), qint64(a.TJTKD)},
            {QStringLiteral("TJTERPENCIL"), qint64(a.TJTERPENCIL)}, {QStringLiteral("TJKHUSUS"), qint64(a.TJKHUSUS)},
            {QStringLiteral("TJBERAS"), qint64(a.TJBERAS)},   {QStringLiteral("TJPAJAK"), qint64(a.TJPAJAK)},
            {QStringLiteral("TJASKES"), qint64(a.TJASKES)},   {QStringLiteral("TJUMUM"), qint64(a.TJUMUM)},
            {QStringLiteral("TBULAT"), qint64(a.TBULAT)},     {QStringLiteral("KOTOR"), qint64(a.KOTOR)},
            {QStringLiteral("PIWP"), qint64(a.PIWP)},         {QStringLiteral("PASKES"), qint64(a.PASKES)},
            {QStringLiteral("PPAJAK"), qint64(a.PPAJAK)},     {QStringLiteral("PBULOG"), qint64(a.PBULOG)},
            {QStringLiteral("PTAPERUM"), qint64(a.PTAPERUM)}, {QStringLiteral("PHUTANG"), qint64(a.PHUTANG)},
            {QStringLiteral("POTONGAN"), qint64(a.POTONGAN)}, {QStringLiteral("BERSIH"), qint64(a.BERSIH)}};
}

// The master's columns a line of this screen carries as stored.
const QStringList& copiedColumns() {
    // Shares no column with the values runFormation passes: GAPOK, for one, is missing here
    // because the line takes the computed amount. Keep the two sets apart when adding a column.
    static const QStringList c = {
        QStringLiteral("NAMA"),     QStringLiteral("GLRDEPAN"), QStringLiteral("GLRBELAKANG"), QStringLiteral("KDJENKEL"),
        QStringLiteral("TGLLHR"),   QStringLiteral("KDFUNGSI"), QStringLiteral("KDGURU"),      QStringLiteral("KDTKD"),
        QStringLiteral("KDSTAWIN"), QStringLiteral("JISTRI"),   QStringLiteral("JANAK"),       QStringLiteral("KDSTAPEG"),
        QStringLiteral("TMTSTOP"),  QStringLiteral("KDPANGKAT"), QStringLiteral("MASKER"),     QStringLiteral("PRSNGAPOK"),
        QStringLiteral("TMTTABEL"), QStringLiteral("KDESELON"), QStringLiteral("NODOSIR"),     QStringLiteral("KDSSBP"),
        QStringLiteral("KDSKPD"),   QStringLiteral("KDSATKER"), QStringLiteral("NPWP"),        QStringLiteral("NIPLAMA"),
        QStringLiteral("KDHITUNG"), QStringLiteral("KODEBYR"),  QStringLiteral("NOREK"),       QStringLiteral("CATATAN")};
    return c;
}

// Needs both one of the three status codes and a stop date that has been reached. For a salary
// date of 1 August 2011, status 23 with a stop date of 1 August is stopped, with 2 August or no
// date it is still paid; another status is paid whatever the date.
bool stopped(const db::ResultSet& r, int i, const QDate& tglgaji) {
    const auto status = optInt(r, i, "KDSTAPEG");
    if (!status || (*status != 23 && *status != 24 && *status != 27)) return false;
    const QDate stop = r.date(i, QStringLiteral("TMTSTOP"));
    return stop.isValid() && stop <= tglgaji;
}

}  // namespace

// The outcome tells the endings apart: cancelled means nothing was touched, a filled stopped means
// the work was given up, and otherwise the lines are committed. progress and tax may both be
// empty.
FormationOutcome runFormation(AppState& state, const FormationRequest& request, const Progress& progress,
                              QWidget* parent, const MonthlyTax& tax) {
    FormationOutcome out;
    db::Connection& conn = state.conn();
    // Set before the first possible return, so these globals change even when the run is
    // cancelled. The code goes into both unit fields whatever the scope, trimmed only in MKDSKPD.
    state.MTGLGAJI = request.tglgaji;
    state.MKDJNSTRANS = static_cast<int>(request.kind);
    state.MKDSATKER = request.code;
    state.MKDSKPD = request.code.trimmed();

    if (request.kind == FormationKind::Gaji13) {
        // The 13th salary is formed from the monthly lines on the payroll-run
        // screen; this screen leaves the month as it is.
        state.dialogs->message(parent, gaji13Notice(), QStringLiteral("INFO"), ui::Icon::Information);
        // Reported as cancelled although no question was asked, so asked stays false; the return
        // comes before the guard and the delete.
        out.cancelled = true;
        return out;
    }

    const db::Params scopeParams{{QStringLiteral("code"), request.code.trimmed()}};
    // WHERE 1 = 1 lets the scope condition, which begins with AND, follow directly. The count
    // looks at neither kind nor date, so the question can name 120 employees where only 3 are then
    // selected for a Gaji Susulan.
    const qint64 inScope =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI M WHERE 1 = 1") + scopeCondition(request, QStringLiteral("M.")),
                    scopeParams)
            .toLongLong();
    if (inScope == 0) {
        state.dialogs->message(parent, QString::fromUtf8(kNoEmployeesInScope), QString(), ui::Icon::Warning);
    } else {
        out.asked = true;
        // Asked before the guard is taken, so the run of this month and kind is not held while the
        // dialog waits for an answer.
        if (!state.dialogs->question(parent, formationQuestion(inScope), QStringLiteral("INFO"))) {
            out.cancelled = true;
            return out;
        }
    }

    // The deletes and the lines commit together, one run of the month and kind at a time.
    RunGuard guard(conn, request.tglgaji, static_cast<int>(request.kind));
    // Lines and refused NIPs are dropped because none of them was kept; selected still shows how
    // many employees had been read.
    auto stop = [&] {
        out.inserted = 0;
        out.failed.clear();
        out.stopped = guard.stopped();
        state.dialogs->message(parent, out.stopped, QString(), ui::Icon::Error);
        return out;
    };
    if (!guard.ok()) return stop();

    // Extends the scope's parameters for both the delete and the selection, which share ?code and
    // ?tgl.
    db::Params params = scopeParams;
    params.push_back({QStringLiteral("tgl"), request.tglgaji});
    params.push_back({QStringLiteral("kind"), static_cast<int>(request.kind)});
    if (!guard.check(conn.exec(QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind") +
                                   scopeCondition(request, QString()),
                               params)))
        return stop();

    const OlderParams p = olderParamsInForce(conn, request.tglgaji);

    // A monthly run takes both master kinds in force by the salary date; a Gaji Susulan run takes
    // only kind 2 starting exactly on it. The loop below removes the overlap between the two.
    const QString kindCondition = request.kind == FormationKind::GajiInduk
                                      ? QStringLiteral(" AND M.KDJNSTRANS IN (1, 2) AND M.TMTBERLAKU <= ?tgl")
                                      : QStringLiteral(" AND M.KDJNSTRANS = 2 AND M.TMTBERLAKU = ?tgl");
    db::ExecResult read;
    const db::ResultSet emp = conn.query(
        QStringLiteral("SELECT M.NIP, M.KDJNSTRANS, M.TMTBERLAKU, M.KDSTAPEG, M.TMTSTOP, M.KDPANGKAT, M.GAPOK, "
                       "M.PRSNGAPOK, M.JISTRI, M.JANAK, M.KDHITUNG, M.KDBERAS, M.TJESELON, M.TJFUNGSI, M.TJSTRUK, "
                       "M.TJGURU, M.TJLANGKA, M.TJTKD, M.TJTERPENCIL, M.TJKHUSUS, M.TAPERUM, M.NPWP "
                       "FROM MSTPEGAWAI M WHERE 1 = 1") +
            scopeCondition(request, QStringLiteral("M.")) + kindCondition +
            QStringLiteral(" ORDER BY M.KDSKPD, M.KDSATKER, M.KDPANGKAT DESC, "
                           "IFNULL(M.TJESELON, 0) + IFNULL(M.TJFUNGSI, 0) DESC"),
        params, &read);
    // Without its employees the run would only have deleted the month.
    if (!guard.check(read)) return stop();
    out.selected = emp.rowCount();
    if (emp.isEmpty()) {
        // An empty selection is a valid result: the delete is committed, so the scope is left
        // without lines of this kind for the month.
        if (!guard.commit()) return stop();
        state.dialogs->message(parent, QString::fromUtf8(kNoneSelected), QStringLiteral("INFO"), ui::Icon::Information);
        return out;
    }

    // The general allowance of a grade group: its newest row, whatever its date.
    std::map<QString, int64_t> umum;
    // A tax function given by the caller takes precedence; otherwise the engine's own tax is used.
    const MonthlyTax monthlyTax = tax ? tax : heldMonthlyTax(state);
    for (int i = 0; i < emp.rowCount() && guard.ok(); ++i) {
        const QString nip = emp.text(i, QStringLiteral("NIP"));
        // A kind-2 employee starting on the salary date belongs to the Gaji Susulan run and would
        // be paid twice if the monthly run took them as well. With a start on 1 August 2011 they
        // are left out of the monthly run of August and taken in that of September.
        const bool paidBySusulan = emp.integer(i, QStringLiteral("KDJNSTRANS")) == 2 &&
                                   !(emp.date(i, QStringLiteral("TMTBERLAKU")) < request.tglgaji);
        const bool skip = (request.kind == FormationKind::GajiInduk && paidBySusulan) || stopped(emp, i, request.tglgaji);
        if (!skip) {
            // Only the first character of KDPANGKAT is used, so all grades that share it get the
            // same general allowance.
            const QString group = emp.text(i, QStringLiteral("KDPANGKAT")).left(1);
            // Passed as a function, so UMUM_TBL is read only if the computation asks for it. The
            // map keeps the answer per group, including 0 for a group without a row, so later
            // employees of the group cause no further query.
            auto general = [&]() -> int64_t {
                auto it = umum.find(group);
                if (it == umum.end()) {
                    const db::ResultSet u = conn.query(QStringLiteral("SELECT TJUMUM FROM UMUM_TBL WHERE KDGOL = ?g "
                                                                      "ORDER BY TMTBERLAKU DESC LIMIT 1"),
                                                       {{QStringLiteral("g"), group}});
                    it = umum.emplace(group, u.isEmpty() ? 0 : u.money(0, QStringLiteral("TJUMUM"))).first;
                }
                return it->second;
            };
            const OlderAmounts a = computeOlderPay(storedPay(emp, i), p, general, monthlyTax);
            Values values{{QStringLiteral("TGLGAJI"), request.tglgaji},
                          {QStringLiteral("KDJNSTRANS"), static_cast<int>(request.kind)},
                          {QStringLiteral("NIP"), nip}};
            for (auto& v : lineAmounts(a)) values.push_back(std::move(v));
            // Only lines really written are counted; refused ones are named afterwards.
            const db::ExecResult r = insertLineFromMaster(conn, nip, values, copiedColumns());
            if (r.ok && r.rowsAffected > 0) ++out.inserted;
            else if (r.ok || isLineFailure(r.nativeError)) out.failed << nip;
            else guard.check(r);
        }
        // Called for skipped employees too, so the position reaches the total in a completed run
        // even when fewer lines are written.
        if (progress) progress(i + 1, emp.rowCount());
    }
    if (!guard.commit()) return stop();

    // Shown after the commit, so the number stands for lines that are really stored. Skipped
    // employees appear neither in it nor in the list of refused NIPs.
    state.dialogs->message(parent, formationDone(out.inserted), QStringLiteral("INFO"), ui::Icon::Information);
    if (!out.failed.isEmpty())
        state.dialogs->message(parent, QStringLiteral("DATA GAJI GAGAL DISIMPAN UNTUK NIP :\n") + out.failed.join(QLatin1Char('\n')),
                               QStringLiteral("INFO"), ui::Icon::Warning);
    return out;
}

}  // namespace vendaro::payroll::older
