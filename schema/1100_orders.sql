-- Payment orders: the per-SKPD sums of a run that the older SP2D screen
-- prints (each line's amounts cut to whole rupiah, as the SP2D screen sums),
-- and the budget accounts it reads beside them.
CREATE OR REPLACE VIEW REKAP_KULIT_SKPD AS
  SELECT TGLGAJI, KDJNSTRANS, KDSKPD,
         COUNT(*) AS JUMPEG,
         SUM(TRUNCATE(IFNULL(GAPOK, 0), 0)) AS GAPOK,
         SUM(IFNULL(TJISTRI, 0) + IFNULL(TJANAK, 0)) AS TUNKEL,
         SUM(IFNULL(TJTPP, 0)) AS TJTPP, SUM(IFNULL(TJESELON, 0)) AS TJESELON, SUM(IFNULL(TJFUNGSI, 0)) AS TJFUNGSI,
         SUM(IFNULL(TJUMUM, 0)) AS TJUMUM, SUM(IFNULL(TJKHUSUS, 0)) AS TJKHUSUS, SUM(IFNULL(TJBERAS, 0)) AS TJBERAS,
         SUM(IFNULL(TJPAJAK, 0)) AS TJPAJAK, SUM(IFNULL(TJASKES, 0)) AS TJASKES, SUM(IFNULL(TJTKD, 0)) AS TJTKD,
         SUM(IFNULL(TJTERPENCIL, 0)) AS TJTERPENCIL, SUM(IFNULL(TBULAT, 0)) AS TBULAT,
         SUM(TRUNCATE(IFNULL(KOTOR, 0), 0)) AS KOTOR,
         SUM(IFNULL(PIWP, 0)) AS PIWP, SUM(IFNULL(PPAJAK, 0)) AS PPAJAK, SUM(IFNULL(PASKES, 0)) AS PASKES,
         SUM(IFNULL(PHUTANG, 0)) AS PHUTANG, SUM(IFNULL(PTAPERUM, 0)) AS PTAPERUM, SUM(IFNULL(PBULOG, 0)) AS PBULOG,
         SUM(IFNULL(PSEWA, 0)) AS PSEWA,
         SUM(TRUNCATE(IFNULL(POTONGAN, 0), 0)) AS POTONGAN,
         SUM(TRUNCATE(IFNULL(BERSIH, 0), 0)) AS BERSIH
  FROM FGAJI
  GROUP BY TGLGAJI, KDJNSTRANS, KDSKPD;

CREATE TABLE IF NOT EXISTS tb_mata (
  KDTRANS smallint(3) NOT NULL,
  KDAKUN varchar(50) DEFAULT NULL,
  NMAKUN varchar(50) DEFAULT NULL,
  PRIMARY KEY (KDTRANS)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

INSERT IGNORE INTO tb_mata (KDTRANS, KDAKUN, NMAKUN) VALUES
  (101, '', 'Gaji Pokok'), (102, '', 'Tunjangan Keluarga'), (103, '', 'Tunjangan Struktural'),
  (104, '', 'Tunjangan Fungsional'), (105, '', 'Tunjangan Umum'), (106, '', 'Tunjangan Khusus'),
  (107, '', 'Tunjangan Beras'), (108, '', 'Tunjangan Pajak'), (109, '', 'Tunjangan Askes'),
  (110, '', 'Tunjangan Kemahalan Daerah'), (111, '', 'Tunjangan Terpencil'), (112, '', 'Pembulatan'),
  (201, '', 'Potongan IWP 10%'), (202, '', 'Potongan Pajak'), (203, '', 'Potongan ASKES'),
  (204, '', 'Potongan Taperum'), (205, '', 'Potongan Lain-lain'), (206, '', 'Potongan Sewa Rumah');
