#pragma once
#include "shell/registrywindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace stock {

// "Cadastro de Departamentos": the departments of the products and the sections within each.
class TfrmCadastroDepartamento : public shell::RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroDepartamento(QWidget* parent = nullptr);

    QLineEdit* edtCodigo = nullptr;        // bound to the grid's row, always disabled
    QLineEdit* edtDepartamento = nullptr;  // bound to the grid's row, enabled by Alterar
    QLineEdit* edtMarkupAtual = nullptr;   // the row's markup, shown
    QLabel* lblDepartamentosCriados = nullptr;
    // the entry panel shown by Novo and Alterar
    QWidget* pnlEntrada = nullptr;
    QLabel* lblCaption = nullptr;
    QLineEdit* edtNome = nullptr;
    QLineEdit* edtMarkup = nullptr;        // % over cost for the sale price of new products
    QPushButton* btnSalvarPainel = nullptr;
    QPushButton* btnCancelarPainel = nullptr;
    // sections of the current department
    QGroupBox* grpSecoes = nullptr;
    QTableView* grdSecoes = nullptr;
    QPushButton* btnNovaSecao = nullptr;
    QPushButton* btnAlterarSecao = nullptr;
    QPushButton* btnExcluirSecao = nullptr;

public slots:
    void DBGrid1DblClick();
    void edtDepartamentoExit();
    void btnNovaSecaoClick();
    void btnAlterarSecaoClick();
    void btnExcluirSecaoClick();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool exclui(const QVariant& chave) override;
    void aposNovo() override;
    void aposAlterar() override;
    void atualizaBotoes() override;
    void linhaEscolhida() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void carregaSecoes();
    QVariant secaoAtual() const;

    int m_codigoAtual = 0;
    QStandardItemModel* m_secoes = nullptr;
};

} // namespace stock
