#pragma once
#include "grade.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace sales {

// "Faturamento:": the cash desk. Bills unbilled orders, settles pending
// titles by instalment plans, shows what the open cash period received and
// closes it.
class TfrmFaturamento : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFaturamento(QWidget* parent = nullptr);

    QLabel* lblHora = nullptr;
    QPushButton* btnEncerrarCaixa = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnGerar = nullptr;  // hidden
    QPushButton* btnAcerto = nullptr; // hidden
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtCliente = nullptr;
    QTableWidget* DBGrid1 = nullptr;   // unbilled orders
    QLineEdit* edtNome = nullptr;
    QTableWidget* DBGrid2 = nullptr;   // pending titles
    QTableWidget* grdAnalitico = nullptr;
    QTableWidget* grdSintetico = nullptr;
    QLabel* lblTotalFaturamento = nullptr;
    QPushButton* btnAtualizar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QMenu* PopupPedidos = nullptr;
    QMenu* PopupPendentes = nullptr;

public slots:
    void btnGeraFaturamentoClick();
    void ParcelarPedidoClick();
    void ConciliarPedidosClick();
    void btnEncerrarCaixaClick();
    void btnAtualizarClick();
    void btnImprimirClick();
    void edtClienteChange();
    void edtNomeChange();

protected:
    void releListas() override { btnAtualizarClick(); }
    void teclaEsc() override { close(); }

private:
    void abreListas();
    void selecionaPendente(qlonglong numped);
    QTimer* m_relogio = nullptr;
};

} // namespace sales
