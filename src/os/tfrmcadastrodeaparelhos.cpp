/*
 * The device registry form, built on CadastroEmPedido: the base drives the list and detail tabs
 * and calls these overrides to list, load, clear, enable, save and delete a device. m_codigo holds
 * the picked device's code, 0 while none is picked. After a reload, the list uses it to reselect
 * that row. The warranty-supplier code is checked when the field is left during an edit. A code
 * that is not found offers a search for warranty suppliers. lblFornecedor shows the supplier's
 * fantasy name, refreshed whenever codes are loaded or the detail tab is shown.
 */
#include "tfrmcadastrodeaparelhos.h"
#include "aparelhos.h"
#include "tfrmbuscafornecgarantiaaparelho.h"

#include "shell/dialogs.h"
#include "stock/camposcadastro.h"

#include <stdexcept>

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace os {

TfrmCadastroDeAparelhos::TfrmCadastroDeAparelhos(QWidget* parent)
    : CadastroEmPedido(parent, QStringLiteral("Cadastro de Aparelhos"), QStringLiteral("Cadastro do Aparelho"),
                       QStringLiteral("Listagem dos Aparelhos"))
{
    setObjectName(QStringLiteral("frmCadastroDeAparelhos"));
    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    edtAparelho = new QLineEdit(tabDetalhes);
    edtAparelho->setObjectName(QStringLiteral("edtAparelho"));
    shell::limitaCaracteres(edtAparelho, 30);
    form->addRow(QStringLiteral("Aparelho:"), edtAparelho);
    edtCodFornec = stock::campoNumerico(tabDetalhes, QStringLiteral("edtCodFornec"), 9);
    lblFornecedor = new QLabel(tabDetalhes);
    lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    auto* fl = new QHBoxLayout;
    fl->addWidget(edtCodFornec);
    fl->addWidget(new QLabel(QStringLiteral("Fornecedor:"), tabDetalhes));
    fl->addWidget(lblFornecedor, 1);
    form->addRow(QStringLiteral("Código Fornecedor:"), fl);
    edtDiasGarantia = stock::campoNumerico(tabDetalhes, QStringLiteral("edtDiasGarantia"), 5);
    form->addRow(QStringLiteral("Dias de Garantia:"), edtDiasGarantia);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);

    // eventFilter turns the field's focus-out into edtCodFornecExit.
    edtCodFornec->installEventFilter(this);
    // Showing the detail tab refreshes the supplier name from the code in the box.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tabDetalhes)
            TabSheet1Show();
    });
    // prepara comes after all detail widgets exist and the filter is installed.
    prepara();
    resize(600, 440);
}

void TfrmCadastroDeAparelhos::carregaLista(const QString& filtro)
{
    mostraLinhas({{QStringLiteral("codaparelho"), QStringLiteral("Código")},
                  {QStringLiteral("aparelho"), QStringLiteral("Aparelho")}},
                 listaAparelhos(filtro));
    // Reselects the picked device after the list is rebuilt; 0 means nothing is picked.
    if (m_codigo != 0)
        stock::selecionaChave(this, m_codigo);
}

void TfrmCadastroDeAparelhos::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerAparelho(chave.toInt());
    // An empty map means the row is gone; throwing stops the load before any field changes.
    if (r.isEmpty())
        throw std::runtime_error("Esse aparelho não existe mais; ele foi apagado em outra estação.");
    // A NULL column becomes an empty box rather than whatever text the null value would convert
    // to.
    auto num = [&](const char* c) {
        const QVariant v = r.value(QString::fromLatin1(c));
        return v.isNull() ? QString() : v.toString();
    };
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtAparelho->setText(r.value(QStringLiteral("aparelho")).toString());
    edtCodFornec->setText(num("codfornec"));
    edtDiasGarantia->setText(num("diasdegarantia"));
    // The supplier label is refreshed here because setText on the code box does not run the
    // focus-out check.
    TabSheet1Show();
}

