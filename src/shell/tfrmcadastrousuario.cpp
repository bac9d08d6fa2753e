/*
 * Edits one user at a time for the user registry window: the base RegistryWindow drives the list,
 * the new, edit, save and cancel flow, and calls back into these overrides to fill, clear, enable
 * and save the fields on the Detalhes tab. m_codigo holds the code of the user being shown, and
 * both podeAlterar and salva refuse to touch the kCodAdmin account. The cash-box code is looked up
 * by nomeCaixa and shown in lblBanco when a record loads, when the tab comes back into view, and
 * when the field is really left while editing.
 */
#include "tfrmcadastrousuario.h"
#include "autenticacao.h"
#include "dialogs.h"
#include "perfis.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace shell {

namespace {
// Builds a length-limited field that turns whatever the user types into upper case. textEdited
// fires only for user edits, not for setText, so rewriting the text here does not trigger the
// handler again; the cursor position is put back so typing mid-word keeps its place.
QLineEdit* campoMaiusculo(QWidget* parent, const QString& nome, int tamanho)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    shell::limitaCaracteres(e, tamanho);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// Changes only the field's background (Base) colour, leaving its other palette colours as they
// were.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}
} // namespace

TfrmCadastroUsuario::TfrmCadastroUsuario(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Usuários"))
{
    setObjectName(QStringLiteral("frmCadastroUsuario"));
    // Users are never deleted from here, and the search box is hidden.
    btnExcluir->hide();
    escondePesquisa();
    // this window shows its details first; Cancelar comes before Salvar
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, QStringLiteral("Detalhes"));
    barra()->removeWidget(btnCancelar);
    barra()->insertWidget(2, btnCancelar);

    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    edtLogin = campoMaiusculo(tabDetalhes, QStringLiteral("edtLogin"), 15);
    form->addRow(QStringLiteral("Login:"), edtLogin);
    // a passphrase is never cut: one too long is refused by name on saving
    edtSenha = campoMaiusculo(tabDetalhes, QStringLiteral("edtSenha"), 10 * kSenhaMaxima);
    edtSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    edtPerfil = campoMaiusculo(tabDetalhes, QStringLiteral("edtPerfil"), 10);
    // The profile is a numeric code; its name is looked up as the user types.
    edtPerfil->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPerfil));
    lblDescricaoPerfil = new QLabel(tabDetalhes);
    lblDescricaoPerfil->setObjectName(QStringLiteral("lblDescricaoPerfil"));
    auto* perfil = new QHBoxLayout;
    perfil->addWidget(edtPerfil);
    perfil->addWidget(new QLabel(QStringLiteral("Descrição do Perfil:"), tabDetalhes));
    perfil->addWidget(lblDescricaoPerfil, 1);
    form->addRow(QStringLiteral("Perfil:"), perfil);
    edtDepto = campoMaiusculo(tabDetalhes, QStringLiteral("edtDepto"), 50);
    form->addRow(QStringLiteral("Departamento:"), edtDepto);
    auto* ativo = new QGroupBox(QStringLiteral("Ativo:"), tabDetalhes);
    ativo->setObjectName(QStringLiteral("rgpAtivo"));
    auto* al = new QHBoxLayout(ativo);
    rgpAtivoSim = new QRadioButton(QStringLiteral("Sim"), ativo);
    rgpAtivoNao = new QRadioButton(QStringLiteral("Não"), ativo);
    al->addWidget(rgpAtivoSim);
    al->addWidget(rgpAtivoNao);
    form->addRow(ativo);
    auto* caixa = new QGroupBox(QStringLiteral("Caixa Movimentação"), tabDetalhes);
    auto* cl = new QHBoxLayout(caixa);
    edtCodCaixa = new QLineEdit(caixa);
    edtCodCaixa->setObjectName(QStringLiteral("edtCodCaixa"));
    // At most nine digits, so toLongLong in salva cannot overflow.
    edtCodCaixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodCaixa));
    lblBanco = new QLabel(caixa);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    cl->addWidget(edtCodCaixa);
    cl->addWidget(lblBanco, 1);
    form->addRow(caixa);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);

    connect(edtPerfil, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Run under executa so a failed lookup goes to the program's error display instead of
        // escaping the signal; an empty code clears the description without a lookup.
        executa([&] { lblDescricaoPerfil->setText(t.isEmpty() ? QString() : nomePerfil(t)); });
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Coming back to Detalhes refreshes the cash-box name without warning about a bad code.
        if (PageControl1->currentWidget() == tabDetalhes)
            mostraCaixa(false);
    });
    edtCodCaixa->installEventFilter(this);

    PageControl1->setCurrentWidget(tabDetalhes);
    // Fields start read-only until Novo or Alterar enables them.
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// The filter is ignored: every user is listed, with the column keys paired to their grid headings.
void TfrmCadastroUsuario::carregaLista(const QString&)
{
    mostraLinhas({{QStringLiteral("codusur"), QStringLiteral("Código")},
                  {QStringLiteral("login"), QStringLiteral("Login")},
                  {QStringLiteral("perfil"), QStringLiteral("Perfil")},
                  {QStringLiteral("status"), QStringLiteral("Ativo")},
                  {QStringLiteral("depto"), QStringLiteral("Departamento")}},
                 listaUsuarios());
}

