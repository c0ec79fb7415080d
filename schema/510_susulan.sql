-- The supplementary-salary and death-benefit working tables are written in
-- transactions (a computation replaces an employee's rows of a planned date
-- at once), so they are InnoDB.
ALTER TABLE FGAJI_SUSULAN ENGINE=InnoDB;
ALTER TABLE FGAJI_UANGDUKA ENGINE=InnoDB;
ALTER TABLE FGAJI_LAMA ENGINE=InnoDB;
ALTER TABLE FGAJI_BARU ENGINE=InnoDB;

-- CARIMASA(first, last): the salary months from the month of the first date
-- to the month of the second, both counted (1 for the same month, 6 from
-- January to June); 0 when the last lies before the first or a date is missing.
DROP FUNCTION IF EXISTS CARIMASA;
CREATE FUNCTION CARIMASA(awal DATE, akhir DATE) RETURNS INT DETERMINISTIC
  RETURN IF(awal IS NULL OR akhir IS NULL OR (YEAR(akhir) * 12 + MONTH(akhir)) < (YEAR(awal) * 12 + MONTH(awal)),
            0, (YEAR(akhir) * 12 + MONTH(akhir)) - (YEAR(awal) * 12 + MONTH(awal)) + 1);
