/*
 * Builds the sales listings as Tabela values: each function pairs a fixed column list with the
 * rows of one SQL statement bound to the period's start and end. Billed-order listings share
 * kFaturadoNoPeriodo and somasPor, which groups order lines by a key before names are joined;
 * receivable listings filter contasreceber by its billing date. The two ABC functions then pass
 * their rows to classifica, which adds the cumulative share and class to each row in the order the
 * statement ranked them.
 */
#include "vendasrel.h"

#include "listagens/consulta.h"

#include "db/sql.h"

#include <vector>

namespace listagens {

namespace {

using T = Coluna::Tipo;

// Cumulative share and class over rows already ranked by the measure.
void classifica(QList<Linha>& linhas, const QString& medida)
{
    // every amount at 4 decimals, read once
    std::vector<qint64> unidades;
    // Amounts become integer units at 4 decimals, so the running total and the shares are computed
    // without floating point.
    unidades.reserve(std::size_t(linhas.size()));
    qint64 t = 0;
    for (const Linha& l : linhas) {
        unidades.push_back(reports::Decimal::fromVariant(l.value(medida)).rounded(4).units);
        t += unidades.back();
    }
    qint64 acumulado = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        // Example: measures 50, 30 and 20 give units 500000, 300000 and 200000, with t 1000000;
        // the shares come out 5000, 8000 and 10000 hundredths, that is 50.00, 80.00 and 100.00 %,
        // classes A, A and C. The 128-bit product keeps acumulado times 10000 from overflowing,
        // and the division truncates.
        acumulado += unidades[std::size_t(i)];
        // share in hundredths of a percent, exact
        const qint64 centesimos = t > 0 ? qint64((static_cast<__int128>(acumulado) * 10000) / t) : 0;
        linhas[i].insert(QStringLiteral("percacum"), reports::Decimal{centesimos, 2}.text());
        QString classe = QStringLiteral("C");
        // The first row is A even when it alone passes 80 %. When t is not positive every share is
        // 0, so every row is A.
        if (i == 0 || centesimos <= 8000)
            classe = QStringLiteral("A");
        else if (centesimos <= 9500)
            classe = QStringLiteral("B");
        linhas[i].insert(QStringLiteral("classe"), classe);
    }
}

// The two placeholders take the period's start and end, bound by datas in that order.
const QString kFaturadoNoPeriodo = QStringLiteral("pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN ? AND ?");

// The lines billed in the period summed per key, read from the indexes of the billing date
// and of the order lines alone; names are joined to the sums afterwards, so the grouping is
// over numbers and the name lookups are one per group.
QString somasPor(const QString& chave, const QString& somas)
{
    // The key fills both the select list and the GROUP BY: key "pedido.codcli" with
    // "SUM(pedidoitens.vlliq) AS vlliq" gives "SELECT pedido.codcli,SUM(pedidoitens.vlliq) AS
    // vlliq FROM pedido JOIN pedidoitens ... GROUP BY pedido.codcli", whose columns the outer
    // statement reads as codcli and vlliq.
    return QStringLiteral("SELECT %1,%2 FROM pedido JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                          "WHERE %3 GROUP BY %1")
        .arg(chave, somas, kFaturadoNoPeriodo);
}

// Start then end, matching BETWEEN ? AND ?.
QVariantList datas(const Periodo& p) { return {p.inicio, p.fim}; }

} // namespace

Tabela abcProdutos(const Periodo& p, OrdemABC ordem)
{
    // Ties fall to the other measure and then to the code, so equal rows always rank the same and
    // their classes do not vary between runs. The inner join with cadprod leaves out sums whose
    // product has no register row.
    const QString ordena = ordem == OrdemABC::Quantidade ? QStringLiteral("x.qt DESC, x.vlliq DESC")
                                                        : QStringLiteral("x.vlliq DESC, x.qt DESC");
    Tabela t{{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"qt", "Qt Vendida", T::Quantidade, "##,#0.0"},
              {"vlliq", "Valor", T::Valor}, {"percacum", "% Acum.", T::Valor}, {"classe", "Classe"}},
             linhas(QStringLiteral("SELECT cadprod.codprod,cadprod.descricao,x.qt,x.vlliq FROM (%1) x "
                                     "JOIN cadprod ON x.codprod=cadprod.codprod ORDER BY %2, cadprod.codprod")
                          .arg(somasPor(QStringLiteral("pedidoitens.codprod"),
                                        QStringLiteral("SUM(pedidoitens.qt) AS qt,SUM(pedidoitens.vlliq) AS vlliq")),
                               ordena),
                      datas(p))};
    // The measure given to classifica must be the one the rows were ranked by.
    classifica(t.linhas, ordem == OrdemABC::Quantidade ? QStringLiteral("qt") : QStringLiteral("vlliq"));
    return t;
}

