/*
 * Declares the device registry form: its detail widgets, the CadastroEmPedido overrides the base
 * calls to list, load, clear, enable, save and delete a device, and the check run on leaving the
 * supplier-code field.
 */
#pragma once
#include "cadastroempedido.h"

class QLabel;
class QLineEdit;

namespace os {

class TfrmCadastroDeAparelhos : public CadastroEmPedido {
    Q_OBJECT
public:
    explicit TfrmCadastroDeAparelhos(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtAparelho = nullptr;
    QLineEdit* edtCodFornec = nullptr;
    QLabel* lblFornecedor = nullptr;
    QLineEdit* edtDiasGarantia = nullptr;

public slots:
    void edtCodFornecExit();
    void TabSheet1Show();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    void aposNovo() override;
    void aposAlterar() override;
    Exclusao excluiRegistro(int codigo) override;
    // Watches edtCodFornec focus-out so edtCodFornecExit runs when the field is left.
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

} // namespace os
