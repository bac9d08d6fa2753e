/*
 * Cash-desk billing window in three tabs that follow an order through the desk. Listagem shows
 * unbilled orders filtered by client name as it is typed; billing one moves to Faturados Pendentes
 * with that order selected. There the billed titles, filtered by edtNome, are split into
 * instalments or reconciled in modal dialogs. Valores Recebidos shows what the open period
 * received, item by item and per payment form, undoes an instalment plan, closes the period
 * against the figures the cashier confirmed and prints the conference for the open period or a
 * closed day.
 */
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
#include "parcelamento.h"
#include "tfrmparcelamentocaixa.h"

#include <QContextMenuEvent>
#include <QDateEdit>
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

// Rows from pedidosNaoFaturados; btnGeraFaturamentoClick also reads numped, cliente and vlliquido
// from the chosen row to word its question.
const QList<Coluna> kPedidos = {
    {QStringLiteral("dtpedido"), QStringLiteral("Dt.Pedido"), Coluna::Tipo::Data},
    {QStringLiteral("numped"), QStringLiteral("Pedido")},
    {QStringLiteral("codcli"), QStringLiteral("Cód.Cliente")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("vlliquido"), QStringLiteral("Vl. Total"), Coluna::Tipo::Valor},
};
// numped here is what selecionaPendente matches after billing.
const QList<Coluna> kPendentes = {
    {QStringLiteral("codrec"), QStringLiteral("Lançamento")},
    {QStringLiteral("numped"), QStringLiteral("Pedido")},
    {QStringLiteral("codcli"), QStringLiteral("Cód.Cliente")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("vlliq"), QStringLiteral("Total"), Coluna::Tipo::Valor},
};
// Received instalments; DesfazerParcelamentoClick reads numped from the chosen row.
const QList<Coluna> kAnalitico = {
    {QStringLiteral("numped"), QStringLiteral("\"OS\"")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("vlliq"), QStringLiteral("Total"), Coluna::Tipo::Valor},
    {QStringLiteral("parcela"), QStringLiteral("Parc")},
    {QStringLiteral("dtvencimento"), QStringLiteral("Venc."), Coluna::Tipo::Data},
};
// Same moeda and total fields that btnEncerrarCaixaClick lists in its confirmation.
const QList<Coluna> kSintetico = {
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("total"), QStringLiteral("Total"), Coluna::Tipo::Valor},
};
const QString kAtencao = QStringLiteral("Atenção");

