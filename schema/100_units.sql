-- The region and its organisation units: the settings row of the regional
-- government, the installation codes, spending units and work units.
-- Columns that the start-up migration adds (PEMDA officials and cut-off day,
-- SKPD_TBL address and titles, SATKER_TBL tax number, titles and sub-SKPD)
-- are left to it.

CREATE TABLE IF NOT EXISTS PEMDA (
  PEMDAKEY varchar(10) NOT NULL DEFAULT '1',
  KDLEVEL varchar(2) DEFAULT NULL,
  KODE_PEMDA varchar(60) DEFAULT NULL,
  AKRONIM varchar(20) DEFAULT NULL,
  AKTIF smallint(1) DEFAULT 1,
  ALAMAT varchar(100) DEFAULT NULL,
  KOTA varchar(40) DEFAULT NULL,
  PROPINSI varchar(40) DEFAULT NULL,
  JABATAN varchar(60) DEFAULT NULL,
  NMKEPALA_DPKD varchar(50) DEFAULT NULL,
  NIP varchar(18) DEFAULT NULL,
  NOREK_DAU varchar(30) DEFAULT NULL,
  NOREK_PEMDA varchar(30) DEFAULT NULL,
  NPWP varchar(25) DEFAULT NULL,
  LOGO varchar(200) DEFAULT NULL,
  NMBENDUM varchar(50) DEFAULT NULL,
  NIPBENDUM varchar(18) DEFAULT NULL,
  NMBANK varchar(50) DEFAULT NULL,
  PRIMARY KEY (PEMDAKEY)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Only the first row is read: the branch of the pension insurer and the SSBP code.
CREATE TABLE IF NOT EXISTS SSBP_TBL (
  KDSSBP varchar(3) NOT NULL DEFAULT '',
  KDCABANG varchar(3) DEFAULT NULL,
  NMSSBP varchar(60) DEFAULT NULL,
  PRIMARY KEY (KDSSBP)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS SKPD_TBL (
  KDSKPD varchar(3) NOT NULL DEFAULT '',
  KDSSBP varchar(3) DEFAULT NULL,
  NMSKPD varchar(70) DEFAULT NULL,
  NMKEPALA varchar(50) DEFAULT NULL,
  NIPKEPALA varchar(18) DEFAULT NULL,
  NMBENDAHARA varchar(50) DEFAULT NULL,
  NIPBENDAHARA varchar(18) DEFAULT NULL,
  NMPEMBUATDAFTAR varchar(50) DEFAULT NULL,
  NIPPEMBUATDAFTAR varchar(18) DEFAULT NULL,
  NOREK varchar(30) DEFAULT NULL,
  NPWP varchar(25) DEFAULT NULL,
  KOTA varchar(30) DEFAULT NULL,
  PRIMARY KEY (KDSKPD)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Work-unit code: D + branch + SSBP code + SKPD + five-digit running number.
CREATE TABLE IF NOT EXISTS SATKER_TBL (
  KDSATKER varchar(15) NOT NULL DEFAULT '',
  KDSSBP varchar(3) DEFAULT NULL,
  KDSKPD varchar(3) DEFAULT NULL,
  NMSATKER varchar(70) DEFAULT NULL,
  KDDATI1 varchar(2) DEFAULT '00',
  KDDATI2 varchar(2) DEFAULT '00',
  KDDATI3 varchar(2) DEFAULT '00',
  KDDATI4 varchar(3) DEFAULT '000',
  KOTA varchar(30) DEFAULT NULL,
  NMKEPALA varchar(50) DEFAULT NULL,
  NIPKEPALA varchar(18) DEFAULT NULL,
  NMBENDAHARA varchar(50) DEFAULT NULL,
  NIPBENDAHARA varchar(18) DEFAULT NULL,
  NMPEMBUATDAFTAR varchar(50) DEFAULT NULL,
  NIPPEMBUATDAFTAR varchar(18) DEFAULT NULL,
  NOREK varchar(30) DEFAULT NULL,
  ALAMAT varchar(100) DEFAULT NULL,
  NOTELP varchar(30) DEFAULT NULL,
  PRIMARY KEY (KDSATKER),
  KEY SATKER_SKPD (KDSKPD)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
