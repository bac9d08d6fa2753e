/*
 * A read-only table model over a copy of the cash-flow movements. mostra swaps the whole list
 * inside a model reset, so views drop their old rows first. data turns each field into display
 * text per column, right-aligns the number columns and colours money out in red. The Coluna enum
 * fixes the column order, and headerData's title list must follow it.
 */
#include "movimentosmodel.h"

#include "reports/formatacao.h"
#include "sales/dinheiro.h"

#include <QBrush>

namespace finance {

namespace {
// Colunas is not a column: it marks the count (six), which columnCount returns.
enum Coluna { Data, Lancamento, Moeda, Historico, Valor, Tipo, Colunas };
}

void MovimentosModel::mostra(const QList<Movimento>& movimentos)
{
    beginResetModel();
    m_movimentos = movimentos;
    endResetModel();
}

int MovimentosModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invalid root index has rows, so no row has children.
    return parent.isValid() ? 0 : int(m_movimentos.size());
}

int MovimentosModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant MovimentosModel::data(const QModelIndex& index, int role) const
{
    // An index whose row lies past the current list gives an empty value instead of reading out of
    // range.
    if (!index.isValid() || index.row() >= m_movimentos.size())
        return {};
    const Movimento& m = m_movimentos.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Data:
            return reports::dataBR(m.dtmovimento);
        case Lancamento:
            return QString::number(m.lancamento);
        case Moeda:
            return m.moeda;
        case Historico:
            return m.historico;
        case Valor:
            return sales::valorBR(m.valor);
        case Tipo:
            return m.tipo;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Valor || index.column() == Lancamento ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                        : QVariant();
    case Qt::ForegroundRole:
        // money out in red
        return m.valor < 0 ? QVariant(QBrush(Qt::red)) : QVariant();
    default:
        return {};
    }
}

QVariant MovimentosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titulos{QStringLiteral("Data"),      QStringLiteral("Lançamento"),
                                     QStringLiteral("Moeda"),     QStringLiteral("Histórico"),
                                     QStringLiteral("Valor"),     QStringLiteral("Tipo")};
    // A section outside the six titles gives an empty header rather than reading past the list.
    return section >= 0 && section < titulos.size() ? QVariant(titulos.at(section)) : QVariant();
}

} // namespace finance
