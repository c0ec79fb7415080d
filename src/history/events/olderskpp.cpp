/*
 * Checks, numbers, stores, lists and collects print data for salary-stop certificates, one per
 * employee in the table SKPP. The kind number 1 to 4 ties the parts together: it is the position
 * in the choice list, the stored JNSSKPP and the key to text and layout name. olderSkppRefusal
 * judges a row read by olderSkppEmployee, and saveOlderSkpp does not repeat that test. Saving
 * replaces the stored row but carries its certificate number over, and printing joins the row to
 * the payroll line of the date saved with it.
 */
#include "history/events/olderskpp.h"

#include "history/events/skpp.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::history {

// The position is the kind number. Entry 0 is the prompt, which saveOlderSkpp refuses as a kind.
QStringList olderSkppKinds() {
    return {QStringLiteral("-- PilIh Jenis SKPP--"), QStringLiteral("SKPP Pensiun"), QStringLiteral("SKPP Meninggal Dunia"),
            QStringLiteral("SKPP Pindah"), QStringLiteral("SKPP Berhenti")};
}

// The same four texts stand in the CASE of olderSkppList; change them together.
QString olderSkppText(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("SKPP PENSIUN");
    case 2: return QStringLiteral("SKPP WAFAT");
    case 3: return QStringLiteral("SKPP PINDAH");
    case 4: return QStringLiteral("SKPP BERHENTI");
    default: return {};
    }
}

// Kinds without a layout name, 4 among them, give an empty string, so test for that before using
// the result.
QString olderSkppLayout(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("skpp_pens");
    case 2: return QStringLiteral("skpp_wafat");
    case 3: return QStringLiteral("skpp_pindah");
    default: return {};
    }
}

db::ResultSet olderSkppEmployee(db::Connection& c, const QString& nip) {
    return c.query(QStringLiteral("SELECT * FROM VWPEGAWAI WHERE NIP = ?nip LIMIT 1"), {{QStringLiteral("nip"), nip}});
}

// An empty string means the employee is accepted. The empty result is handled first because the
// other tests read row 0. Acceptance needs a valid stop date and a status that is set and neither
// 3 nor 4: status 23 with a stop date passes, status 4 with the same date is refused.
QString olderSkppRefusal(const db::ResultSet& e) {
    if (e.isEmpty()) return QStringLiteral("DATA TIDAK DITEMUKAN");
    const bool noStop = !e.date(0, QStringLiteral("TMTSTOP")).isValid();
    const bool active = e.isNull(0, QStringLiteral("KDSTAPEG")) || e.integer(0, QStringLiteral("KDSTAPEG")) == 3 ||
                        e.integer(0, QStringLiteral("KDSTAPEG")) == 4;
    return noStop || active ? kCekStatusPegawai : QString();
}

// Without a stored row the result carries just the NIP, so pass found to tell a new form from a
// stored one; it may be null.
OlderSkpp loadOlderSkpp(db::Connection& c, const QString& nip, bool* found) {
    OlderSkpp s;
    s.nip = nip;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM SKPP WHERE NIP = ?nip LIMIT 1"), {{QStringLiteral("nip"), nip}});
    if (found) *found = !rs.isEmpty();
    if (rs.isEmpty()) return s;
    s.kind = static_cast<int>(rs.integer(0, QStringLiteral("JNSSKPP")));
    s.penerbit = rs.text(0, QStringLiteral("PENERBITSK"));
    s.nomorSk = rs.text(0, QStringLiteral("NOMORSK"));
    s.tanggalSk = rs.date(0, QStringLiteral("TANGGALSK"));
    s.tglWafat = rs.date(0, QStringLiteral("TGLWAFAT"));
    s.tmtPensiun = rs.date(0, QStringLiteral("TMTPENSIUN"));
    s.tglGaji = rs.date(0, QStringLiteral("TGLGAJI"));
    s.penpok = rs.money(0, QStringLiteral("PENPOK"));
    s.hutang = rs.money(0, QStringLiteral("HUTANG"));
    s.ketHutang = rs.text(0, QStringLiteral("KETHUTANG"));
    s.pindahKe = rs.text(0, QStringLiteral("PINDAHKE"));
    s.nomorSkpp = rs.text(0, QStringLiteral("NOMORSKPP"));
    s.tglSkpp = rs.date(0, QStringLiteral("TGLSKPP"));
    return s;
}

