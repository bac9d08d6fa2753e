-- "PIX" does not fit the two letters the payment-form kind had.
ALTER TABLE cadmoeda MODIFY COLUMN tipo VARCHAR(3);
-- a shop in business without a PIX form gets one of the PIX kind; a form the
-- shop (or the first-day defaults) already named PIX is left as it is, and a
-- new database is left to its first rows (they number the forms themselves)
INSERT INTO cadmoeda (moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
SELECT 'PIX', 'PIX', 'N', 0, 0, 0, 0 FROM DUAL
WHERE EXISTS (SELECT 1 FROM cadmoeda) AND NOT EXISTS (SELECT 1 FROM cadmoeda WHERE tipo = 'PIX' OR moeda = 'PIX');
