/*
 * Adapts the generic registry window for finance records: Excluir deletes the record open for
 * editing instead of the list's row, and the buttons follow the window's state. Alterar needs a
 * row picked while the detail tab is showing. m_escolhido carries that pick from linhaEscolhida
 * until aposNovo or aposAlterar use it up. Helpers map radio groups to stored codes and show the
 * standard confirm and refusal dialogs.
 */
#include "registrofinanceiro.h"

#include "shell/dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace finance {

RegistroFinanceiro::RegistroFinanceiro(QWidget* parent, const QString& caption)
    : RegistryWindow(parent, caption)
{
    // Excluir works on the row being edited, not on the list's row while browsing
    disconnect(btnExcluir, &QPushButton::clicked, this, &RegistryWindow::btnExcluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &RegistroFinanceiro::excluiEmEdicao);
    // The cancel message appears only when m_mensagemCancelar has been set.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        if (!m_mensagemCancelar.isEmpty())
            shell::mensagem(this, m_mensagemCancelar, QStringLiteral("Informação"), shell::Icon::Information);
    });
}

void RegistroFinanceiro::atualizaBotoes()
{
    const bool navegando = estado() == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    // Alterar needs a row picked on the detail tab; Excluir is enabled only while editing, which
    // is the only state excluiEmEdicao acts in.
    btnAlterar->setEnabled(navegando && m_escolhido);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnExcluir->setEnabled(estado() == Estado::Alterando);
    btnSair->setEnabled(navegando);
    edtPesquisa->setEnabled(navegando);
    DBGrid1->setEnabled(navegando);
}

void RegistroFinanceiro::linhaEscolhida()
{
    // Picks made while editing, or on a row with no key, are ignored.
    if (estado() != Estado::Navegando || !chaveAtual().isValid())
        return;
    RegistryWindow::linhaEscolhida();
    // Only a pick that lands on the detail tab counts as chosen.
    m_escolhido = PageControl1->currentWidget() == tabDetalhes;
    atualizaBotoes();
}

void RegistroFinanceiro::aposNovo()
{
    m_escolhido = false;
}

void RegistroFinanceiro::aposAlterar()
{
    // the pick is used up: after Salvar or Cancelar the list is picked again
    m_escolhido = false;
}

bool RegistroFinanceiro::confirma(const QString& pergunta)
{
    return shell::pergunta(this, pergunta, QStringLiteral("Pergunta"), shell::Icon::Question, false);
}

void RegistroFinanceiro::recusaExclusao(bool fixo)
{
    shell::mensagem(this,
                    fixo ? QStringLiteral("Este registro é usado pelo sistema e não pode ser excluído.")
                         : QStringLiteral("Este registro não pode ser excluído: existem lançamentos, cadastros ou "
                                          "parâmetros que o utilizam."),
                    QStringLiteral("Atenção"), shell::Icon::Warning);
}

void RegistroFinanceiro::marca(const QList<QRadioButton*>& radios, const QStringList& valores, const QString& valor)
{
    for (int i = 0; i < radios.size(); ++i) {
        // Auto-exclusion is lifted while setting so each button takes its own state; a value found
        // in no entry of valores leaves every button unchecked. valores needs at least as many
        // entries as radios.
        radios[i]->setAutoExclusive(false);
        radios[i]->setChecked(valores[i] == valor);
        radios[i]->setAutoExclusive(true);
    }
}

QString RegistroFinanceiro::marcado(const QList<QRadioButton*>& radios, const QStringList& valores)
{
    // Returns the code of the first checked button, or empty when none is checked.
    for (int i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            return valores[i];
    return {};
}

void RegistroFinanceiro::excluiEmEdicao()
{
    if (estado() != Estado::Alterando || !chaveAtual().isValid())
        return;
    const QVariant chave = chaveAtual();
    bool excluido = false;
    // When executa reports failure the method returns at once, so the window stays in editing.
    if (!executa([&] { excluido = exclui(chave); }))
        return;
    setEstado(Estado::Navegando);
    if (excluido) {
        limpaDetalhes();
        recarrega();
        mostraListagem();
    } else {
        // a "Não" (or a refused delete) cancels the edit
        executa([&] { carregaRegistro(chave); });
    }
}

} // namespace finance
