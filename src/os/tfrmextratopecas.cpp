/*
 * Shows parts coming in on supplier notes and going out on billed orders, one tab each, and
 * montaAba builds both tabs from the same set of widgets held in an Aba. Picking a radio filter
 * goes through mostraFiltro. That swaps the text box for the date boxes when the filter is a
 * period, asks the tab's pending search to cancel, and clears the text without starting a search.
 * Typing hands a query to the tab's BackgroundSearch, whose finished signal brings a ListaLimitada
 * back to mostraEntradas or mostraSaidas; period searches instead run at once under executa. Every
 * list asks for at most kLimiteExtrato rows, and a red label under the grid tells when more
 * existed.
 */
#include "tfrmextratopecas.h"
#include "extratos.h"
#include "gradeoficina.h"
#include "listacortada.h"

#include "db/backgroundsearch.h"
#include "people/campos.h"
#include "shell/errordisplay.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace os {

namespace {
// Reads a grid's model as the QStandardItemModel that preencheGrade fills; static_cast does not
// check the type at run time.
QStandardItemModel* modeloDe(QTableView* g)
{
    return static_cast<QStandardItemModel*>(g->model());
}
// Mask for the Qtde columns of both grids, passed to colNumero.
const QString kQt = QStringLiteral("##,##0.###");
} // namespace

