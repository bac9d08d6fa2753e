/*
 * Declares the employee-sale window and the employee search it opens. TfrmPesqFuncVend is an
 * os::JanelaProcura whose consulta override turns the typed text into result rows. TfrmVendaFunc
 * is a shell::TfrmModelo form. Its public widgets, button slots and field-exit checks all work on
 * the private order state: the order number, the chosen employee and product maps, the entering
 * flag, a re-entry guard and a clock timer.
 */
#pragma once
#include "grade.h"
#include "vendafunc.h"

#include "os/janelaprocura.h"
#include "shell/tfrmmodelo.h"

#include <QVariantMap>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace sales {

// "Procura Técnico" of the employee purchase: every employee may buy.
class TfrmPesqFuncVend : public os::JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmPesqFuncVend(QWidget* parent = nullptr);

protected:
    // Called with the text typed in the search field; each returned map is one row of results.
    QList<QVariantMap> consulta(const QString& texto) override;
};

// "Venda Para Funcionários": goods and services the employees take for their
// own use, charged to the employee and turned into an advance on finishing.
class TfrmVendaFunc : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmVendaFunc(QWidget* parent = nullptr);

    QPushButton* btnNovo = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnFinalizar = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* lblPedido = nullptr;
    QLabel* lblHora = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtCodfunc = nullptr;
    QPushButton* btnFunc = nullptr;
    QLabel* lblNomeFunc = nullptr;
    QGroupBox* grpProduto = nullptr;
    QLineEdit* edtCodigo = nullptr;
    QPushButton* btnProd = nullptr;
    QLabel* lblItem = nullptr;
    QLabel* lblPrecoUnitario = nullptr;
    QLabel* lblEstoque = nullptr;
    QLineEdit* edtQt = nullptr;
    QLineEdit* edtPr = nullptr;
    QLineEdit* edtPerDesc = nullptr;
    QPushButton* btnIncluir = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblVlDesconto = nullptr;
    QLabel* lblTotalSemDesconto = nullptr;
    QLabel* lblTotalComDesconto = nullptr;

    // Read-only views of the open order number and of whether an order is being entered, for code
    // outside the form.
    qlonglong numped() const { return m_numped; }
    bool entrando() const { return m_entrando; }

public slots:
    void btnNovoClick();
    void btnFinalizarClick();
    void btnCancelarClick();
    void btnFuncClick();
    void btnProdClick();
    void btnIncluirClick();
    // Unlike the button slots, each exit check returns a bool verdict on its own field.
    bool edtCodfuncExit();
    bool edtCodigoExit();
    bool edtQtExit();
    bool edtPrExit();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void teclaEsc() override;

private:
    void montaTela();
    void ocioso();
    void entra();
    bool recusou(const std::function<void()>& handler);
    void limpaLinha();
    void limpaTudo();
    void recarregaItens();

    qlonglong m_numped = 0;
    QVariantMap m_funcionario;
    QVariantMap m_produto;
    bool m_entrando = false;
    bool m_verificando = false;
    QTimer* m_relogio = nullptr;
};

} // namespace sales
