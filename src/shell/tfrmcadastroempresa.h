#pragma once
#include <QByteArray>
#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace shell {

// The shop's own data, its partners and its accountant. A plain window (not a
// TfrmModelo): it edits one row and has no list.
class TfrmCadastroEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadastroEmpresa(QWidget* parent = nullptr);

    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnLogotipo = nullptr; // "Logotipo...": the picture shown where the shop's logo goes
    QLabel* lblLogotipo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabEmpresa = nullptr;
    QWidget* tabSocios = nullptr;
    QWidget* tabContador = nullptr;
    QWidget* tabPix = nullptr;

    // the shop's PIX key and the name and city the payer's bank app shows
    QComboBox* cboPixTipoChave = nullptr;
    QLineEdit* edtPixChave = nullptr;
    QLineEdit* edtPixNome = nullptr;
    QLineEdit* edtPixCidade = nullptr;
    QLabel* lblPixNome = nullptr;   // the name as the BR Code will carry it
    QLabel* lblPixCidade = nullptr;

    QLineEdit* edtCnpj = nullptr;
    QLineEdit* edtDtConstituicao = nullptr;
    QLineEdit* edtCpfSocio1 = nullptr;
    QLineEdit* edtCpfSocio2 = nullptr;
    QLineEdit* edtCpfContador = nullptr;

    // The field of a cadempresa column.
    QLineEdit* campo(const QString& coluna) const { return m_campos.value(coluna); }
    bool editando() const { return m_editando; }

public slots:
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void btnLogotipoClick();
    void edtCnpjExit();
    void edtCpfSocio1Exit();
    void edtCpfSocio2Exit();
    void edtCpfContadorExit();
    void edtDtConstituicaoExit();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    enum class Tipo { Maiusculo, Minusculo, Livre, Cnpj, Cpf, Cep, Data, Telefone };
    QLineEdit* cria(QWidget* pagina, const QString& coluna, Tipo tipo, int tamanho, const QString& nome = {});
    void FormCreate();
    void carrega();
    void habilitaCampos(bool habilita);
    void verificaCpf(QLineEdit* e);
    QVariant valorDe(const QString& coluna) const;

    QHash<QString, QLineEdit*> m_campos;
    QHash<QLineEdit*, Tipo> m_tipos;
    bool m_editando = false;
    QByteArray m_logo;
    bool m_logoAlterado = false;
    void mostraLogo();
    bool m_verificando = false;
};

} // namespace shell
