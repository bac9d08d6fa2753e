/*
 * Connects the "Procura Cliente" list to procuraClienteAvulso. Constructing it runs one search at
 * once and then passes later searches to the background. Both search paths send the box's text
 * unchanged.
 */
#include "tfrmprocclienteavulso.h"
#include "laudos.h"

#include <QLineEdit>

namespace os {

TfrmProcClienteAvulso::TfrmProcClienteAvulso(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Procura Cliente"), QStringLiteral("Digite o nome do cliente desejado:"),
                    {{QStringLiteral("codcli"), QStringLiteral("Código")}, {QStringLiteral("cliente"), QStringLiteral("Cliente")}})
{
    setObjectName(QStringLiteral("frmProcClienteAvulso"));
    pesquisa();
    buscaEmSegundoPlano();
}

QList<QVariantMap> TfrmProcClienteAvulso::busca(const QString& texto)
{
    return procuraClienteAvulso(texto);
}

stock::PesquisaLista::Busca TfrmProcClienteAvulso::preparaBusca()
{
    // The text is copied into the closure here, so the worker never reads the widget.
    return [texto = edtPesquisa->text()] { return procuraClienteAvulso(texto); };
}

std::optional<int> TfrmProcClienteAvulso::escolhe(QWidget* parent, const QString& texto)
{
    TfrmProcClienteAvulso janela(parent);
    return abre(janela, texto);
}

} // namespace os
