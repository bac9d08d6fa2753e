/*
 * A Qt table model over one Tabela. setTabela swaps the whole table inside a model reset, so any
 * attached view reloads every row. data formats each cell with its Coluna, aligns numeric columns
 * right, and colours rows with the optional callback before falling back to the zebra pattern.
 */
#include "modelolistagem.h"

#include <QColor>

namespace listagens {

void ModeloListagem::setTabela(const Tabela& tabela)
{
    beginResetModel();
    m_tabela = tabela;
    endResetModel();
}

int ModeloListagem::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_tabela.linhas.size());
}

int ModeloListagem::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tabela.colunas.size());
}

QVariant ModeloListagem::data(const QModelIndex& index, int role) const
{
    // An index outside the current table gets an empty QVariant instead of reading past the lists.
    if (!index.isValid() || index.row() >= m_tabela.linhas.size() || index.column() >= m_tabela.colunas.size())
        return {};
    const Coluna& c = m_tabela.colunas[index.column()];
    const Linha& l = m_tabela.linhas[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return c.texto(l.value(c.campo));
    case Qt::UserRole:
        return l.value(c.campo);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((c.numerica() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (m_zebrado)
            return QColor(index.row() % 2 == 0 ? Qt::gray : Qt::white);
        return {};
    case Qt::ForegroundRole:
        // A valid colour from the callback wins over the zebra text colour, and an invalid QColor
        // falls through to it.
        if (m_cor) {
            const QColor cor = m_cor(l);
            if (cor.isValid())
                return cor;
        }
        if (m_zebrado)
            return QColor(index.row() % 2 == 0 ? Qt::white : Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant ModeloListagem::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_tabela.colunas.size())
        return m_tabela.colunas[section].titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace listagens
