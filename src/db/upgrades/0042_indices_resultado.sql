-- The company result sums what was received and paid in a period by
-- management account: these indexes answer it from the period alone,
-- without reading the titles.
CREATE INDEX IF NOT EXISTS idx_contasreceber_quitacao_conta ON contasreceber (dtquitacao, codconta, vltotal, vlliq);
CREATE INDEX IF NOT EXISTS idx_contaspagar_pagamento_conta ON contaspagar (dtpagamento, codconta, vlpago);
