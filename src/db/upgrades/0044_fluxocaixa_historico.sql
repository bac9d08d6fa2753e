-- The cash flow is not kept by any window: it is read from what the titles
-- already record, so it can never disagree with them.
--   money in  ('E'): every received title (contasreceber.dtquitacao set), on
--                    its settlement date, at its gross amount: a card
--                    instalment settled net keeps the gross in vltotal and its
--                    fee is a paid payable, listed below as money out,
--   money out ('S'): every paid payable (contaspagar.dtpagamento set), on its
--                    payment date, negative, at the amount paid.
-- Advances and allowances are not listed apart: granting an advance is a paid
-- payable, settling it a received title, an allowance a received title, so
-- each movement appears exactly once.
-- A title without a history of its own is described by its order, instalment
-- and client (supplier); the name is looked up only for those titles, so that
-- a year of movements is not one client lookup per line.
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
WHERE p.dtpagamento IS NOT NULL;
