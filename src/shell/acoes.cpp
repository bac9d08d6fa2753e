/*
 * Holds the main window's catalog of actions as one fixed table, built once and then only read:
 * whole through acoes(), or one entry at a time by nome through acao(). Each entry ties a nome to
 * its menu caption, its menu category, the window class it opens with that window's title, and the
 * profile column that gates it. Both functions hand out a reference or a pointer into the same
 * static table, so callers may keep them for the rest of the program, must not free them and never
 * get a copy.
 */
#include "acoes.h"

namespace shell {

// The table is a function-local static, so C++ builds it on the first call, once, even if several
// threads make that first call together. It is never modified afterwards, and every caller sees
// the same list in the same order. Entries are kept in the order written, and that order is not
// grouped strictly by categoria: OpCalculoCustos (Operações) sits between CadProduto and
// CadCliente (Cadastros). Code that builds menus by category has to filter on categoria rather
// than rely on contiguous runs.
const QList<AcaoDef>& acoes()
{
    // Each brace lists the fields in AcaoDef's declaration order: nome, caption, categoria,
    // classe, titulo, coluna. coluna does not always repeat nome. CadFormaPagamento names
    // CadMoedas, the same column as the CadMoedas entry, CadCliente names CadClient,
    // OpPecasPendentes names opcontrolpecas and RelFluxoCaixa names RelFuxoCaixa. Anything that
    // looks up the gating column must therefore read coluna and never build it from nome. The
    // categoria strings are compared as written: Relatorios and Analises carry no accents, while
    // Operações does.
    static const QList<AcaoDef> lista{
        {QStringLiteral("CadEmpresa"), QStringLiteral("Cadastro da Empresa"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroEmpresa"), QStringLiteral("Cadastro da Empresa"), QStringLiteral("CadEmpresa")},
        {QStringLiteral("CadFuncionario"), QStringLiteral("Cadastro de Funcionários"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroDeFuncionarios"), QStringLiteral("Cadastro de Funcionários"), QStringLiteral("CadFuncionario")},
        {QStringLiteral("CadUsuario"), QStringLiteral("Cadastro de Usuários"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroUsuario"), QStringLiteral("Cadastro de Usuários"), QStringLiteral("CadUsuario")},
        {QStringLiteral("CadPerfil"), QStringLiteral("Cadastro de Perfis"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadPerfil"), QStringLiteral("Cadastro de Perfis"), QStringLiteral("CadPerfil")},
        {QStringLiteral("CadParametro"), QStringLiteral("Cadastro de Parâmetros"), QStringLiteral("Cadastros"), QStringLiteral("TfrmParametros"), QStringLiteral("Parâmetros"), QStringLiteral("CadParametro")},
        {QStringLiteral("CadCFOP"), QStringLiteral("Cadastro de CFOP"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCFOP"), QStringLiteral("Cadastro de CFOP"), QStringLiteral("CadCFOP")},
        {QStringLiteral("CadMarcas"), QStringLiteral("Cadastro de Marcas"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadMarca"), QStringLiteral("Cadastro de Marcas"), QStringLiteral("CadMarcas")},
        {QStringLiteral("CadAparelho"), QStringLiteral("Cadastro de Aparelhos"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroDeAparelhos"), QStringLiteral("Cadastro de Aparelhos"), QStringLiteral("CadAparelho")},
        {QStringLiteral("CadFormaPagamento"), QStringLiteral("Cadastro de Formas de Pagamento"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadFormaPagamento"), QStringLiteral("Cadastro de Formas de Pagamento"), QStringLiteral("CadMoedas")},
        {QStringLiteral("CadForncedor"), QStringLiteral("Fornecedores"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroFornecedores"), QStringLiteral("Cadastro de Fornecedores"), QStringLiteral("CadForncedor")},
        {QStringLiteral("CadDepartamento"), QStringLiteral("Cadastro de Departamento"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroDepartamento"), QStringLiteral("Cadastro de Departamentos"), QStringLiteral("CadDepartamento")},
        {QStringLiteral("CadProduto"), QStringLiteral("Cadastro de Produtos"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroProdutos"), QStringLiteral("Cadastro de Produtos"), QStringLiteral("CadProduto")},
        {QStringLiteral("OpCalculoCustos"), QStringLiteral("Cálculo de Custos"), QStringLiteral("Operações"), QStringLiteral("TfrmCalculoDeCustos"), QStringLiteral("Cálculo de Custo"), QStringLiteral("OpCalculoCustos")},
        {QStringLiteral("CadCliente"), QStringLiteral("Cadastro de Clientes"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroClientes"), QStringLiteral("Cadastro de Clientes"), QStringLiteral("CadClient")},
        {QStringLiteral("CadGrupoConta"), QStringLiteral("Cadastro de Grupo de Contas"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastoGrupoContas"), QStringLiteral("Cadastro de Grupo de Contas Gerencial"), QStringLiteral("CadGrupoConta")},
        {QStringLiteral("CadContaGerencial"), QStringLiteral("Cadastro de Contas Gerenciais"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroContaGerencial"), QStringLiteral("Cadastro de Contas Gerenciais"), QStringLiteral("CadContaGerencial")},
        {QStringLiteral("CadMoedas"), QStringLiteral("Cadastro de Moedas"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroMoeda"), QStringLiteral("Cadastro de Moedas"), QStringLiteral("CadMoedas")},
        {QStringLiteral("CadBanco"), QStringLiteral("Cadastro de Bancos"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroBanco"), QStringLiteral("Cadastro de Banco"), QStringLiteral("CadBanco")},
        {QStringLiteral("CadCidade"), QStringLiteral("Cadastro de Cidades"), QStringLiteral("Cadastros"), QStringLiteral("TfrmCadastroCidade"), QStringLiteral("Cadastro de Cidades"), QStringLiteral("CadCidade")},
        {QStringLiteral("CadAgenda"), QStringLiteral("Cadastro de Agenda"), QStringLiteral("Cadastros"), QStringLiteral("TfrmAgendamento"), QStringLiteral("Agendamento de Serviços"), QStringLiteral("CadAgenda")},
        {QStringLiteral("OpVendas"), QStringLiteral("Vendas"), QStringLiteral("Operações"), QStringLiteral("TfrmVendas"), QStringLiteral("Venda de Produtos e Serviços"), QStringLiteral("OpVendas")},
        {QStringLiteral("OpPedidos"), QStringLiteral("Relação de Pedidos"), QStringLiteral("Operações"), QStringLiteral("TfrmConsultaPedidos"), QStringLiteral("Consulta de Pedidos"), QStringLiteral("OpPedidos")},
        {QStringLiteral("OpCancPed"), QStringLiteral("Cancelamento de Pedidos"), QStringLiteral("Operações"), QStringLiteral("TfrmCancelPedidos"), QStringLiteral("Cancelamento de Pedidos"), QStringLiteral("OpCancPed")},
        {QStringLiteral("OpOSParticular"), QStringLiteral("Abertura de \"OS\""), QStringLiteral("Operações"), QStringLiteral("TfrmOsParticular"), QStringLiteral("Abertura de \"OS\""), QStringLiteral("OpOSParticular")},
        {QStringLiteral("OpProcOS"), QStringLiteral("Edição de \"OS\""), QStringLiteral("Operações"), QStringLiteral("TfrmProcuraDeOS"), QStringLiteral("Edição de \"OS\""), QStringLiteral("OpProcOS")},
        {QStringLiteral("OpBuscaOS"), QStringLiteral("Procura de \"OS\""), QStringLiteral("Operações"), QStringLiteral("TfrmBuscaOS"), QStringLiteral("Busca \"OS\""), QString()},
        {QStringLiteral("OpLancLaudo"), QStringLiteral("Abertura de Laudo"), QStringLiteral("Operações"), QStringLiteral("TfrmLancLaudos"), QStringLiteral("Abertura de Laudos"), QString()},
        {QStringLiteral("OpPedFunc"), QStringLiteral("Pedidos de Funcionários"), QStringLiteral("Operações"), QStringLiteral("TfrmVendaFunc"), QStringLiteral("Venda Para Funcionários"), QString()},
        {QStringLiteral("OpPecasPendentes"), QStringLiteral("Controle de Peças Pendentes e Não Pendentes"), QStringLiteral("Operações"), QStringLiteral("TfrmControlePecasPendentes"), QStringLiteral("Controle de Peças Pendentes"), QStringLiteral("opcontrolpecas")},
        {QStringLiteral("OpExtratoProduto"), QStringLiteral("Extrato de Produtos"), QStringLiteral("Operações"), QStringLiteral("TfrmExtratoPecas"), QStringLiteral("Extrato de Peças"), QStringLiteral("OpExtrProduto")},
        {QStringLiteral("OpCaixa"), QStringLiteral("Caixa"), QStringLiteral("Operações"), QStringLiteral("TfrmFaturamento"), QStringLiteral("Faturamento:"), QStringLiteral("OpCaixa")},
        {QStringLiteral("OpRecebimentos"), QStringLiteral("Recebimentos de Títulos em Aberto"), QStringLiteral("Operações"), QStringLiteral("TfrmRecebimentoCaixa"), QStringLiteral("Recebimento de Títulos em Aberto"), QStringLiteral("OpRecebimentos")},
        {QStringLiteral("OpControleCartoes"), QStringLiteral("Controle de Cartões de Créditos"), QStringLiteral("Operações"), QStringLiteral("TfrmControleCartoes"), QStringLiteral("Controle de Cartões"), QStringLiteral("OpControleCartoes")},
        {QStringLiteral("OpRecAvulso"), QStringLiteral("Emissão de Recibo Avulso"), QStringLiteral("Operações"), QStringLiteral("TfrmReciboAvulso"), QStringLiteral("Emissão de Recibo Avulso"), QStringLiteral("OpRecAvulso")},
        {QStringLiteral("OpConsultComissao"), QStringLiteral("Consulta de Comissão"), QStringLiteral("Operações"), QStringLiteral("TfrmFormularioComissao"), QStringLiteral("Formulário de Comissão a Pagar"), QStringLiteral("OpConsultComissao")},
        {QStringLiteral("OpIncContasPagar"), QStringLiteral("Inclusão de Contas a Pagar"), QStringLiteral("Operações"), QStringLiteral("TfrmCadastroContasAPagar"), QStringLiteral("Contas a Pagar"), QStringLiteral("OpIncContasPagar")},
        {QStringLiteral("OpLancAvulsoContasRec"), QStringLiteral("Lançamento Avulso de Contas a Receber"), QStringLiteral("Operações"), QStringLiteral("TfrmLancamentoAvulsoContasReceber"), QStringLiteral("Lançamento Avulso de Contas a Receber"), QStringLiteral("OpLancamentoAvulsoContasReceber")},
        {QStringLiteral("OpIncVale"), QStringLiteral("Inclusão de Vales"), QStringLiteral("Operações"), QStringLiteral("TfrmInclusaoVale"), QStringLiteral("Inclusão de Vales"), QStringLiteral("OpIncVale")},
        {QStringLiteral("OpBaixaVale"), QStringLiteral("Baixa de Vales"), QStringLiteral("Operações"), QStringLiteral("TfrmBaixaVales"), QStringLiteral("Baixa de Vales"), QStringLiteral("OpBaixaVale")},
        {QStringLiteral("OpBaixaVerba"), QStringLiteral("Baixa de Verbas"), QStringLiteral("Operações"), QStringLiteral("TfrmBaixaVerba"), QStringLiteral("Baixa de Verba"), QStringLiteral("OpBaixaVerba")},
        {QStringLiteral("OpEntMerc"), QStringLiteral("Entrada de Mercadorias"), QStringLiteral("Operações"), QStringLiteral("TfrmEntradaMercadorias"), QStringLiteral("Entrada de Mercadorias"), QString()},
        {QStringLiteral("RelContasPagas"), QStringLiteral("Relação de Contas Pagas"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelacaoContasPagas"), QStringLiteral("Relação de Contas Pagas"), QStringLiteral("RelContasPagas")},
        {QStringLiteral("RelContasPagar"), QStringLiteral("Relação de Contas a Pagar"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelacaoContasAPagar"), QStringLiteral("Contas a Pagar"), QStringLiteral("RelContasPagar")},
        {QStringLiteral("RelRecCaixa"), QStringLiteral("Relação de Recebimentos do Caixa"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelacaoRecebimentoCaixa"), QStringLiteral("Recebimentos do Caixa"), QStringLiteral("RelRecCaixa")},
        {QStringLiteral("RelTitLiq"), QStringLiteral("Relação de Títulos Liquidados"), QStringLiteral("Relatorios"), QStringLiteral("TfrmTitulosLiquidadosPeriodo"), QStringLiteral("Títulos Liquidados por Período"), QStringLiteral("RelTitLiq")},
        {QStringLiteral("RelTituloEmAberto"), QStringLiteral("Relação de Títulos em Aberto"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelTitulosAbertos"), QStringLiteral("Relação de Títulos em Aberto"), QStringLiteral("RelTituloEmAberto")},
        {QStringLiteral("RelAniversario"), QStringLiteral("Relação de Aniversariantes"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelacaoAniversariantes"), QStringLiteral("Relação de Aniversariantes"), QStringLiteral("RelAniversario")},
        {QStringLiteral("RelClientesSemMovimentacao"), QStringLiteral("Relatório de Clientes Sem Movimentação"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelatorioClientesSemMovimentacao"), QStringLiteral("Relatório de Clientes sem Movimentação"), QStringLiteral("RelClientesSemMovimentacao")},
        {QStringLiteral("RelPrecos"), QStringLiteral("Tabela de Preços"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelacaoPrecos"), QStringLiteral("Tabela de Preços"), QStringLiteral("RelPrecos")},
        {QStringLiteral("RelFluxoCaixa"), QStringLiteral("Fluxo de Caixa"), QStringLiteral("Relatorios"), QStringLiteral("TfrmFluxoDeCaixa"), QStringLiteral("Fluxo de Caixa"), QStringLiteral("RelFuxoCaixa")},
        {QStringLiteral("RelExtAaparelho"), QStringLiteral("Extrato de Aparelhos"), QStringLiteral("Relatorios"), QStringLiteral("TfrmExtratoAparelhos"), QStringLiteral("Extrato de Aparelhos"), QString()},
        {QStringLiteral("RelPendencias"), QStringLiteral("Relatório de Pendências"), QStringLiteral("Relatorios"), QStringLiteral("TfrmRelPendencias"), QStringLiteral("Relatório de Pendências"), QString()},
        {QStringLiteral("AnResultado"), QStringLiteral("Resultado da Empresa"), QStringLiteral("Analises"), QStringLiteral("TfrmResultadoEmpresa"), QStringLiteral("Resultado da Empresa"), QStringLiteral("AnResultado")},
        {QStringLiteral("AnABCCli"), QStringLiteral("ABC de Clientes"), QStringLiteral("Analises"), QStringLiteral("TfrmABCClientes"), QStringLiteral("ABC de Clientes"), QStringLiteral("AnABCCli")},
        {QStringLiteral("AnABCProd"), QStringLiteral("ABC de Serviços e Produtos"), QStringLiteral("Analises"), QStringLiteral("TfrmABCProdutos"), QStringLiteral("ABC de Produtos"), QStringLiteral("AnABCProd")},
        {QStringLiteral("AnComissao"), QStringLiteral("Relação de Comissão"), QStringLiteral("Analises"), QStringLiteral("TfrmRelacaoComissao"), QStringLiteral("Relatório de Comissão"), QStringLiteral("AnComissao")},
        {QStringLiteral("AnVendas"), QStringLiteral("Relação de Vendas"), QStringLiteral("Analises"), QStringLiteral("TfrmRelacaoVendas"), QStringLiteral("Relação de Vendas"), QStringLiteral("AnVendas")},
        {QStringLiteral("AnInadim"), QStringLiteral("Relação de Inadimplência"), QStringLiteral("Analises"), QStringLiteral("TfrmRelacaoInadimplencia"), QStringLiteral("Inadimplência"), QStringLiteral("AnInadim")},
        {QStringLiteral("AnEstoque"), QStringLiteral("Relação de Estoque"), QStringLiteral("Analises"), QStringLiteral("TfrmRelEstoque"), QStringLiteral("Relação de Estoque"), QStringLiteral("AnEstoque")},
        {QStringLiteral("AnHistCli"), QStringLiteral("Histórico de Compras dos Clientes"), QStringLiteral("Analises"), QStringLiteral("TfrmRelHistoricoClientes"), QStringLiteral("Histórico de Compras dos Clientes"), QStringLiteral("AnHistCli")},
        {QStringLiteral("AnHisCliente"), QStringLiteral("Histórico de Clientes"), QStringLiteral("Analises"), QStringLiteral("TfrmHistoricoClientes"), QStringLiteral("Histórico de Clientes"), QStringLiteral("AnHisCliente")},
        {QStringLiteral("AnVendTpPag"), QStringLiteral("Relatório de Vendas por Tipo de Pagamento"), QStringLiteral("Analises"), QStringLiteral("TfrmRelatorioVendasTipoPagamento"), QStringLiteral("Relatório de vendas por tipo de pagamento"), QStringLiteral("RelTpVenda")},
        {QStringLiteral("AnProjVendas"), QStringLiteral("Projeção de Vendas"), QStringLiteral("Analises"), QStringLiteral("TfrmProjecaoVendas"), QStringLiteral("Projeção de Vendas"), QStringLiteral("AnProjVendas")},
        {QStringLiteral("AnEstatiticas"), QStringLiteral("Estatísticas das \"OS\""), QStringLiteral("Analises"), QStringLiteral("TfrmEstatisticasOS"), QStringLiteral("Estatísticas das \"OS\""), QStringLiteral("anEstatiticas")},
    };
    // Returned by reference to the static, so iterating it, or taking the address of an element as
    // acao() does, costs no copy. Those addresses stay valid until the program ends.
    return lista;
}

// Scans the table in order and compares nome exactly; QString equality is case-sensitive. It
// returns the address of the first matching entry, or nullptr when none matches. An empty name
// never matches, since every nome in the table is non-empty. For example, acao("CadCliente")
// yields the entry whose classe is TfrmCadastroClientes, while acao("cadcliente") yields nullptr.
// Callers must test for nullptr before dereferencing.
const AcaoDef* acao(const QString& nome)
{
    // The loop variable is a const reference, so &a is the element inside the static table.
    // Iterating by value would make the returned pointer point at a loop-local copy that dies at
    // the end of the iteration.
    for (const AcaoDef& a : acoes())
        if (a.nome == nome)
            return &a;
    // nullptr is the only signal for an unknown name; nothing is thrown.
    return nullptr;
}

} // namespace shell
