/*
 * Builds the client listings as SQL and runs each one through listagens::linhas. The private
 * clientes helper fixes the fields read and takes the WHERE text, the bound values and the ORDER
 * BY. The colunas functions tell the grids which of those fields to show, in what order and as
 * what type. The purchase-history functions return their column definitions together with their
 * rows.
 */
#include "clientesrel.h"

#include "listagens/consulta.h"

#include "db/sql.h"

namespace listagens {

namespace {

using T = Coluna::Tipo;

// Every client listing reads these fields, so a field added to either grid's columns must also be
// added here.
const QString kCamposCliente = QStringLiteral(
    "codcli,cliente,endereco,bairro,cidade,uf,cep,cpf,tel1,tel2,tel3,"
    "dtcadastro,dtnascimento,dtultvisita,dtprimeiroservico");

QList<Linha> clientes(const QString& onde, const QVariantList& valores, const QString& ordem)
{
    // onde and ordem are pasted into the text, and each caller in this file passes fixed strings;
    // values go in only as bound parameters.
    return linhas(QStringLiteral("SELECT %1 FROM cadcliente %2 ORDER BY %3").arg(kCamposCliente, onde, ordem), valores);
}

} // namespace

QList<Coluna> colunasAniversariantes()
{
    // The birthday grid opens with the code and name and ends with the birth and last-visit dates.
    return {{"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}, {"endereco", "Endereço"},
            {"bairro", "Bairro"}, {"cidade", "Cidade"}, {"uf", "UF"}, {"cep", "CEP"},
            {"tel1", "Telefone1"}, {"tel2", "Telefone2"}, {"tel3", "Telefone3"},
            {"dtnascimento", "Dt.Nascimento", T::Data}, {"dtultvisita", "Dt.Últ.Visita", T::Data}};
}

QList<Coluna> colunasSemMovimentacao()
{
    // The no-movement grid leads with the two visit dates, then the same client fields.
    return {{"dtultvisita", "Dt.Últ.Visita", T::Data}, {"dtprimeiroservico", "1º Serviço", T::Data},
            {"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}, {"endereco", "Endereço"},
            {"bairro", "Bairro"}, {"cidade", "Cidade"}, {"uf", "UF"}, {"cep", "CEP"},
            {"tel1", "Telefone1"}, {"tel2", "Telefone2"}, {"tel3", "Telefone3"}};
}

QList<Linha> todosClientes()
{
    // No WHERE text, so every client is listed, in code order.
    return clientes({}, {}, QStringLiteral("codcli"));
}

QList<Linha> aniversariantes(const QDate& de, const QDate& ate)
{
    // month*100+day orders the days of the year; a range whose start is after its end
    // runs over the year end (20/12 .. 10/01)
    const int k1 = de.month() * 100 + de.day();
    const int k2 = ate.month() * 100 + ate.day();
    const QString dia = QStringLiteral("(MONTH(dtnascimento)*100+DAYOFMONTH(dtnascimento))");
    // From 20/12 to 10/01, k1 = 1220 is greater than k2 = 110, so the OR form takes days from 1220
    // onward plus days up to 110. A client with no birth date matches neither form.
    const QString onde = k1 <= k2 ? QStringLiteral("WHERE %1 BETWEEN ? AND ?").arg(dia)
                                  : QStringLiteral("WHERE (%1 >= ? OR %1 <= ?)").arg(dia);
    return clientes(onde, {k1, k2}, QStringLiteral("dtnascimento,cliente"));
}

QList<Linha> clientesSemVisitaAteHoje()
{
    // A client without a last-visit date is never listed, because a comparison with NULL is never
    // true.
    return clientes(QStringLiteral("WHERE dtultvisita<CURRENT_DATE"), {}, QStringLiteral("dtultvisita,cliente,codcli"));
}

QList<Linha> clientesSemMovimentacao90Dias()
{
    // The comparison is strictly less than today minus 90 days, so a visit exactly 90 days ago is
    // left out.
    return clientes(QStringLiteral("WHERE dtultvisita < CURRENT_DATE - INTERVAL 90 DAY"), {},
                    QStringLiteral("dtultvisita,cliente,codcli"));
}

QList<Linha> clientesSemMovimentacao(const QDate& de, const QDate& ate)
{
    // BETWEEN includes both ends of the period.
    return clientes(QStringLiteral("WHERE dtultvisita BETWEEN ? AND ?"), {de, ate}, QStringLiteral("dtultvisita,cliente,codcli"));
}

Tabela clientesPorNome(const QString& inicio)
{
    const QList<Coluna> colunas{{"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"}};
    if (inicio.isEmpty()) // nothing typed yet: an empty list, not the whole registry
        return {colunas, {}};
    // The limit is kLinhasClientes + 1 = 1001, so receiving 1001 rows tells the caller that the
    // list was cut.
    return {colunas,
            linhas(QStringLiteral("SELECT codcli,cliente FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente,codcli LIMIT ?"),
                     {db::likePrefix(inicio), kLinhasClientes + 1})};
}

Tabela pedidosFaturados(qlonglong codcli)
{
    // Lists only billed orders, those with dtfatura set, newest billing first, with the higher
    // order number first on the same date.
    return {{{"numped", "Pedido", T::Inteiro}, {"codcli", "Código", T::Inteiro}, {"cliente", "Cliente"},
             {"vlliquido", "Total", T::Valor, "R$ ##,##0.00"}},
            linhas(QStringLiteral("SELECT pedido.numped,cadcliente.codcli,cadcliente.cliente,pedido.vlliquido "
                                    "FROM pedido JOIN cadcliente ON cadcliente.codcli=pedido.codcli "
                                    "WHERE pedido.dtfatura IS NOT NULL AND pedido.codcli=? "
                                    "ORDER BY pedido.dtfatura DESC,pedido.numped DESC"),
                     {codcli})};
}

Tabela itensPedidoFaturado(qlonglong numped)
{
    // Because of the dtfatura condition, an order not yet billed returns no items; items are
    // sorted by product description.
    return {{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"qt", "Qtde", T::Quantidade, "##,##0.###"},
             {"punit", "P.Unit", T::Valor, "R$ ##,##0.00"}, {"vlliq", "Total", T::Valor, "R$ ##,##0.00"}},
            linhas(QStringLiteral("SELECT pedidoitens.codprod,cadprod.descricao,pedidoitens.qt,pedidoitens.punit,"
                                    "pedidoitens.vlliq FROM pedido JOIN pedidoitens ON pedido.numped=pedidoitens.numped "
                                    "JOIN cadprod ON cadprod.codprod=pedidoitens.codprod "
                                    "WHERE pedido.dtfatura IS NOT NULL AND pedidoitens.numped=? ORDER BY cadprod.descricao"),
                     {numped})};
}

} // namespace listagens
