/*
 * Records a purchase by an employee as an order built line by line, which is then finished or
 * cancelled. The window has two states. ocioso is the idle one, where only Novo and Sair work.
 * entra is set by btnNovoClick once novoPedidoFunc gives the order number. m_entrando tells which
 * state holds, and while it is true, Esc, Sair and closing the window are refused. The four edits
 * are checked on a real loss of focus through eventFilter, and m_verificando keeps message boxes
 * and search dialogs opened during a check from starting another check. btnIncluirClick runs the
 * checks again, sends the line to incluiItemFunc and shows the totals it returns.
 */
#include "tfrmvendafunc.h"

#include "people/recusa.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "stock/tfrmpesquisaprodutos.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kFuncInexistente =
    QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente");
const QString kCodigoNaoExiste = QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente.");
const QString kQtInvalida = QStringLiteral("Por favor, digite um valor válido para a quantidade desejada");
const QString kPrecoInvalido = QStringLiteral("Por favor, digite um valor válido para o preço negociado.");

// Column order of DBGrid1. Column 1 (descricao) is the one that montaTela stretches.
const QList<Coluna> kItens = {
    {QStringLiteral("codprod"), QStringLiteral("Código:")},
    {QStringLiteral("descricao"), QStringLiteral("Descrição:")},
    {QStringLiteral("qt"), QStringLiteral("Qtde:")},
    {QStringLiteral("ptabela"), QStringLiteral("Pr. Tabela:"), Coluna::Tipo::Valor},
    {QStringLiteral("vldesc"), QStringLiteral("% Desc"), Coluna::Tipo::Valor},
    {QStringLiteral("punit"), QStringLiteral("Pr. Venda:"), Coluna::Tipo::Valor},
    {QStringLiteral("vlliq"), QStringLiteral("Vl. Total:"), Coluna::Tipo::Valor},
};

// "R$ " and the plain number: "R$ 1234,50".
QString numeroSimples(const QString& valor)
{
    // Text that does not parse becomes a default Decimal instead of failing.
    return QStringLiteral("R$ ")
        + reports::Decimal::fromText(valor).value_or(reports::Decimal{}).rounded(2).text().replace(u'.', u',');
}

} // namespace

TfrmPesqFuncVend::TfrmPesqFuncVend(QWidget* parent)
    : os::JanelaProcura(parent, QStringLiteral("Procura Técnico"), QStringLiteral("Digite o nome do Técnico:"),
                        {{QStringLiteral("Código"), QStringLiteral("codfunc")}, {QStringLiteral("Nome"), QStringLiteral("nome")}})
{
    // Lists technicians for an empty search text as soon as the window opens.
    executa([&] { mostra(procuraFuncionarios({})); });
}

QList<QVariantMap> TfrmPesqFuncVend::consulta(const QString& texto)
{
    return procuraFuncionarios(texto);
}

