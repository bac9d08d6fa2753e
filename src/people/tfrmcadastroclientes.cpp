/*
 * Builds the client registry window on the shared RegistryWindow frame: a client list with a
 * filter choice, a Detalhes tab with masked fields and radio groups, and an Observações tab. The
 * frame drives the work through the overridden hooks. carregaLista fills the grid from
 * listaClientes. carregaRegistro copies one Cliente into the fields. salva builds a Cliente from
 * the fields and stores it with gravaCliente. exclui deletes the client in m_codcli. m_codcli is
 * the shared key: set when a record loads or saves, reset to 0 by limpaDetalhes, and read by the
 * duplicate CPF/CNPJ checks and the deletion. m_abertura decides whether Editar, Excluir, Salvar
 * and Cancelar stay on outside an edit.
 */
#include "tfrmcadastroclientes.h"
#include "shell/avisos.h"
#include "campos.h"
#include "clientes.h"

#include "shell/dialogs.h"
#include "shell/documentos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace people {

using shell::Icon;
using shell::mensagem;

namespace {
// Caption for most messages here; only the invalid-CNPJ refusal uses "Atenção!" instead.
const QString kAtencao = QStringLiteral("Atenção");

// Display-only field for the code and the dates the user never types: read-only, and NoFocus so
// Tab skips it.
QLineEdit* somenteLeitura(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Returns false when the window lost activation, for example because a message box opened, or when
// a popup took focus. Without this, showing a refusal would fire the same check again. The cast is
// unchecked, so callers must pass a focus event; eventFilter tests for FocusOut first.
bool saidaDoUsuario(QEvent* ev)
{
    // leaving for a message box or a menu is no exit of the field
    const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
} // namespace

// Order matters: the buttons are relabelled and the widgets built first, then
// habilitaDetalhes(false) runs before the line edits are forced back on as read-only, and the
// buttons are set last.
TfrmCadastroClientes::TfrmCadastroClientes(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Clientes"))
{
    setObjectName(QStringLiteral("frmCadastroClientes"));
    btnNovo->setText(QStringLiteral("Novo [F1]"));
    btnAlterar->setText(QStringLiteral("Editar [F2]"));
    btnSalvar->setText(QStringLiteral("Salvar [F5]"));
    btnCancelar->setText(QStringLiteral("Cancelar [F6]"));
    btnExcluir->setText(QStringLiteral("Excluir [F8]"));
    btnSair->setText(QStringLiteral("Sair [ESC]"));
    // Function keys that keyPressEvent turns into button clicks. Esc is not in the map, so
    // keyPressEvent passes it to the frame.
    m_teclas = {{Qt::Key_F1, btnNovo}, {Qt::Key_F2, btnAlterar}, {Qt::Key_F5, btnSalvar},
                {Qt::Key_F6, btnCancelar}, {Qt::Key_F8, btnExcluir}};

    // Listagem: the filter choice above the frame's search box
    auto* filtros = new QWidget(tabListagem);
    // The filter row is inserted at index 0 of the Listagem layout, above the frame's own search
    // widgets. The static_cast assumes that layout is a QVBoxLayout.
    auto* fl = new QHBoxLayout(filtros);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("Escolha um dos filtros:"), filtros));
    RadioGroup1 = new QGroupBox(QStringLiteral("Filtros"), filtros);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // valorMarcado returns these values ("Nome", "CPF", "CGC"), and RadioGroup1Click and
    // carregaLista compare against them; "CGC" selects the CNPJ search.
    grpFiltros = grupoRadio(RadioGroup1, {{QStringLiteral("Nome"), QStringLiteral("Nome")},
                                          {QStringLiteral("CPF"), QStringLiteral("CPF")},
                                          {QStringLiteral("CGC"), QStringLiteral("CGC")}});
    // Checked from the start so the first list load already has a known filter.
    marca(grpFiltros, QStringLiteral("Nome"));
    fl->addWidget(RadioGroup1);
    fl->addStretch(1);
    static_cast<QVBoxLayout*>(tabListagem->layout())->insertWidget(0, filtros);
    // At this point the filter-row label belongs to filtros, not to tabListagem, so the first
    // direct QLabel child found is the frame's search prompt.
    lblPesquisa = tabListagem->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    lblPesquisa->setObjectName(QStringLiteral("lblPesquisa"));
    lblPesquisa->setText(QStringLiteral("Digite o Nome do Cliente:"));
    connect(grpFiltros, &QButtonGroup::buttonClicked, this, &TfrmCadastroClientes::RadioGroup1Click);

    // Detalhes
    auto* g = new QGridLayout;
    int linha = 0;
    // linha is captured by reference, so each label lands on whatever row the next addWidget uses.
    // The row advances only at "linha++". For example, Código and Data Cadastro share row 0; after
    // edtDtCadastro is placed, linha becomes 1.
    auto rotulo = [&](const QString& texto, int col) {
        auto* l = new QLabel(texto, tabDetalhes);
        g->addWidget(l, linha, col);
        return l;
    };
    edtCodCli = somenteLeitura(tabDetalhes, QStringLiteral("edtCodCli"));
    rotulo(QStringLiteral("Código:"), 0);
    g->addWidget(edtCodCli, linha, 1);
    edtDtCadastro = somenteLeitura(tabDetalhes, QStringLiteral("edtDtCadastro"));
    rotulo(QStringLiteral("Data Cadastro:"), 2);
    g->addWidget(edtDtCadastro, linha++, 3);
    edtCliente = campoMaiusculo(tabDetalhes, QStringLiteral("edtCliente"));
    rotulo(QStringLiteral("Nome:"), 0);
    g->addWidget(edtCliente, linha++, 1, 1, 3);
    edtEndereco = campoMaiusculo(tabDetalhes, QStringLiteral("edtEndereco"));
    rotulo(QStringLiteral("Endereço:"), 0);
    g->addWidget(edtEndereco, linha++, 1, 1, 3);
    edtBairro = campoMaiusculo(tabDetalhes, QStringLiteral("edtBairro"));
    rotulo(QStringLiteral("Bairro:"), 0);
    g->addWidget(edtBairro, linha, 1);
    edtCidade = campoMaiusculo(tabDetalhes, QStringLiteral("edtCidade"));
    rotulo(QStringLiteral("Cidade:"), 2);
    g->addWidget(edtCidade, linha++, 3);
    edtUf = campoMaiusculo(tabDetalhes, QStringLiteral("edtUf"));
    // UF holds at most two characters, the size ufValida checks in edtUfExit.
    shell::limitaCaracteres(edtUf, 2);
    rotulo(QStringLiteral("UF"), 0);
    g->addWidget(edtUf, linha, 1);
    // In the Qt mask, 9 marks a required digit and "_" is the blank character. salva reads the
    // value back through textoMascara.
    edtCep = campoMascara(tabDetalhes, QStringLiteral("edtCep"), QStringLiteral("99.999-999;_"));
    rotulo(QStringLiteral("CEP:"), 2);
    g->addWidget(edtCep, linha++, 3);
    edtTel1 = campoTelefone(tabDetalhes, QStringLiteral("edtTel1"));
    rotulo(QStringLiteral("Telefone 1:"), 0);
    g->addWidget(edtTel1, linha, 1);
    edtTel2 = campoTelefone(tabDetalhes, QStringLiteral("edtTel2"));
    rotulo(QStringLiteral("Telefone 2:"), 2);
    g->addWidget(edtTel2, linha++, 3);
    edtTel3 = campoTelefone(tabDetalhes, QStringLiteral("edtTel3"));
    rotulo(QStringLiteral("Telefone 3:"), 0);
    g->addWidget(edtTel3, linha, 1);
    edtDtNascimento = campoData(tabDetalhes, QStringLiteral("edtDtNascimento"));
    rotulo(QStringLiteral("Data Nascimento:"), 2);
    g->addWidget(edtDtNascimento, linha++, 3);
    edtDtPrimeiroServico = somenteLeitura(tabDetalhes, QStringLiteral("edtDtPrimeiroServico"));
    rotulo(QStringLiteral("Data Primeiro Serviço:"), 0);
    g->addWidget(edtDtPrimeiroServico, linha, 1);
    edtDtUltimoServico = somenteLeitura(tabDetalhes, QStringLiteral("edtDtUltimoServico"));
    rotulo(QStringLiteral("Data Último Serviço:"), 2);
    g->addWidget(edtDtUltimoServico, linha++, 3);
    // Values "F" and "J" are stored as tipofj; rgTipoFJChange shows the CPF field only for "F".
    rgTipoFJ = new QGroupBox(QStringLiteral("Tipo:"), tabDetalhes);
    rgTipoFJ->setObjectName(QStringLiteral("rgTipoFJ"));
    grpTipoFJ = grupoRadio(rgTipoFJ, {{QStringLiteral("Pessoa Física"), QStringLiteral("F")},
                                      {QStringLiteral("Pessoa Jurídica"), QStringLiteral("J")}});
    g->addWidget(rgTipoFJ, linha++, 0, 1, 4);
    lblCpf = rotulo(QStringLiteral("CPF:"), 0);
    lblCpf->setObjectName(QStringLiteral("lblCpf"));
    edtCpf = campoMascara(tabDetalhes, QStringLiteral("edtCpf"), QStringLiteral("999.999.999-99;_"));
    g->addWidget(edtCpf, linha, 1);
    lblCnpj = rotulo(QStringLiteral("CNPJ:"), 2);
    lblCnpj->setObjectName(QStringLiteral("lblCnpj"));
    edtCnpj = campoMascara(tabDetalhes, QStringLiteral("edtCnpj"), QStringLiteral("99.999.999/9999-99;_"));
    g->addWidget(edtCnpj, linha++, 3);
    edtContato = campoMaiusculo(tabDetalhes, QStringLiteral("edtContato"));
    rotulo(QStringLiteral("Contato:"), 0);
    g->addWidget(edtContato, linha, 1);
    edtTelContato = campoTelefone(tabDetalhes, QStringLiteral("edtTelContato"));
    rotulo(QStringLiteral("Tel. Contato:"), 2);
    g->addWidget(edtTelContato, linha++, 3);
    rgSexo = new QGroupBox(QStringLiteral("Sexo:"), tabDetalhes);
    rgSexo->setObjectName(QStringLiteral("rgSexo"));
    grpSexo = grupoRadio(rgSexo, {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                  {QStringLiteral("Feminino"), QStringLiteral("F")}});
    g->addWidget(rgSexo, linha, 0, 1, 2);
    rgRevenda = new QGroupBox(QStringLiteral("Revenda de Aparelhos?"), tabDetalhes);
    rgRevenda->setObjectName(QStringLiteral("rgRevenda"));
    grpRevenda = grupoRadio(rgRevenda, {{QStringLiteral("Sim"), QStringLiteral("S")},
                                        {QStringLiteral("Não"), QStringLiteral("N")}});
    g->addWidget(rgRevenda, linha++, 2, 1, 2);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(g);
    dl->addStretch(1);

    // Created without a parent; addTab reparents the tab to PageControl1.
    tabObservacoes = new QWidget;
    tabObservacoes->setObjectName(QStringLiteral("tabObservacoes"));
    auto* ol = new QVBoxLayout(tabObservacoes);
    memObs = new QPlainTextEdit(tabObservacoes);
    memObs->setObjectName(QStringLiteral("memObs"));
    ol->addWidget(memObs);
    PageControl1->addTab(tabObservacoes, QStringLiteral("Observações"));

    // both document fields stay hidden until a type is chosen
    for (QWidget* w : std::initializer_list<QWidget*>{lblCpf, edtCpf, lblCnpj, edtCnpj})
        w->setVisible(false);
    // Each toggle of either group re-applies the document visibility. buttonToggled fires for both
    // the unchecked and the checked button, which is harmless: rgTipoFJChange only reads the
    // checked value.
    connect(grpTipoFJ, &QButtonGroup::buttonToggled, this, [this] { rgTipoFJChange(); });
    connect(grpRevenda, &QButtonGroup::buttonToggled, this, [this] { rgTipoFJChange(); });
    // The visibility is re-applied each time Detalhes becomes the current tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tabDetalhes)
            rgTipoFJChange();
    });
    // Routes the focus-out of these three fields to eventFilter for their exit checks.
    for (QLineEdit* e : {edtCpf, edtCnpj, edtUf})
        e->installEventFilter(this);

    // at opening the data fields are on but hold no client: nothing can be typed
    // into them until "Novo" or "Editar"
    habilitaDetalhes(false);
    // campos() holds only line edits, so every data field becomes enabled and read-only. memObs
    // and the radio groups stay disabled. Later, habilitaDetalhes clears read-only again, so after
    // the first edit the fields are disabled, not read-only.
    for (QWidget* w : campos())
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setEnabled(true);
            e->setReadOnly(true);
        }
    recarrega();
    mostraDetalhes();
    atualizaBotoes();
}

