-- The first rows of a new shop database. Plain inserts with fixed keys: they
-- also reload an emptied database.

-- Single-row tables: the windows edit these rows and never insert them.
INSERT INTO cadempresa (id, razaosocial, fantasia, mensagem) VALUES (1, '', '', '');
INSERT INTO cadparametos (id, permitevenderqqpreco, qtdediasentregaservico, AltPrecoUnitVenda, OpGerCarne, fotos)
VALUES (1, 'N', 0, 'N', 'N', '');
INSERT INTO paramgerais (id, UsaChassi) VALUES (1, 'N');

-- Codes the program uses by number: account 1 takes the titles of a cash
-- closing, account 2 the employee advances and purchases, payment form 1 is
-- cash and bank account 1 the shop's cash desk.
INSERT INTO cadgrupoconta (codgrupoconta, descricao) VALUES (1, 'RECEITAS'), (2, 'DESPESAS');
INSERT INTO cadcontagerencial (codconta, descricao, codgrupoconta, despesa) VALUES
  (1, 'VENDAS DE MERCADORIAS E SERVIÇOS', 1, 'N'),
  (2, 'VALES DE FUNCIONÁRIOS', 2, 'S');
INSERT INTO cadmoeda (codmoeda, moeda, tipo, parcela, prazo, txadministrativa, saldoinicial, saldoatual)
VALUES (1, 'DINHEIRO', 'D', 'N', 0, 0, 0, 0);
INSERT INTO cadbanco (codbanco, banco) VALUES (1, 'CAIXA');

-- The administrator profile: every action allowed.
INSERT INTO cadperfil (codperfil, perfil, mensagensfinanc,
  cadclient, cadcontagerencial, cadempresa, caddepartamento, cadforncedor, cadfuncionario,
  cadgrupoconta, cadmoedas, cadproduto, cadperfil, cadusuario, cadparametro, cadbanco,
  cadagenda, cadcidade, CadMarcas, cadaparelho, cadcfop,
  opvendas, oppedidos, opcaixa, opcalculocustos, opcancped, opconsultcomissao,
  opcontrolecartoes, opinccontaspagar, oprecebimentos, opincvale, opbaixavale, opbaixaverba,
  oposparticular, opprocos, oprecavulso, opcontrolpecas, opextrproduto,
  OpLancamentoAvulsoContasReceber,
  relaniversario, relclientessemmovimentacao, relcontaspagar, relcontaspagas, relreccaixa,
  reltitliq, RelTituloEmAberto, relprecos, relfuxocaixa, reltpvenda,
  anresultado, anhiscliente, anhistcli, anabccli, anabcprod, ancomissao, anvendas, aninadim,
  anestoque, anprojvendas, anestatiticas,
  oppedfunc, opbaixacontaspagar, opinvale, opgercarne, cadcurso, anacrescmensal, opbaixaoutradata)
VALUES (1, 'ADMINISTRADOR', 'S',
  'S', 'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S',
  'S',
  'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S',
  'S', 'S', 'S',
  'S', 'S', 'S', 'S', 'S', 'S', 'S');

-- The administrator. No password here: the installer stores its hash.
INSERT INTO cadusuario (codusur, login, senha, perfil, status, depto, codcaixa)
VALUES (1, 'ADMIN', '', '1', 'S', 'ADMINISTRAÇÃO', 1);

-- The entry CFOP for the supplier's, for goods bought for resale and parts and
-- material for the services (also set by upgrade step 0100 on older databases).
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
