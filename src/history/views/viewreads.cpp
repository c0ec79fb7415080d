/*
 * Holds the queries behind the employee views and the fixed religion list. Each query binds its
 * values as named parameters and returns the result set as it is, so the column names and aliases
 * chosen here are what the windows use to find their boxes.
 */
#include "history/views/viewreads.h"

namespace vendaro::history {

// The left join keeps the employee's row when no region matches; only the NMDATI names are then
// NULL. A single NULL or differing code among the four is enough for that.
db::ResultSet bioData(const ReadOnlyDb& ro, const QString& nip) {
    return ro.query(QStringLiteral("SELECT P.NIPLAMA, P.NIP, P.NAMA, P.GLRDEPAN, P.GLRBELAKANG, P.KDJENKEL, P.TEMPATLHR, P.TGLLHR, "
                                   "P.AGAMA, P.PENDIDIKAN, P.ALAMAT, P.TMTCAPEG, P.TMTSKMT, P.KDDATI4, P.KDDATI3, P.KDDATI2, "
                                   "P.KDDATI1, P.NOTELP, P.NPWP, L.NMDATI1, L.NMDATI2, L.NMDATI3, L.NMDATI4 "
                                   "FROM MSTPEGAWAI P LEFT JOIN TBLOKASI L ON L.KDDATI1 = P.KDDATI1 AND L.KDDATI2 = P.KDDATI2 "
                                   "AND L.KDDATI3 = P.KDDATI3 AND L.KDDATI4 = P.KDDATI4 WHERE P.NIP = ?nip LIMIT 1"),
                    {{QStringLiteral("nip"), nip}});
}

// The order is part of the data: AGAMA stores the position counted from 1, so entries must not be
// sorted or inserted in the middle.
const QStringList& religions() {
    static const QStringList list = {QStringLiteral("ISLAM"), QStringLiteral("KRISTEN"), QStringLiteral("KATHOLIK"),
                                     QStringLiteral("HINDU"), QStringLiteral("BUDHA"), QStringLiteral("KHONG FUCU")};
    return list;
}

// Code 2 gives index 1, KRISTEN; 0 and 7 give an empty string.
QString religionName(int agama) { return agama >= 1 && agama <= religions().size() ? religions().at(agama - 1) : QString(); }

// The inner join leaves out members whose relation code is not in HUBKEL_TBL.
db::ResultSet familyMembers(const ReadOnlyDb& ro, const QString& nip) {
    return ro.query(QStringLiteral("SELECT K.KDHUBKEL, K.NMKEL, K.TGLLHR, H.NMHUBKEL FROM KELUARGA K "
                                   "JOIN HUBKEL_TBL H ON H.KDHUBKEL = K.KDHUBKEL WHERE K.NIP = ?nip ORDER BY K.KDHUBKEL"),
                    {{QStringLiteral("nip"), nip}});
}

// Uses the same join as the list, so a listed member can be found again by its code. The caller
// reads row 0 only.
db::ResultSet familyMember(const ReadOnlyDb& ro, const QString& nip, const QString& kdhubkel) {
    return ro.query(QStringLiteral("SELECT K.*, H.NMHUBKEL FROM KELUARGA K JOIN HUBKEL_TBL H ON H.KDHUBKEL = K.KDHUBKEL "
                                   "WHERE K.NIP = ?nip AND K.KDHUBKEL = ?kd"),
                    {{QStringLiteral("nip"), nip}, {QStringLiteral("kd"), kdhubkel}});
}

// Tables with several dated rows per code are read by subqueries limited to one row; joining them
// would repeat the employee once per date. With rows dated 2019 and 2023, the 2023 name is taken,
// without comparing it to today's date. The left joins keep the employee when a code has no name.
db::ResultSet payComponents(const ReadOnlyDb& ro, const QString& nip) {
    return ro.query(
        QStringLiteral(
            "SELECT P.*, S.NMSTAPEG, K.NMPANGKAT, H.NMHITUNG, J.NMGAJI, D.NMSKPD, T.NMSATKER, "
            "(SELECT E.URAIAN FROM ESELON_TBL E WHERE E.KDESELON = P.KDESELON ORDER BY E.TMTESELON DESC LIMIT 1) AS URAIAN, "
            "(SELECT F.NMJABATAN FROM JABATAN_TBL F WHERE F.KDJABATAN = P.KDFUNGSI ORDER BY F.TMTJABATAN DESC LIMIT 1) AS NMJABATAN, "
            "(SELECT X.NMJABATAN FROM JABATANKHUSUS_TBL X WHERE X.KDJABATAN = P.KDTJKHUSUS ORDER BY X.TMTJABATAN DESC LIMIT 1) "
            "AS NMJABATANKHUSUS, "
            "(SELECT G.NMGURU FROM GURU_TBL G WHERE G.KDGURU = P.KDGURU ORDER BY G.TMTBERLAKU DESC LIMIT 1) AS NMGURU, "
            "(SELECT M.NMTKD FROM TKD_TBL M WHERE M.KDTKD = P.KDTKD ORDER BY M.TMT DESC LIMIT 1) AS NMTKD, "
            "(SELECT R.NMDAERAH FROM TERPENCIL_TBL R WHERE R.KDDAERAH = P.KDTERPENCIL ORDER BY R.TMTBERLAKU DESC LIMIT 1) AS NMDAERAH "
            "FROM MSTPEGAWAI P "
            "LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = P.KDSTAPEG "
            "LEFT JOIN PANGKAT_TBL K ON K.KDPANGKAT = P.KDPANGKAT "
            "LEFT JOIN HITUNG_TBL H ON H.KDHITUNG = P.KDHITUNG "
            "LEFT JOIN JENISGAJI_TBL J ON J.KDGAJI = P.KDJNSTRANS "
            "LEFT JOIN SKPD_TBL D ON D.KDSSBP = P.KDSSBP AND D.KDSKPD = P.KDSKPD "
            "LEFT JOIN SATKER_TBL T ON T.KDSATKER = P.KDSATKER "
            "WHERE P.NIP = ?nip LIMIT 1"),
        {{QStringLiteral("nip"), nip}});
}

QStringList rankCodes(const ReadOnlyDb& ro) {
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL ORDER BY KDPANGKAT"));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, QStringLiteral("KDPANGKAT"));
    return out;
}

}  // namespace vendaro::history
