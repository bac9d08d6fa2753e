/*
 * Lookups behind the OS window. Each matches its text with db::likeContains and caps the answer
 * with kLimite. procuraClientesChassi first probes how many clients the text reaches by name and
 * by device, asking for poucos + 1 rows. A rare text then groups the devices of just those
 * clients. A common one walks the client name index in batches of lote and groups each batch's
 * devices until kLimiteProcura rows are gathered.
 */
#include "procurasos.h"

#include "db/sql.h"

#include <QSet>
#include <QStringList>

namespace os {

namespace {
// Built once from kLimiteProcura: with 200 it appends " LIMIT 200" to every lookup that uses it.
const QString kLimite = QStringLiteral(" LIMIT %1").arg(kLimiteProcura);
}

QList<QVariantMap> procuraClientes(const QString& texto)
{
    const QString like = db::likeContains(texto);
    return db::rows(QStringLiteral("SELECT codcli, cliente, fantasia, cnpj, cpf FROM cadcliente"
                                   " WHERE cliente LIKE ? OR fantasia LIKE ? ORDER BY cliente")
                        + kLimite,
                    {like, like});
}

QList<QVariantMap> procuraClientesChassi(const QString& texto, int poucos, int lote)
{
    const QString like = db::likeContains(texto);
    // Grouping every matching order before taking the first clients would read
    // them all for any text; the devices are grouped only for chosen clients.
    auto aparelhos = [&](const QString& condicao, const QVariantList& valoresCondicao) {
        // The five likes fill the WHERE's placeholders in order (cliente, fantasia, Marca, modelo,
        // numeroserie), and the condition's own values follow them. Grouping by chassis, client
        // and plate gives one row per device, and a client with no order falls into a single group
        // with null device columns.
        QVariantList valores{like, like, like, like, like};
        valores += valoresCondicao;
        // a client without any service order yet is found by name, on a row without device
        return db::rows(QStringLiteral("SELECT c.codcli, MAX(c.cliente) cliente, MAX(c.fantasia) fantasia,"
                                       "       MAX(p.numeroserie) numeroserie, MAX(p.modelo) modelo, MAX(p.Marca) marca"
                                       " FROM cadcliente c LEFT JOIN pedido p ON p.codcli=c.codcli AND p.tipoos='S'"
                                       " WHERE (c.cliente LIKE ? OR c.fantasia LIKE ? OR p.Marca LIKE ?"
                                       "       OR p.modelo LIKE ? OR p.numeroserie LIKE ?) AND ")
                            + condicao
                            + QStringLiteral(" GROUP BY p.numchassi, c.codcli, p.placa ORDER BY cliente, c.codcli")
                            + kLimite,
                        valores);
    };
    // One placeholder per chosen code; the LIKE test still applies inside them, so a client walked
    // by name order shows only its matching devices.
    auto aparelhosDe = [&](const QVariantList& clientes) {
        return aparelhos(QStringLiteral("c.codcli IN (") + db::placeholders(clientes.size()) + QStringLiteral(")"),
                         clientes);
    };
    // Appends each non-null codcli not yet in vistos, in first-seen order; sharing vistos between
    // calls lists a client reached both by name and by device only once.
    auto codigos = [](const QList<QVariantMap>& linhas, QVariantList& destino, QSet<qlonglong>& vistos) {
        for (const auto& l : linhas) {
            const QVariant c = l.value(QStringLiteral("codcli"));
            if (!c.isNull() && !vistos.contains(c.toLongLong())) {
                vistos.insert(c.toLongLong());
                destino << c;
            }
        }
    };

    // Asking for poucos + 1 rows tells a common text without counting: with poucos 2000, a 2001st
    // row means more than 2000 clients match.
    const auto porNome = db::rows(QStringLiteral("SELECT codcli FROM cadcliente WHERE cliente LIKE ? OR fantasia LIKE ?"
                                                 " LIMIT ?"),
                                  {like, like, poucos + 1});
    // the forecast-date index carries the device columns: read it alone, not the orders
    const auto porAparelho = db::rows(QStringLiteral("SELECT DISTINCT codcli FROM pedido FORCE INDEX (idx_pedido_dtprevisao)"
                                                     " WHERE tipoos='S'"
                                                     " AND (Marca LIKE ? OR modelo LIKE ? OR numeroserie LIKE ?)"
                                                     " LIMIT ?"),
                                      {like, like, like, poucos + 1});
    // Kept apart for the batch walk, where clients found by device are added to the batch whose
    // names cover theirs.
    QVariantList clientesPorAparelho;
    QSet<qlonglong> vistosPorAparelho;
    codigos(porAparelho, clientesPorAparelho, vistosPorAparelho);
    if (porNome.size() <= poucos && porAparelho.size() <= poucos) {
        QVariantList clientes;
        QSet<qlonglong> vistos;
        codigos(porNome, clientes, vistos);
        codigos(porAparelho, clientes, vistos);
        // An empty list returns at once, so no query runs with an empty IN ().
        return clientes.isEmpty() ? QList<QVariantMap>{} : aparelhosDe(clientes);
    }

    // A commoner text: the clients in name order, those without a name first.
    // When only names are common, just the clients whose name matches are
    // walked, and the few reached by a device join the batch their name falls in.
    const bool soNomes = porAparelho.size() <= poucos;
    // Clients with a null name sort first and are never reached by the batches, which start at
    // cliente IS NOT NULL, so they are read here once.
    QList<QVariantMap> r = aparelhos(QStringLiteral("c.cliente IS NULL"), {});
    // Batches follow the name index; a batch always takes every client of its
    // last name, so the next one starts after that name.
    const QString filtroNome = soNomes ? QStringLiteral(" AND (cliente LIKE ? OR fantasia LIKE ?)") : QString();
    // Null until the first batch; afterwards, the last name read, where the next batch starts.
    QVariant ultimoNome;
    while (r.size() < kLimiteProcura) {
        QVariantList valores;
        // Values follow the placeholders in order: the start name, then the two LIKEs, then LIMIT.
        if (!ultimoNome.isNull())
            valores << ultimoNome;
        if (soNomes)
            valores << like << like;
        valores << lote;
        const QList<QVariantMap> proximos = db::rows(
            QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE ")
                + (ultimoNome.isNull() ? QStringLiteral("cliente IS NOT NULL") : QStringLiteral("cliente > ?"))
                + filtroNome + QStringLiteral(" ORDER BY cliente LIMIT ?"),
            valores);
        // Fewer rows than lote means the index is exhausted and this batch is the last.
        const bool ultimoLote = proximos.size() < lote;
        QVariantList clientes;
        QSet<qlonglong> vistos;
        codigos(proximos, clientes, vistos);
        // The previous batch's last name is the lower bound for the device clients joining this
        // batch.
        const QVariant anterior = ultimoNome;
        if (!proximos.isEmpty()) {
            ultimoNome = proximos.last().value(QStringLiteral("cliente"));
            // LIMIT may cut a batch in the middle of a name. Rereading every client with the last
            // name completes it, so the next batch's cliente > ? skips none of them.
            codigos(db::rows(QStringLiteral("SELECT codcli FROM cadcliente WHERE cliente = ?"), {ultimoNome}), clientes,
                    vistos);
        }
        if (soNomes && !clientesPorAparelho.isEmpty()) {
            QString faixa = QStringLiteral("SELECT codcli FROM cadcliente WHERE codcli IN (")
                + db::placeholders(clientesPorAparelho.size()) + QStringLiteral(") AND cliente IS NOT NULL");
            QVariantList v = clientesPorAparelho;
            if (!anterior.isNull()) {
                faixa += QStringLiteral(" AND cliente > ?");
                v << anterior;
            }
            if (!ultimoLote) {
                faixa += QStringLiteral(" AND cliente <= ?");
                v << ultimoNome;
            }
            codigos(db::rows(faixa, v), clientes, vistos);
        }
        if (!clientes.isEmpty())
            r += aparelhosDe(clientes);
        if (ultimoLote)
            break;
    }
    // A batch can take r past the limit, since each aparelhosDe call may add up to kLimiteProcura
    // rows.
    if (r.size() > kLimiteProcura)
        r.resize(kLimiteProcura);
    return r;
}

QList<QVariantMap> procuraTecnicos(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? ORDER BY nome") + kLimite,
                    {db::likeContains(texto)});
}

