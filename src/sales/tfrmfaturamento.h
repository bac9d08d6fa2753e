#pragma once
#include "grade.h"
#include "reports/matrixdocument.h"
#include "shell/tfrmmodelo.h"

class QDateEdit;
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
    QDateEdit* edtDtEncerrado = nullptr;        // the day of a closed cash period
    QPushButton* btnImprimirEncerrado = nullptr; // its conference
    QMenu* PopupPedidos = nullptr;
    QMenu* PopupPendentes = nullptr;
    QMenu* PopupRecebidos = nullptr;

public slots:
    void btnGeraFaturamentoClick();
    void ParcelarPedidoClick();
    void ConciliarPedidosClick();
    void DesfazerParcelamentoClick();
    void btnEncerrarCaixaClick();
    void btnAtualizarClick();
    void btnImprimirClick();
    void btnImprimirEncerradoClick();
    void edtClienteChange();
    void edtNomeChange();

    // The last cash conference printed (what its preview shows).
    const reports::MatrixDocument& ultimaConferencia() const { return m_conferencia; }

protected:
    void releListas() override { btnAtualizarClick(); }
    void teclaEsc() override { close(); }

private:
    void abreListas();
    void selecionaPendente(qlonglong numped);
    // The conference of the open period (invalid date) or of a closed day.
    void imprimeConferenciaDe(const QDate& encerradoEm);
    QTimer* m_relogio = nullptr;
    reports::MatrixDocument m_conferencia;
};

} // namespace sales
