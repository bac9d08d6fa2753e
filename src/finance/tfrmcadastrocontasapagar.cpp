/*
 * Builds the payables form on RegistroFinanceiro and keeps every change tied to the title as last
 * read. carregaRegistro stores the read title in m_lido. podeAlterar reads it again and refuses a
 * title already paid. When editing, salva hands m_lido to gravaContaPagar, which returns 0 if the
 * stored title no longer matches. exclui deletes only the title held in m_lido. Field checks run
 * on focus-out through eventFilter and run again in salva before anything is written.
 * m_vencimentoLido and m_vencimentoAceito let a due date already stored, or already confirmed by
 * the user, pass without a second question.
 */
#include "tfrmcadastrocontasapagar.h"
#include "telafinanceira.h"
#include "tfrmbaixadetituloapagar.h"
#include "tfrmpesquisacontagerencial.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "sales/dinheiro.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "stock/tfrmpesquisafornecedores.h"

#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

using shell::Icon;

namespace {
// Codes stored for the type radios, in the same order as the {rbTipoA, rbTipoB} lists given to
// marca and marcado; reordering one without the other swaps the stored type.
const QStringList kTipos = {QStringLiteral("A"), QStringLiteral("B")};
}

// The widgets must exist before the event filter is installed and the signals are connected, and
// the calls at the end of this constructor touch all of them.
TfrmCadastroContasAPagar::TfrmCadastroContasAPagar(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Contas a Pagar"))
{
    setObjectName(QStringLiteral("frmCadastroContasAPagar"));
    setTituloPesquisa(QStringLiteral("Digite o nome do fornecedor desejado:"));
    edtPesquisa->setObjectName(QStringLiteral("MaskEdit1"));
    PageControl1->setTabText(PageControl1->indexOf(tabListagem), QStringLiteral("Relação"));
    // Moves the details tab to the first position; the list tab is relabelled "Relação".
    PageControl1->tabBar()->moveTab(PageControl1->indexOf(tabDetalhes), 0);

    btnBaixar = new QPushButton(QStringLiteral("Baixar Título"), Panel1);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnBaixar->setMinimumHeight(33);
    // Places the button just before Sair in the base toolbar.
    barra()->insertWidget(barra()->indexOf(btnSair), btnBaixar);

    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código"), lblCodigo);

    auto* fornec = new QHBoxLayout;
    edtCodFornec = new QLineEdit(tabDetalhes);
    edtCodFornec->setObjectName(QStringLiteral("edtCodFornec"));
    // Only digits up to 999999999 get through, so toLongLong later always parses. Empty text is
    // still allowed, which is why the exit handlers and salva test for it.
    edtCodFornec->setValidator(new QIntValidator(0, 999999999, edtCodFornec));
    edtCodFornec->setMaximumWidth(90);
    btnPesquisarFornecedor = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnPesquisarFornecedor->setObjectName(QStringLiteral("btnPesquisarFornecedor"));
    btnPesquisarFornecedor->setMaximumWidth(30);
    lblFornecedor = new QLabel(tabDetalhes);
    lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    fornec->addWidget(edtCodFornec);
    fornec->addWidget(btnPesquisarFornecedor);
    fornec->addWidget(new QLabel(QStringLiteral("Fornecedor:"), tabDetalhes));
    fornec->addWidget(lblFornecedor, 1);
    form->addRow(QStringLiteral("Cód. Fornecedor:"), fornec);

    lblDtLancamento = new QLabel(tabDetalhes);
    lblDtLancamento->setObjectName(QStringLiteral("lblDtLancamento"));
    form->addRow(QStringLiteral("Data Lançamento:"), lblDtLancamento);
    edtDtVenc = people::campoData(tabDetalhes, QStringLiteral("edtDtVenc"));
    edtDtVenc->setMaximumWidth(110);
    form->addRow(QStringLiteral("Dt. Vencimento:"), edtDtVenc);
    edtValor = new QLineEdit(tabDetalhes);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaximumWidth(140);
    edtValor->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Valor:"), edtValor);
    edtHistorico = new QLineEdit(tabDetalhes);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(500);
    form->addRow(QStringLiteral("Histórico:"), edtHistorico);

    auto* conta = new QHBoxLayout;
    edtContaGerencial = new QLineEdit(tabDetalhes);
    edtContaGerencial->setObjectName(QStringLiteral("edtContaGerencial"));
    edtContaGerencial->setValidator(new QIntValidator(0, 999999999, edtContaGerencial));
    edtContaGerencial->setMaximumWidth(90);
    btnPesquisaConta = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnPesquisaConta->setObjectName(QStringLiteral("btnPesquisaConta"));
    btnPesquisaConta->setMaximumWidth(30);
    lblConta = new QLabel(tabDetalhes);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    conta->addWidget(edtContaGerencial);
    conta->addWidget(btnPesquisaConta);
    conta->addWidget(lblConta, 1);
    form->addRow(QStringLiteral("Conta Gerencial:"), conta);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo:"), tabDetalhes);
    tipo->setObjectName(QStringLiteral("rgpTipo"));
    auto* tl = new QHBoxLayout(tipo);
    rbTipoA = new QRadioButton(QStringLiteral("A"), tipo);
    rbTipoB = new QRadioButton(QStringLiteral("B"), tipo);
    tl->addWidget(rbTipoA);
    tl->addWidget(rbTipoB);
    tl->addStretch(1);
    form->addRow(tipo);

    auto* nota = new QHBoxLayout;
    edtNumNota = new QLineEdit(tabDetalhes);
    edtNumNota->setObjectName(QStringLiteral("edtNumNota"));
    // The upper bound is the largest int, so the toInt call in salva cannot overflow.
    edtNumNota->setValidator(new QIntValidator(0, 2147483647, edtNumNota));
    edtNumNota->setMaximumWidth(120);
    edtDtEmissao = people::campoData(tabDetalhes, QStringLiteral("edtDtEmissao"));
    edtDtEmissao->setMaximumWidth(110);
    nota->addWidget(edtNumNota);
    nota->addWidget(new QLabel(QStringLiteral("Dt. Emissão"), tabDetalhes));
    nota->addWidget(edtDtEmissao);
    nota->addStretch(1);
    form->addRow(QStringLiteral("Nº Nota"), nota);

    auto* v = new QVBoxLayout(tabDetalhes);
    v->addLayout(form);
    v->addStretch(1);

    // These five fields get F4 searches and focus-out checks in eventFilter; the other fields are
    // only checked by salva.
    for (QWidget* w : {edtCodFornec, edtContaGerencial, edtDtVenc, edtDtEmissao, edtValor})
        w->installEventFilter(this);
    connect(btnPesquisarFornecedor, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnPesquisarFornecedorClick);
    connect(btnPesquisaConta, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnPesquisaContaClick);
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmCadastroContasAPagar::btnBaixarClick);
    // Cancelling removes the highlight that a failed save put on the required fields.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        pintaAqua(obrigatorios(), false);
        shell::mensagem(this, QStringLiteral("Procedimento cancelado com sucesso."), QStringLiteral("Atenção!"),
                        Icon::Information);
    });
    // showing the details reloads the names of the codes shown
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Runs only while browsing with a title read, so the names are looked up again from the
        // stored codes and never from half-typed ones.
        if (PageControl1->currentWidget() == tabDetalhes && estado() == Estado::Navegando && m_lido)
            executa([&] {
                lblFornecedor->setText(nomeFornecedor(m_lido->codfornec));
                lblConta->setText(descricaoConta(m_lido->codconta));
            });
    });

    PageControl1->setCurrentWidget(tabDetalhes);
    // The form opens on the details tab with every field disabled until an insert or an edit
    // begins.
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

