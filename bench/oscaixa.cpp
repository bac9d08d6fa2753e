// Scenarios of the service order window, the follow-up list and the cash desk:
// each calls the operation the window calls and, beside it, the statements that
// operation runs, straight on the driver.
#include "loja.h"
#include "scenario.h"

#include "db/sql.h"
#include "os/acompanhamentoos.h"
#include "os/itensos.h"
#include "os/ordemservico.h"
#include "os/procurasos.h"
#include "sales/faturamento.h"
#include "sales/parcelamento.h"

#include <QDate>
#include <QDateTime>

#include <memory>

namespace bench {

namespace {

using lookups::Statement;

// A " LIMIT n" suffix built once from os::kLimiteProcura and appended to the four lookup
// statements below, so their bare runs are capped at that many rows.
const QString kLimite = QStringLiteral(" LIMIT %1").arg(os::kLimiteProcura);

// ---- fixtures ---------------------------------------------------------------

// ---- the OS window's lookups --------------------------------------------------

Statement clientesOS(const QString& texto)
{
    // One pattern is bound to both LIKE placeholders, so the value list holds one entry for each
    // "?" in the SQL.
    const QString like = db::likeContains(texto);
    // A Statement is brace-built from the SQL text and its positional values, in placeholder
    // order.
    return {QStringLiteral("SELECT codcli, cliente, fantasia, cnpj, cpf FROM cadcliente"
                           " WHERE cliente LIKE ? OR fantasia LIKE ? ORDER BY cliente")
                + kLimite,
            {like, like}};
}

// Finds clients who have service orders ('S'), matching on name, trade name or the device's brand,
// model or serial; the same pattern fills all five placeholders.
Statement clientesChassi(const QString& texto)
{
    const QString like = db::likeContains(texto);
    // Grouping by chassis, client and plate gives one row per client and device; MAX only picks a
    // single value out of each group for the columns that are not grouped.
    return {QStringLiteral("SELECT c.codcli, MAX(c.cliente) cliente, MAX(c.fantasia) fantasia,"
                           "       MAX(p.numeroserie) numeroserie, MAX(p.modelo) modelo, MAX(p.Marca) marca"
                           " FROM pedido p JOIN cadcliente c ON c.codcli=p.codcli"
                           " WHERE p.tipoos='S' AND (c.cliente LIKE ? OR c.fantasia LIKE ? OR p.Marca LIKE ?"
                           "       OR p.modelo LIKE ? OR p.numeroserie LIKE ?)"
                           " GROUP BY p.numchassi, c.codcli, p.placa"
                           " ORDER BY cliente")
                + kLimite,
            {like, like, like, like, like}};
}

// Looks up technicians whose name contains the typed text, in name order.
Statement tecnicos(const QString& texto)
{
    return {QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? ORDER BY nome") + kLimite,
            {db::likeContains(texto)}};
}

// Looks up products whose description contains the typed text, in description order.
Statement produtosOS(const QString& texto)
{
    return {QStringLiteral("SELECT codprod, descricao, modelo FROM cadprod WHERE descricao LIKE ?"
                           " ORDER BY descricao")
                + kLimite,
            {db::likeContains(texto)}};
}

// ---- the follow-up list -------------------------------------------------------

// The two statements of procuraAcompanhamento's first page: the forecast dates
// along the date index, then the rows down to the whole of the last day.
void acompanhamentoPuro(const QString& texto)
{
    // The FROM and WHERE text is shared by both statements below, and it ends in a space so more
    // clauses can be appended to it. It keeps only service orders that have a status.
    QString filtro = QStringLiteral("FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
                                    "WHERE pedido.tipoos = 'S' AND pedido.status IS NOT NULL ");
    QVariantList valores;
    // With empty text no filter and no values are added, so both statements run over every order;
    // this is the empty-search scenario.
    if (!texto.isEmpty()) {
        filtro += QStringLiteral("AND (cadcliente.cliente LIKE ? OR cadcliente.fantasia LIKE ? OR pedido.Marca LIKE ? "
                                 "OR pedido.modelo LIKE ? OR pedido.numeroserie LIKE ?) ");
        // Five LIKE placeholders take five copies of the same pattern.
        for (int i = 0; i < 5; ++i)
            valores << db::likeContains(texto);
    }
    const int tamanho = os::kPaginaAcompanhamento;
    // v1 copies the filter values and adds the LIMIT of page size + 1; valores stays without the
    // limit, because the second statement has no LIMIT.
    QVariantList v1 = valores;
    v1 << tamanho + 1;
    // This fetches up to tamanho+1 forecast dates, newest first, only to learn where the first
    // page ends.
    const auto datas = bareRows({QStringLiteral("SELECT pedido.dtprevisao ") + filtro
                                     + QStringLiteral("ORDER BY pedido.dtprevisao DESC LIMIT ?"),
                                 v1});
    QString sql = QStringLiteral(
                      "SELECT cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.funcfechaos, pedido.dtfatura, "
                      "pedido.funcreabreos, pedido.usuarioaguardaretirada, pedido.status, pedido.dtprevisao, "
                      "pedido.osgarantia, pedido.obsinterna, pedido.Marca, pedido.modelo, pedido.placa ")
        + filtro;
    // The bound is added only when more than a page came back and the page's last date is not
    // null. For example, with page size 3 and dates D5, D4, D4, D3, the row at index 2 is D4, so
    // every row dated D4 or later is returned, even past 3 rows. A day is never cut in half this
    // way. Otherwise the whole filtered set is read.
    if (int(datas.size()) > tamanho && !datas[std::size_t(tamanho - 1)].at(0).isNull()) {
        sql += QStringLiteral("AND pedido.dtprevisao >= ? ");
        valores << datas[std::size_t(tamanho - 1)].at(0).toDate();
    }
    // Client name and order number break ties between orders with the same forecast date, so the
    // row order is fixed.
    bareRun({sql + QStringLiteral("ORDER BY pedido.dtprevisao DESC, cadcliente.cliente, pedido.numped"), valores});
}

// ---- opening an OS for editing -------------------------------------------------

// What the OS window reads when it opens an order through NumOSEdicao.
void abreOS(qlonglong numped)
{
    // The operation reads the header first; the client and technician lookups run only when the
    // header carries a positive code. Lines and totals are always read. All results are discarded,
    // since only the work done counts.
    const os::Cabecalho c = os::abreParaEdicao(numped);
    if (c.codcli > 0)
        (void)os::clienteDaOS(c.codcli);
    if (c.codfunc > 0)
        (void)db::scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=?"), {c.codfunc});
    (void)os::linhasOS(numped);
    (void)os::totaisOS(numped);
}

// The client and technician codes come from the caller rather than from the header row, so all six
// statements run without conditions.
void abreOSPuro(qlonglong numped, qlonglong codcli, int codfunc)
{
    bareRun({QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {numped}});
    bareRun({QStringLiteral("SELECT * FROM cadcliente WHERE codcli=?"), {codcli}});
    // Open titles of the client, with DATEDIFF giving days past due: positive once the due date
    // has passed, negative while it is still ahead.
    bareRun({QStringLiteral("SELECT numped, parcela, dtfaturamento, dtvencimento,"
                            " DATEDIFF(CURRENT_DATE, dtvencimento) AS atraso, vlliq"
                            " FROM contasreceber WHERE codcli=? AND dtquitacao IS NULL"
                            " ORDER BY dtvencimento, codrec"),
             {codcli}});
    bareRun({QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=?"), {codfunc}});
    // The LEFT JOINs keep lines whose product or technician is missing. The IS NULL key is 0 for
    // lines with a technician, so those come first, each group by coditem.
    bareRun({QStringLiteral("SELECT i.coditem, i.codprod, c.descricao, c.revenda, i.qt, i.punit, i.vlliq,"
                            "       IFNULL(i.codfunc,0) codfunc, IFNULL(f.nome,'') nome, c.und"
                            " FROM pedidoitens i"
                            " LEFT JOIN cadprod c ON c.codprod=i.codprod"
                            " LEFT JOIN cadfunc f ON f.codfunc=i.codfunc AND i.codfunc<>0"
                            " WHERE i.numped=?"
                            " ORDER BY (f.codfunc IS NULL), i.coditem"),
             {numped}});
    // Goods ('S') and services ('N') are summed apart, and any other or missing revenda counts
    // only in bruto. The discount applies only when the order has lines. For example, bruto 150
    // and vldesconto 20 give liquido 130, while an empty order shows discount 0. The same numped
    // is bound to the subquery and to the outer WHERE.
    bareRun({QStringLiteral("SELECT t.produtos, t.servicos, t.bruto, IF(t.n=0,0,IFNULL(p.vldesconto,0)) desconto,"
                            "       t.bruto-IF(t.n=0,0,IFNULL(p.vldesconto,0)) liquido"
                            " FROM pedido p, ("
                            "  SELECT IFNULL(SUM(CASE WHEN c.revenda='S' THEN i.vlliq END),0) produtos,"
                            "         IFNULL(SUM(CASE WHEN c.revenda='N' THEN i.vlliq END),0) servicos,"
                            "         IFNULL(SUM(i.vlliq),0) bruto, COUNT(*) n"
                            "  FROM pedidoitens i LEFT JOIN cadprod c ON c.codprod=i.codprod WHERE i.numped=?) t"
                            " WHERE p.numped=?"),
             {numped, numped}});
}

// ---- inserting a line -----------------------------------------------------------

// The statements of os::insereItem for a product with its own price and quantity 1.
void insereItemPuro(qlonglong numped, qlonglong codcli, int codprod, int codfunc)
{
    // Every statement of the insertion runs inside one bareTransaction block, in the order the
    // operation issues them.
    bareTransaction([&] {
        // Locks the order row, and only while the order is unbilled (dtfatura IS NULL); the result
        // is not checked here.
        bareRun({QStringLiteral("SELECT numped FROM pedido WHERE numped=? AND dtfatura IS NULL FOR UPDATE"), {numped}});
        // The product's own price becomes the line's unit price. The full product row is then read
        // as the operation reads it.
        const auto prod = bareRows({QStringLiteral("SELECT punit FROM cadprod WHERE codprod=?"), {codprod}});
        bareRun({QStringLiteral("SELECT * FROM cadprod WHERE codprod=?"), {codprod}});
        const QString punit = prod.front().at(0).toString();
        const QString qt = QStringLiteral("1");
        // Reads the technician's code by its key; nothing is done with the result.
        bareRun({QStringLiteral("SELECT codfunc FROM cadfunc WHERE codfunc=?"), {codfunc}});
        bareExec({QStringLiteral("UPDATE cadprod SET dtultvenda=CURRENT_DATE WHERE codprod=?"), {codprod}});
        // The values follow the placeholders: order, client, price, quantity, price and quantity
        // for vlliq, quantity for the commission, technician, product. TRUNCATE cuts rather than
        // rounds, so a price of 12.345 at quantity 1 gives vlliq 12.34. The profit fields start at
        // zero, and commission is quantity times the product's vlcomissao only when percomis is
        // positive.
        bareExec({QStringLiteral(
                      "INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vlliq, dtpedido, pcusto, ptabela,"
                      " vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, codfunc, Estatistica, xUND)"
                      " SELECT ?, ?, c.codprod, ?, ?, TRUNCATE(CAST(? AS DECIMAL(15,4))*CAST(? AS DECIMAL(15,3)),2),"
                      " CURRENT_DATE, IFNULL(c.pcusto,0), IFNULL(c.punit,0), 0, 0, 0, 0,"
                      " IF(IFNULL(c.percomis,0)>0, TRUNCATE(CAST(? AS DECIMAL(15,3))*IFNULL(c.vlcomissao,0),2), 0), ?, 'S', c.und"
                      " FROM cadprod c WHERE c.codprod=?"),
                  {numped, codcli, punit, qt, punit, qt, qt, codfunc, codprod}});
        // Recomputes every line of this order with this product and technician, so an earlier line
        // of the same pair is recomputed too. Commission is truncated vlliq × percomis/100, so
        // 200.00 at 5 gives 10.00.
        bareExec({QStringLiteral("UPDATE pedidoitens i JOIN cadprod c ON c.codprod=i.codprod SET"
                                 " i.vlbruto=TRUNCATE(i.ptabela*i.qt,2),"
                                 " i.vlliq=TRUNCATE(i.punit*i.qt,2),"
                                 " i.vlcomissao=TRUNCATE(TRUNCATE(i.punit*i.qt,2)*(IFNULL(c.percomis,0)/100),2),"
                                 " i.vlcusto=TRUNCATE(i.pcusto*i.qt,2)"
                                 " WHERE i.numped=? AND i.codprod=? AND i.codfunc=?"),
                  {numped, codprod, codfunc}});
        // Checks whether the order's net total is positive; the inner join with GROUP BY gives no
        // row at all for an order with no lines.
        bareRun({QStringLiteral("SELECT IFNULL(SUM(i.vlliq),0)-IFNULL(p.vldesconto,0) > 0"
                                " FROM pedido p JOIN pedidoitens i ON i.numped=p.numped"
                                " WHERE p.numped=? GROUP BY p.numped"),
                 {numped}});
        // Rebuilds the header totals from all the order's lines, and a zero line count resets the
        // discount to 0. NULLIF turns a zero divisor into NULL, and IFNULL turns that into 0. For
        // example, tr 300, discount 30 and vcom 27 give a net of 270 and PercComiss 10. The order
        // is bound twice, for the subquery and for the outer WHERE.
        bareExec({QStringLiteral(
                      "UPDATE pedido p JOIN ("
                      "  SELECT IFNULL(SUM(vlliq),0) tr, IFNULL(SUM(vlcusto),0) vc, IFNULL(SUM(vlcomissao),0) vcom,"
                      "         IFNULL(SUM(qt*(punit-vllucro)),0) vpcv, IFNULL(SUM(pcusto*qt),0) vpcvr, COUNT(*) n"
                      "  FROM pedidoitens WHERE numped=?) t "
                      "SET p.vltotal=t.tr,"
                      "    p.vlliquido=t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0)),"
                      "    p.vldesconto=IF(t.n=0,0,IFNULL(p.vldesconto,0)),"
                      "    p.vlcusto=t.vc, p.vlcomissao=t.vcom,"
                      "    p.PercComiss=IFNULL((t.vcom*100)/NULLIF(t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0)),0),0),"
                      "    p.perlucro=IFNULL(TRUNCATE(((t.tr-t.vpcv)*100)/NULLIF(t.tr,0),3),0),"
                      "    p.perlucroreal=IFNULL(((t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0))-t.vpcvr)*100)"
                      "                          /NULLIF(t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0)),0),0),"
                      "    p.vlpcustovenda=t.vpcv, p.vlpcustovendareal=t.vpcvr "
                      "WHERE p.numped=?"),
                  {numped, numped}});
    });
}

// ---- billing --------------------------------------------------------------------

const sales::Operador kOperador{QStringLiteral("1"), QStringLiteral("BANCADA")};

// The statements of sales::faturaPedido.
void faturaPuro(qlonglong numped)
{
    bareTransaction([&] {
        // One timestamp feeds all three formatted strings, so the closing operator text, the
        // movement hour and the history line agree.
        const QDateTime agora = QDateTime::currentDateTime();
        const QString quem = QStringLiteral("Código: 1 Nome Usuário: BANCADA ")
            + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The billing date is read before the update; the result is not checked here.
        bareRun({QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {numped}});
        // Marks the order billed today with status 'F' and records operator code 1 and the closing
        // text.
        bareExec({QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE, status='F', codfuncfechaos=?, funcfechaos=? "
                                 "WHERE numped=?"),
                  {1, quem, numped}});
        // A single title, parcela '0', for the order's whole net value; COALESCE makes a null
        // vlliquido a title of 0.
        bareExec({QStringLiteral("INSERT INTO contasreceber (numped,codcli,parcela,vlliq,dtfaturamento,acertado) "
                                 "SELECT numped, codcli, '0', COALESCE(vlliquido,0), CURRENT_DATE, 'N' "
                                 "FROM pedido WHERE numped=?"),
                  {numped}});
        // Locks the order's products in codprod order, so two billings that touch the same
        // products take their locks in the same order.
        bareRun({QStringLiteral("SELECT codprod FROM cadprod WHERE codprod IN "
                                "(SELECT codprod FROM pedidoitens WHERE numped=?) ORDER BY codprod FOR UPDATE"),
                 {numped}});
        // Quantities are summed per product first, so lines of qt 1 and 2 for one product lower
        // its stock by 3. Only resale products ('S') are touched, and a null stock counts as 0.
        bareExec({QStringLiteral("UPDATE cadprod p JOIN "
                                 "(SELECT codprod, SUM(qt) AS qt FROM pedidoitens WHERE numped=? GROUP BY codprod) i "
                                 "ON p.codprod=i.codprod "
                                 "SET p.qtestoque=COALESCE(p.qtestoque,0)-i.qt WHERE p.revenda='S'"),
                  {numped}});
        // One stock movement of type 'SP' for each line, in coditem order; the inner join leaves
        // out lines whose product no longer exists.
        bareExec({QStringLiteral("INSERT INTO extratoitens (codprod,codcli,qt,numped,codusur,usuario,dtmov,hora,tipo) "
                                 "SELECT i.codprod, i.codcli, i.qt, i.numped, ?, ?, CURRENT_DATE, ?, 'SP' "
                                 "FROM pedidoitens i JOIN cadprod p ON p.codprod=i.codprod "
                                 "WHERE i.numped=? ORDER BY i.coditem"),
                  {1, QStringLiteral("BANCADA"), agora.toString(QStringLiteral("HH:mm:ss")), numped}});
        const QString linha = QStringLiteral("Alterado por BANCADA dia %1 para \"OS Fechada\" foi feito apartir do "
                                             "faturamento no caixa.")
                                  .arg(agora.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss")));
        // The line becomes the whole history when it is null or empty, and otherwise is added
        // after a CR LF; that is why it is bound twice.
        bareExec({QStringLiteral("UPDATE pedido SET AlteracoesOS = "
                                 "IF(AlteracoesOS IS NULL OR AlteracoesOS = '', ?, CONCAT(AlteracoesOS, '\\r\\n', ?)) "
                                 "WHERE numped = ?"),
                  {linha, linha, numped}});
    });
}

// Every unbilled order with its client, oldest first, and no row limit; the join is written in the
// WHERE clause.
Statement naoFaturados()
{
    return {QStringLiteral("SELECT pedido.dtpedido, pedido.numped, pedido.codcli, cadcliente.cliente, pedido.vlliquido "
                           "FROM pedido, cadcliente WHERE pedido.codcli=cadcliente.codcli "
                           "AND pedido.dtfatura IS NULL "
                           "ORDER BY pedido.dtpedido, cadcliente.cliente, pedido.numped"),
            {}};
}

// ---- instalment plans -------------------------------------------------------------

struct Plano {
    // The billed order the plan belongs to.
    qlonglong numped = 0;
    // Key of the order's pending title, the one the conclusion replaces.
    qlonglong codrec = 0;
};

// Twelve staged instalments of 100.00 add up to the 1.200,00 title.
constexpr int kParcelas = 12;

// A billed order with its pending title of 1.200,00 and a staged plan of 12 x 100,00.
Plano novoPlano(const Loja& l)
{
    Plano p;
    // An order with an empty item list, then marked billed today with its totals set directly
    // instead of from lines.
    p.numped = novoPedido(l, {}, false, 0);
    db::execute(QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE, vltotal=1200, vlliquido=1200 WHERE numped=?"),
                {p.numped});
    // The pending title is parcela '0' and acertado 'N', which is just what concluiPuro's pending
    // filter requires; its generated key is kept.
    p.codrec = db::insert(QStringLiteral("INSERT INTO contasreceber (numped,codcli,parcela,vlliq,dtfaturamento,acertado) "
                                         "VALUES (?,?,'0','1200.00',CURRENT_DATE,'N')"),
                          {p.numped, l.codcli});
    // Each due date is worked out from the one before it, starting from today, so the first
    // instalment is one step after today.
    QDate venc = QDate::currentDate();
    for (int i = 1; i <= kParcelas; ++i) {
        venc = sales::proximoVencimento(venc);
        // Each staged instalment takes its currency and fee from the lowest codmoeda in cadmoeda.
        // Type 1 is the type the conclusion reads and deletes. With cadmoeda empty, the SELECT
        // inserts nothing.
        db::execute(QStringLiteral("INSERT INTO cadformapag (parcela,dtvencimento,forma,numped,valor,tipo,codmoeda,"
                                   "txadministrativa) SELECT ?, ?, moeda, ?, '100.00', 1, codmoeda, txadministrativa "
                                   "FROM cadmoeda WHERE codmoeda=(SELECT MIN(codmoeda) FROM cadmoeda)"),
                    {i, venc, p.numped});
    }
    return p;
}

// The statements of sales::concluiParcelamento for one pending title.
void concluiPuro(const Plano& p, qlonglong codcli)
{
    bareTransaction([&] {
        // The title counts as pending only while it is still parcela 0, not settled and not paid.
        const QString pendente = QStringLiteral(" AND parcela=0 AND acertado<>'S' AND dtquitacao IS NULL");
        // Locks the pending title and sums its value.
        bareRun({QStringLiteral("SELECT SUM(vlliq) FROM contasreceber WHERE codrec IN (?)") + pendente
                     + QStringLiteral(" FOR UPDATE"),
                 {p.codrec}});
        // The delete must remove exactly one row; any other count throws db::Error. A second run
        // on the same plan deletes 0 rows and fails, which is why each call prepares a fresh plan.
        if (bareExec({QStringLiteral("DELETE FROM contasreceber WHERE codrec IN (?)") + pendente, {p.codrec}}) != 1)
            throw db::Error(QStringLiteral("título já acertado"));
        // Staged instalments in due-date order, locked until the end of the transaction.
        const auto parcelas = bareRows(
            {QStringLiteral("SELECT codforma, dtvencimento, valor, codmoeda, txadministrativa FROM cadformapag "
                            "WHERE numped=? AND tipo=1 ORDER BY dtvencimento, codforma FOR UPDATE"),
             {p.numped}});
        // Numbers the new titles 1..12 in due-date order, whatever parcela values the staged rows
        // hold.
        int numero = 0;
        // Column 2 is the value, 1 the due date, 4 the fee and 3 the currency code, which also
        // fills moedaorig as text. Each new title is created already settled ('S').
        for (const QVariantList& r : parcelas)
            bareExec({QStringLiteral("INSERT INTO contasreceber (numped,codcli,parcela,vlliq,dtfaturamento,acertado,"
                                     "dtvencimento,txadministrativa,moeda,lote,numerodocumento,codusur,nomeusur,moedaorig) "
                                     "VALUES (?,?,?,?,CURRENT_DATE,'S',?,?,?,'0','0',?,?,?)"),
                      {p.numped, codcli, QString::number(++numero), r.at(2).toString(), r.at(1), r.at(4), r.at(3), 1,
                       QStringLiteral("BANCADA"), r.at(3).toString()}});
        // The staged rows are removed once they have become titles.
        bareExec({QStringLiteral("DELETE FROM cadformapag WHERE numped=? AND tipo=1"), {p.numped}});
    });
}

} // namespace

// Builds the list of scenarios. Each pairs the window's operation with its bare statements and
// takes an index i that picks the input.
std::vector<Scenario> osECaixaScenarios()
{
    std::vector<Scenario> list;
    // One Loja is shared by the lambdas of every scenario, and each setup refills it with leLoja.
    auto loja = std::make_shared<Loja>();

    // The OS window's lookups search "contains" on every keystroke.
    const QStringList nomes = keystrokes({QStringLiteral("MARIA DA SILVA"), QStringLiteral("JOSÉ CARLOS"),
                                          QStringLiteral("OLIVEIRA"), QStringLiteral("ELETRÔNICOS"),
                                          QStringLiteral("MAGALHÃES")});
    // Call i searches nomes[i % size], so the inputs cycle through the keystroke list.
    list.push_back({QStringLiteral("os-cliente"), QStringLiteral("OS: procura de cliente (nome ou fantasia contém), por tecla"),
                    [nomes](int i) { (void)os::procuraClientes(nomes[i % nomes.size()]); },
                    [nomes](int i) { bareRun(clientesOS(nomes[i % nomes.size()])); }});
    // The 3 passed here matches the "3+ letras" in the scenario's description.
    const QStringList aparelhos = keystrokes({QStringLiteral("MARIA DA SILVA"), QStringLiteral("SAMSUNG"),
                                              QStringLiteral("TELEVISOR")}, 3);
    list.push_back({QStringLiteral("os-cliente-chassi"),
                    QStringLiteral("OS: procura de cliente por nome, marca, modelo ou série, por tecla (3+ letras)"),
                    [aparelhos](int i) { (void)os::procuraClientesChassi(aparelhos[i % aparelhos.size()]); },
                    [aparelhos](int i) { bareRun(clientesChassi(aparelhos[i % aparelhos.size()])); },
                    {}, {}, {}, 20});
    const QStringList tecs = keystrokes({QStringLiteral("MARCOS"), QStringLiteral("ANA"), QStringLiteral("JOÃO")});
    list.push_back({QStringLiteral("os-tecnico"), QStringLiteral("OS: procura de técnico (nome contém), por tecla"),
                    [tecs](int i) { (void)os::procuraTecnicos(tecs[i % tecs.size()]); },
                    [tecs](int i) { bareRun(tecnicos(tecs[i % tecs.size()])); }});
    const QStringList prods = keystrokes({QStringLiteral("TELA LCD SAMSUNG"), QStringLiteral("470UF"),
                                          QStringLiteral("SERVIÇO DE TROCA"), QStringLiteral("USB-C")});
    list.push_back({QStringLiteral("os-produto"), QStringLiteral("OS: procura de produto (descrição contém), por tecla"),
                    [prods](int i) { (void)os::procuraProdutos(prods[i % prods.size()]); },
                    [prods](int i) { bareRun(produtosOS(prods[i % prods.size()])); }});

    {
        // A fresh open OS with 3 lines for each call; the call inserts the 4th.
        auto numped = std::make_shared<qlonglong>(0);
        Scenario s;
        s.name = QStringLiteral("os-insere-item");
        s.what = QStringLiteral("OS: inserir um item com técnico (linha e totais, uma transação)");
        s.setup = [loja] { *loja = leLoja(); };
        // Before each call a fresh order gets one service and two parts with the technician, so
        // every insertion starts from three lines.
        s.prepare = [loja, numped](int) {
            *numped = novoPedido(*loja, {loja->servicos.value(0), loja->pecas.value(0), loja->pecas.value(1)}, true,
                                 loja->codfunc);
        };
        s.operation = [loja, numped](int i) {
            os::NovoItem it;
            it.numped = *numped;
            it.codcli = loja->codcli;
            // Parts 2 to 11 are chosen, never the two already on the order; for example i = 13
            // gives index 5. QList::value yields 0 past the end of the list.
            it.codprod = loja->pecas.value(2 + i % 10);
            it.qt = QStringLiteral("1");
            it.codfunc = QString::number(loja->codfunc);
            (void)os::insereItem(it);
        };
        // The bare side inserts the same product for the same i.
        s.bare = [loja, numped](int i) { insereItemPuro(*numped, loja->codcli, loja->pecas.value(2 + i % 10), loja->codfunc); };
        s.cleanup = [loja] { limpa(*loja); };
        list.push_back(s);
    }
    {
        auto numped = std::make_shared<qlonglong>(0);
        Scenario s;
        s.name = QStringLiteral("os-abre-30-itens");
        s.what = QStringLiteral("OS: abrir para edição uma OS de 30 itens (cabeçalho, cliente e títulos, itens, totais)");
        // At most 5 services plus enough parts to reach 30 lines; mid returns fewer when a list is
        // short.
        s.setup = [loja, numped] {
            *loja = leLoja();
            QList<int> itens = loja->servicos.mid(0, 5);
            itens += loja->pecas.mid(0, 30 - int(itens.size()));
            *numped = novoPedido(*loja, itens, true, loja->codfunc);
            // Sets the order's technician on the header, the same code abreOSPuro binds.
            db::execute(QStringLiteral("UPDATE pedido SET codfunc=? WHERE numped=?"), {loja->codfunc, *numped});
        };
        // Opening only reads, so one order made in setup serves every call.
        s.operation = [numped](int) { abreOS(*numped); };
        s.bare = [loja, numped](int) { abreOSPuro(*numped, loja->codcli, loja->codfunc); };
        s.cleanup = [loja] { limpa(*loja); };
        list.push_back(s);
    }

    const QStringList acomp = keystrokes({QStringLiteral("MARIA DA SILVA"), QStringLiteral("SAMSUNG"),
                                          QStringLiteral("OLIVEIRA"), QStringLiteral("TELEVISOR")});
    list.push_back({QStringLiteral("acompanhamento-tecla"),
                    QStringLiteral("acompanhamento de OS: busca (cliente, fantasia, marca, modelo, série contém), por tecla"),
                    [acomp](int i) { (void)os::procuraAcompanhamento(acomp[i % acomp.size()]); },
                    [acomp](int i) { acompanhamentoPuro(acomp[i % acomp.size()]); },
                    {}, {}, {}, 100});
    // An empty search reads the first page over every order, as when the window opens.
    list.push_back({QStringLiteral("acompanhamento-vazio"),
                    QStringLiteral("acompanhamento de OS: busca vazia, primeira página (abrir a janela)"),
                    [](int) { (void)os::procuraAcompanhamento(QString()); },
                    [](int) { acompanhamentoPuro(QString()); }});

    {
        // A fresh unbilled order of 20 goods lines for each call.
        auto numped = std::make_shared<qlonglong>(0);
        Scenario s;
        s.name = QStringLiteral("caixa-fatura-20-itens");
        s.what = QStringLiteral("caixa: faturar um pedido de 20 itens (título, estoque, movimentos, histórico)");
        s.setup = [loja] { *loja = leLoja(); };
        // A window of 20 parts starting at i % 20, so successive calls bill different slices; near
        // the end of the list mid gives fewer.
        s.prepare = [loja, numped](int i) {
            *numped = novoPedido(*loja, loja->pecas.mid(i % 20, 20), true, loja->codfunc);
            // an OS is billed once its repair is finished
            db::execute(QStringLiteral("UPDATE pedido SET status='R' WHERE numped=?"), {*numped});
        };
        s.operation = [numped](int) {
            // Any result other than Faturado raises db::Error.
            if (sales::faturaPedido(*numped, kOperador) != sales::Faturamento::Faturado)
                throw db::Error(QStringLiteral("pedido não faturado"));
        };
        s.bare = [numped](int) { faturaPuro(*numped); };
        s.cleanup = [loja] { limpa(*loja); };
        list.push_back(s);
    }
    list.push_back({QStringLiteral("caixa-nao-faturados"),
                    QStringLiteral("caixa: lista de pedidos não faturados (abrir a aba)"),
                    [](int) { (void)sales::pedidosNaoFaturados(); },
                    [](int) { bareRun(naoFaturados()); }});
    {
        auto plano = std::make_shared<Plano>();
        Scenario s;
        s.name = QStringLiteral("caixa-parcela-12");
        s.what = QStringLiteral("caixa: concluir um parcelamento de 12 parcelas");
        s.setup = [loja] { *loja = leLoja(); };
        // The conclusion deletes the pending title, so each call needs a fresh plan.
        s.prepare = [loja, plano](int) { *plano = novoPlano(*loja); };
        s.operation = [loja, plano](int) {
            // The pending title goes in as a one-element list of keys; any result other than
            // Concluida raises db::Error.
            if (sales::concluiParcelamento(plano->numped, loja->codcli, {plano->codrec}, kOperador)
                != sales::Conclusao::Concluida)
                throw db::Error(QStringLiteral("parcelamento não concluído"));
        };
        s.bare = [loja, plano](int) { concluiPuro(*plano, loja->codcli); };
        s.cleanup = [loja] { limpa(*loja); };
        list.push_back(s);
    }
    // The list is returned in the order the scenarios were added.
    return list;
}

} // namespace bench
