/*
 * A dialog for paying payables. The Listagem tab lists open titles, and also those paid in the
 * last kDiasPagos days when the box is checked. The Detalhes tab shows the chosen title with its
 * movements and holds the fields for a new payment. Choosing a row reads the title into m_lido
 * through mostraTitulo. Quitar enters paying mode through setPagando(true), which locks the list
 * and unlocks the payment fields. Salvar validates these fields and passes them to
 * quitaContaPagar. Estornar reverses a selected payment through estornaPagamento. Both reload the
 * list on the same title afterwards.
 */
#include "tfrmbaixadetituloapagar.h"
#include "contas.h"
#include "telafinanceira.h"
#include "tfrmpesquisabanco.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "sales/dinheiro.h"
#include "sales/grade.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

using sales::Coluna;
using shell::Icon;

namespace {
const QString kAtencao = QStringLiteral("Atenção");

// The list order here is the grid's column order. saldo is no database column: carregaLista
// computes it for each row before filling the grid.
const QList<Coluna> kColunas = {
    {QStringLiteral("coddebito"), QStringLiteral("Débito")},
    {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("valor"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
    {QStringLiteral("saldo"), QStringLiteral("Saldo"), Coluna::Tipo::Valor},
    {QStringLiteral("codfornec"), QStringLiteral("Código")},
    {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
    {QStringLiteral("dtlancamento"), QStringLiteral("Lançado"), Coluna::Tipo::Data},
    {QStringLiteral("dtpagamento"), QStringLiteral("Dt.Pagamento"), Coluna::Tipo::Data},
    {QStringLiteral("vldesconto"), QStringLiteral("Desconto"), Coluna::Tipo::Valor},
    {QStringLiteral("vljuros"), QStringLiteral("Juros"), Coluna::Tipo::Valor},
    {QStringLiteral("vlpago"), QStringLiteral("Vl.Pago"), Coluna::Tipo::Valor},
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("historico"), QStringLiteral("Histórico")},
    {QStringLiteral("codconta"), QStringLiteral("Cód.Conta")},
    {QStringLiteral("quitado"), QStringLiteral("Quitado")},
};

// descricao is built by mostraTitulo from each movement's tipo. btnEstornarClick reads tipo,
// estornado and codmov from the selected row, and none of these columns shows them.
const QList<Coluna> kColunasPagamentos = {
    {QStringLiteral("dtmovimento"), QStringLiteral("Data"), Coluna::Tipo::Data},
    {QStringLiteral("descricao"), QStringLiteral("Movimento")},
    {QStringLiteral("vlpago"), QStringLiteral("Vl.Pago"), Coluna::Tipo::Valor},
    {QStringLiteral("vljuros"), QStringLiteral("Juros"), Coluna::Tipo::Valor},
    {QStringLiteral("vldesconto"), QStringLiteral("Desconto"), Coluna::Tipo::Valor},
    {QStringLiteral("nomeusur"), QStringLiteral("Usuário")},
    {QStringLiteral("motivo"), QStringLiteral("Motivo")},
};

// Paid payables the list shows besides the open ones when asked, to reverse a payment.
constexpr int kDiasPagos = 90;

// An empty label with its object name; mostraTitulo fills the text and clears it again.
QLabel* rotulo(QWidget* pai, const QString& nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    return l;
}
} // namespace

// coddebito picks the title selected at start. When it is 0 or not listed, carregaLista falls back
// to the first row.
TfrmBaixaDeTituloAPagar::TfrmBaixaDeTituloAPagar(QWidget* parent, qlonglong coddebito)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBaixaDeTituloAPagar"));
    setWindowTitle(QStringLiteral("Baixa de Título a Pagar"));
    // Buttons go into the bar in creation order; the stretch added before Sair pushes it to the
    // far end.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnQuitar = botao(QStringLiteral("btnQuitar"), QStringLiteral("Quitar"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnEstornar = botao(QStringLiteral("btnEstornar"), QStringLiteral("Estornar"));
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);

