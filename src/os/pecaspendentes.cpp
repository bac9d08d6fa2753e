#include "pecaspendentes.h"
#include "alteracoesos.h"
#include "listacortada.h"

#include "db/sql.h"

#include <QDateTime>

namespace os {

namespace {

// The warranty service orders of the list, read first through their index in
// date order (the optimizer would otherwise start from the clients and sort every
// line), each checked once against its client.
const QString kPedidos = QStringLiteral(
    "FROM pedido STRAIGHT_JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
    "STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped ");
// An order that waits for its part: the manufacturer's, or a private one put
// in "AGUARDANDO PEÇA".
const QString kEsperaPeca = QStringLiteral("(pedido.osgarantia = 'S' OR pedido.status = 'P')");
const QString kProdutos = QStringLiteral(
    "JOIN cadprod ON pedidoitens.codprod = cadprod.codprod "
    "JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec ");

// What an order and its client must meet.
QString condicoesPedido(bool atendidas, const FiltroPendencias& f, QVariantList& p)
{
    // a part arrived is recorded only on an order that waited for it
    QString w = atendidas ? QStringLiteral("WHERE pedido.tipoos = 'S' AND pedido.dtchegadapecareal IS NOT NULL ")
                          : QStringLiteral("WHERE pedido.tipoos = 'S' AND pedido.dtchegadapecareal IS NULL AND ")
                                + kEsperaPeca + QLatin1Char(' ');
    switch (f.tipo) {
    case FiltroPecas::Cliente:
        w += QStringLiteral("AND cadcliente.cliente LIKE ? ");
        p << db::likePrefix(f.texto);
        break;
    case FiltroPecas::Protocolo:
        w += QStringLiteral("AND pedido.protocologarantia LIKE ? ");
        p << db::likePrefix(f.texto);
        break;
    case FiltroPecas::DtOS:
        w += QStringLiteral("AND pedido.dtpedido BETWEEN ? AND ? ");
        p << f.de << f.ate;
        break;
    case FiltroPecas::DtProtocolo:
        w += QStringLiteral("AND pedido.dtprotocologarantia BETWEEN ? AND ? ");
        p << f.de << f.ate;
        break;
    default:
        break;
    }
    return w;
}

// What a part and its supplier must meet.
QString condicoesProduto(const FiltroPendencias& f, QVariantList& p)
{
    switch (f.tipo) {
    case FiltroPecas::Fornecedor:
        p << db::likePrefix(f.texto);
        return QStringLiteral("AND cadfornec.fantasia LIKE ? ");
    case FiltroPecas::Peca:
        p << db::likePrefix(f.texto);
        return QStringLiteral("AND cadprod.descricao LIKE ? ");
    default:
        return {};
    }
}

} // namespace

QList<QVariantMap> pecasAnaliticas(bool atendidas, const FiltroPendencias& f, int limite, bool* cortada)
{
    QVariantList p;
    QString sql = QStringLiteral("SELECT pedido.dtpedido, pedido.numped, cadprod.codfabricante, cadprod.descricao, "
                                 "pedidoitens.qt, cadfornec.fantasia, pedido.protocologarantia, "
                                 "pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente, pedido.osgarantia ")
        + kPedidos + kProdutos + condicoesPedido(atendidas, f, p) + condicoesProduto(f, p)
        // an order's lines in the order they are stored under it: sorting by line
        // as well would sort every pending line before the first is shown
        + QStringLiteral("ORDER BY pedido.dtpedido DESC, pedido.numped DESC LIMIT ?");
    return linhasAte(sql, p, limite, cortada);
}

QList<QVariantMap> pecasSinteticas(bool atendidas, const FiltroPendencias& f, int limite, bool* cortada)
{
    // summed by product first (orders, clients and lines only), then named
    QVariantList p;
    QString sql = QStringLiteral("SELECT cadprod.codfabricante, cadprod.descricao, SUM(porproduto.qt) AS qt "
                                 "FROM (SELECT pedidoitens.codprod, SUM(pedidoitens.qt) AS qt ")
        + kPedidos + condicoesPedido(atendidas, f, p)
        + QStringLiteral("GROUP BY pedidoitens.codprod) porproduto "
                         "JOIN cadprod ON porproduto.codprod = cadprod.codprod "
                         "JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec WHERE 1 = 1 ")
        + condicoesProduto(f, p)
        + QStringLiteral("GROUP BY cadprod.codfabricante, cadprod.descricao ORDER BY cadprod.descricao LIMIT ?");
    return linhasAte(sql, p, limite, cortada);
}

Chegada registraChegadaPeca(qlonglong numped, const QDate& chegada, const QString& usuario)
{
    Chegada r = Chegada::JaRegistrada;
    db::transaction([&] {
        r = Chegada::JaRegistrada;
        if (db::execute(QStringLiteral("UPDATE pedido SET dtchegadapecareal = ? WHERE numped = ? AND tipoos = 'S' AND ")
                            + kEsperaPeca + QStringLiteral(" AND dtchegadapecareal IS NULL"),
                        {chegada, numped})
            != 1)
            return;
        RegistraAlteracaoOS(numped, linhaAlteracaoOS(usuario, QDateTime::currentDateTime(),
                                                     QStringLiteral(" para \"Peça Chegou\" em ")
                                                         + chegada.toString(QStringLiteral("dd/MM/yyyy"))
                                                         + QLatin1Char('.')));
        r = Chegada::Registrada;
    });
    return r;
}

QList<QVariantMap> tecnicosComOS(const QString& texto)
{
    // one look into the orders per technician: written as EXISTS the server
    // gathers the technicians of every order first
    return db::rows(QStringLiteral("SELECT cadfunc.codfunc, cadfunc.nome FROM cadfunc WHERE cadfunc.nome LIKE ? "
                                   "AND (SELECT 1 FROM pedido WHERE pedido.tecnico = cadfunc.codfunc LIMIT 1) IS NOT NULL "
                                   "ORDER BY cadfunc.nome"),
                    {db::likePrefix(texto)});
}

QString rotuloGarantia(TipoGarantia t)
{
    switch (t) {
    case TipoGarantia::EmGarantia:
        return QStringLiteral("Em Garantia");
    case TipoGarantia::ForaDeGarantia:
        return QStringLiteral("Fora de Garantia");
    case TipoGarantia::Todos:
        break;
    }
    return QStringLiteral("Todos");
}

QList<QVariantMap> pendenciasTecnico(int codfunc, TipoGarantia tipo, const QString& cliente, const QDate& de,
                                     const QDate& ate)
{
    QString sql = QStringLiteral(
        "SELECT pedido.numped, cadcliente.cliente, "
        "CASE pedido.status WHEN 'A' THEN 'AGUARDANDO ORÇAMENTO' WHEN 'O' THEN 'AGUARDANDO APROVAÇÃO DO CLIENTE' "
        "WHEN 'P' THEN 'AGUARDANDO PEÇA' END AS status, "
        "CASE pedido.osgarantia WHEN 'S' THEN 'EM GARANTIA' WHEN 'N' THEN 'FORA DE GARANTIA' END AS GARANTIA, "
        "pedido.numeroserie, COALESCE(NULLIF(pedido.Marca, ''), cadmarcas.marca) AS marca, pedido.modelo, "
        "cadaparelho.aparelho, pedido.dtpedido, pedido.dtprevisao, "
        "DATEDIFF(CURRENT_DATE, pedido.dtprevisao) AS atraso "
        "FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli "
        "LEFT JOIN cadmarcas ON pedido.codmarca = cadmarcas.codmarca "
        "LEFT JOIN cadaparelho ON pedido.cadaparelho = cadaparelho.codaparelho "
        "WHERE pedido.tecnico = ? AND pedido.tipoos = 'S' AND pedido.status IN ('O','P','A') ");
    QVariantList p{codfunc};
    if (tipo == TipoGarantia::EmGarantia)
        sql += QStringLiteral("AND pedido.osgarantia = 'S' ");
    else if (tipo == TipoGarantia::ForaDeGarantia)
        sql += QStringLiteral("AND pedido.osgarantia = 'N' ");
    sql += QStringLiteral("AND cadcliente.cliente LIKE ? AND pedido.dtpedido BETWEEN ? AND ? "
                          "ORDER BY pedido.dtpedido, pedido.numped");
    p << db::likePrefix(cliente) << de << ate;
    return db::rows(sql, p);
}

} // namespace os
