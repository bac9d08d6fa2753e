/*
 * Builds the sales listing windows. Each constructor lays out a period filter, grids from
 * criaGrade and, in some windows, a chart tab. pesquisa runs the query for the typed period, shows
 * the Tabela in a grid through mostra, and fills the totals and chart series from those same rows.
 * relatorio reads the table back from the grid's model and passes it to montaImpresso, so a
 * printout shows what the last search showed, and m_total is the total of that search. The helpers
 * in the anonymous namespace build the radio-button box, the ABC curve tab and the tooltip text of
 * a value and its share.
 */
#include "janelasvendas.h"

#include "listagens/impressao.h"
#include "shell/dialogs.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

namespace listagens {

using reports::Decimal;
using reports::FontSpec;

namespace {

// Moves both radio buttons into one new group box and one QButtonGroup, which is exclusive by
// default, so checking one unchecks the other. The box is parented to the given widget, so Qt
// deletes the box, the buttons and the group with it.
QGroupBox* tipoRelatorio(QRadioButton* a, QRadioButton* b, QWidget* parent)
{
    auto* g = new QGroupBox(QStringLiteral("Tipo do Relatório"), parent);
    auto* lay = new QHBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    for (QRadioButton* r : {a, b}) {
        r->setParent(g);
        lay->addWidget(r);
        bg->addButton(r);
    }
    return g;
}

// Both ABC windows show this text when neither type button is checked.
const QString kFaltaTipo = QStringLiteral("Por favor, veja se preencheu os valores de datas corretos ou esqueceu de "
                                          "selecionar o tipo do relatório");

// Goes through the Decimal's text to get a double, and is used only for chart coordinates; every
// sum and total in this file stays a Decimal.
double emReais(const QVariant& v) { return Decimal::fromVariant(v).text().toDouble(); }

// The cumulative share (the ABC curve) by rank.
QLineSeries* curvaABC(TfrmListagem* w, const QString& nomeAba)
{
    // The chart has no parent here; the QChartView made below takes ownership of it. The series is
    // returned so that pesquisa can refill the same chart on each search instead of building a new
    // one.
    auto* chart = new QChart;
    auto* serie = new QLineSeries(chart);
    serie->setName(QStringLiteral("% acumulado"));
    serie->setPointsVisible(true);
    chart->addSeries(serie);
    auto* x = new QValueAxis(chart);
    x->setTitleText(QStringLiteral("Posição"));
    x->setLabelFormat(QStringLiteral("%d"));
    auto* y = new QValueAxis(chart);
    // The Y axis is fixed at 0 to 100 because "percacum" is a percentage. The X range changes with
    // the row count and is set in preencheCurva.
    y->setRange(0, 100);
    y->setTitleText(QStringLiteral("%"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(x);
    serie->attachAxis(y);
    auto* view = new QChartView(chart, w->PageControl1);
    view->setObjectName(QStringLiteral("graficoCurva"));
    view->setRenderHint(QPainter::Antialiasing);
    w->PageControl1->addTab(view, nomeAba);
    // X is rounded back to a whole rank and Y is formatted in pt-BR with two decimals; a hover at
    // (3, 87.5) shows "3º: 87,50% acumulado".
    QObject::connect(serie, &QLineSeries::hovered, view, [](const QPointF& p, bool dentro) {
        if (dentro)
            QToolTip::showText(QCursor::pos(), QStringLiteral("%1º: %2% acumulado")
                                                   .arg(qRound(p.x()))
                                                   .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(p.y(), 'f', 2)));
    });
    return serie;
}

void preencheCurva(QLineSeries* serie, const Tabela& t)
{
    QList<QPointF> pontos;
    // Point i+1 is the row's rank, so the curve follows the order the query returned the rows in,
    // the same order the grid shows.
    for (int i = 0; i < t.linhas.size(); ++i)
        pontos << QPointF(i + 1, emReais(t.linhas[i].value(QStringLiteral("percacum"))));
    serie->replace(pontos);
    const auto eixos = serie->attachedAxes();
    for (QAbstractAxis* a : eixos)
        if (a->orientation() == Qt::Horizontal)
            a->setRange(pontos.isEmpty() ? 0 : 1, std::max<qsizetype>(2, pontos.size()));
}

} // namespace

// Both amounts are rounded to cents. The share is counted in hundredths of a percent by integer
// division, so it is truncated, not rounded. The product is taken in 128 bits so that multiplying
// by 10000 cannot overflow. A zero total gives 0%.
QString textoValorParticipacao(const QString& rotulo, const Decimal& valor, const Decimal& total)
{
    const qint64 t = total.rounded(2).units;
    // For 25.00 of 200.00, the units are 2500 and 20000, and 2500 * 10000 / 20000 = 1250;
    // Decimal{1250, 2} prints "12.50", and the next line changes it to "12,50".
    const qint64 centesimos = t != 0 ? qint64((static_cast<__int128>(valor.rounded(2).units) * 10000) / t) : 0;
    QString pct = Decimal{centesimos, 2}.text();
    pct.replace(u'.', u',');
    return QStringLiteral("%1: %2 (%3%)").arg(rotulo, valorReais(valor), pct);
}

// ---- ABC de Produtos

TfrmABCProdutos::TfrmABCProdutos(QWidget* parent) : TfrmListagem(QStringLiteral("ABC de Produtos"), parent)
{
    rbQuantidade = new QRadioButton(QStringLiteral("Por Quantidade"));
    rbValor = new QRadioButton(QStringLiteral("Por Valor"));
    linhaFiltro()->addWidget(tipoRelatorio(rbQuantidade, rbValor, Panel2));
    // Quantity is checked by default, and the default period is the last 90 days up to today.
    rbQuantidade->setChecked(true);
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QString(), hoje.addDays(-90), hoje);
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"));
    // The curve tab is added after the grid, so it is the second tab.
    serieCurva = curvaABC(this, QStringLiteral("Curva ABC"));
}

void TfrmABCProdutos::pesquisa()
{
    // Searching with no type chosen shows kFaltaTipo and returns, which leaves the grid and the
    // curve as they were.
    if (!rbQuantidade->isChecked() && !rbValor->isChecked()) {
        shell::mensagem(this, kFaltaTipo, QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    }
    const Tabela t = abcProdutos(periodo(), rbValor->isChecked() ? OrdemABC::Valor : OrdemABC::Quantidade);
    mostra(DBGrid1, t);
    // The curve is filled from the same Tabela as the grid, so rank n on the curve is row n of the
    // grid.
    preencheCurva(serieCurva, t);
}

reports::BandedReport TfrmABCProdutos::relatorio(int) const
{
    // This reads the model's current table, which is the last search result. Indexing colunas[0]
    // through colunas[3] requires that search to have returned at least four columns.
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relatório de ABC de Produtos");
    // Each layout in this file has column widths that add up to 100.
    l.colunas = {Impresso::de(t.colunas[0], 12), Impresso::de(t.colunas[1], 56),
                 Impresso::de(t.colunas[2], 14, Qt::AlignRight), Impresso::de(t.colunas[3], 18, Qt::AlignRight)};
    l.colunas[2].titulo = QStringLiteral("Qtde");
    return montaImpresso(l, t.linhas);
}

// ---- ABC de Clientes

TfrmABCClientes::TfrmABCClientes(QWidget* parent) : TfrmListagem(QStringLiteral("ABC de Clientes"), parent)
{
    rbValor = new QRadioButton(QStringLiteral("Por Valor"));
    rbQuantidade = new QRadioButton(QStringLiteral("Por Quantidade de Pedidos"));
    linhaFiltro()->addWidget(tipoRelatorio(rbValor, rbQuantidade, Panel2));
    // Unlike the products window, this window checks Valor by default and puts it first.
    rbValor->setChecked(true);
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QString(), hoje.addDays(-90), hoje);
    area()->insertWidget(0, new QLabel(QStringLiteral("Valor real levando em consideração as tarifas de cartões"), Panel2));
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"));
    serieCurva = curvaABC(this, QStringLiteral("Curva ABC"));
}

void TfrmABCClientes::pesquisa()
{
    if (!rbQuantidade->isChecked() && !rbValor->isChecked()) {
        shell::mensagem(this, kFaltaTipo, QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    }
    const Tabela t = abcClientes(periodo(), rbValor->isChecked() ? OrdemABC::Valor : OrdemABC::Quantidade);
    mostra(DBGrid1, t);
    preencheCurva(serieCurva, t);
}

reports::BandedReport TfrmABCClientes::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relatório de ABC de Clientes");
    // Only the clients report sets regraAcima.
    l.regraAcima = true;
    l.colunas = {Impresso::de(t.colunas[0], 12), Impresso::de(t.colunas[1], 56),
                 Impresso::de(t.colunas[2], 12, Qt::AlignRight), Impresso::de(t.colunas[3], 20, Qt::AlignRight)};
    return montaImpresso(l, t.linhas);
}

// ---- Relação de Vendas

TfrmRelacaoVendas::TfrmRelacaoVendas(QWidget* parent) : TfrmListagem(QStringLiteral("Relação de Vendas"), parent)
{
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QString(), hoje.addDays(-90), hoje);
    gradeProduto = criaGrade(QStringLiteral("Produto"), QStringLiteral("DBGrid1"), QStringLiteral("Total:"));
    gradeClientes = criaGrade(QStringLiteral("Clientes"), QStringLiteral("DBGrid2"), QStringLiteral("Total:"));
    gradeFuncionarios = criaGrade(QStringLiteral("Funcionários"), QStringLiteral("DBGrid3"), QStringLiteral("Total:"));
    btnImprimir->setToolTip(QStringLiteral("Imprime a relação da aba mostrada."));
    // Drops every connection from btnImprimir to this window and reconnects it so that the current
    // tab index becomes qual. The grids are created in the order relatorio numbers them: 0
    // produto, 1 clientes, 2 funcionários.
    disconnect(btnImprimir, nullptr, this, nullptr);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(PageControl1->currentIndex()); });
}

