// Cash desk scenarios of the card control and the commission form: each calls
// the operation the window calls and, beside it, the same statements straight
// on the driver.
#include "scenario.h"

#include "db/sql.h"
#include "sales/cartoes.h"
#include "sales/comissao.h"

#include <QDate>

#include <memory>

namespace bench {

namespace {

using lookups::Statement;

// Operator passed to quitaCartao and pagaComissao by both operations.
const sales::Operador kOperador{QStringLiteral("1"), QStringLiteral("BENCH")};

// The generated shop books its card sales under currency 2 without a row in
// cadmoeda: the card scenarios add the form (and take it away at the end).
struct Cartao {
    // True only when preparaCartao inserted the currency-2 row, so limpaCartao removes that row
    // only if this code added it.
    bool criado = false;
    // Highest key before setup. Cleanup deletes every receivable above it, which covers the
    // installments that prepare creates on each run.
    qlonglong ultimoCodrec = 0;
    qlonglong ultimoDebito = 0;
    // Latest open due date in currency 2. It falls back to today when no such row exists and MAX
    // returns NULL.
    QDate fim;
};

// The currency row is inserted before the marks are read. Both card scenarios share one Cartao,
// and each setup overwrites its fields.
void preparaCartao(Cartao& c)
{
    c.criado = db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadmoeda WHERE codmoeda=2")).toInt() == 0;
    if (c.criado)
        db::execute(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES (2,'CARTÃO','CC',3)"));
    c.ultimoCodrec = db::scalar(QStringLiteral("SELECT IFNULL(MAX(codrec),0) FROM contasreceber")).toLongLong();
    c.ultimoDebito = db::scalar(QStringLiteral("SELECT IFNULL(MAX(coddebito),0) FROM contaspagar")).toLongLong();
    c.fim = db::scalar(QStringLiteral("SELECT MAX(dtvencimento) FROM contasreceber WHERE moeda=2 AND dtquitacao IS NULL"))
                .toDate();
    if (!c.fim.isValid())
        c.fim = QDate::currentDate();
}

// Receivables and payables go first; the currency row is deleted last, and only if setup created
// it.
void limpaCartao(const Cartao& c)
{
    db::execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec>?"), {c.ultimoCodrec});
    db::execute(QStringLiteral("DELETE FROM contaspagar WHERE coddebito>?"), {c.ultimoDebito});
    if (c.criado)
        db::execute(QStringLiteral("DELETE FROM cadmoeda WHERE codmoeda=2"));
}

// A one-month window ending at fim. Example: fim on the 15th gives the 16th of the previous month
// through the 15th.
sales::PeriodoVencimento mesCartao(const Cartao& c) { return {c.fim.addMonths(-1).addDays(1), c.fim}; }

// Net value after the administrative rate, truncated to two decimals, with a missing rate counted
// as 0. Example: vlliq 10.00 at rate 3 gives 9.70, the value the bare quit writes.
const QString kLiquido = QStringLiteral("TRUNCATE(cr.vlliq*((100-COALESCE(cr.txadministrativa,0))/100),2)");

// Plain SQL compared with cartoesAgrupados and debitosCartao. The first query totals open card
// rows per currency and rate, ordered by earliest due date. The second lists each row.
QList<Statement> listaCartoesPura(const sales::PeriodoVencimento& p)
{
    return {{QStringLiteral("SELECT m.moeda, cr.txadministrativa, SUM(cr.vlliq), SUM(%1), MIN(cr.dtvencimento) primeiro"
                            " FROM contasreceber cr, cadmoeda m WHERE cr.dtquitacao IS NULL AND m.codmoeda=cr.moeda"
                            " AND m.tipo='CC' AND cr.dtvencimento BETWEEN ? AND ?"
                            " GROUP BY m.moeda, cr.txadministrativa ORDER BY primeiro, m.moeda, cr.txadministrativa")
                 .arg(kLiquido),
             {p.inicio, p.fim}},
            {QStringLiteral("SELECT cr.codrec, m.moeda, cr.dtfaturamento, cr.dtvencimento, cr.txadministrativa, cr.vlliq, %1"
                            " FROM contasreceber cr, cadmoeda m WHERE cr.dtquitacao IS NULL AND m.codmoeda=cr.moeda"
                            " AND m.tipo='CC' AND cr.dtvencimento BETWEEN ? AND ? ORDER BY cr.dtvencimento, cr.codrec")
                 .arg(kLiquido),
             {p.inicio, p.fim}}};
}

// One open installment of 10.00 due today, in currency 2 at rate 3. prepare calls this before
// every run so each quit finds an unsettled row.
qlonglong novaParcelaCartao()
{
    return db::insert(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento, acertado,"
                                     " dtvencimento, moeda, moedaorig, txadministrativa)"
                                     " VALUES (0, 1, '1', '10.00', CURRENT_DATE, 'S', CURRENT_DATE, 2, '2', 3)"));
}

// The commission of one month of billed orders.
struct Comissao {
    sales::PeriodoComissao mes;
    qlonglong ultimoPedido = 0;
    qlonglong ultimoDebito = 0;
    // Lowest employee code, used as the salesperson of the 500 generated lines.
    int codfunc = 0;
};

void preparaComissao(Comissao& c)
{
    // The month window ends at the latest billing date in pedido.
    const QDate fim = db::scalar(QStringLiteral("SELECT MAX(dtfatura) FROM pedido")).toDate();
    c.mes = {fim.addMonths(-1).addDays(1), fim};
    c.ultimoPedido = db::scalar(QStringLiteral("SELECT IFNULL(MAX(numped),0) FROM pedido")).toLongLong();
    c.ultimoDebito = db::scalar(QStringLiteral("SELECT IFNULL(MAX(coddebito),0) FROM contaspagar")).toLongLong();
    c.codfunc = db::scalar(QStringLiteral("SELECT MIN(codfunc) FROM cadfunc")).toInt();
}

void limpaComissao(const Comissao& c)
{
    // Items are deleted before their orders, both selected by order number above the mark.
    db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped>?"), {c.ultimoPedido});
    db::execute(QStringLiteral("DELETE FROM pedido WHERE numped>?"), {c.ultimoPedido});
    db::execute(QStringLiteral("DELETE FROM contaspagar WHERE coddebito>?"), {c.ultimoDebito});
}

// A billed order of 500 commission lines of the salesperson; their keys.
QList<qlonglong> pedido500(const Comissao& c)
{
    const qlonglong numped = db::insert(QStringLiteral("INSERT INTO pedido (dtpedido, dtfatura, codusur, comanda)"
                                                       " VALUES (CURRENT_DATE, CURRENT_DATE, '1', 0)"));
    // A single multi-row insert with two bound values per tuple, so 500 lines bind 1000
    // parameters.
    QString sql = QStringLiteral("INSERT INTO pedidoitens (numped, codprod, codfunc, qt, vlliq, vlcomissao, dtpedido) VALUES ");
    QVariantList params;
    for (int i = 0; i < 500; ++i) {
        // Every tuple except the first is preceded by a comma.
        sql += i ? QStringLiteral(",(?,1,?,1,10,'0.50',CURRENT_DATE)") : QStringLiteral("(?,1,?,1,10,'0.50',CURRENT_DATE)");
        params << numped << c.codfunc;
    }
    db::execute(sql, params);
    QList<qlonglong> itens;
    // The new line keys are read back by order number for the operation and the bare twin.
    for (const QVariantMap& r : db::rows(QStringLiteral("SELECT coditem FROM pedidoitens WHERE numped=?"), {numped}))
        itens << r.value(QStringLiteral("coditem")).toLongLong();
    return itens;
}

} // namespace

std::vector<Scenario> caixa2Scenarios()
{
    std::vector<Scenario> list;
    // Shared by the two card scenarios; each one's setup refreshes it.
    auto cartao = std::make_shared<Cartao>();
    {
        Scenario s;
        s.name = QStringLiteral("cartoes-mes");
        s.what = QStringLiteral("cartões: as duas listas de um mês de vencimentos");
        s.setup = [cartao] { preparaCartao(*cartao); };
        s.operation = [cartao](int) {
            (void)sales::cartoesAgrupados(mesCartao(*cartao));
            (void)sales::debitosCartao(mesCartao(*cartao));
        };
        s.bare = [cartao](int) {
            for (const Statement& st : listaCartoesPura(mesCartao(*cartao)))
                bareRun(st);
        };
        s.cleanup = [cartao] { limpaCartao(*cartao); };
        list.push_back(s);
    }
    {
        // Shared so prepare, operation and bare all act on the installment that prepare just
        // created.
        auto codrec = std::make_shared<qlonglong>(0);
        Scenario s;
        s.name = QStringLiteral("cartao-quita");
        s.what = QStringLiteral("cartões: quitar uma parcela (baixa e despesa da taxa numa transação)");
        s.setup = [cartao] { preparaCartao(*cartao); };
        s.prepare = [codrec](int) { *codrec = novaParcelaCartao(); };
        s.operation = [codrec](int) {
            // Any result other than Baixado becomes a db::Error.
            if (sales::quitaCartao(*codrec, kOperador).resultado != sales::BaixaCartao::Baixado)
                throw db::Error(QStringLiteral("parcela não quitada"));
        };
        s.bare = [codrec](int) {
            // Reads the parameters, locks the open row with FOR UPDATE, marks it settled, and
            // books the fee as a payable, all in one transaction. The fixed values 10.00, 9.70 and
            // 0.30 match the installment made by novaParcelaCartao at rate 3.
            bareTransaction([&] {
                bareRun({QStringLiteral("SELECT moedadinheiro, bancorecebimentocartao, contaadmcartao FROM cadparametos"
                                        " ORDER BY id LIMIT 1"),
                         {}});
                bareRun({QStringLiteral("SELECT cr.vlliq, %1, m.moeda FROM contasreceber cr JOIN cadmoeda m"
                                        " ON m.codmoeda=cr.moeda AND m.tipo='CC' WHERE cr.codrec=? AND cr.dtquitacao IS NULL"
                                        " FOR UPDATE")
                             .arg(kLiquido),
                         {*codrec}});
                bareExec({QStringLiteral("UPDATE contasreceber SET dtquitacao=CURRENT_DATE, moeda=1, vltotal='10.00',"
                                         " vlliq='9.70', codbanco=1, codcaixa=1 WHERE codrec=? AND dtquitacao IS NULL"),
                          {*codrec}});
                bareExec({QStringLiteral("INSERT INTO contaspagar (dtlancamento, dtvencimento, dtpagamento, valor, vlpago,"
                                         " moeda, historico, codconta, quitado, codusur, nomeusur, codcaixa, codusurbaixa)"
                                         " VALUES (CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, '0.30', '0.30', '1', 'TAXA',"
                                         " 1, 'S', 1, 'BENCH', 1, 1)"),
                          {}});
            });
        };
        s.cleanup = [cartao] { limpaCartao(*cartao); };
        list.push_back(s);
    }
    auto comissao = std::make_shared<Comissao>();
    {
        Scenario s;
        s.name = QStringLiteral("comissao-mes");
        s.what = QStringLiteral("comissão: lista por vendedor de um mês de pedidos faturados, com as linhas de cada um");
        s.setup = [comissao] { preparaComissao(*comissao); };
        s.operation = [comissao](int) { (void)sales::comissaoAPagar(comissao->mes); };
        s.bare = [comissao](int) {
            // The shared FROM/WHERE keeps only unpaid lines of orders billed within the window.
            // The first statement totals them per salesperson, and the second lists each line.
            const QVariantList p{comissao->mes.inicio, comissao->mes.fim};
            const QString de = QStringLiteral(" FROM pedido JOIN pedidoitens ON pedidoitens.numped=pedido.numped"
                                              " JOIN cadfunc ON cadfunc.codfunc=pedidoitens.codfunc"
                                              " WHERE pedido.dtfatura BETWEEN ? AND ? AND pedidoitens.dtpagcomissao IS NULL");
            bareRun({QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, SUM(pedidoitens.vlcomissao)") + de
                         + QStringLiteral(" GROUP BY pedidoitens.codfunc, cadfunc.nome ORDER BY cadfunc.nome"),
                     p});
            bareRun({QStringLiteral("SELECT pedidoitens.codfunc, pedidoitens.coditem") + de, p});
        };
        // No cleanup: this scenario only reads.
        list.push_back(s);
    }
    {
        // Holds the 500 keys made by prepare for the following operation or bare run.
        auto itens = std::make_shared<QList<qlonglong>>();
        Scenario s;
        s.name = QStringLiteral("comissao-paga-500");
        s.what = QStringLiteral("comissão: pagar 500 linhas de um vendedor (travar, somar, carimbar, lançar)");
        s.setup = [comissao] { preparaComissao(*comissao); };
        s.prepare = [comissao, itens](int) { *itens = pedido500(*comissao); };
        s.operation = [comissao, itens](int) {
            // Requires exactly 500 lines, so every line that prepare made must be paid.
            if (sales::pagaComissao(comissao->codfunc, *itens, QStringLiteral("1"), kOperador).linhas != 500)
                throw db::Error(QStringLiteral("comissão não paga"));
        };
        s.bare = [comissao, itens](int) {
            bareTransaction([&] {
                QVariantList ids;
                for (qlonglong i : *itens)
                    ids << i;
                // The salesperson code comes first, then the keys, in the order of the
                // placeholders in the query.
                QVariantList lock{comissao->codfunc};
                lock << ids;
                bareRun({QStringLiteral("SELECT coditem, vlcomissao FROM pedidoitens WHERE codfunc=? AND coditem IN (%1)"
                                        " AND dtpagcomissao IS NULL ORDER BY coditem FOR UPDATE")
                             .arg(db::placeholders(ids.size())),
                         lock});
                bareExec({QStringLiteral("UPDATE pedidoitens SET dtpagcomissao=CURRENT_DATE WHERE coditem IN (%1)"
                                         " AND dtpagcomissao IS NULL")
                              .arg(db::placeholders(ids.size())),
                          ids});
                // 250.00 is the total of 500 lines at 0.50 commission each.
                bareExec({QStringLiteral("INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor,"
                                         " vlpago, historico, codconta, codcaixa, moeda, quitado) VALUES (?, CURRENT_DATE,"
                                         " CURRENT_DATE, CURRENT_DATE, '250.00', '250.00', 'COMISSAO', 1, 1, '1', 'S')"),
                          {comissao->codfunc}});
            });
        };
        // Removes the orders, lines and payables created above the marks taken at setup.
        s.cleanup = [comissao] { limpaComissao(*comissao); };
        list.push_back(s);
    }
    return list;
}

} // namespace bench
