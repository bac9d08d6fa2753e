-- Every payment of a payable, every reversal of one and every later
-- correction of a paid amount is a movement of the day it was made, so that
-- a title may be paid in parts and a mistaken payment undone while the cash
-- flow of the earlier day stays as it was.
--   tipo 'P' payment, 'E' reversal of the payment codestornado, 'C' correction;
--   valor is the part of the title's amount settled, vlpago the money that
--   left (both below zero when money came back).
-- A payable paid before this table existed (or booked already paid by another
-- window) has no movement: it counts as one payment on its dtpagamento until
-- a reversal or correction writes its movements.
CREATE TABLE IF NOT EXISTS movpagar (
  codmov BIGINT NOT NULL AUTO_INCREMENT,
  coddebito BIGINT NOT NULL,
  tipo CHAR(1) NOT NULL,
  dtmovimento DATE NOT NULL,
  valor DECIMAL(15,2) NOT NULL,
  vljuros DECIMAL(15,2) NOT NULL DEFAULT 0,
  vldesconto DECIMAL(15,2) NOT NULL DEFAULT 0,
  vlpago DECIMAL(15,2) NOT NULL,
  moeda VARCHAR(15),
  codbanco INT,
  codestornado BIGINT NULL,
  motivo VARCHAR(500),
  codusur INT,
  nomeusur VARCHAR(50),
  momento DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (codmov),
  UNIQUE KEY uq_movpagar_estornado (codestornado),
  KEY idx_movpagar_debito (coddebito),
  KEY idx_movpagar_data (dtmovimento, coddebito)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Paying with a date other than today is a right of its own, off unless a
-- profile is given it; the administrator's profile holds every action.
ALTER TABLE cadperfil ADD COLUMN IF NOT EXISTS opbaixaoutradata CHAR(1) NULL;
UPDATE cadperfil SET opbaixaoutradata = 'S' WHERE codperfil = 1 AND opbaixaoutradata IS NULL;

-- Money out of payables, one row per movement: the movements written, and a
-- paid payable without any movement as one payment on its payment date.
CREATE OR REPLACE VIEW saidaspagar AS
SELECT m.codmov, m.coddebito, m.tipo, m.dtmovimento, m.valor, m.vljuros, m.vldesconto, m.vlpago, m.moeda,
       m.codbanco, m.motivo, m.codusur, m.nomeusur, m.codestornado
FROM movpagar m
UNION ALL
SELECT 0, p.coddebito, 'P', p.dtpagamento, COALESCE(p.valor, 0), COALESCE(p.vljuros, 0), COALESCE(p.vldesconto, 0),
       COALESCE(p.vlpago, p.valor, 0), p.moeda, p.codbanco, NULL, p.codusurbaixa, NULL, NULL
FROM contaspagar p
WHERE p.dtpagamento IS NOT NULL AND NOT EXISTS (SELECT 1 FROM movpagar m WHERE m.coddebito = p.coddebito);

-- The cash flow as before, with money out read per movement: a reversal or
-- correction shows on its own day, named as such with its reason.
CREATE OR REPLACE VIEW fluxocaixa AS
SELECT r.codrec AS lancamento,
       r.dtquitacao AS dtmovimento,
       'E' AS tipo,
       COALESCE(m.moeda, '') AS moeda,
       CAST(COALESCE(r.vltotal, r.vlliq, 0) AS DECIMAL(16,2)) AS valor,
       LEFT(COALESCE(NULLIF(r.historico, ''),
                     CONCAT('RECEBIMENTO', IF(r.numped IS NULL OR r.numped = 0, '', CONCAT(' PEDIDO ', r.numped)),
                            IF(r.parcela IS NULL OR r.parcela = '', '', CONCAT(' PARCELA ', r.parcela)),
                            COALESCE((SELECT CONCAT(' - ', c.cliente) FROM cadcliente c WHERE c.codcli = r.codcli), ''))),
            500) AS historico
FROM contasreceber r
LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda
WHERE r.dtquitacao IS NOT NULL
UNION ALL
SELECT p.coddebito,
       s.dtmovimento,
       'S',
       COALESCE(cm.moeda, s.moeda, ''),
       CAST(-s.vlpago AS DECIMAL(16,2)),
       LEFT(CONCAT(CASE s.tipo WHEN 'E' THEN 'ESTORNO: ' WHEN 'C' THEN 'CORREÇÃO: ' ELSE '' END,
                   COALESCE(NULLIF(p.historico, ''),
                            CONCAT('PAGAMENTO',
                                   COALESCE((SELECT CONCAT(' - ', f.fornecedor) FROM cadfornec f WHERE f.codfornec = p.codfornec), ''))),
                   IF(s.motivo IS NULL OR s.motivo = '', '', CONCAT(' - ', s.motivo))),
            500)
FROM movpagar s
JOIN contaspagar p ON p.coddebito = s.coddebito
LEFT JOIN cadmoeda cm ON CAST(cm.codmoeda AS CHAR) = s.moeda
UNION ALL
SELECT p.coddebito,
       p.dtpagamento,
       'S',
       COALESCE(m.moeda, p.moeda, ''),
       CAST(-COALESCE(p.vlpago, p.valor, 0) AS DECIMAL(16,2)),
       LEFT(COALESCE(NULLIF(p.historico, ''),
                     CONCAT('PAGAMENTO',
                            COALESCE((SELECT CONCAT(' - ', f.fornecedor) FROM cadfornec f WHERE f.codfornec = p.codfornec), ''))),
            500)
FROM contaspagar p
LEFT JOIN cadmoeda m ON CAST(m.codmoeda AS CHAR) = p.moeda
WHERE p.dtpagamento IS NOT NULL AND NOT EXISTS (SELECT 1 FROM movpagar x WHERE x.coddebito = p.coddebito);
