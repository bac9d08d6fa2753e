/*
 * Edits products in a registry window. Its "Detalhes" tab opens first, and its listing carries its
 * own search text, a five-way field filter and a switch that brings withdrawn products back into
 * view. Picking a row loads the product through carregaRegistro and sets m_escolhido; with
 * m_excluido, this decides whether Editar, Excluir and Reativar are usable. Typing a department
 * code looks up its name and refills the section combo, so anything that sets that code must do so
 * before choosing a section. F1, F2, F5, F6 and F8 click the matching buttons while those buttons
 * are enabled.
 */
#include "tfrmcadastroprodutos.h"
#include "departamentos.h"
#include "produtos.h"
#include "tfrmpesquisadepartamento.h"
#include "tfrmpesquisafornecprodut.h"

#include "reports/formatacao.h"
#include "shell/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace stock {

namespace {

// Builds a line edit with an optional length limit; with maiusculo set, typing is uppercased as it
// happens, so "abc" becomes "ABC".
QLineEdit* campo(QWidget* parent, const QString& nome, int tamanho, bool maiusculo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    if (tamanho > 0)
        shell::limitaCaracteres(e, tamanho);
    if (maiusculo) {
        // textEdited fires only for user edits, so the setText below does not call this again; the
        // cursor is put back because setText moves it to the end.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    }
    return e;
}

// Display-only field: read-only and kept out of the tab order.
QLineEdit* somenteLeitura(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLineEdit* campoCodigo(QWidget* parent, const QString& nome)
{
    auto* e = campo(parent, nome, 9, false);
    // Accepts up to nine digits, an empty field included, so "12a" cannot be typed but a code can
    // be left blank.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
    return e;
}

// Sets the Base role, which is the background of an editable field.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

// One prompt per filter button, in the same order as rgItens; rgClick picks one by index.
const QStringList kRotulosFiltro{
    QStringLiteral("Digite o nome do produto desejado:"),
    QStringLiteral("Digite o modelo do produto desejado:"),
    QStringLiteral("Digite o código do fabricante do produto:"),
    QStringLiteral("Digite o código interno do produto desejado:"),
    QStringLiteral("Digite a posição do produto desejado:"),
};

} // namespace

TfrmCadastroProdutos::TfrmCadastroProdutos(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Produtos"))
{
    setObjectName(QStringLiteral("frmCadastroProdutos"));
    // The bracketed keys match the ones teclaDeFuncao handles.
    btnNovo->setText(QStringLiteral("Novo [F1]"));
    btnAlterar->setText(QStringLiteral("Editar [F2]"));
    btnSalvar->setText(QStringLiteral("Salvar [F5]"));
    btnCancelar->setText(QStringLiteral("Cancelar [F6]"));
    btnExcluir->setText(QStringLiteral("Excluir [F8]"));
    btnSair->setText(QStringLiteral("Sair [ESC]"));
    btnReativar = new QPushButton(QStringLiteral("Reativar"), Panel1);
    btnReativar->setObjectName(QStringLiteral("btnReativar"));
    btnReativar->setToolTip(QStringLiteral("Volta o produto excluído para as listas e pesquisas"));
    btnReativar->setMinimumHeight(33);
    // Reativar sits right after Excluir in the button bar.
    barra()->insertWidget(barra()->indexOf(btnExcluir) + 1, btnReativar);

    // Detalhes first, as the window opens on it
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, QStringLiteral("Detalhes"));

    auto* g = new QGridLayout;
    int linha = 0;
    // rotulo places a caption at the current linha in column 0, so it must be called before the
    // row's widgets, which then advance linha. Column 1 holds the field or code, column 2 the
    // looked-up name and column 3 the search button.
    auto rotulo = [&](const QString& t) { g->addWidget(new QLabel(t, tabDetalhes), linha, 0); };

    rotulo(QStringLiteral("Código:"));
    edtCodigo = somenteLeitura(tabDetalhes, QStringLiteral("edtCodigo"));
    // Disabled and read-only, since the code only comes from the stored record.
    edtCodigo->setEnabled(false);
    g->addWidget(edtCodigo, linha++, 1);

    rdRevenda = new QGroupBox(QStringLiteral("Tipo:"), tabDetalhes);
    rdRevenda->setObjectName(QStringLiteral("rdRevenda"));
    auto* tl = new QHBoxLayout(rdRevenda);
    rbServico = new QRadioButton(QStringLiteral("Serviço"), rdRevenda);
    rbServico->setObjectName(QStringLiteral("rbServico"));
    rbMercadoria = new QRadioButton(QStringLiteral("Mercadoria"), rdRevenda);
    rbMercadoria->setObjectName(QStringLiteral("rbMercadoria"));
    tl->addWidget(rbServico);
    tl->addWidget(rbMercadoria);
    g->addWidget(rdRevenda, linha++, 1, 1, 3);

    rotulo(QStringLiteral("Produto:"));
    edtDescricao = campo(tabDetalhes, QStringLiteral("edtDescricao"), 100, true);
    g->addWidget(edtDescricao, linha++, 1, 1, 3);

    rotulo(QStringLiteral("Departamento:"));
    edtCodDepto = campoCodigo(tabDetalhes, QStringLiteral("edtCodDepto"));
    edtDepartamento = somenteLeitura(tabDetalhes, QStringLiteral("edtDepartamento"));
    btnProcuraDepartamentoProduto = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnProcuraDepartamentoProduto->setObjectName(QStringLiteral("btnProcuraDepartamentoProduto"));
    btnProcuraDepartamentoProduto->setToolTip(QStringLiteral("Procurar pelo departamento do produto"));
    g->addWidget(edtCodDepto, linha, 1);
    g->addWidget(edtDepartamento, linha, 2);
    g->addWidget(btnProcuraDepartamentoProduto, linha++, 3);

    rotulo(QStringLiteral("Fornecedor:"));
    edtCodFornec = campoCodigo(tabDetalhes, QStringLiteral("edtCodFornec"));
    edtFornecedor = somenteLeitura(tabDetalhes, QStringLiteral("edtFornecedor"));
    btnProcuraFornecedor = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnProcuraFornecedor->setObjectName(QStringLiteral("btnProcuraFornecedor"));
    btnProcuraFornecedor->setToolTip(QStringLiteral("Procurar fornecedor"));
    g->addWidget(edtCodFornec, linha, 1);
    g->addWidget(edtFornecedor, linha, 2);
    g->addWidget(btnProcuraFornecedor, linha++, 3);

    // the consultation narrows by section, so a product may be given one
    rotulo(QStringLiteral("Seção:"));
    cbSecao = new QComboBox(tabDetalhes);
    cbSecao->setObjectName(QStringLiteral("cbSecao"));
    g->addWidget(cbSecao, linha++, 1, 1, 2);

    rotulo(QStringLiteral("Cód. Fabricante:"));
    edtCodFab = campo(tabDetalhes, QStringLiteral("edtCodFab"), 25, true);
    g->addWidget(edtCodFab, linha++, 1);
    rotulo(QStringLiteral("Modelo:"));
    edtModelo = campo(tabDetalhes, QStringLiteral("edtModelo"), 50, true);
    g->addWidget(edtModelo, linha++, 1, 1, 2);
    rotulo(QStringLiteral("Posição:"));
    edtPosicao = campo(tabDetalhes, QStringLiteral("edtPosicao"), 20, true);
    g->addWidget(edtPosicao, linha++, 1);
    rotulo(QStringLiteral("Data Cadastro:"));
    edtDtCadastro = somenteLeitura(tabDetalhes, QStringLiteral("edtDtCadastro"));
    g->addWidget(edtDtCadastro, linha++, 1);
    rotulo(QStringLiteral("Data Última Venda:"));
    edtDtUltVenda = somenteLeitura(tabDetalhes, QStringLiteral("edtDtUltVenda"));
    g->addWidget(edtDtUltVenda, linha++, 1);
    g->setColumnStretch(2, 1);
    // Shown only when carregaRegistro reads a withdrawn product; limpaDetalhes hides it.
    lblExcluido = new QLabel(QStringLiteral("Produto excluído: ele não aparece nas pesquisas até ser reativado."),
                             tabDetalhes);
    lblExcluido->setObjectName(QStringLiteral("lblExcluido"));
    lblExcluido->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblExcluido->hide();
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addWidget(lblExcluido);
    dl->addLayout(g);
    dl->addStretch(1);

    // Listagem: its own search text and filters above the frame's grid
    escondePesquisa();
    auto* topo = new QWidget(tabListagem);
    auto* tg = new QGridLayout(topo);
    tg->setContentsMargins(0, 0, 0, 0);
    Label6 = new QLabel(QStringLiteral("Digite o nome do produto desejado: "), topo);
    Label6->setObjectName(QStringLiteral("Label6"));
    edtLocalizaProduto = campo(topo, QStringLiteral("edtLocalizaProduto"), 100, true);
    tg->addWidget(Label6, 0, 0);
    tg->addWidget(edtLocalizaProduto, 1, 0);
    rg = new QGroupBox(QStringLiteral("Filtros:"), topo);
    rg->setObjectName(QStringLiteral("rg"));
    auto* rl = new QGridLayout(rg);
    const QStringList itens{QStringLiteral("Nome"), QStringLiteral("Modelo"), QStringLiteral("Código Fabricante"),
                            QStringLiteral("Código Interno"), QStringLiteral("Posição")};
    // Buttons are laid out two per row, so i = 3 goes to row 1, column 1 and i = 4 to row 2,
    // column 0. Their order must match FiltroProduto, since the index from filtroEscolhido is cast
    // to it.
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], rg);
        r->setObjectName(QStringLiteral("rg%1").arg(i));
        rl->addWidget(r, i / 2, i % 2);
        rgItens << r;
        // Choosing a filter only changes the prompt; the list reloads on the next change of the
        // search text or of chkExcluidos.
        connect(r, &QRadioButton::clicked, this, &TfrmCadastroProdutos::rgClick);
    }
    rgItens[0]->setChecked(true);
    tg->addWidget(rg, 0, 1, 2, 1);
    // withdrawn products are out of every search; here they can be found again
    chkExcluidos = new QCheckBox(QStringLiteral("Mostrar excluídos"), topo);
    chkExcluidos->setObjectName(QStringLiteral("chkExcluidos"));
    tg->addWidget(chkExcluidos, 2, 0);
    tg->setColumnStretch(0, 1);
    static_cast<QVBoxLayout*>(tabListagem->layout())->insertWidget(0, topo);

    connect(edtLocalizaProduto, &QLineEdit::textChanged, this, &TfrmCadastroProdutos::edtLocalizaProdutoChange);
    connect(chkExcluidos, &QCheckBox::toggled, this, &TfrmCadastroProdutos::edtLocalizaProdutoChange);
    connect(btnReativar, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnReativarClick);
    connect(btnProcuraDepartamentoProduto, &QPushButton::clicked, this,
            &TfrmCadastroProdutos::btnProcuraDepartamentoProdutoClick);
    connect(btnProcuraFornecedor, &QPushButton::clicked, this, &TfrmCadastroProdutos::btnProcuraFornecedorClick);
    // textChanged fires for setText too, so loading a record also refreshes the department name
    // and the section list.
    connect(edtCodDepto, &QLineEdit::textChanged, this, [this](const QString& t) {
        executa([&] { edtDepartamento->setText(nomeDepartamento(t)); });
        carregaSecoes();
    });
    connect(edtCodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
        executa([&] { edtFornecedor->setText(nomeFornecedorProduto(t)); });
    });
    // editingFinished repaints the focus highlight through the Exit methods.
    connect(edtCodDepto, &QLineEdit::editingFinished, this, &TfrmCadastroProdutos::edtCodDeptoExit);
    connect(edtCodFornec, &QLineEdit::editingFinished, this, &TfrmCadastroProdutos::edtCodFornecExit);

    // Initial state: details shown, empty and disabled; then the listing is loaded and the buttons
    // are set.
    PageControl1->setCurrentWidget(tabDetalhes);
    limpaDetalhes();
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// Index of the checked filter button, or 0 (Nome) when none is checked.
int TfrmCadastroProdutos::filtroEscolhido() const
{
    for (int i = 0; i < rgItens.size(); ++i)
        if (rgItens[i]->isChecked())
            return i;
    return 0;
}

