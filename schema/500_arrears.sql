-- The months of an arrears calculation per employee and planned payment date,
-- with the facts paid (columns ending in L) and due (ending in B). The arrears
-- screen keeps one marker row per case here. The start-up migration adds the
-- arrears kind JNSKEKURANGAN.
CREATE TABLE IF NOT EXISTS FGAJI_DETIL_UKP (
  TGLRENCANA date NOT NULL DEFAULT '0000-00-00',
  TGLGAJI date NOT NULL DEFAULT '0000-00-00',
  KDJNSTRANS smallint(1) DEFAULT NULL,
  NIP varchar(18) NOT NULL,
  JISTRIL smallint(1) DEFAULT 0,
  JISTRIB smallint(1) DEFAULT 0,
  JANAKL smallint(2) DEFAULT 0,
  JANAKB smallint(2) DEFAULT 0,
  KDSTAPEGL smallint(2) DEFAULT NULL,
  KDSTAPEGB smallint(2) DEFAULT NULL,
  KDPANGKATL varchar(2) DEFAULT NULL,
  KDPANGKATB varchar(2) DEFAULT NULL,
  MASKERL smallint(2) DEFAULT NULL,
  MASKERB smallint(2) DEFAULT NULL,
  PRSNGAPOKL decimal(5,2) DEFAULT NULL,
  PRSNGAPOKB decimal(5,2) DEFAULT NULL,
  KDESELONL varchar(2) DEFAULT NULL,
  KDESELONB varchar(2) DEFAULT NULL,
  GAPOKL int(8) DEFAULT 0,
  GAPOKB int(8) DEFAULT 0,
  TJESELONL int(8) DEFAULT 0,
  TJESELONB int(8) DEFAULT 0,
  PRIMARY KEY (TGLRENCANA, NIP, TGLGAJI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
