/*
 * Holds the data side of the older employee list: the search modes, the column layout, the query
 * and the sorting. A mode position becomes an OlderMode, searchOlder turns the request into one
 * query and its rows into OlderRow values, and olderCell formats a value for display. Order ties
 * the parts together: mode texts with olderModeAt, headers with olderCell, and the query's joined
 * columns with the field numbers read back.
 */
#include "employees/olderbrowser.h"

#include <algorithm>

#include "employees/browser.h"
#include "platform/db/connection.h"

namespace vendaro::employees {

const QStringList& olderModeItems() {
    static const QStringList items = {QStringLiteral("All"),    QStringLiteral("NIP"),  QStringLiteral("Nama"),
                                      QStringLiteral("Satker"), QStringLiteral("SKPD"), QStringLiteral("Golongan")};
    return items;
}

// Must keep the order of olderModeItems. Position 4 gives Satker; 0, as from a combo with no
// choice, and 7 give None.
OlderMode olderModeAt(int position) {
    static const OlderMode modes[] = {OlderMode::All,    OlderMode::Nip,  OlderMode::Nama,
                                      OlderMode::Satker, OlderMode::Skpd, OlderMode::Golongan};
    return position >= 1 && position <= 6 ? modes[position - 1] : OlderMode::None;
}

QString olderModeHint(OlderMode mode) {
    if (mode == OlderMode::Nip) return QStringLiteral("-- ketik nip disini");
    if (mode == OlderMode::Nama) return QStringLiteral("-- ketik nama disini");
    return {};
}

// Entry n names what olderCell returns for column n, and the model takes its column count from
// here, so a new column needs a change in both.
const QStringList& olderHeaders() {
    static const QStringList h = {"NIP",    "NAMA", "TGL.LAHIR", "AGAMA", "PENDIDIKAN", "TMT.CAPEG",      "GOL",
                                  "GAJI",   "STAWIN", "IST",     "ANK",   "STAPEG",     "JAB.FUNGSIONAL", "JAB.STRUKTURAL"};
    return h;
}

QString olderCell(const OlderRow& r, int column) {
    const auto date = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); };
    switch (column) {
    case 0: return r.nip;
    case 1: return r.nama;
    case 2: return date(r.tgllhr);
    case 3: return r.nmagama;
    case 4: return r.pendidikan;
    case 5: return date(r.tmtcapeg);
    case 6: return r.kdpangkat;
    case 7: return QString::number(r.gapok);
    case 8: return r.nmstawin;
    case 9: return QString::number(r.jistri);
    case 10: return QString::number(r.janak);
    case 11: return r.nmstapeg;
    case 12: return r.nmjabatan;
    case 13: return r.uraian;
    default: return {};
    }
}

