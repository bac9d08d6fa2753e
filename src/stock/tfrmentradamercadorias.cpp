/*
 * Runs the goods-receipt form, where an invoice entry is kept as a draft from "Novo" until it is
 * saved or cancelled. btnNovoClick opens the draft through abreEntrada. The supplier tab and the
 * items tab are then filled by hand or from an NF-e XML, and the typed fields are checked when
 * they lose focus through eventFilter and the *Exit methods. Items are gathered in m_itens and
 * redrawn by mostraItens. btnSalvarClick checks the header, builds a CabecalhoEntrada and hands it
 * to salvaEntrada, while Cancelar, closing the window and the destructor all call cancelaEntrada
 * on an open draft.
 */
#include "tfrmentradamercadorias.h"
#include "cfop.h"
#include "escolhaarquivo.h"
#include "fornecedores.h"
#include "importacaonfe.h"
#include "tfrmitensnfe.h"
#include "tfrmprocuracfop.h"
#include "tfrmprocurafornecedornota.h"
#include "tfrmproduraprodutosnf.h"

#include "shell/dialogs.h"
#include "shell/grades.h"
#include "shell/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace stock {

namespace {

// In a Qt input mask, each 9 is a digit slot and ";_" shows blanks as underscores, so an untouched
// field reads "__/__/____" and fails the date parse in edtDtEmissaoExit.
const QString kDataMascara = QStringLiteral("99/99/9999;_");

// Gives every toolbar and lookup button an object name and a minimum height of 33 pixels.
QPushButton* botao(QWidget* pai, const QString& texto, const QString& nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setMinimumHeight(33);
    return b;
}

// Shows a field that displays data only: it is read-only and takes no focus, so Tab skips it and
// it never produces the focus-out checks that campo fields get.
QLineEdit* somenteLeitura(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A column missing from the map gives an invalid QVariant, which reads as an empty string, so
// callers get "" instead of an error.
QString texto(const QVariantMap& r, const char* coluna)
{
    return r.value(QString::fromLatin1(coluna)).toString();
}

} // namespace

// Builds the whole form in code: a toolbar, then a tab inside "Dados da NF" holding the supplier
// and items pages. It wires every button and ends in estadoOcioso, so the form opens with the
// fields disabled and only Novo and Sair active.
TfrmEntradaMercadorias::TfrmEntradaMercadorias(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEntradaMercadorias"));
    setWindowTitle(QStringLiteral("Entrada de Mercadorias"));

    btnNovo = botao(Panel1, QStringLiteral("&Novo"), QStringLiteral("btnNovo"));
    btnSalvar = botao(Panel1, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = botao(Panel1, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    btnExcluir = botao(Panel1, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
    btnExcluir->hide();
    btnImportarXml = botao(Panel1, QStringLiteral("Importar XML da NF-e"), QStringLiteral("btnImportarXml"));
    btnSair = botao(Panel1, QStringLiteral("Sair"), QStringLiteral("btnSair"));
    // btnExcluir is added to the bar while hidden, so it takes no space.
    for (QPushButton* b : {btnNovo, btnSalvar, btnCancelar, btnExcluir, btnImportarXml})
        barra()->addWidget(b);
    barra()->addStretch(1);
    barra()->addWidget(btnSair);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* tabNF = new QWidget(PageControl1);
    PageControl1->addTab(tabNF, QStringLiteral("Dados da NF"));
    PageControl2 = new QTabWidget(tabNF);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto* nfl = new QVBoxLayout(tabNF);
    nfl->addWidget(PageControl2);
    area()->addWidget(PageControl1, 1);

    // supplier page
    TabSheet2 = new QWidget(PageControl2);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl2->addTab(TabSheet2, QStringLiteral("Dados do Fornecedor"));
    auto* ff = new QFormLayout(TabSheet2);
    auto* linhaForn = new QHBoxLayout;
    edtCodFornec = campo(TabSheet2, QStringLiteral("edtCodFornec"));
    edtCodFornec->setMaxLength(10);
    btnPesquisaFornecedor = botao(TabSheet2, QStringLiteral("..."), QStringLiteral("btnPesquisaFornecedor"));
    btnPesquisaFornecedor->setToolTip(QStringLiteral("Procurar fornecedor"));
    linhaForn->addWidget(edtCodFornec);
    linhaForn->addWidget(btnPesquisaFornecedor);
    linhaForn->addStretch(1);
    ff->addRow(QStringLiteral("Fornecedor:"), linhaForn);
    // Each entry holds the address of a member pointer, so the loop below writes the new widget
    // into that member; the order of this table is the order of the form rows.
    const std::pair<QLineEdit**, std::pair<const char*, QString>> dadosForn[] = {
        {&edtFantasia, {"edtFantasia", QStringLiteral("Nome Fantasia:")}},
        {&edtRazaoSocial, {"edtRazaoSocial", QStringLiteral("Razão Social:")}},
        {&edtEndereco, {"edtEndereco", QStringLiteral("Endereço:")}},
        {&edtBairro, {"edtBairro", QStringLiteral("Bairro:")}},
        {&edtCidade, {"edtCidade", QStringLiteral("Cidade:")}},
        {&edtCep, {"edtCep", QStringLiteral("CEP:")}},
        {&edtCnpj, {"edtCnpj", QStringLiteral("CNPJ:")}},
        {&edtIe, {"edtIe", QStringLiteral("Inscrição Estadual:")}},
        {&edtContato, {"edtContato", QStringLiteral("Contato:")}},
        {&edtTelContato, {"edtTelContato", QStringLiteral("Tel. Contato:")}},
    };
    for (const auto& [ptr, def] : dadosForn) {
        *ptr = somenteLeitura(TabSheet2, QString::fromLatin1(def.first));
        ff->addRow(def.second, *ptr);
    }

    // items page
    TabSheet3 = new QWidget(PageControl2);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl2->addTab(TabSheet3, QStringLiteral("Itens"));
    auto* il = new QVBoxLayout(TabSheet3);

    auto* principais = new QGroupBox(QStringLiteral("Dados Principais:"), TabSheet3);
    auto* pg = new QGridLayout(principais);
    edtNumNota = campo(principais, QStringLiteral("edtNumNota"));
    edtNumNota->setMaxLength(9);
    edtSerie = campo(principais, QStringLiteral("edtSerie"));
    // kTamanhoSerie also limits imported series in btnImportarXmlClick, so a typed series and an
    // imported one share the same bound.
    edtSerie->setMaxLength(kTamanhoSerie);
    edtDtEmissao = campo(principais, QStringLiteral("edtDtEmissao"));
    edtDtEmissao->setInputMask(kDataMascara);
    edtDtEntrada = somenteLeitura(principais, QStringLiteral("edtDtEntrada"));
    edtFornecedor = somenteLeitura(principais, QStringLiteral("edtFornecedor"));
    edtNomeFornecedor = somenteLeitura(principais, QStringLiteral("edtNomeFornecedor"));
    edtConta = somenteLeitura(principais, QStringLiteral("edtConta"));
    edtDescConta = somenteLeitura(principais, QStringLiteral("edtDescConta"));
    edtTransacao = somenteLeitura(principais, QStringLiteral("edtTransacao"));
    edtNfCFOP = campo(principais, QStringLiteral("edtNfCFOP"));
    edtNfCFOP->setMaxLength(4);
    btnPesquisaCFOP = botao(principais, QStringLiteral("..."), QStringLiteral("btnPesquisaCFOP"));
    lblDescCFOP = new QLabel(principais);
    lblDescCFOP->setObjectName(QStringLiteral("lblDescCFOP"));
    edtVlTotalNF = campo(principais, QStringLiteral("edtVlTotalNF"), true);
    // Column cursor for the grid: each call of par puts the label at column c and the widget at
    // c+1, spanning `span` columns, then moves c by 1+span. Row 0 uses five calls and fills
    // columns 0 to 9.
    int c = 0;
    auto par = [&](const QString& rotulo, QWidget* w, int linha, int span = 1) {
        pg->addWidget(new QLabel(rotulo, principais), linha, c);
        pg->addWidget(w, linha, c + 1, 1, span);
        c += 1 + span;
    };
    par(QStringLiteral("Documento/NF"), edtNumNota, 0);
    par(QStringLiteral("Série"), edtSerie, 0);
    par(QStringLiteral("Emissão"), edtDtEmissao, 0);
    par(QStringLiteral("Entrada"), edtDtEntrada, 0);
    par(QStringLiteral("Transação"), edtTransacao, 0);
    c = 0;
    // After this call c is 2, so the supplier name starts at column 2 and spans four columns.
    par(QStringLiteral("Fornecedor"), edtFornecedor, 1);
    pg->addWidget(edtNomeFornecedor, 1, c, 1, 4);
    c = 0;
    par(QStringLiteral("Plano de Contas"), edtConta, 2);
    pg->addWidget(edtDescConta, 2, c, 1, 4);
    c = 0;
    par(QStringLiteral("CFOP:"), edtNfCFOP, 3);
    // Row 3 trace: the CFOP label goes at column 0 and its edit at 1, the button at 2, and the
    // description at 3 spanning four; c then becomes 7, so the total's label lands at 7 and its
    // edit at 8.
    pg->addWidget(btnPesquisaCFOP, 3, c++);
    pg->addWidget(lblDescCFOP, 3, c, 1, 4);
    c += 4;
    par(QStringLiteral("Vl Total NF:"), edtVlTotalNF, 3);
    il->addWidget(principais);

    auto* impostos = new QGroupBox(QStringLiteral("Impostos"), TabSheet3);
    auto* ig = new QHBoxLayout(impostos);
    edtBsIcms = campo(impostos, QStringLiteral("edtBsIcms"), true);
    edtVlIcms = campo(impostos, QStringLiteral("edtVlIcms"), true);
    edtBsIpi = campo(impostos, QStringLiteral("edtBsIpi"), true);
    edtVlIpi = campo(impostos, QStringLiteral("edtVlIpi"), true);
    for (const auto& [rotulo, w] : {std::pair{QStringLiteral("ICMS Base de Cálculo"), edtBsIcms},
                                    std::pair{QStringLiteral("Valor ICMS"), edtVlIcms},
                                    std::pair{QStringLiteral("IPI Base de Cálculo"), edtBsIpi},
                                    std::pair{QStringLiteral("Valor IPI"), edtVlIpi}}) {
        ig->addWidget(new QLabel(rotulo, impostos));
        ig->addWidget(w);
    }
    il->addWidget(impostos);

    auto* linha = new QGridLayout;
    edtCodProd = campo(TabSheet3, QStringLiteral("edtCodProd"));
    edtCodProd->setMaxLength(10);
    btnPesquisaProduto = botao(TabSheet3, QStringLiteral("..."), QStringLiteral("btnPesquisaProduto"));
    edtDescProd = somenteLeitura(TabSheet3, QStringLiteral("edtDescProd"));
    edtQt = campo(TabSheet3, QStringLiteral("edtQt"), true);
    edtPrUnit = campo(TabSheet3, QStringLiteral("edtPrUnit"), true);
    edtIcms = campo(TabSheet3, QStringLiteral("edtIcms"), true);
    edtIpi = campo(TabSheet3, QStringLiteral("edtIpi"), true);
    edtPisCofins = campo(TabSheet3, QStringLiteral("edtPisCofins"), true);
    edtFrete = campo(TabSheet3, QStringLiteral("edtFrete"), true);
    edtCfop = campo(TabSheet3, QStringLiteral("edtCfop"));
    edtCfop->setMaxLength(4);
    edtDesc = campo(TabSheet3, QStringLiteral("edtDesc"), true);
    btnAdicionaItem = botao(TabSheet3, QStringLiteral("&Adiciona Item"), QStringLiteral("btnAdicionaItem"));
    linha->addWidget(new QLabel(QStringLiteral("Código Produto:"), TabSheet3), 0, 0);
    linha->addWidget(edtCodProd, 1, 0);
    linha->addWidget(btnPesquisaProduto, 1, 1);
    linha->addWidget(new QLabel(QStringLiteral("Descrição do Produto:"), TabSheet3), 0, 2, 1, 4);
    linha->addWidget(edtDescProd, 1, 2, 1, 4);
    const std::pair<QString, QLineEdit*> valores[] = {
        {QStringLiteral("Quantidade:"), edtQt}, {QStringLiteral("Preço:"), edtPrUnit},
        {QStringLiteral("% ICMS:"), edtIcms},   {QStringLiteral("% IPI:"), edtIpi},
        {QStringLiteral("% PIS/CONFINS:"), edtPisCofins}, {QStringLiteral("Frete:"), edtFrete},
        {QStringLiteral("CFOP:"), edtCfop},     {QStringLiteral("% Desc"), edtDesc},
    };
    // The labels go on row 2 and the edits on row 3, one column each from 0 to 7; the add button
    // then takes column 8.
    int col = 0;
    for (const auto& [rotulo, e] : valores) {
        linha->addWidget(new QLabel(rotulo, TabSheet3), 2, col);
        linha->addWidget(e, 3, col);
        ++col;
    }
    linha->addWidget(btnAdicionaItem, 3, col);
    il->addLayout(linha);

    il->addWidget(new QLabel(QStringLiteral("Itens da Nota Fiscal:"), TabSheet3));
    DBGrid1 = new QTableView(TabSheet3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The model is owned by the form and is rebuilt from scratch by mostraItens each time.
    m_modelo = new QStandardItemModel(this);
    DBGrid1->setModel(m_modelo);
    shell::esticaDescricao(DBGrid1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(DBGrid1);
    QAction* excluir = PopupMenu1->addAction(QStringLiteral("Excluir item da nota fiscal"));
    excluir->setObjectName(QStringLiteral("Excluiritemdanotafiscal1"));
    connect(excluir, &QAction::triggered, this, &TfrmEntradaMercadorias::Excluiritemdanotafiscal1Click);
    // The menu opens only over a real row while a draft is open. The row under the cursor is made
    // current first, because Excluiritemdanotafiscal1Click acts on currentIndex.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (entradaAberta() && DBGrid1->indexAt(p).isValid()) {
            DBGrid1->setCurrentIndex(DBGrid1->indexAt(p));
            PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
        }
    });
    il->addWidget(DBGrid1, 1);

    connect(btnNovo, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnSairClick);
    connect(btnImportarXml, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnImportarXmlClick);
    connect(btnPesquisaFornecedor, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnPesquisaFornecedorClick);
    connect(btnPesquisaCFOP, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnPesquisaCFOPClick);
    connect(btnPesquisaProduto, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnPesquisaProdutoClick);
    connect(btnAdicionaItem, &QPushButton::clicked, this, &TfrmEntradaMercadorias::btnAdicionaItemClick);
    // Switching to the items tab runs TabSheet3Show, which reloads the supplier if its code was
    // changed on the other page.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl2->widget(i) == TabSheet3)
            TabSheet3Show();
    });

    resize(980, 680);
    estadoOcioso();
}

// Fields made here get the form as their event filter, so their focus-out reaches eventFilter and
// the matching *Exit check. The flag is kept as the dynamic property "numerico".
QLineEdit* TfrmEntradaMercadorias::campo(QWidget* pai, const QString& nome, bool numerico)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->installEventFilter(this);
    e->setProperty("numerico", numerico);
    return e;
}

