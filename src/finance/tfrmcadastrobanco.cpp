/*
 * Edits banks and cash accounts on the RegistroFinanceiro record form, with the search box hidden
 * and four text fields per record. Saving needs only a name; the other fields are written as
 * typed. Deleting refuses the fixed cash account kBancoCaixa before asking for confirmation. It
 * also refuses any record that excluiBanco does not delete, telling recusaExclusao whether the
 * refusal is Fixo. Unlike the group and account forms, it sets no cancel text and shows no success
 * message of its own.
 */
#include "tfrmcadastrobanco.h"
#include "contas.h"

#include "shell/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace finance {

using shell::Icon;

TfrmCadastroBanco::TfrmCadastroBanco(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Cadastro de Banco"))
{
    setObjectName(QStringLiteral("frmCadastroBanco"));
    escondePesquisa();

    // Builds one details field whose length is capped by limitaCaracteres.
    auto campo = [this](const QString& nome, int tamanho) {
        auto* e = new QLineEdit(tabDetalhes);
        e->setObjectName(nome);
        shell::limitaCaracteres(e, tamanho);
        return e;
    };
    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    edtBanco = campo(QStringLiteral("edtBanco"), 50);
    form->addRow(QStringLiteral("Banco ou Caixa:"), edtBanco);
    edtAgencia = campo(QStringLiteral("edtAgencia"), 20);
    form->addRow(QStringLiteral("Agencia:"), edtAgencia);
    edtContaCorrente = campo(QStringLiteral("edtContaCorrente"), 25);
    form->addRow(QStringLiteral("Número da Conta:"), edtContaCorrente);
    edtNumBanco = campo(QStringLiteral("edtNumBanco"), 50);
    form->addRow(QStringLiteral("Número do Banco"), edtNumBanco);
    auto* v = new QVBoxLayout(tabDetalhes);
    v->addLayout(form);
    v->addStretch(1);

    PageControl1->setCurrentWidget(tabListagem);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// With the search hidden, the filter is ignored and every bank is listed.
void TfrmCadastroBanco::carregaLista(const QString&)
{
    mostraLinhas({{QStringLiteral("codbanco"), QStringLiteral("Código")},
                  {QStringLiteral("banco"), QStringLiteral("Banco / Caixa")},
                  {QStringLiteral("agencia"), QStringLiteral("Agencia")},
                  {QStringLiteral("contacorrente"), QStringLiteral("Num. Conta")},
                  {QStringLiteral("numbanco"), QStringLiteral("Num. Banco")}},
                 listaBancos());
}

void TfrmCadastroBanco::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerBanco(chave.toInt());
    // Kept so that a later update goes to this bank.
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtBanco->setText(r.value(QStringLiteral("banco")).toString());
    edtAgencia->setText(r.value(QStringLiteral("agencia")).toString());
    edtContaCorrente->setText(r.value(QStringLiteral("contacorrente")).toString());
    edtNumBanco->setText(r.value(QStringLiteral("numbanco")).toString());
}

void TfrmCadastroBanco::limpaDetalhes()
{
    m_codigo = 0;
    lblCodigo->clear();
    // Clears all four fields together with the code.
    for (QLineEdit* e : {edtBanco, edtAgencia, edtContaCorrente, edtNumBanco})
        e->clear();
}

void TfrmCadastroBanco::habilitaDetalhes(bool habilita)
{
    for (QLineEdit* e : {edtBanco, edtAgencia, edtContaCorrente, edtNumBanco})
        e->setEnabled(habilita);
    if (habilita)
        edtBanco->setFocus();
}

bool TfrmCadastroBanco::salva(bool incluindo)
{
    if (edtBanco->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Digite o nome do banco ou caixa."), QStringLiteral("Atenção"), Icon::Warning);
        edtBanco->setFocus();
        return false;
    }
    // Passing 0 asks for a new bank; otherwise the bank on screen is rewritten. Only the name has
    // been checked at this point.
    const int codigo = gravaBanco(incluindo ? 0 : m_codigo, edtBanco->text(), edtAgencia->text(),
                                  edtContaCorrente->text(), edtNumBanco->text());
    // A result of 0 means the bank no longer exists. The details are cleared and the method still
    // returns true.
    if (codigo == 0) {
        shell::mensagem(this, QStringLiteral("Este registro foi excluído em outra estação."), QStringLiteral("Atenção"),
                        Icon::Warning);
        limpaDetalhes();
        return true;
    }
    m_codigo = codigo;
    lblCodigo->setText(QString::number(codigo));
    return true;
}

bool TfrmCadastroBanco::exclui(const QVariant& chave)
{
    const int codigo = chave.toInt();
    // The fixed cash account is refused before the confirmation, so excluiBanco is never called
    // for it.
    if (codigo == kBancoCaixa) {
        recusaExclusao(true);
        return false;
    }
    if (!confirma(QStringLiteral("Tem certeza de que quer excluir esse registro?")))
        return false;
    const Exclusao r = excluiBanco(codigo);
    if (r != Exclusao::Excluido) {
        // Passes true only when the refusal is Fixo; any other result other than Excluido passes
        // false.
        recusaExclusao(r == Exclusao::Fixo);
        return false;
    }
    return true;
}

} // namespace finance
