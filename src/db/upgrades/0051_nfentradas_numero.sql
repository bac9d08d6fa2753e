-- One row per supplier invoice entered (supplier, series, number), written in
-- the same transaction as the entry: the key itself refuses the second desk,
-- also on a cluster where a locking read holds only its own node. Entries
-- saved before this table existed are still checked against nfentradas.
CREATE TABLE IF NOT EXISTS nfentradasnumero (
  codfornec BIGINT NOT NULL,
  serie VARCHAR(3) NOT NULL DEFAULT '',
  numnota INT NOT NULL,
  numtransent INT NOT NULL,
  PRIMARY KEY (codfornec, serie, numnota),
  KEY idx_nfentradasnumero_numtransent (numtransent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
