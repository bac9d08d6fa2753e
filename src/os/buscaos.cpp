/*
 * Runs the counter's order search and the approved-orders list as direct queries. The approved
 * list is then narrowed in memory by osAprovadaConfere, not by SQL.
 */
#include "buscaos.h"

#include "db/sql.h"

namespace os {

QList<QVariantMap> buscaOS(FiltroBuscaOS filtro, const QString& texto, bool* haMais)
{
    QString coluna;
    switch (filtro) {
    case FiltroBuscaOS::Nome: coluna = QStringLiteral("c.cliente"); break;
    case FiltroBuscaOS::Cpf: coluna = QStringLiteral("c.cpf"); break;
    case FiltroBuscaOS::Cnpj: coluna = QStringLiteral("c.cnpj"); break;
    }
    // The inner join drops any order whose client row is missing.
    QString sql = QStringLiteral("SELECT p.numped, p.codcli, p.dtpedido, c.cliente, p.vlliquido"
                                 " FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli");
    QVariantList valores;
    if (!texto.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + coluna + QStringLiteral(" LIKE ?");
        valores << db::likePrefix(texto);
    }
    // one row past the limit tells that the list stops short
    sql += QStringLiteral(" ORDER BY c.cliente, p.dtpedido LIMIT %1").arg(kLimiteBuscaOS + 1);
    QList<QVariantMap> r = db::rows(sql, valores);
    const bool mais = r.size() > kLimiteBuscaOS;
    if (mais)
        r.resize(kLimiteBuscaOS);
    if (haMais)
        *haMais = mais;
    return r;
}

QList<QVariantMap> osAprovadas()
{
    return db::rows(QStringLiteral("SELECT p.numped, p.codcli, c.cliente, p.dtpedido, p.vlliquido"
                                   " FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli"
                                   " WHERE p.status = 'A' ORDER BY p.numped"));
}

bool osAprovadaConfere(const QVariantMap& os, const QString& texto)
{
    if (texto.isEmpty())
        return true;
    // The name match is case-insensitive and uses the text untrimmed.
    if (os.value(QStringLiteral("cliente")).toString().contains(texto, Qt::CaseInsensitive))
        return true;
    // a text that is no number can only match the name
    bool numero = false;
    // Trimmed, so " 42 " still finds order 42.
    const qlonglong n = texto.trimmed().toLongLong(&numero);
    return numero && os.value(QStringLiteral("numped")).toLongLong() == n;
}

} // namespace os
