-- The slips and listings of the stored runs: the prepared back-pay result
-- table that the one-employee back-pay listing reads, in FGAJI's columns.
CREATE TABLE IF NOT EXISTS F_RAPEL LIKE FGAJI;
