/*
 * Lists the service orders that match the text typed in the box, one page at a time, and acts on
 * the selected order. Typing queues a background search whose page replaces the grid. Scrolling
 * near the end fetches the next page synchronously. m_linhas mirrors the grid row for row, so
 * atual() maps the current row to its data. The popup menu and keys F2–F11 run the status and
 * print actions, and a status change reloads the list with the same order still selected. Panel5
 * floats over the grid to show an order's change history and disables the grid while it is open.
 */
#include "tfrmprocuradeos.h"

#include "db/backgroundsearch.h"
#include "db/sql.h"
#include "shell/errordisplay.h"
#include "shell/grades.h"
#include "os/impressoesos.h"
#include "shell/session.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace os {

namespace {

// Grid column order. cTotal is both the column count (9) and the size of the width and text
// arrays. Columns from cFechamento on hold user names and get tooltips.
enum Coluna { cNumped, cMarca, cStatus, cPrevisao, cCodigo, cCliente, cFechamento, cReabertura, cRetirada, cTotal };

const QColor kVerdeClaro(232, 255, 232);

// An invalid date shows as an empty cell rather than as text.
QString dataTexto(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Keeps what is typed in upper case, as the list's texts are.
class Maiusculas : public QObject {
public:
    using QObject::QObject;
    // Meant for a QLineEdit only, since obj is cast to one. A lowercase letter is replayed as the
    // same key press carrying upper-case text, and the original press is swallowed. For example,
    // typing "a" delivers "A".
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            const QString up = k->text().toUpper();
            // Digits, keys with no text and letters already in upper case fail this test and pass
            // through untouched.
            if (!k->text().isEmpty() && up != k->text() && k->text().at(0).isLetter()) {
                QKeyEvent outra(QEvent::KeyPress, k->key(), k->modifiers(), up, k->isAutoRepeat(), k->count());
                // Sending the replacement straight to event() skips the installed filters, so it
                // is not filtered again.
                static_cast<QLineEdit*>(obj)->event(&outra);
                return true;
            }
        }
        return false;
    }
};

} // namespace

TfrmProcuraDeOS::TfrmProcuraDeOS(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Edição de \"OS\""));
    setObjectName(QStringLiteral("TfrmProcuraDeOS"));
    montaTela();
    montaMenu();
    // The first page is loaded synchronously while the window is built, so the grid is filled when
    // it opens.
    executa([&] { pesquisa(); });
}