    tabListagem = new QWidget;
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    auto* lista = new QVBoxLayout(tabListagem);
    chkPagos = new QCheckBox(QStringLiteral("Mostrar também os títulos pagos nos últimos %1 dias").arg(kDiasPagos),
                             tabListagem);
    chkPagos->setObjectName(QStringLiteral("chkPagos"));
    lista->addWidget(chkPagos);
    DBGrid1 = sales::novaGrade(QStringLiteral("DBGrid1"), kColunas, tabListagem);
    // The custom context menu and the event filter serve the right-click Quitar and the Enter key
    // handled in eventFilter.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->installEventFilter(this);
    lista->addWidget(DBGrid1);

    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    auto* form = new QFormLayout;
    lblCodigo = rotulo(tabDetalhes, QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    auto* fornec = new QHBoxLayout;
    lblCodFornec = rotulo(tabDetalhes, QStringLiteral("lblCodFornec"));
    lblFornecedor = rotulo(tabDetalhes, QStringLiteral("lblFornecedor"));
    fornec->addWidget(lblCodFornec);
    fornec->addWidget(new QLabel(QStringLiteral("Fornecedor:"), tabDetalhes));
    fornec->addWidget(lblFornecedor, 1);
    form->addRow(QStringLiteral("Cód. Fornecedor:"), fornec);
    lblDtLancamento = rotulo(tabDetalhes, QStringLiteral("lblDtLancamento"));
    form->addRow(QStringLiteral("Dt. Lançamento:"), lblDtLancamento);
    lblDtVencimento = rotulo(tabDetalhes, QStringLiteral("lblDtVencimento"));
    form->addRow(QStringLiteral("Dt. Vencimento:"), lblDtVencimento);
    lblValor = rotulo(tabDetalhes, QStringLiteral("lblValor"));
    form->addRow(QStringLiteral("Valor:"), lblValor);
    lblSaldo = rotulo(tabDetalhes, QStringLiteral("lblSaldo"));
    form->addRow(QStringLiteral("Saldo a Pagar:"), lblSaldo);
    lblHistorico = rotulo(tabDetalhes, QStringLiteral("lblHistorico"));
    lblHistorico->setWordWrap(true);
    form->addRow(QStringLiteral("Histórico"), lblHistorico);
    auto* conta = new QHBoxLayout;
    lblCodConta = rotulo(tabDetalhes, QStringLiteral("lblCodConta"));
    lblDescricao = rotulo(tabDetalhes, QStringLiteral("lblDescricao"));
    conta->addWidget(lblCodConta);
    conta->addWidget(new QLabel(QStringLiteral("Descrição:"), tabDetalhes));
    conta->addWidget(lblDescricao, 1);
    form->addRow(QStringLiteral("Cód. Conta:"), conta);
    auto valor = [this](const QString& nome) {
        auto* e = new QLineEdit(tabDetalhes);
        e->setObjectName(nome);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
        return e;
    };
    edtVlDesconto = valor(QStringLiteral("edtVlDesconto"));
    form->addRow(QStringLiteral("Valor Desconto:"), edtVlDesconto);
    edtVlJuros = valor(QStringLiteral("edtVlJuros"));
    form->addRow(QStringLiteral("Valor Juros:"), edtVlJuros);
    // typed below the balance with interest it pays part of the title
    edtVlPago = valor(QStringLiteral("edtVlPago"));
    form->addRow(QStringLiteral("Valor Pago:"), edtVlPago);
    edtDtPagamento = people::campoData(tabDetalhes, QStringLiteral("edtDtPagamento"));
    edtDtPagamento->setMaximumWidth(110);
    form->addRow(QStringLiteral("Data do Pagamento:"), edtDtPagamento);
    cbMoeda = new QComboBox(tabDetalhes);
    cbMoeda->setObjectName(QStringLiteral("cbMoeda"));
    form->addRow(QStringLiteral("Moeda:"), cbMoeda);
    auto* banco = new QHBoxLayout;
    edtCodBanco = new QLineEdit(tabDetalhes);
    edtCodBanco->setObjectName(QStringLiteral("edtCodBanco"));
    // The validator admits only digits within the range, so toInt later reads a number; an empty
    // field is still allowed.
    edtCodBanco->setValidator(new QIntValidator(0, 999999999, edtCodBanco));
    edtCodBanco->setMaximumWidth(90);
    lblBanco = rotulo(tabDetalhes, QStringLiteral("lblBanco"));
    edtCodBanco->setToolTip(QStringLiteral("F4 procura o banco ou caixa pelo nome"));
    btnPesquisaBanco = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnPesquisaBanco->setObjectName(QStringLiteral("btnPesquisaBanco"));
    btnPesquisaBanco->setMaximumWidth(30);
    banco->addWidget(edtCodBanco);
    banco->addWidget(btnPesquisaBanco);
    banco->addWidget(lblBanco, 1);
    form->addRow(QStringLiteral("Banco da Baixa:"), banco);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addWidget(new QLabel(QStringLiteral("Pagamentos e estornos do título:"), tabDetalhes));
    DBGridPagamentos = sales::novaGrade(QStringLiteral("DBGridPagamentos"), kColunasPagamentos, tabDetalhes);
    dl->addWidget(DBGridPagamentos, 1);

    PageControl1->addTab(tabListagem, QStringLiteral("Listagem"));
    PageControl1->addTab(tabDetalhes, QStringLiteral("Detalhes"));

    auto* menu = new QMenu(this);
    // The menu's Quitar runs the same handler as the button, with the same m_pagando guard.
    menu->addAction(QStringLiteral("Quitar"), this, &TfrmBaixaDeTituloAPagar::btnQuitarClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    // While paying, the grid is disabled and m_pagando is set, so no selection change can replace
    // the title being paid. carregaLista blocks these signals while it refills the grid.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_pagando)
            executa([&] { mostraTitulo(sales::linhaAtual(DBGrid1).value(QStringLiteral("coddebito")).toLongLong()); });
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PageControl1->setCurrentWidget(tabDetalhes); });
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnQuitarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnCancelarClick);
    connect(btnPesquisaBanco, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnPesquisaBancoClick);
    connect(btnEstornar, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnEstornarClick);
    // Reloading passes the title on show, so it stays selected if it is still listed after the box
    // changes.
    connect(chkPagos, &QCheckBox::toggled, this, [this] {
        executa([&] { carregaLista(m_lido ? m_lido->coddebito : 0); });
    });
    connect(btnSair, &QPushButton::clicked, this, &TfrmBaixaDeTituloAPagar::btnSairClick);
    // Discount and interest recompute the paid amount on every edit. The event filter also
    // recomputes it when focus enters or leaves these fields.
    for (QLineEdit* e : {edtVlDesconto, edtVlJuros}) {
        connect(e, &QLineEdit::textChanged, this, &TfrmBaixaDeTituloAPagar::calculaPago);
        e->installEventFilter(this);
    }
    edtCodBanco->installEventFilter(this);
    // The bank name follows the typed code, and an empty code clears it.
    connect(edtCodBanco, &QLineEdit::textChanged, this, [this](const QString& t) {
        executa([&] { lblBanco->setText(t.isEmpty() ? QString() : nomeBanco(t.toInt())); });
    });

    // Currencies are loaded before the list. Index -1 leaves none chosen, so btnSalvarClick
    // insists the user picks one.
    executa([&] {
        for (const QVariantMap& m : listaMoedas())
            cbMoeda->addItem(m.value(QStringLiteral("moeda")).toString(), m.value(QStringLiteral("codmoeda")));
        cbMoeda->setCurrentIndex(-1);
        carregaLista(coddebito);
    });
    PageControl1->setCurrentWidget(tabDetalhes);
    // Sets the starting enabled states for browsing: the payment fields are locked and the list is
    // open.
    setPagando(false);
    resize(900, 560);
}

