#pragma once
#include "pesquisalista.h"

class QRadioButton;

namespace stock {

// "Pesquisa Produtos": picks a service or a good by description, for the order windows.
class TfrmPesquisaProdutos : public PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmPesquisaProdutos(QWidget* parent = nullptr);

    QRadioButton* rbServicos = nullptr;
    QRadioButton* rbMercadorias = nullptr;

    // Modal; the chosen codprod, or empty when closed without a choice.
    // mercadorias starts the lookup on goods instead of services.
    static std::optional<int> escolhe(QWidget* parent, const QString& textoInicial = {}, bool mercadorias = false);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace stock
