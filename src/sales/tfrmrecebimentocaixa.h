#pragma once
#include "grade.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace sales {

// "Recebimento de Títulos em Aberto": the cashier receives a whole open title
// (cheque, promissory note, trade bill...), which becomes cash of the open period.
class TfrmRecebimentoCaixa : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRecebimentoCaixa(QWidget* parent = nullptr);

    QPushButton* btnQuitar = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* lblClienteTopo = nullptr;
    QLabel* lblValorTopo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QRadioButton* rbNome = nullptr;
    QRadioButton* rbCpf = nullptr;
    QRadioButton* rbCnpj = nullptr;
    QLabel* lblPesquisa = nullptr;
    QLineEdit* edt = nullptr;
    QPushButton* btnMostrarTodos = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblValorTitulo = nullptr;
    QLabel* lblDiasAtraso = nullptr;
    QLabel* lblVencimento = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QLineEdit* edtCodBanco = nullptr; // hidden: the user's cash account

public slots:
    void btnQuitarClick();
    void btnMostrarTodosClick();
    void edtChange();
    void FiltroClick();

protected:
    void teclaEsc() override { close(); }
    void releListas() override { lista(); }

private:
    void lista();
    void mostraDetalhe();
};

} // namespace sales
