#pragma once
#include "pesquisabase.h"

namespace stock {

// "Pesquisa de Fornecedor": the supplier lookup that the payables, product and
// goods-entry windows open. Typical use from a window:
//   TfrmPesquisaFornecedores p(this);
//   p.abrePara(edtCodFornec, [this] { edtCodFornecExit(); });
class TfrmPesquisaFornecedores : public PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaFornecedores(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace stock