void TfrmProcuraDeOS::montaTela()
{
    lblPesquisa = new QLabel(QStringLiteral("Digite o Nome do Cliente, Fantasia , Marca, Nº Série ou Modelo:"), Panel1);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The filter is parented to Edit1, so it is deleted together with the box.
    Edit1->installEventFilter(new Maiusculas(Edit1));
    Label4 = new QLabel(Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Label4 shows the row count and also works as a refresh button: eventFilter catches its mouse
    // release.
    Label4->setCursor(Qt::PointingHandCursor);
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    barra()->addWidget(lblPesquisa);
    barra()->addWidget(Edit1, 1);
    barra()->addWidget(Label4);
    barra()->addWidget(btnSair);

    // Rows start empty and are filled only through acrescentaLinhas, which keeps m_linhas in step.
    DBGrid1 = new QTableWidget(0, cTotal, Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("\"OS\""), QStringLiteral("Marca"), QStringLiteral("Status"),
                                        QStringLiteral("Previsão"), QStringLiteral("Código"),
                                        QStringLiteral("Cliente"), QStringLiteral("Fechamento"),
                                        QStringLiteral("Reabertura"), QStringLiteral("Colocado em Retirada por:")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // who closed, reopened or set aside an order reads in full on hovering; the
    // client's name takes the free width
    const int larguras[] = {72, 100, 62, 79, 61, 173, 130, 130, 130};
    for (int c = 0; c < cTotal; ++c)
        DBGrid1->setColumnWidth(c, larguras[c]);
    shell::esticaDescricao(DBGrid1);
    setEnterMovesFocus(DBGrid1, false);

    auto* direita = new QGroupBox(QStringLiteral("Observação Interna"), Panel2);
    auto* ld = new QVBoxLayout(direita);
    DBMemo1 = new QPlainTextEdit(direita);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // Shows the obsinterna of the current row. mostraAtual refills it on every row change.
    DBMemo1->setReadOnly(true);
    DBMemo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255,255,225); font-weight: bold; }"));
    ld->addWidget(DBMemo1);
    direita->setFixedWidth(220);

    auto* meio = new QHBoxLayout;
    meio->addWidget(DBGrid1, 1);
    meio->addWidget(direita);
    area()->addLayout(meio, 1);
    lblMais = new QLabel(Panel2);
    lblMais->setObjectName(QStringLiteral("lblMais"));
    lblMais->setWordWrap(true);
    lblMais->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
    // Shown only while more pages remain; atualizaQuantidade toggles it.
    lblMais->hide();
    area()->addWidget(lblMais);

    auto* rodape = new QHBoxLayout;
    lblModelo = new QLabel(Panel2);
    lblMarca = new QLabel(Panel2);
    Label6 = new QLabel(Panel2);
    Label6->setObjectName(QStringLiteral("Label6"));
    rodape->addWidget(new QLabel(QStringLiteral("Modelo:"), Panel2));
    rodape->addWidget(lblModelo);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(QStringLiteral("Marca..:"), Panel2));
    rodape->addWidget(lblMarca);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(QStringLiteral("Situação:"), Panel2));
    rodape->addWidget(Label6, 1);
    area()->addLayout(rodape);

    // The change history, over the grid.
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameShape(QFrame::Box);
    Panel5->setAutoFillBackground(true);
    auto* l5 = new QVBoxLayout(Panel5);
    auto* topo5 = new QHBoxLayout;
    topo5->addWidget(new QLabel(QStringLiteral("Alterações Realizadas Nesta \"OS\""), Panel5), 1);
    Button1 = new QPushButton(QStringLiteral("&X Fechar"), Panel5);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    topo5->addWidget(Button1);
    l5->addLayout(topo5);
    DBMemo2 = new QPlainTextEdit(Panel5);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setReadOnly(true);
    l5->addWidget(DBMemo2);
    Panel5->hide();

    m_busca = new db::BackgroundSearch(this);
    // A finished background search replaces the whole list with its page and selects the first
    // row.
    connect(m_busca, &db::BackgroundSearch::finished, this, [this](const std::any& r) {
        mostraPagina(std::any_cast<const PaginaAcompanhamento&>(r), 0);
    });
    connect(m_busca, &db::BackgroundSearch::failed, this,
            [this](const QString& m) { shell::mostraErroBanco(this, m); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The context menu opens only when the list has rows.
        if (!m_linhas.isEmpty())
            PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // Scrolling to within two steps of the bottom fetches the next page while one remains.
        // carregaMais itself refuses while loading or while a newer search is pending.
        if (m_haMais && v >= DBGrid1->verticalScrollBar()->maximum() - 2)
            executa([&] { carregaMais(); });
    });
    Label4->installEventFilter(this);
    resize(1100, 600);
}

