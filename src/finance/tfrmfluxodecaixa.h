#pragma once
#include "fluxocaixa.h"
#include "tfrmrelfluxocaixa.h"

#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace finance {

// "Fluxo de Caixa": the money that moved in a period, in detail and by payment form.
class TfrmFluxoDeCaixa : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFluxoDeCaixa(QWidget* parent = nullptr);

    QLineEdit* d1 = nullptr;
    QLineEdit* d2 = nullptr;
    QPushButton* btnPesquisa = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableView* DBGrid1 = nullptr;    // movements
    QTableWidget* DBGrid2 = nullptr;  // by payment form
    QLabel* lblResultado1 = nullptr;
    QLabel* lblResultado2 = nullptr;

    // The printout of the current list, with the period as typed now.
    reports::BandedReport relatorio() const;

public slots:
    void btnPesquisaClick();
    void btnImprimirClick();

protected:
    void teclaEsc() override { accept(); }

private:
    FluxoCaixa m_fluxo;
    class MovimentosModel* m_movimentos = nullptr;
};

} // namespace finance