void TfrmRelacaoVendas::pesquisa()
{
    const Periodo p = periodo();
    mostra(gradeProduto, vendasPorProduto(p));
    mostra(gradeClientes, vendasPorCliente(p));
    mostra(gradeFuncionarios, vendasPorFuncionario(p));
    // one total over the same lines every tab lists
    m_total = totalVendas(p);
    for (Grade* g : {gradeProduto, gradeClientes, gradeFuncionarios})
        mostraTotal(g, valorReais(m_total));
}

reports::BandedReport TfrmRelacaoVendas::relatorio(int qual) const
{
    Impresso l;
    l.repeteTitulo = reports::Repeat::FirstPage;
    l.cabecalho = Impresso::Cabecalho::NoTitulo;
    // The totals line prints m_total from the last search, whatever tab is printed.
    l.totais = {{QStringLiteral("Total:"), valorBR(m_total)}};
    const Tabela* t = nullptr;
    if (qual == 0) {
        t = &gradeProduto->modelo->tabela();
        l.titulo = QStringLiteral("Relação de Vendas por Produtos");
        l.colunas = {Impresso::de(t->colunas[0], 12), Impresso::de(t->colunas[1], 56),
                     Impresso::de(t->colunas[2], 14, Qt::AlignRight), Impresso::de(t->colunas[3], 18, Qt::AlignRight)};
        l.colunas[1].titulo = QStringLiteral("Produto");
    } else {
        // Any qual other than 0 or 1 takes the salesperson grid and title, but only exactly 2 sets
        // the Arial page font.
        t = qual == 1 ? &gradeClientes->modelo->tabela() : &gradeFuncionarios->modelo->tabela();
        l.titulo = qual == 1 ? QStringLiteral("Relatório de Vendas por Clientes")
                             : QStringLiteral("Relatório de Vendas por Funcionário");
        if (qual == 2)
            l.fontePagina = FontSpec{QStringLiteral("Arial"), 10};
        l.colunas = {Impresso::de(t->colunas[0], 12), Impresso::de(t->colunas[1], 68),
                     Impresso::de(t->colunas[2], 20, Qt::AlignRight)};
        l.colunas[2].titulo = QStringLiteral("Valor");
    }
    // Set after the branches, so every variant prints its header in this font.
    l.fonteCabecalho = FontSpec{QStringLiteral("MS Sans Serif"), 10, true};
    return montaImpresso(l, t->linhas);
}

