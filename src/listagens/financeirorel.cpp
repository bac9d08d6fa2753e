/*
 * Builds read-only grids of receivables and payables. Each function pairs a fixed list of columns
 * (field, heading, type) with the rows that linhas returns for a parameterised SQL query. Date
 * ranges are bound through datas as two positional values, matching the one BETWEEN ? AND ? of
 * each query. The cash-day condition and the payments-in-period source are shared SQL fragments
 * spliced in with QString::arg, so the summary and detail versions of a listing read the same
 * source and filter. Rows are read by field name, so the grid's column order is set by the column
 * list and not by the SELECT order.
 */
#include "financeirorel.h"

#include "listagens/consulta.h"

#include "db/sql.h"
#include "shell/titulos.h"

namespace listagens {

namespace {
using T = Coluna::Tipo;
// Start first, end second, as BETWEEN ? AND ? expects. With the two swapped, BETWEEN matches
// nothing unless both dates are the same.
QVariantList datas(const Periodo& p) { return {p.inicio, p.fim}; }
} // namespace

// The only bound value is the LIKE pattern built from inicioNome. Here dias is not floored,
// because only titles due today or earlier are selected. A title due today shows 0, and one due 10
// days ago shows 10. The fragment from recebidoNoParcelamento is negated by the NOT before it and
// followed by AND, so it has to be a complete boolean condition.
Tabela inadimplencia(const QString& inicioNome)
{
    // Ties on the due date are broken by codrec, so the order of titles due on the same day is
    // repeatable.
    return {{{"dtvencimento", "Vencimento", T::Data}, {"dtfaturamento", "Faturamento", T::Data},
             {"dias", "Dias", T::Inteiro}, {"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"},
             {"vlliq", "Valor", T::Valor}, {"numped", "Pedido", T::Inteiro}, {"parcela", "Parcela"}},
            linhas(QStringLiteral("SELECT contasreceber.codcli,cadcliente.cliente,contasreceber.numped,"
                                    "contasreceber.parcela,contasreceber.dtfaturamento,contasreceber.dtvencimento,"
                                    "DATEDIFF(CURRENT_DATE,contasreceber.dtvencimento) AS dias,contasreceber.vlliq "
                                    "FROM contasreceber JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
                                    "WHERE contasreceber.dtquitacao IS NULL AND contasreceber.dtvencimento<=CURRENT_DATE AND NOT ")
                      + shell::recebidoNoParcelamento()
                      + QStringLiteral(" AND cadcliente.cliente LIKE ? "
                                    "ORDER BY contasreceber.dtvencimento,contasreceber.codrec"),
                     {db::likePrefix(inicioNome)})};
}

// Unlike inadimplencia, the period can reach future due dates, hence GREATEST(...,0). A title due
// in 5 days gives DATEDIFF −5, which is shown as 0. The inner join to cadmoeda together with
// tipo<>'CC' drops card titles. The same join also drops any receivable whose moeda has no row in
// cadmoeda.
Tabela titulosEmAberto(const Periodo& p)
{
    return {{{"dtvencimento", "Vencimento", T::Data}, {"dtfaturamento", "Faturamento", T::Data},
             {"dias", "Atraso", T::Inteiro}, {"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"},
             {"vlliq", "Valor", T::Valor}, {"moeda", "Moeda"}, {"numped", "Pedido", T::Inteiro}, {"parcela", "Parcela"}},
            linhas(QStringLiteral("SELECT contasreceber.codcli,cadcliente.cliente,contasreceber.numped,"
                                    "contasreceber.parcela,contasreceber.dtfaturamento,contasreceber.dtvencimento,"
                                    // days overdue: 0 for a title not yet due
                                    "cadmoeda.moeda,GREATEST(DATEDIFF(CURRENT_DATE,contasreceber.dtvencimento),0) AS dias,"
                                    "contasreceber.vlliq FROM contasreceber "
                                    "JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
                                    "JOIN cadmoeda ON contasreceber.moeda=cadmoeda.codmoeda "
                                    "WHERE contasreceber.dtquitacao IS NULL AND cadmoeda.tipo<>'CC' AND NOT ")
                      + shell::recebidoNoParcelamento()
                      + QStringLiteral(" AND contasreceber.dtvencimento BETWEEN ? AND ? "
                                    "ORDER BY contasreceber.dtvencimento,contasreceber.codrec"),
                     datas(p))};
}

// Filters on dtquitacao alone: every receivable paid in the range is listed, with no exclusion by
// form or parcelamento. The inner join leaves out titles whose codcli has no row in cadcliente.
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
// Shared WHERE clause of both cash listings, with exactly one ? for the day. parcela>0 leaves out
// rows with parcela 0 or less. cxencerrado IS NOT NULL keeps only closed cash. Both callers bind a
// single value, so adding a placeholder here means changing both bindings.
const QString kCaixaDoDia = QStringLiteral("contasreceber.parcela>0 AND contasreceber.dtfaturamento=? "
                                           "AND contasreceber.cxencerrado IS NOT NULL");
}

