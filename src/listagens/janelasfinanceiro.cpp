/*
 * Financial listing windows: defaulters, open titles, settled titles, cash receipts, bills to pay
 * and bills paid. Each constructor builds its filter (client text, a period or a single date) and
 * one or more grids. pesquisa runs the query functions, fills the grids and writes totals into the
 * grid footers and usually into m_total. relatorio fills an Impresso layout from the table a grid
 * currently holds and passes it to montaImpresso. Windows with several grids choose which one to
 * print from the qual index given to btnImprimirClick.
 */
#include "janelasfinanceiro.h"

#include "listagens/impressao.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace listagens {

using reports::Decimal;
using reports::FontSpec;

namespace {

const FontSpec kSans8{QStringLiteral("MS Sans Serif"), 8};
const FontSpec kSans8b{QStringLiteral("MS Sans Serif"), 8, true};
const FontSpec kSans10{QStringLiteral("MS Sans Serif"), 10};
const FontSpec kArial8{QStringLiteral("Arial"), 8};

// Looks up the column by field name, and the first match wins. It copies that column's settings
// through Impresso::de and then replaces the title. Because the lookup is by name, the print does
// not depend on the order of the query's columns.
Impresso::Col col(const Tabela& t, const QString& campo, const QString& titulo, double peso,
                  Qt::Alignment alinha = Qt::AlignLeft)
{
    for (const Coluna& c : t.colunas)
        if (c.campo == campo) {
            Impresso::Col r = Impresso::de(c, peso, alinha);
            r.titulo = titulo;
            return r;
        }
    // When no column has this field, the column reads the field's value straight from each row as
    // text, with the given title, weight and alignment.
    return {titulo, [campo](const reports::Row& r) { return r.value(campo).toString(); }, peso, alinha};
}

// Builds a row-to-text function for extras lines, reading one field of each row.
reports::RowText texto(const QString& campo)
{
    return [campo](const reports::Row& r) { return r.value(campo).toString(); };
}

} // namespace

// ---- Inadimplencia

TfrmRelacaoInadimplencia::TfrmRelacaoInadimplencia(QWidget* parent) : TfrmListagem(QStringLiteral("Inadimplência"), parent)
{
    linhaFiltro()->addWidget(new QLabel(QStringLiteral("Cliente:"), Panel2));
    edtCliente = new QLineEdit(Panel2);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    linhaFiltro()->addWidget(edtCliente, 1);
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), Panel2);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnAtualizar->setAutoDefault(false);
    linhaFiltro()->addWidget(btnAtualizar);
    // Index 0 puts the notice above the grid.
    area()->insertWidget(0, new QLabel(QStringLiteral("Atenção: Este relatório está por ordem de dias de atraso para melhor analisar."), Panel2));
    // Every keystroke in the client box runs the search again.
    connect(edtCliente, &QLineEdit::textChanged, this, &TfrmRelacaoInadimplencia::btnPesquisarClick);
    // If the box is empty, the button searches directly. Otherwise clearing the box fires
    // textChanged, which searches with an empty filter, so each press runs exactly one search.
    connect(btnAtualizar, &QPushButton::clicked, this, [this] {
        if (edtCliente->text().isEmpty())
            btnPesquisarClick();
        else
            edtCliente->clear();
    });
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"), QStringLiteral("Total Geral:"));
}

void TfrmRelacaoInadimplencia::pesquisa()
{
    const Tabela t = inadimplencia(edtCliente->text());
    mostra(DBGrid1, t);
    // The total is the sum of vlliq over the rows returned, so it follows the client filter.
    m_total = t.soma(QStringLiteral("vlliq"));
    mostraTotal(DBGrid1, valorReais(m_total));
}

