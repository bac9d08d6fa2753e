#pragma once
#include "pesquisalista.h"

class QRadioButton;

namespace stock {

// "Procura Produtos" of the goods entry: goods for resale by manufacturer
// code, product code or description.
class TfrmProduraProdutosNF : public PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmProduraProdutosNF(QWidget* parent = nullptr);

    QRadioButton* rbCodFabricante = nullptr;
    QRadioButton* rbCodProduto = nullptr;
    QRadioButton* rbDescricao = nullptr;

    static std::optional<int> escolhe(QWidget* parent);

protected:
    QList<QVariantMap> busca(const QString& texto) override;

private:
    void filtroEscolhido();
};

} // namespace stock
