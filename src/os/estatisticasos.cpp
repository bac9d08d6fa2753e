/*
 * Computes service-order statistics for a range of order dates, overall and per technician, in
 * aggregate queries over pedido restricted to tipoos 'S' with a status. Shared helpers build the
 * per-status counts and the lateness figures, and callers append clauses and extra parameters to
 * them. Averages and extremes stay QVariants, so an empty period yields null rather than zero.
 */
#include "estatisticasos.h"

#include "db/sql.h"

namespace os {

namespace {

// The text ends with a space so callers can append clauses directly. Status codes outside the five
// listed map to a NULL label and are still counted.
const QString kStatus = QStringLiteral(
    "SELECT CASE pedido.status WHEN 'A' THEN 'APROVADAS' WHEN 'F' THEN 'ENTREGUES AO CLIENTE' "
    "WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO' WHEN 'P' THEN 'AGUARDANDO PEÇA' "
    "WHEN 'R' THEN 'AGUARDANDO RETIRADA DO CLIENTE' END AS status, COUNT(*) AS qtde "
    "FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico "
    "WHERE pedido.tipoos = 'S' AND pedido.status IS NOT NULL AND pedido.dtpedido BETWEEN ? AND ? ");

QList<ContagemStatus> contagens(const QString& sql, const QVariantList& p)
{
    QList<ContagemStatus> r;
    for (const QVariantMap& l : db::rows(sql, p))
        r << ContagemStatus{l.value(QStringLiteral("status")).toString(), l.value(QStringLiteral("qtde")).toInt()};
    return r;
}

// Only orders invoiced after their forecast date count, so every difference is a positive number
// of days late. p must hold the two dates followed by whatever the extra clause binds.
Atrasos atrasos(const QString& extra, const QVariantList& p)
{
    const QVariantMap r = db::row(
        QStringLiteral("SELECT COUNT(*) AS qtde, AVG(DATEDIFF(dtfatura, dtprevisao)) AS media_atraso, "
                       "MAX(DATEDIFF(dtfatura, dtprevisao)) AS max_atraso, MIN(DATEDIFF(dtfatura, dtprevisao)) AS min_atraso "
                       "FROM pedido WHERE tipoos = 'S' AND status IS NOT NULL AND dtprevisao < dtfatura "
                       "AND dtpedido BETWEEN ? AND ? ")
            + extra,
        p);
    return {r.value(QStringLiteral("qtde")).toInt(), r.value(QStringLiteral("media_atraso")),
            r.value(QStringLiteral("max_atraso")), r.value(QStringLiteral("min_atraso"))};
}

} // namespace

EstatisticaGeral estatisticaGeral(const QDate& de, const QDate& ate)
{
    EstatisticaGeral e;
    const QVariantList p{de, ate};
    // Both parameters are the dates; the appended clause binds nothing more.
    e.porStatus = contagens(kStatus + QStringLiteral("GROUP BY pedido.status ORDER BY status"), p);

    const QVariantMap entrega = db::row(
        QStringLiteral("SELECT TRUNCATE(AVG(DATEDIFF(pedido.dtfatura, pedido.dtpedido)), 3) AS dias, "
                       "TRUNCATE(AVG(pedido.vlliquido), 3) AS valor "
                       "FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico "
                       "WHERE pedido.tipoos = 'S' AND pedido.dtfatura IS NOT NULL AND pedido.status IS NOT NULL "
                       "AND pedido.dtpedido BETWEEN ? AND ?"),
        p);
    e.mediaDiasEntrega = entrega.value(QStringLiteral("dias"));
    e.mediaValor = entrega.value(QStringLiteral("valor"));

    // a period whose orders were all opened on one day counts as one day
    const QVariantMap total = db::row(
        QStringLiteral("SELECT COUNT(*) AS qtde, IFNULL(TRUNCATE(COUNT(*) / GREATEST(DATEDIFF(MAX(dtpedido), "
                       "MIN(dtpedido)), 1), 3), 0) AS total "
                       "FROM pedido WHERE tipoos = 'S' AND status IS NOT NULL AND dtpedido BETWEEN ? AND ?"),
        p);
    e.quantidade = total.value(QStringLiteral("qtde")).toInt();
    e.porDia = total.value(QStringLiteral("total"));

    // Only orders with a recorded actual part arrival take part, measured from the order date.
    const QVariantMap peca = db::row(
        QStringLiteral("SELECT MAX(DATEDIFF(dtchegadapecareal, dtpedido)) AS max_peca, "
                       "AVG(DATEDIFF(dtchegadapecareal, dtpedido)) AS media_peca, "
                       "MIN(DATEDIFF(dtchegadapecareal, dtpedido)) AS min_peca "
                       "FROM pedido WHERE tipoos = 'S' AND status IS NOT NULL AND dtpedido BETWEEN ? AND ? "
                       "AND dtchegadapecareal IS NOT NULL"),
        p);
    e.maxPeca = peca.value(QStringLiteral("max_peca"));
    e.mediaPeca = peca.value(QStringLiteral("media_peca"));
    e.minPeca = peca.value(QStringLiteral("min_peca"));
    e.atrasos = atrasos({}, p);
    return e;
}

EstatisticaTecnico estatisticaTecnico(int codfunc, const QDate& de, const QDate& ate)
{
    EstatisticaTecnico e;
    // The order de, ate, codfunc matches the placeholders in every query below, including the
    // appended tecnico clause.
    const QVariantList p{de, ate, codfunc};
    const QVariantMap r = db::row(
        QStringLiteral("SELECT TRUNCATE(AVG(DATEDIFF(pedido.dtfatura, pedido.dtpedido)), 3) AS dias, "
                       "TRUNCATE(AVG(pedido.vlliquido), 3) AS media_os, SUM(pedido.vlliquido) AS vl_os, COUNT(*) AS qtde "
                       "FROM pedido JOIN cadfunc ON cadfunc.codfunc = pedido.tecnico "
                       "WHERE pedido.tipoos = 'S' AND pedido.dtfatura IS NOT NULL AND pedido.status IS NOT NULL "
                       "AND pedido.dtpedido BETWEEN ? AND ? AND cadfunc.codfunc = ?"),
        p);
    e.mediaDias = r.value(QStringLiteral("dias"));
    e.mediaValor = r.value(QStringLiteral("media_os"));
    e.valorTotal = r.value(QStringLiteral("vl_os"));
    e.quantidade = r.value(QStringLiteral("qtde")).toInt();
    e.porStatus = contagens(kStatus + QStringLiteral("AND cadfunc.codfunc = ? GROUP BY pedido.status ORDER BY status"), p);
    e.atrasos = atrasos(QStringLiteral("AND tecnico = ?"), p);
    return e;
}

QList<QVariantMap> tecnicosComissionados()
{
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE recebecomissao = 'S' ORDER BY nome"));
}

// Example: a month whose first day is a Sunday starts on its second day; any other first day is
// kept as is.
QDate inicioPadraoEstatistica(const QDate& hoje)
{
    QDate d(hoje.year(), hoje.month(), 1);
    if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

} // namespace os
