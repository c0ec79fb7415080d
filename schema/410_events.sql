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

-- The month's proposed mutations (AUTOMUT) and the certificates of the
-- employees (SKPP_PEGAWAI) are created by the start-up migration, on a fresh
-- database as on an existing installation.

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
