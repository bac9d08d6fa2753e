/*
 * Declares the form for "conta gerencial" records, built on RegistroFinanceiro. It overrides that
 * base's hooks for listing with a filter, loading one record by key, clearing, enabling the detail
 * widgets, saving (told whether the save is an insert) and deleting. It adds private helpers that
 * fill the group combo and show one group by its code, plus the code of the record in hand and a
 * loading flag.
 */
#pragma once
#include "registrofinanceiro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace finance {

class TfrmCadastroContaGerencial : public RegistroFinanceiro {
    Q_OBJECT
public:
    explicit TfrmCadastroContaGerencial(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QComboBox* cbGrupo = nullptr;        // "Grupo:" by description
    QLineEdit* edtCodGrupo = nullptr;    // "Cód. Grupo:", copied from the chosen group
    QLineEdit* edtDescricao = nullptr;
    QRadioButton* rbDespesaSim = nullptr;
    QRadioButton* rbDespesaNao = nullptr;

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool exclui(const QVariant& chave) override;

private:
    void carregaGrupos();
    void mostraGrupo(const QString& codigo);
    int m_codigo = 0;
    bool m_carregando = false;
};

} // namespace finance
