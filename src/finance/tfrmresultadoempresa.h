#pragma once
#include <QDate>
#include "resultado.h"

#include "reports/bandedreport.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QPieSeries;
class QChartView;

namespace finance {

// "Resultado da Empresa": received and paid in a period by management account,
// the result, the operating-cost ratio and a pie chart of each side.
class TfrmResultadoEmpresa : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmResultadoEmpresa(QWidget* parent = nullptr);

    QLineEdit* edtDt1 = nullptr;
    QLineEdit* edtDt2 = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnImprimirReceitas = nullptr;
    QPushButton* btnImprimirDespesas = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLabel* lblTotalReceitas = nullptr;
    QLabel* lblTotalDespesas = nullptr;
    QLabel* lblResultado = nullptr;
    QLabel* lblCustoOperacional = nullptr;
    QTableWidget* grdReceitas = nullptr;
    QTableWidget* grdDespesas = nullptr;
    QChartView* chtReceitas = nullptr;
    QChartView* chtDespesas = nullptr;
    QPieSeries* serieReceitas = nullptr;
    QPieSeries* serieDespesas = nullptr;

    const Resultado& resultado() const { return m_resultado; }
    // The printed forms: expenses by account (the stored report) and receipts likewise.
    reports::BandedReport relatorioDespesas() const;
    reports::BandedReport relatorioReceitas() const;
    // "% Custo Operacional" as shown and printed; "—" when nothing was received.
    static QString custoTexto(const Resultado& r);

public slots:
    void btnPesquisarClick();

protected:
    void teclaEsc() override { accept(); }

private:
    Resultado m_resultado;
    QDate m_d1, m_d2;  // the period m_resultado is of
    QString periodoTexto() const;
};

} // namespace finance