QList<QWidget*> TfrmCadastroContasAPagar::obrigatorios() const
{
    // These are the fields painted by pintaAqua when salva finds one empty. Nota, emission date
    // and type are optional, so they are not in the list.
    return {edtCodFornec, edtDtVenc, edtValor, edtHistorico, edtContaGerencial};
}

void TfrmCadastroContasAPagar::atualizaBotoes()
{
    RegistroFinanceiro::atualizaBotoes();
    // The toolbar button needs both browsing mode and the "opbaixacontaspagar" permission;
    // btnBaixarClick repeats the same test.
    btnBaixar->setEnabled(estado() == Estado::Navegando && shell::sessao().permite(QStringLiteral("opbaixacontaspagar")));
}

void TfrmCadastroContasAPagar::carregaLista(const QString& filtro)
{
    mostraLinhas({{QStringLiteral("coddebito"), QStringLiteral("Débito")},
                  {QStringLiteral("dtlancamento"), QStringLiteral("Lançamento")},
                  {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento")},
                  {QStringLiteral("codfornec"), QStringLiteral("Código")},
                  {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                  {QStringLiteral("valor"), QStringLiteral("Valor")},
                  {QStringLiteral("saldo"), QStringLiteral("Saldo")}},
                 paraGrade(comSaldo(listaContasPagar(filtro)), {QStringLiteral("dtlancamento"), QStringLiteral("dtvencimento")},
                           {QStringLiteral("valor"), QStringLiteral("saldo")}));
    // Columns 5 and 6 are valor and saldo in the column list above, so a reordered column list
    // needs these indexes changed too.
    alinhaValores(DBGrid1, {5, 6});
}

// The balance is computed in integer cents. For example, valor 150,00 and amortizado 40,00 give
// 15000 − 4000 = 11000 cents, which textoDecimal turns back into text.
QList<QVariantMap> TfrmCadastroContasAPagar::comSaldo(QList<QVariantMap> linhas)
{
    // a title paid in part shows what is still owed
    for (QVariantMap& l : linhas)
        l.insert(QStringLiteral("saldo"), sales::textoDecimal(sales::centavos(l.value(QStringLiteral("valor")))
                                                              - sales::centavos(l.value(QStringLiteral("amortizado")))));
    return linhas;
}

void TfrmCadastroContasAPagar::carregaRegistro(const QVariant& chave)
{
    m_lido = lerContaPagar(chave.toLongLong());
    // If nothing was read, the title is gone. limpaDetalhes also resets m_lido, so later edits,
    // payments and deletes find no title.
    if (!m_lido) {
        limpaDetalhes();
        shell::mensagem(this, QStringLiteral("Este título foi excluído em outra estação."), QStringLiteral("Atenção"),
                        Icon::Warning);
        return;
    }
    const ContaPagar& c = *m_lido;
    lblCodigo->setText(QString::number(c.coddebito));
    edtCodFornec->setText(QString::number(c.codfornec));
    lblFornecedor->setText(nomeFornecedor(c.codfornec));
    lblDtLancamento->setText(reports::dataBR(c.dtlancamento));
    people::mostraData(edtDtVenc, c.dtvencimento);
    mostraValor(edtValor, c.valor);
    edtHistorico->setText(c.historico);
    edtContaGerencial->setText(QString::number(c.codconta));
    lblConta->setText(descricaoConta(c.codconta));
    // Checks the radio whose kTipos code equals the stored type.
    marca({rbTipoA, rbTipoB}, kTipos, c.tipo);
    // The nota number is optional, so an absent number leaves the box empty instead of showing 0.
    edtNumNota->setText(c.numnota ? QString::number(*c.numnota) : QString());
    people::mostraData(edtDtEmissao, c.dtemissaonf);
    // Keeps the due date exactly as mostraData formatted it, so edtDtVencExit compares text with
    // text. The accepted date is cleared so that a newly typed past date is asked about again.
    m_vencimentoLido = edtDtVenc->text();
    m_vencimentoAceito.clear();
}

void TfrmCadastroContasAPagar::limpaDetalhes()
{
    // With m_lido empty, exclui returns false and btnBaixarClick passes code 0.
    m_lido.reset();
    for (QLineEdit* e : {edtCodFornec, edtDtVenc, edtValor, edtHistorico, edtContaGerencial, edtNumNota, edtDtEmissao})
        e->clear();
    for (QLabel* l : {lblCodigo, lblFornecedor, lblDtLancamento, lblConta})
        l->clear();
    marca({rbTipoA, rbTipoB}, kTipos, {});
    // Records the text of the emptied date field as the read date.
    m_vencimentoLido = edtDtVenc->text();
}

void TfrmCadastroContasAPagar::habilitaDetalhes(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(edtCodFornec), static_cast<QWidget*>(btnPesquisarFornecedor),
                       static_cast<QWidget*>(edtDtVenc), static_cast<QWidget*>(edtValor),
                       static_cast<QWidget*>(edtHistorico), static_cast<QWidget*>(edtContaGerencial),
                       static_cast<QWidget*>(btnPesquisaConta), static_cast<QWidget*>(rbTipoA),
                       static_cast<QWidget*>(rbTipoB), static_cast<QWidget*>(edtNumNota),
                       static_cast<QWidget*>(edtDtEmissao)})
        w->setEnabled(habilita);
    // Only an insert gets today's launch date and a zero value; an edit keeps what carregaRegistro
    // showed.
    if (habilita && estado() == Estado::Incluindo) {
        lblDtLancamento->setText(reports::dataBR(QDate::currentDate()));
        mostraValor(edtValor, 0);
    }
    if (habilita)
        edtCodFornec->setFocus();
}