void TfrmCadastroDeAparelhos::limpaDetalhes()
{
    // Zeroing the code also stops carregaLista from reselecting a row.
    m_codigo = 0;
    lblCodigo->clear();
    for (QLineEdit* e : {edtAparelho, edtCodFornec, edtDiasGarantia})
        e->clear();
    lblFornecedor->clear();
}

void TfrmCadastroDeAparelhos::habilitaDetalhes(bool habilita)
{
    for (QLineEdit* e : {edtAparelho, edtCodFornec, edtDiasGarantia})
        e->setEnabled(habilita);
}

void TfrmCadastroDeAparelhos::aposNovo()
{
    CadastroEmPedido::aposNovo();
    edtAparelho->setFocus();
}

void TfrmCadastroDeAparelhos::aposAlterar()
{
    edtAparelho->setFocus();
}

void TfrmCadastroDeAparelhos::TabSheet1Show()
{
    executa([&] {
        const QString cod = edtCodFornec->text();
        // An empty code clears the label without querying; otherwise the fantasy name is looked up
        // by numeric code.
        lblFornecedor->setText(cod.isEmpty() ? QString() : fantasiaFornecedor(cod.toLongLong()).toString());
    });
}

void TfrmCadastroDeAparelhos::edtCodFornecExit()
{
    // An empty box is taken as code 0, so the lookup always gets a number.
    if (edtCodFornec->text().isEmpty())
        edtCodFornec->setText(QStringLiteral("0"));
    QVariant garantia;
    // If the lookup throws, executa returns false and the field is left as typed, with no prompt.
    if (!executa([&] { garantia = fornecedorGarantia(edtCodFornec->text().toLongLong()); }))
        return;
    // An invalid QVariant means no warranty supplier has this code. The user may then open the
    // search on the same field.
    if (!garantia.isValid()
        && shell::pergunta(this,
                           QStringLiteral("Não foi encontrado esse fornecedor de garantia nos registros atuais, deseja "
                                          "procurar em uma lista agora?"),
                           QStringLiteral("Atenção"))) {
        TfrmBuscaFornecGarantiaAparelho busca(this);
        // When abrePara returns true this call stops. The callback it is given reruns this same
        // check on the chosen code.
        if (busca.abrePara(edtCodFornec, [this] { edtCodFornecExit(); }))
            return;
    }
    TabSheet1Show();
    shell::pintaFoco(edtCodFornec, false);
}

Exclusao TfrmCadastroDeAparelhos::excluiRegistro(int codigo)
{
    return excluiAparelho(codigo);
}

bool TfrmCadastroDeAparelhos::salva(bool incluindo)
{
    if (edtAparelho->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite o nome do aparelho."), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        edtAparelho->setFocus();
        return false;
    }
    Aparelho a;
    // Code 0 asks gravaAparelho to insert. The code it returns is kept and shown, so a new device
    // gets its number here.
    a.codaparelho = incluindo ? 0 : m_codigo;
    a.aparelho = edtAparelho->text();
    a.codfornec = edtCodFornec->text();
    a.diasdegarantia = edtDiasGarantia->text();
    m_codigo = gravaAparelho(a);
    lblCodigo->setText(QString::number(m_codigo));
    return true;
}

bool TfrmCadastroDeAparelhos::eventFilter(QObject* obj, QEvent* ev)
{
    // The check runs only while editing and only while the form is visible. It is skipped when
    // focus moves to Cancel or to another window, such as the search dialog. A null destination
    // still counts as leaving.
    if (obj == edtCodFornec && ev->type() == QEvent::FocusOut && estado() != Estado::Navegando && isVisible()) {
        QWidget* destino = QApplication::focusWidget();
        if (shell::saidaDeVerdade(ev) && destino != btnCancelar
            && (!destino || destino->window() == this))
            edtCodFornecExit();
    }
    // The event always goes on to the base, so the focus change itself is never swallowed.
    return CadastroEmPedido::eventFilter(obj, ev);
}

} // namespace os
