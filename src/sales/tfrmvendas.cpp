/*
 * Runs the product and service sales window. A details tab shows the client's address, phones and
 * open titles, and an items tab takes one line at a time: product, quantity, salesperson and
 * negotiated price. The form is either idle (ocioso) or entering an order (entrando); Novo,
 * Finalizar and Cancelar move between the two, and m_numped, m_codcli, m_produto and m_vendedor
 * hold the open order. The event filter runs each field check on a real focus-out, and
 * m_verificando stops a message box or search dialog that steals focus from starting the same
 * check again. Every backend call goes through recusou, so a people::Recusa becomes a message
 * instead of an escaping exception.
 */
#include "tfrmvendas.h"
#include "cancelamento.h"
#include "procurasvenda.h"

#include "db/sql.h"
#include "os/ordemservico.h"
#include "people/recusa.h"
#include "shell/dialogs.h"
#include "stock/tfrmpesquisaprodutos.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

namespace {

const QString kClienteNaoAchado = QStringLiteral(
    "Esse código de cliente não foi encontrado em nossos registros, por favor, pesquise em nossos registros.");
const QString kCodigoNaoExiste = QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente.");
const QString kQtInvalida = QStringLiteral("Por favor, digite um valor válido para a quantidade desejada");
const QString kVendedorInexistente =
    QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente");
const QString kPrecoInvalido = QStringLiteral("Por favor, digite um valor válido para o preço negociado.");

// Columns of the client's open-titles grid; the optional third field tells novaGrade and
// preencheGrade to show the value as a date or as money.
const QList<Coluna> kColunasTitulos = {
    {QStringLiteral("numped"), QStringLiteral("Pedidos em Aberto")},
    {QStringLiteral("parcela"), QStringLiteral("Parc")},
    {QStringLiteral("dtfaturamento"), QStringLiteral("Faturamento"), Coluna::Tipo::Data},
    {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("atraso"), QStringLiteral("Atraso")},
    {QStringLiteral("vlliq"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};

// Columns of the order-lines grid; the "qt" value is rewritten as text by recarregaItens before
// the grid is filled.
const QList<Coluna> kColunasItens = {
    {QStringLiteral("codprod"), QStringLiteral("Código:")},
    {QStringLiteral("descricao"), QStringLiteral("Descrição:")},
    {QStringLiteral("qt"), QStringLiteral("Qtde:")},
    {QStringLiteral("ptabela"), QStringLiteral("Preço:"), Coluna::Tipo::Valor},
    {QStringLiteral("vldesc"), QStringLiteral("% Desc"), Coluna::Tipo::Valor},
    {QStringLiteral("punit"), QStringLiteral("Pr.Venda:"), Coluna::Tipo::Valor},
    {QStringLiteral("vlliq"), QStringLiteral("Vl. Total:"), Coluna::Tipo::Valor},
};

// Read-only display field kept out of the focus chain, so Tab only moves between the fields the
// clerk types in.
QLineEdit* campoLeitura(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Turns the variant into a reports Decimal and formats it with the given mask, e.g. "##,##0.00"
// for prices.
QString mascara(const QString& mask, const QVariant& v)
{
    return reports::formatMask(mask, reports::Decimal::fromVariant(v));
}

// A price as the clerk types it: point decimal, no more decimals than it has beyond two.
QString precoParaEdicao(const QVariant& v)
{
    // shown as typed here ("3,333"): "3.333" would read as ambiguous
    return reports::Decimal::fromVariant(v).trimmed(2).text().replace(u'.', u',');
}

// The running total without thousands separators: "R$ 1234,50".
QString numeroSimples(const QString& valor)
{
    // Text that does not parse falls back to a default Decimal instead of failing. The value is
    // rounded to two places and its point is swapped for a comma.
    return QStringLiteral("R$ ") + reports::Decimal::fromText(valor).value_or(reports::Decimal{}).rounded(2).text()
                                       .replace(u'.', u',');
}

} // namespace

TfrmVendas::TfrmVendas(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Venda de Produtos e Serviços"));
    // montaTela must run first: ocioso and the tab switch use widgets it creates.
    montaTela();
    ocioso();
    PageControl1->setCurrentWidget(tsDetalhes);
    m_relogio = new QTimer(this);
    connect(m_relogio, &QTimer::timeout, this,
            [this] { lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
    m_relogio->start(1000);
    // Set once now, so the label is not blank until the timer first fires a second later.
    lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

void TfrmVendas::montaTela()
{
    resize(900, 640);
    // Toolbar buttons take no focus, so clicking one does not fire a focus-out check on the field
    // being typed in.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        barra()->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnFinalizar = botao(QStringLiteral("btnFinalizar"), QStringLiteral("Finalizar"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    barra()->addStretch();
    auto* lblComanda = new QLabel(QStringLiteral("Comanda:"), Panel1);
    // The comanda field is hidden with its label, yet it is still created, enabled and kept at "0"
    // by ocioso, entrando and btnNovoClick.
    edtComanda = new QLineEdit(QStringLiteral("0"), Panel1);
    edtComanda->setObjectName(QStringLiteral("edtComanda"));
    lblComanda->hide();
    edtComanda->hide();
    lblHora = new QLabel(Panel1);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    barra()->addWidget(lblHora);

    connect(btnNovo, &QPushButton::clicked, this, &TfrmVendas::btnNovoClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmVendas::btnFinalizarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVendas::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmVendas::btnSairClick);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1, 1);
    montaDetalhes();
    montaItens();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() != tsItens)
            return;
        // a code typed and not yet checked is checked on the way out of the page
        const QString codigo = edtCodCli->text().trimmed();
        // The code is checked only when it differs from the client already loaded: typing 15 while
        // client 15 is shown triggers no new lookup.
        if (m_entrando && edtCodCli->isEnabled() && !codigo.isEmpty() && codigo != QString::number(m_codcli))
            edtCodCliExit();
        // once lines are being entered the client stays as chosen
        if (m_codcli > 0)
            edtCodCli->setEnabled(false);
    });

    // These five edits route key presses and focus-outs through eventFilter, which runs their exit
    // checks.
    for (QLineEdit* e : {edtCodCli, edtCodigo, edtQt, edtCodfunc, edtPr})
        e->installEventFilter(this);
}

void TfrmVendas::montaDetalhes()
{
    tsDetalhes = new QWidget;
    tsDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    PageControl1->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    auto* v = new QVBoxLayout(tsDetalhes);

    auto* linhaCli = new QHBoxLayout;
    linhaCli->addWidget(new QLabel(QStringLiteral("Digite o código do cliente desejado:"), tsDetalhes));
    edtCodCli = new QLineEdit(tsDetalhes);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    edtCodCli->setMaximumWidth(110);
    linhaCli->addWidget(edtCodCli);
    btnPesquisaCliente = new QPushButton(QStringLiteral("..."), tsDetalhes);
    btnPesquisaCliente->setObjectName(QStringLiteral("btnPesquisaCliente"));
    btnPesquisaCliente->setFixedWidth(32);
    btnPesquisaCliente->setFocusPolicy(Qt::NoFocus);
    linhaCli->addWidget(btnPesquisaCliente);
    edtNomeCliente = campoLeitura(tsDetalhes);
    edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
    linhaCli->addWidget(edtNomeCliente, 1);
    v->addLayout(linhaCli);
    connect(btnPesquisaCliente, &QPushButton::clicked, this, [this] { executa([this] { btnPesquisaClienteClick(); }); });

    auto* dados = new QGridLayout;
    // Each logical column uses two grid columns, label then field: CEP at (1, 2) puts its label in
    // grid column 4 and its field in column 5.
    auto campo = [&](const QString& rotulo, int l, int c, QLineEdit*& e) {
        dados->addWidget(new QLabel(rotulo, tsDetalhes), l, c * 2);
        e = campoLeitura(tsDetalhes);
        dados->addWidget(e, l, c * 2 + 1);
    };
    campo(QStringLiteral("Endereço:"), 0, 0, edtEndereco);
    campo(QStringLiteral("Bairro:"), 0, 1, edtBairro);
    campo(QStringLiteral("Cidade:"), 1, 0, edtCidade);
    campo(QStringLiteral("UF:"), 1, 1, edtUF);
    campo(QStringLiteral("CEP:"), 1, 2, edtCep);
    campo(QStringLiteral("Fone 1:"), 2, 0, edtFone1);
    campo(QStringLiteral("Fone 2:"), 2, 1, edtFone2);
    campo(QStringLiteral("Fone 3:"), 2, 2, edtFone3);
    campo(QStringLiteral("Dt. Últ. Visita:"), 3, 0, edtUltVisita);
    v->addLayout(dados);
    v->addWidget(new QLabel(QStringLiteral("Observação:"), tsDetalhes));
    memObs = new QPlainTextEdit(tsDetalhes);
    memObs->setReadOnly(true);
    memObs->setFocusPolicy(Qt::NoFocus);
    memObs->setMaximumHeight(70);
    v->addWidget(memObs);
    grdTitulos = novaGrade(QStringLiteral("grdTitulos"), kColunasTitulos, tsDetalhes);
    grdTitulos->resizeColumnsToContents();
    grdTitulos->setFocusPolicy(Qt::NoFocus);
    v->addWidget(grdTitulos, 1);
}

void TfrmVendas::montaItens()
{
    tsItens = new QWidget;
    tsItens->setObjectName(QStringLiteral("tsItens"));
    PageControl1->addTab(tsItens, QStringLiteral("Itens"));
    auto* v = new QVBoxLayout(tsItens);

    grpProduto = new QGroupBox(QStringLiteral("Identificação do Produto ou Serviço"), tsItens);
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
    auto pesquisa = [this](const QString& nome) {
        auto* b = new QPushButton(QStringLiteral("..."), grpProduto);
        b->setObjectName(nome);
        b->setFixedWidth(32);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    edtCodigo = edit(QStringLiteral("edtCodigo"));
    btnProd = pesquisa(QStringLiteral("btnProd"));
    lblItem = valor(QStringLiteral("lblItem"));
    lblPrecoUnitario = valor(QStringLiteral("lblPrecoUnitario"));
    lblEstoque = valor(QStringLiteral("lblEstoque"));
    lblMenorPreco = valor(QStringLiteral("lblMenorPreco"));
    edtQt = edit(QStringLiteral("edtQt"));
    edtCodfunc = edit(QStringLiteral("edtCodfunc"));
    btnFunc = pesquisa(QStringLiteral("btnFunc"));
    lblNomeFunc = valor(QStringLiteral("lblNomeFunc"));
    edtPr = edit(QStringLiteral("edtPr"));
    edtPerDesc = edit(QStringLiteral("edtPerDesc"));
    // The discount is never typed: edtPrExit writes it from the list price and the negotiated
    // price.
    edtPerDesc->setEnabled(false);
    lblPedido = valor(QStringLiteral("lblPedido"));
    btnIncluir = new QPushButton(QStringLiteral("Incluir Produto"), grpProduto);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));

    g->addWidget(new QLabel(QStringLiteral("Código:"), grpProduto), 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(btnProd, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Item:"), grpProduto), 0, 3);
    g->addWidget(lblItem, 0, 4, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Preço Unitário:"), grpProduto), 1, 0);
    g->addWidget(lblPrecoUnitario, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Estoque:"), grpProduto), 1, 3);
    g->addWidget(lblEstoque, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Menor Preço:"), grpProduto), 1, 5);
    g->addWidget(lblMenorPreco, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Qtde:"), grpProduto), 2, 0);
    g->addWidget(edtQt, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Atendente:"), grpProduto), 2, 3);
    g->addWidget(edtCodfunc, 2, 4);
    g->addWidget(btnFunc, 2, 5);
    g->addWidget(lblNomeFunc, 2, 6, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Preço negociado:"), grpProduto), 3, 0);
    g->addWidget(edtPr, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("(%)Desc.:"), grpProduto), 3, 3);
    g->addWidget(edtPerDesc, 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Pedido:"), grpProduto), 3, 5);
    g->addWidget(lblPedido, 3, 6);
    g->addWidget(btnIncluir, 3, 8);
    v->addWidget(grpProduto);

    connect(btnProd, &QPushButton::clicked, this, [this] { executa([this] { btnProdClick(); }); });
    connect(btnFunc, &QPushButton::clicked, this, [this] { executa([this] { btnFuncClick(); }); });
    // Connected without executa; btnIncluirClick wraps each backend call in recusou itself.
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });

    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kColunasItens, tsItens);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // Only the description column stretches; the numeric columns keep their own width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking a row opens a menu whose only action removes the current line through
    // ExcluirItemClick.
    PopupMenu1 = new QMenu(DBGrid1);
    ExcluirItem = PopupMenu1->addAction(QStringLiteral("Excluir Item"));
    connect(ExcluirItem, &QAction::triggered, this, [this] { ExcluirItemClick(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    v->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    auto total = [&](const QString& rotulo, const QString& nome) {
        totais->addWidget(new QLabel(rotulo, tsItens));
        auto* l = new QLabel(tsItens);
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
}

// Idle: only a new order can be started or the window left.
void TfrmVendas::ocioso()
{
    // Only the state and the enabled flags are reset; the widgets keep their text, so
    // btnCancelarClick clears them first and btnNovoClick clears them on the next order. With
    // m_entrando false, every handler and exit check returns at once.
    m_entrando = false;
    m_numped = 0;
    m_codcli = 0;
    btnNovo->setEnabled(true);
    btnSair->setEnabled(true);
    btnFinalizar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnIncluir->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodCli, edtCodigo, edtQt, edtCodfunc, edtPr, btnPesquisaCliente,
                                                      btnProd, btnFunc, edtComanda})
        w->setEnabled(false);
    edtComanda->setText(QStringLiteral("0"));
    edtPerDesc->setText(QStringLiteral("0"));
}

void TfrmVendas::entrando()
{
    // btnIncluir stays disabled here; only edtPrExit enables it, once a price for the shown
    // product is accepted.
    m_entrando = true;
    btnNovo->setEnabled(false);
    // Sair is disabled so the window cannot be left while an order is open; closeEvent enforces
    // the same rule for other ways of closing.
    btnSair->setEnabled(false);
    btnIncluir->setEnabled(false);
    btnFinalizar->setEnabled(true);
    btnCancelar->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodCli, edtCodigo, edtQt, edtCodfunc, edtPr, btnPesquisaCliente,
                                                      btnProd, btnFunc, edtComanda})
        w->setEnabled(true);
}

// Returns true when the handler threw people::Recusa, which is shown as a message here, or when
// executa returns false. Callers read true as "stop here".
bool TfrmVendas::recusou(const std::function<void()>& handler)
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

void TfrmVendas::btnNovoClick()
{
    if (m_entrando)
        return;
    recusou([&] {
        limpaCliente();
        PageControl1->setCurrentWidget(tsDetalhes);
        edtComanda->setText(QStringLiteral("0"));
        // The order number is taken before entrando is called, so if novoPedidoVenda is refused
        // the form stays idle and no half-open order is shown.
        m_numped = novoPedidoVenda(operadorLogado());
        entrando();
        lblPedido->setText(QString::number(m_numped));
        limpaLinha();
        m_vendedor.clear();
        edtCodfunc->clear();
        lblNomeFunc->clear();
        for (QLabel* l : {lblVlDesconto, lblTotalSemDesconto, lblTotalComDesconto})
            l->clear();
        recarregaItens();
        edtCodCli->setFocus();
    });
}

void TfrmVendas::limpaCliente()
{
    // The client code goes back to 0, which makes btnIncluirClick refuse lines until a client is
    // read again.
    m_codcli = 0;
    edtCodCli->clear();
    for (QLineEdit* e : {edtNomeCliente, edtEndereco, edtBairro, edtCidade, edtUF, edtCep, edtFone1, edtFone2, edtFone3,
                         edtUltVisita})
        e->clear();
    memObs->clear();
    preencheGrade(grdTitulos, kColunasTitulos, {});
}

bool TfrmVendas::leCliente(qlonglong codcli)
{
    // A code of zero or less never reaches the database and counts as not found.
    const auto c = codcli > 0 ? os::clienteDaOS(codcli) : std::nullopt;
    if (!c)
        return false;
    // m_codcli changes only on success, so a failed lookup leaves the previous value for the
    // caller to reset.
    m_codcli = codcli;
    const QVariantMap& cli = c->cliente;
    auto t = [&](const char* k) { return cli.value(QLatin1String(k)).toString(); };
    edtCodCli->setText(QString::number(codcli));
    edtNomeCliente->setText(t("cliente"));
    edtEndereco->setText(t("endereco"));
    edtBairro->setText(t("bairro"));
    edtCidade->setText(t("cidade"));
    edtUF->setText(t("uf"));
    edtCep->setText(t("cep"));
    edtFone1->setText(t("tel1"));
    edtFone2->setText(t("tel2"));
    edtFone3->setText(t("tel3"));
    // The last-visit date is shown in Brazilian day/month/year form.
    edtUltVisita->setText(reports::dataBR(cli.value(QStringLiteral("dtultvisita")).toDate()));
    memObs->setPlainText(t("obs"));
    preencheGrade(grdTitulos, kColunasTitulos, c->titulos);
    grdTitulos->resizeColumnsToContents();
    return true;
}

void TfrmVendas::btnPesquisaClienteClick()
{
    if (!m_entrando)
        return;
    TfrmProcuraClientes procura(this);
    if (procura.exec() != QDialog::Accepted || !procura.escolhido().isValid())
        return;
    const qlonglong codcli = procura.escolhido().toLongLong();
    edtCodCli->clear();
    edtCodCli->setText(QString::number(codcli));
    if (!leCliente(codcli))
        limpaCliente(); // deleted at another workstation meanwhile
}

void TfrmVendas::edtCodCliExit()
{
    // m_verificando blocks re-entry: the message box and the search dialog below take focus, and
    // the focus-out they cause would otherwise run this check again.
    if (!m_entrando || !edtCodCli->isEnabled() || m_verificando)
        return;
    m_verificando = true;
    const QString texto = edtCodCli->text().trimmed();
    if (texto.isEmpty()) {
        // An empty code opens the client search. If the clerk closes it without a choice, it opens
        // once more; after that the field is left empty.
        recusou([&] { btnPesquisaClienteClick(); });
        if (edtCodCli->text().trimmed().isEmpty())
            recusou([&] { btnPesquisaClienteClick(); });
        m_verificando = false;
        return;
    }
    bool ok = false;
    // Text that is not a number, such as "12a", leaves ok false, so leCliente is never called and
    // the not-found path runs.
    const qlonglong codcli = texto.toLongLong(&ok);
    bool achou = false;
    // When the lookup itself was refused, recusou has already shown the reason, so the not-found
    // message is skipped.
    if (recusou([&] { achou = ok && leCliente(codcli); })) {
        m_verificando = false;
        return;
    }
    if (!achou) {
        m_codcli = 0;
        shell::mensagem(this, kClienteNaoAchado, QStringLiteral("Atenção!"), shell::Icon::Information);
        recusou([&] { btnPesquisaClienteClick(); });
    }
    m_verificando = false;
}

void TfrmVendas::mostraProduto(const QVariantMap& p)
{
    // The product map is kept; edtPrExit reads its list price and lowest price, and
    // btnIncluirClick reads its code.
    m_produto = p;
    lblItem->setText(p.value(QStringLiteral("descricao")).toString());
    lblPrecoUnitario->setText(mascara(QStringLiteral("##,##0.00"), p.value(QStringLiteral("punit"))));
    lblEstoque->setText(mascara(QStringLiteral("##,#0.0"), p.value(QStringLiteral("qtestoque"))));
    lblMenorPreco->setText(mascara(QStringLiteral("##,##0.00"), p.value(QStringLiteral("vlmenorpreco"))));
    // The negotiated price starts as the list price, in the editable form the clerk types.
    edtPr->setText(precoParaEdicao(p.value(QStringLiteral("punit"))));
    edtPerDesc->setText(QStringLiteral("0"));
    // another product: its price has not been checked yet
    btnIncluir->setEnabled(false);
}

void TfrmVendas::limpaProduto()
{
    m_produto.clear();
    for (QLabel* l : {lblItem, lblPrecoUnitario, lblEstoque, lblMenorPreco})
        l->clear();
}

bool TfrmVendas::produtoPeloCodigo()
{
    bool ok = false;
    // "abc" or "0" gives no valid positive code, so no query is made and p stays empty; an empty
    // map from produtoVenda also means not found.
    const int codprod = edtCodigo->text().trimmed().toInt(&ok);
    QVariantMap p;
    if (ok && codprod > 0)
        p = produtoVenda(codprod);
    if (p.isEmpty())
        return false;
    mostraProduto(p);
    return true;
}

void TfrmVendas::btnProdClick()
{
    if (!m_entrando)
        return;
    const auto escolhido = stock::TfrmPesquisaProdutos::escolhe(this);
    if (!escolhido)
        return;
    edtCodigo->setText(QString::number(*escolhido));
    // The result is not checked; a code picked from the product list is expected to exist, and a
    // refusal is shown by recusou.
    recusou([&] { produtoPeloCodigo(); });
    edtQt->setFocus();
}

void TfrmVendas::edtCodigoExit()
{
    if (!m_entrando || m_verificando)
        return;
    m_verificando = true;
    bool achou = false;
    // The not-found message appears only when the lookup ran without refusal and found nothing; a
    // refusal has already shown its own reason.
    if (!recusou([&] { achou = produtoPeloCodigo(); }) && !achou) {
        limpaProduto();
        btnIncluir->setEnabled(false);
        shell::mensagem(this, kCodigoNaoExiste, QStringLiteral("Atenção"), shell::Icon::Information);
        edtCodigo->setFocus();
        recusou([&] { btnProdClick(); });
    }
    m_verificando = false;
}

bool TfrmVendas::edtQtExit()
{
    if (!m_entrando || m_verificando)
        return false;
    // An empty quantity becomes "0", which fails the units check below, so it gets the same
    // invalid-quantity message.
    if (edtQt->text().trimmed().isEmpty())
        edtQt->setText(QStringLiteral("0"));
    // Up to three decimals are accepted; zero, negative or unparseable quantities are refused.
    const auto qt = numeroVenda(edtQt->text(), 3);
    if (!qt || qt->units <= 0) {
        // The guard covers the message box, whose focus change would otherwise run this check
        // again from the event filter.
        m_verificando = true;
        shell::mensagem(this, kQtInvalida, QStringLiteral("Atenção"), shell::Icon::Error);
        edtQt->setFocus();
        m_verificando = false;
        return false;
    }
    return true;
}

void TfrmVendas::btnFuncClick()
{
    if (!m_entrando)
        return;
    TfrmPesquisaAtendente procura(this);
    if (procura.exec() != QDialog::Accepted || !procura.escolhido().isValid())
        return;
    edtCodfunc->setText(procura.escolhido().toString());
    // chosen from the list of salespeople: read it without the exit check's messages
    const QVariantMap f = vendedor(procura.escolhido().toInt());
    m_vendedor = f;
    lblNomeFunc->setText(f.value(QStringLiteral("nome")).toString());
}

bool TfrmVendas::edtCodfuncExit()
{
    if (!m_entrando || m_verificando)
        return false;
    bool ok = false;
    // A code that is not a positive number skips the query, leaving f empty, so "0" or "x" is
    // reported as an unknown salesperson.
    const int codfunc = edtCodfunc->text().trimmed().toInt(&ok);
    QVariantMap f;
    if (recusou([&] {
            if (ok && codfunc > 0)
                f = vendedor(codfunc);
        }))
        return false;
    if (f.isEmpty()) {
        m_verificando = true;
        m_vendedor.clear();
        lblNomeFunc->clear();
        shell::mensagem(this, kVendedorInexistente, QStringLiteral("Atenção"), shell::Icon::Error);
        // After the error the salesperson search is offered; the result is true only if the clerk
        // picked one there.
        recusou([&] { btnFuncClick(); });
        if (m_vendedor.isEmpty())
            edtCodfunc->setFocus();
        m_verificando = false;
        return !m_vendedor.isEmpty();
    }
    m_vendedor = f;
    lblNomeFunc->setText(f.value(QStringLiteral("nome")).toString());
    return true;
}

bool TfrmVendas::edtPrExit()
{
    // There is nothing to price until a product is shown, so the check refuses without any
    // message.
    if (!m_entrando || m_verificando || m_produto.isEmpty())
        return false;
    // The negotiated price accepts up to four decimals.
    const auto preco = numeroVenda(edtPr->text(), 4);
    auto recusa = [&](const QString& texto, shell::Icon icone) {
        m_verificando = true;
        btnIncluir->setEnabled(false);
        shell::mensagem(this, texto, QStringLiteral("Atenção"), icone);
        edtPr->setFocus();
        m_verificando = false;
        return false;
    };
    if (!preco)
        return recusa(kPrecoInvalido, shell::Icon::Error);
    const auto menor = reports::Decimal::fromVariant(m_produto.value(QStringLiteral("vlmenorpreco")));
    bool permite = true;
    // Only a price below the product's lowest price asks whether this operator may sell at any
    // price. If that query is refused, the method returns without a message of its own and without
    // changing btnIncluir.
    if (compara(*preco, menor) < 0 && recusou([&] { permite = permiteVenderQualquerPreco(); }))
        return false;
    if (!permite)
        return recusa(kPrecoAbaixoDoMenor, shell::Icon::Warning);
    const auto lista = reports::Decimal::fromVariant(m_produto.value(QStringLiteral("punit")));
    // The discount shown is derived from the list price and the accepted price; it is display
    // only.
    edtPerDesc->setText(percentualDesconto(lista, *preco).text());
    btnIncluir->setEnabled(true);
    return true;
}

void TfrmVendas::btnIncluirClick()
{
    // The isEnabled test means an Enter or click only adds a line after edtPrExit has accepted a
    // price.
    if (!m_entrando || !btnIncluir->isEnabled())
        return;
    // a line without a client would give a sale nobody can bill
    if (m_codcli <= 0) {
        shell::mensagem(this, QStringLiteral("Informe o cliente antes de incluir produtos."), QStringLiteral("Atenção"),
                        shell::Icon::Information);
        PageControl1->setCurrentWidget(tsDetalhes);
        edtCodCli->setEnabled(true);
        edtCodCli->setFocus();
        return;
    }
    // A product code typed without leaving the field is read here, so the line can still be added.
    if (m_produto.isEmpty() && !produtoPeloCodigo()) {
        shell::mensagem(this, kCodigoNaoExiste, QStringLiteral("Atenção"), shell::Icon::Information);
        edtCodigo->setFocus();
        return;
    }
    if (!edtQtExit())
        return;
    // The salesperson is checked only when none is chosen yet; one picked for an earlier line is
    // kept for the next.
    if (m_vendedor.isEmpty() && !edtCodfuncExit())
        return;
    if (!edtPrExit())
        return;
    ItemVenda item;
    item.codcli = m_codcli;
    item.codprod = m_produto.value(QStringLiteral("codprod")).toInt();
    item.codfunc = m_vendedor.value(QStringLiteral("codfunc")).toInt();
    // edtQtExit and edtPrExit have just accepted these same texts, so numeroVenda yields a value
    // for both.
    item.preco = *numeroVenda(edtPr->text(), 4);
    item.qt = *numeroVenda(edtQt->text(), 3);
    // A salesperson with a special commission above zero gets the totals shown with the grouped
    // currency mask; otherwise numeroSimples is used.
    const bool especial =
        reports::Decimal::fromVariant(m_vendedor.value(QStringLiteral("comissaoespecial"))).units > 0;
    TotaisVenda totais;
    if (recusou([&] { totais = incluiItem(m_numped, item, operadorLogado()); }))
        return;
    mostraTotais(totais, especial);
    limpaLinha();
    edtCodigo->setFocus();
    // The grid is reloaded after the line was saved, so a refused reload leaves the line in the
    // order and the totals already shown.
    recusou([&] { recarregaItens(); });
    btnIncluir->setEnabled(false);
}

void TfrmVendas::limpaLinha()
{
    // The salesperson is not cleared, so consecutive lines reuse the same attendant.
    edtPerDesc->setText(QStringLiteral("0"));
    edtCodigo->clear();
    edtQt->clear();
    edtPr->clear();
    limpaProduto();
}

void TfrmVendas::recarregaItens()
{
    // With no open order (m_numped 0) the grid is emptied without a query.
    QList<QVariantMap> linhas = m_numped > 0 ? itensVenda(m_numped) : QList<QVariantMap>{};
    // "3.000" would read as three thousand on a Brazilian screen
    for (QVariantMap& l : linhas) {
        const auto q = reports::Decimal::fromVariant(l.value(QStringLiteral("qt"))).trimmed();
        l.insert(QStringLiteral("qt"), q.text().replace(u'.', u','));
    }
    preencheGrade(DBGrid1, kColunasItens, linhas);
}

void TfrmVendas::mostraTotais(const TotaisVenda& t, bool comMascara)
{
    auto texto = [&](const QString& v) {
        // true selects "R$ ##,##0.00" with thousands grouping; false gives plain "R$ 1234,50".
        // ExcluirItemClick always passes false.
        return comMascara ? mascara(QStringLiteral("R$ ##,##0.00"), v) : numeroSimples(v);
    };
    lblTotalComDesconto->setText(texto(t.vlliq));
    lblTotalSemDesconto->setText(texto(t.vlbruto));
    lblVlDesconto->setText(texto(t.vldesconto));
}

void TfrmVendas::ExcluirItemClick()
{
    if (!m_entrando)
        return;
    // A right-click with no current row does nothing.
    const QVariantMap linha = linhaAtual(DBGrid1);
    if (linha.isEmpty())
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta"),
                         shell::Icon::Question, false))
        return;
    TotaisVenda totais;
    // Only the row's product code is passed to excluiItem, together with the order number and the
    // operator.
    if (recusou([&] { totais = excluiItem(m_numped, linha.value(QStringLiteral("codprod")).toInt(), operadorLogado()); }))
        return;
    recusou([&] { recarregaItens(); });
    // The returned totals are shown after the grid reload, whether or not that reload was refused.
    mostraTotais(totais, false);
    btnIncluir->setEnabled(false);
    limpaLinha();
    edtCodigo->setFocus();
}

void TfrmVendas::btnFinalizarClick()
{
    if (!m_entrando)
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer encerrar o pedido?"), QStringLiteral("Atenção"),
                         shell::Icon::Question))
        return;
    // an order without lines would reach the cash desk as a sale of nothing
    if (DBGrid1->rowCount() == 0) {
        shell::mensagem(this, QStringLiteral("O pedido não tem itens. Inclua um produto ou cancele o pedido."),
                        QStringLiteral("Atenção"), shell::Icon::Information);
        return;
    }
    // finalizaVenda receives only the client code; on refusal the order stays open for correction.
    if (recusou([&] { finalizaVenda(m_codcli); }))
        return;
    // Going idle leaves the finished order's fields on screen until the next Novo clears them.
    ocioso();
    shell::mensagem(this, QStringLiteral("Pedido gravado com sucesso."), QStringLiteral("Atenção"),
                    shell::Icon::Information);
}

void TfrmVendas::btnCancelarClick()
{
    if (!m_entrando)
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer cancelar o pedido?"), QStringLiteral("Atenção"),
                         shell::Icon::Question, false)) {
        // Answering no returns to the items tab so entry can continue.
        PageControl1->setCurrentWidget(tsItens);
        return;
    }
    Cancelamento r = Cancelamento::NaoExiste;
    if (recusou([&] { r = cancelaPedido(m_numped); }))
        return;
    // A billed order gets a warning, but the form is still cleared and made idle like any other
    // result.
    if (r == Cancelamento::JaFaturado)
        shell::mensagem(this, QStringLiteral("Esse pedido já está faturado e não pode mais ser cancelado."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
    limpaCliente();
    limpaLinha();
    m_vendedor.clear();
    edtCodfunc->clear();
    lblNomeFunc->clear();
    preencheGrade(DBGrid1, kColunasItens, {});
    for (QLabel* l : {lblVlDesconto, lblTotalSemDesconto, lblTotalComDesconto})
        l->clear();
    lblPedido->clear();
    ocioso();
}

void TfrmVendas::btnSairClick()
{
    // Ignored while an order is open; Esc goes through here too, so it cannot close the window
    // mid-order.
    if (!m_entrando)
        close();
}

void TfrmVendas::teclaEsc()
{
    btnSairClick();
}

void TfrmVendas::closeEvent(QCloseEvent* ev)
{
    // the order is always finished or cancelled before the window goes
    if (m_entrando) {
        shell::mensagem(this, QStringLiteral("Finalize ou cancele o pedido antes de sair."), QStringLiteral("Atenção"),
                        shell::Icon::Information);
        ev->ignore();
        return;
    }
    // The clock timer is stopped before the base close handling runs.
    m_relogio->stop();
    shell::TfrmModelo::closeEvent(ev);
}

bool TfrmVendas::eventFilter(QObject* obj, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        // amounts are typed with a decimal point whichever key the clerk presses
        if ((k->text() == QLatin1String(",") || k->text() == QLatin1String(".")) && qobject_cast<QLineEdit*>(obj)) {
            static_cast<QLineEdit*>(obj)->insert(QStringLiteral("."));
            return true;
        }
        // Enter on an accepted price goes to "Incluir Produto", which the next Enter presses
        if (obj == edtPr && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // The key is consumed even when the price is refused, so Enter never reaches the base
            // form handling from this field.
            if (edtPrExit()) {
                // The guard keeps the focus-out that edtPr gets from this move from running
                // edtPrExit a second time.
                m_verificando = true;
                btnIncluir->setFocus(Qt::TabFocusReason);
                m_verificando = false;
            }
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // a page being switched away hides its fields: that is no leaving
        if (!shell::saidaDeVerdade(ev) || !static_cast<QWidget*>(obj)->isVisible())
            break;
        // Each field's check runs on a real exit. Focus-out is never consumed, so the base filter
        // still sees it.
        if (obj == edtCodCli)
            edtCodCliExit();
        else if (obj == edtCodigo)
            edtCodigoExit();
        else if (obj == edtQt)
            edtQtExit();
        else if (obj == edtCodfunc)
            edtCodfuncExit();
        else if (obj == edtPr)
            edtPrExit();
        break;
    default:
        break;
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace sales
