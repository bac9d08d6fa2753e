#include "tfrmfaturamento.h"
#include "shell/avisos.h"

#include "conferenciacaixa.h"
#include "dinheiro.h"
#include "faturamento.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "tfrmparcelamentocaixa.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

namespace {

const QList<Coluna> kPedidos = {
    {QStringLiteral("dtpedido"), QStringLiteral("Dt.Pedido"), Coluna::Tipo::Data},
    {QStringLiteral("numped"), QStringLiteral("Pedido")},
    {QStringLiteral("codcli"), QStringLiteral("Cód.Cliente")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("vlliquido"), QStringLiteral("Vl. Total"), Coluna::Tipo::Valor},
};
const QList<Coluna> kPendentes = {
    {QStringLiteral("codrec"), QStringLiteral("Lançamento")},
    {QStringLiteral("numped"), QStringLiteral("Pedido")},
    {QStringLiteral("codcli"), QStringLiteral("Cód.Cliente")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("vlliq"), QStringLiteral("Total"), Coluna::Tipo::Valor},
};
const QList<Coluna> kAnalitico = {
    {QStringLiteral("numped"), QStringLiteral("\"OS\"")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("vlliq"), QStringLiteral("Total"), Coluna::Tipo::Valor},
    {QStringLiteral("parcela"), QStringLiteral("Parc")},
    {QStringLiteral("dtvencimento"), QStringLiteral("Venc."), Coluna::Tipo::Data},
};
const QList<Coluna> kSintetico = {
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("total"), QStringLiteral("Total"), Coluna::Tipo::Valor},
};
const QString kAtencao = QStringLiteral("Atenção");

QLabel* dica(const QString& texto)
{
    auto* l = new QLabel(texto);
    l->setWordWrap(true);
    return l;
}

} // namespace

