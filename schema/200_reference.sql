-- Reference tables kept by the tariff editors.

-- Older list of functional allowances; a row of amount 0 whose code does not
-- begin with "0" is a heading.
CREATE TABLE IF NOT EXISTS FUNGSIONAL_TBL (
  TMT_FUNGSI date NOT NULL DEFAULT '0000-00-00',
  KDFUNGSI varchar(5) NOT NULL DEFAULT '',
  NM_FUNGSI varchar(100) DEFAULT NULL,
  RP_FUNGSI int(11) DEFAULT 0,
  PRIMARY KEY (KDFUNGSI, TMT_FUNGSI)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