// Only products with revenda 'N'; a null Excluido counts as not withdrawn.
QList<QVariantMap> listaServicos()
{
    return db::rows(QStringLiteral("SELECT codprod, descricao, modelo FROM cadprod WHERE revenda='N'"
                                   " AND COALESCE(Excluido,'N')<>'S'"
                                   " ORDER BY descricao")
                    + kLimite);
}

QList<QVariantMap> procuraProdutos(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT codprod, descricao, modelo FROM cadprod WHERE descricao LIKE ?"
                                   " AND COALESCE(Excluido,'N')<>'S'"
                                   " ORDER BY descricao")
                        + kLimite,
                    {db::likeContains(texto)});
}

std::optional<QString> funcionarioExistente(int codfunc)
{
    // An invalid variant from db::scalar is taken to mean that no row has this code.
    const QVariant nome = db::scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=?"), {codfunc});
    if (!nome.isValid())
        return std::nullopt;
    return nome.toString();
}

QString nomeTecnicoComissionado(int codfunc)
{
    // When no employee qualifies, toString of the answer gives the empty text.
    return db::scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=? AND recebecomissao='S'"
                                     " AND (tipovendedor='I' OR tipovendedor='E' OR especial='S')"),
                      {codfunc})
        .toString();
}

} // namespace os
