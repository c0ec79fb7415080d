/*
 * Holds the access codes and answers who has them. operatorItems lists the menu items with the
 * screen each opens, rightBoxes lists the tick boxes that stand for the same codes, and both
 * number their groups as operatorGroupHeading titles them. cekapl looks a user and a code up in
 * HAK_AKSES, and mayEdit puts that question for the logged-in user and the editing right. The code
 * text is the one link between the tables and the stored rows, so a changed code must change
 * everywhere.
 */
#include "access/accesscodes.h"

namespace vendaro {

// Built on the first call and kept for the whole run, so the reference stays valid. The rows
// follow the number after the group digit: 310 comes after 39, where a text sort would put it
// between 31 and 32. Item 11 alone sets the last field to false; the other rows leave it out and
// stay modal.
const std::vector<OperatorItem>& operatorItems() {
    static const std::vector<OperatorItem> items = {
        {"11", 1, "Pemeliharaan Data Kepegawaian", "listdatabaru3", false},
        {"12", 1, "Perhitungan Kekurangan Gaji", "formkekurangan"},
        {"13", 1, "Perhitungan Susulan Gaji", "formsusulan1"},
        {"14", 1, "Perhitungan Uang Duka", "formuangduka"},
        {"21", 2, "Pembentukan Daftar Gaji Bulanan", "gajifrm"},
        {"22", 2, "Perhitungan Rapel Beras Kolektif", "rapel_berasscx"},
        {"23", 2, "Perhitungan Rapel Gaji Pokok Kolektif", "rapel_gapok"},
        {"24", 2, "Pembentukan Nomor SPM", "crtnomorspm"},
        {"25", 2, "Pembentukan Nomor SP2D", "crtnomorsp2d"},
        {"31", 3, "Daftar Gaji", "cetakgajifrm"},
        {"32", 3, "Cover Gaji / Rekap Kulit", "rekapkulit"},
        {"33", 3, "Rekap Gaji Per Golongan", "pilihancetak1"},
        {"34", 3, "Rekap SPM", "form_spm1"},
        {"35", 3, "Rekap SP2D", "sp2d1"},
        {"36", 3, "Realisasi Pembayaran Gaji ", "realisasipegawai"},
        {"37", 3, "Rekapitulasi Gaji", "formrekapgajib1"},
        {"38", 3, "Rekapitulasi Potongan IWP 10%", "rekap_iwp"},
        {"39", 3, "Rekapitulasi Potongan Taperum", "form_taperum"},
        {"310", 3, "Rekapitulasi Potongan Pajak", "rekappajak"},
        {"311", 3, "Rekapitulasi Bendaharawan", "rekap_bendahara"},
        {"312", 3, "Rekapitulasi Penjabaran", "rekap_penjabaran"},
        {"313", 3, "Ikhtisar Daftar Gaji", "ikhtisargaji"},
        {"314", 3, "Rekap Gaji Bersih", "rekap_bersih1"},
        {"315", 3, "Rekap Gaji Kotor", "rekap_kotor1"},
        {"316", 3, "Rekap Penguji", "rekap_penguji"},
        {"317", 3, "DO Beras", "doberas"},
        {"318", 3, "Rekapitulasi Potongan Askes", "rekapaskes"},
        {"319", 3, "Surat Setoran Bukan Pajak (SSBP)", "ssbp1"},
        {"320", 3, "Surat Setoran  Pajak (SSP)", "ssp"},
        {"41", 4, "Display Data Individu per Satker", "listpegawaipersatker"},
        {"42", 4, "Daftar Pegawai jatuh Tempo BUP", "bup"},
        {"43", 4, "Create Mutasi Otomatis", "automut"},
        {"44", 4, "Hasil Mutasi Otomatis", "cetakautomut"},
        {"45", 4, "Daftar Pegawai yang di stop gaji", "daftarpegawaistop"},
        {"46", 4, "Daftar Pegawai yang  ber Ulang Tahun", "ultah"},
        {"47", 4, "Daftar Perubahan/Mutasi  Data Pegawai", "daftarmutasi"},
    };
    return items;
}

QString operatorGroupHeading(int group) {
    switch (group) {
    case 1: return QStringLiteral("Pemeliharaan Data ");
    case 2: return QStringLiteral("Proses Gaji");
    case 3: return QStringLiteral("Pencetakan Gaji");
    case 4: return QStringLiteral("Monitorng Data Pegawai");
    default: return {};
    }
}

// Cannot be derived from operatorItems: 111 has a box but no operator item, and some captions
// differ, such as that of 44. A new operator item needs a row in both tables, or nobody can be
// given its right by a tick.
const std::vector<RightBox>& rightBoxes() {
    static const std::vector<RightBox> boxes = {
        {"11", 1, "Pemeliharaan Data Kepegawaian"},
        {"12", 1, "Perhitungan Kekurangan Gaji"},
        {"13", 1, "Perhitungan Susulan Gaji"},
        {"14", 1, "Perhitungan Uang Duka"},
        {"111", 1, "User Bisa Merubah Data"},
        {"21", 2, "Pembentukan Daftar Gaji Bulanan"},
        {"22", 2, "Perhitungan Rapel Beras Kolektif"},
        {"23", 2, "Perhitungan Gaji Pokok Kolektif"},
        {"24", 2, "Pembentukan Nomor SPM"},
        {"25", 2, "Pembentukan Nomor SP2D"},
        {"31", 3, "Daftar Gaji"},
        {"32", 3, "Cover Gaji / Rekap Kulit"},
        {"33", 3, "Rekap Gaji Per Golongan"},
        {"34", 3, "Rekap SPM"},
        {"35", 3, "Rekap SP2D"},
        {"36", 3, "Realisasi Pembayaran Gaji"},
        {"37", 3, "Rekapitulasi Gaji"},
        {"38", 3, "Rekapitulasi Potongan IWP 10%"},
        {"39", 3, "Rekapitulasi Potongan Taperum"},
        {"310", 3, "Rekapitulasi Potongan  Pajak"},
        {"311", 3, "Rekapitulasi Bendaharawan"},
        {"312", 3, "Rekapitulasi Penjabaran"},
        {"313", 3, "Ikhtisar Daftar Gaji"},
        {"314", 3, "Rekap Gaji Bersih"},
        {"315", 3, "Rekap Gaji Kotor"},
        {"316", 3, "Rekap Penguji"},
        {"317", 3, "DO Beras"},
        {"318", 3, "Rekapitulasi Potongan Askes"},
        {"319", 3, "Surat Setoran Bukan Pajak (SSBP)"},
        {"320", 3, "Surat Setoran Pajak (SSP)"},
        {"41", 4, "Display Data Individu Per Satker"},
        {"42", 4, "Daftar Pegawai Jatuh Tempo BUP"},
        {"43", 4, "Create Mutasi Otomatis"},
        {"44", 4, "Eksekusi Hasil Mutasi Otomatis"},
        {"45", 4, "Daftar Pegawai yang di Stop Gaji"},
        {"46", 4, "Daftar Pegawai yang ber Ulang Tahun"},
        {"47", 4, "Listing Mutasi Data"},
    };
    return boxes;
}

int cekapl(AppState& state, const QString& user, const QString& code) {
    if (!state.connected()) return 0;
    db::ExecResult st;
    // A SUM over no rows still returns one row, holding NULL, so the value has to be tested and
    // not just the row count. A right stored twice gives 2 and still answers 1.
    db::ResultSet rs = state.conn().query(
        QStringLiteral("SELECT SUM(1) AS ADA FROM HAK_AKSES WHERE PEMAKAI = ?user AND KODEAKSES = ?kode"),
        {{QStringLiteral("user"), user}, {QStringLiteral("kode"), code}}, &st);
    // Both early returns come before the store below, so state.cursors then still holds the result
    // of an earlier call, if there was one.
    if (!st.ok) return 0;
    // Worked out before the move below, which hands the rows over to state.cursors.
    const int answer = (!rs.isEmpty() && rs.integer(0, QStringLiteral("ADA")) > 0) ? 1 : 0;
    state.cursors[QStringLiteral("cekapl")] = std::move(rs);
    return answer;
}

// Since nothing is cached, a right granted or withdrawn counts at the next check, without a new
// login.
bool mayEdit(AppState& state) { return cekapl(state, state.muser, editingRightCode()) == 1; }

}  // namespace vendaro
