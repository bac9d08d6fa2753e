-- Employee purchases booked their paid payable without pointing at the
-- advance booked with it. Linked now where the pair is certain: the same
-- employee, day and amount, and only one such advance.
UPDATE contaspagar p
JOIN vale v ON v.codfunc = p.codfunc AND v.dtvale = p.dtlancamento AND v.valor = p.valor
           AND v.historico LIKE ' - CONSUMO DA LOJA REF. PEDIDO %'
SET p.codvale = v.codvale
WHERE p.codvale IS NULL
  AND p.historico LIKE 'LANÇAMENTO REF. VALE DO FUNCIONARIO %'
  AND (SELECT COUNT(*) FROM vale v2
       WHERE v2.codfunc = p.codfunc AND v2.dtvale = p.dtlancamento AND v2.valor = p.valor
         AND v2.historico LIKE ' - CONSUMO DA LOJA REF. PEDIDO %') = 1;
