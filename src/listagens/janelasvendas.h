#pragma once
#include "listagens/tfrmlistagem.h"
#include "listagens/vendasrel.h"

class QChartView;
class QRadioButton;
class QLabel;
QT_BEGIN_NAMESPACE
class QPieSeries;
class QLineSeries;
QT_END_NAMESPACE

namespace listagens {

// "ABC de Produtos": products ranked by quantity or value sold in the period.
class TfrmABCProdutos : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmABCProdutos(QWidget* parent = nullptr);
    QRadioButton* rbQuantidade = nullptr;
    QRadioButton* rbValor = nullptr;
    Grade* DBGrid1 = nullptr;
    QLineSeries* serieCurva = nullptr; // cumulative share by rank
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }
};

// "ABC de Clientes": clients ranked by net value or number of orders billed in the period.
class TfrmABCClientes : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmABCClientes(QWidget* parent = nullptr);
    QRadioButton* rbValor = nullptr;
    QRadioButton* rbQuantidade = nullptr;
    Grade* DBGrid1 = nullptr;
    QLineSeries* serieCurva = nullptr;
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }
};

// "Relação de Vendas": sales by product, client and salesperson with the period total.
class TfrmRelacaoVendas : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoVendas(QWidget* parent = nullptr);
    Grade* gradeProduto = nullptr;
    Grade* gradeClientes = nullptr;
    Grade* gradeFuncionarios = nullptr;
    reports::Decimal total() const { return m_total; }
    // 0 products, 1 clients, 2 salespeople
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
};

// "Relatório de Comissão": commission per salesperson over the lines billed in the period.
class TfrmRelacaoComissao : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoComissao(QWidget* parent = nullptr);
    Grade* DBGrid1 = nullptr;
    reports::Decimal total() const { return m_total; }
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;

private:
    reports::Decimal m_total;
};

// "Relatório de vendas por tipo de pagamento": receivables by payment form, grid and pie.
class TfrmRelatorioVendasTipoPagamento : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelatorioVendasTipoPagamento(QWidget* parent = nullptr);
    Grade* DBGrid1 = nullptr;
    QChartView* grafico = nullptr;
    QPieSeries* serie = nullptr;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }
};

// "Projeção de Vendas": daily sales of the period as a line chart and a list.
class TfrmProjecaoVendas : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmProjecaoVendas(QWidget* parent = nullptr);
    Grade* DBGrid1 = nullptr;
    QChartView* grafico = nullptr;
    QLineSeries* serie = nullptr;
    QLabel* lblTotal = nullptr;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }
};

// Tooltip text of a chart point: the value and its share of the total.
QString textoValorParticipacao(const QString& rotulo, const reports::Decimal& valor, const reports::Decimal& total);

} // namespace listagens
