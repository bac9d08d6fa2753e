// Scenarios of the workshop tools: the device statement's serial search per
// keystroke, the pending-parts lists and the month's OS statistics. Each calls
// the operation the window calls and, beside it, the same statements on the driver.
#include "scenario.h"

#include "db/sql.h"
#include "os/estatisticasos.h"
#include "os/extratos.h"
#include "os/pecaspendentes.h"

#include <QDate>

#include <memory>

namespace bench {

namespace {

using lookups::Statement;

// Bare counterpart of os::extratoAparelho for one typed serial: the text is matched as a prefix of
// numeroserie_sem_espacos, and LIMIT binds os::kLimiteAparelho + 1, one row past that constant.
// The LEFT JOINs keep orders without a brand or device row. The brand is pedido.Marca when it is
// not empty, otherwise the registered brand, and both day differences become 0 when dtfatura is
// NULL.
Statement seriePuro(const QString& texto)
{
    return {QStringLiteral(
                "SELECT pedido.numped, cadcliente.codcli, cadcliente.cliente, pedido.dtchegadapeca, pedido.dtchegadapecareal, "
                "pedido.dtcompraaparelho, pedido.dtconclusaoos, pedido.dtfatura, pedido.dtpedido, "
                "IFNULL(DATEDIFF(pedido.dtfatura, pedido.dtpedido), 0) AS diasentrega, "
                "IFNULL(DATEDIFF(pedido.dtfatura, pedido.dtprevisao), 0) AS atraso, pedido.dtprevisao, pedido.modelo, "
                "pedido.numeroserie, pedido.defeito, pedido.acessorios, pedido.obs1, "
                "COALESCE(NULLIF(pedido.Marca, ''), cadmarcas.marca) AS marca, cadaparelho.aparelho, "
                "pedido.status, pedido.osgarantia "
                "FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli "
                "LEFT JOIN cadmarcas ON pedido.codmarca = cadmarcas.codmarca "
                "LEFT JOIN cadaparelho ON pedido.cadaparelho = cadaparelho.codaparelho "
                "WHERE pedido.numeroserie IS NOT NULL AND pedido.numeroserie_sem_espacos LIKE ? "
                "ORDER BY pedido.numeroserie_sem_espacos, pedido.dtpedido, pedido.numped LIMIT ?"),
            {db::likePrefix(texto), os::kLimiteAparelho + 1}};
}

// Four statements, two for each arrival condition: parts not yet arrived (no dtchegadapecareal,
// and warranty or status P) and parts that arrived. Each condition yields the analytic list and
// then the synthetic sum, so index 0 is pending analytic, 1 pending synthetic, 2 arrived analytic
// and 3 arrived synthetic. All four cover service orders only and bind os::kLimitePecas + 1.
QList<Statement> pendentesPuro()
{
    const QString pedidos = QStringLiteral(
        "FROM pedido STRAIGHT_JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
        "STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped ");
    const QString produtos = QStringLiteral(
        "JOIN cadprod ON pedidoitens.codprod = cadprod.codprod JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec ");
    QList<Statement> r;
    // Each condition text ends in a space, so the ORDER BY or GROUP BY appended after it stays
    // separate.
    for (const char* chegada : {"IS NULL AND (pedido.osgarantia = 'S' OR pedido.status = 'P') ", "IS NOT NULL "}) {
        const QString w = QStringLiteral("WHERE pedido.tipoos = 'S' AND pedido.dtchegadapecareal ")
            + QLatin1String(chegada);
        // The analytic statement lists each order line, newest order first. The synthetic one
        // first sums quantities per product in a derived table, then sums again by manufacturer
        // code and description. Different products that share both values are merged into one row.
        r << Statement{QStringLiteral("SELECT pedido.dtpedido, pedido.numped, cadprod.codfabricante, cadprod.descricao, "
                                      "pedidoitens.qt, cadfornec.fantasia, pedido.protocologarantia, "
                                      "pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente, pedido.osgarantia ")
                           + pedidos + produtos + w
                           + QStringLiteral("ORDER BY pedido.dtpedido DESC, pedido.numped DESC LIMIT ?"),
                       {os::kLimitePecas + 1}}
          << Statement{QStringLiteral("SELECT cadprod.codfabricante, cadprod.descricao, SUM(porproduto.qt) AS qt "
                                      "FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) AS qt ")
                           + pedidos + w
                           + QStringLiteral("GROUP BY pedidoitens.codprod) porproduto "
                                            "JOIN cadprod ON porproduto.codprod = cadprod.codprod "
                                            "JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec "
                                            "GROUP BY cadprod.codfabricante, cadprod.descricao ORDER BY cadprod.descricao "
                                            "LIMIT ?"),
                       {os::kLimitePecas + 1}};
    }
    return r;
}

} // namespace

// Builds the workshop scenarios without touching the database. The serial list and the technician
// are read in setup, which measure calls once before timing.
std::vector<Scenario> oficinaScenarios()
{
    std::vector<Scenario> list;

    // serials of the shop typed key by key, spaces and all
    auto series = std::make_shared<QStringList>();
    Scenario s;
    s.name = QStringLiteral("extrato-aparelho-tecla");
    s.what = QStringLiteral("extrato de aparelhos: série sem espaços começando pelo texto, por tecla");
    s.setup = [series] {
        QStringList achadas;
        // Takes the serials of five fixed order numbers. On a shop where none of them has a
        // serial, a single fixed serial is used instead, so the list is not empty when i is taken
        // modulo its size.
        for (const QVariantMap& r : db::rows(QStringLiteral("SELECT numeroserie FROM pedido WHERE numeroserie IS NOT NULL "
                                                            "AND numped IN (1000, 90000, 250000, 377777, 499000)")))
            achadas << r.value(QStringLiteral("numeroserie")).toString();
        *series = keystrokes(achadas.isEmpty() ? QStringList{QStringLiteral("A123456789")} : achadas);
    };
    s.operation = [series](int i) { (void)os::extratoAparelho(series->at(i % series->size())); };
    s.bare = [series](int i) { bareRun(seriePuro(series->at(i % series->size()))); };
    list.push_back(s);

    // the window opens on the pending lines and reads each other list when it is shown
    list.push_back({QStringLiteral("pecas-pendentes"),
                    QStringLiteral("controle de peças pendentes: a relação analítica das pendentes (abrir a janela, cada tecla)"),
                    [](int) { (void)os::pecasAnaliticas(false, os::FiltroPendencias{}); },
                    [](int) { bareRun(pendentesPuro().at(0)); }});
    // Pairs the synthetic operation with pendentesPuro index 1, as the scenario above pairs the
    // analytic one with index 0. pendentesPuro builds all four statements on each call, inside the
    // timed bare half.
    list.push_back({QStringLiteral("pecas-pendentes-sintetica"),
                    QStringLiteral("controle de peças pendentes: a relação sintética das pendentes (somada por peça)"),
                    [](int) { (void)os::pecasSinteticas(false, os::FiltroPendencias{}); },
                    [](int) { bareRun(pendentesPuro().at(1)); }});
    // Covers warranty orders already billed, newest billing first, bounded by os::kLimiteExtrato +
    // 1. The bare SQL forces the same join order with STRAIGHT_JOIN as the pending lists.
    list.push_back({QStringLiteral("extrato-pecas-saidas"),
                    QStringLiteral("extrato de peças: saídas das OS de garantia faturadas, sem filtro (abrir a janela)"),
                    [](int) { (void)os::saidasPecas(os::FiltroSaidas::Nenhum); },
                    [](int) {
                        bareRun({QStringLiteral(
                                     "SELECT pedido.dtfatura, pedido.numped, cadprod.codfabricante, cadprod.descricao, "
                                     "pedidoitens.qt, pedido.nfpeca, cadfornec.fantasia, pedido.protocologarantia, "
                                     "pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente "
                                     "FROM pedido STRAIGHT_JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
                                     "STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped "
                                     "JOIN cadprod ON pedidoitens.codprod = cadprod.codprod "
                                     "JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec "
                                     "WHERE pedido.osgarantia = 'S' AND pedido.dtfatura IS NOT NULL "
                                     "ORDER BY pedido.dtfatura DESC, pedido.numped DESC LIMIT ?"),
                                 {os::kLimiteExtrato + 1}});
                    }});

    // "Relatório de Pendências": the technicians with orders, then the busiest one's last 30 days
    auto tecnico = std::make_shared<int>(0);
    // tecnico is shared in the same way as the serial list. setup stores the technician with the
    // most service orders in status O, P or A.
    Scenario t;
    t.name = QStringLiteral("pendencias-tecnico");
    t.what = QStringLiteral("relação de pendências: técnicos com OS e as pendências de 30 dias do mais ocupado");
    t.setup = [tecnico] {
        *tecnico = db::scalar(QStringLiteral("SELECT tecnico FROM pedido WHERE tipoos = 'S' AND status IN ('O','P','A') "
                                             "AND tecnico IS NOT NULL GROUP BY tecnico ORDER BY COUNT(*) DESC LIMIT 1"))
                       .toInt();
    };
    // The operation lists the technicians with orders, then the chosen one's pending orders of the
    // last 30 days. The dates are taken afresh on each call.
    t.operation = [tecnico](int) {
        (void)os::tecnicosComOS({});
        (void)os::pendenciasTecnico(*tecnico, os::TipoGarantia::Todos, {}, QDate::currentDate().addDays(-30),
                                    QDate::currentDate());
    };
    t.bare = [tecnico](int) {
        // Lists technicians with at least one order. The correlated subquery stops at the first
        // order it finds, and LIKE '%' keeps every name that is not NULL.
        bareRun({QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome FROM cadfunc WHERE cadfunc.nome LIKE ? AND "
                                "(SELECT 1 FROM pedido WHERE pedido.tecnico = cadfunc.codfunc LIMIT 1) IS NOT NULL "
                                "ORDER BY cadfunc.nome"),
                 {QStringLiteral("%")}});
        // Inner joins here drop orders without a registered brand or device. The delay is the
        // number of days since dtprevisao, negative while the forecast date is still ahead.
        bareRun({QStringLiteral(
                     "SELECT pedido.numped, cadcliente.cliente, "
                     "CASE pedido.status WHEN 'A' THEN 'AGUARDANDO ORÇAMENTO' WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO DO CLIENTE' "
                     "WHEN 'P' THEN 'AGUARDANDO PEÇA' END AS status, "
                     "CASE pedido.osgarantia WHEN 'S' THEN 'EM GARANTIA' WHEN 'N' THEN 'FORA DE GARANTIA' END AS GARANTIA, "
                     "pedido.numeroserie, cadmarcas.marca, pedido.modelo, cadaparelho.aparelho, pedido.dtpedido, "
                     "pedido.dtprevisao, DATEDIFF(CURRENT_DATE, pedido.dtprevisao) AS atraso "
                     "FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli "
                     "JOIN cadmarcas ON pedido.codmarca = cadmarcas.codmarca "
                     "JOIN cadaparelho ON pedido.cadaparelho = cadaparelho.codaparelho "
                     "WHERE pedido.tecnico = ? AND pedido.tipoos = 'S' AND pedido.status IN ('O','P','A') "
                     "AND cadcliente.cliente LIKE ? AND pedido.dtpedido BETWEEN ? AND ? ORDER BY pedido.dtpedido, pedido.numped"),
                 {*tecnico, QStringLiteral("%"), QDate::currentDate().addDays(-30), QDate::currentDate()}});
    };
    list.push_back(t);

