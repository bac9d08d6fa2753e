#pragma once
#include "stock/pesquisabase.h"

namespace finance {

// "Pesquisar Funcionário": employees by name, for the advances.
class TfrmPesquisaFuncionarioVale : public stock::PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaFuncionarioVale(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace finance
