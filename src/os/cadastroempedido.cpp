/*
 * Shared frame for brand and device-kind records, built on shell::RegistryWindow. The constructor
 * reorders the tabs and moves the Excluir button from the base handler to this class's own.
 * m_aberto becomes true only when the grid row just loaded matches m_codigo, and it gates Alterar.
 * Excluir asks for confirmation and then calls excluiRegistro, supplied by the derived class. On
 * EmUso it reloads the stored record; on success it clears the page and returns to the list.
 */
#include "cadastroempedido.h"

#include "shell/dialogs.h"
#include "stock/camposcadastro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace os {

CadastroEmPedido::CadastroEmPedido(QWidget* parent, const QString& caption, const QString& paginaRegistro,
                                   const QString& paginaLista)
    : RegistryWindow(parent, caption)
{
    // Removing the details tab and reinserting it at index 0 makes the record page the first tab.
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, paginaRegistro);
    PageControl1->setTabText(PageControl1->indexOf(tabListagem), paginaLista);
    stock::rotuloPesquisa(this, QStringLiteral("Digite o nome da marca:"));
    // The base slot is disconnected before the new one is connected, so one click never runs both
    // delete handlers.
    disconnect(btnExcluir, &QPushButton::clicked, this, &shell::RegistryWindow::btnExcluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &CadastroEmPedido::btnExcluirClick);
}

void CadastroEmPedido::prepara()
{
    PageControl1->setCurrentWidget(tabListagem);
    limpaDetalhes();
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

void CadastroEmPedido::atualizaBotoes()
{
    const bool navegando = estado() == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    // Alterar needs a record opened from the list, not merely a browsing state.
    btnAlterar->setEnabled(navegando && m_aberto);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    // Excluir is offered only while an existing record is being altered.
    btnExcluir->setEnabled(estado() == Estado::Alterando);
    btnSair->setEnabled(navegando);
    edtPesquisa->setEnabled(navegando);
    DBGrid1->setEnabled(navegando);
}

void CadastroEmPedido::linhaEscolhida()
{
    RegistryWindow::linhaEscolhida();
    // The base class loads the chosen row first; the record is treated as opened only if that load
    // left m_codigo equal to the grid's current key.
    if (estado() == Estado::Navegando && m_codigo != 0 && chaveAtual().toInt() == m_codigo) {
        m_aberto = true;
        atualizaBotoes();
    }
}

bool CadastroEmPedido::podeAlterar(const QVariant&)
{
    // the edit is of what the record page shows, even when the grid moved since
    return m_codigo != 0;
}

void CadastroEmPedido::aposNovo()
{
    m_aberto = false;
}

void CadastroEmPedido::btnExcluirClick()
{
    // Guards against a click that comes in while the state has already changed.
    if (estado() != Estado::Alterando || m_codigo == 0)
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer apagar esse registro?"),
                         QStringLiteral("Atenção!")))
        return;
    // Starts as EmUso, so if executa reports failure nothing below treats the record as deleted.
    Exclusao r = Exclusao::EmUso;
    if (!executa([&] { r = excluiRegistro(m_codigo); }))
        return;
    if (r == Exclusao::EmUso) {
        // the edit is dropped: the page shows the record as it is stored
        setEstado(Estado::Navegando);
        executa([&] { carregaRegistro(m_codigo); });
        shell::mensagem(this,
                        QStringLiteral("Esse registro não pode ser apagado por conta de estar presente em algum pedido, "
                                       "caso queira ainda excluí-lo deve-se primeiro cancelar o pedido em questão."),
                        QStringLiteral("Informação"), shell::Icon::Information);
        return;
    }
    setEstado(Estado::Navegando);
    limpaDetalhes();
    m_aberto = false;
    recarrega();
    atualizaBotoes();
    mostraListagem();
    shell::mensagem(this, QStringLiteral("Registro apagado com sucesso!"), QStringLiteral("Informação"),
                    shell::Icon::Information);
}

} // namespace os
