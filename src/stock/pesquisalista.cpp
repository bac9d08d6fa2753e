/*
 * Builds the registry lookup frame and runs its search in one of two modes. By default each
 * keystroke calls the derived busca() at once on the interface thread through pesquisa(). After
 * buscaEmSegundoPlano(), searches are queued on a db::BackgroundSearch instead, and its finished
 * signal feeds mostra(). Down in the box and picking a row both deal with a queued search first:
 * Down replaces it with an immediate search, and picking cancels it. The code is parsed as an int
 * from the key column and returned by abre() as an optional.
 */
#include "pesquisalista.h"
#include "shell/grades.h"

#include "db/backgroundsearch.h"
#include "shell/errordisplay.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

PesquisaLista::PesquisaLista(QWidget* parent, const QString& caption, const QString& rotulo,
                             const QList<Coluna>& colunas)
    : TfrmModelo(parent)
    , m_colunas(colunas)
{
    setWindowTitle(caption);
    setModal(true);
    // The stretch pushes Sair to the right end of the bar.
    barra()->addStretch(1);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setMinimumHeight(33);
    barra()->addWidget(btnSair);

    Label1 = new QLabel(rotulo, Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    area()->addWidget(Label1);
    edtPesquisa = new QLineEdit(Panel2);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    area()->addWidget(edtPesquisa);
    // m_extra sits between the text and the grid and stays empty unless a derived window fills it
    // through linhaExtra().
    m_extra = new QHBoxLayout;
    area()->addLayout(m_extra);
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QStandardItemModel(this);
    DBGrid1->setModel(m_modelo);
    shell::esticaDescricao(DBGrid1);
    area()->addWidget(DBGrid1, 1);
    DBGrid1->installEventFilter(this);
    edtPesquisa->installEventFilter(this);

    connect(btnSair, &QPushButton::clicked, this, &PesquisaLista::btnSairClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &PesquisaLista::DBGrid1DblClick);
    // Typing goes through segueDigitacao(), which chooses between the immediate and the background
    // path.
    connect(edtPesquisa, &QLineEdit::textChanged, this, &PesquisaLista::segueDigitacao);
    resize(620, 440);
}

PesquisaLista::~PesquisaLista()
{
    // stops the worker before the window's search code goes away
    delete m_busca;
}

PesquisaLista::Busca PesquisaLista::preparaBusca()
{
    // The text is copied at call time, so a later keystroke cannot change a search already handed
    // over. The lambda still captures this in order to call busca().
    return [this, texto = edtPesquisa->text()] { return busca(texto); };
}

void PesquisaLista::buscaEmSegundoPlano()
{
    // A second call keeps the first worker and its connections.
    if (m_busca)
        return;
    m_busca = new db::BackgroundSearch(this);
    // The result arrives as std::any and is cast back to the exact type segueDigitacao() wrapped;
    // any other type would make any_cast throw.
    connect(m_busca, &db::BackgroundSearch::finished, this,
            [this](const std::any& r) { mostra(std::any_cast<const QList<QVariantMap>&>(r)); });
    connect(m_busca, &db::BackgroundSearch::failed, this, [this](const QString& m) { shell::mostraErroBanco(this, m); });
}

void PesquisaLista::segueDigitacao()
{
    if (!m_busca) {
        pesquisa();
        return;
    }
    // preparaBusca() runs here on the interface thread. Only the Busca it returns goes to the
    // worker, wrapped so that it yields std::any.
    m_busca->request([b = preparaBusca()] { return std::any(b()); });
}

void PesquisaLista::pesquisa()
{
    // Any queued background search is cancelled before the synchronous one runs.
    if (m_busca)
        m_busca->cancel();
    executa([&] { mostra(preparaBusca()()); });
}

void PesquisaLista::atualizaJa()
{
    // The search is rerun only while a background search is still pending; otherwise the grid is
    // left as it is.
    if (m_busca && m_busca->pending())
        pesquisa();
}

void PesquisaLista::mostra(const QList<QVariantMap>& linhas)
{
    // m_linhas keeps the maps in grid order for linhasMostradas().
    m_linhas = linhas;
    m_modelo->clear();
    QStringList titulos;
    for (const Coluna& c : std::as_const(m_colunas))
        titulos << c.titulo;
    m_modelo->setHorizontalHeaderLabels(titulos);
    m_modelo->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < m_colunas.size(); ++c)
            m_modelo->setItem(r, c, new QStandardItem(linhas[r].value(m_colunas[c].campo).toString()));
    if (!linhas.isEmpty())
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void PesquisaLista::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    bool ok = false;
    // The key column's displayed text is parsed as an int. A row whose key is not a whole number,
    // such as "12A", is ignored and the dialog stays open.
    const int c = m_modelo->index(i.row(), m_colunaChave).data().toInt(&ok);
    if (!ok)
        return;
    // the row picked is taken as it is; a search still on its way is dropped
    if (m_busca)
        m_busca->cancel();
    m_codigo = c;
    accept();
}

void PesquisaLista::btnSairClick()
{
    // Clearing keeps codigo() empty after Sair, even if an earlier pick had set it.
    m_codigo.reset();
    reject();
}

bool PesquisaLista::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (obj == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            DBGrid1DblClick();
            return true;
        }
        // from the text straight into the rows
        if (obj == edtPesquisa && key == Qt::Key_Down) {
            // A pending background search is replaced by an immediate one, so the grid the focus
            // moves to matches the box.
            atualizaJa();
            // With no rows, Down falls through to the base filter instead of moving the focus.
            if (m_modelo->rowCount() == 0)
                return TfrmModelo::eventFilter(obj, ev);
            DBGrid1->setFocus();
            return true;
        }
    }
    return TfrmModelo::eventFilter(obj, ev);
}

std::optional<int> PesquisaLista::abre(PesquisaLista& janela, const QString& textoInicial)
{
    // A non-empty text goes through setText, which fires textChanged and so starts the usual
    // search path.
    if (!textoInicial.isEmpty())
        janela.edtPesquisa->setText(textoInicial);
    janela.edtPesquisa->setFocus();
    // The value exec() returns is ignored; codigo() alone tells whether a row was taken.
    janela.exec();
    return janela.codigo();
}

} // namespace stock
