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
    // Every amount a list or recap prints gets a value of a real run, varied by
    // a hash of the NIP: the additional allowance for a quarter, health
    // insurance of 2%, income tax of 5-10% of gross for the higher grades (0-2%
    // for the rest, borne by its allowance), rent for a fifth, debt instalments
    // up to 2,000,000 for a third, and the rounding of net pay to a multiple of 100.
    r = c.exec(QStringLiteral(
                   "UPDATE FGAJI SET "
                   "TJTPP = CASE WHEN MOD(CRC32(NIP), 4) = 0 THEN 250000 + MOD(CRC32(NIP), 7) * 125000 ELSE 0 END, "
                   "TJASKES = TRUNCATE((GAPOK + TJISTRI + TJANAK) * 2 / 100, 0), PASKES = TJASKES, "
                   "KOTOR = GAPOK + TJISTRI + TJANAK + TJESELON + TJFUNGSI + TJSTRUK + TJGURU + TJLANGKA + "
                   "TJTKD + TJTERPENCIL + TJKHUSUS + TJBERAS + TJUMUM + TJTPP + TJASKES, "
                   "TJPAJAK = CASE WHEN GAPOK >= 2500000 THEN TRUNCATE(KOTOR * (5 + MOD(CRC32(NIP), 6)) / 100, 0) "
                   "ELSE TRUNCATE(KOTOR * MOD(CRC32(NIP), 3) / 100, 0) END, "
                   "PPAJAK = TJPAJAK, KOTOR = KOTOR + TJPAJAK, "
                   "PSEWA = CASE WHEN MOD(CRC32(NIP), 5) = 0 THEN MOD(CRC32(NIP) DIV 5, 300001) ELSE 0 END, "
                   "PHUTANG = CASE WHEN MOD(CRC32(NIP), 3) = 0 "
                   "THEN MOD(CRC32(NIP) DIV 3, LEAST(2000001, TRUNCATE(KOTOR / 3, 0))) ELSE 0 END, "
                   "PIWP = TRUNCATE((GAPOK + TJISTRI + TJANAK) / 10, 0), "
                   "POTONGAN = PIWP + PTAPERUM + PKORPRI + PKOPERASI + PIRDHATA + PPAJAK + PASKES + PSEWA + PHUTANG, "
                   "TBULAT = MOD(100 - MOD(MOD(KOTOR - POTONGAN, 100) + 100, 100), 100), "
                   "KOTOR = KOTOR + TBULAT, BERSIH = KOTOR - POTONGAN "
                   "WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 1"),
               p);
    if (!r.ok) {
        if (error) *error = r.error;
        return -1;
    }
    return lines;
}

}  // namespace vendaro::test
