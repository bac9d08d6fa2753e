-- the name lookups' "contains" search walks this index alone, without the rows
ALTER TABLE cadcliente DROP INDEX IF EXISTS idx_cadcliente_cliente;
ALTER TABLE cadcliente ADD INDEX idx_cadcliente_cliente (cliente, fantasia, cpf, cnpj);
