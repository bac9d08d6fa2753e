#pragma once
#include "fluxocaixa.h"

#include <QAbstractTableModel>

namespace finance {

// The cash flow's movements as its grid shows them: a year holds tens of
// thousands of lines, so the grid reads them where they are instead of
// holding a widget item per cell.
class MovimentosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void mostra(const QList<Movimento>& movimentos);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Movimento> m_movimentos;
};

} // namespace finance
