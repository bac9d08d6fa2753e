#pragma once
#include "shell/registrywindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace stock {

class TfrmCFOP : public shell::RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCFOP(QWidget* parent = nullptr);

    QLineEdit* edtCFOP = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QLineEdit* edtAbreviatura = nullptr;
    QGroupBox* rgTipo = nullptr;
    QRadioButton* rbEntrada = nullptr;
    QRadioButton* rbSaida = nullptr;

    // tab "CFOP do Fornecedor": the supplier's code and the entry's code for it
    QWidget* tabPares = nullptr;
    QTableWidget* grdPares = nullptr;
    QLineEdit* edtParFornecedor = nullptr;
    QLineEdit* edtParEntrada = nullptr;
    QPushButton* btnGravarPar = nullptr;
    QPushButton* btnExcluirPar = nullptr;

public slots:
    bool edtCFOPExit();
    void btnGravarParClick();
    void btnExcluirParClick();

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
    void mostraPares();

    int m_cfop = 0;            // the code shown in the details
    bool m_escolhido = false;  // a code was just picked from the list
};

} // namespace stock
