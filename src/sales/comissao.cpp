/*
 * Lists the commission still owed on lines of billed orders, as a total per salesperson or per
 * order and per product for one employee, and pays a salesperson's chosen lines. Every query
 * shares the FROM/WHERE text built by devidas, whose period placeholders come first, so each
 * caller appends its own parameters after them. comissaoAPagar yields the coditem lists and cent
 * totals that a later pagaComissao can take as coditens and esperado. The payment locks, re-sums
 * and stamps those lines in batches and books one paid payable, all in one transaction.
 */
#include "comissao.h"

#include "db/sql.h"
#include "dinheiro.h"

#include <algorithm>

namespace sales {

namespace {

// Lines of billed orders whose commission is owed, in the period when it has
// dates; the period's values are appended to params.
QString devidas(const PeriodoComissao& periodo, QVariantList& params)
{
    QString sql = QStringLiteral("FROM pedido JOIN pedidoitens ON pedidoitens.numped=pedido.numped "
                                 "JOIN cadfunc ON cadfunc.codfunc=pedidoitens.codfunc "
                                 "WHERE pedido.dtfatura IS NOT NULL AND pedidoitens.dtpagcomissao IS NULL ");
    // Both dates are needed: if either one is invalid, no date condition and no parameter are
    // added.
    if (periodo.inicio.isValid() && periodo.fim.isValid()) {
        sql += QStringLiteral("AND pedido.dtfatura BETWEEN ? AND ? ");
        params << periodo.inicio << periodo.fim;
    }
    return sql;
}

// Parses trimmed text as an integer and gives a null LongLong value when it is not one: " 12 "
// binds 12, and an empty text binds NULL.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// The largest number of coditem placeholders in one IN list; longer lists are split into
// statements of this size.
constexpr qsizetype kLote = 500;

} // namespace

ComissaoAPagar comissaoAPagar(const PeriodoComissao& periodo)
{
    QVariantList p;
    const QString de = devidas(periodo, p);
    ComissaoAPagar c;
    // One read: the totals shown and printed are the sums of the lines a payment pays.
    QSqlQuery q = db::exec(QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, pedidoitens.coditem, "
                                          "pedidoitens.vlcomissao ")
                               + de + QStringLiteral("ORDER BY cadfunc.nome, pedidoitens.codfunc, pedidoitens.coditem"),
                           p);
    qint64 soma = 0;
    int atual = -1;
    // Rows arrive grouped by salesperson. A new group starts when codfunc changes, and the isEmpty
    // test opens the first group whatever atual holds.
    while (q.next()) {
        const int codfunc = q.value(0).toInt();
        const qint64 valor = centavos(q.value(3));
        if (codfunc != atual || c.vendedores.isEmpty()) {
            // A codfunc that reappears after another salesperson's rows would split its group, so
            // the read is refused rather than listing the salesperson twice.
            if (c.totais.contains(codfunc))
                throw db::Error(QStringLiteral("Lista de comissão fora de ordem."));
            c.vendedores.append({{QStringLiteral("codfunc"), codfunc}, {QStringLiteral("nome"), q.value(1)}});
            atual = codfunc;
        }
        c.totais[codfunc] += valor;
        c.linhas[codfunc].append(q.value(2).toLongLong());
        soma += valor;
    }
    // Totals go into each row only after the loop, from the cent sums: lines of 10.00 and 2.50 for
    // one codfunc give totais 1250 and total "12.50".
    for (QVariantMap& v : c.vendedores)
        v.insert(QStringLiteral("total"), textoDecimal(c.totais.value(v.value(QStringLiteral("codfunc")).toInt())));
    c.total = textoDecimal(soma);
    return c;
}

QList<QVariantMap> comissaoPorPedido(int codfunc, const PeriodoComissao& periodo)
{
    QVariantList p;
    const QString de = devidas(periodo, p);
    // codfunc goes after the period values because its placeholder follows the shared WHERE text.
    p << codfunc;
    return db::rows(QStringLiteral("SELECT pedido.numped, pedido.dtpedido, pedido.comanda, "
                                   "SUM(pedidoitens.vlcomissao) AS total ")
                        + de
                        + QStringLiteral("AND pedidoitens.codfunc=? GROUP BY pedido.numped, pedido.dtpedido, pedido.comanda "
                                         "ORDER BY pedido.dtpedido, pedido.numped"),
                    p);
}

QList<QVariantMap> comissaoPorProduto(int codfunc, const PeriodoComissao& periodo)
{
    QVariantList p;
    const QString de = devidas(periodo, p);
    p << codfunc;
    // The product join is spliced in before the WHERE of a copy of the shared text, which leaves
    // the placeholders and their order unchanged.
    return db::rows(QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, SUM(pedidoitens.qt) AS qt, "
                                   "SUM(pedidoitens.vlliq) AS vlliq, SUM(pedidoitens.vlcomissao) AS total ")
                        + QString(de).replace(QStringLiteral("WHERE "),
                                              QStringLiteral("JOIN cadprod ON cadprod.codprod=pedidoitens.codprod WHERE "))
                        + QStringLiteral("AND pedidoitens.codfunc=? GROUP BY cadprod.codprod, cadprod.descricao "
                                         "ORDER BY cadprod.descricao, cadprod.codprod"),
                    p);
}

