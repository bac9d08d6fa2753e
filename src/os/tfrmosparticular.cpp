/*
 * Opens and edits a service order ("OS") for a walk-in client. The constructor builds every widget
 * in code, then either loads the order named by the session's NumOSEdicao or leaves the window
 * idle until F2 creates a new stored order. m_estado (Ocioso, Novo, Edicao, Consulta) is the
 * shared state: aplicaEstado turns it into enabled buttons and fields, and every handler checks it
 * first. Item lines and discounts are written to storage as soon as they are entered and are read
 * back by carregaLinhas. The header lives only in the widgets until Salvar, where cabecalhoDaTela
 * reads it back and salvaOS writes it. Each storage call runs inside recusou, which shows a Recusa
 * as a warning and reports the failure to the caller.
 */
#include "tfrmosparticular.h"
#include "impressaoentrada.h"
#include "itensos.h"
#include "pagamentosos.h"
#include "procurasos.h"
#include "procurasosjanelas.h"
#include "tfrmcalculadora.h"

#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "shell/session.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include "shell/limitecaracteres.h"

namespace os {

namespace {

// Shown both as the code field's tooltip and, while the mouse is over the field, in lblHint at the
// foot of the window.
const QString kHintCodCli = QStringLiteral("Nesse campo você deverá informar o código do cliente");
const QString kHintPesquisa =
    QStringLiteral("Caso não saiba o código do cliente desejado pode clicar aqui e pesquisar");
// Shown by edtQtExit when the quantity is empty, zero, unparsable or refused by
// quantidadeAjustada.
const QString kQtInvalida = QStringLiteral("Por favor, digite um valor válido para a quantidade desejada");

// Both helpers go through reports::Decimal, so storage values are never formatted through a
// double; valor uses a grouped two-decimal mask.
reports::Decimal dec(const QVariant& v) { return reports::Decimal::fromVariant(v); }
QString valor(const QVariant& v) { return reports::formatMask(QStringLiteral("##,##0.00"), dec(v)); }

// A typed pt-BR amount ("1.234,56"); nullopt when it is no number.
std::optional<reports::Decimal> digitado(const QString& t)
{
    return reports::Decimal::fromBrazilian(t);
}

// Returns an invalid QDate when nothing but mask separators, blanks or spaces remain, so an
// untouched masked field means "no date". It throws Recusa, naming the field, when the text does
// not parse as dd/MM/yyyy; a day 31 typed in a 30-day month is refused in this way.
QDate dataDigitada(const QLineEdit* e, const QString& nome)
{
    QString t = e->text();
    // The stripping happens on a copy, because t must keep its slashes for the parse and for the
    // refusal text.
    if (QString(t).remove(u'/').remove(u'_').trimmed().isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw Recusa(QStringLiteral("Data inválida em \"%1\": %2").arg(nome, t));
    return d;
}

// "HH:mm" of a typed hour, empty when nothing was typed.
QString horaDigitada(const QLineEdit* e)
{
    QString hr = e->text().trimmed();
    // hr is only the emptiness test; the parse below starts again from the field's text, colon
    // included.
    if (hr.remove(u':').trimmed().isEmpty())
        return {};
    // Padding to five characters lets a one-digit hour through: "9:30" becomes "09:30" and parses,
    // while "25:00" fails and is refused.
    const QTime t = QTime::fromString(e->text().trimmed().rightJustified(5, u'0'), QStringLiteral("HH:mm"));
    if (!t.isValid())
        throw Recusa(QStringLiteral("Hora inválida em \"Hr.Previsão:\": %1").arg(e->text()));
    return t.toString(QStringLiteral("HH:mm"));
}

// An invalid date, meaning none stored, clears the field instead of showing a placeholder.
void mostraData(QLineEdit* e, const QDate& d)
{
    e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QLabel* rotulo(const QString& texto, QWidget* parent) { return new QLabel(texto, parent); }

// Gives each field an object name, so that the field can be found by name.
QLineEdit* campo(const QString& nome, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    return e;
}

// Upper-cases text as the clerk types it. textEdited is not emitted by setText, so the rewrite
// below does not call this lambda again, and the text is rewritten only when it really changes.
// The cursor is put back because setText moves it to the end, which would make typing in the
// middle of a word jump.
void maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

// montaTela must run before FormCreate, which clears, enables and fills the widgets that montaTela
// creates.
TfrmOsParticular::TfrmOsParticular(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Abertura de \"OS\""));
    montaTela();
    FormCreate();
}

void TfrmOsParticular::montaTela()
{
    resize(1000, 720);
    // Toolbar buttons never take the keyboard focus and never become the default button, so
    // clicking one leaves the caret in the field being typed in. Each one is also added to the
    // base window's button bar.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        barra()->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo [F2]"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar [F9]"));
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir [F3]"));
    btnPesquisar = botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar Cliente [F4]"));
    btnCalculadora = botao(QStringLiteral("btnCalculadora"), QStringLiteral("Calculadora [F10]"));
    // F3 deletes in this window; F6 prints, as "Imprimir \"OS\" [F6]" of the follow-up list
    btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F6]"));
    // The stretch pushes Sair to the far end of the bar, apart from the working buttons.
    barra()->addStretch();
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    connect(btnNovo, &QPushButton::clicked, this, &TfrmOsParticular::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmOsParticular::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmOsParticular::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmOsParticular::btnExcluirClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmOsParticular::btnPesquisarClick);
    connect(btnCalculadora, &QPushButton::clicked, this, &TfrmOsParticular::btnCalculadoraClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmOsParticular::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmOsParticular::btnSairClick);

    QWidget* w = Panel2;
    // Red banner, visible only in the Consulta state, where aplicaEstado fills it with the billing
    // date.
    lblSituacao = new QLabel(w);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblSituacao->hide();
    area()->addWidget(lblSituacao);
    // header
    auto* cab = new QHBoxLayout;
    lblNumOS = new QLabel(w);
    lblDtEntrada = new QLabel(w);
    lblHrEntrada = new QLabel(w);
    edtDtPrevisao = campo(QStringLiteral("edtDtPrevisao"), w);
    // Every date field uses this mask. An untouched field reads as separators only, which
    // dataDigitada treats as "no date".
    edtDtPrevisao->setInputMask(QStringLiteral("99/99/9999;_"));
    edtHrPrev = campo(QStringLiteral("edtHrPrev"), w);
    // In a Qt input mask, '9' is a required digit and '0' an optional one, so an hour of one digit
    // can be typed; horaDigitada pads it.
    edtHrPrev->setInputMask(QStringLiteral("90:00;_"));
    cab->addWidget(rotulo(QStringLiteral("Número da OS:"), w));
    cab->addWidget(lblNumOS);
    cab->addWidget(rotulo(QStringLiteral("Dt. Entrada:"), w));
    cab->addWidget(lblDtEntrada);
    cab->addWidget(rotulo(QStringLiteral("Hr. Entrada:"), w));
    cab->addWidget(lblHrEntrada);
    cab->addWidget(rotulo(QStringLiteral("Dt. Previsão:"), w));
    cab->addWidget(edtDtPrevisao);
    cab->addWidget(rotulo(QStringLiteral("Hr.Previsão:"), w));
    cab->addWidget(edtHrPrev);
    cab->addStretch();
    area()->addLayout(cab);

