/*
 * Client lookup dialog on PesquisaBase: the constructor sets the title, prompt and the codcli and
 * cliente columns, then calls carregaInicial, and each search is answered by listaClientes.
 */
#include "tfrmbuscaclientefornec.h"
#include "fornecedores.h"

namespace stock {

TfrmBuscaClienteFornec::TfrmBuscaClienteFornec(QWidget* parent)
    : PesquisaBase(parent, QStringLiteral("Buscar Cliente"), QStringLiteral("Digite o nome do Cliente:"),
                   {{QStringLiteral("codcli"), QStringLiteral("Código")},
                    {QStringLiteral("cliente"), QStringLiteral("Cliente")}})
{
    setObjectName(QStringLiteral("frmBuscaClienteFornec"));
    carregaInicial();
}

QList<QVariantMap> TfrmBuscaClienteFornec::busca(const QString& texto)
{
    return listaClientes(texto);
}

} // namespace stock
