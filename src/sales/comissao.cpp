#include "comissao.h"

#include "db/sql.h"
#include "dinheiro.h"

#include <algorithm>

namespace sales {

namespace {

const QString kDevidas = QStringLiteral(
    "FROM pedido JOIN pedidoitens ON pedidoitens.numped=pedido.numped "
    "JOIN cadfunc ON cadfunc.codfunc=pedidoitens.codfunc "
    "WHERE pedido.dtfatura BETWEEN ? AND ? AND pedidoitens.dtpagcomissao IS NULL ");

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

constexpr qsizetype kLote = 500;

} // namespace

ComissaoAPagar comissaoAPagar(const PeriodoComissao& periodo)
{
    const QVariantList p{periodo.inicio, periodo.fim};
    ComissaoAPagar c;
    c.vendedores = db::rows(QStringLiteral("SELECT pedidoitens.codfunc, cadfunc.nome, SUM(pedidoitens.vlcomissao) AS total ")
                                + kDevidas + QStringLiteral("GROUP BY pedidoitens.codfunc, cadfunc.nome ORDER BY cadfunc.nome"),
                            p);
    qint64 soma = 0;
    for (const QVariantMap& v : std::as_const(c.vendedores))
        soma += centavos(v.value(QStringLiteral("total")));
    c.total = textoDecimal(soma);
    // The lines behind each total: paying pays these, not whatever was billed since.
    QSqlQuery q = db::exec(QStringLiteral("SELECT pedidoitens.codfunc, pedidoitens.coditem ") + kDevidas, p);
    while (q.next())
        c.linhas[q.value(0).toInt()].append(q.value(1).toLongLong());
    return c;
}

QList<QVariantMap> comissaoPorPedido(int codfunc, const PeriodoComissao& periodo)
{
    return db::rows(QStringLiteral("SELECT pedido.numped, pedido.dtpedido, pedido.comanda, "
                                   "SUM(pedidoitens.vlcomissao) AS total ")
                        + kDevidas
                        + QStringLiteral("AND pedidoitens.codfunc=? GROUP BY pedido.numped, pedido.dtpedido, pedido.comanda "
                                         "ORDER BY pedido.dtpedido, pedido.numped"),
                    {periodo.inicio, periodo.fim, codfunc});
}

QList<QVariantMap> comissaoPorProduto(int codfunc, const PeriodoComissao& periodo)
{
    return db::rows(QStringLiteral("SELECT cadprod.codprod, cadprod.descricao, SUM(pedidoitens.qt) AS qt, "
                                   "SUM(pedidoitens.vlliq) AS vlliq, SUM(pedidoitens.vlcomissao) AS total ")
                        + QString(kDevidas).replace(QStringLiteral("WHERE "),
                                                    QStringLiteral("JOIN cadprod ON cadprod.codprod=pedidoitens.codprod WHERE "))
                        + QStringLiteral("AND pedidoitens.codfunc=? GROUP BY cadprod.codprod, cadprod.descricao "
                                         "ORDER BY cadprod.descricao, cadprod.codprod"),
                    {periodo.inicio, periodo.fim, codfunc});
}

QList<QVariantMap> funcionariosComissao()
{
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc ORDER BY nome, codfunc"));
}

PagamentoComissao pagaComissao(int codfunc, const QList<qlonglong>& coditens, const QString& caixaLogado,
                               const Operador&)
{
    PagamentoComissao pago;
    if (coditens.isEmpty())
        return pago;
    QList<qlonglong> ordenados = coditens;
    std::sort(ordenados.begin(), ordenados.end());
    db::transaction([&] {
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
            while (q.next()) {
                travados << q.value(0).toLongLong();
                soma += centavos(q.value(1));
            }
        }
        if (travados.isEmpty())
            return;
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
        if (carimbadas != travados.size())
            throw db::Error(QStringLiteral("As linhas da comissão mudaram durante o pagamento."));
        // The account, the cash currency and the name are read by the INSERT
        // itself: one round trip instead of three.
        const QString valor = textoDecimal(soma);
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