// Created without a parent; adding it to a layout gives it the tab page as parent.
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
    // Right clicks here open PopupPedidos through the handler connected below.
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
    // Stretch 3 to 1: the item list takes three quarters of the spare height, the per-form totals
    // one quarter.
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
    auto* encerrados = new QHBoxLayout;
    encerrados->addStretch();
    encerrados->addWidget(new QLabel(QStringLiteral("Conferência do caixa encerrado em:")));
    // Chooses the closed day for Imprimir Caixa Encerrado; a successful closing sets it to the
    // closing day.
    edtDtEncerrado = new QDateEdit(QDate::currentDate());
    edtDtEncerrado->setObjectName(QStringLiteral("edtDtEncerrado"));
    edtDtEncerrado->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDtEncerrado->setCalendarPopup(true);
    encerrados->addWidget(edtDtEncerrado);
    btnImprimirEncerrado = new QPushButton(QStringLiteral("Imprimir Caixa Encerrado"));
    btnImprimirEncerrado->setObjectName(QStringLiteral("btnImprimirEncerrado"));
    encerrados->addWidget(btnImprimirEncerrado);
    l3->addLayout(encerrados);
    PageControl1->addTab(tsRecebidos, QStringLiteral("Valores Recebidos"));

    PopupPedidos = new QMenu(this);
    PopupPedidos->setObjectName(QStringLiteral("PopupPedidos"));
    PopupPedidos->addAction(QStringLiteral("Gerar"), this, [this] { executa([this] { btnGeraFaturamentoClick(); }); });
    PopupPendentes = new QMenu(this);
    PopupPendentes->setObjectName(QStringLiteral("PopupPendentes"));
    PopupPendentes->addAction(QStringLiteral("Parcelar Pedido"), this, [this] { executa([this] { ParcelarPedidoClick(); }); });
    PopupPendentes->addAction(QStringLiteral("Conciliar Pedidos deste Cliente"), this,
                              [this] { executa([this] { ConciliarPedidosClick(); }); });

    // a wrong plan is undone from its instalments, while none was received
    PopupRecebidos = new QMenu(this);
    PopupRecebidos->setObjectName(QStringLiteral("PopupRecebidos"));
    PopupRecebidos->addAction(QStringLiteral("Desfazer Parcelamento"), this,
                              [this] { executa([this] { DesfazerParcelamentoClick(); }); });
    // Only the analytic grid has the undo menu; the synthetic totals have none.
    grdAnalitico->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdAnalitico, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupRecebidos->popup(grdAnalitico->viewport()->mapToGlobal(pos)); });

    setEnterMovesFocus(DBGrid1, false);
    setEnterMovesFocus(DBGrid2, false);
    // Double-click runs the same action as the row's popup item: billing on Listagem, instalments
    // on Faturados Pendentes.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { executa([this] { btnGeraFaturamentoClick(); }); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { executa([this] { ParcelarPedidoClick(); }); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupPedidos->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupPendentes->popup(DBGrid2->viewport()->mapToGlobal(pos)); });
    // btnGerar is hidden but still wired to billing.
    connect(btnGerar, &QPushButton::clicked, this, [this] { executa([this] { btnGeraFaturamentoClick(); }); });
    connect(btnEncerrarCaixa, &QPushButton::clicked, this, [this] { executa([this] { btnEncerrarCaixaClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { executa([this] { btnAtualizarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executa([this] { btnImprimirClick(); }); });
    connect(btnImprimirEncerrado, &QPushButton::clicked, this, [this] { executa([this] { btnImprimirEncerradoClick(); }); });
    // Every keystroke in either filter reruns its query and refills the grid.
    connect(edtCliente, &QLineEdit::textChanged, this, [this] { executa([this] { edtClienteChange(); }); });
    connect(edtNome, &QLineEdit::textChanged, this, [this] { executa([this] { edtNomeChange(); }); });
    // Any tab switch refreshes the received grids and both order lists, so each tab shows current
    // data whichever one is opened.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        executa([this] {
            btnAtualizarClick();
            abreListas();
        });
    });

    m_relogio = new QTimer(this);
    auto mostraHora = [this] { lblHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(m_relogio, &QTimer::timeout, this, mostraHora);
    // Called once right away so the label is not blank during the first second before the timer
    // fires.
    mostraHora();
    // Ticks every 1000 ms; the timer is a child of the window and goes away with it.
    m_relogio->start(1000);

    PageControl1->setCurrentIndex(0);
    setTabOrder(edtCliente, DBGrid1);
    edtCliente->setFocus();
    // Only the two order lists are filled on opening; the received grids wait for Atualizar, a tab
    // switch, a closing or an undo.
    executa([this] { abreListas(); });
}

void TfrmFaturamento::abreListas()
{
    // Both lists reload with the current filter text, an empty filter included.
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

// Linear scan of Faturados Pendentes for the row whose stored row map, kept in column 0 under
// Qt::UserRole, has this numped; the first match becomes current, and no match leaves the
// selection as it was.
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
    // The choice is read before the list is refreshed, so the order billed is the one the cashier
    // saw, even if the refresh reorders or drops rows.
    const QVariantMap escolhido = linhaAtual(DBGrid1);
    edtClienteChange();
    // If the refreshed list is empty, for instance because another station billed the last order,
    // or nothing was chosen, the window just moves to Faturados Pendentes.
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
    QString status;
    // status is passed on to mensagemEstadoNaoFatura when the order's state forbids billing.
    const Faturamento r = faturaPedido(numped, operadorLogado(), &status);
    if (r == Faturamento::EstadoNaoPermite) {
        shell::Dialogs::instance().message(this, mensagemEstadoNaoFatura(numped, status), kAtencao, shell::Icon::Warning);
        edtClienteChange();
        return;
    }
    // Any other refusal is reported as deleted (Excluido) or already billed, and the list is
    // refreshed to show the current state.
    if (r != Faturamento::Faturado) {
        shell::Dialogs::instance().message(this,
                                           r == Faturamento::Excluido
                                               ? QStringLiteral("Esse pedido foi excluído em outra estação.")
                                               : QStringLiteral("Esse pedido já está faturado"),
                                           kAtencao, shell::Icon::Information);
        edtClienteChange();
        return;
    }
    // On success both lists reload and the new title is selected on Faturados Pendentes, ready for
    // Parcelar Pedido or a double-click.
    edtClienteChange();
    edtNomeChange();
    PageControl1->setCurrentIndex(1);
    selecionaPendente(numped);
}

void TfrmFaturamento::ParcelarPedidoClick()
{
    const QVariantMap titulo = linhaAtual(DBGrid2);
    // No chosen title ends silently, before any question.
    if (titulo.isEmpty())
        return;
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja realmente parcelar este pedido?"), kAtencao,
                                             shell::Icon::Question))
        return;
    // Modal and on the stack: exec() returns only when the dialog closes, and concluido() decides
    // whether the status bar note is shown.
    TfrmParcelamentoCaixa janela(titulo, this);
    janela.exec();
    if (janela.concluido())
        shell::avisaNaBarra(this, QStringLiteral("Parcelamento do pedido %1 gravado.")
                         .arg(titulo.value(QStringLiteral("numped")).toLongLong()));
    // Reloaded even when the dialog was cancelled.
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
    // Same modal pattern, without a completion note.
    TfrmParcelamentoConciliacao janela(titulo, this);
    janela.exec();
    edtNomeChange();
}

