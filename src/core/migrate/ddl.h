/*
 * Each constant is the full text of one CREATE TABLE statement, without parameters or a closing
 * semicolon, and nothing here sends it. Editing a layout therefore reaches only databases that do
 * not have the table yet; an existing table needs a separate ALTER. No statement declares a
 * foreign key, so the server does not check that a code stored in one table exists in another.
 * Some tables have no primary key and accept repeated rows as created here. Text columns are
 * latin1, which limits the characters they can hold.
 */
#pragma once
// The layouts of the tables the migrations create, as the statements that
// create them, every one InnoDB so that a transaction (and a cluster's
// replication) covers its rows. A table that exists already refuses its
// statement and keeps its columns and rows; the storage step converts its
// engine.

namespace vendaro::migrate::ddl {

// One picture per NIP, so a new picture must replace the row instead of adding one. A blob holds
// at most 65,535 bytes, which bounds the size of GAMBAR.
inline constexpr const char* photopeg = R"(
CREATE TABLE photopeg (
  NIP varchar(18) NOT NULL,
  GAMBAR blob,
  PRIMARY KEY (NIP)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// A wide row that sets the BARU and LAMA figures side by side, followed by SELISIH and TOTAL
// amounts. No column has a default, so an amount left out of an insert is NULL, and a + or - on it
// in SQL gives NULL. Some names depart from the stem-plus-suffix pattern, such as TJISTRILAM and
// PASKESSELIH, so SQL must spell them as they stand here. The int columns end at 2,147,483,647,
// while the engine's amounts are 64-bit.
inline constexpr const char* fgajiKekurangan = R"(
CREATE TABLE fgaji_kekurangan (
  TGLBAYAR date, KDJNSTRANS int(11), TGLGAJI date, NIP varchar(18), NORUT int(11), JISTRIBARU int(11),
  JANAKBARU int(11), KDSTAPEGBAARU int(11), KDPANGKATBARU varchar(2), GAPOKBARU int(11), TJISTRIBARU int(11), TJANAKBARU int(11),
  TJTPPBARU int(11), TJESELONBARU int(11), TJFUNGSIBARU int(11), TJSTRUKBARU int(11), TJGURUBARU int(11), TJLANGKABARU int(11),
  TJTKDBARU int(11), TJTERPENCILBARU int(11), TJKHUSUSBARU int(11), TJBERASBARU int(11), TJPAJAKBARU int(11), TJASKESBARU int(11),
  TJUMUMBARU int(11), TBULATBARU int(11), KOTORBARU int(11), PIWPBARU int(11), PASKESBARU int(11), PPAJAKBARU int(11),
  PBULOGBARU int(11), PTAPERUMBARU int(11), PSEWABARU int(11), PHUTANGBARU int(11), PKORPRIBARU int(11), PIRDHATABARU int(11),
  PKOPERASIBARU int(11), POTONGANBARU int(11), BERSIHBARU int(11), JISTRILAMA int(11), JANAKLAMA int(11), KDSTAPEGLAMA int(11),
  KDPANGKATLAMA varchar(2), GAPOKLAMA int(11), TJISTRILAM int(11), TJANAKLAMA int(11), TJTPPLAMA int(11), TJESELONLAMA int(11),
  TJFUNGSILAMA int(11), TJSTRUKLAMA int(11), TJGURULAMA int(11), TJLANGKALAMA int(11), TJTKDLAMA int(11), TJTERPENCILLAMA int(11),
  TJKHUSUSLAMA int(11), TJBERASLAMA int(11), TJPAJAKLAMA int(11), TJASKESLAMA int(11), TJUMUMLAMA int(11), TBULATLAMA int(11),
  KOTORLAMA int(11), PIWPLAMA int(11), PASKESLAMA int(11), PPAJAKLAMA int(11), PBULOGLAMA int(11), PTAPERUMLAMA int(11),
  PSEWALAMA int(11), PHUTANGLAMA int(11), PKORPRILAMA int(11), PIRDHATALAMA int(11), PKOPERASILAMA int(11), POTONGANLAMA int(11),
  BERSIHLAMA int(11), GAPOKSELISIH int(11), TJISTRISELISIH int(11), TJANAKSELISIH int(11), TJTPPSELISELISIH int(11), TJESELONSELISIH int(11),
  TJFUNGSISELISIH int(11), TJSTRUKSELISIH int(11), TJLANGKASELISIH int(11), TJTKDSELISIH int(11), TJTERPENCILSELISIH int(11), TJKHUSUSSELISIH int(11),
  TJBERASSELISIH int(11), TJPAJAKSELISIH int(11), TJASKESSELISIH int(11), TJUMUMSELISIH int(11), TBULATSELISIH int(11), KOTORSELISIH int(11),
  PIWPSELISIIH int(11), PASKESSELIH int(11), PPAJAKSELIH int(11), PBULOGSELISIH int(11), PTAPERUMSELISIH int(11), PSEWASELISIH int(11),
  PHUTANGSELISIH int(11), PKORPRISELISIH int(11), PIRDHATASELISIH int(11), PKOPERASISELISIH int(11), POTONGANSELISIH int(11), BERSIHSELISIH int(11),
  GAPOKTOTAL int(11), TJISTRITOTAL int(11), TJANAKTOTAL int(11), TJTPPTOTAL int(11), TJESELONTOTAL int(11), TJFUNGSITOTAL int(11),
  TJSTRUKTOTAL int(11), TJLANGKATOTAL int(11), TJTKDTOTAL int(11), TJTERPENCILTOTAL int(11), TJKHUSUSTOTAL int(11), TJBERASTOTAL int(11),
  TJPAJAKTOTAL int(11), TJASKESTOTAL int(11), TJUMUMTOTAL int(11), TBULATTOTAL int(11), KOTORTOTAL int(11), PIWPTOTAL int(11),
  PASKESTOTAL int(11), PPAJAKTOTAL int(11), PBULOGTOTAL int(11), PTAPERUMTOTAL int(11), PSEWATOTAL int(11), PHUTANGTOTAL int(11),
  PKORPRITOTAL int(11), PIRDHATATOTAL int(11), PKOPERASITOTAL int(11), POTONGANTOTAL int(11), BERSIHTOTAL int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Without a key the same PEMAKAI and KODEAKSES pair can be stored twice, so code that grants a
// right has to look first. PEMAKAI takes 15 characters here but 20 in user_akses; a name used in
// both must fit the shorter.
inline constexpr const char* hakAkses = R"(
CREATE TABLE hak_akses (
  PEMAKAI varchar(15),
  KODEAKSES varchar(10)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Only key columns: the presence of a row is all the information it carries, and a pair can occur
// once.
inline constexpr const char* upt = R"(
CREATE TABLE upt (
  KDSKPD varchar(3) NOT NULL,
  SUBSKPD varchar(3) NOT NULL,
  PRIMARY KEY (KDSKPD, SUBSKPD)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Uses the same two-part key as upt, but the tables are not linked: a pair can stand in one and be
// absent from the other. A SUBSKPD code is unique only within its KDSKPD, so '001' may recur under
// another one.
inline constexpr const char* subskpd = R"(
CREATE TABLE subskpd (
  KDSKPD varchar(3) NOT NULL,
  SUBSKPD varchar(3) NOT NULL,
  NMSUBSKPD varchar(70),
  NMKEPALA varchar(50),
  NIPKEPALA varchar(18),
  NMBENDAHARA varchar(50),
  NIPBENDAHARA varchar(18),
  NMPEMBUATDAFTAR varchar(50),
  NIPPEMBUATDAFTAR varchar(18),
  NOREK varchar(20),
  NPWP varchar(25),
  KOTA varchar(30),
  JAB_KEPALA varchar(60),
  JAB_BENDAHARA varchar(60),
  JAB_PEMBUATDAFTAR varchar(60),
  NOTELP varchar(30),
  PRIMARY KEY (KDSKPD, SUBSKPD)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// One STATUS per salary date and KDJNSTRANS. An insert that omits STATUS gets 0, but a pair never
// inserted has no row at all, so readers must handle both cases.
inline constexpr const char* closeGaji = R"(
CREATE TABLE CLOSE_GAJI (
  TGLGAJI date NOT NULL,
  KDJNSTRANS smallint(2) NOT NULL,
  STATUS smallint(2) DEFAULT 0,
  PRIMARY KEY (TGLGAJI, KDJNSTRANS)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Codes are stored together with their names, so a later change of a name elsewhere does not alter
// rows already written. JMLSETOR is a 64-bit bigint; the 11 is a display width, not a limit on the
// digits. UPDSTAMP stays NULL after an insert and is filled by the first update that changes the
// row.
inline constexpr const char* ssbp = R"(
CREATE TABLE ssbp (
  TGLGAJI date,
  KDJNSTRANS smallint(2),
  KDTRANS smallint(2),
  NPWP varchar(15),
  NAMAWP varchar(70),
  ALAMATWP varchar(70),
  KDLEMBAGA varchar(3),
  NMLEMBAGA varchar(50),
  UNITORG varchar(3),
  NMORG varchar(50),
  KDSATKER varchar(6),
  NMSATKER varchar(50),
  KDPROGRAM varchar(8),
  NMPROGRAM varchar(50),
  KDGIAT varchar(8),
  NMGIAT varchar(50),
  KDLOKASI varchar(4),
  NMLOKASI varchar(50),
  MAP varchar(6),
  NMMAP varchar(50),
  JMLSETOR bigint(11),
  NOSPN varchar(30),
  TGLSPN date,
  KDKPPN varchar(3),
  NMKPPN varchar(30),
  URAIAN varchar(100),
  UPDSTAMP timestamp NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// KDTRANS alone is the key, so a code has a single account here; akunsp2d is the layout that
// allows several for one code.
inline constexpr const char* akunTbl = R"(
CREATE TABLE akun_tbl (
  KDTRANS smallint(3) NOT NULL,
  KDAKUN varchar(50),
  NMAKUN varchar(50),
  PRIMARY KEY (KDTRANS)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// KETER tells apart the rows that share TGLBAYAR, NIP and NORUT: KETER 1 and 2 can stand together,
// while a second row with KETER 1 is refused. The key columns become NOT NULL through the primary
// key although the text does not say so. UPDSTAMP records the insert and is not refreshed by
// updates. KDHITUNG starts at 1 when omitted, unlike JMLBULAN and TARIFBERAS, which start at 0.
inline constexpr const char* detilKekurangan = R"(
CREATE TABLE detil_kekurangan (
  TGLBAYAR date,
  NIP varchar(18),
  NORUT smallint(6),
  KETER smallint(6),
  JENISKEKURANGAN smallint(6) DEFAULT 0,
  DARI date,
  SAMPAI date,
  JISTRI smallint(6),
  JANAK smallint(6),
  KDSTAPEG smallint(6),
  KDPANGKAT varchar(2),
  GAPOK int(11),
  MASKER smallint(6),
  PRSNGAPOK decimal(5,2),
  KDESELON varchar(2),
  TJESELON int(11),
  KDFUNGSI varchar(5),
  TJFUNGSI int(11),
  KDTJKHUSUS varchar(5),
  TJKHUSUS int(11),
  KDTKD smallint(6),
  TJTKD int(11),
  KDTERPENCIL smallint(6),
  TJTERPENCIL int(11),
  UPDSTAMP timestamp NULL DEFAULT CURRENT_TIMESTAMP,
  JMLBULAN smallint DEFAULT 0,
  KDHITUNG smallint DEFAULT 1,
  TARIFBERAS int(11) DEFAULT 0,
  PRIMARY KEY (TGLBAYAR, NIP, NORUT, KETER)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The code column has the same name as JENISKEKURANGAN in detil_kekurangan, whose default of 0
// finds a name on a join only if a row 0 exists here.
inline constexpr const char* jenisKekuranganGaji = R"(
CREATE TABLE jenis_kekurangan_gaji (
  JENISKEKURANGAN smallint(2) NOT NULL,
  NMKEKURANGAN varchar(60),
  PRIMARY KEY (JENISKEKURANGAN)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The name may be NULL, so a lookup can find the code and still return no text.
inline constexpr const char* stawinTbl = R"(
CREATE TABLE stawin_tbl (
  KDSTAWIN smallint(6) NOT NULL,
  NMSTAWIN varchar(20),
  PRIMARY KEY (KDSTAWIN)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Here the name is NOT NULL as well, so a row has to be inserted with both values.
inline constexpr const char* agamaTbl = R"(
CREATE TABLE agama_tbl (
  KDAGAMA smallint(2) NOT NULL,
  NMAGAMA varchar(20) NOT NULL,
  PRIMARY KEY (KDAGAMA)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// JNSDIDIK is also part of the key of PENDIDIKAN_TBL, so the two tables join on it.
inline constexpr const char* jenisDidik = R"(
CREATE TABLE jenis_didik (
  JNSDIDIK smallint(6) NOT NULL,
  NMJENISDIDIK varchar(20),
  PRIMARY KEY (JNSDIDIK)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The key allows several KDSKPD values for one PEMAKAI, one row each, and refuses a repeated pair.
// It starts with PEMAKAI, so listing one user's rows is an index lookup.
inline constexpr const char* userAkses = R"(
CREATE TABLE user_akses (
  PEMAKAI varchar(20) NOT NULL,
  KDSKPD varchar(3) NOT NULL,
  PRIMARY KEY (PEMAKAI, KDSKPD)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// KDTRANS is part of the key, so one KDSKPD can hold, for the same pay run, a number with code 1
// and another with code 2 as two rows. UPDSTAMP follows both inserts and changes.
inline constexpr const char* nomorTbl = R"(
CREATE TABLE nomor_tbl (
  TGLGAJI date NOT NULL,
  KDJNSTRANS smallint(2) NOT NULL,
  KDSKPD varchar(3) NOT NULL,
  KDTRANS smallint(2) NOT NULL COMMENT '1=SPM, 2=SP2D,3=SKPP,4=DAFTAR GAJI',
  NOMOR varchar(30),
  UPDSTAMP timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TGLGAJI, KDJNSTRANS, KDSKPD, KDTRANS)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// NMGAJI compares by byte because of latin1_bin: 'Gaji' and 'GAJI' are different values here,
// though equal under latin1's default collation.
inline constexpr const char* jenisgajiTbl = R"(
CREATE TABLE jenisgaji_tbl (
  KDGAJI smallint(2) NOT NULL,
  NMGAJI varchar(20) COLLATE latin1_bin,
  PRIMARY KEY (KDGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The _L and _B columns hold two values of the same code side by side in one row. KDJIWA is text,
// so a leading zero survives: '0102' would become 102 in a number column. There is no key, so
// running the same date and NIP twice can leave two rows.
inline constexpr const char* automut = R"(
CREATE TABLE automut (
  TGLGAJI date,
  NIP varchar(18),
  KDJIWA_L varchar(4),
  KDJIWA_B varchar(4),
  KDSTAPEG_L int(11),
  KDSTAPEG_B int(11),
  TGLPENSIUN date
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// TAHUN is not part of the key, so it cannot separate two rows with the same date, KDJNSTRANS and
// KDSATKER; the second insert is refused whatever its year.
inline constexpr const char* nomorspm = R"(
CREATE TABLE nomorspm (
  TAHUN smallint(4) NOT NULL,
  TGLGAJI date NOT NULL,
  KDJNSTRANS smallint(6) NOT NULL,
  KDSATKER varchar(20) NOT NULL,
  TGLSPM date,
  NOMORSPM varchar(50) NOT NULL DEFAULT '',
  PRIMARY KEY (TGLGAJI, KDJNSTRANS, KDSATKER),
  KEY nomorspm (TGLGAJI, KDJNSTRANS, KDSATKER)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Has the layout of nomorspm but is keyed by KDSKPD instead of KDSATKER, so there is one number
// per KDSKPD and pay run.
inline constexpr const char* nomorsp2d = R"(
CREATE TABLE nomorsp2d (
  TAHUN smallint(4) NOT NULL,
  TGLGAJI date NOT NULL,
  KDJNSTRANS smallint(6) NOT NULL,
  KDSKPD varchar(10) NOT NULL,
  TGLSP2D date,
  NOMORSP2D varchar(50) NOT NULL DEFAULT '',
  PRIMARY KEY (TGLGAJI, KDJNSTRANS, KDSKPD),
  KEY nomorsp2d (TGLGAJI, KDJNSTRANS, KDSKPD)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// NOMOR is kept per TAHUN and KODE, so a new year starts its own row, at 0 unless the insert says
// otherwise. The text defaults are a single space, not NULL, so tests for IS NULL miss them.
inline constexpr const char* memfile = R"(
CREATE TABLE memfile (
  TAHUN smallint(6) NOT NULL,
  KODE varchar(10) NOT NULL DEFAULT ' ',
  TEKSAWAL varchar(10) DEFAULT ' ',
  NOMOR int(11) DEFAULT 0,
  TEKS varchar(50) DEFAULT ' ',
  NMONTH smallint(1) DEFAULT 1,
  NYEAR smallint(1) DEFAULT 1,
  PRIMARY KEY (TAHUN, KODE)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// KDAKUN belongs to the key, so one KDSSBP, KDSKPD and KDTRANS may have several accounts. Changing
// an account code is thus a change of key: inserting the new code leaves the old row in place.
inline constexpr const char* akunsp2d = R"(
CREATE TABLE akunsp2d (
  KDSSBP varchar(3) NOT NULL DEFAULT '',
  KDSKPD varchar(3) NOT NULL DEFAULT '',
  KDTRANS smallint(3) NOT NULL DEFAULT 0,
  KDAKUN varchar(30) NOT NULL DEFAULT '',
  NMAKUN varchar(50),
  PRIMARY KEY (KDSSBP, KDSKPD, KDTRANS, KDAKUN)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Nothing limits the table to one row, so a writer must update the row it finds; a further insert
// would add a second one.
inline constexpr const char* edisi = R"(
CREATE TABLE EDISI (
  TGLDB date,
  TGLEDISI date
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// A KDDIDIK may recur under different JNSDIDIK values, so a lookup needs both codes to find one
// row. The key starts with KDDIDIK and therefore does not help a search by JNSDIDIK alone.
inline constexpr const char* pendidikanTbl = R"(
CREATE TABLE PENDIDIKAN_TBL (
  JNSDIDIK smallint(3) NOT NULL,
  KDDIDIK smallint(3) NOT NULL,
  PENDIDIKAN varchar(50) NOT NULL DEFAULT '',
  PRIMARY KEY (KDDIDIK, JNSDIDIK)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// One row per NIP and TMTGAJI: a second change for the same date has to update the row. The
// primary key starts with the date, so the extra index on NIP first is what makes it quick to read
// one employee's history or find the newest row up to a given date. TGLUPDATE moves only when an
// update really changes a value.
inline constexpr const char* historisEselon = R"(
CREATE TABLE HISTORIS_ESELON (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDESELON varchar(2),
  TJESELON int(8),
  TGLSKEP date,
  NOMORSKEP varchar(50),
  PENERBITSKEP varchar(50),
  KETERANGAN varchar(50),
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_ESELON_IDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The defaults apply only when an insert omits the column; an explicit NULL is stored as NULL.
// KDFUNGSI is text, so '00000' keeps its five digits and must be compared as a string.
inline constexpr const char* historisFungsional = R"(
CREATE TABLE HISTORIS_FUNGSIONAL (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDFUNGSI varchar(5) DEFAULT '00000',
  TJFUNGSI int(8),
  TGLSKEP date,
  NOMORSKEP varchar(50) DEFAULT ' ',
  PENERBITSKEP varchar(50) DEFAULT ' ',
  KETERANGAN varchar(50) DEFAULT ' ',
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_FUNGSI_IDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Mirrors HISTORIS_FUNGSIONAL with KDTJKHUSUS and TJKHUSUS. As the tables are separate, one NIP
// can have an entry in both for the same date.
inline constexpr const char* historisFungsikhusus = R"(
CREATE TABLE HISTORIS_FUNGSIKHUSUS (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDTJKHUSUS varchar(5) DEFAULT '00000',
  TJKHUSUS int(8),
  TGLSKEP date,
  NOMORSKEP varchar(50) DEFAULT ' ',
  PENERBITSKEP varchar(50) DEFAULT ' ',
  KETERANGAN varchar(50) DEFAULT ' ',
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_FUNGSIKHUSUS_IDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// PRSNGAPOK holds two decimals up to 999.99, so 80.456 is stored as 80.46. Left out of an insert
// it becomes 0, not NULL, a difference that matters to code such as EngineVars that keeps null
// apart from zero. TMT is separate from TMTGAJI and plays no part in the key.
inline constexpr const char* historisGapok = R"(
CREATE TABLE HISTORIS_GAPOK (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDSTAPEG smallint(2) DEFAULT 3,
  KDPANGKAT varchar(2),
  GAPOK int(8) DEFAULT 0,
  MASKER int(2) DEFAULT 0,
  PRSNGAPOK decimal(5,2) DEFAULT 0,
  TMTTABEL date,
  TGLSKEP date,
  NOMORSKEP varchar(50) DEFAULT ' ',
  PENERBITSKEP varchar(50) DEFAULT ' ',
  TMT date,
  KETERANGAN varchar(50) DEFAULT ' ',
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_GAPOK_IDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// JISTRI and JANAK are separate counts, both 0 when omitted, while KDSTAWIN falls back to 1. A
// change of either count needs the full row, since an omitted value takes its default and not the
// previous row's value.
inline constexpr const char* historisJiwa = R"(
CREATE TABLE HISTORIS_JIWA (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDSTAWIN smallint(2) DEFAULT 1,
  JISTRI smallint(2) DEFAULT 0,
  JANAK smallint(2) DEFAULT 0,
  KETERANGAN varchar(100) DEFAULT ' ',
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_JIWA_iDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Unlike most history tables here it has no primary key; its index only speeds up searches by NIP
// and does not refuse repeats. One NIP may thus have several rows, even for the same period.
inline constexpr const char* historisPendidikan = R"(
CREATE TABLE HISTORIS_PENDIDIKAN (
  NIP varchar(18),
  JNSDIDIK smallint(6),
  KDDIDIK smallint(6),
  TMTAWAL date,
  TMTAKHIR date,
  NOIJAZAH varchar(50),
  TGLIJAZAH date,
  PENERBIT varchar(50),
  CATATAN varchar(100),
  UPDSTAMP timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  KEY HIST_PENDIDIKAN_IDX (NIP, TMTAWAL, TMTAKHIR)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The three codes are stored as one set per date, so a row should be written with all of them: an
// omitted code becomes NULL and is not carried over from the earlier row.
inline constexpr const char* historisSatker = R"(
CREATE TABLE HISTORIS_SATKER (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDSSBP varchar(3),
  KDSKPD varchar(3),
  KDSATKER varchar(20),
  TGLSKEP date,
  NOMORSKEP varchar(50),
  PENERBITSKEP varchar(50),
  KETERANGAN varchar(50),
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_SAKTER_IDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// KDSTAPEG has no default here, so leaving it out gives NULL, whereas HISTORIS_GAPOK would fill in
// 3.
inline constexpr const char* historisStapeg = R"(
CREATE TABLE HISTORIS_STAPEG (
  TMTGAJI date NOT NULL,
  NIP varchar(18) NOT NULL,
  KDSTAPEG smallint(2),
  TGLSTOP date,
  TGLSKEP date,
  NOMORSKEP varchar(50),
  PENERBITSKEP varchar(50),
  KETERANGAN varchar(50),
  TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (TMTGAJI, NIP),
  KEY HIST_STAPEG_IDX (NIP, TMTGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The columns from TGLGAJI to CATATAN bear the names of EngineVars members without the leading M,
// so copyRowToEngine can match them: GAPOK goes to MGAPOK. Renaming one would break that match
// without an error, as unmatched columns are passed over. The numbered columns NMKEL, TGLLHR, KET
// and TEM form seven sets, so an eighth entry has no place. The char columns lose trailing spaces
// when read, so a default of one space normally comes back empty. The table is created without a
// key, so it does not itself refuse a repeated NIP and date.
inline constexpr const char* skppPegawai = R"(
CREATE TABLE SKPP_PEGAWAI (
  TGLGAJI date NOT NULL DEFAULT '0000-00-00',
  KDJNSTRANS smallint(1) NOT NULL DEFAULT 1,
  NIP varchar(18) NOT NULL,
  NAMA varchar(50),
  GLRDEPAN varchar(30) DEFAULT '',
  GLRBELAKANG varchar(30) DEFAULT '',
  KDJENKEL smallint(1) DEFAULT 1,
  TGLLHR date,
  KDSTAWIN smallint(2) DEFAULT 1,
  JISTRI smallint(1) DEFAULT 0,
  JANAK smallint(2) DEFAULT 0,
  KDSTAPEG smallint(2),
  TMTSTOP date,
  KDPANGKAT varchar(2),
  MASKER smallint(2),
  PRSNGAPOK decimal(5,2),
  TMTTABEL date,
  KDESELON varchar(2),
  KDFUNGSI varchar(5),
  KDGURU varchar(3),
  KDSTRUK smallint(2) DEFAULT 0,
  KDBERAS smallint(2) DEFAULT 2,
  KDLANGKA smallint(2) DEFAULT 0,
  KDTERPENCIL varchar(3) DEFAULT '000',
  KDTKD smallint(2),
  KDTJKHUSUS varchar(5) DEFAULT '00000',
  KDKORPRI varchar(2),
  KDKOPERASI varchar(2),
  KDIRDHATA varchar(2),
  GAPOK int(8) DEFAULT 0,
  TJISTRI int(8) DEFAULT 0,
  TJANAK int(8) DEFAULT 0,
  TJTPP int(8) DEFAULT 0,
  TJESELON int(8) DEFAULT 0,
  TJFUNGSI int(8) DEFAULT 0,
  TJSTRUK int(8) DEFAULT 0,
  TJGURU int(8) DEFAULT 0,
  TJLANGKA int(8) DEFAULT 0,
  TJTKD int(8) DEFAULT 0,
  TJTERPENCIL int(8) DEFAULT 0,
  TJKHUSUS int(8) DEFAULT 0,
  TJBERAS int(8) DEFAULT 0,
  TJPAJAK int(8) DEFAULT 0,
  TJASKES int(8) DEFAULT 0,
  TJUMUM int(8) DEFAULT 0,
  TBULAT int(8) DEFAULT 0,
  KOTOR int(8) DEFAULT 0,
  PIWP int(8) DEFAULT 0,
  PASKES int(8) DEFAULT 0,
  PPAJAK int(8) DEFAULT 0,
  PBULOG int(8) DEFAULT 0,
  PTAPERUM int(8) DEFAULT 0,
  PSEWA int(8) DEFAULT 0,
  PHUTANG int(8) DEFAULT 0,
  PKORPRI int(8) DEFAULT 0,
  PIRDHATA int(8) DEFAULT 0,
  PKOPERASI int(8) DEFAULT 0,
  POTONGAN int(8) DEFAULT 0,
  BERSIH int(8) DEFAULT 0,
  NODOSIR varchar(10),
  KDSSBP varchar(3),
  KDSKPD varchar(3),
  KDSATKER varchar(20),
  NPWP varchar(20),
  NIPLAMA varchar(9),
  KDHITUNG smallint(2) DEFAULT 1,
  KODEBYR varchar(10),
  NOREK varchar(40),
  CATATAN varchar(50) DEFAULT '',
  JENISSKPP smallint(6),
  NOMORSKPP char(50) DEFAULT '1',
  TGLSKPP date,
  JABKEPALA char(60),
  NIPKEPALA char(18),
  NMKEPALA char(60),
  PENERBITSKEP char(60),
  NOMORSKEP char(60),
  TGLSKEP date,
  PENPOK int(8) DEFAULT 0,
  TMTPENSIUN date,
  PINDAHKE char(50),
  TMTPINDAH date,
  TGLWAFAT date,
  HUTANG int(10),
  KETHUTANG char(100),
  TGLCETAK date,
  NMKEL1 char(30) DEFAULT ' ',
  NMKEL2 char(30) DEFAULT ' ',
  NMKEL3 char(30) DEFAULT ' ',
  NMKEL4 char(30) DEFAULT ' ',
  NMKEL5 char(30) DEFAULT ' ',
  NMKEL6 char(30) DEFAULT ' ',
  NMKEL7 char(30) DEFAULT ' ',
  TGLLHR1 date,
  TGLLHR2 date,
  TGLLHR3 date,
  TGLLHR4 date,
  TGLLHR5 date,
  TGLLHR6 date,
  TGLLHR7 date,
  KET1 char(30) DEFAULT ' ',
  KET2 char(30) DEFAULT ' ',
  KET3 char(30) DEFAULT ' ',
  KET4 char(30) DEFAULT ' ',
  KET5 char(30) DEFAULT ' ',
  KET6 char(30) DEFAULT ' ',
  KET7 char(30) DEFAULT ' ',
  TEM1 char(30) DEFAULT ' ',
  TEM2 char(30) DEFAULT ' ',
  TEM3 char(30) DEFAULT ' ',
  TEM4 char(30) DEFAULT ' ',
  TEM5 char(30) DEFAULT ' ',
  TEM6 char(30) DEFAULT ' ',
  TEM7 char(30) DEFAULT ' '
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

}  // namespace vendaro::migrate::ddl