// Also clears the blue marking that btnAdicionaItemClick and aplicaImportacao put on the note
// number. "Adiciona Item" is always left disabled here; only edtDescExit turns it on.
void TfrmEntradaMercadorias::habilitaCampos(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtCodFornec, btnPesquisaFornecedor, edtNumNota, edtSerie, edtDtEmissao, edtNfCFOP, btnPesquisaCFOP,
             edtVlTotalNF, edtBsIcms, edtVlIcms, edtBsIpi, edtVlIpi, edtCodProd, btnPesquisaProduto, edtQt, edtPrUnit,
             edtIcms, edtIpi, edtPisCofins, edtFrete, edtCfop, edtDesc, btnImportarXml})
        w->setEnabled(habilita);
    edtNumNota->setStyleSheet(QString());
    btnAdicionaItem->setEnabled(false);
}

// Forgets the draft in memory without touching the database. Callers reach it only after the draft
// was saved or cancelled, or before any draft exists.
void TfrmEntradaMercadorias::estadoOcioso()
{
    m_rascunho.reset();
    habilitaCampos(false);
    btnNovo->setEnabled(true);
    btnSair->setEnabled(true);
    btnCancelar->setEnabled(false);
    btnSalvar->setEnabled(false);
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentWidget(TabSheet2);
}