    // The month is fixed when the list is built and copied into both lambdas, so every run of this
    // scenario counts the same range, ending on the day the list was built.
    const QDate fim = QDate::currentDate();
    const QDate inicio = fim.addMonths(-1);
    list.push_back({QStringLiteral("estatisticas-mes"), QStringLiteral("estatísticas das OS: um mês, total geral"),
                    [inicio, fim](int) { (void)os::estatisticaGeral(inicio, fim); },
                    [inicio, fim](int) {
                        // All five statements bind the same start and end and run one after
                        // another. The status CASE names only 'A', so other statuses come back
                        // with a NULL label.
                        const QVariantList p{inicio, fim};
                        // In the third statement, GREATEST(..., 1) keeps the per-day rate from
                        // dividing by zero when all orders fall on one day, and IFNULL turns the
                        // NULL of an empty range into 0.
                        for (const char* sql :
                             {"SELECT CASE pedido.status WHEN 'A' THEN 'APROVADAS' END AS status, COUNT(*) AS qtde FROM pedido "
                              "JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE pedido.tipoos = 'S' AND pedido.status IS "
                              "NOT NULL AND pedido.dtpedido BETWEEN ? AND ? GROUP BY pedido.status ORDER BY status",
                              "SELECT TRUNCATE(AVG(DATEDIFF(pedido.dtfatura, pedido.dtpedido)), 3), TRUNCATE(AVG(pedido.vlliquido), 3) "
                              "FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico WHERE pedido.tipoos = 'S' AND "
                              "pedido.dtfatura IS NOT NULL AND pedido.status IS NOT NULL AND pedido.dtpedido BETWEEN ? AND ?",
                              "SELECT COUNT(*), IFNULL(TRUNCATE(COUNT(*) / GREATEST(DATEDIFF(MAX(dtpedido), MIN(dtpedido)), 1), 3), 0) "
                              "FROM pedido WHERE tipoos = 'S' AND status IS NOT NULL AND dtpedido BETWEEN ? AND ?",
                              "SELECT MAX(DATEDIFF(dtchegadapecareal, dtpedido)), AVG(DATEDIFF(dtchegadapecareal, dtpedido)), "
                              "MIN(DATEDIFF(dtchegadapecareal, dtpedido)) FROM pedido WHERE tipoos = 'S' AND status IS NOT NULL "
                              "AND dtpedido BETWEEN ? AND ? AND dtchegadapecareal IS NOT NULL",
                              "SELECT COUNT(*), AVG(DATEDIFF(dtfatura, dtprevisao)), MAX(DATEDIFF(dtfatura, dtprevisao)), "
                              "MIN(DATEDIFF(dtfatura, dtprevisao)) FROM pedido WHERE tipoos = 'S' AND status IS NOT NULL AND "
                              "dtprevisao < dtfatura AND dtpedido BETWEEN ? AND ?"})
                            bareRun({QString::fromUtf8(sql), p});
                    }});
    return list;
}

} // namespace bench
