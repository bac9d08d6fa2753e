/*
 * Two order windows on the shared form base. The cancellation window lists unbilled orders and
 * deletes one from the grid's right-click menu after a confirmation, then reloads the list and
 * reports an order that was billed or removed meanwhile. The query window lists the orders between
 * two dates, only when Pesquisar is pressed. Each grid is built and filled from the same column
 * list, and handlers read the chosen order back from the row map returned by linhaAtual.
 */
#include "tfrmcancelpedidos.h"

#include "cancelamento.h"
#include "faturamento.h"
#include "shell/dialogs.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sales {

namespace {
const QString kAtencao = QStringLiteral("Atenção");
// Column keys are field names of the rows from pedidosNaoFaturados; numped is also what
// ExcluirPedidoClick reads from the chosen row.
const QList<Coluna> kCancelaveis = {
    {QStringLiteral("dtpedido"), QStringLiteral("Data"), Coluna::Tipo::Data},
    {QStringLiteral("numped"), QStringLiteral("Pedido / OS")},
    {QStringLiteral("codcli"), QStringLiteral("Código")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("vlliquido"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};
// Same fields as the cancellation list with the order number first; rows come from
// consultaPedidos.
const QList<Coluna> kConsulta = {
    {QStringLiteral("numped"), QStringLiteral("Pedido/OS")},
    {QStringLiteral("dtpedido"), QStringLiteral("Dt.Pedido"), Coluna::Tipo::Data},
    {QStringLiteral("codcli"), QStringLiteral("Código")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente")},
    {QStringLiteral("vlliquido"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};
} // namespace

TfrmCancelPedidos::TfrmCancelPedidos(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCancelPedidos"));
    setWindowTitle(QStringLiteral("Cancelamento de Pedidos"));
    resize(760, 480);
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(btnAtualizar);
    barra()->addStretch();
    barra()->addWidget(btnSair);
    auto* dica = new QLabel(QStringLiteral("Obs.: Para excluir o pedido deve-se usar clicar com o botão direito do mouse sobre o pedido que se deseja excluir."), this);
    dica->setWordWrap(true);
    area()->addWidget(dica);
    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kCancelaveis, this);
    // Right clicks go to the customContextMenuRequested handler below instead of a default menu.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    area()->addWidget(DBGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Excluir Pedido"), this, [this] { executa([this] { ExcluirPedidoClick(); }); });
    // The signal gives the position in viewport coordinates, so it is mapped from the viewport,
    // not the grid, to open the menu under the cursor.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { executa([this] { btnAtualizarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    // Filled once on opening; after that only Atualizar and a deletion reload it.
    executa([this] { btnAtualizarClick(); });
}

void TfrmCancelPedidos::btnAtualizarClick()
{
    preencheGrade(DBGrid1, kCancelaveis, pedidosNaoFaturados());
}

void TfrmCancelPedidos::ExcluirPedidoClick()
{
    // No current row, because the list is empty or nothing was chosen, ends silently.
    const QVariantMap p = linhaAtual(DBGrid1);
    if (p.isEmpty())
        return;
    const qlonglong numped = p.value(QStringLiteral("numped")).toLongLong();
    // One right click would delete a sale: ask first.
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja realmente excluir o pedido %1?").arg(numped),
                                             kAtencao, shell::Icon::Question, false))
        return;
    // The list is reloaded before any message so it already reflects the deletion or another
    // station's change; a result other than JaFaturado or NaoExiste shows nothing.
    const Cancelamento c = cancelaPedido(numped);
    btnAtualizarClick();
    if (c == Cancelamento::JaFaturado)
        shell::Dialogs::instance().message(this, QStringLiteral("Esse pedido já está faturado e não pode ser excluído."),
                                           kAtencao, shell::Icon::Information);
    else if (c == Cancelamento::NaoExiste)
        shell::Dialogs::instance().message(this, QStringLiteral("Esse pedido já foi excluído."), kAtencao,
                                           shell::Icon::Information);
}

// No search runs on opening: both dates start at today and the grid stays empty until Pesquisar.
TfrmConsultaPedidos::TfrmConsultaPedidos(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmConsultaPedidos"));
    setWindowTitle(QStringLiteral("Consulta de Pedidos"));
    resize(760, 480);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(new QLabel(QStringLiteral("Digite o período dos pedidos:"), this));
    edtDataInicial = new QDateEdit(QDate::currentDate(), this);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(QDate::currentDate(), this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        barra()->addWidget(d);
    }
    barra()->addWidget(btnPesquisar);
    barra()->addStretch();
    barra()->addWidget(btnSair);
    auto* abas = new QTabWidget(this);
    // The tab page and the grid get no parent here; adding them to the tab widget and the layout
    // reparents them.
    auto* ts = new QWidget;
    auto* l = new QVBoxLayout(ts);
    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kConsulta);
    l->addWidget(DBGrid1);
    abas->addTab(ts, QStringLiteral("Relação de Pedidos"));
    area()->addWidget(abas);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { executa([this] { btnPesquisarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmConsultaPedidos::btnPesquisarClick()
{
    // Both dates go to consultaPedidos as picked; nothing here checks that the start is not after
    // the end.
    preencheGrade(DBGrid1, kConsulta, consultaPedidos(edtDataInicial->date(), edtDataFinal->date()));
}

} // namespace sales