// Rebuilds the grid, then reselects posicao if it is listed, else the first row, else none. It
// ends by showing that title.
void TfrmBaixaDeTituloAPagar::carregaLista(qlonglong posicao)
{
    QList<QVariantMap> linhas = listaParaBaixa();
    if (chkPagos->isChecked())
        linhas += listaPagosRecentes(kDiasPagos);
    for (QVariantMap& l : linhas) {
        // A paid row's saldo is 0. An open row's saldo is valor minus amortizado: 500,00 with
        // 200,00 amortized shows 300,00.
        const bool pago = !l.value(QStringLiteral("dtpagamento")).isNull();
        l.insert(QStringLiteral("saldo"),
                 sales::textoDecimal(pago ? 0
                                          : sales::centavos(l.value(QStringLiteral("valor")))
                                                - sales::centavos(l.value(QStringLiteral("amortizado")))));
    }
    // Without the blocker, filling the grid and setCurrentCell would fire currentCellChanged and
    // read titles several times. mostraTitulo at the end reads the chosen one once.
    const QSignalBlocker b(DBGrid1);
    sales::preencheGrade(DBGrid1, kColunas, linhas);
    const QDate hoje = QDate::currentDate();
    int escolhida = linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < linhas.size(); ++r) {
        const QDate venc = linhas.at(r).value(QStringLiteral("dtvencimento")).toDate();
        // Only open titles due strictly before today turn red; one due today does not.
        if (venc.isValid() && venc < hoje && linhas.at(r).value(QStringLiteral("dtpagamento")).isNull())
            for (int c = 0; c < DBGrid1->columnCount(); ++c)
                DBGrid1->item(r, c)->setForeground(Qt::red);
        if (linhas.at(r).value(QStringLiteral("coddebito")).toLongLong() == posicao)
            escolhida = r;
    }
    if (escolhida >= 0)
        DBGrid1->setCurrentCell(escolhida, 0);
    // With an empty list this passes 0, which clears the details and the movements grid.
    mostraTitulo(escolhida >= 0 ? linhas.at(escolhida).value(QStringLiteral("coddebito")).toLongLong() : 0);
}

