#pragma once
#include "comissao.h"
#include "grade.h"

#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

namespace sales {

// "Formulário de Comissão a Pagar": the commission owed to each salesperson
// on the orders billed in a period, its detail per order and per product,
// the printed list, and the payment of a salesperson's commission.
class TfrmFormularioComissao : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFormularioComissao(QWidget* parent = nullptr);

    QPushButton* btnSair = nullptr;
    QLineEdit* edtPeriodo1 = nullptr;
    QLineEdit* edtPeriodo2 = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* grdSintetico = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QListWidget* lstFuncComanda = nullptr;
    QTableWidget* grdComanda = nullptr;
    QListWidget* lstFuncProduto = nullptr;
    QTableWidget* grdProduto = nullptr;

    const ComissaoAPagar& lista() const { return m_lista; }

public slots:
    void btnPesquisarClick();
    void GerarClick();
    void btnImprimirClick();

protected:
    void teclaEsc() override { close(); }

private:
    void atualiza();
    void analiticos();
    bool periodoDigitado();

    PeriodoComissao m_periodo;
    ComissaoAPagar m_lista;
};

} // namespace sales
