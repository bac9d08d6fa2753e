#pragma once
#include "stock/pesquisabase.h"

namespace finance {

// "Pesquisa Conta Gerencial": management accounts by description.
class TfrmPesquisaContaGerencial : public stock::PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaContaGerencial(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace finance
