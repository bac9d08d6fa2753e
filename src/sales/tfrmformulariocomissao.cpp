/*
 * Lets the user list, print and pay the commission owed to salespeople. A search turns the two
 * date fields into `m_periodo` through `periodoDigitado`. `atualiza` then loads `m_lista` with
 * `comissaoAPagar`, fills the summary grid and total, and calls `analiticos`. `analiticos` fills
 * the per-order and per-product grids for the salesperson chosen in each list. `m_lista` is the
 * snapshot of the last search: printing and `GerarClick` use its lines and totals, not a fresh
 * query. Each user action runs inside `executa`.
 */
#include "tfrmformulariocomissao.h"

#include "dinheiro.h"
#include "relatoriocomissao.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sales {

namespace {
// Title shared by every warning and question on this form.
const QString kAtencao = QStringLiteral("Atenção");
// Columns of the summary grid; `GerarClick` reads `codfunc` and `nome` back from its current row.
const QList<Coluna> kSintetico = {
    {QStringLiteral("codfunc"), QStringLiteral("Código")},
    {QStringLiteral("nome"), QStringLiteral("Funcionário")},
    {QStringLiteral("total"), QStringLiteral("Total"), Coluna::Tipo::Valor},
};
// Detail per order for one salesperson, filled from `comissaoPorPedido`.
const QList<Coluna> kPorComanda = {
    {QStringLiteral("dtpedido"), QStringLiteral("Data"), Coluna::Tipo::Data},
    {QStringLiteral("numped"), QStringLiteral("Pedido")},
    {QStringLiteral("comanda"), QStringLiteral("Comanda")},
    {QStringLiteral("total"), QStringLiteral("Total"), Coluna::Tipo::Valor},
};
// Detail per product; `analiticos` turns `qt` into formatted text before the grid is filled.
const QList<Coluna> kPorProduto = {
    {QStringLiteral("codprod"), QStringLiteral("Código")},
    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
    {QStringLiteral("qt"), QStringLiteral("Qtde")},
    {QStringLiteral("vlliq"), QStringLiteral("Valor Comanda"), Coluna::Tipo::Valor},
    {QStringLiteral("total"), QStringLiteral("Vl. Comissão"), Coluna::Tipo::Valor},
};

// Builds a masked dd/MM/yyyy field that starts blank when `d` is invalid; `periodoDigitado` looks
// for digits rather than empty text because the mask's separators stay in the text.
QLineEdit* campoData(const QString& nome, const QDate& d, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(110);
    return e;
}

// Builds a salesperson list narrow enough to leave the grid beside it most of the tab.
QListWidget* listaFuncionarios(const QString& nome, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(nome);
    l->setMaximumWidth(240);
    return l;
}
} // namespace

