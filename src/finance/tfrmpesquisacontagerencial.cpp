/*
 * Gives the shared search window a title, a prompt and the codconta and descricao columns for
 * management accounts, and leaves each search to listaContas.
 */
#include "tfrmpesquisacontagerencial.h"
#include "contas.h"

namespace finance {

TfrmPesquisaContaGerencial::TfrmPesquisaContaGerencial(QWidget* parent)
    : PesquisaBase(parent, QStringLiteral("Pesquisa Conta Gerencial"), QStringLiteral("Digite o nome da conta gerencial:"),
                   {{QStringLiteral("codconta"), QStringLiteral("Código:")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição:")}})
{
    setObjectName(QStringLiteral("frmPesquisaContaGerencial"));
    carregaInicial();
}

QList<QVariantMap> TfrmPesquisaContaGerencial::busca(const QString& texto)
{
    // The query, its order and any row cap come from listaContas.
    return listaContas(texto);
}

} // namespace finance
