/*
 * The city registry window builds the record fields on the details page of the shared
 * RegistryWindow frame and fills the frame's hooks with cidades.cpp calls. Opening a row from the
 * list sets m_aberta, which alone lets Alterar be enabled; entering an edit or showing the list
 * again clears it. Excluir is rewired to this class's handler so it works only while altering. An
 * event filter on the UF box warns about an unknown state code when focus leaves it, except when
 * focus moves to the button bar.
 */
#include "tfrmcadastrocidade.h"
#include "shell/avisos.h"
#include "campos.h"
#include "cidades.h"

#include "shell/dialogs.h"
#include "shell/documentos.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace people {

using shell::Icon;
using shell::mensagem;

TfrmCadastroCidade::TfrmCadastroCidade(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Cidades"))
{
    setObjectName(QStringLiteral("frmCadastroCidade"));
    // the record page comes first
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, QStringLiteral("Cadastro de Cidades"));
    PageControl1->setTabText(PageControl1->indexOf(tabListagem), QStringLiteral("Listagem das Cidades"));
    edtPesquisa->setObjectName(QStringLiteral("Edit1"));
    // Takes the first QLabel that is a direct child of the list page as the search label. It is
    // used at once, so the page has to hold such a label.
    lblPesquisa = tabListagem->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    lblPesquisa->setText(QStringLiteral("Digite o nome da cidade:"));

    auto* form = new QFormLayout;
    edtCodCidade = new QLineEdit(tabDetalhes);
    edtCodCidade->setObjectName(QStringLiteral("edtCodCidade"));
    // The database assigns the code, so this box only shows it and is never typed in or tabbed to.
    edtCodCidade->setReadOnly(true);
    edtCodCidade->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Código:"), edtCodCidade);
    edtCidade = campoMaiusculo(tabDetalhes, QStringLiteral("edtCidade"));
    form->addRow(QStringLiteral("Cidade:"), edtCidade);
    edtUf = campoMaiusculo(tabDetalhes, QStringLiteral("edtUf"));
    shell::limitaCaracteres(edtUf, 2);
    form->addRow(QStringLiteral("UF"), edtUf);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);

    // Excluir works while altering, which the frame's own slot does not do
    disconnect(btnExcluir, &QPushButton::clicked, this, &RegistryWindow::btnExcluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastroCidade::btnExcluirClick);
    // TabSheet2Show: showing the list closes the opened city for "Alterar"
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tabListagem && estado() == Estado::Navegando) {
            m_aberta = false;
            atualizaBotoes();
        }
    });
    edtUf->installEventFilter(this);

    // Starts on the details page with the fields disabled, then loads the list and sets the
    // buttons for the empty record.
    PageControl1->setCurrentWidget(tabDetalhes);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// Alterar only for a city opened from the list (until the list page is shown
// again, or it is saved or cancelled); Excluir only while altering one.
void TfrmCadastroCidade::atualizaBotoes()
{
    // The base sets the buttons first and the two lines after it override Alterar and Excluir;
    // calling the base last would undo them.
    RegistryWindow::atualizaBotoes();
    btnAlterar->setEnabled(estado() == Estado::Navegando && m_aberta && m_codcidade != 0);
    btnExcluir->setEnabled(estado() == Estado::Alterando);
}

void TfrmCadastroCidade::linhaEscolhida()
{
    // Set before the base handler runs, so the flag is already true for any button update that
    // handler makes.
    m_aberta = true;
    RegistryWindow::linhaEscolhida();
}

void TfrmCadastroCidade::habilitaDetalhes(bool habilita)
{
    // Enabling the fields starts an insert or an edit, which ends the opened state. After saving
    // or cancelling, Alterar stays off until a row is chosen again.
    if (habilita)
        m_aberta = false;
    edtCidade->setEnabled(habilita);
    edtUf->setEnabled(habilita);
}

void TfrmCadastroCidade::carregaLista(const QString& filtro)
{
    mostraLinhas({{QStringLiteral("codcidade"), QStringLiteral("Código")},
                  {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                  {QStringLiteral("uf"), QStringLiteral("UF")}},
                 listaCidades(filtro));
}

void TfrmCadastroCidade::carregaRegistro(const QVariant& chave)
{
    const std::optional<Cidade> c = lerCidade(chave.toInt());
    // A city deleted since the list was loaded clears the fields; with m_codcidade at 0, Alterar
    // stays disabled.
    if (!c) {
        limpaDetalhes();
        return;
    }
    m_codcidade = c->codcidade;
    edtCodCidade->setText(QString::number(c->codcidade));
    edtCidade->setText(c->cidade);
    edtUf->setText(c->uf);
}

void TfrmCadastroCidade::limpaDetalhes()
{
    m_codcidade = 0;
    edtCodCidade->clear();
    edtCidade->clear();
    edtUf->clear();
}

void TfrmCadastroCidade::aposNovo()
{
    edtCidade->setFocus();
}

bool TfrmCadastroCidade::salva(bool incluindo)
{
    try {
        // When including, code 0 makes gravaCidade insert even if a city was shown before. The
        // returned code is kept either way.
        m_codcidade = gravaCidade({incluindo ? 0 : m_codcidade, edtCidade->text(), edtUf->text()});
    } catch (const Recusa& r) {
        mostraRecusa(this, r);
        return false;
    }
    edtCodCidade->setText(QString::number(m_codcidade));
    shell::avisaNaBarra(this, QStringLiteral("Cidade %1 gravada.").arg(edtCidade->text()));
    return true;
}

void TfrmCadastroCidade::btnExcluirClick()
{
    // Ignores calls made outside an edit or before a city is loaded.
    if (estado() != Estado::Alterando || m_codcidade == 0)
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer apagar esse registro?"),
                         QStringLiteral("Atenção!")))
        return;
    Exclusao r = Exclusao::NaoEncontrado;
    if (!executa([&] { r = excluiCidade(m_codcidade); }))
        return;
    if (r == Exclusao::Recusado) {
        mensagem(this,
                 QStringLiteral("Esse registro não pode ser apagado por conta de estar presente em algum cadastro de "
                                "cliente, caso queira ainda excluí-lo deve-se primeiro retirar do cadastro de cliente"),
                 QStringLiteral("Informação"), Icon::Information);
        // A refused deletion ends the edit through btnCancelarClick.
        btnCancelarClick();
        return;
    }
    setEstado(Estado::Navegando);
    limpaDetalhes();
    recarrega();
    atualizaBotoes();
    // Also shown when another workstation deleted the city first (NaoEncontrado); the window is
    // reset the same way in both cases.
    mensagem(this,
             r == Exclusao::Excluido ? QStringLiteral("Registro apagado com sucesso!")
                                     : QStringLiteral("Essa cidade já havia sido excluída por outro usuário."),
             QStringLiteral("Informação"), Icon::Information);
}

void TfrmCadastroCidade::edtUfExit()
{
    // A blank UF is not flagged here; gravaCidade refuses it on saving.
    if (!edtUf->text().isEmpty() && !shell::ufValida(edtUf->text()))
        mensagem(this, mensagemUfInvalida(), QStringLiteral("Atenção"), Icon::Error);
}

bool TfrmCadastroCidade::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == edtUf && ev->type() == QEvent::FocusOut && estado() != Estado::Navegando) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // going to the button bar is no exit: Salvar checks the state code itself
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason
            && !Panel1->isAncestorOf(QApplication::focusWidget()))
            edtUfExit();
    }
    // The event always continues to the base filter, whether or not the check ran.
    return RegistryWindow::eventFilter(obj, ev);
}

} // namespace people
