/*
 * Registers a factory for each listing and analysis window under a fixed action name in the shared
 * window registry. Each factory receives the parent widget and returns a new window of the
 * matching class. registraJanelas has to run before any of these names is looked up in the
 * registry.
 */
#include "janelas.h"

#include "listagens/janelasclientes.h"
#include "listagens/janelasestoque.h"
#include "listagens/janelasfinanceiro.h"
#include "listagens/janelasvendas.h"
#include "shell/windowregistry.h"

namespace listagens {

void registraJanelas()
{
    // instance() returns one shared registry, so these entries are seen by every later caller of
    // instance().
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("AnHistCli"), [](QWidget* p) { return new TfrmRelHistoricoClientes(p); });
    // Same window class as AnHistCli; only the title set after construction differs.
    r.registra(QStringLiteral("AnHisCliente"), [](QWidget* p) {
        auto* w = new TfrmRelHistoricoClientes(p);
        // the same lists under the name this action has in the menu
        w->setWindowTitle(QStringLiteral("Histórico de Clientes"));
        return w;
    });
    r.registra(QStringLiteral("RelAniversario"), [](QWidget* p) { return new TfrmRelacaoAniversariantes(p); });
    r.registra(QStringLiteral("RelClientesSemMovimentacao"),
               [](QWidget* p) { return new TfrmRelatorioClientesSemMovimentacao(p); });
    // Names and classes do not share a pattern, so each action name must match exactly the name
    // the menu uses.
    r.registra(QStringLiteral("AnEstoque"), [](QWidget* p) { return new TfrmRelEstoque(p); });
    r.registra(QStringLiteral("RelPrecos"), [](QWidget* p) { return new TfrmRelacaoPrecos(p); });
    r.registra(QStringLiteral("AnABCCli"), [](QWidget* p) { return new TfrmABCClientes(p); });
    r.registra(QStringLiteral("AnABCProd"), [](QWidget* p) { return new TfrmABCProdutos(p); });
    r.registra(QStringLiteral("AnComissao"), [](QWidget* p) { return new TfrmRelacaoComissao(p); });
    r.registra(QStringLiteral("AnVendas"), [](QWidget* p) { return new TfrmRelacaoVendas(p); });
    r.registra(QStringLiteral("AnVendTpPag"), [](QWidget* p) { return new TfrmRelatorioVendasTipoPagamento(p); });
    r.registra(QStringLiteral("AnProjVendas"), [](QWidget* p) { return new TfrmProjecaoVendas(p); });
    r.registra(QStringLiteral("RelTituloEmAberto"), [](QWidget* p) { return new TfrmRelTitulosAbertos(p); });
    r.registra(QStringLiteral("RelContasPagar"), [](QWidget* p) { return new TfrmRelacaoContasAPagar(p); });
    r.registra(QStringLiteral("RelContasPagas"), [](QWidget* p) { return new TfrmRelacaoContasPagas(p); });
    r.registra(QStringLiteral("AnInadim"), [](QWidget* p) { return new TfrmRelacaoInadimplencia(p); });
    r.registra(QStringLiteral("RelRecCaixa"), [](QWidget* p) { return new TfrmRelacaoRecebimentoCaixa(p); });
    r.registra(QStringLiteral("RelTitLiq"), [](QWidget* p) { return new TfrmTitulosLiquidadosPeriodo(p); });
}

} // namespace listagens
