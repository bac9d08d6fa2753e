#include "financeirorel.h"

#include "listagens/consulta.h"

#include "db/sql.h"

namespace listagens {

namespace {
using T = Coluna::Tipo;
QVariantList datas(const Periodo& p) { return {p.inicio, p.fim}; }
} // namespace

Tabela inadimplencia(const QString& inicioNome)
{
    return {{{"dtvencimento", "Vencimento", T::Data}, {"dtfaturamento", "Faturamento", T::Data},
             {"dias", "Dias", T::Inteiro}, {"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"},
             {"vlliq", "Valor", T::Valor}, {"numped", "Pedido", T::Inteiro}, {"parcela", "Parcela"}},
            linhas(QStringLiteral("SELECT contasreceber.codcli,cadcliente.cliente,contasreceber.numped,"
                                    "contasreceber.parcela,contasreceber.dtfaturamento,contasreceber.dtvencimento,"
                                    "DATEDIFF(CURRENT_DATE,contasreceber.dtvencimento) AS dias,contasreceber.vlliq "
                                    "FROM contasreceber JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
                                    "WHERE contasreceber.dtquitacao IS NULL AND contasreceber.dtvencimento<=CURRENT_DATE "
                                    "AND cadcliente.cliente LIKE ? "
                                    "ORDER BY contasreceber.dtvencimento,contasreceber.codrec"),
                     {db::likePrefix(inicioNome)})};
}

Tabela titulosEmAberto(const Periodo& p)
{
    return {{{"dtvencimento", "Vencimento", T::Data}, {"dtfaturamento", "Faturamento", T::Data},
             {"dias", "Dias", T::Inteiro}, {"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"},
             {"vlliq", "Valor", T::Valor}, {"moeda", "Moeda"}, {"numped", "Pedido", T::Inteiro}, {"parcela", "Parcela"}},
            linhas(QStringLiteral("SELECT contasreceber.codcli,cadcliente.cliente,contasreceber.numped,"
                                    "contasreceber.parcela,contasreceber.dtfaturamento,contasreceber.dtvencimento,"
                                    "cadmoeda.moeda,DATEDIFF(CURRENT_DATE,contasreceber.dtvencimento) AS dias,"
                                    "contasreceber.vlliq FROM contasreceber "
                                    "JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
                                    "JOIN cadmoeda ON contasreceber.moeda=cadmoeda.codmoeda "
                                    "WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo<>'CC' "
                                    "AND contasreceber.dtvencimento BETWEEN ? AND ? "
                                    "ORDER BY contasreceber.dtvencimento,contasreceber.codrec"),
                     datas(p))};
}

Tabela titulosLiquidados(const Periodo& p)
{
    return {{{"dtquitacao", "Quitação", T::Data}, {"vlliq", "Valor", T::Valor}, {"codcli", "Cód.Cliente", T::Inteiro},
             {"cliente", "Cliente"}},
            linhas(QStringLiteral("SELECT contasreceber.dtquitacao,contasreceber.codcli,cadcliente.cliente,"
                                    "contasreceber.vlliq FROM contasreceber "
                                    "JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
                                    "WHERE contasreceber.dtquitacao BETWEEN ? AND ? "
                                    "ORDER BY contasreceber.dtquitacao,contasreceber.codrec"),
                     datas(p))};
}

namespace {
const QString kCaixaDoDia = QStringLiteral("contasreceber.parcela>0 AND contasreceber.dtfaturamento=? "
                                           "AND contasreceber.cxencerrado IS NOT NULL");
}

Tabela recebimentoCaixaSintetico(const QDate& dia)
{
    return {{{"moeda", "Moeda"}, {"vlliq", "Total", T::Valor}},
            linhas(QStringLiteral("SELECT cadmoeda.moeda,SUM(contasreceber.vlliq) AS vlliq FROM contasreceber "
                                    "JOIN cadmoeda ON contasreceber.moeda=cadmoeda.codmoeda WHERE %1 "
                                    "GROUP BY cadmoeda.moeda ORDER BY cadmoeda.moeda")
                         .arg(kCaixaDoDia),
                     {dia})};
}

Tabela recebimentoCaixaAnalitico(const QDate& dia)
{
    return {{{"moeda", "Moeda"}, {"vlliq", "Valor", T::Valor}, {"codcli", "Cód.Cliente", T::Inteiro}, {"cliente", "Cliente"}},
            linhas(QStringLiteral("SELECT contasreceber.dtfaturamento,cadmoeda.moeda,cadcliente.codcli,cadcliente.cliente,"
                                    "contasreceber.vlliq FROM contasreceber "
                                    "JOIN cadmoeda ON contasreceber.moeda=cadmoeda.codmoeda "
                                    "JOIN cadcliente ON cadcliente.codcli=contasreceber.codcli WHERE %1 "
                                    "ORDER BY cadmoeda.moeda,cadcliente.cliente,contasreceber.codrec")
                         .arg(kCaixaDoDia),
                     {dia})};
}

Tabela contasAPagar(const Periodo& p)
{
    return {{{"coddebito", "Cód. Débito", T::Inteiro}, {"dtvencimento", "Vencimento", T::Data}, {"valor", "Valor", T::Valor},
             {"codfornec", "Cód. Fornec", T::Inteiro}, {"fornecedor", "Fornecedor"}, {"historico", "Histórico"}},
            linhas(QStringLiteral("SELECT contaspagar.coddebito,contaspagar.codfornec,cadfornec.fornecedor,"
                                    "contaspagar.dtvencimento,contaspagar.valor,contaspagar.historico FROM contaspagar "
                                    "LEFT JOIN cadfornec ON contaspagar.codfornec=cadfornec.codfornec "
                                    "WHERE contaspagar.vlpago IS NULL AND contaspagar.dtvencimento BETWEEN ? AND ? "
                                    "ORDER BY contaspagar.dtvencimento,contaspagar.coddebito"),
                     datas(p))};
}

namespace {
const QString kPagoNoPeriodo = QStringLiteral("contaspagar.dtpagamento BETWEEN ? AND ?");
}

Tabela contasPagasSintetico(const Periodo& p)
{
    return {{{"codconta", "Conta Gerencial", T::Inteiro}, {"descricao", "Descrição da Conta"}, {"vlpago", "Vl. Pago", T::Valor}},
            linhas(QStringLiteral("SELECT contaspagar.codconta,cadcontagerencial.descricao,"
                                    "SUM(contaspagar.vlpago) AS vlpago FROM contaspagar "
                                    "JOIN cadcontagerencial ON contaspagar.codconta=cadcontagerencial.codconta WHERE %1 "
                                    "GROUP BY contaspagar.codconta,cadcontagerencial.descricao "
                                    "ORDER BY cadcontagerencial.descricao,contaspagar.codconta")
                         .arg(kPagoNoPeriodo),
                     datas(p))};
}

Tabela contasPagasAnalitico(const Periodo& p)
{
    // one row per payable: two equal payments are two rows
    return {{{"dtvencimento", "Vencimento", T::Data}, {"dtpagamento", "Pagamento", T::Data},
             {"codconta", "Cód.Conta", T::Inteiro}, {"descricao", "Descrição da Conta"}, {"vlpago", "Vl. Pago", T::Valor},
             {"historico", "Histórico"}},
            linhas(QStringLiteral("SELECT contaspagar.dtvencimento,contaspagar.dtpagamento,contaspagar.codconta,"
                                    "cadcontagerencial.descricao,contaspagar.historico,contaspagar.vlpago FROM contaspagar "
                                    "JOIN cadcontagerencial ON contaspagar.codconta=cadcontagerencial.codconta WHERE %1 "
                                    "ORDER BY cadcontagerencial.descricao,contaspagar.dtpagamento,contaspagar.coddebito")
                         .arg(kPagoNoPeriodo),
                     datas(p))};
}

Tabela contasPagasPorFornecedor(const Periodo& p)
{
    // UNION ALL keeps equal payments apart; a payable with both a supplier and an employee
    // is listed once, under the supplier
    const QString sql = QStringLiteral(
        "SELECT * FROM ("
        "SELECT contaspagar.coddebito,contaspagar.dtvencimento,cadfornec.fornecedor,contaspagar.dtpagamento,"
        "contaspagar.codconta,cadcontagerencial.descricao,contaspagar.historico,contaspagar.vlpago FROM contaspagar "
        "JOIN cadcontagerencial ON contaspagar.codconta=cadcontagerencial.codconta "
        "JOIN cadfornec ON cadfornec.codfornec=contaspagar.codfornec WHERE %1 "
        "UNION ALL "
        "SELECT contaspagar.coddebito,contaspagar.dtvencimento,cadfunc.nome,contaspagar.dtpagamento,"
        "contaspagar.codconta,cadcontagerencial.descricao,contaspagar.historico,contaspagar.vlpago FROM contaspagar "
        "JOIN cadcontagerencial ON contaspagar.codconta=cadcontagerencial.codconta "
        "JOIN cadfunc ON cadfunc.codfunc=contaspagar.codfunc WHERE %1 "
        "AND NOT EXISTS (SELECT 1 FROM cadfornec f WHERE f.codfornec=contaspagar.codfornec)"
        ") pagos ORDER BY dtpagamento,coddebito").arg(kPagoNoPeriodo);
    return {{{"dtvencimento", "Vencimento", T::Data}, {"fornecedor", "Fornecedor / Funcionário"},
             {"vlpago", "Vl.Pago", T::Valor}, {"dtpagamento", "Pagamento", T::Data}, {"codconta", "Cód. Conta", T::Inteiro},
             {"descricao", "Descrição"}, {"historico", "Histórico"}},
            linhas(sql, {p.inicio, p.fim, p.inicio, p.fim})};
}

} // namespace listagens
