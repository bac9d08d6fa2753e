#pragma once
#include "pesquisalista.h"

namespace stock {

// "Pesquisa de Departamento": picks a department by name.
class TfrmPesquisaDepartamento : public PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmPesquisaDepartamento(QWidget* parent = nullptr);
    // Modal; the chosen coddepto, or empty when closed without a choice.
    static std::optional<int> escolhe(QWidget* parent, const QString& textoInicial = {});

protected:
    QList<QVariantMap> busca(const QString& texto) override;
};

} // namespace stock
