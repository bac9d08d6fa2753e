/*
 * Builds the employee registry window on RegistryWindow. Detalhes is moved to the first tab and
 * shown at start, the list filters by an uppercased name, and there is no deletion. carregaLista
 * fills the grid from listaFuncionarios. carregaRegistro loads one Funcionario and sets m_codfunc.
 * salva checks three dates, stores the record with gravaFuncionario and then clears the form.
 * m_escolhido records whether a grid row was picked since the fields were last enabled; together
 * with a non-zero m_codfunc it gates Alterar.
 */
#include "tfrmcadastrodefuncionarios.h"
#include "shell/avisos.h"
#include "campos.h"
#include "funcionarios.h"

#include "shell/dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace people {

using shell::Icon;
using shell::mensagem;

TfrmCadastroDeFuncionarios::TfrmCadastroDeFuncionarios(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Funcionários"))
{
    setObjectName(QStringLiteral("frmCadastroDeFuncionarios"));
    // Only hidden; exclui is not overridden here.
    btnExcluir->hide();  // employees are not deleted here
    btnNovo->setObjectName(QStringLiteral("btnNovoFuncionario"));
    btnAlterar->setObjectName(QStringLiteral("btnAlteraFuncionario"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvarFuncionario"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelarFuncionario"));
    btnSair->setObjectName(QStringLiteral("btnSairFuncionario"));
    // Removing and re-inserting at index 0 makes Detalhes the first tab.
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, QStringLiteral("Detalhes"));

    edtBuscaFuncionario = edtPesquisa;
    edtBuscaFuncionario->setObjectName(QStringLiteral("edtBuscaFuncionario"));
    // The search text is uppercased as it is typed, and the cursor is put back because setText
    // moves it to the end. textEdited is not emitted by setText, so the handler does not call
    // itself.
    connect(edtBuscaFuncionario, &QLineEdit::textEdited, edtBuscaFuncionario, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edtBuscaFuncionario->cursorPosition();
            edtBuscaFuncionario->setText(t.toUpper());
            edtBuscaFuncionario->setCursorPosition(pos);
        }
    });
    // The first direct QLabel child of the Listagem tab is the frame's search prompt.
    tabListagem->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)
        ->setText(QStringLiteral("Digite um nome de funcionário: "));

    auto* g = new QGridLayout;
    int linha = 0;
    // Places a label and its field side by side; a pair at column 2 closes the row. Example:
    // Código goes to row 0, columns 0–1, and Data Cadastro to row 0, columns 2–3; linha then
    // becomes 1.
    auto par = [&](const QString& rotulo, QWidget* campo, int col) {
        g->addWidget(new QLabel(rotulo, tabDetalhes), linha, col);
        g->addWidget(campo, linha, col + 1);
        if (col == 2)
            ++linha;
    };
    edtCodFunc = new QLineEdit(tabDetalhes);
    edtCodFunc->setObjectName(QStringLiteral("edtCodFunc"));
    edtCodFunc->setReadOnly(true);
    edtCodFunc->setFocusPolicy(Qt::NoFocus);
    // The registration date is only displayed, and it is not in campos(), so enabling the form
    // never makes it editable.
    edtDtCadastro = campoData(tabDetalhes, QStringLiteral("edtDtCadastro"));
    edtDtCadastro->setReadOnly(true);
    edtDtCadastro->setFocusPolicy(Qt::NoFocus);
    par(QStringLiteral("Código:"), edtCodFunc, 0);
    par(QStringLiteral("Data Cadastro:"), edtDtCadastro, 2);
    edtNome = campoMaiusculo(tabDetalhes, QStringLiteral("edtNome"));
    g->addWidget(new QLabel(QStringLiteral("Nome:"), tabDetalhes), linha, 0);
    g->addWidget(edtNome, linha++, 1, 1, 3);
    edtEndereco = campoMaiusculo(tabDetalhes, QStringLiteral("edtEndereco"));
    g->addWidget(new QLabel(QStringLiteral("Endereço:"), tabDetalhes), linha, 0);
    g->addWidget(edtEndereco, linha++, 1, 1, 3);
    edtBairro = campoMaiusculo(tabDetalhes, QStringLiteral("edtBairro"));
    edtCidade = campoMaiusculo(tabDetalhes, QStringLiteral("edtCidade"));
    par(QStringLiteral("Bairro:"), edtBairro, 0);
    par(QStringLiteral("Cidade:"), edtCidade, 2);
    edtCep = campoMascara(tabDetalhes, QStringLiteral("edtCep"), QStringLiteral("99.999-999;_"));
    edtCpf = campoMascara(tabDetalhes, QStringLiteral("edtCpf"), QStringLiteral("999.999.999-99;_"));
    par(QStringLiteral("CEP:"), edtCep, 0);
    par(QStringLiteral("CPF:"), edtCpf, 2);
    edtIdentidade = campoMaiusculo(tabDetalhes, QStringLiteral("edtIdentidade"));
    edtCtps = campoMaiusculo(tabDetalhes, QStringLiteral("edtCtps"));
    par(QStringLiteral("Identidade:"), edtIdentidade, 0);
    par(QStringLiteral("CTPS:"), edtCtps, 2);
    edtPis = campoMaiusculo(tabDetalhes, QStringLiteral("edtPis"));
    edtTitulo = campoMaiusculo(tabDetalhes, QStringLiteral("edtTitulo"));
    par(QStringLiteral("PIS:"), edtPis, 0);
    par(QStringLiteral("Título Eleitor:"), edtTitulo, 2);
    edtReservista = campoMaiusculo(tabDetalhes, QStringLiteral("edtReservista"));
    edtSro = campoMaiusculo(tabDetalhes, QStringLiteral("edtSro"));
    par(QStringLiteral("Reservista:"), edtReservista, 0);
    par(QStringLiteral("SRO:"), edtSro, 2);
    edtDtNascimento = campoData(tabDetalhes, QStringLiteral("edtDtNascimento"));
    edtDtAdmissao = campoData(tabDetalhes, QStringLiteral("edtDtAdmissao"));
    par(QStringLiteral("Data Nascimento:"), edtDtNascimento, 0);
    par(QStringLiteral("Data Admissão:"), edtDtAdmissao, 2);
    edtDtDemissao = campoData(tabDetalhes, QStringLiteral("edtDtDemissao"));
    edtFuncao = campoMaiusculo(tabDetalhes, QStringLiteral("edtFuncao"));
    par(QStringLiteral("Data Demissão:"), edtDtDemissao, 0);
    par(QStringLiteral("Função:"), edtFuncao, 2);
    rgSexo = new QGroupBox(QStringLiteral("Sexo:"), tabDetalhes);
    rgSexo->setObjectName(QStringLiteral("rgSexo"));
    grpSexo = grupoRadio(rgSexo, {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                  {QStringLiteral("Feminino"), QStringLiteral("F")}});
    rgRecebeComissao = new QGroupBox(QStringLiteral("Recebe Comissão:"), tabDetalhes);
    rgRecebeComissao->setObjectName(QStringLiteral("rgRecebeComissao"));
    grpRecebeComissao = grupoRadio(rgRecebeComissao, {{QStringLiteral("Sim"), QStringLiteral("S")},
                                                      {QStringLiteral("Não"), QStringLiteral("N")}});
    g->addWidget(rgSexo, linha, 0, 1, 2);
    g->addWidget(rgRecebeComissao, linha++, 2, 1, 2);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(g);
    dl->addStretch(1);

    // Detalhes is shown first, but with every field in campos() disabled until Novo or Alterar.
    PageControl1->setCurrentWidget(tabDetalhes);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// Includes the two group boxes; disabling a box disables its radio buttons too.
