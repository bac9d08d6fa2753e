/*
 * Product lookup window: a radio group picks which product field the typed text searches,
 * department and section combos narrow by section, and check boxes limit to products with stock,
 * apply the filters and show the application column. Every radio pick, keystroke, check box,
 * section pick and header click ends in pesquisa, which builds a PedidoConsulta from the controls
 * plus m_ordem and m_descendente, runs consultaProdutos inside executa and refills the grid model.
 * Picking a department only reloads the sections. The grid's context menu shows the current
 * product's picture in a side panel that a click on the picture hides.
 */
#include "tfrmconsultaprodutos.h"

#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "shell/grades.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

namespace {

// One search filter: the value sent to the query, the radio text and the prompt shown above the
// search box, both UTF-8 literals.
struct Filtro {
    FiltroConsulta filtro;
    const char* nome;
    const char* rotulo;
};

// An entry's index is its radio's id. pesquisa maps id to filtro, while escolheFiltro uses
// int(filtro) as the id, so each FiltroConsulta value must equal its index here.
const Filtro kFiltros[] = {
    {FiltroConsulta::Descricao, "Descrição", "Digite a Descrição do Produto desejado:"},
    {FiltroConsulta::CodInterno, "Cód. Interno", "Digite o Código Interno do Produto desejado:"},
    {FiltroConsulta::CodFabricante, "Cód. Fabricante", "Digite o Código do Fabricante do Produto desejado:"},
    {FiltroConsulta::CodBarras, "Cód. Barras", "Digite o Código de Barras do Produto desejado:"},
    {FiltroConsulta::Referencia, "Referência", "Digite a Referência do Produto desejado:"},
    {FiltroConsulta::Aplicacao, "Aplicação", "Digite a Aplicação do Produto desejado:"},
};

// Indexed by grid column, so the order must follow the Col* constants and the header labels set on
// the model; DBGrid1TitleClick checks the index against ColTotal.
const OrdemConsulta kOrdemDaColuna[] = {
    OrdemConsulta::Codigo,  OrdemConsulta::CodFabricante, OrdemConsulta::Referencia, OrdemConsulta::CodBarras,
    OrdemConsulta::Descricao, OrdemConsulta::Aplicacao,   OrdemConsulta::Estoque,    OrdemConsulta::Preco,
    OrdemConsulta::MenorPreco, OrdemConsulta::Secao,      OrdemConsulta::Fantasia,   OrdemConsulta::Fornecedor,
};

// Drops trailing zeros after the point and shows a comma: "12.500" gives "12,5", "3.000" gives
// "3"; "40" has no point and stays "40".
QString quantidade(const QVariant& v)
{
    QString s = v.toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QStandardItem* valor(const QVariant& v)
{
    auto* item = new QStandardItem(
        reports::formatMask(QStringLiteral("##,##0.000"), reports::Decimal::fromVariant(v.isNull() ? QVariant(0) : v)));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfrmConsultaProdutos::TfrmConsultaProdutos(QWidget* parent) : shell::TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    // Opens maximized; the resize sets the size used when the window is restored.
    setWindowState(Qt::WindowMaximized);
    resize(1000, 640);

    // filters and search text
    RadioGroup1 = new QGroupBox(QStringLiteral("Filtros:"), Panel1);
    auto* grade = new QGridLayout(RadioGroup1);
    m_filtros = new QButtonGroup(this);
    // Radios are laid out three per row (row i / 3, column i % 3), and each button id is its index
    // in kFiltros.
    for (int i = 0; i < int(std::size(kFiltros)); ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(kFiltros[i].nome), RadioGroup1);
        grade->addWidget(rb, i / 3, i % 3);
        m_filtros->addButton(rb, i);
    }
    barra()->addWidget(RadioGroup1);

    auto* pesquisaCaixa = new QVBoxLayout;
    // Starts with the first filter's prompt, matching button 0 being checked at the end of the
    // constructor.
    lblFiltro = new QLabel(QString::fromUtf8(kFiltros[0].rotulo), Panel1);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    pesquisaCaixa->addWidget(lblFiltro);
    pesquisaCaixa->addWidget(Edit1);
    barra()->addLayout(pesquisaCaixa);

    barra()->addStretch();
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setAutoDefault(false);
    barra()->addWidget(btnSair);

    // department, section and the check boxes on a row of their own: the bar
    // keeps to the width of a 1366-pixel screen, "Sair" included
    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Selecione o departamento desejado:"), Panel2), 0, 0);
    lcbDepartamento = new QComboBox(Panel2);
    lcbDepartamento->setMinimumWidth(220);
    listas->addWidget(lcbDepartamento, 1, 0);
    listas->addWidget(new QLabel(QStringLiteral("Selecione a seção desejada:"), Panel2), 0, 1);
    lcbSecao = new QComboBox(Panel2);
    lcbSecao->setMinimumWidth(220);
    listas->addWidget(lcbSecao, 1, 1);
    chkEstoque = new QCheckBox(QStringLiteral("Somente Produtos com Estoque"), Panel2);
    chkFiltros = new QCheckBox(QStringLiteral("Usar filtros a cima?"), Panel2);
    chkAplicacao = new QCheckBox(QStringLiteral("Mostrar aplicação do produto"), Panel2);
    listas->addWidget(chkEstoque, 0, 2);
    listas->addWidget(chkFiltros, 1, 2);
    listas->addWidget(chkAplicacao, 0, 3);
    listas->setColumnStretch(4, 1);
    area()->addLayout(listas);

    // count, grid and the picture beside it
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(new QLabel(QStringLiteral("Quantidade:"), Panel2));
    lblQuantidade = new QLabel(QStringLiteral("00"), Panel2);
    contagem->addWidget(lblQuantidade);
    contagem->addStretch();
    area()->addLayout(contagem);

    auto* corpo = new QHBoxLayout;
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model has ColTotal columns, and every appended row must follow the same order as these
    // labels.
    m_modelo = new QStandardItemModel(0, ColTotal, this);
    m_modelo->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Cód. Fabri."), QStringLiteral("Referência"),
         QStringLiteral("Cód. de Barras"), QStringLiteral("Descrição"), QStringLiteral("Aplicação"),
         QStringLiteral("Qt. Estoque"), QStringLiteral("Preço"), QStringLiteral("Menor Preço"), QStringLiteral("Seção"),
         QStringLiteral("Fantasia"), QStringLiteral("Fornecedor")});
    DBGrid1->setModel(m_modelo);
    DBGrid1->setColumnWidth(ColDescricao, 320);
    // Aplicação stays hidden until chkAplicacao is ticked; Menor Preço starts hidden.
    DBGrid1->setColumnHidden(ColAplicacao, true);
    DBGrid1->setColumnHidden(ColMenorPreco, true);
    shell::esticaDescricao(DBGrid1);
    // Clickable headers emit sectionClicked, which drives the sort order.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    corpo->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(DBGrid1);
    ImagemdoProduto1 = PopupMenu1->addAction(QStringLiteral("Imagem do Produto"));

    pnlImagem = new QFrame(Panel2);
    pnlImagem->setFrameShape(QFrame::StyledPanel);
    auto* painel = new QVBoxLayout(pnlImagem);
    lblImagem = new QLabel(QStringLiteral("Imagem do Produto:"), pnlImagem);
    lblDescricaoImagem = new QLabel(pnlImagem);
    Image1 = new QLabel(pnlImagem);
    Image1->setMinimumSize(320, 320);
    Image1->setAlignment(Qt::AlignCenter);
    // Lets eventFilter see clicks on the picture, which close the panel.
    Image1->installEventFilter(this);
    painel->addWidget(lblImagem);
    painel->addWidget(lblDescricaoImagem);
    painel->addWidget(Image1, 1);
    pnlImagem->hide();
    corpo->addWidget(pnlImagem);
    area()->addLayout(corpo);

    // idClicked is emitted for user clicks only, not setChecked, so escolheFiltro and the
    // constructor run the follow-up themselves.
    connect(m_filtros, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(chkEstoque, &QCheckBox::clicked, this, [this] { pesquisa(); });
    connect(chkFiltros, &QCheckBox::clicked, this, [this] { pesquisa(); });
    connect(chkAplicacao, &QCheckBox::clicked, this, [this] { chkAplicacaoClick(); });
    // activated fires only on a user choice, so clearing and refilling the combos does not trigger
    // these handlers.
    connect(lcbDepartamento, &QComboBox::activated, this, [this] { lcbDepartamentoClick(); });
    connect(lcbSecao, &QComboBox::activated, this, [this] { lcbSecaoClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { DBGrid1TitleClick(c); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(ImagemdoProduto1, &QAction::triggered, this, [this] { ImagemdoProduto1Click(); });
    connect(btnSair, &QPushButton::clicked, this, &TfrmConsultaProdutos::btnSairClick);

    executa([&] {
        lcbDepartamento->clear();
        for (const QVariantMap& d : departamentosConsulta())
            lcbDepartamento->addItem(d.value(QStringLiteral("departamento")).toString(),
                                     d.value(QStringLiteral("coddepto")));
        // No department is chosen at start; sections load for a null department code, and what
        // that returns is up to secoesConsulta.
        lcbDepartamento->setCurrentIndex(-1);
        carregaSecoes(QVariant());
    });
    // Checking the button emits no click, so the first search is run explicitly.
    m_filtros->button(0)->setChecked(true);
    pesquisa();
}

void TfrmConsultaProdutos::escolheFiltro(FiltroConsulta filtro)
{
    m_filtros->button(int(filtro))->setChecked(true);
    RadioGroup1Click();
}

void TfrmConsultaProdutos::RadioGroup1Click()
{
    // checkedId is -1 when no radio is checked; qMax falls back to the first filter.
    const int id = qMax(0, m_filtros->checkedId());
    lblFiltro->setText(QString::fromUtf8(kFiltros[id].rotulo));
    {
        // The blocker keeps clear from firing Edit1Change, so a filter change runs one search, not
        // two.
        const QSignalBlocker calado(Edit1);
        Edit1->clear();
    }
    Edit1->setFocus();
    pesquisa();
}

void TfrmConsultaProdutos::Edit1Change()
{
    pesquisa();
}

void TfrmConsultaProdutos::carregaSecoes(const QVariant& coddepto)
{
    // Index -1 leaves no section chosen, so secaoAtual falls back to the first row.
    lcbSecao->clear();
    for (const QVariantMap& s : secoesConsulta(coddepto))
        lcbSecao->addItem(s.value(QStringLiteral("secao")).toString(), s.value(QStringLiteral("codsecao")));
    lcbSecao->setCurrentIndex(-1);
}

void TfrmConsultaProdutos::lcbDepartamentoClick()
{
    // Only reloads the sections; the next search will use the new list's first section unless one
    // is picked.
    if (lcbDepartamento->count() == 0 || lcbDepartamento->currentIndex() < 0)
        return;
    executa([&] { carregaSecoes(lcbDepartamento->currentData()); });
}

void TfrmConsultaProdutos::lcbSecaoClick()
{
    // An empty section list leaves the grid as it is.
    if (lcbSecao->count() == 0)
        return;
    pesquisa();
}

QVariant TfrmConsultaProdutos::secaoAtual() const
{
    // nothing chosen yet: the list's first row stands
    if (lcbSecao->currentIndex() >= 0)
        return lcbSecao->currentData();
    // Example: sections loaded but none picked sends the first row's codsecao; an empty list sends
    // a null value.
    if (lcbSecao->count() > 0)
        return lcbSecao->itemData(0);
    return {};
}

void TfrmConsultaProdutos::pesquisa()
{
    executa([&] {
        PedidoConsulta p;
        p.filtro = kFiltros[qMax(0, m_filtros->checkedId())].filtro;
        p.texto = Edit1->text();
        p.somenteComEstoque = chkEstoque->isChecked();
        p.usarFiltros = chkFiltros->isChecked();
        p.codsecao = secaoAtual();
        p.ordem = m_ordem;
        p.descendente = m_descendente;
        // The query runs before the model is emptied, so if it throws the previous rows stay on
        // screen.
        const ResultadoConsulta r = consultaProdutos(p);
        m_modelo->removeRows(0, m_modelo->rowCount());
        for (const QVariantMap& l : r.linhas) {
            auto* estoque = new QStandardItem(quantidade(l.value(QStringLiteral("qtestoque"))));
            estoque->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Items are appended in the Col* order; price and lowest price go through valor, stock
            // through quantidade.
            m_modelo->appendRow({new QStandardItem(l.value(QStringLiteral("codprod")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("codfabricante")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("referencia")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("ean13")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("descricao")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("aplicacao")).toString()), estoque,
                                 valor(l.value(QStringLiteral("punit"))), valor(l.value(QStringLiteral("vlmenorpreco"))),
                                 new QStandardItem(l.value(QStringLiteral("secao")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("fantasia")).toString()),
                                 new QStandardItem(l.value(QStringLiteral("fornecedor")).toString())});
        }
        // The count comes from the result, padded to two digits: 7 shows "07", 123 shows "123".
        lblQuantidade->setText(QStringLiteral("%1").arg(r.quantidade, 2, 10, QLatin1Char('0')));
        // The first row is made current so the picture menu has a product without a click.
        if (m_modelo->rowCount() > 0)
            DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    });
}

void TfrmConsultaProdutos::chkAplicacaoClick()
{
    DBGrid1->setColumnHidden(ColAplicacao, !chkAplicacao->isChecked());
}

void TfrmConsultaProdutos::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= ColTotal)
        return;
    // Clicking the sort column again flips the direction; a different column starts with
    // descendente false. Example: two clicks on Preço sort it, then flip it.
    m_descendente = coluna == m_colunaOrdem ? !m_descendente : false;
    m_colunaOrdem = coluna;
    m_ordem = kOrdemDaColuna[coluna];
    pesquisa();
}

void TfrmConsultaProdutos::ImagemdoProduto1Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    // The code is read from the Código column of the current row, whatever cell was clicked.
    const qlonglong codprod = m_modelo->index(atual.row(), ColCodigo).data().toLongLong();
    executa([&] {
        const ImagemProduto img = imagemProduto(codprod);
        // A product with no picture and a picture that is missing or fails to load get different
        // messages; both hide the panel.
        if (img.situacao == ImagemProduto::Situacao::SemImagem) {
            pnlImagem->hide();
            shell::Dialogs::instance().message(this,
                                               QStringLiteral("Não há imagem de produto cadastrado para esse produto"),
                                               QStringLiteral("Informação"), shell::Icon::Warning);
            return;
        }
        QPixmap figura;
        if (img.situacao == ImagemProduto::Situacao::NaoEncontrada || !figura.load(img.caminho)) {
            pnlImagem->hide();
            shell::Dialogs::instance().message(this, QStringLiteral("Não foi encontrada essa imagem"),
                                               QStringLiteral("Atenção"), shell::Icon::Warning);
            return;
        }
        // Scaled to fit the 320 by 320 minimum size while keeping its proportions.
        Image1->setPixmap(figura.scaled(Image1->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lblDescricaoImagem->setText(img.descricao);
        pnlImagem->show();
    });
}

void TfrmConsultaProdutos::Image1Click()
{
    pnlImagem->hide();
}

void TfrmConsultaProdutos::btnSairClick()
{
    close();
}

bool TfrmConsultaProdutos::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == Image1 && ev->type() == QEvent::MouseButtonRelease) {
        Image1Click();
        // The release on the picture is consumed; all other events go to the base filter.
        return true;
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace stock
