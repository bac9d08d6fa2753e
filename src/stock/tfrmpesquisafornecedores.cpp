/*
 * Supplier lookup with code, name and trade-name columns. busca passes the typed text, empty
 * included, straight to listaFornecedores, and carregaInicial fills the list when the window is
 * built.
 */
#include "tfrmpesquisafornecedores.h"
#include "fornecedores.h"

namespace stock {

TfrmPesquisaFornecedores::TfrmPesquisaFornecedores(QWidget* parent)
    : PesquisaBase(parent, QStringLiteral("Pesquisa de Fornecedor"), QStringLiteral("Digite o nome do fornecedor:"),
                   {{QStringLiteral("codfornec"), QStringLiteral("Código")},
                    {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                    {QStringLiteral("fantasia"), QStringLiteral("Fantasia")}})
{
    setObjectName(QStringLiteral("frmPesquisaFornecedores"));
    carregaInicial();
}

QList<QVariantMap> TfrmPesquisaFornecedores::busca(const QString& texto)
{
    return listaFornecedores(texto);
}

} // namespace stock
