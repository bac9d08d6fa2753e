/*
 * Declares the employee registry window, built on shell::RegistryWindow. It overrides the base
 * window's hooks that fill the list from a filter, load one record by its key, clear, enable and
 * save the detail fields, refresh the buttons and react to a row picked in the grid. The public
 * widget pointers are the detail fields the window fills and reads. The slots hand the window's
 * buttons straight to the base's new, alter, save, cancel and exit handlers, and m_codfunc holds
 * the code that codigoAberto reports.
 */
#pragma once
#include "shell/registrywindow.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace people {

class TfrmCadastroDeFuncionarios : public shell::RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroDeFuncionarios(QWidget* parent = nullptr);

    QLineEdit* edtCodFunc = nullptr;
    QLineEdit* edtNome = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtCpf = nullptr;
    QLineEdit* edtIdentidade = nullptr;
    QLineEdit* edtCtps = nullptr;
    QLineEdit* edtPis = nullptr;
    QLineEdit* edtTitulo = nullptr;
    QLineEdit* edtReservista = nullptr;
    QLineEdit* edtSro = nullptr;
    QLineEdit* edtDtNascimento = nullptr;
    QLineEdit* edtDtAdmissao = nullptr;
    QLineEdit* edtDtDemissao = nullptr;
    QLineEdit* edtDtCadastro = nullptr;
    QLineEdit* edtFuncao = nullptr;
    QGroupBox* rgSexo = nullptr;
    QButtonGroup* grpSexo = nullptr;
    QGroupBox* rgRecebeComissao = nullptr;
    QButtonGroup* grpRecebeComissao = nullptr;
    QLineEdit* edtBuscaFuncionario = nullptr;  // the frame's search box

    int codigoAberto() const { return m_codfunc; }

public slots:
    // Each slot only forwards to the base handler, so the record flow (new, alter, save, cancel,
    // exit) is the same as in the other registries.
    void btnNovoFuncionarioClick() { btnNovoClick(); }
    void btnAlteraFuncionarioClick() { btnAlterarClick(); }
    void btnSalvarFuncionarioClick() { btnSalvarClick(); }
    void btnCancelarFuncionarioClick() { btnCancelarClick(); }
    void btnSairFuncionarioClick() { btnSairClick(); }

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    // Receives whether a new record is being included or an existing one altered, and returns its
    // outcome to the base window.
    bool salva(bool incluindo) override;
    void aposNovo() override;
    void atualizaBotoes() override;
    void linhaEscolhida() override;

private:
    QList<QWidget*> campos() const;
    // Starts at 0 until a record is loaded.
    int m_codfunc = 0;
    bool m_escolhido = false;  // a row picked in the grid since the last save or cancel
};

} // namespace people
