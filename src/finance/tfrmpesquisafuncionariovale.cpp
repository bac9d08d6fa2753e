/*
 * Gives the shared search window a title, a prompt and the codfunc and nome columns for employees,
 * for picking whose advance is entered.
 */
#include "tfrmpesquisafuncionariovale.h"

#include "people/funcionarios.h"

namespace finance {

TfrmPesquisaFuncionarioVale::TfrmPesquisaFuncionarioVale(QWidget* parent)
    : PesquisaBase(parent, QStringLiteral("Pesquisar Funcionário"), QStringLiteral("Digite o nome de um Funcionário:"),
                   {{QStringLiteral("codfunc"), QStringLiteral("Código")}, {QStringLiteral("nome"), QStringLiteral("Nome")}})
{
    setObjectName(QStringLiteral("frmPesquisaFuncionarioVale"));
    carregaInicial();
}

QList<QVariantMap> TfrmPesquisaFuncionarioVale::busca(const QString& texto)
{
    // The query, its order and any row cap come from people::listaFuncionarios.
    return people::listaFuncionarios(texto);
}

} // namespace finance
