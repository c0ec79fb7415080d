/*
 * Reads and writes the dated allowance rows of JABATAN_TBL and lists the families they belong to.
 * A new position takes its code from nextJabatanCode; saveJabatan then runs jabatanRefusal and
 * inserts or updates by the key of code and date. Broken rules and database errors both come back
 * as a StoreOutcome with its error text set, so a caller tests ok before it looks at rows. Nothing
 * is kept between calls except what the database stores.
 */
#include "reference/tables/jabatan.h"

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::reference {

namespace {
StoreOutcome refused(const QString& m) {
    StoreOutcome o;
    o.error = m;
    return o;
}
// Keeps the database's own text and flags a lost connection, which lets a caller tell it from a
// broken rule.
StoreOutcome failed(const db::ExecResult& st) {
    StoreOutcome o;
    o.error = st.error;
    o.connectionLost = db::isConnectionLost(st);
    return o;
}
}  // namespace

// Pads the code to two digits: family 3 with the name " Guru " gives "03 Guru".
QString familyItem(int kdfungsi, const QString& name) {
    return QStringLiteral("%1 %2").arg(kdfungsi, 2, 10, QLatin1Char('0')).arg(name.trimmed());
}

QList<QPair<int, QString>> jabatanFamilies(db::Connection& conn) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT KDFUNGSI, NMFUNGSI FROM JABATAN_FUNGSI ORDER BY KDFUNGSI"));
    QList<QPair<int, QString>> out;
    for (int r = 0; r < rs.rowCount(); ++r) out.append({static_cast<int>(rs.integer(r, "KDFUNGSI")), rs.text(r, "NMFUNGSI")});
    return out;
}

std::vector<JabatanRow> jabatanOfFamily(db::Connection& conn, int kdfungsi) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI FROM JABATAN_TBL "
                                                 "WHERE KDFUNGSI = ?f ORDER BY KDJABATAN, TMTJABATAN"),
                                  {{"f", kdfungsi}});
    std::vector<JabatanRow> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.date(r, "TMTJABATAN"), rs.text(r, "KDJABATAN").trimmed(), rs.text(r, "NMJABATAN"), rs.money(r, "JML"),
                       static_cast<int>(rs.integer(r, "PENSIUN")), static_cast<int>(rs.integer(r, "KDFUNGSI"))});
    return out;
}

