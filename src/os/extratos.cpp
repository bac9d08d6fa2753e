/*
 * Builds read-only SQL for the three statements and hands each one, with its bound values, to
 * linhasAte together with the row limit and the cut flag. Each query ends in a LIMIT placeholder
 * that the parameter lists here never fill, so the limit reaches the statement through linhasAte.
 * The filter enums pick at most one extra WHERE condition, and the searched text always travels as
 * a bound value, never inside the SQL text. The newest rows come first, so a list cut at the limit
 * keeps them.
 */
#include "extratos.h"

#include "listacortada.h"

#include "db/sql.h"

namespace os {

// The base query keeps only item lines with a positive quantity, and the filter appends at most
// one AND clause. DtEntrada ignores texto and the text filters ignore de and ate, so a caller only
// needs to fill what its choice uses.
QList<QVariantMap> entradasPecas(FiltroEntradas tipo, const QString& texto, const QDate& de, const QDate& ate,
                                 int limite, bool* cortada)
{
    QString sql = QStringLiteral(
        "SELECT nfentradasitens.dtentrada, nfentradasitens.numnota, cadprod.codfabricante, cadprod.descricao, "
        "nfentradasitens.qtent, cadfornec.codfornec, cadfornec.fantasia, nfentradasitens.codusurent, "
        "nfentradasitens.usurent "
        "FROM nfentradas JOIN nfentradasitens ON nfentradas.numtransent = nfentradasitens.numtransent "
        "JOIN cadprod ON cadprod.codprod = nfentradasitens.codprod "
        "JOIN cadfornec ON cadfornec.codfornec = nfentradas.codfornec "
        "WHERE nfentradasitens.qtent > 0 ");
    QVariantList p;
    switch (tipo) {
    case FiltroEntradas::Nenhum:
        break;
    case FiltroEntradas::Fornecedor:
        sql += QStringLiteral("AND cadfornec.fantasia LIKE ? ");
        p << db::likePrefix(texto);
        break;
    case FiltroEntradas::Peca:
        sql += QStringLiteral("AND cadprod.descricao LIKE ? ");
        p << db::likePrefix(texto);
        break;
    case FiltroEntradas::NumNota:
        sql += QStringLiteral("AND nfentradasitens.numnota LIKE ? ");
        p << db::likePrefix(texto);
        break;
    case FiltroEntradas::DtEntrada:
        // BETWEEN includes both ends, so de equal to ate lists a single day's entries.
        sql += QStringLiteral("AND nfentradasitens.dtentrada BETWEEN ? AND ? ");
        p << de << ate;
        break;
    }
    // Invoice date, then number, then item code, all descending: the lines of one invoice stay
    // together and the latest invoices arrive first.
    sql += QStringLiteral(
        "ORDER BY nfentradas.dtentrada DESC, nfentradas.numnota DESC, nfentradasitens.codent DESC LIMIT ?");
    return linhasAte(sql, p, limite, cortada);
}

QList<QVariantMap> saidasPecas(FiltroSaidas tipo, const QString& texto, const QDate& de, const QDate& ate, int limite,
                               bool* cortada)
{
    QString sql = QStringLiteral(
        "SELECT pedido.dtfatura, pedido.numped, cadprod.codfabricante, cadprod.descricao, pedidoitens.qt, pedido.nfpeca, "
        "cadfornec.fantasia, pedido.protocologarantia, pedido.dtprotocologarantia, cadcliente.codcli, cadcliente.cliente "
        // the billed warranty orders first, through their index in billing order,
        // so that reading stops at the limit
        "FROM pedido STRAIGHT_JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
        "STRAIGHT_JOIN pedidoitens ON pedido.numped = pedidoitens.numped "
        "JOIN cadprod ON pedidoitens.codprod = cadprod.codprod "
        "JOIN cadfornec ON cadprod.codfornec = cadfornec.codfornec "
        "WHERE pedido.osgarantia = 'S' AND pedido.dtfatura IS NOT NULL ");
    QVariantList p;
    // Only these fixed literals ever reach the SQL text through %1; the user's text is bound to
    // the placeholder. coluna stays null for Nenhum and DtFaturamento, so those add no LIKE.
    const char* coluna = nullptr;
    switch (tipo) {
    case FiltroSaidas::Nenhum: break;
    case FiltroSaidas::Fornecedor: coluna = "cadfornec.fantasia"; break;
    case FiltroSaidas::Cliente: coluna = "cadcliente.cliente"; break;
    case FiltroSaidas::Peca: coluna = "cadprod.descricao"; break;
    case FiltroSaidas::Protocolo: coluna = "pedido.protocologarantia"; break;
    case FiltroSaidas::NfPeca: coluna = "pedido.nfpeca"; break;
    case FiltroSaidas::DtFaturamento:
        sql += QStringLiteral("AND pedido.dtfatura BETWEEN ? AND ? ");
        p << de << ate;
        break;
    }
    if (coluna) {
        sql += QStringLiteral("AND %1 LIKE ? ").arg(QLatin1String(coluna));
        p << db::likePrefix(texto);
    }
    // an order's lines as stored under it: sorting by line too would sort them all
    sql += QStringLiteral("ORDER BY pedido.dtfatura DESC, pedido.numped DESC LIMIT ?");
    return linhasAte(sql, p, limite, cortada);
}

// diasentrega and atraso read 0 where DATEDIFF gives null, so an unbilled order shows 0 days. An
// order billed 3 days after its forecast gets atraso 3, and one billed 2 days early gets -2. The
// ORDER BY keeps each serial's orders together, oldest opening first.
QList<QVariantMap> extratoAparelho(const QString& serie, int limite, bool* cortada)
{
    // numeroserie_sem_espacos is the stored serial without its spaces, indexed,
    // so each keystroke reads only the matching orders
    return linhasAte(
        QStringLiteral(
            "SELECT pedido.numped, cadcliente.codcli, cadcliente.cliente, pedido.dtchegadapeca, pedido.dtchegadapecareal, "
            "pedido.dtcompraaparelho, pedido.dtconclusaoos, pedido.dtfatura, pedido.dtpedido, "
            "IFNULL(DATEDIFF(pedido.dtfatura, pedido.dtpedido), 0) AS diasentrega, "
            "IFNULL(DATEDIFF(pedido.dtfatura, pedido.dtprevisao), 0) AS atraso, pedido.dtprevisao, pedido.modelo, "
            "pedido.numeroserie, pedido.defeito, pedido.acessorios, pedido.obs1, "
            "COALESCE(NULLIF(pedido.Marca, ''), cadmarcas.marca) AS marca, cadaparelho.aparelho, "
            "pedido.status, pedido.osgarantia "
            "FROM pedido JOIN cadcliente ON pedido.codcli = cadcliente.codcli "
            "LEFT JOIN cadmarcas ON pedido.codmarca = cadmarcas.codmarca "
            "LEFT JOIN cadaparelho ON pedido.cadaparelho = cadaparelho.codaparelho "
            "WHERE pedido.numeroserie IS NOT NULL AND pedido.numeroserie_sem_espacos LIKE ? "
            "ORDER BY pedido.numeroserie_sem_espacos, pedido.dtpedido, pedido.numped LIMIT ?"),
        {db::likePrefix(serie)}, limite, cortada);
}

} // namespace os
