/*
 * Declares the advance settlement dialog: Quitar and Sair buttons, a listing tab and a details
 * tab, and the labels that show the grid's current row.
 */
#pragma once
#include "shell/tfrmmodelo.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace finance {

// "Baixa de Vales": settles open advances, latest due first.
class TfrmBaixaVales : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaVales(QWidget* parent = nullptr);

    QPushButton* btnQuitar = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabListagem = nullptr;
    QWidget* tabDetalhes = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblCodVale = nullptr;
    QLabel* lblCodFunc = nullptr;
    QLabel* lblFuncionario = nullptr;
    QLabel* lblDtVale = nullptr;
    QLabel* lblDtVenc = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblHistorico = nullptr;

public slots:
    void btnQuitarClick();
    // A public slot: it refills the grid and then refreshes the detail labels.
    void carregaLista();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // Esc closes the dialog through accept, the same way the Sair button does.
    void teclaEsc() override { accept(); }

private:
    // Fills the labels from the current grid row, or clears them when there is none.
    void mostraDetalhe();
};

} // namespace finance