void TfrmProcuraDeOS::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* nome, const QString& texto, void (TfrmProcuraDeOS::*slot)()) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        // Every action runs its slot through executa, so the mouse path and QAction::trigger from
        // FormKeyDown behave alike.
        connect(a, &QAction::triggered, this, [this, slot] { executa([&] { (this->*slot)(); }); });
        return a;
    };
    // Creation order matches porTecla in FormKeyDown: F2 maps to this first action and F11 to
    // ExcluirPedido1.
    FecharOS1 = item("FecharOS1", QStringLiteral("Deixar \"OS\" como Aguardando Retirada [F2]"),
                     &TfrmProcuraDeOS::FecharOS1Click);
    AguardandoAprovaodoCliente1 = item("AguardandoAprovaodoCliente1",
                                       QStringLiteral("Aguardando Aprovação do Cliente [F3]"),
                                       &TfrmProcuraDeOS::AguardandoAprovaodoCliente1Click);
    ReabrirOS1 = item("ReabrirOS1", QStringLiteral("Aprovar  \"OS\" para Conserto [F4]"),
                      &TfrmProcuraDeOS::ReabrirOS1Click);
    Colocarcomoaguardandopea1 = item("Colocarcomoaguardandopea1", QStringLiteral("Colocar como aguardando peça [F5]"),
                                     &TfrmProcuraDeOS::Colocarcomoaguardandopea1Click);
    PopupMenu1->addSeparator();
    ImprimirOS1 = item("ImprimirOS1", QStringLiteral("Imprimir \"OS\" [F6]"), &TfrmProcuraDeOS::ImprimirOS1Click);
    ImprimirOramento1 = item("ImprimirOramento1", QStringLiteral("Imprimir Orçamento [F7]"),
                             &TfrmProcuraDeOS::ImprimirOramento1Click);
    ImprimirRecibo1 = item("ImprimirRecibo1", QStringLiteral("Imprimir Recibo [F8]"),
                           &TfrmProcuraDeOS::ImprimirRecibo1Click);
    ImprimirOramentocomValor1 = item("ImprimirOramentocomValor1", QStringLiteral("Imprimir Orçamento com Valor [F9]"),
                                     &TfrmProcuraDeOS::ImprimirOramentocomValor1Click);
    PopupMenu1->addSeparator();
    MostrarAlteraesdestaOS1 = item("MostrarAlteraesdestaOS1", QStringLiteral("Mostrar Alterações desta \"OS\" [F10]"),
                                   &TfrmProcuraDeOS::MostrarAlteraesdestaOS1Click);
    ExcluirPedido1 = item("ExcluirPedido1", QStringLiteral("Excluir Pedido [F11]"),
                          &TfrmProcuraDeOS::ExcluirPedido1Click);
}

// Null when no row is current (-1) or when the row lies beyond m_linhas.
const LinhaAcompanhamento* TfrmProcuraDeOS::atual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas.at(r) : nullptr;
}

OSVista TfrmProcuraDeOS::vista() const
{
    const LinhaAcompanhamento* l = atual();
    // An empty OSVista when no row is current.
    return l ? OSVista{l->numped, l->status, l->dtfatura} : OSVista{};
}

// Scans the loaded rows for the order, makes its first cell current, and reports whether it was
// found.
bool TfrmProcuraDeOS::selecionaOS(qlonglong numped)
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas.at(i).numped == numped) {
            DBGrid1->setCurrentCell(i, 0);
            return true;
        }
    }
    return false;
}

void TfrmProcuraDeOS::Edit1Change()
{
    // typing never waits for the list: the search follows a pause, off this thread
    const QString texto = Edit1->text();
    // The text is copied into the closure, so the worker thread never reads the widget.
    m_busca->request([texto] { return std::any(procuraAcompanhamento(texto)); });
}

void TfrmProcuraDeOS::pesquisa(qlonglong manterNumped)
{
    // Cancelling first keeps a late result of the earlier background search from replacing this
    // page.
    m_busca->cancel();
    mostraPagina(procuraAcompanhamento(Edit1->text()), manterNumped);
}

// Rebuilds the grid from page p. With manterNumped nonzero, that order is selected again if
// present. Otherwise the previous row number is used, clamped to the new count: row 7 with 5 rows
// now gives row 4. With 0, the first row is selected.
void TfrmProcuraDeOS::mostraPagina(const PaginaAcompanhamento& p, qlonglong manterNumped)
{
    const int linhaAnterior = DBGrid1->currentRow();
    // While the grid is emptied, m_carregando and m_haMais keep the scroll handler from fetching a
    // page of the list being discarded.
    m_carregando = true;
    DBGrid1->setRowCount(0);
    m_linhas.clear();
    m_haMais = false;
    m_carregando = false;
    m_haMais = p.haMais;
    m_proxima = p.proxima;
    acrescentaLinhas(p.linhas);
    if (!m_linhas.isEmpty()) {
        if (!(manterNumped && selecionaOS(manterNumped)))
            DBGrid1->setCurrentCell(manterNumped ? qBound(0, linhaAnterior, int(m_linhas.size()) - 1) : 0, 0);
    }
    // Called explicitly because acrescentaLinhas blocks the grid's signals, so no
    // currentCellChanged reaches mostraAtual.
    mostraAtual();
    atualizaQuantidade();
}

