/*
 * CFOP lookup: every text goes to pesquisaCfopEntrada, and escolhe always opens with an empty
 * search.
 */
#include "tfrmprocuracfop.h"
#include "entradamercadorias.h"

namespace stock {

TfrmProcuraCFOP::TfrmProcuraCFOP(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Procura CFOP"), QStringLiteral("Digite o CFOP Desejado:"),
                    {{QStringLiteral("cfop"), QStringLiteral("CFOP")}, {QStringLiteral("descricao"), QStringLiteral("Descrição")}})
{
    setObjectName(QStringLiteral("frmProcuraCFOP"));
    pesquisa();
}

QList<QVariantMap> TfrmProcuraCFOP::busca(const QString& texto)
{
    return pesquisaCfopEntrada(texto);
}

std::optional<int> TfrmProcuraCFOP::escolhe(QWidget* parent)
{
    TfrmProcuraCFOP janela(parent);
    return abre(janela, {});
}

} // namespace stock
