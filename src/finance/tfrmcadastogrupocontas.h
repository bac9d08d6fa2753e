/*
 * Declares the managerial account group form: a RegistroFinanceiro with one code label and one
 * description field.
 */
#pragma once
#include "registrofinanceiro.h"

class QLabel;
class QLineEdit;

namespace finance {

class TfrmCadastoGrupoContas : public RegistroFinanceiro {
    Q_OBJECT
public:
    explicit TfrmCadastoGrupoContas(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtDescricao = nullptr;

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool exclui(const QVariant& chave) override;

private:
    // Code of the group on screen: 0 after clearing, and before any record is loaded.
    int m_codigo = 0;
};

} // namespace finance
