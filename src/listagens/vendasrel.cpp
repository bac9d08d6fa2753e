#include "vendasrel.h"

#include "listagens/consulta.h"

#include "db/sql.h"

namespace listagens {

namespace {

using T = Coluna::Tipo;

// Cumulative share and class over rows already ranked by the measure.
void classifica(QList<Linha>& linhas, const QString& medida)
{
    const reports::Decimal total = somaDecimal(linhas, medida);
    const qint64 t = total.rounded(4).units;
    qint64 acumulado = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        acumulado += reports::Decimal::fromVariant(linhas[i].value(medida)).rounded(4).units;
        // share in hundredths of a percent, exact
        const qint64 centesimos = t > 0 ? qint64((static_cast<__int128>(acumulado) * 10000) / t) : 0;
        linhas[i].insert(QStringLiteral("percacum"), reports::Decimal{centesimos, 2}.text());
        QString classe = QStringLiteral("C");
        if (i == 0 || centesimos <= 8000)
            classe = QStringLiteral("A");
        else if (centesimos <= 9500)
            classe = QStringLiteral("B");
        linhas[i].insert(QStringLiteral("classe"), classe);
    }
}

const QString kFaturadoNoPeriodo = QStringLiteral("pedido.dtfatura IS NOT NULL AND pedido.dtfatura BETWEEN ? AND ?");

QVariantList datas(const Periodo& p) { return {p.inicio, p.fim}; }

} // namespace

Tabela abcProdutos(const Periodo& p, OrdemABC ordem)
{
    const QString ordena = ordem == OrdemABC::Quantidade ? QStringLiteral("qt DESC, vlliq DESC")
                                                        : QStringLiteral("vlliq DESC, qt DESC");
    Tabela t{{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"qt", "Qt Vendida", T::Quantidade, "##,#0.0"},
              {"vlliq", "Valor", T::Valor}, {"percacum", "% Acum.", T::Valor}, {"classe", "Classe"}},
             linhas(QStringLiteral("SELECT cadprod.codprod,cadprod.descricao,SUM(pedidoitens.qt) AS qt,"
                                     "SUM(pedidoitens.vlliq) AS vlliq FROM pedido "
                                     "JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                                     "JOIN cadprod ON pedidoitens.codprod=cadprod.codprod WHERE %1 "
                                     "GROUP BY cadprod.codprod,cadprod.descricao ORDER BY %2, cadprod.codprod")
                          .arg(kFaturadoNoPeriodo, ordena),
                      datas(p))};
    classifica(t.linhas, ordem == OrdemABC::Quantidade ? QStringLiteral("qt") : QStringLiteral("vlliq"));
    return t;
}

Tabela abcClientes(const Periodo& p, OrdemABC ordem)
{
    const QString ordena = ordem == OrdemABC::Quantidade ? QStringLiteral("visitas DESC, vlliquido DESC")
                                                        : QStringLiteral("vlliquido DESC, visitas DESC");
    Tabela t{{{"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}, {"visitas", "Visitas", T::Inteiro},
              {"vlliquido", "Valor", T::Valor}, {"percacum", "% Acum.", T::Valor}, {"classe", "Classe"}},
             linhas(QStringLiteral("SELECT cadcliente.codcli,cadcliente.cliente,COUNT(*) AS visitas,"
                                     "SUM(pedido.vlliquido) AS vlliquido FROM pedido "
                                     "JOIN cadcliente ON pedido.codcli=cadcliente.codcli WHERE %1 "
                                     "GROUP BY cadcliente.codcli,cadcliente.cliente ORDER BY %2, cadcliente.codcli")
                          .arg(kFaturadoNoPeriodo, ordena),
                      datas(p))};
    classifica(t.linhas, ordem == OrdemABC::Quantidade ? QStringLiteral("visitas") : QStringLiteral("vlliquido"));
    return t;
}

Tabela vendasPorProduto(const Periodo& p)
{
    return {{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"qt", "Qtde", T::Quantidade},
             {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT pedidoitens.codprod,cadprod.descricao,SUM(pedidoitens.qt) AS qt,"
                                    "SUM(pedidoitens.vlliq) AS vlliq FROM pedido "
                                    "JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                                    "LEFT JOIN cadprod ON pedidoitens.codprod=cadprod.codprod WHERE %1 "
                                    "GROUP BY pedidoitens.codprod,cadprod.descricao ORDER BY cadprod.descricao,pedidoitens.codprod")
                         .arg(kFaturadoNoPeriodo),
                     datas(p))};
}