reports::BandedReport TfrmRelacaoInadimplencia::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relatório de Inadimplência");
    l.fonteCabecalho = kSans10;
    l.fonteDados = kSans8;
    // Weights 9+33+9+6+11+11+8+13 = 100.
    l.colunas = {col(t, "codcli", "Código", 9), col(t, "cliente", "Cliente", 33), col(t, "numped", "Pedido", 9),
                 col(t, "parcela", "Parc.", 6), col(t, "dtfaturamento", "Dt Fatura", 11),
                 col(t, "dtvencimento", "Vencimento", 11), col(t, "dias", "Atraso", 8, Qt::AlignHCenter),
                 col(t, "vlliq", "Valor", 13, Qt::AlignRight)};
    l.fonteRotuloTotal = kSans10;
    l.fonteTotal = kSans8;
    l.totais = {{QStringLiteral("Total:"), valorBR(m_total)}};
    return montaImpresso(l, t.linhas);
}

// ---- Títulos em aberto

TfrmRelTitulosAbertos::TfrmRelTitulosAbertos(QWidget* parent)
    : TfrmListagem(QStringLiteral("Relação de Títulos em Aberto"), parent)
{
    const QDate hoje = QDate::currentDate();
    // The period starts as today to today.
    criaPeriodo(QString(), hoje, hoje);
    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"), QStringLiteral("Total Geral:"));
    // The count label goes in the grid's page layout, below what is already there.
    lblQuantidade = new QLabel(DBGrid1->pagina);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    lblQuantidade->setAlignment(Qt::AlignRight);
    DBGrid1->pagina->layout()->addWidget(lblQuantidade);
}

void TfrmRelTitulosAbertos::pesquisa()
{
    const Tabela t = titulosEmAberto(periodo());
    mostra(DBGrid1, t);
    m_total = t.soma(QStringLiteral("vlliq"));
    mostraTotal(DBGrid1, valorReais(m_total));
    // The count is the number of rows returned, one per title.
    lblQuantidade->setText(QStringLiteral("Quantidade de Títulos: %1").arg(t.linhas.size()));
}

reports::BandedReport TfrmRelTitulosAbertos::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relação de Títulos em Aberto");
    l.fonteTitulo = FontSpec{QStringLiteral("Arial"), 18, true};
    l.fontePagina = kArial8;
    l.cabecalho = Impresso::Cabecalho::NoTitulo;
    l.fonteCabecalho = FontSpec{QStringLiteral("Arial"), 8, true};
    l.fonteDados = kArial8;
    // Weights 9+35+10+12+8+13+13 = 100.
    l.colunas = {col(t, "codcli", "Código", 9), col(t, "cliente", "Cliente", 35),
                 col(t, "numped", "Pedido", 10, Qt::AlignRight), col(t, "dtvencimento", "Vencimento", 12, Qt::AlignRight),
                 col(t, "dias", "Atraso", 8, Qt::AlignRight), col(t, "moeda", "Moeda", 13),
                 col(t, "vlliq", "Valor", 13, Qt::AlignRight)};
    l.fonteRotuloTotal = FontSpec{QStringLiteral("Arial"), 16};
    l.fonteTotal = FontSpec{QStringLiteral("Arial"), 16, true};
    // Two total lines are printed: the title count, then the sum kept in m_total.
    l.totais = {{QStringLiteral("Quantidade de Títulos:"), QString::number(t.linhas.size())},
                {QStringLiteral("Total Geral:"), valorBR(m_total)}};
    return montaImpresso(l, t.linhas);
}

// ---- Títulos liquidados

TfrmTitulosLiquidadosPeriodo::TfrmTitulosLiquidadosPeriodo(QWidget* parent)
    : TfrmListagem(QStringLiteral("Títulos Liquidados por Período"), parent)
{
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QString(), hoje, hoje);
    DBGrid1 = criaGrade(QStringLiteral("Relação Sintética"), QStringLiteral("DBGrid1"), QStringLiteral("Total do Período:"));
}

void TfrmTitulosLiquidadosPeriodo::pesquisa()
{
    const Tabela t = titulosLiquidados(periodo());
    mostra(DBGrid1, t);
    m_total = t.soma(QStringLiteral("vlliq"));
    mostraTotal(DBGrid1, valorReais(m_total));
}

