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