    // client
    auto* cli = new QGridLayout;
    edtCodCli = campo(QStringLiteral("edtCodCli"), w);
    edtCodCli->setToolTip(kHintCodCli);
    // At most 18 digits always fits in a qlonglong, so the toLongLong calls on this field cannot
    // overflow. The empty text stays allowed so the field can be cleared.
    edtCodCli->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), edtCodCli));
    // Mouse hover over this button and over the code field changes lblHint (see eventFilter).
    btnPesquisaCliente = new QPushButton(QStringLiteral("..."), w);
    btnPesquisaCliente->setObjectName(QStringLiteral("btnPesquisaCliente"));
    btnPesquisaCliente->setToolTip(kHintPesquisa);
    btnPesquisaCliente->setFocusPolicy(Qt::NoFocus);
    btnPesquisaCliente->setAutoDefault(false);
    connect(btnPesquisaCliente, &QPushButton::clicked, this, &TfrmOsParticular::btnPesquisaClienteClick);
    lblCliente = new QLabel(w);
    lblEndereco = new QLabel(w);
    lblBairro = new QLabel(w);
    lblCidade = new QLabel(w);
    lblUF = new QLabel(w);
    lblFone1 = new QLabel(w);
    lblFone2 = new QLabel(w);
    lblDtUltVisita = new QLabel(w);
    cli->addWidget(rotulo(QStringLiteral("Digite o código do cliente desejado:"), w), 0, 0);
    cli->addWidget(edtCodCli, 0, 1);
    cli->addWidget(btnPesquisaCliente, 0, 2);
    cli->addWidget(lblCliente, 0, 3, 1, 5);
    cli->addWidget(rotulo(QStringLiteral("Endereço:"), w), 1, 0);
    cli->addWidget(lblEndereco, 1, 1, 1, 3);
    cli->addWidget(rotulo(QStringLiteral("Bairro:"), w), 1, 4);
    cli->addWidget(lblBairro, 1, 5);
    cli->addWidget(rotulo(QStringLiteral("Cidade:"), w), 2, 0);
    cli->addWidget(lblCidade, 2, 1);
    cli->addWidget(rotulo(QStringLiteral("UF:"), w), 2, 2);
    cli->addWidget(lblUF, 2, 3);
    cli->addWidget(rotulo(QStringLiteral("Fone 1:"), w), 2, 4);
    cli->addWidget(lblFone1, 2, 5);
    cli->addWidget(rotulo(QStringLiteral("Fone 2:"), w), 2, 6);
    cli->addWidget(lblFone2, 2, 7);
    cli->addWidget(rotulo(QStringLiteral("Dt. Últ. Visita:"), w), 3, 0);
    cli->addWidget(lblDtUltVisita, 3, 1);
    area()->addLayout(cli);

    // payment
    auto* pg = new QHBoxLayout;
    // Both combos are filled by abrePagamentos: a blank first entry with data 0, then one entry
    // for each option with its code as data.
    LcPgto = new QComboBox(w);
    LcPgto->setObjectName(QStringLiteral("LcPgto"));
    LcCodPgto = new QComboBox(w);
    LcCodPgto->setObjectName(QStringLiteral("LcCodPgto"));
    pg->addWidget(rotulo(QStringLiteral("FORMA DE PGTO.:"), w));
    pg->addWidget(LcPgto, 1);
    pg->addWidget(rotulo(QStringLiteral("COND. DE PGTO.:"), w));
    pg->addWidget(LcCodPgto, 1);
    area()->addLayout(pg);

    // device
    auto* ap = new QGridLayout;
    edtMarca = campo(QStringLiteral("edtMarca"), w);
    shell::limitaCaracteres(edtMarca, 30);
    edtModelo = campo(QStringLiteral("edtModelo"), w);
    shell::limitaCaracteres(edtModelo, 30);
    edtNumSerie = campo(QStringLiteral("edtNumSerie"), w);
    shell::limitaCaracteres(edtNumSerie, 20);
    // Brand, model and serial number are upper-cased as typed.
    for (QLineEdit* e : {edtMarca, edtModelo, edtNumSerie})
        maiusculas(e);
    ap->addWidget(rotulo(QStringLiteral("MARCA DO APARELHO"), w), 0, 0);
    ap->addWidget(rotulo(QStringLiteral("MODELO"), w), 0, 1);
    ap->addWidget(rotulo(QStringLiteral("Nº SÉRIE"), w), 0, 2);
    ap->addWidget(edtMarca, 1, 0);
    ap->addWidget(edtModelo, 1, 1);
    ap->addWidget(edtNumSerie, 1, 2);
    // The radio buttons of each group box share a parent, so Qt keeps at most one of them checked.
    rgVoltagem = new QGroupBox(QStringLiteral("VOLTAGEM"), w);
    rgVoltagem->setObjectName(QStringLiteral("rgVoltagem"));
    auto* vl = new QHBoxLayout(rgVoltagem);
    rb110 = new QRadioButton(QStringLiteral("110V"), rgVoltagem);
    rb220 = new QRadioButton(QStringLiteral("220V"), rgVoltagem);
    vl->addWidget(rb110);
    vl->addWidget(rb220);
    // The voltage box spans the label row and the field row of the grid.
    ap->addWidget(rgVoltagem, 0, 3, 2, 1);
    rgTipoAtendimento = new QGroupBox(QStringLiteral("Tipo de Atendimento:"), w);
    rgTipoAtendimento->setObjectName(QStringLiteral("rgTipoAtendimento"));
    auto* ta = new QVBoxLayout(rgTipoAtendimento);
    rbExterno = new QRadioButton(QStringLiteral("Para serviço externo (Recolhimento)"), rgTipoAtendimento);
    rbDomicilio = new QRadioButton(QStringLiteral("Para atendimento em domicílio"), rgTipoAtendimento);
    rbLoja = new QRadioButton(QStringLiteral("Para atendimento na Loja"), rgTipoAtendimento);
    ta->addWidget(rbExterno);
    ta->addWidget(rbDomicilio);
    ta->addWidget(rbLoja);
    ap->addWidget(rgTipoAtendimento, 0, 4, 3, 1);
    chkGarantia = new QCheckBox(QStringLiteral("OS em Garantia"), w);
    chkGarantia->setObjectName(QStringLiteral("chkGarantia"));
    edtDtCompra = campo(QStringLiteral("edtDtCompra"), w);
    edtDtCompra->setInputMask(QStringLiteral("99/99/9999;_"));
    edtNfCompra = campo(QStringLiteral("edtNfCompra"), w);
    // The purchase invoice number takes up to nine digits, or none.
    edtNfCompra->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtNfCompra));
    chkEsperaPeca = new QCheckBox(QStringLiteral("Está esperando Peça"), w);
    chkEsperaPeca->setObjectName(QStringLiteral("chkEsperaPeca"));
    auto* gar = new QHBoxLayout;
    gar->addWidget(chkGarantia);
    gar->addWidget(rotulo(QStringLiteral("DT.COMPRA"), w));
    gar->addWidget(edtDtCompra);
    gar->addWidget(rotulo(QStringLiteral("NOTA DE COMPRA"), w));
    gar->addWidget(edtNfCompra);
    gar->addWidget(chkEsperaPeca);
    ap->addLayout(gar, 2, 0, 1, 4);
    area()->addLayout(ap);

    // pages
    PageControl1 = new QTabWidget(w);
    // NoFocus keeps Tab moving between fields, not onto the tab bar.
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFocusPolicy(Qt::NoFocus);
    // The pages are created without a parent; addTab reparents them into the page control.
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Detalhes do Cliente"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Itens"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Observações/Defeito"));
    area()->addWidget(PageControl1, 1);

    auto* p1 = new QVBoxLayout(TabSheet1);
    grdDebitos = new QTableView(TabSheet1);
    grdDebitos->setObjectName(QStringLiteral("grdDebitos"));
    grdDebitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDebitos->verticalHeader()->hide();
    grdDebitos->setTabKeyNavigation(false);
    // The client's open receivables, rebuilt by mostraCliente and emptied by limpaCliente and
    // after a save.
    m_titulos = new QStandardItemModel(0, 6, this);
    m_titulos->setHorizontalHeaderLabels({QStringLiteral("OS em Aberto"), QStringLiteral("Parc"),
                                          QStringLiteral("Faturamento"), QStringLiteral("Vencimento"),
                                          QStringLiteral("Atraso"), QStringLiteral("Valor")});
    grdDebitos->setModel(m_titulos);
    p1->addWidget(grdDebitos);

    auto* p2 = new QGridLayout(TabSheet2);
    edtCodfunc = campo(QStringLiteral("edtCodfunc"), TabSheet2);
    // The technician code takes up to nine digits, so toInt on it cannot overflow.
    edtCodfunc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtCodfunc));
    btnFunc = new QPushButton(QStringLiteral("..."), TabSheet2);
    btnFunc->setObjectName(QStringLiteral("btnFunc"));
    btnFunc->setFocusPolicy(Qt::NoFocus);
    btnFunc->setAutoDefault(false);
    connect(btnFunc, &QPushButton::clicked, this, &TfrmOsParticular::btnFuncClick);
    lblNomeFunc = new QLabel(TabSheet2);
    edtCodProd = campo(QStringLiteral("edtCodProd"), TabSheet2);
    maiusculas(edtCodProd);
    edtQt = campo(QStringLiteral("edtQt"), TabSheet2);
    edtVlUnit = campo(QStringLiteral("edtVlUnit"), TabSheet2);
    edtVlTotal = campo(QStringLiteral("edtVlTotal"), TabSheet2);
    // The subtotal is only computed by recalculaSubTotal, never typed.
    edtVlTotal->setReadOnly(true);
    edtVlTotal->setFocusPolicy(Qt::NoFocus);
    // Disabled until ProcuraItem finds a product (see aplicaEstado and reiniciaLinha).
    btnInserir = new QPushButton(QStringLiteral("Inserir [F1]"), TabSheet2);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    connect(btnInserir, &QPushButton::clicked, this, &TfrmOsParticular::btnInserirClick);
    lblDescricao = new QLabel(TabSheet2);
    lblPrecoUnit = new QLabel(TabSheet2);
    lblMenorPreco = new QLabel(TabSheet2);
    lblEstoque = new QLabel(TabSheet2);
    p2->addWidget(rotulo(QStringLiteral("Técnico/Responsável:"), TabSheet2), 0, 0);
    p2->addWidget(edtCodfunc, 0, 1);
    p2->addWidget(btnFunc, 0, 2);
    p2->addWidget(lblNomeFunc, 0, 3, 1, 3);
    p2->addWidget(rotulo(QStringLiteral("Código do Produto/Serviço:"), TabSheet2), 1, 0);
    p2->addWidget(rotulo(QStringLiteral("Qtde:"), TabSheet2), 1, 1);
    p2->addWidget(rotulo(QStringLiteral("Valor Unitário:"), TabSheet2), 1, 2);
    p2->addWidget(rotulo(QStringLiteral("Sub. Total:"), TabSheet2), 1, 3);
    p2->addWidget(edtCodProd, 2, 0);
    p2->addWidget(edtQt, 2, 1);
    p2->addWidget(edtVlUnit, 2, 2);
    p2->addWidget(edtVlTotal, 2, 3);
    p2->addWidget(btnInserir, 2, 4);
    auto* info = new QFormLayout;
    info->addRow(QStringLiteral("Item/Serviço..:"), lblDescricao);
    info->addRow(QStringLiteral("Preço Unitário:"), lblPrecoUnit);
    info->addRow(QStringLiteral("Menor Preço...:"), lblMenorPreco);
    info->addRow(QStringLiteral("Estoque.......:"), lblEstoque);
    p2->addLayout(info, 3, 0, 1, 5);
    DBGrid1 = new QTableView(TabSheet2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setTabKeyNavigation(false); // Tab leaves the grid, as in every other field
    // The order's lines. Column 0 also carries coditem under Qt::UserRole, which ExcluirItem2Click
    // reads to know which line to delete.
    m_linhas = new QStandardItemModel(0, 6, this);
    m_linhas->setHorizontalHeaderLabels({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("QTDE"),
                                         QStringLiteral("VL.UNITÁRIO"), QStringLiteral("SUB.TOTAL"),
                                         QStringLiteral("RESPONSÁVEL")});
    DBGrid1->setModel(m_linhas);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // With ActionsContextMenu, a right click on the grid offers this action.
    ExcluirItem2 = new QAction(QStringLiteral("Excluir Item"), DBGrid1);
    ExcluirItem2->setObjectName(QStringLiteral("ExcluirItem2"));
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(ExcluirItem2);
    connect(ExcluirItem2, &QAction::triggered, this, &TfrmOsParticular::ExcluirItem2Click);
    p2->addWidget(DBGrid1, 4, 0, 1, 6);
    p2->setRowStretch(4, 1);

    auto* p3 = new QGridLayout(TabSheet3);
    memObs = new QPlainTextEdit(TabSheet3);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setToolTip(QStringLiteral(
        "Use este campo para informar algum acessório que o cliente tenha deixado com o aparelho"));
    // Tab leaves the memo instead of inserting a tab character; the same holds for the defect
    // memo.
    memObs->setTabChangesFocus(true);
    memDefeito = new QPlainTextEdit(TabSheet3);
    memDefeito->setObjectName(QStringLiteral("memDefeito"));
    memDefeito->setTabChangesFocus(true);
    edtDtChegadaPeca = campo(QStringLiteral("edtDtChegadaPeca"), TabSheet3);
    edtDtChegadaPeca->setInputMask(QStringLiteral("99/99/9999;_"));
    edtNfPeca = campo(QStringLiteral("edtNfPeca"), TabSheet3);
    edtNfPeca->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtNfPeca));
    edtDtNfPeca = campo(QStringLiteral("edtDtNfPeca"), TabSheet3);
    edtDtNfPeca->setInputMask(QStringLiteral("99/99/9999;_"));
    p3->addWidget(rotulo(QStringLiteral("OBSERVAÇÕES:"), TabSheet3), 0, 0);
    p3->addWidget(memObs, 1, 0, 1, 3);
    p3->addWidget(rotulo(QStringLiteral("DEFEITO:"), TabSheet3), 2, 0);
    p3->addWidget(memDefeito, 3, 0, 1, 3);
    p3->addWidget(rotulo(QStringLiteral("DT.CHEGADA PEÇA"), TabSheet3), 4, 0);
    p3->addWidget(rotulo(QStringLiteral("NF.PEÇA"), TabSheet3), 4, 1);
    p3->addWidget(rotulo(QStringLiteral("DT.NF.PEÇA"), TabSheet3), 4, 2);
    p3->addWidget(edtDtChegadaPeca, 5, 0);
    p3->addWidget(edtNfPeca, 5, 1);
    p3->addWidget(edtDtNfPeca, 5, 2);

    // totals panel
    auto* tot = new QGridLayout;
    lblTotProdutos = new QLabel(w);
    lblTotServicos = new QLabel(w);
    lblTotBruto = new QLabel(w);
    lblDesconto = new QLabel(w);
    lblTotLiquido = new QLabel(w);
    // Percentage and amount of discount. Each one is recomputed from the other when it is left,
    // and both are editable only on a new order.
    edtPercDesc = campo(QStringLiteral("edtPercDesc"), w);
    edtDescs = campo(QStringLiteral("edtDescs"), w);
    lblHint = new QLabel(w);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    tot->addWidget(rotulo(QStringLiteral("Total de Produtos...:"), w), 0, 0);
    tot->addWidget(lblTotProdutos, 0, 1);
    tot->addWidget(rotulo(QStringLiteral("Total de Serviços...:"), w), 1, 0);
    tot->addWidget(lblTotServicos, 1, 1);
    tot->addWidget(rotulo(QStringLiteral("Total Bruto..:"), w), 0, 2);
    tot->addWidget(lblTotBruto, 0, 3);
    tot->addWidget(rotulo(QStringLiteral("Desconto.....:"), w), 1, 2);
    tot->addWidget(lblDesconto, 1, 3);
    tot->addWidget(rotulo(QStringLiteral("Total Líquido:"), w), 2, 2);
    tot->addWidget(lblTotLiquido, 2, 3);
    tot->addWidget(rotulo(QStringLiteral("% Desconto:"), w), 0, 4);
    tot->addWidget(edtPercDesc, 0, 5);
    tot->addWidget(rotulo(QStringLiteral("Valor Desconto(R$):"), w), 1, 4);
    tot->addWidget(edtDescs, 1, 5);
    // Shows the hover hints set in eventFilter.
    tot->addWidget(lblHint, 2, 0, 1, 2);
    area()->addLayout(tot);

    for (QLineEdit* e : {edtQt, edtVlUnit, edtPercDesc, edtDescs, edtVlTotal})
        e->setAlignment(Qt::AlignRight);
    // Opening the Itens page locks the client (see TabSheet2Show).
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i) == TabSheet2)
            TabSheet2Show();
    });
    // The code field and its search button send their keys, focus changes and hover events to
    // eventFilter.
    for (QWidget* x : {static_cast<QWidget*>(edtCodCli), static_cast<QWidget*>(btnPesquisaCliente)})
        x->installEventFilter(this);
}