reports::BandedReport TfrmTitulosLiquidadosPeriodo::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    // The printed title differs from the window caption.
    l.titulo = QStringLiteral("Títulos Recebidos por Período");
    l.repeteTitulo = reports::Repeat::FirstPage;
    l.fonteTitulo = FontSpec{QStringLiteral("Arial"), 12};
    l.textoPagina = false;
    l.fonteCabecalho = kArial8;
    l.fonteDados = kArial8;
    // Titles are left as the raw field names. Weights 15+12+53+20 = 100.
    l.colunas = {col(t, "dtquitacao", "dtquitacao", 15), col(t, "codcli", "codcli", 12), col(t, "cliente", "cliente", 53),
                 col(t, "vlliq", "vlliq", 20, Qt::AlignRight)};
    return montaImpresso(l, t.linhas);
}

// ---- Recebimentos do caixa

TfrmRelacaoRecebimentoCaixa::TfrmRelacaoRecebimentoCaixa(QWidget* parent)
    : TfrmListagem(QStringLiteral("Recebimentos do Caixa"), parent)
{
    // A single date takes the place of a period here.
    criaData(QStringLiteral("Digite uma data para pesquisa:"), QDate::currentDate());
    gradeSintetico = criaGrade(QStringLiteral("Relatório Sintético"), QStringLiteral("DBGrid1"), QStringLiteral("Total do Período"));
    gradeAnalitico = criaGrade(QStringLiteral("Relatório Analítico"), QStringLiteral("DBGrid2"), QStringLiteral("Total do Período"));
    // two print buttons take the place of the single one
    btnImprimir->hide();
    btnRelAnalitico = botao(QStringLiteral("Rel. Analítico"), QStringLiteral("btnRelAnalitico"));
    btnRelSintetico = botao(QStringLiteral("Rel. Sintético"), QStringLiteral("btnRelSintetico"));
    barra()->insertWidget(0, btnRelSintetico);
    // Both buttons go in at index 0, so the one inserted last comes first: Analítico, then
    // Sintético.
    barra()->insertWidget(0, btnRelAnalitico);
    // qual 0 prints the analytic grid. relatorio treats every other value, 1 here, as the
    // synthetic one.
    connect(btnRelAnalitico, &QPushButton::clicked, this, [this] { btnImprimirClick(0); });
    connect(btnRelSintetico, &QPushButton::clicked, this, [this] { btnImprimirClick(1); });
}

void TfrmRelacaoRecebimentoCaixa::pesquisa()
{
    // The parsed date is kept in m_dia, so the print shows the same date that was searched.
    m_dia = dataDigitada(MaskEdit1->text(), QStringLiteral("Data"));
    mostra(gradeSintetico, recebimentoCaixaSintetico(m_dia));
    const Tabela a = recebimentoCaixaAnalitico(m_dia);
    mostra(gradeAnalitico, a);
    // The total comes from the analytic rows only. Both footers show that same text with the date.
    m_total = a.soma(QStringLiteral("vlliq"));
    const QString texto = valorReais(m_total) + QStringLiteral("    Data da Competência: ") + reports::dataBR(m_dia);
    mostraTotal(gradeSintetico, texto);
    mostraTotal(gradeAnalitico, texto);
}

