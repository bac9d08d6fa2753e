/*
 * Builds the cash-flow dialog. It has a bar with two date fields and three buttons, and two tabs:
 * one lists each movement through MovimentosModel, the other shows a grid of totals per payment
 * form. btnPesquisaClick reads both dates, calls fluxoDeCaixa and keeps the result in m_fluxo.
 * That result feeds both tabs and both result labels. relatorio later reads the same m_fluxo, so a
 * printout shows the last completed search but the period as the date fields hold it now. The
 * constructor fills both dates with today and runs a search before the window is shown.
 */
#include "tfrmfluxodecaixa.h"
#include "movimentosmodel.h"
#include "telafinanceira.h"

#include "people/campos.h"
#include "sales/dinheiro.h"
#include "sales/grade.h"
#include "shell/dialogs.h"
#include "shell/empresa.h"
#include "shell/grades.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

using sales::Coluna;

namespace {
// The keys here must match the keys mostraPorMoeda puts in each row map. The same list also builds
// DBGrid2 in the constructor, so the grid's columns and the row data stay aligned.
const QList<Coluna> kPorMoeda = {
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("valor"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};

// The totals by payment form, money out in red.
void mostraPorMoeda(QTableWidget* g, const QList<TotalMoeda>& totais)
{
    // Each total becomes one row map: the payment form name, and its value as text from
    // sales::textoDecimal.
    QList<QVariantMap> linhas;
    for (const TotalMoeda& t : totais)
        linhas.append({{QStringLiteral("moeda"), t.moeda}, {QStringLiteral("valor"), sales::textoDecimal(t.valor)}});
    sales::preencheGrade(g, kPorMoeda, linhas);
    // This relies on preencheGrade making one row per total in the same order, so grid row r is
    // totais[r]. A total of -150.00 turns every cell of its row red; zero and positive totals keep
    // the default colour.
    for (int r = 0; r < totais.size(); ++r)
        if (totais.at(r).valor < 0)
            for (int c = 0; c < g->columnCount(); ++c)
                g->item(r, c)->setForeground(Qt::red);
}
} // namespace

TfrmFluxoDeCaixa::TfrmFluxoDeCaixa(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFluxoDeCaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    // The bar is filled left to right in call order: the prompt, the start date, the end date,
    // then the buttons.
    barra()->addWidget(new QLabel(QStringLiteral("Digite o período a ser pesquisado"), Panel1));
    d1 = people::campoData(Panel1, QStringLiteral("d1"));
    d2 = people::campoData(Panel1, QStringLiteral("d2"));
    for (QLineEdit* e : {d1, d2}) {
        e->setMaximumWidth(110);
        barra()->addWidget(e);
    }
    // Creates a named button on Panel1, appends it to the bar and returns it, so the order of the
    // calls below sets the order of the buttons.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnPesquisa = botao(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    // The stretch sits between Imprimir and Sair, so Sair is pushed to the far end of the bar.
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);
    // Wraps a grid in a new tab page with a bold label under it, next to "Resultado:". resultado
    // is a reference, so the caller's member (lblResultado1 or lblResultado2) receives the new
    // label.
    auto aba = [this](const QString& titulo, QTableView* grade, QLabel*& resultado, const QString& nomeResultado) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        grade->setParent(w);
        l->addWidget(grade, 1);
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        linha->addWidget(new QLabel(QStringLiteral("Resultado:"), w));
        resultado = new QLabel(w);
        resultado->setObjectName(nomeResultado);
        QFont f = resultado->font();
        f.setBold(true);
        resultado->setFont(f);
        linha->addWidget(resultado);
        l->addLayout(linha);
        PageControl1->addTab(w, titulo);
    };
    // DBGrid1 starts without a parent; the aba helper reparents it into its tab page.
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_movimentos = new MovimentosModel(this);
    DBGrid1->setModel(m_movimentos);
    // The movement list is read-only and selects one whole row at a time.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setVisible(false);
    // rows of one height, so that a long list is laid out without measuring each line
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    shell::esticaDescricao(DBGrid1);
    DBGrid2 = sales::novaGrade(QStringLiteral("DBGrid2"), kPorMoeda);
    aba(QStringLiteral("Descrição das Movimentações Financeiras"), DBGrid1, lblResultado1, QStringLiteral("lblResultado1"));
    aba(QStringLiteral("Valores Sintéticos das Movimentações"), DBGrid2, lblResultado2, QStringLiteral("lblResultado2"));

    connect(btnPesquisa, &QPushButton::clicked, this, &TfrmFluxoDeCaixa::btnPesquisaClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmFluxoDeCaixa::btnImprimirClick);
    // Sair closes the dialog through accept, the same way teclaEsc does for the Esc key.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    people::mostraData(d1, QDate::currentDate());
    people::mostraData(d2, QDate::currentDate());
    // This call must come after both aba calls, because btnPesquisaClick writes to lblResultado1
    // and lblResultado2. With both dates set to today just above, the dialog opens showing today's
    // movements.
    btnPesquisaClick();
    PageControl1->setCurrentIndex(0);
    resize(900, 560);
}

