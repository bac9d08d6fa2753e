-- One row per CNPJ registered from an NF-e, written in the same transaction as
-- the supplier: of two desks importing invoices of the same new issuer at once,
-- the second waits on this key for the first and then takes its supplier
-- instead of registering it again. Suppliers registered before (or by hand) are
-- still found by their CNPJ in cadfornec.
CREATE TABLE IF NOT EXISTS fornecedorcnpj (
  cnpj VARCHAR(14) NOT NULL,
  codfornec BIGINT NULL,
  PRIMARY KEY (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
