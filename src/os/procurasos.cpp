#include "procurasos.h"

#include "db/sql.h"

namespace os {

namespace {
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

QList<QVariantMap> procuraClientesChassi(const QString& texto)
{
    const QString like = db::likeContains(texto);
    return db::rows(QStringLiteral("SELECT c.codcli, MAX(c.cliente) cliente, MAX(c.fantasia) fantasia,"
                                   "       MAX(p.numeroserie) numeroserie, MAX(p.modelo) modelo, MAX(p.Marca) marca"
                                   " FROM pedido p JOIN cadcliente c ON c.codcli=p.codcli"
                                   " WHERE p.tipoos='S' AND (c.cliente LIKE ? OR c.fantasia LIKE ? OR p.Marca LIKE ?"
                                   "       OR p.modelo LIKE ? OR p.numeroserie LIKE ?)"
                                   " GROUP BY p.numchassi, c.codcli, p.placa"
                                   " ORDER BY cliente")
                        + kLimite,
                    {like, like, like, like, like});
}

QList<QVariantMap> procuraTecnicos(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? ORDER BY nome") + kLimite,
                    {db::likeContains(texto)});
}

QList<QVariantMap> listaServicos()
{
    return db::rows(QStringLiteral("SELECT codprod, descricao, modelo FROM cadprod WHERE revenda='N'"
                                   " ORDER BY descricao")
                    + kLimite);
}

QList<QVariantMap> procuraProdutos(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT codprod, descricao, modelo FROM cadprod WHERE descricao LIKE ?"
                                   " ORDER BY descricao")
                        + kLimite,
                    {db::likeContains(texto)});
}

QString nomeTecnicoComissionado(int codfunc)
{
    return db::scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=? AND recebecomissao='S'"
                                     " AND (tipovendedor='I' OR tipovendedor='E' OR especial='S')"),
                      {codfunc})
        .toString();
}

} // namespace os