// Returns false if the title was deleted meanwhile (carregaRegistro has already warned) or is
// already paid; otherwise the fresh read in m_lido becomes the version that salva checks against.
bool TfrmCadastroContasAPagar::podeAlterar(const QVariant& chave)
{
    // read again: the guard of the edit is what is shown now
    bool ok = false;
    executa([&] {
        carregaRegistro(chave);
        if (!m_lido)
            return;
        if (m_lido->pago()) {
            shell::mensagem(this,
                            QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado."),
                            QStringLiteral("Atenção!"), Icon::Error);
            return;
        }
        ok = true;
    });
    return ok;
}

void TfrmCadastroContasAPagar::edtCodFornecExit()
{
    // An empty code becomes "0" so that toLongLong gets a number. Code 0 is then looked up like
    // any other; if it is not found, the name is cleared and the search list is offered.
    if (edtCodFornec->text().trimmed().isEmpty())
        edtCodFornec->setText(QStringLiteral("0"));
    executa([&] {
        const qlonglong cod = edtCodFornec->text().toLongLong();
        if (existeFornecedor(cod)) {
            lblFornecedor->setText(nomeFornecedor(cod));
            return;
        }
        lblFornecedor->clear();
        if (shell::pergunta(this,
                            QStringLiteral("Não foi encontrado esse fornecedor em nossos registros, deseja procurar em "
                                           "uma lista?"),
                            QStringLiteral("Atenção"), Icon::Question))
            btnPesquisarFornecedorClick();
    });
}

