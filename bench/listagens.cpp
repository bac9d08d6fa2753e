// Scenarios of the listings and analyses: each opens a listing as its window does (the
// operations behind "Pesquisar") over one month and over one year of the generated shop,
// beside the very statements it ran, straight on the driver.
#include "scenario.h"

#include "db/sql.h"
#include "listagens/clientesrel.h"
#include "listagens/consulta.h"
#include "listagens/estoquerel.h"
#include "listagens/financeirorel.h"
#include "listagens/vendasrel.h"

#include <QDate>

#include <memory>

namespace bench {

namespace {

using namespace listagens;

// The last day of the shop's history: periods end there so that they hold business.
QDate ultimoDia()
{
    // MAX is NULL when pedido has no dtfatura at all, which gives an invalid QDate, so the periods
    // then end on today's date instead.
    const QDate d = db::scalar(QStringLiteral("SELECT MAX(dtfatura) FROM pedido")).toDate();
    return d.isValid() ? d : QDate::currentDate();
}

// Builds one scenario around a listing opener, and setup must run before operation or bare. Setup
// fixes the end date and records the statements issued while the listing opens once. Operation
// reopens the listing through its functions on every run. Bare replays those recorded statements
// straight on the driver, so the two timings cover the same SQL.
Scenario listagem(const QString& nome, const QString& oQue, std::function<void(const QDate&)> abre, int runs)
{
    // Held in shared pointers so that the setup, operation and bare closures, each copied into the
    // Scenario, read and write the same date and statement list.
    auto fim = std::make_shared<QDate>();
    auto comandos = std::make_shared<QList<Comando>>();
    Scenario s;
    s.name = nome;
    s.what = oQue;
    s.runs = runs;
    s.setup = [fim, comandos, abre] {
        *fim = ultimoDia();
        // Cleared so that running setup again does not append a second copy of the statements,
        // which would make bare do twice the work of operation.
        comandos->clear();
        // Recording is switched on only around this one opening and off again right after, so the
        // timed runs of operation do not add to the list.
        gravaComandos(comandos.get());
        abre(*fim);
        gravaComandos(nullptr);
    };
    // The run index is ignored, so every run opens the same period ending on the date fixed in
    // setup.
    s.operation = [fim, abre](int) { abre(*fim); };
    s.bare = [comandos](int) {
        for (const Comando& c : *comandos)
            bareRun({c.sql, c.params});
    };
    return s;
}

// Both periods are inclusive and end on fim. For fim 2024-06-11, mes gives 2024-05-12 to
// 2024-06-11 and ano gives 2023-06-12 to 2024-06-11.
Periodo mes(const QDate& fim) { return {fim.addMonths(-1).addDays(1), fim}; }
Periodo ano(const QDate& fim) { return {fim.addYears(-1).addDays(1), fim}; }

} // namespace

std::vector<Scenario> listagensScenarios()
{
    std::vector<Scenario> l;
    // per period: month and year
    const QList<std::tuple<QString, QString, std::function<void(const Periodo&)>>> porPeriodo{
        {QStringLiteral("abc-produtos"), QStringLiteral("ABC de produtos por valor"),
         [](const Periodo& p) { (void)abcProdutos(p, OrdemABC::Valor); }},
        {QStringLiteral("abc-clientes"), QStringLiteral("ABC de clientes por valor"),
         [](const Periodo& p) { (void)abcClientes(p, OrdemABC::Valor); }},
        {QStringLiteral("vendas"), QStringLiteral("relação de vendas: produto, cliente, funcionário e total"),
         [](const Periodo& p) {
             (void)vendasPorProduto(p);
             (void)vendasPorCliente(p);
             (void)vendasPorFuncionario(p);
             (void)totalVendas(p);
         }},
        {QStringLiteral("analise-comissao"), QStringLiteral("comissão por funcionário, paga ou não"),
         [](const Periodo& p) { (void)comissaoPorFuncionario(p); }},
        {QStringLiteral("tipo-pagamento"), QStringLiteral("vendas por tipo de pagamento"),
         [](const Periodo& p) { (void)vendasPorTipoPagamento(p); }},
        {QStringLiteral("projecao"), QStringLiteral("vendas por dia"), [](const Periodo& p) { (void)vendasPorDia(p); }},
        {QStringLiteral("titulos-abertos"), QStringLiteral("títulos em aberto por vencimento"),
         [](const Periodo& p) { (void)titulosEmAberto(p); }},
        {QStringLiteral("titulos-liquidados"), QStringLiteral("títulos liquidados no período"),
         [](const Periodo& p) { (void)titulosLiquidados(p); }},
        {QStringLiteral("contas-pagar"), QStringLiteral("contas a pagar por vencimento"),
         [](const Periodo& p) { (void)contasAPagar(p); }},
        {QStringLiteral("contas-pagas"), QStringLiteral("contas pagas: sintético, analítico, por fornecedor"),
         [](const Periodo& p) {
             (void)contasPagasSintetico(p);
             (void)contasPagasAnalitico(p);
             (void)contasPagasPorFornecedor(p);
         }},
        {QStringLiteral("sem-movimentacao"), QStringLiteral("clientes pela última visita no período"),
         [](const Periodo& p) { (void)clientesSemMovimentacao(p.inicio, p.fim); }},
    };
    // Each of the 11 entries becomes two scenarios. For example, abc-produtos becomes
    // abc-produtos-mes with 20 runs and abc-produtos-ano with 10 runs.
    for (const auto& [nome, oQue, abre] : porPeriodo) {
        l.push_back(listagem(nome + QStringLiteral("-mes"), oQue + QStringLiteral(", um mês"),
                             [abre](const QDate& fim) { abre(mes(fim)); }, 20));
        l.push_back(listagem(nome + QStringLiteral("-ano"), oQue + QStringLiteral(", um ano"),
                             [abre](const QDate& fim) { abre(ano(fim)); }, 10));
    }
    // The dates are fixed and ignore fim, so this scenario does not depend on the shop's last day.
    l.push_back(listagem(QStringLiteral("aniversariantes-mes"), QStringLiteral("aniversariantes de 25/01 a 24/02"),
                         [](const QDate&) { (void)aniversariantes(QDate(2000, 1, 25), QDate(2000, 2, 24)); }, 20));
    l.push_back(listagem(QStringLiteral("aniversariantes-abertura"), QStringLiteral("todos os clientes, ao abrir a janela"),
                         [](const QDate&) { (void)todosClientes(); }, 10));
    l.push_back(listagem(QStringLiteral("sem-movimentacao-abertura"),
                         QStringLiteral("clientes sem visita até hoje, ao abrir a janela"),
                         [](const QDate&) { (void)clientesSemVisitaAteHoje(); }, 10));
    l.push_back(listagem(QStringLiteral("sem-movimentacao-90"), QStringLiteral("clientes sem visita há mais de 90 dias"),
                         [](const QDate&) { (void)clientesSemMovimentacao90Dias(); }, 10));
    l.push_back(listagem(QStringLiteral("inadimplencia"), QStringLiteral("títulos vencidos e não pagos"),
                         [](const QDate&) { (void)inadimplencia(QString()); }, 10));
    // Uses fim as the single day of the cash report, so it falls on the last day that holds
    // orders.
    l.push_back(listagem(QStringLiteral("recebimento-caixa"), QStringLiteral("recebimentos do caixa de um dia"),
                         [](const QDate& fim) {
                             (void)recebimentoCaixaSintetico(fim);
                             (void)recebimentoCaixaAnalitico(fim);
                         },
                         20));
    l.push_back(listagem(QStringLiteral("estoque"), QStringLiteral("relação de estoque, todos"),
                         [](const QDate&) { (void)relacaoEstoque(FiltroEstoque::Todos); }, 20));
    l.push_back(listagem(QStringLiteral("precos"), QStringLiteral("tabela de preços, todos"),
                         [](const QDate&) { (void)tabelaPrecos(TipoTabelaPrecos::Todos); }, 20));
    return l;
}

} // namespace bench
