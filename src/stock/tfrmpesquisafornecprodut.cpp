/*
 * Supplier lookup for products. Every search, empty text included, goes through
 * pesquisaFornecedoresProduto, and escolhe returns the chosen codfornec, or nothing when the
 * window is closed without a choice.
 */
#include "tfrmpesquisafornecprodut.h"
#include "produtos.h"

namespace stock {

TfrmPesquisaFornecProdut::TfrmPesquisaFornecProdut(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Pesquisa Fornecedores"), QStringLiteral("Digite o nome do fornecedor:"),
                    {{QStringLiteral("codfornec"), QStringLiteral("Código:")},
                     {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor:")},
                     {QStringLiteral("fantasia"), QStringLiteral("Fantasia:")}})
{
    setObjectName(QStringLiteral("frmPesquisaFornecProdut"));
    pesquisa();
}

QList<QVariantMap> TfrmPesquisaFornecProdut::busca(const QString& texto)
{
    return pesquisaFornecedoresProduto(texto);
}

std::optional<int> TfrmPesquisaFornecProdut::escolhe(QWidget* parent, const QString& textoInicial)
{
    TfrmPesquisaFornecProdut janela(parent);
    return abre(janela, textoInicial);
}

} // namespace stock
