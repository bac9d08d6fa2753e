#pragma once
#include "shell/tfrmmodelo.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace finance {

// "Baixa de Verba": open supplier allowances, settled one at a time.
class TfrmBaixaVerba : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBaixaVerba(QWidget* parent = nullptr);

    QPushButton* btnBaixar = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* edtNome = nullptr;
    QTableWidget* DBGrid1 = nullptr;

public slots:
    void BaixarVerbaClick();
    void carregaLista();

protected:
    void teclaEsc() override { accept(); }
};

} // namespace finance