TfrmFaturamento::TfrmFaturamento(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFaturamento"));
    setWindowTitle(QStringLiteral("Faturamento:"));
    resize(900, 600);

    lblHora = new QLabel(this);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->hide();
    btnAcerto = new QPushButton(QStringLiteral("Acerto"), this);
    btnAcerto->setObjectName(QStringLiteral("btnAcerto"));
    btnAcerto->hide();
    btnEncerrarCaixa = new QPushButton(QStringLiteral("Encerrar Caixa"), this);
    btnEncerrarCaixa->setObjectName(QStringLiteral("btnEncerrarCaixa"));
    // closing the period is never one keystroke away
    btnEncerrarCaixa->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(btnGerar);
    barra()->addWidget(btnAcerto);
    barra()->addWidget(btnEncerrarCaixa);
    barra()->addStretch();
    barra()->addWidget(lblHora);
    barra()->addWidget(btnSair);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);

    // Listagem
    auto* tsListagem = new QWidget;
    auto* l1 = new QVBoxLayout(tsListagem);
    l1->addWidget(new QLabel(QStringLiteral("Digite o Nome do Cliente Desejado:")));
    edtCliente = new QLineEdit;
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    l1->addWidget(edtCliente);
    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kPedidos);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    l1->addWidget(DBGrid1);
    l1->addWidget(dica(QStringLiteral("Obs.: Para gerar o pedido tem que clicar duas vezes ou clicar com o botão direito no pedido desejado.")));
    PageControl1->addTab(tsListagem, QStringLiteral("Listagem"));

    // Faturados Pendentes
    auto* tsPendentes = new QWidget;
    auto* l2 = new QVBoxLayout(tsPendentes);
    l2->addWidget(new QLabel(QStringLiteral("Digite o Nome do Cliente Desejado:")));
    edtNome = new QLineEdit;
    edtNome->setObjectName(QStringLiteral("edtNome"));
    l2->addWidget(edtNome);
    DBGrid2 = novaGrade(QStringLiteral("DBGrid2"), kPendentes);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    l2->addWidget(DBGrid2);
    l2->addWidget(dica(QStringLiteral("Obs.: Para acertar o recebimento tem que clicar o botão direito no pedido desejado.")));
    PageControl1->addTab(tsPendentes, QStringLiteral("Faturados Pendentes"));

    // Valores Recebidos
    auto* tsRecebidos = new QWidget;
    auto* l3 = new QVBoxLayout(tsRecebidos);
    l3->addWidget(new QLabel(QStringLiteral("Valores Recebidos Analíticos")));
    grdAnalitico = novaGrade(QStringLiteral("grdAnalitico"), kAnalitico);
    l3->addWidget(grdAnalitico, 3);
    l3->addWidget(new QLabel(QStringLiteral("Valores Recebidos Sintéticos")));
    grdSintetico = novaGrade(QStringLiteral("grdSintetico"), kSintetico);
    l3->addWidget(grdSintetico, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Total do Faturamento")));
    lblTotalFaturamento = new QLabel;
    lblTotalFaturamento->setObjectName(QStringLiteral("lblTotalFaturamento"));
    rodape->addWidget(lblTotalFaturamento);
    rodape->addStretch();
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"));
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    rodape->addWidget(btnAtualizar);
    rodape->addWidget(btnImprimir);
    l3->addLayout(rodape);
    PageControl1->addTab(tsRecebidos, QStringLiteral("Valores Recebidos"));

    PopupPedidos = new QMenu(this);
    PopupPedidos->setObjectName(QStringLiteral("PopupPedidos"));
    PopupPedidos->addAction(QStringLiteral("Gerar"), this, [this] { executa([this] { btnGeraFaturamentoClick(); }); });
    PopupPendentes = new QMenu(this);
    PopupPendentes->setObjectName(QStringLiteral("PopupPendentes"));
    PopupPendentes->addAction(QStringLiteral("Parcelar Pedido"), this, [this] { executa([this] { ParcelarPedidoClick(); }); });
    PopupPendentes->addAction(QStringLiteral("Conciliar Pedidos deste Cliente"), this,
                              [this] { executa([this] { ConciliarPedidosClick(); }); });

    setEnterMovesFocus(DBGrid1, false);
    setEnterMovesFocus(DBGrid2, false);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { executa([this] { btnGeraFaturamentoClick(); }); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { executa([this] { ParcelarPedidoClick(); }); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupPedidos->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupPendentes->popup(DBGrid2->viewport()->mapToGlobal(pos)); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { executa([this] { btnGeraFaturamentoClick(); }); });
    connect(btnEncerrarCaixa, &QPushButton::clicked, this, [this] { executa([this] { btnEncerrarCaixaClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { executa([this] { btnAtualizarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executa([this] { btnImprimirClick(); }); });
    connect(edtCliente, &QLineEdit::textChanged, this, [this] { executa([this] { edtClienteChange(); }); });
    connect(edtNome, &QLineEdit::textChanged, this, [this] { executa([this] { edtNomeChange(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        executa([this] {
            btnAtualizarClick();
            abreListas();
        });
    });

    m_relogio = new QTimer(this);
    auto mostraHora = [this] { lblHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(m_relogio, &QTimer::timeout, this, mostraHora);
    mostraHora();
    m_relogio->start(1000);

    PageControl1->setCurrentIndex(0);
    setTabOrder(edtCliente, DBGrid1);
    edtCliente->setFocus();
    executa([this] { abreListas(); });
}

void TfrmFaturamento::abreListas()
{
    edtClienteChange();
    edtNomeChange();
}

void TfrmFaturamento::edtClienteChange()
{
    preencheGrade(DBGrid1, kPedidos, pedidosNaoFaturados(edtCliente->text()));
}

void TfrmFaturamento::edtNomeChange()
{
    preencheGrade(DBGrid2, kPendentes, titulosPendentes(edtNome->text()));
}

void TfrmFaturamento::selecionaPendente(qlonglong numped)
{
    for (int r = 0; r < DBGrid2->rowCount(); ++r)
        if (DBGrid2->item(r, 0)->data(Qt::UserRole).toMap().value(QStringLiteral("numped")).toLongLong() == numped) {
            DBGrid2->setCurrentCell(r, 0);
            return;
        }
}

void TfrmFaturamento::btnGeraFaturamentoClick()
{
    const QVariantMap escolhido = linhaAtual(DBGrid1);
    edtClienteChange();
    if (DBGrid1->rowCount() == 0 || escolhido.isEmpty()) {
        PageControl1->setCurrentIndex(1);
        return;
    }
    const qlonglong numped = escolhido.value(QStringLiteral("numped")).toLongLong();
    // billing cannot be undone: one click on the list asks first (Enter confirms)
    const QString valor = reports::formatMask(
        QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(escolhido.value(QStringLiteral("vlliquido"))));
    if (!shell::Dialogs::instance().question(this,
                                             QStringLiteral("Faturar o pedido %1 de %2 no valor de R$ %3?")
                                                 .arg(numped)
                                                 .arg(escolhido.value(QStringLiteral("cliente")).toString(), valor),
                                             QStringLiteral("Pergunta"), shell::Icon::Question, true))
        return;
    const Faturamento r = faturaPedido(numped, operadorLogado());
    if (r != Faturamento::Faturado) {
        shell::Dialogs::instance().message(this,
                                           r == Faturamento::Excluido
                                               ? QStringLiteral("Esse pedido foi excluído em outra estação.")
                                               : QStringLiteral("Esse pedido já está faturado"),
                                           kAtencao, shell::Icon::Information);
        edtClienteChange();
        return;
    }
    edtClienteChange();
    edtNomeChange();
    PageControl1->setCurrentIndex(1);
    selecionaPendente(numped);
}

void TfrmFaturamento::ParcelarPedidoClick()
{
    const QVariantMap titulo = linhaAtual(DBGrid2);
    if (titulo.isEmpty())
        return;
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja realmente parcelar este pedido?"), kAtencao,
                                             shell::Icon::Question))
        return;
    TfrmParcelamentoCaixa janela(titulo, this);
    janela.exec();
    if (janela.concluido())
        shell::avisaNaBarra(this, QStringLiteral("Parcelamento do pedido %1 gravado.")
                         .arg(titulo.value(QStringLiteral("numped")).toLongLong()));
    edtNomeChange();
}

void TfrmFaturamento::ConciliarPedidosClick()
{
    const QVariantMap titulo = linhaAtual(DBGrid2);
    if (titulo.isEmpty())
        return;
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja conciliar os pedidos deste cliente?"), kAtencao,
                                             shell::Icon::Question))
        return;
    TfrmParcelamentoConciliacao janela(titulo, this);
    janela.exec();
    edtNomeChange();
}

void TfrmFaturamento::btnEncerrarCaixaClick()
{
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Tem certeza de que quer fechar o caixa?"), kAtencao,
                                             shell::Icon::Question, false))
        return;
    encerraCaixa();
    btnAtualizarClick();
}

void TfrmFaturamento::btnAtualizarClick()
{
    preencheGrade(grdAnalitico, kAnalitico, recebidosAnaliticos());
    pintaAlternado(grdAnalitico);
    preencheGrade(grdSintetico, kSintetico, recebidosSinteticos());
    pintaAlternado(grdSintetico);
    lblTotalFaturamento->setText(
        reports::formatMask(QStringLiteral("R$ ##,##0.00"), reports::Decimal::fromCents(recebidosTotal())));
}

void TfrmFaturamento::btnImprimirClick()
{
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja imprimir o relatório de conferência agora?"),
                                             kAtencao, shell::Icon::Question))
        return;
    reports::MatrixPrinter impressora(reports::MatrixSetup::conferenciaCaixa(), this);
    imprimeConferencia(impressora, recebidosAnaliticos(), recebidosSinteticos(), recebidosTotal(),
                       shell::sessao().UsuarioLogado, QDateTime::currentDateTime());
}

} // namespace sales