TfrmExtratoPecas::TfrmExtratoPecas(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmExtratoPecas"));
    setWindowTitle(QStringLiteral("Extrato de Peças"));
    resize(1000, 620);
    pnlHora = new QLabel(Panel1);
    pnlHora->setObjectName(QStringLiteral("pnlHora"));
    pnlHora->setAlignment(Qt::AlignCenter);
    barra()->addWidget(pnlHora, 1);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setAutoDefault(false);
    barra()->addWidget(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    m_relogio = new QTimer(this);
    // the shop's local time; the long format would add the zone's name ("UTC")
    auto hora = [this] { pnlHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(m_relogio, &QTimer::timeout, this, hora);
    m_relogio->start(1000);
    // Called once by hand so the label shows the time at once, not only after the first one-second
    // tick.
    hora();

    PageControl1 = new QTabWidget(Panel2);
    area()->addWidget(PageControl1);
    // The filters become radio buttons with ids 1, 2, 3 and so on in this order. That makes "Dt.
    // Entrada" id 4 here and "Dt Faturamento" id 6 below, the ids that rgEntradasClick and
    // rgSaidasClick treat as the period filter.
    PageControl1->addTab(montaAba(entradas, QStringLiteral("Entradas"),
                                  {QStringLiteral("Fornecedor"), QStringLiteral("Peça"), QStringLiteral("Nº Nota"),
                                   QStringLiteral("Dt. Entrada")}),
                         QStringLiteral("Relação Analítica das Entradas"));
    PageControl1->addTab(montaAba(saidas, QStringLiteral("Saidas"),
                                  {QStringLiteral("Fornecedor"), QStringLiteral("Cliente"), QStringLiteral("Peça"),
                                   QStringLiteral("Protocolo"), QStringLiteral("Nº NF Peça"), QStringLiteral("Dt Faturamento")}),
                         QStringLiteral("Relação Analítica das Saídas"));

    // idClicked carries the button id, which these slots drop; each slot reads checkedId itself.
    connect(entradas.rg, &QButtonGroup::idClicked, this, &TfrmExtratoPecas::rgEntradasClick);
    connect(saidas.rg, &QButtonGroup::idClicked, this, &TfrmExtratoPecas::rgSaidasClick);
    // each tab's typing searches after a pause, off the interface thread
    for (Aba* a : {&entradas, &saidas}) {
        a->busca = new db::BackgroundSearch(this);
        // A failed background query is reported to the user as a database error.
        connect(a->busca, &db::BackgroundSearch::failed, this, [this](const QString& m) { shell::mostraErroBanco(this, m); });
    }
    // The result travels as std::any. Both request lambdas in this file return a ListaLimitada,
    // the type any_cast expects here; any other type would make any_cast throw std::bad_any_cast.
    connect(entradas.busca, &db::BackgroundSearch::finished, this, [this](const std::any& r) {
        const auto& l = std::any_cast<const ListaLimitada&>(r);
        mostraEntradas(l.linhas, l.cortada);
    });
    connect(saidas.busca, &db::BackgroundSearch::finished, this, [this](const std::any& r) {
        const auto& l = std::any_cast<const ListaLimitada&>(r);
        mostraSaidas(l.linhas, l.cortada);
    });
    connect(entradas.edt, &QLineEdit::textChanged, this, &TfrmExtratoPecas::edtEntradasChange);
    connect(saidas.edt, &QLineEdit::textChanged, this, &TfrmExtratoPecas::edtSaidasChange);
    connect(entradas.btnProcurar, &QPushButton::clicked, this, &TfrmExtratoPecas::btnProcurarEntradasClick);
    connect(saidas.btnProcurar, &QPushButton::clicked, this, &TfrmExtratoPecas::btnProcurarSaidasClick);

    for (Aba* a : {&entradas, &saidas}) {
        people::mostraData(a->d1, QDate::currentDate());
        people::mostraData(a->d2, QDate::currentDate());
        a->rg->button(1)->setChecked(true);
    }
    // Checking button 1 with setChecked emits no idClicked, so these calls set each tab's prompt
    // and visible boxes. Through mostraFiltro they also clear the text box with its signal
    // blocked, so no typed search starts while the dialog is built.
    rgEntradasClick();
    rgSaidasClick();
    // The opening lists come with no filter, each limited to kLimiteExtrato rows, and are fetched
    // right here inside executa rather than in the background.
    executa([&] {
        bool cortada = false;
        QList<QVariantMap> l = entradasPecas(FiltroEntradas::Nenhum, {}, {}, {}, kLimiteExtrato, &cortada);
        mostraEntradas(l, cortada);
        l = saidasPecas(FiltroSaidas::Nenhum, {}, {}, {}, kLimiteExtrato, &cortada);
        mostraSaidas(l, cortada);
    });
}

// Builds one tab and stores each of its widgets in a, so the slots reach them by tab; nome is
// appended to the object names to keep the two tabs apart. Buttons go two per row: with six
// filters, i = 5 lands in row 2, column 1, with id 6.
QWidget* TfrmExtratoPecas::montaAba(Aba& a, const QString& nome, const QStringList& filtros)
{
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    auto* caixa = new QGroupBox(QStringLiteral("Filtros:"), pagina);
    auto* gl = new QGridLayout(caixa);
    a.rg = new QButtonGroup(pagina);
    for (int i = 0; i < filtros.size(); ++i) {
        auto* b = new QRadioButton(filtros[i], caixa);
        a.rg->addButton(b, i + 1);
        gl->addWidget(b, i / 2, i % 2);
    }
    topo->addWidget(caixa);
    auto* entrada = new QVBoxLayout;
    a.lblPrompt = new QLabel(pagina);
    a.edt = people::campoMaiusculo(pagina, QStringLiteral("edt") + nome);
    a.lblDatas = new QLabel(pagina);
    a.d1 = people::campoData(pagina, QStringLiteral("d1") + nome);
    a.d2 = people::campoData(pagina, QStringLiteral("d2") + nome);
    a.btnProcurar = new QPushButton(QStringLiteral("Procurar"), pagina);
    a.btnProcurar->setAutoDefault(false);
    entrada->addWidget(a.lblPrompt);
    entrada->addWidget(a.edt);
    entrada->addWidget(a.lblDatas);
    auto* datas = new QHBoxLayout;
    datas->addWidget(a.d1);
    datas->addWidget(a.d2);
    datas->addWidget(a.btnProcurar);
    entrada->addLayout(datas);
    topo->addLayout(entrada, 1);
    l->addLayout(topo);
    a.grade = novaGrade(pagina, QStringLiteral("grd") + nome);
    l->addWidget(a.grade, 1);
    // Hidden until a list comes back cut; its text tells the user how to narrow the search.
    a.lblMais = new QLabel(avisoListaCortada(kLimiteExtrato, QStringLiteral("Escolha um filtro e digite mais do texto, "
                                                                            "ou procure por um período menor.")),
                           pagina);
    a.lblMais->setObjectName(QStringLiteral("lblMais") + nome);
    a.lblMais->setStyleSheet(QStringLiteral("color: #b00000;"));
    a.lblMais->hide();
    l->addWidget(a.lblMais);
    return pagina;
}

namespace {
// Switches a tab between its text filter and its period filter, and prompt goes to whichever label
// is shown. The text is cleared under a QSignalBlocker because clearing a non-empty box emits
// textChanged, which would start a new search for the empty text.
void mostraFiltro(TfrmExtratoPecas::Aba& a, bool datas, const QString& prompt)
{
    a.lblPrompt->setVisible(!datas);
    a.edt->setVisible(!datas);
    a.lblDatas->setVisible(datas);
    a.d1->setVisible(datas);
    a.d2->setVisible(datas);
    a.btnProcurar->setVisible(datas);
    (datas ? a.lblDatas : a.lblPrompt)->setText(prompt);
    a.busca->cancel();
    const QSignalBlocker semBusca(a.edt);
    a.edt->clear();
}
} // namespace

void TfrmExtratoPecas::rgEntradasClick()
{
    // One prompt per button id, in the constructor's filter order. value(id - 1) yields an empty
    // prompt for an id outside the list, such as -1 when no button is checked; id 2, for example,
    // gives "Digite a peça desejada:".
    static const QStringList prompts{QStringLiteral("Digite o fornecedor desejado:"), QStringLiteral("Digite a peça desejada:"),
                                     QStringLiteral("Digite o número da nota desejada:"),
                                     QStringLiteral("Digite o período desejado:")};
    const int id = entradas.rg->checkedId();
    mostraFiltro(entradas, id == 4, prompts.value(id - 1));
}

void TfrmExtratoPecas::rgSaidasClick()
{
    static const QStringList prompts{QStringLiteral("Digite o nome do fornecedor desejado:"),
                                     QStringLiteral("Digite o nome do cliente desejado:"),
                                     QStringLiteral("Digite o nome da peça desejada:"),
                                     QStringLiteral("Digite o número do protocolo desejado:"),
                                     QStringLiteral("Digite o número da nota fiscal desejada:"),
                                     QStringLiteral("Digite o período da data do faturamento:")};
    const int id = saidas.rg->checkedId();
    // Id 6, "Dt Faturamento", is the only period filter of the exits tab.
    mostraFiltro(saidas, id == 6, prompts.value(id - 1));
}

// Only ids 1 to 3 filter by typed text. Id 4 uses the date boxes and -1 means no button is
// checked, so for those nothing is sent. Filter and text are captured by value because the lambda
// runs later, off the interface thread, and the id is used directly as the FiltroEntradas value.
void TfrmExtratoPecas::edtEntradasChange()
{
    const int id = entradas.rg->checkedId();
    if (id < 1 || id > 3)
        return;
    entradas.busca->request([f = FiltroEntradas(id), t = entradas.edt->text()] {
        ListaLimitada l;
        l.linhas = entradasPecas(f, t, {}, {}, kLimiteExtrato, &l.cortada);
        return std::any(l);
    });
}

// Same as the entries tab, with ids 1 to 5 as the text filters of exits.
void TfrmExtratoPecas::edtSaidasChange()
{
    const int id = saidas.rg->checkedId();
    if (id < 1 || id > 5)
        return;
    saidas.busca->request([f = FiltroSaidas(id), t = saidas.edt->text()] {
        ListaLimitada l;
        l.linhas = saidasPecas(f, t, {}, {}, kLimiteExtrato, &l.cortada);
        return std::any(l);
    });
}

void TfrmExtratoPecas::btnProcurarEntradasClick()
{
    // The second date is read only when the first one gave a date, so a bad first box stops here
    // before the second is checked.
    const std::optional<QDate> de = dataDaCaixa(this, entradas.d1);
    const std::optional<QDate> ate = de ? dataDaCaixa(this, entradas.d2) : std::nullopt;
    if (!de || !ate)
        return;
    // The typed search is asked to cancel before the dated list is fetched and shown.
    entradas.busca->cancel();
    executa([&] {
        bool cortada = false;
        const QList<QVariantMap> l = entradasPecas(FiltroEntradas::DtEntrada, {}, *de, *ate, kLimiteExtrato, &cortada);
        mostraEntradas(l, cortada);
    });
}

void TfrmExtratoPecas::btnProcurarSaidasClick()
{
    const std::optional<QDate> de = dataDaCaixa(this, saidas.d1);
    const std::optional<QDate> ate = de ? dataDaCaixa(this, saidas.d2) : std::nullopt;
    if (!de || !ate)
        return;
    saidas.busca->cancel();
    executa([&] {
        bool cortada = false;
        const QList<QVariantMap> l = saidasPecas(FiltroSaidas::DtFaturamento, {}, *de, *ate, kLimiteExtrato, &cortada);
        mostraSaidas(l, cortada);
    });
}

// lblMais follows cortada on every fill, so it hides again once a narrower search fits within the
// limit.
void TfrmExtratoPecas::mostraEntradas(const QList<QVariantMap>& linhas, bool cortada)
{
    entradas.lblMais->setVisible(cortada);
    preencheGrade(modeloDe(entradas.grade),
                  {colData(QStringLiteral("Entrada"), QStringLiteral("dtentrada")),
                   colTexto(QStringLiteral("Nº Nota"), QStringLiteral("numnota")),
                   colTexto(QStringLiteral("Cód. Fabricante"), QStringLiteral("codfabricante")),
                   colTexto(QStringLiteral("Produto"), QStringLiteral("descricao")),
                   colNumero(QStringLiteral("Qtde"), QStringLiteral("qtent"), kQt),
                   colTexto(QStringLiteral("Cód Fornecedor"), QStringLiteral("codfornec")),
                   colTexto(QStringLiteral("Fornecedor"), QStringLiteral("fantasia")),
                   colTexto(QStringLiteral("Cód. Usuário"), QStringLiteral("codusurent")),
                   colTexto(QStringLiteral("Usuário"), QStringLiteral("usurent"))},
                  linhas);
}

// The keys name the fields read from each row of saidasPecas; the header texts are only what the
// grid shows.
void TfrmExtratoPecas::mostraSaidas(const QList<QVariantMap>& linhas, bool cortada)
{
    saidas.lblMais->setVisible(cortada);
    preencheGrade(modeloDe(saidas.grade),
                  {colTexto(QStringLiteral("\"OS\""), QStringLiteral("numped")),
                   colData(QStringLiteral("Dt. Fatura"), QStringLiteral("dtfatura")),
                   colTexto(QStringLiteral("Descrição"), QStringLiteral("descricao")),
                   colNumero(QStringLiteral("Qtde"), QStringLiteral("qt"), kQt),
                   colTexto(QStringLiteral("Cód. Fabricante"), QStringLiteral("codfabricante")),
                   colTexto(QStringLiteral("Cliente"), QStringLiteral("cliente")),
                   colTexto(QStringLiteral("Cód. Cliente"), QStringLiteral("codcli")),
                   colTexto(QStringLiteral("Nº NF Peça"), QStringLiteral("nfpeca"))},
                  linhas);
}

} // namespace os
