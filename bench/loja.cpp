/*
 * Reads from the generated shop the client, employee, products and last order number that the
 * write scenarios use, inserts orders against them, and later removes those orders again. leLoja
 * must run before novoPedido and limpa. limpa deletes every row whose numped is above the
 * ultimoPedido read at that point and returns the stock of those orders.
 */
#include "loja.h"

#include "db/sql.h"
#include "os/itensos.h"

namespace bench {

Loja leLoja()
{
    Loja l;
    // Picks the client with the most unpaid receivables. If there are none, the scalar converts to
    // 0 and the lowest codcli is used instead.
    l.codcli = db::scalar(QStringLiteral("SELECT codcli FROM contasreceber WHERE dtquitacao IS NULL AND codcli IS NOT NULL "
                                         "GROUP BY codcli ORDER BY COUNT(*) DESC LIMIT 1"))
                   .toLongLong();
    if (l.codcli <= 0)
        l.codcli = db::scalar(QStringLiteral("SELECT MIN(codcli) FROM cadcliente")).toLongLong();
    l.codfunc = db::scalar(QStringLiteral("SELECT MIN(codfunc) FROM cadfunc")).toInt();
    // Only products with a price are taken: up to 40 resale products (revenda 'S') and up to 10
    // others (revenda 'N').
    for (const auto& r : db::rows(QStringLiteral("SELECT codprod FROM cadprod WHERE revenda='S' AND punit>0 "
                                                 "ORDER BY codprod LIMIT 40")))
        l.pecas << r.value(QStringLiteral("codprod")).toInt();
    for (const auto& r : db::rows(QStringLiteral("SELECT codprod FROM cadprod WHERE revenda='N' AND punit>0 "
                                                 "ORDER BY codprod LIMIT 10")))
        l.servicos << r.value(QStringLiteral("codprod")).toInt();
    // IFNULL gives 0 on an empty pedido table, so limpa would then delete every order.
    l.ultimoPedido = db::scalar(QStringLiteral("SELECT IFNULL(MAX(numped),0) FROM pedido")).toLongLong();
    return l;
}

qlonglong novoPedido(const Loja& l, const QList<int>& produtos, bool os, int codfunc)
{
    // With os set, tipoos is 'S' and status is 'A'. Otherwise tipoos is 'N' and status is bound as
    // a typed null QString. The value returned by db::insert becomes the numped of the items.
    const qlonglong numped = db::insert(
        QStringLiteral("INSERT INTO pedido (dtpedido, HrPedido, codusur, vlliquido, osgarantia, Estatistica, dtprevisao,"
                       " HrPrevEntrega, comanda, voltagem, tipoos, status, codcli, vldesconto)"
                       " VALUES (CURRENT_DATE, '10:00:00', '1', 0, 'N', 'S', CURRENT_DATE, '00:00:00', 0, '220V', ?, ?, ?, 0)"),
        {os ? QStringLiteral("S") : QStringLiteral("N"), os ? QVariant(QStringLiteral("A")) : QVariant(QMetaType(QMetaType::QString)),
         l.codcli});
    // Each product adds one line with quantity 1, priced from cadprod. A codprod that is missing
    // from cadprod adds no line.
    for (int codprod : produtos)
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vlliq, vlbruto, dtpedido,"
                                   " pcusto, ptabela, vlcusto, vlcomissao, codfunc, Estatistica, xUND)"
                                   " SELECT ?, ?, codprod, punit, 1, punit, punit, CURRENT_DATE, IFNULL(pcusto,0), punit,"
                                   " IFNULL(pcusto,0), 0, ?, 'S', und FROM cadprod WHERE codprod=?"),
                    {numped, l.codcli, codfunc, codprod});
    os::gravaTotaisDaOS(numped);
    return numped;
}

void limpa(const Loja& l)
{
    const QVariantList acima{l.ultimoPedido};
    // Must run before extratoitens is deleted, since it sums the 'SP' quantities of the new orders
    // per product and adds them back to the stock of resale products.
    db::execute(QStringLiteral("UPDATE cadprod p JOIN (SELECT codprod, SUM(qt) qt FROM extratoitens"
                               " WHERE numped>? AND tipo='SP' GROUP BY codprod) e ON e.codprod=p.codprod"
                               " SET p.qtestoque=p.qtestoque+e.qt WHERE p.revenda='S'"),
                acima);
    // Dependent tables are deleted first and pedido last.
    for (const char* tabela : {"extratoitens", "contasreceber", "cadformapag", "pedidoitens", "pedido"})
        db::execute(QStringLiteral("DELETE FROM %1 WHERE numped>?").arg(QLatin1String(tabela)), acima);
}

} // namespace bench
