/*
 * Implements the client listing windows on top of TfrmListagem. TfrmListagemClientes adds one
 * grid, Anterior/Próximo buttons and a read-only "Detalhes" tab with one line edit per (label,
 * field) pair. The edits are refilled from the grid's current row when rows are shown, when the
 * row is stepped and when the tab changes. The birthday and no-movement windows fill that grid
 * from their queries and print it. The purchase history window chains three grids instead: opening
 * a client loads its invoiced orders, and opening an order loads its items.
 */
#include "janelasclientes.h"

#include "listagens/impressao.h"
#include "shell/dialogs.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace listagens {

using reports::Band;
using reports::FontSpec;

// ---- base of the two client listings

TfrmListagemClientes::TfrmListagemClientes(const QString& caption, const QList<QPair<QString, QString>>& detalhes,
                                           QWidget* parent)
    : TfrmListagem(caption, parent)
{
    // Both buttons are inserted before the bar's last widget, which stays at the end. Anterior
    // goes in first, so it ends up left of Próximo.
    btnAnterior = botao(QStringLiteral("Anterior"), QStringLiteral("btnAnterior"));
    btnProximo = botao(QStringLiteral("Próximo"), QStringLiteral("btnProximo"));
    barra()->insertWidget(barra()->count() - 1, btnAnterior);
    barra()->insertWidget(barra()->count() - 1, btnProximo);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmListagemClientes::btnAnteriorClick);
    connect(btnProximo, &QPushButton::clicked, this, &TfrmListagemClientes::btnProximoClick);

    DBGrid1 = criaGrade(QStringLiteral("Listagem"), QStringLiteral("DBGrid1"));
    DBGrid1->modelo->setZebrado(true);
    connect(DBGrid1->grid, &QTableView::doubleClicked, this, &TfrmListagemClientes::DBGrid1DblClick);

    // m_campos maps each field name to its edit, so mostraDetalhes can fill the edits by the row's
    // field names.
    tabDetalhes = new QWidget(PageControl1);
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    auto* form = new QFormLayout(tabDetalhes);
    for (const auto& [rotulo, campo] : detalhes) {
        auto* e = new QLineEdit(tabDetalhes);
        e->setObjectName(QStringLiteral("edt_") + campo);
        e->setReadOnly(true);
        form->addRow(rotulo, e);
        m_campos.insert(campo, e);
    }
    PageControl1->addTab(tabDetalhes, QStringLiteral("Detalhes"));
    // Switching tab refreshes the details, so they follow whatever row was chosen while the grid
    // page was in front.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { mostraDetalhes(); });
}

void TfrmListagemClientes::mostraClientes(const QList<Linha>& linhas, const QList<Coluna>& colunas)
{
    // The rows are shown first, so mostraDetalhes reads the new table. If the current index no
    // longer points into it, every edit is blanked.
    mostra(DBGrid1, Tabela{colunas, linhas});
    mostraDetalhes();
}

void TfrmListagemClientes::DBGrid1DblClick()
{
    PageControl1->setCurrentWidget(tabDetalhes);
}

// Moves the current row by passo, clamped to the list. With 5 rows and the cursor on row 4, +1
// stays on row 4. With no valid current row it counts from row 0, so Próximo goes to row 1. The
// early return on an empty grid also keeps std::clamp from getting a negative upper bound.
void TfrmListagemClientes::anda(int passo)
{
    const int n = DBGrid1->modelo->rowCount();
    if (n == 0)
        return;
    const int atual = DBGrid1->grid->currentIndex().isValid() ? DBGrid1->grid->currentIndex().row() : 0;
    const int nova = std::clamp(atual + passo, 0, n - 1);
    DBGrid1->grid->setCurrentIndex(DBGrid1->modelo->index(nova, 0));
    mostraDetalhes();
}

void TfrmListagemClientes::mostraDetalhes()
{
    const QModelIndex i = DBGrid1->grid->currentIndex();
    const QList<Linha>& linhas = DBGrid1->modelo->tabela().linhas;
    // An index past the table's rows gives an empty Linha, whose values turn into empty text.
    // Dates are shown with dataBR and all other values as their text.
    const Linha l = i.isValid() && i.row() < linhas.size() ? linhas[i.row()] : Linha{};
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        const QVariant v = l.value(it.key());
        it.value()->setText(v.typeId() == QMetaType::QDate ? reports::dataBR(v.toDate()) : v.toString());
    }
}