void TfrmFaturamento::DesfazerParcelamentoClick()
{
    // The row comes from the received items, where each instalment carries the order number of its
    // plan.
    const QVariantMap parcela = linhaAtual(grdAnalitico);
    // Unlike the pending-tab actions, an empty choice is explained rather than ignored.
    if (parcela.isEmpty()) {
        shell::Dialogs::instance().message(this, QStringLiteral("Escolha na lista uma parcela do parcelamento a desfazer."),
                                           kAtencao, shell::Icon::Information);
        return;
    }
    const qlonglong numped = parcela.value(QStringLiteral("numped")).toLongLong();
    if (!shell::Dialogs::instance().question(
            this,
            QStringLiteral("Deseja desfazer o parcelamento do pedido %1?\nTodas as parcelas dele serão excluídas e o "
                           "pedido volta para \"Faturados Pendentes\", para ser parcelado de novo.")
                .arg(numped),
            kAtencao, shell::Icon::Question, false))
        return;
    QString motivo;
    const Desfazimento r = desfazParcelamento(numped, &motivo);
    // Both received grids and the pending list reload before any message, so a plan already undone
    // shows the order back on Faturados Pendentes.
    btnAtualizarClick();
    edtNomeChange();
    // motivo holds the reason desfazParcelamento gives and goes into the warning.
    if (r == Desfazimento::ParcelaRecebida) {
        shell::Dialogs::instance().message(
            this, QStringLiteral("O parcelamento do pedido %1 não pode ser desfeito: %2.").arg(numped).arg(motivo),
            kAtencao, shell::Icon::Warning);
        return;
    }
    // SemParcelamento is only reported; there is nothing left to undo.
    if (r == Desfazimento::SemParcelamento) {
        shell::Dialogs::instance().message(
            this, QStringLiteral("O pedido %1 não tem mais parcelamento a desfazer (já foi desfeito em outra estação).")
                      .arg(numped),
            kAtencao, shell::Icon::Information);
        return;
    }
    shell::avisaNaBarra(this, QStringLiteral("Parcelamento do pedido %1 desfeito.").arg(numped));
}