QList<QWidget*> TfrmCadastroDeFuncionarios::campos() const
{
    return {edtNome, edtEndereco, edtBairro, edtCidade, edtCep, edtCpf, edtIdentidade, edtCtps,
            edtPis, edtTitulo, edtReservista, edtSro, edtDtNascimento, edtDtAdmissao, edtDtDemissao,
            edtFuncao, rgSexo, rgRecebeComissao};
}

// "Alterar" only for a row picked in the grid since the last save or cancel.
void TfrmCadastroDeFuncionarios::atualizaBotoes()
{
    RegistryWindow::atualizaBotoes();
    // Example: after a row is picked, the state is Navegando and m_codfunc is, say, 7, so Alterar
    // is on. After Novo, a save or a cancel, m_escolhido is false and Alterar stays off until a
    // row is picked again.
    btnAlterar->setEnabled(estado() == Estado::Navegando && m_escolhido && m_codfunc != 0);
}

void TfrmCadastroDeFuncionarios::linhaEscolhida()
{
    // The flag is set before the frame's handling, so atualizaBotoes already sees it if the frame
    // calls it.
    m_escolhido = true;
    RegistryWindow::linhaEscolhida();
}

void TfrmCadastroDeFuncionarios::habilitaDetalhes(bool habilita)
{
    // Enabling the fields, as for Novo or Alterar, clears the pick.
    if (habilita)
        m_escolhido = false;
    for (QWidget* w : campos())
        w->setEnabled(habilita);
}