reports::BandedReport TfrmRelacaoRecebimentoCaixa::relatorio(int qual) const
{
    Impresso l;
    l.repeteTitulo = reports::Repeat::FirstPage;
    l.cabecalho = Impresso::Cabecalho::NoTitulo;
    l.fonteCabecalho = kSans8b;
    l.fonteDados = kSans8;
    l.subtitulo = {QStringLiteral("Data   de   Competência: ") + reports::dataBR(m_dia)};
    l.fonteSubtitulo = kSans8b;
    l.totais = {{QStringLiteral("Total"), valorBR(m_total)}};
    // qual 0 is the analytic layout; any other value falls through to the synthetic one. The font,
    // subtitle and total settings made above hold for both.
    if (qual == 0) {
        const Tabela& t = gradeAnalitico->modelo->tabela();
        l.titulo = QStringLiteral("Relatório de Recebimento do Caixa - Analítico");
        // Weights 12+50+20+18 = 100.
        l.colunas = {col(t, "codcli", "Cód. Cliente", 12, Qt::AlignRight), col(t, "cliente", "Cliente", 50),
                     col(t, "moeda", "Moeda", 20), col(t, "vlliq", "Valor", 18, Qt::AlignRight)};
        l.regraAbaixo = true;
        return montaImpresso(l, t.linhas);
    }
    const Tabela& t = gradeSintetico->modelo->tabela();
    l.titulo = QStringLiteral("Relatório de Recebimento do Caixa - Sintético");
    l.padraoPagina = QStringLiteral("Página  %1  de  %2");
    // Weights 70+30 = 100.
    l.colunas = {col(t, "moeda", "Moeda", 70), col(t, "vlliq", "Valor", 30, Qt::AlignRight)};
    return montaImpresso(l, t.linhas);
}

// ---- Contas a pagar

TfrmRelacaoContasAPagar::TfrmRelacaoContasAPagar(QWidget* parent) : TfrmListagem(QStringLiteral("Contas a Pagar"), parent)
{
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QStringLiteral("Digite as datas de vencimento:"), hoje, hoje);
    DBGrid1 = criaGrade(QStringLiteral("Relação de Contas a Pagar"), QStringLiteral("DBGrid1"),
                        QStringLiteral("Total a pagar do período:"));
    // The colour is worked out each time a row is drawn. A row whose due date falls before today
    // turns red. A missing or invalid date returns an invalid QColor, which sets no colour.
    DBGrid1->modelo->setCorTexto([](const Linha& l) {
        const QDate v = l.value(QStringLiteral("dtvencimento")).toDate();
        return v.isValid() && v < QDate::currentDate() ? QColor(Qt::red) : QColor();
    });
}

void TfrmRelacaoContasAPagar::pesquisa()
{
    const Tabela t = contasAPagar(periodo());
    mostra(DBGrid1, t);
    // This window sums "valor", where the others sum "vlliq".
    m_total = t.soma(QStringLiteral("valor"));
    mostraTotal(DBGrid1, valorReais(m_total));
}

reports::BandedReport TfrmRelacaoContasAPagar::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relação de Contas a Pagar");
    l.papel = reports::BandedReport::Paper::Letter;
    l.fonteCabecalho = kSans8b;
    l.fonteDados = kSans8;
    // Weights 14+12+10+46+18 = 100.
    l.colunas = {col(t, "dtvencimento", "Vencimento", 14, Qt::AlignRight), col(t, "coddebito", "Débito", 12),
                 col(t, "codfornec", "Código", 10, Qt::AlignRight), col(t, "fornecedor", "Fornecedor", 46),
                 col(t, "valor", "Valor", 18, Qt::AlignRight)};
    // Adds a line labelled "Histórico:" under each row, filled from that row's historico value.
    l.extras = {{QStringLiteral("Histórico:"), texto(QStringLiteral("historico"))}};
    l.regraAbaixo = true;
    l.totais = {{QStringLiteral("Total:"), valorBR(m_total)}};
    return montaImpresso(l, t.linhas);
}

// ---- Contas pagas

TfrmRelacaoContasPagas::TfrmRelacaoContasPagas(QWidget* parent) : TfrmListagem(QStringLiteral("Relação de Contas Pagas"), parent)
{
    const QDate hoje = QDate::currentDate();
    criaPeriodo(QStringLiteral("Digite o período:"), hoje, hoje);
    gradeSintetico = criaGrade(QStringLiteral("Sintético"), QStringLiteral("DBGrid1"), QStringLiteral("Total Geral do Período:"));
    gradeAnalitico = criaGrade(QStringLiteral("Analítico"), QStringLiteral("DBGrid2"), QStringLiteral("Total Geral do Período:"));
    gradeFornecedor = criaGrade(QStringLiteral("Por Fornecedor"), QStringLiteral("DBGrid3"), QStringLiteral("Total Geral do Período:"));
    btnImprimir->setToolTip(QStringLiteral("Imprime a relação da aba mostrada."));
    // Removes every connection from btnImprimir to this window before adding its own, so a click
    // prints only once, for the tab on show.
    disconnect(btnImprimir, nullptr, this, nullptr);
    // The current tab index is passed on as qual: 1 is analytic, 2 is by supplier and any other
    // value is synthetic.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(PageControl1->currentIndex()); });
}

