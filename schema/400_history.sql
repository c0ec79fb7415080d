-- Region codes and names of the employees' addresses: one row per province,
-- regency, district and village combination. Read by the bio-data views.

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
