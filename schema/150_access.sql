-- Users of the application and the menu table of the older main window.
-- The role flags and the user name of TUSER_TBL are added by the start-up
-- migration, which also creates the rights tables HAK_AKSES and USER_AKSES.

-- USERPASS holds only the server PASSWORD() hash of the password.
CREATE TABLE IF NOT EXISTS TUSER_TBL (
  USERNAME varchar(20) NOT NULL DEFAULT '',
  USERPASS varchar(50) DEFAULT NULL,
  AKTIF smallint(1) DEFAULT 1,
  OTORISASI smallint(1) DEFAULT 1,
  PRIMARY KEY (USERNAME)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS MENUTBL (
  Mkey varchar(10) NOT NULL DEFAULT '',
  Mparent varchar(10) DEFAULT NULL,
  Mtext varchar(60) DEFAULT NULL,
  NamaForm varchar(100) DEFAULT NULL,
  Mimage varchar(100) DEFAULT NULL,
  PRIMARY KEY (Mkey)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