// Clears every line edit in this window along with the items, supplier, parcels and product held
// in memory; mostraItens then leaves the grid with headers only.
void TfrmEntradaMercadorias::limpaCampos()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->parent() != nullptr && e->window() == this)
            e->clear();
    lblDescCFOP->clear();
    m_itens.clear();
    m_codfornec = 0;
    m_fornecedorNovo.reset();
    m_parcelas.clear();
    m_codprod = 0;
    mostraItens();
}

void TfrmEntradaMercadorias::voltaFoco(QWidget* w)
{
    // The focus change has to be deferred to the event loop. Calling setFocus inside a FocusOut
    // handler would be overridden by the focus move still under way. Tying the timer to w drops
    // the call if the widget is gone.
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

// Asks abreEntrada for a new draft as the logged-in user. If executa reports a failure, the form
// stays idle.
void TfrmEntradaMercadorias::btnNovoClick()
{
    if (!btnNovo->isEnabled())
        return;
    std::optional<Rascunho> r;
    if (!executa([&] { r = abreEntrada(shell::sessao().CodUsuarioLogado, shell::sessao().UsuarioLogado); }))
        return;
    // No draft means no purchase account is set up. The dialog is closed through QDialog::reject
    // directly, which skips this class's reject and its draft question; no draft exists at this
    // point.
    if (!r) {
        shell::mensagem(this,
                        QStringLiteral("Não está cadastrada uma conta para o campo \"COMPRA DE MERCADORIAS\" no cadastro "
                                       "de parâmetro, por favor, entre em contato com o responsável da empresa por esse "
                                       "tipo de cadastro."),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    // Clears the form before storing the draft, since limpaCampos resets the supplier and the
    // items of any earlier entry.
    limpaCampos();
    m_rascunho = r;
    edtDtEntrada->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtConta->setText(QString::number(r->codconta));
    edtDescConta->setText(r->conta);
    edtTransacao->setText(QString::number(r->numtransent));
    PageControl2->setCurrentWidget(TabSheet2);
    habilitaCampos(true);
    btnNovo->setEnabled(false);
    btnSair->setEnabled(false);
    btnCancelar->setEnabled(true);
    btnSalvar->setEnabled(true);
    edtCodFornec->setFocus();
}

// A code of zero or less is treated as not found without a query. On a miss, m_codfornec and the
// fields are left as they were, so callers decide what to clear.
bool TfrmEntradaMercadorias::carregaFornecedor(qlonglong codfornec)
{
    QVariantMap f;
    if (!executa([&] { f = codfornec > 0 ? lerFornecedor(codfornec) : QVariantMap(); }))
        return false;
    if (f.isEmpty())
        return false;
    m_codfornec = codfornec;
    edtFantasia->setText(texto(f, "fantasia"));
    edtRazaoSocial->setText(texto(f, "fornecedor"));
    edtEndereco->setText(texto(f, "endereco"));
    edtBairro->setText(texto(f, "bairro"));
    edtCidade->setText(texto(f, "cidade"));
    edtCep->setText(texto(f, "cep"));
    edtCnpj->setText(texto(f, "cgc"));
    edtIe->setText(texto(f, "ie"));
    edtContato->setText(texto(f, "contato"));
    edtTelContato->setText(formataTelefone(texto(f, "telcontato")));
    edtFornecedor->setText(QString::number(codfornec));
    edtNomeFornecedor->setText(texto(f, "fornecedor"));
    return true;
}

void TfrmEntradaMercadorias::mostraFornecedorNovo()
{
    const Fornecedor& f = *m_fornecedorNovo;
    m_codfornec = 0;
    edtCodFornec->clear();
    edtFantasia->setText(f.fantasia.toUpper());
    edtRazaoSocial->setText(f.fornecedor.toUpper());
    edtEndereco->setText(f.endereco.toUpper());
    edtBairro->setText(f.bairro.toUpper());
    edtCidade->setText(f.cidade.toUpper());
    edtCep->setText(f.cep);
    edtCnpj->setText(f.cgc);
    edtIe->setText(f.ie);
    edtContato->clear();
    edtTelContato->clear();
    edtFornecedor->setText(QStringLiteral("(novo)"));
    edtNomeFornecedor->setText(f.fornecedor.toUpper());
}

// Blank text becomes "0", which can never load. On a miss, the supplier fields are wiped, a
// message is shown and the lookup list opens. The method returns true only if the list produced a
// supplier that loaded; typing "abc", for example, gives 0 and ends in the list.
bool TfrmEntradaMercadorias::edtCodFornecExit()
{
    if (edtCodFornec->text().trimmed().isEmpty())
        edtCodFornec->setText(QStringLiteral("0"));
    if (carregaFornecedor(edtCodFornec->text().toLongLong()))
        return true;
    m_codfornec = 0;
    for (QLineEdit* e : {edtFantasia, edtRazaoSocial, edtEndereco, edtBairro, edtCidade, edtCep, edtCnpj, edtIe,
                         edtContato, edtTelContato, edtFornecedor, edtNomeFornecedor})
        e->clear();
    shell::mensagem(this,
                    QStringLiteral("Não foi encontrado registros desse fornecedor, por favor, verifique o código desse "
                                   "fornecedor"),
                    QStringLiteral("Atenção!"), shell::Icon::Error);
    btnPesquisaFornecedorClick();
    return m_codfornec > 0;
}

// The enabled check matters because edtCodFornecExit calls this method directly, even after the
// note number has locked the supplier.
void TfrmEntradaMercadorias::btnPesquisaFornecedorClick()
{
    if (!edtCodFornec->isEnabled())
        return;
    if (const auto c = TfrmProcuraFornecedorNota::escolhe(this)) {
        edtCodFornec->setText(QString::number(*c));
        carregaFornecedor(*c);
    }
}

// Reloads only when the typed code parses and differs from the one loaded, for example when 15 is
// typed while 12 is loaded; text that is not a number leaves the loaded supplier in place.
void TfrmEntradaMercadorias::TabSheet3Show()
{
    if (!entradaAberta())
        return;
    bool ok = false;
    const qlonglong c = edtCodFornec->text().toLongLong(&ok);
    if (ok && c != m_codfornec)
        carregaFornecedor(c);
    if (edtNumNota->isEnabled())
        edtNumNota->setFocus();
}

// The number must be a positive integer; "0", blank or letters are all refused. Once it passes and
// a supplier is known, the supplier is locked for the rest of this draft, because only
// btnNovoClick re-enables those controls.
bool TfrmEntradaMercadorias::edtNumNotaExit()
{
    const int numero = edtNumNota->text().trimmed().toInt();
    if (numero <= 0) {
        shell::mensagem(this, QStringLiteral("Por favor, digite um valor válido para o campo de número de nota fiscal"),
                        QStringLiteral("Atenção!"), shell::Icon::Error);
        voltaFoco(edtNumNota);
        return false;
    }
    // A supplier brought in as new by the XML import counts as known, even though its code is 0.
    if (m_codfornec <= 0 && !m_fornecedorNovo && !edtCodFornecExit())
        return false;
    edtCodFornec->setEnabled(false);
    btnPesquisaFornecedor->setEnabled(false);
    return true;
}

bool TfrmEntradaMercadorias::edtSerieExit()
{
    if (edtSerie->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, informe a série da nota de entrada."), QStringLiteral("Atenção"),
                        shell::Icon::Error);
        voltaFoco(edtSerie);
        return false;
    }
    // the same invoice of the same supplier is refused as soon as it is named
    const int numero = edtNumNota->text().trimmed().toInt();
    bool repetida = false;
    if (numero > 0 && m_codfornec > 0
        && executa([&] { repetida = notaJaLancada(m_codfornec, edtSerie->text().trimmed(), numero, numtransent()); })
        && repetida) {
        shell::mensagem(this,
                        QStringLiteral("A nota fiscal número %1, série %2, deste fornecedor já foi lançada. Confira o "
                                       "número e a série da nota.")
                            .arg(numero)
                            .arg(edtSerie->text().trimmed()),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        if (edtNumNota->isEnabled())
            voltaFoco(edtNumNota);
        return false;
    }
    return true;
}

// The date must parse as dd/MM/yyyy and not be in the future, so a partly filled mask such as
// "12/__/____" is refused.
bool TfrmEntradaMercadorias::edtDtEmissaoExit()
{
    const QDate d = QDate::fromString(edtDtEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid() || d > QDate::currentDate()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite uma data de emissão válida para a nota de entrada"),
                        QStringLiteral("Atenção."), shell::Icon::Error);
        voltaFoco(edtDtEmissao);
        return false;
    }
    return true;
}

// Blank becomes "0". The header code is copied to the line field even when it is unknown; a found
// code shows its description, and an unknown one offers the list.
void TfrmEntradaMercadorias::edtNfCFOPExit()
{
    if (edtNfCFOP->text().trimmed().isEmpty())
        edtNfCFOP->setText(QStringLiteral("0"));
    QVariantMap r;
    if (!executa([&] { r = lerCfop(edtNfCFOP->text().toInt()); }))
        return;
    // the header's code is also the code of the lines typed from now on
    edtCfop->setText(edtNfCFOP->text());
    if (!r.isEmpty()) {
        lblDescCFOP->setText(texto(r, "descricao"));
        return;
    }
    lblDescCFOP->clear();
    if (shell::pergunta(this,
                        QStringLiteral("Este CFOP não foi encontrado em nossos registros. Deseja pesquisá-lo em uma lista?"),
                        QStringLiteral("Atenção"), shell::Icon::Information))
        btnPesquisaCFOPClick();
}

// Choosing from the list runs edtNfCFOPExit again, which copies the chosen code to the line field
// and shows its description.
void TfrmEntradaMercadorias::btnPesquisaCFOPClick()
{
    if (!edtNfCFOP->isEnabled())
        return;
    if (const auto c = TfrmProcuraCFOP::escolhe(this)) {
        edtNfCFOP->setText(QString::number(*c));
        edtNfCFOPExit();
    }
}

// m_codprod is taken from the row that produtoRevenda returns, not from the typed text. On a miss
// the product list opens, and the method reports true only if that list led to a product.
bool TfrmEntradaMercadorias::edtCodProdExit()
{
    if (edtCodProd->text().trimmed().isEmpty())
        edtCodProd->setText(QStringLiteral("0"));
    QVariantMap p;
    if (!executa([&] { p = produtoRevenda(edtCodProd->text().toInt()); }))
        return false;
    if (!p.isEmpty()) {
        m_codprod = p.value(QStringLiteral("codprod")).toInt();
        edtDescProd->setText(texto(p, "descricao"));
        return true;
    }
    m_codprod = 0;
    edtDescProd->clear();
    shell::mensagem(this,
                    QStringLiteral("Não foi encontrado o código do produto digitado, por favor, verifique o código correto"),
                    QStringLiteral("Atenção!"), shell::Icon::Error);
    btnPesquisaProdutoClick();
    return m_codprod > 0;
}

void TfrmEntradaMercadorias::btnPesquisaProdutoClick()
{
    if (!edtCodProd->isEnabled())
        return;
    if (const auto c = TfrmProduraProdutosNF::escolhe(this)) {
        edtCodProd->setText(QString::number(*c));
        edtCodProdExit();
    }
}

// Leaving the discount field, the last of the item fields, is the only step that enables "Adiciona
// Item"; focus then goes back to the product code.
void TfrmEntradaMercadorias::edtDescExit()
{
    btnAdicionaItem->setEnabled(true);
    voltaFoco(edtCodProd);
}

// Returns a value or nullopt after telling the user. A trailing colon is dropped from the label
// for db::decimalDigitado's refusal, so "Quantidade:" becomes "Quantidade". Blank gives nullopt
// when a positive value is required and zero otherwise. Negative values are refused, and zero is
// refused only when a positive value is required: "0" in Quantidade fails, while a blank % ICMS
// gives 0.
std::optional<Fixed> TfrmEntradaMercadorias::numeroDoCampo(QLineEdit* e, const QString& rotulo, bool obrigatorioPositivo,
                                                           db::Casas casas)
{
    // typed as everywhere in the program: "1.234,56"; what the column keeps, or
    // a refusal, never rounded on the way in
    QString campo = rotulo;
    if (campo.endsWith(u':'))
        campo.chop(1);
    std::optional<Fixed> v;
    try {
        const QString maquina = db::decimalDigitado(e->text(), casas, campo);
        if (maquina.isEmpty())
            v = obrigatorioPositivo ? std::nullopt : std::optional<Fixed>(Fixed());
        else
            v = Fixed::fromText(maquina);
    } catch (const db::Recusa& r) {
        shell::mensagem(this, r.texto(), QStringLiteral("Atenção!"), shell::Icon::Error);
        voltaFoco(e);
        return std::nullopt;
    }
    if (v && !v->isNegative() && (!obrigatorioPositivo || v->isPositive()))
        return v;
    shell::mensagem(this, QStringLiteral("Por favor, digite um valor válido no campo \"%1\".").arg(rotulo),
                    QStringLiteral("Atenção!"), shell::Icon::Error);
    voltaFoco(e);
    return std::nullopt;
}

// The checks run in a fixed order: the note number (which also locks the supplier), then the
// product again if its code was edited since the last lookup, then each number in screen order,
// stopping at the first bad one.
void TfrmEntradaMercadorias::btnAdicionaItemClick()
{
    if (!entradaAberta())
        return;
    if (!edtNumNotaExit())
        return;
    if (m_codprod <= 0 || edtCodProd->text().toInt() != m_codprod) {
        if (!edtCodProdExit())
            return;
    }
    const auto qt = numeroDoCampo(edtQt, QStringLiteral("Quantidade:"), true, kQuantidadeEntrada);
    if (!qt)
        return;
    const auto preco = numeroDoCampo(edtPrUnit, QStringLiteral("Preço:"), true, db::kPreco);
    if (!preco)
        return;
    const auto icms = numeroDoCampo(edtIcms, QStringLiteral("% ICMS:"), false, db::kPercentual);
    if (!icms)
        return;
    const auto ipi = numeroDoCampo(edtIpi, QStringLiteral("% IPI:"), false, db::kPercentual);
    if (!ipi)
        return;
    const auto frete = numeroDoCampo(edtFrete, QStringLiteral("Frete:"), false, db::kPreco);
    if (!frete)
        return;
    auto desc = numeroDoCampo(edtDesc, QStringLiteral("% Desc"), false, db::kPercentual);
    if (!desc)
        return;
    // 100 itself passes, so a fully discounted line is allowed; 100,01 is refused.
    if (*desc > Fixed::fromInt(100)) {
        shell::mensagem(this, QStringLiteral("Por favor, digite um valor válido no campo \"% Desc\"."),
                        QStringLiteral("Atenção!"), shell::Icon::Error);
        voltaFoco(edtDesc);
        return;
    }
    ItemEntrada it;
    it.codprod = m_codprod;
    it.descricao = edtDescProd->text();
    QVariantMap p;
    // Queries the product again only for its unit. The result of executa is not checked, so a
    // failed query leaves the unit blank.
    executa([&] { p = produtoRevenda(m_codprod); });
    it.und = texto(p, "und");
    it.qtent = *qt;
    it.prcompra = *preco;
    it.aliqicms = *icms;
    it.aliqipi = *ipi;
    it.frete = *frete;
    it.desconto = *desc;
    // A blank line CFOP falls back to the header's code.
    it.cfop = edtCfop->text().trimmed().isEmpty() ? edtNfCFOP->text().toInt() : edtCfop->text().toInt();
    m_itens << it;

    // After the first item, the note number can no longer be changed and is shown in blue;
    // habilitaCampos removes the colour.
    edtNumNota->setEnabled(false);
    edtNumNota->setStyleSheet(QStringLiteral("background: #a6caf0;"));
    btnAdicionaItem->setEnabled(false);
    for (QLineEdit* e : {edtCodProd, edtDescProd, edtQt, edtPrUnit, edtIcms, edtIpi, edtPisCofins, edtFrete, edtDesc})
        e->clear();
    m_codprod = 0;
    mostraItens();
    edtCodProd->setFocus();
}

// Redraws the grid from m_itens and puts the cursor back on the same row number if that row still
// exists. Quantities show three decimals unless a fourth is needed: 1.2345 rounded to three
// decimals differs from itself, so it shows four.
void TfrmEntradaMercadorias::mostraItens()
{
    const int linhaAtual = DBGrid1->currentIndex().row();
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("UND"),
                                         QStringLiteral("Qtde."), QStringLiteral("Vlr. Unit."), QStringLiteral("Desc. %"),
                                         QStringLiteral("ICMS %"), QStringLiteral("IPI %"), QStringLiteral("Vlr. Total")});
    for (const ItemEntrada& it : std::as_const(m_itens)) {
        QList<QStandardItem*> linha{new QStandardItem(it.codprod > 0 ? QString::number(it.codprod) : QStringLiteral("(novo)")),
                                    new QStandardItem(it.descricao), new QStandardItem(it.und),
                                    new QStandardItem(it.qtent.brazilian(it.qtent.rounded(3) == it.qtent ? 3 : 4)),
                                    new QStandardItem(it.prcompra.brazilian(4)),
                                    new QStandardItem(it.desconto.brazilian(2)),
                                    new QStandardItem(it.aliqicms.brazilian(2)),
                                    new QStandardItem(it.aliqipi.brazilian(2)),
                                    new QStandardItem(it.vltotal().brazilian(2))};
        // Columns from index 3 onward hold numbers and are right-aligned.
        for (int c = 3; c < linha.size(); ++c)
            linha[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow(linha);
    }
    if (linhaAtual >= 0 && linhaAtual < m_modelo->rowCount())
        DBGrid1->setCurrentIndex(m_modelo->index(linhaAtual, 0));
}

// Removes every line with the chosen product code; a line whose code is 0 is a product still to be
// registered and is removed only by its own row. With product 40 on rows 1 and 3, deleting either
// row removes both.
void TfrmEntradaMercadorias::Excluiritemdanotafiscal1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!entradaAberta() || !i.isValid())
        return;
    const int codprod = m_itens.at(i.row()).codprod;
    if (shell::pergunta(this, QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta"),
                        shell::Icon::Question)) {
        // every line of that product leaves the entry; a product still to be registered is its own line
        if (codprod == 0)
            m_itens.removeAt(i.row());
        else
            m_itens.removeIf([codprod](const ItemEntrada& it) { return it.codprod == codprod; });
        edtCodProd->setFocus();
    }
    // The grid is redrawn even when the user answers no.
    mostraItens();
}

