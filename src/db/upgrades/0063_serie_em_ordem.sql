-- A serial typed so far matches thousands of devices at its first keys: the
-- index gives them in the statement's order, so reading stops at the limit.
DROP INDEX IF EXISTS idx_pedido_serie_sem_espacos ON pedido;
CREATE INDEX IF NOT EXISTS idx_pedido_serie_sem_espacos ON pedido (numeroserie_sem_espacos, dtpedido, numped);