namespace {

// Builds the (label, field) pairs in display order. CPF, when requested, goes after CEP. Dt.
// Primeiro Serviço, when requested, goes last.
QList<QPair<QString, QString>> detalhesCliente(bool comCpf, bool comPrimeiroServico)
{
    QList<QPair<QString, QString>> d{{"Código:", "codcli"}, {"Cliente:", "cliente"}, {"Endereço:", "endereco"},
                                     {"Bairro:", "bairro"}, {"Cidade:", "cidade"}, {"UF", "uf"}, {"CEP:", "cep"}};
    if (comCpf)
        d << QPair<QString, QString>{"CPF:", "cpf"};
    d << QPair<QString, QString>{"Telefone1:", "tel1"} << QPair<QString, QString>{"Telefone2:", "tel2"}
      << QPair<QString, QString>{"Telefone3:", "tel3"} << QPair<QString, QString>{"Dt.Cadastro:", "dtcadastro"}
      << QPair<QString, QString>{"Dt.Nascimento:", "dtnascimento"} << QPair<QString, QString>{"Dt.Últ.Visita:", "dtultvisita"};
    if (comPrimeiroServico)
        d << QPair<QString, QString>{"Dt. Primeiro Serviço:", "dtprimeiroservico"};
    return d;
}

} // namespace

// ---- Aniversariantes

TfrmRelacaoAniversariantes::TfrmRelacaoAniversariantes(QWidget* parent)
    : TfrmListagemClientes(QStringLiteral("Relação de Aniversariantes"), detalhesCliente(false, true), parent)
{
    criaPeriodo(QString(), QDate(), QDate());
}

void TfrmRelacaoAniversariantes::abertura()
{
    // On opening, all clients are listed with the birthday columns; pesquisa then narrows the list
    // to the typed range.
    mostraClientes(todosClientes(), colunasAniversariantes());
}

void TfrmRelacaoAniversariantes::pesquisa()
{
    const QDate de = dataDigitada(MaskEdit1->text(), QStringLiteral("Data inicial"));
    const QDate ate = dataDigitada(MaskEdit2->text(), QStringLiteral("Data final"));
    mostraClientes(aniversariantes(de, ate), colunasAniversariantes());
}

reports::BandedReport TfrmRelacaoAniversariantes::relatorio(int) const
{
    const Tabela& t = DBGrid1->modelo->tabela();
    Impresso l;
    l.titulo = QStringLiteral("Relação de Aniversariantes");
    l.papel = reports::BandedReport::Paper::Letter;
    l.orientacao = QPageLayout::Landscape;
    l.fonteTitulo = FontSpec{QStringLiteral("Arial"), 36};
    l.textoPagina = false;
    l.fonteCabecalho = FontSpec{QStringLiteral("Arial"), 10};
    l.fonteDados = FontSpec{QStringLiteral("Arial"), 8};
    // When the field is in the table, the grid column's formatting is used and only the heading is
    // replaced. A missing field falls back to Band::column under that name. The nine weights below
    // sum to 105, so Cliente gets 22/105 of the width.
    auto c = [&](const QString& campo, const QString& titulo, double peso, Qt::Alignment a = Qt::AlignLeft) {
        for (const Coluna& col : t.colunas)
            if (col.campo == campo) {
                Impresso::Col r = Impresso::de(col, peso, a);
                r.titulo = titulo;
                return r;
            }
        return Impresso::Col{titulo, Band::column(campo), peso, a};
    };
    l.colunas = {c("codcli", "Código", 7, Qt::AlignRight), c("cliente", "Cliente", 22), c("endereco", "Endereço", 20),
                 c("bairro", "Bairro", 11), c("cidade", "Cidade", 11), c("tel1", "Fone1", 8), c("tel2", "Fone2", 8),
                 c("tel3", "Fone3", 8), c("dtnascimento", "Dt. Nascimento", 10, Qt::AlignRight)};
    return montaImpresso(l, t.linhas);
}

// ---- Sem movimentação

TfrmRelatorioClientesSemMovimentacao::TfrmRelatorioClientesSemMovimentacao(QWidget* parent)
    : TfrmListagemClientes(QStringLiteral("Relatório de Clientes sem Movimentação"), detalhesCliente(true, false), parent)
{
    criaPeriodo(QStringLiteral("Digite um intervalo de datas:"), QDate(), QDate(), QStringLiteral("Pesquisa"));
}

void TfrmRelatorioClientesSemMovimentacao::abertura()
{
    mostraClientes(clientesSemVisitaAteHoje(), colunasSemMovimentacao());
}

void TfrmRelatorioClientesSemMovimentacao::pesquisa()
{
    // If either date is blank, a notice is shown and the 90-day list replaces the search.
    // periodo() is only called when both dates are filled.
    if (dataEmBranco(MaskEdit1->text()) || dataEmBranco(MaskEdit2->text())) {
        shell::mensagem(this,
                        QStringLiteral("Um dos campos de data não está preenchido, então irei mostrar dos sem "
                                       "movimentação há mais de 90 dias"),
                        QStringLiteral("Atenção"), shell::Icon::Information);
        mostraClientes(clientesSemMovimentacao90Dias(), colunasSemMovimentacao());
        return;
    }
    const Periodo p = periodo();
    mostraClientes(clientesSemMovimentacao(p.inicio, p.fim), colunasSemMovimentacao());
}