// ---- Relatório de Comissão

TfrmRelacaoComissao::TfrmRelacaoComissao(QWidget* parent) : TfrmListagem(QStringLiteral("Relatório de Comissão"), parent)
{
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QString(), hoje.addDays(-90), hoje);
    area()->insertWidget(0, new QLabel(QStringLiteral("Lembre-se: Esse relatório mostra as comissões pagas e não pagas."), Panel2));
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"), QStringLiteral("Total:"));
}

void TfrmRelacaoComissao::pesquisa()
{
    const Tabela t = comissaoPorFuncionario(periodo());
    mostra(DBGrid1, t);
    // The total is summed from the "vlcomissao" column of the listed rows, which include paid and
    // unpaid commissions.
    m_total = t.soma(QStringLiteral("vlcomissao"));
    mostraTotal(DBGrid1, valorReais(m_total));
}

reports::BandedReport TfrmRelacaoComissao::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relação de Comissão");
    l.textoPagina = false;
    l.colunas = {Impresso::de(t.colunas[0], 12), Impresso::de(t.colunas[1], 68), Impresso::de(t.colunas[2], 20, Qt::AlignRight)};
    l.totais = {{QStringLiteral("Total:"), valorBR(m_total)}};
    return montaImpresso(l, t.linhas);
}