void TfrmFaturamento::btnEncerrarCaixaClick()
{
    // The cashier closes what he has seen: the figures by payment form are
    // shown in the question and the closing is refused if they change meanwhile.
    const QList<QVariantMap> porForma = recebidosSinteticos();
    const qint64 total = recebidosTotal();
    const int quantidade = recebidosQuantidade();
    // With nothing received there is nothing to close: the grids are refreshed and the question is
    // never asked.
    if (quantidade == 0) {
        btnAtualizarClick();
        shell::Dialogs::instance().message(this, QStringLiteral("Não há valores recebidos no caixa aberto: nada a encerrar."),
                                           kAtencao, shell::Icon::Information);
        return;
    }
    QString texto = QStringLiteral("Valores recebidos no caixa aberto:\n");
    // One line per payment form, in the order recebidosSinteticos returns them, each total
    // converted to cents for valorBR.
    for (const QVariantMap& f : porForma)
        texto += QStringLiteral("\n") + f.value(QStringLiteral("moeda")).toString() + QStringLiteral(": ")
            + valorBR(centavos(f.value(QStringLiteral("total"))));
    texto += QStringLiteral("\n\nTotal: R$ ") + valorBR(total)
        + QStringLiteral("\n\nTem certeza de que quer fechar o caixa?");
    if (!shell::Dialogs::instance().question(this, texto, kAtencao, shell::Icon::Question, false))
        return;
    QDate dia;
    // dia receives the closing day and is used only on success.
    const Encerramento r = encerraCaixaConferido(quantidade, total, &dia);
    // Grids are refreshed first, so after a refusal the cashier sees the new figures before trying
    // again.
    btnAtualizarClick();
    if (r != Encerramento::Encerrado) {
        shell::Dialogs::instance().message(
            this,
            QStringLiteral("Os valores do caixa mudaram enquanto a pergunta estava aberta (outro caixa recebeu ou "
                           "encerrou). Nada foi encerrado: confira os valores e encerre de novo."),
            kAtencao, shell::Icon::Warning);
        return;
    }
    // Points the closed-day picker at this closing, so Imprimir Caixa Encerrado can print it again
    // later.
    edtDtEncerrado->setDate(dia);
    // Printing right away is optional; the same day can be printed later from the picker.
    if (shell::Dialogs::instance().question(this,
                                            QStringLiteral("Caixa encerrado em %1. Deseja imprimir o relatório de "
                                                           "conferência agora?")
                                                .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                                            kAtencao, shell::Icon::Question))
        imprimeConferenciaDe(dia);
}

// The total label is built from cents: 123456 from recebidosTotal becomes Decimal 1234.56 before
// the R$ mask.
void TfrmFaturamento::btnAtualizarClick()
{
    preencheGrade(grdAnalitico, kAnalitico, recebidosAnaliticos());
    pintaAlternado(grdAnalitico);
    preencheGrade(grdSintetico, kSintetico, recebidosSinteticos());
    pintaAlternado(grdSintetico);
    lblTotalFaturamento->setText(
        reports::formatMask(QStringLiteral("R$ ##,##0.00"), reports::Decimal::fromCents(recebidosTotal())));
}

// With no receipts left in the open period, Imprimir defers to the closed-day print for the date
// in the picker, including its empty-day message.
void TfrmFaturamento::btnImprimirClick()
{
    // Once the period is closed the conference wanted is the closed day's.
    if (recebidosQuantidade() == 0) {
        btnImprimirEncerradoClick();
        return;
    }
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja imprimir o relatório de conferência agora?"),
                                             kAtencao, shell::Icon::Question))
        return;
    // A null QDate stands in for a closing day; this branch runs only while the open period has
    // receipts.
    imprimeConferenciaDe({});
}

void TfrmFaturamento::btnImprimirEncerradoClick()
{
    // The date comes from the picker, which opens at today and is moved by a successful closing.
    const QDate dia = edtDtEncerrado->date();
    // A day counts as closed when it has a nonzero total or any item row, so a day whose items sum
    // to zero still prints.
    if (recebidosTotal(dia) == 0 && recebidosAnaliticos(dia).isEmpty()) {
        shell::Dialogs::instance().message(
            this, QStringLiteral("Nenhum caixa foi encerrado em %1.").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
            kAtencao, shell::Icon::Information);
        return;
    }
    if (!shell::Dialogs::instance().question(
            this,
            QStringLiteral("Deseja imprimir o relatório de conferência do caixa encerrado em %1 agora?")
                .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
            kAtencao, shell::Icon::Question))
        return;
    imprimeConferenciaDe(dia);
}

void TfrmFaturamento::imprimeConferenciaDe(const QDate& encerradoEm)
{
    // Uses the conference preset, with the window as the printer's parent.
    reports::MatrixPrinter impressora(reports::MatrixSetup::conferenciaCaixa(), this);
    // Items, per-form totals and grand total are all queried for the same day, or for the open
    // period when the date is null, and stamped with the session user and the current time.
    imprimeConferencia(impressora, recebidosAnaliticos(encerradoEm), recebidosSinteticos(encerradoEm),
                       recebidosTotal(encerradoEm), shell::sessao().UsuarioLogado, QDateTime::currentDateTime());
    // The printer is local, so the document it produced is stored in m_conferencia before the
    // function returns.
    m_conferencia = impressora.document();
}

} // namespace sales