// Sums vlliq per form name. Grouping by the name means two cadmoeda rows with the same name
// collapse into one line.
Tabela recebimentoCaixaSintetico(const QDate& dia)
{
    return {{{"moeda", "Moeda"}, {"vlliq", "Total", T::Valor}},
            linhas(QStringLiteral("SELECT cadmoeda.moeda,SUM(contasreceber.vlliq) AS vlliq FROM contasreceber "
                                    "JOIN cadmoeda ON contasreceber.moeda=cadmoeda.codmoeda WHERE %1 "
                                    "GROUP BY cadmoeda.moeda ORDER BY cadmoeda.moeda")
                         .arg(kCaixaDoDia),
                     {dia})};
}

// Rows are ordered by form, then client name, then codrec, so each client's entries stay together
// inside a form. The extra inner join to cadcliente leaves out rows whose client is not
// registered.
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

// valor is the balance: the payable's value minus the sum of its movpagar rows. COALESCE turns the
// NULL sum of a debit with no movements into 0. For example, 1000.00 with partial payments of
// 300.00 and 200.00 shows 500.00. The LEFT JOIN keeps payables without a supplier, whose
// fornecedor comes out NULL.
Tabela contasAPagar(const Periodo& p)
{
    return {{{"coddebito", "Cód. Débito", T::Inteiro}, {"dtvencimento", "Vencimento", T::Data}, {"valor", "Valor", T::Valor},
             {"codfornec", "Cód. Fornec", T::Inteiro}, {"fornecedor", "Fornecedor"}, {"historico", "Histórico"}},
            // what is still owed: a title paid in part shows its balance
            linhas(QStringLiteral("SELECT contaspagar.coddebito,contaspagar.codfornec,cadfornec.fornecedor,"
                                    "contaspagar.dtvencimento,contaspagar.valor-COALESCE((SELECT SUM(m.valor) FROM movpagar m "
                                    "WHERE m.coddebito=contaspagar.coddebito),0) AS valor,contaspagar.historico FROM contaspagar "
                                    "LEFT JOIN cadfornec ON contaspagar.codfornec=cadfornec.codfornec "
                                    "WHERE contaspagar.dtpagamento IS NULL AND contaspagar.dtvencimento BETWEEN ? AND ? "
                                    "ORDER BY contaspagar.dtvencimento,contaspagar.coddebito"),
                     datas(p))};
}

namespace {
// Money paid in the period, one row per payment, reversal or correction on its
// own day; the payable's account is joined to the left so that none is lost.
const QString kPagoNoPeriodo = QStringLiteral(
    "FROM saidaspagar s JOIN contaspagar ON contaspagar.coddebito=s.coddebito "
    "LEFT JOIN cadcontagerencial ON contaspagar.codconta=cadcontagerencial.codconta "
    "WHERE s.dtmovimento BETWEEN ? AND ? ");
// Accounts missing from cadcontagerencial, left NULL by the LEFT JOIN in kPagoNoPeriodo, get the
// label 'Conta não cadastrada'. kPagoNoPeriodo ends with the two period placeholders and a space,
// so callers put GROUP BY or ORDER BY straight after %2.
const QString kDescricaoConta = QStringLiteral("COALESCE(cadcontagerencial.descricao,'Conta não cadastrada') AS descricao");
} // namespace