TfrmVendaFunc::TfrmVendaFunc(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmVendaFunc"));
    setWindowTitle(QStringLiteral("Venda Para Funcionários"));
    montaTela();
    // Starts idle, with no order and every entry field disabled.
    ocioso();
    m_relogio = new QTimer(this);
    connect(m_relogio, &QTimer::timeout, this,
            [this] { lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
    // The clock ticks each second. The label is also set at once so it is not blank during the
    // first second; closeEvent stops the timer.
    m_relogio->start(1000);
    lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

void TfrmVendaFunc::montaTela()
{
    resize(900, 600);
    auto botao = [this](const QString& nome, const QString& texto) {
        // Toolbar buttons take no focus, so clicking one does not move focus out of an edit and no
        // exit check fires from that click.
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        barra()->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnFinalizar = botao(QStringLiteral("btnFinalizar"), QStringLiteral("Finalizar"));
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    barra()->addStretch();
    barra()->addWidget(new QLabel(QStringLiteral("Pedido:"), Panel1));
    lblPedido = new QLabel(Panel1);
    lblPedido->setObjectName(QStringLiteral("lblPedido"));
    lblPedido->setMinimumWidth(70);
    barra()->addWidget(lblPedido);
    lblHora = new QLabel(Panel1);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    barra()->addWidget(lblHora);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmVendaFunc::btnNovoClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVendaFunc::btnCancelarClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmVendaFunc::btnFinalizarClick);
    // Sair is also disabled while entering; this check applies the same rule that an open order
    // keeps the window open.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        if (!m_entrando)
            close();
    });

    PageControl1 = new QTabWidget(Panel2);
    area()->addWidget(PageControl1, 1);
    auto* ts = new QWidget;
    PageControl1->addTab(ts, QStringLiteral("Funcionário"));
    auto* v = new QVBoxLayout(ts);

    auto pesquisa = [](const QString& nome, QWidget* pai) {
        auto* b = new QPushButton(QStringLiteral("..."), pai);
        b->setObjectName(nome);
        b->setFixedWidth(32);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto* linhaFunc = new QHBoxLayout;
    linhaFunc->addWidget(new QLabel(QStringLiteral("Digite o código do funcionário desejado:"), ts));
    edtCodfunc = new QLineEdit(ts);
    edtCodfunc->setObjectName(QStringLiteral("edtCodfunc"));
    edtCodfunc->setMaximumWidth(100);
    linhaFunc->addWidget(edtCodfunc);
    btnFunc = pesquisa(QStringLiteral("btnFunc"), ts);
    linhaFunc->addWidget(btnFunc);
    lblNomeFunc = new QLabel(ts);
    lblNomeFunc->setObjectName(QStringLiteral("lblNomeFunc"));
    linhaFunc->addWidget(lblNomeFunc, 1);
    v->addLayout(linhaFunc);

    grpProduto = new QGroupBox(QStringLiteral("Identificação do Produto ou Serviço"), ts);
    auto* g = new QGridLayout(grpProduto);
    auto edit = [this](const QString& nome) {
        auto* e = new QLineEdit(grpProduto);
        e->setObjectName(nome);
        return e;
    };
    auto valor = [this](const QString& nome) {
        auto* l = new QLabel(grpProduto);
        l->setObjectName(nome);
        l->setMinimumWidth(90);
        return l;
    };
    edtCodigo = edit(QStringLiteral("edtCodigo"));
    btnProd = pesquisa(QStringLiteral("btnProd"), grpProduto);
    lblItem = valor(QStringLiteral("lblItem"));
    lblPrecoUnitario = valor(QStringLiteral("lblPrecoUnitario"));
    lblEstoque = valor(QStringLiteral("lblEstoque"));
    edtQt = edit(QStringLiteral("edtQt"));
    edtPr = edit(QStringLiteral("edtPr"));
    edtPerDesc = edit(QStringLiteral("edtPerDesc"));
    // The discount field is never enabled here; it is only reset to 0,00.
    edtPerDesc->setEnabled(false);
    btnIncluir = new QPushButton(QStringLiteral("Incluir Produto"), grpProduto);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    g->addWidget(new QLabel(QStringLiteral("Código:"), grpProduto), 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(btnProd, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Item:"), grpProduto), 0, 3);
    g->addWidget(lblItem, 0, 4, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Preço Unitário:"), grpProduto), 1, 0);
    g->addWidget(lblPrecoUnitario, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Estoque:"), grpProduto), 1, 3);
    g->addWidget(lblEstoque, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Qtde:"), grpProduto), 2, 0);
    g->addWidget(edtQt, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Preço negociado:"), grpProduto), 2, 3);
    g->addWidget(edtPr, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("(%)Desc.:"), grpProduto), 3, 0);
    g->addWidget(edtPerDesc, 3, 1);
    g->addWidget(btnIncluir, 3, 4);
    v->addWidget(grpProduto);

    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kItens, ts);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    auto total = [&](const QString& rotulo, const QString& nome) {
        totais->addWidget(new QLabel(rotulo, ts));
        auto* l = new QLabel(ts);
        l->setObjectName(nome);
        l->setMinimumWidth(110);
        totais->addWidget(l);
        return l;
    };
    totais->addStretch();
    lblVlDesconto = total(QStringLiteral("Vl. Desconto:"), QStringLiteral("lblVlDesconto"));
    lblTotalSemDesconto = total(QStringLiteral("Total s/ Desconto:"), QStringLiteral("lblTotalSemDesconto"));
    lblTotalComDesconto = total(QStringLiteral("Total c/ Desconto:"), QStringLiteral("lblTotalComDesconto"));
    v->addLayout(totais);

    connect(btnFunc, &QPushButton::clicked, this, [this] { executa([this] { btnFuncClick(); }); });
    connect(btnProd, &QPushButton::clicked, this, [this] { executa([this] { btnProdClick(); }); });
    // Not wrapped in executa here, because btnIncluirClick wraps its own back-end calls in
    // recusou.
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    // Exit checks and the decimal-key rule apply only to these four edits; edtPerDesc is left out.
    for (QLineEdit* e : {edtCodfunc, edtCodigo, edtQt, edtPr})
        e->installEventFilter(this);
}

// Idle: only a new purchase can be started or the window left.
void TfrmVendaFunc::ocioso()
{
    m_entrando = false;
    // Order 0 means there is no order, and recarregaItens then loads no lines.
    m_numped = 0;
    btnNovo->setEnabled(true);
    btnSair->setEnabled(true);
    btnFinalizar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnIncluir->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodfunc, btnFunc, edtCodigo, btnProd, edtQt, edtPr})
        w->setEnabled(false);
    edtPerDesc->setText(QStringLiteral("0,00"));
}

void TfrmVendaFunc::entra()
{
    m_entrando = true;
    btnNovo->setEnabled(false);
    btnSair->setEnabled(false);
    // Incluir stays off until edtPrExit accepts a price for a chosen product.
    btnIncluir->setEnabled(false);
    btnFinalizar->setEnabled(true);
    btnCancelar->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodfunc, btnFunc, edtCodigo, btnProd, edtQt, edtPr})
        w->setEnabled(true);
}

// Runs the handler inside executa and shows a people::Recusa with its own text, caption and icon.
// It returns true on a refusal or when executa reports failure, so callers stop on either.
bool TfrmVendaFunc::recusou(const std::function<void()>& handler)
{
    bool recusado = false;
    const bool ok = executa([&] {
        try {
            handler();
        } catch (const people::Recusa& r) {
            recusado = true;
            shell::mensagem(this, r.texto(), r.caption(), r.icone());
        }
    });
    return recusado || !ok;
}

void TfrmVendaFunc::limpaLinha()
{
    // Clears only the product line; the employee, the order and the grid stay.
    m_produto.clear();
    edtCodigo->clear();
    edtQt->clear();
    edtPr->clear();
    edtPerDesc->setText(QStringLiteral("0,00"));
    for (QLabel* l : {lblItem, lblPrecoUnitario, lblEstoque})
        l->clear();
}

void TfrmVendaFunc::limpaTudo()
{
    limpaLinha();
    m_funcionario.clear();
    edtCodfunc->clear();
    lblNomeFunc->clear();
    lblPedido->clear();
    preencheGrade(DBGrid1, kItens, {});
    for (QLabel* l : {lblVlDesconto, lblTotalSemDesconto, lblTotalComDesconto})
        l->clear();
}

void TfrmVendaFunc::btnNovoClick()
{
    if (m_entrando)
        return;
    // If novoPedidoFunc is refused, entra is never reached and the window stays idle with its
    // fields cleared.
    recusou([&] {
        limpaTudo();
        m_numped = novoPedidoFunc(operadorLogado());
        entra();
        lblPedido->setText(QString::number(m_numped));
        edtCodfunc->setFocus();
    });
}

void TfrmVendaFunc::btnFuncClick()
{
    // The field is disabled once the order has a line, and the search must not change the employee
    // after that.
    if (!m_entrando || !edtCodfunc->isEnabled())
        return;
    TfrmPesqFuncVend procura(this);
    if (procura.exec() != QDialog::Accepted || !procura.escolhido().isValid())
        return;
    edtCodfunc->setText(procura.escolhido().toString());
    m_funcionario = funcionarioCompra(procura.escolhido().toInt());
    lblNomeFunc->setText(m_funcionario.value(QStringLiteral("nome")).toString());
}

bool TfrmVendaFunc::edtCodfuncExit()
{
    // When idle, in the middle of another check, or after the first line has fixed the employee,
    // it only reports whether an employee is held.
    if (!m_entrando || m_verificando || !edtCodfunc->isEnabled())
        return !m_funcionario.isEmpty();
    bool ok = false;
    // Codes that are not numbers, or not positive, skip the lookup and count as not found. For
    // example, "abc" or "0" goes straight to the error and the search window.
    const int codfunc = edtCodfunc->text().trimmed().toInt(&ok);
    QVariantMap f;
    if (recusou([&] {
            if (ok && codfunc > 0)
                f = funcionarioCompra(codfunc);
        }))
        return false;
    if (f.isEmpty()) {
        // m_verificando stays set across both the message and the search dialog, whose focus
        // changes would otherwise run this check again.
        m_verificando = true;
        m_funcionario.clear();
        lblNomeFunc->clear();
        shell::mensagem(this, kFuncInexistente, kAtencao, shell::Icon::Error);
        recusou([&] { btnFuncClick(); });
        // Focus returns to the code only when the search chose no employee.
        if (m_funcionario.isEmpty())
            edtCodfunc->setFocus();
        m_verificando = false;
        return !m_funcionario.isEmpty();
    }
    m_funcionario = f;
    lblNomeFunc->setText(f.value(QStringLiteral("nome")).toString());
    return true;
}

void TfrmVendaFunc::btnProdClick()
{
    if (!m_entrando)
        return;
    const auto escolhido = stock::TfrmPesquisaProdutos::escolhe(this);
    if (!escolhido)
        return;
    edtCodigo->setText(QString::number(*escolhido));
    // Reset so that edtCodigoExit below checks the new code, also when this runs from inside that
    // method's not-found branch.
    m_verificando = false;
    edtCodigoExit();
    edtQt->setFocus();
}

bool TfrmVendaFunc::edtCodigoExit()
{
    // Same guards as the employee check. When skipped, it reports whether a product is held.
    if (!m_entrando || m_verificando)
        return !m_produto.isEmpty();
    bool ok = false;
    const int codprod = edtCodigo->text().trimmed().toInt(&ok);
    QVariantMap p;
    if (recusou([&] {
            if (ok && codprod > 0)
                p = produtoVenda(codprod);
        }))
        return false;
    if (p.isEmpty()) {
        m_verificando = true;
        m_produto.clear();
        for (QLabel* l : {lblItem, lblPrecoUnitario, lblEstoque})
            l->clear();
        btnIncluir->setEnabled(false);
        shell::mensagem(this, kCodigoNaoExiste, kAtencao, shell::Icon::Information);
        edtCodigo->setFocus();
        // Cleared before the product search opens, unlike the employee check. This way the
        // edtCodigoExit that btnProdClick runs for the chosen code is not skipped.
        m_verificando = false;
        recusou([&] { btnProdClick(); });
        return !m_produto.isEmpty();
    }
    m_produto = p;
    lblItem->setText(p.value(QStringLiteral("descricao")).toString());
    lblPrecoUnitario->setText(
        reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(p.value(QStringLiteral("punit")))));
    lblEstoque->setText(
        reports::formatMask(QStringLiteral("##,#0.0"), reports::Decimal::fromVariant(p.value(QStringLiteral("qtestoque")))));
    // The negotiated price starts as the list price, trimmed to two decimals and written with a
    // comma.
    edtPr->setText(reports::Decimal::fromVariant(p.value(QStringLiteral("punit"))).trimmed(2).text().replace(u'.', u','));
    // another product: its price has not been checked yet
    btnIncluir->setEnabled(false);
    return true;
}

bool TfrmVendaFunc::edtQtExit()
{
    if (!m_entrando || m_verificando)
        return false;
    // An empty quantity becomes 0, which then fails the positive test and shows the
    // invalid-quantity message.
    if (edtQt->text().trimmed().isEmpty())
        edtQt->setText(QStringLiteral("0"));
    // The quantity accepts 3 decimals; the price in edtPrExit accepts 4.
    const auto qt = numeroVenda(edtQt->text(), 3);
    if (!qt || qt->units <= 0) {
        m_verificando = true;
        shell::mensagem(this, kQtInvalida, kAtencao, shell::Icon::Error);
        edtQt->setFocus();
        m_verificando = false;
        return false;
    }
    return true;
}

// No lowest-price rule for the shop's own people.
bool TfrmVendaFunc::edtPrExit()
{
    // No price is checked before a product has been chosen.
    if (!m_entrando || m_verificando || m_produto.isEmpty())
        return false;
    if (!numeroVenda(edtPr->text(), 4)) {
        m_verificando = true;
        btnIncluir->setEnabled(false);
        shell::mensagem(this, kPrecoInvalido, kAtencao, shell::Icon::Error);
        edtPr->setFocus();
        m_verificando = false;
        return false;
    }
    // Any accepted price resets the discount display to zero before Incluir is enabled.
    edtPerDesc->setText(QStringLiteral("0,00"));
    btnIncluir->setEnabled(true);
    return true;
}

void TfrmVendaFunc::btnIncluirClick()
{
    if (!m_entrando || !btnIncluir->isEnabled())
        return;
    // A check that never ran, because the field was left without a real exit, is run now, and its
    // failure stops the inclusion.
    if (m_funcionario.isEmpty() && !edtCodfuncExit())
        return;
    if (m_produto.isEmpty() && !edtCodigoExit())
        return;
    // Both checks run again even if they already ran on exit, so the two dereferences below read
    // values that were just validated.
    if (!edtQtExit() || !edtPrExit())
        return;
    ItemFunc item;
    item.codfunc = m_funcionario.value(QStringLiteral("codfunc")).toInt();
    item.codprod = m_produto.value(QStringLiteral("codprod")).toInt();
    item.preco = *numeroVenda(edtPr->text(), 4);
    item.qt = *numeroVenda(edtQt->text(), 3);
    TotaisVenda t;
    // On a refusal nothing else changes: the line stays typed and the employee can still be
    // edited.
    if (recusou([&] { t = incluiItemFunc(m_numped, item, operadorLogado()); }))
        return;
    // the advance goes to one employee: he stays as chosen once lines exist
    edtCodfunc->setEnabled(false);
    btnFunc->setEnabled(false);
    lblTotalComDesconto->setText(numeroSimples(t.vlliq));
    lblTotalSemDesconto->setText(numeroSimples(t.vlbruto));
    lblVlDesconto->setText(numeroSimples(t.vldesconto));
    limpaLinha();
    // The grid is reloaded from the order's stored lines rather than appended to, so it shows what
    // itensVenda returns.
    recusou([&] { recarregaItens(); });
    // The next line needs its price accepted again.
    btnIncluir->setEnabled(false);
    edtCodigo->setFocus();
}

void TfrmVendaFunc::recarregaItens()
{
    QList<QVariantMap> linhas = m_numped > 0 ? itensVenda(m_numped) : QList<QVariantMap>{};
    // Quantities are rewritten as trimmed text with a comma before the grid is filled.
    for (QVariantMap& l : linhas)
        l.insert(QStringLiteral("qt"),
                 reports::Decimal::fromVariant(l.value(QStringLiteral("qt"))).trimmed().text().replace(u'.', u','));
    preencheGrade(DBGrid1, kItens, linhas);
}

void TfrmVendaFunc::btnFinalizarClick()
{
    if (!m_entrando)
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer encerrar o pedido?"), kAtencao))
        return;
    FimCompra fim = FimCompra::SemItens;
    if (recusou([&] { fim = finalizaCompraFunc(m_numped, operadorLogado()); }))
        return;
    // An order without lines stays open, so the user can add a product or cancel it.
    if (fim == FimCompra::SemItens) {
        shell::mensagem(this, QStringLiteral("O pedido não tem itens. Inclua um produto ou cancele o pedido."), kAtencao,
                        shell::Icon::Information);
        return;
    }
    // Whether it was finished now or already finished elsewhere, the order is closed in this
    // window: it goes idle before either message.
    ocioso();
    if (fim == FimCompra::JaFinalizada) {
        shell::mensagem(this, QStringLiteral("Esse pedido já foi finalizado."), kAtencao, shell::Icon::Information);
        return;
    }
    shell::mensagem(this, QStringLiteral("Pedido gravado com sucesso."), kAtencao, shell::Icon::Information);
}

void TfrmVendaFunc::btnCancelarClick()
{
    if (!m_entrando)
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer cancelar o pedido?"), kAtencao,
                         shell::Icon::Question, false))
        return;
    bool cancelado = false;
    if (recusou([&] { cancelado = cancelaCompraFunc(m_numped); }))
        return;
    // Whether or not the cancellation happened, the window is cleared and goes idle.
    if (!cancelado)
        shell::mensagem(this, QStringLiteral("Esse pedido já foi finalizado e não pode mais ser cancelado."), kAtencao,
                        shell::Icon::Warning);
    limpaTudo();
    ocioso();
}