// The window starts idle on the Itens page. When the session names an order to edit, that order is
// loaded in a fixed order of steps. The payment lists are filled before mostraCabecalho, so its
// findData calls can select the stored codes. The client and the technician name are shown next,
// then the lines. m_original is taken last, from the fully shown screen, so that an untouched
// order compares equal in houveAlteracao.
void TfrmOsParticular::FormCreate()
{
    PageControl1->setCurrentWidget(TabSheet2);
    limpaTela();
    aplicaEstado(Estado::Ocioso);
    // Stays enabled while idle; Salvar, Cancelar and Excluir disable it, and Consulta disables it
    // too.
    edtDtPrevisao->setEnabled(true);
    const qlonglong editar = shell::sessao().NumOSEdicao;
    // Zero or a negative number means there is nothing to edit: the window stays idle and empty.
    if (editar <= 0)
        return;
    // A refusal here shows its message and leaves the window idle and cleared.
    recusou([&] {
        Cabecalho c = abreParaEdicao(editar);
        // a billed order (reopened after billing) is shown, never written
        const bool faturada = c.dtfatura.isValid();
        if (!faturada)
            c.status = QStringLiteral("A"); // written when the order is saved
        m_numped = editar;
        m_cabecalho = c;
        abrePagamentos();
        mostraCabecalho(c);
        if (c.codcli > 0) {
            if (const auto cli = clienteDaOS(c.codcli))
                mostraCliente(cli->cliente, cli->titulos);
        }
        if (c.codfunc > 0)
            mostraNomeTecnico(funcionarioExistente(c.codfunc).value_or(QString()));
        carregaLinhas();
        // The baseline for houveAlteracao, which closing and printing use.
        m_original = cabecalhoDaTela();
        aplicaEstado(faturada ? Estado::Consulta : Estado::Edicao);
    });
}

