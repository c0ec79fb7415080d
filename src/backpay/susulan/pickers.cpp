#include "backpay/susulan/pickers.h"

#include "backpay/susulan/gridpicker.h"
#include "backpay/susulan/owedmonths.h"
#include "backpay/uangduka/uangduka.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

namespace {

const QString kInfo = QStringLiteral("INFO");
const QString kAskDelete = QStringLiteral("APAKAH DATA AKAN DIHAPUS ?");
const QString kDeleted = QStringLiteral("DATA TELAH DIHAPUS");

// Asks, deletes, tells: "DATA TELAH DIHAPUS" only when rows went.
void askAndDelete(AppState& state, QWidget* parent, const std::function<int()>& del) {
    if (!state.dialogs->question(parent, kAskDelete, kInfo)) return;
    const int n = del();
    if (n > 0) state.dialogs->message(parent, kDeleted, QString(), ui::Icon::Information);
    else if (n < 0) state.dialogs->message(parent, QStringLiteral("DATA GAGAL DIHAPUS"), kInfo, ui::Icon::Warning);
}

// A planned-date picker: "Tanggal" and "Jumlah"; "PILIH" (or a double
// click) hands the current row to answer, an empty list changes nothing;
// "BATAL" closes.
void datePicker(AppState& state, QWidget* parent, const QString& name, const db::ResultSet& rows,
                const QString& dateColumn, const std::function<void(const db::ResultSet&, int)>& answer) {
    GridPicker p(name, {{"Tanggal", dateColumn, CellFormat::Date}, {"Jumlah", "JML"}}, parent);
    p.setRows(rows);
    auto pilih = [&] {
        const int r = p.current();
        if (r >= 0) answer(p.rows(), r);
        p.accept();
    };
    p.addButton(QStringLiteral("pilih"), QStringLiteral("PILIH"), pilih);
    p.onDoubleClick(pilih);
    p.addButton(QStringLiteral("batal"), QStringLiteral("BATAL"), [&] { p.reject(); });
    state.dialogs->exec(p);
}

}  // namespace

db::ResultSet susulanEmployees(db::Connection& c, const QDate& rencana) {
    return c.query(QStringLiteral("SELECT NIP, NAMA, NU, MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR, "
                                  "SUM(BERSIH) AS BERSIH FROM FGAJI_SUSULAN WHERE TGLRENCANA = ?r "
                                  "GROUP BY NIP, NAMA, NU ORDER BY NIP, NU"),
                   {{"r", rencana}});
}

db::ResultSet susulanDates(db::Connection& c) {
    return c.query(QStringLiteral("SELECT TGLRENCANA, COUNT(DISTINCT NIP) AS JML FROM FGAJI_SUSULAN "
                                  "GROUP BY TGLRENCANA ORDER BY TGLRENCANA DESC"));
}

db::ResultSet benefitList(db::Connection& c) {
    return c.query(QStringLiteral("SELECT U.NIP, M.NAMA, U.TGLWAFAT, U.TGLBAYAR, U.BERSIH FROM FGAJI_UANGDUKA U "
                                  "JOIN MSTPEGAWAI M ON M.NIP = U.NIP ORDER BY U.TGLBAYAR DESC, U.NIP"));
}

db::ResultSet benefitDates(db::Connection& c) {
    return c.query(QStringLiteral("SELECT TGLBAYAR, KDJNSTRANS, COUNT(DISTINCT NIP) AS JML FROM FGAJI_UANGDUKA "
                                  "GROUP BY TGLBAYAR, KDJNSTRANS ORDER BY TGLBAYAR DESC, KDJNSTRANS"));
}

db::ResultSet arrearsDates(db::Connection& c) {
    return c.query(QStringLiteral("SELECT TGLRENCANA, COUNT(DISTINCT NIP) AS JML FROM FGAJI_DETIL_UKP "
                                  "GROUP BY TGLRENCANA ORDER BY TGLRENCANA DESC"));
}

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

