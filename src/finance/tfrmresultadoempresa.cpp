/*
 * Shows a company's result for a date range. A search runs resultadoEmpresa on the two dates typed
 * and keeps the Resultado and its period in members. It then fills two grids, two pie series and
 * four total labels from that Resultado. Both print buttons build banded reports from the stored
 * Resultado, not from the widgets, so they print what the last completed search found. The
 * constructor lays out the toolbar and a tab control (a totals page and two chart pages), then
 * runs a first search for today.
 */
#include "tfrmresultadoempresa.h"
#include "telafinanceira.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "sales/dinheiro.h"
#include "shell/dialogs.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

namespace {

// The value has two implied decimals: 1234 stands for 12.34 and is printed through the two-decimal
// mask.
QString percentualTexto(qint64 centesimos)
{
    return reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal{centesimos, 2});
}

QTableWidget* novaGrade(QWidget* pai, const QString& nome)
{
    // Rows start at zero; preenche sets the count. Columns 2 and 3 hold value and share.
    auto* g = new QTableWidget(0, 4, pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Conta Gerencial"), QStringLiteral("Valor"),
                                  QStringLiteral("% Total")});
    // Read-only, whole-row selection. Only the account-name column stretches, so the numeric
    // columns keep their width.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return g;
}

void preenche(QTableWidget* g, const QList<ContaResultado>& contas)
{
    // The row count is reset to the new size, so a shorter result leaves no old rows. Each setItem
    // replaces the cell's previous item, and the table owns the new one.
    g->setRowCount(int(contas.size()));
    for (int r = 0; r < contas.size(); ++r) {
        const ContaResultado& c = contas.at(r);
        const QStringList textos = {QString::number(c.codconta), c.descricao, sales::valorBR(c.valor),
                                    percentualTexto(c.percentual)};
        for (int col = 0; col < textos.size(); ++col) {
            auto* item = new QTableWidgetItem(textos.at(col));
            // Columns 2 and 3 (value and % Total) are right-aligned.
            if (col >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, col, item);
        }
    }
}

void preenche(QPieSeries* serie, const QList<ContaResultado>& contas)
{
    // Cleared first, so each search replaces the slices instead of adding to them.
    serie->clear();
    for (const ContaResultado& c : contas) {
        // a pie has no room for negative slices; such an account stays in the grid
        if (c.valor <= 0)
            continue;
        // Size is the value in cents as currency units (15050 gives 150.5). The label shows the
        // account's percentual from Resultado, so when non-positive accounts were skipped, the
        // label and the slice's visible share of the pie can differ.
        QPieSlice* s = serie->append(c.descricao + QStringLiteral(" (") + percentualTexto(c.percentual)
                                         + QStringLiteral(" %)"),
                                     double(c.valor) / 100.0);
        s->setLabelVisible(true);
    }
}

QChartView* novoGrafico(const QString& titulo, QPieSeries*& serie, const QString& nome)
{
    // The series goes back through the reference so the window can refill it later. The chart
    // takes ownership of the series, and the view takes ownership of the chart.
    serie = new QPieSeries;
    auto* chart = new QChart;
    chart->addSeries(serie);
    chart->setTitle(titulo);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* v = new QChartView(chart);
    v->setObjectName(nome);
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

// One line of the printed result: an account, a section heading or a total.
reports::Row linhaRelatorio(const QString& codigo, const QString& descricao, const QString& valor)
{
    return reports::Row{{QStringLiteral("codconta"), codigo}, {QStringLiteral("descricao"), descricao},
                        {QStringLiteral("valor"), valor}};
}

// One section: a heading row with only a description, one row per account, then a total row. Two
// accounts give four rows.
QList<reports::Row> linhasContas(const QString& secao, const QString& rotuloTotal, const QList<ContaResultado>& contas,
                                 qint64 total)
{
    QList<reports::Row> linhas{linhaRelatorio({}, secao, {})};
    for (const ContaResultado& c : contas)
        linhas << linhaRelatorio(QString::number(c.codconta), c.descricao, sales::valorBR(c.valor));
    linhas << linhaRelatorio({}, rotuloTotal, sales::valorBR(total));
    return linhas;
}

// The printout of the window: title, period, the lines, and the closing lines
// (label and value) at the end.
reports::BandedReport relatorioContas(const QString& titulo, const QString& periodo, const QList<reports::Row>& linhas,
                                      const QList<QPair<QString, QString>>& fecho)
{
    using namespace reports;
    BandedReport rel(titulo);
    rel.setPage(BandedReport::Paper::A4);
    const double w = rel.printableWidth();
    const FontSpec fTitulo{QStringLiteral("MS Sans Serif"), 12, true};
    const FontSpec fPagina{QStringLiteral("MS Sans Serif"), 8};
    const FontSpec fCabeca{QStringLiteral("MS Sans Serif"), 10, true};
    const FontSpec fDados{QStringLiteral("MS Sans Serif"), 10};

    // The title band prints on the first page only; the header band below repeats on every page
    // with a rule under the headings.
    Band t(QStringLiteral("title"), Repeat::FirstPage);
    t.text(0, 0, w, titulo, fTitulo, Qt::AlignHCenter);
    t.text(0, 6, w, periodo, fCabeca, Qt::AlignHCenter);
    t.pageText(0, 12, w, fPagina);
    rel.setTitleBand(t.setHeight(17));

    const ColumnLayout cols(w, {15, 60, 25}, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight});
    Band cab(QStringLiteral("header"), Repeat::EveryPage);
    cab.headings(cols, 0, {QStringLiteral("Código"), QStringLiteral("Conta Gerencial"), QStringLiteral("Valor")}, fCabeca)
        .rule(5.5);
    rel.setHeaderBand(cab.setHeight(6.5));

    Band det(QStringLiteral("detail"));
    det.fields(cols, 0.5,
               {Band::column(QStringLiteral("codconta")), Band::column(QStringLiteral("descricao")),
                Band::column(QStringLiteral("valor"))},
               fDados);
    rel.setDetailBand(det.setHeight(5.5));

    Band fim(QStringLiteral("closing"));
    fim.rule(0.5);
    // Each closing pair takes a 6-unit line starting at 1.5, and the band grows with the count:
    // four pairs end at y 25.5, so the height is 26.5.
    double y = 1.5;
    for (const auto& [rotulo, valor] : fecho) {
        fim.text(0, y, w / 2, rotulo, fCabeca);
        fim.text(w - 60, y, 60, valor, fCabeca, Qt::AlignRight);
        y += 6;
    }
    rel.setClosingBand(fim.setHeight(y + 1));
    rel.setRows(linhas);
    return rel;
}

} // namespace