namespace {

// An invalid date becomes a NULL with a date type, so an unfilled field is stored as no date.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

}  // namespace

// The form is changed in place: its NIP is trimmed, and number and certificate date are filled in
// for the caller to show. The checks come before the first database access, so a refusal leaves
// the stored data untouched.
OlderSaveResult saveOlderSkpp(db::Connection& c, OlderSkpp& s, const QDate& today) {
    OlderSaveResult out;
    s.nip = s.nip.trimmed();
    if (s.kind < 1 || s.kind > 4) {
        out.message = kJenisSkppHarusDipilih;
        return out;
    }
    if (!s.tglGaji.isValid()) {
        out.message = kGajiSampaiHarusDiisi;
        return out;
    }
    // The entries refer to the form's own strings without copying them. Each width is the limit
    // handed to textRefusal, and the label names the field in its message; the first refusal ends
    // the save.
    const struct {
        const QString& text;
        int width;
        const char* field;
    } texts[] = {{s.penerbit, 60, "SKEP Dari"}, {s.nomorSk, 60, "Nomor SKEP"}, {s.ketHutang, 100, "Keterangan Hutang"},
                 {s.pindahKe, 50, "Pindah Tugas Ke"}};
    for (const auto& t : texts)
        if (QString r = db::textRefusal(t.text, t.width, QLatin1String(t.field)); !r.isEmpty()) {
            out.message = r;
            return out;
        }
    for (const auto& [v, f] : {std::pair{s.penpok, "Pokok Pensiun"}, std::pair{s.hutang, "Jumlah Hutang"}})
        if (QString r = db::amountRefusal(v, kOlderSkppAmountDigits, QLatin1String(f)); !r.isEmpty()) {
            out.message = r;
            return out;
        }
    // The operator gets a fixed message, while the server's text travels separately in error.
    auto failed = [&](const QString& error) {
        out.ok = false;
        out.message = kDataGagalDisimpan;
        out.error = error;
        return out;
    };
    // A certificate keeps the number it was given; a new one draws from the shared counter.
    const OlderSkpp stored = loadOlderSkpp(c, s.nip);
    // What the form holds in nomorSkpp is overwritten in both branches. An existing certificate
    // also keeps its stored date, and today fills in just when that date is missing.
    if (!stored.nomorSkpp.trimmed().isEmpty()) {
        s.nomorSkpp = stored.nomorSkpp;
        s.tglSkpp = stored.tglSkpp.isValid() ? stored.tglSkpp : today;
    } else {
        db::ExecResult st;
        const QVariant n = c.scalar(QStringLiteral("SELECT NOMOR(1)"), {}, &st);
        // An empty answer is a failure even if the query succeeded, since a certificate must not
        // be stored without a number.
        if (!st.ok || n.toString().isEmpty()) return failed(st.error);
        s.nomorSkpp = n.toString();
        s.tglSkpp = today;
    }
    db::Transaction tx(c);
    if (!tx.ok()) return failed(tx.error());
    // Delete and insert together replace the employee's row. They share one transaction so that a
    // failed insert does not cost the certificate stored before.
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM SKPP WHERE NIP = ?nip"), {{QStringLiteral("nip"), s.nip}});
    if (!r.ok) return failed(r.error);
    // KDJNSTRANS is fixed at 1 and CATATAN at a single blank. olderSkppPrint joins the payroll
    // line on TGLGAJI and KDJNSTRANS, so these two values decide which line is printed.
    r = c.exec(QStringLiteral("INSERT INTO SKPP (TGLGAJI, KDJNSTRANS, JNSSKPP, NIP, CATATAN, PENERBITSK, NOMORSK, TANGGALSK, "
                              "TGLWAFAT, TMTPENSIUN, PENPOK, NOMORSKPP, TGLSKPP, PINDAHKE, HUTANG, KETHUTANG) VALUES "
                              "(?tgl, 1, ?kind, ?nip, ' ', ?penerbit, ?nomorsk, ?tglsk, ?wafat, ?pensiun, ?penpok, ?nomor, "
                              "?tglskpp, ?pindah, ?hutang, ?ket)"),
               {{QStringLiteral("tgl"), s.tglGaji},
                {QStringLiteral("kind"), s.kind},
                {QStringLiteral("nip"), s.nip},
                {QStringLiteral("penerbit"), s.penerbit},
                {QStringLiteral("nomorsk"), s.nomorSk},
                {QStringLiteral("tglsk"), dateOrNull(s.tanggalSk)},
                {QStringLiteral("wafat"), dateOrNull(s.tglWafat)},
                {QStringLiteral("pensiun"), dateOrNull(s.tmtPensiun)},
                {QStringLiteral("penpok"), QVariant::fromValue<qlonglong>(s.penpok)},
                {QStringLiteral("nomor"), s.nomorSkpp},
                {QStringLiteral("tglskpp"), dateOrNull(s.tglSkpp)},
                {QStringLiteral("pindah"), s.pindahKe},
                {QStringLiteral("hutang"), QVariant::fromValue<qlonglong>(s.hutang)},
                {QStringLiteral("ket"), s.ketHutang}});
    if (!r.ok) return failed(r.error);
    if (!tx.commit()) return failed(tx.error());
    out.ok = true;
    out.message = kDataTelahDisimpan;
    return out;
}

