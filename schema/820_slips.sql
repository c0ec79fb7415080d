-- The slips and listings of the stored runs: the prepared back-pay result
-- table that the one-employee back-pay listing reads, in FGAJI's columns.
CREATE TABLE IF NOT EXISTS F_RAPEL LIKE FGAJI;

-- The annual tax slip (form 1721-A1) of one employee and tax year: the figures
-- computed from the year's stored payroll lines when the slip is printed.
CREATE TABLE IF NOT EXISTS SPTPPHPS21 (
  NIP varchar(18) NOT NULL,
  TAHUN int NOT NULL,
  NAMA varchar(50) DEFAULT NULL,
  NPWP varchar(30) DEFAULT NULL,
  KDJENKEL smallint(1) DEFAULT NULL,
  KDPANGKAT varchar(2) DEFAULT NULL,
  JISTRI smallint(1) DEFAULT 0,
  JANAK smallint(2) DEFAULT 0,
  KDSKPD varchar(3) DEFAULT NULL,
  KDSATKER varchar(20) DEFAULT NULL,
  MASAAWAL smallint(2) DEFAULT 0,
  MASAAKHIR smallint(2) DEFAULT 0,
  JMLBULAN smallint(2) DEFAULT 0,
  GAPOK bigint DEFAULT 0,
  TJISTRI bigint DEFAULT 0,
  TJANAK bigint DEFAULT 0,
  TJLAIN bigint DEFAULT 0,
  TJBERAS bigint DEFAULT 0,
  TJPAJAK bigint DEFAULT 0,
  TJASKES bigint DEFAULT 0,
  TBULAT bigint DEFAULT 0,
  KOTOR bigint DEFAULT 0,
  BRUTO bigint DEFAULT 0,
  BIAYAJAB bigint DEFAULT 0,
  PENSIUN bigint DEFAULT 0,
  PIWP bigint DEFAULT 0,
  NETTO bigint DEFAULT 0,
  SOULS smallint(1) DEFAULT 1,
  PTKP bigint DEFAULT 0,
  PKP bigint DEFAULT 0,
  PPHTERUTANG bigint DEFAULT 0,
  PPHDIPOTONG bigint DEFAULT 0,
  PRIMARY KEY (NIP, TAHUN)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
