/*
 * Declares the supplier window: public widget pointers filled by the constructor, exit-check slots
 * whose bool tells whether the value passed, and the RegistryWindow hooks it overrides. m_codigo
 * holds the loaded supplier, and m_escolhido gates Alterar.
 */
#pragma once
#include "shell/registrywindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace stock {

class TfrmCadastroFornecedores : public shell::RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroFornecedores(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtFornecedor = nullptr;
    QLineEdit* edtCnpj = nullptr;
    QLineEdit* edtIe = nullptr;
    QLineEdit* edtCpf = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUf = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtTel1 = nullptr;
    QLineEdit* edtTel2 = nullptr;
    QLineEdit* edtTel3 = nullptr;
    QLineEdit* edtContato = nullptr;
    QLineEdit* edtTelContato = nullptr;
    QLineEdit* edtFantasia = nullptr;
    QGroupBox* rgGarantia = nullptr;
    QRadioButton* rbGarantiaSim = nullptr;
    QRadioButton* rbGarantiaNao = nullptr;
    // Container for the warranty-only fields below; visible only while rbGarantiaSim is checked.
    QWidget* pnlGarantia = nullptr;
    QLineEdit* edtDiasEntregaPeca = nullptr;
    QLineEdit* edtCodCli = nullptr;
    QLabel* lblCliente = nullptr;
    QLineEdit* edtDiasPagamentoVerba = nullptr;

public slots:
    // Each returns false after showing its message and sending the focus back, so salva can stop
    // at the first failing check.
    bool edtFornecedorExit();
    bool edtCnpjExit();
    bool edtCpfExit();
    void edtCodCliExit();
    void rgGarantiaChange();
    void TabSheet1Show();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool podeAlterar(const QVariant& chave) override;
    void aposNovo() override;
    void aposAlterar() override;
    void atualizaBotoes() override;
    void linhaEscolhida() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void mostraCliente();
    void volta(QWidget* campo);
    // Every entry widget, without the labels lblCodigo and lblCliente.
    QList<QWidget*> campos() const;
    // Code of the supplier shown in the details; 0 when none is loaded.
    qlonglong m_codigo = 0;
    bool m_escolhido = false;  // a supplier was just picked from the list
};

} // namespace stock
