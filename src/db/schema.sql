-- Morvek database: every table of the shop, created once on an empty database.
-- Money is DECIMAL, never DOUBLE: truncate(x,2) over DOUBLE loses cents.
--   amounts DECIMAL(15,2); unit prices, unit costs and per-unit values DECIMAL(15,4);
--   quantities DECIMAL(15,3); typed rates and percentages DECIMAL(9,4);
--   computed margins and ratios DECIMAL(15,4), since a tiny divisor can push them
--   past 99999 and strict mode would then refuse the whole statement.
-- Codes pointing to other tables are plain integers: no declared foreign keys.
-- Every table has a primary key so the schema also runs on a replicated server.

-- ---------------------------------------------------------------- registries

-- The shop's own company data: a single row.
CREATE TABLE cadempresa (
  id BIGINT NOT NULL AUTO_INCREMENT,
  razaosocial VARCHAR(50),
  fantasia VARCHAR(50),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  bairro VARCHAR(30),
  cidade VARCHAR(30),
  uf VARCHAR(2),
  cep VARCHAR(13),
  cnpj VARCHAR(20),
  ie VARCHAR(25),
  telefone VARCHAR(15),
  telefone2 VARCHAR(15),
  fax VARCHAR(15),
  email VARCHAR(50),
  dtconstituicao DATE,
  mensagem VARCHAR(60),
  socio1 VARCHAR(50),
  socio2 VARCHAR(50),
  cpfsocio1 VARCHAR(15),
  cpfsocio2 VARCHAR(17),
  identidadesocio1 VARCHAR(20),
  identidadesocio2 VARCHAR(20),
  enderecosocio1 VARCHAR(50),
  enderecosocio2 VARCHAR(50),
  bairrosocio1 VARCHAR(30),
  bairrosocio2 VARCHAR(30),
  cidadesocio1 VARCHAR(30),
  cidadesocio2 VARCHAR(30),
  ufsocio1 VARCHAR(2),
  ufsocio2 VARCHAR(2),
  telsocio1 VARCHAR(20),
  telsocio2 VARCHAR(20),
  celsocio1 VARCHAR(20),
  celsocio2 VARCHAR(20),
  contador VARCHAR(50),
  empcont VARCHAR(50),
  crccont VARCHAR(20),
  cpfcont VARCHAR(15),
  cnpjcont VARCHAR(20),
  identidadecont VARCHAR(20),
  enderecocont VARCHAR(50),
  bairrocont VARCHAR(30),
  cidadecont VARCHAR(30),
  cepcont VARCHAR(12),
  ufcont VARCHAR(2),
  telcont VARCHAR(20),
  faxcont VARCHAR(20),
  celcont VARCHAR(20),
  emailcont VARCHAR(50),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- System parameters: a single row. Account, bank and currency codes stay empty
-- until the shop fills them in; the windows that need them say so.
CREATE TABLE cadparametos (
  id BIGINT NOT NULL AUTO_INCREMENT,
  contavendamerc INT,
  contacomissao INT,
  contavale INT,
  contaadmcartao INT,
  contajurospagos INT,
  contajurosrecebidos INT,
  contadescontosconcedidos INT,
  contaadiantfornec INT,
  containadimplencia INT,
  contcompramercadoria INT,
  contaverbafornec INT,
  bancorecebimentocartao INT,
  bancorecebeverbafornec INT,
  moedadinheiro INT,
  moedaverba INT,
  permitevenderqqpreco CHAR(1),
  qtdediasentregaservico INT,
  AltPrecoUnitVenda CHAR(1),
  OpGerCarne CHAR(1),
  fotos VARCHAR(60),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- General switches: a single row.
CREATE TABLE paramgerais (
  id BIGINT NOT NULL AUTO_INCREMENT,
  UsaChassi CHAR(1),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Access profiles: one flag per main-window action. No defaults: a new profile's
-- untouched flags stay NULL, which disables their actions.
CREATE TABLE cadperfil (
  codperfil INT NOT NULL AUTO_INCREMENT,
  perfil VARCHAR(50),
  mensagensfinanc CHAR(1),
  cadclient CHAR(1),
  cadcontagerencial CHAR(1),
  cadempresa CHAR(1),
  caddepartamento CHAR(1),
  cadforncedor CHAR(1),
  cadfuncionario CHAR(1),
  cadgrupoconta CHAR(1),
  cadmoedas CHAR(1),
  cadproduto CHAR(1),
  cadperfil CHAR(1),
  cadusuario CHAR(1),
  cadparametro CHAR(1),
  cadbanco CHAR(1),
  cadagenda CHAR(1),
  cadcidade CHAR(1),
  CadMarcas CHAR(1),
  cadaparelho CHAR(1),
  cadcfop CHAR(1),
  opvendas CHAR(1),
  oppedidos CHAR(1),
  opcaixa CHAR(1),
  opcalculocustos CHAR(1),
  opcancped CHAR(1),
  opconsultcomissao CHAR(1),
  opcontrolecartoes CHAR(1),
  opinccontaspagar CHAR(1),
  oprecebimentos CHAR(1),
  opincvale CHAR(1),
  opbaixavale CHAR(1),
  opbaixaverba CHAR(1),
  oposparticular CHAR(1),
  opprocos CHAR(1),
  oprecavulso CHAR(1),
  opcontrolpecas CHAR(1),
  opextrproduto CHAR(1),
  OpLancamentoAvulsoContasReceber CHAR(1),
  relaniversario CHAR(1),
  relclientessemmovimentacao CHAR(1),
  relcontaspagar CHAR(1),
  relcontaspagas CHAR(1),
  relreccaixa CHAR(1),
  reltitliq CHAR(1),
  RelTituloEmAberto CHAR(1),
  relprecos CHAR(1),
  relfuxocaixa CHAR(1),
  reltpvenda CHAR(1),
  anresultado CHAR(1),
  anhiscliente CHAR(1),
  anhistcli CHAR(1),
  anabccli CHAR(1),
  anabcprod CHAR(1),
  ancomissao CHAR(1),
  anvendas CHAR(1),
  aninadim CHAR(1),
  anestoque CHAR(1),
  anprojvendas CHAR(1),
  anestatiticas CHAR(1),
  oppedfunc CHAR(1),
  opbaixacontaspagar CHAR(1),
  opinvale CHAR(1),
  opgercarne CHAR(1),
  cadcurso CHAR(1),
  anacrescmensal CHAR(1),
  PRIMARY KEY (codperfil)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Users. senha holds a password hash; perfil is the profile code as text.
CREATE TABLE cadusuario (
  codusur INT NOT NULL AUTO_INCREMENT,
  login VARCHAR(50),
  senha VARCHAR(255),
  perfil VARCHAR(50),
  status CHAR(1),
  depto VARCHAR(50),
  codcaixa INT,
  PRIMARY KEY (codusur),
  UNIQUE KEY uk_cadusuario_login (login)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cadcliente (
  codcli BIGINT NOT NULL AUTO_INCREMENT,
  cliente VARCHAR(150),
  fantasia VARCHAR(50),
  tipofj CHAR(1),
  cpf VARCHAR(15),
  cnpj VARCHAR(20),
  ie VARCHAR(25),
  endereco VARCHAR(100),
  numero VARCHAR(20),
  bairro VARCHAR(30),
  cidade VARCHAR(30),
  codcidade INT,
  codbairro INT,
  uf VARCHAR(2),
  cep VARCHAR(15),
  tel1 VARCHAR(15),
  tel2 VARCHAR(15),
  tel3 VARCHAR(15),
  contato VARCHAR(50),
  telcontato VARCHAR(20),
  sexo CHAR(1),
  pai VARCHAR(80),
  mae VARCHAR(80),
  dtnascimento DATE,
  dtcadastro DATE,
  dtprimeiroservico DATE,
  dtultvisita DATE,
  revenda CHAR(1),
  foto VARCHAR(1000),
  obs TEXT,
  PRIMARY KEY (codcli),
  -- the name lookups' "contains" search walks this index alone, without the rows
  KEY idx_cadcliente_cliente (cliente, fantasia, cpf, cnpj),
  KEY idx_cadcliente_fantasia (fantasia),
  KEY idx_cadcliente_cpf (cpf),
  KEY idx_cadcliente_cnpj (cnpj),
  KEY idx_cadcliente_codcidade (codcidade),
  KEY idx_cadcliente_dtultvisita (dtultvisita)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cadcidade (
  codcidade INT NOT NULL AUTO_INCREMENT,
  cidade VARCHAR(20),
  uf VARCHAR(2),
  PRIMARY KEY (codcidade),
  KEY idx_cadcidade_cidade (cidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Employees: attendants, technicians and sellers.
CREATE TABLE cadfunc (
  codfunc INT NOT NULL AUTO_INCREMENT,
  nome VARCHAR(50),
  endereco VARCHAR(50),
  bairro VARCHAR(30),
  cidade VARCHAR(30),
  cep VARCHAR(11),
  cpf VARCHAR(15),
  identidade VARCHAR(30),
  ctps VARCHAR(30),
  pis VARCHAR(20),
  titulo VARCHAR(30),
  reservista VARCHAR(20),
  sro VARCHAR(10),
  sexo CHAR(1),
  dtnascimento DATE,
  dtadmissao DATE,
  dtdemissao DATE,
  dtcadastro DATE,
  funcao VARCHAR(50),
  recebecomissao CHAR(1),
  especial CHAR(1),
  comissaoespecial DECIMAL(9,4),
  tipovendedor CHAR(1),
  revenda CHAR(1),
  PRIMARY KEY (codfunc),
  KEY idx_cadfunc_nome (nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE caddepartamento (
  coddepto INT NOT NULL AUTO_INCREMENT,
  departamento VARCHAR(50),
  PRIMARY KEY (coddepto),
  KEY idx_caddepartamento_departamento (departamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cadsecao (
  codsecao INT NOT NULL AUTO_INCREMENT,
  coddepto INT,
  secao VARCHAR(50),
  PRIMARY KEY (codsecao),
  KEY idx_cadsecao_coddepto (coddepto, secao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Products and services. A new product starts with every price, cost and rate
-- at zero and no stock (stock is only ever added to or taken from), and is
-- listed by the price consultation until someone withdraws it.
CREATE TABLE cadprod (
  codprod INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(100),
  revenda CHAR(1),
  coddepto INT,
  codsecao INT,
  codfornec INT,
  codfabricante VARCHAR(25),
  modelo VARCHAR(50),
  aplicacao VARCHAR(50),
  Referencia VARCHAR(20),
  posicao VARCHAR(20),
  ean13 VARCHAR(20),
  und VARCHAR(5),
  peso DECIMAL(15,3) DEFAULT 0,
  qtestoque DECIMAL(15,3) DEFAULT 0,
  pcompra DECIMAL(15,4) DEFAULT 0,
  pcusto DECIMAL(15,4) DEFAULT 0,
  punit DECIMAL(15,4) DEFAULT 0,
  vlmenorpreco DECIMAL(15,4) DEFAULT 0,
  perclucromenorpreco DECIMAL(15,4) DEFAULT 0,
  vllucromenpreco DECIMAL(15,4) DEFAULT 0,
  perlucro DECIMAL(15,4) DEFAULT 0,
  vllucro DECIMAL(15,4) DEFAULT 0,
  lucrozero DECIMAL(15,4) DEFAULT 0,
  percustoop DECIMAL(9,4) DEFAULT 0,
  vlcustooperacional DECIMAL(15,4) DEFAULT 0,
  comissionado CHAR(1),
  percomis DECIMAL(9,4) DEFAULT 0,
  vlcomissao DECIMAL(15,4) DEFAULT 0,
  comissao INT DEFAULT 0,
  perccredicms DECIMAL(9,4) DEFAULT 0,
  vlcredicms DECIMAL(15,4) DEFAULT 0,
  percdebicms DECIMAL(9,4) DEFAULT 0,
  vldebicms DECIMAL(15,4) DEFAULT 0,
  perccredpiscofins DECIMAL(9,4) DEFAULT 0,
  vlcredpiscofins DECIMAL(15,4) DEFAULT 0,
  percdebpiscofins DECIMAL(9,4) DEFAULT 0,
  vldebpiscofins DECIMAL(15,4) DEFAULT 0,
  percipi DECIMAL(9,4) DEFAULT 0,
  vlipi DECIMAL(15,4) DEFAULT 0,
  iss DECIMAL(9,4) DEFAULT 0,
  vliss DECIMAL(15,4) DEFAULT 0,
  vlfrete DECIMAL(15,4) DEFAULT 0,
  percredicmsfrete DECIMAL(9,4) DEFAULT 0,
  vlcredicmsfrete DECIMAL(15,4) DEFAULT 0,
  usuariocusto INT,
  loginusuariocusto VARCHAR(50),
  dtultcusto DATE,
  dtcadastro DATE,
  dtultcompra DATE,
  dtultvenda DATE,
  TabPreco CHAR(1) DEFAULT 'S',
  materiaprima CHAR(1) DEFAULT 'N',
  Excluido CHAR(1) DEFAULT 'N',
  Perca DECIMAL(9,4) DEFAULT 0,
  TipoFracionamento VARCHAR(10),
  Veiculo CHAR(1) DEFAULT 'N',
  Vkchassi VARCHAR(17),
  foto VARCHAR(255),
  PRIMARY KEY (codprod),
  KEY idx_cadprod_descricao (descricao),
  KEY idx_cadprod_revenda_descricao (revenda, descricao),
  KEY idx_cadprod_codfabricante (codfabricante),
  KEY idx_cadprod_modelo (modelo),
  KEY idx_cadprod_posicao (posicao),
  KEY idx_cadprod_ean13 (ean13),
  KEY idx_cadprod_coddepto (coddepto),
  KEY idx_cadprod_codsecao (codsecao),
  KEY idx_cadprod_codfornec (codfornec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Suppliers, also the manufacturers that give warranty.
CREATE TABLE cadfornec (
  codfornec BIGINT NOT NULL AUTO_INCREMENT,
  fornecedor VARCHAR(90),
  fantasia VARCHAR(50),
  cgc VARCHAR(19),
  cpf VARCHAR(50),
  ie VARCHAR(50),
  endereco VARCHAR(60),
  bairro VARCHAR(50),
  cidade VARCHAR(30),
  uf VARCHAR(2),
  cep VARCHAR(11),
  tel1 VARCHAR(12),
  tel2 VARCHAR(12),
  tel3 VARCHAR(12),
  contato VARCHAR(50),
  telcontato VARCHAR(12),
  fornecgarantia CHAR(1),
  diasgarantia INT,
  diasentregapeca INT,
  diasdepagamentoverba INT,
  codcli INT,
  ativo CHAR(1),
  PRIMARY KEY (codfornec),
  KEY idx_cadfornec_fornecedor (fornecedor),
  KEY idx_cadfornec_fantasia (fantasia),
  KEY idx_cadfornec_cgc (cgc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Fiscal operation codes: the code itself is the key.
CREATE TABLE cadcfop (
  cfop INT NOT NULL,
  descricao VARCHAR(500),
  abreviatura VARCHAR(20),
  tipo CHAR(1),
  PRIMARY KEY (cfop),
  KEY idx_cadcfop_descricao (descricao(100))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cadmarcas (
  codmarca INT NOT NULL AUTO_INCREMENT,
  marca VARCHAR(30),
  PRIMARY KEY (codmarca),
  KEY idx_cadmarcas_marca (marca)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cadaparelho (
  codaparelho INT NOT NULL AUTO_INCREMENT,
  aparelho VARCHAR(30),
  codfornec INT,
  diasdegarantia INT,
  PRIMARY KEY (codaparelho),
  KEY idx_cadaparelho_aparelho (aparelho)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Banks and cash desks.
CREATE TABLE cadbanco (
  codbanco INT NOT NULL AUTO_INCREMENT,
  banco VARCHAR(50),
  numbanco VARCHAR(50),
  agencia VARCHAR(20),
  contacorrente VARCHAR(25),
  PRIMARY KEY (codbanco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payment forms ("moedas").
CREATE TABLE cadmoeda (
  codmoeda INT NOT NULL AUTO_INCREMENT,
  moeda VARCHAR(50),
  tipo VARCHAR(2),
  parcela CHAR(1),
  prazo INT,
  txadministrativa DECIMAL(9,4),
  saldoinicial DECIMAL(15,2),
  saldoatual DECIMAL(15,2),
  PRIMARY KEY (codmoeda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cadgrupoconta (
  codgrupoconta INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(50),
  PRIMARY KEY (codgrupoconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Management accounts (chart of accounts).
CREATE TABLE cadcontagerencial (
  codconta INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(50),
  codgrupoconta INT,
  despesa CHAR(1),
  PRIMARY KEY (codconta),
  KEY idx_cadcontagerencial_descricao (descricao),
  KEY idx_cadcontagerencial_codgrupoconta (codgrupoconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payment conditions offered on a service order.
CREATE TABLE cadformapagamento (
  CodForma INT NOT NULL AUTO_INCREMENT,
  Descricao VARCHAR(30),
  Desconto DECIMAL(9,4) DEFAULT 0,
  excluido CHAR(1) DEFAULT 'N',
  PRIMARY KEY (CodForma),
  KEY idx_cadformapagamento_descricao (Descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ------------------------------------------------- orders, finance and stock

-- Service orders and sales orders. Only the OS window marks a row as a service
-- order (tipoos 'S'); everything else is a sale, so the default is 'N', never
-- 'S'. A sale has no status until billing closes it: the OS lists and
-- statistics pick rows by a non-null status.
CREATE TABLE pedido (
  numped BIGINT NOT NULL AUTO_INCREMENT,
  tipoos CHAR(1) DEFAULT 'N',
  status CHAR(1),
  codcli INT,
  cliente VARCHAR(80),
  dtpedido DATE,
  HrPedido TIME,
  dtprevisao DATE,
  HrPrevEntrega TIME,
  codusur VARCHAR(5),
  codfunc INT,
  tecnico INT,
  codfuncdeb INT,
  comanda INT DEFAULT 0,
  osgarantia CHAR(1),
  tipoatendimento CHAR(1),
  esperapeca CHAR(1),
  codmarca INT,
  Marca VARCHAR(30),
  cadaparelho INT,
  modelo VARCHAR(30),
  numeroserie VARCHAR(20),
  voltagem VARCHAR(5),
  Cor VARCHAR(20),
  ano INT,
  placa VARCHAR(7),
  kilometragem INT,
  numchassi VARCHAR(17),
  defeito TEXT,
  acessorios TEXT,
  obs1 TEXT,
  obsinterna TEXT,
  AlteracoesOS TEXT,
  codfornecgarantia INT,
  codrevenda INT,
  nfcompra INT,
  dtcompraaparelho DATE,
  protocologarantia INT,
  dtprotocologarantia DATE,
  nfpeca INT,
  dtnfpeca DATE,
  dtchegadapeca DATE,
  dtchegadapecareal DATE,
  dtconclusaoos DATE,
  usuarioaguardaretirada VARCHAR(100),
  codusuarioaguadaretirarada INT,
  codfuncreabreos INT,
  funcreabreos VARCHAR(100),
  dtfatura DATE,
  codfuncfechaos INT,
  funcfechaos VARCHAR(100),
  faturado CHAR(1),
  Estatistica CHAR(1),
  CodForma INT,
  CodMoeda INT,
  vltotal DECIMAL(15,2) DEFAULT 0,
  vldesconto DECIMAL(15,2) DEFAULT 0,
  percdesconto DECIMAL(15,4) DEFAULT 0,
  vlliquido DECIMAL(15,2) DEFAULT 0,
  vlcusto DECIMAL(15,2) DEFAULT 0,
  vlcomissao DECIMAL(15,2) DEFAULT 0,
  PercComiss DECIMAL(15,4) DEFAULT 0,
  perlucro DECIMAL(15,4) DEFAULT 0,
  perlucroreal DECIMAL(15,4) DEFAULT 0,
  vlpcustovenda DECIMAL(15,4) DEFAULT 0,
  vlpcustovendareal DECIMAL(15,4) DEFAULT 0,
  tipopedido CHAR(1),
  ModFrete VARCHAR(3),
  PRIMARY KEY (numped),
  KEY idx_pedido_codcli (codcli),
  KEY idx_pedido_tipoos_status (tipoos, status),
  KEY idx_pedido_status (status),
  KEY idx_pedido_dtpedido (dtpedido),
  -- the follow-up list walks the forecast dates and matches the device text in the index alone
  KEY idx_pedido_dtprevisao (dtprevisao, tipoos, status, codcli, Marca, modelo, numeroserie),
  KEY idx_pedido_dtfatura (dtfatura),
  KEY idx_pedido_tecnico (tecnico),
  KEY idx_pedido_codfunc (codfunc),
  KEY idx_pedido_codfuncdeb (codfuncdeb)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Order lines. Values a window does not write count as zero in the sums (an
-- employee purchase earns no commission). xUND takes the product's unit,
-- so it is as wide as cadprod.und.
CREATE TABLE pedidoitens (
  coditem BIGINT NOT NULL AUTO_INCREMENT,
  numped BIGINT,
  codcli INT,
  codprod INT,
  qt DECIMAL(15,3),
  xUND VARCHAR(5),
  ptabela DECIMAL(15,4),
  punit DECIMAL(15,4),
  pcusto DECIMAL(15,4),
  vlbruto DECIMAL(15,2) DEFAULT 0,
  vldesc DECIMAL(15,2) DEFAULT 0,
  vlliq DECIMAL(15,2) DEFAULT 0,
  vlorigin DECIMAL(15,2) DEFAULT 0,
  vlcusto DECIMAL(15,2) DEFAULT 0,
  vlcomissao DECIMAL(15,2) DEFAULT 0,
  vllucro DECIMAL(15,2) DEFAULT 0,
  perlucro DECIMAL(15,4) DEFAULT 0,
  vllucroreal DECIMAL(15,2) DEFAULT 0,
  perlucroreal DECIMAL(15,4) DEFAULT 0,
  codfunc INT,
  codfuncdeb INT,
  dtpedido DATE,
  dtpagcomissao DATE,
  comanda INT,
  Estatistica CHAR(1),
  PRIMARY KEY (coditem),
  KEY idx_pedidoitens_numped (numped, codprod),
  KEY idx_pedidoitens_codprod (codprod),
  KEY idx_pedidoitens_codcli (codcli),
  KEY idx_pedidoitens_codfunc (codfunc, dtpagcomissao),
  KEY idx_pedidoitens_dtpedido (dtpedido)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock movements, one row per product line moved.
CREATE TABLE extratoitens (
  id BIGINT NOT NULL AUTO_INCREMENT,
  codprod INT,
  codcli INT,
  qt DECIMAL(15,3),
  numped BIGINT,
  codusur INT,
  usuario VARCHAR(50),
  dtmov DATE,
  hora TIME,
  tipo VARCHAR(2),
  PRIMARY KEY (id),
  KEY idx_extratoitens_codprod (codprod, dtmov),
  KEY idx_extratoitens_numped (numped),
  KEY idx_extratoitens_dtmov (dtmov)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Supplier invoices entered into stock. usurent holds the login name, so it is
-- as wide as cadusuario.login.
CREATE TABLE nfentradas (
  numtransent INT NOT NULL AUTO_INCREMENT,
  numnota INT,
  serie VARCHAR(1),
  codfornec INT,
  cfop INT,
  codconta INT,
  dtemissao DATE,
  dtentrada DATE,
  bsicms DECIMAL(15,2),
  vlicms DECIMAL(15,2),
  aliqicms DECIMAL(9,4),
  bsipi DECIMAL(15,2),
  vlipi DECIMAL(15,2),
  aliqipi DECIMAL(9,4),
  vltotalnf DECIMAL(15,2),
  prcompra DECIMAL(15,4),
  qtent DECIMAL(15,3),
  codusurent INT,
  usurent VARCHAR(50),
  PRIMARY KEY (numtransent),
  KEY idx_nfentradas_numnota (numnota),
  KEY idx_nfentradas_codfornec (codfornec),
  KEY idx_nfentradas_dtentrada (dtentrada)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE nfentradasitens (
  codent INT NOT NULL AUTO_INCREMENT,
  numtransent BIGINT,
  numnota INT,
  serie VARCHAR(1),
  codfornec INT,
  cfop INT,
  codconta INT,
  dtemissao DATE,
  dtentrada DATE,
  bsicms DECIMAL(15,2),
  vlicms DECIMAL(15,2),
  aliqicms DECIMAL(9,4),
  bsipi DECIMAL(15,2),
  vlipi DECIMAL(15,2),
  aliqipi DECIMAL(9,4),
  vltotalnf DECIMAL(15,2),
  codusurent INT,
  usurent VARCHAR(50),
  codprod INT,
  qtent DECIMAL(15,3),
  prcompra DECIMAL(15,4),
  und VARCHAR(5),
  PRIMARY KEY (codent),
  KEY idx_nfentradasitens_numtransent (numtransent, codprod),
  KEY idx_nfentradasitens_codprod (codprod, dtentrada),
  KEY idx_nfentradasitens_numnota (numnota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Receivables. A title is open while dtquitacao IS NULL: nothing here defaults
-- a date or a settlement flag.
CREATE TABLE contasreceber (
  codrec BIGINT NOT NULL AUTO_INCREMENT,
  numped BIGINT,
  codcli INT,
  codfunc INT,
  parcela VARCHAR(50),
  dtfaturamento DATE,
  dtvencimento DATE,
  dtquitacao DATE,
  vltotal DECIMAL(15,2),
  vldesc DECIMAL(15,2),
  txjuros DECIMAL(9,4),
  vlliq DECIMAL(15,2),
  txadministrativa DECIMAL(9,4),
  moeda INT,
  moedaorig VARCHAR(50),
  acertado CHAR(1),
  cxencerrado DATE,
  codconta INT,
  codbanco INT,
  codcaixa INT,
  numbanco VARCHAR(5),
  lote VARCHAR(30),
  numerodocumento VARCHAR(30),
  historico VARCHAR(100),
  codusur INT,
  nomeusur VARCHAR(50),
  codusurbaixa INT,
  PRIMARY KEY (codrec),
  KEY idx_contasreceber_numped (numped),
  KEY idx_contasreceber_codcli (codcli, dtquitacao),
  KEY idx_contasreceber_codfunc (codfunc),
  KEY idx_contasreceber_dtvencimento (dtvencimento),
  KEY idx_contasreceber_dtquitacao (dtquitacao),
  KEY idx_contasreceber_dtfaturamento (dtfaturamento),
  KEY idx_contasreceber_cxencerrado (cxencerrado),
  KEY idx_contasreceber_moeda (moeda),
  KEY idx_contasreceber_codconta (codconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Staging rows of an instalment plan being built. forma takes the payment
-- form's name, so it is as wide as cadmoeda.moeda.
CREATE TABLE cadformapag (
  codforma INT NOT NULL AUTO_INCREMENT,
  numped INT,
  parcela INT,
  dtvencimento DATE,
  forma VARCHAR(50),
  codmoeda INT,
  valor DECIMAL(15,2),
  saldo DECIMAL(15,2),
  tipo INT,
  txadministrativa DECIMAL(9,4),
  PRIMARY KEY (codforma),
  KEY idx_cadformapag_numped (numped, tipo, dtvencimento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Payables. Open while dtpagamento and vlpago are NULL, so neither defaults.
CREATE TABLE contaspagar (
  coddebito BIGINT NOT NULL AUTO_INCREMENT,
  codfornec BIGINT,
  codfunc INT,
  numnota INT,
  dtemissaonf DATE,
  dtlancamento DATE,
  dtvencimento DATE,
  dtpagamento DATE,
  valor DECIMAL(15,2),
  vljuros DECIMAL(15,2) DEFAULT 0,
  vldesconto DECIMAL(15,2) DEFAULT 0,
  vlpago DECIMAL(15,2),
  codconta INT,
  codbanco INT,
  codcaixa INT,
  moeda VARCHAR(15),
  historico VARCHAR(500),
  tipo CHAR(1),
  quitado CHAR(1) DEFAULT 'N',
  codusur INT,
  nomeusur VARCHAR(50),
  codusurbaixa INT,
  PRIMARY KEY (coddebito),
  KEY idx_contaspagar_codfornec (codfornec),
  KEY idx_contaspagar_codfunc (codfunc),
  KEY idx_contaspagar_dtvencimento (dtvencimento),
  KEY idx_contaspagar_dtpagamento (dtpagamento),
  KEY idx_contaspagar_dtlancamento (dtlancamento),
  KEY idx_contaspagar_codconta (codconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Employee advances.
CREATE TABLE vale (
  codvale BIGINT NOT NULL AUTO_INCREMENT,
  codfunc INT,
  dtvale DATE,
  dtvenc DATE,
  valor DECIMAL(15,2),
  historico VARCHAR(1000),
  codconta INT,
  quitado CHAR(1) DEFAULT 'N',
  dtpagamento DATE,
  codusur INT,
  nomeusur VARCHAR(50),
  codusurbaixa INT,
  nomeusurbaixa VARCHAR(50),
  PRIMARY KEY (codvale),
  KEY idx_vale_codfunc (codfunc),
  KEY idx_vale_dtvenc (dtvenc),
  KEY idx_vale_dtpagamento (dtpagamento),
  KEY idx_vale_quitado (quitado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Technical reports (laudos). The start-up upgrade statements add the last
-- seven columns to older databases; here they exist from the start, so those
-- statements fail harmlessly.
CREATE TABLE recibo (
  codrecibo INT NOT NULL AUTO_INCREMENT,
  dtrecibo DATE,
  codcliente INT,
  usuario VARCHAR(20),
  codusuario INT,
  valor DECIMAL(15,2),
  equipamento VARCHAR(50),
  codos BIGINT DEFAULT 0,
  marca VARCHAR(50),
  modelo VARCHAR(50),
  numserie VARCHAR(50),
  parecertec VARCHAR(1000),
  PRIMARY KEY (codrecibo),
  KEY idx_recibo_codcliente (codcliente),
  KEY idx_recibo_codos (codos),
  KEY idx_recibo_dtrecibo (dtrecibo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE reciboitens (
  coditem INT NOT NULL AUTO_INCREMENT,
  codrecibo INT,
  codprod INT,
  descricao VARCHAR(100),
  und VARCHAR(20),
  qt INT,
  punit DECIMAL(15,4),
  total DECIMAL(15,2),
  maodeobra CHAR(1) DEFAULT 'N',
  PRIMARY KEY (coditem),
  KEY idx_reciboitens_codrecibo (codrecibo, maodeobra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Service schedule.
CREATE TABLE cadagenda (
  codagenda INT NOT NULL AUTO_INCREMENT,
  codcli INT,
  dtagendamento DATE,
  dtservico DATE,
  hrservico TIME,
  servico VARCHAR(1000),
  status CHAR(1),
  dtrealizacao DATE,
  hrrealizacao TIME,
  PRIMARY KEY (codagenda),
  KEY idx_cadagenda_codcli (codcli),
  KEY idx_cadagenda_dtservico (dtservico, hrservico),
  KEY idx_cadagenda_status (status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
