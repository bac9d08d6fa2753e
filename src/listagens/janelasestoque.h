#pragma once
#include "listagens/estoquerel.h"
#include "listagens/tfrmlistagem.h"

class QRadioButton;

namespace listagens {

// "Relação de Estoque": goods for resale with stock valued at the sale price.
class TfrmRelEstoque : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelEstoque(QWidget* parent = nullptr);
    QRadioButton* rbTodos = nullptr;
    QRadioButton* rbComEstoque = nullptr;
    QRadioButton* rbSemEstoque = nullptr;
    Grade* DBGrid1 = nullptr;
    reports::Decimal total() const { return m_total; }
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
};

// "Tabela de Preços": services, goods for resale or everything with its price.
class TfrmRelacaoPrecos : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoPrecos(QWidget* parent = nullptr);
    QRadioButton* rbServicos = nullptr;
    QRadioButton* rbProdutos = nullptr;
    QRadioButton* rbTodos = nullptr;
    Grade* DBGrid1 = nullptr;
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }
};

} // namespace listagens
