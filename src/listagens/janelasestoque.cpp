/*
 * Two listing windows, a stock list and a price table, each built on TfrmListagem. Each
 * constructor puts a group of radio buttons in the filter row and creates one grid. Each radio
 * click calls btnPesquisarClick, so changing the filter runs the search again. pesquisa reads the
 * checked button, fetches a Tabela and shows it; the stock window also keeps the summed total in
 * m_total. relatorio lays out the print from the table the grid already holds, so it prints the
 * last search rather than the buttons' current state.
 */
#include "janelasestoque.h"

#include "listagens/impressao.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace listagens {

using reports::FontSpec;

namespace {

// Moves each button into a new box with a horizontal layout. It also adds the buttons to a
// QButtonGroup parented to the box, which is exclusive by default, so checking one unchecks the
// others.
QGroupBox* grupo(const QString& titulo, const QList<QRadioButton*>& botoes, QWidget* parent)
{
    auto* g = new QGroupBox(titulo, parent);
    auto* lay = new QHBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    for (QRadioButton* b : botoes) {
        b->setParent(g);
        lay->addWidget(b);
        bg->addButton(b);
    }
    return g;
}

} // namespace

TfrmRelEstoque::TfrmRelEstoque(QWidget* parent) : TfrmListagem(QStringLiteral("Relação de Estoque"), parent)
{
    rbTodos = new QRadioButton(QStringLiteral("Todos"));
    rbComEstoque = new QRadioButton(QStringLiteral("Com Estoque"));
    rbSemEstoque = new QRadioButton(QStringLiteral("Sem Estoque"));
    linhaFiltro()->addWidget(grupo(QStringLiteral("Filtros"), {rbTodos, rbComEstoque, rbSemEstoque}, Panel2));
    linhaFiltro()->addStretch(1);
    // Sets the starting filter; pesquisa also falls back to ComEstoque when neither of the other
    // two buttons is checked.
    rbComEstoque->setChecked(true);
    for (QRadioButton* b : {rbTodos, rbComEstoque, rbSemEstoque})
        connect(b, &QRadioButton::clicked, this, &TfrmRelEstoque::btnPesquisarClick);
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"), QStringLiteral("Total:"));
}

void TfrmRelEstoque::pesquisa()
{
    const FiltroEstoque f = rbTodos->isChecked() ? FiltroEstoque::Todos
                          : rbSemEstoque->isChecked() ? FiltroEstoque::SemEstoque
                                                      : FiltroEstoque::ComEstoque;
    const Tabela t = relacaoEstoque(f);
    mostra(DBGrid1, t);
    // the total is the sum of the rows listed, never of products the list leaves out
    m_total = t.soma(QStringLiteral("vlestoque"));
    mostraTotal(DBGrid1, valorReais(m_total));
}

reports::BandedReport TfrmRelEstoque::relatorio(int) const
{
    // Columns are taken by position 0 to 4, so the table must have at least five columns in that
    // order.
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relação de Estoque");
    l.fonteDados = FontSpec{QStringLiteral("MS Sans Serif"), 8};
    // The second argument is the column's weight: 12+48+13+13+14 = 100.
    l.colunas = {Impresso::de(t.colunas[0], 12), Impresso::de(t.colunas[1], 48),
                 Impresso::de(t.colunas[2], 13, Qt::AlignRight), Impresso::de(t.colunas[3], 13, Qt::AlignRight),
                 Impresso::de(t.colunas[4], 14, Qt::AlignRight)};
    // These titles replace the ones de copied from the table's columns.
    l.colunas[3].titulo = QStringLiteral("Pr. Unitário");
    l.colunas[4].titulo = QStringLiteral("Vl Estoque");
    // Uses the m_total set by the last pesquisa, so it matches the rows that were printed.
    l.totais = {{QStringLiteral("Total:"), valorBR(m_total)}};
    return montaImpresso(l, t.linhas);
}

TfrmRelacaoPrecos::TfrmRelacaoPrecos(QWidget* parent) : TfrmListagem(QStringLiteral("Tabela de Preços"), parent)
{
    rbServicos = new QRadioButton(QStringLiteral("Serviços"));
    rbProdutos = new QRadioButton(QStringLiteral("Produtos"));
    rbTodos = new QRadioButton(QStringLiteral("Todos"));
    linhaFiltro()->addWidget(grupo(QStringLiteral("Selecione o tipo de tabela de preços:"),
                                   {rbServicos, rbProdutos, rbTodos}, Panel2));
    criaBotaoPesquisar(QStringLiteral("Listar"));
    btnPesquisar->setToolTip(QStringLiteral("Essa rotina mostra a relação de itens e seus preços."));
    linhaFiltro()->addStretch(1);
    rbTodos->setChecked(true);
    for (QRadioButton* b : {rbServicos, rbProdutos, rbTodos})
        connect(b, &QRadioButton::clicked, this, &TfrmRelacaoPrecos::btnPesquisarClick);
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"));
}

void TfrmRelacaoPrecos::pesquisa()
{
    const TipoTabelaPrecos tipo = rbServicos->isChecked() ? TipoTabelaPrecos::Servicos
                                : rbProdutos->isChecked() ? TipoTabelaPrecos::Produtos
                                                          : TipoTabelaPrecos::Todos;
    mostra(DBGrid1, tabelaPrecos(tipo));
}

reports::BandedReport TfrmRelacaoPrecos::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Tabela de Preços");
    // The title is printed only on the first page.
    l.repeteTitulo = reports::Repeat::FirstPage;
    // The time comes from the moment of printing, not of the search, and is shown as dd/MM/yyyy
    // and HH:mm.
    const QDateTime agora = QDateTime::currentDateTime();
    l.subtitulo = {QStringLiteral("Impresso em %1 às %2")
                       .arg(agora.date().toString(QStringLiteral("dd/MM/yyyy")), agora.time().toString(QStringLiteral("HH:mm")))};
    // Changing this by-value copy sets the currency mask for the print only, leaving the grid's
    // table as it was.
    Coluna preco = t.colunas[2];
    preco.mascara = QStringLiteral("R$ ##,##0.00");
    // Weights 12+68+20 = 100.
    l.colunas = {Impresso::de(t.colunas[0], 12, Qt::AlignRight), Impresso::de(t.colunas[1], 68),
                 Impresso::de(preco, 20, Qt::AlignRight)};
    // the code is right-aligned against the description: keep them apart
    l.colunas[1].recuo = 4;
    return montaImpresso(l, t.linhas);
}

} // namespace listagens