// Everything is cleared before filling, so a title code of 0, or one lerContaPagar does not
// return, leaves blank labels and fields and an empty movements grid.
void TfrmBaixaDeTituloAPagar::mostraTitulo(qlonglong coddebito)
{
    m_lido = coddebito ? lerContaPagar(coddebito) : std::nullopt;
    for (QLabel* l : {lblCodigo, lblCodFornec, lblFornecedor, lblDtLancamento, lblDtVencimento, lblValor, lblSaldo,
                      lblHistorico, lblCodConta, lblDescricao})
        l->clear();
    edtVlDesconto->clear();
    edtVlJuros->clear();
    edtVlPago->clear();
    edtDtPagamento->clear();
    QList<QVariantMap> movimentos = m_lido ? movimentosPagar(m_lido->coddebito) : QList<QVariantMap>{};
    for (QVariantMap& m : movimentos) {
        const QString tipo = m.value(QStringLiteral("tipo")).toString();
        // E is shown as a reversal and C as a correction; any other tipo is shown as a payment. A
        // reversed movement also gets a marker.
        QString d = tipo == QLatin1String("E")   ? QStringLiteral("Estorno")
                    : tipo == QLatin1String("C") ? QStringLiteral("Correção")
                                                 : QStringLiteral("Pagamento");
        if (m.value(QStringLiteral("estornado")).toString() == QLatin1String("S"))
            d += QStringLiteral(" (estornado)");
        m.insert(QStringLiteral("descricao"), d);
    }
    sales::preencheGrade(DBGridPagamentos, kColunasPagamentos, movimentos);
    if (!m_lido)
        return;
    const ContaPagar& c = *m_lido;
    lblCodigo->setText(QString::number(c.coddebito));
    lblCodFornec->setText(QString::number(c.codfornec));
    lblFornecedor->setText(nomeFornecedor(c.codfornec));
    lblDtLancamento->setText(reports::dataBR(c.dtlancamento));
    lblDtVencimento->setText(reports::dataBR(c.dtvencimento));
    lblValor->setText(sales::valorBR(c.valor));
    lblSaldo->setText(sales::valorBR(c.saldo()));
    lblHistorico->setText(c.historico);
    lblCodConta->setText(QString::number(c.codconta));
    lblDescricao->setText(descricaoConta(c.codconta));
    // a payment starts from nothing added or taken off; a paid title shows what was
    if (c.temPagamento() && c.pago()) {
        mostraValor(edtVlDesconto, c.vldesconto);
        mostraValor(edtVlJuros, c.vljuros);
        // When no paid amount was recorded, the title's full value is shown.
        mostraValor(edtVlPago, c.vlpago.value_or(c.valor));
        people::mostraData(edtDtPagamento, c.dtpagamento);
        return;
    }
    // An open title starts from zero discount and interest and today's date, and the paid amount
    // is computed from these.
    mostraValor(edtVlDesconto, 0);
    mostraValor(edtVlJuros, 0);
    people::mostraData(edtDtPagamento, QDate::currentDate());
    calculaPago();
}