// The argument is ignored: the text comes from edtLocalizaProduto and the field from the filter
// buttons.
void TfrmCadastroProdutos::carregaLista(const QString&)
{
    const bool comExcluidos = chkExcluidos->isChecked();
    QList<QVariantMap> linhas =
        listaProdutos(static_cast<FiltroProduto>(filtroEscolhido()), edtLocalizaProduto->text(), comExcluidos);
    for (QVariantMap& l : linhas) {
        // Dates become display text through reports::dataBR; the withdrawn flag "S" becomes "Sim",
        // and anything else becomes blank.
        for (const QString& c : {QStringLiteral("dtcadastro"), QStringLiteral("dtultcompra"), QStringLiteral("dtultvenda")})
            l[c] = reports::dataBR(l.value(c).toDate());
        l[QStringLiteral("excluido")] =
            l.value(QStringLiteral("excluido")).toString() == QLatin1String("S") ? QStringLiteral("Sim") : QString();
    }
    QList<Coluna> colunas{
        {QStringLiteral("codprod"), QStringLiteral("Código")},
        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
        {QStringLiteral("codfabricante"), QStringLiteral("Cód.Fabricante")},
        {QStringLiteral("modelo"), QStringLiteral("Modelo")},
        {QStringLiteral("codfornec"), QStringLiteral("Cód.Fornecedor")},
        {QStringLiteral("coddepto"), QStringLiteral("Cód.Depto.")},
        {QStringLiteral("revenda"), QStringLiteral("Revenda")},
        {QStringLiteral("dtcadastro"), QStringLiteral("Dt.Cadastro")},
        {QStringLiteral("dtultcompra"), QStringLiteral("Dt.Últ.Compra")},
        {QStringLiteral("dtultvenda"), QStringLiteral("Dt.Últ.Venda")},
    };
    // The Excluído column appears only while withdrawn products are listed.
    if (comExcluidos)
        colunas.append({QStringLiteral("excluido"), QStringLiteral("Excluído")});
    mostraLinhas(colunas, linhas);
}