// Fields habilitaDetalhes switches together. All of them are line edits; edtCodCli and the
// read-only dates are left out so they never become editable.
QList<QWidget*> TfrmCadastroClientes::campos() const
{
    return {edtCliente, edtEndereco, edtBairro, edtCidade, edtUf, edtCep, edtTel1, edtTel2, edtTel3,
            edtDtNascimento, edtCpf, edtCnpj, edtContato, edtTelContato};
}

// At opening every button is on. "Editar" and "Excluir" act on the client picked
// from the list and only until the first save, cancel or deletion; after that the
// window has to be opened again to edit or delete another client.
void TfrmCadastroClientes::atualizaBotoes()
{
    // Only the list and search state come from the frame; the six action buttons are set below and
    // override whatever the frame chose.
    RegistryWindow::atualizaBotoes();  // list and search follow the frame
    // Example: Navegando with m_abertura true turns every button on. During an edit only Salvar
    // and Cancelar are on. Back in Navegando after the first edit, only Novo and Sair are on.
    const bool editando = estado() != Estado::Navegando;
    btnNovo->setEnabled(!editando);
    btnAlterar->setEnabled(!editando && m_abertura);
    btnExcluir->setEnabled(!editando && m_abertura);
    btnSalvar->setEnabled(editando || m_abertura);
    btnCancelar->setEnabled(editando || m_abertura);
    btnSair->setEnabled(!editando);
}

