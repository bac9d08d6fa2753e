/*
 * Edits the groups of managerial accounts by overriding the record-form hooks of
 * RegistroFinanceiro. It supplies the grid columns, fills and clears a single description field,
 * and validates and writes each group through the group functions. The code of the group on screen
 * is kept in m_codigo; an update sends that code, and an insert sends 0. The search box is hidden,
 * and the listing ignores the filter.
 */
#include "tfrmcadastogrupocontas.h"
#include "contas.h"

#include "shell/dialogs.h"

#include <QAbstractItemModel>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace finance {

using shell::Icon;

TfrmCadastoGrupoContas::TfrmCadastoGrupoContas(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Cadastro de Grupo de Contas Gerencial"))
{
    setObjectName(QStringLiteral("frmCadastoGrupoContas"));
    // With the search hidden, carregaLista ignores the filter it receives.
    escondePesquisa();
    setMensagemCancelar(QStringLiteral("Operação cancelada com sucesso."));

    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    edtDescricao = new QLineEdit(tabDetalhes);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    shell::limitaCaracteres(edtDescricao, 50);
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);

    // Starts on the listing with the details disabled.
    PageControl1->setCurrentWidget(tabListagem);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

void TfrmCadastoGrupoContas::carregaLista(const QString&)
{
    mostraLinhas({{QStringLiteral("codgrupoconta"), QStringLiteral("Código")},
                  {QStringLiteral("descricao"), QStringLiteral("Descrição")}},
                 listaGrupos());
    // odd record numbers white on grey, even black on white
    QAbstractItemModel* m = DBGrid1->model();
    // Stripes by record number. For example, r = 0 is record 1, which is odd and gets a gray
    // background with white text; r = 1 is record 2 and gets a white background with black text.
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool impar = (r + 1) % 2 == 1;
        for (int c = 0; c < m->columnCount(); ++c) {
            m->setData(m->index(r, c), QColor(impar ? Qt::gray : Qt::white), Qt::BackgroundRole);
            m->setData(m->index(r, c), QColor(impar ? Qt::white : Qt::black), Qt::ForegroundRole);
        }
    }
}

void TfrmCadastoGrupoContas::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerGrupo(chave.toInt());
    // Remembered so that a later update goes to this group.
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtDescricao->setText(r.value(QStringLiteral("descricao")).toString());
}

void TfrmCadastoGrupoContas::limpaDetalhes()
{
    m_codigo = 0;
    lblCodigo->clear();
    edtDescricao->clear();
}

void TfrmCadastoGrupoContas::habilitaDetalhes(bool habilita)
{
    edtDescricao->setEnabled(habilita);
    if (habilita)
        edtDescricao->setFocus();
}

bool TfrmCadastoGrupoContas::salva(bool incluindo)
{
    if (edtDescricao->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Digite a descrição do grupo."), QStringLiteral("Atenção"), Icon::Warning);
        edtDescricao->setFocus();
        return false;
    }
    // Passing 0 asks for a new group; otherwise the group on screen is rewritten. The return value
    // is the group's code.
    const int codigo = gravaGrupo(incluindo ? 0 : m_codigo, edtDescricao->text());
    // A result of 0 means the group no longer exists. The details are cleared and the method still
    // returns true, the same as a completed save.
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

bool TfrmCadastoGrupoContas::exclui(const QVariant& chave)
{
    if (!confirma(QStringLiteral("Tem certeza de que quer excluir esse registro?"))) {
        shell::mensagem(this, QStringLiteral("Operação abortada com sucesso."), QStringLiteral("Informação"),
                        Icon::Information);
        return false;
    }
    // Any result other than Excluido gets the same message, which says the group still holds
    // accounts.
    if (excluiGrupo(chave.toInt()) != Exclusao::Excluido) {
        shell::mensagem(this, QStringLiteral("Este grupo não pode ser excluído: existem contas gerenciais nele."),
                        QStringLiteral("Atenção"), Icon::Warning);
        return false;
    }
    shell::mensagem(this, QStringLiteral("Registro excluído com sucesso."), QStringLiteral("Informação"), Icon::Information);
    return true;
}

} // namespace finance
