/*
 * Each lookup window hands JanelaProcura its title, prompt and columns, as pairs of header and row
 * key, and answers consulta by calling the matching procurasos function. Two constructors also do
 * setup through executa: one picks between the serial number and model columns from a general
 * parameter, and the other fills the list before anything is typed.
 */
#include "procurasosjanelas.h"
#include "procurasos.h"

#include "db/sql.h"

#include <QTableView>

namespace os {

TfrmProcuraClienteOSParticular::TfrmProcuraClienteOSParticular(QWidget* parent)
    : JanelaProcura(parent, QStringLiteral("Procura Cliente"), QStringLiteral("Digite o nome do cliente:"),
                    {{QStringLiteral("Código"), QStringLiteral("codcli")},
                     {QStringLiteral("Cliente"), QStringLiteral("cliente")},
                     {QStringLiteral("Fantasia"), QStringLiteral("fantasia")}})
{
}

QList<QVariantMap> TfrmProcuraClienteOSParticular::consulta(const QString& texto)
{
    return procuraClientes(texto);
}

TfrmBuscaClienteChassi::TfrmBuscaClienteChassi(QWidget* parent)
    : JanelaProcura(parent, QString(), QStringLiteral("Digite o cliente, a marca, o modelo ou o nº de série:"),
                    {{QStringLiteral("Código"), QStringLiteral("codcli")},
                     {QStringLiteral("Cliente"), QStringLiteral("cliente")},
                     {QStringLiteral("Fantasia"), QStringLiteral("fantasia")},
                     {QStringLiteral("Nº Série"), QStringLiteral("numeroserie")},
                     {QStringLiteral("Modelo"), QStringLiteral("modelo")},
                     {QStringLiteral("Marca"), QStringLiteral("marca")}})
{
    // Reads the first paramgerais row by id; any value but "S", including no row, hides the serial
    // number.
    executa([&] {
        const bool chassi =
            db::scalar(QStringLiteral("SELECT UsaChassi FROM paramgerais ORDER BY id LIMIT 1")).toString()
            == QLatin1String("S");
        // Columns 3 and 4 are numeroserie and modelo in the order given above, so exactly one of
        // them is shown.
        DBGrid1->setColumnHidden(3, !chassi);
        DBGrid1->setColumnHidden(4, chassi);
    });
}

QList<QVariantMap> TfrmBuscaClienteChassi::consulta(const QString& texto)
{
    return procuraClientesChassi(texto);
}

TfrmPesquisaTecnicoOS::TfrmPesquisaTecnicoOS(QWidget* parent)
    : JanelaProcura(parent, QStringLiteral("Procura Técnico"), QStringLiteral("Digite o nome do técnico:"),
                    {{QStringLiteral("Código"), QStringLiteral("codfunc")},
                     {QStringLiteral("Nome"), QStringLiteral("nome")}})
{
}

QList<QVariantMap> TfrmPesquisaTecnicoOS::consulta(const QString& texto)
{
    return procuraTecnicos(texto);
}

TfrmProcProdOS::TfrmProcProdOS(QWidget* parent)
    : JanelaProcura(parent, QStringLiteral("Procura Itens"), QStringLiteral("Digite a descrição do produto:"),
                    {{QStringLiteral("Código"), QStringLiteral("codprod")},
                     {QStringLiteral("Descrição"), QStringLiteral("descricao")},
                     {QStringLiteral("Modelo"), QStringLiteral("modelo")}})
{
    // Shows the services as soon as the window opens; typing then runs consulta over all products.
    executa([&] { mostra(listaServicos()); });
}

QList<QVariantMap> TfrmProcProdOS::consulta(const QString& texto)
{
    return procuraProdutos(texto);
}

} // namespace os