reports::BandedReport TfrmRelatorioClientesSemMovimentacao::relatorio(int) const
{
    reports::BandedReport rel(QStringLiteral("Relatório de Clientes Sem Movimentações"));
    rel.setPage(reports::BandedReport::Paper::A4, QPageLayout::Landscape);
    const double w = rel.printableWidth();
    const FontSpec titulo{QStringLiteral("MS Sans Serif"), 12, true};
    const FontSpec pag{QStringLiteral("MS Sans Serif"), 8};
    const FontSpec rot{QStringLiteral("MS Sans Serif"), 8, true};
    const FontSpec dado{QStringLiteral("MS Sans Serif"), 8};
    rel.setTitleBand(Band(QStringLiteral("title"), reports::Repeat::EveryPage)
                         .text(0, 0, w, rel.title(), titulo, Qt::AlignHCenter)
                         .pageText(0, 1, w, pag)
                         .rule(8)
                         .setHeight(9));
    const double h = alturaLinha(dado);
    // Three blocks of label/value pairs: one at x 0, one from 45 % and one from 68 % of the width.
    // For a width of 280 mm, that is xm = 126 and xd = 190.4.
    const double xm = w * 0.45, xd = w * 0.68;
    // Writes a bold label of width largRot with the value starting at x + largRot.
    auto par = [&](Band& b, double x, double y, const QString& rotulo, double largRot, reports::RowText v, double largV) {
        b.text(x, y, largRot, rotulo, rot).field(x + largRot, y, largV, std::move(v), dado);
    };
    Band det(QStringLiteral("detail"));
    par(det, 0, 0, QStringLiteral("Código:"), 14, Band::column(QStringLiteral("codcli")), 18);
    // xm − 50 + (xd − xm) equals xd − 50. Starting at 48 mm (34 + 14), the client value ends at xd
    // − 2, just before the phone label.
    par(det, 34, 0, QStringLiteral("Cliente:"), 14, Band::column(QStringLiteral("cliente")), xm - 50 + (xd - xm));
    par(det, xd, 0, QStringLiteral("Telefone  1:"), 20, Band::column(QStringLiteral("tel1")), 25);
    par(det, xd + 46, 0, QStringLiteral("Primeiro   Serviço:"), 30, Band::date(QStringLiteral("dtprimeiroservico")), 18);
    par(det, 0, h, QStringLiteral("Endereço:"), 16, Band::column(QStringLiteral("endereco")), xm - 18);
    par(det, xm, h, QStringLiteral("CEP:"), 9, Band::column(QStringLiteral("cep")), 22);
    par(det, xm + 33, h, QStringLiteral("UF:"), 7, Band::column(QStringLiteral("uf")), 8);
    par(det, xd, h, QStringLiteral("Telefone  2:"), 20, Band::column(QStringLiteral("tel2")), 25);
    par(det, xd + 46, h, QStringLiteral("Último   Serviço:"), 30, Band::date(QStringLiteral("dtultvisita")), 18);
    par(det, 0, 2 * h, QStringLiteral("Cidade:"), 16, Band::column(QStringLiteral("cidade")), xm - 18);
    par(det, xm, 2 * h, QStringLiteral("Bairro:"), 12, Band::column(QStringLiteral("bairro")), xd - xm - 14);
    par(det, xd, 2 * h, QStringLiteral("Telefone  3:"), 20, Band::column(QStringLiteral("tel3")), 25);
    // Three lines high, with the rule 0.5 mm below the third line and 1 mm more of band.
    det.rule(3 * h + 0.5).setHeight(3 * h + 1.5);
    rel.setDetailBand(det);
    // Prints the rows currently in the grid, whichever query filled it.
    rel.setRows(mapas(DBGrid1->modelo->tabela().linhas));
    return rel;
}

// ---- Histórico

