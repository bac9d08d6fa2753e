#pragma once
#include "grade.h"
#include "shell/tfrmmodelo.h"

class QDateEdit;
class QMenu;
class QPushButton;

namespace sales {

// "Cancelamento de Pedidos": deletes an unbilled order with its lines.
class TfrmCancelPedidos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCancelPedidos(QWidget* parent = nullptr);

    QPushButton* btnAtualizar = nullptr;
    QPushButton* btnSair = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

public slots:
    void btnAtualizarClick();
    void ExcluirPedidoClick();

protected:
    void teclaEsc() override { close(); }
};

// "Consulta de Pedidos": the orders opened in a period.
class TfrmConsultaPedidos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaPedidos(QWidget* parent = nullptr);

    QDateEdit* edtDataInicial = nullptr;
    QDateEdit* edtDataFinal = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnSair = nullptr;
    QTableWidget* DBGrid1 = nullptr;

public slots:
    void btnPesquisarClick();

protected:
    void teclaEsc() override { close(); }
};

} // namespace sales
