/*
 * Builds the shared lookup dialog: a prompt and search box above a read-only grid that selects one
 * whole row at a time, filled from the derived class's busca(). Each change of the box text
 * rebuilds the whole model from the returned maps, one column per Coluna, with the raw value kept
 * under Qt::UserRole beside its text. A double click, or Enter caught by the event filter, stores
 * the first column's raw value in m_codigo and accepts. abrePara() then writes that value into the
 * caller's field. The first fill waits for carregaInicial(), because busca() is pure virtual and
 * cannot be reached from this constructor.
 */
#include "pesquisabase.h"
#include "shell/grades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace stock {

PesquisaBase::PesquisaBase(QWidget* parent, const QString& caption, const QString& rotulo,
                           const QList<Coluna>& colunas)
    : shell::TfrmModelo(parent)
    , m_colunas(colunas)
{
    setWindowTitle(caption);
    // Panel1 is hidden, and every control below goes into Panel2 through area().
    Panel1->hide();
    auto* linha = new QHBoxLayout;
    lblPesquisa = new QLabel(rotulo, Panel2);
    lblPesquisa->setObjectName(QStringLiteral("lblPesquisa"));
    edtPesquisa = new QLineEdit(Panel2);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    linha->addWidget(lblPesquisa);
    linha->addWidget(edtPesquisa, 1);
    area()->addLayout(linha);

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
    // Both filters send key presses to eventFilter(), for Enter on the grid and Down in the box.
    DBGrid1->installEventFilter(this);
    edtPesquisa->installEventFilter(this);
    area()->addWidget(DBGrid1, 1);

    connect(edtPesquisa, &QLineEdit::textChanged, this, &PesquisaBase::edtPesquisaChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &PesquisaBase::DBGrid1DblClick);
    resize(560, 420);
}

void PesquisaBase::carregaInicial()
{
    // Runs the first search with whatever the box holds, through the same path as typing.
    edtPesquisaChange(edtPesquisa->text());
}

void PesquisaBase::edtPesquisaChange(const QString& texto)
{
    executa([&] {
        const QList<QVariantMap> linhas = busca(texto);
        // clear() also drops the header labels, so they are set again on each rebuild.
        m_modelo->clear();
        QStringList titulos;
        for (const Coluna& c : std::as_const(m_colunas))
            titulos << c.titulo;
        m_modelo->setHorizontalHeaderLabels(titulos);
        m_modelo->setRowCount(linhas.size());
        for (int r = 0; r < linhas.size(); ++r)
            for (int c = 0; c < m_colunas.size(); ++c) {
                // A row map without the column's field yields an invalid QVariant, which shows as
                // an empty cell.
                const QVariant v = linhas[r].value(m_colunas[c].campo);
                auto* item = new QStandardItem(v.toString());
                // The untouched value goes under UserRole, so the picked code keeps its type (an
                // int id stays an int) rather than becoming the displayed text.
                item->setData(v, Qt::UserRole);
                m_modelo->setItem(r, c, item);
            }
        // Preselecting the top row lets Down followed by Enter pick the best match without moving
        // through the grid.
        if (!linhas.isEmpty())
            DBGrid1->selectRow(0);
    });
}

void PesquisaBase::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // Column 0 is read whatever column was clicked, so the code must be the first Coluna.
    m_codigo = m_modelo->item(i.row(), 0)->data(Qt::UserRole);
    accept();
}

bool PesquisaBase::abrePara(QLineEdit* campo, const std::function<void()>& verificaSaida)
{
    // A cancelled dialog, or an accept with an invalid code, returns false and leaves the caller's
    // field untouched.
    if (exec() != QDialog::Accepted || !m_codigo.isValid())
        return false;
    campo->setText(m_codigo.toString());
    // verificaSaida runs after the text is set, so the caller's check sees the new code; an empty
    // function is skipped.
    if (verificaSaida)
        verificaSaida();
    return true;
}

bool PesquisaBase::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (obj == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            DBGrid1DblClick();
            // Returning true consumes the key, so the grid does not also move its current row.
            return true;
        }
        // from the box straight down into the rows
        if (obj == edtPesquisa && key == Qt::Key_Down && m_modelo->rowCount() > 0) {
            // With an empty model the key is not consumed and falls through to the base filter.
            DBGrid1->setFocus();
            return true;
        }
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

void PesquisaBase::teclaEsc()
{
    // Esc only rejects; abrePara() then returns false whatever m_codigo holds.
    reject();
}

} // namespace stock
