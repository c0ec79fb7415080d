#include "demolines.h"

namespace vendaro::test {

int writeDemoLines(db::Connection& c, const QDate& month, QString* error) {
    const db::Params p{{QStringLiteral("tgl"), month}};
    db::ExecResult r = c.exec(QStringLiteral(
        "INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR, KDSTAWIN, JISTRI, "
        "JANAK, KDSTAPEG, KDPANGKAT, MASKER, PRSNGAPOK, KDESELON, KDFUNGSI, GAPOK, TJISTRI, TJANAK, TJESELON, TJFUNGSI, "
        "TJSTRUK, TJGURU, TJLANGKA, TJTKD, TJTERPENCIL, TJKHUSUS, TJBERAS, TJUMUM, PTAPERUM, PKORPRI, PKOPERASI, "
        "PIRDHATA, NODOSIR, KDSSBP, KDSKPD, KDSATKER, NPWP, NIPLAMA, KDHITUNG, KODEBYR, NOREK) "
        "SELECT ?tgl, 1, NIP, NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR, KDSTAWIN, JISTRI, LEAST(IFNULL(JANAK, 0), 3), "
        "KDSTAPEG, KDPANGKAT, MASKER, PRSNGAPOK, KDESELON, KDFUNGSI, IFNULL(GAPOK, 0), "
        "TRUNCATE(IFNULL(GAPOK, 0) * LEAST(IFNULL(JISTRI, 0), 1) / 10, 0), "
        "TRUNCATE(IFNULL(GAPOK, 0) * LEAST(IFNULL(JANAK, 0), 2) / 50, 0), IFNULL(TJESELON, 0), IFNULL(TJFUNGSI, 0), "
        "IFNULL(TJSTRUK, 0), IFNULL(TJGURU, 0), IFNULL(TJLANGKA, 0), IFNULL(TJTKD, 0), IFNULL(TJTERPENCIL, 0), "
        "IFNULL(TJKHUSUS, 0), 72420 * (1 + LEAST(IFNULL(JISTRI, 0), 1) + LEAST(IFNULL(JANAK, 0), 2)), "
        "CASE WHEN IFNULL(TJESELON, 0) = 0 AND IFNULL(TJFUNGSI, 0) = 0 THEN 185000 ELSE 0 END, IFNULL(TAPERUM, 0), "
        "IFNULL(PKORPRI, 0), IFNULL(PKOPERASI, 0), IFNULL(PIRDHATA, 0), NODOSIR, KDSSBP, KDSKPD, KDSATKER, NPWP, NIPLAMA, "
        "KDHITUNG, KODEBYR, NOREK FROM MSTPEGAWAI WHERE NIP <> ''"),
        p);
    if (!r.ok) {
        if (error) *error = r.error;
        return -1;
    }
    const int lines = static_cast<int>(r.rowsAffected);
    // Single-table UPDATE assigns left to right, each using the values set before it.
    r = c.exec(QStringLiteral(
                   "UPDATE FGAJI SET KOTOR = GAPOK + TJISTRI + TJANAK + TJESELON + TJFUNGSI + TJSTRUK + TJGURU + TJLANGKA + "
                   "TJTKD + TJTERPENCIL + TJKHUSUS + TJBERAS + TJUMUM, "
                   "PIWP = TRUNCATE((GAPOK + TJISTRI + TJANAK) / 10, 0), "
                   "POTONGAN = PIWP + PTAPERUM + PKORPRI + PKOPERASI + PIRDHATA, BERSIH = KOTOR - POTONGAN "
                   "WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 1"),
               p);
    if (!r.ok) {
        if (error) *error = r.error;
        return -1;
    }
    return lines;
}

}  // namespace vendaro::test
