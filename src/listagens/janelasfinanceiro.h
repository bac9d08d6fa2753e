#pragma once
#include "listagens/financeirorel.h"
#include "listagens/tfrmlistagem.h"

class QLabel;

namespace listagens {

// "Inadimplencia": unpaid receivables due today or earlier, searched by client name.
class TfrmRelacaoInadimplencia : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoInadimplencia(QWidget* parent = nullptr);
    QLineEdit* edtCliente = nullptr;
    QPushButton* btnAtualizar = nullptr;
    Grade* DBGrid1 = nullptr;
    reports::Decimal total() const { return m_total; }
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
};

// "Relação de Titulos em Aberto": unpaid receivables but card ones, due in the period.
class TfrmRelTitulosAbertos : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelTitulosAbertos(QWidget* parent = nullptr);
    Grade* DBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;
    reports::Decimal total() const { return m_total; }
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
};

// "Títulos Liquidados por Período": receivables paid in the period.
class TfrmTitulosLiquidadosPeriodo : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmTitulosLiquidadosPeriodo(QWidget* parent = nullptr);
    Grade* DBGrid1 = nullptr;
    reports::Decimal total() const { return m_total; }
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
};

// "Recebimentos do Caixa": the closed cash receipts billed on one day.
class TfrmRelacaoRecebimentoCaixa : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoRecebimentoCaixa(QWidget* parent = nullptr);
    Grade* gradeSintetico = nullptr;
    Grade* gradeAnalitico = nullptr;
    QPushButton* btnRelAnalitico = nullptr;
    QPushButton* btnRelSintetico = nullptr;
    reports::Decimal total() const { return m_total; }
    // 0 analytic, 1 synthetic
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
    QDate m_dia;
};

// "Contas a Pagar": payables not paid due in the period.
class TfrmRelacaoContasAPagar : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoContasAPagar(QWidget* parent = nullptr);
    Grade* DBGrid1 = nullptr;
    reports::Decimal total() const { return m_total; }
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }

private:
    reports::Decimal m_total;
};

// "Relação de Contas Pagas": payables paid in the period by account, one by one, by payee.
class TfrmRelacaoContasPagas : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelacaoContasPagas(QWidget* parent = nullptr);
    Grade* gradeSintetico = nullptr;
    Grade* gradeAnalitico = nullptr;
    Grade* gradeFornecedor = nullptr;
    // 0 synthetic, 1 analytic, 2 by payee (the tabs' order)
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override { pesquisa(); }
};

} // namespace listagens
