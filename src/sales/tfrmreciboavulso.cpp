/*
 * Fills a one-off receipt from typed or looked-up client data and prints it on the matrix printer.
 * btnPesquisarClick opens TfrmPesquisaClienteAvulso, which searches cadcliente by name prefix, and
 * copies the chosen client's name and address into the fields. edtValorExit validates and formats
 * the amount. It runs from the event filter when the field really loses focus, and again at the
 * start of btnImprimirClick. m_valorMostrado lets an amount that is already formatted pass without
 * being parsed again. The printed document is kept in m_recibo.
 */
#include "tfrmreciboavulso.h"

#include "db/sql.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/dialogs.h"
#include "shell/empresa.h"
#include "shell/session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace sales {

namespace {
const QString kAtencao = QStringLiteral("Atenção");

// Name-prefix search used both for the initial listing and for each typed search: at most 500
// clients, in name order.
QList<QVariantMap> clientesRecibo(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT codcli, cliente, endereco, bairro, cidade, uf FROM cadcliente"
                                   " WHERE cliente LIKE ? ORDER BY cliente LIMIT 500"),
                    {db::likePrefix(texto)});
}
} // namespace

TfrmPesquisaClienteAvulso::TfrmPesquisaClienteAvulso(QWidget* parent)
    : os::JanelaProcura(parent, QStringLiteral("Pesquisa Cliente Recibo Avulso"),
                        QStringLiteral("Digite o nome do cliente desejado:"),
                        {{QStringLiteral("Código"), QStringLiteral("codcli")},
                         {QStringLiteral("Cliente"), QStringLiteral("cliente")},
                         {QStringLiteral("Endereço"), QStringLiteral("endereco")},
                         {QStringLiteral("Bairro"), QStringLiteral("bairro")},
                         {QStringLiteral("Cidade"), QStringLiteral("cidade")},
                         {QStringLiteral("UF"), QStringLiteral("uf")}})
{
    // The window opens already listing clients for an empty search text.
    executa([&] { mostra(clientesRecibo({})); });
}

QList<QVariantMap> TfrmPesquisaClienteAvulso::consulta(const QString& texto)
{
    return clientesRecibo(texto);
}

