-- the markup over cost that gives the sale price of a product new to the
-- registry (the price-list importer); NULL: none set, the importer asks
ALTER TABLE caddepartamento ADD COLUMN IF NOT EXISTS markup DECIMAL(9,4) NULL;
-- a newer price list finds the supplier's products by their code
ALTER TABLE cadprod ADD INDEX IF NOT EXISTS idx_cadprod_codfornec_codfabricante (codfornec, codfabricante);