// A paid title keeps its recorded amount untouched. If either field holds no amount, Vl.Pago is
// blanked instead of keeping an outdated figure.
void TfrmBaixaDeTituloAPagar::calculaPago()
{
    if (!m_lido || m_lido->pago())
        return;
    const auto desconto = centavosDe(edtVlDesconto);
    const auto juros = centavosDe(edtVlJuros);
    if (!desconto || !juros) {
        edtVlPago->clear();
        return;
    }
    mostraValor(edtVlPago, valorPago(m_lido->saldo(), *juros, *desconto));
}

// Switches between browsing and paying by enabling one set of controls and disabling the other.
// The handlers check m_pagando to ignore clicks from the wrong mode.
void TfrmBaixaDeTituloAPagar::setPagando(bool pagando)
{
    m_pagando = pagando;
    for (QWidget* w : {static_cast<QWidget*>(edtVlDesconto), static_cast<QWidget*>(edtVlJuros),
                       static_cast<QWidget*>(edtVlPago), static_cast<QWidget*>(cbMoeda),
                       static_cast<QWidget*>(edtCodBanco), static_cast<QWidget*>(btnPesquisaBanco)})
        w->setEnabled(pagando);
    // another day only for the profiles allowed to
    edtDtPagamento->setEnabled(pagando && shell::sessao().permite(QLatin1String(kDireitoOutraData)));
    btnSalvar->setEnabled(pagando);
    btnCancelar->setEnabled(pagando);
    btnQuitar->setEnabled(!pagando);
    btnEstornar->setEnabled(!pagando);
    btnSair->setEnabled(!pagando);
    DBGrid1->setEnabled(!pagando);
    chkPagos->setEnabled(!pagando);
    if (!pagando)
        pintaAqua({cbMoeda, edtCodBanco}, false);
}

// Rereads the title before paying. A title paid at another station since it was listed is refused
// here instead of being edited.
void TfrmBaixaDeTituloAPagar::btnQuitarClick()
{
    if (m_pagando)
        return;
    executa([&] {
        // the payment is guarded on what is shown from here on
        mostraTitulo(m_lido ? m_lido->coddebito : 0);
        if (!m_lido)
            return;
        if (m_lido->pago()) {
            shell::mensagem(this, QStringLiteral("Esse título já está quitado"), kAtencao, Icon::Information);
            return;
        }
        PageControl1->setCurrentWidget(tabDetalhes);
        setPagando(true);
        calculaPago();
        edtVlDesconto->setFocus();
    });
}

// An empty code passes here, and the save check reports the missing bank. An unknown code is
// reported and focus goes back to the field. The result is true only for an empty or existing
// code.
bool TfrmBaixaDeTituloAPagar::edtCodBancoExit()
{
    if (edtCodBanco->text().isEmpty())
        return true;
    bool existe = false;
    executa([&] { existe = !lerBanco(edtCodBanco->text().toInt()).isEmpty(); });
    if (!existe) {
        shell::mensagem(this, QStringLiteral("Você tem que digitar um código válido para o banco em que vai baixar"),
                        kAtencao, Icon::Error);
        edtCodBanco->setFocus();
    }
    return existe;
}

// The search only works while paying. It fills edtCodBanco and then validates the chosen code as
// if the field were left.
void TfrmBaixaDeTituloAPagar::btnPesquisaBancoClick()
{
    if (!m_pagando)
        return;
    TfrmPesquisaBanco p(this);
    p.abrePara(edtCodBanco, [this] { edtCodBancoExit(); });
}

