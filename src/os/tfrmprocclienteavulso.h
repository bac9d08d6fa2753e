#pragma once
#include "stock/pesquisalista.h"

namespace os {

// "Procura Cliente": clients whose name begins with the text; Enter or a double
// click takes the client's code.
class TfrmProcClienteAvulso : public stock::PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmProcClienteAvulso(QWidget* parent = nullptr);
    // Modal; the chosen code or nothing.
    static std::optional<int> escolhe(QWidget* parent, const QString& texto = {});

protected:
    QList<QVariantMap> busca(const QString& texto) override;
    Busca preparaBusca() override;
};

} // namespace os
