/*
 * Runs the employee-purchase flow. novoPedidoFunc opens a pedido row, and incluiItemFunc adds
 * lines charged to one employee and rewrites the header totals. finalizaCompraFunc claims the
 * order, writes the advance (vale) with its already-paid payable, and lowers the stock;
 * cancelaCompraFunc deletes an unfinished order. Each write runs inside db::transaction and first
 * locks the pedido row with FOR UPDATE, so two stations working on one order take turns. Refusals
 * are thrown as people::Recusa from inside the transaction lambda. Lines need the numped from
 * novoPedidoFunc, and finishing needs at least one line and a charged employee.
 */
#include "vendafunc.h"

#include "db/sql.h"
#include "dinheiro.h"
#include "people/recusa.h"

#include <QDate>

namespace sales {

namespace {

// A purchase takes lines only while it is not finished.
QVariantMap travaCompraAberta(qlonglong numped)
{
    // Locks the header row for the rest of the transaction and returns status and codfuncdeb, so
    // the caller can check the owner without a second read.
    const QVariantMap p =
        db::row(QStringLiteral("SELECT status, codfuncdeb FROM pedido WHERE numped=? FOR UPDATE"), {numped});
    // An empty row means the order was deleted after this station opened it.
    if (p.isEmpty())
        throw people::Recusa(QStringLiteral("O pedido %1 não existe mais: foi excluído em outra estação.").arg(numped));
    // Only status 'F' is refused; a NULL status, which is how an open order looks, passes.
    if (p.value(QStringLiteral("status")).toString() == QLatin1String("F"))
        throw people::Recusa(QStringLiteral("Esse pedido já foi finalizado."));
    return p;
}

} // namespace

qlonglong novoPedidoFunc(const Operador& operador)
{
    // The header gets the client's date from QDate and comanda 0, while its lines carry comanda
    // 999999 and the server's CURRENT_DATE.
    return db::insert(QStringLiteral("INSERT INTO pedido (dtpedido, codusur, comanda) VALUES (?,?,0)"),
                      {QDate::currentDate(), operador.codUsuario});
}

QVariantMap funcionarioCompra(int codfunc)
{
    // There is no recebecomissao filter, unlike vendedor in vendas.cpp, so any employee row
    // qualifies.
    return db::row(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE codfunc=?"), {codfunc});
}

QList<QVariantMap> procuraFuncionarios(const QString& texto)
{
    // The name is matched as a prefix through db::likePrefix, and at most 500 rows are returned.
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? ORDER BY nome LIMIT 500"),
                    {db::likePrefix(texto)});
}

TotaisVenda incluiItemFunc(qlonglong numped, const ItemFunc& item, const Operador& operador)
{
    TotaisVenda t;
    db::transaction([&] {
        const QVariantMap ped = travaCompraAberta(numped);
        // The employee is checked only after the header is locked.
        if (funcionarioCompra(item.codfunc).isEmpty())
            throw people::Recusa(
                QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"),
                QStringLiteral("Atenção"), shell::Icon::Error);
        // One purchase, one employee: the advance goes to whoever the first line charged.
        const QVariant dono = ped.value(QStringLiteral("codfuncdeb"));
        // codfuncdeb stays NULL until the header update below runs for the first line. Example: an
        // order already charged to 7 refuses a line for 9 and accepts another line for 7.
        if (!dono.isNull() && dono.toInt() != item.codfunc)
            throw people::Recusa(QStringLiteral("Esse pedido já está lançado para outro funcionário."));
        // The product is read without FOR UPDATE, and null prices become 0. A product marked
        // Excluido='S' counts as missing.
        const QVariantMap prod = db::row(QStringLiteral("SELECT COALESCE(punit,0) punit, COALESCE(pcusto,0) pcusto FROM cadprod"
                                                        " WHERE codprod=? AND COALESCE(Excluido,'N')<>'S'"),
                                         {item.codprod});
        if (prod.isEmpty())
            throw people::Recusa(QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente."),
                                 QStringLiteral("Atenção"), shell::Icon::Information);
        // Zero and negative quantities are refused, but only after the product check, so a wrong
        // code is reported first.
        if (item.qt.units <= 0)
            throw people::Recusa(QStringLiteral("Por favor, digite um valor válido para a quantidade desejada"),
                                 QStringLiteral("Atenção"), shell::Icon::Error);
        db::execute(QStringLiteral("UPDATE cadprod SET dtultvenda=CURRENT_DATE WHERE codprod=?"), {item.codprod});
        // The price typed goes to punit and the product's list price to ptabela. vlliq starts as
        // the list price and is overwritten by the next statement.
        db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codfuncdeb, codprod, punit, qt, vldesc, vlliq, dtpedido,"
                                  " pcusto, comanda, ptabela) VALUES (?,?,?,?,?,'0.00',?,CURRENT_DATE,?,999999,?)"),
                   {numped, item.codfunc, item.codprod, item.preco.text(), item.qt.text(),
                    prod.value(QStringLiteral("punit")), prod.value(QStringLiteral("pcusto")),
                    prod.value(QStringLiteral("punit"))});
        // Recomputes every line of this product in the order, not only the new one. TRUNCATE cuts
        // without rounding: punit 1.99 × qt 0.333 = 0.66267 gives 0.66.
        db::execute(QStringLiteral("UPDATE pedidoitens SET vlbruto=TRUNCATE(ptabela*qt,2), vlliq=TRUNCATE(punit*qt,2),"
                                   " vlcusto=TRUNCATE(COALESCE(pcusto,0)*qt,2) WHERE numped=? AND codprod=?"),
                    {numped, item.codprod});
        // Sums over all lines of the order. d, gross minus net, is the discount from list prices,
        // and COALESCE gives 0 when there are no lines.
        const QVariantMap s = db::row(
            QStringLiteral("SELECT COALESCE(SUM(vlbruto),0) b, COALESCE(SUM(vlliq),0) l, COALESCE(SUM(vlcusto),0) c,"
                           " COALESCE(SUM(vlbruto),0)-COALESCE(SUM(vlliq),0) d FROM pedidoitens WHERE numped=?"),
            {numped});
        t.vlbruto = s.value(QStringLiteral("b")).toString();
        t.vlliq = s.value(QStringLiteral("l")).toString();
        t.vlcusto = s.value(QStringLiteral("c")).toString();
        t.vldesconto = s.value(QStringLiteral("d")).toString();
        // Employee purchases carry no commission, so the total is fixed rather than summed.
        t.vlcomissao = QStringLiteral("0.00");
        // Each line rewrites the whole header, including dtfatura as today and codfuncdeb as this
        // line's employee.
        db::execute(QStringLiteral("UPDATE pedido SET vltotal=?, vldesconto=?, vlliquido=?, vlcomissao=0, vlcusto=?,"
                                   " codusur=?, comanda=0, dtfatura=CURRENT_DATE, codfuncdeb=? WHERE numped=?"),
                    {t.vlbruto, t.vldesconto, t.vlliq, t.vlcusto, operador.codUsuario, item.codfunc, numped});
    });
    return t;
}

