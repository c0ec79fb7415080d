-- Session settings every script of this folder expects.
SELECT 1;