// Turns m_estado into what the clerk may do. For example, Novo enables Salvar, Cancelar, the
// chassis search and both discount fields. Edicao enables Salvar and Excluir but neither Cancelar
// nor the discounts. Consulta keeps only Novo, Excluir, Imprimir and Sair and makes every field
// read-only. Ocioso offers Novo, Sair and, after a save, Imprimir.
void TfrmOsParticular::aplicaEstado(Estado e)
{
    m_estado = e;
    const bool aberto = e == Estado::Novo || e == Estado::Edicao;
    const bool consulta = e == Estado::Consulta;
    btnNovo->setEnabled(!aberto);
    // an open order can always be left; closing asks before dropping changes
    btnSair->setEnabled(true);
    btnSalvar->setEnabled(aberto);
    btnCancelar->setEnabled(e == Estado::Novo);
    // a billed order keeps F3 so that the clerk hears why it cannot go
    btnExcluir->setEnabled(aberto || consulta);
    btnPesquisar->setEnabled(e == Estado::Novo);
    // a new order not saved yet goes away if the window closes: nothing to print
    btnImprimir->setEnabled(m_numped > 0 && e != Estado::Novo);
    // The product lookup, not the state, enables insertion.
    btnInserir->setEnabled(false);
    for (QWidget* x : std::initializer_list<QWidget*>{edtCodCli, btnPesquisaCliente, edtCodfunc, btnFunc, edtCodProd,
                                                      edtQt, edtHrPrev, edtMarca, edtModelo, rgTipoAtendimento, memObs})
        x->setEnabled(aberto);
    edtVlUnit->setEnabled(aberto);
    // Discounts are typed only while the order is new.
    edtPercDesc->setEnabled(e == Estado::Novo);
    edtDescs->setEnabled(e == Estado::Novo);
    // fields the other states never disable; a billed order is read-only throughout
    for (QWidget* x : std::initializer_list<QWidget*>{chkGarantia, chkEsperaPeca, edtNumSerie, edtDtCompra, edtNfCompra,
                                                      LcPgto, LcCodPgto, memDefeito, edtDtChegadaPeca, edtNfPeca,
                                                      edtDtNfPeca, rgVoltagem})
        x->setEnabled(!consulta);
    // The "Excluir Item" context action follows the open state, like the item fields.
    ExcluirItem2->setEnabled(aberto);
    if (consulta) {
        edtDtPrevisao->setEnabled(false);
        lblSituacao->setText(QStringLiteral("Esta \"OS\" já passou pelo caixa (faturada em %1): "
                                            "aberta somente para consulta.")
                                 .arg(reports::dataBR(m_cabecalho.dtfatura)));
        setWindowTitle(QStringLiteral("Abertura de \"OS\" - somente consulta"));
    } else {
        setWindowTitle(QStringLiteral("Abertura de \"OS\""));
    }
    // The banner is shown in Consulta and hidden in every other state.
    lblSituacao->setVisible(consulta);
}

void TfrmOsParticular::limpaTela()
{
    // Zeroing the number also stops aplicaEstado from offering Imprimir afterwards; the button is
    // disabled here directly as well.
    m_numped = 0;
    btnImprimir->setEnabled(false);
    m_cabecalho = Cabecalho{};
    m_original = Cabecalho{};
    m_produto.clear();
    lblNumOS->clear();
    lblDtEntrada->clear();
    lblHrEntrada->clear();
    for (QLineEdit* e : {edtDtPrevisao, edtHrPrev, edtCodCli, edtMarca, edtModelo, edtNumSerie, edtDtCompra,
                         edtNfCompra, edtCodfunc, edtCodProd, edtQt, edtVlUnit, edtVlTotal, edtDtChegadaPeca,
                         edtNfPeca, edtDtNfPeca, edtPercDesc, edtDescs})
        e->clear();
    memObs->clear();
    memDefeito->clear();
    chkGarantia->setChecked(false);
    chkEsperaPeca->setChecked(false);
    // A checked auto-exclusive radio button ignores setChecked(false), so exclusivity is lifted
    // for the uncheck and restored after it.
    for (QGroupBox* g : {rgVoltagem, rgTipoAtendimento})
        for (QRadioButton* r : g->findChildren<QRadioButton*>()) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    // The emptied combos make abrePagamentos rebuild them on its next call, since its "unchanged"
    // test needs a non-empty list.
    LcPgto->clear();
    LcCodPgto->clear();
    lblNomeFunc->clear();
    for (QLabel* l : {lblDescricao, lblPrecoUnit, lblMenorPreco, lblEstoque, lblTotProdutos, lblTotServicos,
                      lblTotBruto, lblDesconto, lblTotLiquido})
        l->clear();
    limpaCliente();
    m_linhas->setRowCount(0);
}

void TfrmOsParticular::limpaCliente()
{
    for (QLabel* l : {lblCliente, lblEndereco, lblBairro, lblCidade, lblUF, lblFone1, lblFone2, lblDtUltVisita})
        l->clear();
    m_titulos->setRowCount(0);
}

// Fills or refreshes both payment combos. An existing list whose entries after the blank one match
// the current options is left alone. Otherwise the list is rebuilt with a blank entry of data 0
// and the previous choice is selected again by its code. For example, if code 3 was chosen and is
// still offered it stays selected; if it was removed, the blank entry is selected.
void TfrmOsParticular::abrePagamentos()
{
    auto enche = [](QComboBox* c, const QList<OpcaoPagamento>& opcoes) {
        QList<OpcaoPagamento> atuais;
        for (int i = 1; i < c->count(); ++i)
            atuais.append({c->itemData(i).toInt(), c->itemText(i)});
        // rebuilding a list under an open or just closed pop-up loses the choice
        if (c->count() > 0 && atuais == opcoes)
            return;
        const QVariant atual = c->currentData();
        c->clear();
        c->addItem(QString(), 0);
        for (const OpcaoPagamento& o : opcoes)
            c->addItem(o.texto, o.codigo);
        // On a first fill currentData is invalid, findData gives -1, and the blank entry is
        // chosen.
        const int i = c->findData(atual);
        c->setCurrentIndex(i < 0 ? 0 : i);
    };
    enche(LcPgto, formasPagamentoOS());
    enche(LcCodPgto, condicoesPagamentoOS());
}

// Writes a stored header into the widgets and must mirror cabecalhoDaTela field for field. The
// codes "110V"/"220V" and "E"/"D"/"I" select the radio buttons, and a payment code missing from
// its list falls back to the blank entry through qMax(0, -1).
void TfrmOsParticular::mostraCabecalho(const Cabecalho& c)
{
    lblNumOS->setText(reports::formatMask(QStringLiteral("0000000"), c.numped));
    lblDtEntrada->setText(reports::dataBR(c.dtpedido));
    lblHrEntrada->setText(c.hrPedido);
    mostraData(edtDtPrevisao, c.dtprevisao);
    edtHrPrev->setText(c.hrPrevEntrega);
    edtCodCli->setText(c.codcli > 0 ? QString::number(c.codcli) : QString());
    LcPgto->setCurrentIndex(qMax(0, LcPgto->findData(c.codForma)));
    LcCodPgto->setCurrentIndex(qMax(0, LcCodPgto->findData(c.codMoeda)));
    edtMarca->setText(c.marca);
    edtModelo->setText(c.modelo);
    edtNumSerie->setText(c.numeroSerie);
    rb110->setChecked(c.voltagem == QLatin1String("110V"));
    rb220->setChecked(c.voltagem == QLatin1String("220V"));
    rbExterno->setChecked(c.tipoAtendimento == QLatin1String("E"));
    rbDomicilio->setChecked(c.tipoAtendimento == QLatin1String("D"));
    rbLoja->setChecked(c.tipoAtendimento == QLatin1String("I"));
    chkGarantia->setChecked(c.garantia);
    mostraData(edtDtCompra, c.dtCompraAparelho);
    edtNfCompra->setText(c.nfCompra);
    chkEsperaPeca->setChecked(c.esperaPeca);
    memObs->setPlainText(c.obs);
    memDefeito->setPlainText(c.defeito);
    mostraData(edtDtChegadaPeca, c.dtChegadaPeca);
    edtNfPeca->setText(c.nfPeca);
    mostraData(edtDtNfPeca, c.dtNfPeca);
    // A zero technician or client code shows as an empty field, which cabecalhoDaTela reads back
    // as 0.
    edtCodfunc->setText(c.codfunc > 0 ? QString::number(c.codfunc) : QString());
    edtDescs->setText(reports::formatMask(QStringLiteral("0.00"), dec(c.vlDesconto)));
    edtPercDesc->setText(reports::formatMask(QStringLiteral("0.00"), dec(c.percDesconto)));
}

