/*
 * Lists open advances in a grid, shows the current row in read-only detail labels, and settles the
 * selected advance after a confirmation. The grid's current-cell signal drives mostraDetalhe, so
 * the details follow the selection. carregaLista refills the grid and then refreshes the details
 * itself, since a refill can leave a different row current, or none. Settling calls quitaVale with
 * the logged operator and cash register inside executa. It reloads the list before telling the
 * user whether the advance was settled here or had already been settled at another station.
 */
#include "tfrmbaixavales.h"
#include "vales.h"

#include "reports/formatacao.h"
#include "sales/dinheiro.h"
#include "sales/grade.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

using sales::Coluna;
using shell::Icon;

namespace {
// Grid columns in display order: the key in the row map, the header text, and an optional tag that
// marks the column as a date or a money value for the grid helpers.
const QList<Coluna> kColunas = {
    {QStringLiteral("codvale"), QStringLiteral("Cód.Vale")},
    {QStringLiteral("dtvale"), QStringLiteral("Dt.Vale"), Coluna::Tipo::Data},
    {QStringLiteral("codfunc"), QStringLiteral("Cód. Func.")},
    {QStringLiteral("nome"), QStringLiteral("Funcionário")},
    {QStringLiteral("dtvenc"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("valor"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};
}

TfrmBaixaVales::TfrmBaixaVales(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBaixaVales"));
    setWindowTitle(QStringLiteral("Baixa de Vales"));
    btnQuitar = new QPushButton(QStringLiteral("Quitar"), Panel1);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    btnQuitar->setMinimumHeight(33);
    barra()->addWidget(btnQuitar);
    barra()->addStretch(1);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setMinimumHeight(33);
    barra()->addWidget(btnSair);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);
    tabListagem = new QWidget;
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    auto* l = new QVBoxLayout(tabListagem);
    DBGrid1 = sales::novaGrade(QStringLiteral("DBGrid1"), kColunas, tabListagem);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Filtered so that Enter on the grid opens the details tab; see eventFilter.
    DBGrid1->installEventFilter(this);
    l->addWidget(DBGrid1);
    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    auto* form = new QFormLayout(tabDetalhes);
    // Each call adds one word-wrapped label row to the details form and returns the label, so it
    // can be kept in its member.
    auto rotulo = [&](const QString& nome, const QString& texto) {
        auto* r = new QLabel(tabDetalhes);
        r->setObjectName(nome);
        r->setWordWrap(true);
        form->addRow(texto, r);
        return r;
    };
    lblCodVale = rotulo(QStringLiteral("lblCodVale"), QStringLiteral("Número do Vale:"));
    lblCodFunc = rotulo(QStringLiteral("lblCodFunc"), QStringLiteral("Código Funcionário:"));
    lblFuncionario = rotulo(QStringLiteral("lblFuncionario"), QStringLiteral("Funcionário:"));
    lblDtVale = rotulo(QStringLiteral("lblDtVale"), QStringLiteral("Dt. Vale:"));
    lblDtVenc = rotulo(QStringLiteral("lblDtVenc"), QStringLiteral("Dt. Vencimento:"));
    lblValor = rotulo(QStringLiteral("lblValor"), QStringLiteral("Valor:"));
    lblHistorico = rotulo(QStringLiteral("lblHistorico"), QStringLiteral("Histórico:"));
    PageControl1->addTab(tabListagem, QStringLiteral("Listagem"));
    PageControl1->addTab(tabDetalhes, QStringLiteral("Detalhes"));

    // The context menu offers the same Quitar action as the toolbar button. The request position
    // is in viewport coordinates, hence the mapping through viewport() to place the popup on
    // screen.
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Quitar"), this, &TfrmBaixaVales::btnQuitarClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    // Every change of the current cell, including one caused by a refill, refreshes the detail
    // labels.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TfrmBaixaVales::mostraDetalhe);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PageControl1->setCurrentWidget(tabDetalhes); });
    connect(btnQuitar, &QPushButton::clicked, this, &TfrmBaixaVales::btnQuitarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // The first load also runs through executa, so a failure while reading the list is handled the
    // same way as in later reloads.
    executa([this] { carregaLista(); });
    resize(760, 480);
}

void TfrmBaixaVales::carregaLista()
{
    sales::preencheGrade(DBGrid1, kColunas, listaValesParaBaixa());
    // Called again after the refill, so the labels match whatever row is current now, or clear
    // when the list came back empty.
    mostraDetalhe();
}

void TfrmBaixaVales::mostraDetalhe()
{
    // With no current row the map is empty, and each value() gives an empty QVariant, so the text
    // labels are cleared.
    const QVariantMap r = sales::linhaAtual(DBGrid1);
    lblCodVale->setText(r.value(QStringLiteral("codvale")).toString());
    lblCodFunc->setText(r.value(QStringLiteral("codfunc")).toString());
    lblFuncionario->setText(r.value(QStringLiteral("nome")).toString());
    lblDtVale->setText(reports::dataBR(r.value(QStringLiteral("dtvale")).toDate()));
    lblDtVenc->setText(reports::dataBR(r.value(QStringLiteral("dtvenc")).toDate()));
    // Checked explicitly because the money value goes through centavos and valorBR, and these are
    // only given a value when a row exists.
    lblValor->setText(r.isEmpty() ? QString() : sales::valorBR(sales::centavos(r.value(QStringLiteral("valor")))));
    // historico is read from the row map even though it is not one of the grid columns.
    lblHistorico->setText(r.value(QStringLiteral("historico")).toString());
}

void TfrmBaixaVales::btnQuitarClick()
{
    // An empty grid has no current row, so there is nothing to settle and the click does nothing.
    const QVariantMap r = sales::linhaAtual(DBGrid1);
    if (r.isEmpty())
        return;
    // Declining still shows a message that the operation was cancelled, and the advance stays
    // open.
    if (!shell::pergunta(this, QStringLiteral("Deseja quitar esse vale?"), QStringLiteral("Atenção"), Icon::Question)) {
        shell::mensagem(this, QStringLiteral("A operação foi cancelada com sucesso."), QStringLiteral("Informação"),
                        Icon::Information);
        return;
    }
    // b is only read after quitaVale has returned, because a refusal or a failed executa returns
    // early; its starting value never reaches the messages.
    BaixaVale b = BaixaVale::JaQuitado;
    bool recusado = false;
    // A people::Recusa carries its own text, caption and icon and is shown as is. recusado then
    // stops the flow just like a failure reported by executa, so neither the reload nor a result
    // message runs.
    if (!executa([&] {
            try {
                b = quitaVale(r.value(QStringLiteral("codvale")).toLongLong(), sales::operadorLogado(),
                              shell::sessao().CaixaLogado);
            } catch (const people::Recusa& e) {
                recusado = true;
                shell::mensagem(this, e.texto(), e.caption(), e.icone());
            }
        })
        || recusado)
        return;
    // The list is reloaded before the result message in both outcomes, so the grid shows the
    // stored state by the time the user reads it.
    executa([this] { carregaLista(); });
    if (b == BaixaVale::Quitado)
        shell::mensagem(this, QStringLiteral("Vale quitado com sucesso."), QStringLiteral("Informação"), Icon::Information);
    else
        shell::mensagem(this, QStringLiteral("Este vale já foi quitado em outra estação; nada foi gravado."),
                        QStringLiteral("Atenção"), Icon::Warning);
}

bool TfrmBaixaVales::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter and Return on the grid switch to the details tab and are consumed, so the grid never
    // receives them; every other event goes to the base filter.
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PageControl1->setCurrentWidget(tabDetalhes);
            return true;
        }
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace finance