void TfrmCadastroUsuario::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerUsuario(chave.toInt());
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtLogin->setText(r.value(QStringLiteral("login")).toString());
    edtSenha->clear();
    // The stored password is never shown; the placeholder tells the user that leaving the field
    // empty keeps it.
    edtSenha->setPlaceholderText(QStringLiteral("(inalterada)"));
    edtPerfil->setText(r.value(QStringLiteral("perfil")).toString());
    edtDepto->setText(r.value(QStringLiteral("depto")).toString());
    const QString st = r.value(QStringLiteral("status")).toString();
    // Auto-exclusive radio buttons cannot all be unchecked, so exclusivity is switched off while
    // setting them. A status other than S or N then leaves both unchecked, for example "X" shows
    // neither Sim nor Não.
    rgpAtivoSim->setAutoExclusive(false);
    rgpAtivoNao->setAutoExclusive(false);
    rgpAtivoSim->setChecked(st == QLatin1String("S"));
    rgpAtivoNao->setChecked(st == QLatin1String("N"));
    rgpAtivoSim->setAutoExclusive(true);
    rgpAtivoNao->setAutoExclusive(true);
    const QVariant caixa = r.value(QStringLiteral("codcaixa"));
    // A null codcaixa shows as empty, not as "0".
    edtCodCaixa->setText(caixa.isNull() ? QString() : caixa.toString());
    mostraCaixa(false);
}

void TfrmCadastroUsuario::limpaDetalhes()
{
    m_codigo = 0;
    lblCodigo->clear();
    for (QLineEdit* e : {edtLogin, edtSenha, edtPerfil, edtDepto, edtCodCaixa})
        e->clear();
    edtSenha->setPlaceholderText(QString());
    lblBanco->clear();
    // A new user defaults to active.
    rgpAtivoSim->setChecked(true);
}

void TfrmCadastroUsuario::habilitaDetalhes(bool habilita)
{
    // Only the input widgets change state; the code, profile description and bank labels are
    // display-only.
    for (QWidget* w : std::initializer_list<QWidget*>{edtLogin, edtSenha, edtPerfil, edtDepto, rgpAtivoSim,
                                                      rgpAtivoNao, edtCodCaixa})
        w->setEnabled(habilita);
}

bool TfrmCadastroUsuario::podeAlterar(const QVariant& chave)
{
    // "Detalhes" (m_codigo) is what gets edited and saved, whatever row the grid points at
    if (chave.toInt() != kCodAdmin && m_codigo != kCodAdmin)
        return true;
    Dialogs::instance().message(this, QString::fromUtf8(kAdminIntocavel), QStringLiteral("Atenção!"),
                                Icon::Information);
    // The button stays disabled until something else enables it again.
    btnAlterar->setEnabled(false);
    return false;
}

void TfrmCadastroUsuario::aposNovo()
{
    edtLogin->setFocus();
}

