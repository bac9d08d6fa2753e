#pragma once
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QPushButton;
class QTableWidget;

namespace finance {

// "Baixa de Verba": open supplier allowances, settled one at a time, and the
// entry of a new allowance.
class TfrmBaixaVerba : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaVerba(QWidget* parent = nullptr);

    QPushButton* btnBaixar = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* edtNome = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblVazia = nullptr;  // where allowances come from, when none is open
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabNova = nullptr;
    QLineEdit* edtCodCli = nullptr;
    QPushButton* btnProcCliente = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblConta = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtVencimento = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QPushButton* btnGravar = nullptr;

public slots:
    void BaixarVerbaClick();
    void carregaLista();
    void btnGravarClick();
    void btnProcClienteClick();

protected:
    void teclaEsc() override { accept(); }
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void mostraCliente();
};

} // namespace finance
