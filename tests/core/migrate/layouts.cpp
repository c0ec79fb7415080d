/*
 * Describes, as plain text, the columns and keys expected of 32 database tables. Each entry is a
 * table name, a list of column texts and a list of key texts. The two widest tables get their
 * columns from builder functions that join name lists with a shared type, and the others are
 * written out in place. The whole list is built on the first call of expectedLayouts and then
 * shared by reference; nothing here talks to a database.
 */
#include "layouts.h"

namespace vendaro::test {

namespace {

// Gives each name the same type text, in the order received: GAPOK with "int(8) DEFAULT 0" becomes
// "GAPOK int(8) DEFAULT 0". The type may carry a default as well, since it is appended as it
// stands. An empty list gives an empty list.
QStringList withType(const QStringList& names, const QString& type) {
    QStringList out;
    for (const QString& n : names) out << n + " " + type;
    return out;
}

// Splits on blanks and drops empty parts, so a doubled or closing blank adds no nameless column.
// The long lists below are adjacent literals that the compiler joins with nothing between them:
// each piece except the last must end in a blank, or its last name would fuse with the first name
// of the next piece.
QStringList words(const char* text) { return QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts); }

// Builds 134 columns: 5 leading ones, two blocks of 34 (four status columns and 30 amounts), 29
// differences, 29 totals and 3 closing ones. Columns that follow a pattern are generated and the
// exceptions are spelled out, so a name added to the amounts list appears in both the BARU and the
// LAMA block, but not among the differences or totals.
QStringList shortfallColumns() {
    QStringList c = {"TGLBAYAR date", "KDJNSTRANS int(11)", "TGLGAJI date", "NIP varchar(18)", "NORUT int(11)"};
    const QStringList amounts = words(
        "GAPOK TJISTRI TJANAK TJTPP TJESELON TJFUNGSI TJSTRUK TJGURU TJLANGKA TJTKD TJTERPENCIL TJKHUSUS TJBERAS "
        "TJPAJAK TJASKES TJUMUM TBULAT KOTOR PIWP PASKES PPAJAK PBULOG PTAPERUM PSEWA PHUTANG PKORPRI PIRDHATA "
        "PKOPERASI POTONGAN BERSIH");
    // The new and old blocks: counts, status and rank, then the amounts.
    for (const QString& suffix : {QStringLiteral("BARU"), QStringLiteral("LAMA")}) {
        // Plus binds tighter than the stream operator, so each name, suffix and type is one
        // finished string before it is appended.
        c << "JISTRI" + suffix + " int(11)" << "JANAK" + suffix + " int(11)";
        // The new block's name has a doubled A, so it cannot come from joining a base name and the
        // suffix as its neighbours do.
        c << (suffix == "BARU" ? "KDSTAPEGBAARU int(11)" : "KDSTAPEGLAMA int(11)");
        c << "KDPANGKAT" + suffix + " varchar(2)";
        // GAPOK gives "GAPOKBARU int(11)" in the first pass and "GAPOKLAMA int(11)" in the second.
        // TJISTRI in the LAMA block is the one exception, named TJISTRILAM; the BARU block keeps
        // the regular TJISTRIBARU.
        for (const QString& a : amounts)
            c << ((suffix == "LAMA" && a == "TJISTRI") ? QStringLiteral("TJISTRILAM int(11)") : a + suffix + " int(11)");
    }
    // Written out instead of derived from the amounts, because several names leave the
    // base-plus-SELISIH pattern: TJTPPSELISELISIH, PIWPSELISIIH, PASKESSELIH and PPAJAKSELIH.
    // TJGURU has no column here, which makes 29 names against 30 amounts. Keep the spellings
    // exactly as they are, since they are the expected column names.
    c << withType(words("GAPOKSELISIH TJISTRISELISIH TJANAKSELISIH TJTPPSELISELISIH TJESELONSELISIH TJFUNGSISELISIH "
                        "TJSTRUKSELISIH TJLANGKASELISIH TJTKDSELISIH TJTERPENCILSELISIH TJKHUSUSSELISIH TJBERASSELISIH "
                        "TJPAJAKSELISIH TJASKESSELISIH TJUMUMSELISIH TBULATSELISIH KOTORSELISIH PIWPSELISIIH PASKESSELIH "
                        "PPAJAKSELIH PBULOGSELISIH PTAPERUMSELISIH PSEWASELISIH PHUTANGSELISIH PKORPRISELISIH "
                        "PIRDHATASELISIH PKOPERASISELISIH POTONGANSELISIH BERSIHSELISIH"),
                  "int(11)");
    // These names do follow the pattern, but TJGURU is absent here too, so looping over the
    // amounts list would produce one column too many.
    c << withType(words("GAPOKTOTAL TJISTRITOTAL TJANAKTOTAL TJTPPTOTAL TJESELONTOTAL TJFUNGSITOTAL TJSTRUKTOTAL "
                        "TJLANGKATOTAL TJTKDTOTAL TJTERPENCILTOTAL TJKHUSUSTOTAL TJBERASTOTAL TJPAJAKTOTAL TJASKESTOTAL "
                        "TJUMUMTOTAL TBULATTOTAL KOTORTOTAL PIWPTOTAL PASKESTOTAL PPAJAKTOTAL PBULOGTOTAL PTAPERUMTOTAL "
                        "PSEWATOTAL PHUTANGTOTAL PKORPRITOTAL PIRDHATATOTAL PKOPERASITOTAL POTONGANTOTAL BERSIHTOTAL"),
                  "int(11)");
    // Inside a column text the default is quoted for strings and bare for numbers. The single
    // blank between these quotes is part of the expected text and differs from the empty default
    // used elsewhere.
    c << "TGLAKHIR date" << "KDSKPD varchar(3) DEFAULT ' '" << "KDSATKER varchar(20) DEFAULT ' '";
    return c;
}

// Builds 114 columns: 29 on the person and the codes, 30 amounts, 10 on file and payment, 17 on
// the certificate itself, and four numbered runs of seven.
QStringList certificateColumns() {
    // The zero date is a literal default of the column. MySQL and MariaDB refuse such a default
    // when strict mode is combined with NO_ZERO_DATE, so a server holding this table must run
    // without that pair.
    QStringList c = {"TGLGAJI date NOT NULL DEFAULT '0000-00-00'", "KDJNSTRANS smallint(1) NOT NULL DEFAULT 1",
                     "NIP varchar(18) NOT NULL", "NAMA varchar(50)", "GLRDEPAN varchar(30) DEFAULT ''",
                     "GLRBELAKANG varchar(30) DEFAULT ''", "KDJENKEL smallint(1) DEFAULT 1", "TGLLHR date",
                     "KDSTAWIN smallint(2) DEFAULT 1", "JISTRI smallint(1) DEFAULT 0", "JANAK smallint(2) DEFAULT 0",
                     "KDSTAPEG smallint(2)", "TMTSTOP date", "KDPANGKAT varchar(2)", "MASKER smallint(2)",
                     "PRSNGAPOK decimal(5,2)", "TMTTABEL date", "KDESELON varchar(2)", "KDFUNGSI varchar(5)",
                     "KDGURU varchar(3)", "KDSTRUK smallint(2) DEFAULT 0", "KDBERAS smallint(2) DEFAULT 2",
                     "KDLANGKA smallint(2) DEFAULT 0", "KDTERPENCIL varchar(3) DEFAULT '000'", "KDTKD smallint(2)",
                     "KDTJKHUSUS varchar(5) DEFAULT '00000'", "KDKORPRI varchar(2)", "KDKOPERASI varchar(2)",
                     "KDIRDHATA varchar(2)"};
    // The same 30 amounts in the same order as in the shortfall table, but here with a default of
    // 0 and a width of 8. The width in int(8) affects display only; int(8) and int(11) hold the
    // same range. As text they still differ, so the two lists cannot share one type.
    c << withType(words("GAPOK TJISTRI TJANAK TJTPP TJESELON TJFUNGSI TJSTRUK TJGURU TJLANGKA TJTKD TJTERPENCIL "
                        "TJKHUSUS TJBERAS TJPAJAK TJASKES TJUMUM TBULAT KOTOR PIWP PASKES PPAJAK PBULOG PTAPERUM "
                        "PSEWA PHUTANG PKORPRI PIRDHATA PKOPERASI POTONGAN BERSIH"),
                  "int(8) DEFAULT 0");
    c << "NODOSIR varchar(10)" << "KDSSBP varchar(3)" << "KDSKPD varchar(3)" << "KDSATKER varchar(20)"
      << "NPWP varchar(20)" << "NIPLAMA varchar(9)" << "KDHITUNG smallint(2) DEFAULT 1" << "KODEBYR varchar(10)"
      << "NOREK varchar(40)" << "CATATAN varchar(50) DEFAULT ''";
    // The texts in this group are char, not varchar as in the groups above. Trailing blanks of a
    // char value are removed on reading, which matters for any default written as a blank.
    c << "JENISSKPP smallint(6)" << "NOMORSKPP char(50) DEFAULT '1'" << "TGLSKPP date" << "JABKEPALA char(60)"
      << "NIPKEPALA char(18)" << "NMKEPALA char(60)" << "PENERBITSKEP char(60)" << "NOMORSKEP char(60)"
      << "TGLSKEP date" << "PENPOK int(8) DEFAULT 0" << "TMTPENSIUN date" << "PINDAHKE char(50)" << "TMTPINDAH date"
      << "TGLWAFAT date" << "HUTANG int(10)" << "KETHUTANG char(100)" << "TGLCETAK date";
    // A CHAR column's default of one blank reads back without its padding.
    for (const char* prefix : {"NMKEL", "TGLLHR", "KET", "TEM"})
        for (int i = 1; i <= 7; ++i)
            c << (QString::fromLatin1(prefix) + QString::number(i) +
                  (QLatin1String(prefix) == QLatin1String("TGLLHR") ? " date" : " char(30) DEFAULT ''"));
    // The loop above has added the runs one prefix at a time: NMKEL1 to NMKEL7, then TGLLHR1 to
    // TGLLHR7, and so on. The numbered TGLLHR columns are dates without a default and are separate
    // from the plain TGLLHR near the start.
    return c;
}

// Shared by the change stamps of the HISTORIS tables. Other tables spell theirs out because they
// differ: DETIL_KEKURANGAN has no ON UPDATE, SSBP has no default, and NOMOR_TBL adds NOT NULL.
// Being a global, this string is built during static initialisation, so expectedLayouts must not
// be called from another file's static initialiser, where it might not exist yet.
const QString kStamp = "timestamp DEFAULT current_timestamp() ON UPDATE";

}  // namespace

