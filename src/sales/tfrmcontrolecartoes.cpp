/*
 * Window for card receivables: one tab totals what is owed per payment form, the other lists each
 * open instalment and settles one. Both grids are always refilled together by lista() from the
 * same optional due-date period, which is empty at opening and set only by a valid Pesquisar;
 * Atualizar reuses whatever period is held. Settling goes through quitaCartao with the logged-in
 * operator and reports an instalment already settled elsewhere.
 */
#include "tfrmcontrolecartoes.h"

#include "dinheiro.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sales {

namespace {
const QString kAtencao = QStringLiteral("Atenção");
// Totals per moeda for the period; rows come from cartoesAgrupados.
const QList<Coluna> kAgrupados = {
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("txadministrativa"), QStringLiteral("Taxa"), Coluna::Tipo::Valor},
    {QStringLiteral("vlliq"), QStringLiteral("Vl Líquido"), Coluna::Tipo::Valor},
    {QStringLiteral("total"), QStringLiteral("Vl Receber"), Coluna::Tipo::Valor},
};
// One row per instalment; the row map behind each line also carries codrec, which btnQuitarClick
// reads although it is not a shown column.
const QList<Coluna> kDebitos = {
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("dtfaturamento"), QStringLiteral("Faturamento"), Coluna::Tipo::Data},
    {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("txadministrativa"), QStringLiteral("Taxa"), Coluna::Tipo::Valor},
    {QStringLiteral("vlliq"), QStringLiteral("Vl Líquido"), Coluna::Tipo::Valor},
    {QStringLiteral("total"), QStringLiteral("Vl Receber"), Coluna::Tipo::Valor},
};

// The mask takes exactly two, two and four digits, and the text is prefilled with today in the
// same dd/MM/yyyy form, so the mask and the later QDate::fromString parse agree.
QLineEdit* campoData(const QString& nome, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(110);
    return e;
}
} // namespace

TfrmControleCartoes::TfrmControleCartoes(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmControleCartoes"));
    setWindowTitle(QStringLiteral("Controle de Cartões"));
    resize(820, 540);

    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(btnAtualizar);
    barra()->addStretch();
    barra()->addWidget(btnSair);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1, 1);

    auto* tsCartoes = new QWidget;
    auto* l1 = new QVBoxLayout(tsCartoes);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período:"), tsCartoes));
    edtPeriodo1 = campoData(QStringLiteral("edtPeriodo1"), tsCartoes);
    edtPeriodo2 = campoData(QStringLiteral("edtPeriodo2"), tsCartoes);
    periodo->addWidget(edtPeriodo1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), tsCartoes));
    periodo->addWidget(edtPeriodo2);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), tsCartoes);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    periodo->addWidget(btnPesquisar);
    periodo->addStretch();
    l1->addLayout(periodo);
    grdCartoes = novaGrade(QStringLiteral("grdCartoes"), kAgrupados, tsCartoes);
    l1->addWidget(grdCartoes, 1);
    PageControl1->addTab(tsCartoes, QStringLiteral("Lista de Cartões"));

    auto* tsDebitos = new QWidget;
    auto* l2 = new QVBoxLayout(tsDebitos);
    grdDebitos = novaGrade(QStringLiteral("grdDebitos"), kDebitos, tsDebitos);
    // Only the debits grid gets the right-click menu; the grouped grid has none.
    grdDebitos->setContextMenuPolicy(Qt::CustomContextMenu);
    l2->addWidget(grdDebitos, 1);
    btnQuitar = new QPushButton(QStringLiteral("Quitar Lançamento Selecionado"), tsDebitos);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(btnQuitar);
    l2->addLayout(lb);
    PageControl1->addTab(tsDebitos, QStringLiteral("Lista de Débitos a Receber"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Quitar Lançamento"), this, [this] { executa([this] { btnQuitarClick(); }); });
    connect(grdDebitos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(grdDebitos->viewport()->mapToGlobal(pos)); });
    // The button and the menu item run the same settlement.
    connect(btnQuitar, &QPushButton::clicked, this, [this] { executa([this] { btnQuitarClick(); }); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { executa([this] { btnPesquisarClick(); }); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { executa([this] { btnAtualizarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // At opening every unpaid card instalment is listed, whatever its due date.
    executa([this] { lista(); });
}

// An empty m_periodo is passed as is; a set one limits both queries to that due-date range.
void TfrmControleCartoes::lista()
{
    preencheGrade(grdCartoes, kAgrupados, cartoesAgrupados(m_periodo));
    preencheGrade(grdDebitos, kDebitos, debitosCartao(m_periodo));
}

void TfrmControleCartoes::btnAtualizarClick()
{
    // Keeps the last searched period, so it refreshes rather than resets.
    lista();
}

void TfrmControleCartoes::btnPesquisarClick()
{
    // A day 31 in a 30-day month, or a mask left incomplete, parses to an invalid QDate.
    const QDate de = QDate::fromString(edtPeriodo1->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate ate = QDate::fromString(edtPeriodo2->text(), QStringLiteral("dd/MM/yyyy"));
    if (!de.isValid() || !ate.isValid()) {
        shell::mensagem(this, QStringLiteral("Data inválida. Informe o período no formato dd/mm/aaaa."), kAtencao,
                        shell::Icon::Warning);
        (de.isValid() ? edtPeriodo2 : edtPeriodo1)->setFocus();
        return;
    }
    // Nothing checks that de is not after ate; the pair replaces the previous period as typed.
    m_periodo = PeriodoVencimento{de, ate};
    lista();
}

void TfrmControleCartoes::btnQuitarClick()
{
    const QVariantMap t = linhaAtual(grdDebitos);
    // Unlike the order windows, an empty choice gets a warning instead of silence.
    if (t.isEmpty()) {
        shell::mensagem(this, QStringLiteral("Escolha na lista o lançamento que vai ser baixado."), kAtencao,
                        shell::Icon::Warning);
        return;
    }
    if (!shell::pergunta(this, QStringLiteral("Deseja realmente baixar esse lançamento?"), kAtencao)) {
        shell::mensagem(this, QStringLiteral("Operação cancelada com sucesso."), kAtencao, shell::Icon::Information);
        return;
    }
    const QuitacaoCartao q = quitaCartao(t.value(QStringLiteral("codrec")).toLongLong(), operadorLogado());
    // Reloaded whatever the outcome, so an instalment settled at another cash desk also leaves the
    // list.
    lista();
    if (q.resultado == BaixaCartao::JaBaixado)
        shell::mensagem(this, QStringLiteral("Esse lançamento já foi baixado em outro caixa."), kAtencao,
                        shell::Icon::Information);
}

} // namespace sales
