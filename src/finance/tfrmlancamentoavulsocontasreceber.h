#pragma once
#include "boleto.h"
#include "receberavulso.h"
#include "registrofinanceiro.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace finance {

// "Lancamento Avulso de Contas a Receber": receivables entered by hand, and
// the bank collection form of those in a simple trade bill.
class TfrmLancamentoAvulsoContasReceber : public RegistroFinanceiro {
    Q_OBJECT
public:
    explicit TfrmLancamentoAvulsoContasReceber(QWidget* parent = nullptr);

    QLineEdit* edtCodCli = nullptr;
    QPushButton* btnProcCliente = nullptr;
    QLabel* lblCliente = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtVencimento = nullptr;
    QComboBox* cbMoeda = nullptr;
    QLineEdit* edtNumped = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblBairro = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblUF = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLabel* lblCPF = nullptr;
    QLabel* lblLimite = nullptr;  // says when the list was cut
    QPushButton* btnImprimirBoleto = nullptr;

    // The collection form of the title shown; empty when its form is no simple trade bill.
    std::optional<Boleto> boleto() const;

public slots:
    void edtCodCliExit();
    void edtVencimentoExit();
    void btnProcClienteClick();
    void btnImprimirBoletoClick();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool podeAlterar(const QVariant& chave) override;
    void atualizaBotoes() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void carregaMoedas();
    void mostraCliente();
    std::optional<TituloAvulso> m_lido;
};

} // namespace finance