// Reads the header back from the widgets on top of m_cabecalho, so fields the screen does not show
// (billing date, status, entry date and time) travel unchanged into the save and the comparison.
// It throws Recusa on a bad date or hour. A field added to only one of this method and
// mostraCabecalho would make houveAlteracao see a change on every untouched order, or miss real
// ones.
Cabecalho TfrmOsParticular::cabecalhoDaTela() const
{
    Cabecalho c = m_cabecalho;
    c.numped = m_numped;
    // An empty code reads as 0, which is "no client" everywhere else in this window.
    c.codcli = edtCodCli->text().trimmed().toLongLong();
    c.dtprevisao = dataDigitada(edtDtPrevisao, QStringLiteral("Dt. Previsão:"));
    c.hrPrevEntrega = horaDigitada(edtHrPrev);
    c.codForma = LcPgto->currentData().toInt();
    c.codMoeda = LcCodPgto->currentData().toInt();
    c.marca = edtMarca->text();
    c.modelo = edtModelo->text();
    c.numeroSerie = edtNumSerie->text();
    // The voltage is empty when neither button is checked.
    c.voltagem = rb110->isChecked() ? QStringLiteral("110V") : rb220->isChecked() ? QStringLiteral("220V") : QString();
    c.tipoAtendimento = rbExterno->isChecked() ? QStringLiteral("E")
        : rbDomicilio->isChecked()             ? QStringLiteral("D")
        : rbLoja->isChecked()                  ? QStringLiteral("I")
                                               : QString();
    c.garantia = chkGarantia->isChecked();
    c.dtCompraAparelho = dataDigitada(edtDtCompra, QStringLiteral("DT.COMPRA"));
    c.nfCompra = edtNfCompra->text();
    c.esperaPeca = chkEsperaPeca->isChecked();
    c.obs = memObs->toPlainText();
    c.defeito = memDefeito->toPlainText();
    c.dtChegadaPeca = dataDigitada(edtDtChegadaPeca, QStringLiteral("DT.CHEGADA PEÇA"));
    c.nfPeca = edtNfPeca->text();
    c.dtNfPeca = dataDigitada(edtDtNfPeca, QStringLiteral("DT.NF.PEÇA"));
    c.codfunc = edtCodfunc->text().trimmed().toInt();
    return c;
}

// Runs the same parsers as cabecalhoDaTela, in the same order, to find the first field a save
// refused. It returns null when the refusal came from somewhere else. The field name passed is
// empty because only the throw matters here.
QLineEdit* TfrmOsParticular::campoRecusado() const
{
    const auto recusa = [](const std::function<void()>& le) {
        try {
            le();
            return false;
        } catch (const Recusa&) {
            return true;
        }
    };
    if (recusa([&] { dataDigitada(edtDtPrevisao, {}); }))
        return edtDtPrevisao;
    if (recusa([&] { horaDigitada(edtHrPrev); }))
        return edtHrPrev;
    for (QLineEdit* e : {edtDtCompra, edtDtChegadaPeca, edtDtNfPeca})
        if (recusa([&] { dataDigitada(e, {}); }))
            return e;
    return nullptr;
}

// The clerk corrects what was refused without hunting for it, on whatever page it is.
void TfrmOsParticular::voltaAoCampo(QLineEdit* e)
{
    // Walks up from the field to the window and selects the tab page among its ancestors, if any,
    // before giving the field the focus.
    for (QWidget* w = e; w && w != this; w = w->parentWidget())
        if (const int i = PageControl1->indexOf(w); i >= 0)
            PageControl1->setCurrentIndex(i);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
}

// A new order with lines already counts as changed even with an untouched header, because those
// lines are stored already.
bool TfrmOsParticular::houveAlteracao() const
{
    if (m_estado == Estado::Novo && m_linhas->rowCount() > 0)
        return true;
    try {
        return !(cabecalhoDaTela() == m_original);
    } catch (const Recusa&) {
        // The throw from cabecalhoDaTela means at least one field holds something other than a
        // stored value.
        return true; // a half-typed date is a change too
    }
}

// Leaving an open order: nothing is written; a new order that was never saved
// goes away with its lines, so it never shows in the follow-up or billing lists.
bool TfrmOsParticular::podeSair()
{
    // Idle and read-only orders close freely. Answering "no" to the question returns false, and
    // done() then keeps the window open.
    if (m_estado != Estado::Novo && m_estado != Estado::Edicao)
        return true;
    if (houveAlteracao()
        && !shell::pergunta(this, QStringLiteral("Deseja sair sem gravar as alterações?"), QStringLiteral("Atenção"),
                            shell::Icon::Question, false))
        return false;
    // A new order was stored by novaOS when F2 was pressed, so leaving it, changed or not, removes
    // it again.
    if (m_estado == Estado::Novo)
        recusou([&] { cancelaOS(m_numped); });
    aplicaEstado(Estado::Ocioso);
    return true;
}

// Returns true when the handler threw a Recusa, whose text is shown as a warning, or when executa
// reports a failure. Callers use it to stop a sequence of steps at the first failure.
bool TfrmOsParticular::recusou(const std::function<void()>& handler)
{
    bool recusado = false;
    const bool ok = executa([&] {
        try {
            handler();
        } catch (const Recusa& r) {
            recusado = true;
            shell::mensagem(this, r.texto(), r.titulo(), shell::Icon::Warning);
        }
    });
    return recusado || !ok;
}

void TfrmOsParticular::btnNovoClick()
{
    // F2 reaches here through teclaDeFuncao even when the button is disabled, so the button's
    // state is the guard.
    if (!btnNovo->isEnabled())
        return;
    const bool falhou = recusou([&] {
        limpaTela();
        PageControl1->setCurrentWidget(TabSheet2);
        abrePagamentos();
        // The new order is created in storage at once; its number is what lines, client and
        // discounts are written against.
        m_numped = novaOS(shell::sessao().CodUsuarioLogado);
        m_cabecalho = *carregaOS(m_numped);
        mostraCabecalho(m_cabecalho);
        // The discount fields start empty on a new order instead of showing formatted zeros.
        edtDescs->clear();
        edtPercDesc->clear();
        aplicaEstado(Estado::Novo);
        carregaLinhas();
        // The baseline is taken after the state and the lines are in place, just as FormCreate
        // does.
        m_original = cabecalhoDaTela();
    });
    if (falhou)
        return;
    // The focus moves only on success; after a refusal the window is left as recusou found it.
    edtCodCli->setFocus();
}

