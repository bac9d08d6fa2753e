#pragma once
#include "cartoes.h"
#include "grade.h"

#include "shell/tfrmmodelo.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace sales {

// "Controle de Cartões": what the card operators owe, gross and net of their
// fee, and the settlement of an instalment when the operator pays it.
class TfrmControleCartoes : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControleCartoes(QWidget* parent = nullptr);

    QPushButton* btnAtualizar = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtPeriodo1 = nullptr;
    QLineEdit* edtPeriodo2 = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTableWidget* grdCartoes = nullptr;
    QTableWidget* grdDebitos = nullptr;
    QPushButton* btnQuitar = nullptr;
    QMenu* PopupMenu1 = nullptr;

public slots:
    void btnAtualizarClick();
    void btnPesquisarClick();
    void btnQuitarClick();

protected:
    void teclaEsc() override { close(); }

private:
    void lista();
    std::optional<PeriodoVencimento> m_periodo;
};

} // namespace sales
