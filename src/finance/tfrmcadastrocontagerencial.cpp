/*
 * Edits managerial accounts. Each account has a description, a group chosen from a combo box whose
 * code is echoed in a read-only field, and an expense flag held by two radio buttons. The
 * read-only code field, not the combo, is what gets validated and saved. Picking a group in the
 * combo writes its code there, and m_carregando blocks that write while the code itself fills the
 * combo or sets its selection. The group list is reloaded whenever a record is loaded or the
 * details are enabled. Accounts kContaFechamentoCaixa and kContaVales are refused deletion
 * outright.
 */
#include "tfrmcadastrocontagerencial.h"
#include "contas.h"

#include "shell/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace finance {

using shell::Icon;

namespace {
// Values for the radio buttons in their order: Sim maps to S and Não to N, for marca and marcado.
const QStringList kSimNao = {QStringLiteral("S"), QStringLiteral("N")};
}

TfrmCadastroContaGerencial::TfrmCadastroContaGerencial(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Cadastro de Contas Gerenciais"))
{
    setObjectName(QStringLiteral("frmCadastroContaGerencial"));
    setMensagemCancelar(QStringLiteral("Operação cancelada com sucesso."));
    setTituloPesquisa(QStringLiteral("Digite o Nome da Conta Desejada:"));

    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    cbGrupo = new QComboBox(tabDetalhes);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    form->addRow(QStringLiteral("Grupo:"), cbGrupo);
    edtCodGrupo = new QLineEdit(tabDetalhes);
    edtCodGrupo->setObjectName(QStringLiteral("edtCodGrupo"));
    edtCodGrupo->setReadOnly(true);
    edtCodGrupo->setMaximumWidth(80);
    form->addRow(QStringLiteral("Cód. Grupo:"), edtCodGrupo);
    edtDescricao = new QLineEdit(tabDetalhes);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    shell::limitaCaracteres(edtDescricao, 50);
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);
    auto* despesa = new QGroupBox(QStringLiteral("Despesa:"), tabDetalhes);
    despesa->setObjectName(QStringLiteral("rgpDespesa"));
    auto* dl = new QHBoxLayout(despesa);
    rbDespesaSim = new QRadioButton(QStringLiteral("Sim"), despesa);
    rbDespesaNao = new QRadioButton(QStringLiteral("Não"), despesa);
    dl->addWidget(rbDespesaSim);
    dl->addWidget(rbDespesaNao);
    dl->addStretch(1);
    form->addRow(despesa);
    auto* v = new QVBoxLayout(tabDetalhes);
    v->addLayout(form);
    v->addStretch(1);

    // Only a user's pick copies the code. While m_carregando is set, the selection changes made by
    // clear() and setCurrentIndex leave the code field alone.
    connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_carregando && i >= 0)
            edtCodGrupo->setText(cbGrupo->itemData(i).toString());
    });

    PageControl1->setCurrentWidget(tabListagem);
    // The combo is filled before the details are disabled and the list is loaded.
    executa([&] { carregaGrupos(); });
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

void TfrmCadastroContaGerencial::carregaGrupos()
{
    // clear() below emits an index change of -1; the flag keeps that from wiping the code field.
    m_carregando = true;
    const QString atual = edtCodGrupo->text();
    cbGrupo->clear();
    for (const QVariantMap& g : listaGrupos())
        cbGrupo->addItem(g.value(QStringLiteral("descricao")).toString(), g.value(QStringLiteral("codgrupoconta")));
    m_carregando = false;
    // Restores the code that was on screen before the refill, so reloading the groups keeps the
    // current choice.
    mostraGrupo(atual);
}

void TfrmCadastroContaGerencial::mostraGrupo(const QString& codigo)
{
    m_carregando = true;
    // An empty code clears the selection. A code not in the list also gives -1 from findData: for
    // example, code 7 with no group 7 leaves the combo blank while the code field still shows 7.
    cbGrupo->setCurrentIndex(codigo.isEmpty() ? -1 : cbGrupo->findData(codigo.toInt()));
    edtCodGrupo->setText(codigo);
    m_carregando = false;
}

