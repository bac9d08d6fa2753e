/*
 * Builds the common listing window: a button bar, a filter row that the subclass fills through
 * criaPeriodo, criaData or criaBotaoPesquisar, and a tab control whose pages are grids made by
 * criaGrade and kept in m_grades. Search, export and the opening search run through roda, which
 * shows a wait cursor, hands errors to shell::protegido and reports a Cancelada as a failure that
 * leaves the lists as they were. A Recusa from pesquisa, exporta or abertura is shown as a
 * warning. Printing and export act on gradeAtual, the grid on the visible tab, through the columns
 * and rows its model holds.
 */
#include "tfrmlistagem.h"
#include "shell/grades.h"

#include "listagens/consulta.h"
#include "listagens/exportacao.h"
#include "listagens/impressao.h"
#include "shell/dialogs.h"
#include "shell/errordisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace listagens {

// An invalid date leaves the field blank, so the mask's underscores show and the user types the
// whole date.
QLineEdit* novoCampoData(const QString& nome, const QDate& d, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(90);
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

TfrmListagem::TfrmListagem(const QString& caption, QWidget* parent) : shell::TfrmModelo(parent)
{
    // The stretch added after the three buttons keeps them together at the start of the bar; a
    // button a subclass adds later through botao lands after the stretch. The print lambda fixes
    // qual at 0 instead of letting clicked's checked flag reach it.
    setWindowTitle(caption);
    resize(900, 600);
    btnImprimir = botao(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"));
    btnExportar = botao(QStringLiteral("Exportar"), QStringLiteral("btnExportar"));
    btnExportar->setToolTip(QStringLiteral("Grava a lista mostrada numa planilha (.xlsx) ou num arquivo .csv."));
    btnSair = botao(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"));
    barra()->addStretch(1);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(0); });
    connect(btnExportar, &QPushButton::clicked, this, &TfrmListagem::btnExportarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmListagem::btnSairClick);

    // m_filtro must exist before the subclass calls criaPeriodo, criaData or criaBotaoPesquisar.
    // The tabs get stretch factor 1, so they take the height the filter row leaves.
    m_filtro = new QHBoxLayout;
    area()->addLayout(m_filtro);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1, 1);
}

QPushButton* TfrmListagem::botao(const QString& texto, const QString& nome)
{
    auto* b = new QPushButton(texto, Panel1);
    b->setObjectName(nome);
    // Not auto-default, so the dialog's Enter key does not fall to this button.
    b->setAutoDefault(false);
    barra()->addWidget(b);
    return b;
}

void TfrmListagem::criaBotaoPesquisar(const QString& texto)
{
    // The button goes at the current end of the filter row, so call order decides its place;
    // criaPeriodo and criaData call it after their date fields.
    btnPesquisar = new QPushButton(texto, Panel2);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    m_filtro->addWidget(btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmListagem::btnPesquisarClick);
}

void TfrmListagem::criaPeriodo(const QString& prompt, const QDate& de, const QDate& ate, const QString& textoPesquisar)
{
    // An empty prompt adds no label. The final stretch keeps the fields packed to the left.
    if (!prompt.isEmpty())
        m_filtro->addWidget(new QLabel(prompt, Panel2));
    MaskEdit1 = novoCampoData(QStringLiteral("MaskEdit1"), de, Panel2);
    MaskEdit2 = novoCampoData(QStringLiteral("MaskEdit2"), ate, Panel2);
    m_filtro->addWidget(MaskEdit1);
    m_filtro->addWidget(new QLabel(QStringLiteral("a"), Panel2));
    m_filtro->addWidget(MaskEdit2);
    criaBotaoPesquisar(textoPesquisar);
    m_filtro->addStretch(1);
}

void TfrmListagem::criaData(const QString& prompt, const QDate& dia)
{
    m_filtro->addWidget(new QLabel(prompt, Panel2));
    // Only MaskEdit1 is made; MaskEdit2 stays null, so periodo() must not be called on such a
    // window, and voltaParaDataRecusada returns at once for it.
    MaskEdit1 = novoCampoData(QStringLiteral("MaskEdit1"), dia, Panel2);
    m_filtro->addWidget(MaskEdit1);
    criaBotaoPesquisar();
    m_filtro->addStretch(1);
}