TfrmRelHistoricoClientes::TfrmRelHistoricoClientes(QWidget* parent) : TfrmListagem(QStringLiteral("Histórico de Compras dos Clientes"), parent)
{
    btnImprimir->hide(); // on screen only
    area()->insertWidget(0, new QLabel(QStringLiteral("Obs.: Na aba \"Relação de Clientes\" você deve selecionar um cliente e "
                                                      "dar um duplo clique para mostrar os históricos."),
                                       Panel2));
    DBGrid1 = criaGrade(QStringLiteral("Relação de Clientes"), QStringLiteral("DBGrid1"));
    DBGrid2 = criaGrade(QStringLiteral("Histórico de Pedidos"), QStringLiteral("DBGrid2"), QStringLiteral("Total:"));
    DBGrid3 = criaGrade(QStringLiteral("Itens do Pedido"), QStringLiteral("DBGrid3"), QStringLiteral("Total:"));
    mostra(DBGrid1, clientesPorNome(QString()));
    // The cast requires the grid page's layout to be a QVBoxLayout. The name row goes in at index
    // 0, above the grid, and the limit notice is added last, below it.
    auto* lay = static_cast<QVBoxLayout*>(DBGrid1->pagina->layout());
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Digite o nome do cliente:"), DBGrid1->pagina));
    Edit1 = new QLineEdit(DBGrid1->pagina);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    linha->addWidget(Edit1, 1);
    lay->insertLayout(0, linha);
    lblLimite = new QLabel(DBGrid1->pagina);
    lblLimite->setObjectName(QStringLiteral("lblLimite"));
    lblLimite->setWordWrap(true);
    lblLimite->setStyleSheet(QStringLiteral("color: #a00000"));
    lblLimite->hide();
    lay->addWidget(lblLimite);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmRelHistoricoClientes::Edit1Change);
    connect(DBGrid1->grid, &QTableView::doubleClicked, this, &TfrmRelHistoricoClientes::DBGrid1DblClick);
    connect(DBGrid2->grid, &QTableView::doubleClicked, this, &TfrmRelHistoricoClientes::DBGrid2DblClick);
    // Enter must not move focus in the first two grids, so that eventFilter can turn it into
    // opening the row.
    for (Grade* g : {DBGrid1, DBGrid2}) {
        setEnterMovesFocus(g->grid, false);
        g->grid->installEventFilter(this);
    }
}

void TfrmRelHistoricoClientes::Edit1Change()
{
    // Requeried on every text change. The notice gives the limit in Brazilian number format, e.g.
    // 1000 shown as 1.000, and it is hidden again as soon as a list fits.
    roda([this] {
        Tabela t = clientesPorNome(Edit1->text());
        // one row more than shown tells whether the list was cut
        const bool cortada = t.linhas.size() > kLinhasClientes;
        if (cortada)
            t.linhas.removeLast();
        mostra(DBGrid1, t);
        lblLimite->setText(cortada ? QStringLiteral("A lista mostra só os primeiros %1 clientes em ordem alfabética. "
                                                    "Digite mais letras do nome para restringir.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kLinhasClientes))
                                   : QString());
        lblLimite->setVisible(cortada);
    });
}

void TfrmRelHistoricoClientes::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->grid->currentIndex();
    if (!i.isValid())
        return;
    // The client code is taken from the table row behind the current index, using the same row
    // number as the view.
    const qlonglong codcli = DBGrid1->modelo->tabela().linhas[i.row()].value(QStringLiteral("codcli")).toLongLong();
    roda([&] {
        const Tabela t = pedidosFaturados(codcli);
        mostra(DBGrid2, t);
        // Order totals sum vlliquido, while item totals sum vlliq: each table names its value
        // field differently.
        mostraTotal(DBGrid2, valorReais(t.soma(QStringLiteral("vlliquido"))));
        // itensPedidoFaturado(0) is used only for its columns; with no rows, the items of an
        // earlier client's order do not stay on screen next to the new client's orders.
        mostra(DBGrid3, Tabela{itensPedidoFaturado(0).colunas, {}});
        mostraTotal(DBGrid3, QString());
        PageControl1->setCurrentWidget(DBGrid2->pagina);
    });
}

void TfrmRelHistoricoClientes::DBGrid2DblClick()
{
    const QModelIndex i = DBGrid2->grid->currentIndex();
    if (!i.isValid())
        return;
    const qlonglong numped = DBGrid2->modelo->tabela().linhas[i.row()].value(QStringLiteral("numped")).toLongLong();
    roda([&] {
        const Tabela t = itensPedidoFaturado(numped);
        mostra(DBGrid3, t);
        mostraTotal(DBGrid3, valorReais(t.soma(QStringLiteral("vlliq"))));
        PageControl1->setCurrentWidget(DBGrid3->pagina);
    });
}

bool TfrmRelHistoricoClientes::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter on a row opens it, as the double click does
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (obj == DBGrid1->grid) {
                DBGrid1DblClick();
                return true;
            }
            if (obj == DBGrid2->grid) {
                DBGrid2DblClick();
                return true;
            }
        }
    }
    // Other keys, and any key on DBGrid3, go to the base filter.
    return TfrmListagem::eventFilter(obj, ev);
}

} // namespace listagens
