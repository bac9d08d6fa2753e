-- The device statement looks serial numbers up without their spaces on every
-- keystroke: keep that form stored and indexed.
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS numeroserie_sem_espacos VARCHAR(20)
  AS (REPLACE(numeroserie, ' ', '')) STORED;
CREATE INDEX IF NOT EXISTS idx_pedido_serie_sem_espacos ON pedido (numeroserie_sem_espacos);
