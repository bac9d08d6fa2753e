#pragma once
#include "stock/pesquisabase.h"

namespace os {

// "Procura Fornecedor de Garantia": only suppliers that give warranty, by
// fantasy name.
class TfrmBuscaFornecGarantiaAparelho : public stock::PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmBuscaFornecGarantiaAparelho(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace os
