-- the follow-up list walks the forecast dates and matches the device text in the index alone
ALTER TABLE pedido DROP INDEX IF EXISTS idx_pedido_dtprevisao;
ALTER TABLE pedido ADD INDEX idx_pedido_dtprevisao (dtprevisao, tipoos, status, codcli, Marca, modelo, numeroserie);