FimCompra finalizaCompraFunc(qlonglong numped, const Operador& op)
{
    FimCompra fim = FimCompra::JaFinalizada;
    db::transaction([&] {
        // Set again at the start of the body, so the outcome depends only on the run that commits.
        fim = FimCompra::JaFinalizada;
        // status IS NULL excludes finished orders and also missing ones, so a deleted order also
        // reports JaFinalizada.
        const QVariantMap ped = db::row(
            QStringLiteral("SELECT codfuncdeb FROM pedido WHERE numped=? AND status IS NULL FOR UPDATE"), {numped});
        if (ped.isEmpty())
            return;
        // SUM over no rows is NULL, so a NULL total means the order has no lines.
        const QVariantMap p = db::row(QStringLiteral("SELECT (SELECT nome FROM cadfunc WHERE codfunc=?) nome, "
                                                     "(SELECT SUM(vlliq) FROM pedidoitens WHERE numped=?) total"),
                                      {ped.value(QStringLiteral("codfuncdeb")), numped});
        // Reached when either there are no lines or no employee was ever charged; nothing is
        // written.
        if (p.value(QStringLiteral("total")).isNull() || ped.value(QStringLiteral("codfuncdeb")).isNull()) {
            fim = FimCompra::SemItens;
            return;
        }
        // The claim: a second "Finalizar" finds the order finished and books nothing.
        if (db::execute(QStringLiteral("UPDATE pedido SET status='F' WHERE numped=? AND status IS NULL"), {numped}) != 1)
            return;
        const QVariant codfunc = ped.value(QStringLiteral("codfuncdeb"));
        // The same text goes to the vale and to both amounts of the payable, so they agree to the
        // cent.
        const QString total = textoDecimal(centavos(p.value(QStringLiteral("total"))));
        // The advance is due today, unpaid ('N') and on account 2. Its history names the order,
        // and the user name is cut to 50 characters. The new key codvale is what links the payable
        // below.
        const qlonglong codvale = db::insert(QStringLiteral("INSERT INTO vale (codfunc, dtvale, dtvenc, valor, quitado, codconta, codusur, nomeusur,"
                                  " historico) VALUES (?, CURRENT_DATE, CURRENT_DATE, ?, 'N', 2, ?, ?, ?)"),
                   {codfunc, total, op.codigo(), op.usuario.left(50),
                    QStringLiteral(" - CONSUMO DA LOJA REF. PEDIDO ") + QString::number(numped)});
        // the payable points at its advance, so that correcting the advance corrects it
        db::insert(QStringLiteral("INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago,"
                                  " moeda, historico, codconta, quitado, codusur, nomeusur, codbanco, codusurbaixa, codvale)"
                                  " VALUES (?, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, '1', ?, 2, 'S', ?, ?, 1, ?, ?)"),
                   {codfunc, total, total,
                    QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO ") + p.value(QStringLiteral("nome")).toString()
                        + QStringLiteral(" - CONSUMO DA LOJA"),
                    op.codigo(), op.usuario.left(50), op.codigo(), codvale});
        // Products locked in key order, as billing does, so desks wait instead of deadlocking.
        db::exec(QStringLiteral("SELECT codprod FROM cadprod WHERE codprod IN "
                                "(SELECT codprod FROM pedidoitens WHERE numped=?) ORDER BY codprod FOR UPDATE"),
                 {numped});
        // Summed per product: two lines of one product lower its stock by both.
        db::execute(QStringLiteral("UPDATE cadprod p JOIN "
                                   "(SELECT codprod, SUM(qt) AS qt FROM pedidoitens WHERE numped=? GROUP BY codprod) i "
                                   "ON p.codprod=i.codprod "
                                   "SET p.qtestoque=COALESCE(p.qtestoque,0)-i.qt WHERE p.revenda='S'"),
                    {numped});
        // Set only after the claim, both inserts and the stock update have run.
        fim = FimCompra::Finalizada;
    });
    return fim;
}

bool cancelaCompraFunc(qlonglong numped)
{
    // Set again at the start of the body, so the result reflects only the run that commits.
    bool cancelado = false;
    db::transaction([&] {
        cancelado = false;
        // Locks the header so a finish on another station either completes before this check or
        // waits behind it.
        const QVariantMap p = db::row(QStringLiteral("SELECT status FROM pedido WHERE numped=? FOR UPDATE"), {numped});
        if (p.isEmpty()) {
            cancelado = true; // nothing left to remove
            return;
        }
        // A finished order keeps its lines and header, and the function returns false.
        if (p.value(QStringLiteral("status")).toString() == QLatin1String("F"))
            return;
        // The lines go first, then the header.
        db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=?"), {numped});
        db::execute(QStringLiteral("DELETE FROM pedido WHERE numped=? AND status IS NULL"), {numped});
        cancelado = true;
    });
    return cancelado;
}

} // namespace sales
