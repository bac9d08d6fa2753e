#pragma once
#include "pesquisalista.h"

namespace stock {

// "Procura CFOP": the entry codes, by description.
class TfrmProcuraCFOP : public PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmProcuraCFOP(QWidget* parent = nullptr);

    static std::optional<int> escolhe(QWidget* parent);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace stock