int deleteArrearsCase(db::Connection& c, const QString& nip, const QDate& rencana) {
    db::Transaction tx(c);
    if (!tx.ok()) return -1;
    const db::Params p = {{"nip", nip.trimmed()}, {"r", rencana}};
    int n = 0;
    const db::ExecResult a = c.exec(QStringLiteral("DELETE FROM FGAJI_DETIL_UKP WHERE NIP = ?nip AND TGLRENCANA = ?r"), p);
    const db::ExecResult b = c.exec(
        QStringLiteral("DELETE FROM FGAJI_LAMA WHERE NIP = ?nip AND TGLBAYAR = ?r AND KDJNSTRANS = 4"), p);
    const db::ExecResult d = c.exec(
        QStringLiteral("DELETE FROM FGAJI_BARU WHERE NIP = ?nip AND TGLBAYAR = ?r AND KDJNSTRANS = 4"), p);
    if (!a.ok || !b.ok || !d.ok) return -1;
    n = int(a.rowsAffected + b.rowsAffected + d.rowsAffected);
    if (!tx.commit()) return -1;
    return n;
}

void vwdisplaysusulan(AppState& state, QWidget* parent) {
    db::Connection& c = state.conn();
    GridPicker p(QStringLiteral("vwdisplaysusulan"),
                 {{"Nip", "NIP"}, {"Nama Pegawai", "NAMA"}, {"Dari", "AWAL", CellFormat::Date},
                  {"Sampai dgn", "AKHIR", CellFormat::Date}, {"(Rp)", "BERSIH", CellFormat::Rupiah}},
                 parent);
    p.setWindowTitle(QStringLiteral("vwdisplaysusulan"));
    const QDate rencana = state.MTGLRENCANA;
    p.setRows(susulanEmployees(c, rencana));
    auto pilih = [&] {
        const int r = p.current();
        const db::ResultSet& rows = p.rows();
        state.MNIP = r >= 0 ? rows.text(r, "NIP") : QString();
        state.globals["MAWAL"] = r >= 0 ? QVariant(rows.date(r, "AWAL")) : QVariant(QDate());
        state.globals["MAKHIR"] = r >= 0 ? QVariant(rows.date(r, "AKHIR")) : QVariant(QDate());
        state.globals["MNU"] = r >= 0 ? int(rows.integer(r, "NU")) : 0;
        p.accept();
    };
    p.addButton(QStringLiteral("pilih"), QStringLiteral("Pilih"), pilih);
    p.onDoubleClick(pilih);
    p.addButton(QStringLiteral("batal"), QStringLiteral("Batal"), [&] {
        state.MNIP.clear();
        p.reject();
    });
    p.addButton(QStringLiteral("hapus"), QStringLiteral("Hapus"), [&] {
        const int r = p.current();
        if (r < 0) return;
        const QString nip = p.rows().text(r, "NIP");
        const int nu = int(p.rows().integer(r, "NU"));
        askAndDelete(state, &p, [&] { return deleteSusulanReason(c, nip, rencana, nu); });
        state.MNIP = nip;
        p.setRows(susulanEmployees(c, rencana));
    });
    state.dialogs->exec(p);
}

void vwtglrencana(AppState& state, QWidget* parent) {
    datePicker(state, parent, QStringLiteral("vwtglrencana"), susulanDates(state.conn()), QStringLiteral("TGLRENCANA"),
               [&state](const db::ResultSet& rows, int r) {
                   state.globals["MTANGGAL"] = rows.date(r, "TGLRENCANA");
               });
}

