#pragma once
#include "pesquisalista.h"

class QRadioButton;

namespace stock {

// "Procura Fornecedor" of the goods entry: by CNPJ, corporate or trade name.
class TfrmProcuraFornecedorNota : public PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmProcuraFornecedorNota(QWidget* parent = nullptr);

    QRadioButton* rbCnpj = nullptr;
    QRadioButton* rbRazaoSocial = nullptr;
    QRadioButton* rbFantasia = nullptr;

    static std::optional<int> escolhe(QWidget* parent);

protected:
    QList<QVariantMap> busca(const QString& texto) override;

private:
    void filtroEscolhido();
};

} // namespace stock
