/*
 * Supplier lookup for invoices with three search modes chosen by radio buttons. Picking a mode
 * runs filtroEscolhido, which clears the field, sets the input mask and prompt for that mode, and
 * searches again. busca then sends the text to pesquisaFornecedoresNota with the matching filter.
 * For CNPJ, the trailing mask separators are cut off first.
 */
#include "tfrmprocurafornecedornota.h"
#include "entradamercadorias.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace stock {

TfrmProcuraFornecedorNota::TfrmProcuraFornecedorNota(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Procura Fornecedor"), QStringLiteral("Digite uma RAZÃO SOCIAL para a pesquisa"),
                    {{QStringLiteral("cgc"), QStringLiteral("CNPJ")},
                     {QStringLiteral("codfornec"), QStringLiteral("Código")},
                     {QStringLiteral("fornecedor"), QStringLiteral("Razão Social")},
                     {QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia")}})
{
    setObjectName(QStringLiteral("frmProcuraFornecedorNota"));
    // Column 1 is codfornec in the list above, so the supplier code, not the CNPJ in the first
    // column, is the key.
    setColunaChave(1);
    rbCnpj = new QRadioButton(QStringLiteral("CNPJ"), Panel2);
    rbCnpj->setObjectName(QStringLiteral("rbCnpj"));
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), Panel2);
    rbRazaoSocial->setObjectName(QStringLiteral("rbRazaoSocial"));
    rbFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), Panel2);
    rbFantasia->setObjectName(QStringLiteral("rbFantasia"));
    rbRazaoSocial->setChecked(true);
    for (QRadioButton* rb : {rbCnpj, rbRazaoSocial, rbFantasia}) {
        linhaExtra()->addWidget(rb);
        // Switching modes fires toggled on both the button turned off and the one turned on;
        // reacting only to the checked one runs filtroEscolhido once.
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                filtroEscolhido();
        });
    }
    linhaExtra()->addStretch(1);
    pesquisa();
}

void TfrmProcuraFornecedorNota::filtroEscolhido()
{
    // Cleared first so text from the old mode is not carried into the new mask or search.
    edtPesquisa->clear();
    if (rbCnpj->isChecked()) {
        // The mask applies only in CNPJ mode; the other modes take free text.
        edtPesquisa->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
        Label1->setText(QStringLiteral("Digite um CNPJ para a pesquisa"));
    } else {
        edtPesquisa->setInputMask(QString());
        Label1->setText(rbRazaoSocial->isChecked() ? QStringLiteral("Digite uma RAZÃO SOCIAL para a pesquisa")
                                                   : QStringLiteral("Digite um NOME FANTASIA para a pesquisa"));
    }
    edtPesquisa->setFocus();
    pesquisa();
}

QList<QVariantMap> TfrmProcuraFornecedorNota::busca(const QString& texto)
{
    if (rbCnpj->isChecked()) {
        // the mask's separators after the last digit typed are not part of the search
        QString prefixo = texto;
        // Text such as "12.345./-" is cut back to "12.345"; text made only of separators becomes
        // empty.
        while (!prefixo.isEmpty() && !prefixo.back().isDigit())
            prefixo.chop(1);
        return pesquisaFornecedoresNota(FiltroFornecedorNota::Cnpj, prefixo);
    }
    return pesquisaFornecedoresNota(rbRazaoSocial->isChecked() ? FiltroFornecedorNota::RazaoSocial
                                                               : FiltroFornecedorNota::NomeFantasia,
                                    texto);
}

std::optional<int> TfrmProcuraFornecedorNota::escolhe(QWidget* parent)
{
    TfrmProcuraFornecedorNota janela(parent);
    // Always opens with an empty search, in Razão Social mode.
    return abre(janela, {});
}

} // namespace stock
