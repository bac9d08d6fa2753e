-- The cash flow lists every title settled in a period with its payment form,
-- order, instalment, client and history, and the company result sums them by
-- account: one index on the settlement date carrying those columns answers
-- both without reading the titles themselves. It takes the place of the
-- narrower one before it.
CREATE INDEX IF NOT EXISTS idx_contasreceber_quitacao_movimento
    ON contasreceber (dtquitacao, codconta, vltotal, vlliq, moeda, numped, parcela, codcli, historico);
DROP INDEX IF EXISTS idx_contasreceber_quitacao_conta ON contasreceber;
