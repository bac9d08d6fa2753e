#pragma once
#include "reports/bandedreport.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace os {

// "Extrato de Aparelhos": every service order of a device, found by its serial
// number, with delivery days and delay, coloured by state, and its printout.
class TfrmExtratoAparelhos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmExtratoAparelhos(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lblModelo = nullptr;
    QLabel* lblMarca = nullptr;
    QLabel* lblAparelho = nullptr;
    QLabel* lblSituacao = nullptr;

    const QList<QVariantMap>& linhas() const { return m_linhas; }
    reports::BandedReport relatorio() const;

public slots:
    void Edit1Change();
    void DBGrid1CellClick();
    void btnImprimirClick();
    // The selected rows, one line each, columns separated by tabs.
    void copiaSelecao();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { reject(); }

private:
    QList<QVariantMap> m_linhas;
};

} // namespace os