TfrmReciboAvulso::TfrmReciboAvulso(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmReciboAvulso"));
    setWindowTitle(QStringLiteral("Emissão de Recibo Avulso"));
    resize(640, 360);

    auto botao = [this](const QString& nome, const QString& texto) {
        // Toolbar buttons take no focus, so clicking one never causes a FocusOut on edtValor. This
        // is why btnImprimirClick validates the amount itself.
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        barra()->addWidget(b);
        return b;
    };
    btnPesquisar = botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    barra()->addStretch();
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    auto* f = new QFormLayout;
    auto campo = [&](const QString& nome, const QString& rotulo) {
        auto* e = new QLineEdit(Panel2);
        e->setObjectName(nome);
        f->addRow(rotulo, e);
        return e;
    };
    edtCliente = campo(QStringLiteral("edtCliente"), QStringLiteral("Cliente:"));
    edtEndereco = campo(QStringLiteral("edtEndereco"), QStringLiteral("Endereço:"));
    edtBairro = campo(QStringLiteral("edtBairro"), QStringLiteral("Bairro:"));
    edtCidade = campo(QStringLiteral("edtCidade"), QStringLiteral("Cidade:"));
    edtUF = campo(QStringLiteral("edtUF"), QStringLiteral("UF"));
    // Limits the field to two characters.
    edtUF->setMaxLength(2);
    edtValor = campo(QStringLiteral("edtValor"), QStringLiteral("Valor:"));
    edtVlExtenso = campo(QStringLiteral("edtVlExtenso"), QStringLiteral("Valor por extenso:"));
    // Only edtValorExit writes the words here. They are cleared whenever the amount is cleared.
    edtVlExtenso->setReadOnly(true);
    edtVlExtenso->setFocusPolicy(Qt::NoFocus);
    edtReferencia = campo(QStringLiteral("edtReferencia"), QStringLiteral("Referente a:"));
    area()->addLayout(f);
    area()->addStretch();

    // The filter handles the field's mouse clicks, the decimal key and the loss of focus.
    edtValor->installEventFilter(this);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { executa([this] { btnPesquisarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executa([this] { btnImprimirClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmReciboAvulso::btnPesquisarClick()
{
    TfrmPesquisaClienteAvulso procura(this);
    // Cancelling, or closing without a choice, leaves the fields as they were.
    if (procura.exec() != QDialog::Accepted || !procura.escolhido().isValid())
        return;
    const QVariantMap c = db::row(QStringLiteral("SELECT cliente, endereco, bairro, cidade, uf FROM cadcliente WHERE codcli=?"),
                                  {procura.escolhido()});
    edtCliente->setText(c.value(QStringLiteral("cliente")).toString());
    edtEndereco->setText(c.value(QStringLiteral("endereco")).toString());
    edtBairro->setText(c.value(QStringLiteral("bairro")).toString());
    edtCidade->setText(c.value(QStringLiteral("cidade")).toString());
    edtUF->setText(c.value(QStringLiteral("uf")).toString());
}

// The amount is read once, from what was typed or from the form the field
// already shows, and written back formatted with its words.
bool TfrmReciboAvulso::edtValorExit()
{
    if (edtValor->text().trimmed().isEmpty()) {
        m_valorMostrado.clear();
        edtVlExtenso->clear();
        return true;
    }
    // Text equal to m_valorMostrado is the formatted amount from the last good exit, so it is
    // accepted without being parsed again. Repeated exits and Imprimir therefore keep it as it is.
    if (edtValor->text() == m_valorMostrado)
        return true;
    const auto centavos = valorRecibo(edtValor->text());
    // A failed parse leaves the text selected in the field and returns false, which also stops
    // btnImprimirClick.
    if (!centavos) {
        shell::mensagem(this, QStringLiteral("Valor inválido. Digite o valor com ponto decimal, por exemplo 150.50."),
                        kAtencao, shell::Icon::Warning);
        edtValor->setFocus();
        edtValor->selectAll();
        return false;
    }
    const auto valor = reports::Decimal::fromCents(*centavos);
    // The formatted text is both shown and remembered, so the next exit recognises it.
    m_valorMostrado = reports::formatMask(QStringLiteral("R$ ##,##0.00"), valor);
    edtValor->setText(m_valorMostrado);
    edtVlExtenso->setText(reports::valorPorExtenso(valor));
    return true;
}

void TfrmReciboAvulso::btnImprimirClick()
{
    if (!edtValorExit())
        return;
    const QVariantMap empresa = shell::lerEmpresa();
    if (!shell::pergunta(this, QStringLiteral("Deseja imprimir o Recibo agora?"), kAtencao))
        return;
    DadosRecibo d;
    d.cliente = edtCliente->text();
    d.endereco = edtEndereco->text();
    d.bairro = edtBairro->text();
    d.cidade = edtCidade->text();
    d.uf = edtUF->text();
    // The receipt takes the field texts as shown: valor is the formatted amount and extenso holds
    // its words.
    d.valor = edtValor->text();
    d.extenso = edtVlExtenso->text();
    d.referencia = edtReferencia->text();
    reports::MatrixPrinter impressora(reports::MatrixSetup::reciboAvulso(), this);
    imprimeReciboAvulso(impressora, d, empresa, shell::sessao().UsuarioLogado, QDate::currentDate());
    // Stored after printing so that ultimoRecibo returns the document just printed.
    m_recibo = impressora.document();
}

bool TfrmReciboAvulso::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == edtValor) {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
            // a click on the amount starts it afresh
            edtValor->clear();
            m_valorMostrado.clear();
            edtVlExtenso->clear();
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(ev);
            // Both comma and dot insert a dot, and the key is consumed. This matches the decimal
            // point the error message asks for.
            if (k->text() == QLatin1String(",") || k->text() == QLatin1String(".")) {
                edtValor->insert(QStringLiteral("."));
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            // Only a real exit (as judged by saidaDeVerdade) from a visible field formats the
            // amount. The result is ignored here because the warning has already been shown.
            if (shell::saidaDeVerdade(ev) && edtValor->isVisible())
                edtValorExit();
            break;
        default:
            break;
        }
    }
    // The mouse and focus cases, and every other event, continue to the base filter.
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace sales
