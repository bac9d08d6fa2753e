-- Invoice lines keep what an NF-e carries: quantities with four decimals
-- (weights, litres, metres), unit prices with ten, units of six characters,
-- and the item's NCM and CEST. Widening keeps every stored value.
ALTER TABLE nfentradasitens MODIFY COLUMN qtent DECIMAL(16,4);
ALTER TABLE nfentradasitens MODIFY COLUMN prcompra DECIMAL(25,10);
ALTER TABLE nfentradasitens MODIFY COLUMN und VARCHAR(6);
ALTER TABLE nfentradasitens ADD COLUMN IF NOT EXISTS ncm VARCHAR(8) NULL;
ALTER TABLE nfentradasitens ADD COLUMN IF NOT EXISTS cest VARCHAR(7) NULL;
ALTER TABLE cadprod MODIFY COLUMN und VARCHAR(6);
ALTER TABLE cadprod ADD COLUMN IF NOT EXISTS ncm VARCHAR(8) NULL;
ALTER TABLE cadprod ADD COLUMN IF NOT EXISTS cest VARCHAR(7) NULL;

-- The supplier's own code of an item, the product it is and how many of the
-- product's units one unit of the invoice holds (a box of 12: 12).
CREATE TABLE IF NOT EXISTS fornecprod (
  codfornec BIGINT NOT NULL,
  cprod VARCHAR(60) NOT NULL,
  codprod INT NOT NULL,
  fator DECIMAL(16,4) NOT NULL DEFAULT 1,
  PRIMARY KEY (codfornec, cprod),
  KEY idx_fornecprod_codprod (codprod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The entry's CFOP for the CFOP the supplier wrote on the invoice.
CREATE TABLE IF NOT EXISTS cfopentrada (
  cfopfornecedor INT NOT NULL,
  cfopentrada INT NOT NULL,
  PRIMARY KEY (cfopfornecedor)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The usual pairs of a shop buying goods for resale and parts and material
-- for its services; a pair already kept is left as the shop set it.
INSERT IGNORE INTO cfopentrada (cfopfornecedor, cfopentrada) VALUES
  (5101, 1102), (5102, 1102), (5103, 1102), (5104, 1102), (5105, 1102), (5106, 1102),
  (6101, 2102), (6102, 2102), (6103, 2102), (6104, 2102), (6105, 2102), (6106, 2102),
  (5401, 1403), (5402, 1403), (5403, 1403), (5405, 1403),
  (6401, 2403), (6402, 2403), (6403, 2403), (6404, 2403),
  (5651, 1652), (5652, 1652), (5654, 1652), (5655, 1652), (5656, 1653), (5653, 1653),
  (6651, 2652), (6652, 2652), (6654, 2652), (6655, 2652), (6656, 2653), (6653, 2653),
  (5910, 1910), (6910, 2910), (5911, 1911), (6911, 2911),
  (5915, 1915), (6915, 2915), (5916, 1916), (6916, 2916),
  (5949, 1949), (6949, 2949), (5933, 1933), (6933, 2933),
  (7101, 3102), (7102, 3102);
