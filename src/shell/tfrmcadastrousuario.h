/*
 * Declares the user registry window: its detail widgets are public, and its protected overrides
 * are what RegistryWindow calls to list, load, clear, enable and save users.
 */
#pragma once
#include "registrywindow.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace shell {

class TfrmCadastroUsuario : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroUsuario(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtLogin = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtPerfil = nullptr;
    QLineEdit* edtDepto = nullptr;
    QRadioButton* rgpAtivoSim = nullptr;
    QRadioButton* rgpAtivoNao = nullptr;
    QLabel* lblDescricaoPerfil = nullptr;
    QLineEdit* edtCodCaixa = nullptr;
    QLabel* lblBanco = nullptr;

public slots:
    void edtCodCaixaExit();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool podeAlterar(const QVariant& chave) override;
    void aposNovo() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void mostraCaixa(bool avisa);
    // Code of the user on Detalhes, 0 after clearing; checked against kCodAdmin and set from the
    // save result.
    int m_codigo = 0;
};

} // namespace shell
