/*
 * Manages employee advances ("vales") on the RegistroFinanceiro list-and-detail frame. The list
 * shows open advances matching a name filter, with overdue ones in red; the detail tab edits one
 * advance. carregaRegistro reads a Vale into m_lido and remembers the due-date text as displayed.
 * podeAlterar refuses an advance that is already settled. salva asks for confirmation, checks
 * every field and then calls gravaVale, passing m_lido as the previous state when editing. While
 * the form is not navigating, an event filter runs each field's exit check when that field loses
 * focus, and salva runs the same checks again before writing.
 */
#include "tfrminclusaovale.h"
#include "telafinanceira.h"
#include "tfrmpesquisafuncionariovale.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

using people::Recusa;
using shell::Icon;

TfrmInclusaoVale::TfrmInclusaoVale(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Inclusão de Vales"))
{
    setObjectName(QStringLiteral("frmInclusaoVale"));
    setTituloPesquisa(QStringLiteral("Digite o Nome do Funcionário desejado:"));
    // The detail tab is moved to the first position, and the delete button is hidden, so advances
    // can only be created or corrected here.
    PageControl1->tabBar()->moveTab(PageControl1->indexOf(tabDetalhes), 0);
    btnExcluir->hide();

    auto* form = new QFormLayout;
    lblCodVale = new QLabel(tabDetalhes);
    lblCodVale->setObjectName(QStringLiteral("lblCodVale"));
    form->addRow(QStringLiteral("Número do Vale:"), lblCodVale);
    lblDtVale = new QLabel(tabDetalhes);
    lblDtVale->setObjectName(QStringLiteral("lblDtVale"));
    form->addRow(QStringLiteral("Dt. Vale:"), lblDtVale);
    auto* func = new QHBoxLayout;
    edtCodFunc = new QLineEdit(tabDetalhes);
    edtCodFunc->setObjectName(QStringLiteral("edtCodFunc"));
    // The employee code accepts only integers from 0 to 999999999.
    edtCodFunc->setValidator(new QIntValidator(0, 999999999, edtCodFunc));
    edtCodFunc->setMaximumWidth(90);
    btnBuscaFunc = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnBuscaFunc->setObjectName(QStringLiteral("btnBuscaFunc"));
    btnBuscaFunc->setMaximumWidth(30);
    lblNome = new QLabel(tabDetalhes);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    func->addWidget(edtCodFunc);
    func->addWidget(btnBuscaFunc);
    func->addWidget(new QLabel(QStringLiteral("Nome:"), tabDetalhes));
    func->addWidget(lblNome, 1);
    form->addRow(QStringLiteral("Cód. Funcionário:"), func);
    edtDtVenc = people::campoData(tabDetalhes, QStringLiteral("edtDtVenc"));
    edtDtVenc->setMaximumWidth(110);
    form->addRow(QStringLiteral("Dt. Vencimento:"), edtDtVenc);
    edtValor = new QLineEdit(tabDetalhes);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(140);
    form->addRow(QStringLiteral("Valor:"), edtValor);
    memHistorico = new QPlainTextEdit(tabDetalhes);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    // Tab moves focus out of the history box instead of inserting a tab character, so keyboard
    // users are not trapped in it.
    memHistorico->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Histórico:"), memHistorico);
    auto* v = new QVBoxLayout(tabDetalhes);
    v->addLayout(form);
    v->addStretch(1);

    // The filter watches the four fields returned by campos(); eventFilter turns their focus loss
    // into the exit checks.
    for (QWidget* w : campos())
        w->installEventFilter(this);
    connect(btnBuscaFunc, &QPushButton::clicked, this, &TfrmInclusaoVale::btnBuscaFuncClick);

    PageControl1->setCurrentWidget(tabDetalhes);
    // The fields are locked before the list loads, so the form starts in browsing mode with
    // nothing editable.
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// Returns the four editable fields, shared by the event filter setup, habilitaDetalhes and the
// highlighting in salva.
QList<QWidget*> TfrmInclusaoVale::campos() const
{
    return {edtCodFunc, edtDtVenc, edtValor, memHistorico};
}

void TfrmInclusaoVale::atualizaBotoes()
{
    RegistroFinanceiro::atualizaBotoes();
    // The search button is enabled after the base class updates the buttons, whatever state the
    // form is in.
    btnBuscaFunc->setEnabled(true);
}

void TfrmInclusaoVale::carregaLista(const QString& filtro)
{
    // paraGrade formats the two date columns and the value column for display. The raw rows in
    // linhas are still used below to read each due date.
    const QList<QVariantMap> linhas = listaValesAbertos(filtro);
    mostraLinhas({{QStringLiteral("codvale"), QStringLiteral("Vale")},
                  {QStringLiteral("dtvale"), QStringLiteral("Dt. Vale")},
                  {QStringLiteral("dtvenc"), QStringLiteral("Vencimento")},
                  {QStringLiteral("valor"), QStringLiteral("Valor")},
                  {QStringLiteral("codfunc"), QStringLiteral("Código")},
                  {QStringLiteral("nome"), QStringLiteral("Nome")}},
                 paraGrade(linhas, {QStringLiteral("dtvale"), QStringLiteral("dtvenc")}, {QStringLiteral("valor")}));
    // Column 3 is the value column.
    alinhaValores(DBGrid1, {3});
    // overdue advances in red
    QAbstractItemModel* m = DBGrid1->model();
    const QDate hoje = QDate::currentDate();
    // Grid row r is taken to match linhas[r]. The test is strictly earlier than today: an advance
    // due yesterday is painted red, while one due today is not.
    for (int r = 0; r < linhas.size(); ++r) {
        const QDate venc = linhas.at(r).value(QStringLiteral("dtvenc")).toDate();
        if (venc.isValid() && venc < hoje)
            for (int c = 0; c < m->columnCount(); ++c)
                m->setData(m->index(r, c), QColor(Qt::red), Qt::ForegroundRole);
    }
}

void TfrmInclusaoVale::carregaRegistro(const QVariant& chave)
{
    m_lido = lerVale(chave.toLongLong());
    // An unknown key leaves the detail tab cleared, with m_lido empty.
    if (!m_lido) {
        limpaDetalhes();
        return;
    }
    lblCodVale->setText(QString::number(m_lido->codvale));
    lblDtVale->setText(reports::dataBR(m_lido->dtvale));
    edtCodFunc->setText(QString::number(m_lido->codfunc));
    lblNome->setText(nomeFuncionario(m_lido->codfunc));
    people::mostraData(edtDtVenc, m_lido->dtvenc);
    mostraValor(edtValor, m_lido->valor);
    memHistorico->setPlainText(m_lido->historico);
    // The stored due date is kept exactly as mostraData rendered it, so edtDtVencExit can tell
    // whether the user changed it.
    m_vencimentoLido = edtDtVenc->text();
}

void TfrmInclusaoVale::limpaDetalhes()
{
    m_lido.reset();
    for (QLabel* l : {lblCodVale, lblDtVale, lblNome})
        l->clear();
    edtCodFunc->clear();
    edtDtVenc->clear();
    edtValor->clear();
    memHistorico->clear();
    // The value is read back from the field instead of being set to a literal, so it equals
    // whatever text the cleared date field reports.
    m_vencimentoLido = edtDtVenc->text();
}

void TfrmInclusaoVale::habilitaDetalhes(bool habilita)
{
    for (QWidget* w : campos())
        w->setEnabled(habilita);
    // Only a new advance gets today's date shown as its advance date; an edited one keeps the date
    // carregaRegistro displayed.
    if (habilita && estado() == Estado::Incluindo)
        lblDtVale->setText(reports::dataBR(QDate::currentDate()));
    if (!habilita)
        pintaAqua(campos(), false);
    if (habilita)
        edtCodFunc->setFocus();
}

// Loads the chosen advance and allows editing only if it exists and quitado_() is false. If
// executa fails, ok stays false and editing is refused.
bool TfrmInclusaoVale::podeAlterar(const QVariant& chave)
{
    bool ok = false;
    executa([&] {
        carregaRegistro(chave);
        if (!m_lido)
            return;
        if (m_lido->quitado_()) {
            shell::mensagem(this, QStringLiteral("Este vale já foi quitado e não pode ser alterado."),
                            QStringLiteral("Atenção"), Icon::Information);
            return;
        }
        ok = true;
    });
    return ok;
}

void TfrmInclusaoVale::aviso(const QString& texto, QWidget* foco)
{
    shell::mensagem(this, texto, QStringLiteral("Atenção"), Icon::Information);
    if (foco)
        foco->setFocus();
}

// Returns false, with a message and focus back on the code, when the code is blank or matches no
// employee name. Returns false without a message of its own when the lookup inside executa fails.
// On success, lblNome shows the employee name.
bool TfrmInclusaoVale::edtCodFuncExit()
{
    if (edtCodFunc->text().trimmed().isEmpty()) {
        lblNome->clear();
        aviso(QStringLiteral("Por favor, selecione um funcionário"), edtCodFunc);
        return false;
    }
    QString nome;
    if (!executa([&] { nome = nomeFuncionario(edtCodFunc->text().toInt()); }))
        return false;
    lblNome->setText(nome);
    if (nome.isEmpty()) {
        aviso(QStringLiteral("Funcionário inexistente, por favor, verifique se digitou corretamente o código dele."),
              edtCodFunc);
        return false;
    }
    return true;
}

bool TfrmInclusaoVale::edtDtVencExit()
{
    // A blank field and an unparseable date get the same message.
    if (dataVazia(edtDtVenc)) {
        aviso(QStringLiteral("Por favor, informe um vencimento"), edtDtVenc);
        return false;
    }
    const QDate d = dataDe(edtDtVenc);
    if (!d.isValid()) {
        aviso(QStringLiteral("Por favor, informe um vencimento"), edtDtVenc);
        return false;
    }
    // a stored due date already past is kept when the clerk corrects something else
    if (d < QDate::currentDate() && edtDtVenc->text() != m_vencimentoLido) {
        aviso(QStringLiteral("Por favor, informe um vencimento que seja maior ou igual à data atual"), edtDtVenc);
        return false;
    }
    return true;
}

bool TfrmInclusaoVale::edtValorExit()
{
    // centavosDe yields an optional amount. A blank field, text that does not parse, zero and
    // negative amounts are all refused. On success, the field is rewritten by mostraValor.
    const auto v = centavosDe(edtValor);
    if (edtValor->text().trimmed().isEmpty() || !v || *v <= 0) {
        aviso(QStringLiteral("Por favor, informe um valor para o vale"), edtValor);
        return false;
    }
    mostraValor(edtValor, *v);
    return true;
}

bool TfrmInclusaoVale::memHistoricoExit()
{
    if (memHistorico->toPlainText().trimmed().isEmpty()) {
        // No focus target is passed, so focus stays wherever it was going.
        aviso(QStringLiteral("Por favor, digite um histórico"), nullptr);
        return false;
    }
    return true;
}

void TfrmInclusaoVale::btnBuscaFuncClick()
{
    TfrmPesquisaFuncionarioVale p(this);
    // abrePara receives the code field and a callback that reruns edtCodFuncExit, so the name
    // label and the checks follow whatever code the search puts in the field.
    p.abrePara(edtCodFunc, [this] { edtCodFuncExit(); });
}

bool TfrmInclusaoVale::salva(bool incluindo)
{
    // Answering no to the confirmation discards the edit. A new advance, or one with no loaded
    // record, is cleared; an existing one is reloaded from storage. The method then returns true,
    // as it does after a successful save.
    if (!shell::pergunta(this, QStringLiteral("Deseja gravar esse vale?"), QStringLiteral("Atenção"), Icon::Question)) {
        // "Não" drops the edit
        if (incluindo || !m_lido)
            limpaDetalhes();
        else
            executa([&] { carregaRegistro(m_lido->codvale); });
        return true;
    }
    const auto valor = centavosDe(edtValor);
    // If any required field is blank, all four fields are highlighted and the save stops before
    // the individual checks run.
    if (edtCodFunc->text().trimmed().isEmpty() || dataVazia(edtDtVenc) || edtValor->text().trimmed().isEmpty()
        || memHistorico->toPlainText().trimmed().isEmpty()) {
        pintaAqua(campos(), true);
        aviso(QStringLiteral("Por favor, verifique os campos em destaques e veja se estão preenchidos"), edtCodFunc);
        return false;
    }
    // The per-field checks stop at the first failure. The history field was already covered by the
    // blank test above.
    if (!edtCodFuncExit() || !edtDtVencExit() || !edtValorExit())
        return false;
    Vale v;
    v.codfunc = edtCodFunc->text().toInt();
    v.dtvenc = dataDe(edtDtVenc);
    // value_or(0) is not reached with an empty value, since edtValorExit has just required a
    // positive amount.
    v.valor = valor.value_or(0);
    v.historico = memHistorico->toPlainText().trimmed();
    try {
        // When editing, the advance as it was loaded goes along as the previous state; when
        // including, nullopt goes instead.
        const qlonglong cod = gravaVale(v, incluindo ? std::nullopt : m_lido, sales::operadorLogado(),
                                        shell::sessao().CaixaLogado);
        // A returned code of 0 means nothing was written, because the advance was settled or
        // changed elsewhere. The current stored version is reloaded and true is returned.
        if (cod == 0) {
            shell::mensagem(this,
                            QStringLiteral("Este vale foi quitado ou alterado em outra estação enquanto era editado. "
                                           "Nada foi gravado; confira o vale como está agora."),
                            QStringLiteral("Atenção"), Icon::Warning);
            if (m_lido)
                carregaRegistro(m_lido->codvale);
            return true;
        }
        // Reloading by the returned code shows the advance as stored, including the number it
        // received.
        carregaRegistro(cod);
    } catch (const Recusa& r) {
        shell::mensagem(this, r.texto(), r.caption(), r.icone());
        return false;
    }
    shell::mensagem(this, QStringLiteral("Vale gravado com sucesso!"), QStringLiteral("Atenção"), Icon::Information);
    return true;
}

bool TfrmInclusaoVale::eventFilter(QObject* obj, QEvent* ev)
{
    // The check runs only on a real focus exit, from a visible field, while the form is not
    // navigating. The event is always passed on to the base class, never consumed here.
    if (ev->type() == QEvent::FocusOut && shell::saidaDeVerdade(ev) && static_cast<QWidget*>(obj)->isVisible()
        && estado() != Estado::Navegando) {
        if (obj == edtCodFunc)
            edtCodFuncExit();
        else if (obj == edtDtVenc)
            edtDtVencExit();
        else if (obj == edtValor)
            edtValorExit();
        else if (obj == memHistorico)
            memHistoricoExit();
    }
    return RegistroFinanceiro::eventFilter(obj, ev);
}

} // namespace finance