Periodo TfrmListagem::periodo() const
{
    // Needs both fields, as criaPeriodo makes them; periodoDigitado throws Recusa for a period it
    // refuses, which btnPesquisarClick catches.
    return periodoDigitado(MaskEdit1->text(), MaskEdit2->text());
}

TfrmListagem::Grade* TfrmListagem::criaGrade(const QString& pagina, const QString& nome, const QString& rotuloTotal)
{
    // The model is parented to the grid and goes with it. The total label exists only when
    // rotuloTotal is non-empty, named after the grid plus "Total". Tabs are appended in call
    // order, and the first grid made is gradeAtual's fallback.
    auto* g = new Grade;
    g->pagina = new QWidget(PageControl1);
    auto* lay = new QVBoxLayout(g->pagina);
    g->grid = new QTableView(g->pagina);
    g->grid->setObjectName(nome);
    g->modelo = new ModeloListagem(g->grid);
    g->grid->setModel(g->modelo);
    g->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->grid->setSelectionMode(QAbstractItemView::SingleSelection);
    g->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->grid->verticalHeader()->setVisible(false);
    g->grid->verticalHeader()->setDefaultSectionSize(20);
    shell::esticaDescricao(g->grid);
    lay->addWidget(g->grid, 1);
    g->rotuloTotal = rotuloTotal;
    if (!rotuloTotal.isEmpty()) {
        g->lblTotal = new QLabel(g->pagina);
        g->lblTotal->setObjectName(nome + QStringLiteral("Total"));
        g->lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = g->lblTotal->font();
        f.setBold(true);
        g->lblTotal->setFont(f);
        lay->addWidget(g->lblTotal);
    }
    PageControl1->addTab(g->pagina, pagina);
    m_grades << g;
    return g;
}

void TfrmListagem::mostra(Grade* g, const Tabela& t)
{
    // The first row becomes current when there is one, so the grid opens with a row selected.
    g->modelo->setTabela(t);
    if (g->modelo->rowCount() > 0)
        g->grid->setCurrentIndex(g->modelo->index(0, 0));
}

void TfrmListagem::mostraTotal(Grade* g, const QString& texto)
{
    // A grid without a label ignores the call; relatorio later cuts rotuloTotal's length off this
    // text to recover the value.
    if (g->lblTotal)
        g->lblTotal->setText(g->rotuloTotal + QStringLiteral(" ") + texto);
}

TfrmListagem::Grade* TfrmListagem::gradeAtual() const
{
    // Matches the visible tab page; any other page falls back to the first grid, and null comes
    // back only when no grid was made.
    for (Grade* g : m_grades)
        if (g->pagina == PageControl1->currentWidget())
            return g;
    return m_grades.isEmpty() ? nullptr : m_grades.first();
}

bool TfrmListagem::roda(const std::function<void()>& acao)
{
    // The catch-all swallows whatever protegido lets through, so restoreOverrideCursor always runs
    // after setOverrideCursor. The result is false on an error or a cancel.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    bool cancelada = false;
    try {
        ok = shell::protegido(this, [&] {
            try {
                acao();
            } catch (const Cancelada&) {
                cancelada = true; // the user stopped it: the lists stay as they were
            }
        });
    } catch (...) {
    }
    ok = ok && !cancelada;
    QApplication::restoreOverrideCursor();
    return ok;
}

namespace {

// After a refused period the focus goes back to the date that was refused.
void voltaParaDataRecusada(QLineEdit* MaskEdit1, QLineEdit* MaskEdit2)
{
    if (!MaskEdit1 || !MaskEdit2)
        return;
    QLineEdit* ruim = nullptr;
    // Each date is tried alone first, start before end, so the first unreadable one gets the
    // focus.
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) {
        try {
            dataDigitada(e->text(), QString());
        } catch (const Recusa&) {
            ruim = e;
            break;
        }
    }
    // Both dates read alone, so only the pair can have been refused.
    if (!ruim) {
        try {
            periodoDigitado(MaskEdit1->text(), MaskEdit2->text());
            return;  // the period was not what was refused
        } catch (const Recusa&) {
            ruim = MaskEdit1;  // the start after the end
        }
    }
    ruim->setFocus(Qt::OtherFocusReason);
    ruim->selectAll();
}

} // namespace