void TfrmCadastroContasAPagar::edtContaGerencialExit()
{
    // Same rule as the supplier code: empty becomes "0", an unknown code clears the description
    // and offers the search list.
    if (edtContaGerencial->text().trimmed().isEmpty())
        edtContaGerencial->setText(QStringLiteral("0"));
    executa([&] {
        const int cod = edtContaGerencial->text().toInt();
        if (existeConta(cod)) {
            lblConta->setText(descricaoConta(cod));
            return;
        }
        lblConta->clear();
        if (shell::pergunta(this,
                            QStringLiteral("Não foi encontrada essa conta em nossos registros, deseja procurar em uma "
                                           "lista?"),
                            QStringLiteral("Atenção"), Icon::Question))
            btnPesquisaContaClick();
    });
}

// Returns false to stop salva, and moves focus back to the field. A date before today asks once.
// If the user keeps it, its text is stored, so the next focus-out and the check inside salva pass
// without asking again.
bool TfrmCadastroContasAPagar::edtDtVencExit()
{
    // a stored due date already past is kept as it is; only a date typed now is checked
    if (edtDtVenc->text() == m_vencimentoLido || edtDtVenc->text() == m_vencimentoAceito || dataVazia(edtDtVenc))
        return true;
    const QDate d = dataDe(edtDtVenc);
    if (!d.isValid()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite uma data válida."), QStringLiteral("Atenção"),
                        Icon::Warning);
        edtDtVenc->setFocus();
        return false;
    }
    // an overdue bill is still a debt to record: asked once, not refused
    if (d < QDate::currentDate()) {
        if (!shell::pergunta(this,
                             QStringLiteral("Foi digitada uma data de vencimento menor que a atual. Deseja mantê-la?"),
                             QStringLiteral("Atenção"), Icon::Question, false)) {
            edtDtVenc->setFocus();
            return false;
        }
        m_vencimentoAceito = edtDtVenc->text();
    }
    return true;
}