TfrmResultadoEmpresa::TfrmResultadoEmpresa(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmResultadoEmpresa"));
    setWindowTitle(QStringLiteral("Resultado da Empresa"));
    edtDt1 = people::campoData(Panel1, QStringLiteral("edtDt1"));
    edtDt2 = people::campoData(Panel1, QStringLiteral("edtDt2"));
    for (QLineEdit* e : {edtDt1, edtDt2}) {
        e->setMaximumWidth(110);
        barra()->addWidget(e);
    }
    // Buttons join the toolbar in call order; the stretch added before btnSair pushes Sair to the
    // far end.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnPesquisar = botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnImprimirReceitas = botao(QStringLiteral("btnImprimirReceitas"), QStringLiteral("Imprimir Receitas"));
    btnImprimirDespesas = botao(QStringLiteral("btnImprimirDespesas"), QStringLiteral("Imprimir Despesas"));
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);

    // tot has no parent until addTab hands it to the tab control.
    auto* tot = new QWidget;
    auto* g = new QGridLayout(tot);
    auto total = [tot](const QString& nome) {
        auto* l = new QLabel(tot);
        l->setObjectName(nome);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblTotalReceitas = total(QStringLiteral("lblTotalReceitas"));
    lblTotalDespesas = total(QStringLiteral("lblTotalDespesas"));
    lblResultado = total(QStringLiteral("lblResultado"));
    lblCustoOperacional = total(QStringLiteral("lblCustoOperacional"));
    grdReceitas = novaGrade(tot, QStringLiteral("grdReceitas"));
    grdDespesas = novaGrade(tot, QStringLiteral("grdDespesas"));
    // Receipts use grid columns 0–1 and expenses 2–3. Each table spans two columns in row 1, and
    // row 2 holds the result and the cost ratio.
    g->addWidget(new QLabel(QStringLiteral("Receitas:"), tot), 0, 0);
    g->addWidget(lblTotalReceitas, 0, 1);
    g->addWidget(grdReceitas, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Despesas:"), tot), 0, 2);
    g->addWidget(lblTotalDespesas, 0, 3);
    g->addWidget(grdDespesas, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Resultado da Empresa:"), tot), 2, 0);
    g->addWidget(lblResultado, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("% Custo Operacional:"), tot), 2, 2);
    g->addWidget(lblCustoOperacional, 2, 3);
    PageControl1->addTab(tot, QStringLiteral("Totalizadores"));
    chtReceitas = novoGrafico(QStringLiteral("Receitas"), serieReceitas, QStringLiteral("chtReceitas"));
    chtDespesas = novoGrafico(QStringLiteral("Despesas"), serieDespesas, QStringLiteral("chtDespesas"));
    PageControl1->addTab(chtReceitas, QStringLiteral("Receitas"));
    PageControl1->addTab(chtDespesas, QStringLiteral("Despesas"));

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmResultadoEmpresa::btnPesquisarClick);
    // Each print runs inside executa, like the search, and builds its report from m_resultado when
    // clicked. The "Imprimir Despesas" report holds both sections.
    connect(btnImprimirDespesas, &QPushButton::clicked, this, [this] {
        executa([&] {
            reports::BandedReport r = relatorioDespesas();
            r.execute(this);
        });
    });
    connect(btnImprimirReceitas, &QPushButton::clicked, this, [this] {
        executa([&] {
            reports::BandedReport r = relatorioReceitas();
            r.execute(this);
        });
    });
    // Sair closes the dialog the same way Esc does through teclaEsc.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    // Both dates start at today and a search runs at once, so the window opens with today's
    // figures.
    people::mostraData(edtDt1, QDate::currentDate());
    people::mostraData(edtDt2, QDate::currentDate());
    btnPesquisarClick();
    resize(960, 600);
}