void TfrmCadastroProdutos::edtLocalizaProdutoChange()
{
    // Slot for both the search text and chkExcluidos; each change reloads the whole list.
    executa([&] { carregaLista(edtLocalizaProduto->text()); });
}

void TfrmCadastroProdutos::rgClick()
{
    // value() returns an empty string for an index outside the list.
    Label6->setText(kRotulosFiltro.value(filtroEscolhido()));
}

void TfrmCadastroProdutos::carregaSecoes()
{
    // The current section is remembered before the list is rebuilt, so it survives a reload for
    // the same department.
    const QVariant atual = cbSecao->currentData();
    cbSecao->clear();
    // The first item, with null data, means no section; it is the only item when the department
    // code is not a number, including when it is empty.
    cbSecao->addItem(QString(), QVariant());
    bool ok = false;
    const int depto = edtCodDepto->text().toInt(&ok);
    if (!ok)
        return;
    executa([&] {
        for (const QVariantMap& s : listaSecoes(depto))
            cbSecao->addItem(s.value(QStringLiteral("secao")).toString(), s.value(QStringLiteral("codsecao")));
    });
    // Example: with section 3 chosen, typing a department without section 3 makes findData return
    // -1, and the blank item is selected.
    const int i = atual.isNull() ? -1 : cbSecao->findData(atual);
    cbSecao->setCurrentIndex(i < 0 ? 0 : i);
}

