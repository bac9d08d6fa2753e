/*
 * Department lookup: an empty text lists every department, any other text goes to
 * pesquisaDepartamentos, and escolhe opens it modally through abre, returning the chosen code or
 * nothing.
 */
#include "tfrmpesquisadepartamento.h"
#include "departamentos.h"

namespace stock {

TfrmPesquisaDepartamento::TfrmPesquisaDepartamento(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Pesquisa de Departamento"), QStringLiteral("Digite o nome do Departamento:"),
                    {{QStringLiteral("coddepto"), QStringLiteral("Código")},
                     {QStringLiteral("departamento"), QStringLiteral("Departamento")}})
{
    setObjectName(QStringLiteral("frmPesquisaDepartamento"));
    // Fills the list as soon as the window is built.
    pesquisa();
}

QList<QVariantMap> TfrmPesquisaDepartamento::busca(const QString& texto)
{
    return texto.isEmpty() ? listaDepartamentos() : pesquisaDepartamentos(texto);
}

std::optional<int> TfrmPesquisaDepartamento::escolhe(QWidget* parent, const QString& textoInicial)
{
    TfrmPesquisaDepartamento janela(parent);
    return abre(janela, textoInicial);
}

} // namespace stock
