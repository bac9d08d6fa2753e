#pragma once
#include "pesquisalista.h"

namespace stock {

// "Pesquisa Fornecedores": picks the usual supplier of a product.
class TfrmPesquisaFornecProdut : public PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmPesquisaFornecProdut(QWidget* parent = nullptr);
    // Modal; the chosen codfornec, or empty when closed without a choice.
    static std::optional<int> escolhe(QWidget* parent, const QString& textoInicial = {});

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace stock
