#pragma once
#include "pesquisabase.h"

namespace stock {

// "Buscar Cliente": the client under which a warranty supplier is billed.
class TfrmBuscaClienteFornec : public PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmBuscaClienteFornec(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace stock
