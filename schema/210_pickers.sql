-- Paying offices and the location table read by the pickers.

CREATE TABLE IF NOT EXISTS JURUBAYAR (
  KODEBYR varchar(9) NOT NULL DEFAULT '',
  NMBAYAR varchar(60) DEFAULT NULL,
  PRIMARY KEY (KODEBYR)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- One row per village (level 4) with the codes and names of all four levels.
CREATE TABLE IF NOT EXISTS TBLOKASI (
  KDDATI1 varchar(2) NOT NULL DEFAULT '',
  KDDATI2 varchar(2) NOT NULL DEFAULT '',
  KDDATI3 varchar(2) NOT NULL DEFAULT '',
  KDDATI4 varchar(3) NOT NULL DEFAULT '',
  NMDATI1 varchar(50) DEFAULT NULL,
  NMDATI2 varchar(50) DEFAULT NULL,
  NMDATI3 varchar(50) DEFAULT NULL,
  NMDATI4 varchar(50) DEFAULT NULL,
  PRIMARY KEY (KDDATI1, KDDATI2, KDDATI3, KDDATI4)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The name search's view: the nine-character location code and the four
-- names from the village up.
CREATE OR REPLACE VIEW VWLOKASI AS
  SELECT CONCAT(KDDATI1, KDDATI2, KDDATI3, KDDATI4) AS KDLOK,
         CONCAT_WS(', ', NMDATI4, NMDATI3, NMDATI2, NMDATI1) AS NMLOK
  FROM TBLOKASI;
