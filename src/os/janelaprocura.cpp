/*
 * Base for a lookup dialog with a text box, a read-only grid that selects one row, and an exit
 * button. Each edit queues consulta for the typed text on a db::BackgroundSearch. Its finished
 * signal hands the rows to mostra, which fills one model column per (caption, key) pair and keeps
 * column 0's raw value under Qt::UserRole. pega copies that value into m_escolhido and accepts,
 * and escolhido returns it to the caller.
 */
#include "janelaprocura.h"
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

namespace os {

JanelaProcura::JanelaProcura(QWidget* parent, const QString& titulo, const QString& rotulo,
                             const QList<QPair<QString, QString>>& colunas)
    : shell::TfrmModelo(parent)
    , m_colunas(colunas)
{
    setWindowTitle(titulo);
    resize(640, 420);
    btnSair = new QPushButton(QStringLiteral("Sai&r [ESC]"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // NoFocus keeps keyboard focus between the text box and the grid, which are the widgets
    // eventFilter checks for Down and Enter.
    btnSair->setFocusPolicy(Qt::NoFocus);
    barra()->addStretch();
    barra()->addWidget(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    lblProcura = new QLabel(rotulo, Panel2);
    edtProcura = new QLineEdit(Panel2);
    edtProcura->setObjectName(QStringLiteral("edtProcura"));
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    m_modelo = new QStandardItemModel(0, int(colunas.size()), this);
    for (int c = 0; c < colunas.size(); ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, colunas[c].first);
    DBGrid1->setModel(m_modelo);
    shell::esticaDescricao(DBGrid1);
    area()->addWidget(lblProcura);
    area()->addWidget(edtProcura);
    area()->addWidget(DBGrid1, 1);

    m_busca = new db::BackgroundSearch(this);
    connect(edtProcura, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The text is captured by value for the worker, and the rows are wrapped in std::any so
        // the any_cast in the finished handler finds a QList<QVariantMap>.
        m_busca->request([this, t] { return std::any(consulta(t)); });
    });
    connect(m_busca, &db::BackgroundSearch::finished, this,
            [this](const std::any& r) { mostra(std::any_cast<const QList<QVariantMap>&>(r)); });
    connect(m_busca, &db::BackgroundSearch::failed, this,
            [this](const QString& m) { shell::mostraErroBanco(this, m); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { pega(); });
    edtProcura->setFocus();
}

void JanelaProcura::mostra(const QList<QVariantMap>& linhas)
{
    // Clearing to 0 first drops every old item before the table is sized for the new rows.
    m_modelo->setRowCount(0);
    m_modelo->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < m_colunas.size(); ++c) {
            auto* item = new QStandardItem(linhas[r].value(m_colunas[c].second).toString());
            // Column 0 also keeps the original QVariant, so escolhido returns the code as the
            // query typed it, not its display text.
            if (c == 0)
                item->setData(linhas[r].value(m_colunas[c].second), Qt::UserRole);
            m_modelo->setItem(r, c, item);
        }
    if (!linhas.isEmpty())
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void JanelaProcura::atualizaJa()
{
    // With no search waiting, the grid already shows the rows for the box's text.
    if (!m_busca->pending())
        return;
    m_busca->cancel();
    // The pending search is dropped and consulta runs here for the current text, so Down or Enter
    // act on up-to-date rows.
    executa([&] { mostra(consulta(edtProcura->text())); });
}

void JanelaProcura::pega()
{
    // the row clicked is taken as it is; a search still on its way is dropped
    m_busca->cancel();
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    m_escolhido = m_modelo->index(i.row(), 0).data(Qt::UserRole);
    accept();
}

bool JanelaProcura::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // Down from the box first brings the rows up to date, then moves focus to the grid and
        // selects the first row if none is current.
        if (obj == edtProcura && k->key() == Qt::Key_Down) {
            atualizaJa();
            DBGrid1->setFocus();
            if (!DBGrid1->currentIndex().isValid() && m_modelo->rowCount() > 0)
                DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
            return true;
        }
        if (obj == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            pega();
            return true;
        }
        // Escape closes without choosing, whichever watched widget has focus; m_escolhido stays
        // invalid.
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace os
