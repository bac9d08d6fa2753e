/*
 * Gives the shared search window a title, a prompt and the codcli and cliente columns for clients,
 * and answers each typed text with a name-prefix query on cadcliente.
 */
#include "tfrmprocclienteavulso.h"

#include "db/sql.h"
#include "people/recusa.h"

namespace finance {

TfrmProcClienteAvulso::TfrmProcClienteAvulso(QWidget* parent)
    : PesquisaBase(parent, QStringLiteral("Procura Cliente"), QStringLiteral("Digite o nome do cliente desejado:"),
                   {{QStringLiteral("codcli"), QStringLiteral("Código")}, {QStringLiteral("cliente"), QStringLiteral("Cliente")}})
{
    setObjectName(QStringLiteral("frmProcClienteAvulso"));
    carregaInicial();
}

QList<QVariantMap> TfrmProcClienteAvulso::busca(const QString& texto)
{
    // Clients with the same name are ordered by code; LIMIT caps the rows at people::kLinhasLista.
    return db::rows(QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente, codcli "
                                   "LIMIT ?"),
                    {db::likePrefix(texto), people::kLinhasLista});
}

} // namespace finance