// Shows a client's data from the map keys used below and rebuilds the receivables grid; the delay
// and amount columns are right-aligned.
void TfrmOsParticular::mostraCliente(const QVariantMap& c, const QList<QVariantMap>& titulos)
{
    lblCliente->setText(c.value(QStringLiteral("cliente")).toString());
    lblEndereco->setText(c.value(QStringLiteral("endereco")).toString());
    lblBairro->setText(c.value(QStringLiteral("bairro")).toString());
    lblCidade->setText(c.value(QStringLiteral("cidade")).toString());
    lblUF->setText(c.value(QStringLiteral("uf")).toString());
    lblFone1->setText(c.value(QStringLiteral("tel1")).toString());
    lblFone2->setText(c.value(QStringLiteral("tel2")).toString());
    lblDtUltVisita->setText(reports::dataBR(c.value(QStringLiteral("dtultvisita")).toDate()));
    m_titulos->setRowCount(0);
    for (const QVariantMap& t : titulos) {
        QList<QStandardItem*> linha;
        linha << new QStandardItem(t.value(QStringLiteral("numped")).toString())
              << new QStandardItem(t.value(QStringLiteral("parcela")).toString())
              << new QStandardItem(reports::dataBR(t.value(QStringLiteral("dtfaturamento")).toDate()))
              << new QStandardItem(reports::dataBR(t.value(QStringLiteral("dtvencimento")).toDate()))
              << new QStandardItem(t.value(QStringLiteral("atraso")).toString())
              << new QStandardItem(valor(t.value(QStringLiteral("vlliq"))));
        linha[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_titulos->appendRow(linha);
    }
}

// Runs when the client code field is left. It does nothing outside an open order or while the
// field is locked by the Itens page. An empty field opens the search, and opens it once more if
// still empty. A code already in use does nothing further. An unknown code is announced, the
// search opens, and if the search leaves another code, voltaCliente restores the order's own
// client. For example, with client 15 on the order, typing the unknown 99 and closing the search
// shows 15 again.
void TfrmOsParticular::edtCodCliExit()
{
    if ((m_estado != Estado::Novo && m_estado != Estado::Edicao) || !edtCodCli->isEnabled())
        return;
    if (edtCodCli->text().trimmed().isEmpty()) {
        btnPesquisaClienteClick();
        if (edtCodCli->text().trimmed().isEmpty())
            btnPesquisaClienteClick();
        return;
    }
    const qlonglong codcli = edtCodCli->text().trimmed().toLongLong();
    // A code equal to the order's own client needs no new lookup; zero never matches, so it is
    // always looked up.
    if (codcli == m_cabecalho.codcli && codcli > 0)
        return;
    std::optional<ClienteOS> c;
    if (recusou([&] { c = clienteOS(codcli); }))
        return;
    if (c) {
        m_cabecalho.codcli = codcli;
        mostraCliente(c->cliente, c->titulos);
        return;
    }
    shell::mensagem(this, kClienteNaoEncontrado, QStringLiteral("Atenção!"), shell::Icon::Information);
    btnPesquisaClienteClick();
    // nothing chosen: the code goes back to the order's client, never an unknown one
    if (edtCodCli->text().trimmed().toLongLong() != m_cabecalho.codcli)
        voltaCliente();
}

// A new order takes its client at once; an order being edited only when it is
// saved, so that closing it without saving leaves it as it was.
std::optional<ClienteOS> TfrmOsParticular::clienteOS(qlonglong codcli)
{
    if (m_estado != Estado::Novo)
        return clienteDaOS(codcli);
    // Existence is checked first, so that an unknown code is never written onto the stored order.
    if (!clienteDaOS(codcli))
        return std::nullopt;
    return entraCliente(m_numped, codcli);
}

// Puts the order's own client back into the code field and the labels, or leaves both empty when
// the order has none.
void TfrmOsParticular::voltaCliente()
{
    edtCodCli->setText(m_cabecalho.codcli > 0 ? QString::number(m_cabecalho.codcli) : QString());
    limpaCliente();
    if (m_cabecalho.codcli > 0)
        recusou([&] {
            if (const auto c = clienteDaOS(m_cabecalho.codcli))
                mostraCliente(c->cliente, c->titulos);
        });
}

// Takes ownership of the dialog, so it is deleted on every return path. Both callers pass search
// windows derived from JanelaProcura, which the cast below relies on.
void TfrmOsParticular::escolheCliente(QDialog* procura)
{
    std::unique_ptr<QDialog> dono(procura);
    if (procura->exec() != QDialog::Accepted)
        return;
    const QVariant codigo = static_cast<JanelaProcura*>(procura)->escolhido();
    if (!codigo.isValid())
        return;
    std::optional<ClienteOS> c;
    // A refused or unknown choice leaves both the field and the order's client as they were.
    if (recusou([&] { c = clienteOS(codigo.toLongLong()); }) || !c)
        return;
    // The field and m_cabecalho.codcli are set together, so edtCodCliExit later finds them equal
    // and does not look the code up again.
    edtCodCli->setText(codigo.toString());
    m_cabecalho.codcli = codigo.toLongLong();
    mostraCliente(c->cliente, c->titulos);
}

void TfrmOsParticular::btnPesquisaClienteClick()
{
    if (!aberto() || !btnPesquisaCliente->isEnabled())
        return;
    escolheCliente(new TfrmProcuraClienteOSParticular(this));
}

// The letter typed in the code field becomes the start of the name search.
void TfrmOsParticular::procuraClientePorNome(const QString& inicio)
{
    if (!aberto() || !edtCodCli->isEnabled())
        return;
    auto* procura = new TfrmProcuraClienteOSParticular(this);
    procura->edtProcura->setText(inicio);
    procura->edtProcura->setFocus();
    escolheCliente(procura);
}

// F4 searches clients by chassis; aplicaEstado enables it only on a new order.
void TfrmOsParticular::btnPesquisarClick()
{
    if (!btnPesquisar->isEnabled())
        return;
    escolheCliente(new TfrmBuscaClienteChassi(this));
}

void TfrmOsParticular::TabSheet2Show()
{
    // once the lines are being entered the client is fixed
    if (aberto() && edtCodCli->text().trimmed().toLongLong() > 0) {
        edtCodCli->setEnabled(false);
        btnPesquisaCliente->setEnabled(false);
    }
}

void TfrmOsParticular::mostraNomeTecnico(const QString& nome)
{
    lblNomeFunc->setText(nome);
}

// Handles Enter in the technician code. An empty or zero code means a line without a technician. A
// code that is found shows its name and moves on. Any other code opens the technician search and
// brings the focus back to this field.
void TfrmOsParticular::edtCodfuncKeyPress()
{
    const QString t = edtCodfunc->text().trimmed();
    if (t.isEmpty() || t.toInt() == 0) {
        // no technician: a line without one
        edtCodfunc->clear();
        mostraNomeTecnico(QString());
        focusNextChild();
        return;
    }
    bool achou = false;
    recusou([&] {
        const auto nome = funcionarioExistente(shell::SomenteNumeros(t).toInt());
        achou = nome.has_value();
        if (achou)
            mostraNomeTecnico(*nome);
    });
    if (achou) {
        focusNextChild();
        return;
    }
    mostraNomeTecnico(QString());
    btnFuncClick();
    edtCodfunc->setFocus();
}

// The dialog is a local, so it is gone on return. A choice fills the code field and then looks up
// the technician's name.
void TfrmOsParticular::btnFuncClick()
{
    if (!aberto() || !btnFunc->isEnabled())
        return;
    TfrmPesquisaTecnicoOS procura(this);
    if (procura.exec() != QDialog::Accepted || !procura.escolhido().isValid())
        return;
    edtCodfunc->setText(procura.escolhido().toString());
    recusou([&] { mostraNomeTecnico(nomeTecnicoComissionado(procura.escolhido().toInt())); });
}

// Looks up the product in the code field. An empty code is looked up as 0. A code that is not a
// number skips the lookup and goes straight to the product search. A product that is found fills
// the info labels, sets quantity 1 and its unit price with three decimals, computes the subtotal
// and enables Inserir. Otherwise the labels are cleared and the product search opens; a choice
// from it runs this method again with the chosen code.
void TfrmOsParticular::ProcuraItem()
{
    if (!aberto())
        return;
    QString codigo = edtCodProd->text().trimmed();
    if (codigo.isEmpty())
        codigo = QStringLiteral("0");
    std::optional<QVariantMap> prod;
    const bool falhou = recusou([&] {
        // The unit price field is enabled for each lookup by podeAlterarPrecoUnitario, and
        // btnInserirClick reads the price only when it is enabled.
        edtVlUnit->setEnabled(podeAlterarPrecoUnitario());
        bool ok = false;
        const int cod = codigo.toInt(&ok);
        if (ok)
            prod = produto(cod);
    });
    if (falhou)
        return;
    if (prod) {
        m_produto = *prod;
        lblDescricao->setText(prod->value(QStringLiteral("descricao")).toString());
        lblPrecoUnit->setText(valor(prod->value(QStringLiteral("punit"))));
        lblMenorPreco->setText(valor(prod->value(QStringLiteral("vlmenorpreco"))));
        lblEstoque->setText(reports::formatMask(QStringLiteral("##,##0.###"), dec(prod->value(QStringLiteral("qtestoque")))));
        btnInserir->setEnabled(true);
        edtQt->setText(QStringLiteral("1"));
        edtVlUnit->setText(reports::formatMask(QStringLiteral("0.000"), dec(prod->value(QStringLiteral("punit")))));
        recalculaSubTotal();
        return;
    }
    m_produto.clear();
    for (QLabel* l : {lblDescricao, lblPrecoUnit, lblMenorPreco, lblEstoque})
        l->clear();
    {
        TfrmProcProdOS procura(this);
        if (procura.exec() == QDialog::Accepted && procura.escolhido().isValid()) {
            edtCodProd->setText(procura.escolhido().toString());
            ProcuraItem();
        }
    }
    btnInserir->setEnabled(false);
}

void TfrmOsParticular::edtCodProdExit()
{
    // an empty or zero code is no product: the clerk is just passing by
    const QString t = edtCodProd->text().trimmed();
    // True for an empty text (0 == 0) and for "000", but not for "100" (2 != 3).
    if (t.count(u'0') == t.size()) {
        // Clearing the modified flag keeps a later focus-out without typing from looking the code
        // up again (see eventFilter).
        edtCodProd->setModified(false);
        return;
    }
    ProcuraItem();
    edtCodProd->setModified(false);
}

// An empty quantity or price leaves the previous subtotal as it is. Text that does not parse shows
// 0. Otherwise the product is exact: units are multiplied and scales added. For example, 2,5 (25
// at scale 1) times 3,20 (320 at scale 2) gives 8000 at scale 3, which is 8,000.
void TfrmOsParticular::recalculaSubTotal()
{
    const auto qt = digitado(edtQt->text());
    const auto pu = digitado(edtVlUnit->text());
    if (edtQt->text().trimmed().isEmpty() || edtVlUnit->text().trimmed().isEmpty())
        return;
    if (!qt || !pu) {
        edtVlTotal->setText(QStringLiteral("0"));
        return;
    }
    const reports::Decimal total{qt->units * pu->units, qt->scale + pu->scale};
    edtVlTotal->setText(reports::formatMask(QStringLiteral("##,##0.000"), total));
}

// Validates and normalizes the quantity and returns true only when it is accepted; btnInserirClick
// relies on that result. An empty field becomes 0 and is then refused, since only a positive
// quantity passes to quantidadeAjustada. A Recusa from quantidadeAjustada is also treated as
// invalid.
bool TfrmOsParticular::edtQtExit()
{
    if (!aberto() || m_saindoQt)
        return false;
    if (edtQt->text().trimmed().isEmpty())
        edtQt->setText(QStringLiteral("0"));
    const auto qt = digitado(edtQt->text());
    QString ajustada;
    if (qt && qt->units > 0) {
        try {
            ajustada = quantidadeAjustada(m_produto.value(QStringLiteral("TipoFracionamento")).toString(), qt->text());
        } catch (const Recusa&) {
            ajustada.clear();
        }
    }
    if (ajustada.isEmpty()) {
        // While the message is up, a focus-out of this field comes back here and returns at once,
        // so only one message is shown.
        m_saindoQt = true;
        shell::Dialogs::instance().message(this, kQtInvalida, QStringLiteral("Atenção"), shell::Icon::Error);
        edtQt->setFocus();
        m_saindoQt = false;
        return false;
    }
    // The adjusted quantity comes back with a dot and is shown with a comma, so "1.5" is shown as
    // "1,5".
    edtQt->setText(QString(ajustada).replace(u'.', u','));
    shell::pintaFoco(edtQt, false);
    // Insertion needs both an accepted quantity and a product found by ProcuraItem.
    btnInserir->setEnabled(!m_produto.isEmpty());
    recalculaSubTotal();
    return true;
}

void TfrmOsParticular::edtVlUnitExit()
{
    if (!aberto())
        return;
    const QString t = edtVlUnit->text().trimmed();
    // An empty price or a bare "0" becomes 1; "0,00" is not "0" and is kept.
    if (t.isEmpty() || t == QLatin1String("0"))
        edtVlUnit->setText(QStringLiteral("1"));
    recalculaSubTotal();
}

// Readies the entry row for the next item, with the product code selected so that it can simply be
// typed over.
void TfrmOsParticular::reiniciaLinha()
{
    m_produto.clear();
    edtCodProd->setText(QStringLiteral("0"));
    edtQt->setText(QStringLiteral("1"));
    edtVlUnit->setText(QStringLiteral("0,00"));
    edtVlTotal->setText(QStringLiteral("0,00"));
    btnInserir->setEnabled(false);
    edtCodProd->setFocus();
    edtCodProd->selectAll();
}

// Adds the typed line to the stored order. It needs a client, checks a code typed but not yet
// confirmed, validates the quantity and, when the field is enabled, the unit price. Only then does
// insereItem write the line. After that the grid and totals are reloaded and the entry row is
// reset.
void TfrmOsParticular::btnInserirClick()
{
    if (!aberto() || !btnInserir->isEnabled())
        return;
    const qlonglong naTela = edtCodCli->text().trimmed().toLongLong();
    if (naTela <= 0) {
        shell::mensagem(this, QStringLiteral("Informe o Cliente por favor"), QStringLiteral("Lançamento de OS"),
                        shell::Icon::Information);
        edtCodCli->setEnabled(true);
        edtCodCli->setFocus();
        return;
    }
    // a code typed but not yet checked (F1 straight from the field) is checked first
    if (naTela != m_cabecalho.codcli) {
        edtCodCliExit();
        // Stops unless the check left a known client that matches the field.
        if (m_cabecalho.codcli <= 0 || edtCodCli->text().trimmed().toLongLong() != m_cabecalho.codcli)
            return;
    }
    if (!edtQtExit())
        return;
    QString punit;
    // With the price field disabled, punit stays empty, which is what insereItem receives in that
    // case.
    if (edtVlUnit->isEnabled()) {
        const auto pu = digitado(edtVlUnit->text());
        if (!pu || pu->units < 0) {
            shell::mensagem(this, QStringLiteral("Valor unitário inválido."), QStringLiteral("Atenção"),
                            shell::Icon::Error);
            edtVlUnit->setFocus();
            return;
        }
        punit = pu->text();
    }
    // edtQtExit has just accepted and rewritten this text.
    const QString qt = digitado(edtQt->text())->text();
    const bool falhou = recusou([&] {
        insereItem({m_numped, m_cabecalho.codcli, m_produto.value(QStringLiteral("codprod")).toInt(), qt, punit,
                    edtCodfunc->text()});
    });
    // After a refusal the focus goes to the technician field when a code is typed there; the entry
    // row keeps its values.
    if (falhou) {
        if (!edtCodfunc->text().trimmed().isEmpty())
            edtCodfunc->setFocus();
        return;
    }
    recusou([&] { carregaLinhas(); });
    reiniciaLinha();
}

// Deletes the selected line from storage at once, after a confirmation, then reloads the grid and
// totals.
void TfrmOsParticular::ExcluirItem2Click()
{
    if (!aberto())
        return;
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // The line's key comes from column 0's UserRole, set by carregaLinhas.
    const qlonglong coditem = m_linhas->index(i.row(), 0).data(Qt::UserRole).toLongLong();
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer excluir esse item?"), QStringLiteral("Pergunta"),
                         shell::Icon::Question))
        return;
    recusou([&] {
        excluiItem(m_numped, coditem);
    });
    recusou([&] { carregaLinhas(); });
    reiniciaLinha();
}