bool TfrmCadastroContasAPagar::edtDtEmissaoExit()
{
    // The emission date is optional. A filled one must be valid and not after today, and the
    // message text is chosen by which of the two tests failed.
    if (dataVazia(edtDtEmissao))
        return true;
    const QDate d = dataDe(edtDtEmissao);
    if (!d.isValid() || d > QDate::currentDate()) {
        shell::mensagem(this,
                        d.isValid() ? QStringLiteral("Foi digitada uma data maior que a atual, por favor, corrija")
                                    : QStringLiteral("Por favor, digite uma data válida."),
                        QStringLiteral("Atenção"), Icon::Warning);
        edtDtEmissao->setFocus();
        return false;
    }
    return true;
}

bool TfrmCadastroContasAPagar::edtValorExit()
{
    const auto v = centavosDe(edtValor);
    // Refuses text that does not parse to cents, and refuses zero and negative values alike.
    if (!v || *v <= 0) {
        shell::mensagem(this, QStringLiteral("Por favor, digite um valor real válido."), QStringLiteral("Informação"),
                        Icon::Information);
        edtValor->setFocus();
        return false;
    }
    // Rewrites the accepted value in the format mostraValor produces.
    mostraValor(edtValor, *v);
    return true;
}

void TfrmCadastroContasAPagar::btnPesquisarFornecedorClick()
{
    stock::TfrmPesquisaFornecedores p(this);
    // The search writes its choice into edtCodFornec; the callback then fetches that supplier's
    // name for the label.
    p.abrePara(edtCodFornec, [this] {
        executa([&] { lblFornecedor->setText(nomeFornecedor(edtCodFornec->text().toLongLong())); });
    });
}

void TfrmCadastroContasAPagar::btnPesquisaContaClick()
{
    TfrmPesquisaContaGerencial p(this);
    // Rerunning the exit check after the search fills the description, or asks again if the chosen
    // code is not found.
    p.abrePara(edtContaGerencial, [this] { edtContaGerencialExit(); });
}

void TfrmCadastroContasAPagar::btnBaixarClick()
{
    if (estado() != Estado::Navegando || !shell::sessao().permite(QStringLiteral("opbaixacontaspagar")))
        return;
    {
        // The dialog sits in its own block, so it is destroyed before the list reloads. Without a
        // title read, it receives code 0.
        TfrmBaixaDeTituloAPagar w(this, m_lido ? m_lido->coddebito : 0);
        w.exec();
    }
    // After a payment the list balance and the title on screen are both read again, so paid status
    // and saldo are current.
    recarrega();
    if (m_lido)
        executa([&] { carregaRegistro(m_lido->coddebito); });
}

bool TfrmCadastroContasAPagar::salva(bool incluindo)
{
    const QList<QWidget*> campos = obrigatorios();
    const auto valor = centavosDe(edtValor);
    // The empty check comes first so that all missing fields are painted at once, before any
    // single-field check moves focus.
    const bool vazio = edtCodFornec->text().trimmed().isEmpty() || dataVazia(edtDtVenc)
        || edtValor->text().trimmed().isEmpty() || edtHistorico->text().trimmed().isEmpty()
        || edtContaGerencial->text().trimmed().isEmpty();
    if (vazio) {
        pintaAqua(campos, true);
        shell::mensagem(this, QStringLiteral("Por favor, verifique se algum campo ficou sem ser preenchido."),
                        QStringLiteral("Atenção"), Icon::Warning);
        return false;
    }
    // Each exit check is stopped at the first failure by the ||. Because edtValorExit accepted the
    // same text that produced valor, valor holds a positive number from here on.
    if (!edtDtVencExit() || !edtDtEmissaoExit() || !edtValorExit())
        return false;

    ContaPagar c;
    c.codfornec = edtCodFornec->text().toLongLong();
    c.codconta = edtContaGerencial->text().toInt();
    c.dtvencimento = dataDe(edtDtVenc);
    c.dtemissaonf = dataDe(edtDtEmissao);
    c.valor = valor.value_or(0);
    c.historico = edtHistorico->text().trimmed();
    c.tipo = marcado({rbTipoA, rbTipoB}, kTipos);
    if (!edtNumNota->text().isEmpty())
        c.numnota = edtNumNota->text().toInt();
    try {
        // When editing, the title as read is passed in, so a change or payment made elsewhere is
        // caught. A result of 0 means nothing was written: mostraConflito shows the title as it is
        // now, and true is returned as a finished save would.
        const qlonglong cod = gravaContaPagar(c, incluindo ? std::nullopt : m_lido, sales::operadorLogado());
        if (cod == 0) {
            mostraConflito();
            return true;
        }
    } catch (const Recusa& r) {
        shell::mensagem(this, r.texto(), r.caption(), r.icone());
        return false;
    }
    pintaAqua(campos, false);
    limpaDetalhes();
    shell::mensagem(this, QStringLiteral("O registro foi salvo com sucesso."), QStringLiteral("Atenção"),
                    Icon::Information);
    return true;
}