QString nextJabatanCode(db::Connection& conn, int kdfungsi, QString* error) {
    db::ExecResult st;
    const QVariant top = conn.scalar(QStringLiteral("SELECT MAX(KDJABATAN) FROM JABATAN_TBL WHERE KDFUNGSI = ?f"), {{"f", kdfungsi}}, &st);
    if (!st.ok) {
        if (error) *error = st.error;
        return {};
    }
    // A family without any row has no number to count on from, so no first code is made up and the
    // caller gets an error text.
    if (top.isNull() || top.toString().trimmed().isEmpty()) {
        if (error) *error = QStringLiteral("Jenis Jabatan Fungsional");
        return {};
    }
    const int n = top.toString().trimmed().toInt();
    // The code has five digits: 00123 leads to 00124, but after 99999 the next number would need a
    // sixth.
    if (n >= 99999) {
        if (error) *error = QStringLiteral("KODE SUDAH PENUH");
        return {};
    }
    return QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

QString jabatanRefusal(const JabatanRow& r) {
    if (r.jml <= 0) return QStringLiteral("Jumlah tunjangan harus diisi");
    if (r.pensiun <= 0) return QStringLiteral("Batasn BUP harus diisi");
    if (!r.tmt.isValid()) return QStringLiteral("TMT Berlaku harus diisi");
    if (r.kode.trimmed().isEmpty()) return QStringLiteral("KODE JABATAN HARUS DIISI");
    if (r.nama.trimmed().isEmpty()) return QStringLiteral("NAMA JABATAN HARUS DIISI");
    // Lengths are measured on the trimmed text because saveJabatan stores the trimmed text.
    if (QString m = db::textRefusal(r.kode.trimmed(), 5, QStringLiteral("KODE")); !m.isEmpty()) return m;
    if (QString m = db::textRefusal(r.nama.trimmed(), 100, QStringLiteral("JABATAN")); !m.isEmpty()) return m;
    if (QString m = db::amountRefusal(r.jml, 11, QStringLiteral("Rp TUNJANGAN")); !m.isEmpty()) return m;
    if (r.pensiun > 999) return QStringLiteral("BUP TIDAK VALID");
    return {};
}

StoreOutcome saveJabatan(db::Connection& conn, const JabatanRow& r, bool isNew, bool* inserted) {
    if (QString m = jabatanRefusal(r); !m.isEmpty()) return refused(m);
    db::Transaction tx(conn);
    if (!tx.ok()) return refused(tx.error());
    db::ExecResult st;
    const QString kode = r.kode.trimmed();
    if (isNew) {
        // Looks for the code under any date and any family, so a proposed code that another family
        // already uses is refused here. The status is tested afterwards, to tell a true zero from
        // a failed query.
        if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM JABATAN_TBL WHERE KDJABATAN = ?k"), {{"k", kode}}, &st).toInt())
            return refused(QStringLiteral("KODE JABATAN SUDAH ADA"));
        if (!st.ok) return failed(st);
    }
    // The key is code plus date. If 00012 is stored for 1 January 2012 and is saved with 1 January
    // 2013, found is 0 and a second dated row is added beside the old one. FOR UPDATE holds a
    // matching row until the transaction ends.
    const int found =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM JABATAN_TBL WHERE KDJABATAN = ?k AND TMTJABATAN = ?t FOR UPDATE"),
                    {{"k", kode}, {"t", r.tmt}}, &st)
            .toInt();
    if (!st.ok) return failed(st);
    const db::Params p{{"k", kode}, {"t", r.tmt}, {"n", r.nama.trimmed()}, {"j", qlonglong(r.jml)}, {"b", r.pensiun}, {"f", r.kdfungsi}};
    // An update leaves KDFUNGSI as stored; the family is written just on insert.
    if (found)
        st = conn.exec(QStringLiteral("UPDATE JABATAN_TBL SET NMJABATAN = ?n, JML = ?j, PENSIUN = ?b WHERE KDJABATAN = ?k AND TMTJABATAN = ?t"), p);
    else
        st = conn.exec(QStringLiteral("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) "
                                      "VALUES (?t, ?k, ?n, ?j, ?b, ?f)"),
                       p);
    if (!st.ok) return failed(st);
    if (!tx.commit()) return refused(tx.error());
    // Set after the commit, so a failed save leaves the caller's flag untouched.
    if (inserted) *inserted = !found;
    StoreOutcome o;
    o.ok = true;
    o.rows = st.rowsAffected;
    return o;
}

StoreOutcome deleteJabatan(db::Connection& conn, const QString& kode, const QDate& tmt) {
    if (kode.trimmed().isEmpty() || !tmt.isValid()) return refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    db::ExecResult st;
    // The test goes by code alone, so one employee holding the code blocks the deletion of each of
    // its dated rows, old ones included.
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDFUNGSI = ?k"), {{"k", kode.trimmed()}}, &st).toInt())
        return refused(QStringLiteral("DATA TELAH DIGUNAKAN TIDAK BISA DIHAPUS"));
    if (!st.ok) return failed(st);
    st = conn.exec(QStringLiteral("DELETE FROM JABATAN_TBL WHERE KDJABATAN = ?k AND TMTJABATAN = ?t"), {{"k", kode.trimmed()}, {"t", tmt}});
    if (!st.ok) return failed(st);
    StoreOutcome o;
    // A key that matches nothing still counts as ok, with rows at 0; the screen turns that into
    // its "not found" message.
    o.ok = true;
    o.rows = st.rowsAffected;
    return o;
}

}  // namespace vendaro::reference