// Rebuilds the lines grid from storage and the totals panel from totaisOS; every insertion,
// deletion and discount change ends here.
void TfrmOsParticular::carregaLinhas()
{
    m_linhas->setRowCount(0);
    const QBrush amarelo(Qt::yellow);
    const QBrush preto(Qt::black);
    for (const QVariantMap& l : linhasOS(m_numped)) {
        QList<QStandardItem*> linha;
        linha << new QStandardItem(l.value(QStringLiteral("codprod")).toString())
              << new QStandardItem(l.value(QStringLiteral("descricao")).toString())
              << new QStandardItem(reports::formatMask(QStringLiteral("##,##0.###"), dec(l.value(QStringLiteral("qt")))))
              << new QStandardItem(reports::formatMask(QStringLiteral("##,##0.00##"), dec(l.value(QStringLiteral("punit")))))
              << new QStandardItem(valor(l.value(QStringLiteral("vlliq"))))
              << new QStandardItem(l.value(QStringLiteral("nome")).toString());
        linha[0]->setData(l.value(QStringLiteral("coditem")), Qt::UserRole);
        for (int c = 2; c <= 4; ++c)
            linha[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // services are drawn on yellow
        if (l.value(QStringLiteral("revenda")).toString() == QLatin1String("N"))
            for (QStandardItem* it : linha) {
                it->setBackground(amarelo);
                it->setForeground(preto);
            }
        m_linhas->appendRow(linha);
    }
    const Totais t = totaisOS(m_numped);
    lblTotProdutos->setText(valor(t.produtos));
    lblTotServicos->setText(valor(t.servicos));
    lblTotBruto->setText(valor(t.bruto));
    lblDesconto->setText(valor(t.desconto));
    lblTotLiquido->setText(valor(t.liquido));
}

// Applies a discount amount typed on a new order. The stored order returns the matching
// percentage, and both fields are shown with two decimals. Empty text counts as 0. An amount that
// does not parse is refused with a message, and the totals are reloaded in both cases.
void TfrmOsParticular::edtDescsExit()
{
    // leaving the field untouched must not recompute a discount (the rounded
    // percentage would move it by a cent)
    if (m_estado != Estado::Novo || !edtDescs->isEnabled() || !edtDescs->isModified())
        return;
    if (edtDescs->text().trimmed().isEmpty())
        edtDescs->setText(QStringLiteral("0"));
    const auto v = digitado(edtDescs->text());
    recusou([&] {
        if (!v)
            throw Recusa(QStringLiteral("Valor de desconto inválido."));
        QString perc;
        perc = aplicaValorDesconto(m_numped, v->text());
        edtPercDesc->setText(reports::formatMask(QStringLiteral("0.00"), dec(perc)));
        edtDescs->setText(reports::formatMask(QStringLiteral("0.00"), *v));
    });
    recusou([&] { carregaLinhas(); });
}

// The same as edtDescsExit, from the percentage to the amount.
void TfrmOsParticular::edtPercDescExit()
{
    if (m_estado != Estado::Novo || !edtPercDesc->isEnabled() || !edtPercDesc->isModified())
        return;
    if (edtPercDesc->text().trimmed().isEmpty())
        edtPercDesc->setText(QStringLiteral("0"));
    const auto p = digitado(edtPercDesc->text());
    recusou([&] {
        if (!p)
            throw Recusa(QStringLiteral("Percentual de desconto inválido."));
        QString vl;
        vl = aplicaPercentualDesconto(m_numped, p->text());
        edtDescs->setText(reports::formatMask(QStringLiteral("0.00"), dec(vl)));
    });
    recusou([&] { carregaLinhas(); });
}

// Writes the header after a confirmation. cabecalhoDaTela may refuse a bad date or hour, and
// m_cabecalho takes the new header only after salvaOS succeeds. On success the window goes idle,
// the number is kept so the order can be printed, the receivables grid is emptied and printing is
// offered.
void TfrmOsParticular::btnSalvarClick()
{
    if (!aberto() || !btnSalvar->isEnabled())
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer encerrar essa OS?"), QStringLiteral("Atenção"),
                         shell::Icon::Question))
        return;
    const bool falhou = recusou([&] {
        const Cabecalho c = cabecalhoDaTela();
        salvaOS(c, shell::sessao().UsuarioLogado);
        m_cabecalho = c;
        carregaLinhas();
    });
    if (falhou) {
        // Returns the focus to the field that caused the refusal, switching page first; a refusal
        // from salvaOS itself finds no field, and nothing moves.
        if (QLineEdit* e = campoRecusado())
            voltaAoCampo(e);
        return;
    }
    aplicaEstado(Estado::Ocioso);
    edtDtPrevisao->setEnabled(false);
    shell::mensagem(this, QStringLiteral("OS gravada com sucesso."), QStringLiteral("Atenção"),
                    shell::Icon::Information);
    m_titulos->setRowCount(0);
    if (shell::pergunta(this, QStringLiteral("Deseja imprimir a OS agora?"), QStringLiteral("Atenção"),
                        shell::Icon::Information))
        executa([&] { ofereceImpressaoEntrada(m_numped, this); });
}

