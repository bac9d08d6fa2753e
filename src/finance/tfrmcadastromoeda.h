#pragma once
#include "registrofinanceiro.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace finance {

// Payment forms. No delete: titles and instalment plans keep their form's code.
class TfrmCadastroMoeda : public RegistroFinanceiro {
    Q_OBJECT
public:
    explicit TfrmCadastroMoeda(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtMoeda = nullptr;
    QLineEdit* edtTaxa = nullptr;
    QLineEdit* edtPrazo = nullptr;
    QRadioButton* rbParcelaSim = nullptr;
    QRadioButton* rbParcelaNao = nullptr;
    QList<QRadioButton*> rbTipo;  // in the order of tiposMoeda()

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;

private:
    int m_codigo = 0;
};

} // namespace finance