QList<QVariantMap> funcionariosComissao()
{
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc ORDER BY nome, codfunc"));
}

PagamentoComissao pagaComissao(int codfunc, const QList<qlonglong>& coditens, const QString& caixaLogado,
                               const Operador&, qint64 esperado)
{
    PagamentoComissao pago;
    // An empty list returns the default result, zero lines and mudou false, without opening a
    // transaction.
    if (coditens.isEmpty())
        return pago;
    QList<qlonglong> ordenados = coditens;
    std::sort(ordenados.begin(), ordenados.end());
    db::transaction([&] {
        // Reset inside the body so the result reflects only this run of it.
        pago = {};
        // Lock the listed lines still owed, in key order so that two desks queue
        // instead of deadlocking; a line a desk has paid is no longer matched.
        QList<qlonglong> travados;
        qint64 soma = 0;
        for (qsizetype i = 0; i < ordenados.size(); i += kLote) {
            const QList<qlonglong> lote = ordenados.mid(i, kLote);
            QVariantList params{codfunc};
            for (qlonglong c : lote)
                params << c;
            QSqlQuery q = db::exec(QStringLiteral("SELECT pi.coditem, pi.vlcomissao FROM pedidoitens pi "
                                                  "WHERE pi.codfunc=? AND pi.coditem IN (%1) AND pi.dtpagcomissao IS NULL "
                                                  "AND EXISTS (SELECT 1 FROM pedido p WHERE p.numped=pi.numped "
                                                  "AND p.dtfatura IS NOT NULL) "
                                                  "ORDER BY pi.coditem FOR UPDATE")
                                       .arg(db::placeholders(lote.size())),
                                   params);
            // Lines another desk paid, or that are not this salesperson's, are not returned, so
            // travados can be shorter than the list.
            while (q.next()) {
                travados << q.value(0).toLongLong();
                soma += centavos(q.value(1));
            }
        }
        // Nothing is left to pay: no write, linhas 0 and mudou false.
        if (travados.isEmpty())
            return;
        // the total the user agreed to, or nothing
        if (esperado >= 0 && (soma != esperado || travados.size() != ordenados.size())) {
            // Example: the user saw three lines totalling 4500 cents and another desk paid one of
            // 1500, so two lines and 3000 are locked and nothing is written.
            pago.mudou = true;
            return;
        }
        // Stamp exactly the lines locked above, one statement per batch.
        int carimbadas = 0;
        for (qsizetype i = 0; i < travados.size(); i += kLote) {
            const QList<qlonglong> lote = travados.mid(i, kLote);
            QVariantList params;
            for (qlonglong c : lote)
                params << c;
            carimbadas += db::execute(QStringLiteral("UPDATE pedidoitens SET dtpagcomissao=CURRENT_DATE "
                                                     "WHERE coditem IN (%1) AND dtpagcomissao IS NULL")
                                          .arg(db::placeholders(lote.size())),
                                      params);
        }
        // The stamps must cover every locked line; otherwise the body throws db::Error instead of
        // booking an amount for lines it did not stamp.
        if (carimbadas != travados.size())
            throw db::Error(QStringLiteral("As linhas da comissão mudaram durante o pagamento."));
        // The account, the cash currency and the name are read by the INSERT
        // itself: one round trip instead of three.
        const QString valor = textoDecimal(soma);
        // The one-row derived table with LEFT JOINs yields a row to insert even when no parameters
        // row exists, leaving account and currency NULL, and even when the employee is missing,
        // leaving only the bare text. caixaLogado binds through inteiroOuNulo.
        pago.coddebito = db::insert(
            QStringLiteral("INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago, "
                           "historico, codconta, codcaixa, moeda, quitado) "
                           "SELECT ?, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, "
                           "LEFT(CONCAT(?, COALESCE(f.nome, '')), 500), par.contacomissao, ?, par.moedadinheiro, 'S' "
                           "FROM (SELECT 1) um "
                           "LEFT JOIN (SELECT contacomissao, moedadinheiro FROM cadparametos ORDER BY id LIMIT 1) par ON TRUE "
                           "LEFT JOIN cadfunc f ON f.codfunc=?"),
            {codfunc, valor, valor, QStringLiteral("Lançamento ref. comissão de "), inteiroOuNulo(caixaLogado), codfunc});
        pago.linhas = carimbadas;
        pago.valor = soma;
    });
    return pago;
}

} // namespace sales