// Enabling clears m_abertura, and nothing in this class sets it back to true. Editar and Excluir
// therefore stay off for the rest of the window's life.
void TfrmCadastroClientes::habilitaDetalhes(bool habilita)
{
    if (habilita)
        m_abertura = false;
    // readOnly is cleared in both directions, which undoes the constructor's read-only opening
    // state.
    for (QWidget* w : campos()) {
        w->setEnabled(habilita);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{memObs, rgTipoFJ, rgSexo, rgRevenda})
        w->setEnabled(habilita);
}

// Changes the search mask and prompt to match the chosen filter, then reloads once.
void TfrmCadastroClientes::RadioGroup1Click()
{
    const QString f = valorMarcado(grpFiltros);
    {
        // Blocks edtPesquisa's signals while the mask changes and the box is cleared, so those
        // edits do not trigger their own searches. The blocker ends before the single recarrega.
        const QSignalBlocker bloqueio(edtPesquisa);
        if (f == QLatin1String("CGC")) {
            edtPesquisa->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
            lblPesquisa->setText(QStringLiteral("Digite o CNPJ do Cliente:"));
        } else if (f == QLatin1String("CPF")) {
            edtPesquisa->setInputMask(QStringLiteral("999.999.999-99;_"));
            lblPesquisa->setText(QStringLiteral("Digite o CPF do Cliente:"));
        } else {
            edtPesquisa->setInputMask(QString());
            lblPesquisa->setText(QStringLiteral("Digite o Nome do Cliente:"));
        }
        edtPesquisa->clear();
    }
    recarrega();
}