// Checks run in order: currency, bank, the three amounts, then the date. Each failure stops the
// save and puts focus on the offending field.
void TfrmBaixaDeTituloAPagar::btnSalvarClick()
{
    if (!m_pagando || !m_lido)
        return;
    if (cbMoeda->currentIndex() < 0) {
        shell::mensagem(this, QStringLiteral("Por favor, selecione uma moeda para ser possível executar a baixa do título."),
                        kAtencao, Icon::Error);
        cbMoeda->setFocus();
        pintaAqua({cbMoeda}, true);
        return;
    }
    if (edtCodBanco->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, selecione um banco para ser possível executar a baixa do título."),
                        kAtencao, Icon::Error);
        edtCodBanco->setFocus();
        pintaAqua({edtCodBanco}, true);
        return;
    }
    const auto desconto = centavosDe(edtVlDesconto);
    const auto juros = centavosDe(edtVlJuros);
    const auto pago = centavosDe(edtVlPago);
    if (!desconto || !juros || !pago) {
        shell::mensagem(this, QStringLiteral("Por favor, digite um valor real válido."), QStringLiteral("Informação"),
                        Icon::Information);
        (!desconto ? edtVlDesconto : !juros ? edtVlJuros : edtVlPago)->setFocus();
        return;
    }
    const QDate data = dataDe(edtDtPagamento);
    if (!data.isValid()) {
        shell::mensagem(this, QStringLiteral("Digite uma data de pagamento válida."), kAtencao, Icon::Error);
        edtDtPagamento->setFocus();
        return;
    }
    // A typed amount below what valorPago computes for the balance, interest and discount is a
    // partial payment. If the computed value is 310,00 and 200,00 is typed, the question offers
    // 200,00 as a part.
    const bool parcial = *pago < valorPago(m_lido->saldo(), *juros, *desconto);
    const QString pergunta =
        parcial ? QStringLiteral("Confirma o pagamento de %1 como parte do título? O restante continua em aberto.")
                      .arg(sales::valorBR(*pago))
                : QStringLiteral("Tem certeza de que quer quitar o título?");
    // Answering no leaves paying mode and rereads the title, so the typed values are discarded.
    if (!shell::pergunta(this, pergunta, kAtencao, Icon::Question, false)) {
        setPagando(false);
        executa([&] { mostraTitulo(m_lido->coddebito); });
        shell::mensagem(this, QStringLiteral("O Processo foi abortado com sucesso."), kAtencao, Icon::Information);
        return;
    }
    Pagamento p;
    p.vldesconto = *desconto;
    p.vljuros = *juros;
    p.codmoeda = cbMoeda->currentData().toInt();
    p.codbanco = edtCodBanco->text().toInt();
    p.vlpago = *pago;
    p.data = data;
    Quitacao r = Quitacao::Alterado;
    // recusado tells a refusal, already shown from the exception's own text, apart from the
    // outcome returned in r.
    bool recusado = false;
    executa([&] {
        try {
            r = quitaContaPagar(*m_lido, p, sales::operadorLogado());
        } catch (const Recusa& e) {
            recusado = true;
            shell::mensagem(this, e.texto(), e.caption(), e.icone());
        }
    });
    if (recusado)
        return;
    // The code is copied first because carregaLista replaces m_lido with whichever title it
    // reselects.
    const qlonglong cod = m_lido->coddebito;
    setPagando(false);
    // Reloading before the messages lets the Parcial message read the new balance from the freshly
    // read m_lido. The check on m_lido covers a reload that found no rows.
    executa([&] { carregaLista(cod); });
    switch (r) {
    case Quitacao::Quitado:
        shell::mensagem(this, QStringLiteral("Baixa concluída com sucesso."), kAtencao, Icon::Information);
        break;
    case Quitacao::Parcial:
        shell::mensagem(this,
                        QStringLiteral("Pagamento parcial gravado. O título continua em aberto com saldo de %1.")
                            .arg(m_lido ? sales::valorBR(m_lido->saldo()) : QString()),
                        kAtencao, Icon::Information);
        break;
    // JaPago and Alterado come back when nothing was written; the reload has already shown the
    // title as it now stands.
    case Quitacao::JaPago:
        shell::mensagem(this, QStringLiteral("Este título já foi quitado em outra estação; nada foi gravado."), kAtencao,
                        Icon::Warning);
        break;
    case Quitacao::Alterado:
        shell::mensagem(this,
                        QStringLiteral("Este título foi alterado em outra estação enquanto era baixado; nada foi "
                                       "gravado. Confira o título como está agora."),
                        kAtencao, Icon::Warning);
        break;
    }
}