// Prints the stored order, so an edited order with unsaved changes is refused with a message
// first.
void TfrmOsParticular::btnImprimirClick()
{
    if (!btnImprimir->isEnabled() || m_numped <= 0)
        return;
    // the form shows what is stored: changes typed since the last save are not on it
    if (m_estado == Estado::Edicao && houveAlteracao()) {
        shell::mensagem(this,
                        QStringLiteral("Há alterações nesta \"OS\" que ainda não foram gravadas. "
                                       "Grave a \"OS\" com \"Salvar [F5]\" antes de imprimir."),
                        QStringLiteral("Atenção"), shell::Icon::Information);
        return;
    }
    executa([&] { ofereceImpressaoEntrada(m_numped, this); });
}

// Removes a new order from storage. Answering "no" keeps the order and shows the
// Observações/Defeito page. A refusal from cancelaOS keeps the order open.
void TfrmOsParticular::btnCancelarClick()
{
    if (m_estado != Estado::Novo || !btnCancelar->isEnabled())
        return;
    if (!shell::pergunta(this, QStringLiteral("Tem certeza de que quer cancelar o pedido?"), QStringLiteral("Atenção"),
                         shell::Icon::Question)) {
        PageControl1->setCurrentWidget(TabSheet3);
        return;
    }
    if (recusou([&] { cancelaOS(m_numped); }))
        return;
    aplicaEstado(Estado::Ocioso);
    // limpaTela zeroes the number and disables Imprimir after aplicaEstado, so a cancelled number
    // is never offered for printing.
    limpaTela();
    edtDtPrevisao->setEnabled(false);
}

// Deletes the current order. In Consulta, or for any order with a billing date, it only shows the
// refusal message. Deletion needs an open order, and the window is cleared only when excluiOS
// succeeds.
void TfrmOsParticular::btnExcluirClick()
{
    if (!btnExcluir->isEnabled())
        return;
    // the same refusal as the follow-up list's: billing's receivable and stock movements point at the order
    if (m_estado == Estado::Consulta || m_cabecalho.dtfatura.isValid()) {
        shell::mensagem(this, kPedidoFaturadoNaoExclui, QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    }
    if (!aberto())
        return;
    if (recusou([&] { excluiOS(m_numped); }))
        return;
    aplicaEstado(Estado::Ocioso);
    limpaTela();
    edtDtPrevisao->setEnabled(false);
}

void TfrmOsParticular::btnSairClick()
{
    if (!btnSair->isEnabled())
        return;
    // Closing goes through done(), where podeSair decides.
    accept();
}

void TfrmOsParticular::done(int r)
{
    // Sair, Esc and the window's close button all end here
    if (!podeSair())
        return;
    // Clears the order number so that the next opening of this window starts without an order to
    // edit.
    shell::sessao().NumOSEdicao = 0;
    shell::TfrmModelo::done(r);
}

void TfrmOsParticular::btnCalculadoraClick()
{
    TfrmCalculadora calc(this);
    calc.exec();
}

void TfrmOsParticular::teclaEsc()
{
    btnSairClick();
}

// Maps function keys to the toolbar actions and returns whether the key was one of them. Each
// action checks its own enabled state. F7 opens the product query window by its registered name,
// and F8 is not mapped.
bool TfrmOsParticular::teclaDeFuncao(int key)
{
    switch (key) {
    case Qt::Key_F1:
        btnInserirClick();
        return true;
    case Qt::Key_F2:
        btnNovoClick();
        return true;
    case Qt::Key_F3:
        btnExcluirClick();
        return true;
    case Qt::Key_F4:
        btnPesquisarClick();
        return true;
    case Qt::Key_F5:
        btnSalvarClick();
        return true;
    case Qt::Key_F6:
        btnImprimirClick();
        return true;
    case Qt::Key_F7:
        shell::WindowRegistry::instance().abre(QStringLiteral("ConsultaProdutos"), this);
        return true;
    case Qt::Key_F9:
        btnCancelarClick();
        return true;
    case Qt::Key_F10:
        btnCalculadoraClick();
        return true;
    case Qt::Key_Escape:
        teclaEsc();
        return true;
    default:
        return false;
    }
}

// Function keys that reach the window itself are handled in the same way as those from filtered
// fields.
void TfrmOsParticular::keyPressEvent(QKeyEvent* ev)
{
    if (teclaDeFuncao(ev->key())) {
        ev->accept();
        return;
    }
    shell::TfrmModelo::keyPressEvent(ev);
}

// Routes keys, focus changes and hover events of the filtered widgets. Function keys are taken
// only without modifiers, or with the keypad modifier alone. Enter in the technician code runs its
// lookup. A letter in the client code opens the name search. Delete in the lines grid deletes the
// line. Typing in the quantity goes through a digit filter for products whose TipoFracionamento is
// "INTEIRO" and through a decimal filter for all others.
bool TfrmOsParticular::eventFilter(QObject* obj, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        auto* w = qobject_cast<QWidget*>(obj);
        // Only widgets in this window are handled, so filtered widgets of other windows pass
        // straight to the base class.
        if (!w || w->window() != this)
            break;
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            if (teclaDeFuncao(k->key()))
                return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (obj == edtCodfunc && enter) {
            edtCodfuncKeyPress();
            return true;
        }
        // the code takes digits only: a name typed there goes to the name search
        if (obj == edtCodCli && !k->text().isEmpty() && k->text()[0].isLetter()
            && (k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
            procuraClientePorNome(k->text());
            return true;
        }
        if (obj == DBGrid1 && k->key() == Qt::Key_Delete) {
            ExcluirItem2Click();
            return true;
        }
        if (obj == edtQt && !k->text().isEmpty() && k->text()[0] >= QLatin1Char(' ')) {
            QChar c = k->text()[0];
            const bool inteiro =
                m_produto.value(QStringLiteral("TipoFracionamento")).toString().trimmed().toUpper() == QLatin1String("INTEIRO");
            // A key refused by the filter is swallowed; when the filter hands back another
            // character, that one is inserted and the original key swallowed.
            const shell::FiltroTecla r = inteiro ? shell::FiltraTeclaDigito(c) : shell::FiltraTeclaDecimal(c, edtQt->text());
            if (r != shell::FiltroTecla::Aceita)
                return true;
            if (c != k->text()[0]) {
                edtQt->insert(QString(c));
                return true;
            }
        }
        break;
    }
    case QEvent::FocusOut:
        // Only focus-outs that saidaDeVerdade accepts run the exit handlers below.
        if (!shell::saidaDeVerdade(ev))
            break;
        if (obj == edtCodCli)
            edtCodCliExit();
        else if (obj == edtCodProd && edtCodProd->isModified())
            edtCodProdExit(); // only a code the clerk changed is looked up
        else if (obj == edtQt)
            edtQtExit();
        else if (obj == edtVlUnit)
            edtVlUnitExit();
        else if (obj == edtDescs)
            edtDescsExit();
        else if (obj == edtPercDesc)
            edtPercDescExit();
        break;
    case QEvent::FocusIn:
        // a pop-up giving the focus back is the choice being made, not a new visit
        if ((obj == LcPgto || obj == LcCodPgto) && aberto()
            && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason)
            recusou([&] { abrePagamentos(); });
        break;
    // Hover over the client code or its search button shows the matching hint, and leaving clears
    // it.
    case QEvent::Enter:
        if (obj == edtCodCli)
            lblHint->setText(kHintCodCli);
        else if (obj == btnPesquisaCliente)
            lblHint->setText(kHintPesquisa);
        break;
    case QEvent::Leave:
        if (obj == edtCodCli || obj == btnPesquisaCliente)
            lblHint->clear();
        break;
    default:
        break;
    }
    // Every event, handled above or not, also reaches the base class's filter unless a branch
    // returned true.
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace os