void TfrmFluxoDeCaixa::btnPesquisaClick()
{
    const QDate inicio = dataDe(d1);
    const QDate fim = dataDe(d2);
    // If either date fails to parse, a warning is shown and focus goes to the first bad field: d1
    // if the start date is invalid, otherwise d2.
    if (!inicio.isValid() || !fim.isValid()) {
        // the lists keep what they showed
        shell::mensagem(this, QStringLiteral("Por favor, digite uma data válida."), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        (inicio.isValid() ? d2 : d1)->setFocus();
        return;
    }
    executa([&] {
        // The result is built in a local and only moved into m_fluxo after fluxoDeCaixa returns.
        // If that call throws, m_fluxo and both tabs keep the previous search.
        FluxoCaixa f = fluxoDeCaixa(inicio, fim);
        m_fluxo = std::move(f);
        m_movimentos->mostra(m_fluxo.movimentos);
        // The first row is selected only when there is one; on an empty model, index(0,0) is not a
        // valid index.
        if (!m_fluxo.movimentos.isEmpty())
            DBGrid1->setCurrentIndex(m_movimentos->index(0, 0));
        mostraPorMoeda(DBGrid2, m_fluxo.porMoeda);
        // resultado is optional. When it is empty, both labels are blanked; otherwise both show
        // "R$ " followed by valorBR of the value.
        const QString r = m_fluxo.resultado ? QStringLiteral("R$ ") + sales::valorBR(*m_fluxo.resultado) : QString();
        lblResultado1->setText(r);
        lblResultado2->setText(r);
    });
}

// Collects the company's trade name, the two date texts, the logged-in user, the current time and
// one line per movement of m_fluxo, then builds the report from them.
reports::BandedReport TfrmFluxoDeCaixa::relatorio() const
{
    TfrmRelFluxoCaixa::Dados d;
    d.fantasia = shell::lerEmpresa().value(QStringLiteral("fantasia")).toString();
    // These are the texts as typed now, unvalidated. If the user edited the dates without
    // searching again, they can differ from the period that produced m_fluxo.
    d.d1 = d1->text();
    d.d2 = d2->text();
    d.emitente = shell::sessao().UsuarioLogado;
    d.emissao = QDateTime::currentDateTime();
    for (const Movimento& m : m_fluxo.movimentos)
        d.movimentos.append(m.linha());
    d.resultado = m_fluxo.resultado;
    return TfrmRelFluxoCaixa::relatorio(d);
}

// Builds the report from the current data and opens it as a preview owned by this form, all inside
// executa.
void TfrmFluxoDeCaixa::btnImprimirClick()
{
    executa([&] {
        reports::BandedReport r = relatorio();
        r.run(reports::BandedReport::Destination::Preview, this);
    });
}

} // namespace finance