void TfrmCadastroProdutos::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerProduto(chave.toInt());
    // A missing product is reported and the details are cleared, so m_codigoAtual is 0 afterwards.
    if (r.isEmpty()) {
        shell::mensagem(this, QStringLiteral("Esse produto não foi encontrado, ele pode ter sido excluído por outro usuário."),
                        QStringLiteral("Atenção"), shell::Icon::Information);
        limpaDetalhes();
        return;
    }
    // texto turns null columns into empty text.
    auto texto = [&](const char* c) {
        const QVariant v = r.value(QLatin1String(c));
        return v.isNull() ? QString() : v.toString();
    };
    m_codigoAtual = chave.toInt();
    edtCodigo->setText(texto("codprod"));
    const QString revenda = texto("revenda");
    // Exclusivity is lifted so both buttons can end unchecked: "N" checks Serviço, "S" checks
    // Mercadoria, and anything else checks neither.
    rbServico->setAutoExclusive(false);
    rbMercadoria->setAutoExclusive(false);
    rbServico->setChecked(revenda == QLatin1String("N"));
    rbMercadoria->setChecked(revenda == QLatin1String("S"));
    rbServico->setAutoExclusive(true);
    rbMercadoria->setAutoExclusive(true);
    edtDescricao->setText(texto("descricao"));
    // The department must be set first: its textChanged reloads cbSecao, and the section is then
    // looked up in that department's list.
    edtCodDepto->setText(texto("coddepto"));
    edtCodFornec->setText(texto("codfornec"));
    const QVariant secao = r.value(QStringLiteral("codsecao"));
    // A null section, or one not in the list, selects the blank item.
    const int i = secao.isNull() ? 0 : cbSecao->findData(secao.toInt());
    cbSecao->setCurrentIndex(i < 0 ? 0 : i);
    edtCodFab->setText(texto("codfabricante"));
    edtModelo->setText(texto("modelo"));
    edtPosicao->setText(texto("posicao"));
    edtDtCadastro->setText(reports::dataBR(r.value(QStringLiteral("dtcadastro")).toDate()));
    edtDtUltVenda->setText(reports::dataBR(r.value(QStringLiteral("dtultvenda")).toDate()));
    // m_excluido drives the warning label here and Reativar in atualizaBotoes.
    m_excluido = texto("Excluido") == QLatin1String("S");
    lblExcluido->setVisible(m_excluido);
}

