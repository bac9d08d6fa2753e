/*
 * The payment-form registry, built on CadastroEmPedido: the base drives the list and detail tabs
 * and calls these overrides. The detail tab holds a single description of at most 30 characters.
 * Saving goes through gravaFormaPagamento and deleting through excluiFormaPagamento. m_codigo is
 * the picked code, 0 while none is picked; it decides whether the list reselects a row after
 * reloading.
 */
#include "tfrmcadformapagamento.h"
#include "formaspagamento.h"

#include "shell/dialogs.h"
#include "stock/camposcadastro.h"

#include <stdexcept>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace os {

TfrmCadFormaPagamento::TfrmCadFormaPagamento(QWidget* parent)
    : CadastroEmPedido(parent, QStringLiteral("Cadastro de Formas de Pagamento"),
                       QStringLiteral("Cadastro de Formas de Pagamento"),
                       QStringLiteral("Listagem das Formas de Pagamento"))
{
    setObjectName(QStringLiteral("frmCadFormaPagamento"));
    // Sets the prompt shown over the list's search box.
    stock::rotuloPesquisa(this, QStringLiteral("Digite a descrição da forma de pagamento:"));
    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    edtDescricao = new QLineEdit(tabDetalhes);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(30);
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);
    prepara();
    resize(560, 420);
}

void TfrmCadFormaPagamento::carregaLista(const QString& filtro)
{
    // QVariantMap keys are case-sensitive, so "CodForma" and "Descricao" must match the
    // capitalisation of the keys listaFormasPagamento returns.
    mostraLinhas({{QStringLiteral("CodForma"), QStringLiteral("Código")},
                  {QStringLiteral("Descricao"), QStringLiteral("Descrição")}},
                 listaFormasPagamento(filtro));
    // Reselects the picked row after the list is rebuilt; 0 means nothing is picked.
    if (m_codigo != 0)
        stock::selecionaChave(this, m_codigo);
}

void TfrmCadFormaPagamento::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerFormaPagamento(chave.toInt());
    // An empty map means the row was deleted; throwing stops the load before any field changes.
    if (r.isEmpty())
        throw std::runtime_error("Essa forma de pagamento não existe mais; ela foi apagada em outra estação.");
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtDescricao->setText(r.value(QStringLiteral("Descricao")).toString());
}

void TfrmCadFormaPagamento::limpaDetalhes()
{
    // Zeroing the code also stops the next carregaLista from reselecting a row.
    m_codigo = 0;
    lblCodigo->clear();
    edtDescricao->clear();
}

void TfrmCadFormaPagamento::habilitaDetalhes(bool habilita)
{
    edtDescricao->setEnabled(habilita);
}

void TfrmCadFormaPagamento::aposNovo()
{
    CadastroEmPedido::aposNovo();
    edtDescricao->setFocus();
}

void TfrmCadFormaPagamento::aposAlterar()
{
    edtDescricao->setFocus();
}

bool TfrmCadFormaPagamento::salva(bool incluindo)
{
    // A description of only spaces is refused; focus returns to the box and the save does not go
    // on.
    if (edtDescricao->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite a descrição da forma de pagamento."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        edtDescricao->setFocus();
        return false;
    }
    // Code 0 makes gravaFormaPagamento insert. The code it returns becomes the picked one and is
    // shown, for a new or an edited record alike.
    m_codigo = gravaFormaPagamento(incluindo ? 0 : m_codigo, edtDescricao->text());
    lblCodigo->setText(QString::number(m_codigo));
    return true;
}

Exclusao TfrmCadFormaPagamento::excluiRegistro(int codigo)
{
    return excluiFormaPagamento(codigo);
}

} // namespace os
