-- The pending-parts lists walk the warranty service orders by arrival and date.
CREATE INDEX IF NOT EXISTS idx_pedido_garantia_chegada ON pedido (osgarantia, tipoos, dtchegadapecareal, dtpedido, numped);