// ---- Vendas por tipo de pagamento

TfrmRelatorioVendasTipoPagamento::TfrmRelatorioVendasTipoPagamento(QWidget* parent)
    : TfrmListagem(QStringLiteral("Relatório de vendas por tipo de pagamento"), parent)
{
    const QDate hoje = QDate::currentDate();
    // The default period is today only.
    criaPeriodo(QString(), hoje, hoje);
    DBGrid1 = criaGrade(QStringLiteral("Detalhes"), QStringLiteral("DBGrid1"), QStringLiteral("Total:"));
    // The static_cast requires the page that criaGrade builds to have a QVBoxLayout; the note goes
    // above the grid.
    static_cast<QVBoxLayout*>(DBGrid1->pagina->layout())
        ->insertWidget(0, new QLabel(QStringLiteral("Este relatório mostra todas as vendas de um período de cada moeda."),
                                     DBGrid1->pagina));
    auto* chart = new QChart;
    serie = new QPieSeries(chart);
    chart->addSeries(serie);
    chart->legend()->setAlignment(Qt::AlignRight);
    grafico = new QChartView(chart, PageControl1);
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    PageControl1->addTab(grafico, QStringLiteral("Gráfico"));
}

void TfrmRelatorioVendasTipoPagamento::pesquisa()
{
    const Tabela t = vendasPorTipoPagamento(periodo());
    mostra(DBGrid1, t);
    const Decimal total = t.soma(QStringLiteral("vlliq"));
    mostraTotal(DBGrid1, valorReais(total));
    // Clearing the series deletes the old slices along with their hover connections, so repeated
    // searches do not stack slices.
    serie->clear();
    for (const Linha& l : t.linhas) {
        const Decimal v = Decimal::fromVariant(l.value(QStringLiteral("vlliq")));
        const QString dica = textoValorParticipacao(l.value(QStringLiteral("moeda")).toString(), v, total);
        // The slice's value is the net amount as a double, and its label is replaced by the
        // value-and-share text computed just above.
        QPieSlice* fatia = serie->append(l.value(QStringLiteral("moeda")).toString(), v.text().toDouble());
        fatia->setLabel(dica);
        fatia->setLabelVisible(true);
        // The captured tooltip text was computed once at fill time. Hovering pulls the slice out
        // and shows the text, and leaving puts the slice back.
        connect(fatia, &QPieSlice::hovered, grafico, [fatia, dica](bool dentro) {
            fatia->setExploded(dentro);
            if (dentro)
                QToolTip::showText(QCursor::pos(), dica);
        });
    }
}