void TfrmListagem::btnPesquisarClick()
{
    // A Recusa is handled inside the action, with a warning and focus on the refused date, so it
    // never reaches protegido's general error display.
    roda([this] {
        try {
            pesquisa();
        } catch (const Recusa& r) {
            shell::mensagem(this, r.texto(), QStringLiteral("Atenção"), shell::Icon::Warning);
            voltaParaDataRecusada(MaskEdit1, MaskEdit2);
        }
    });
}

reports::BandedReport TfrmListagem::relatorio(int) const
{
    // the grid shown, column by column, with its total
    Impresso l;
    // qual is not used here. With no grid the report has only the title.
    l.titulo = windowTitle();
    Grade* g = gradeAtual();
    if (!g)
        return montaImpresso(l, {});
    const Tabela& t = g->modelo->tabela();
    // Text columns get width 30 and the rest 12; numeric columns align right.
    for (const Coluna& c : t.colunas)
        l.colunas << Impresso::de(c, c.tipo == Coluna::Tipo::Texto ? 30 : 12,
                                  c.numerica() ? Qt::AlignRight : Qt::AlignLeft);
    // The total is the label's text after the prefix: rotuloTotal "Total" and label "Total R$
    // 1.234,56" give "R$ 1.234,56".
    if (g->lblTotal && !g->lblTotal->text().isEmpty())
        l.totais = {{g->rotuloTotal, g->lblTotal->text().mid(g->rotuloTotal.size()).trimmed()}};
    return montaImpresso(l, t.linhas);
}

void TfrmListagem::btnImprimirClick(int qual)
{
    // Printing goes through protegido directly, without roda's wait cursor; relatorio may be
    // overridden per qual.
    shell::protegido(this, [&] {
        reports::BandedReport r = relatorio(qual);
        r.execute(this);
    });
}

void TfrmListagem::btnExportarClick()
{
    Grade* g = gradeAtual();
    if (!g)
        return;
    if (g->modelo->rowCount() == 0) {
        shell::mensagem(this, QStringLiteral("Não há linhas na lista para exportar."), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        return;
    }
    QString caminho = shell::Dialogs::instance().saveFileName(
        this, QStringLiteral("Exportar"), windowTitle() + QStringLiteral(".xlsx"),
        QStringLiteral("Planilha do Excel (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"));
    if (caminho.isEmpty())
        return;
    // The suffix is compared lower-cased, so "VENDAS.CSV" is kept as is, while "vendas.txt"
    // becomes "vendas.txt.xlsx".
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext != QLatin1String("xlsx") && ext != QLatin1String("csv"))
        caminho += QStringLiteral(".xlsx");
    roda([&] {
        try {
            exporta(g->modelo->tabela(), caminho, windowTitle());
            shell::mensagem(this, QStringLiteral("Lista gravada em \"%1\".").arg(caminho), QStringLiteral("Informação"),
                            shell::Icon::Information);
        } catch (const Recusa& r) {
            shell::mensagem(this, r.texto(), QStringLiteral("Atenção"), shell::Icon::Warning);
        }
    });
}

void TfrmListagem::showEvent(QShowEvent* ev)
{
    shell::TfrmModelo::showEvent(ev);
    // The flag is set before the opening runs, so a window hidden and shown again does not search
    // again, even after a failed opening.
    if (!m_aberta) {
        m_aberta = true;
        roda([this] {
            try {
                abertura();
            } catch (const Recusa& r) {
                shell::mensagem(this, r.texto(), QStringLiteral("Atenção"), shell::Icon::Warning);
            }
        });
    }
}

} // namespace listagens
