/*
 * Builds the product search window of the goods entry on top of PesquisaLista. Three radio buttons
 * choose whether the typed text is matched against the manufacturer code, the product code or the
 * description, and busca passes that choice with the text to pesquisaProdutosNF. Changing the
 * filter relabels the prompt, puts focus back in the edit box and searches again. escolhe builds a
 * window, runs it through abre and returns what abre yields.
 */
#include "tfrmproduraprodutosnf.h"
#include "entradamercadorias.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace stock {

TfrmProduraProdutosNF::TfrmProduraProdutosNF(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Procura Produtos"), QStringLiteral("Digite a Descrição desejada:"),
                    {{QStringLiteral("codfabricante"), QStringLiteral("Cód Fabricante")},
                     {QStringLiteral("codprod"), QStringLiteral("Cód. Produto")},
                     {QStringLiteral("descricao"), QStringLiteral("Descrição")}})
{
    setObjectName(QStringLiteral("frmProduraProdutosNF"));
    setColunaChave(1);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), Panel2);
    filtros->setObjectName(QStringLiteral("rgFiltros"));
    auto* fl = new QHBoxLayout(filtros);
    rbCodFabricante = new QRadioButton(QStringLiteral("Cód. Fabricante"), filtros);
    rbCodFabricante->setObjectName(QStringLiteral("rbCodFabricante"));
    rbCodProduto = new QRadioButton(QStringLiteral("Cód. Produto"), filtros);
    rbCodProduto->setObjectName(QStringLiteral("rbCodProduto"));
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), filtros);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    // Descrição starts checked, which matches the prompt given to the base constructor. This runs
    // before the toggled connections below exist, so it doesn't trigger filtroEscolhido.
    rbDescricao->setChecked(true);
    for (QRadioButton* rb : {rbCodFabricante, rbCodProduto, rbDescricao}) {
        fl->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            // toggled fires for the button turned off as well as for the one turned on. Acting
            // only on the checked one gives a single search per change of filter.
            if (marcado)
                filtroEscolhido();
        });
    }
    linhaExtra()->addWidget(filtros);
    linhaExtra()->addStretch(1);
    // Fills the list at once with a search on whatever the edit box holds.
    pesquisa();
}

void TfrmProduraProdutosNF::filtroEscolhido()
{
    // Uses the same order of tests as busca: manufacturer code, then product code, otherwise
    // description.
    Label1->setText(rbCodFabricante->isChecked() ? QStringLiteral("Digite o Código do Fabricante desejado:")
                    : rbCodProduto->isChecked()  ? QStringLiteral("Digite o Código do Produto desejado:")
                                                 : QStringLiteral("Digite a Descrição desejada:"));
    edtPesquisa->setFocus();
    pesquisa();
}

QList<QVariantMap> TfrmProduraProdutosNF::busca(const QString& texto)
{
    // Falls back to Descricao when neither code button is checked.
    const FiltroProdutoNF f = rbCodFabricante->isChecked() ? FiltroProdutoNF::CodFabricante
                              : rbCodProduto->isChecked()  ? FiltroProdutoNF::CodProduto
                                                           : FiltroProdutoNF::Descricao;
    return pesquisaProdutosNF(f, texto);
}

std::optional<int> TfrmProduraProdutosNF::escolhe(QWidget* parent)
{
    TfrmProduraProdutosNF janela(parent);
    return abre(janela, {});
}

} // namespace stock