// ---- Projeção de Vendas

TfrmProjecaoVendas::TfrmProjecaoVendas(QWidget* parent) : TfrmListagem(QStringLiteral("Projeção de Vendas"), parent)
{
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QStringLiteral("Dt. Inicial:"), hoje.addDays(-30), hoje);
    linhaFiltro()->insertWidget(2, new QLabel(QStringLiteral("Dt. Final:"), Panel2));
    auto* pagina = new QWidget(PageControl1);
    auto* lay = new QVBoxLayout(pagina);
    auto* chart = new QChart;
    serie = new QLineSeries(chart);
    serie->setName(QStringLiteral("Vendas por dia"));
    serie->setPointsVisible(true);
    chart->addSeries(serie);
    auto* x = new QDateTimeAxis(chart);
    x->setFormat(QStringLiteral("dd/MM"));
    auto* y = new QValueAxis(chart);
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(x);
    serie->attachAxis(y);
    grafico = new QChartView(chart, pagina);
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(grafico, 1);
    lblTotal = new QLabel(pagina);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight);
    lay->addWidget(lblTotal);
    PageControl1->addTab(pagina, QStringLiteral("Gráfico Demonstrativo de Vendas"));
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"), QStringLiteral("Total:"));
    // The chart tab was added before the grid, so index 0 opens the window on the chart.
    PageControl1->setCurrentIndex(0);
}

void TfrmProjecaoVendas::pesquisa()
{
    const Periodo p = periodo();
    const Tabela t = vendasPorDia(p);
    mostra(DBGrid1, t);
    const Decimal total = t.soma(QStringLiteral("vlliq"));
    mostraTotal(DBGrid1, valorReais(total));
    lblTotal->setText(valorReais(total));
    QList<QPointF> pontos;
    double maior = 0;
    for (const Linha& l : t.linhas) {
        // Each day becomes local midnight in milliseconds since the epoch, which is the coordinate
        // the QDateTimeAxis uses.
        const QDateTime dia(l.value(QStringLiteral("dtfaturamento")).toDate(), QTime(0, 0));
        const double v = emReais(l.value(QStringLiteral("vlliq")));
        maior = std::max(maior, v);
        pontos << QPointF(double(dia.toMSecsSinceEpoch()), v);
    }
    serie->replace(pontos);
    // Each search connects a new lambda that holds its own copy of the table. Without this
    // disconnect, the lambdas of earlier searches would also fire and show stale tooltips.
    disconnect(serie, &QLineSeries::hovered, nullptr, nullptr);
    connect(serie, &QLineSeries::hovered, grafico, [t, total](const QPointF& ponto, bool dentro) {
        if (!dentro)
            return;
        // The hovered X is turned back into a date and matched against the rows by a linear scan;
        // a day with no row shows no tooltip.
        const QDate dia = QDateTime::fromMSecsSinceEpoch(qint64(ponto.x())).date();
        for (const Linha& l : t.linhas)
            if (l.value(QStringLiteral("dtfaturamento")).toDate() == dia)
                QToolTip::showText(QCursor::pos(),
                                   textoValorParticipacao(dia.toString(QStringLiteral("dd/MM/yyyy")),
                                                          Decimal::fromVariant(l.value(QStringLiteral("vlliq"))), total));
    });
    // The X axis spans the whole typed period, so days with no sales are left blank. Y runs from 0
    // to 10% above the largest day, for example 500 gives 550, and 0..1 when there were no sales.
    for (QAbstractAxis* a : serie->attachedAxes()) {
        if (auto* x = qobject_cast<QDateTimeAxis*>(a))
            x->setRange(QDateTime(p.inicio, QTime(0, 0)), QDateTime(p.fim, QTime(0, 0)));
        else if (auto* y = qobject_cast<QValueAxis*>(a))
            y->setRange(0, maior > 0 ? maior * 1.1 : 1);
    }
}

} // namespace listagens
