#pragma once
#include "contaspagar.h"

#include "shell/tfrmmodelo.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace finance {

// "Baixa de Título a Pagar": pays an unpaid payable, in full or in part, with
// discount, interest, payment form and the bank or cash account it leaves
// from; reverses a payment made by mistake.
class TfrmBaixaDeTituloAPagar : public shell::TfrmModelo {
    Q_OBJECT
public:
    // coddebito: the payable to show first; 0 for the first listed.
    explicit TfrmBaixaDeTituloAPagar(QWidget* parent = nullptr, qlonglong coddebito = 0);

    QPushButton* btnQuitar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnEstornar = nullptr;
    QPushButton* btnSair = nullptr;
    QCheckBox* chkPagos = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabListagem = nullptr;
    QWidget* tabDetalhes = nullptr;
    QTableWidget* DBGrid1 = nullptr;

    QLabel* lblCodigo = nullptr;
    QLabel* lblCodFornec = nullptr;
    QLabel* lblFornecedor = nullptr;
    QLabel* lblDtLancamento = nullptr;
    QLabel* lblDtVencimento = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblSaldo = nullptr;
    QLabel* lblHistorico = nullptr;
    QLabel* lblCodConta = nullptr;
    QLabel* lblDescricao = nullptr;
    QLineEdit* edtVlDesconto = nullptr;
    QLineEdit* edtVlJuros = nullptr;
    QLineEdit* edtVlPago = nullptr;
    QLineEdit* edtDtPagamento = nullptr;
    QComboBox* cbMoeda = nullptr;
    QLineEdit* edtCodBanco = nullptr;
    QLabel* lblBanco = nullptr;
    QPushButton* btnPesquisaBanco = nullptr;  // also F4 on the code
    QTableWidget* DBGridPagamentos = nullptr;

    bool pagando() const { return m_pagando; }

public slots:
    void btnQuitarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnEstornarClick();
    void btnSairClick();
    bool edtCodBancoExit();
    void btnPesquisaBancoClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { btnSairClick(); }

private:
    void carregaLista(qlonglong posicao);
    void mostraTitulo(qlonglong coddebito);
    void calculaPago();
    void setPagando(bool pagando);
    std::optional<ContaPagar> m_lido;
    bool m_pagando = false;
};

} // namespace finance
