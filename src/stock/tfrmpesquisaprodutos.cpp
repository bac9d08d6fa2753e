/*
 * Product lookup split by kind: busca asks pesquisaProdutos for goods ("S") when rbMercadorias is
 * checked and for services ("N") otherwise. Switching the radio buttons reruns the search, and
 * escolhe can start on goods.
 */
#include "tfrmpesquisaprodutos.h"
#include "produtos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>

namespace stock {

TfrmPesquisaProdutos::TfrmPesquisaProdutos(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Pesquisa Produtos"), QStringLiteral("Digite o nome do produto:"),
                    {{QStringLiteral("codprod"), QStringLiteral("Código")},
                     {QStringLiteral("descricao"), QStringLiteral("Descrição")}})
{
    setObjectName(QStringLiteral("frmPesquisaProdutos"));
    rbServicos = new QRadioButton(QStringLiteral("Serviços"), Panel2);
    rbServicos->setObjectName(QStringLiteral("rbServicos"));
    rbMercadorias = new QRadioButton(QStringLiteral("Mercadorias"), Panel2);
    rbMercadorias->setObjectName(QStringLiteral("rbMercadorias"));
    // Services are checked first, so the first list holds services.
    rbServicos->setChecked(true);
    linhaExtra()->addWidget(rbServicos);
    linhaExtra()->addWidget(rbMercadorias);
    linhaExtra()->addStretch(1);
    // the list follows the kind chosen
    connect(rbServicos, &QRadioButton::toggled, this, [this](bool) { pesquisa(); });
    pesquisa();
}

QList<QVariantMap> TfrmPesquisaProdutos::busca(const QString& texto)
{
    return pesquisaProdutos(texto, rbMercadorias->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

std::optional<int> TfrmPesquisaProdutos::escolhe(QWidget* parent, const QString& textoInicial, bool mercadorias)
{
    TfrmPesquisaProdutos janela(parent);
    // Checking goods before abre fires the toggle, so the list is refilled with goods before the
    // window shows.
    if (mercadorias)
        janela.rbMercadorias->setChecked(true);
    return abre(janela, textoInicial);
}

} // namespace stock