void TfrmResultadoEmpresa::btnPesquisarClick()
{
    const QDate d1 = dataDe(edtDt1);
    const QDate d2 = dataDe(edtDt2);
    // On a bad date nothing is searched and the old figures stay. Focus goes to edtDt1 if it is
    // invalid, otherwise to edtDt2.
    if (!d1.isValid() || !d2.isValid()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite uma data válida."), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        (d1.isValid() ? edtDt2 : edtDt1)->setFocus();
        return;
    }
    // If resultadoEmpresa throws, the assignment never happens, so no member or widget changes and
    // prints still use the previous period.
    executa([&] {
        m_resultado = resultadoEmpresa(d1, d2);
        m_d1 = d1;
        m_d2 = d2;
        preenche(grdReceitas, m_resultado.receitas);
        preenche(grdDespesas, m_resultado.despesas);
        preenche(serieReceitas, m_resultado.receitas);
        preenche(serieDespesas, m_resultado.despesas);
        lblTotalReceitas->setText(QStringLiteral("R$ ") + sales::valorBR(m_resultado.totalReceitas));
        lblTotalDespesas->setText(QStringLiteral("R$ ") + sales::valorBR(m_resultado.totalDespesas));
        lblResultado->setText(QStringLiteral("R$ ") + sales::valorBR(m_resultado.resultado()));
        lblCustoOperacional->setText(custoTexto(m_resultado));
    });
}

QString TfrmResultadoEmpresa::custoTexto(const Resultado& r)
{
    // no share of nothing: with no receipts the ratio does not exist
    if (r.totalReceitas == 0)
        return QStringLiteral("—");
    // custoOperacional is read with two implied decimals, so 4250 prints as 42.50 %.
    return percentualTexto(r.custoOperacional()) + QStringLiteral(" %");
}

QString TfrmResultadoEmpresa::periodoTexto() const
{
    return QStringLiteral("Período: %1 a %2").arg(reports::dataBR(m_d1), reports::dataBR(m_d2));
}

reports::BandedReport TfrmResultadoEmpresa::relatorioDespesas() const
{
    // Receipts, a blank row, then expenses, each with its heading and total, followed by four
    // closing lines: both totals, the result and the cost ratio.
    QList<reports::Row> linhas = linhasContas(QStringLiteral("RECEITAS"), QStringLiteral("Total de Receitas"),
                                              m_resultado.receitas, m_resultado.totalReceitas);
    linhas << linhaRelatorio({}, {}, {});
    linhas << linhasContas(QStringLiteral("DESPESAS"), QStringLiteral("Total de Despesas"), m_resultado.despesas,
                           m_resultado.totalDespesas);
    return relatorioContas(QStringLiteral("Relatório do Resultado da Empresa"), periodoTexto(), linhas,
                           {{QStringLiteral("Total de Receitas:"), sales::valorBR(m_resultado.totalReceitas)},
                            {QStringLiteral("Total de Despesas:"), sales::valorBR(m_resultado.totalDespesas)},
                            {QStringLiteral("Resultado da Empresa:"), sales::valorBR(m_resultado.resultado())},
                            {QStringLiteral("% Custo Operacional:"), custoTexto(m_resultado)}});
}

reports::BandedReport TfrmResultadoEmpresa::relatorioReceitas() const
{
    // Only the receipt accounts, with no heading or total row; the single closing line carries the
    // total.
    QList<reports::Row> linhas;
    for (const ContaResultado& c : m_resultado.receitas)
        linhas << linhaRelatorio(QString::number(c.codconta), c.descricao, sales::valorBR(c.valor));
    return relatorioContas(QStringLiteral("Relatório das Receitas da Empresa"), periodoTexto(), linhas,
                           {{QStringLiteral("Total:"), sales::valorBR(m_resultado.totalReceitas)}});
}

} // namespace finance
