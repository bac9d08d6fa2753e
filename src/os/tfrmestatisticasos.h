#pragma once
#include "estatisticasos.h"

#include "shell/tfrmmodelo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace os {

// "Estatísticas das "OS"": the period's production figures, overall and for one
// commissioned technician.
class TfrmEstatisticasOS : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEstatisticasOS(QWidget* parent = nullptr);

    QLineEdit* D1 = nullptr;
    QLineEdit* D2 = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl2 = nullptr;
    // "Total Geral"
    QLabel* lblPorDia = nullptr;
    QLabel* lblDiasEntrega = nullptr;
    QLabel* lblMediaValor = nullptr;
    QLabel* lblQuantidade = nullptr;
    QTableView* grdStatus = nullptr;
    QLabel* lblMaxPeca = nullptr;
    QLabel* lblMediaPeca = nullptr;
    QLabel* lblMinPeca = nullptr;
    QLabel* lblAtrasoQtde = nullptr;
    QLabel* lblAtrasoMedia = nullptr;
    QLabel* lblAtrasoMax = nullptr;
    QLabel* lblAtrasoMin = nullptr;
    // "Total por Técnico"
    QComboBox* cbTecnico = nullptr;
    QLabel* lblTecDias = nullptr;
    QLabel* lblTecQuantidade = nullptr;
    QLabel* lblTecMedia = nullptr;
    QLabel* lblTecValor = nullptr;
    QTableView* grdTecStatus = nullptr;
    QLabel* lblTecAtrasoQtde = nullptr;
    QLabel* lblTecAtrasoMedia = nullptr;
    QLabel* lblTecAtrasoMax = nullptr;
    QLabel* lblTecAtrasoMin = nullptr;

public slots:
    void btnPesquisarClick();
    // Closing the drop-down list: the chosen technician's figures.
    void cbTecnicoCloseUp();
    void cbTecnicoDropDown();

protected:
    void teclaEsc() override { reject(); }

private:
    bool periodo(QDate& de, QDate& ate);
};

// A figure through its display mask; "" for a null average. An empty mask
// shows the number as it is, with a decimal comma.
QString figura(const QVariant& valor, const QString& mascara = {});

} // namespace os