void TfrmCadastroContaGerencial::carregaLista(const QString& filtro)
{
    mostraLinhas({{QStringLiteral("codconta"), QStringLiteral("Código")},
                  {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                  {QStringLiteral("codgrupoconta"), QStringLiteral("Grupo")},
                  {QStringLiteral("despesa"), QStringLiteral("Despesa")}},
                 listaContas(filtro));
}

void TfrmCadastroContaGerencial::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerConta(chave.toInt());
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtDescricao->setText(r.value(QStringLiteral("descricao")).toString());
    // Read before carregaGrupos, which reselects the code still on screen from the previous
    // record; mostraGrupo then sets this record's group. A null group shows as empty.
    const QVariant grupo = r.value(QStringLiteral("codgrupoconta"));
    carregaGrupos();
    mostraGrupo(grupo.isNull() ? QString() : grupo.toString());
    // Checks Sim for S and Não for N.
    marca({rbDespesaSim, rbDespesaNao}, kSimNao, r.value(QStringLiteral("despesa")).toString());
}

void TfrmCadastroContaGerencial::limpaDetalhes()
{
    m_codigo = 0;
    lblCodigo->clear();
    edtDescricao->clear();
    mostraGrupo({});
    // Clearing leaves both expense buttons unchecked.
    marca({rbDespesaSim, rbDespesaNao}, kSimNao, {});
}

void TfrmCadastroContaGerencial::habilitaDetalhes(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(cbGrupo), static_cast<QWidget*>(edtDescricao),
                       static_cast<QWidget*>(rbDespesaSim), static_cast<QWidget*>(rbDespesaNao)})
        w->setEnabled(habilita);
    edtCodGrupo->setEnabled(habilita);
    if (habilita) {
        // groups added meanwhile show up in the list
        executa([&] { carregaGrupos(); });
        // A new record with no choice defaults to Não; a loaded record keeps the flag it was read
        // with.
        if (m_codigo == 0 && marcado({rbDespesaSim, rbDespesaNao}, kSimNao).isEmpty())
            rbDespesaNao->setChecked(true);
        cbGrupo->setFocus();
    }
}

bool TfrmCadastroContaGerencial::salva(bool incluindo)
{
    // The group is checked through the code field, which is filled only by a combo pick or by a
    // loaded record.
    if (edtCodGrupo->text().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Escolha o grupo da conta."), QStringLiteral("Atenção"), Icon::Warning);
        cbGrupo->setFocus();
        return false;
    }
    if (edtDescricao->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Digite a descrição da conta."), QStringLiteral("Atenção"), Icon::Warning);
        edtDescricao->setFocus();
        return false;
    }
    QString despesa = marcado({rbDespesaSim, rbDespesaNao}, kSimNao);
    // Neither button checked, for example a stored flag that is neither S nor N, is saved as N.
    if (despesa.isEmpty())
        despesa = QStringLiteral("N");
    // Passing 0 asks for a new account. A result of 0 means the account no longer exists, and the
    // details are then cleared.
    const int codigo = gravaConta(incluindo ? 0 : m_codigo, edtDescricao->text(), edtCodGrupo->text().toInt(), despesa);
    if (codigo == 0) {
        shell::mensagem(this, QStringLiteral("Este registro foi excluído em outra estação."), QStringLiteral("Atenção"),
                        Icon::Warning);
        limpaDetalhes();
        return true;
    }
    m_codigo = codigo;
    lblCodigo->setText(QString::number(codigo));
    shell::mensagem(this, QStringLiteral("Registro salvo com sucesso."), QStringLiteral("Informação"), Icon::Information);
    return true;
}

bool TfrmCadastroContaGerencial::exclui(const QVariant& chave)
{
    const int codigo = chave.toInt();
    // These two accounts are refused before the confirmation, so excluiConta is never called for
    // them.
    if (codigo == kContaFechamentoCaixa || codigo == kContaVales) {
        recusaExclusao(true);
        return false;
    }
    if (!confirma(QStringLiteral("Tem certeza que quer excluir esse registro?"))) {
        shell::mensagem(this, QStringLiteral("Operação cancelada com sucesso."), QStringLiteral("Informação"),
                        Icon::Information);
        return false;
    }
    const Exclusao r = excluiConta(codigo);
    if (r != Exclusao::Excluido) {
        // Passes true only when the refusal is Fixo.
        recusaExclusao(r == Exclusao::Fixo);
        return false;
    }
    shell::mensagem(this, QStringLiteral("Registro excluído com sucesso."), QStringLiteral("Informação"), Icon::Information);
    return true;
}

} // namespace finance
