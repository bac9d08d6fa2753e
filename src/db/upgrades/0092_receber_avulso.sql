-- Receivables entered by hand are marked, so that the ad hoc window handles
-- them and never a sale's instalment, an advance or an allowance.
ALTER TABLE contasreceber ADD COLUMN IF NOT EXISTS avulso CHAR(1) NULL;
CREATE INDEX IF NOT EXISTS idx_contasreceber_avulso ON contasreceber (avulso, dtquitacao);
-- Those entered before the mark: instalment 1 of no sale's lot, no employee,
-- not on the allowances account.
UPDATE contasreceber SET avulso = 'S'
WHERE avulso IS NULL AND lote IS NULL AND parcela = '1' AND codfunc IS NULL
  AND NOT (codconta <=> (SELECT contaverbafornec FROM cadparametos ORDER BY id LIMIT 1));

-- Every change of a receivable's amount, with who made it and when.
CREATE TABLE IF NOT EXISTS alteracaoreceber (
  codalteracao BIGINT NOT NULL AUTO_INCREMENT,
  codrec BIGINT NOT NULL,
  vlanterior DECIMAL(15,2),
  vlnovo DECIMAL(15,2),
  codusur INT,
  nomeusur VARCHAR(50),
  momento DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (codalteracao),
  KEY idx_alteracaoreceber_codrec (codrec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