TfrmFormularioComissao::TfrmFormularioComissao(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFormularioComissao"));
    setWindowTitle(QStringLiteral("Formulário de Comissão a Pagar"));
    resize(860, 560);

    // Opens on every line still owed, whenever billed: a period only narrows it.
    barra()->addWidget(new QLabel(QStringLiteral("Pedidos faturados de"), this));
    // An invalid date leaves both fields blank, so the form opens with no period.
    edtPeriodo1 = campoData(QStringLiteral("edtPeriodo1"), {}, this);
    edtPeriodo1->setToolTip(QStringLiteral("Deixe as duas datas em branco para ver toda a comissão em aberto."));
    barra()->addWidget(edtPeriodo1);
    barra()->addWidget(new QLabel(QStringLiteral("a"), this));
    edtPeriodo2 = campoData(QStringLiteral("edtPeriodo2"), {}, this);
    // Both fields share one tooltip, since only both blank means no period.
    edtPeriodo2->setToolTip(edtPeriodo1->toolTip());
    barra()->addWidget(edtPeriodo2);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    barra()->addWidget(btnPesquisar);
    barra()->addStretch();
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(btnSair);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1, 1);

    // Summary tab: the grid, the print button and the total of the whole list.
    auto* tsSintetico = new QWidget;
    auto* l1 = new QVBoxLayout(tsSintetico);
    grdSintetico = novaGrade(QStringLiteral("grdSintetico"), kSintetico, tsSintetico);
    grdSintetico->setContextMenuPolicy(Qt::CustomContextMenu);
    l1->addWidget(grdSintetico, 1);
    auto* rodape = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), tsSintetico);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    rodape->addWidget(btnImprimir);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), tsSintetico));
    lblTotal = new QLabel(tsSintetico);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(110);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lblTotal);
    l1->addLayout(rodape);
    PageControl1->addTab(tsSintetico, QStringLiteral("Sintético"));

    // Builds one detail tab; `lst` and `grade` are references to the member pointers, so each call
    // sets that tab's members.
    auto analitico = [this](QListWidget*& lst, QTableWidget*& grade, const QString& nomeLista, const QString& nomeGrade,
                            const QList<Coluna>& colunas, const QString& titulo) {
        auto* ts = new QWidget;
        auto* l = new QHBoxLayout(ts);
        lst = listaFuncionarios(nomeLista, ts);
        l->addWidget(lst);
        grade = novaGrade(nomeGrade, colunas, ts);
        l->addWidget(grade, 1);
        PageControl1->addTab(ts, titulo);
        // Any selection change reloads both detail grids, not only the one on this tab.
        connect(lst, &QListWidget::currentRowChanged, this, [this] { executa([this] { analiticos(); }); });
    };
    analitico(lstFuncComanda, grdComanda, QStringLiteral("lstFuncComanda"), QStringLiteral("grdComanda"), kPorComanda,
              QStringLiteral("Analítico por Comanda"));
    analitico(lstFuncProduto, grdProduto, QStringLiteral("lstFuncProduto"), QStringLiteral("grdProduto"), kPorProduto,
              QStringLiteral("Analítico por Produto"));

    // The menu is only offered on the summary grid; "Gerar" pays the salesperson on its current
    // row.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Gerar"), this, [this] { executa([this] { GerarClick(); }); });
    connect(grdSintetico, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(grdSintetico->viewport()->mapToGlobal(pos)); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { executa([this] { btnPesquisarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executa([this] { btnImprimirClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    // Initial load: blank fields make `m_periodo` empty, and no list item is current yet, so both
    // detail grids start empty.
    executa([this] {
        periodoDigitado();
        const auto funcionarios = funcionariosComissao();
        // The salesperson list is loaded once, here; later searches do not refresh it. `codfunc`
        // goes into `UserRole` for `analiticos`.
        for (QListWidget* lst : {lstFuncComanda, lstFuncProduto})
            for (const QVariantMap& f : funcionarios) {
                auto* it = new QListWidgetItem(f.value(QStringLiteral("nome")).toString(), lst);
                it->setData(Qt::UserRole, f.value(QStringLiteral("codfunc")));
            }
        atualiza();
    });
}

// Returns false and leaves `m_periodo` as it was when a date cannot be parsed. For example, a
// filled start and a blank end make `ate` invalid, so focus goes to `edtPeriodo2`.
bool TfrmFormularioComissao::periodoDigitado()
{
    const auto semDigito = [](const QLineEdit* e) {
        const QString t = e->text();
        return std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    };
    // Both blank gives an empty period, which asks for every open line.
    if (semDigito(edtPeriodo1) && semDigito(edtPeriodo2)) {
        m_periodo = {};
        return true;
    }
    const QDate de = QDate::fromString(edtPeriodo1->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate ate = QDate::fromString(edtPeriodo2->text(), QStringLiteral("dd/MM/yyyy"));
    if (!de.isValid() || !ate.isValid()) {
        shell::mensagem(this, QStringLiteral("Data inválida. Informe o período no formato dd/mm/aaaa."), kAtencao,
                        shell::Icon::Warning);
        (de.isValid() ? edtPeriodo2 : edtPeriodo1)->setFocus();
        return false;
    }
    m_periodo = {de, ate};
    return true;
}

// An invalid period keeps the previous list on screen.
void TfrmFormularioComissao::btnPesquisarClick()
{
    if (periodoDigitado())
        atualiza();
}

// Replaces the snapshot that printing and payment rely on, then redraws every grid from it.
void TfrmFormularioComissao::atualiza()
{
    m_lista = comissaoAPagar(m_periodo);
    preencheGrade(grdSintetico, kSintetico, m_lista.vendedores);
    pintaAlternado(grdSintetico);
    lblTotal->setText(valorBR(centavos(m_lista.total)));
    analiticos();
}

void TfrmFormularioComissao::analiticos()
{
    auto mostra = [this](QListWidget* lst, QTableWidget* grade, const QList<Coluna>& colunas, bool porProduto) {
        const QListWidgetItem* it = lst->currentItem();
        // No current salesperson clears the grid rather than leaving an older one's lines.
        if (!it) {
            preencheGrade(grade, colunas, {});
            return;
        }
        const int codfunc = it->data(Qt::UserRole).toInt();
        QList<QVariantMap> linhas = porProduto ? comissaoPorProduto(codfunc, m_periodo) : comissaoPorPedido(codfunc, m_periodo);
        // `qt` is replaced by its text formatted with the `##,#0.0` mask, since its column has no
        // numeric type to format it.
        for (QVariantMap& l : linhas)
            if (l.contains(QStringLiteral("qt")))
                l.insert(QStringLiteral("qt"), reports::formatMask(QStringLiteral("##,#0.0"),
                                                                   reports::Decimal::fromVariant(l.value(QStringLiteral("qt")))));
        preencheGrade(grade, colunas, linhas);
    };
    mostra(lstFuncComanda, grdComanda, kPorComanda, false);
    mostra(lstFuncProduto, grdProduto, kPorProduto, true);
}

// Pays the commission of the salesperson on the summary grid's current row, using the last
// search's snapshot.
void TfrmFormularioComissao::GerarClick()
{
    const QVariantMap v = linhaAtual(grdSintetico);
    // An empty map means no current row, including an empty list.
    if (v.isEmpty()) {
        shell::mensagem(this, QStringLiteral("Não há comissão a pagar na lista."), kAtencao, shell::Icon::Information);
        return;
    }
    const int codfunc = v.value(QStringLiteral("codfunc")).toInt();
    // The total comes from `m_lista.totais`, keyed by `codfunc`, not from the grid text; a code
    // missing there gives 0.
    const qint64 total = m_lista.totais.value(codfunc);
    if (!shell::pergunta(this,
                         QStringLiteral("Tem certeza de que quer pagar hoje a comissão de %1 a %2?")
                             .arg(valorBR(total), v.value(QStringLiteral("nome")).toString()),
                         kAtencao)) {
        shell::mensagem(this, QStringLiteral("Operação abortada com sucesso."), kAtencao, shell::Icon::Information);
        return;
    }
    // exactly the lines listed and printed, for the total shown
    const PagamentoComissao pago =
        pagaComissao(codfunc, m_lista.linhas.value(codfunc), shell::sessao().CaixaLogado, operadorLogado(), total);
    // Refreshes before looking at the outcome, so the list shows the database state whichever case
    // follows.
    atualiza();
    // `mudou` means the owed lines no longer match the snapshot, so nothing was written.
    if (pago.mudou) {
        shell::mensagem(this,
                        QStringLiteral("A comissão deste funcionário mudou desde a pesquisa; nada foi pago. Confira a "
                                       "lista atualizada e pague de novo."),
                        kAtencao, shell::Icon::Warning);
        return;
    }
    // No line paid and no change means those lines were already paid elsewhere.
    if (pago.linhas == 0) {
        shell::mensagem(this, QStringLiteral("Essa comissão já foi paga em outro caixa."), kAtencao,
                        shell::Icon::Information);
        return;
    }
    shell::mensagem(this, QStringLiteral("Comissão lançada com sucesso."), kAtencao, shell::Icon::Information);
}

void TfrmFormularioComissao::btnImprimirClick()
{
    // Prints the current snapshot, dated today.
    relatorioComissao(m_lista, QDate::currentDate()).execute(this);
}

} // namespace sales