void TfrmProcuraDeOS::carregaMais()
{
    // rows of an older text are about to be replaced: nothing to add to them
    if (!m_haMais || m_carregando || m_busca->pending())
        return;
    m_carregando = true;
    // Continues from m_proxima with the same text; the new page's haMais and proxima replace the
    // old ones.
    const PaginaAcompanhamento p = procuraAcompanhamento(Edit1->text(), m_proxima);
    m_haMais = p.haMais;
    m_proxima = p.proxima;
    acrescentaLinhas(p.linhas);
    m_carregando = false;
    atualizaQuantidade();
}

// Appends to m_linhas and to the grid together, so row r of the grid is always m_linhas[r]. inicio
// is the first new row: with 50 old rows, the new ones start at row 50.
void TfrmProcuraDeOS::acrescentaLinhas(const QList<LinhaAcompanhamento>& novas)
{
    // The previous blocking state is saved and restored at the end, so an outer block stays in
    // force.
    const bool sinais = DBGrid1->blockSignals(true);
    const int inicio = int(m_linhas.size());
    m_linhas << novas;
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < novas.size(); ++i) {
        const LinhaAcompanhamento& l = novas.at(i);
        const int r = inicio + i;
        const QString textos[cTotal] = {QString::number(l.numped), l.marca, l.status, dataTexto(l.dtprevisao),
                                        QString::number(l.codcli), l.cliente, l.funcfechaos, l.funcreabreos,
                                        l.usuarioaguardaretirada};
        for (int c = 0; c < cTotal; ++c) {
            auto* it = new QTableWidgetItem(textos[c]);
            if (c == cStatus)
                it->setTextAlignment(Qt::AlignCenter);
            if (c == cMarca)
                it->setBackground(kVerdeClaro);
            // Columns from cFechamento on carry their full text as a tooltip, since their widths
            // can cut it.
            if (c >= cFechamento)
                it->setToolTip(textos[c]);
            DBGrid1->setItem(r, c, it);
        }
        pintaLinha(r);
    }
    DBGrid1->blockSignals(sinais);
}

// Colours come from coresLinhaOS, judged from status, warranty, forecast and invoice dates against
// today. If none are defined, the row keeps its item colours, with Marca light green. Otherwise
// every column, Marca included, takes the row colours.
void TfrmProcuraDeOS::pintaLinha(int row)
{
    const LinhaAcompanhamento& l = m_linhas.at(row);
    const CoresLinhaOS cores = coresLinhaOS(l.status, l.osgarantia, l.dtprevisao, l.dtfatura, QDate::currentDate());
    if (!cores.definida)
        return;
    for (int c = 0; c < cTotal; ++c) {
        QTableWidgetItem* it = DBGrid1->item(row, c);
        it->setBackground(cores.fundo);
        it->setForeground(cores.texto);
        if (cores.negrito) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
    }
}

void TfrmProcuraDeOS::atualizaQuantidade()
{
    // The count and the "more" notice both use the rows loaded so far, not the total that matches.
    Label4->setText(textoQuantidade(int(m_linhas.size()), m_haMais));
    lblMais->setText(textoMais(int(m_linhas.size())));
    lblMais->setVisible(m_haMais);
}

void TfrmProcuraDeOS::mostraAtual()
{
    const LinhaAcompanhamento* l = atual();
    DBMemo1->setPlainText(l ? l->obsinterna : QString());
    lblModelo->setText(l ? l->modelo : QString());
    lblMarca->setText(l ? l->marca : QString());
    if (l) {
        // Label6 changes only when situacaoOS returns a text.
        if (const auto s = situacaoOS(l->status, l->dtprevisao, QDate::currentDate()))
            Label6->setText(*s);
    }
}