void TfrmCadastroProdutos::limpaDetalhes()
{
    // Clearing edtCodDepto below also reloads cbSecao down to the blank item.
    m_codigoAtual = 0;
    m_excluido = false;
    lblExcluido->hide();
    for (QLineEdit* e : {edtCodigo, edtDescricao, edtCodDepto, edtCodFornec, edtCodFab, edtModelo, edtPosicao,
                         edtDtCadastro, edtDtUltVenda, edtDepartamento, edtFornecedor})
        e->clear();
    rbServico->setAutoExclusive(false);
    rbMercadoria->setAutoExclusive(false);
    rbServico->setChecked(false);
    rbMercadoria->setChecked(false);
    rbServico->setAutoExclusive(true);
    rbMercadoria->setAutoExclusive(true);
    cbSecao->setCurrentIndex(0);
}

void TfrmCadastroProdutos::habilitaDetalhes(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtDescricao, edtCodDepto, edtCodFornec, edtCodFab, edtModelo,
                                                      edtPosicao, rdRevenda, cbSecao, btnProcuraDepartamentoProduto,
                                                      btnProcuraFornecedor})
        w->setEnabled(habilita);
    if (!habilita) {
        // back to browsing: Editar waits for a row picked in the listing
        m_escolhido = false;
        for (QLineEdit* e : {edtDescricao, edtCodDepto, edtCodFornec})
            shell::pintaFoco(e, false);
    }
}

void TfrmCadastroProdutos::atualizaBotoes()
{
    // While editing, only Salvar and Cancelar work. While browsing, Editar and Excluir need a
    // picked product (m_escolhido), and Reativar needs a picked product that is withdrawn.
    const bool navegando = estado() == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && m_escolhido);
    btnExcluir->setEnabled(navegando && m_escolhido);
    btnReativar->setEnabled(navegando && m_escolhido && m_excluido);
    // Reativar stays visible, even while disabled, when withdrawn products are listed or the
    // loaded one is withdrawn.
    btnReativar->setVisible(chkExcluidos->isChecked() || m_excluido);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnSair->setEnabled(navegando);
    edtLocalizaProduto->setEnabled(navegando);
    rg->setEnabled(navegando);
    DBGrid1->setEnabled(navegando);
}

