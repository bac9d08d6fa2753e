/*
 * Two lookup windows of the sales screen, each an os::JanelaProcura with a fixed title, prompt and
 * columns given as caption and field. The constructor fills the list at once with an empty search
 * text, and consulta runs the same query with the text that was typed.
 */
#include "procurasvenda.h"
#include "vendas.h"

namespace sales {

TfrmProcuraClientes::TfrmProcuraClientes(QWidget* parent)
    : os::JanelaProcura(parent, QStringLiteral("Procura de Clientes"), QStringLiteral("Digite o nome do cliente desejado:"),
                        {{QStringLiteral("Código"), QStringLiteral("codcli")},
                         {QStringLiteral("Cliente"), QStringLiteral("cliente")},
                         {QStringLiteral("Endereço"), QStringLiteral("endereco")},
                         {QStringLiteral("Bairro"), QStringLiteral("bairro")},
                         {QStringLiteral("Cidade"), QStringLiteral("cidade")},
                         {QStringLiteral("CPF"), QStringLiteral("cpf")}})
{
    // The list opens with the matches for an empty text, from the same query that consulta uses.
    executa([&] { mostra(procuraClientesVenda({})); });
}

QList<QVariantMap> TfrmProcuraClientes::consulta(const QString& texto)
{
    return procuraClientesVenda(texto);
}

TfrmPesquisaAtendente::TfrmPesquisaAtendente(QWidget* parent)
    : os::JanelaProcura(parent, QStringLiteral("Procura Técnico"), QStringLiteral("Digite o nome do Técnico:"),
                        {{QStringLiteral("Código"), QStringLiteral("codfunc")}, {QStringLiteral("Nome"), QStringLiteral("nome")}})
{
    // Same as the client lookup: the first list comes from an empty search text.
    executa([&] { mostra(procuraAtendentes({})); });
}

QList<QVariantMap> TfrmPesquisaAtendente::consulta(const QString& texto)
{
    return procuraAtendentes(texto);
}

} // namespace sales