void TfrmProcuraDeOS::DBGrid1CellClick()
{
    mostraAtual();
}

void TfrmProcuraDeOS::DBGrid1DblClick()
{
    const LinhaAcompanhamento* l = atual();
    // Opens only if podeEditarOS accepts the order's view. The number reaches the window opened by
    // name through the session's NumOSEdicao.
    if (!l || !podeEditarOS(vista(), this))
        return;
    // The number is copied because l points into m_linhas, which pesquisa rebuilds.
    const qlonglong numped = l->numped;
    shell::sessao().NumOSEdicao = numped;
    shell::WindowRegistry::instance().abre(QStringLiteral("OpOSParticular"), this);
    // The OS window puts the order back to 'A': show it as it is now.
    executa([&] { pesquisa(numped); });
}

void TfrmProcuraDeOS::btnSairClick()
{
    // Clears NumOSEdicao so no order stays marked for editing after the list closes.
    shell::sessao().NumOSEdicao = 0;
    reject();
}

// Runs one status action on the current order. If the result is Alterada or
// AlteradaEmOutraEstacao, the list reloads with that order still selected. The number is copied
// first because the reload rebuilds m_linhas.
void TfrmProcuraDeOS::acaoStatus(ResultadoAcao (*acao)(const OSVista&, QWidget*))
{
    const LinhaAcompanhamento* l = atual();
    if (!l)
        return;
    const qlonglong numped = l->numped;
    const ResultadoAcao r = acao(vista(), this);
    if (r == ResultadoAcao::Alterada || r == ResultadoAcao::AlteradaEmOutraEstacao)
        pesquisa(numped);
}

void TfrmProcuraDeOS::FecharOS1Click()
{
    acaoStatus(&aguardandoRetirada);
}
void TfrmProcuraDeOS::AguardandoAprovaodoCliente1Click()
{
    acaoStatus(&aguardandoAprovacaoCliente);
}
void TfrmProcuraDeOS::ReabrirOS1Click()
{
    acaoStatus(&aprovaParaConserto);
}
void TfrmProcuraDeOS::Colocarcomoaguardandopea1Click()
{
    acaoStatus(&aguardandoPeca);
}
void TfrmProcuraDeOS::ExcluirPedido1Click()
{
    acaoStatus(&excluiPedido);
}

void TfrmProcuraDeOS::ImprimirOS1Click()
{
    if (const LinhaAcompanhamento* l = atual())
        imprimeCopiaOS(l->numped, this);
}
void TfrmProcuraDeOS::ImprimirOramento1Click()
{
    if (const LinhaAcompanhamento* l = atual())
        imprimeOrcamento(l->numped, this);
}
void TfrmProcuraDeOS::ImprimirRecibo1Click()
{
    // The receipt also needs the invoice date held in the row.
    if (const LinhaAcompanhamento* l = atual())
        imprimeRecibo(l->numped, l->dtfatura, this);
}
void TfrmProcuraDeOS::ImprimirOramentocomValor1Click()
{
    if (const LinhaAcompanhamento* l = atual())
        imprimeOrcamentoComValor(l->numped, this);
}

