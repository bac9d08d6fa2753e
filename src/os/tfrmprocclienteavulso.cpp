#include "tfrmprocclienteavulso.h"
#include "laudos.h"

namespace os {

TfrmProcClienteAvulso::TfrmProcClienteAvulso(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Procura Cliente"), QStringLiteral("Digite o nome do cliente desejado:"),
                    {{QStringLiteral("codcli"), QStringLiteral("Código")}, {QStringLiteral("cliente"), QStringLiteral("Cliente")}})
{
    setObjectName(QStringLiteral("frmProcClienteAvulso"));
    pesquisa();
}

QList<QVariantMap> TfrmProcClienteAvulso::busca(const QString& texto)
{
    return procuraClienteAvulso(texto);
}

std::optional<int> TfrmProcClienteAvulso::escolhe(QWidget* parent, const QString& texto)
{
    TfrmProcClienteAvulso janela(parent);
    return abre(janela, texto);
}

} // namespace os