Tabela vendasPorCliente(const Periodo& p)
{
    return {{{"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}, {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT pedido.codcli,cadcliente.cliente,SUM(pedidoitens.vlliq) AS vlliq FROM pedido "
                                    "JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                                    "LEFT JOIN cadcliente ON pedido.codcli=cadcliente.codcli WHERE %1 "
                                    "GROUP BY pedido.codcli,cadcliente.cliente ORDER BY cadcliente.cliente,pedido.codcli")
                         .arg(kFaturadoNoPeriodo),
                     datas(p))};
}

Tabela vendasPorFuncionario(const Periodo& p)
{
    return {{{"codfunc", "Código", T::Inteiro}, {"nome", "Funcionário"}, {"vlliq", "Total", T::Valor}},
            linhas(QStringLiteral("SELECT pedidoitens.codfunc,cadfunc.nome,SUM(pedidoitens.vlliq) AS vlliq FROM pedido "
                                    "JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                                    "LEFT JOIN cadfunc ON pedidoitens.codfunc=cadfunc.codfunc WHERE %1 "
                                    "GROUP BY pedidoitens.codfunc,cadfunc.nome ORDER BY cadfunc.nome,pedidoitens.codfunc")
                         .arg(kFaturadoNoPeriodo),
                     datas(p))};
}

reports::Decimal totalVendas(const Periodo& p)
{
    const QVariant v = valor(QStringLiteral("SELECT SUM(pedidoitens.vlliq) FROM pedido "
                                                 "JOIN pedidoitens ON pedido.numped=pedidoitens.numped WHERE %1")
                                      .arg(kFaturadoNoPeriodo),
                                  datas(p));
    return reports::Decimal::fromVariant(v.isNull() ? QVariant(QStringLiteral("0")) : v).rounded(2);
}

Tabela comissaoPorFuncionario(const Periodo& p)
{
    return {{{"codfunc", "Código", T::Inteiro}, {"nome", "Funcionário"}, {"vlcomissao", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT cadfunc.codfunc,cadfunc.nome,SUM(pedidoitens.vlcomissao) AS vlcomissao "
                                    "FROM pedido JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                                    "JOIN cadfunc ON pedidoitens.codfunc=cadfunc.codfunc WHERE %1 "
                                    "GROUP BY cadfunc.codfunc,cadfunc.nome ORDER BY cadfunc.nome,cadfunc.codfunc")
                         .arg(kFaturadoNoPeriodo),
                     datas(p))};
}

Tabela vendasPorTipoPagamento(const Periodo& p)
{
    return {{{"moedaorig", "Código"}, {"moeda", "Moeda"}, {"qtvendas", "Qt Vendas", T::Inteiro},
             {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT contasreceber.moedaorig,cadmoeda.moeda,COUNT(*) AS qtvendas,"
                                    "SUM(contasreceber.vlliq) AS vlliq FROM contasreceber "
                                    "JOIN cadmoeda ON cadmoeda.codmoeda=contasreceber.moedaorig "
                                    "WHERE contasreceber.dtfaturamento BETWEEN ? AND ? "
                                    "GROUP BY contasreceber.moedaorig,cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                     datas(p))};
}

Tabela vendasPorDia(const Periodo& p)
{
    return {{{"dtfaturamento", "Data", T::Data}, {"vlliq", "Valor", T::Valor}},
            linhas(QStringLiteral("SELECT contasreceber.dtfaturamento,SUM(contasreceber.vlliq) AS vlliq "
                                    "FROM contasreceber JOIN cadcontagerencial "
                                    "ON contasreceber.codconta=cadcontagerencial.codconta "
                                    "WHERE contasreceber.dtfaturamento BETWEEN ? AND ? "
                                    "GROUP BY contasreceber.dtfaturamento ORDER BY contasreceber.dtfaturamento"),
                     datas(p))};
}

} // namespace listagens