// A column text reads name, type, then NOT NULL, DEFAULT and ON UPDATE where they apply. A key
// text is the key's name with its columns in key order, which need not be table order:
// PENDIDIKAN_TBL lists JNSDIDIK first but keys on KDDIDIK first. Names keep their case, as in
// nomorspm or HIST_JIWA_iDX. Four tables have an empty key list, and SSBP, AUTOMUT and
// HISTORIS_PENDIDIKAN have a named key but no primary one.
const std::vector<Layout>& expectedLayouts() {
    // A local static is initialised once, on the first call, and C++ guards that step against
    // concurrent callers. Later calls skip the builders.
    static const std::vector<Layout> layouts = {
        {"PHOTOPEG", {"NIP varchar(18) NOT NULL", "GAMBAR mediumblob"}, {"PRIMARY(NIP)"}},
        {"FGAJI_KEKURANGAN", shortfallColumns(), {}},
        {"HAK_AKSES", {"PEMAKAI varchar(15)", "KODEAKSES varchar(10)"}, {}},
        {"UPT", {"KDSKPD varchar(3) NOT NULL", "SUBSKPD varchar(3) NOT NULL"}, {"PRIMARY(KDSKPD,SUBSKPD)"}},
        {"SUBSKPD",
         {"KDSKPD varchar(3) NOT NULL", "SUBSKPD varchar(3) NOT NULL", "NMSUBSKPD varchar(70)", "NMKEPALA varchar(50)",
          "NIPKEPALA varchar(18)", "NMBENDAHARA varchar(50)", "NIPBENDAHARA varchar(18)", "NMPEMBUATDAFTAR varchar(50)",
          "NIPPEMBUATDAFTAR varchar(18)", "NOREK varchar(20)", "NPWP varchar(25)", "KOTA varchar(30)",
          "JAB_KEPALA varchar(60)", "JAB_BENDAHARA varchar(60)", "JAB_PEMBUATDAFTAR varchar(60)", "NOTELP varchar(30)"},
         {"PRIMARY(KDSKPD,SUBSKPD)"}},
        {"CLOSE_GAJI", {"TGLGAJI date NOT NULL", "KDJNSTRANS smallint(2) NOT NULL", "STATUS smallint(2) DEFAULT 0"},
         {"PRIMARY(TGLGAJI,KDJNSTRANS)"}},
        {"SSBP",
         {"TGLGAJI date", "KDJNSTRANS smallint(2)", "KDTRANS smallint(2)", "NPWP varchar(15)", "NAMAWP varchar(70)",
          "ALAMATWP varchar(70)", "KDLEMBAGA varchar(3)", "NMLEMBAGA varchar(50)", "UNITORG varchar(3)", "NMORG varchar(50)",
          "KDSATKER varchar(6)", "NMSATKER varchar(50)", "KDPROGRAM varchar(8)", "NMPROGRAM varchar(50)", "KDGIAT varchar(8)",
          "NMGIAT varchar(50)", "KDLOKASI varchar(4)", "NMLOKASI varchar(50)", "MAP varchar(6)", "NMMAP varchar(50)",
          "JMLSETOR bigint(11)", "NOSPN varchar(30)", "TGLSPN date", "KDKPPN varchar(3)", "NMKPPN varchar(30)",
          "URAIAN varchar(100)", "UPDSTAMP timestamp ON UPDATE"},
         {"SSBP_KUNCI(TGLGAJI,KDJNSTRANS,KDTRANS)"}},
        {"AKUN_TBL", {"KDTRANS smallint(3) NOT NULL", "KDAKUN varchar(50)", "NMAKUN varchar(50)"}, {"PRIMARY(KDTRANS)"}},
        {"DETIL_KEKURANGAN",
         {"TGLBAYAR date NOT NULL", "NIP varchar(18) NOT NULL", "NORUT smallint(6) NOT NULL", "KETER smallint(6) NOT NULL",
          "JENISKEKURANGAN smallint(6) DEFAULT 0", "DARI date", "SAMPAI date", "JISTRI smallint(6)", "JANAK smallint(6)",
          "KDSTAPEG smallint(6)", "KDPANGKAT varchar(2)", "GAPOK int(11)", "MASKER smallint(6)", "PRSNGAPOK decimal(5,2)",
          "KDESELON varchar(2)", "TJESELON int(11)", "KDFUNGSI varchar(5)", "TJFUNGSI int(11)", "KDTJKHUSUS varchar(5)",
          "TJKHUSUS int(11)", "KDTKD smallint(6)", "TJTKD int(11)", "KDTERPENCIL smallint(6)", "TJTERPENCIL int(11)",
          "UPDSTAMP timestamp DEFAULT current_timestamp()", "JMLBULAN smallint(6) DEFAULT 0", "KDHITUNG smallint(6) DEFAULT 1",
          "TARIFBERAS int(11) DEFAULT 0"},
         {"PRIMARY(TGLBAYAR,NIP,NORUT,KETER)"}},
        {"JENIS_KEKURANGAN_GAJI", {"JENISKEKURANGAN smallint(2) NOT NULL", "NMKEKURANGAN varchar(60)"},
         {"PRIMARY(JENISKEKURANGAN)"}},
        {"STAWIN_TBL", {"KDSTAWIN smallint(6) NOT NULL", "NMSTAWIN varchar(20)"}, {"PRIMARY(KDSTAWIN)"}},
        {"AGAMA_TBL", {"KDAGAMA smallint(2) NOT NULL", "NMAGAMA varchar(20) NOT NULL"}, {"PRIMARY(KDAGAMA)"}},
        {"JENIS_DIDIK", {"JNSDIDIK smallint(6) NOT NULL", "NMJENISDIDIK varchar(20)"}, {"PRIMARY(JNSDIDIK)"}},
        {"USER_AKSES", {"PEMAKAI varchar(20) NOT NULL", "KDSKPD varchar(3) NOT NULL"}, {"PRIMARY(PEMAKAI,KDSKPD)"}},
        {"NOMOR_TBL",
         {"TGLGAJI date NOT NULL", "KDJNSTRANS smallint(2) NOT NULL", "KDSKPD varchar(3) NOT NULL",
          "KDTRANS smallint(2) NOT NULL", "NOMOR varchar(30)", "UPDSTAMP timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE"},
         {"PRIMARY(TGLGAJI,KDJNSTRANS,KDSKPD,KDTRANS)"}},
        {"JENISGAJI_TBL", {"KDGAJI smallint(2) NOT NULL", "NMGAJI varchar(20)"}, {"PRIMARY(KDGAJI)"}},
        {"AUTOMUT",
         {"TGLGAJI date", "NIP varchar(18)", "KDJIWA_L varchar(4)", "KDJIWA_B varchar(4)", "KDSTAPEG_L int(11)",
          "KDSTAPEG_B int(11)", "TGLPENSIUN date"},
         {"AUTOMUT_KUNCI(TGLGAJI,NIP)"}},
        {"NOMORSPM",
         {"TAHUN smallint(4) NOT NULL", "TGLGAJI date NOT NULL", "KDJNSTRANS smallint(6) NOT NULL",
          "KDSATKER varchar(20) NOT NULL", "TGLSPM date", "NOMORSPM varchar(50) NOT NULL DEFAULT ''"},
         {"PRIMARY(TGLGAJI,KDJNSTRANS,KDSATKER)", "nomorspm(TGLGAJI,KDJNSTRANS,KDSATKER)"}},
        {"NOMORSP2D",
         {"TAHUN smallint(4) NOT NULL", "TGLGAJI date NOT NULL", "KDJNSTRANS smallint(6) NOT NULL",
          "KDSKPD varchar(10) NOT NULL", "TGLSP2D date", "NOMORSP2D varchar(50) NOT NULL DEFAULT ''"},
         {"PRIMARY(TGLGAJI,KDJNSTRANS,KDSKPD)", "nomorsp2d(TGLGAJI,KDJNSTRANS,KDSKPD)"}},
        {"MEMFILE",
         {"TAHUN smallint(6) NOT NULL", "KODE varchar(10) NOT NULL DEFAULT ' '", "TEKSAWAL varchar(10) DEFAULT ' '",
          "NOMOR int(11) DEFAULT 0", "TEKS varchar(50) DEFAULT ' '", "NMONTH smallint(1) DEFAULT 1",
          "NYEAR smallint(1) DEFAULT 1"},
         {"PRIMARY(TAHUN,KODE)"}},
        {"AKUNSP2D",
         {"KDSSBP varchar(3) NOT NULL DEFAULT ''", "KDSKPD varchar(3) NOT NULL DEFAULT ''",
          "KDTRANS smallint(3) NOT NULL DEFAULT 0", "KDAKUN varchar(30) NOT NULL DEFAULT ''", "NMAKUN varchar(50)"},
         {"PRIMARY(KDSSBP,KDSKPD,KDTRANS,KDAKUN)"}},
        {"EDISI", {"TGLDB date", "TGLEDISI date"}, {}},
        {"PENDIDIKAN_TBL",
         {"JNSDIDIK smallint(3) NOT NULL", "KDDIDIK smallint(3) NOT NULL", "PENDIDIKAN varchar(50) NOT NULL DEFAULT ''"},
         {"PRIMARY(KDDIDIK,JNSDIDIK)"}},
        {"HISTORIS_ESELON",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDESELON varchar(2)", "TJESELON int(8)", "TGLSKEP date",
          "NOMORSKEP varchar(50)", "PENERBITSKEP varchar(50)", "KETERANGAN varchar(50)", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_ESELON_IDX(NIP,TMTGAJI)"}},
        {"HISTORIS_FUNGSIONAL",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDFUNGSI varchar(5) DEFAULT '00000'", "TJFUNGSI int(8)",
          "TGLSKEP date", "NOMORSKEP varchar(50) DEFAULT ' '", "PENERBITSKEP varchar(50) DEFAULT ' '",
          "KETERANGAN varchar(50) DEFAULT ' '", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_FUNGSI_IDX(NIP,TMTGAJI)"}},
        {"HISTORIS_FUNGSIKHUSUS",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDTJKHUSUS varchar(5) DEFAULT '00000'", "TJKHUSUS int(8)",
          "TGLSKEP date", "NOMORSKEP varchar(50) DEFAULT ' '", "PENERBITSKEP varchar(50) DEFAULT ' '",
          "KETERANGAN varchar(50) DEFAULT ' '", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_FUNGSIKHUSUS_IDX(NIP,TMTGAJI)"}},
        {"HISTORIS_GAPOK",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDSTAPEG smallint(2) DEFAULT 3", "KDPANGKAT varchar(2)",
          "GAPOK int(8) DEFAULT 0", "MASKER int(2) DEFAULT 0", "PRSNGAPOK decimal(5,2) DEFAULT 0.00", "TMTTABEL date", "TGLSKEP date",
          "NOMORSKEP varchar(50) DEFAULT ' '", "PENERBITSKEP varchar(50) DEFAULT ' '", "TMT date",
          "KETERANGAN varchar(50) DEFAULT ' '", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_GAPOK_IDX(NIP,TMTGAJI)"}},
        {"HISTORIS_JIWA",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDSTAWIN smallint(2) DEFAULT 1", "JISTRI smallint(2) DEFAULT 0",
          "JANAK smallint(2) DEFAULT 0", "KETERANGAN varchar(100) DEFAULT ' '", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_JIWA_iDX(NIP,TMTGAJI)"}},
        {"HISTORIS_PENDIDIKAN",
         {"NIP varchar(18)", "JNSDIDIK smallint(6)", "KDDIDIK smallint(6)", "TMTAWAL date", "TMTAKHIR date",
          "NOIJAZAH varchar(50)", "TGLIJAZAH date", "PENERBIT varchar(50)", "CATATAN varchar(100)", "UPDSTAMP " + kStamp},
         {"HIST_PENDIDIKAN_IDX(NIP,TMTAWAL,TMTAKHIR)"}},
        {"HISTORIS_SATKER",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDSSBP varchar(3)", "KDSKPD varchar(3)", "KDSATKER varchar(20)",
          "TGLSKEP date", "NOMORSKEP varchar(50)", "PENERBITSKEP varchar(50)", "KETERANGAN varchar(50)", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_SAKTER_IDX(NIP,TMTGAJI)"}},
        {"HISTORIS_STAPEG",
         {"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDSTAPEG smallint(2)", "TGLSTOP date", "TGLSKEP date",
          "NOMORSKEP varchar(50)", "PENERBITSKEP varchar(50)", "KETERANGAN varchar(50)", "TGLUPDATE " + kStamp},
         {"PRIMARY(TMTGAJI,NIP)", "HIST_STAPEG_IDX(NIP,TMTGAJI)"}},
        {"SKPP_PEGAWAI", certificateColumns(), {}},
    };
    // Callers share this one constant list, so references into it stay good until the program's
    // static objects are destroyed.
    return layouts;
}

}  // namespace vendaro::test