void TfrmProcuraDeOS::MostrarAlteraesdestaOS1Click()
{
    const LinhaAcompanhamento* l = atual();
    if (!l)
        return;
    // Reads the history straight from pedido for the current order; Windows line ends are turned
    // into \n before showing.
    QString alteracoes =
        db::scalar(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped = ?"), {l->numped}).toString();
    alteracoes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    DBMemo2->setPlainText(alteracoes);
    posicionaPanel5();
    Panel5->show();
    Panel5->raise();
    // While the panel is open the grid is disabled. FormKeyDown also ignores the action keys then,
    // and Esc closes the panel instead of the window.
    DBGrid1->setEnabled(false);
    Button1->setFocus();
}

void TfrmProcuraDeOS::Button1Click()
{
    Panel5->hide();
    DBMemo2->clear();
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
}

// Centres the panel on the grid. Width and height are the grid's size less 40, clamped to 400–700
// and 200–320. A 900×500 grid gives 700×320, placed 100 and 90 in from its corner. The grid's
// position is mapped from its parent into window coordinates.
void TfrmProcuraDeOS::posicionaPanel5()
{
    const QRect g = DBGrid1->geometry();
    const QPoint topo = DBGrid1->parentWidget()->mapTo(this, g.topLeft());
    const int w = qMin(700, qMax(400, g.width() - 40));
    const int h = qMin(320, qMax(200, g.height() - 40));
    Panel5->setGeometry(topo.x() + (g.width() - w) / 2, topo.y() + (g.height() - h) / 2, w, h);
}

void TfrmProcuraDeOS::resizeEvent(QResizeEvent* ev)
{
    shell::TfrmModelo::resizeEvent(ev);
    // Keeps the floating panel centred on the grid when the window is resized.
    if (Panel5 && Panel5->isVisible())
        posicionaPanel5();
}

// Returns true when the key was handled, so the event stops there.
bool TfrmProcuraDeOS::FormKeyDown(QObject* obj, int key)
{
    // a key that acts on the current row acts on the rows of the text in the box
    const bool pegaLinha = (key >= Qt::Key_F2 && key <= Qt::Key_F12) || key == Qt::Key_Down
                           || ((key == Qt::Key_Return || key == Qt::Key_Enter) && obj == DBGrid1);
    // A pending background search is replaced by a synchronous one, so the action finds the rows
    // of the current text.
    if (pegaLinha && m_busca->pending())
        executa([&] { pesquisa(); });
    const bool temLinha = atual() != nullptr;
    QAction* const porTecla[] = {FecharOS1, AguardandoAprovaodoCliente1, ReabrirOS1, Colocarcomoaguardandopea1,
                                 ImprimirOS1, ImprimirOramento1, ImprimirRecibo1, ImprimirOramentocomValor1,
                                 MostrarAlteraesdestaOS1, ExcluirPedido1};
    // F2–F11 index porTecla: F2 runs FecharOS1, F6 ImprimirOS1 and F11 ExcluirPedido1. With no
    // row, or with the history panel open, nothing runs, but the key is still consumed.
    if (key >= Qt::Key_F2 && key <= Qt::Key_F11) {
        if (temLinha && !Panel5->isVisible())
            porTecla[key - Qt::Key_F2]->trigger();
        // After its action, F5 also reloads the list with the current order kept.
        if (key == Qt::Key_F5)
            executa([&] { pesquisa(atual() ? atual()->numped : 0); });
        return true;
    }
    switch (key) {
    case Qt::Key_F12:
        // F12 opens the selected order, as a double click does.
        if (temLinha && !Panel5->isVisible())
            DBGrid1DblClick();
        return true;
    case Qt::Key_Escape:
        if (Panel5->isVisible())
            Button1Click();
        else
            btnSair->click();
        return true;
    case Qt::Key_Down:
        // Down from any other widget moves focus into the grid. Inside the grid it is left to the
        // grid's own navigation.
        if (obj != DBGrid1 && DBGrid1->isEnabled()) {
            DBGrid1->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the order only from the grid; elsewhere it passes on.
        if (obj == DBGrid1) {
            if (temLinha)
                DBGrid1DblClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Clicking Label4 reloads the list. Key presses from watched widgets of this window go to
// FormKeyDown first, and unhandled ones fall through to the base filter.
bool TfrmProcuraDeOS::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == Label4 && ev->type() == QEvent::MouseButtonRelease) {
        executa([&] { pesquisa(); });
        return true;
    }
    if (ev->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (w && w->window() == this && FormKeyDown(obj, static_cast<QKeyEvent*>(ev)->key()))
            return true;
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace os