void TfrmCadastroDeFuncionarios::carregaLista(const QString& filtro)
{
    // Unlike the client window, the frame's filter text is passed on unchanged.
    QList<QVariantMap> linhas = listaFuncionarios(filtro);
    formataDatas(linhas, {QStringLiteral("dtnascimento"), QStringLiteral("dtadmissao"), QStringLiteral("dtdemissao"),
                          QStringLiteral("dtcadastro")});
    mostraLinhas({{QStringLiteral("codfunc"), QStringLiteral("Código")},
                  {QStringLiteral("nome"), QStringLiteral("Nome")},
                  {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                  {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                  {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                  {QStringLiteral("cep"), QStringLiteral("CEP")},
                  {QStringLiteral("cpf"), QStringLiteral("CPF")},
                  {QStringLiteral("identidade"), QStringLiteral("Identidade")},
                  {QStringLiteral("ctps"), QStringLiteral("CTPS")},
                  {QStringLiteral("pis"), QStringLiteral("PIS")},
                  {QStringLiteral("titulo"), QStringLiteral("Título de Eleitor")},
                  {QStringLiteral("reservista"), QStringLiteral("Reservista")},
                  {QStringLiteral("sro"), QStringLiteral("SRO")},
                  {QStringLiteral("dtnascimento"), QStringLiteral("Dt. Nascimento")},
                  {QStringLiteral("dtadmissao"), QStringLiteral("Dt. Admissão")},
                  {QStringLiteral("dtdemissao"), QStringLiteral("Dt. Demissão")},
                  {QStringLiteral("sexo"), QStringLiteral("Sexo")},
                  {QStringLiteral("funcao"), QStringLiteral("Função")},
                  {QStringLiteral("dtcadastro"), QStringLiteral("Dt. Cadastro")}},
                 linhas);
}

void TfrmCadastroDeFuncionarios::carregaRegistro(const QVariant& chave)
{
    // The key is read as an int. A missing record clears the form without a message, which leaves
    // m_codfunc at 0.
    const std::optional<Funcionario> f = lerFuncionario(chave.toInt());
    if (!f) {
        limpaDetalhes();
        return;
    }
    m_codfunc = f->codfunc;
    edtCodFunc->setText(QString::number(f->codfunc));
    edtNome->setText(f->nome);
    edtEndereco->setText(f->endereco);
    edtBairro->setText(f->bairro);
    edtCidade->setText(f->cidade);
    edtCep->setText(f->cep);
    edtCpf->setText(f->cpf);
    edtIdentidade->setText(f->identidade);
    edtCtps->setText(f->ctps);
    edtPis->setText(f->pis);
    edtTitulo->setText(f->titulo);
    edtReservista->setText(f->reservista);
    edtSro->setText(f->sro);
    mostraData(edtDtNascimento, f->dtnascimento);
    mostraData(edtDtAdmissao, f->dtadmissao);
    mostraData(edtDtDemissao, f->dtdemissao);
    mostraData(edtDtCadastro, f->dtcadastro);
    edtFuncao->setText(f->funcao);
    marca(grpSexo, f->sexo);
    marca(grpRecebeComissao, f->recebecomissao);
}

void TfrmCadastroDeFuncionarios::limpaDetalhes()
{
    m_codfunc = 0;
    for (QLineEdit* e : {edtCodFunc, edtNome, edtEndereco, edtBairro, edtCidade, edtCep, edtCpf, edtIdentidade, edtCtps,
                         edtPis, edtTitulo, edtReservista, edtSro, edtDtNascimento, edtDtAdmissao, edtDtDemissao,
                         edtDtCadastro, edtFuncao})
        e->clear();
    marca(grpSexo, QString());
    marca(grpRecebeComissao, QString());
}

void TfrmCadastroDeFuncionarios::aposNovo()
{
    edtNome->setFocus();
}

bool TfrmCadastroDeFuncionarios::salva(bool incluindo)
{
    Funcionario f;
    // Each date field is paired with its destination in f. The loop stops at the first date that
    // does not exist, with focus on that field and nothing stored.
    const QList<QPair<QLineEdit*, QDate*>> datas{{edtDtNascimento, &f.dtnascimento},
                                                 {edtDtAdmissao, &f.dtadmissao},
                                                 {edtDtDemissao, &f.dtdemissao}};
    for (const auto& [campo, destino] : datas) {
        bool ok = true;
        *destino = dataDigitada(campo, &ok);
        if (!ok) {
            mensagem(this, QStringLiteral("A data digitada não existe, por favor, verifique."), QStringLiteral("Atenção"),
                     Icon::Warning);
            campo->setFocus();
            return false;
        }
    }
    // 0 asks gravaFuncionario for a new record; its return value is not kept. The registration
    // date is not taken from the form.
    f.codfunc = incluindo ? 0 : m_codfunc;
    f.nome = edtNome->text();
    f.endereco = edtEndereco->text();
    f.bairro = edtBairro->text();
    f.cidade = edtCidade->text();
    f.cep = textoMascara(edtCep);
    f.cpf = textoMascara(edtCpf);
    f.identidade = edtIdentidade->text();
    f.ctps = edtCtps->text();
    f.pis = edtPis->text();
    f.titulo = edtTitulo->text();
    f.reservista = edtReservista->text();
    f.sro = edtSro->text();
    f.funcao = edtFuncao->text();
    f.sexo = valorMarcado(grpSexo);
    f.recebecomissao = valorMarcado(grpRecebeComissao);
    try {
        gravaFuncionario(f);
    } catch (const Recusa& r) {
        mostraRecusa(this, r);
        return false;
    }
    // the form is left empty until a row is picked again or "Novo" is pressed
    limpaDetalhes();
    // The status message names the employee, not the code.
    shell::avisaNaBarra(this, QStringLiteral("Funcionário %1 gravado.").arg(f.nome));
    return true;
}

} // namespace people
