#pragma once
#include "stock/pesquisabase.h"

namespace finance {

// "Pesquisa de Banco": banks and cash accounts whose name begins with the text typed.
class TfrmPesquisaBanco : public stock::PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaBanco(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace finance