// Rereading the title throws away whatever was typed for the payment.
void TfrmBaixaDeTituloAPagar::btnCancelarClick()
{
    if (!m_pagando)
        return;
    setPagando(false);
    executa([&] { mostraTitulo(m_lido ? m_lido->coddebito : 0); });
    shell::mensagem(this, QStringLiteral("Operação cancelada com sucesso."), kAtencao, Icon::Information);
}

// Only a row of type P that is not already reversed can be reversed. It must be chosen in the
// movements grid of the title on show.
void TfrmBaixaDeTituloAPagar::btnEstornarClick()
{
    if (m_pagando || !m_lido)
        return;
    const QVariantMap mov = sales::linhaAtual(DBGridPagamentos);
    if (mov.isEmpty() || mov.value(QStringLiteral("tipo")).toString() != QLatin1String("P")
        || mov.value(QStringLiteral("estornado")).toString() == QLatin1String("S")) {
        PageControl1->setCurrentWidget(tabDetalhes);
        shell::mensagem(this, QStringLiteral("Selecione na lista de pagamentos do título o pagamento a estornar."),
                        kAtencao, Icon::Information);
        return;
    }
    if (!shell::pergunta(this,
                         QStringLiteral("Tem certeza de que quer estornar o pagamento de %1 feito em %2?")
                             .arg(sales::valorBR(sales::centavos(mov.value(QStringLiteral("vlpago")))),
                                  reports::dataBR(mov.value(QStringLiteral("dtmovimento")).toDate())),
                         kAtencao, Icon::Question, false))
        return;
    const auto motivo = shell::Dialogs::instance().input(this, QStringLiteral("Estorno"), QStringLiteral("Motivo do estorno:"));
    // If no reason comes back from the input dialog, the reversal stops with nothing written.
    if (!motivo)
        return;
    const qlonglong cod = m_lido->coddebito;
    Estorno r = Estorno::NaoEstornavel;
    bool recusado = false;
    executa([&] {
        try {
            r = estornaPagamento(cod, mov.value(QStringLiteral("codmov")).toLongLong(), *motivo, sales::operadorLogado());
        } catch (const Recusa& e) {
            recusado = true;
            shell::mensagem(this, e.texto(), e.caption(), e.icone());
        }
    });
    if (recusado)
        return;
    // The list is reloaded for every outcome except a refusal, so the grids show the title's
    // current movements.
    executa([&] { carregaLista(cod); });
    switch (r) {
    case Estorno::Estornado:
        shell::mensagem(this, QStringLiteral("Estorno concluído com sucesso. O valor estornado voltou a ficar em aberto."),
                        kAtencao, Icon::Information);
        break;
    case Estorno::JaEstornado:
        shell::mensagem(this, QStringLiteral("Este pagamento já foi estornado em outra estação; nada foi gravado."),
                        kAtencao, Icon::Warning);
        break;
    case Estorno::NaoEstornavel:
        shell::mensagem(this, QStringLiteral("Este movimento não pode ser estornado."), kAtencao, Icon::Warning);
        break;
    }
}

void TfrmBaixaDeTituloAPagar::btnSairClick()
{
    // Closing is ignored while paying; Salvar or Cancelar must end the payment first.
    if (!m_pagando)
        accept();
}

// F4 in the bank field opens the search, which itself does nothing outside paying mode. Enter on
// the list opens Detalhes and is consumed.
bool TfrmBaixaDeTituloAPagar::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == edtCodBanco && ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F4) {
        btnPesquisaBancoClick();
        return true;
    }
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PageControl1->setCurrentWidget(tabDetalhes);
            return true;
        }
    }
    if ((ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut) && (obj == edtVlDesconto || obj == edtVlJuros))
        calculaPago();
    // The bank code is validated on leaving the field only while paying, while the field is
    // visible, and when shell::saidaDeVerdade accepts the event.
    if (obj == edtCodBanco && ev->type() == QEvent::FocusOut && m_pagando && shell::saidaDeVerdade(ev)
        && edtCodBanco->isVisible())
        edtCodBancoExit();
    // Events that were handled above but not consumed still reach the base class filter.
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace finance