// Ignores the frame's filter argument and reads edtPesquisa itself through inicioDigitado, with
// the kind of search taken from the radio choice.
void TfrmCadastroClientes::carregaLista(const QString&)
{
    const QString f = valorMarcado(grpFiltros);
    const FiltroCliente filtro = f == QLatin1String("CPF")   ? FiltroCliente::Cpf
                                 : f == QLatin1String("CGC") ? FiltroCliente::Cnpj
                                                             : FiltroCliente::Nome;
    QList<QVariantMap> linhas = listaClientes(filtro, inicioDigitado(edtPesquisa));
    // Birth dates are formatted before display; the grid shows only the keys listed below, in that
    // order, and has no cnpj column even under the CGC filter.
    formataDatas(linhas, {QStringLiteral("dtnascimento")});
    mostraLinhas({{QStringLiteral("codcli"), QStringLiteral("Código")},
                  {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                  {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                  {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                  {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                  {QStringLiteral("cep"), QStringLiteral("CEP")},
                  {QStringLiteral("cpf"), QStringLiteral("CPF")},
                  {QStringLiteral("tel1"), QStringLiteral("Telefone1")},
                  {QStringLiteral("tel2"), QStringLiteral("Telefone2")},
                  {QStringLiteral("tel3"), QStringLiteral("Telefone3")},
                  {QStringLiteral("dtnascimento"), QStringLiteral("Dt.Nascimento")},
                  {QStringLiteral("uf"), QStringLiteral("UF")},
                  {QStringLiteral("pai"), QStringLiteral("Pai")},
                  {QStringLiteral("mae"), QStringLiteral("Mãe")}},
                 linhas);
}

// chave is read as a qlonglong client code. If the client no longer exists, the form is cleared,
// so m_codcli becomes 0, and the user is told.
void TfrmCadastroClientes::carregaRegistro(const QVariant& chave)
{
    const std::optional<Cliente> c = lerCliente(chave.toLongLong());
    if (!c) {
        limpaDetalhes();
        mensagem(this, QStringLiteral("Esse cliente foi excluído por outro usuário."), kAtencao, Icon::Information);
        return;
    }
    m_codcli = c->codcli;
    edtCodCli->setText(QString::number(c->codcli));
    edtCliente->setText(c->cliente);
    edtEndereco->setText(c->endereco);
    edtBairro->setText(c->bairro);
    edtCidade->setText(c->cidade);
    edtUf->setText(c->uf);
    edtCep->setText(c->cep);
    edtTel1->setText(c->tel1);
    edtTel2->setText(c->tel2);
    edtTel3->setText(c->tel3);
    mostraData(edtDtNascimento, c->dtnascimento);
    mostraData(edtDtCadastro, c->dtcadastro);
    mostraData(edtDtPrimeiroServico, c->dtprimeiroservico);
    mostraData(edtDtUltimoServico, c->dtultvisita);
    // tipofj is marked before the CPF and CNPJ texts are set; the explicit rgTipoFJChange at the
    // end then fixes visibility whether or not marca emits toggles.
    marca(grpTipoFJ, c->tipofj);
    edtCpf->setText(c->cpf);
    edtCnpj->setText(c->cnpj);
    edtContato->setText(c->contato);
    edtTelContato->setText(c->telcontato);
    marca(grpSexo, c->sexo);
    marca(grpRevenda, c->revenda);
    memObs->setPlainText(c->obs);
    rgTipoFJChange();
}

// An empty value goes to each radio group. CPF/CNPJ visibility is not reset, because
// rgTipoFJChange returns early on an empty type, so the last shown document field stays visible.
void TfrmCadastroClientes::limpaDetalhes()
{
    m_codcli = 0;
    for (QLineEdit* e : {edtCodCli, edtCliente, edtEndereco, edtBairro, edtCidade, edtUf, edtCep, edtTel1, edtTel2,
                         edtTel3, edtDtNascimento, edtDtCadastro, edtDtPrimeiroServico, edtDtUltimoServico, edtCpf,
                         edtCnpj, edtContato, edtTelContato})
        e->clear();
    for (QButtonGroup* g : {grpTipoFJ, grpSexo, grpRevenda})
        marca(g, QString());
    memObs->clear();
}

// The registration date shown here is only for display; salva does not copy edtDtCadastro into the
// Cliente.
void TfrmCadastroClientes::aposNovo()
{
    mostraData(edtDtCadastro, QDate::currentDate());
    edtCliente->setFocus();
}

// Shows the CPF field for "F" and the CNPJ field for any other non-empty type.
void TfrmCadastroClientes::rgTipoFJChange()
{
    const QString tipo = valorMarcado(grpTipoFJ);
    if (tipo.isEmpty())
        return;
    const bool fisica = tipo == QLatin1String("F");
    lblCpf->setVisible(fisica);
    edtCpf->setVisible(fisica);
    lblCnpj->setVisible(!fisica);
    edtCnpj->setVisible(!fisica);
}

// m_codcli 0 means no client is loaded. The message explains how to open one, and false stops the
// caller.
bool TfrmCadastroClientes::escolheuCliente()
{
    if (m_codcli != 0)
        return true;
    mensagem(this, QStringLiteral("Nenhum cliente aberto. Escolha um cliente na listagem (duplo clique ou Enter)."),
             kAtencao, Icon::Information);
    return false;
}

// Ignores the grid key; editing is allowed only for the client loaded in Detalhes.
bool TfrmCadastroClientes::podeAlterar(const QVariant&)
{
    return escolheuCliente();
}

// The message box pulls focus away while a FocusOut is still being handled. Focus is therefore
// returned through a zero timer, after that focus change has finished. The timer is tied to campo,
// so it does not fire if the field is gone.
void TfrmCadastroClientes::recusaSaida(QLineEdit* campo, const QString& texto, const QString& caption)
{
    mensagem(this, texto, caption, Icon::Error);
    // after the focus change that is under way
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
}

// Returns true without checking outside an edit, or while the CPF is empty or incomplete. The
// duplicate lookup comes before the validity test, so an invalid CPF that is already stored
// reports the duplicate.
bool TfrmCadastroClientes::edtCpfExit()
{
    if (estado() == Estado::Navegando)
        return true;
    const QString cpf = textoMascara(edtCpf);
    const shell::Documento d = shell::verificaCpf(cpf);
    // an empty or half-typed CPF is left for later
    if (d == shell::Documento::Vazio || d == shell::Documento::Incompleto)
        return true;
    // aceito is set only in the lambda's last branch; every other path leaves it false.
    bool aceito = false;
    executa([&] {
        const QVariantMap outro = clienteComCpf(cpf, m_codcli);
        if (!outro.isEmpty())
            recusaSaida(edtCpf, mensagemCpfDuplicado(outro), kAtencao);
        else if (d == shell::Documento::Invalido)
            recusaSaida(edtCpf, mensagemCpfInvalido(), kAtencao);
        else
            aceito = true;
    });
    return aceito;
}

// Same steps as edtCpfExit. The duplicate message here carries no details of the other client, and
// the invalid message uses its own caption.
bool TfrmCadastroClientes::edtCnpjExit()
{
    if (estado() == Estado::Navegando)
        return true;
    const QString cnpj = textoMascara(edtCnpj);
    const shell::Documento d = shell::verificaCnpj(cnpj);
    if (d == shell::Documento::Vazio || d == shell::Documento::Incompleto)
        return true;
    bool aceito = false;
    executa([&] {
        if (!clienteComCnpj(cnpj, m_codcli).isEmpty())
            recusaSaida(edtCnpj, mensagemCnpjDuplicado(), kAtencao);
        else if (d == shell::Documento::Invalido)
            recusaSaida(edtCnpj, mensagemCnpjInvalido(), QStringLiteral("Atenção!"));
        else
            aceito = true;
    });
    return aceito;
}

void TfrmCadastroClientes::edtUfExit()
{
    // a wrong state only warns; the city registry guards its deletions by it
    if (estado() != Estado::Navegando && !edtUf->text().isEmpty() && !shell::ufValida(edtUf->text()))
        mensagem(this, mensagemUfInvalida(), kAtencao, Icon::Error);
}

// The birth date is checked first. A date that does not exist stops the save with focus on the
// field and nothing stored.
bool TfrmCadastroClientes::salva(bool incluindo)
{
    bool dataOk = true;
    const QDate nascimento = dataDigitada(edtDtNascimento, &dataOk);
    if (!dataOk) {
        mensagem(this, QStringLiteral("A data de nascimento digitada não existe, por favor, verifique."), kAtencao,
                 Icon::Warning);
        edtDtNascimento->setFocus();
        return false;
    }
    Cliente c;
    // 0 asks gravaCliente for a new record. Its return value, the new or the same code, replaces
    // m_codcli. A Recusa leaves m_codcli unchanged.
    c.codcli = incluindo ? 0 : m_codcli;
    c.cliente = edtCliente->text();
    c.endereco = edtEndereco->text();
    c.bairro = edtBairro->text();
    c.cidade = edtCidade->text();
    c.uf = edtUf->text();
    c.cep = textoMascara(edtCep);
    c.tel1 = edtTel1->text();
    c.tel2 = edtTel2->text();
    c.tel3 = edtTel3->text();
    c.dtnascimento = nascimento;
    c.tipofj = valorMarcado(grpTipoFJ);
    // Both documents are stored whatever the type, including the hidden one.
    c.cpf = textoMascara(edtCpf);
    c.cnpj = textoMascara(edtCnpj);
    c.contato = edtContato->text();
    c.telcontato = edtTelContato->text();
    c.sexo = valorMarcado(grpSexo);
    c.revenda = valorMarcado(grpRevenda);
    c.obs = memObs->toPlainText();
    try {
        m_codcli = gravaCliente(c);
    } catch (const Recusa& r) {
        mostraRecusa(this, r);
        return false;
    }
    // The stored client is loaded back so the fields show what was written, and Detalhes is shown.
    carregaRegistro(m_codcli);
    mostraDetalhes();
    shell::avisaNaBarra(this, QStringLiteral("Cliente %1 gravado.").arg(m_codcli));
    return true;
}

// Deletes the client loaded in Detalhes after a confirmation.
bool TfrmCadastroClientes::exclui(const QVariant&)
{
    // the client shown in Detalhes, whatever row the grid points at now
    if (!escolheuCliente())
        return false;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza que deseja excluir esse cliente?"), kAtencao)) {
        mensagem(this, QStringLiteral("Operação abortada com sucesso."), kAtencao, Icon::Information);
        return false;
    }
    // Refusal (receivables exist) returns false and leaves m_abertura as it was. Both "not found"
    // and "deleted" count as done: they return true and clear m_abertura, which turns Editar and
    // Excluir off.
    switch (excluiCliente(m_codcli)) {
    case Exclusao::Recusado:
        mensagem(this,
                 QStringLiteral("Não posso excluir esse cliente porque temos registros dele no contas a receber."),
                 kAtencao, Icon::Error);
        return false;
    case Exclusao::NaoEncontrado:
        mensagem(this, QStringLiteral("Esse cliente já havia sido excluído por outro usuário."), kAtencao,
                 Icon::Information);
        break;
    case Exclusao::Excluido:
        mensagem(this, QStringLiteral("Operação concluída com sucesso."), kAtencao, Icon::Information);
        break;
    }
    m_abertura = false;
    return true;
}

bool TfrmCadastroClientes::eventFilter(QObject* obj, QEvent* ev)
{
    // Going to the button bar is no exit: Salvar checks every field itself,
    // Cancelar and Sair discard them.
    if (ev->type() == QEvent::FocusOut && estado() != Estado::Navegando && saidaDoUsuario(ev)
        && !Panel1->isAncestorOf(QApplication::focusWidget())) {
        // The checks run only during an edit and only for an exit by the user within the window.
        // The filter never consumes the event, so the focus change still happens; recusaSaida
        // pulls focus back afterwards.
        if (obj == edtCpf)
            edtCpfExit();
        else if (obj == edtCnpj)
            edtCnpjExit();
        else if (obj == edtUf)
            edtUfExit();
    }
    return RegistryWindow::eventFilter(obj, ev);
}

// A mapped key is consumed even when its button is disabled, so the frame never sees it. Any other
// key goes to the frame.
void TfrmCadastroClientes::keyPressEvent(QKeyEvent* ev)
{
    if (QPushButton* b = m_teclas.value(ev->key())) {
        if (b->isEnabled())
            b->click();
        ev->accept();
        return;
    }
    RegistryWindow::keyPressEvent(ev);
}

} // namespace people
