#pragma once
#include "listagens/tabela.h"

#include <QAbstractTableModel>

namespace listagens {

// The rows of a listing as a grid shows them: texts formatted per column, numbers to the
// right; optionally odd records white on grey. Qt::UserRole gives the raw value.
class ModeloListagem : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloListagem(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setTabela(const Tabela& tabela);
    const Tabela& tabela() const { return m_tabela; }
    void setZebrado(bool zebrado) { m_zebrado = zebrado; }
    // Paints a row's text (rows due before today in red, ...).
    void setCorTexto(std::function<QColor(const Linha&)> cor) { m_cor = std::move(cor); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Tabela m_tabela;
    bool m_zebrado = false;
    std::function<QColor(const Linha&)> m_cor;
};

} // namespace listagens