Tabela abcClientes(const Periodo& p, OrdemABC ordem)
{
    // Visitas counts orders per client, and the value sums the order header's vlliquido rather
    // than the lines, unlike vendasPorCliente.
    const QString ordena = ordem == OrdemABC::Quantidade ? QStringLiteral("visitas DESC, vlliquido DESC")
                                                        : QStringLiteral("vlliquido DESC, visitas DESC");
    // one row per order: read from the billing date index alone
    Tabela t{{{"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}, {"visitas", "Visitas", T::Inteiro},
              {"vlliquido", "Valor", T::Valor}, {"percacum", "% Acum.", T::Valor}, {"classe", "Classe"}},
             linhas(QStringLiteral("SELECT cadcliente.codcli,cadcliente.cliente,x.visitas,x.vlliquido FROM "
                                     "(SELECT pedido.codcli,COUNT(*) AS visitas,SUM(pedido.vlliquido) AS vlliquido "
                                     "FROM pedido WHERE %1 GROUP BY pedido.codcli) x "
                                     "JOIN cadcliente ON x.codcli=cadcliente.codcli ORDER BY %2, cadcliente.codcli")
                          .arg(kFaturadoNoPeriodo, ordena),
                      datas(p))};
    classifica(t.linhas, ordem == OrdemABC::Quantidade ? QStringLiteral("visitas") : QStringLiteral("vlliquido"));
    return t;
}

Tabela vendasPorProduto(const Periodo& p)
{
    // The left join keeps sums whose product has no register row, with a null description; ties on
    // the name fall to the code.
    return {{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"qt", "Qtde", T::Quantidade},
             {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT x.codprod,cadprod.descricao,x.qt,x.vlliq FROM (%1) x "
                                    "LEFT JOIN cadprod ON x.codprod=cadprod.codprod ORDER BY cadprod.descricao,x.codprod")
                         .arg(somasPor(QStringLiteral("pedidoitens.codprod"),
                                       QStringLiteral("SUM(pedidoitens.qt) AS qt,SUM(pedidoitens.vlliq) AS vlliq"))),
                     datas(p))};
}

Tabela vendasPorCliente(const Periodo& p)
{
    // Groups by the order header's client while summing line values.
    return {{{"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}, {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT x.codcli,cadcliente.cliente,x.vlliq FROM (%1) x "
                                    "LEFT JOIN cadcliente ON x.codcli=cadcliente.codcli ORDER BY cadcliente.cliente,x.codcli")
                         .arg(somasPor(QStringLiteral("pedido.codcli"), QStringLiteral("SUM(pedidoitens.vlliq) AS vlliq"))),
                     datas(p))};
}

Tabela vendasPorFuncionario(const Periodo& p)
{
    return {{{"codfunc", "Código", T::Inteiro}, {"nome", "Funcionário"}, {"vlliq", "Total", T::Valor}},
            linhas(QStringLiteral("SELECT x.codfunc,cadfunc.nome,x.vlliq FROM (%1) x "
                                    "LEFT JOIN cadfunc ON x.codfunc=cadfunc.codfunc ORDER BY cadfunc.nome,x.codfunc")
                         .arg(somasPor(QStringLiteral("pedidoitens.codfunc"), QStringLiteral("SUM(pedidoitens.vlliq) AS vlliq"))),
                     datas(p))};
}

reports::Decimal totalVendas(const Periodo& p)
{
    // SUM over no rows gives NULL, which becomes 0.00 instead of an invalid value.
    const QVariant v = valor(QStringLiteral("SELECT SUM(pedidoitens.vlliq) FROM pedido "
                                                 "JOIN pedidoitens ON pedido.numped=pedidoitens.numped WHERE %1")
                                      .arg(kFaturadoNoPeriodo),
                                  datas(p));
    return reports::Decimal::fromVariant(v.isNull() ? QVariant(QStringLiteral("0")) : v).rounded(2);
}

Tabela comissaoPorFuncionario(const Periodo& p)
{
    // The inner join with cadfunc leaves out lines whose salesperson has no register row,
    // including those without one.
    return {{{"codfunc", "Código", T::Inteiro}, {"nome", "Funcionário"}, {"vlcomissao", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT cadfunc.codfunc,cadfunc.nome,x.vlcomissao FROM (%1) x "
                                    "JOIN cadfunc ON x.codfunc=cadfunc.codfunc ORDER BY cadfunc.nome,cadfunc.codfunc")
                         .arg(somasPor(QStringLiteral("pedidoitens.codfunc"),
                                       QStringLiteral("SUM(pedidoitens.vlcomissao) AS vlcomissao"))),
                     datas(p))};
}

Tabela vendasPorTipoPagamento(const Periodo& p)
{
    // Filters on the receivable's own billing date, not on pedido.dtfatura, and counts titles
    // rather than orders.
    return {{{"moedaorig", "Código"}, {"moeda", "Moeda"}, {"qtvendas", "Qt Vendas", T::Inteiro},
             {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT contasreceber.moedaorig,cadmoeda.moeda,COUNT(*) AS qtvendas,"
                                    "SUM(contasreceber.vlliq) AS vlliq FROM contasreceber "
                                    "JOIN cadmoeda ON cadmoeda.codmoeda=contasreceber.moedaorig "
                                    "WHERE contasreceber.dtfaturamento BETWEEN ? AND ? "
                                    // only the titles of billed orders: not those entered by hand,
                                    // advances or allowances
                                    "AND COALESCE(contasreceber.avulso,'N')<>'S' AND contasreceber.codfunc IS NULL "
                                    "AND EXISTS (SELECT 1 FROM pedido WHERE pedido.numped=contasreceber.numped "
                                    "AND pedido.dtfatura IS NOT NULL) "
                                    "GROUP BY contasreceber.moedaorig,cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                     datas(p))};
}

Tabela vendasPorDia(const Periodo& p)
{
    // Only receivables whose account exists in cadcontagerencial count; days without any give no
    // row.
    return {{{"dtfaturamento", "Data", T::Data}, {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT contasreceber.dtfaturamento,SUM(contasreceber.vlliq) AS vlliq "
                                    "FROM contasreceber JOIN cadcontagerencial "
                                    "ON contasreceber.codconta=cadcontagerencial.codconta "
                                    "WHERE contasreceber.dtfaturamento BETWEEN ? AND ? "
                                    "GROUP BY contasreceber.dtfaturamento ORDER BY contasreceber.dtfaturamento"),
                     datas(p))};
}

} // namespace listagens
