/*
 * Declares the payment-form registry: one code label, one description box, and the
 * CadastroEmPedido overrides that load, clear, enable, save and delete a record.
 */
#pragma once
#include "cadastroempedido.h"

class QLabel;
class QLineEdit;

namespace os {

// The payment forms an OS offers under "FORMA DE PGTO.".
class TfrmCadFormaPagamento : public CadastroEmPedido {
    Q_OBJECT
public:
    explicit TfrmCadFormaPagamento(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtDescricao = nullptr;

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    void aposNovo() override;
    void aposAlterar() override;
    Exclusao excluiRegistro(int codigo) override;
};

} // namespace os