// Shared by salva and exclui. It reloads by the key still held; if that title has since been
// deleted, carregaRegistro clears the form instead.
void TfrmCadastroContasAPagar::mostraConflito()
{
    shell::mensagem(this,
                    QStringLiteral("Este título foi baixado ou alterado em outra estação enquanto era editado. "
                                   "Nada foi gravado; confira o título como está agora."),
                    QStringLiteral("Atenção"), Icon::Warning);
    pintaAqua(obrigatorios(), false);
    if (m_lido)
        carregaRegistro(m_lido->coddebito);
}

bool TfrmCadastroContasAPagar::exclui(const QVariant& chave)
{
    // Only the title on screen can be deleted: the key must match m_lido, and the paid check here
    // runs on that read copy.
    if (!m_lido || m_lido->coddebito != chave.toLongLong())
        return false;
    if (m_lido->pago()) {
        shell::mensagem(this, QStringLiteral("Este título já está pago, não posso excluir!"), QStringLiteral("Atenção"),
                        Icon::Error);
        return false;
    }
    if (!confirma(QStringLiteral("Tem certeza de que deseja excluir o lançamento?"))) {
        shell::mensagem(this, QStringLiteral("A operação foi abortada com sucesso."), QStringLiteral("Atenção"),
                        Icon::Information);
        return false;
    }
    // excluiContaPagar decides again from the stored data, so a payment made after the read still
    // blocks the delete.
    switch (excluiContaPagar(*m_lido)) {
    case ExclusaoPagar::Excluido:
        shell::mensagem(this, QStringLiteral("Registro excluído com sucesso."), QStringLiteral("Atenção"),
                        Icon::Information);
        return true;
    case ExclusaoPagar::JaPago:
        // a title paid in part is not deleted either: its payment is undone first
        shell::mensagem(this,
                        m_lido && !m_lido->pago() && m_lido->amortizado != 0
                            ? QStringLiteral("Este título tem pagamento parcial; estorne o pagamento antes de excluir.")
                            : QStringLiteral("Este título já está pago, não posso excluir!"),
                        QStringLiteral("Atenção"), Icon::Error);
        return false;
    case ExclusaoPagar::Alterado:
        mostraConflito();
        return false;
    }
    // Any result not handled above counts as not deleted.
    return false;
}

bool TfrmCadastroContasAPagar::eventFilter(QObject* obj, QEvent* ev)
{
    // F4 on a code opens its search, as the "..." beside it does
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F4
        && estado() != Estado::Navegando) {
        // F4 is consumed only while an insert or edit is under way; while browsing it passes on to
        // the base.
        if (obj == edtCodFornec) {
            btnPesquisarFornecedorClick();
            return true;
        }
        if (obj == edtContaGerencial) {
            btnPesquisaContaClick();
            return true;
        }
    }
    // A focus-out runs the field's check only when saidaDeVerdade accepts the event, the field is
    // visible and the form is editing. The check's result is ignored here, so focus still leaves;
    // salva repeats the checks that return bool.
    if (ev->type() == QEvent::FocusOut && shell::saidaDeVerdade(ev) && static_cast<QWidget*>(obj)->isVisible()
        && estado() != Estado::Navegando) {
        if (obj == edtCodFornec)
            edtCodFornecExit();
        else if (obj == edtContaGerencial)
            edtContaGerencialExit();
        else if (obj == edtDtVenc)
            edtDtVencExit();
        else if (obj == edtDtEmissao)
            edtDtEmissaoExit();
        else if (obj == edtValor)
            edtValorExit();
    }
    // Every event, including ones handled above, also reaches the base filter.
    return RegistroFinanceiro::eventFilter(obj, ev);
}

} // namespace finance
