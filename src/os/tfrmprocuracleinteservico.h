#pragma once
#include "agenda.h"

#include "stock/pesquisalista.h"

class QButtonGroup;

namespace os {

// "Procura Cliente" of the appointment book: by name, CPF or CNPJ (typed in
// their masks); Enter or a double click takes the client's code.
class TfrmProcuraCleinteServico : public stock::PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmProcuraCleinteServico(QWidget* parent = nullptr);
    static std::optional<int> escolhe(QWidget* parent);

    QButtonGroup* Filtros = nullptr;

public slots:
    void FiltrosClick();

protected:
    QList<QVariantMap> busca(const QString& texto) override;
    Busca preparaBusca() override;
};

} // namespace os
