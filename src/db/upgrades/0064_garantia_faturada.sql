-- The parts statement walks the billed warranty orders by billing date and stops
-- at its limit instead of sorting them all.
CREATE INDEX IF NOT EXISTS idx_pedido_garantia_fatura ON pedido (osgarantia, dtfatura, numped);