// Sums vlpago per codconta. ORDER BY descricao IS NULL sorts false before true, so unregistered
// accounts come after all the named ones, which are in description order. descricao is in the
// GROUP BY because it is selected.
Tabela contasPagasSintetico(const Periodo& p)
{
    return {{{"codconta", "Conta Gerencial", T::Inteiro}, {"descricao", "Descrição da Conta"}, {"vlpago", "Vl. Pago", T::Valor}},
            linhas(QStringLiteral("SELECT contaspagar.codconta,%1,SUM(s.vlpago) AS vlpago %2"
                                    "GROUP BY contaspagar.codconta,cadcontagerencial.descricao "
                                    "ORDER BY cadcontagerencial.descricao IS NULL,cadcontagerencial.descricao,contaspagar.codconta")
                         .arg(kDescricaoConta, kPagoNoPeriodo),
                     datas(p))};
}

// Sorted like the summary, then by payment day, debit and codmov, so each account's rows read in
// time order.
Tabela contasPagasAnalitico(const Periodo& p)
{
    // one row per payment: two equal payments are two rows
    return {{{"dtvencimento", "Vencimento", T::Data}, {"dtpagamento", "Pagamento", T::Data},
             {"codconta", "Cód.Conta", T::Inteiro}, {"descricao", "Descrição da Conta"}, {"vlpago", "Vl. Pago", T::Valor},
             {"historico", "Histórico"}},
            linhas(QStringLiteral("SELECT contaspagar.dtvencimento,s.dtmovimento AS dtpagamento,contaspagar.codconta,"
                                    "%1,contaspagar.historico,s.vlpago %2"
                                    "ORDER BY cadcontagerencial.descricao IS NULL,cadcontagerencial.descricao,"
                                    "s.dtmovimento,contaspagar.coddebito,s.codmov")
                         .arg(kDescricaoConta, kPagoNoPeriodo),
                     datas(p))};
}

// kPagoNoPeriodo joins no payee tables, so replace inserts LEFT JOINs to cadfornec and cadfunc
// just before the account join. This relies on the text "LEFT JOIN cadcontagerencial" appearing
// exactly once in the fragment. arg runs first, so replace works on the final SQL. COALESCE takes
// the supplier's name, else the employee's, else the fixed label. The list is ordered by payment
// date and not by payee.
Tabela contasPagasPorFornecedor(const Periodo& p)
{
    // Every payment of the period, under its supplier, else its employee, else
    // "Fornecedor não cadastrado": grouped, the list adds up to the same total
    // as the other two.
    const QString sql = QStringLiteral(
        "SELECT contaspagar.coddebito,contaspagar.dtvencimento,"
        "COALESCE(cadfornec.fornecedor,cadfunc.nome,'Fornecedor não cadastrado') AS fornecedor,"
        "s.dtmovimento AS dtpagamento,contaspagar.codconta,%1,contaspagar.historico,s.vlpago %2"
        "ORDER BY s.dtmovimento,contaspagar.coddebito,s.codmov")
                            .arg(kDescricaoConta, kPagoNoPeriodo)
                            .replace(QStringLiteral("LEFT JOIN cadcontagerencial"),
                                     QStringLiteral("LEFT JOIN cadfornec ON cadfornec.codfornec=contaspagar.codfornec "
                                                    "LEFT JOIN cadfunc ON cadfunc.codfunc=contaspagar.codfunc "
                                                    "LEFT JOIN cadcontagerencial"));
    return {{{"dtvencimento", "Vencimento", T::Data}, {"fornecedor", "Fornecedor / Funcionário"},
             {"vlpago", "Vl.Pago", T::Valor}, {"dtpagamento", "Pagamento", T::Data}, {"codconta", "Cód. Conta", T::Inteiro},
             {"descricao", "Descrição"}, {"historico", "Histórico"}},
            linhas(sql, datas(p))};
}

} // namespace listagens
