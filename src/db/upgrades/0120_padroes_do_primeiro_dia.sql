-- What a shop needs on day one to open the cash desk, bill and receive: the
-- usual payment forms, the management accounts and cash account the
-- parameters name, and the parameters themselves. Only what is missing is
-- added: a shop that already has its own rows keeps them (a payment form is
-- added only when no form of its kind exists, a parameter only where it is
-- empty). Every row stays editable in its registry.
-- Also run by the database creation right after the first rows; here it does
-- nothing on a database that has no parameter row yet.

INSERT INTO cadmoeda (moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
SELECT 'DINHEIRO', 'D', 'N', 0, 0, 0, 0 FROM DUAL
WHERE EXISTS (SELECT 1 FROM cadparametos) AND NOT EXISTS (SELECT 1 FROM cadmoeda WHERE tipo = 'D');

INSERT INTO cadmoeda (moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
SELECT f.moeda, 'CC', f.parcela, f.prazo, 0, 0, 0
FROM (SELECT 'CARTÃO DE DÉBITO' AS moeda, 'N' AS parcela, 1 AS prazo
      UNION ALL SELECT 'CARTÃO DE CRÉDITO', 'S', 30) f
WHERE EXISTS (SELECT 1 FROM cadparametos) AND NOT EXISTS (SELECT 1 FROM cadmoeda WHERE tipo = 'CC');

INSERT INTO cadmoeda (moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
SELECT 'CHEQUE', 'CH', 'S', 30, 0, 0, 0 FROM DUAL
WHERE EXISTS (SELECT 1 FROM cadparametos) AND NOT EXISTS (SELECT 1 FROM cadmoeda WHERE tipo = 'CH');

-- PIX is in the account the moment it is paid: a form of the cash kind.
INSERT INTO cadmoeda (moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
SELECT 'PIX', 'D', 'N', 0, 0, 0, 0 FROM DUAL
WHERE EXISTS (SELECT 1 FROM cadparametos) AND NOT EXISTS (SELECT 1 FROM cadmoeda WHERE moeda = 'PIX');

INSERT INTO cadmoeda (moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
SELECT 'VERBA FORNECEDOR', 'VB', 'N', 0, 0, 0, 0 FROM DUAL
WHERE EXISTS (SELECT 1 FROM cadparametos) AND NOT EXISTS (SELECT 1 FROM cadmoeda WHERE tipo = 'VB');

INSERT INTO cadbanco (banco)
SELECT 'CAIXA' FROM DUAL
WHERE EXISTS (SELECT 1 FROM cadparametos) AND NOT EXISTS (SELECT 1 FROM cadbanco);

-- Accounts the parameters name, created only for a parameter still empty.
INSERT INTO cadcontagerencial (descricao, codgrupoconta, despesa)
SELECT c.descricao, (SELECT MIN(g.codgrupoconta) FROM cadgrupoconta g WHERE g.descricao = c.grupo), c.despesa
FROM (SELECT 'VENDAS DE MERCADORIAS E SERVIÇOS' AS descricao, 'RECEITAS' AS grupo, 'N' AS despesa, 'contavendamerc' AS parametro
      UNION ALL SELECT 'VALES DE FUNCIONÁRIOS', 'DESPESAS', 'S', 'contavale'
      UNION ALL SELECT 'COMISSÕES', 'DESPESAS', 'S', 'contacomissao'
      UNION ALL SELECT 'TAXAS DE ADMINISTRAÇÃO DE CARTÃO', 'DESPESAS', 'S', 'contaadmcartao'
      UNION ALL SELECT 'VERBAS DE FORNECEDORES', 'RECEITAS', 'N', 'contaverbafornec'
      UNION ALL SELECT 'COMPRA DE MERCADORIAS', 'DESPESAS', 'S', 'contcompramercadoria') c
JOIN cadparametos p ON p.id = (SELECT MIN(id) FROM cadparametos)
WHERE CASE c.parametro
        WHEN 'contavendamerc' THEN p.contavendamerc
        WHEN 'contavale' THEN p.contavale
        WHEN 'contacomissao' THEN p.contacomissao
        WHEN 'contaadmcartao' THEN p.contaadmcartao
        WHEN 'contaverbafornec' THEN p.contaverbafornec
        ELSE p.contcompramercadoria END IS NULL
  AND NOT EXISTS (SELECT 1 FROM cadcontagerencial e WHERE e.descricao = c.descricao);

UPDATE cadparametos SET
  contavendamerc = COALESCE(contavendamerc,
    (SELECT MIN(codconta) FROM cadcontagerencial WHERE descricao = 'VENDAS DE MERCADORIAS E SERVIÇOS')),
  contavale = COALESCE(contavale,
    (SELECT MIN(codconta) FROM cadcontagerencial WHERE descricao = 'VALES DE FUNCIONÁRIOS')),
  contacomissao = COALESCE(contacomissao,
    (SELECT MIN(codconta) FROM cadcontagerencial WHERE descricao = 'COMISSÕES')),
  contaadmcartao = COALESCE(contaadmcartao,
    (SELECT MIN(codconta) FROM cadcontagerencial WHERE descricao = 'TAXAS DE ADMINISTRAÇÃO DE CARTÃO')),
  contaverbafornec = COALESCE(contaverbafornec,
    (SELECT MIN(codconta) FROM cadcontagerencial WHERE descricao = 'VERBAS DE FORNECEDORES')),
  contcompramercadoria = COALESCE(contcompramercadoria,
    (SELECT MIN(codconta) FROM cadcontagerencial WHERE descricao = 'COMPRA DE MERCADORIAS')),
  moedadinheiro = COALESCE(moedadinheiro,
    (SELECT MIN(codmoeda) FROM cadmoeda WHERE tipo = 'D' AND moeda = 'DINHEIRO'),
    (SELECT MIN(codmoeda) FROM cadmoeda WHERE tipo = 'D')),
  moedaverba = COALESCE(moedaverba, (SELECT MIN(codmoeda) FROM cadmoeda WHERE tipo = 'VB')),
  bancorecebimentocartao = COALESCE(bancorecebimentocartao, (SELECT MIN(codbanco) FROM cadbanco)),
  bancorecebeverbafornec = COALESCE(bancorecebeverbafornec, (SELECT MIN(codbanco) FROM cadbanco));