// Trimmed as in saveOlderSkpp, so both address the same row.
db::ExecResult deleteOlderSkpp(db::Connection& c, const QString& nip) {
    return c.exec(QStringLiteral("DELETE FROM SKPP WHERE NIP = ?nip"), {{QStringLiteral("nip"), nip.trimmed()}});
}

// Newest certificate first, with the NIP deciding between equal dates. A certificate whose NIP is
// not in MSTPEGAWAI is not listed, and an unknown kind shows an empty description.
db::ResultSet olderSkppList(db::Connection& c) {
    return c.query(QStringLiteral("SELECT k.NIP, m.NAMA, k.NOMORSKPP, k.TGLSKPP, "
                                  "CASE k.JNSSKPP WHEN 1 THEN 'SKPP PENSIUN' WHEN 2 THEN 'SKPP WAFAT' "
                                  "WHEN 3 THEN 'SKPP PINDAH' WHEN 4 THEN 'SKPP BERHENTI' ELSE '' END AS URAIAN "
                                  "FROM SKPP k JOIN MSTPEGAWAI m ON m.NIP = k.NIP ORDER BY k.TGLSKPP DESC, k.NIP"));
}

// Returns two result sets for the body, the region's row, and variables the layout looks up by
// name. A failure of the certificate query ends the work early with error filled.
OlderPrint olderSkppPrint(db::Connection& c, const QString& nip) {
    OlderPrint p;
    db::ExecResult st;
    const db::Params nipParam{{QStringLiteral("nip"), nip.trimmed()}};
    // Both joins are inner: a stored certificate yields no row when the employee view or a payroll
    // line with the same NIP, TGLGAJI and KDJNSTRANS is missing. The result is then empty without
    // being an error.
    p.skpp = c.query(
        QStringLiteral("SELECT k.TGLGAJI, k.NIP, k.JNSSKPP, k.PENERBITSK, k.NOMORSK, k.TANGGALSK, k.TGLWAFAT, k.TMTPENSIUN, "
                       "k.PENPOK, k.NOMORSKPP, k.TGLSKPP, k.PINDAHKE, k.HUTANG, k.KETHUTANG, v.NAMA, v.GLRDEPAN, "
                       "v.GLRBELAKANG, v.TGLLHR, f.KDPANGKAT, f.GAPOK, f.TJISTRI, f.TJANAK, f.TJTPP, f.TJESELON, "
                       "f.TJFUNGSI, f.TJSTRUK, f.TJGURU, f.TJLANGKA, f.TJTKD, f.TJTERPENCIL, f.TJKHUSUS, f.TJBERAS, "
                       "f.TJPAJAK, f.TJASKES, f.TJUMUM, f.TBULAT, f.KOTOR, f.PIWP, f.PASKES, f.PPAJAK, f.PBULOG, "
                       "f.PTAPERUM, f.PHUTANG, f.PKORPRI, f.PIRDHATA, f.PKOPERASI, f.POTONGAN, f.BERSIH, v.NMSATKER, "
                       "v.NMJABATAN, v.NMPANGKAT, v.NMGOL "
                       "FROM SKPP k JOIN VWPEGAWAI v ON v.NIP = k.NIP "
                       "JOIN FGAJI f ON f.NIP = k.NIP AND f.TGLGAJI = k.TGLGAJI AND f.KDJNSTRANS = k.KDJNSTRANS "
                       "WHERE k.NIP = ?nip"),
        nipParam, &st);
    if (!st.ok) {
        // The fallback text keeps error from being empty after a failure, even if the server gave
        // no text.
        p.error = st.error.isEmpty() ? QStringLiteral("SKPP") : st.error;
        return p;
    }
    p.klg = c.query(QStringLiteral("SELECT * FROM KELUARGA WHERE NIP = ?nip ORDER BY KDHUBKEL"), nipParam);
    // Without family rows two blank ones are added, so the set is not empty for the layout. Their
    // KDHUBKEL holds nothing, and the loop below therefore treats them as absent.
    if (p.klg.isEmpty())
        for (int i = 0; i < 2; ++i) p.klg.appendRow(QVector<QVariant>(p.klg.columnCount()));
    p.pemda = c.query(QStringLiteral("SELECT KODE_PEMDA AS NAMAPEMDA, AKRONIM, KOTA, PROPINSI, NMKEPALA_DPKD AS NMKEPALA, "
                                     "JABATAN, NIP AS NIPKEPALA, NOREK_PEMDA, LOGO FROM PEMDA LIMIT 1"));
    // The column names, aliases such as NMKEPALA included, become the variable names, so renaming
    // one in the query changes what the layout can find. The logo is given a second time, trimmed,
    // as mlogo.
    for (const QString& col : p.pemda.columns()) p.variables[col] = report::Value::fromVariant(p.pemda.value(0, col));
    p.variables[QStringLiteral("mlogo")] = report::Value::text(p.pemda.text(0, QStringLiteral("LOGO")).trimmed());
    // The family lines of the layout.
    const db::ResultSet hub = c.query(QStringLiteral("SELECT KDHUBKEL, NMHUBKEL FROM HUBKEL_TBL"));
    // Seven sets of variables are filled whatever the size of the family. With three members,
    // KLGNAMA4 to KLGNAMA7 are empty texts and the matching dates invalid, so the names exist and
    // no earlier value remains. Members from the eighth on appear in klg alone, and a code not
    // found in HUBKEL_TBL leaves the relation empty.
    for (int i = 0; i < 7; ++i) {
        const bool has = i < p.klg.rowCount() && !p.klg.text(i, QStringLiteral("KDHUBKEL")).isEmpty();
        QString relation;
        for (int h = 0; has && h < hub.rowCount(); ++h)
            if (hub.text(h, QStringLiteral("KDHUBKEL")) == p.klg.text(i, QStringLiteral("KDHUBKEL")))
                relation = hub.text(h, QStringLiteral("NMHUBKEL"));
        p.variables[QStringLiteral("KLGNAMA%1").arg(i + 1)] = report::Value::text(has ? p.klg.text(i, QStringLiteral("NMKEL")) : QString());
        p.variables[QStringLiteral("KLGLAHIR%1").arg(i + 1)] =
            report::Value::fromDate(has ? p.klg.date(i, QStringLiteral("TGLLHR")) : QDate());
        p.variables[QStringLiteral("KLGHUB%1").arg(i + 1)] = report::Value::text(relation);
    }
    return p;
}

}  // namespace vendaro::history
