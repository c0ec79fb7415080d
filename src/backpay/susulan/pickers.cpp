/*
 * Builds the pick lists over the supplementary-salary, death-benefit and arrears tables, with the
 * queries behind them and the delete of an arrears case. Each opening function keeps a
 * configuration made on its first call and reused, so its lambdas hold no screen state: they reach
 * the application state, the rows and the current row through the PickerLogic they are given. One
 * builder serves date lists and one employee lists; each opener adds its own answer and buttons.
 * An employee list copies MTGLRENCANA into held when it opens, and "Hapus" reloads the list after
 * asking.
 */
#include "backpay/susulan/pickers.h"

#include "backpay/susulan/owedmonths.h"
#include "backpay/uangduka/uangduka.h"
#include "core/globalnames.h"
#include "platform/db/transaction.h"
#include "reference/pickers/pickerbase.h"

namespace vendaro::backpay {

namespace {

const QString kInfo = QStringLiteral("INFO");
const QString kAskDelete = QStringLiteral("APAKAH DATA AKAN DIHAPUS ?");
const QString kDeleted = QStringLiteral("DATA TELAH DIHAPUS");

// Asks, deletes, tells: "DATA TELAH DIHAPUS" only when rows went.
void askAndDelete(AppState& state, QWidget* parent, const std::function<int()>& del) {
    if (!state.dialogs->question(parent, kAskDelete, kInfo)) return;
    // The count decides the message: above 0 rows went, below 0 the delete failed, and 0, when
    // nothing matched, passes without a message.
    const int n = del();
    if (n > 0) state.dialogs->message(parent, kDeleted, QString(), ui::Icon::Information);
    else if (n < 0) state.dialogs->message(parent, QStringLiteral("DATA GAGAL DIHAPUS"), kInfo, ui::Icon::Warning);
}

using reference::pickers::AfterClick;
using reference::pickers::Column;
using reference::pickers::Format;
using reference::pickers::PickerConfig;
using reference::pickers::PickerLogic;

// The planned date a list of employees was opened for.
QDate heldDate(const PickerLogic& p) { return p.held.toDate(); }

// A planned-date picker: "Tanggal" and "Jumlah"; "PILIH" (or a double
// click) sets MTANGGAL to the current row's date and hands the row to more,
// an empty list changes nothing; "BATAL" closes.
PickerConfig datePicker(const QString& name, std::function<db::ResultSet(db::Connection&)> list,
                        const QString& dateColumn,
                        std::function<void(AppState&, const QDate&, const db::ResultSet&, int)> more = {}) {
    PickerConfig c;
    c.name = name;
    c.columns = {{dateColumn, QStringLiteral("Tanggal"), Format::Date}, {QStringLiteral("JML"), QStringLiteral("Jumlah")}};
    c.open = [list](PickerLogic& p) {
        // Without a connection the query is skipped and no rows are set.
        if (db::Connection* conn = p.conn()) p.setRows(list(*conn));
    };
    c.choose = [more, dateColumn](PickerLogic& p) {
        if (p.current < 0) return true;
        const QDate d = p.rows.date(p.current, dateColumn);
        p.state.globals[gv::MTANGGAL] = d;
        // Runs after MTANGGAL is set and also gets the row, for lists where the date alone is not
        // enough: benefitDates() can show one date twice with different KDJNSTRANS, and only the
        // row tells which was picked.
        if (more) more(p.state, d, p.rows, p.current);
        return true;
    };
    return c;
}

// An employee list of the planned date in MTGLRENCANA, choosing with "Pilih".
// "Dari" and "Sampai dgn": the first and last month of a case.
std::pair<Column, Column> period() {
    return {{QStringLiteral("AWAL"), QStringLiteral("Dari"), Format::Date},
            {QStringLiteral("AKHIR"), QStringLiteral("Sampai dgn"), Format::Date}};
}

// The columns: "Nip", "Nama Pegawai", the two dates, the amount "(Rp)".
PickerConfig employeeList(const QString& name, const Column& from, const Column& to, const QString& amount,
                          std::function<db::ResultSet(db::Connection&, const QDate&)> list) {
    PickerConfig c;
    c.name = name;
    c.chooseText = QStringLiteral("Pilih");
    // Lists that want "Batal" either set this text again or add emptyingCancel(), which also
    // clears MNIP.
    c.cancelText.clear();
    c.columns = {{QStringLiteral("NIP"), QStringLiteral("Nip")},
                 {QStringLiteral("NAMA"), QStringLiteral("Nama Pegawai")},
                 from,
                 to,
                 {amount, QStringLiteral("(Rp)"), Format::Thousands}};
    c.open = [list](PickerLogic& p) {
        // Copied once, at opening. Delete and reload read this copy through heldDate(), so they
        // keep to the date the list was opened for even if MTGLRENCANA changes meanwhile.
        p.held = p.state.MTGLRENCANA;
        if (db::Connection* conn = p.conn()) p.setRows(list(*conn, heldDate(p)));
    };
    return c;
}

// "Hapus": asks, deletes the current row's data, shows the list again;
// setsNip: MNIP then holds the row's NIP, whatever the answer.
reference::pickers::Button deleteButton(std::function<int(PickerLogic&, db::Connection&)> del,
                                        std::function<db::ResultSet(db::Connection&, const QDate&)> list,
                                        bool setsNip = false) {
    return {QStringLiteral("hapus"), QStringLiteral("Hapus"), [del, list, setsNip](PickerLogic& p, QWidget* dialog) {
                db::Connection* conn = p.conn();
                // Without a row or a connection nothing is asked or deleted, and MNIP stays as it
                // is even with setsNip.
                if (p.current < 0 || !conn) return AfterClick::StayOpen;
                // Read before the delete and the reload, because the text comes from the current
                // row and setRows() below replaces the rows.
                const QString nip = p.text(QStringLiteral("NIP"));
                // Capturing by reference works because askAndDelete() calls the lambda, if at all,
                // before it returns.
                askAndDelete(p.state, dialog, [&] { return del(p, *conn); });
                if (setsNip) p.state.MNIP = nip;
                // Runs after a refusal or a failed delete too, so the list shows what the table
                // now holds.
                p.setRows(list(*conn, heldDate(p)));
                return AfterClick::StayOpen;
            }};
}

// "Batal" of the employee lists empties MNIP.
reference::pickers::Button emptyingCancel() {
    return {QStringLiteral("batal"), QStringLiteral("Batal"), [](PickerLogic& p, QWidget*) {
                // A plain cancel would leave the NIP of an earlier choice or of "Hapus" in place;
                // an empty MNIP tells the caller that no employee was picked.
                p.state.MNIP.clear();
                return AfterClick::Cancel;
            }};
}

}  // namespace

db::ResultSet susulanEmployees(db::Connection& c, const QDate& rencana) {
    // One line per NIP and NU: an employee with January to March under NU 1 and May under NU 2
    // shows twice, each line with its own period and sum of BERSIH. NU is not among the displayed
    // columns, but choosing and deleting read it to tell such lines apart.
    return c.query(QStringLiteral("SELECT NIP, NAMA, NU, MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR, "
                                  "SUM(BERSIH) AS BERSIH FROM FGAJI_SUSULAN WHERE TGLRENCANA = ?r "
                                  "GROUP BY NIP, NAMA, NU ORDER BY NIP, NU"),
                   {{"r", rencana}});
}

db::ResultSet susulanDates(db::Connection& c) {
    // Counts people, not months: an employee with three monthly rows on one date adds 1 to JML.
    return c.query(QStringLiteral("SELECT TGLRENCANA, COUNT(DISTINCT NIP) AS JML FROM FGAJI_SUSULAN "
                                  "GROUP BY TGLRENCANA ORDER BY TGLRENCANA DESC"));
}

db::ResultSet benefitList(db::Connection& c) {
    // Not limited to one date; the latest payments come first. The inner join leaves out a benefit
    // whose NIP has no row in MSTPEGAWAI.
    return c.query(QStringLiteral("SELECT U.NIP, M.NAMA, U.TGLWAFAT, U.TGLBAYAR, U.BERSIH FROM FGAJI_UANGDUKA U "
                                  "JOIN MSTPEGAWAI M ON M.NIP = U.NIP ORDER BY U.TGLBAYAR DESC, U.NIP"));
}

db::ResultSet benefitDates(db::Connection& c) {
    // Grouped by kind as well, so a payment date with two KDJNSTRANS values gives two lines, each
    // with its own count.
    return c.query(QStringLiteral("SELECT TGLBAYAR, KDJNSTRANS, COUNT(DISTINCT NIP) AS JML FROM FGAJI_UANGDUKA "
                                  "GROUP BY TGLBAYAR, KDJNSTRANS ORDER BY TGLBAYAR DESC, KDJNSTRANS"));
}

db::ResultSet arrearsDates(db::Connection& c) {
    // The dates come from the marker rows alone, so a case without kind-4 rows still has its date
    // listed.
    return c.query(QStringLiteral("SELECT TGLRENCANA, COUNT(DISTINCT NIP) AS JML FROM FGAJI_DETIL_UKP "
                                  "GROUP BY TGLRENCANA ORDER BY TGLRENCANA DESC"));
}

// RP is the sum of BERSIH over the new rows less the sum over the old ones: new 3 x 1,200 and old
// 3 x 1,000 give 3,600 - 3,000 = 600. A side without rows counts as 0, so a case with markers only
// shows RP 0. The single parameter r serves each ?r in the text.
db::ResultSet arrearsEmployees(db::Connection& c, const QDate& rencana) {
    // The period and the amount come from the case's own kind-4 rows; the
    // marker months stand in only for a case without them.
    return c.query(
        QStringLiteral(
            "SELECT D.NIP, M.NAMA, "
            "COALESCE((SELECT MIN(X.TGLGAJI) FROM (SELECT TGLGAJI, NIP FROM FGAJI_BARU WHERE TGLBAYAR = ?r AND "
            "KDJNSTRANS = 4 UNION ALL SELECT TGLGAJI, NIP FROM FGAJI_LAMA WHERE TGLBAYAR = ?r AND KDJNSTRANS = 4) X "
            "WHERE X.NIP = D.NIP), MIN(D.TGLGAJI)) AS AWAL, "
            "COALESCE((SELECT MAX(X.TGLGAJI) FROM (SELECT TGLGAJI, NIP FROM FGAJI_BARU WHERE TGLBAYAR = ?r AND "
            "KDJNSTRANS = 4 UNION ALL SELECT TGLGAJI, NIP FROM FGAJI_LAMA WHERE TGLBAYAR = ?r AND KDJNSTRANS = 4) X "
            "WHERE X.NIP = D.NIP), MAX(D.TGLGAJI)) AS AKHIR, "
            "COALESCE((SELECT SUM(B.BERSIH) FROM FGAJI_BARU B WHERE B.NIP = D.NIP AND B.TGLBAYAR = ?r AND "
            "B.KDJNSTRANS = 4), 0) - COALESCE((SELECT SUM(L.BERSIH) FROM FGAJI_LAMA L WHERE L.NIP = D.NIP AND "
            "L.TGLBAYAR = ?r AND L.KDJNSTRANS = 4), 0) AS RP "
            "FROM FGAJI_DETIL_UKP D JOIN MSTPEGAWAI M ON M.NIP = D.NIP WHERE D.TGLRENCANA = ?r "
            "GROUP BY D.NIP, M.NAMA ORDER BY D.NIP"),
        {{"r", rencana}});
}

// The result adds up the three tables: 3 marker, 3 old and 3 new rows give 9. When nothing
// matches, the transaction is still committed and 0 comes back, which askAndDelete() does not
// report.
int deleteArrearsCase(db::Connection& c, const QString& nip, const QDate& rencana) {
    db::Transaction tx(c);
    if (!tx.ok()) return -1;
    const db::Params p = {{"nip", nip.trimmed()}, {"r", rencana}};
    int n = 0;
    // Marker rows are found by TGLRENCANA and pay rows by TGLBAYAR; both hold the planned date of
    // the case. The test on KDJNSTRANS = 4 spares the employee's pay rows of other kinds on that
    // date.
    const db::ExecResult a = c.exec(QStringLiteral("DELETE FROM FGAJI_DETIL_UKP WHERE NIP = ?nip AND TGLRENCANA = ?r"), p);
    const db::ExecResult b = c.exec(
        QStringLiteral("DELETE FROM FGAJI_LAMA WHERE NIP = ?nip AND TGLBAYAR = ?r AND KDJNSTRANS = 4"), p);
    const db::ExecResult d = c.exec(
        QStringLiteral("DELETE FROM FGAJI_BARU WHERE NIP = ?nip AND TGLBAYAR = ?r AND KDJNSTRANS = 4"), p);
    // Tested before the commit: if one statement failed, the function leaves without committing
    // the other two.
    if (!a.ok || !b.ok || !d.ok) return -1;
    n = int(a.rowsAffected + b.rowsAffected + d.rowsAffected);
    if (!tx.commit()) return -1;
    return n;
}

void vwdisplaysusulan(AppState& state, QWidget* parent) {
    static const PickerConfig config = [] {
        PickerConfig c = employeeList(QStringLiteral("vwdisplaysusulan"), period().first, period().second,
                                      QStringLiteral("BERSIH"), susulanEmployees);
        c.choose = [](PickerLogic& p) {
            const int r = p.current;
            AppState& s = p.state;
            // With no current row the answers are emptied, not kept: MNIP empty, both dates null,
            // MNU 0. The caller then cannot take up values of an earlier choice.
            s.MNIP = r >= 0 ? p.text(QStringLiteral("NIP")) : QString();
            s.globals[gv::MAWAL] = r >= 0 ? QVariant(p.rows.date(r, "AWAL")) : QVariant(QDate());
            s.globals[gv::MAKHIR] = r >= 0 ? QVariant(p.rows.date(r, "AKHIR")) : QVariant(QDate());
            s.globals[gv::MNU] = r >= 0 ? int(p.integer(QStringLiteral("NU"))) : 0;
            return true;
        };
        // NU goes to the delete along with NIP and date, since one employee can have several
        // lines. The closing true leaves the row's NIP in MNIP even when the question was refused;
        // "Batal" afterwards empties it again.
        c.buttons = {emptyingCancel(), deleteButton(
                                           [](PickerLogic& p, db::Connection& conn) {
                                               return deleteSusulanReason(conn, p.text(QStringLiteral("NIP")),
                                                                          heldDate(p),
                                                                          int(p.integer(QStringLiteral("NU"))));
                                           },
                                           susulanEmployees, true)};
        return c;
    }();
    reference::pickers::openPicker(config, state, parent);
}

void vwtglrencana(AppState& state, QWidget* parent) {
    // No follow-up function is given, so MTGLRENCANA keeps its value here, unlike in the other two
    // date pickers.
    static const PickerConfig config =
        datePicker(QStringLiteral("vwtglrencana"), susulanDates, QStringLiteral("TGLRENCANA"));
    reference::pickers::openPicker(config, state, parent);
}

void vwdisplayuangduka(AppState& state, QWidget* parent) {
    static const PickerConfig config = [] {
        // Both builders expect a list function that takes a date. This one ignores it, so benefits
        // of all payment dates show whatever MTGLRENCANA holds.
        auto list = [](db::Connection& c, const QDate&) { return benefitList(c); };
        PickerConfig c = employeeList(QStringLiteral("vwdisplayuangduka"),
                                      {QStringLiteral("TGLWAFAT"), QStringLiteral("Tgl.Wafat"), Format::Date},
                                      {QStringLiteral("TGLBAYAR"), QStringLiteral("Tgl.Bayar"), Format::Date},
                                      QStringLiteral("BERSIH"), list);
        c.choose = [](PickerLogic& p) {
            AppState& s = p.state;
            if (p.current >= 0) {
                s.MNIP = p.text(QStringLiteral("NIP"));
                s.globals[gv::MTGLWAFAT] = p.rows.date(p.current, "TGLWAFAT");
                // The list spans many payment dates, so the planned date is taken from the chosen
                // row.
                s.MTGLRENCANA = p.rows.date(p.current, "TGLBAYAR");
                s.globals[gv::MBERSIH] = qint64(p.rows.money(p.current, "BERSIH"));
            } else {
                // Only MNIP is emptied; the dates and MBERSIH keep earlier values, so an empty
                // MNIP is the sign that nothing was chosen.
                s.MNIP.clear();
            }
            return true;
        };
        c.buttons = {emptyingCancel(), deleteButton(
                                           [](PickerLogic& p, db::Connection& conn) {
                                               // Takes the date of the row, not heldDate(): the
                                               // held one is MTGLRENCANA as it was at opening and
                                               // need not match this benefit.
                                               return deleteBenefit(conn, p.text(QStringLiteral("NIP")),
                                                                    p.rows.date(p.current, "TGLBAYAR"));
                                           },
                                           list)};
        return c;
    }();
    reference::pickers::openPicker(config, state, parent);
}

void vwtglrencanauangduka(AppState& state, QWidget* parent) {
    static const PickerConfig config =
        datePicker(QStringLiteral("vwtglrencanauangduka"), benefitDates, QStringLiteral("TGLBAYAR"),
                   [](AppState& s, const QDate& d, const db::ResultSet& rows, int r) {
                       s.MTGLRENCANA = d;
                       s.MKDJNSTRANS = int(rows.integer(r, "KDJNSTRANS"));
                   });
    reference::pickers::openPicker(config, state, parent);
}

void vwtglrencanakekurangan(AppState& state, QWidget* parent) {
    static const PickerConfig config =
        datePicker(QStringLiteral("vwtglrencanakekurangan"), arrearsDates, QStringLiteral("TGLRENCANA"),
                   [](AppState& s, const QDate& d, const db::ResultSet&, int) { s.MTGLRENCANA = d; });
    reference::pickers::openPicker(config, state, parent);
}

void vwdisplaykekurangan(AppState& state, QWidget* parent) {
    static const PickerConfig config = [] {
        PickerConfig c = employeeList(QStringLiteral("vwdisplaykekurangan"), period().first, period().second,
                                      QStringLiteral("RP"), arrearsEmployees);
        c.choose = [](PickerLogic& p) {
            // With no current row MNIP, MAWAL and MAKHIR keep their values, whereas
            // vwdisplaysusulan empties them.
            if (p.current >= 0) {
                AppState& s = p.state;
                s.MNIP = p.text(QStringLiteral("NIP"));
                s.globals[gv::MAWAL] = p.rows.date(p.current, "AWAL");
                s.globals[gv::MAKHIR] = p.rows.date(p.current, "AKHIR");
            }
            return true;
        };
        // Brings back the cancel button whose text employeeList() cleared. It has no handler here
        // that touches MNIP; "Data Baru" is the button that empties the answers.
        c.cancelText = QStringLiteral("Batal");
        c.buttons = {{QStringLiteral("databaru"), QStringLiteral("Data Baru"),
                      [](PickerLogic& p, QWidget*) {
                          p.state.MNIP.clear();
                          p.state.globals[gv::MAWAL] = QDate();
                          p.state.globals[gv::MAKHIR] = QDate();
                          return AfterClick::Close;
                      }},
                     deleteButton([](PickerLogic& p, db::Connection& conn) {
                         return deleteArrearsCase(conn, p.text(QStringLiteral("NIP")), heldDate(p));
                     },
                                  arrearsEmployees)};
        return c;
    }();
    reference::pickers::openPicker(config, state, parent);
}

}  // namespace vendaro::backpay