void TfrmVendaFunc::teclaEsc()
{
    // Esc is ignored while an order is open.
    if (!m_entrando)
        close();
}

void TfrmVendaFunc::closeEvent(QCloseEvent* ev)
{
    // the purchase is always finished or cancelled before the window goes
    if (m_entrando) {
        shell::mensagem(this, QStringLiteral("Finalize ou cancele o pedido antes de sair."), kAtencao,
                        shell::Icon::Information);
        ev->ignore();
        return;
    }
    // Stopped so the clock no longer updates the label once the window closes.
    m_relogio->stop();
    shell::TfrmModelo::closeEvent(ev);
}

bool TfrmVendaFunc::eventFilter(QObject* obj, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        // amounts are typed with a decimal point whichever key the clerk presses
        if ((k->text() == QLatin1String(",") || k->text() == QLatin1String(".")) && qobject_cast<QLineEdit*>(obj)) {
            static_cast<QLineEdit*>(obj)->insert(QStringLiteral("."));
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // A focus loss that saidaDeVerdade does not count as real, or one from a hidden field,
        // runs no check.
        if (!shell::saidaDeVerdade(ev) || !static_cast<QWidget*>(obj)->isVisible())
            break;
        if (obj == edtCodfunc)
            edtCodfuncExit();
        else if (obj == edtCodigo)
            edtCodigoExit();
        else if (obj == edtQt)
            edtQtExit();
        else if (obj == edtPr)
            edtPrExit();
        break;
    default:
        break;
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace sales