void vwdisplayuangduka(AppState& state, QWidget* parent) {
    db::Connection& c = state.conn();
    GridPicker p(QStringLiteral("vwdisplayuangduka"),
                 {{"Nip", "NIP"}, {"Nama Pegawai", "NAMA"}, {"Tgl.Wafat", "TGLWAFAT", CellFormat::Date},
                  {"Tgl.Bayar", "TGLBAYAR", CellFormat::Date}, {"(Rp)", "BERSIH", CellFormat::Rupiah}},
                 parent);
    p.setRows(benefitList(c));
    auto pilih = [&] {
        const int r = p.current();
        if (r >= 0) {
            const db::ResultSet& rows = p.rows();
            state.MNIP = rows.text(r, "NIP");
            state.globals["MTGLWAFAT"] = rows.date(r, "TGLWAFAT");
            state.MTGLRENCANA = rows.date(r, "TGLBAYAR");
            state.globals["MBERSIH"] = qint64(rows.money(r, "BERSIH"));
        } else {
            state.MNIP.clear();
        }
        p.accept();
    };
    p.addButton(QStringLiteral("pilih"), QStringLiteral("Pilih"), pilih);
    p.onDoubleClick(pilih);
    p.addButton(QStringLiteral("batal"), QStringLiteral("Batal"), [&] {
        state.MNIP.clear();
        p.reject();
    });
    p.addButton(QStringLiteral("hapus"), QStringLiteral("Hapus"), [&] {
        const int r = p.current();
        if (r < 0) return;
        const QString nip = p.rows().text(r, "NIP");
        const QDate date = p.rows().date(r, "TGLBAYAR");
        askAndDelete(state, &p, [&] { return deleteBenefit(c, nip, date); });
        p.setRows(benefitList(c));
    });
    state.dialogs->exec(p);
}

void vwtglrencanauangduka(AppState& state, QWidget* parent) {
    datePicker(state, parent, QStringLiteral("vwtglrencanauangduka"), benefitDates(state.conn()),
               QStringLiteral("TGLBAYAR"), [&state](const db::ResultSet& rows, int r) {
                   const QDate d = rows.date(r, "TGLBAYAR");
                   state.globals["MTANGGAL"] = d;
                   state.MTGLRENCANA = d;
                   state.MKDJNSTRANS = int(rows.integer(r, "KDJNSTRANS"));
               });
}

void vwtglrencanakekurangan(AppState& state, QWidget* parent) {
    datePicker(state, parent, QStringLiteral("vwtglrencanakekurangan"), arrearsDates(state.conn()),
               QStringLiteral("TGLRENCANA"), [&state](const db::ResultSet& rows, int r) {
                   const QDate d = rows.date(r, "TGLRENCANA");
                   state.globals["MTANGGAL"] = d;
                   state.MTGLRENCANA = d;
               });
}

void vwdisplaykekurangan(AppState& state, QWidget* parent) {
    db::Connection& c = state.conn();
    GridPicker p(QStringLiteral("vwdisplaykekurangan"),
                 {{"Nip", "NIP"}, {"Nama Pegawai", "NAMA"}, {"Dari", "AWAL", CellFormat::Date},
                  {"Sampai dgn", "AKHIR", CellFormat::Date}, {"(Rp)", "RP", CellFormat::Rupiah}},
                 parent);
    const QDate rencana = state.MTGLRENCANA;
    p.setRows(arrearsEmployees(c, rencana));
    auto pilih = [&] {
        const int r = p.current();
        if (r >= 0) {
            state.MNIP = p.rows().text(r, "NIP");
            state.globals["MAWAL"] = p.rows().date(r, "AWAL");
            state.globals["MAKHIR"] = p.rows().date(r, "AKHIR");
        }
        p.accept();
    };
    p.addButton(QStringLiteral("pilih"), QStringLiteral("Pilih"), pilih);
    p.onDoubleClick(pilih);
    p.addButton(QStringLiteral("batal"), QStringLiteral("Batal"), [&] { p.reject(); });
    p.addButton(QStringLiteral("databaru"), QStringLiteral("Data Baru"), [&] {
        state.MNIP.clear();
        state.globals["MAWAL"] = QDate();
        state.globals["MAKHIR"] = QDate();
        p.accept();
    });
    p.addButton(QStringLiteral("hapus"), QStringLiteral("Hapus"), [&] {
        const int r = p.current();
        if (r < 0) return;
        const QString nip = p.rows().text(r, "NIP");
        askAndDelete(state, &p, [&] { return deleteArrearsCase(c, nip, rencana); });
        p.setRows(arrearsEmployees(c, rencana));
    });
    state.dialogs->exec(p);
}

}  // namespace vendaro::backpay
