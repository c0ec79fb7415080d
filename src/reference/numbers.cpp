/*
 * Draws running document numbers from MEMFILE and reads, writes and checks the template rows
 * behind them. A draw goes through getnomor: it makes sure the year's row exists, advances the
 * counter, reads back the value taken together with the texts, and lets formatNomor join them. Its
 * three statements must run on one connection, because the value taken is kept in that
 * connection's LAST_INSERT_ID. No transaction is opened here, so a draw is undone with the work
 * around it only when the caller has opened one.
 */
#include "reference/numbers.h"

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::reference {

// The defaults getnomor inserts (blank prefix, text "/", both flags on) give "0007/052012" for
// counter 7 and a date in May 2012. Nothing separates the parts but what the template's own texts
// hold, and blanks around those texts are lost to the trimming.
QString formatNomor(const NumberTemplate& t, int64_t counter, const QDate& date) {
    QString out = t.teksawal.trimmed();
    QString digits = QString::number(counter);
    if (digits.size() < 4) digits = QString(4 - digits.size(), QLatin1Char('0')) + digits;
    out += digits;
    out += t.teks.trimmed();
    if (t.nmonth) out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    if (t.nyear) out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return out;
}

namespace {

// The server's text wins. The fallback serves the cases where a statement succeeded but touched or
// returned no row, so that st carries no error text.
DrawnNumber failed(const db::ExecResult& st, const QString& fallback = {}) {
    DrawnNumber d;
    d.error = st.error.isEmpty() ? fallback : st.error;
    d.connectionLost = db::isConnectionLost(st);
    return d;
}

}  // namespace

DrawnNumber getnomor(db::Connection& conn, const QDate& mtglgaji, const QString& mjenis) {
    if (!mtglgaji.isValid()) {
        DrawnNumber d;
        d.error = QStringLiteral("TANGGAL NOMOR TIDAK VALID");
        return d;
    }
    // One key serves all three statements. Its year comes from the date passed in, not from the
    // clock, so a number drawn in January for a December date continues the old year's counter.
    const db::Params key{{"tahun", mtglgaji.year()}, {"kode", mjenis}};
    // The year's row with the defaults, unless it is there already.
    db::ExecResult st = conn.exec(
        QStringLiteral("INSERT INTO MEMFILE (TAHUN, KODE, TEKSAWAL, NOMOR, TEKS, NMONTH, NYEAR) "
                       "VALUES (?tahun, ?kode, ' ', 1, '/', 1, 1) ON DUPLICATE KEY UPDATE TAHUN = TAHUN"),
        key);
    if (!st.ok) return failed(st);
    // One statement takes the counter and advances it; LAST_INSERT_ID(x) keeps
    // the taken value for this connection alone.
    st = conn.exec(QStringLiteral("UPDATE MEMFILE SET NOMOR = LAST_INSERT_ID(COALESCE(NOMOR, 1)) + 1 "
                                  "WHERE TAHUN = ?tahun AND KODE = ?kode"),
                   key);
    // With NOMOR at 12 the update hands out 12 and stores 13; a null counter counts as 1, so 1 is
    // handed out and 2 stored.
    if (!st.ok) return failed(st);
    // Unless exactly one row was advanced, LAST_INSERT_ID may still hold the value of an earlier
    // statement on this connection, so no number is given.
    if (st.rowsAffected != 1) return failed(st, QStringLiteral("NOMOR %1 TAHUN %2 TIDAK DAPAT DIAMBIL").arg(mjenis).arg(mtglgaji.year()));
    db::ResultSet rs = conn.query(
        QStringLiteral("SELECT LAST_INSERT_ID() AS DIAMBIL, TEKSAWAL, TEKS, NMONTH, NYEAR FROM MEMFILE "
                       "WHERE TAHUN = ?tahun AND KODE = ?kode"),
        key, &st);
    if (!st.ok) return failed(st);
    if (rs.isEmpty()) return failed(st, QStringLiteral("NOMOR %1 TAHUN %2 TIDAK DAPAT DIAMBIL").arg(mjenis).arg(mtglgaji.year()));
    NumberTemplate t;
    t.teksawal = rs.text(0, "TEKSAWAL");
    t.teks = rs.text(0, "TEKS");
    t.nmonth = rs.integer(0, "NMONTH") == 1;
    t.nyear = rs.integer(0, "NYEAR") == 1;
    DrawnNumber d;
    d.ok = true;
    // The counter comes from DIAMBIL and not from NOMOR, which already stands one further.
    d.counter = rs.integer(0, "DIAMBIL");
    d.text = formatNomor(t, d.counter, mtglgaji);
    return d;
}

// A missing row and a failed query both give nullopt; only the status, when the caller passes one,
// tells them apart.
std::optional<NumberTemplate> readTemplate(db::Connection& conn, int tahun, const QString& kode, db::ExecResult* status) {
    db::ResultSet rs = conn.query(
        QStringLiteral("SELECT TAHUN, KODE, TEKSAWAL, NOMOR, TEKS, NMONTH, NYEAR FROM MEMFILE WHERE TAHUN = ?tahun AND KODE = ?kode"),
        {{"tahun", tahun}, {"kode", kode}}, status);
    if (rs.isEmpty()) return std::nullopt;
    NumberTemplate t;
    t.tahun = static_cast<int>(rs.integer(0, "TAHUN"));
    t.kode = rs.text(0, "KODE").trimmed();
    t.teksawal = rs.text(0, "TEKSAWAL");
    t.nomor = rs.integer(0, "NOMOR");
    t.teks = rs.text(0, "TEKS");
    t.nmonth = rs.integer(0, "NMONTH") == 1;
    t.nyear = rs.integer(0, "NYEAR") == 1;
    return t;
}

// The counter is overwritten along with the texts, so t.nomor must be the number the next draw is
// to hand out. Empty texts are stored as one blank, which formatNomor trims away again. The values
// are not checked here; templateRefusal does that and has to be asked first.
db::ExecResult saveTemplate(db::Connection& conn, const NumberTemplate& t) {
    return conn.exec(QStringLiteral("INSERT INTO MEMFILE (TAHUN, KODE, TEKSAWAL, NOMOR, TEKS, NMONTH, NYEAR) "
                                    "VALUES (?tahun, ?kode, ?awal, ?nomor, ?teks, ?bulan, ?thn) "
                                    "ON DUPLICATE KEY UPDATE TEKSAWAL = VALUES(TEKSAWAL), NOMOR = VALUES(NOMOR), "
                                    "TEKS = VALUES(TEKS), NMONTH = VALUES(NMONTH), NYEAR = VALUES(NYEAR)"),
                     {{"tahun", t.tahun},
                      {"kode", t.kode},
                      {"awal", t.teksawal.isEmpty() ? QStringLiteral(" ") : t.teksawal},
                      {"nomor", qlonglong(t.nomor)},
                      {"teks", t.teks.isEmpty() ? QStringLiteral(" ") : t.teks},
                      {"bulan", t.nmonth ? 1 : 0},
                      {"thn", t.nyear ? 1 : 0}});
}

// A date in 2012 gives 2011, 2012 and 2013; a date before 2010 gives an empty list.
QList<int> templateYears(const QDate& today) {
    QList<int> out;
    for (int y = 2011; y <= today.year() + 1; ++y) out << y;
    return out;
}

QString templateRefusal(const NumberTemplate& t) {
    if (t.tahun < 1900 || t.tahun > 9999) return QStringLiteral("TAHUN HARUS DIISI 4 ANGKA");
    if (t.kode.trimmed().isEmpty()) return QStringLiteral("JENIS HARUS DIPILIH");
    // A draw stores the counter plus one: from the upper limit 2147483646 that is 2147483647, the
    // largest signed 32-bit integer.
    if (t.nomor < 0 || t.nomor > 2147483646) return QStringLiteral("NO.URUT TIDAK VALID");
    for (const auto& [text, width, field] : {std::tuple{t.teksawal, 10, QStringLiteral("Kode")},
                                             std::tuple{t.teks, 50, QStringLiteral("Klasifikasi")}}) {
        // The texts are measured as given, with their outer blanks, and the first one refused
        // decides the message.
        const QString r = db::textRefusal(text, width, field);
        if (!r.isEmpty()) return r;
    }
    return {};
}

}  // namespace vendaro::reference