void TfrmRelacaoContasPagas::pesquisa()
{
    const Periodo p = periodo();
    mostra(gradeSintetico, contasPagasSintetico(p));
    mostra(gradeAnalitico, contasPagasAnalitico(p));
    mostra(gradeFornecedor, contasPagasPorFornecedor(p));
    // each tab totals the rows it lists
    for (Grade* g : {gradeSintetico, gradeAnalitico, gradeFornecedor})
        mostraTotal(g, valorReais(g->modelo->tabela().soma(QStringLiteral("vlpago"))));
}

reports::BandedReport TfrmRelacaoContasPagas::relatorio(int qual) const
{
    Impresso l;
    l.fonteCabecalho = kSans8b;
    l.fonteDados = kSans8;
    l.regraAbaixo = true;
    // The fonts and the rule set above apply to all three layouts. Each branch works out its total
    // again from the table it prints.
    if (qual == 1) {
        const Tabela& t = gradeAnalitico->modelo->tabela();
        l.titulo = QStringLiteral("Relação de Contas Pagas");
        l.cabecalho = Impresso::Cabecalho::NoTitulo;
        // Weights 14+14+10+44+18 = 100.
        l.colunas = {col(t, "dtpagamento", "Pagamento", 14), col(t, "dtvencimento", "Vencimento", 14),
                     col(t, "codconta", "Conta", 10), col(t, "descricao", "Descrição   da   Conta", 44),
                     col(t, "vlpago", "Vl. Pago", 18, Qt::AlignRight)};
        l.extras = {{QStringLiteral("Histórico:"), texto(QStringLiteral("historico"))}};
        l.totais = {{QStringLiteral("Total"), valorBR(t.soma(QStringLiteral("vlpago")))}};
        return montaImpresso(l, t.linhas);
    }
    if (qual == 2) {
        const Tabela& t = gradeFornecedor->modelo->tabela();
        l.titulo = QStringLiteral("Relação de Contas Pagas por Fornecedor");
        l.fontePagina = FontSpec{QStringLiteral("Arial"), 10};
        // Weights 15+15+52+18 = 100.
        l.colunas = {col(t, "dtpagamento", "Pagamento", 15), col(t, "dtvencimento", "Vencimento", 15),
                     col(t, "fornecedor", "Fornecedor", 52), col(t, "vlpago", "Vl. Pago", 18, Qt::AlignRight)};
        // The "Conta:" line joins codconta and descricao with two spaces; a second extras line
        // carries the historico.
        l.extras = {{QStringLiteral("Conta:"),
                     [](const reports::Row& r) {
                         return r.value(QStringLiteral("codconta")).toString() + QStringLiteral("  ")
                              + r.value(QStringLiteral("descricao")).toString();
                     }},
                    {QStringLiteral("Histórico:"), texto(QStringLiteral("historico"))}};
        l.totais = {{QStringLiteral("Total:"), valorBR(t.soma(QStringLiteral("vlpago")))}};
        return montaImpresso(l, t.linhas);
    }
    const Tabela& t = gradeSintetico->modelo->tabela();
    l.titulo = QStringLiteral("Relação Sintética de Contas Pagas");
    // Weights 15+65+20 = 100.
    l.colunas = {col(t, "codconta", "Código", 15), col(t, "descricao", "Descrição", 65),
                 col(t, "vlpago", "Vl. Total", 20, Qt::AlignRight)};
    l.totais = {{QStringLiteral("Total:"), valorBR(t.soma(QStringLiteral("vlpago")))}};
    return montaImpresso(l, t.linhas);
}

} // namespace listagens
