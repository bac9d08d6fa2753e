/*
 * Declares the counter-sale window, a shell::TfrmModelo form whose widgets are public members:
 * buttons for the order, a client-details tab and an items tab with product, salesperson, price,
 * discount and totals fields. Its state is the order number in progress (m_numped), the client
 * code, and the chosen product and salesperson kept as QVariantMap rows. Button and field-exit
 * slots drive the work, with private helpers that fill, clear and reload the screen and show a
 * TotaisVenda. Three of the exit slots return bool, so a caller can tell whether the field's value
 * was accepted.
 */
#pragma once
#include "grade.h"
#include "vendas.h"

#include "shell/tfrmmodelo.h"

#include <QVariantMap>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace sales {

// "Venda de Produtos e Serviços": a counter sale recorded as an order with its
// lines; billing at the cash desk does the rest.
class TfrmVendas : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmVendas(QWidget* parent = nullptr);

    QPushButton* btnNovo = nullptr;
    QPushButton* btnFinalizar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* lblHora = nullptr;
    QLineEdit* edtComanda = nullptr; // hidden, always 0

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsDetalhes = nullptr;
    QWidget* tsItens = nullptr;

    QLineEdit* edtCodCli = nullptr;
    QPushButton* btnPesquisaCliente = nullptr;
    QLineEdit* edtNomeCliente = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUF = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtFone1 = nullptr;
    QLineEdit* edtFone2 = nullptr;
    QLineEdit* edtFone3 = nullptr;
    QLineEdit* edtUltVisita = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QTableWidget* grdTitulos = nullptr;

    QGroupBox* grpProduto = nullptr;
    QLineEdit* edtCodigo = nullptr;
    QPushButton* btnProd = nullptr;
    QLabel* lblItem = nullptr;
    QLabel* lblPrecoUnitario = nullptr;
    QLabel* lblEstoque = nullptr;
    QLabel* lblMenorPreco = nullptr;
    QLineEdit* edtQt = nullptr;
    QLineEdit* edtCodfunc = nullptr;
    QPushButton* btnFunc = nullptr;
    QLabel* lblNomeFunc = nullptr;
    QLineEdit* edtPr = nullptr;
    QLineEdit* edtPerDesc = nullptr;
    QLabel* lblPedido = nullptr;
    QPushButton* btnIncluir = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirItem = nullptr;
    QLabel* lblVlDesconto = nullptr;
    QLabel* lblTotalSemDesconto = nullptr;
    QLabel* lblTotalComDesconto = nullptr;

    // Read-only access to m_numped, which starts at 0.
    qlonglong numped() const { return m_numped; }

public slots:
    void btnNovoClick();
    void btnFinalizarClick();
    void btnCancelarClick();
    void btnSairClick();
    void btnPesquisaClienteClick();
    void btnProdClick();
    void btnFuncClick();
    void btnIncluirClick();
    void ExcluirItemClick();

    void edtCodCliExit();
    void edtCodigoExit();
    bool edtQtExit();
    bool edtCodfuncExit();
    bool edtPrExit();

protected:
    // Overrides the QObject hook, so the form can watch events of the widgets it is installed on.
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    // Override of the TfrmModelo virtual for the Esc key.
    void teclaEsc() override;

private:
    void montaTela();
    void montaDetalhes();
    void montaItens();
    void ocioso();
    void entrando();
    // Takes the code to run as a std::function and returns bool.
    bool recusou(const std::function<void()>& handler);
    bool leCliente(qlonglong codcli);
    void limpaCliente();
    // Takes the product as a QVariantMap row, the shape of the row that m_produto holds.
    void mostraProduto(const QVariantMap& produto);
    void limpaProduto();
    bool produtoPeloCodigo();
    void recarregaItens();
    // Shows the order totals as TotaisVenda, the sums returned after a line is added or removed;
    // comMascara selects between two ways of displaying them.
    void mostraTotais(const TotaisVenda& t, bool comMascara);
    void limpaLinha();

    qlonglong m_numped = 0;
    qlonglong m_codcli = 0;
    // The product row currently chosen; an empty map when none is held.
    QVariantMap m_produto;
    QVariantMap m_vendedor;
    // These two flags both start false.
    bool m_entrando = false;
    bool m_verificando = false;
    // Timer owned by the form as a raw QObject pointer, null until it is created.
    QTimer* m_relogio = nullptr;
};

} // namespace sales