bool TfrmCadastroUsuario::salva(bool incluindo)
{
    // an existing user keeps the stored password when the field is left empty
    const bool faltaSenha = incluindo && edtSenha->text().isEmpty();
    if (edtLogin->text().isEmpty() || faltaSenha || edtPerfil->text().isEmpty() || edtDepto->text().isEmpty()) {
        Dialogs::instance().message(this,
                                    QStringLiteral("Existem campos que faltam ser preenchidos, por favor, verifique."),
                                    QStringLiteral("Atenção"), Icon::Information);
        edtLogin->setFocus();
        // All four required fields turn cyan, including those already filled, to point at the
        // group.
        for (QLineEdit* e : {edtLogin, edtSenha, edtPerfil, edtDepto})
            pinta(e, QColor(Qt::cyan));
        return false;
    }
    // Checked again here in case the details loaded after podeAlterar let editing start.
    if (!incluindo && m_codigo == kCodAdmin) {
        Dialogs::instance().message(this, QString::fromUtf8(kAdminIntocavel), QStringLiteral("Atenção!"),
                                    Icon::Information);
        return false;
    }
    Usuario u;
    u.codusur = incluindo ? 0 : m_codigo;
    u.login = edtLogin->text();
    u.senha = edtSenha->text();
    u.perfil = edtPerfil->text();
    u.depto = edtDepto->text();
    // If neither radio button is checked the status is saved as an empty string.
    u.status = rgpAtivoSim->isChecked() ? QStringLiteral("S") : rgpAtivoNao->isChecked() ? QStringLiteral("N") : QString();
    // An empty cash-box field leaves codcaixa unset in the record.
    if (!edtCodCaixa->text().isEmpty())
        u.codcaixa = edtCodCaixa->text().toLongLong();
    // gravaUsuario returns the stored code; keeping it in m_codigo means the next save of a new
    // user updates that row instead of adding another.
    m_codigo = gravaUsuario(u);
    lblCodigo->setText(QString::number(m_codigo));
    // The password is cleared so the next save does not send it again.
    edtSenha->clear();
    Dialogs::instance().message(this, QStringLiteral("Registro salvo com sucesso."), QStringLiteral("Atenção"),
                                Icon::Information);
    return true;
}

void TfrmCadastroUsuario::mostraCaixa(bool avisa)
{
    executa([&] {
        // An empty code skips the lookup and gives an invalid QVariant, which blanks the label.
        // With avisa set, any invalid result shows the warning, which edtCodCaixaExit avoids for
        // the empty case by writing "0" first.
        const QVariant banco = edtCodCaixa->text().isEmpty() ? QVariant() : nomeCaixa(edtCodCaixa->text());
        lblBanco->setText(banco.toString());
        if (avisa && !banco.isValid())
            Dialogs::instance().message(this,
                                        QStringLiteral("O código do caixa digitado não está correto, por favor, "
                                                       "verifique no cadastro de bancos/caixas qual o correto"),
                                        QStringLiteral("Atenção"), Icon::Information);
    });
}

void TfrmCadastroUsuario::edtCodCaixaExit()
{
    // An empty field becomes "0" so the lookup runs on that value and the field is not left blank.
    if (edtCodCaixa->text().isEmpty())
        edtCodCaixa->setText(QStringLiteral("0"));
    mostraCaixa(true);
}

bool TfrmCadastroUsuario::eventFilter(QObject* obj, QEvent* ev)
{
    // Checked only while editing, and only when saidaDeVerdade judges the focus-out a real exit,
    // not one caused by a message box, a pop-up, a cancel-type button, or the focus coming back
    // after a failed check.
    if (obj == edtCodCaixa && ev->type() == QEvent::FocusOut && estado() != Estado::Navegando) {
        if (shell::saidaDeVerdade(ev))
            edtCodCaixaExit();
    }
    // A right-click menu refreshes the bank name without warning.
    if (obj == edtCodCaixa && ev->type() == QEvent::ContextMenu)
        mostraCaixa(false);
    // Events are never consumed here; the base still sees them for its focus colours and Enter
    // handling.
    return RegistryWindow::eventFilter(obj, ev);
}

} // namespace shell