// The supplier is checked first, then the note number, series and date, then the header values,
// the items, the total and the parcels; any failure stops the save with the draft kept open.
void TfrmEntradaMercadorias::btnSalvarClick()
{
    if (!entradaAberta() || !btnSalvar->isEnabled())
        return;
    // The supplier is checked again when none is loaded or the typed code differs from the loaded
    // one; a new supplier from the import skips this.
    if (!m_fornecedorNovo && (m_codfornec <= 0 || edtCodFornec->text().toLongLong() != m_codfornec)) {
        PageControl2->setCurrentWidget(TabSheet2);
        if (!edtCodFornecExit())
            return;
    }
    PageControl2->setCurrentWidget(TabSheet3);
    if (!edtNumNotaExit() || !edtSerieExit() || !edtDtEmissaoExit())
        return;
    CabecalhoEntrada cab;
    for (const auto& [e, destino, rotulo] :
         {std::tuple{edtVlTotalNF, &cab.vltotalnf, QStringLiteral("Vl Total NF:")},
          std::tuple{edtBsIcms, &cab.bsicms, QStringLiteral("ICMS Base de Cálculo")},
          std::tuple{edtVlIcms, &cab.vlicms, QStringLiteral("Valor ICMS")},
          std::tuple{edtBsIpi, &cab.bsipi, QStringLiteral("IPI Base de Cálculo")},
          std::tuple{edtVlIpi, &cab.vlipi, QStringLiteral("Valor IPI")}}) {
        // Header values use db::kValor, and blanks count as zero.
        const auto v = numeroDoCampo(e, rotulo, false, db::kValor);
        if (!v)
            return;
        *destino = *v;
    }
    if (m_itens.isEmpty()) {
        shell::mensagem(this, QStringLiteral("Esta nota de entrada não tem itens. Adicione ao menos um item antes de salvar."),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        edtCodProd->setFocus();
        return;
    }
    // Worked case: items of 100,00 and 50,00 sum to 150,00; with 155,00 typed as the total, the
    // question shows a difference of 5,00, and saving goes on only if the user accepts.
    Fixed somaItens;
    for (const ItemEntrada& it : std::as_const(m_itens))
        somaItens += it.vltotal();
    // an empty total is the clerk's choice; a typed or imported one must match
    if (!cab.vltotalnf.isZero() && somaItens != cab.vltotalnf
        && !shell::pergunta(this,
                            QStringLiteral("O total da nota (Vl Total NF: %1) é diferente da soma dos itens (%2); "
                                           "diferença de %3. Confira os itens e o total digitado.\n\nDeseja salvar a "
                                           "nota assim mesmo?")
                                .arg(cab.vltotalnf.brazilian(2), somaItens.brazilian(2),
                                     (cab.vltotalnf - somaItens).brazilian(2)),
                            QStringLiteral("Atenção"), shell::Icon::Warning, false)) {
        edtVlTotalNF->setFocus();
        return;
    }
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer salvar essa nota de entrada e atualizar o estoque?"),
                         QStringLiteral("Pergunta."), shell::Icon::Question))
        return;
    // Parcels come only from an imported NF-e. Answering no saves the note without them.
    if (!m_parcelas.isEmpty()) {
        QStringList linhas;
        for (const Parcela& p : std::as_const(m_parcelas))
            linhas << QStringLiteral("Parcela %1: vencimento %2, R$ %3")
                          .arg(p.numero, p.vencimento.toString(QStringLiteral("dd/MM/yyyy")), p.valor.brazilian(2));
        if (!shell::pergunta(this,
                             QStringLiteral("As parcelas desta NF-e serão lançadas no contas a pagar do fornecedor:\n\n")
                                 + linhas.join(u'\n')
                                 + QStringLiteral("\n\nParcelas já lançadas para esta nota não são lançadas de novo. "
                                                  "Deseja lançá-las? Respondendo Não, a nota é salva sem elas."),
                             QStringLiteral("Contas a Pagar"), shell::Icon::Question))
            cab.parcelas.clear();
        else
            cab.parcelas = m_parcelas;
    }
    cab.numtransent = m_rascunho->numtransent;
    cab.codfornec = m_codfornec;
    cab.fornecedorNovo = m_fornecedorNovo;
    cab.numnota = edtNumNota->text().trimmed().toInt();
    cab.serie = edtSerie->text().trimmed();
    cab.dtemissao = QDate::fromString(edtDtEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    cab.cfop = edtNfCFOP->text().toInt();
    // If executa fails, the method returns before the switch, so this initial value is never acted
    // on.
    Gravacao g = Gravacao::JaGravada;
    if (!executa([&] { g = salvaEntrada(cab, m_itens, shell::sessao().CodUsuarioLogado, shell::sessao().UsuarioLogado); }))
        return;
    // Gravada and JaGravada both end the draft; NotaRepetida and FornecedorInexistente keep it
    // open for correction; SemItens returns without a message.
    switch (g) {
    case Gravacao::Gravada:
        estadoOcioso();
        shell::mensagem(this,
                        QStringLiteral("Esta nota está salva com sucesso e seu estoque atualizado, não esqueça de "
                                       "verificar os custos desses produtos na planilha de custos do sistema"),
                        QStringLiteral("Informação."), shell::Icon::Information);
        return;
    case Gravacao::JaGravada:
        estadoOcioso();
        shell::mensagem(this,
                        QStringLiteral("Esta entrada já foi salva ou cancelada em outra estação; o estoque não foi "
                                       "alterado de novo."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    case Gravacao::NotaRepetida:
        shell::mensagem(this,
                        QStringLiteral("A nota fiscal número %1, série %2, deste fornecedor já foi lançada. Confira o "
                                       "número e a série da nota.")
                            .arg(cab.numnota)
                            .arg(cab.serie),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    case Gravacao::FornecedorInexistente:
        shell::mensagem(this,
                        QStringLiteral("Não foi encontrado registros desse fornecedor, por favor, verifique o código "
                                       "desse fornecedor"),
                        QStringLiteral("Atenção!"), shell::Icon::Error);
        return;
    case Gravacao::SemItens:
        return;
    }
}

// Confirms first, then cancels the draft in the database, and only after that clears the form. A
// no, or a failed cancel, returns false with the draft still held, so the callers keep the window
// open.
bool TfrmEntradaMercadorias::descartaRascunho()
{
    if (!shell::pergunta(this, QStringLiteral("Tem certeza que quer cancelar a entrada?"), QStringLiteral("Atenção!"),
                         shell::Icon::Question))
        return false;
    const qlonglong n = m_rascunho->numtransent;
    if (!executa([&] { cancelaEntrada(n); }))
        return false;
    limpaCampos();
    estadoOcioso();
    return true;
}

void TfrmEntradaMercadorias::btnCancelarClick()
{
    if (entradaAberta() && btnCancelar->isEnabled())
        descartaRascunho();
}

// Sair is disabled while a draft is open, so this path closes only an idle form. Esc and the
// window's close go through reject, which asks about the draft.
void TfrmEntradaMercadorias::btnSairClick()
{
    if (btnSair->isEnabled())
        reject();
}

// This override is also what the dialog's own close paths call, so every way out meets the draft
// question.
void TfrmEntradaMercadorias::reject()
{
    // closing by any means with a draft open asks first, and leaves no draft behind
    if (entradaAberta() && !descartaRascunho())
        return;
    QDialog::reject();
}

// Exceptions are swallowed because a destructor must not throw; a failed cancel is lost.
TfrmEntradaMercadorias::~TfrmEntradaMercadorias()
{
    // the program ending with a draft open: the draft goes, nothing was stocked
    if (m_rascunho) {
        try {
            cancelaEntrada(m_rascunho->numtransent);
        } catch (...) {
        }
    }
}

// Esc behaves like closing the window: with a draft open, it asks before discarding it.
void TfrmEntradaMercadorias::teclaEsc()
{
    reject();
}

// Steps of the import: pick a file, parse it, match it against the database, check the series
// length and duplicates, confirm replacing the items, offer to register an unknown supplier,
// review the lines, then fill the form.
void TfrmEntradaMercadorias::btnImportarXmlClick()
{
    if (!entradaAberta() || !btnImportarXml->isEnabled())
        return;
    // escolheArquivo() returns a callable, which is invoked here with the dialog's caption, start
    // folder and filters.
    const QString arquivo = stock::escolheArquivo()(
        this, QStringLiteral("Importar XML da NF-e"), QDir::homePath(),
        QStringLiteral("XML da NF-e (*.xml *.XML);;Todos os arquivos (*)"));
    if (arquivo.isEmpty())
        return;
    const LeituraNFe leitura = leNFe(arquivo);
    if (!leitura.nota) {
        shell::mensagem(this, leitura.erro, QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    ImportacaoNFe imp;
    if (!executa([&] { imp = preparaImportacao(*leitura.nota); }))
        return;
    if (!imp.erro.isEmpty()) {
        shell::mensagem(this, imp.erro, QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    // A series longer than the field allows would not fit in edtSerie, so the whole import stops.
    if (imp.serie.size() > kTamanhoSerie) {
        shell::mensagem(this,
                        QStringLiteral("A série %1 desta NF-e tem mais de %2 caracteres e não cabe no campo de série da "
                                       "entrada. Nada foi importado.")
                            .arg(imp.serie)
                            .arg(kTamanhoSerie),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    bool repetida = false;
    // Duplicates can be looked up only for a supplier already registered. A failed query stops the
    // import, unlike the typed check in edtSerieExit.
    if (imp.codfornec > 0
        && !executa([&] { repetida = notaJaLancada(imp.codfornec, imp.serie, imp.numnota, numtransent()); }))
        return;
    if (repetida) {
        shell::mensagem(this,
                        QStringLiteral("A nota fiscal número %1, série %2, deste fornecedor já foi lançada. Nada foi "
                                       "importado.")
                            .arg(imp.numnota)
                            .arg(imp.serie),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    }
    if (!m_itens.isEmpty()
        && !shell::pergunta(this,
                            QStringLiteral("Os itens já digitados nesta entrada serão substituídos pelos da NF-e. Deseja "
                                           "continuar?"),
                            QStringLiteral("Pergunta"), shell::Icon::Question))
        return;

    // Answering no drops the new supplier, so the entry is left without one and the user must pick
    // one before saving.
    if (imp.fornecedorNovo) {
        const Fornecedor& f = *imp.fornecedorNovo;
        const bool cadastra = shell::pergunta(
            this,
            QStringLiteral("O fornecedor desta NF-e não está cadastrado:\n\n%1\nCNPJ %2\n\nDeseja cadastrá-lo com os dados "
                           "da NF-e (razão social, nome fantasia, CNPJ, inscrição estadual, endereço e telefone)? O "
                           "cadastro só será gravado quando a entrada for salva.\nRespondendo Não, a entrada fica sem "
                           "fornecedor e ele deverá ser informado antes de salvar.")
                .arg(f.fornecedor.toUpper(), f.cgc),
            QStringLiteral("Pergunta"), shell::Icon::Question);
        if (!cadastra)
            imp.fornecedorNovo.reset();
    }

    // every line in one list: linked, registered from the item or left out
    if (!TfrmItensNFe::confere(this, imp))
        return;
    // Every line except those marked DeixarFora becomes an item; with 10 lines and 2 left out, the
    // message reads "8 de 10".
    QList<ItemEntrada> itens;
    for (const auto& l : std::as_const(imp.linhas))
        if (l.acao != ImportacaoNFe::Acao::DeixarFora)
            itens << itemDaNota(l);
    aplicaImportacao(imp, itens);
    const bool semFornecedor = imp.codfornec <= 0 && !imp.fornecedorNovo;
    shell::mensagem(this,
                    QStringLiteral("NF-e %1 importada: %2 de %3 itens na entrada. %4Confira os dados e clique em "
                                   "\"Salvar\" para gravar a nota e atualizar o estoque.")
                        .arg(imp.numnota)
                        .arg(itens.size())
                        .arg(imp.linhas.size())
                        .arg(semFornecedor ? QStringLiteral("Informe o fornecedor da nota. ") : QString()),
                    QStringLiteral("Informação"), shell::Icon::Information);
    if (semFornecedor) {
        PageControl2->setCurrentWidget(TabSheet2);
        edtCodFornec->setFocus();
    }
}

// Replaces the supplier, header, items and parcels with the import's. It reads the first item's
// CFOP, so the item list must hold at least one entry.
void TfrmEntradaMercadorias::aplicaImportacao(const ImportacaoNFe& imp, const QList<ItemEntrada>& itens)
{
    m_fornecedorNovo = imp.fornecedorNovo;
    if (imp.codfornec > 0) {
        edtCodFornec->setText(QString::number(imp.codfornec));
        carregaFornecedor(imp.codfornec);
    } else if (m_fornecedorNovo) {
        mostraFornecedorNovo();
    } else {
        // not the issuer of this invoice: whatever supplier was typed before goes
        m_codfornec = 0;
        for (QLineEdit* e : {edtCodFornec, edtFantasia, edtRazaoSocial, edtEndereco, edtBairro, edtCidade, edtCep, edtCnpj,
                             edtIe, edtContato, edtTelContato, edtFornecedor, edtNomeFornecedor})
            e->clear();
    }
    // The supplier fields stay editable only when the note brought no supplier, so the user can
    // type one in.
    const bool temFornecedor = imp.codfornec > 0 || m_fornecedorNovo;
    edtCodFornec->setEnabled(!temFornecedor);
    btnPesquisaFornecedor->setEnabled(!temFornecedor);
    edtNumNota->setText(QString::number(imp.numnota));
    edtNumNota->setEnabled(false);
    edtNumNota->setStyleSheet(QStringLiteral("background: #a6caf0;"));
    edtSerie->setText(imp.serie);
    edtDtEmissao->setText(imp.dtemissao.toString(QStringLiteral("dd/MM/yyyy")));
    // the header's CFOP is the first line's; every line keeps its own
    const int cfopCabecalho = itens.first().cfop;
    edtNfCFOP->setText(QString::number(cfopCabecalho));
    QVariantMap cfop;
    executa([&] { cfop = lerCfop(cfopCabecalho); });
    lblDescCFOP->setText(texto(cfop, "descricao"));
    edtCfop->setText(QString::number(cfopCabecalho));
    edtVlTotalNF->setText(imp.vltotalnf.brazilian(2));
    edtBsIcms->setText(imp.bsicms.brazilian(2));
    edtVlIcms->setText(imp.vlicms.brazilian(2));
    edtBsIpi->setText(imp.bsipi.brazilian(2));
    edtVlIpi->setText(imp.vlipi.brazilian(2));
    m_itens = itens;
    // The parcels are kept in memory until btnSalvarClick offers to post them.
    m_parcelas = imp.parcelas;
    mostraItens();
    PageControl2->setCurrentWidget(TabSheet3);
}

// Runs a field's check only when an enabled campo field loses focus while a draft is open, the
// form is visible and shell::saidaDeVerdade accepts the event. The event is always passed on to
// the base class.
bool TfrmEntradaMercadorias::eventFilter(QObject* obj, QEvent* ev)
{
    auto* e = qobject_cast<QLineEdit*>(obj);
    if (e && ev->type() == QEvent::FocusOut && entradaAberta() && isVisible() && e->isEnabled()
        && shell::saidaDeVerdade(ev)) {
        // a button checks what it needs itself: "Salvar" the whole header,
        // a lookup fills its field, "Cancelar" and "Sair" drop the draft
        QWidget* destino = QApplication::focusWidget();
        // Focus moving to a button or to another window skips the check, which stops, for example,
        // a half-typed field from blocking "Cancelar".
        const bool saindo = qobject_cast<QPushButton*>(destino) || (destino && destino->window() != this);
        if (!saindo) {
            if (e == edtCodFornec)
                edtCodFornecExit();
            else if (e == edtNumNota)
                edtNumNotaExit();
            else if (e == edtSerie)
                edtSerieExit();
            else if (e == edtDtEmissao)
                edtDtEmissaoExit();
            else if (e == edtNfCFOP)
                edtNfCFOPExit();
            else if (e == edtCodProd)
                edtCodProdExit();
            else if (e == edtDesc)
                edtDescExit();
        }
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace stock
