/*
 * Implements the frame that registry windows share. The constructor builds the button bar, the
 * list and details tabs and the grid. The slots move the window between browsing, inserting and
 * editing through setEstado, which enables the detail fields and the buttons together. Subclasses
 * supply loading, clearing, saving and deleting through virtual hooks, each run inside executa,
 * and the state changes only when that call reports success. m_comLinha records whether a record
 * was loaded into the details, and Alterar and Excluir are enabled only with it.
 */
#include "registrywindow.h"
#include "dialogs.h"
#include "grades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

RegistryWindow::RegistryWindow(QWidget* parent, const QString& caption)
    : TfrmModelo(parent)
{
    setWindowTitle(caption);
    // Buttons go into the bar in the order they are created; the stretch added after Excluir
    // pushes Sair to the far end.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("Alterar"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);

    tabListagem = new QWidget;
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    auto* lista = new QVBoxLayout(tabListagem);
    auto* filtro = new QHBoxLayout;
    m_lblPesquisa = new QLabel(QStringLiteral("Pesquisa:"), tabListagem);
    m_lblPesquisa->setBuddy(edtPesquisa);
    filtro->addWidget(m_lblPesquisa);
    edtPesquisa = new QLineEdit(tabListagem);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    filtro->addWidget(edtPesquisa, 1);
    lista->addLayout(filtro);
    DBGrid1 = new QTableView(tabListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QStandardItemModel(this);
    DBGrid1->setModel(m_modelo);
    esticaDescricao(DBGrid1);
    // Lets eventFilter turn Enter in the grid into picking the row, like a double click.
    DBGrid1->installEventFilter(this);
    lista->addWidget(DBGrid1, 1);

    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    PageControl1->addTab(tabListagem, QStringLiteral("Listagem"));
    PageControl1->addTab(tabDetalhes, QStringLiteral("Detalhes"));

    connect(btnNovo, &QPushButton::clicked, this, &RegistryWindow::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &RegistryWindow::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &RegistryWindow::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &RegistryWindow::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &RegistryWindow::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &RegistryWindow::btnSairClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { linhaEscolhida(); });
    // Every keystroke in the filter reloads the list through executa, using the typed text.
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { executa([&] { carregaLista(t); }); });
    resize(760, 520);
}

void RegistryWindow::mostraLinhas(const QList<Coluna>& colunas, const QList<QVariantMap>& linhas)
{
    // clear() removes the headers as well as the rows, so each call rebuilds the grid from
    // colunas.
    m_modelo->clear();
    QStringList titulos;
    for (const Coluna& c : colunas)
        titulos << c.titulo;
    m_modelo->setHorizontalHeaderLabels(titulos);
    m_modelo->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r) {
        for (int c = 0; c < colunas.size(); ++c) {
            const QVariant v = linhas[r].value(colunas[c].campo);
            auto* item = new QStandardItem(v.toString());
            // The raw value is kept beside its text, so chaveAtual returns the typed value, such
            // as an int code, not the displayed string.
            item->setData(v, Qt::UserRole);
            m_modelo->setItem(r, c, item);
        }
    }
    if (!linhas.isEmpty())
        DBGrid1->selectRow(0);
}

QVariant RegistryWindow::chaveAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return {};
    // The key is always the first column of the current row, whichever cell has focus.
    return m_modelo->item(i.row(), 0)->data(Qt::UserRole);
}

bool RegistryWindow::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        // Enter is consumed here so it does not reach the dialog's default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            linhaEscolhida();
            return true;
        }
    }
    return TfrmModelo::eventFilter(obj, ev);
}

void RegistryWindow::mostraDetalhes() { PageControl1->setCurrentWidget(tabDetalhes); }
void RegistryWindow::escondePesquisa()
{
    m_lblPesquisa->hide();
    edtPesquisa->hide();
}

void RegistryWindow::setTituloPesquisa(const QString& titulo)
{
    m_lblPesquisa->setText(titulo);
}

void RegistryWindow::mostraListagem() { PageControl1->setCurrentWidget(tabListagem); }

void RegistryWindow::recarrega()
{
    executa([&] { carregaLista(edtPesquisa->text()); });
}