void TfrmCadastroProdutos::linhaEscolhida()
{
    // Runs only while browsing and only when the grid has a current key; the base version is not
    // called.
    if (estado() != Estado::Navegando || !chaveAtual().isValid())
        return;
    const QVariant chave = chaveAtual();
    // m_escolhido is set only when the load succeeded and found the product; a missing product
    // leaves m_codigoAtual at 0.
    if (executa([&] { carregaRegistro(chave); }) && m_codigoAtual != 0)
        m_escolhido = true;
    mostraDetalhes();
    atualizaBotoes();
}

bool TfrmCadastroProdutos::podeAlterar(const QVariant&)
{
    // The key is ignored: editing applies to the product in the details, and only after it was
    // picked from the list.
    return m_escolhido && m_codigoAtual != 0;
}

void TfrmCadastroProdutos::aposNovo()
{
    mostraDetalhes();
    edtDescricao->setFocus();
}

void TfrmCadastroProdutos::aposAlterar()
{
    // what another workstation saved meanwhile is what gets edited
    const int codigo = m_codigoAtual;
    // The code is copied first because carregaRegistro clears m_codigoAtual when the product is
    // gone.
    executa([&] { carregaRegistro(codigo); });
    mostraDetalhes();
    edtDescricao->setFocus();
}

bool TfrmCadastroProdutos::salva(bool incluindo)
{
    // The required fields are description, department and supplier, each checked after trimming.
    QList<QLineEdit*> vazios;
    for (QLineEdit* e : {edtDescricao, edtCodDepto, edtCodFornec})
        if (e->text().trimmed().isEmpty())
            vazios << e;
    if (!vazios.isEmpty()) {
        shell::mensagem(this,
                        QStringLiteral("Existem campos que não foram preenchidos, por favor, confira os campos em destaques."),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        // only the empty ones are highlighted
        for (QLineEdit* e : {edtDescricao, edtCodDepto, edtCodFornec})
            pinta(e, vazios.contains(e) ? QColor(Qt::cyan) : QColor(Qt::white));
        // Focus goes to the first empty one, in the order description, department, supplier.
        vazios.first()->setFocus();
        return false;
    }
    // Tipo is required; because of the exclusivity rule, either one button is checked or none is.
    if (!rbServico->isChecked() && !rbMercadoria->isChecked()) {
        shell::mensagem(this, QStringLiteral("Escolha o \"Tipo:\" do produto: \"Serviço\" ou \"Mercadoria\"."),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        rbServico->setFocus();
        return false;
    }
    Produto p;
    // Code 0 asks gravaProduto for a new product.
    p.codprod = incluindo ? 0 : m_codigoAtual;
    p.descricao = edtDescricao->text().trimmed();
    p.revenda = rbMercadoria->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    p.coddepto = edtCodDepto->text();
    p.codfornec = edtCodFornec->text();
    // Null data when the blank section is chosen.
    p.codsecao = cbSecao->currentData();
    p.codfabricante = edtCodFab->text().trimmed();
    p.modelo = edtModelo->text().trimmed();
    p.posicao = edtPosicao->text().trimmed();
    const int codigo = gravaProduto(p);
    // Reloading from the returned code shows the stored values, such as the registration date, and
    // makes a new product the current one.
    carregaRegistro(codigo);
    mostraDetalhes();
    return true;
}

bool TfrmCadastroProdutos::exclui(const QVariant&)
{
    // Declining clears the pick, so Editar and Excluir need a new row, and the method returns
    // false.
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer excluir esse produto?"), QStringLiteral("Atenção"),
                         shell::Icon::Question)) {
        m_escolhido = false;
        atualizaBotoes();
        shell::mensagem(this, QStringLiteral("Processo abortado com sucesso."), QStringLiteral("Informação"),
                        shell::Icon::Information);
        return false;
    }
    // The argument is ignored, and the product in the details is the one withdrawn. A withdrawal
    // and a product already gone both clear the details and return true.
    const Exclusao r = excluiProduto(m_codigoAtual);
    m_escolhido = false;
    limpaDetalhes();
    if (r == Exclusao::NaoEncontrado)
        shell::mensagem(this, QStringLiteral("Esse produto não foi encontrado, ele pode ter sido excluído por outro usuário."),
                        QStringLiteral("Atenção"), shell::Icon::Information);
    else
        shell::mensagem(this, QStringLiteral("Produto excluído com sucesso."), QStringLiteral("Informação"),
                        shell::Icon::Information);
    return true;
}

