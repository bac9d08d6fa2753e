-- The pending-parts lists read the warranty orders with their client from the
-- index alone: it carries the client too.
DROP INDEX IF EXISTS idx_pedido_garantia_chegada ON pedido;
CREATE INDEX IF NOT EXISTS idx_pedido_garantia_chegada ON pedido (osgarantia, tipoos, dtchegadapecareal, dtpedido, numped, codcli);
