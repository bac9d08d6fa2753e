#pragma once
#include "stock/pesquisabase.h"

namespace finance {

// "Procura Cliente": clients whose name begins with the text typed.
class TfrmProcClienteAvulso : public stock::PesquisaBase {
    Q_OBJECT
public:
    explicit TfrmProcClienteAvulso(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace finance
