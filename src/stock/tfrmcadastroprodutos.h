/*
 * Declares the product and service registration window, a shell::RegistryWindow subclass with a
 * "Detalhes" page for one product and a "Listagem" page for searching. It overrides the base
 * window's protected hooks for listing, loading, clearing, enabling, saving, deleting and button
 * state. Slots handle department and supplier lookups, the listing filter and reactivation. Three
 * private fields record the product shown, whether a listing row was picked and whether that
 * product is withdrawn.
 */
#pragma once
#include "shell/registrywindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stock {

// "Cadastro de Produtos": creates and edits products and services.
class TfrmCadastroProdutos : public shell::RegistryWindow {
    Q_OBJECT
public:
    // Each widget pointer starts as nullptr in its declaration and stays null until assigned, so
    // code touching one before the window is built sees a null pointer.
    explicit TfrmCadastroProdutos(QWidget* parent = nullptr);

    // Detalhes
    QLineEdit* edtCodigo = nullptr;
    QGroupBox* rdRevenda = nullptr;
    QRadioButton* rbServico = nullptr;     // "N"
    QRadioButton* rbMercadoria = nullptr;  // "S"
    QLineEdit* edtDescricao = nullptr;
    QLineEdit* edtCodDepto = nullptr;
    QLineEdit* edtDepartamento = nullptr;  // name, read-only
    QPushButton* btnProcuraDepartamentoProduto = nullptr;
    QLineEdit* edtCodFornec = nullptr;
    QLineEdit* edtFornecedor = nullptr;    // name, read-only
    QPushButton* btnProcuraFornecedor = nullptr;
    QComboBox* cbSecao = nullptr;
    QLineEdit* edtCodFab = nullptr;
    QLineEdit* edtModelo = nullptr;
    QLineEdit* edtPosicao = nullptr;
    QLineEdit* edtDtCadastro = nullptr;
    QLineEdit* edtDtUltVenda = nullptr;
    // Listagem
    QLabel* Label6 = nullptr;
    QLineEdit* edtLocalizaProduto = nullptr;
    QGroupBox* rg = nullptr;
    // Holds the radio buttons of the rg group box, in the order given by the trailing comment.
    QList<QRadioButton*> rgItens;  // Nome, Modelo, Código Fabricante, Código Interno, Posição
    QCheckBox* chkExcluidos = nullptr;  // "Mostrar excluídos"
    QLabel* lblExcluido = nullptr;      // shown on a withdrawn product
    QPushButton* btnReativar = nullptr;

    // Gives code outside the class read-only access to m_codigoAtual.
    int codigoAtual() const { return m_codigoAtual; }

public slots:
    void btnProcuraDepartamentoProdutoClick();
    void btnProcuraFornecedorClick();
    void edtCodDeptoExit();
    void edtCodFornecExit();
    void edtLocalizaProdutoChange();
    void rgClick();
    void btnReativarClick();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool exclui(const QVariant& chave) override;
    bool podeAlterar(const QVariant& chave) override;
    void aposNovo() override;
    void aposAlterar() override;
    void atualizaBotoes() override;
    void linhaEscolhida() override;
    // Both event hooks are overridden next to the private teclaDeFuncao, which takes the key code
    // and answers with a bool.
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    bool teclaDeFuncao(int key);
    void carregaSecoes();
    int filtroEscolhido() const;

    // With these defaults a fresh window starts with nothing picked from the listing and nothing
    // marked withdrawn.
    int m_codigoAtual = 0;
    bool m_escolhido = false;  // a product was picked in the listing
    bool m_excluido = false;   // the product in "Detalhes" is withdrawn
};

} // namespace stock
