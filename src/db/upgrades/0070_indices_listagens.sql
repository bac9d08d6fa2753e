-- the sales analyses read a year of billed orders and their lines from these indexes alone
ALTER TABLE pedido DROP INDEX IF EXISTS idx_pedido_dtfatura;
ALTER TABLE pedido ADD INDEX idx_pedido_dtfatura (dtfatura, codcli, vlliquido);
ALTER TABLE pedidoitens DROP INDEX IF EXISTS idx_pedidoitens_numped;
ALTER TABLE pedidoitens ADD INDEX idx_pedidoitens_numped (numped, codprod, codfunc, qt, vlliq, vlcomissao);
-- clients by last visit come out already in the listing's order
ALTER TABLE cadcliente DROP INDEX IF EXISTS idx_cadcliente_dtultvisita;
ALTER TABLE cadcliente ADD INDEX idx_cadcliente_dtultvisita (dtultvisita, cliente);