void RegistryWindow::setEstado(Estado e)
{
    m_estado = e;
    // Detail fields are editable only while inserting or editing.
    habilitaDetalhes(e != Estado::Navegando);
    atualizaBotoes();
}

void RegistryWindow::atualizaBotoes()
{
    const bool navegando = m_estado == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    // Alterar and Excluir need both browsing and a record already loaded in the details, not just
    // a selected grid row.
    btnAlterar->setEnabled(navegando && m_comLinha);
    btnExcluir->setEnabled(navegando && m_comLinha);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnSair->setEnabled(navegando);
    edtPesquisa->setEnabled(navegando);
    DBGrid1->setEnabled(navegando);
}

void RegistryWindow::linhaEscolhida()
{
    if (m_estado != Estado::Navegando || !chaveAtual().isValid())
        return;
    const QVariant chave = chaveAtual();
    // m_comLinha is set and the details page shown only when carregaRegistro got through executa.
    if (executa([&] { carregaRegistro(chave); })) {
        m_comLinha = true;
        mostraDetalhes();
        atualizaBotoes();
    }
}

void RegistryWindow::btnNovoClick()
{
    if (m_estado != Estado::Navegando)
        return;
    limpaDetalhes();
    mostraDetalhes();
    setEstado(Estado::Incluindo);
    // The hook runs last, after the fields were cleared and enabled, so a subclass can fill in
    // defaults.
    aposNovo();
}

void RegistryWindow::btnAlterarClick()
{
    if (m_estado != Estado::Navegando)
        return;
    const QVariant chave = chaveAtual();
    // podeAlterar may refuse the edit, and the window then stays on its current page and state.
    if (!chave.isValid() || !podeAlterar(chave))
        return;
    mostraDetalhes();
    setEstado(Estado::Alterando);
    aposAlterar();
}

void RegistryWindow::btnSalvarClick()
{
    if (m_estado == Estado::Navegando)
        return;
    bool ok = false;
    // ok stays false unless salva ran and returned true, and a false result keeps the edit open.
    executa([&] { ok = salva(m_estado == Estado::Incluindo); });
    if (!ok)
        return;
    setEstado(Estado::Navegando);
    recarrega();
}

void RegistryWindow::btnCancelarClick()
{
    if (m_estado == Estado::Navegando)
        return;
    // Read before setEstado overwrites m_estado.
    const bool incluindo = m_estado == Estado::Incluindo;
    setEstado(Estado::Navegando);
    // After an edit, the record is reloaded from the selected key to throw away the typed changes;
    // after an insert there is nothing to go back to.
    if (incluindo || !chaveAtual().isValid())
        limpaDetalhes();
    else
        executa([&] { carregaRegistro(chaveAtual()); });
}

void RegistryWindow::btnExcluirClick()
{
    if (m_estado != Estado::Navegando || !chaveAtual().isValid())
        return;
    bool gone = false;
    const QVariant chave = chaveAtual();
    executa([&] { gone = exclui(chave); });
    if (gone) {
        limpaDetalhes();
        // Nothing is loaded any more, so Alterar and Excluir stay disabled until another row is
        // picked.
        m_comLinha = false;
        recarrega();
        mostraListagem();
        atualizaBotoes();
    }
}

bool RegistryWindow::confirmaSaida()
{
    if (m_estado == Estado::Navegando)
        return true;
    if (!Dialogs::instance().question(this,
                                      QStringLiteral("Há alterações que não foram salvas. Deseja sair e descartá-las?"),
                                      QStringLiteral("Atenção"), Icon::Question, false))
        return false;
    // Cancelling first puts the window back in browsing state and restores or clears the details
    // before it closes.
    btnCancelarClick();
    return true;
}

void RegistryWindow::btnSairClick()
{
    if (confirmaSaida())
        accept();
}

// The title bar's close button comes here through QDialog::closeEvent.
void RegistryWindow::reject()
{
    if (confirmaSaida())
        TfrmModelo::reject();
}

void RegistryWindow::teclaEsc()
{
    btnSairClick();
}

// Unlike recarrega, this reloads with the current filter without going through executa.
void RegistryWindow::releListas()
{
    carregaLista(edtPesquisa->text());
}

} // namespace shell
