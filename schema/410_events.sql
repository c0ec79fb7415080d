-- Personnel events: the employee view of the older certificate screen, its
-- certificate table, and NOMOR(1), which draws the next certificate number
-- from the same MEMFILE counter ("SKPP", current year) as the program's
-- allocator, so both certificate screens share one sequence.

-- One row per employee: rank, eselon and position names of the rows in force today.
CREATE OR REPLACE VIEW VWPEGAWAI AS
  SELECT m.NIP AS NIP, m.NAMA AS NAMA, m.GLRDEPAN AS GLRDEPAN, m.GLRBELAKANG AS GLRBELAKANG, m.TGLLHR AS TGLLHR,
         m.KDPANGKAT AS KDPANGKAT, p.NMPANGKAT AS NMPANGKAT, p.NMGOL AS NMGOL, m.KDESELON AS KDESELON,
         (SELECT e.URAIAN FROM ESELON_TBL e WHERE e.KDESELON = m.KDESELON
           ORDER BY e.TMTESELON <= CURDATE() DESC, e.TMTESELON DESC LIMIT 1) AS URAIAN,
         m.KDFUNGSI AS KDFUNGSI,
         (SELECT j.NMJABATAN FROM JABATAN_TBL j WHERE j.KDJABATAN = m.KDFUNGSI
           ORDER BY j.TMTJABATAN <= CURDATE() DESC, j.TMTJABATAN DESC LIMIT 1) AS NMJABATAN,
         m.BUP AS BUP, m.KDSTAPEG AS KDSTAPEG, m.TMTSTOP AS TMTSTOP, s.NMSATKER AS NMSATKER
  FROM MSTPEGAWAI m
  LEFT JOIN PANGKAT_TBL p ON p.KDPANGKAT = m.KDPANGKAT
  LEFT JOIN SATKER_TBL s ON s.KDSATKER = m.KDSATKER;

CREATE TABLE IF NOT EXISTS SKPP (
  TGLGAJI date DEFAULT NULL,
  KDJNSTRANS smallint(1) DEFAULT 1,
  JNSSKPP smallint(2) DEFAULT NULL,
  NIP varchar(18) NOT NULL DEFAULT '',
  CATATAN varchar(50) DEFAULT ' ',
  PENERBITSK varchar(60) DEFAULT NULL,
  NOMORSK varchar(60) DEFAULT NULL,
  TANGGALSK date DEFAULT NULL,
  TGLWAFAT date DEFAULT NULL,
  TMTPENSIUN date DEFAULT NULL,
  PENPOK int(10) DEFAULT 0,
  NOMORSKPP varchar(50) DEFAULT NULL,
  TGLSKPP date DEFAULT NULL,
  PINDAHKE varchar(50) DEFAULT NULL,
  HUTANG int(10) DEFAULT 0,
  KETHUTANG varchar(100) DEFAULT NULL,
  PRIMARY KEY (NIP)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The month's proposed mutations and the certificates of the employees,
-- with the columns the start-up migrations give them, made transactional so
-- that a proposal run or a certificate save is stored whole or not at all.
CREATE TABLE IF NOT EXISTS AUTOMUT (
  TGLGAJI date,
  NIP varchar(18),
  KDJIWA_L varchar(4),
  KDJIWA_B varchar(4),
  KDSTAPEG_L int(11),
  KDSTAPEG_B int(11),
  TGLPENSIUN date
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS SKPP_PEGAWAI (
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
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

DROP FUNCTION IF EXISTS NOMOR;

DELIMITER $$
CREATE FUNCTION NOMOR(jenis INT) RETURNS VARCHAR(100) CHARSET latin1 NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_tahun INT DEFAULT YEAR(CURDATE());
  DECLARE v_nomor BIGINT DEFAULT 0;
  DECLARE v_awal VARCHAR(10) DEFAULT '';
  DECLARE v_teks VARCHAR(50) DEFAULT '';
  DECLARE v_bulan INT DEFAULT 1;
  DECLARE v_thn INT DEFAULT 1;
  IF jenis <> 1 THEN
    RETURN NULL;
  END IF;
  INSERT INTO MEMFILE (TAHUN, KODE, TEKSAWAL, NOMOR, TEKS, NMONTH, NYEAR)
    VALUES (v_tahun, 'SKPP', ' ', 1, '/', 1, 1) ON DUPLICATE KEY UPDATE TAHUN = TAHUN;
  -- Takes the counter and advances it in one statement, as the program's allocator does.
  UPDATE MEMFILE SET NOMOR = LAST_INSERT_ID(COALESCE(NOMOR, 1)) + 1 WHERE TAHUN = v_tahun AND KODE = 'SKPP';
  SET v_nomor = LAST_INSERT_ID();
  SELECT TEKSAWAL, TEKS, NMONTH, NYEAR INTO v_awal, v_teks, v_bulan, v_thn
    FROM MEMFILE WHERE TAHUN = v_tahun AND KODE = 'SKPP';
  RETURN CONCAT(TRIM(COALESCE(v_awal, '')),
                IF(v_nomor < 10000, LPAD(v_nomor, 4, '0'), CAST(v_nomor AS CHAR)),
                TRIM(COALESCE(v_teks, '')),
                IF(v_bulan = 1, DATE_FORMAT(CURDATE(), '%m'), ''),
                IF(v_thn = 1, CAST(YEAR(CURDATE()) AS CHAR), ''));
END$$
DELIMITER ;