void TfrmCadastroProdutos::btnReativarClick()
{
    // Guards against calls made while the button is disabled or while nothing is loaded.
    if (!btnReativar->isEnabled() || m_codigoAtual == 0)
        return;
    if (!shell::pergunta(this, QStringLiteral("Reativar o produto \"%1\"?").arg(edtDescricao->text()),
                         QStringLiteral("Pergunta"), shell::Icon::Question))
        return;
    const int codigo = m_codigoAtual;
    bool reativado = false;
    // If executa reports failure, nothing is reloaded or reported.
    if (!executa([&] { reativado = reativaProduto(codigo); }))
        return;
    // Both the details and the listing are reloaded, so the warning label, the Excluído column and
    // the buttons match the stored state.
    executa([&] { carregaRegistro(codigo); });
    recarrega();
    atualizaBotoes();
    // reativaProduto returns false when the product was not withdrawn.
    if (reativado)
        shell::mensagem(this, QStringLiteral("Produto reativado com sucesso."), QStringLiteral("Informação"),
                        shell::Icon::Information);
    else
        shell::mensagem(this, QStringLiteral("Esse produto não estava excluído; nada foi mudado."),
                        QStringLiteral("Atenção"), shell::Icon::Information);
}

void TfrmCadastroProdutos::btnProcuraDepartamentoProdutoClick()
{
    // Does nothing while the button is disabled; habilitaDetalhes enables it together with the
    // detail fields.
    if (!btnProcuraDepartamentoProduto->isEnabled())
        return;
    if (const std::optional<int> c = TfrmPesquisaDepartamento::escolhe(this)) {
        // setText fires textChanged, which fills the department name and the section list; the
        // exit call then updates the highlight.
        edtCodDepto->setText(QString::number(*c));
        edtCodDeptoExit();
    }
}

void TfrmCadastroProdutos::btnProcuraFornecedorClick()
{
    if (!btnProcuraFornecedor->isEnabled())
        return;
    if (const std::optional<int> c = TfrmPesquisaFornecProdut::escolhe(this)) {
        // setText fires textChanged, which fills the supplier's name before the highlight is
        // updated.
        edtCodFornec->setText(QString::number(*c));
        edtCodFornecExit();
    }
}

void TfrmCadastroProdutos::edtCodDeptoExit()
{
    // editingFinished also fires on Return, while the field still has the focus, so the focus
    // state is read instead of being assumed lost.
    shell::pintaFoco(edtCodDepto, edtCodDepto->hasFocus());
}

void TfrmCadastroProdutos::edtCodFornecExit()
{
    shell::pintaFoco(edtCodFornec, edtCodFornec->hasFocus());
}

// Returns true for each handled key even when its button is disabled, so the key is consumed;
// every other key, Esc included, returns false.
bool TfrmCadastroProdutos::teclaDeFuncao(int key)
{
    QPushButton* b = nullptr;
    switch (key) {
    case Qt::Key_F1: b = btnNovo; break;
    case Qt::Key_F2: b = btnAlterar; break;
    case Qt::Key_F5: b = btnSalvar; break;
    case Qt::Key_F6: b = btnCancelar; break;
    case Qt::Key_F8: b = btnExcluir; break;
    default: return false;
    }
    // a key acts only while its button does
    if (b->isEnabled())
        b->click();
    return true;
}

bool TfrmCadastroProdutos::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(obj);
        // Key presses filtered for a widget of this window are handled before the widget sees
        // them, so the F-keys also work from inside the fields.
        if (w && w->window() == this && teclaDeFuncao(static_cast<QKeyEvent*>(ev)->key()))
            return true;
    }
    return RegistryWindow::eventFilter(obj, ev);
}

void TfrmCadastroProdutos::keyPressEvent(QKeyEvent* ev)
{
    // Keys that reach the window itself go through the same table.
    if (teclaDeFuncao(ev->key())) {
        ev->accept();
        return;
    }
    RegistryWindow::keyPressEvent(ev);
}

} // namespace stock
