#pragma once
#include "contaspagar.h"
#include "registrofinanceiro.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace finance {

// "Contas a Pagar": enters, corrects and deletes unpaid payables.
class TfrmCadastroContasAPagar : public RegistroFinanceiro {
    Q_OBJECT
public:
    explicit TfrmCadastroContasAPagar(QWidget* parent = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* edtCodFornec = nullptr;
    QPushButton* btnPesquisarFornecedor = nullptr;
    QLabel* lblFornecedor = nullptr;
    QLabel* lblDtLancamento = nullptr;
    QLineEdit* edtDtVenc = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QLineEdit* edtContaGerencial = nullptr;
    QPushButton* btnPesquisaConta = nullptr;
    QLabel* lblConta = nullptr;
    QRadioButton* rbTipoA = nullptr;
    QRadioButton* rbTipoB = nullptr;
    QLineEdit* edtNumNota = nullptr;
    QLineEdit* edtDtEmissao = nullptr;
    QPushButton* btnBaixar = nullptr;  // opens "Baixa de Título a Pagar" where the profile allows

public slots:
    void edtCodFornecExit();
    void edtContaGerencialExit();
    bool edtDtVencExit();
    bool edtDtEmissaoExit();
    bool edtValorExit();
    void btnPesquisarFornecedorClick();
    void btnPesquisaContaClick();
    void btnBaixarClick();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool exclui(const QVariant& chave) override;
    bool podeAlterar(const QVariant& chave) override;
    void atualizaBotoes() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QList<QWidget*> obrigatorios() const;
    void mostraConflito();
    std::optional<ContaPagar> m_lido;  // the payable as read, the guard of every change
    static QList<QVariantMap> comSaldo(QList<QVariantMap> linhas);
    QString m_vencimentoAceito;  // a past due date the user chose to keep
    QString m_vencimentoLido;          // the due date as shown when the edit began
};

} // namespace finance