// Returns no rows, with ok left true, when the mode's value is blank: a missing choice is not an
// error. ok turns false when the query itself fails.
std::vector<OlderRow> searchOlder(db::Connection& conn, const OlderSearch& s, bool* ok) {
    if (ok) *ok = true;
    const QString text = s.text.trimmed();
    // Holds fixed text with the placeholder ?v, or stays empty for All; the value itself goes
    // through params.
    QString where;
    db::Params params;
    switch (s.mode) {
    case OlderMode::None: return {};
    case OlderMode::All: break;
    case OlderMode::Nip:
        if (text.isEmpty()) return {};
        where = QStringLiteral("WHERE M.NIP = ?v");
        params = {{"v", text}};
        break;
    case OlderMode::Nama:
        if (text.isEmpty()) return {};
        where = QStringLiteral("WHERE UPPER(M.NAMA) LIKE ?v");
        params = {{"v", nameLikePattern(text)}};
        break;
    case OlderMode::Satker:
        if (s.kdsatker.trimmed().isEmpty()) return {};
        where = QStringLiteral("WHERE M.KDSATKER = ?v");
        params = {{"v", s.kdsatker.trimmed()}};
        break;
    case OlderMode::Skpd:
        if (s.kdskpd.trimmed().isEmpty()) return {};
        where = QStringLiteral("WHERE M.KDSKPD = ?v");
        params = {{"v", s.kdskpd.trimmed()}};
        break;
    case OlderMode::Golongan:
        if (text.isEmpty()) return {};
        where = QStringLiteral("WHERE M.KDPANGKAT = ?v");
        // Typed text is matched in upper case, so 3a is looked up as 3A.
        params = {{"v", text.toUpper()}};
        break;
    }
    // Left joins, and of the dated eselon and functional rows only the newest
    // of each code, so every employee is listed exactly once. The thirteen
    // columns after the NIP come joined in one text (unit separators between
    // them): the driver's cost is per cell, and the list is read whole.
    const QString sql =
        QStringLiteral(
            "SELECT M.NIP, CONCAT(COALESCE(M.NAMA, ''), CHAR(31), COALESCE(M.TGLLHR, ''), CHAR(31), "
            "COALESCE(A.NMAGAMA, ''), CHAR(31), COALESCE(M.PENDIDIKAN, ''), CHAR(31), COALESCE(M.TMTCAPEG, ''), CHAR(31), "
            "COALESCE(M.KDPANGKAT, ''), CHAR(31), COALESCE(M.GAPOK, 0), CHAR(31), COALESCE(W.NMSTAWIN, ''), CHAR(31), "
            "COALESCE(M.JISTRI, 0), CHAR(31), COALESCE(M.JANAK, 0), CHAR(31), COALESCE(S.NMSTAPEG, ''), CHAR(31), "
            "COALESCE(J.NMJABATAN, ''), CHAR(31), COALESCE(E.URAIAN, '')) AS R FROM MSTPEGAWAI M "
            "LEFT JOIN AGAMA_TBL A ON A.KDAGAMA = M.AGAMA "
            "LEFT JOIN (SELECT e.KDESELON, e.URAIAN FROM ESELON_TBL e JOIN (SELECT KDESELON, MAX(TMTESELON) AS T "
            "FROM ESELON_TBL GROUP BY KDESELON) x ON x.KDESELON = e.KDESELON AND x.T = e.TMTESELON) E "
            "ON E.KDESELON = M.KDESELON "
            "LEFT JOIN (SELECT j.KDJABATAN, j.NMJABATAN FROM JABATAN_TBL j JOIN (SELECT KDJABATAN, MAX(TMTJABATAN) AS T "
            "FROM JABATAN_TBL GROUP BY KDJABATAN) y ON y.KDJABATAN = j.KDJABATAN AND y.T = j.TMTJABATAN) J "
            "ON J.KDJABATAN = M.KDFUNGSI "
            "LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = M.KDSTAPEG "
            "LEFT JOIN STAWIN_TBL W ON W.KDSTAWIN = M.KDSTAWIN %1 ORDER BY M.NIP")
            .arg(where);
    db::ExecResult st;
    const db::ResultSet rs = conn.query(sql, params, &st);
    if (ok) *ok = st.ok;
    std::vector<OlderRow> out;
    out.reserve(static_cast<size_t>(rs.rowCount()));
    const QString cNip = QStringLiteral("NIP"), cR = QStringLiteral("R");
    const QChar sep(31);
    // Empty or unreadable text gives an invalid QDate, which olderCell shows as blank.
    const auto date = [](const QString& t) { return QDate::fromString(t, Qt::ISODate); };
    for (int i = 0; i < rs.rowCount(); ++i) {
        // Fields follow the CONCAT order, from 0 for NAMA to 12 for URAIAN. CONCAT gives NULL if
        // one argument is NULL, hence the COALESCE around each column; an empty one still keeps
        // its separator. A name, a missing birth date and a religion arrive as three parts with
        // the middle one empty, so the religion stays at 2.
        const QStringList f = rs.rawText(i, cR).split(sep);
        OlderRow r;
        r.nip = rs.rawText(i, cNip).trimmed();
        // value() gives an empty string past the end, so a short row yields blanks and zeros
        // rather than an out-of-range access.
        r.nama = f.value(0);
        r.tgllhr = date(f.value(1));
        r.nmagama = f.value(2);
        r.pendidikan = f.value(3);
        r.tmtcapeg = date(f.value(4));
        r.kdpangkat = f.value(5);
        r.gapok = f.value(6).toLongLong();
        r.nmstawin = f.value(7);
        r.jistri = f.value(8).toInt();
        r.janak = f.value(9).toInt();
        r.nmstapeg = f.value(10);
        r.nmjabatan = f.value(11);
        r.uraian = f.value(12);
        out.push_back(std::move(r));
    }
    return out;
}

// Works on its own copy, so the caller's rows change when the result is assigned back. Stable
// sorting keeps equal names in their earlier order, for instance by NIP after a search. Comparison
// is by character code: a capital Z comes before a small a, and numbers sort as text.
std::vector<OlderRow> sortedOlder(std::vector<OlderRow> rows, OlderSort key) {
    switch (key) {
    case OlderSort::NipAsc:
        std::stable_sort(rows.begin(), rows.end(), [](const OlderRow& a, const OlderRow& b) { return a.nip < b.nip; });
        break;
    case OlderSort::NipDesc:
        std::stable_sort(rows.begin(), rows.end(), [](const OlderRow& a, const OlderRow& b) { return a.nip > b.nip; });
        break;
    case OlderSort::NamaAsc:
        std::stable_sort(rows.begin(), rows.end(), [](const OlderRow& a, const OlderRow& b) { return a.nama < b.nama; });
        break;
    }
    return rows;
}

}  // namespace vendaro::employees
