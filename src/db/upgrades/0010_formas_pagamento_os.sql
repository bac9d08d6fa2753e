-- the payment forms an OS offers: a shop without any starts with the usual ones
INSERT INTO cadformapagamento (Descricao)
SELECT d FROM (SELECT 'À VISTA' AS d UNION ALL SELECT '30 DIAS' UNION ALL SELECT '30/60 DIAS'
               UNION ALL SELECT '30/60/90 DIAS' UNION ALL SELECT 'ENTRADA + 30 DIAS') usuais
WHERE NOT EXISTS (SELECT 1 FROM cadformapagamento);
