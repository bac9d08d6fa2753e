/*
 * Declares the client registry window. It holds the widget pointers its constructor creates, the
 * RegistryWindow hooks it overrides, and slots for the type toggle, the filter change and the
 * field exit checks. m_codcli is the open client and is exposed by codigoAberto. m_abertura and
 * the key-to-button map back atualizaBotoes and keyPressEvent.
 */
#pragma once
#include "shell/registrywindow.h"

#include <QHash>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace people {

class TfrmCadastroClientes : public shell::RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroClientes(QWidget* parent = nullptr);

    // Detalhes
    QLineEdit* edtCodCli = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUf = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtTel1 = nullptr;
    QLineEdit* edtTel2 = nullptr;
    QLineEdit* edtTel3 = nullptr;
    QLineEdit* edtDtNascimento = nullptr;
    QLineEdit* edtDtCadastro = nullptr;
    QLineEdit* edtDtPrimeiroServico = nullptr;
    QLineEdit* edtDtUltimoServico = nullptr;
    QGroupBox* rgTipoFJ = nullptr;
    QButtonGroup* grpTipoFJ = nullptr;
    QLabel* lblCpf = nullptr;
    QLineEdit* edtCpf = nullptr;
    QLabel* lblCnpj = nullptr;
    QLineEdit* edtCnpj = nullptr;
    QLineEdit* edtContato = nullptr;
    QLineEdit* edtTelContato = nullptr;
    QGroupBox* rgSexo = nullptr;
    QButtonGroup* grpSexo = nullptr;
    QGroupBox* rgRevenda = nullptr;
    QButtonGroup* grpRevenda = nullptr;
    QWidget* tabObservacoes = nullptr;
    QPlainTextEdit* memObs = nullptr;
    // Listagem
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* grpFiltros = nullptr;
    QLabel* lblPesquisa = nullptr;

    // 0 while no client is loaded or after the form was cleared.
    qlonglong codigoAberto() const { return m_codcli; }

public slots:
    void rgTipoFJChange();
    void RadioGroup1Click();
    // false when the exit is refused (the message was shown, focus goes back)
    bool edtCpfExit();
    bool edtCnpjExit();
    void edtUfExit();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool exclui(const QVariant& chave) override;
    bool podeAlterar(const QVariant& chave) override;
    void aposNovo() override;
    void atualizaBotoes() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    QList<QWidget*> campos() const;
    bool escolheuCliente();
    void recusaSaida(QLineEdit* campo, const QString& texto, const QString& caption);
    // Code of the client in Detalhes. A record load or a save sets it; limpaDetalhes resets it to
    // 0.
    qlonglong m_codcli = 0;
    // Gates Editar and Excluir in atualizaBotoes; habilitaDetalhes(true) and a completed deletion
    // set it to false.
    bool m_abertura = true;  // nothing saved, cancelled or deleted yet
    // Function key to button, read by keyPressEvent.
    QHash<int, QPushButton*> m_teclas;
};

} // namespace people
