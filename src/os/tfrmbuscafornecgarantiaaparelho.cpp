/*
 * A search dialog limited to suppliers that give warranty: the base search window supplies the
 * two-column list of code and fantasy name, and busca hands each typed text to
 * listaFornecedoresGarantia, whose rows fill that list.
 */
#include "tfrmbuscafornecgarantiaaparelho.h"
#include "aparelhos.h"

namespace os {

TfrmBuscaFornecGarantiaAparelho::TfrmBuscaFornecGarantiaAparelho(QWidget* parent)
    : stock::PesquisaBase(parent, QStringLiteral("Procura Fornecedor de Garantia"),
                          QStringLiteral("Digite o nome do Fornecedor:"),
                          {{QStringLiteral("codfornec"), QStringLiteral("Código")},
                           {QStringLiteral("fantasia"), QStringLiteral("Fornecedor")}})
{
    setObjectName(QStringLiteral("frmBuscaFornecGarantiaAparelho"));
    // Runs after the object name is set, so the list is filled once when the dialog opens, before
    // anything is typed.
    carregaInicial();
}

QList<QVariantMap> TfrmBuscaFornecGarantiaAparelho::busca(const QString& texto)
{
    return listaFornecedoresGarantia(texto);
}

} // namespace os
